#include "Back/NameTable.h"

#include <gtest/gtest.h>

#include "Back/Error.h"

using namespace NameTable;

namespace {
class NameTableTest : public ::testing::Test {
protected:
  void SetUp() override { resetTables(); }
};
}  // namespace

TEST_F(NameTableTest, SimulationNames) {
  EXPECT_EQ(getVarNameSimulation("time"), "globalData->timeValue");
  setName("time", "other", simulationNames());
  resetTables();
  EXPECT_EQ(getVarNameSimulation("time"), "globalData->timeValue");

  EXPECT_EQ(getVarNameSimulation("a.b[2]"), "$$a$_b$B2$b");
  EXPECT_EQ(getVarNameSimulation("'x y'"), "$$0");
  EXPECT_EQ(getVarNameSimulation("a.b[2]"), "$$a$_b$B2$b");
  EXPECT_EQ(getVarNameSimulation("'q'"), "$$1");
  EXPECT_EQ(getVarNameSimulation("'x y'"), "$$0");
  EXPECT_EQ(getVarNameSimulation("$derx"), "$$$derx");
  EXPECT_EQ(getVarNameSimulation("$dummy3"), "$$$dummy3");
  EXPECT_EQ(getVarNameSimulation("$PRE.a.b"), "$pre$$a$_b");
  EXPECT_EQ(getVarNameSimulation("$CPRE.x"), "$previous$$x");
  EXPECT_EQ(getVarNameSimulation("$START.x"), "START_VALUE_REF($$x)");
  EXPECT_EQ(getVarNameSimulation("$tmp1"), "$tmp1");
  EXPECT_EQ(getVarNameSimulation("&p"), "&p");
}

TEST_F(NameTableTest, FunctionLocalNamesShareOneCounter) {
  EXPECT_EQ(generateLocalVarName("a.b"), "$la.$lb");
  EXPECT_EQ(getVarNameFunction("'r'.c"), "$l0");  // quoted: numbered
  EXPECT_EQ(getMemberName("'m'"), "$l1");
  EXPECT_EQ(getVarNameFunction("$PRE.x"), "$PRE.x");
  EXPECT_EQ(getMemberName("$PRE.x"), "$l$PRE.$lx");
  EXPECT_EQ(getVarNameFunction("p.q_1"), "$lp.$lq$u1");
}

TEST_F(NameTableTest, FunctionNamesAndReturnTypes) {
  EXPECT_EQ(getFuncName("Modelica.Rozo.sin"), "_$Modelica$_Rozo$_sin");
  EXPECT_EQ(getFuncName("A$B.C"), "_$A$_C$TB$t");
  EXPECT_EQ(getFuncName("P.f$r.g"), "_$P$_f$_g$Tr$t");
  setFuncName("R.elem", "_$Other");
  EXPECT_EQ(getFuncName("R.elem"), "_$Other");
  setFuncRetType("f", "void");
  EXPECT_EQ(getFuncRetType("f"), std::make_pair(std::string("void"), true));
  EXPECT_EQ(getFuncRetType("g"), std::make_pair(std::string(), false));
  EXPECT_EQ(getComplexNameFromConstructor("R"), "modelicaR");
  EXPECT_EQ(getExtCallVarName("x"), "$ex");
}

TEST_F(NameTableTest, NumberedNamesAndDefines) {
  EXPECT_EQ(getIteratorName("i", 2), "$i2_i");
  EXPECT_EQ(getIteratorName("$i1_j", 7), "$i1_j");
  EXPECT_EQ(getUniqueChunkFunctionName(), "chunkFunction_0");
  EXPECT_EQ(getUniqueChunkFunctionName(), "chunkFunction_1");
  EXPECT_EQ(getUniqueEventFunctionVariableName(), "$eventFunctionVariable0");
  EXPECT_EQ(getUniqueEventRelationVariableName(), "$eventRelationVariable0");
  resetTables();
  EXPECT_EQ(getUniqueChunkFunctionName(), "chunkFunction_0");
  EXPECT_TRUE(isEventRelationVariableName("$eventRelationVariable12"));
  EXPECT_FALSE(isEventRelationVariableName("x$eventRelationVariable12"));
  EXPECT_TRUE(isEventFunctionVariableName(getEventFunctionVariableString(3)));

  setSimulationGlobalDefine("$P$x", "localData->states[0]");
  EXPECT_EQ(getSimulationGlobalDefine("$P$x"), "localData->states[0]");
  try {
    getSimulationGlobalDefine("nope");
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15028);
    EXPECT_EQ(e.tokens.head(), "Cannot restore global define for unexpected variable: nope");
  }
}

TEST_F(NameTableTest, Unmangling) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"$$a$_b", "a.b"},    {"$$$der$_x", "der(x)"}, {"_$f$Bx$b", "f[x]"},
               {"modelica_$R", "R"}, {"$la.$lb", "a.$lb"},    {"$$a$P1$p$T2$t", "a(1)<2>"},
               {"$$a$U$C", "a$U$C"}, {"plain", "plain"},      {"$$$x", "x"}};
  for (const Case& c : cases) EXPECT_EQ(unmangle(c.in), c.out) << c.in;
  EXPECT_EQ(unmangleCref(mangleCref("a.b_c[1,2](x)<y>")), "a.b_c[1,2](x)<y>");
  EXPECT_EQ(subsFrom(2, "abcd"), "cd");
}
