#include <gtest/gtest.h>

#include "Compiler/Front/DAETestSupport.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace Expression;
using namespace Expression::types;
using C = DAE::const_;

namespace {

DAE::type_ arr(DAE::type_ el, DAE::dimension d) { return DAE::T_ARRAY{el, d, {}}; }
DAE::dimension di(std::int64_t n) { return DAE::DIM_INTEGER{n}; }
DAE::type_ enumT(std::vector<std::string> names) {
  DAE::T_ENUMERATION e;
  e.path = id("E");
  e.names = List<std::string>::fromVector(names);
  return e;
}
DAE::var makeVar(const std::string& n, DAE::type_ t) {
  DAE::var v;
  v.name = n;
  v.ty = t;
  v.attributes.direction = DAE::NEITHER{};
  v.binding = DAE::UNBOUND{};
  return v;
}
DAE::var field(const std::string& n, DAE::type_ t) { return makeVar(n, t); }
DAE::type_ record(const std::string& path, std::vector<DAE::var> vars) {
  return DAE::T_COMPLEX{ClassInf::RECORD{id(path)}, List<DAE::var>::fromVector(vars), std::nullopt, {}};
}
DAE::tupleConst sc(C c) { return DAE::SINGLE_CONST{c}; }
DAE::tupleConst tc(std::vector<DAE::tupleConst> l) { return DAE::TUPLE_CONST{List<DAE::tupleConst>::fromVector(l)}; }
std::string var(const DAE::var& v) { return v.name; }

}  // namespace

TEST(ExpressionTypesTest, SubtypeTable) {
  DAE::type_ boxedS = DAE::T_METABOXED{DAE::T_STRING{}, {}};
  DAE::type_ boxedI = DAE::T_METABOXED{intT(), {}};
  struct Case {
    const char* name;
    DAE::type_ a, b;
    bool ab, ba;
  } cases[] = {
      {"Integer and Real", intT(), realT(), false, false},
      {"enumeration prefix", enumT({"x", "y"}), enumT({"x", "y", "z"}), true, true},
      {"enumeration mismatch", enumT({"x", "y"}), enumT({"x", "z"}), false, false},
      {"empty enumeration", enumT({}), enumT({"x"}), true, true},
      {"Real[3] and Real[:]", arr(realT(), di(3)), arr(realT(), DAE::DIM_UNKNOWN{}), true, true},
      {"Real[3] and Real[4]", arr(realT(), di(3)), arr(realT(), di(4)), false, false},
      {"Real[3] and Real[n]", arr(realT(), di(3)), arr(realT(), DAE::DIM_EXP{cref("n", intT())}), true, true},
      {"Real[2] and Real[Boolean]", arr(realT(), di(2)), arr(realT(), DAE::DIM_BOOLEAN{}), true, true},
      {"String and boxed String", DAE::T_STRING{}, boxedS, true, true},
      {"Integer and boxed Integer", intT(), boxedI, false, false},
      {"unknown", DAE::T_UNKNOWN{}, intT(), true, true},
      {"any type", DAE::T_ANYTYPE{std::nullopt, {}}, intT(), true, true},
      {"function references", DAE::T_FUNCTION_REFERENCE_FUNC{true, realT(), {}},
       DAE::T_FUNCTION_REFERENCE_FUNC{true, realT(), {}}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(subtype(c.a, c.b), c.ab) << c.name;
    EXPECT_EQ(subtype(c.b, c.a), c.ba) << c.name;
  }
  DAE::type_ r1 = record("A", {field("x", realT())}), r2 = record("B", {field("x", realT())});
  EXPECT_FALSE(subtype(r1, r2));
  EXPECT_TRUE(subtype2(r1, r2, false));
  DAE::type_ r3 = record("A", {field("x", realT()), field("y", realT())});
  EXPECT_FALSE(subtype2(r3, r1, false));
}

TEST(ExpressionTypesTest, ConstnessLattice) {
  EXPECT_EQ(constOr(C::C_VAR, C::C_UNKNOWN), C::C_UNKNOWN);
  EXPECT_EQ(constOr(C::C_UNKNOWN, C::C_VAR), C::C_UNKNOWN);
  EXPECT_EQ(constOr(C::C_PARAM, C::C_UNKNOWN), C::C_PARAM);
  EXPECT_EQ(constAnd(C::C_UNKNOWN, C::C_CONST), C::C_UNKNOWN);
  EXPECT_EQ(constAnd(C::C_PARAM, C::C_VAR), C::C_VAR);
  EXPECT_TRUE(constEqualOrHigher(C::C_UNKNOWN, C::C_VAR));
  EXPECT_TRUE(constEqualOrHigher(C::C_VAR, C::C_UNKNOWN));
  EXPECT_FALSE(constEqualOrHigher(C::C_UNKNOWN, C::C_PARAM));
  EXPECT_TRUE(constEqualOrHigher(C::C_CONST, C::C_UNKNOWN));
  EXPECT_EQ(propTupleAllConst(tc({sc(C::C_CONST), sc(C::C_PARAM), sc(C::C_VAR)})), C::C_PARAM);
  EXPECT_EQ(propTupleAllConst(tc({sc(C::C_CONST), sc(C::C_CONST)})), C::C_CONST);
  EXPECT_EQ(propTupleAllConst(tc({sc(C::C_VAR), sc(C::C_UNKNOWN)})), C::C_VAR);
  EXPECT_EQ(propTupleAnyConst(tc({sc(C::C_PARAM), sc(C::C_VAR)})), C::C_VAR);
  EXPECT_EQ(propTupleAnyConst(tc({sc(C::C_VAR), sc(C::C_CONST)})), C::C_CONST);
  try {
    propTupleAnyConst(tc({sc(C::C_UNKNOWN), sc(C::C_CONST)}));
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "Types.propTupleAnyConst: prop_tuple_any_const failed: (C_UNKNOWN, C_CONST)\n");
  }
  EXPECT_EQ(tupleConstListToConst({}), C::C_CONST);
  EXPECT_EQ(propertiesListToConst({}), C::C_CONST);
  EXPECT_THROW(propertiesListToConst2(tc({})), KernelFailure);
  EXPECT_EQ(printTupleConstStr(tc({sc(C::C_CONST), tc({sc(C::C_VAR)})})), "(C_CONST, (C_VAR))");
}

TEST(ExpressionTypesTest, Properties) {
  DAE::properties pc = DAE::PROP{realT(), C::C_CONST}, pp = DAE::PROP{realT(), C::C_PARAM};
  auto r = propsAnd({pc, pp});
  ASSERT_TRUE(r);
  EXPECT_EQ(printPropStr(*r), "DAE.PROP(Real, C_PARAM)");
  EXPECT_FALSE(propsAnd({DAE::PROP_TUPLE{DAE::T_TUPLE{{realT()}, {}}, tc({sc(C::C_CONST)})}}));
  EXPECT_FALSE(propsAnd({}));
  EXPECT_FALSE(propsAnd({pc, DAE::PROP{intT(), C::C_CONST}}));
  DAE::properties tup = DAE::PROP_TUPLE{DAE::T_TUPLE{{realT(), intT()}, {}}, tc({sc(C::C_CONST), sc(C::C_VAR)})};
  EXPECT_EQ(printPropStr(*propTupleFirstProp(tup)), "DAE.PROP(Real, C_CONST)");
  EXPECT_EQ(propTuplePropList(tup)->size(), 2u);
  EXPECT_FALSE(getPropConst(tup));
}

TEST(ExpressionTypesTest, NamesAndFixedAttribute) {
  DAE::type_ r23 = arr(arr(realT(), di(3)), di(2));
  EXPECT_EQ(getTypeName(r23), "Real[2, 3]");
  EXPECT_EQ(getTypeName(enumT({"a"})), "Not nameable type or no type");
  EXPECT_THROW(getTypeName(arr(realT(), DAE::DIM_UNKNOWN{})), KernelFailure);
  EXPECT_EQ(printCodeTypeStr(DAE::codeType::C_EXPRESSION), "Osmarion.Code.Expression");
  DAE::var start = makeVar("start", realT());
  DAE::var fixedTrue = makeVar("fixed", boolT());
  fixedTrue.binding = DAE::EQBOUND{bc(true), std::nullopt, C::C_CONST, DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE};
  DAE::type_ withFixed = DAE::T_REAL{{start, fixedTrue}, {}};
  EXPECT_EQ(getFixedVarAttribute(withFixed), true);
  DAE::type_ unbound = DAE::T_REAL{{start, makeVar("fixed", boolT())}, {}};
  EXPECT_FALSE(getFixedVarAttribute(unbound));
  EXPECT_TRUE(getFixedVarAttributeParameterOrConstant(unbound));
  EXPECT_FALSE(getFixedVarAttribute(DAE::T_STRING{{fixedTrue}, {}}));
}

TEST(ExpressionTypesTest, VariablePredicates) {
  DAE::var c = makeVar("c", realT());
  c.attributes.variability = Absyn::variability::CONST;
  EXPECT_TRUE(isModifiableTypesVar(c));
  c.binding = DAE::EQBOUND{rc(1), std::nullopt, C::C_CONST, DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE};
  EXPECT_FALSE(isModifiableTypesVar(c));
  DAE::var p = makeVar("p", realT());
  p.attributes.visibility = SCode::visibility::PROTECTED;
  EXPECT_FALSE(isModifiableTypesVar(p));
  EXPECT_FALSE(isEmptyArray(arr(arr(realT(), di(0)), di(2))));
  EXPECT_TRUE(isZeroLengthArray(arr(arr(realT(), di(0)), di(2))));
  DAE::T_SUBTYPE_BASIC sub;
  sub.complexClassType = ClassInf::CONNECTOR{id("Pin"), false};
  sub.complexType = realT();
  EXPECT_TRUE(isConnector(sub));
  EXPECT_TRUE(discreteType(intT()));
  EXPECT_FALSE(discreteType(sub));
  EXPECT_FALSE(discreteType(arr(intT(), di(2))));
  EXPECT_TRUE(isRecordWithOnlyReals(record("R", {field("x", arr(realT(), di(3)))})));
  EXPECT_FALSE(isRecordWithOnlyReals(record("R", {field("n", intT())})));
}

TEST(ExpressionTypesTest, ConstnessOfExpressionsAndDimensions) {
  const DAE::CALL userCallNode{id("f"), {rc(1)}, attrs(realT(), false)};
  DAE::exp userCall = userCallNode;
  EXPECT_TRUE(isConst(userCall));
  EXPECT_FALSE(isConst(call("sin", {rc(1)})));
  EXPECT_TRUE(isConst(DAE::ARRAY{arr(realT(), di(0)), {}}));
  DAE::reductionInfo info;
  info.path = id("sum");
  DAE::reductionIterator it{"i", DAE::RANGE{intT(), ic(1), std::nullopt, ic(3)}, std::nullopt, intT()};
  EXPECT_TRUE(isConst(DAE::REDUCTION{info, ic(1), {it}}));
  EXPECT_FALSE(isConst(DAE::REDUCTION{info, ic(1), {it, it}}));
  EXPECT_TRUE(dimensionsEqual(di(3), DAE::DIM_UNKNOWN{}));
  EXPECT_FALSE(dimensionsEqual(di(3), DAE::DIM_BOOLEAN{}));
  EXPECT_TRUE(dimensionsEqual(DAE::DIM_BOOLEAN{}, di(2)));
  EXPECT_FALSE(dimsEqual({di(3)}, {di(3), di(4)}));
  EXPECT_TRUE(dimsEqual({}, {}));
  EXPECT_TRUE(dimensionsKnownAndEqual(DAE::DIM_EXP{cref("n", intT())}, DAE::DIM_EXP{cref("n", intT())}));
  EXPECT_FALSE(dimensionsKnownAndEqual(DAE::DIM_UNKNOWN{}, DAE::DIM_UNKNOWN{}));
  EXPECT_TRUE(dimensionsKnownAndEqual(di(3), DAE::DIM_EXP{ic(3)}));
  EXPECT_EQ(dimComplexity(DAE::DIM_UNKNOWN{}), 1000);
}

TEST(ExpressionTypesTest, BoxingAndDefaults) {
  DAE::type_ boxed = boxIfUnboxedType(DAE::T_TUPLE{{intT(), DAE::T_STRING{}}, {id("S")}});
  EXPECT_EQ(DAEDump::types_unparseType(boxed), "(#Integer, String)");
  EXPECT_TRUE(boxed.as<DAE::T_TUPLE>().source.empty());
  DAE::type_ ext = DAE::T_COMPLEX{ClassInf::EXTERNAL_OBJ{id("X")}, {}, std::nullopt, {}};
  EXPECT_TRUE(boxIfUnboxedType(ext).same(ext));
  EXPECT_TRUE(unboxedType(DAE::T_METABOXED{DAE::T_METABOXED{realT(), {}}, {}}).is<DAE::T_REAL>());
  DAE::exp b = boxExp(ic(1));
  EXPECT_TRUE(boxExp(b).same(b));
  auto d = makeDummyExpFromType(arr(arr(realT(), di(3)), di(2)));
  ASSERT_TRUE(d);
  EXPECT_EQ(DAEDump::printExpStr(*d), "{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}");
  EXPECT_FALSE(makeDummyExpFromType(arr(intT(), DAE::DIM_UNKNOWN{})));
  EXPECT_FALSE(makeDummyExpFromType(record("R", {})));
  EXPECT_EQ(var(*varlistLookup({field("x", intT()), field("y", intT()), field("x", realT())}, "x")), "x");
  EXPECT_TRUE(varlistLookup({field("x", intT()), field("x", realT())}, "x")->ty.is<DAE::T_INTEGER>());
  EXPECT_TRUE(isArray(DAE::T_TUPLE{{intT(), arr(realT(), di(2))}, {}}));
}
