#include "Front/AbsynUtil.h"

#include <ctime>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Util/AbsynCompare.h"
#include "Front/ClassInfUtil.h"
#include "Front/Dump.h"
#include "Front/SCode.h"
#include "Kernel/ClassReference.h"
#include "Util/Derived.h"
#include "Util/Failure.h"
#include "shared/MList.h"
#include "shared/MPath.h"

namespace AbsynUtil {

using namespace Absyn;

namespace {

// The generic failure of this module: the message behind the location.
[[noreturn]] void failAt(const char* function, int line, const std::string& msg) {
  throw KernelFailure("File: Compiler/Front/AbsynUtil, Function: " + std::string(function) +
                      ", Line: " + std::to_string(line) + ", Msg: " + msg);
}
#define QOR_FAIL(msg) failAt(__func__, __LINE__, msg)

template <class T>
List<T> concat(const std::vector<List<T>>& parts) {
  typename List<T>::Builder bl;
  for (const List<T>& l : parts)
    for (const T& x : l) bl.push_back(x);
  return bl.finish();
}

}  // namespace

// ---- paths ----------------------------------------------------------------

ident pathFirstIdent(const path& p) {
  const path* q = &p;
  while (auto* fq = q->get<FULLYQUALIFIED>()) q = &fq->path;
  if (auto* qu = q->get<QUALIFIED>()) return qu->name;
  return q->as<IDENT>().name;
}

ident pathLastIdent(const path& p) {
  const path* q = &p;
  for (;;) {
    if (auto* fq = q->get<FULLYQUALIFIED>()) {
      q = &fq->path;
    } else if (auto* qu = q->get<QUALIFIED>()) {
      q = &qu->path;
    } else {
      return q->as<IDENT>().name;
    }
  }
}

std::int64_t pathLength(const path& p) {
  std::int64_t n = 0;
  const path* q = &p;
  for (;;) {
    if (auto* fq = q->get<FULLYQUALIFIED>()) {
      q = &fq->path;
    } else if (auto* qu = q->get<QUALIFIED>()) {
      ++n;
      q = &qu->path;
    } else {
      return n + 1;
    }
  }
}

bool isPathIdentIgnoreFQ(const path& p) {
  if (p.is<IDENT>()) return true;
  if (auto* fq = p.get<FULLYQUALIFIED>()) return fq->path.is<IDENT>();
  return false;
}

bool isEmptyPath(const path& p) {
  const path* q = &p;
  while (auto* fq = q->get<FULLYQUALIFIED>()) q = &fq->path;
  if (auto* id = q->get<IDENT>()) return id->name.empty();
  return false;
}

path makeFullyQualified(const path& p) {
  if (p.is<FULLYQUALIFIED>()) return p;
  return FULLYQUALIFIED{p};
}

path makeNotFullyQualified(const path& p) {
  const path* q = &p;
  while (auto* fq = q->get<FULLYQUALIFIED>()) q = &fq->path;
  return *q;
}

path pathAppendIdent(const path& p, const ident& i) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      const auto& q = p.as<QUALIFIED>();
      return QUALIFIED{q.name, pathAppendIdent(q.path, i)};
    }
    case path::index_of<IDENT>: return QUALIFIED{p.as<IDENT>().name, IDENT{i}};
    default: return makeFullyQualified(pathAppendIdent(p.as<FULLYQUALIFIED>().path, i));
  }
}

path joinPaths(const path& p, const path& tail) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      const auto& q = p.as<QUALIFIED>();
      return QUALIFIED{q.name, joinPaths(q.path, tail)};
    }
    case path::index_of<IDENT>: return QUALIFIED{p.as<IDENT>().name, tail};
    default: return joinPaths(p.as<FULLYQUALIFIED>().path, tail);
  }
}

std::optional<path> pathStripFirst(const path& p) {
  const path* q = &p;
  while (auto* fq = q->get<FULLYQUALIFIED>()) q = &fq->path;
  if (auto* qu = q->get<QUALIFIED>()) return qu->path;
  return std::nullopt;
}

std::optional<path> pathStripLast(const path& p) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      const auto& q = p.as<QUALIFIED>();
      if (q.path.is<IDENT>()) return path(IDENT{q.name});
      auto r = pathStripLast(q.path);
      if (!r) return std::nullopt;
      return path(QUALIFIED{q.name, *r});
    }
    case path::index_of<IDENT>: return std::nullopt;
    default: {
      auto r = pathStripLast(p.as<FULLYQUALIFIED>().path);
      if (!r) return std::nullopt;
      return makeFullyQualified(*r);
    }
  }
}

path pathReplaceFirst(const path& p, const path& replacement) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: return joinPaths(replacement, p.as<QUALIFIED>().path);
    case path::index_of<IDENT>: return replacement;
    default: return makeFullyQualified(pathReplaceFirst(p.as<FULLYQUALIFIED>().path, replacement));
  }
}

path pathReplaceLast(const path& p, const path& replacement) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      const auto& q = p.as<QUALIFIED>();
      return QUALIFIED{q.name, pathReplaceLast(q.path, replacement)};
    }
    case path::index_of<IDENT>: return replacement;
    default: return makeFullyQualified(pathReplaceLast(p.as<FULLYQUALIFIED>().path, replacement));
  }
}

within pathToWithin(const path& p) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      auto r = pathStripLast(p);
      if (r) return WITHIN{*r};
      return TOP{};
    }
    case path::index_of<IDENT>: return TOP{};
    default: return pathToWithin(p.as<FULLYQUALIFIED>().path);
  }
}

path buildPathFromStringList(const List<std::string>& ids) {
  if (ids.empty()) {
    ErrorUtil::addMessage(Error::MSG_63, {"AbsynUtil.buildPathFromStringList: the input cannot be an empty list."});
    throw KernelFailure("error");
  }
  // Empty identifiers are dropped except a last one.
  std::vector<std::string> kept;
  for (auto it = ids.begin(); it != ids.end(); ++it) {
    auto next = it;
    ++next;
    if (next == ids.end() || !it->empty()) kept.push_back(*it);
  }
  path r = IDENT{kept.back()};
  for (auto it = kept.rbegin() + 1; it != kept.rend(); ++it) r = QUALIFIED{*it, r};
  return r;
}

path buildPathFromString(const std::string& s) { return buildPathFromStringList(splitModelicaPath_ext(s)); }

std::optional<path> stringListPathReversed(const List<std::string>& ids) {
  if (ids.empty()) return std::nullopt;
  auto it = ids.begin();
  path r = IDENT{*it};
  for (++it; it != ids.end(); ++it) r = QUALIFIED{*it, r};
  return r;
}

// The names in one pass; a fully-qualified mark adds nothing.
std::string pathToStringWithoutLeadingDot(const path& p, const std::string& separator) {
  std::string s;
  for (const path* cur = &p;;) {
    switch (cur->index()) {
      case path::index_of<QUALIFIED>: {
        const QUALIFIED& q = cur->as<QUALIFIED>();
        s += q.name;
        s += separator;
        cur = &q.path;
        break;
      }
      case path::index_of<IDENT>: return s += cur->as<IDENT>().name;
      default: cur = &cur->as<FULLYQUALIFIED>().path;
    }
  }
}

namespace {
enum class PrefixKind { Plain, True, StripDollars };

bool prefixLoop(const path& prefix0, const path& path0, PrefixKind kind) {
  const path* pre = &prefix0;
  const path* p = &path0;
  for (;;) {
    if (auto* fq = pre->get<FULLYQUALIFIED>()) {
      pre = &fq->path;
      continue;
    }
    if (auto* fq = p->get<FULLYQUALIFIED>()) {
      p = &fq->path;
      continue;
    }
    if (auto* qa = pre->get<QUALIFIED>()) {
      auto* qb = p->get<QUALIFIED>();
      if (!qb || qa->name != qb->name) return false;
      pre = &qa->path;
      p = &qb->path;
      continue;
    }
    const ident& a = pre->as<IDENT>().name;
    const ident& b = p->is<QUALIFIED>() ? p->as<QUALIFIED>().name : p->as<IDENT>().name;
    switch (kind) {
      case PrefixKind::Plain: return a == b;
      case PrefixKind::True: return p->is<QUALIFIED>() && a == b;
      default: {
        auto dollar = b.find('$');
        return a == (dollar == std::string::npos ? b : b.substr(0, dollar));
      }
    }
  }
}
}  // namespace

bool pathPrefixOf(const path& prefix, const path& p) { return prefixLoop(prefix, p, PrefixKind::Plain); }
bool pathTruePrefixOf(const path& prefix, const path& p) { return prefixLoop(prefix, p, PrefixKind::True); }
bool pathPrefixOfStripDollars(const path& prefix, const path& p) {
  return prefixLoop(prefix, p, PrefixKind::StripDollars);
}

bool pathSuffixOf(const path& suffix, const path& p) {
  const path* q = &p;
  for (;;) {
    if (AbsynCompare::pathEqualIgnoreFQ(suffix, *q)) return true;
    if (auto* qu = q->get<QUALIFIED>()) {
      q = &qu->path;
    } else if (auto* fq = q->get<FULLYQUALIFIED>()) {
      q = &fq->path;
    } else {
      return false;
    }
  }
}

std::optional<path> pathStripPrefix(const path& prefix, const path& p0) {
  const path* pre = &prefix;
  const path* p = &p0;
  for (;;) {
    if (auto* fq = p->get<FULLYQUALIFIED>()) {
      p = &fq->path;
      continue;
    }
    auto* qb = p->get<QUALIFIED>();
    if (!qb) return std::nullopt;
    if (auto* ia = pre->get<IDENT>()) {
      if (ia->name == qb->name) return qb->path;
      return std::nullopt;
    }
    auto* qa = pre->get<QUALIFIED>();
    if (!qa || qa->name != qb->name) return std::nullopt;
    pre = &qa->path;
    p = &qb->path;
  }
}

path pathStripPartialPrefix(const path& prefix0, const path& p) {
  const path* prefix = &prefix0;
  for (;;) {
    if (auto r = pathStripPrefix(*prefix, p)) return *r;
    if (prefix->is<IDENT>()) return p;
    if (auto* fq = prefix->get<FULLYQUALIFIED>()) {
      prefix = &fq->path;
      continue;
    }
    if (auto r = pathStripPrefix(prefix->as<QUALIFIED>().path, p)) return *r;
    return p;
  }
}

path joinWithinPath(const within& w, const path& p) {
  if (auto* wi = w.get<WITHIN>()) return joinPaths(wi->path, p);
  return p;
}

std::optional<path> withinToPath(const within& w) {
  if (auto* wi = w.get<WITHIN>()) return wi->path;
  return std::nullopt;
}

path typeSpecPath(const typeSpec& ts) { return ts.first; }

// ---- component references -------------------------------------------------

componentRef crefMakeFullyQualified(const componentRef& c) {
  if (c.is<CREF_FULLYQUALIFIED>()) return c;
  return CREF_FULLYQUALIFIED{c};
}

componentRef crefMakeNotFullyQualified(const componentRef& c) {
  const componentRef* q = &c;
  while (auto* fq = q->get<CREF_FULLYQUALIFIED>()) q = &fq->componentRef;
  return *q;
}

std::string crefToStringIgnoreSubscripts(const componentRef& c) {
  std::string s;
  const componentRef* q = &c;
  for (;;) {
    switch (q->index()) {
      case componentRef::index_of<CREF_FULLYQUALIFIED>: q = &q->as<CREF_FULLYQUALIFIED>().componentRef; break;
      case componentRef::index_of<CREF_QUAL>:
        s += q->as<CREF_QUAL>().name;
        s += '.';
        q = &q->as<CREF_QUAL>().componentRef;
        break;
      case componentRef::index_of<CREF_IDENT>: return s + q->as<CREF_IDENT>().name;
      default: return s + "*";
    }
  }
}

std::optional<path> crefToPath(const componentRef& c) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>: {
      auto r = crefToPath(c.as<CREF_FULLYQUALIFIED>().componentRef);
      if (!r) return std::nullopt;
      return path(FULLYQUALIFIED{*r});
    }
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      if (!q.subscripts.empty()) return std::nullopt;
      auto r = crefToPath(q.componentRef);
      if (!r) return std::nullopt;
      return path(QUALIFIED{q.name, *r});
    }
    case componentRef::index_of<CREF_IDENT>: {
      const auto& i = c.as<CREF_IDENT>();
      if (!i.subscripts.empty()) return std::nullopt;
      return path(IDENT{i.name});
    }
    default: return std::nullopt;
  }
}

path crefToPath_raise(const componentRef& c) {
  if (auto p = crefToPath(c)) return *p;
  throw Error::ErrorMessage(ErrorZo::MSG_15198, {Dump::printComponentRefStr(c)});
}

path crefToPathIgnoreSubscripts(const componentRef& c) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      return FULLYQUALIFIED{crefToPathIgnoreSubscripts(c.as<CREF_FULLYQUALIFIED>().componentRef)};
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      return QUALIFIED{q.name, crefToPathIgnoreSubscripts(q.componentRef)};
    }
    case componentRef::index_of<CREF_IDENT>: return IDENT{c.as<CREF_IDENT>().name};
    default: return IDENT{"*"};
  }
}

ident crefFirstIdent(const componentRef& c) {
  const componentRef* q = &c;
  while (auto* fq = q->get<CREF_FULLYQUALIFIED>()) q = &fq->componentRef;
  if (auto* qu = q->get<CREF_QUAL>()) return qu->name;
  if (auto* id = q->get<CREF_IDENT>()) return id->name;
  QOR_FAIL("AbsynUtil.crefFirstIdent: invalid input\n");
}

std::int64_t crefLength(const componentRef& c) {
  std::int64_t n = 0;
  const componentRef* q = &c;
  for (;;) {
    if (auto* fq = q->get<CREF_FULLYQUALIFIED>()) {
      q = &fq->componentRef;
    } else if (auto* qu = q->get<CREF_QUAL>()) {
      ++n;
      q = &qu->componentRef;
    } else {
      return q->is<CREF_IDENT>() ? n + 1 : n;
    }
  }
}

namespace {
// The last part (a CREF_IDENT) of a reference, or null on a wildcard.
const componentRef* lastPart(const componentRef& c) {
  const componentRef* q = &c;
  for (;;) {
    if (auto* fq = q->get<CREF_FULLYQUALIFIED>()) {
      q = &fq->componentRef;
    } else if (auto* qu = q->get<CREF_QUAL>()) {
      q = &qu->componentRef;
    } else {
      return q->is<CREF_IDENT>() ? q : nullptr;
    }
  }
}
}  // namespace

componentRef crefLast(const componentRef& c) {
  if (auto* l = lastPart(c)) return *l;
  QOR_FAIL("AbsynUtil.crefLast: invalid input\n");
}

ident crefLastIdent(const componentRef& c) {
  if (auto* l = lastPart(c)) return l->as<CREF_IDENT>().name;
  QOR_FAIL("AbsynUtil.crefLastIdent: invalid input\n");
}

List<subscript> crefLastSubs(const componentRef& c) {
  if (auto* l = lastPart(c)) return l->as<CREF_IDENT>().subscripts;
  QOR_FAIL("AbsynUtil.crefLastSubs: invalid input\n");
}

std::pair<std::optional<componentRef>, componentRef> crefSplitLast(const componentRef& c) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>: return crefSplitLast(c.as<CREF_FULLYQUALIFIED>().componentRef);
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      auto [pre, last] = crefSplitLast(q.componentRef);
      if (!pre) return {componentRef(CREF_IDENT{q.name, q.subscripts}), last};
      return {componentRef(CREF_QUAL{q.name, q.subscripts, *pre}), last};
    }
    case componentRef::index_of<CREF_IDENT>: return {std::nullopt, c};
    default: throw KernelFailure("Invalid input");
  }
}

std::optional<componentRef> crefStripLast(const componentRef& c) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>: {
      auto r = crefStripLast(c.as<CREF_FULLYQUALIFIED>().componentRef);
      if (!r) return std::nullopt;
      return crefMakeFullyQualified(*r);
    }
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      if (q.componentRef.is<CREF_IDENT>()) return componentRef(CREF_IDENT{q.name, q.subscripts});
      auto r = crefStripLast(q.componentRef);
      if (!r) return std::nullopt;
      return componentRef(CREF_QUAL{q.name, q.subscripts, *r});
    }
    default: return std::nullopt;
  }
}

componentRef crefStripLastSubs(const componentRef& c) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      return crefMakeFullyQualified(crefStripLastSubs(c.as<CREF_FULLYQUALIFIED>().componentRef));
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      return CREF_QUAL{q.name, q.subscripts, crefStripLastSubs(q.componentRef)};
    }
    case componentRef::index_of<CREF_IDENT>: return CREF_IDENT{c.as<CREF_IDENT>().name, {}};
    default: QOR_FAIL("AbsynUtil.crefStripLastSubs: invalid input\n");
  }
}

componentRef addSubscriptsLast(const componentRef& c, const List<subscript>& subs) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      return crefMakeFullyQualified(addSubscriptsLast(c.as<CREF_FULLYQUALIFIED>().componentRef, subs));
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      return CREF_QUAL{q.name, q.subscripts, addSubscriptsLast(q.componentRef, subs)};
    }
    case componentRef::index_of<CREF_IDENT>: {
      const auto& i = c.as<CREF_IDENT>();
      return CREF_IDENT{i.name, MList::append(i.subscripts, subs)};
    }
    default: QOR_FAIL("AbsynUtil.addSubscriptsLast: invalid input\n");
  }
}

namespace {
// Elements of `second` then of `first`, each kept unless equal to one before.
List<subscript> unionSubscripts(const List<subscript>& first, const List<subscript>& second) {
  std::vector<subscript> out;
  auto add = [&](const subscript& s) {
    for (const subscript& o : out)
      if (AbsynCompare::subscriptEqual(s, o)) return;
    out.push_back(s);
  };
  for (const subscript& s : second) add(s);
  for (const subscript& s : first) add(s);
  return List<subscript>::fromVector(std::move(out));
}
}  // namespace

List<subscript> crefGetArraySubscripts(const componentRef& c) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      return crefGetArraySubscripts(c.as<CREF_FULLYQUALIFIED>().componentRef);
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      return unionSubscripts(crefGetArraySubscripts(q.componentRef), q.subscripts);
    }
    case componentRef::index_of<CREF_IDENT>: return c.as<CREF_IDENT>().subscripts;
    default: QOR_FAIL("AbsynUtil.crefGetArraySubscripts: invalid input\n");
  }
}

std::optional<componentRef> crefReplaceFirstWithPath(const componentRef& c, const path& p) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>: {
      auto r = crefReplaceFirstWithPath(c.as<CREF_FULLYQUALIFIED>().componentRef, p);
      if (!r) return std::nullopt;
      return crefMakeFullyQualified(*r);
    }
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      return joinCrefs(addSubscriptsLast(pathToCref(p), q.subscripts), q.componentRef);
    }
    case componentRef::index_of<CREF_IDENT>: return addSubscriptsLast(pathToCref(p), c.as<CREF_IDENT>().subscripts);
    default: return std::nullopt;
  }
}

componentRef pathToCref(const path& p) { return pathToCrefWithSubs(p, {}); }

componentRef pathToCrefWithSubs(const path& p, const List<subscript>& subs) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      const auto& q = p.as<QUALIFIED>();
      return CREF_QUAL{q.name, {}, pathToCrefWithSubs(q.path, subs)};
    }
    case path::index_of<IDENT>: return CREF_IDENT{p.as<IDENT>().name, subs};
    default: return crefMakeFullyQualified(pathToCrefWithSubs(p.as<FULLYQUALIFIED>().path, subs));
  }
}

namespace {
std::optional<componentRef> joinCrefsWork(const componentRef& first, const componentRef& second) {
  switch (first.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>: {
      auto r = joinCrefsWork(first.as<CREF_FULLYQUALIFIED>().componentRef, second);
      if (!r) return std::nullopt;
      return componentRef(CREF_FULLYQUALIFIED{*r});
    }
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = first.as<CREF_QUAL>();
      auto r = joinCrefsWork(q.componentRef, second);
      if (!r) return std::nullopt;
      return componentRef(CREF_QUAL{q.name, q.subscripts, *r});
    }
    case componentRef::index_of<CREF_IDENT>: {
      const auto& i = first.as<CREF_IDENT>();
      return componentRef(CREF_QUAL{i.name, i.subscripts, second});
    }
    default: return std::nullopt;
  }
}
}  // namespace

std::optional<componentRef> joinCrefs(const componentRef& first, const componentRef& second) {
  if (second.is<CREF_FULLYQUALIFIED>()) return std::nullopt;
  return joinCrefsWork(first, second);
}

// ---- predicates and source files ------------------------------------------

bool isEqModAvailable(const eqMod& m) { return m.is<EQMOD>(); }
bool isEmptyModification(const modification& m) { return m.elementArgLst.empty() && m.eqMod.is<NOMOD>(); }
bool isPartsClassDefinition(const classDef& d) { return d.is<PARTS>(); }
bool isDerivedClassDefinition(const classDef& d) { return d.is<DERIVED>(); }
bool isEnumerationClassDefinition(const classDef& d) { return d.is<ENUMERATION>(); }
bool isClassExtendsClassDefinition(const classDef& d) { return d.is<CLASS_EXTENDS>(); }

bool isAlgorithmAssignmentItem(const algorithmItem& i) {
  auto* a = i.get<ALGORITHMITEM>();
  return a && a->statement.is<ALG_ASSIGN>();
}

bool isComponentItemNamed(const ident& name, const componentItem& ci) { return ci.component.name == name; }

bool isElementArgWithPath(const path& p, const elementArg& a) {
  auto* m = a.get<MODIFICATION>();
  return m && AbsynCompare::pathEqualIgnoreFQ(p, m->path);
}

bool isPredefinedClass(const path& p) {
  const path* q = &p;
  while (auto* fq = q->get<FULLYQUALIFIED>()) q = &fq->path;
  auto* id = q->get<IDENT>();
  if (!id) return false;
  static const char* const names[] = {"Real",  "Integer",     "Boolean",        "String",
                                      "Clock", "StateSelect", "ExternalObject", "__Vantrel_Ternary"};
  for (const char* n : names)
    if (id->name == n) return true;
  return false;
}

bool isInputOrOutput(direction d) { return d == direction::INPUT || d == direction::OUTPUT; }
bool isCref(const exp& e) { return e.is<CREF>(); }
bool isFunctionRestriction(const restriction& r) { return r.is<R_FUNCTION>(); }
bool isPackageRestriction(const restriction& r) { return r.is<R_PACKAGE>(); }
bool isInner(innerOuter io) { return io == innerOuter::INNER || io == innerOuter::INNER_OUTER; }
bool isOnlyInner(innerOuter io) { return io == innerOuter::INNER; }
bool isInnerOuter(innerOuter io) { return io == innerOuter::INNER_OUTER; }
bool isNotInnerOuter(innerOuter io) { return io == innerOuter::NOT_INNER_OUTER; }
bool isOuter(innerOuter io) { return io == innerOuter::OUTER || io == innerOuter::INNER_OUTER; }
bool isOnlyOuter(innerOuter io) { return io == innerOuter::OUTER; }

bool filenameIsPackageMo(const std::optional<std::string>& f) {
  static const std::string suffix = "/package.mo";
  return f && f->size() >= suffix.size() && f->compare(f->size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool fileInfoIsPackageMo(const std::optional<fileInfo>& fi) { return fi && filenameIsPackageMo(fi->fileName); }

bool filenamesEqual(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  return MPath::filesEqual(*a, *b);
}

bool filenamesEqualInInfo(const std::optional<fileInfo>& a, const std::optional<fileInfo>& b) {
  auto name = [](const std::optional<fileInfo>& f) -> std::optional<std::string> {
    if (!f) return std::nullopt;
    return f->fileName;
  };
  return filenamesEqual(name(a), name(b));
}

std::optional<std::string> filenameDirname(const std::optional<std::string>& f) {
  if (!f) return std::nullopt;
  return MPath::dirname(*f);
}

std::optional<std::string> filenameJoin(const List<std::optional<std::string>>& parts) {
  List<std::string>::Builder b;
  for (const auto& p : parts)
    if (p) b.push_back(*p);
  List<std::string> present = b.finish();
  if (present.empty()) return std::nullopt;
  return MPath::concat(present);
}

std::string fileInfoOptToFilename(const std::optional<fileInfo>& fi, const std::string& def) {
  return fi ? fi->fileName.str() : def;
}

bool isReadOnly(const std::optional<fileInfo>& fi) { return fi && fi->isReadOnly; }

// ---- expressions and collection of references -----------------------------

namespace {

// Puts the references found in `e` in front of `acc` (see getCrefFromExp).
void crefsOfExp(bool S, bool F, const exp& e, List<componentRef>& acc);

List<componentRef> groupOfCref(bool S, bool F, const componentRef& r) {
  if (!S) return {r};
  return cons(r, getCrefsFromSubs(S, F, crefGetArraySubscripts(r)));
}

void crefsOfExp(bool S, bool F, const exp& e, List<componentRef>& acc) {
  switch (e.index()) {
    case exp::index_of<CREF>: {
      const componentRef& r = e.as<CREF>().componentRef;
      if (r.is<WILD>() || r.is<ALLWILD>()) return;
      acc = MList::append(groupOfCref(S, F, r), acc);
      return;
    }
    case exp::index_of<BINARY>:
      crefsOfExp(S, F, e.as<BINARY>().left, acc);
      crefsOfExp(S, F, e.as<BINARY>().right, acc);
      return;
    case exp::index_of<LBINARY>:
      crefsOfExp(S, F, e.as<LBINARY>().left, acc);
      crefsOfExp(S, F, e.as<LBINARY>().right, acc);
      return;
    case exp::index_of<RELATION>:
      crefsOfExp(S, F, e.as<RELATION>().left, acc);
      crefsOfExp(S, F, e.as<RELATION>().right, acc);
      return;
    case exp::index_of<UNARY>: crefsOfExp(S, F, e.as<UNARY>().operand, acc); return;
    case exp::index_of<LUNARY>: crefsOfExp(S, F, e.as<LUNARY>().operand, acc); return;
    case exp::index_of<IFEXP>: {
      const auto& i = e.as<IFEXP>();
      crefsOfExp(S, F, i.condition, acc);
      crefsOfExp(S, F, i.thenValue, acc);
      crefsOfExp(S, F, i.elseValue, acc);
      return;
    }
    case exp::index_of<CALL>:
    case exp::index_of<PARTEVALFUNCTION>: {
      const componentRef& name = e.is<CALL>() ? e.as<CALL>().callee : e.as<PARTEVALFUNCTION>().callee;
      const functionArgs& args = e.is<CALL>() ? e.as<CALL>().arguments : e.as<PARTEVALFUNCTION>().arguments;
      List<componentRef> group = getCrefFromFarg(args, S, F);
      if (F) group = cons(name, group);
      acc = MList::append(group, acc);
      return;
    }
    case exp::index_of<ARRAY>:
      for (const exp& x : e.as<ARRAY>().elements) crefsOfExp(S, F, x, acc);
      return;
    case exp::index_of<TUPLE>:
      for (const exp& x : e.as<TUPLE>().elements) crefsOfExp(S, F, x, acc);
      return;
    case exp::index_of<MATRIX>:
      for (const List<exp>& row : e.as<MATRIX>().rows)
        for (const exp& x : row) crefsOfExp(S, F, x, acc);
      return;
    case exp::index_of<RANGE>: {
      const auto& r = e.as<RANGE>();
      crefsOfExp(S, F, r.start, acc);
      if (r.step) crefsOfExp(S, F, *r.step, acc);
      crefsOfExp(S, F, r.stop, acc);
      return;
    }
    default: return;  // literals, END, CODE
  }
}

}  // namespace

List<componentRef> getCrefFromExp(bool subs, bool funcNames, const exp& e) {
  List<componentRef> acc;
  crefsOfExp(subs, funcNames, e, acc);
  return acc;
}

List<componentRef> getCrefFromFarg(const functionArgs& args, bool S, bool F) {
  std::vector<List<componentRef>> parts;
  if (auto* fa = args.get<FUNCTIONARGS>()) {
    for (const exp& p : fa->arguments.first) parts.push_back(getCrefFromExp(S, F, p));
    for (const namedArg& n : fa->arguments.second) parts.push_back(getCrefFromNarg(S, F, n));
  } else {
    const auto& fi = args.as<FOR_ITER_FARG>();
    for (const forIterator& it : fi.iterators)
      if (it.range) parts.push_back(getCrefFromExp(S, F, *it.range));
    for (const forIterator& it : fi.iterators)
      if (it.guardExp) parts.push_back(getCrefFromExp(S, F, *it.guardExp));
    parts.push_back(getCrefFromExp(S, F, fi.expression));
  }
  return concat(parts);
}

List<componentRef> getCrefFromNarg(bool S, bool F, const namedArg& n) { return getCrefFromExp(S, F, n.argValue); }

List<componentRef> getCrefsFromSubs(bool S, bool F, const List<subscript>& subs) {
  std::vector<List<componentRef>> parts;
  for (const subscript& s : subs)
    if (auto* x = s.get<SUBSCRIPT>()) parts.push_back(getCrefFromExp(S, F, x->subscript));
  return concat(parts);
}

std::optional<exp> iteratorRange(const forIterator& it) { return it.range; }
std::optional<exp> iteratorGuard(const forIterator& it) { return it.guardExp; }

std::optional<componentRef> expCref(const exp& e) {
  if (auto* c = e.get<CREF>()) return c->componentRef;
  return std::nullopt;
}

std::optional<ident> expCrefIdent(const exp& e) {
  auto* c = e.get<CREF>();
  if (!c) return std::nullopt;
  auto* i = c->componentRef.get<CREF_IDENT>();
  if (!i || !i->subscripts.empty()) return std::nullopt;
  return i->name;
}

std::optional<std::string> expCrefToString(const exp& e) {
  if (auto* c = e.get<CREF>()) return Dump::printComponentRefStr(c->componentRef);
  return std::nullopt;
}

std::optional<path> expCrefToPath(const exp& e) {
  if (auto* c = e.get<CREF>()) return crefToPath(c->componentRef);
  return std::nullopt;
}

std::optional<std::int64_t> expInteger(const exp& e) {
  if (auto* i = e.get<INTEGER>()) return i->value;
  if (auto* u = e.get<UNARY>()) {
    if (u->op == operator_::UMINUS) {
      if (auto* i = u->operand.get<INTEGER>()) {
        // Two's-complement negation, defined for the most negative value too.
        return static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(i->value));
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> expRealOrCoercionFromInteger(const exp& e) {
  if (auto* r = e.get<REAL>()) return r->value;
  if (auto* u = e.get<UNARY>()) {
    if (u->op == operator_::UMINUS) {
      if (auto* r = u->operand.get<REAL>()) return "-" + r->value;
    }
  }
  if (auto i = expInteger(e)) return std::to_string(*i);
  return std::nullopt;
}

std::optional<List<std::string>> expStringList(const List<exp>& es) {
  List<std::string>::Builder b;
  for (const exp& e : es) {
    auto* s = e.get<STRING>();
    if (!s) return std::nullopt;
    b.push_back(s->value);
  }
  return b.finish();
}

std::optional<exp> subscriptExpOpt(const subscript& s) {
  if (auto* x = s.get<SUBSCRIPT>()) return x->subscript;
  return std::nullopt;
}

bool isInitial(const exp& e) {
  auto* c = e.get<CALL>();
  if (!c) return false;
  const componentRef* r = &c->callee;
  if (auto* fq = r->get<CREF_FULLYQUALIFIED>()) r = &fq->componentRef;
  auto* i = r->get<CREF_IDENT>();
  return i && i->name == "initial";
}

bool opIsElementWise(operator_ op) {
  switch (op) {
    case operator_::ADD_EW:
    case operator_::SUB_EW:
    case operator_::MUL_EW:
    case operator_::DIV_EW:
    case operator_::POW_EW:
    case operator_::UPLUS_EW:
    case operator_::UMINUS_EW: return true;
    default: return false;
  }
}

std::pair<bool, List<exp>> getExpsFromArrayDim(const List<subscript>& ad) { return getExpsFromArrayDim_tail(ad, {}); }

std::pair<bool, List<exp>> getExpsFromArrayDim_tail(const List<subscript>& ad, const List<exp>& acc) {
  bool colon = false;
  List<exp>::Builder b;
  for (const exp& e : acc.reverse()) b.push_back(e);
  for (const subscript& s : ad) {
    if (auto* x = s.get<SUBSCRIPT>()) {
      b.push_back(x->subscript);
    } else {
      colon = true;
    }
  }
  return {colon, b.finish()};
}

std::pair<bool, List<exp>> getExpsFromArrayDimOpt(const std::optional<List<subscript>>& ad) {
  if (!ad) return {false, {}};
  return getExpsFromArrayDim(*ad);
}

componentRef crefInsertSubscriptLstLst2(const componentRef& c, const List<List<subscript>>& lists) {
  if (lists.empty()) return c;
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      return crefMakeFullyQualified(crefInsertSubscriptLstLst2(c.as<CREF_FULLYQUALIFIED>().componentRef, lists));
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      return CREF_QUAL{q.name, lists.head(), crefInsertSubscriptLstLst2(q.componentRef, lists.tail())};
    }
    case componentRef::index_of<CREF_IDENT>:
      if (lists.tail().empty()) return CREF_IDENT{c.as<CREF_IDENT>().name, lists.head()};
      [[fallthrough]];
    default: QOR_FAIL("AbsynUtil.crefInsertSubscriptLstLst2: invalid input\n");
  }
}

std::pair<exp, List<List<subscript>>> crefInsertSubscriptLstLst(const exp& e, const List<List<subscript>>& lists) {
  if (auto* c = e.get<CREF>()) return {exp(CREF{crefInsertSubscriptLstLst2(c->componentRef, lists)}), lists};
  return {e, lists};
}

componentRef mapCrefParts(const std::function<componentRef(const componentRef&)>& g, const componentRef& c) {
  if (auto* q = c.get<CREF_QUAL>()) {
    componentRef part = g(componentRef(CREF_IDENT{q->name, q->subscripts}));
    if (auto* i = part.get<CREF_IDENT>()) return CREF_QUAL{i->name, i->subscripts, mapCrefParts(g, q->componentRef)};
    return g(c);
  }
  if (auto* fq = c.get<CREF_FULLYQUALIFIED>()) return CREF_FULLYQUALIFIED{mapCrefParts(g, fq->componentRef)};
  return g(c);
}

List<componentRef> removeCrefFromCrefs(const List<componentRef>& crefs, const componentRef& c) {
  auto* id = c.get<CREF_IDENT>();
  if (!id || !id->subscripts.empty()) return crefs;
  List<componentRef>::Builder b;
  for (const componentRef& r : crefs) {
    if (auto* ri = r.get<CREF_IDENT>()) {
      if (ri->name == id->name && ri->subscripts.empty()) continue;
    } else if (auto* rq = r.get<CREF_QUAL>()) {
      if (rq->name == id->name) continue;
    }
    b.push_back(r);
  }
  return b.finish();
}

exp canonIfExp(const exp& e) {
  auto* i = e.get<IFEXP>();
  if (!i) QOR_FAIL("AbsynUtil.canonIfExp: invalid input\n");
  if (i->elseIfBranches.empty()) return e;
  // Build from the innermost branch outwards.
  std::vector<std::pair<exp, exp>> branches = i->elseIfBranches.toVector();
  exp inner = i->elseValue;
  for (auto it = branches.rbegin(); it != branches.rend(); ++it) inner = IFEXP{it->first, it->second, inner, {}};
  return IFEXP{i->condition, i->thenValue, inner, {}};
}

std::string typeSpecPathString(const typeSpec& ts) {
  std::string buf;
  buf.reserve(200);
  return Dump::pathString2(buf, '.', typeSpecPath(ts));
}

std::optional<std::pair<path, path>> splitQualAndIdentPath(const path& p) {
  const path* q = &p;
  if (auto* fq = q->get<FULLYQUALIFIED>()) q = &fq->path;
  if (!q->is<QUALIFIED>()) return std::nullopt;
  auto prefix = pathStripLast(*q);
  return std::make_pair(*prefix, path(IDENT{pathLastIdent(*q)}));
}

path pathOfList(const List<ident>& ids) {
  if (ids.empty()) throw KernelFailure("Invalid input");
  std::vector<ident> v = ids.toVector();
  path r = IDENT{v.back()};
  for (auto it = v.rbegin() + 1; it != v.rend(); ++it) r = QUALIFIED{*it, r};
  return r;
}

path stripInstanceFromPath(const path& p) {
  auto cut = [](const ident& i) { return i.substr(0, i.find('$')); };
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      const auto& q = p.as<QUALIFIED>();
      return QUALIFIED{cut(q.name), stripInstanceFromPath(q.path)};
    }
    case path::index_of<IDENT>: return IDENT{cut(p.as<IDENT>().name)};
    default: return FULLYQUALIFIED{stripInstanceFromPath(p.as<FULLYQUALIFIED>().path)};
  }
}

std::optional<path> extendScope(const std::optional<path>& scope, const ident& i) {
  if (!scope) return path(IDENT{i});
  return joinPaths(*scope, IDENT{i});
}

// ---- classes, elements, annotations ---------------------------------------

List<elementItem> getElementItemsInClassPart(const classPart& part) {
  if (auto* p = part.get<PUBLIC>()) return p->contents;
  if (auto* p = part.get<PROTECTED>()) return p->contents;
  return {};
}

List<elementItem> getElementItemsInClass(const class_& c) {
  const List<classPart>* parts = nullptr;
  if (auto* p = c.body.get<PARTS>()) {
    parts = &p->classParts;
  } else if (auto* ce = c.body.get<CLASS_EXTENDS>()) {
    parts = &ce->parts;
  } else {
    return {};
  }
  std::vector<List<elementItem>> items;
  for (const classPart& part : *parts) items.push_back(getElementItemsInClassPart(part));
  return concat(items);
}

List<element> getDefineUnitsInElements(const List<elementItem>& items) {
  List<element>::Builder b;
  for (const elementItem& i : items)
    if (auto* ei = i.get<ELEMENTITEM>())
      if (ei->element.is<DEFINEUNIT>()) b.push_back(ei->element);
  return b.finish();
}

std::string elementSpecName(const elementSpec& spec) {
  if (auto* cd = spec.get<CLASSDEF>()) return cd->class_.name;
  if (auto* co = spec.get<COMPONENTS>()) {
    if (co->components.size() == 1) return co->components.head().component.name;
  }
  QOR_FAIL("AbsynUtil.elementSpecName: invalid input\n");
}

std::string restrString(const restriction& r) {
  switch (r.index()) {
    case restriction::index_of<R_CLASS>: return "Absyn.CLASS";
    case restriction::index_of<R_OPTIMIZATION>: return "OPTIMIZATION";
    case restriction::index_of<R_MODEL>: return "MODEL";
    case restriction::index_of<R_RECORD>: return "RECORD";
    case restriction::index_of<R_BLOCK>: return "BLOCK";
    case restriction::index_of<R_CONNECTOR>: return "CONNECTOR";
    case restriction::index_of<R_EXP_CONNECTOR>: return "EXPANDABLE CONNECTOR";
    case restriction::index_of<R_TYPE>: return "TYPE";
    case restriction::index_of<R_PACKAGE>: return "PACKAGE";
    case restriction::index_of<R_FUNCTION>: {
      const functionRestriction& fr = r.as<R_FUNCTION>().functionRestriction;
      if (auto* nf = fr.get<FR_NORMAL_FUNCTION>()) {
        switch (nf->purity) {
          case functionPurity::PURE: return "Absyn.PURE FUNCTION";
          case functionPurity::IMPURE: return "Absyn.IMPURE FUNCTION";
          default: return "FUNCTION";
        }
      }
      return "OPERATOR FUNCTION";
    }
    case restriction::index_of<R_PREDEFINED_INTEGER>: return "PREDEFINED_INT";
    case restriction::index_of<R_PREDEFINED_REAL>: return "PREDEFINED_REAL";
    case restriction::index_of<R_PREDEFINED_STRING>: return "PREDEFINED_STRING";
    case restriction::index_of<R_PREDEFINED_BOOLEAN>: return "PREDEFINED_BOOL";
    case restriction::index_of<R_PREDEFINED_TERNARY>: return "PREDEFINED_TERNARY";
    case restriction::index_of<R_PREDEFINED_CLOCK>: return "PREDEFINED_CLOCK";
    default: return "* Unknown restriction *";
  }
}

bool classModifierCheck(const path& p, const List<elementArg>& args) {
  auto* id = p.get<IDENT>();
  if (!id) return false;
  for (const elementArg& a : args) {
    auto* m = a.get<MODIFICATION>();
    if (!m) continue;
    auto* mi = m->path.get<IDENT>();
    if (mi && mi->name == id->name) return true;
  }
  return false;
}

List<elementArg> mergeAnnotations(const List<elementArg>& first, const List<elementArg>& second) {
  List<elementArg>::Builder b;
  for (const elementArg& a : first) {
    auto* m = a.get<MODIFICATION>();
    if (!m) throw Error::ErrorMessage(ErrorZo::MSG_15104, {"AbsynUtil.mergeAnnotations", "Unexpected redeclare."});
    if (!classModifierCheck(m->path, second)) b.push_back(a);
  }
  return b.finish(second);
}

class_ setClassFilename(const std::optional<fileInfo>& fi, const class_& c) {
  if (Derived::equal(c.info.fileInfo, fi)) return c;
  class_ r = c;
  r.info.fileInfo = fi;
  r.info.lastEditTime = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  return r;
}

elementItem buildClassElement(const class_& c) {
  return ELEMENTITEM{
      ELEMENT{c.final, std::nullopt, innerOuter::NOT_INNER_OUTER, CLASSDEF{false, c}, c.info, std::nullopt}};
}

info mergeInfo(const info& first, const info& second) {
  info r;
  if (!first.fileInfo) {
    r.fileInfo = second.fileInfo;
  } else if (!second.fileInfo) {
    r.fileInfo = first.fileInfo;
  } else {
    if (first.fileInfo->fileName != second.fileInfo->fileName)
      throw InvalidArgument("AbsynUtil.mergeInfo: Differing filenames.");
    if (first.fileInfo->isReadOnly != second.fileInfo->isReadOnly)
      throw InvalidArgument("AbsynUtil.mergeInfo: Differing read-only flag.");
    r.fileInfo = first.fileInfo;
  }
  r.lineNumberStart = first.lineNumberStart;
  r.columnNumberStart = first.columnNumberStart;
  r.lineNumberEnd = second.lineNumberEnd;
  r.columnNumberEnd = second.columnNumberEnd;
  r.lastEditTime = second.lastEditTime > first.lastEditTime ? second.lastEditTime : first.lastEditTime;
  r.lastParsedTime = second.lastParsedTime < first.lastParsedTime ? second.lastParsedTime : first.lastParsedTime;
  r.dirty = first.dirty || second.dirty;
  return r;
}

ClassInf::state classInf_start(const SCode::restriction& r, const path& p) {
  return ClassInfUtil::start_dispatch(r, makeFullyQualified(p));
}

}  // namespace AbsynUtil
