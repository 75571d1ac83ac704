#include <gtest/gtest.h>

#include "Compiler/Front/DAETestSupport.h"
#include "Front/Dump.h"
#include "Front/Expression.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace Expression;

namespace {

DAE::dimension di(std::int64_t n) { return DAE::DIM_INTEGER{n}; }
DAE::type_ arr(DAE::type_ el, std::vector<DAE::dimension> dims) {
  return ExpressionUtil::createArrayType({}, el, DAE::dimensions::fromVector(dims));
}
std::string un(const DAE::exp& e) { return Dump::printExpStr(unelabExp(e)); }
std::string failure(const DAE::exp& e) {
  try {
    unelabExp(e);
  } catch (const KernelFailure& f) {
    return f.message();
  }
  return "no failure";
}
DAE::exp bin(DAE::operator_ op, DAE::exp a, DAE::exp b) { return DAE::BINARY{a, op, b}; }

}  // namespace

TEST(ExpressionUnelabTest, ExpressionsBecomeSource) {
  DAE::type_ r2 = arr(realT(), {di(2)});
  DAE::exp v = cref("v", r2), w = cref("w", r2), a = cref("A", arr(realT(), {di(2), di(2)}));
  DAE::exp i = cref("i", intT());
  DAE::reductionInfo info;
  info.path = id("sum");
  DAE::exp red = DAE::REDUCTION{
      info,
      DAE::CREF{crefId("x", realT(), {DAE::INDEX{i}}), realT()},
      {DAE::reductionIterator{"i", DAE::RANGE{intT(), ic(1), std::nullopt, cref("n", intT())}, std::nullopt, intT()}}};
  struct Case {
    DAE::exp e;
    std::string text;
  } cases[] = {
      {ic(3), "3"},
      {rc(2.5), "2.5"},
      {rc(0.0), "0.0"},
      {bin(DAE::ADD_ARR{r2}, v, w), "v + w"},
      {DAE::UNARY{DAE::UMINUS_ARR{r2}, DAE::ARRAY{r2, {ic(1), ic(2)}}}, "-{1, 2}"},
      {DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("b")}, 2}, "E.b"},
      {DAE::RECORD{id("R"), {ic(1), ic(2)}, {"a", "b"}, realT()}, "R(1, 2)"},
      // Element-wise operations stay element-wise.
      {bin(DAE::MUL_ARR{r2}, v, w), "v .* w"},
      {bin(DAE::POW_ARR2{r2}, a, ic(2)), "A .^ 2"},
      {bin(DAE::DIV_SCALAR_ARRAY{r2}, ic(1), v), "1 ./ v"},
      {bin(DAE::POW_ARR{r2}, a, ic(2)), "A ^ 2"},
      {DAE::ARRAY{arr(realT(), {di(0)}), {}}, "fill(0.0, 0)"},
      {DAE::ARRAY{arr(DAE::T_STRING{}, {di(0)}), {}}, "fill(\"\", 0)"},
      {DAE::ARRAY{arr(intT(), {di(2), di(0)}), {}}, "fill(0, 2, 0)"},
      // An empty literal never becomes one element.
      {DAE::ARRAY{arr(boolT(), {DAE::DIM_UNKNOWN{}}), {}}, "fill(false, 0)"},
      {DAE::ARRAY{arr(realT(), {DAE::DIM_BOOLEAN{}}), {}}, "fill(0.0, 0)"},
      {DAE::RANGE{intT(), ic(1), ic(2), ic(10)}, "1:2:10"},
      {DAE::RANGE{intT(), ic(1), std::nullopt, ic(10)}, "1:10"},
      {DAE::CAST{realT(), i}, "i"},
      {DAE::TSUB{call("f", {cref("x")}), 0, realT()}, "f(x)"},
      {DAE::SIZE{a, ic(1)}, "size(A, 1)"},
      {red, "sum(x[i] for i in 1:n)"},
      {DAE::CREF{crefId("x", r2, {DAE::WHOLEDIM{}}), realT()}, "x[:]"},
      {DAE::CREF{DAE::CREF_ITER{"i", 3, intT(), {}}, intT()}, "i"},
  };
  for (const Case& c : cases) EXPECT_EQ(un(c.e), c.text);
  EXPECT_EQ(unelabExp(red).as<Absyn::CALL>().arguments.index(), Absyn::functionArgs::index_of<Absyn::FOR_ITER_FARG>);
}

TEST(ExpressionUnelabTest, ExpressionsWithoutSourceForm) {
  EXPECT_EQ(failure(DAE::SIZE{cref("A"), std::nullopt}), "Expression.unelabExp failed on: size(A)\n");
  EXPECT_EQ(failure(DAE::NOEVENT{cref("x")}), "Expression.unelabExp failed on: noEvent(x)\n");
  EXPECT_EQ(
      failure(DAE::ASUB{cref("x"), {ic(1)}}),
      "File: Compiler/Front/Expression, Function: unelabExp, Line: 9795, Msg: Internal Error, can not unelab ASUB\n");
  // The second result of a call is not what the call denotes.
  EXPECT_EQ(failure(DAE::TSUB{call("f", {cref("x")}), 1, realT()}), "Expression.unelabExp failed on: f(x).(1)\n");
  DAE::T_ENUMERATION en;
  en.path = id("E");
  EXPECT_EQ(failure(DAE::ARRAY{arr(en, {di(0)}), {}}),
            "File: Compiler/Front/Expression, Function: unleabZeroExpFromType, Line: 9651, Msg: "
            "Expression.unleabZeroExpFromType: invalid input\n");
  EXPECT_TRUE(unelabDimension(DAE::DIM_UNKNOWN{}).is<Absyn::NOSUB>());
  EXPECT_EQ(Dump::printSubscriptsStr({unelabDimension(DAE::DIM_TERNARY{})}), "[__Vantrel_Ternary]");
}
