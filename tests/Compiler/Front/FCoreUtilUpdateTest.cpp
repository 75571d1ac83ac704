// Entering elements into the current scope and writing results back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Front/DAE.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/Prefix.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"

using namespace FCoreUtil;

namespace {

std::vector<SCode::element> elements(const std::string& body) {
  std::optional<Absyn::program> p = Parser::parsestring("model M " + body + " end M;");
  EXPECT_TRUE(p) << body;
  return SCodeUtil::translateAbsyn2SCode(*p)
      .head()
      .as<SCode::CLASS>()
      .classDef.as<SCode::PARTS>()
      .parts.elems.toVector();
}

DAE::var var(const std::string& n) {
  DAE::var v;
  v.name = n;
  v.ty = DAE::T_REAL{};
  return v;
}

// A graph whose current scope is B below the top.
graph scopeB() { return fGraph__openScope(fGraph__new_("g", FCore::dummyTopModel()), std::string("B"), std::nullopt); }

}  // namespace

TEST(FCoreUtilUpdateTest, ComponentsAreEnteredWithWhatTheCallerGives) {
  graph g = scopeB();
  graph target = fGraph__openScope(fGraph__new_("t", FCore::dummyTopModel()), std::string("T"), std::nullopt);
  SCode::element x = elements("Real x;")[0];
  DAE::mod_ m = DAE::MOD{};
  graph g2 = fGraph__mkComponentNode(g, var("x"), x, m, FCore::VAR_TYPED{}, target);
  ref_ xr = fNode__child(fGraph__lastScopeRef(g2), "x");
  const auto& co = xr.get().data_.as<FCore::CO>();
  EXPECT_TRUE(co.status.get<FCore::VAR_TYPED>());
  EXPECT_TRUE(co.mod_.get<DAE::MOD>());
  EXPECT_TRUE(fNode__refInstVar(xr).ty.get<DAE::T_REAL>());
  EXPECT_EQ(fNode__scopeStr(fNode__refRefTargetScope(xr)), "$top/T");
  EXPECT_EQ(fGraph__getVariablesFromGraphScope(g2).toVector(), (std::vector<std::string>{"x"}));

  try {
    fGraph__mkComponentNode(g, var("y"), x, m, FCore::VAR_TYPED{}, target);
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15104);
    EXPECT_EQ(e.tokens.toVector(),
              (std::vector<std::string>{"FCoreUtil.fGraph__mkComponentNode",
                                        "The component name x is not the same as its DAE.TYPES_VAR: y"}));
  }
  try {
    fGraph__mkComponentNode(g, var("y"), elements("import A.B;")[0], m, FCore::VAR_TYPED{}, target);
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15029);
  }
  EXPECT_THROW(fGraph__mkComponentNode(FCore::emptyGraph(), var("x"), x, m, FCore::VAR_TYPED{}, target),
               Error::ErrorMessage);

  // Iterators: constant elements, the caller's variability on the variable, built-in kind.
  graph loop = fGraph__openScope(g, FCore::forScopeName, std::nullopt);
  graph g3 =
      *fGraph__addForIterator(loop, "i", DAE::T_INTEGER{}, DAE::UNBOUND{}, Absyn::variability::PARAM, std::nullopt);
  ref_ i = fNode__child(fGraph__lastScopeRef(g3), "i");
  EXPECT_EQ(fNode__getElement(i.get()).as<SCode::COMPONENT>().attributes.variability, Absyn::variability::CONST);
  EXPECT_EQ(fNode__refInstVar(i).attributes.variability, Absyn::variability::PARAM);
  EXPECT_EQ(i.get().data_.as<FCore::CO>().kind, FCore::kind::BUILTIN);
  EXPECT_TRUE(fNode__refRefTargetScope(i).empty());
}

TEST(FCoreUtilUpdateTest, UpdatesMoveOutwardsThroughImplicitScopes) {
  graph g = scopeB();
  g = fGraph__mkComponentNode(g, var("x"), elements("Real x;")[0], DAE::NOMOD{}, FCore::VAR_UNTYPED{},
                              FCore::emptyGraph());
  graph loop = fGraph__openScope(fGraph__openScope(g, FCore::forScopeName, {}), FCore::forIterScopeName, {});
  DAE::var x2 = var("x");
  x2.ty = DAE::T_INTEGER{};
  graph back = fGraph__updateComp(loop, x2, FCore::VAR_DAE{}, FCore::emptyGraph());
  EXPECT_EQ(fGraph__printGraphPathStr(back), "B");
  ref_ xr = fNode__child(fGraph__lastScopeRef(g), "x");
  EXPECT_TRUE(xr.get().data_.as<FCore::CO>().status.get<FCore::VAR_DAE>());
  EXPECT_TRUE(fNode__refInstVar(xr).ty.get<DAE::T_INTEGER>());
  // At a plain scope, and for an unknown name, the graph comes back as given.
  EXPECT_EQ(fGraph__printGraphPathStr(fGraph__updateComp(g, x2, FCore::VAR_DAE{}, FCore::emptyGraph())), "B");
  ErrorExt::clearMessages();
  graph same = fGraph__updateVarAndMod(g, var("nothing"), DAE::NOMOD{}, FCore::VAR_DAE{}, FCore::emptyGraph());
  EXPECT_TRUE(fGraph__lastScopeRef(same).same(fGraph__lastScopeRef(g)));
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);

  // A component without "$it": one compiler error, the node keeps no variable.
  ref_ bare = fNode__toRef(fNode__new_("z", 0, {fGraph__lastScopeRef(g)}, FCore::CO{}));
  EXPECT_FALSE(fGraph__updateInstance(bare, var("z")));
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);
  ErrorExt::clearMessages();
  fGraph__updateSourceTargetScope(bare, {});  // a warning, nothing else
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);
  ErrorExt::clearMessages();
}

TEST(FCoreUtilUpdateTest, ClassesAndInstanceScopes) {
  graph g = scopeB();
  std::vector<SCode::element> els = elements("model A end A; model A_x end A_x; Real c;");
  g = *fGraph__mkClassNode(g, els[0], Prefix::NOPRE{}, DAE::NOMOD{});
  ref_ b = fGraph__lastScopeRef(g);
  ref_ a = fNode__child(b, "A");
  EXPECT_FALSE(fGraph__mkClassNode(g, els[2], Prefix::NOPRE{}, DAE::NOMOD{}));
  EXPECT_FALSE(fGraph__mkClassNode(FCore::emptyGraph(), els[0], Prefix::NOPRE{}, DAE::NOMOD{}));

  // Written back through an implicit scope; a class not in scope fails.
  graph loop = fGraph__openScope(g, FCore::forScopeName, {});
  ASSERT_TRUE(fGraph__updateClass(loop, els[0], Prefix::NOPRE{}, DAE::NOMOD{}, FCore::CLS_FULL{}, g));
  EXPECT_TRUE(a.get().data_.as<FCore::CL>().status.get<FCore::CLS_FULL>());
  EXPECT_FALSE(fGraph__updateClass(g, els[1], Prefix::NOPRE{}, DAE::NOMOD{}, FCore::CLS_FULL{}, g));

  // An instance: renamed in place, listed under its old key, kept by mkClassNode.
  ASSERT_TRUE(fGraph__updateClassElement(a, els[1], Prefix::NOPRE{}, DAE::NOMOD{}, FCore::CLS_INSTANCE{"A"}));
  EXPECT_EQ(fNode__refName(a), "A_x");
  EXPECT_TRUE(fNode__child(b, "A").same(a));
  EXPECT_EQ(fGraph__getInstanceOriginalName(g, "A"), "A");
  EXPECT_EQ(fGraph__getInstanceOriginalName(g, "nope"), "nope");
  graph g2 = *fGraph__mkClassNode(g, els[0], Prefix::NOPRE{}, DAE::NOMOD{});
  EXPECT_TRUE(fNode__child(fGraph__lastScopeRef(g2), "A").same(a));
  EXPECT_FALSE(fGraph__updateClassElement(a, els[2], Prefix::NOPRE{}, DAE::NOMOD{}, FCore::CLS_FULL{}));

  // Clearing the scope: an empty copy with the same id, the original kept.
  g2 = *fGraph__mkImportNode(g2, elements("import P.Q;")[0]);
  graph cleared = *fGraph__removeComponentsFromScope(g2);
  ref_ c = fGraph__lastScopeRef(cleared);
  EXPECT_TRUE(fNode__getAvlValues(c.get().children_).empty());
  EXPECT_EQ(c.get().id_, b.get().id_);
  EXPECT_EQ(fNode__getAvlValues(b.get().children_).size(), 2u);
  EXPECT_TRUE(fGraph__getVariablesFromGraphScope(FCore::emptyGraph()).empty());
}
