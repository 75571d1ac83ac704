// The instantiation cache: functions and their guards, structural
// parameters, the initial graph.

#include <string>

#include <gtest/gtest.h>

#include "Front/AbsynUtil.h"
#include "Front/DAE.h"
#include "Front/DAEUtilAvlTree.h"
#include "Front/Dump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"

using namespace FCoreUtil;

namespace {

Absyn::path path(const std::string& s) { return AbsynUtil::buildPathFromString(s); }
Absyn::path fq(const std::string& s) { return Absyn::FULLYQUALIFIED{path(s)}; }

DAE::function_ fn(const std::string& p, bool external = false) {
  DAE::modelicaFunction f;
  f.path = path(p);
  if (external)
    f.functions = {DAE::FUNCTION_EXT{}};
  else
    f.functions = {DAE::FUNCTION_DEF{}};
  return DAE::FUNCTION{f};
}

std::string fnName(const DAE::function_& f) { return Dump::pathString(f.as<DAE::FUNCTION>().function.path); }

}  // namespace

TEST(FCoreUtilCacheTest, GuardsKeepAFunctionFromBeingInstantiatedTwice) {
  FCore::cache c = FCore::emptyCache();
  EXPECT_TRUE(getFunctionTree(c).empty());
  EXPECT_THROW(getCachedInstFunc(c, path("A.f")), KernelFailure);
  EXPECT_FALSE(checkCachedInstFuncGuard(c, path("A.f")));
  EXPECT_THROW(getCachedInitialGraph(c), KernelFailure);

  addCachedInstFuncGuard(c, path("A.f"));  // not fully qualified: no guard
  EXPECT_FALSE(checkCachedInstFuncGuard(c, path("A.f")));
  addCachedInstFuncGuard(c, fq("A.f"));
  EXPECT_TRUE(checkCachedInstFuncGuard(c, fq("A.f")));
  EXPECT_TRUE(checkCachedInstFuncGuard(c, path("A.f")));
  EXPECT_THROW(getCachedInstFunc(c, fq("A.f")), KernelFailure);

  // Added through a copy with another class name, seen through the original.
  FCore::cache copy = setCacheClassName(c, path("M"));
  addDaeFunction(copy, {fn("A.f")});
  EXPECT_EQ(fnName(getCachedInstFunc(c, fq("A.f"))), "A.f");
  addCachedInstFuncGuard(c, fq("A.f"));  // a finished function stays
  EXPECT_NO_THROW(getCachedInstFunc(c, path("A.f")));
  EXPECT_EQ(Dump::pathString(copy.className), "M");
  EXPECT_EQ(Dump::pathString(c.className), "##UNDEFINED##");

  addCachedInstFuncGuard(c, fq("B.g"));
  addDaeFunction(c, {fn("C.h")});
  std::size_t mapped = 0;
  mapFunctions(
      [&](const DAE::function_& f) {
        ++mapped;
        return f;
      },
      c);
  EXPECT_EQ(mapped, 2u);
  EXPECT_EQ(DAEUtilAvlTree::avlTreeToList(getFunctionTree(c)).size(), 2u);
  EXPECT_FALSE(checkCachedInstFuncGuard(c, fq("B.g")));

  FCore::cache ext = FCore::emptyCache();
  addDaeExtFunction(ext, {fn("E.x", true), fn("E.y")});
  EXPECT_TRUE(checkCachedInstFuncGuard(ext, path("E.x")));
  EXPECT_FALSE(checkCachedInstFuncGuard(ext, path("E.y")));
}

TEST(FCoreUtilCacheTest, StructuralParametersGoOnTheTopOfTheStack) {
  FCore::cache c = FCore::emptyCache();
  DAE::componentRef p = DAE::CREF_IDENT{"p", DAE::type_(DAE::T_REAL{}), {}};
  EXPECT_FALSE(addEvaluatedCref(c, Absyn::variability::PARAM, p).structuralParameters);
  FCore::StructuralParameters sp;
  sp.stack = {List<DAE::componentRef>{}, List<DAE::componentRef>{p}};
  c.structuralParameters = std::make_shared<const FCore::StructuralParameters>(sp);
  FCore::cache c2 = addEvaluatedCref(c, Absyn::variability::PARAM, p);
  EXPECT_EQ(c2.structuralParameters->stack.head().size(), 1u);
  EXPECT_EQ(c2.structuralParameters->stack.tail().head().size(), 1u);
  EXPECT_EQ(c.structuralParameters->stack.head().size(), 0u);
  for (auto v : {Absyn::variability::CONST, Absyn::variability::VAR})
    EXPECT_EQ(addEvaluatedCref(c, v, p).structuralParameters->stack.head().size(), 0u);

  graph g = fGraph__new_("initial", FCore::dummyTopModel());
  EXPECT_EQ(getCachedInitialGraph(setCachedInitialGraph(c, g)).as<FCore::G>().name_, "initial");
  EXPECT_FALSE(isTyped(FCore::VAR_UNTYPED{}));
  EXPECT_TRUE(isTyped(FCore::VAR_TYPED{}) && isTyped(FCore::CLS_INSTANCE{"A"}));
}

TEST(FCoreUtilCacheTest, ExternalFunctionScopes) {
  graph g = fGraph__new_("g", FCore::dummyTopModel());
  std::optional<Absyn::program> p =
      Parser::parsestring("function e external \"C\"; end e; function n algorithm end n;");
  ASSERT_TRUE(p);
  g = *fGraphBuildEnv__mkProgramGraph(SCodeUtil::translateAbsyn2SCode(*p), FCore::kind::USERDEFINED, g);
  ref_ top = *fGraph__top(g);
  EXPECT_TRUE(isExternalFunctionScope(fGraph__pushScopeRef(g, fNode__child(top, "e"))));
  EXPECT_FALSE(isExternalFunctionScope(fGraph__pushScopeRef(g, fNode__child(top, "n"))));
  graph loop = fGraph__openScope(fGraph__pushScopeRef(g, fNode__child(top, "e")), FCore::forScopeName, {});
  EXPECT_FALSE(isExternalFunctionScope(loop));
  EXPECT_FALSE(isExternalFunctionScope(FCore::emptyGraph()));
}
