#include "Script/GlobalScriptTraverse.h"

#include "Front/AbsynUtil.h"

namespace GlobalScriptTraverse {

using namespace Absyn;

bool eltHasLocalClass(const elementItem& item) {
  auto* ei = item.get<ELEMENTITEM>();
  if (!ei) return false;
  auto* e = ei->element.get<ELEMENT>();
  return e && e->specification.is<CLASSDEF>();
}

bool partHasLocalClass(const classPart& part) {
  const List<elementItem>* items = nullptr;
  if (auto* p = part.get<PUBLIC>()) items = &p->contents;
  if (auto* p = part.get<PROTECTED>()) items = &p->contents;
  if (!items) return false;
  for (const elementItem& i : *items)
    if (eltHasLocalClass(i)) return true;
  return false;
}

bool classHasLocalClasses(const class_& c) {
  const List<classPart>* parts = nullptr;
  if (auto* p = c.body.get<PARTS>()) parts = &p->classParts;
  if (auto* p = c.body.get<CLASS_EXTENDS>()) parts = &p->parts;
  if (!parts) return false;
  for (const classPart& p : *parts)
    if (partHasLocalClass(p)) return true;
  return false;
}

namespace Core {

namespace {

// Classes are plain records: two are the same when every field is the very
// value (or an equal scalar).
bool sameInfo(const info& a, const info& b) {
  return a.lineNumberStart == b.lineNumberStart && a.columnNumberStart == b.columnNumberStart &&
         a.lineNumberEnd == b.lineNumberEnd && a.columnNumberEnd == b.columnNumberEnd &&
         a.lastEditTime == b.lastEditTime && a.lastParsedTime == b.lastParsedTime && a.dirty == b.dirty &&
         a.fileInfo.has_value() == b.fileInfo.has_value() &&
         (!a.fileInfo ||
          (a.fileInfo->fileName == b.fileInfo->fileName && a.fileInfo->lineEnding == b.fileInfo->lineEnding &&
           a.fileInfo->isReadOnly == b.fileInfo->isReadOnly));
}

bool sameClass(const class_& a, const class_& b) {
  return a.name == b.name && a.partial == b.partial && a.final == b.final && a.encapsulated == b.encapsulated &&
         a.restriction.same(b.restriction) && a.body.same(b.body) && sameInfo(a.info, b.info);
}

}  // namespace

OptPath scopeOf(const ident& name, const OptPath& path) {
  if (!path) return Absyn::path(IDENT{name});
  return AbsynUtil::joinPaths(*path, IDENT{name});
}

std::optional<elementSpec> elementSpec_(const elementSpec& spec, const OptPath& scope, const Walker& w) {
  auto* cd = spec.get<CLASSDEF>();
  if (!cd) return spec;
  if (auto visited = w.visit(cd->class_, scope)) {
    class_ c2 = innerClass(*visited, scope, w).first;
    if (sameClass(c2, cd->class_)) return spec;
    return elementSpec(CLASSDEF{cd->replaceable, c2});
  }
  auto saved = w.save();
  class_ c2 = innerClass(cd->class_, scope, w).first;
  if (!classHasLocalClasses(c2)) {
    w.restore(saved);
    return std::nullopt;
  }
  if (sameClass(c2, cd->class_)) return spec;
  return elementSpec(CLASSDEF{cd->replaceable, c2});
}

// The element items of one section, or the very list when nothing changed.
List<elementItem> items(const List<elementItem>& its, const OptPath& scope, const Walker& w) {
  bool changed = false;
  List<elementItem>::Builder b;
  for (const elementItem& item : its) {
    const ELEMENT* e = item.get<ELEMENTITEM>() ? item.as<ELEMENTITEM>().element.get<ELEMENT>() : nullptr;
    if (!e || !e->specification.is<CLASSDEF>()) {
      b.push_back(item);
      continue;
    }
    auto spec = elementSpec_(e->specification, scope, w);
    if (!spec) {
      changed = true;
    } else if (spec->same(e->specification)) {
      b.push_back(item);
    } else {
      ELEMENT ne = *e;
      ne.specification = *spec;
      b.push_back(ELEMENTITEM{element(std::move(ne))});
      changed = true;
    }
  }
  return changed ? b.finish() : its;
}

List<classPart> parts(const List<classPart>& ps, const OptPath& scope, const Walker& w) {
  bool changed = false;
  List<classPart>::Builder b;
  for (const classPart& p : ps) {
    if (auto* pu = p.get<PUBLIC>()) {
      List<elementItem> its = items(pu->contents, scope, w);
      if (!its.same(pu->contents)) {
        b.push_back(PUBLIC{its, pu->info});
        changed = true;
        continue;
      }
    } else if (auto* pr = p.get<PROTECTED>(); pr && w.visitProtected) {
      List<elementItem> its = items(pr->contents, scope, w);
      if (!its.same(pr->contents)) {
        b.push_back(PROTECTED{its, pr->info});
        changed = true;
        continue;
      }
    }
    b.push_back(p);
  }
  return changed ? b.finish() : ps;
}

std::pair<class_, OptPath> innerClass(const class_& c, const OptPath& path, const Walker& w) {
  const List<classPart>* ps = nullptr;
  if (auto* p = c.body.get<PARTS>()) ps = &p->classParts;
  if (auto* p = c.body.get<CLASS_EXTENDS>()) ps = &p->parts;
  if (!ps) return {c, path};
  OptPath scope = scopeOf(c.name, path);
  List<classPart> ps2 = parts(*ps, scope, w);
  if (ps2.same(*ps)) return {c, scope};
  class_ r = c;
  if (auto* p = c.body.get<PARTS>()) {
    PARTS np = *p;
    np.classParts = ps2;
    r.body = np;
  } else {
    CLASS_EXTENDS nc = c.body.as<CLASS_EXTENDS>();
    nc.parts = ps2;
    r.body = nc;
  }
  return {r, scope};
}

List<class_> classList(const List<class_>& cs, const OptPath& path, const Walker& w) {
  bool changed = false;
  List<class_>::Builder b;
  for (const class_& c : cs) {
    if (auto visited = w.visit(c, path)) {
      class_ c2 = innerClass(*visited, path, w).first;
      if (!sameClass(c2, c)) changed = true;
      b.push_back(c2);
      continue;
    }
    auto saved = w.save();
    class_ c2 = innerClass(c, path, w).first;
    if (classHasLocalClasses(c2)) {
      if (!sameClass(c2, c)) changed = true;
      b.push_back(c2);
    } else {
      w.restore(saved);
      changed = true;
    }
  }
  return changed ? b.finish() : cs;
}

program classes(const program& p, const OptPath& path, const Walker& w) {
  List<class_> cs = classList(p.classes, path, w);
  if (cs.same(p.classes)) return p;
  return program{cs, p.within_, p.topLevelChangedTimestamp};
}

}  // namespace Core

}  // namespace GlobalScriptTraverse
