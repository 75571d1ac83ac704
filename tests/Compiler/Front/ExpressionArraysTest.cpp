#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

using namespace DAETest;
using namespace Expression;

namespace {

DAE::dimension di(std::int64_t n) { return DAE::DIM_INTEGER{n}; }
DAE::type_ arr(DAE::type_ el, std::vector<DAE::dimension> dims) {
  return ExpressionUtil::createArrayType({}, el, DAE::dimensions::fromVector(dims));
}
DAE::subscript ix(DAE::exp e) { return DAE::INDEX{e}; }
DAE::exp intArray(std::vector<DAE::exp> es) { return makeScalarArray(List<DAE::exp>::fromVector(es), intT()); }
DAE::exp range(std::int64_t a, std::optional<std::int64_t> step, std::int64_t b) {
  std::optional<DAE::exp> s;
  if (step) s = ic(*step);
  return DAE::RANGE{intT(), ic(a), s, ic(b)};
}
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }
std::string str(const DAE::componentRef& c) { return DAEDump::printComponentRefStr(c); }
std::string strs(const List<DAE::componentRef>& l) {
  std::string r;
  for (const auto& c : l) r += (r.empty() ? "" : " ") + str(c);
  return r;
}
std::string errorDetail(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error::ErrorMessage& e) {
    return e.tokens.tail().head();
  }
  return "no error";
}

class ExpressionArraysTest : public ::testing::Test {
protected:
  void TearDown() override { Flags::resetToDefaults(); }
};

}  // namespace

TEST_F(ExpressionArraysTest, FirstIndices) {
  DAE::exp enum1 = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("a")}, 1};
  for (DAE::exp e : {ic(1), bc(false), DAE::exp(DAE::TCONST{false}), enum1}) EXPECT_TRUE(subscriptIsFirst(ix(e)));
  EXPECT_FALSE(subscriptIsFirst(ix(ic(2))));
  EXPECT_EQ(errorDetail([] { subscriptIsFirst(ix(rc(1.0))); }), "Unexpected index: 1.0");
  EXPECT_EQ(errorDetail([] { subscriptIsFirst(DAE::WHOLEDIM{}); }), "Expected index.");
  auto cr = [](std::int64_t a, std::optional<std::int64_t> b) {
    DAE::subscripts bs;
    if (b) bs = {ix(ic(*b))};
    return DAE::componentRef(crefQual("a", crefId("b", realT(), bs), {ix(ic(a))}));
  };
  EXPECT_EQ(str(*stripTrailingFirstSubscript(cr(2, 1))), "a[2].b");
  EXPECT_EQ(str(*stripTrailingFirstSubscript(cr(1, std::nullopt))), "a.b");
  EXPECT_FALSE(stripTrailingFirstSubscript(cr(1, 2)));
  EXPECT_FALSE(stripTrailingFirstSubscript(crefQual("a", crefId("b"))));
}

TEST_F(ExpressionArraysTest, DimensionSizesAndEquality) {
  EXPECT_FALSE(dimensionSizeAll(DAE::DIM_UNKNOWN{}));
  EXPECT_FALSE(dimensionsSizes({di(3), DAE::DIM_UNKNOWN{}}));
  Flags::setConfigBool(Flags::CHECK_MODEL, true);
  EXPECT_EQ(dimensionSizeAll(DAE::DIM_UNKNOWN{}), 0);
  Flags::setConfigBool(Flags::CHECK_MODEL, false);
  DAE::dimension e3a = DAE::DIM_ENUM{id("E"), {"a", "b", "c"}, 3}, e3b = DAE::DIM_ENUM{id("F"), {"x", "y", "z"}, 3};
  EXPECT_FALSE(dimension_equal(di(3), e3a));
  EXPECT_TRUE(dimension_equal(e3a, e3b));
  DAE::T_ENUMERATION en;
  en.path = id("E");
  EXPECT_FALSE(type_equal(en, en));
  EXPECT_TRUE(type_equal(arr(realT(), {di(3)}), DAE::T_ARRAY{realT(), di(3), {id("S")}}));
  DAE::type_ r1 = DAE::T_COMPLEX{ClassInf::RECORD{id("R")}, {ExpressionUtil::makeVar("x", realT())}, std::nullopt, {}};
  DAE::type_ r2 = DAE::T_COMPLEX{ClassInf::RECORD{id("R")}, {ExpressionUtil::makeVar("y", realT())}, std::nullopt, {}};
  EXPECT_FALSE(type_equal(r1, r2));
  DAE::exp n1 = add(cref("n", intT()), ic(1), intT());
  EXPECT_TRUE(reinterpretSubscriptAsDimension(ix(n1)).is<DAE::DIM_EXP>());
  EXPECT_TRUE(reinterpretSubscriptAsDimension(DAE::WHOLEDIM{}).is<DAE::DIM_UNKNOWN>());
  EXPECT_EQ(subscriptDimension(DAE::SLICE{intArray({ic(1), ic(3), ic(5)})}).as<DAE::DIM_INTEGER>().integer, 3);
  EXPECT_EQ(subscriptDimension(ix(cref("i", intT()))).as<DAE::DIM_INTEGER>().integer, 1);
  EXPECT_EQ(errorDetail([] { subscriptDimension(DAE::WHOLE_NONEXP{ic(1)}); }),
            "Unexpected unexpanded array slice: 1:1");
  Flags::setConfigBool(Flags::KEEP_ARRAYS, true);
  EXPECT_EQ(subscriptDimension(DAE::WHOLE_NONEXP{ic(1)}).as<DAE::DIM_INTEGER>().integer, 1);
  EXPECT_EQ(DAEDump::types_unparseType(makeArrayType({di(2), di(3)}, realT())), "Real[2, 3]");
}

TEST_F(ExpressionArraysTest, SubscriptContainment) {
  DAE::subscripts one{ix(ic(1))};
  EXPECT_TRUE(subscriptContain(one, {DAE::SLICE{intArray({ic(2), intArray({ic(1), ic(4)})})}}));
  EXPECT_FALSE(subscriptContain(one, {DAE::SLICE{intArray({cref("x", intT()), ic(1)})}}));
  EXPECT_TRUE(subscriptContain({}, {DAE::WHOLEDIM{}}));
  EXPECT_FALSE(subscriptContain(one, {}));
  EXPECT_TRUE(subscriptContain(one, {DAE::WHOLEDIM{}}));
}

TEST_F(ExpressionArraysTest, WholeDimensions) {
  struct Case {
    DAE::exp e;
    bool whole;
  } cases[] = {
      {range(1, std::nullopt, 3), true},
      {range(1, 1, 3), true},
      {range(1, 2, 3), false},
      {range(0, std::nullopt, 3), false},
      {intArray({ic(1), ic(2), ic(3)}), true},
      {intArray({ic(1), ic(3), ic(2)}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWholeDimArray(di(3), c.e), c.whole) << str(c.e);
  List<DAE::exp> ternaries{DAE::TCONST{false}, DAE::TCONST{std::nullopt}, DAE::TCONST{true}};
  EXPECT_TRUE(isWholeDimExpList(DAE::DIM_TERNARY{}, ternaries));
  EXPECT_FALSE(isWholeDimExpList(DAE::DIM_TERNARY{}, ternaries.reverse()));
}

TEST_F(ExpressionArraysTest, ArrayLiterals) {
  DAE::exp x = cref("x");
  EXPECT_EQ(str(*fillExpressionArray(arr(realT(), {di(3)}), x)), "{x, x, x}");
  EXPECT_TRUE(fillExpressionArray(arr(realT(), {DAE::DIM_UNKNOWN{}}), x)->same(x));
  EXPECT_TRUE(fillExpressionArray(realT(), x)->same(x));
  DAE::exp yz = makeScalarArray({cref("y"), cref("z")}, realT());
  DAE::exp xyz = *arrayPrepend(x, yz);
  EXPECT_EQ(str(xyz), "{x, y, z}");
  EXPECT_EQ(DAEDump::types_unparseType(ExpressionUtil::typeof(xyz)), "Real[3]");
  EXPECT_FALSE(arrayPrepend(x, DAE::ARRAY{arr(realT(), {DAE::DIM_EXP{cref("n", intT())}}), {}}));
  EXPECT_EQ(expReal(ic(3)), 3.0);
  EXPECT_EQ(expReal(DAE::ENUM_LITERAL{id("E"), 2}), 2.0);
  EXPECT_FALSE(expReal(bc(true)));
  EXPECT_FALSE(isValidSubscript(ic(0)));
  EXPECT_FALSE(isValidSubscript(ic(-1)));
  EXPECT_TRUE(isValidSubscript(ic(1)));
  EXPECT_FALSE(isValidSubscript(bc(true)));
  EXPECT_EQ(makeRealArrayOfZeros(0).as<DAE::ARRAY>().array.size(), 0u);
  DAE::exp m = DAE::MATRIX{arr(realT(), {di(2), di(2)}), 2, {{ic(1), ic(2)}, {ic(3), ic(4)}}};
  EXPECT_EQ(arrayElements(m).size(), 4u);
  DAE::exp v = DAE::CREF{crefId("v", arr(realT(), {di(2)})), arr(realT(), {di(2)})};
  EXPECT_EQ(str(makeScalarArray(arrayElements(v), realT())), "{v[1], v[2]}");
  EXPECT_EQ(str(makeASUB(makeASUB(x, {ic(1)}), {ic(2)})), "x[1, 2]");
}

TEST_F(ExpressionArraysTest, ReferenceExpansion) {
  using componentReference::expandCref;
  DAE::type_ r23 = arr(realT(), {di(2), di(3)});
  EXPECT_EQ(strs(expandCref(false, crefId("x", r23))), "x[1,1] x[2,1] x[1,2] x[2,2] x[1,3] x[2,3]");
  EXPECT_EQ(strs(expandCref(false, crefId("x", r23, {ix(ic(2))}))), "x[2]");
  EXPECT_EQ(strs(expandCref(false, crefId("x", r23, {DAE::SLICE{range(1, std::nullopt, 2)}}))), "x[1:2]");
  EXPECT_EQ(strs(expandCref(false, crefId("x", r23, {DAE::SLICE{intArray({ic(1), ic(3)})}}))), "x[1] x[3]");
  EXPECT_EQ(strs(expandCref(false, crefId("x", arr(realT(), {di(6)}), {ix(range(1, 2, 6))}))), "x[1] x[3] x[5]");
  EXPECT_EQ(strs(expandCref(false, crefId("b", arr(realT(), {DAE::DIM_BOOLEAN{}})))), "b[false] b[true]");
  EXPECT_EQ(strs(expandCref(false, crefId("x", arr(realT(), {di(2), di(0)})))), "");
  try {
    expandCref(false, crefId("x", r23, {ix(ic(1)), ix(ic(1)), ix(ic(1))}));
    FAIL();
  } catch (const InvalidArgument& e) {
    EXPECT_EQ(e.message(),
              "Expression.expandSubscriptList: Number of subscripts (3) exceeds number of dimensions (2).");
  }
  DAE::type_ rec = DAE::T_COMPLEX{
      ClassInf::RECORD{id("R")}, {ExpressionUtil::makeVar("b", arr(realT(), {di(2)}))}, std::nullopt, {}};
  DAE::componentRef ab = crefQual("a", crefId("b", arr(realT(), {di(2)})), {}, arr(rec, {di(2)}));
  EXPECT_EQ(strs(expandCref(false, ab)), "a[1].b[1] a[1].b[2] a[2].b[1] a[2].b[2]");
  DAE::type_ xy =
      DAE::T_COMPLEX{ClassInf::RECORD{id("R")},
                     {ExpressionUtil::makeVar("x", realT()), ExpressionUtil::makeVar("y", arr(realT(), {di(2)}))},
                     std::nullopt,
                     {}};
  EXPECT_EQ(strs(expandCref(true, crefId("r", xy))), "r.x r.y[1] r.y[2]");
  EXPECT_EQ(strs(expandCref(false, crefId("r", xy))), "r");
  DAE::type_ ab2 = DAE::T_COMPLEX{ClassInf::RECORD{id("R")},
                                  {ExpressionUtil::makeVar("a", realT()), ExpressionUtil::makeVar("b", realT())},
                                  std::nullopt,
                                  {}};
  EXPECT_EQ(strs(expandCref(true, crefId("r", arr(ab2, {di(3)})))), "r[3].a r[3].b r[2].a r[2].b r[1].a r[1].b");
  EXPECT_EQ(strs(expandCref(true, DAE::WILD{})), "_");
}

TEST_F(ExpressionArraysTest, RecordsEachAndExternalArguments) {
  DAE::type_ recR =
      DAE::T_COMPLEX{ClassInf::RECORD{Absyn::QUALIFIED{"P", id("R")}},
                     {ExpressionUtil::makeVar("x", realT()), ExpressionUtil::makeVar("y", arr(intT(), {di(2)}))},
                     std::nullopt,
                     {}};
  DAE::exp ctor = DAE::CALL{Absyn::FULLYQUALIFIED{Absyn::QUALIFIED{"P", id("R")}}, {ic(1), ic(2)}, attrs(recR, false)};
  EXPECT_EQ(splitRecord(ctor, recR)->size(), 2u);
  DAE::exp other = DAE::CALL{id("f"), {ic(1), ic(2)}, attrs(recR, false)};
  EXPECT_FALSE(splitRecord(other, recR));
  DAE::exp r = DAE::CREF{crefQual("p", crefId("q", recR)), recR};
  std::vector<DAE::exp> fields = splitRecord(r, recR)->toVector();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(str(fields[0]), "p.q.x");
  EXPECT_EQ(DAEDump::types_unparseType(ExpressionUtil::typeof(fields[1])), "Integer[2]");
  EXPECT_FALSE(splitRecord(r, realT()));
  DAE::exp lit = DAE::RECORD{id("R"), {ic(1)}, {"x"}, recR};
  EXPECT_EQ(splitRecord(DAE::CAST{recR, lit}, recR)->size(), 1u);
  EXPECT_FALSE(splitRecord(DAE::ARRAY{arr(recR, {di(1)}), {lit}}, recR));
  EXPECT_THROW(splitRecord(DAE::CREF{DAE::WILD{}, recR}, recR), KernelFailure);

  DAE::exp s3 = cref("s", arr(realT(), {di(3)}));
  EXPECT_EQ(DAEDump::types_unparseType(typeFromEach(SCode::each::EACH, s3, DAE::T_STRING{}, arr(realT(), {di(3)}))),
            "Real");
  EXPECT_EQ(DAEDump::types_unparseType(typeFromEach(SCode::each::NOT_EACH, s3, DAE::T_STRING{}, arr(realT(), {di(3)}))),
            "Real[3]");
  EXPECT_EQ(str(*expressionFromEach(SCode::each::EACH, arr(realT(), {di(3)}), rc(2.0))), "{2.0, 2.0, 2.0}");
  EXPECT_EQ(str(*expressionFromEach(SCode::each::NOT_EACH, arr(realT(), {di(3)}), rc(2.0))), "2.0");

  DAE::extArgConst five = makeConstantScalarExtArg(ic(5));
  EXPECT_EQ(expOfExtArgConst(five).as<DAE::ICONST>().integer, 5);
  EXPECT_EQ(errorDetail([] { makeConstantScalarExtArg(cref("x")); }), "Unexpected expression: x");
  DAE::exp concat = add(add(sc("a"), cref("x", DAE::T_STRING{})), sc("b"), DAE::T_STRING{});
  EXPECT_EQ(str(stripNonLiteralFromString(concat)), "\"ab\"");
  DAE::exp sref = cref("s", DAE::T_STRING{});
  EXPECT_TRUE(stripNonLiteralFromString(sref).same(sref));
}

TEST_F(ExpressionArraysTest, SubscriptingAndIterators) {
  using expressionSimplify::replaceIteratorWithExp;
  DAE::exp v = intArray({ic(10), ic(20), ic(30)});
  auto sub = [](std::vector<DAE::exp> es) {
    std::vector<DAE::subscript> s;
    for (auto& e : es) s.push_back(ix(e));
    return DAE::subscripts::fromVector(s);
  };
  auto show = [](const std::optional<DAE::exp>& e) { return e ? str(*e) : std::string("none"); };
  EXPECT_EQ(show(subscriptExp(v, sub({ic(2)}))), "20");
  DAE::exp m = DAE::ARRAY{arr(intT(), {di(2), di(2)}), {intArray({ic(1), ic(2)}), intArray({ic(3), ic(4)})}};
  EXPECT_EQ(show(subscriptExp(m, sub({ic(2), ic(1)}))), "3");
  EXPECT_EQ(show(subscriptExp(v, sub({cref("i", intT())}))), "none");
  EXPECT_THROW(subscriptExp(v, sub({ic(4)})), IndexOutOfBounds);
  EXPECT_EQ(show(subscriptExp(add(cref("x"), cref("y")), sub({ic(2)}))), "x[2] + y[2]");
  EXPECT_EQ(show(subscriptExp(call("sin", {cref("x")}), sub({ic(1)}))), "none");
  DAE::exp sinx = call("sin", {cref("x")});
  EXPECT_TRUE(subscriptExp(sinx, {})->same(sinx));
  DAE::exp c = DAE::CAST{arr(realT(), {di(3)}), cref("v", arr(intT(), {di(3)}))};
  DAE::exp c1 = *subscriptExp(c, sub({ic(1)}));
  EXPECT_TRUE(c1.as<DAE::CAST>().ty.is<DAE::T_REAL>());
  EXPECT_EQ(str(c1), "/*Real*/(v[1])");
  DAE::subscripts three{ix(ic(1)), DAE::WHOLEDIM{}, DAE::SLICE{range(2, std::nullopt, 3)}};
  auto replaced = subscriptsReplaceSlice(three, ix(ic(9)));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(DAEDump::expressionDump::printSubscriptStr(replaced->tail().head()), "9");
  EXPECT_TRUE(replaced->tail().tail().head().is<DAE::SLICE>());
  EXPECT_FALSE(subscriptsReplaceSlice(sub({ic(1), ic(2)}), ix(ic(9))));

  DAE::exp i = cref("i", intT());
  DAE::exp ai = DAE::CREF{crefId("a", arr(realT(), {di(3)}), {ix(i)}), realT()};
  EXPECT_EQ(show(replaceIteratorWithExp("i", add(ai, i, realT()), ic(3))), "a[3] + 3");
  DAE::exp i2 = DAE::CREF{crefId("i", arr(intT(), {di(2)}), {ix(ic(2))}), intT()};
  EXPECT_EQ(show(replaceIteratorWithExp("i", i2, intArray({ic(1), ic(2)}))), "2");
  DAE::exp ik = DAE::CREF{crefId("i", arr(intT(), {di(2)}), {ix(cref("k", intT()))}), intT()};
  EXPECT_EQ(show(replaceIteratorWithExp("i", ik, intArray({ic(1), ic(2)}))), "none");
  EXPECT_EQ(show(replaceIteratorWithExp("i", ik, cref("x"))), "x[k]");
  DAE::exp rm = DAE::CREF{crefQual("r", crefId("m")), realT()};
  EXPECT_EQ(show(replaceIteratorWithExp("r", rm, cref("s"))), "s.m");
  DAE::type_ recR = DAE::T_COMPLEX{ClassInf::RECORD{id("R")},
                                   {ExpressionUtil::makeVar("a", realT()), ExpressionUtil::makeVar("b", realT())},
                                   std::nullopt,
                                   {}};
  DAE::exp ctor = DAE::CALL{id("R"), {rc(1.0), rc(2.0)}, attrs(recR, false)};
  EXPECT_EQ(show(replaceIteratorWithExp("r", DAE::CREF{crefQual("r", crefId("b")), realT()}, ctor)), "2.0");
  EXPECT_THROW(replaceIteratorWithExp("r", DAE::CREF{crefQual("r", crefId("c")), realT()}, ctor), KernelFailure);
  DAE::exp f = DAE::CALL{id("f"), {}, attrs(realT(), false)};
  EXPECT_EQ(show(replaceIteratorWithExp("r", rm, f)), "none");
}

TEST_F(ExpressionArraysTest, RangesConstantValuesAndFilling) {
  using namespace expressionSimplify;
  EXPECT_EQ(simplifyRange(1, 1, 3).toVector(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(simplifyRange(5, -2, 0).toVector(), (std::vector<std::int64_t>{5, 3, 1}));
  EXPECT_TRUE(simplifyRange(3, 1, 1).empty());
  try {
    simplifyRange(1, 0, 3);
    FAIL();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(), "intRange: Step equals 0 in array constructor [1 : 0 : 3].");
  }
  // A range whose size passes the cap is refused before its elements are made.
  EXPECT_THROW(simplifyRange(INT64_MIN, 1, INT64_MAX), Error::ErrorMessage);
  EXPECT_EQ(simplifyRangeReal(1.0, 0.5, 2.0).toVector(), (std::vector<double>{1.0, 1.5, 2.0}));
  EXPECT_TRUE(simplifyRangeReal(2.0, 0.5, 1.0).empty());
  EXPECT_THROW(simplifyRangeReal(1.0, 1e-15, 2.0), Error::ErrorMessage);
  EXPECT_EQ(simplifyRangeReal(1.0, -1.0, 1.0).toVector(), std::vector<double>{1.0});
  std::vector<double> r = simplifyRangeReal(0.0, 0.1, 0.3).toVector();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[3], 3 * 0.1);
  EXPECT_TRUE(simplifyRangeTernary(true, false).empty());
  EXPECT_EQ(simplifyRangeTernary(false, true).size(), 3u);
  EXPECT_EQ(simplifyRangeBool(false, true).toVector(), (std::vector<bool>{false, true}));
  EXPECT_EQ(Values::show_value(*getConstantValue(DAE::ARRAY{arr(intT(), {di(0)}), {}})), "(Values.ARRAY ([], [0]))");
  EXPECT_FALSE(getConstantValue(intArray({cref("x", intT())})));
  EXPECT_FALSE(getConstantValue(DAE::MATRIX{arr(intT(), {di(1), di(1)}), 1, {{ic(1)}}}));
  EXPECT_FALSE(expInt(DAE::UNARY{DAE::UMINUS_ARR{intT()}, ic(2)}));
  EXPECT_EQ(expInt(DAE::ENUM_LITERAL{id("E"), 3}), 3);
  DAE::exp x = cref("x");
  EXPECT_TRUE(arrayFill({}, x).same(x));
  DAE::exp f = arrayFill({di(2), DAE::DIM_EXP{ic(3)}}, x);
  EXPECT_EQ(str(f), "{{x, x, x}, {x, x, x}}");
  EXPECT_EQ(DAEDump::types_unparseType(ExpressionUtil::typeof(f)), "Real[2, 3]");
  EXPECT_EQ(arrayFill({di(0)}, x).as<DAE::ARRAY>().array.size(), 0u);
}

TEST_F(ExpressionArraysTest, TranspositionFormattingAndPromotion) {
  auto ty = [](const DAE::exp& e) { return DAEDump::types_unparseType(ExpressionUtil::typeof(e)); };
  DAE::exp m = DAE::MATRIX{arr(intT(), {di(2), di(3)}), 2, {{ic(1), ic(2), ic(3)}, {ic(4), ic(5), ic(6)}}};
  auto [t, ok] = transposeArray(m);
  EXPECT_TRUE(ok);
  EXPECT_EQ(str(t), "{{1, 4}, {2, 5}, {3, 6}}");
  EXPECT_EQ(ty(t), "Integer[3, 2]");
  EXPECT_EQ(t.as<DAE::MATRIX>().integer, 3);
  auto [e0, ok0] = transposeArray(DAE::ARRAY{arr(intT(), {di(0), di(2)}), {}});
  EXPECT_TRUE(ok0);
  EXPECT_EQ(ty(e0), "Integer[2, 0]");
  DAE::exp mixed = DAE::ARRAY{arr(intT(), {di(2), di(2)}), {intArray({ic(1), ic(2)}), cref("x", arr(intT(), {di(2)}))}};
  auto [same, no] = transposeArray(mixed);
  EXPECT_FALSE(no);
  EXPECT_TRUE(same.same(mixed));
  List<DAE::exp> six{rc(1), rc(2), rc(3), rc(4), rc(5), rc(6)};
  DAE::exp f = formatArray(arr(realT(), {di(3)}), 2, six);
  EXPECT_EQ(str(f), "{{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}");
  EXPECT_EQ(ty(f), "Real[2, 3]");
  List<DAE::exp> seven = cons(rc(0), six);
  try {
    formatArray(arr(realT(), {di(3)}), 2, seven);
    FAIL();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(), "Invalid argument: makeArray1");
  }
  EXPECT_EQ(str(formatArray(arr(realT(), {DAE::DIM_BOOLEAN{}}), 2, {rc(1), rc(2), rc(3), rc(4)})),
            "{{1.0, 2.0}, {3.0, 4.0}}");
  DAE::exp x = cref("x");
  auto [px, tx] = promoteExp(x, realT(), 2);
  EXPECT_EQ(str(px) + " : " + DAEDump::types_unparseType(tx), "{{x}} : Real[1, 1]");
  DAE::exp v = cref("v", arr(realT(), {di(3)}));
  auto [pv, tv] = promoteExp(v, arr(realT(), {di(3)}), 2);
  EXPECT_EQ(str(pv) + " : " + ty(pv), "promote(v, 1) : Real[3, 1]");
  auto [pl, tl] = promoteExp(intArray({ic(1), ic(2), ic(3)}), arr(intT(), {di(3)}), 2);
  EXPECT_EQ(str(pl) + " : " + DAEDump::types_unparseType(tl), "{{1}, {2}, {3}} : Integer[3, 1]");
  EXPECT_TRUE(promoteExp(x, realT(), 0).first.same(x));
  EXPECT_EQ(str(*dimensionSizeConstantExp(DAE::DIM_BOOLEAN{})), "2");
  EXPECT_FALSE(dimensionSizeConstantExp(DAE::DIM_UNKNOWN{}));
}

TEST_F(ExpressionArraysTest, LiteralProducts) {
  using namespace expressionSimplify;
  auto vec = [](std::vector<DAE::exp> es, DAE::type_ el = intT()) {
    return DAE::exp(DAE::ARRAY{arr(el, {di(static_cast<std::int64_t>(es.size()))}), List<DAE::exp>::fromVector(es)});
  };
  auto mat = [&](std::vector<std::vector<DAE::exp>> rows, std::int64_t cols) {
    std::vector<DAE::exp> rs;
    for (auto& r : rows) rs.push_back(DAE::ARRAY{arr(intT(), {di(cols)}), List<DAE::exp>::fromVector(r)});
    return DAE::exp(DAE::ARRAY{arr(intT(), {di(static_cast<std::int64_t>(rows.size())), di(cols)}),
                               List<DAE::exp>::fromVector(rs)});
  };
  EXPECT_EQ(str(*simplifyScalarProduct(vec({ic(1), ic(2), ic(3)}), vec({ic(4), ic(5), ic(6)}))), "32");
  DAE::exp a = cref("a"), b = cref("b"), c = cref("c"), d = cref("d");
  EXPECT_EQ(str(*simplifyScalarProduct(vec({a, b}, realT()), vec({c, d}, realT()))), "a * c + b * d");
  EXPECT_EQ(str(*simplifyScalarProduct(vec({}, realT()), vec({}, realT()))), "0.0");
  EXPECT_EQ(str(*simplifyScalarProduct(vec({}), vec({}))), "0");
  EXPECT_THROW(simplifyScalarProduct(vec({ic(1)}), vec({ic(1), ic(2)})), InvalidArgument);
  DAE::exp m12 = mat({{ic(1), ic(2)}, {ic(3), ic(4)}}, 2), m56 = mat({{ic(5), ic(6)}, {ic(7), ic(8)}}, 2);
  EXPECT_EQ(str(*simplifyMatrixProduct(m12, m56)), "{{19, 22}, {43, 50}}");
  EXPECT_EQ(str(*simplifyMatrixProduct(m12, vec({ic(1), ic(1)}))), "{3, 7}");
  EXPECT_EQ(str(*simplifyMatrixProduct(vec({ic(1), ic(1)}), m12)), "{4, 6}");
  EXPECT_FALSE(simplifyMatrixProduct(vec({ic(1)}), vec({ic(1)})));
  DAE::exp asMatrix = DAE::MATRIX{arr(intT(), {di(2), di(2)}), 2, {{ic(1), ic(2)}, {ic(3), ic(4)}}};
  EXPECT_EQ(str(*simplifyMatrixProduct(asMatrix, m56)), "{{19, 22}, {43, 50}}");
  DAE::exp m20 = DAE::ARRAY{arr(intT(), {di(2), di(0)}),
                            {DAE::ARRAY{arr(intT(), {di(0)}), {}}, DAE::ARRAY{arr(intT(), {di(0)}), {}}}};
  DAE::exp m03 = DAE::ARRAY{arr(intT(), {di(0), di(3)}), {}};
  EXPECT_EQ(str(*simplifyMatrixProduct(m20, m03)), "{{0, 0, 0}, {0, 0, 0}}");
  DAE::type_ r22 = arr(realT(), {di(2), di(2)});
  DAE::exp A = DAE::CREF{crefId("A", r22), r22};
  EXPECT_EQ(str(matrixToArray(A)), "{{A[1,1], A[1,2]}, {A[2,1], A[2,2]}}");
  DAE::exp open =
      DAE::CREF{crefId("B", arr(realT(), {DAE::DIM_UNKNOWN{}, di(2)})), arr(realT(), {DAE::DIM_UNKNOWN{}, di(2)})};
  EXPECT_TRUE(matrixToArray(open).same(open));
  EXPECT_FALSE(simplifyMatrixProduct(open, m56));
}

TEST_F(ExpressionArraysTest, MatrixPowers) {
  using expressionSimplify::simplifyMatrixPow;
  DAE::type_ i22 = arr(intT(), {di(2), di(2)});
  DAE::exp m = DAE::MATRIX{i22, 2, {{ic(1), ic(2)}, {ic(3), ic(4)}}};
  auto pw = [&](DAE::exp base, DAE::exp k) {
    auto r = simplifyMatrixPow(base, i22, k);
    return r ? str(*r) : std::string("does not apply");
  };
  DAE::exp id = *simplifyMatrixPow(m, i22, ic(0));
  EXPECT_EQ(str(id), "{{1.0, 0.0}, {0.0, 1.0}}");
  EXPECT_TRUE(id.is<DAE::MATRIX>());
  EXPECT_EQ(DAEDump::types_unparseType(ExpressionUtil::typeof(id)), "Integer[2, 2]");
  EXPECT_TRUE(simplifyMatrixPow(m, i22, ic(1))->same(m));
  EXPECT_EQ(pw(m, ic(2)), "{{7, 10}, {15, 22}}");
  EXPECT_EQ(pw(m, ic(3)), "{{37, 54}, {81, 118}}");
  EXPECT_EQ(pw(m, ic(-1)), "does not apply");
  EXPECT_EQ(pw(m, rc(2.0)), "does not apply");
  EXPECT_EQ(pw(cref("A", i22), ic(2)), "does not apply");
  // Symbolic entries grow with every squaring: a huge power is not expanded.
  DAE::exp sym = DAE::MATRIX{arr(realT(), {di(2), di(2)}), 2, {{cref("a"), cref("b")}, {cref("c"), cref("d")}}};
  EXPECT_EQ(pw(sym, ic(1000)), "does not apply");
}

TEST_F(ExpressionArraysTest, ElementwiseMatrixOperations) {
  using namespace expressionSimplify;
  DAE::type_ i22 = arr(intT(), {di(2), di(2)});
  DAE::exp a = DAE::ARRAY{i22, {intArray({ic(1), ic(2)}), intArray({ic(3), ic(4)})}};
  DAE::exp b = DAE::MATRIX{i22, 2, {{ic(10), ic(20)}, {ic(30), ic(40)}}};
  DAE::exp r = *simplifyMatrixBinary(a, DAE::ADD_ARR{i22}, b);
  EXPECT_EQ(str(r), "{{1 + 10, 2 + 20}, {3 + 30, 4 + 40}}");
  EXPECT_TRUE(r.as<DAE::MATRIX>().matrix.head().head().as<DAE::BINARY>().op.as<DAE::ADD>().ty.is<DAE::T_INTEGER>());
  EXPECT_FALSE(simplifyMatrixBinary(a, DAE::POW_ARR{i22}, b));
  EXPECT_FALSE(simplifyMatrixBinary(a, DAE::MUL_ARRAY_SCALAR{i22}, b));
  DAE::exp e = DAE::ARRAY{arr(intT(), {di(0)}), {}};
  EXPECT_EQ(simplifyMatrixBinary(e, DAE::ADD_ARR{i22}, e)->as<DAE::MATRIX>().matrix.size(), 1u);
  DAE::type_ i222 = arr(intT(), {di(2), di(2), di(2)});
  EXPECT_TRUE(removeOperatorDimension(*removeOperatorDimension(DAE::ADD_ARR{i222}))->is<DAE::ADD_ARR>());
  DAE::exp ragged = DAE::MATRIX{i22, 2, {{ic(1), ic(2)}, {ic(3)}}};
  EXPECT_EQ(splitArray(ragged).size(), 3u);
  EXPECT_THROW(simplifyMatrixBinary(a, DAE::ADD_ARR{i22}, ragged), InvalidArgument);
  EXPECT_TRUE(isExpInt(DAE::ENUM_LITERAL{id("E"), 1}));
  EXPECT_FALSE(isExpInt(rc(3.0)));
  EXPECT_TRUE(checkZeroLengthArrayOp(DAE::POW_ARR{i22}));
  EXPECT_FALSE(checkZeroLengthArrayOp(DAE::MUL_SCALAR_PRODUCT{i22}));
}

TEST_F(ExpressionArraysTest, BinaryArrayOperations) {
  using expressionSimplify::simplifyBinaryArray;
  DAE::type_ i2 = arr(intT(), {di(2)}), r2 = arr(realT(), {di(2)});
  auto sba = [](DAE::exp a, DAE::operator_ op, DAE::exp b) {
    auto r = simplifyBinaryArray(a, op, b);
    return r ? str(*r) : std::string("no rewrite");
  };
  DAE::exp x = cref("x", r2), y = cref("y", r2);
  DAE::exp zeros = DAE::ARRAY{r2, {rc(0), rc(0)}};
  struct Case {
    DAE::exp a;
    DAE::operator_ op;
    DAE::exp b;
    std::string result;
  } cases[] = {
      {intArray({ic(1), ic(2)}), DAE::ADD_ARR{i2}, intArray({ic(3), ic(4)}), "{1 + 3, 2 + 4}"},
      {zeros, DAE::ADD_ARR{r2}, x, "x"},
      {x, DAE::SUB_ARR{r2}, zeros, "x"},
      {zeros, DAE::SUB_ARR{r2}, x, "-x"},
      {x, DAE::ADD_ARR{r2}, DAE::UNARY{DAE::UMINUS_ARR{r2}, y}, "x - y"},
      {x, DAE::SUB_ARR{r2}, DAE::UNARY{DAE::UMINUS_ARR{r2}, y}, "x + y"},
      {cref("v", i2), DAE::MUL_ARRAY_SCALAR{i2}, ic(0), "{0.0, 0.0}"},
      {zeros, DAE::DIV_ARR{r2}, x, "{0.0, 0.0}"},
      // Zero divided by zero is not rewritten.
      {DAE::UNARY{DAE::UMINUS_ARR{r2}, zeros}, DAE::DIV_ARR{r2}, zeros, "no rewrite"},
      {DAE::UNARY{DAE::UMINUS_ARR{r2}, zeros}, DAE::DIV_ARRAY_SCALAR{r2}, ic(0), "no rewrite"},
      {ic(2), DAE::SUB_SCALAR_ARRAY{i2}, DAE::ARRAY{r2, {cref("a"), cref("b")}}, "{2 - a, 2 - b}"},
      {x, DAE::ADD{realT()}, y, "no rewrite"},
  };
  for (const Case& c : cases) EXPECT_EQ(sba(c.a, c.op, c.b), c.result) << str(c.a);
  DAE::exp mat = DAE::MATRIX{arr(realT(), {di(1), di(2)}), 1, {{cref("a"), cref("b")}}};
  DAE::exp shifted = *simplifyBinaryArray(mat, DAE::ADD_ARRAY_SCALAR{arr(realT(), {di(1), di(2)})}, cref("s"));
  EXPECT_EQ(str(shifted), "{{a + s, b + s}}");
  EXPECT_EQ(shifted.as<DAE::MATRIX>().integer, 1);
  EXPECT_TRUE(containsOpaqueArray(DAE::ARRAY{arr(r2, {di(1)}), {x}}));
  EXPECT_FALSE(containsOpaqueArray(DAE::ARRAY{r2, {cref("a"), rc(1)}}));
}
