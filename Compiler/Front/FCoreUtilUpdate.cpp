// FCoreUtil: entering classes, components, types, imports and iterators into
// the current scope, and writing instantiation results back into their nodes.

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/DAE.h"
#include "Front/DAEDump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/FNode.h"
#include "Front/Prefix.h"
#include "Front/SCodeDump.h"
#include "Front/SCodeFuncs.h"
#include "Util/Failure.h"

namespace FCoreUtil {

namespace {

std::optional<ref_> currentScope(const graph& g) {
  scope s = fGraph__currentScope(g);
  if (s.empty()) return std::nullopt;
  return s.head();
}

std::optional<ref_> childOf(const ref_& r, const name& n) { return FCore::avlTreeGet(r.get().children_, n); }

// The text of a variable: its type, name, variability and binding.
std::string varStr(const DAE::var& v) {
  return DAEDump::unparseType(v.ty) + " " + v.name + " " + SCodeDump::variabilityString(v.attributes.variability) +
         " " + DAEDump::printBindingStr(v.binding);
}

// Rule 1 of the component updates: the component child of the current scope
// named like the variable gets the data, target scope and variable. False when
// there is no such component, or its "$it" child is missing.
bool updateComponent(const graph& g, const DAE::var& v, const std::optional<DAE::mod_>& mod, const FCore::status& st,
                     const graph& target) {
  std::optional<ref_> c = currentScope(g);
  if (!c) return false;
  std::optional<ref_> x = childOf(*c, v.name);
  if (!x) return false;
  const node& n = x->get();
  const auto* co = n.data_.get<FCore::CO>();
  if (!co) return false;
  FCore::CO d = *co;
  if (mod) d.mod_ = *mod;
  d.status = st;
  x->set(fNode__setData(n, d));
  fGraph__updateSourceTargetScope(*x, fGraph__currentScope(target));
  return fGraph__updateInstance(*x, v).has_value();
}

// The graph with its implicit current scope removed, or nothing.
std::optional<graph> outOfImplicitScope(const graph& g) {
  std::optional<ref_> c = currentScope(g);
  if (!c || !fNode__isImplicitRefName(*c)) return std::nullopt;
  return fGraph__stripLastScopeRef(g).first;
}

}  // namespace

std::optional<graph> fGraph__mkClassNode(const graph& g, const SCode::element& e, const Prefix::prefix& pre,
                                         const DAE::mod_& mod) {
  const auto* cls = e.get<SCode::CLASS>();
  std::optional<ref_> c = currentScope(g);
  if (!cls || !c) return std::nullopt;
  if (auto x = childOf(*c, cls->name))
    if (fNode__isInstance(x->get())) return g;  // a version scope's instance stays
  return fGraphBuildEnv__mkClassNode(e, pre, mod, *c, FCore::kind::USERDEFINED, g);
}

graph fGraph__mkComponentNode(const graph& g, const DAE::var& v, const SCode::element& e, const DAE::mod_& mod,
                              const FCore::status& st, const graph& target) {
  std::optional<std::string> n = SCodeFuncs::sCode::elementName(e);
  if (n && *n != v.name)
    throw Error::ErrorMessage(
        ErrorZo::MSG_15104,
        List<std::string>{"FCoreUtil.fGraph__mkComponentNode",
                          "The component name " + *n + " is not the same as its DAE.TYPES_VAR: " + v.name});
  std::optional<ref_> c = currentScope(g);
  if (n && c)
    if (auto g1 = fGraphBuildEnv__mkCompNode(e, *c, FCore::kind::USERDEFINED, g))
      return fGraph__updateVarAndMod(*g1, v, mod, st, target);
  throw Error::ErrorMessage(ErrorZo::MSG_15029, List<std::string>{"FCoreUtil.fGraph__mkComponentNode"});
}

std::optional<graph> fGraph__mkTypeNode(const graph& g, const name& n, const DAE::type_& ty) {
  std::optional<ref_> c = currentScope(g);
  if (!c) return std::nullopt;
  return fGraphBuildEnv__mkTypeNode(List<DAE::type_>{ty}, *c, n, g);
}

std::optional<graph> fGraph__mkImportNode(const graph& g, const SCode::element& e) {
  std::optional<ref_> c = currentScope(g);
  if (!c) return std::nullopt;
  try {
    return fGraphBuildEnv__mkElementNode(e, *c, FCore::kind::USERDEFINED, g);
  } catch (const KernelFailure&) {
    return std::nullopt;
  }
}

std::optional<graph> fGraph__mkDefunitNode(const graph& g, const SCode::element& e) {
  return fGraph__mkImportNode(g, e);
}

std::optional<graph> fGraph__addForIterator(const graph& g, const name& n, const DAE::type_& ty, const DAE::binding& b,
                                            Absyn::variability var, const std::optional<DAE::const_>& cnst) {
  std::optional<ref_> c = currentScope(g);
  if (!c) return std::nullopt;
  SCode::COMPONENT comp;
  comp.name = n;
  comp.attributes.connectorType = SCode::connectorType::POTENTIAL;
  comp.attributes.variability = Absyn::variability::CONST;
  comp.attributes.direction = Absyn::direction::BIDIR;
  comp.typeSpec = Absyn::typeSpec{Absyn::IDENT{""}, std::nullopt};
  comp.modifications = SCode::NOMOD{};
  DAE::var v;
  v.name = n;
  v.attributes.connectorType = SCode::connectorType::POTENTIAL;
  v.attributes.variability = var;
  v.attributes.direction = DAE::NEITHER{};
  v.ty = ty;
  v.binding = b;
  v.constOfForIteratorRange = cnst;
  std::optional<graph> g1 = fGraphBuildEnv__mkCompNode(SCode::element(comp), *c, FCore::kind::BUILTIN, g);
  if (!g1) return std::nullopt;
  return fGraph__updateVarAndMod(*g1, v, DAE::NOMOD{}, FCore::VAR_UNTYPED{}, FCore::emptyGraph());
}

graph fGraph__updateVarAndMod(const graph& g, const DAE::var& v, const DAE::mod_& mod, const FCore::status& st,
                              const graph& target) {
  // Outwards through implicit scopes, iteratively.
  graph cur = g;
  while (true) {
    if (updateComponent(cur, v, mod, st, target)) return cur;
    std::optional<graph> out = outOfImplicitScope(cur);
    if (!out) return cur;
    cur = *out;
  }
}

graph fGraph__updateComp(const graph& g, const DAE::var& v, const FCore::status& st, const graph& target) {
  graph cur = g;
  while (true) {
    if (updateComponent(cur, v, std::nullopt, st, target)) return cur;
    std::optional<graph> out = outOfImplicitScope(cur);
    if (!out) return cur;
    cur = *out;
  }
}

std::optional<graph> fGraph__updateClass(const graph& g, const SCode::element& e, const Prefix::prefix& pre,
                                         const DAE::mod_& mod, const FCore::status& st, const graph& target) {
  (void)target;
  const auto* cls = e.get<SCode::CLASS>();
  graph cur = g;
  while (true) {
    std::optional<ref_> c = currentScope(cur);
    if (cls && c)
      if (auto x = childOf(*c, cls->name))
        if (const auto* cl = x->get().data_.get<FCore::CL>()) {
          FCore::CL d;
          d.e = e;
          d.pre = pre;
          d.mod_ = mod;
          d.kind = cl->kind;
          d.status = st;
          x->set(fNode__setData(x->get(), d));
          return cur;
        }
    std::optional<graph> out = outOfImplicitScope(cur);
    if (!out) return std::nullopt;
    cur = *out;
  }
}

std::optional<ref_> fGraph__updateClassElement(const ref_& r, const SCode::element& e, const Prefix::prefix& pre,
                                               const DAE::mod_& mod, const FCore::status& st) {
  const auto* cls = e.get<SCode::CLASS>();
  const node& n = r.get();
  const auto* cl = n.data_.get<FCore::CL>();
  if (!cls || !cl) return std::nullopt;
  FCore::CL d;
  d.e = e;
  d.pre = pre;
  d.mod_ = mod;
  d.kind = cl->kind;
  d.status = st;
  node out = fNode__setData(n, d);
  out.name_ = cls->name;
  r.set(std::move(out));
  return r;
}

std::optional<ref_> fGraph__updateInstance(const ref_& r, const DAE::var& v) {
  if (auto it = childOf(r, FNode::itNodeName)) {
    it->set(fNode__setData(it->get(), FCore::IT{v}));
    return r;
  }
  ErrorUtil::addCompilerError("updateInstance failed for node: " + fNode__toPathStr(r.get()) +
                              " variable:" + varStr(v));
  return std::nullopt;
}

ref_ fGraph__updateSourceTargetScope(const ref_& r, const scope& target) {
  if (auto x = childOf(r, FNode::refNodeName)) {
    x->set(fNode__setData(x->get(), FCore::REF{target}));
  } else {
    ErrorUtil::addCompilerWarning("FNode.updateSourceTargetScope: node does not yet have a reference child: " +
                                  fNode__toPathStr(r.get()) + " target scope: " + fNode__scopeStr(target) + "\n");
  }
  return r;
}

std::optional<graph> fGraph__removeComponentsFromScope(const graph& g) {
  std::optional<ref_> c = currentScope(g);
  if (!c) return std::nullopt;
  ref_ copy = fNode__copy(c->get());
  copy.set(fNode__setChildren(copy.get(), FCore::emptyChildren()));
  return fGraph__pushScopeRef(fGraph__stripLastScopeRef(g).first, copy);
}

List<name> fGraph__getVariablesFromGraphScope(const graph& g) {
  std::optional<ref_> c = currentScope(g);
  if (!c) return {};
  std::vector<name> out;
  for (const ref_& r : fNode__getAvlValues(c->get().children_))
    if (fNode__isRefComponent(r)) out.push_back(fNode__refName(r));
  return List<name>::fromVector(std::move(out));
}

name fGraph__getInstanceOriginalName(const graph& g, const name& n) {
  if (std::optional<ref_> c = currentScope(g))
    if (auto x = childOf(*c, n))
      if (const auto* cl = x->get().data_.get<FCore::CL>())
        if (const auto* inst = cl->status.get<FCore::CLS_INSTANCE>()) return inst->instanceOf;
  return n;
}

}  // namespace FCoreUtil
