// FCoreUtil: the instantiation cache: the shared function tree with its
// guards against instantiating a function twice, structural parameters, the
// class name and the initial graph.

#include "Front/DAE.h"
#include "Front/DAEUtil.h"
#include "Front/DAEUtilAvlTree.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Util/Failure.h"

namespace FCoreUtil {

namespace {

void storeTree(const FCore::cache& c, const DAEUtilAvlTree::tree& t) {
  if (!c.functionTree) fail("FCoreUtil: a cache without its function cell");
  c.functionTree->tree = std::make_shared<const DAEUtilAvlTree::tree>(t);
}

}  // namespace

DAEUtilAvlTree::tree getFunctionTree(const FCore::cache& c) {
  if (!c.functionTree || !c.functionTree->tree) return DAEUtilAvlTree::avlTreeNew();
  return *std::static_pointer_cast<const DAEUtilAvlTree::tree>(c.functionTree->tree);
}

FCore::cache addDaeFunction(const FCore::cache& c, const List<DAE::function_>& fs) {
  storeTree(c, DAEUtil::addDaeFunction(fs, getFunctionTree(c)));
  return c;
}

FCore::cache addDaeExtFunction(const FCore::cache& c, const List<DAE::function_>& fs) {
  storeTree(c, DAEUtil::addDaeExtFunction(fs, getFunctionTree(c)));
  return c;
}

DAE::function_ getCachedInstFunc(const FCore::cache& c, const Absyn::path& p) {
  auto e = DAEUtilAvlTree::avlTreeGet(getFunctionTree(c), p);
  if (!e || !*e) fail();
  return **e;
}

bool checkCachedInstFuncGuard(const FCore::cache& c, const Absyn::path& p) {
  return DAEUtilAvlTree::avlTreeGet(getFunctionTree(c), p).has_value();
}

FCore::cache addCachedInstFuncGuard(const FCore::cache& c, const Absyn::path& p) {
  if (checkCachedInstFuncGuard(c, p) || !p.get<Absyn::FULLYQUALIFIED>()) return c;
  storeTree(c, DAEUtilAvlTree::avlTreeAdd(getFunctionTree(c), p, std::nullopt));
  return c;
}

FCore::cache mapFunctions(const std::function<DAE::function_(const DAE::function_&)>& g, const FCore::cache& c) {
  List<DAEUtilAvlTree::entry> entries = DAEUtilAvlTree::avlTreeToList2(getFunctionTree(c));
  storeTree(c, DAEUtilAvlTree::avlTreeNew());
  List<DAE::function_> images;
  for (const auto& [path, fn] : entries)
    if (fn) images = List<DAE::function_>::cons(g(*fn), images);
  return addDaeFunction(c, images);
}

FCore::cache addEvaluatedCref(const FCore::cache& c, Absyn::variability var, const DAE::componentRef& cr) {
  if (var != Absyn::variability::PARAM || !c.structuralParameters || c.structuralParameters->stack.empty()) return c;
  FCore::StructuralParameters sp = *c.structuralParameters;
  sp.stack = List<List<DAE::componentRef>>::cons(List<DAE::componentRef>::cons(cr, sp.stack.head()), sp.stack.tail());
  FCore::cache out = c;
  out.structuralParameters = std::make_shared<const FCore::StructuralParameters>(std::move(sp));
  return out;
}

FCore::cache setCacheClassName(const FCore::cache& c, const Absyn::path& p) {
  FCore::cache out = c;
  out.className = p;
  return out;
}

graph getCachedInitialGraph(const FCore::cache& c) {
  if (!c.initialGraph) fail();
  return *c.initialGraph;
}

FCore::cache setCachedInitialGraph(const FCore::cache& c, const graph& g) {
  FCore::cache out = c;
  out.initialGraph = g;
  return out;
}

bool isTyped(const FCore::status& s) { return !s.get<FCore::VAR_UNTYPED>(); }

bool isExternalFunctionScope(const graph& g) {
  scope s = fGraph__currentScope(g);
  if (s.empty()) return false;
  const auto* cl = s.head().get().data_.get<FCore::CL>();
  if (!cl) return false;
  const auto* c = cl->e.get<SCode::CLASS>();
  if (!c) return false;
  const auto* fn = c->restriction.get<SCode::R_FUNCTION>();
  return fn && fn->functionKind.get<SCode::FR_EXTERNAL_FUNCTION>();
}

}  // namespace FCoreUtil
