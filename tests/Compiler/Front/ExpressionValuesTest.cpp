#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Expression.h"
#include "Front/Dump.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionUtil.h"
#include "Front/ValuesUtil.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace Expression;
using namespace Expression::types;
using Values::value;

namespace {

value I(std::int64_t i) { return Values::INTEGER{i}; }
value A(std::vector<value> vs) { return ValuesUtil::makeArray(List<value>::fromVector(vs)); }
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }
std::string ty(const DAE::type_& t) { return DAEDump::types_unparseType(t); }
DAE::type_ arr(DAE::type_ el, DAE::dimension d) { return DAE::T_ARRAY{el, d, {}}; }
DAE::var mk(const std::string& n, DAE::type_ t, DAE::binding b = DAE::UNBOUND{}) {
  DAE::var v = ExpressionUtil::makeVar(n, t);
  v.binding = b;
  return v;
}
DAE::binding eq(DAE::exp e, std::optional<value> v = std::nullopt) {
  return DAE::EQBOUND{e, v, DAE::const_::C_CONST, DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE};
}
value code() { return Values::CODE{Absyn::C_TYPENAME{id("A")}}; }

class ExpressionValuesTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorUtil::clearMessages(); }
  void TearDown() override { ErrorUtil::clearMessages(); }
};

}  // namespace

TEST_F(ExpressionValuesTest, ValuesAsExpressions) {
  DAE::exp none = valueExp(Values::NORETCALL{});
  EXPECT_TRUE(none.as<DAE::TUPLE>().PR.empty());
  EXPECT_TRUE(typeOfValue(Values::NORETCALL{}).is<DAE::T_NORETCALL>());
  DAE::exp e0 = valueExp(Values::ARRAY{{}, {0, 3}});
  EXPECT_EQ(ty(ExpressionUtil::typeof(e0)), "<unknown>[0, 3]");
  DAE::exp m = valueExp(A({A({I(1), I(2), I(3)}), A({I(4), I(5), I(6)})}));
  ASSERT_TRUE(m.is<DAE::MATRIX>());
  EXPECT_EQ(m.as<DAE::MATRIX>().integer, 2);
  EXPECT_EQ(ty(ExpressionUtil::typeof(m)), "Integer[2, 3]");
  EXPECT_EQ(str(m), "{{1, 2, 3}, {4, 5, 6}}");
  try {
    valueExp(Values::ARRAY{{A({I(1), I(2), I(3)}), A({I(4), I(5), I(6)})}, {3, 3}});
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.tail().head(), "Expected first dimension to be 1:: 2");
  }
  DAE::exp one = valueExp(A({A({I(1), I(2), I(3)})}));
  EXPECT_EQ(ty(ExpressionUtil::typeof(one)), "Integer[1, 3]");
  DAE::exp cube = valueExp(A({A({A({I(1)})}), A({A({I(2)})})}));
  ASSERT_TRUE(cube.is<DAE::ARRAY>());
  EXPECT_TRUE(cube.as<DAE::ARRAY>().array.head().is<DAE::MATRIX>());
  value tup = Values::TUPLE{{I(1), code()}};
  EXPECT_FALSE(valueExpFail(tup));
  try {
    valueExp(tup);
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.head(), "Expression.valueExp");
  }
  value bad = Values::RECORD{id("R"), {I(1), I(2), I(3)}, {"a", "b"}};
  try {
    valueExpFail(bad);
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.tail().head(),
              "Malformed record with mismatched number of members (2) and values (3): R(a, b) vs (1, 2, 3)");
  }
  value lit = Values::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("b")}, 2};
  EXPECT_EQ(Dump::pathString(typeOfValue(lit).as<DAE::T_ENUMERATION>().path), "E");
  EXPECT_THROW(typeOfValue(Values::ENUM_LITERAL{id("b"), 2}), Error::ErrorMessage);
}

TEST_F(ExpressionValuesTest, DefaultValuesOfTypes) {
  auto show = [](const std::optional<value>& v) { return v ? Values::show_value(*v) : "absent"; };
  auto same = [](const std::optional<value>& a, const value& b) { return a && Values::equal_value(*a, b); };
  EXPECT_TRUE(same(typeToValue(arr(intT(), DAE::DIM_INTEGER{3})), A({I(0), I(0), I(0)})));
  EXPECT_EQ(ValuesUtil::arrayValues(*typeToValue(arr(realT(), DAE::DIM_BOOLEAN{}))).size(), 2u);
  EXPECT_EQ(show(typeToValue(arr(realT(), DAE::DIM_INTEGER{0}))), "(Values.ARRAY ([], [0]))");
  EXPECT_EQ(show(typeToValue(arr(realT(), DAE::DIM_UNKNOWN{}))), "absent");
  // Nested levels carry only their own size.
  value m = *typeToValue(arr(arr(realT(), DAE::DIM_INTEGER{3}), DAE::DIM_INTEGER{2}));
  EXPECT_EQ(ValuesUtil::valueDimensions(m).toVector(), std::vector<std::int64_t>{2});
  DAE::type_ rec = DAE::T_COMPLEX{ClassInf::RECORD{id("R")}, {mk("x", realT()), mk("n", intT())}, std::nullopt, {}};
  EXPECT_TRUE(same(typeToValue(rec), Values::RECORD{id("R"), {Values::REAL{0.0}, I(0)}, {"x", "n"}}));
  DAE::type_ withClock =
      DAE::T_COMPLEX{ClassInf::RECORD{id("R")}, {mk("x", realT()), mk("c", DAE::T_CLOCK{})}, std::nullopt, {}};
  EXPECT_EQ(show(typeToValue(withClock)), "absent");
  DAE::T_ENUMERATION e;
  e.path = id("E");
  e.index = 2;
  EXPECT_TRUE(same(typeToValue(e), Values::ENUM_LITERAL{id("E"), 2}));
  e.index.reset();
  EXPECT_TRUE(same(typeToValue(e), Values::ENUM_LITERAL{id("E"), -1}));
  EXPECT_THROW(typeToValue(arr(realT(), DAE::DIM_INTEGER{-1})), InvalidArgument);
}

TEST_F(ExpressionValuesTest, Bindings) {
  EXPECT_FALSE(allHaveBindings({mk("a", realT(), eq(rc(1))), mk("b", realT())}));
  EXPECT_TRUE(allHaveBindings({}));
  EXPECT_EQ(str(*bindingExp(eq(cref("p"), code()))), "p");
  EXPECT_EQ(str(*bindingExp(eq(cref("p"), Values::REAL{2.5}))), "2.5");
  EXPECT_FALSE(bindingExp(DAE::VALBOUND{code(), DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE}));
  EXPECT_EQ(str(getBindingExp(id("R"), mk("x", realT()))), "0");
  std::vector<ErrorTypes::totalMessage> ms = ErrorUtil::getMessages().toVector();
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].msg.id, 6000);
  EXPECT_NE(ms[0].msg.templateText().find(
                "Record 'R' member 'x' has no default value and is not modifiable by a constructor function."),
            std::string::npos);
  EXPECT_EQ(polymorphicBindingStr({"T", {realT(), intT()}}), "    T:\n      Real\n      Integer");
  EXPECT_EQ(polymorphicBindingStr({"T", {}}), "    T:\n");
}

TEST_F(ExpressionValuesTest, RecordComponentsAndTypeSources) {
  DAE::type_ model = DAE::T_COMPLEX{ClassInf::MODEL{id("M")}, {}, std::nullopt, {}};
  List<DAE::var> kept = filterRecordComponents(
      {mk("r", realT()), mk("m", model), mk("v", arr(intT(), DAE::DIM_INTEGER{2}))}, Absyn::info{});
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(ErrorUtil::getMessages().size(), 1u);
  DAE::T_ENUMERATION e;
  e.path = id("E");
  e.names = {"a"};
  DAE::type_ se = setTypeSource(e, {id("S")});
  EXPECT_EQ(Dump::pathString(se.as<DAE::T_ENUMERATION>().source.head()), "S");
  EXPECT_EQ(se.as<DAE::T_ENUMERATION>().names.size(), 1u);
  EXPECT_EQ(setTypeSource(DAE::T_CLOCK{}, {id("S")}).as<DAE::T_CLOCK>().source.size(), 1u);
  EXPECT_FALSE(getClassnameOpt(DAE::T_REAL{{}, {id("A"), id("B")}}));
  EXPECT_EQ(Dump::pathString(*getClassnameOpt(DAE::T_REAL{{}, {id("A")}})), "A");
  DAE::type_ attributed = arr(DAE::T_REAL{{mk("start", realT()), mk("fixed", boolT())}, {}}, DAE::DIM_INTEGER{2});
  auto [bare, vars] = stripTypeVars(attributed);
  EXPECT_EQ(vars.size(), 2u);
  EXPECT_TRUE(bare.as<DAE::T_ARRAY>().ty.as<DAE::T_REAL>().varLst.empty());
  EXPECT_TRUE(DAE::equal_type_(*setTypeVars(bare, vars), attributed));
  EXPECT_TRUE(stripTypeVars(DAE::T_CLOCK{}).second.empty());
  EXPECT_EQ(setTypeVars(DAE::T_CLOCK{}, vars)->as<DAE::T_CLOCK>().varLst.size(), 2u);
  DAE::type_ pinSub = DAE::T_SUBTYPE_BASIC{ClassInf::CONNECTOR{id("Pin"), false}, {}, realT(), std::nullopt, {}};
  EXPECT_TRUE(getConnectorVars(pinSub).empty());
}

TEST_F(ExpressionValuesTest, EnumerationTypes) {
  DAE::T_ENUMERATION e;
  e.path = id("E");
  e.names = {"a", "b", "c"};
  e.literalVarLst = {mk("a", intT()), mk("b", intT()), mk("c", intT())};
  auto r = makeEnumerationType(id("P.E"), arr(e, DAE::DIM_INTEGER{2}));
  ASSERT_TRUE(r);
  const DAE::T_ENUMERATION& t = r->as<DAE::T_ENUMERATION>();
  EXPECT_EQ(Dump::pathString(t.source.head()), "P.E");
  std::vector<std::int64_t> idx;
  for (const DAE::var& v : t.literalVarLst) {
    idx.push_back(*v.ty.as<DAE::T_ENUMERATION>().index);
    EXPECT_EQ(Dump::pathString(v.ty.as<DAE::T_ENUMERATION>().source.head()), "E");
  }
  EXPECT_EQ(idx, (std::vector<std::int64_t>{1, 2, 3}));
  e.index = 1;
  EXPECT_FALSE(makeEnumerationType(id("P.E"), e));
  EXPECT_FALSE(makeEnumerationType(id("P.E"), realT()));
}
