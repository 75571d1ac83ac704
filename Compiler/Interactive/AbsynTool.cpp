#include "Interactive/AbsynTool.h"

#include "Util/AbsynCompare.h"
#include "Front/AbsynUtil.h"

namespace AbsynTool {

using namespace Absyn;

// ---- section selection --------------------------------------------------------

namespace Detail {

std::vector<List<elementItem>> elementLists(const Parts& parts, Sections s) {
  std::vector<List<elementItem>> out;
  for (const classPart& p : parts) {
    if (auto* pu = p.get<PUBLIC>()) {
      if (s != Sections::ElementProtected) out.push_back(pu->contents);
    } else if (auto* pr = p.get<PROTECTED>()) {
      if (s != Sections::ElementPublic) out.push_back(pr->contents);
    }
  }
  return out;
}

std::vector<List<equationItem>> equationLists(const Parts& parts, Sections s) {
  std::vector<List<equationItem>> out;
  for (const classPart& p : parts) {
    if (auto* e = p.get<EQUATIONS>()) {
      out.push_back(e->contents);
    } else if (auto* ie = p.get<INITIALEQUATIONS>()) {
      if (s == Sections::EquationAll) out.push_back(ie->contents);
    }
  }
  return out;
}

std::vector<List<algorithmItem>> algorithmLists(const Parts& parts, Sections s) {
  std::vector<List<algorithmItem>> out;
  for (const classPart& p : parts) {
    if (auto* a = p.get<ALGORITHMS>()) {
      out.push_back(a->contents);
    } else if (auto* ia = p.get<INITIALALGORITHMS>()) {
      if (s == Sections::AlgorithmAll) out.push_back(ia->contents);
    }
  }
  return out;
}

}  // namespace Detail

namespace {

using Detail::Sections;

// The ELEMENT of an item, or null.
const ELEMENT* elementOf(const elementItem& item) {
  auto* ei = item.get<ELEMENTITEM>();
  return ei ? ei->element.get<ELEMENT>() : nullptr;
}

const CLASSDEF* classDefOf(const elementItem& item) {
  auto* e = elementOf(item);
  return e ? e->specification.get<CLASSDEF>() : nullptr;
}

const COMPONENTS* componentsOf(const elementItem& item) {
  auto* e = elementOf(item);
  return e ? e->specification.get<COMPONENTS>() : nullptr;
}

bool isReplaceable(const elementItem& item) { return classDefOf(item)->replaceable; }
bool isInnerOrOuter(const elementItem& item) { return elementOf(item)->innerOuter != innerOuter::NOT_INNER_OUTER; }

template <class T, class F>
std::optional<T> firstOf(const std::vector<List<elementItem>>& lists, const F& f) {
  for (const auto& l : lists)
    for (const elementItem& i : l)
      if (auto r = f(i)) return r;
  return std::nullopt;
}

template <class F>
List<path> namesOf(const std::vector<List<elementItem>>& lists, const F& pred) {
  List<path>::Builder b;
  for (const auto& l : lists)
    for (const elementItem& i : l)
      if (auto* cd = classDefOf(i); cd && pred(i)) b.push_back(IDENT{cd->class_.name});
  return b.finish();
}

std::optional<class_> findClass(const List<class_>& classes, const ident& name) {
  for (const class_& c : classes)
    if (c.name == name) return c;
  return std::nullopt;
}

// The local classes of a class: its class elements in document order.
List<class_> localClasses(const class_& c) {
  List<class_>::Builder b;
  for (const auto& l : Detail::elementLists(getClassPartsInClass(c), Sections::ElementAll))
    for (const elementItem& i : l)
      if (auto* cd = classDefOf(i)) b.push_back(cd->class_);
  return b.finish();
}

bool hasComponentNamed(const COMPONENTS& co, const ident& name) {
  for (const componentItem& ci : co.components)
    if (ci.component.name == name) return true;
  return false;
}

elementItem withSpec(const ELEMENT& e, elementSpec spec) {
  ELEMENT r = e;
  r.specification = std::move(spec);
  return ELEMENTITEM{element(std::move(r))};
}

elementItem withComponents(const ELEMENT& e, const COMPONENTS& co, List<componentItem> items) {
  return withSpec(e, COMPONENTS{co.attributes, co.typeSpec, std::move(items)});
}

// Rebuilds one item list with f; nullopt when the list is unchanged.
template <class Item, class F>
List<Item> mapItems(const List<Item>& items, const F& f) {
  typename List<Item>::Builder b;
  for (const Item& i : items)
    if (auto r = f(i)) b.push_back(std::move(*r));
  return b.finish();
}

}  // namespace

// ---- lookup -----------------------------------------------------------------

Parts getClassPartsInClass(const class_& c) {
  if (auto* p = c.body.get<PARTS>()) return p->classParts;
  if (auto* ce = c.body.get<CLASS_EXTENDS>()) return ce->parts;
  return {};
}

std::optional<class_> getClass(const elementItem& item) {
  if (auto* cd = classDefOf(item)) return cd->class_;
  return std::nullopt;
}

std::optional<class_> getClassNamed(const ident& name, const elementItem& item) {
  auto* cd = classDefOf(item);
  if (cd && cd->class_.name == name) return cd->class_;
  return std::nullopt;
}

std::optional<class_> getReplaceableClass(const elementItem& item) {
  auto* cd = classDefOf(item);
  if (cd && cd->replaceable) return cd->class_;
  return std::nullopt;
}

std::optional<class_> getReplaceableClassNamed(const ident& name, const elementItem& item) {
  auto* cd = classDefOf(item);
  if (cd && cd->replaceable && cd->class_.name == name) return cd->class_;
  return std::nullopt;
}

std::optional<class_> getInnerOrOuterClass(const elementItem& item) {
  auto* cd = classDefOf(item);
  if (cd && isInnerOrOuter(item)) return cd->class_;
  return std::nullopt;
}

std::optional<class_> getInnerOrOuterClassNamed(const ident& name, const elementItem& item) {
  auto* cd = classDefOf(item);
  if (cd && isInnerOrOuter(item) && cd->class_.name == name) return cd->class_;
  return std::nullopt;
}

std::optional<element> getClassElementNamed(const ident& name, const elementItem& item) {
  auto* cd = classDefOf(item);
  if (cd && cd->class_.name == name) return item.as<ELEMENTITEM>().element;
  return std::nullopt;
}

std::optional<class_> getClassFromParts(const ident& name, const Parts& parts) {
  return firstOf<class_>(Detail::elementLists(parts, Sections::ElementAll),
                         [&](const elementItem& i) { return getClassNamed(name, i); });
}

std::optional<class_> getClassFromProtectedParts(const ident& name, const Parts& parts) {
  return firstOf<class_>(Detail::elementLists(parts, Sections::ElementProtected),
                         [&](const elementItem& i) { return getClassNamed(name, i); });
}

std::optional<class_> getReplaceableClassFromParts(const ident& name, const Parts& parts) {
  return firstOf<class_>(Detail::elementLists(parts, Sections::ElementAll),
                         [&](const elementItem& i) { return getReplaceableClassNamed(name, i); });
}

std::optional<class_> getInnerOrOuterClassFromParts(const ident& name, const Parts& parts) {
  return firstOf<class_>(Detail::elementLists(parts, Sections::ElementAll),
                         [&](const elementItem& i) { return getInnerOrOuterClassNamed(name, i); });
}

std::optional<element> getElementWithClassFromParts(const ident& name, const Parts& parts) {
  return firstOf<element>(Detail::elementLists(parts, Sections::ElementAll),
                          [&](const elementItem& i) { return getClassElementNamed(name, i); });
}

List<path> getClassNamesFromProtectedParts(const Parts& parts) {
  return namesOf(Detail::elementLists(parts, Sections::ElementProtected), [](const elementItem&) { return true; });
}

List<path> getReplaceableClassNamesFromParts(const Parts& parts) {
  return namesOf(Detail::elementLists(parts, Sections::ElementAll), isReplaceable);
}

List<path> getInnerOrOuterClassNamesFromParts(const Parts& parts) {
  return namesOf(Detail::elementLists(parts, Sections::ElementAll), isInnerOrOuter);
}

std::optional<class_> getClassInProgram(const program& p, const ident& name) { return findClass(p.classes, name); }

std::optional<class_> getPathedClassInProgram(const program& p, const path& cpath) {
  List<class_> candidates = p.classes;
  const path* q = &cpath;
  for (;;) {
    if (auto* fq = q->get<FULLYQUALIFIED>()) {
      q = &fq->path;
    } else if (auto* id = q->get<IDENT>()) {
      return findClass(candidates, id->name);
    } else {
      const auto& qu = q->as<QUALIFIED>();
      auto c = findClass(candidates, qu.name);
      if (!c) return std::nullopt;
      candidates = localClasses(*c);
      q = &qu.path;
    }
  }
}

std::optional<class_> getPathedClassInProgramRespectWithin(const path& cpath, const program& p) {
  auto* w = p.within_.get<WITHIN>();
  if (!w) return getPathedClassInProgram(p, cpath);
  auto rest = AbsynUtil::pathStripPrefix(w->path, cpath);
  if (!rest) return std::nullopt;
  return getPathedClassInProgram(p, *rest);
}

std::optional<element> getPathedClassElementInProgram(const path& cpath, const program& p) {
  List<class_> candidates = p.classes;
  const path* q = &cpath;
  for (;;) {
    if (auto* fq = q->get<FULLYQUALIFIED>()) {
      q = &fq->path;
      continue;
    }
    auto* qu = q->get<QUALIFIED>();
    if (!qu) return std::nullopt;
    auto c = findClass(candidates, qu->name);
    if (!c) return std::nullopt;
    if (auto* last = qu->path.get<IDENT>()) {
      std::optional<element> found;
      int count = 0;
      for (const auto& l : Detail::elementLists(getClassPartsInClass(*c), Sections::ElementAll))
        for (const elementItem& i : l)
          if (auto e = getClassElementNamed(last->name, i)) {
            if (!found) found = e;
            ++count;
          }
      if (count != 1) return std::nullopt;
      return found;
    }
    candidates = localClasses(*c);
    q = &qu->path;
  }
}

std::optional<std::pair<path, class_>> getPathedEnclosingClassInProgram(const path& cpath, const program& p) {
  path enclosing = AbsynUtil::pathStripLast(cpath).value_or(cpath);
  auto c = getPathedClassInProgram(p, enclosing);
  if (!c) return std::nullopt;
  return std::make_pair(enclosing, *c);
}

// ---- element and component editing -------------------------------------------

std::optional<class_> setClassPartsInClass(const class_& c, const Parts& parts) {
  class_ r = c;
  if (auto* p = c.body.get<PARTS>()) {
    PARTS np = *p;
    np.classParts = parts;
    r.body = np;
    return r;
  }
  if (auto* ce = c.body.get<CLASS_EXTENDS>()) {
    CLASS_EXTENDS nc = *ce;
    nc.parts = parts;
    r.body = nc;
    return r;
  }
  return std::nullopt;
}

Parts mapElementItemsInParts(const ItemEdit& f, const Parts& parts) {
  Parts::Builder b;
  for (const classPart& p : parts) {
    if (auto* pu = p.get<PUBLIC>()) {
      auto items = mapItems(pu->contents, f);
      if (items.empty() && !pu->contents.empty()) continue;
      b.push_back(PUBLIC{items, pu->info});
    } else if (auto* pr = p.get<PROTECTED>()) {
      auto items = mapItems(pr->contents, f);
      if (items.empty() && !pr->contents.empty()) continue;
      b.push_back(PROTECTED{items, pr->info});
    } else {
      b.push_back(p);
    }
  }
  return b.finish();
}

std::optional<element> getComponentElement(const elementItem& item) {
  if (componentsOf(item)) return item.as<ELEMENTITEM>().element;
  return std::nullopt;
}

std::optional<element> getComponentElementWithComponentItemNamed(const ident& name, const elementItem& item) {
  auto* co = componentsOf(item);
  if (co && hasComponentNamed(*co, name)) return item.as<ELEMENTITEM>().element;
  return std::nullopt;
}

std::optional<List<componentItem>> getComponentItemList(const elementItem& item) {
  if (auto* co = componentsOf(item)) return co->components;
  return std::nullopt;
}

std::optional<componentItem> getComponentItemNamed(const ident& name, const elementItem& item) {
  if (auto* co = componentsOf(item))
    for (const componentItem& ci : co->components)
      if (ci.component.name == name) return ci;
  return std::nullopt;
}

std::optional<elementSpec> getExtendsElementSpec(const elementItem& item) {
  auto* e = elementOf(item);
  if (e && e->specification.is<EXTENDS>()) return e->specification;
  return std::nullopt;
}

std::optional<element> getElementWithComponentItemFromParts(const ident& name, const Parts& parts) {
  return firstOf<element>(Detail::elementLists(parts, Sections::ElementAll),
                          [&](const elementItem& i) { return getComponentElementWithComponentItemNamed(name, i); });
}

std::optional<element> getPublicElementWithComponentItemFromParts(const ident& name, const Parts& parts) {
  return firstOf<element>(Detail::elementLists(parts, Sections::ElementPublic),
                          [&](const elementItem& i) { return getComponentElementWithComponentItemNamed(name, i); });
}

std::optional<element> getProtectedElementWithComponentItemFromParts(const ident& name, const Parts& parts) {
  return firstOf<element>(Detail::elementLists(parts, Sections::ElementProtected),
                          [&](const elementItem& i) { return getComponentElementWithComponentItemNamed(name, i); });
}

std::optional<componentItem> getComponentItemFromParts(const ident& name, const Parts& parts) {
  return firstOf<componentItem>(Detail::elementLists(parts, Sections::ElementAll),
                                [&](const elementItem& i) { return getComponentItemNamed(name, i); });
}

std::optional<elementItem> removeElementWithClassNamed(const ident& name, const elementItem& item) {
  if (getClassNamed(name, item)) return std::nullopt;
  return item;
}

std::optional<elementItem> replaceElementWithClassNamed(const ident& name, const element& e, const elementItem& item) {
  if (getClassNamed(name, item)) return elementItem(ELEMENTITEM{e});
  return item;
}

std::optional<elementItem> emptyElementWithClassNamed(const ident& name, const elementItem& item) {
  auto* cd = classDefOf(item);
  if (!cd || cd->class_.name != name) return item;
  class_ c = cd->class_;
  c.body = PARTS{{}, {}, std::nullopt, std::nullopt};
  return withSpec(*elementOf(item), CLASSDEF{cd->replaceable, c});
}

std::optional<elementItem> removeElementWithComponentItemNamed(const ident& name, const elementItem& item) {
  auto* co = componentsOf(item);
  if (co && hasComponentNamed(*co, name)) return std::nullopt;
  return item;
}

std::optional<elementItem> replaceElementWithComponentNamed(const ident& name, const element& e,
                                                            const elementItem& item) {
  auto* co = componentsOf(item);
  if (co && hasComponentNamed(*co, name)) return elementItem(ELEMENTITEM{e});
  return item;
}

std::optional<elementItem> replaceComponentItemInElement(const ident& name, const componentItem& ci,
                                                         const elementItem& item) {
  auto* co = componentsOf(item);
  if (!co) return item;
  List<componentItem>::Builder b;
  for (const componentItem& x : co->components) b.push_back(replaceComponentItem(name, ci, x));
  return withComponents(*elementOf(item), *co, b.finish());
}

componentItem replaceComponentItem(const ident& name, const componentItem& newItem, const componentItem& item) {
  return item.component.name == name ? newItem : item;
}

Parts removeClassElementFromParts(const ident& name, const Parts& parts) {
  return mapElementItemsInParts([&](const elementItem& i) { return removeElementWithClassNamed(name, i); }, parts);
}

Parts replaceClassElementInParts(const ident& name, const element& e, const Parts& parts) {
  return mapElementItemsInParts([&](const elementItem& i) { return replaceElementWithClassNamed(name, e, i); }, parts);
}

Parts emptyClassElementInParts(const ident& name, const Parts& parts) {
  return mapElementItemsInParts([&](const elementItem& i) { return emptyElementWithClassNamed(name, i); }, parts);
}

Parts replaceComponentElementInParts(const ident& name, const element& e, const Parts& parts) {
  return mapElementItemsInParts([&](const elementItem& i) { return replaceElementWithComponentNamed(name, e, i); },
                                parts);
}

Parts replaceComponentItemInParts(const ident& name, const componentItem& ci, const Parts& parts) {
  return mapElementItemsInParts([&](const elementItem& i) { return replaceComponentItemInElement(name, ci, i); },
                                parts);
}

// ---- equations and algorithms ------------------------------------------------

namespace {
const EQ_CONNECT* connectOf(const equationItem& item) {
  auto* ei = item.get<EQUATIONITEM>();
  return ei ? ei->equation.get<EQ_CONNECT>() : nullptr;
}

bool connectMatches(const componentRef& c1, const componentRef& c2, const equationItem& item) {
  auto* c = connectOf(item);
  return c && AbsynCompare::crefEqual(c->connectorA, c1) && AbsynCompare::crefEqual(c->connectorB, c2);
}
}  // namespace

std::optional<equationItem> getEquationItem(const equationItem& item) {
  if (item.is<EQUATIONITEM>()) return item;
  return std::nullopt;
}

std::optional<equationItem> getConnectEquationItem(const equationItem& item) {
  if (connectOf(item)) return item;
  return std::nullopt;
}

std::optional<equationItem> getConnectEquationItemCr1Cr2(const componentRef& c1, const componentRef& c2,
                                                         const equationItem& item) {
  if (connectMatches(c1, c2, item)) return item;
  return std::nullopt;
}

std::optional<equation> getEquation(const equationItem& item) {
  if (auto* ei = item.get<EQUATIONITEM>()) return ei->equation;
  return std::nullopt;
}

std::optional<equation> getWhenEquation(const equationItem& item) {
  auto* ei = item.get<EQUATIONITEM>();
  if (ei && ei->equation.is<EQ_WHEN_E>()) return ei->equation;
  return std::nullopt;
}

std::optional<algorithmItem> getAssignmentItem(const algorithmItem& item) {
  auto* ai = item.get<ALGORITHMITEM>();
  if (ai && ai->statement.is<ALG_ASSIGN>()) return item;
  return std::nullopt;
}

std::optional<equationItem> removeConnectEquationNamed(const componentRef& c1, const componentRef& c2,
                                                       const equationItem& item) {
  if (connectMatches(c1, c2, item)) return std::nullopt;
  return item;
}

std::optional<equationItem> replaceConnectEquationNamed(const componentRef& c1, const componentRef& c2,
                                                        const equationItem& newItem, const equationItem& item) {
  if (connectMatches(c1, c2, item)) return newItem;
  return item;
}

Parts mapEquationItemsInParts(const EquationEdit& f, const Parts& parts) {
  Parts::Builder b;
  for (const classPart& p : parts) {
    if (auto* e = p.get<EQUATIONS>()) {
      auto items = mapItems(e->contents, f);
      if (items.empty() && !e->contents.empty()) continue;
      b.push_back(EQUATIONS{items, e->info});
    } else if (auto* ie = p.get<INITIALEQUATIONS>()) {
      auto items = mapItems(ie->contents, f);
      if (items.empty() && !ie->contents.empty()) continue;
      b.push_back(INITIALEQUATIONS{items, ie->info});
    } else {
      b.push_back(p);
    }
  }
  return b.finish();
}

Parts removeConnectEquationItemInParts(const componentRef& c1, const componentRef& c2, const Parts& parts) {
  return mapEquationItemsInParts([&](const equationItem& i) { return removeConnectEquationNamed(c1, c2, i); }, parts);
}

Parts replaceConnectEquationItemInParts(const componentRef& c1, const componentRef& c2, const equationItem& newItem,
                                        const Parts& parts) {
  return mapEquationItemsInParts([&](const equationItem& i) { return replaceConnectEquationNamed(c1, c2, newItem, i); },
                                 parts);
}

List<equationItem> getConnectEquationItemsFromParts(const Parts& parts) {
  return extractAndMapEquationItemsInParts<equationItem>(getConnectEquationItem, parts);
}

std::optional<equationItem> getConnectEquationItemFromParts(const componentRef& c1, const componentRef& c2,
                                                            const Parts& parts) {
  for (const auto& l : Detail::equationLists(parts, Sections::EquationAll))
    for (const equationItem& i : l)
      if (connectMatches(c1, c2, i)) return i;
  return std::nullopt;
}

// ---- splitting declarations and constrainedby clauses -------------------------

std::tuple<std::optional<componentItem>, std::int64_t, List<componentItem>> takeComponentItem(
    const ident& name, const List<componentItem>& items, const List<componentItem>& acc) {
  List<componentItem>::Builder b;
  std::int64_t n = 0;
  for (const componentItem& x : acc) {
    b.push_back(x);
    ++n;
  }
  for (const List<componentItem>* l = &items; !l->empty(); l = &l->tail()) {
    if (l->head().component.name == name) return {l->head(), n, b.finish(l->tail())};
    b.push_back(l->head());
    ++n;
  }
  return {std::nullopt, -1, b.finish()};
}

List<elementItem> breakoutComponentItemInEltItems(const ident& name, const List<elementItem>& items) {
  List<elementItem>::Builder b;
  for (const List<elementItem>* l = &items; !l->empty(); l = &l->tail()) {
    const elementItem& item = l->head();
    auto* co = componentsOf(item);
    if (!co) {
      b.push_back(item);
      continue;
    }
    std::size_t n = co->components.size();
    if (n == 1) {
      if (co->components.head().component.name == name) return b.finish(*l);
      b.push_back(item);
      continue;
    }
    auto [taken, index, rest] = takeComponentItem(name, co->components, {});
    if (!taken) {
      b.push_back(item);
      continue;
    }
    const ELEMENT& e = *elementOf(item);
    ELEMENT remaining = e;
    ELEMENT split = e;
    componentItem named = *taken;
    List<componentItem> others = rest;
    if (e.constrainClass) {
      if (static_cast<std::size_t>(index) + 1 != n) {
        // The named item's comment moves onto its own copy of the clause.
        split.constrainClass = constrainClass{e.constrainClass->elementSpec, named.comment};
        named.comment = std::nullopt;
      } else {
        // The new last item gives up its comment to the remaining clause.
        std::vector<componentItem> v = others.toVector();
        std::optional<comment> moved = v.back().comment;
        v.back().comment = std::nullopt;
        others = List<componentItem>::fromVector(std::move(v));
        remaining.constrainClass = constrainClass{e.constrainClass->elementSpec, moved};
      }
    }
    b.push_back(withComponents(remaining, *co, others));
    b.push_back(withComponents(split, *co, {named}));
    return b.finish(l->tail());
  }
  return b.finish();
}

Parts breakoutComponentItemInParts(const ident& name, const Parts& parts) {
  Parts::Builder b;
  for (const classPart& p : parts) {
    if (auto* pu = p.get<PUBLIC>()) {
      b.push_back(PUBLIC{breakoutComponentItemInEltItems(name, pu->contents), pu->info});
    } else if (auto* pr = p.get<PROTECTED>()) {
      b.push_back(PROTECTED{breakoutComponentItemInEltItems(name, pr->contents), pr->info});
    } else {
      b.push_back(p);
    }
  }
  return b.finish();
}

namespace {
// The declaration of exactly one item of that name, or null.
const COMPONENTS* singleNamed(const ident& name, const elementItem& item) {
  auto* co = componentsOf(item);
  if (!co || co->components.size() != 1 || co->components.head().component.name != name) return nullptr;
  return co;
}
}  // namespace

elementItem setConstrainedByTypeInElementWithComponentItemNamed(const ident& name, const path& typePath,
                                                                bool dropModifiers, const elementItem& item) {
  auto* co = singleNamed(name, item);
  if (!co) return item;
  ELEMENT e = *elementOf(item);
  if (e.constrainClass) {
    auto* ext = e.constrainClass->elementSpec.get<EXTENDS>();
    if (!ext) return item;
    List<elementArg> mods = dropModifiers ? List<elementArg>() : ext->elementArg;
    e.constrainClass = constrainClass{EXTENDS{typePath, mods, ext->annotationOpt}, e.constrainClass->comment};
    return ELEMENTITEM{element(e)};
  }
  componentItem ci = co->components.head();
  e.constrainClass = constrainClass{EXTENDS{typePath, {}, std::nullopt}, ci.comment};
  ci.comment = std::nullopt;
  return withComponents(e, *co, {ci});
}

elementItem removeConstrainedByTypeInElementWithComponentItemNamed(const ident& name, const elementItem& item) {
  auto* co = singleNamed(name, item);
  if (!co) return item;
  ELEMENT e = *elementOf(item);
  if (!e.constrainClass) return item;
  componentItem ci = co->components.head();
  ci.comment = e.constrainClass->comment;
  e.constrainClass = std::nullopt;
  return withComponents(e, *co, {ci});
}

Parts setConstrainedByTypeInComponentItemFromParts(const ident& name, const path& typePath, bool dropModifiers,
                                                   const Parts& parts) {
  return mapElementItemsInParts(
      [&](const elementItem& i) -> std::optional<elementItem> {
        return setConstrainedByTypeInElementWithComponentItemNamed(name, typePath, dropModifiers, i);
      },
      breakoutComponentItemInParts(name, parts));
}

Parts removeConstrainedByTypeInComponentItemFromParts(const ident& name, const Parts& parts) {
  return mapElementItemsInParts(
      [&](const elementItem& i) -> std::optional<elementItem> {
        return removeConstrainedByTypeInElementWithComponentItemNamed(name, i);
      },
      breakoutComponentItemInParts(name, parts));
}

Parts removeComponentItemFromParts(const ident& name, const Parts& parts) {
  return mapElementItemsInParts([&](const elementItem& i) { return removeElementWithComponentItemNamed(name, i); },
                                breakoutComponentItemInParts(name, parts));
}

}  // namespace AbsynTool
