#include <gtest/gtest.h>

#include <limits>

#include "Back/Error.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Expression.h"
#include "Front/ExpressionDump.h"
#include "Front/ExpressionUtil.h"

using namespace DAETest;
using namespace Expression;

namespace {

DAE::type_ arr(DAE::type_ el, std::vector<std::int64_t> dims) {
  DAE::type_ t = el;
  for (auto it = dims.rbegin(); it != dims.rend(); ++it) t = DAE::T_ARRAY{t, DAE::DIM_INTEGER{*it}, {}};
  return t;
}
DAE::exp neg(DAE::exp x) { return DAE::UNARY{DAE::UMINUS{realT()}, x}; }
DAE::exp mul(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::MUL{realT()}, b}; }
DAE::exp sub(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::SUB{realT()}, b}; }
DAE::exp div(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::DIV{realT()}, b}; }
std::string str(const DAE::exp& e) { return ExpressionDump::printExpStr(e); }
std::string detail(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error::ErrorMessage& e) {
    return e.tokens.tail().head();
  }
  return "no error";
}
const DAE::exp x = cref("x"), y = cref("y"), a = cref("a"), b = cref("b");

}  // namespace

TEST(ExpressionArithTest, LiteralTests) {
  DAE::exp zeros = DAE::UNARY{DAE::UMINUS_ARR{arr(realT(), {2})}, DAE::ARRAY{arr(realT(), {2}), {ic(0), rc(0.0)}}};
  struct Case {
    DAE::exp e;
    bool zero, one, minusOne, constValue;
  } cases[] = {
      {DAE::ARRAY{arr(realT(), {0}), {}}, true, false, false, true},
      {DAE::MATRIX{arr(realT(), {0, 0}), 0, {}}, true, false, false, true},
      {zeros, true, false, false, false},
      {DAE::CAST{realT(), ic(0)}, true, false, false, false},
      {rc(-0.0), true, false, false, true},
      {DAE::CAST{realT(), ic(1)}, false, true, false, false},
      {neg(ic(1)), false, false, false, false},
      {ic(-1), false, false, true, true},
      {DAE::CLKCONST{DAE::INFERRED_CLOCK{}}, false, false, false, false},
      {DAE::ARRAY{arr(realT(), {1}), {x}}, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isZero(c.e), c.zero) << str(c.e);
    EXPECT_EQ(isOne(c.e), c.one) << str(c.e);
    EXPECT_EQ(isMinusOne(c.e), c.minusOne) << str(c.e);
    EXPECT_EQ(isConstValue(c.e), c.constValue) << str(c.e);
  }
  DAE::componentRef xr = crefId("x");
  EXPECT_FALSE(expContains(xr, call("pre", {x})));
  EXPECT_FALSE(expContains(xr, call("der", {x})));
  EXPECT_TRUE(expContains(xr, call("der", {add(x, ic(1))})));
  EXPECT_FALSE(expContains(xr, call("f", {})));
  EXPECT_TRUE(expContains(xr, DAE::ASUB{y, {x}}));
  EXPECT_FALSE(expContains(xr, DAE::RANGE{intT(), x, std::nullopt, ic(3)}));
  EXPECT_TRUE(typeContainsZeroDimension(arr(realT(), {2, 0})));
  EXPECT_FALSE(typeContainsZeroDimension(DAE::T_ARRAY{realT(), DAE::DIM_EXP{ic(0)}, {}}));
  EXPECT_TRUE(types::isInteger(arr(intT(), {2})));
  EXPECT_FALSE(types::isScalarInteger(arr(intT(), {2})));
}

TEST(ExpressionArithTest, NegationTable) {
  const std::int64_t mn = std::numeric_limits<std::int64_t>::min();
  DAE::exp v = cref("v", arr(realT(), {2}));
  struct Case {
    DAE::exp e;
    std::string result;
  } cases[] = {
      {neg(x), "x"},
      {neg(neg(x)), "-x"},
      {ic(-3), "3"},
      {ic(3), "-3"},
      {mul(neg(a), b), "a * b"},
      {mul(neg(a), neg(b)), "-(a * b)"},
      {mul(ic(-2), x), "2 * x"},
      {mul(rc(-2.5), x), "2.5 * x"},
      {mul(x, rc(-2.5)), "x * 2.5"},
      {mul(rc(3.0), x), "-(3.0 * x)"},
      {sub(a, b), "b - a"},
      {div(a, b), "-(a / b)"},
      {ic(mn), std::to_string(mn)},
  };
  for (const Case& c : cases) EXPECT_EQ(str(negate(c.e)), c.result) << str(c.e);
  DAE::exp z = DAE::CAST{realT(), ic(0)};
  EXPECT_TRUE(negate(z).same(z));
  EXPECT_TRUE(negate(v).as<DAE::UNARY>().op.is<DAE::UMINUS_ARR>());
  EXPECT_TRUE(negate(mul(neg(a), neg(b))).as<DAE::UNARY>().op.is<DAE::UMINUS>());
  EXPECT_EQ(detail([] { negate(bc(true)); }), "Unexpected Boolean constant.  Use expNot instead.");
  DAE::exp lt = DAE::RELATION{x, DAE::LESS{realT()}, y};
  EXPECT_EQ(detail([&] { negate(lt); }), "Unexpected Boolean expression.  Use expNot instead.");
  EXPECT_EQ(str(*negateConstValue(ic(4))), "-4");
  EXPECT_FALSE(negateConstValue(x));
  EXPECT_EQ(detail([] { negateConstValue(DAE::ARRAY{arr(intT(), {2}), {ic(1), ic(2)}}); }),
            "Negation of constant value didn't result in constant value: -{1, 2} -> -{1, 2}");
  DAE::exp nb = DAE::LUNARY{DAE::NOT{boolT()}, cref("b", boolT())};
  EXPECT_EQ(str(expNot(nb)), "b");
  EXPECT_EQ(str(expNot(DAE::RELATION{x, DAE::LESSEQ{realT()}, y})), "x > y");
  EXPECT_EQ(str(expNot(DAE::LBINARY{cref("p", boolT()), DAE::AND{boolT()}, cref("q", boolT())})), "not (p and q)");
  EXPECT_EQ(detail([] { expNot(ic(1)); }), "Unexpected non-Boolean constant.  Use negate instead.");
}

TEST(ExpressionArithTest, AdditionAndSubtractionTable) {
  const std::int64_t mx = std::numeric_limits<std::int64_t>::max(), mn = std::numeric_limits<std::int64_t>::min();
  struct Case {
    bool add;
    DAE::exp a, b;
    std::string result;
  } cases[] = {
      {true, ic(2), ic(3), "5"},
      {true, ic(mx), ic(1), std::to_string(mn)},
      {true, ic(2), rc(0.5), "2 + 0.5"},
      {true, x, neg(y), "x - y"},
      {true, neg(x), y, "y - x"},
      {true, neg(x), neg(y), "-(x + y)"},
      {false, x, neg(y), "x + y"},
      {false, neg(x), y, "-(x + y)"},
      {false, ic(0), neg(x), "x"},
      {false, x, ic(0), "x"},
      {true, ic(0), x, "x"},
      {true, x, ic(0), "x"},
      {false, ic(1), rc(1.0), "1 - 1.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(str(c.add ? expAdd(c.a, c.b) : expSub(c.a, c.b)), c.result) << str(c.a) << (c.add ? " + " : " - ")
                                                                          << str(c.b);
  DAE::exp mixed = expAdd(ic(2), rc(0.5));
  EXPECT_TRUE(mixed.as<DAE::BINARY>().op.as<DAE::ADD>().ty.is<DAE::T_REAL>());
  DAE::exp v = cref("v", arr(realT(), {2})), w = cref("w", arr(realT(), {2}));
  EXPECT_TRUE(expAdd(v, w).as<DAE::BINARY>().op.is<DAE::ADD_ARR>());
  EXPECT_TRUE(expAdd(cref("i", intT()), cref("j", intT())).as<DAE::BINARY>().op.as<DAE::ADD>().ty.is<DAE::T_INTEGER>());
  DAE::T_ENUMERATION en;
  en.path = id("E");
  EXPECT_EQ(detail([&] { expAdd(cref("e", en), cref("f", en)); }), "Illegal addition/subtraction of enumerators: e, f");
  EXPECT_EQ(detail([] { expAdd(cref("s", DAE::T_STRING{}), cref("t", DAE::T_STRING{})); }),
            "Not implemented addition/subtraction: s [String], t");
  EXPECT_TRUE(maxType(cref("s", DAE::T_STRING{}), cref("i", intT())).is<DAE::T_STRING>());
}
