#include <gtest/gtest.h>

#include <cmath>

#include "Back/Error.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace Expression;

namespace {

DAE::dimension di(std::int64_t n) { return DAE::DIM_INTEGER{n}; }
DAE::type_ arr(DAE::type_ el, std::vector<DAE::dimension> dims) {
  return ExpressionUtil::createArrayType({}, el, DAE::dimensions::fromVector(dims));
}
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }
std::string ty(const DAE::type_& t) { return DAEDump::types_unparseType(t); }
std::string detail(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error::ErrorMessage& e) {
    return e.tokens.tail().head();
  }
  return "no error";
}

}  // namespace

TEST(ExpressionConstantsTest, ZerosOnesAndPlaceholders) {
  DAE::T_ENUMERATION en;
  en.path = id("E");
  EXPECT_TRUE(makeConstZero(boolT()).is<DAE::RCONST>());
  EXPECT_TRUE(makeConstZero(en).is<DAE::RCONST>());
  EXPECT_TRUE(makeConstZero(intT()).is<DAE::ICONST>());
  EXPECT_EQ(detail([] { makeConstZero(arr(realT(), {di(2)})); }), "Illegal attempt to use array type: Real[2]");
  EXPECT_TRUE(makeConstOne(arr(realT(), {di(2)})).is<DAE::RCONST>());
  EXPECT_TRUE(makeExactZeroExpression(realT()).is<DAE::ICONST>());
  DAE::exp z2 = makeExactZeroExpression(arr(realT(), {di(2)}));
  EXPECT_EQ(str(z2), "{0.0, 0.0}");
  EXPECT_EQ(detail([] { makeExactZeroExpression(DAE::T_STRING{}); }), "Unexpected array element type: String");
  auto [e3, t3] = fillExpression(ic(7), intT(), {DAE::DIM_EXP{ic(3)}});
  EXPECT_EQ(str(e3), "{7, 7, 7}");
  EXPECT_TRUE(t3.as<DAE::T_ARRAY>().dim.is<DAE::DIM_EXP>());
  EXPECT_EQ(str(*makeDummyConstant(arr(boolT(), {di(2), di(3)}))), "{{false, false, false}, {false, false, false}}");
  EXPECT_EQ(makeDummyConstant(en)->as<DAE::ENUM_LITERAL>().index, 0);
  EXPECT_FALSE(makeDummyConstant(DAE::T_COMPLEX{ClassInf::RECORD{id("R")}, {}, std::nullopt, {}}));
  EXPECT_EQ(detail([] { makeDummyConstant(DAE::T_CLOCK{}); }), "Unrecognized scalar type: Clock");
  EXPECT_EQ(getRealConst(DAE::CAST{realT(), DAE::ENUM_LITERAL{id("E"), 2}}), 2.0);
  EXPECT_FALSE(getRealConst(sc("x")));
}

TEST(ExpressionConstantsTest, OperatorsAndDimensions) {
  DAE::type_ r2 = arr(realT(), {di(2)});
  EXPECT_TRUE(setOpType(DAE::LESS{intT()}, realT()).as<DAE::LESS>().ty.is<DAE::T_INTEGER>());
  EXPECT_TRUE(setOpType(DAE::NOT{intT()}, boolT()).as<DAE::NOT>().ty.is<DAE::T_BOOL>());
  DAE::operator_ sp = makeScalarOpFromArrayOp(DAE::MUL_SCALAR_PRODUCT{r2}, realT());
  EXPECT_TRUE(sp.is<DAE::MUL_SCALAR_PRODUCT>());
  EXPECT_TRUE(sp.as<DAE::MUL_SCALAR_PRODUCT>().ty.is<DAE::T_ARRAY>());
  EXPECT_TRUE(unliftOperator(DAE::ADD_ARR{r2}).is<DAE::ADD>());
  EXPECT_TRUE(unliftOperator(DAE::ADD_ARR{arr(realT(), {di(2), di(3)})}).is<DAE::ADD_ARR>());
  EXPECT_TRUE(dimensionRange(di(0)).empty());
  std::vector<DAE::exp> t = dimensionRange(DAE::DIM_TERNARY{}).toVector();
  EXPECT_EQ(str(t[0]) + " " + str(t[1]) + " " + str(t[2]), "false __Vantrel_unknown true");
  std::vector<DAE::exp> e = dimensionRange(DAE::DIM_ENUM{id("E"), {"a", "b"}, 2}).toVector();
  EXPECT_EQ(str(e[1]), "E.b");
  EXPECT_EQ(e[1].as<DAE::ENUM_LITERAL>().index, 2);
  EXPECT_EQ(detail([] { dimensionSize(DAE::DIM_UNKNOWN{}); }), "Dimension is unknown.");
  EXPECT_THROW(dimensionSizeRaise(DAE::DIM_EXP{cref("n", intT())}), InvalidArgument);
  DAE::T_SUBTYPE_BASIC sub;
  sub.complexClassType = ClassInf::TYPE_REAL{id("A")};
  sub.complexType = realT();
  EXPECT_TRUE(types::arrayElementType(sub).is<DAE::T_SUBTYPE_BASIC>());
  EXPECT_NE(getTempVariableIndex(), getTempVariableIndex());
}

TEST(ExpressionConstantsTest, UnknownDimensionsOfArrayLiterals) {
  DAE::type_ ru = arr(realT(), {DAE::DIM_UNKNOWN{}});
  DAE::exp row = DAE::ARRAY{ru, {rc(1), rc(2), rc(3)}};
  DAE::exp m = DAE::ARRAY{arr(ru, {DAE::DIM_UNKNOWN{}}), {row, row}};
  auto [t, e] = fillInUnknowns(m);
  EXPECT_EQ(ty(t), "Real[2, 3]");
  EXPECT_EQ(ty(ExpressionUtil::typeof(e)), "Real[2, 3]");
}

TEST(ExpressionConstantsTest, FoldingOfBuiltinCalls) {
  using expressionSimplify::simplifyBuiltinConstantCalls;
  auto c = [](const std::string& f, std::vector<DAE::exp> args, DAE::type_ t = realT()) {
    return DAE::exp(DAE::CALL{id(f), List<DAE::exp>::fromVector(args), attrs(t, true)});
  };
  auto fold = [&](const std::string& f, std::vector<DAE::exp> args, DAE::type_ t = realT()) {
    auto r = simplifyBuiltinConstantCalls(f, c(f, args, t));
    return r ? str(*r) : std::string("not folded");
  };
  DAE::exp ea = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("a")}, 1};
  DAE::exp ec = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("c")}, 3};
  DAE::exp e2a = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("x")}, 2};
  DAE::exp e2b = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("y")}, 2};
  struct Case {
    std::string f;
    std::vector<DAE::exp> args;
    DAE::type_ t;
    std::string result;
  } cases[] = {
      {"sign", {rc(-0.0)}, intT(), "0"},
      {"sign", {rc(std::nan(""))}, intT(), "-1"},
      {"sign", {ic(3)}, intT(), "not folded"},
      {"abs", {ic(-5)}, intT(), "5"},
      {"abs", {rc(-2.5)}, realT(), "2.5"},
      // No literal that is not finite comes from a finite argument.
      {"sqrt", {rc(-1.0)}, realT(), "not folded"},
      {"log", {rc(0.0)}, realT(), "not folded"},
      {"sqrt", {rc(4.0)}, realT(), "2.0"},
      {"max", {e2a, e2b}, intT(), "E.y"},
      {"min", {ec, ea}, intT(), "E.a"},
      {"min", {ic(3), ic(7)}, intT(), "3"},
      {"min", {ic(3)}, intT(), "not folded"},
      {"min", {ic(1), ic(2), ic(3)}, intT(), "not folded"},
      {"min", {ic(1), rc(2.5)}, realT(), "1.0"},
      {"min", {ic(1), rc(2.5)}, intT(), "not folded"},
      {"der", {ic(5)}, realT(), "0"},
      {"der", {rc(5.0)}, realT(), "0"},
      {"pre", {rc(2.0)}, realT(), "2.0"},
      {"edge", {bc(true)}, boolT(), "false"},
      {"change", {ic(1)}, boolT(), "false"},
      {"atan2", {rc(1.0), rc(1.0)}, realT(), "not folded"},
      {"floor", {rc(1.5)}, realT(), "not folded"},
  };
  for (const Case& k : cases) EXPECT_EQ(fold(k.f, k.args, k.t), k.result) << k.f;
  EXPECT_EQ(fold("sin", {ic(2)}), str(rc(std::sin(2.0))));
  DAE::exp reals = DAE::ARRAY{arr(realT(), {di(2)}), {rc(1), rc(2)}};
  EXPECT_EQ(fold("der", {reals}), "{0.0, 0.0}");
  DAE::exp bools = DAE::ARRAY{arr(boolT(), {di(1)}), {bc(true)}};
  EXPECT_THROW(fold("der", {bools}), InvalidArgument);
}
