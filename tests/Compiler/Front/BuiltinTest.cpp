// The predefined classes and the initial environment graph.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Front/Builtin.h"
#include "Front/DAE.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/InstBinding.h"
#include "Front/SCodeFuncs.h"
#include "Util/Failure.h"

using namespace FCoreUtil;

TEST(BuiltinTest, PredefinedClassesWithTheirAttributes) {
  std::vector<std::string> names;
  for (const SCode::element& e : Builtin::initialClasses()) names.push_back(e.as<SCode::CLASS>().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Clock", "RealType", "IntegerType", "StringType", "BooleanType",
                                             "TernaryType", "EnumType", "ExternalObject", "Real", "Integer", "String",
                                             "Boolean", "__Vantrel_Ternary", "StateSelect", "Uncertainty"}));
  const SCode::CLASS& real = Builtin::initialClasses().toVector()[8].as<SCode::CLASS>();
  EXPECT_TRUE(real.restriction.get<SCode::R_PREDEFINED_REAL>());
  EXPECT_EQ(real.prefixes.final, SCode::final::FINAL);
  std::vector<SCode::element> attrs = real.classDef.as<SCode::PARTS>().parts.elems.toVector();
  ASSERT_EQ(attrs.size(), 12u);
  auto attr = [&](const std::string& n) -> const SCode::COMPONENT& {
    for (const auto& a : attrs)
      if (a.as<SCode::COMPONENT>().name == n) return a.as<SCode::COMPONENT>();
    throw std::runtime_error(n);
  };
  EXPECT_EQ(attr("min").modifications.as<SCode::MOD>().binding->as<Absyn::REAL>().value, "-1e+099");
  EXPECT_EQ(attr("max").modifications.as<SCode::MOD>().binding->as<Absyn::REAL>().value, "1e+099");
  EXPECT_FALSE(attr("nominal").modifications.as<SCode::MOD>().binding);
  EXPECT_TRUE(attr("distribution").modifications.get<SCode::NOMOD>());
  EXPECT_EQ(attr("unit").attributes.variability, Absyn::variability::PARAM);
  EXPECT_EQ(attr("unit").prefixes.final, SCode::final::FINAL);
  const SCode::CLASS& ternary = Builtin::initialClasses().toVector()[12].as<SCode::CLASS>();
  EXPECT_TRUE(ternary.classDef.as<SCode::PARTS>()
                  .parts.elems.toVector()[1]
                  .as<SCode::COMPONENT>()
                  .modifications.as<SCode::MOD>()
                  .binding->get<Absyn::TERNARY_UNKNOWN>());
  const SCode::CLASS& ss = Builtin::initialClasses().toVector()[13].as<SCode::CLASS>();
  EXPECT_TRUE(ss.restriction.get<SCode::R_ENUMERATION>());
  EXPECT_EQ(ss.classDef.as<SCode::PARTS>().parts.elems.size(), 5u);
}

TEST(BuiltinTest, TheInitialGraphIsBuiltOnceAndHandedOutAsClones) {
  FCore::cache c = FCore::emptyCache();
  auto [c2, g] = Builtin::initialGraph(c);
  ASSERT_TRUE(c2.initialGraph);
  ref_ top = *fGraph__top(g);
  EXPECT_TRUE(fNode__isRefBasicType(fNode__child(top, "Real")));
  EXPECT_TRUE(fNode__isRefBuiltin(fNode__child(top, "der")));
  EXPECT_TRUE(fNode__isRefComponent(fNode__child(top, "time")));
  EXPECT_TRUE(fNode__refInstVar(fNode__child(top, "time")).ty.get<DAE::T_REAL>());
  EXPECT_TRUE(fGraph__isTargetClassBuiltin(g, Builtin::initialClasses().toVector()[8]));

  // Through the cache and through the store: clones, never the kept graph.
  auto [c3, g2] = Builtin::initialGraph(c2);
  auto [c4, g3] = Builtin::initialGraph(FCore::emptyCache());
  ref_ kept = *fGraph__top(*c2.initialGraph);
  for (const FCore::graph& x : {g, g2, g3}) EXPECT_FALSE(fGraph__top(x)->same(kept));
  EXPECT_FALSE(c4.initialGraph);  // found in the store, nothing new to keep
  fNode__addChildRef(*fGraph__top(g2), "extra", fNode__toRef(fNode__new_("extra", 0, {}, FCore::ND{})));
  EXPECT_THROW(fNode__child(kept, "extra"), KernelFailure);
}

TEST(BuiltinTest, RepeatedInitialGraphsLeaveNoCellsBehind) {
  Builtin::initialGraph(FCore::emptyCache());  // the store holds the kept graph from here on
  FCore::collect({});
  std::size_t base = FCore::liveCells();
  for (int i = 0; i < 50; ++i) {
    auto [c, g] = Builtin::initialGraph(FCore::emptyCache());
    g = fGraph__openScope(g, std::string("M"), std::nullopt);
    FCore::collect({});
  }
  EXPECT_EQ(FCore::liveCells(), base);
}

TEST(BuiltinTest, AttributeTypesOfInstantiation) {
  const auto& ss = InstBinding::stateSelectType().as<DAE::T_ENUMERATION>();
  EXPECT_FALSE(ss.index);
  ASSERT_EQ(ss.literalVarLst.size(), 5u);
  DAE::var prefer = ss.literalVarLst.toVector()[3];
  EXPECT_EQ(prefer.name, "prefer");
  EXPECT_EQ(*prefer.ty.as<DAE::T_ENUMERATION>().index, 4);
  EXPECT_EQ(prefer.attributes.variability, Absyn::variability::PARAM);
  EXPECT_EQ(InstBinding::uncertainType().as<DAE::T_ENUMERATION>().names.toVector(),
            (std::vector<std::string>{"given", "sought", "refine"}));
  const auto& dist = InstBinding::distributionType().as<DAE::T_COMPLEX>();
  EXPECT_EQ(dist.varLst.size(), 3u);
  EXPECT_TRUE(dist.varLst.toVector()[1].ty.as<DAE::T_ARRAY>().dim.get<DAE::DIM_UNKNOWN>());
}
