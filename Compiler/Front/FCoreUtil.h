#pragma once
// FCoreUtil: the node level of the environment graph. Creating nodes and
// reading their fields, references, the name-keyed children tree, what a node
// stands for, the texts of nodes and scopes, the chains of parents, folds
// over a subtree, deep copies and remapping references into a copy.
//
// "Fails" is the kernel's ordinary failure (KernelFailure).

#include <functional>
#include <string>
#include <utility>

#include "Front/FCore.h"

namespace DAE {
struct var;
struct type_;
}  // namespace DAE
namespace ClassInf {
struct state;
}
namespace Prefix {
struct prefix;
}
namespace DAEUtilAvlTree {
struct tree;
}
namespace DAE {
struct function_;
struct componentRef;
struct mod_;
struct binding;
enum class const_;
}  // namespace DAE

namespace FCoreUtil {

using FCore::children;
using FCore::data;
using FCore::name;
using FCore::node;
using FCore::ref_;
using FCore::scope;

// ---- creation and fields ------------------------------------------------------
node fNode__new_(const name& n, FCore::id i, const FCore::parents& p, const data& d);
const name& fNode__getName(const node& n);
FCore::id fNode__id(const node& n);
const FCore::parents& fNode__parents(const node& n);
const children& fNode__children(const node& n);
const data& fNode__data(const node& n);
bool fNode__hasParents(const node& n);
node fNode__setData(const node& n, const data& d);
node fNode__setChildren(const node& n, const children& c);

// ---- references -------------------------------------------------------------------
ref_ fNode__toRef(const node& n);
const node& fNode__fromRef(const ref_& r);
ref_ fNode__updateRef(const ref_& r, const node& n);
const name& fNode__refName(const ref_& r);
const data& fNode__refData(const ref_& r);
void fNode__addChildRef(const ref_& parent, const name& childName, const ref_& child);
ref_ fNode__child(const ref_& r, const name& n);
ref_ fNode__childFromNode(const node& nd, const name& n);
ref_ fNode__refRef(const ref_& r);
ref_ fNode__refInstance(const ref_& r);
DAE::var fNode__refInstVar(const ref_& r);
const scope& fNode__targetScope(const node& n);
scope fNode__refRefTargetScope(const ref_& r);
const SCode::element& fNode__getElement(const node& n);
SCode::element fNode__getElementFromRef(const ref_& r);

// ---- the children tree --------------------------------------------------------------
children fNode__avlTreeAdd(const children& t, const name& key, const ref_& value);
ref_ fNode__avlTreeGet(const children& t, const name& key);
std::int64_t fNode__getHeight(const children& t);
children fNode__balance(const children& t);
children fNode__exchangeLeft(const children& a, const children& b);
children fNode__exchangeRight(const children& a, const children& b);
// The values in pre-order (a node, its left subtree, its right subtree).
FCore::refs fNode__getAvlValues(const children& t);
FCore::refs fNode__getAvlTreeValues(List<children> todo, FCore::refs acc);
FCore::refs fNode__filter(const ref_& r, const std::function<bool(const ref_&)>& keep);

// ---- what a node stands for ------------------------------------------------------------
bool fNode__isTop(const node& n);
bool fNode__isRefTop(const ref_& r);
bool fNode__isClass(const node& n);
bool fNode__isRefClass(const ref_& r);
bool fNode__isComponent(const node& n);
bool fNode__isRefComponent(const ref_& r);
bool fNode__isInstance(const node& n);
bool fNode__isBuiltin(const node& n);
bool fNode__isRefBuiltin(const ref_& r);
bool fNode__isBasicType(const node& n);
bool fNode__isRefBasicType(const ref_& r);
bool fNode__isDims(const node& n);
bool fNode__isRefDims(const ref_& r);
bool fNode__isMod(const node& n);
bool fNode__isRefMod(const ref_& r);
bool fNode__isSection(const node& n);
bool fNode__isRefSection(const ref_& r);
bool fNode__isClassExtends(const node& n);
bool fNode__isEncapsulated(const node& n);
bool fNode__isImplicitRefName(const ref_& r);
bool fNode__isIn(const node& n, const std::function<bool(const ref_&)>& p);

// ---- names and paths ---------------------------------------------------------------------
std::string fNode__dataStr(const data& d);
std::string fNode__toPathStr(const node& n);
std::string fNode__scopeStr(const scope& s);

// ---- parent chains -----------------------------------------------------------------------
ref_ fNode__contextual(const FCore::parents& p);
ref_ fNode__original(const FCore::parents& p);
scope fNode__contextualScope(const ref_& r);
scope fNode__contextualScope_dispatch(const ref_& r, scope acc);
scope fNode__originalScope(const ref_& r);
scope fNode__originalScope_dispatch(const ref_& r, scope acc);

// ---- traversal, copies and remapping ---------------------------------------------------------
// The nodes of r's subtree in fold order: below a child, first the child's
// own subtree, then the left and the right part of the children tree, then
// the child itself; r last. Iterative, so deep graphs do not exhaust the stack.
FCore::refs fNode__foldOrder(const ref_& r);
// Folds f over the subtree of r in fold order.
template <class T>
T fNode__apply1(const ref_& r, const std::function<T(const ref_&, T)>& f, T v) {
  for (const ref_& x : fNode__foldOrder(r)) v = f(x, std::move(v));
  return v;
}
using graphPair = std::pair<ref_, FCore::graph>;
ref_ fNode__copy(const node& n);
children fNode__copyTree(const children& t);
ref_ fNode__copyRefNoUpdate(const ref_& r);
ref_ fNode__lookupRef(const ref_& r, const scope& s);
ref_ fNode__lookupRef_dispatch(const ref_& r, const scope& rest);
ref_ fNode__lookupRefFromRef(const ref_& r, const ref_& target);
data fNode__updateRefInData(const data& d, const ref_& root);
graphPair fNode__updateRefInGraph(const ref_& x, graphPair rg);
std::pair<FCore::graph, ref_> fNode__updateRefs(const ref_& root, const FCore::graph& g);
std::pair<FCore::graph, ref_> fNode__copyRef(const ref_& x, const FCore::graph& g);

// ---- imports, types, units and iterators of graph nodes ---------------------------------------
// Adds an SCode import clause to the table; fails (after message 163 for a
// repeated short name of a qualified import) when it cannot.
FCore::importTable fNode__addImport(const SCode::element& e, const FCore::importTable& t);
Absyn::import fNode__translateQualifiedImportToNamed(const Absyn::import& i);
bool fNode__compareQualifiedImportNames(const Absyn::import& a, const Absyn::import& b);
bool fNode__checkUniqueQualifiedImport(const Absyn::import& i, const List<Absyn::import>& l, const Absyn::info& info);
void fNode__addImportToRef(const ref_& r, const SCode::element& e);
const FCore::importTable& fNode__importTable(const node& n);
ref_ fNode__refImport(const ref_& r);
// (qualified, unqualified) imports of the node's "$imp" child; both empty without one.
std::pair<List<Absyn::import>, List<Absyn::import>> fNode__imports(const node& n);
void fNode__addTypesToRef(const ref_& r, const List<DAE::type_>& tys);
void fNode__addDefinedUnitToRef(const ref_& r, const SCode::element& du);
void fNode__addIteratorsToRef(const ref_& r, const Absyn::forIterators& its);
// The child name of an extends clause of the base class.
std::string fNode__mkExtendsName(const Absyn::path& p);

// ---- graphs and their scope stacks -------------------------------------------------------------
FCore::graph fGraph__new_(const name& graphName, const Absyn::path& topModel);
// (graph with next advanced, the old next); raises for the empty graph.
std::pair<FCore::graph, FCore::next> fGraph__nextId(const FCore::graph& g);
// A new node numbered from the node counter; not yet entered anywhere.
std::pair<FCore::graph, node> fGraph__node(const FCore::graph& g, const name& n, const FCore::parents& p,
                                           const data& d);
bool fGraph__isEmpty(const FCore::graph& g);
bool fGraph__isNotEmpty(const FCore::graph& g);
std::optional<ref_> fGraph__top(const FCore::graph& g);
scope fGraph__currentScope(const FCore::graph& g);
ref_ fGraph__lastScopeRef(const FCore::graph& g);
bool fGraph__isTopScope(const FCore::graph& g);
std::string fGraph__printGraphStr(const FCore::graph& g);
FCore::graph fGraph__setScope(const FCore::graph& g, const scope& s);
FCore::graph fGraph__pushScopeRef(const FCore::graph& g, const ref_& r);
FCore::graph fGraph__pushScope(const FCore::graph& g, const scope& s);
std::pair<FCore::graph, ref_> fGraph__stripLastScopeRef(const FCore::graph& g);
FCore::graph fGraph__topScope(const FCore::graph& g);
FCore::graph fGraph__cloneLastScopeRef(const FCore::graph& g);
FCore::graph fGraph__selectScope(const FCore::graph& g, const Absyn::path& p);
FCore::graph fGraph__openScope(const FCore::graph& g, const std::optional<name>& n,
                               const std::optional<FCore::scopeType>& st);
Absyn::path fGraph__getGraphName(const FCore::graph& g);
std::optional<Absyn::path> fGraph__getScopePath(const FCore::graph& g);
Absyn::path fGraph__joinScopePath(const FCore::graph& g, const Absyn::path& p);
std::string fGraph__getGraphNameStr(const FCore::graph& g);
std::string fGraph__printGraphPathStr(const FCore::graph& g);
std::optional<Absyn::path> fGraph__getGraphPathNoImplicitScope(const FCore::graph& g);
std::optional<Absyn::path> fGraph__getGraphPathNoImplicitScope_dispatch(const scope& s);
bool fGraph__isImplicitScope(const name& n);
bool isImplicitScope(const name& n);
bool fGraph__inForLoopScope(const FCore::graph& g);
bool fGraph__inForOrParforIterLoopScope(const FCore::graph& g);
std::optional<FCore::scopeType> fGraph__restrictionToScopeType(const SCode::restriction& r);
std::optional<FCore::scopeType> fGraph__classInfToScopeType(const ClassInf::state& s);
bool fGraph__checkScopeType(const scope& s, const std::optional<FCore::scopeType>& st);
bool fGraph__inFunctionScope(const FCore::graph& g);
bool fGraph__isTargetClassBuiltin(const FCore::graph& g, const SCode::element& e);

// ---- building the graph from simplified code -------------------------------------------------
// Each node made here has the given parent as its only parent and is entered
// into the parent's children under its name.
using graph = FCore::graph;
std::optional<graph> fGraphBuildEnv__mkProgramGraph(const List<SCode::element>& program, FCore::kind k, const graph& g);
graph fGraphBuildEnv__mkClassGraph(const SCode::element& e, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__mkClassNode(const SCode::element& e, const Prefix::prefix& pre, const DAE::mod_& mod,
                                  const ref_& parent, FCore::kind k, const graph& g);
std::optional<graph> fGraphBuildEnv__mkCompNode(const SCode::element& e, const ref_& parent, FCore::kind k,
                                                const graph& g);
graph fGraphBuildEnv__mkInstNode(const DAE::var& v, const ref_& parent, const graph& g);
graph fGraphBuildEnv__mkRefNode(const name& n, const scope& target, const ref_& parent, const graph& g);
graph fGraphBuildEnv__mkElementNode(const SCode::element& e, const ref_& parent, FCore::kind k, const graph& g);
std::optional<graph> fGraphBuildEnv__mkImportNode(const SCode::element& e, const ref_& parent, const graph& g);
graph fGraphBuildEnv__mkUnitsNode(const SCode::element& e, const ref_& parent, const graph& g);
graph fGraphBuildEnv__mkModNode(const name& n, const SCode::mod_& m, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__mkSubMods(const List<SCode::subMod>& subs, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__mkBindingNode(const std::optional<Absyn::exp>& e, const ref_& parent, FCore::kind k,
                                    const graph& g);
graph fGraphBuildEnv__mkExpressionNode(const name& n, const Absyn::exp& e, const ref_& parent, FCore::kind k,
                                       const graph& g);
graph fGraphBuildEnv__analyseExp(const Absyn::exp& e, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__analyseExp2(const Absyn::exp& e, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__analyseCref(const Absyn::componentRef& c, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__mkCrefNode(const Absyn::componentRef& c, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__mkDimsNode(const name& n, const std::optional<List<Absyn::subscript>>& subs, const ref_& parent,
                                 FCore::kind k, const graph& g);
std::optional<graph> fGraphBuildEnv__mkTypeNode(const List<DAE::type_>& tys, const ref_& parent, const name& n,
                                                const graph& g);
graph fGraphBuildEnv__addIterators(const Absyn::forIterators& its, const ref_& parent, FCore::kind k, const graph& g);
graph fGraphBuildEnv__addIterators_helper(const Absyn::forIterators& its, const ref_& parent, FCore::kind k,
                                          const graph& g);
// The instance variable of a component: untyped, unbound, with the component's attributes.
DAE::var fGraphBuildEnv__componentVar(const SCode::element& comp);

// ---- adding and updating nodes of the current scope --------------------------------------------
std::optional<graph> fGraph__mkClassNode(const graph& g, const SCode::element& e, const Prefix::prefix& pre,
                                         const DAE::mod_& mod);
// Raises message 15104 when the element's name is not the variable's, 15029
// when the component cannot be entered.
graph fGraph__mkComponentNode(const graph& g, const DAE::var& v, const SCode::element& e, const DAE::mod_& mod,
                              const FCore::status& st, const graph& target);
std::optional<graph> fGraph__mkTypeNode(const graph& g, const name& n, const DAE::type_& ty);
std::optional<graph> fGraph__mkImportNode(const graph& g, const SCode::element& e);
std::optional<graph> fGraph__mkDefunitNode(const graph& g, const SCode::element& e);
std::optional<graph> fGraph__addForIterator(const graph& g, const name& n, const DAE::type_& ty, const DAE::binding& b,
                                            Absyn::variability var, const std::optional<DAE::const_>& cnst);
graph fGraph__updateVarAndMod(const graph& g, const DAE::var& v, const DAE::mod_& mod, const FCore::status& st,
                              const graph& target);
graph fGraph__updateComp(const graph& g, const DAE::var& v, const FCore::status& st, const graph& target);
std::optional<graph> fGraph__updateClass(const graph& g, const SCode::element& e, const Prefix::prefix& pre,
                                         const DAE::mod_& mod, const FCore::status& st, const graph& target);
std::optional<ref_> fGraph__updateClassElement(const ref_& r, const SCode::element& e, const Prefix::prefix& pre,
                                               const DAE::mod_& mod, const FCore::status& st);
std::optional<ref_> fGraph__updateInstance(const ref_& r, const DAE::var& v);
ref_ fGraph__updateSourceTargetScope(const ref_& r, const scope& target);
std::optional<graph> fGraph__removeComponentsFromScope(const graph& g);
List<name> fGraph__getVariablesFromGraphScope(const graph& g);
name fGraph__getInstanceOriginalName(const graph& g, const name& n);

// ---- version scopes, cloning, the initial-graph store, scope prefixes ------------------------------
// A version of the target class for the component named srcName when its
// modification changes the class's inside: (target graph, the class element
// the component is to use). The instance hierarchy that travels with these
// calls is passed through unchanged and stays with the caller.
std::pair<graph, SCode::element> fGraph__createVersionScope(const graph& source, const name& srcName,
                                                            const Prefix::prefix& pre, const DAE::mod_& mod,
                                                            const graph& target, const SCode::element& cls);
std::pair<graph, SCode::element> fGraph__mkVersionNode(const graph& source, const name& srcName,
                                                       const Prefix::prefix& pre, const DAE::mod_& mod,
                                                       const graph& target, const SCode::element& cls);
std::pair<name, Prefix::prefix> fGraph__mkVersionName(const name& srcName, const Prefix::prefix& pre,
                                                      const name& className);
// A deep copy whose parents, reference targets and scope point into the copy.
graph fGraph__clone(const graph& g);
// Without a graph: a clone of the initial graph stored for the current
// grammar (fails when there is none); with one: stores it and gives it back.
graph fGraph__getSetInitialGraph(const std::optional<graph>& g);
// (graph without its innermost implicit scopes, those scopes innermost first).
std::pair<graph, scope> fGraph__splitGraphScope(const graph& g);
std::pair<graph, scope> fGraph__splitGraphScope_dispatch(const graph& g, const scope& removed);
Absyn::componentRef fGraph__crefStripGraphScopePrefix(const Absyn::componentRef& c, const graph& g, bool stripPartial);
Absyn::componentRef fGraph__crefStripGraphScopePrefix2(const Absyn::componentRef& c, const Absyn::path& scopePath,
                                                       bool stripPartial);
Absyn::path fGraph__pathStripGraphScopePrefix(const Absyn::path& p, const graph& g, bool stripPartial);
Absyn::path fGraph__pathStripGraphScopePrefix2(const Absyn::path& p, const Absyn::path& scopePath, bool stripPartial);

// ---- the instantiation cache --------------------------------------------------------------------
DAEUtilAvlTree::tree getFunctionTree(const FCore::cache& c);
// These store into the cache's shared function cell and give the cache back.
FCore::cache addDaeFunction(const FCore::cache& c, const List<DAE::function_>& fs);
FCore::cache addDaeExtFunction(const FCore::cache& c, const List<DAE::function_>& fs);
// The finished function of the path; fails without one (also for a guard).
DAE::function_ getCachedInstFunc(const FCore::cache& c, const Absyn::path& p);
bool checkCachedInstFuncGuard(const FCore::cache& c, const Absyn::path& p);
// A guard for a fully qualified path without entry; other paths get none.
FCore::cache addCachedInstFuncGuard(const FCore::cache& c, const Absyn::path& p);
FCore::cache mapFunctions(const std::function<DAE::function_(const DAE::function_&)>& g, const FCore::cache& c);
FCore::cache addEvaluatedCref(const FCore::cache& c, Absyn::variability var, const DAE::componentRef& cr);
FCore::cache setCacheClassName(const FCore::cache& c, const Absyn::path& p);
graph getCachedInitialGraph(const FCore::cache& c);
FCore::cache setCachedInitialGraph(const FCore::cache& c, const graph& g);
bool isTyped(const FCore::status& s);
bool isExternalFunctionScope(const graph& g);

// ---- GraphML dump ---------------------------------------------------------------------------------
struct graphmlNode {
  std::string color;  // six upper-case hexadecimal digits
  int shape = 0;      // 0 to 8, a node shape of the GraphML writer
  std::string label;
};
graphmlNode fGraphDump__graphml(const node& n);

// The empty visit record of a graph, and the successor of a number.
FCore::visited new_();
FCore::next next(FCore::next n);

}  // namespace FCoreUtil

// The process-wide cell of initial graphs by grammar key (1: Modelica and
// Optimica, 2: MetaModelica, 3: ParModelica), newest first; empty at start.
namespace Global_builtinGraphIndex {
using entry = std::pair<std::int64_t, FCore::graph>;
std::optional<List<entry>> getGlobalRoot();
void setGlobalRoot(const List<entry>& value);
}  // namespace Global_builtinGraphIndex
