#include "Front/ExpressionUtil.h"

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/DAEDump.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace ExpressionUtil;

namespace {

DAE::type_ arr(DAE::type_ el, std::vector<DAE::dimension> dims, DAE::typeSource src = {}) {
  return createArrayType(src, el, DAE::dimensions::fromVector(dims));
}
DAE::dimension di(std::int64_t n) { return DAE::DIM_INTEGER{n}; }
DAE::exp range(DAE::exp a, DAE::exp b, std::optional<DAE::exp> step = std::nullopt, DAE::type_ ty = intT()) {
  return DAE::RANGE{ty, a, step, b};
}
DAE::exp asub(DAE::exp x, std::vector<DAE::exp> subs) { return DAE::ASUB{x, List<DAE::exp>::fromVector(subs)}; }
std::string text(const DAE::type_& t) { return DAEDump::types_unparseType(t); }

}  // namespace

TEST(ExpressionUtilTest, TypesOfRanges) {
  DAE::exp n = cref("n", intT());
  struct Case {
    DAE::exp e;
    std::string type;
  } cases[] = {
      {range(ic(1), ic(5)), "Integer[5]"},
      {range(ic(5), ic(1)), "Integer[0]"},
      {range(ic(1), n), "Integer[n]"},
      {range(ic(2), n), "Integer[:]"},
      {range(ic(1), ic(9), ic(2)), "Integer[:]"},
      {range(rc(1), rc(5), std::nullopt, realT()), "Real[:]"},
      {range(ic(INT64_MIN), ic(INT64_MAX)), "Integer[9223372036854775807]"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(typeof(c.e)), c.type) << DAEDump::printExpStr(c.e);
  EXPECT_TRUE(typeof(range(ic(1), n)).as<DAE::T_ARRAY>().dim.is<DAE::DIM_EXP>());
}

TEST(ExpressionUtilTest, TypesOfSubscriptedExpressions) {
  DAE::typeSource src{id("P.V")};
  DAE::exp x3 = cref("x", arr(realT(), {di(3)}, src));
  DAE::exp x54 = cref("x", arr(realT(), {di(5), di(4)}));
  DAE::exp empty = DAE::ARRAY{arr(intT(), {di(0)}), {}};
  DAE::type_ t = typeof(asub(x3, {empty}));
  EXPECT_EQ(text(t), "Real[0]");
  EXPECT_TRUE(DAE::equal_typeSource(t.as<DAE::T_ARRAY>().source, src));
  EXPECT_EQ(text(typeof(asub(x54, {range(ic(2), ic(3))}))), "Real[2, 4]");
  EXPECT_EQ(text(typeof(asub(x54, {cref("i", intT())}))), "Real[4]");
  DAE::exp vec = DAE::ARRAY{arr(intT(), {di(2)}), {ic(1), ic(2)}};
  EXPECT_EQ(text(typeof(asub(x54, {vec}))), "Real[4]");  // an array subscript is an index here
  try {
    typeof(asub(x3, {ic(1), ic(2)}));
    FAIL();
  } catch (const Error::ErrorMessage&) {
    FAIL() << "a plain failure was expected";
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "ExpressionUtil.unliftArrayTypeWithSubs: Too many subscripts.");
  }
}

TEST(ExpressionUtilTest, SubscriptingAScalarRaisesTheInternalError) {
  DAE::exp x = cref("x", realT());
  try {
    typeof(asub(x, {ic(1)}));
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15104);
    std::vector<std::string> toks = e.tokens.toVector();
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[0], "ExpressionUtil.typeof");
    EXPECT_EQ(toks[1],
              "ASUB(x of type Real, 1): ExpressionUtil.unliftArrayTypeWithSubs: Nonempty subscript, but "
              "not array type.");
  }
  try {
    typeof(asub(x, {DAE::ARRAY{arr(intT(), {di(0)}), {}}}));
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.tail().head(), "Expected expression being subscripted to have array type.");
  }
}

TEST(ExpressionUtilTest, TypesOfOtherConstructors) {
  const DAE::CALL clockCallNode{id("Clock"), {}, attrs(realT(), true)};
  DAE::exp clockCall = clockCallNode;
  EXPECT_TRUE(typeof(clockCall).same(plainClock()));
  const DAE::CALL userClockNode{id("Clock"), {}, attrs(realT(), false)};
  DAE::exp userClock = userClockNode;
  EXPECT_TRUE(typeof(userClock).is<DAE::T_REAL>());
  EXPECT_TRUE(typeof(ic(1)).same(plainInteger()));
  EXPECT_EQ(text(typeof(DAE::SIZE{cref("x"), std::nullopt})), "Integer[:]");
  EXPECT_TRUE(typeof(DAE::SIZE{cref("x"), ic(1)}).same(plainInteger()));
  DAE::exp rel = DAE::RELATION{cref("v", arr(realT(), {di(3)})), DAE::LESS{arr(realT(), {di(3)})}, ic(1)};
  EXPECT_EQ(text(typeof(rel)), "Boolean[3]");
  EXPECT_EQ(text(typeof(DAE::IFEXP{bc(true), ic(1), rc(2.0)})), "Integer");
  EXPECT_EQ(text(typeof(DAE::TUPLE{{ic(1), rc(2.0)}})), "(Integer, Real)");
  DAE::exp en = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("b")}, 2};
  EXPECT_EQ(typeof(en).as<DAE::T_ENUMERATION>().index, 2);
}

TEST(ExpressionUtilTest, ArrayReductionTakesTheSizeOfItsRange) {
  DAE::reductionInfo info;
  info.path = id("array");
  info.exprType = arr(realT(), {DAE::DIM_UNKNOWN{}});
  DAE::reductionIterator it{"i", range(ic(1), ic(4)), std::nullopt, intT()};
  DAE::exp r = DAE::REDUCTION{info, cref("i", intT()), {it}};
  EXPECT_EQ(text(typeof(r)), "Real[4]");
  info.path = id("sum");
  EXPECT_EQ(text(typeof(DAE::REDUCTION{info, cref("i", intT()), {it}})), "Real[:]");
}

TEST(ExpressionUtilTest, SimplifyType) {
  DAE::var unit = makeVar("unit", DAE::T_STRING{});
  DAE::type_ attributed = DAE::T_REAL{{unit}, {id("SI.Length")}};
  EXPECT_TRUE(simplifyType(attributed).same(plainReal()));
  DAE::typeSource s1{id("A")}, s2{id("B")};
  DAE::type_ nested = DAE::T_ARRAY{DAE::T_ARRAY{attributed, di(3), s2}, di(2), s1};
  DAE::type_ expect = DAE::T_ARRAY{DAE::T_ARRAY{plainReal(), di(3), s1}, di(2), s1};
  EXPECT_TRUE(DAE::equal_type_(simplifyType(nested), expect));
  DAE::T_SUBTYPE_BASIC sub;
  sub.complexClassType = ClassInf::TYPE_REAL{id("Angle")};
  sub.complexType = attributed;
  EXPECT_TRUE(simplifyType(sub).same(plainReal()));
  DAE::function_type ft;
  ft.resultType = realT();
  ft.attr.is_builtin = DAE::FUNCTION_NOT_BUILTIN{};
  DAE::type_ fn = DAE::T_FUNCTION{ft};
  DAE::type_ ref = simplifyType(fn);
  ASSERT_TRUE(ref.is<DAE::T_FUNCTION_REFERENCE_VAR>());
  EXPECT_TRUE(ref.as<DAE::T_FUNCTION_REFERENCE_VAR>().functionType.same(fn));
}

TEST(ExpressionUtilTest, LiftingAndUnlifting) {
  DAE::type_ r23 = arr(realT(), {di(2), di(3)});
  EXPECT_EQ(text(liftArrayRight(di(4), r23)), "Real[2, 3, 4]");
  EXPECT_EQ(text(liftArrayLeft(di(4), r23)), "Real[4, 2, 3]");
  EXPECT_TRUE(unliftArray(realT()).is<DAE::T_REAL>());
  EXPECT_EQ(text(unliftArray(r23)), "Real[3]");
  DAE::type_ r5 = arr(realT(), {di(5)});
  DAE::type_ r54 = arr(realT(), {di(5), di(4)});
  DAE::exp one = DAE::ARRAY{arr(intT(), {di(1)}), {ic(3)}};
  EXPECT_EQ(text(unliftArrayTypeWithSubs({DAE::SLICE{one}}, r5)), "Real");
  EXPECT_EQ(text(unliftArrayTypeWithSubs({DAE::SLICE{range(ic(5), ic(3))}}, r5)), "Real[0]");
  EXPECT_EQ(text(unliftArrayTypeWithSubs({DAE::WHOLEDIM{}}, r54)), "Real[5, 4]");
  EXPECT_THROW(unliftArrayTypeWithSubs({DAE::WHOLE_NONEXP{ic(1)}}, r5), KernelFailure);
  EXPECT_THROW(unliftArrayTypeWithSubs({DAE::INDEX{ic(1)}}, realT()), InvalidArgument);
  EXPECT_FALSE(replaceArrayDimension(realT(), di(2)));
  EXPECT_EQ(text(*replaceArrayDimension(r54, di(7))), "Real[7, 4]");
}

TEST(ExpressionUtilTest, KnownDimensions) {
  EXPECT_FALSE(dimensionKnown(DAE::DIM_EXP{cref("n", intT())}));
  EXPECT_TRUE(dimensionKnown(DAE::DIM_EXP{ic(3)}));
  EXPECT_TRUE(dimensionKnown(DAE::DIM_BOOLEAN{}));
  EXPECT_FALSE(dimensionKnown(DAE::DIM_UNKNOWN{}));
  DAE::var v = makeVar("x", realT());
  EXPECT_EQ(v.attributes.connectorType, SCode::connectorType::POTENTIAL);
  EXPECT_TRUE(v.binding.is<DAE::UNBOUND>());
}
