// DAEUtil: classification, splitting and order of flat DAE element lists.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Front/DAEDump.h"
#include "Front/DAEUtil.h"
#include "Front/DAEUtilCref.h"

namespace DAEUtil {

using namespace DAE;

namespace {
const variable* varOf(const element& e) {
  const auto* v = e.get<VAR>();
  return v ? &v->variable_ : nullptr;
}
}  // namespace

bool isVar(const element& e) { return e.is<VAR>(); }
bool isNotVar(const element& e) { return !e.is<VAR>(); }
bool isAlgorithm(const element& e) { return e.is<ALGORITHM>(); }
bool isFunctionRefVar(const element& e) {
  const variable* v = varOf(e);
  return v && v->ty.is<T_FUNCTION>();
}
bool isInput(const element& e) {
  const variable* v = varOf(e);
  return v && v->direction.is<INPUT>();
}
bool isInputVarElement(const element& e) {
  const variable* v = varOf(e);
  return v && v->variability == Absyn::variability::VAR && v->direction.is<INPUT>();
}
bool isOutputVarElement(const element& e) {
  const variable* v = varOf(e);
  return v && isOutputVar(*v);
}
bool isBidirVarElement(const element& e) {
  const variable* v = varOf(e);
  return v && isBidirVar(*v);
}
bool isOutputVar(const variable& v) { return v.variability == Absyn::variability::VAR && v.direction.is<OUTPUT>(); }
bool isBidirVar(const variable& v) { return v.variability == Absyn::variability::VAR && v.direction.is<NEITHER>(); }

splitLists splitElements(const List<element>& elements) {
  // The same sections as the flat printer's.
  DAEDump::elementSections s = DAEDump::splitElements(elements);
  return splitLists{s.vars, s.initialEquations, s.initialAlgorithms, s.equations, s.algorithms, s.externalObjects};
}

namespace {
void splitVarsAndRest(const List<element>& elements, List<element>& vars, List<element>& rest) {
  for (const element& e : elements) {
    if (e.is<VAR>() || e.is<EXTOBJECTCLASS>()) {
      vars = List<element>::cons(e, vars);
    } else if (const auto* c = e.get<COMP>()) {
      List<element> inner;
      splitVarsAndRest(c->dAElist, inner, rest);
      vars = List<element>::cons(COMP{c->ident_, inner, c->source, c->comment}, vars);
    } else {
      rest = List<element>::cons(e, rest);
    }
  }
}

void matching(const std::function<bool(const element&)>& p, const List<element>& elements, std::vector<element>& out) {
  for (const element& e : elements) {
    if (const auto* c = e.get<COMP>())
      matching(p, c->dAElist, out);
    else if (p(e))
      out.push_back(e);
  }
}
}  // namespace

std::optional<std::pair<dAElist, dAElist>> splitDAEIntoVarsAndEquations(const dAElist& dae) {
  List<element> vars, rest;
  splitVarsAndRest(dae.elementLst, vars, rest);
  return std::pair<dAElist, dAElist>{dAElist{vars}, dAElist{rest}};
}

List<element> getAllMatchingElements(const std::function<bool(const element&)>& p, const List<element>& elements) {
  std::vector<element> out;
  matching(p, elements, out);
  return List<element>::fromVector(out);
}

namespace {
List<element> removeVars(const List<element>& elements, const CrefSet& names) {
  std::vector<element> out;
  for (const element& e : elements) {
    if (const variable* v = varOf(e)) {
      if (names.count(v->componentRef)) continue;
      out.push_back(e);
    } else if (const auto* c = e.get<COMP>()) {
      out.push_back(COMP{c->ident_, removeVars(c->dAElist, names), c->source, c->comment});
    } else {
      out.push_back(e);
    }
  }
  return List<element>::fromVector(out);
}
}  // namespace

dAElist removeVariables(const dAElist& dae, const List<componentRef>& crefs) {
  if (crefs.empty()) return dae;
  // A hashed set keeps this linear in the number of variables.
  CrefSet names(crefs.begin(), crefs.end());
  return dAElist{removeVars(dae.elementLst, names)};
}

dAElist joinDaes(const dAElist& a, const dAElist& b) {
  if (b.elementLst.empty()) return a;
  std::vector<element> out(a.elementLst.begin(), a.elementLst.end());
  out.insert(out.end(), b.elementLst.begin(), b.elementLst.end());
  return dAElist{List<element>::fromVector(out)};
}

dAElist joinDaeLst(const List<dAElist>& daes) {
  std::vector<element> out;
  for (const dAElist& d : daes) out.insert(out.end(), d.elementLst.begin(), d.elementLst.end());
  return dAElist{List<element>::fromVector(out)};
}

namespace {

int cmp3(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

int crefIndexForOrder(const componentRef& c) {
  // WILD < CREF_IDENT < CREF_QUAL < CREF_ITER.
  switch (c.index()) {
    case componentRef::index_of<WILD>: return 0;
    case componentRef::index_of<CREF_IDENT>: return 1;
    case componentRef::index_of<CREF_QUAL>: return 2;
    default: return 3;
  }
}

bool isCrefEquation(const element& e) {
  if (e.is<EQUEQUATION>()) return true;
  const auto* eq = e.get<EQUATION>();
  return eq && eq->exp_.is<CREF>() && eq->scalar.is<CREF>();
}

const componentRef& leftCref(const element& e) {
  if (const auto* q = e.get<EQUEQUATION>()) return q->cr1;
  return e.as<EQUATION>().exp_.as<CREF>().componentRef;
}

int bucketOf(const element& e) {
  switch (e.index()) {
    case element::index_of<VAR>: return 0;
    case element::index_of<WHEN_EQUATION>: return 1;
    case element::index_of<IF_EQUATION>: return 2;
    case element::index_of<EQUEQUATION>: return 3;
    case element::index_of<EQUATION>: {
      const auto& eq = e.as<EQUATION>();
      if (eq.exp_.is<CREF>() && eq.scalar.is<CREF>()) return 3;
      auto lit = [](const exp& x) { return x.is<ICONST>() || x.is<RCONST>(); };
      return lit(eq.exp_) || lit(eq.scalar) ? 4 : 6;
    }
    case element::index_of<ASSERT>: return 5;
    default: return 6;
  }
}

}  // namespace

int compareVarName(const componentRef& a0, const componentRef& b0) {
  const componentRef* a = &a0;
  const componentRef* b = &b0;
  for (;;) {
    if (a->is<CREF_IDENT>() && b->is<CREF_IDENT>()) {
      const auto& x = a->as<CREF_IDENT>();
      const auto& y = b->as<CREF_IDENT>();
      if (int c = cmp3(x.ident_.compare(y.ident_))) return c;
      return compare_subscripts(x.subscriptLst, y.subscriptLst);
    }
    if (a->is<CREF_QUAL>() && b->is<CREF_QUAL>()) {
      const auto& x = a->as<CREF_QUAL>();
      const auto& y = b->as<CREF_QUAL>();
      if (int c = cmp3(x.ident_.compare(y.ident_))) return c;
      if (int c = compare_subscripts(x.subscriptLst, y.subscriptLst)) return c;
      a = &x.componentRef;
      b = &y.componentRef;
      continue;
    }
    int ia = crefIndexForOrder(*a), ib = crefIndexForOrder(*b);
    if (ia != ib) return ia < ib ? -1 : 1;
    if (a->is<CREF_ITER>()) {
      // Two iterators: by their arguments in order, the type left out.
      const auto& x = a->as<CREF_ITER>();
      const auto& y = b->as<CREF_ITER>();
      if (int c = cmp3(x.ident_.compare(y.ident_))) return c;
      if (x.index != y.index) return x.index < y.index ? -1 : 1;
      return compare_subscripts(x.subscriptLst, y.subscriptLst);
    }
    return 0;  // two wildcards
  }
}

int compareElement(const element& a, const element& b) {
  const variable* va = varOf(a);
  const variable* vb = varOf(b);
  if (va && vb) {
    if (va->variability != vb->variability) return va->variability < vb->variability ? -1 : 1;
    return compareVarName(va->componentRef, vb->componentRef);
  }
  if (isCrefEquation(a) && isCrefEquation(b)) return compareVarName(leftCref(a), leftCref(b));
  return compare_element(a, b);
}

element sortElement(const element& e) {
  const auto* c = e.get<COMP>();
  if (!c) return e;
  return COMP{c->ident_, sortElements(c->dAElist), c->source, c->comment};
}

List<element> sortElements(const List<element>& elements) {
  std::vector<element> buckets[7];
  for (const element& e0 : elements) {
    element e = sortElement(e0);
    buckets[bucketOf(e)].push_back(std::move(e));
  }
  for (int i = 0; i <= 5; ++i)
    std::stable_sort(buckets[i].begin(), buckets[i].end(),
                     [](const element& x, const element& y) { return compareElement(x, y) < 0; });
  std::vector<element> out;
  for (int i : {0, 1, 2, 3, 4, 6, 5}) out.insert(out.end(), buckets[i].begin(), buckets[i].end());
  return List<element>::fromVector(out);
}

dAElist sortDAE(const dAElist& dae) { return dAElist{sortElements(dae.elementLst)}; }

std::optional<List<element>> sortDAEElementsInModelicaCodeOrder(const classOrder& order, const List<element>& elements,
                                                                const List<element>& ordered) {
  // Variables are bucketed by the first identifier of their reference; each
  // component takes its bucket once, at the first entry of its name.
  std::unordered_map<std::string, std::size_t> componentIndex;
  std::vector<std::string> components;
  for (const auto& [el, mod] : order) {
    (void)mod;
    if (const auto* c = el.get<SCode::COMPONENT>()) {
      if (componentIndex.emplace(c->name, components.size()).second) components.push_back(c->name);
    }
  }
  if (components.empty()) {
    std::vector<element> out(ordered.begin(), ordered.end());
    out.insert(out.end(), elements.begin(), elements.end());
    return List<element>::fromVector(out);
  }
  std::vector<std::vector<element>> groups(components.size());
  std::vector<element> rest;
  for (const element& e : elements) {
    if (const variable* v = varOf(e)) {
      const componentRef& cr = v->componentRef;
      if (cr.is<WILD>()) return std::nullopt;
      const std::string& first = cr.visit([](const auto& c) -> const std::string& {
        if constexpr (requires { c.ident_; }) {
          return c.ident_;
        } else {
          static const std::string none;
          return none;
        }
      });
      auto it = componentIndex.find(first);
      if (it != componentIndex.end()) {
        groups[it->second].push_back(e);
        continue;
      }
    }
    rest.push_back(e);
  }
  std::vector<element> out(ordered.begin(), ordered.end());
  for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
  out.insert(out.end(), rest.begin(), rest.end());
  return List<element>::fromVector(out);
}

std::optional<dAElist> sortDAEInModelicaCodeOrder(bool doSort, const classOrder& order, const dAElist& dae) {
  if (!doSort || order.empty()) return dae;
  auto r = sortDAEElementsInModelicaCodeOrder(order, dae.elementLst, {});
  if (!r) return std::nullopt;
  return dAElist{*r};
}

}  // namespace DAEUtil
