// FCoreUtil: building environment-graph nodes from simplified code.

#include "Back/MSystem.h"
#include "Front/AbsynTraverse.h"
#include "Front/AbsynUtil.h"
#include "Front/DAE.h"
#include "Front/Dump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/FNode.h"
#include "Front/Prefix.h"
#include "Front/SCodeUtil.h"
#include "Util/Failure.h"

namespace FCoreUtil {

namespace {

constexpr const char* kSource = "Compiler/Front/FCoreUtil";

// Makes a node under the parent and enters it there; gives the graph and the child.
std::pair<graph, ref_> addChild(const graph& g, const name& n, const ref_& parent, const data& d) {
  auto [g2, nd] = fGraph__node(g, n, FCore::parents{parent}, d);
  ref_ r = fNode__toRef(nd);
  fNode__addChildRef(parent, n, r);
  return {g2, r};
}

std::optional<ref_> childOf(const ref_& r, const name& n) { return FCore::avlTreeGet(r.get().children_, n); }

}  // namespace

std::optional<graph> fGraphBuildEnv__mkProgramGraph(const List<SCode::element>& program, FCore::kind k,
                                                    const graph& g) {
  std::optional<ref_> top = fGraph__top(g);
  if (!top) return std::nullopt;
  graph out = g;
  for (const SCode::element& e : program) out = fGraphBuildEnv__mkClassGraph(e, *top, k, out);
  return out;
}

graph fGraphBuildEnv__mkClassGraph(const SCode::element& e, const ref_& parent, FCore::kind k, const graph& g) {
  if (!e.get<SCode::CLASS>())
    failLocated(kSource, "fGraphBuildEnv__mkClassGraph", __LINE__, "FCore.mkClassGraph: invalid input\n");
  return fGraphBuildEnv__mkClassNode(e, Prefix::NOPRE{}, DAE::NOMOD{}, parent, k, g);
}

graph fGraphBuildEnv__mkClassNode(const SCode::element& e, const Prefix::prefix& pre, const DAE::mod_& mod,
                                  const ref_& parent, FCore::kind k, const graph& g) {
  std::optional<SCode::element> expanded = SCodeUtil::expandEnumerationClass(e);
  const SCode::CLASS* c = expanded ? expanded->get<SCode::CLASS>() : nullptr;
  if (!c) failLocated(kSource, "fGraphBuildEnv__mkClassNode", __LINE__, "FCore.mkClassNode\n");
  FCore::CL d;
  d.e = *expanded;
  d.pre = pre;
  d.mod_ = mod;
  d.kind = k;
  d.status = FCore::CLS_UNTYPED{};
  return addChild(g, c->name, parent, d).first;
}

DAE::var fGraphBuildEnv__componentVar(const SCode::element& comp) {
  const auto& c = comp.as<SCode::COMPONENT>();
  DAE::var v;
  v.name = c.name;
  v.attributes.connectorType = c.attributes.connectorType;
  v.attributes.variability = c.attributes.variability;
  switch (c.attributes.direction) {
    case Absyn::direction::INPUT: v.attributes.direction = DAE::INPUT{}; break;
    case Absyn::direction::OUTPUT: v.attributes.direction = DAE::OUTPUT{}; break;
    default: v.attributes.direction = DAE::NEITHER{}; break;
  }
  v.attributes.innerOuter = c.prefixes.innerOuter;
  v.attributes.visibility = c.prefixes.visibility;
  v.ty = DAE::T_UNKNOWN{};
  v.binding = DAE::UNBOUND{};
  return v;
}

std::optional<graph> fGraphBuildEnv__mkCompNode(const SCode::element& e, const ref_& parent, FCore::kind k,
                                                const graph& g) {
  const auto* c = e.get<SCode::COMPONENT>();
  if (!c) return std::nullopt;
  FCore::CO d;
  d.e = e;
  d.mod_ = DAE::NOMOD{};
  d.kind = k;
  d.status = FCore::VAR_UNTYPED{};
  auto [g2, r] = addChild(g, c->name, parent, d);
  graph g3 = fGraphBuildEnv__mkInstNode(fGraphBuildEnv__componentVar(e), r, g2);
  return fGraphBuildEnv__mkRefNode(FNode::refNodeName, {}, r, g3);
}

graph fGraphBuildEnv__mkInstNode(const DAE::var& v, const ref_& parent, const graph& g) {
  return addChild(g, FNode::itNodeName, parent, FCore::IT{v}).first;
}

graph fGraphBuildEnv__mkRefNode(const name& n, const scope& target, const ref_& parent, const graph& g) {
  return addChild(g, n, parent, FCore::REF{target}).first;
}

graph fGraphBuildEnv__mkElementNode(const SCode::element& e, const ref_& parent, FCore::kind k, const graph& g) {
  if (e.get<SCode::COMPONENT>()) return *fGraphBuildEnv__mkCompNode(e, parent, k, g);
  if (e.get<SCode::CLASS>()) return fGraphBuildEnv__mkClassNode(e, Prefix::NOPRE{}, DAE::NOMOD{}, parent, k, g);
  if (const auto* ex = e.get<SCode::EXTENDS>()) {
    auto [g2, x] = addChild(g, fNode__mkExtendsName(ex->base_class), parent, FCore::EX{e, DAE::NOMOD{}});
    graph g3 = fGraphBuildEnv__mkModNode(FNode::modNodeName, ex->modifications, x, k, g2);
    return fGraphBuildEnv__mkRefNode(FNode::refNodeName, {}, x, g3);
  }
  if (e.get<SCode::IMPORT>())
    if (auto r = fGraphBuildEnv__mkImportNode(e, parent, g)) return *r;
  if (e.get<SCode::DEFINEUNIT>()) return fGraphBuildEnv__mkUnitsNode(e, parent, g);
  fail("FCore.mkElementNode: invalid input");
}

std::optional<graph> fGraphBuildEnv__mkImportNode(const SCode::element& e, const ref_& parent, const graph& g) {
  graph out = g;
  std::optional<ref_> imp = childOf(parent, FNode::imNodeName);
  if (!imp) {
    auto [g2, r] = addChild(g, FNode::imNodeName, parent, FCore::IM{FCore::emptyImportTable()});
    out = g2;
    imp = r;
  }
  try {
    fNode__addImportToRef(*imp, e);
  } catch (const KernelFailure&) {
    return std::nullopt;
  }
  return out;
}

graph fGraphBuildEnv__mkUnitsNode(const SCode::element& e, const ref_& parent, const graph& g) {
  if (auto du = childOf(parent, FNode::duNodeName)) {
    try {
      fNode__addDefinedUnitToRef(*du, e);
      return g;
    } catch (const KernelFailure&) {}
  }
  return addChild(g, FNode::duNodeName, parent, FCore::DU{List<SCode::element>{e}}).first;
}

graph fGraphBuildEnv__mkModNode(const name& n, const SCode::mod_& m, const ref_& parent, FCore::kind k,
                                const graph& g) {
  if (const auto* rd = m.get<SCode::REDECL>()) {
    auto [g2, r] = addChild(g, n, parent, FCore::MO{m});
    return fGraphBuildEnv__mkElementNode(rd->redeclaration.element, r, k, g2);
  }
  const auto* md = m.get<SCode::MOD>();
  if (!md || (md->submods.empty() && !md->binding)) return g;
  auto [g2, r] = addChild(g, n, parent, FCore::MO{m});
  graph out = md->submods.empty() ? g2 : fGraphBuildEnv__mkSubMods(md->submods, r, k, g2);
  return fGraphBuildEnv__mkBindingNode(md->binding, r, k, out);
}

graph fGraphBuildEnv__mkSubMods(const List<SCode::subMod>& subs, const ref_& parent, FCore::kind k, const graph& g) {
  graph out = g;
  for (const SCode::subMod& s : subs) out = fGraphBuildEnv__mkModNode(s.ident, s.mod_, parent, k, out);
  return out;
}

graph fGraphBuildEnv__mkBindingNode(const std::optional<Absyn::exp>& e, const ref_& parent, FCore::kind k,
                                    const graph& g) {
  if (!e) return g;
  return fGraphBuildEnv__mkExpressionNode(FNode::bndNodeName, *e, parent, k, g);
}

graph fGraphBuildEnv__mkExpressionNode(const name& n, const Absyn::exp& e, const ref_& parent, FCore::kind k,
                                       const graph& g) {
  auto [g2, r] = addChild(g, n, parent, FCore::EXP{n, e});
  return fGraphBuildEnv__analyseExp(e, r, k, g2);
}

graph fGraphBuildEnv__analyseExp(const Absyn::exp& e, const ref_& parent, FCore::kind k, const graph& g) {
  auto enter = [&](const Absyn::exp& x, graph acc) {
    return std::pair<Absyn::exp, graph>{x, fGraphBuildEnv__analyseExp2(x, parent, k, acc)};
  };
  auto exit = [](const Absyn::exp& x, graph acc) { return std::pair<Absyn::exp, graph>{x, std::move(acc)}; };
  return AbsynTraverse::traverseExpBidir(e, enter, exit, g).second;
}

graph fGraphBuildEnv__analyseExp2(const Absyn::exp& e, const ref_& parent, FCore::kind k, const graph& g) {
  if (const auto* c = e.get<Absyn::CREF>()) return fGraphBuildEnv__analyseCref(c->componentRef, parent, k, g);
  if (const auto* p = e.get<Absyn::PARTEVALFUNCTION>()) return fGraphBuildEnv__analyseCref(p->callee, parent, k, g);
  if (const auto* c = e.get<Absyn::CALL>()) {
    if (c->arguments.get<Absyn::FUNCTIONARGS>()) return fGraphBuildEnv__analyseCref(c->callee, parent, k, g);
    if (const auto* it = c->arguments.get<Absyn::FOR_ITER_FARG>())
      return fGraphBuildEnv__addIterators(it->iterators, parent, k, g);
  }
  return g;
}

graph fGraphBuildEnv__analyseCref(const Absyn::componentRef& c, const ref_& parent, FCore::kind k, const graph& g) {
  if (c.get<Absyn::WILD>()) return g;
  return fGraphBuildEnv__mkCrefNode(c, parent, k, g);
}

graph fGraphBuildEnv__mkCrefNode(const Absyn::componentRef& c, const ref_& parent, FCore::kind k, const graph& g) {
  auto [g2, r] = addChild(g, Dump::printComponentRefStr(c), parent, FCore::CR{c});
  List<Absyn::subscript> subs = AbsynUtil::crefGetArraySubscripts(c);
  std::optional<List<Absyn::subscript>> os;
  if (!subs.empty()) os = subs;
  return fGraphBuildEnv__mkDimsNode(FNode::subsNodeName, os, r, k, g2);
}

graph fGraphBuildEnv__mkDimsNode(const name& n, const std::optional<List<Absyn::subscript>>& subs, const ref_& parent,
                                 FCore::kind k, const graph& g) {
  if (!subs || subs->empty()) return g;
  auto [g2, d] = addChild(g, n, parent, FCore::DIMS{n, *subs});
  graph out = g2;
  std::int64_t i = 0;
  for (const Absyn::subscript& s : *subs) {
    Absyn::exp e = Absyn::END{};
    if (const auto* ss = s.get<Absyn::SUBSCRIPT>()) e = ss->subscript;
    out = fGraphBuildEnv__mkExpressionNode(std::to_string(i++), e, d, k, out);
  }
  return out;
}

std::optional<graph> fGraphBuildEnv__mkTypeNode(const List<DAE::type_>& tys, const ref_& parent, const name& n,
                                                const graph& g) {
  std::optional<ref_> ty = childOf(parent, FNode::tyNodeName);
  graph out = g;
  if (ty) {
    if (auto t = childOf(*ty, n)) {
      fNode__addTypesToRef(*t, tys);
      return g;
    }
  } else {
    auto [g2, r] = addChild(g, FNode::tyNodeName, parent, FCore::ND{std::nullopt});
    out = g2;
    ty = r;
  }
  return addChild(out, n, *ty, FCore::FT{tys}).first;
}

graph fGraphBuildEnv__addIterators(const Absyn::forIterators& its, const ref_& parent, FCore::kind k, const graph& g) {
  if (auto f = childOf(parent, FNode::forNodeName)) {
    try {
      fNode__addIteratorsToRef(*f, its);
      return fGraphBuildEnv__addIterators_helper(its, *f, k, g);
    } catch (const KernelFailure&) {}
  }
  auto [g2, f] = addChild(g, FNode::forNodeName, parent, FCore::FS{its});
  return fGraphBuildEnv__addIterators_helper(its, f, k, g2);
}

graph fGraphBuildEnv__addIterators_helper(const Absyn::forIterators& its, const ref_& parent, FCore::kind,
                                          const graph& g) {
  graph out = g;
  for (const Absyn::forIterator& it : its) out = addChild(out, it.name, parent, FCore::FI{it}).first;
  return out;
}

}  // namespace FCoreUtil
