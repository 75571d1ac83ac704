#include "Front/ValuesUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/SettingsZo.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/ExpressionLimits.h"
#include "Util/Failure.h"

using namespace ValuesUtil;
using Values::value;

namespace {

value I(std::int64_t i) { return Values::INTEGER{i}; }
value R(double r) { return Values::REAL{r}; }
value S(const std::string& s) { return Values::STRING{s}; }
value B(bool b) { return Values::BOOL{b}; }
value A(std::vector<value> vs) { return makeArray(valueList::fromVector(vs)); }
valueList L(std::vector<value> vs) { return valueList::fromVector(vs); }
std::string show(const std::optional<value>& v) { return v ? Values::show_value(*v) : "absent"; }
std::string show(const std::optional<valueList>& v) { return v ? Values::show_value(A(v->toVector())) : "absent"; }

std::vector<std::string> messages() {
  std::vector<std::string> r;
  for (const ErrorTypes::totalMessage& m : ErrorUtil::getMessages()) {
    std::string t = m.msg.templateText();
    if (!t.empty() && t.back() == '\n') t.pop_back();
    r.push_back(t);
  }
  return r;
}

class ValuesUtilTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorUtil::clearMessages(); }
  void TearDown() override { ErrorUtil::clearMessages(); }
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST_F(ValuesUtilTest, ArraysCarryTheirDimensions) {
  EXPECT_EQ(show(makeArray({})), "(Values.ARRAY ([], [0]))");
  EXPECT_EQ(valueDimensions(A({A({I(1), I(2), I(3)}), A({I(4), I(5), I(6)})})).toVector(),
            (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(valueDimensions(A({I(1), A({I(2), I(3)})})).toVector(), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(valueDimensions(makeRealMatrix({})).toVector(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(valueDimensions(makeRealMatrix({{}, {}})).toVector(), (std::vector<std::int64_t>{2, 0}));
}

TEST_F(ValuesUtilTest, ReadingNumbersAndBooleans) {
  EXPECT_EQ(valueReals(L({I(1), S("s"), R(2.5), B(true)})).toVector(), (std::vector<double>{1.0, 2.5}));
  auto m = matrixValueReals(A({I(1), I(2)}));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->size(), 2u);
  EXPECT_EQ(m->head().toVector(), std::vector<double>{1.0});
  EXPECT_EQ(matrixValueReals(A({A({I(1), I(2)}), A({I(3), I(4)})}))->tail().head().toVector(),
            (std::vector<double>{3.0, 4.0}));
  value e = Values::ENUM_LITERAL{Absyn::IDENT{"E"}, 3};
  EXPECT_EQ(arrayValueInts(A({B(true), e}))->toVector(), (std::vector<std::int64_t>{1, 3}));
  EXPECT_FALSE(arrayValueInts(A({R(1.0)})));
  value empty = Values::EMPTY{"M", "p", B(false), "Boolean"};
  EXPECT_EQ(valueBool(empty), false);
  EXPECT_FALSE(nthArrayelt(I(1), 1));
  EXPECT_THROW(nthArrayelt(A({I(1), I(2)}), 0), KernelFailure);
  EXPECT_EQ(show(nthArrayelt(A({I(1), I(2)}), 2)), "(Values.INTEGER 2L)");
  EXPECT_EQ(show(containsEmpty(L({A({I(1)}), empty}))), Values::show_value(empty));
  EXPECT_TRUE(isZero(R(-0.0)));
  try {
    arrayValues(I(3));
    FAIL();
  } catch (const Error::ErrorMessage& m) {
    EXPECT_EQ(m.tokens.toVector(), (std::vector<std::string>{"ValuesUtil.arrayValues", "Expected array: 3"}));
  }
}

TEST_F(ValuesUtilTest, SubscriptingValues) {
  value v = A({I(10), I(20), I(30)});
  EXPECT_EQ(show(applySubs({A({I(2)})}, v)), "(Values.INTEGER 20L)");
  EXPECT_EQ(show(applySubs({A({I(1), I(3)})}, v)), show(A({I(10), I(30)})));
  value m = A({A({I(1), I(2)}), A({I(3), I(4)})});
  EXPECT_EQ(show(applySubs({I(1), I(2)}, m)), "(Values.INTEGER 2L)");
  value ragged = A({A({I(1), I(2), I(3)}), A({I(4), I(5)})});
  EXPECT_THROW(applySubs({I(1), I(3)}, ragged), KernelFailure);  // every row is subscripted first
  EXPECT_FALSE(applySubs({I(1)}, I(5)));
}

TEST_F(ValuesUtilTest, ConversionsBetweenIntegerAndReal) {
  DAE::type_ i = DAE::T_INTEGER{}, r = DAE::T_REAL{};
  EXPECT_EQ(show(typeConvert(i, r, L({I(1), A({I(2), I(3)})}))), show(A({R(1.0), A({R(2.0), R(3.0)})})));
  EXPECT_FALSE(typeConvert(i, r, L({R(1.0)})));
  EXPECT_EQ(show(typeConvert(r, i, L({R(-2.7)}))), show(A({I(-2)})));
  for (double bad : {kNaN, kInf, -kInf, 1e19, -1e19}) EXPECT_FALSE(typeConvert(r, i, L({R(bad)}))) << bad;
  EXPECT_FALSE(typeConvert(i, i, L({I(1)})));
  auto strip = matrixStripFirstColumn(L({A({I(1), I(2), I(3)}), A({I(4), I(5), I(6)})}));
  ASSERT_TRUE(strip);
  EXPECT_EQ(show(strip), show(A({A({I(1), I(4)}), A({I(2), I(3)}), A({I(5), I(6)})})));
  EXPECT_EQ(show(reverseMatrix(A({A({I(1), I(2)}), A({I(3), I(4)})}))), show(A({A({I(4), I(3)}), A({I(2), I(1)})})));
}

TEST_F(ValuesUtilTest, FillingOverADimension) {
  DAE::type_ boolArr = DAE::T_ARRAY{DAE::T_REAL{}, DAE::DIM_BOOLEAN{}, {}};
  EXPECT_EQ(show(fillValueArray(boolArr, R(1.0))), show(A({R(1.0), R(1.0)})));
  DAE::type_ expArr = DAE::T_ARRAY{DAE::T_REAL{}, DAE::DIM_EXP{DAETest::cref("n")}, {}};
  EXPECT_EQ(show(fillValueArray(expArr, R(1.0))), "(Values.REAL 1.)");
  EXPECT_EQ(show(valueFromEach(SCode::each::NOT_EACH, boolArr, R(1.0))), "(Values.REAL 1.)");
  DAE::type_ neg = DAE::T_ARRAY{DAE::T_REAL{}, DAE::DIM_INTEGER{-1}, {}};
  EXPECT_THROW(fillValueArray(neg, R(1.0)), KernelFailure);
  // A size beyond the cap is refused before anything is allocated.
  DAE::type_ huge = DAE::T_ARRAY{DAE::T_REAL{}, DAE::DIM_INTEGER{std::int64_t{1} << 40}, {}};
  EXPECT_THROW(fillValueArray(huge, R(1.0)), Error::ErrorMessage);
  SettingsZo::setIntegerValue(ExpressionLimits::maxArrayElementsKey, 3);
  DAE::type_ four = DAE::T_ARRAY{DAE::T_REAL{}, DAE::DIM_INTEGER{4}, {}};
  EXPECT_THROW(fillValueArray(four, R(1.0)), Error::ErrorMessage);
  SettingsZo::removeValue(ExpressionLimits::maxArrayElementsKey);
  EXPECT_TRUE(fillValueArray(four, R(1.0)));
}

TEST_F(ValuesUtilTest, LiteralTextsForGeneratedCode) {
  struct Case {
    value v;
    std::string text;
  } cases[] = {
      {R(1.0), "1.0"},
      {R(0.1), "0.10000000000000001"},
      {R(-0.0), "0.0"},
      {R(1e16), "10000000000000000.0"},
      {R(1e-20), "9.9999999999999995e-21"},
      {I(-12), "-12"},
      {S("a\"b\n"), "\"a\\\"b\\n\""},
      {S(std::string("x\0y\x01", 4)), "\"x\\000y\\001\""},
      {B(false), "0"},
      {Values::TERNARY{std::nullopt}, "0"},
      {Values::TERNARY{false}, "-1"},
      {Values::ENUM_LITERAL{Absyn::IDENT{"E"}, 4}, "4"},
  };
  for (const Case& c : cases) EXPECT_EQ(valueCPPStr(c.v), c.text) << Values::show_value(c.v);
  try {
    valueCPPStr(R(kInf));
    FAIL();
  } catch (const Error::ErrorMessage& m) {
    EXPECT_EQ(m.message.id, 15104);
    EXPECT_EQ(m.tokens.toVector(),
              (std::vector<std::string>{"Values.valueCPPStr", "Expected real value to be numeric: inf"}));
  }
  try {
    valueCPPStr(A({I(1)}));
    FAIL();
  } catch (const Error::ErrorMessage& m) {
    EXPECT_EQ(m.tokens.tail().head(), "Expected scalar value: (Values.ARRAY ([(Values.INTEGER 1L)], [1]))");
  }
}

TEST_F(ValuesUtilTest, XmlAttributeTexts) {
  EXPECT_EQ(valueOptionToXMLStr(std::nullopt), "");
  EXPECT_EQ(valueOptionToXMLStr(S("a<b")), "a<b");
  EXPECT_EQ(valueOptionToXMLStr(R(2.0)), "2.0");
  EXPECT_EQ(valueOptionToXMLStr(R(1e-20)), "9.9999999999999995e-21");
  EXPECT_EQ(valueOptionToXMLStr(I(-3)), "-3");
  EXPECT_EQ(valueOptionToXMLStr(Values::TERNARY{std::nullopt}), "__Vantrel_unknown");
}

TEST_F(ValuesUtilTest, ScalarOperations) {
  using Values::intRealOp;
  const std::int64_t mx = std::numeric_limits<std::int64_t>::max(), mn = std::numeric_limits<std::int64_t>::min();
  struct Case {
    value a, b;
    intRealOp op;
    std::string result;
  } cases[] = {
      {I(mx), I(1), intRealOp::ADDOP, show(I(mn))},    {I(mn), I(-1), intRealOp::DIVOP, show(I(mn))},
      {I(7), I(-2), intRealOp::DIVOP, show(I(-3))},    {I(-7), I(2), intRealOp::DIVOP, show(I(-3))},
      {R(1.0), I(0), intRealOp::DIVOP, show(R(kInf))}, {I(2), I(3), intRealOp::POWOP, show(R(8.0))},
      {I(2), I(-1), intRealOp::POWOP, show(R(0.5))},   {I(mx), I(2), intRealOp::MULOP, show(I(-2))},
      {I(1), R(0.5), intRealOp::SUBOP, show(R(0.5))},  {I(1), I(2), intRealOp::LESSEQOP, "absent"},
      {B(true), I(1), intRealOp::ADDOP, "absent"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(safeIntRealOp(c.a, c.b, c.op)), c.result) << show(c.a) << show(c.b);
  EXPECT_THROW(safeIntRealOp(I(1), I(0), intRealOp::DIVOP), DivisionByZero);
  EXPECT_TRUE(messages().empty());

  EXPECT_EQ(safeLessEq(B(true), I(1)), true);
  EXPECT_EQ(safeLessEq(R(kNaN), R(1.0)), false);
  EXPECT_EQ(safeLessEq(S("a"), I(1)), std::nullopt);
  EXPECT_EQ(safeLessEq(Values::ENUM_LITERAL{Absyn::IDENT{"E"}, 2}, R(2.5)), true);

  EXPECT_TRUE(std::signbit(valueNeg(R(0.0)).as<Values::REAL>().real));
  EXPECT_EQ(show(valueNeg(I(mn))), show(I(mn)));
  try {
    valueNeg(A({S("x")}));
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(),
              "File: Compiler/Front/ValuesUtil, Function: valueNeg, Line: 517, Msg: ValuesUtil.valueNeg: Cannot "
              "negate the value.");
  }
}

TEST_F(ValuesUtilTest, ElementwiseAndScalarArrayOperations) {
  EXPECT_EQ(show(addElementwiseArrayelt(L({S("ab")}), L({S("cd")}))), show(A({S("abcd")})));
  EXPECT_EQ(show(addElementwiseArrayelt(L({I(1)}), L({R(1.0)}))), "absent");
  EXPECT_EQ(show(addElementwiseArrayelt({}, {})), show(makeArray({})));
  EXPECT_EQ(show(addElementwiseArrayelt(L({I(1), I(2)}), L({I(1)}))), "absent");
  EXPECT_EQ(show(divElementwiseArrayelt(L({I(1)}), L({I(0)}))), show(A({R(kInf)})));
  EXPECT_EQ(show(divArrayeltScalar(I(2), L({I(7), I(-7)}))), show(A({I(3), I(-3)})));
  EXPECT_EQ(show(divScalarArrayelt(I(7), L({I(2)}))), show(A({R(3.5)})));
  EXPECT_EQ(show(multScalarArrayelt(R(2.0), L({I(1), A({I(2)})}))), show(A({R(2.0), A({R(4.0)})})));
  EXPECT_EQ(show(addScalarArrayelt(S("x"), L({S("y")}))), show(A({S("xy")})));
  EXPECT_EQ(show(addScalarArrayelt(I(1), L({S("y")}))), "absent");
  EXPECT_TRUE(messages().empty());
}

TEST_F(ValuesUtilTest, DivisionByZeroIsReportedOnce) {
  EXPECT_FALSE(divArrayeltScalar(R(-0.0), {}));
  EXPECT_EQ(messages(), std::vector<std::string>{"Division by zero in  / 0.0."});
  ErrorUtil::clearMessages();
  EXPECT_FALSE(divScalarArrayelt(I(6), L({I(2), I(0), R(0.0)})));
  EXPECT_EQ(messages(), std::vector<std::string>{"Division by zero in 6 / 0."});
  ErrorUtil::clearMessages();
  EXPECT_FALSE(divArrayeltScalar(I(0), L({I(7)})));
  EXPECT_EQ(messages(), std::vector<std::string>{"Division by zero in # i!\n\t7 \n\t / 0."});
}

TEST_F(ValuesUtilTest, ProductsOfVectorsAndMatrices) {
  value r12 = A({I(1), I(2)}), r34 = A({I(3), I(4)});
  EXPECT_EQ(show(multScalarProduct(L({I(1), I(2), I(3)}), L({I(4), I(5), I(6)}))), show(I(32)));
  EXPECT_EQ(show(multScalarProduct(L({I(1), R(2.0)}), L({I(3), R(4.0)}))), "absent");
  EXPECT_EQ(show(multScalarProduct(L({I(1), I(2)}), L({I(1)}))), "absent");
  EXPECT_EQ(show(multScalarProduct({}, L({I(1)}))), show(makeArray({})));
  EXPECT_EQ(show(multScalarProduct({}, {})), "absent");
  EXPECT_EQ(show(multScalarProduct(L({r12, r34}), L({I(1), I(1)}))), show(A({I(3), I(7)})));
  EXPECT_EQ(show(multScalarProduct(L({I(1), I(1)}), L({r12, r34}))), show(A({I(4), I(6)})));
  EXPECT_EQ(show(multScalarProduct(L({I(1), I(1)}), L({r12, A({I(3), I(4), I(5)})}))), show(A({I(4), I(6)})));
  EXPECT_EQ(show(multScalarProduct(L({I(1), I(1)}), L({A({I(1), I(2), I(3)}), A({I(4), I(5)})}))), "absent");
  EXPECT_EQ(show(multScalarProduct(L({r12}), L({r34}))), "absent");
  EXPECT_EQ(show(multMatrix({}, {})), show(makeArray({})));
  EXPECT_EQ(show(multMatrix(L({r12}), {})), "absent");
  EXPECT_EQ(show(multMatrix(L({r12}), L({A({I(3)}), A({I(4)})}))), show(A({A({I(11)})})));
  // Reals are summed from the last product to the first.
  EXPECT_EQ(multScalarProduct(L({R(1e20), R(1.0), R(-1.0)}), L({R(1.0), R(1.0), R(1e20)}))->as<Values::REAL>().real,
            1e20 + (1.0 + -1e20));
}

TEST_F(ValuesUtilTest, CrossProductAndSum) {
  EXPECT_EQ(show(crossProduct(L({I(1), I(0), I(0)}), L({I(0), I(1), I(0)}))), show(A({I(0), I(0), I(1)})));
  EXPECT_THROW(crossProduct(L({I(1), I(0), I(0)}), L({R(0), R(1), R(0)})), KernelFailure);
  EXPECT_EQ(messages(), std::vector<std::string>{"Internal error ValuesUtil.crossProduct failed"});
  DAE::type_ i = DAE::T_INTEGER{}, r = DAE::T_REAL{};
  EXPECT_EQ(show(sum(A({I(1), I(2), I(3)}), i)), show(I(6)));
  EXPECT_EQ(show(sum(A({I(1), R(2.5), S("x")}), r)), show(R(3.5)));
  EXPECT_EQ(show(sum(A({I(1), R(2.5)}), i)), "absent");
  EXPECT_EQ(show(sum(A({B(true), B(true)}), i)), show(I(2)));
  EXPECT_EQ(show(sum(A({}), r)), show(R(0.0)));
  // A matrix gives no value rather than a sum that leaves its rows out.
  EXPECT_EQ(show(sum(A({A({R(1), R(2)}), A({R(3), R(4)})}), r)), "absent");
  EXPECT_EQ(show(sum(R(1.0), r)), "absent");
  EXPECT_EQ(show(sum(A({I(1)}), DAE::T_BOOL{})), "absent");
}
