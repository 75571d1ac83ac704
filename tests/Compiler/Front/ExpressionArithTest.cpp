#include <gtest/gtest.h>

#include <limits>

#include "Back/Error.h"
#include "Back/ExpressionCompare.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"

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
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }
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
      {mul(neg(a), neg(b)), "-a * b"},
      {mul(ic(-2), x), "2 * x"},
      {mul(rc(-2.5), x), "2.5 * x"},
      {mul(x, rc(-2.5)), "x * 2.5"},
      {mul(rc(3.0), x), "-3.0 * x"},
      {sub(a, b), "b - a"},
      {div(a, b), "-a / b"},
      {ic(mn), std::to_string(mn)},
  };
  for (const Case& c : cases) EXPECT_EQ(str(negate(c.e)), c.result) << str(c.e);
  // "-a * b" prints -(a * b) and (-a) * b alike: the negation stays outermost.
  for (const DAE::exp& e : {mul(neg(a), neg(b)), mul(rc(3.0), x), div(a, b)})
    EXPECT_TRUE(negate(e).is<DAE::UNARY>()) << str(e);
  DAE::exp z = DAE::CAST{realT(), ic(0)};
  EXPECT_TRUE(negate(z).same(z));
  EXPECT_TRUE(negate(v).as<DAE::UNARY>().op.is<DAE::UMINUS_ARR>());
  EXPECT_TRUE(negate(mul(neg(a), neg(b))).as<DAE::UNARY>().op.is<DAE::UMINUS>());
  EXPECT_EQ(detail([] { negate(bc(true)); }), "Unexpected Boolean constant.  Use expNot instead.");
  DAE::exp lt = DAE::RELATION{x, DAE::LESS{realT()}, y};
  EXPECT_EQ(detail([&] { negate(lt); }), "Unexpected Boolean expression.  Use expNot instead.");
  EXPECT_EQ(str(*negateConstValue(ic(4))), "-4");
  EXPECT_FALSE(negateConstValue(x));
  EXPECT_EQ(detail([] {
              negateConstValue(DAE::ARRAY{arr(intT(), {2}), {ic(1), ic(2)}});
            }),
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
    EXPECT_EQ(str(c.add ? expAdd(c.a, c.b) : expSub(c.a, c.b)), c.result)
        << str(c.a) << (c.add ? " + " : " - ") << str(c.b);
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

namespace {
DAE::exp pw(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::POW{realT()}, b}; }
DAE::exp sqrtOf(DAE::exp x) { return DAE::CALL{id("sqrt"), {x}, attrs(realT(), true)}; }
}  // namespace

TEST(ExpressionArithTest, MultiplicationTable) {
  DAE::exp i = cref("i", intT()), c = cref("c"), d = cref("d");
  DAE::exp A = cref("A", arr(realT(), {2}));
  struct Case {
    DAE::exp a, b;
    std::string result;
  } cases[] = {
      {x, ic(0), "0"},
      {ic(1), x, "x"},
      {rc(1.0), i, "/*Real*/(i)"},
      {rc(1.0), ic(3), "/*Real*/(3)"},
      {rc(2.0), ic(3), "6.0"},
      {ic(-1), x, "-x"},
      {x, ic(-1), "-x"},
      {ic(3), ic(4), "12"},
      {neg(a), neg(b), "a * b"},
      {neg(a), b, "-a * b"},
      {neg(ic(2)), x, "-2 * x"},
      {pw(a, ic(2)), div(c, d), "c * a ^ 2 / d"},
      {pw(a, ic(-2)), div(c, d), "c / (d * a ^ 2)"},
      {div(a, b), pw(c, ic(-3)), "a / (b * c ^ 3)"},
      {div(a, b), div(c, d), "a * c / (b * d)"},
      {div(a, b), c, "a * c / b"},
      {a, div(c, d), "a * c / d"},
      {x, A, "A * x"},
      {A, x, "A * x"},
  };
  for (const Case& k : cases) EXPECT_EQ(str(expMul(k.a, k.b)), k.result) << str(k.a) << " * " << str(k.b);
  EXPECT_TRUE(expMul(rc(1.0), i).is<DAE::CAST>());
  EXPECT_TRUE(expMul(neg(a), b).is<DAE::UNARY>());
  EXPECT_TRUE(expMul(x, A).as<DAE::BINARY>().op.is<DAE::MUL_ARRAY_SCALAR>());
  EXPECT_EQ(detail([&] { expMul(i, cref("s", DAE::T_STRING{})); }),
            "Encountered factors of unexpected types: Integer, String");
}

TEST(ExpressionArithTest, DivisionAndPowerTable) {
  DAE::exp c = cref("c"), d = cref("d"), k = cref("k", intT()), r = cref("r");
  struct Case {
    bool division;
    DAE::exp a, b;
    std::string result;
  } cases[] = {
      {true, ic(0), x, "0"},
      {true, ic(0), ic(0), "0 / 0"},
      {true, x, ic(1), "x"},
      {true, neg(a), neg(b), "a / b"},
      {true, neg(a), b, "-a / b"},
      {true, div(a, b), div(c, d), "a * d / (b * c)"},
      {true, div(a, b), c, "a / (b * c)"},
      {true, a, div(c, d), "a / (c / d)"},
      {false, x, ic(0), "1"},
      {false, x, rc(0.0), "1.0"},
      {false, ic(1), x, "1"},
      {false, neg(x), ic(2), "x ^ 2"},
      {false, neg(x), ic(3), "-x ^ 3"},
      {false, x, rc(2.0), "x ^ 2"},
      {false, mul(rc(2.0), x), rc(2.0), "4.0 * x ^ 2"},
      {false, div(x, rc(2.0)), rc(2.0), "x ^ 2 / 4.0"},
      {false, pw(x, ic(2)), ic(3), "x ^ 6"},
      {false, div(a, b), ic(-2), "(b / a) ^ 2"},
      {false, div(a, b), rc(-0.5), "(b / a) ^ 0.5"},
      {false, sqrtOf(x), ic(2), "x"},
      {false, sqrtOf(x), rc(4.0), "x ^ 2"},
      {false, sqrtOf(x), ic(3), "sqrt(x) ^ 3"},
      {false, sqrtOf(x), ic(1), "sqrt(x) ^ 1"},
      {false, sqrtOf(x), rc(2.5), "x ^ 1.25"},
      {false, sqrtOf(x), k, "x ^ (0.5 * k)"},
      {false, sqrtOf(x), r, "sqrt(x) ^ r"},
      {false, ic(2), ic(10), "1024"},
      {false, rc(2.0), ic(3), "8.0"},
      {false, ic(4), rc(0.5), "2.0"},
      {false, x, ic(1), "x"},
      {false, x, rc(1.0), "x"},
      {false, x, ic(-1), "1 / x"},
      // Powers whose value is not finite, or that would divide by zero, stay as they are.
      {false, rc(-8.0), rc(0.5), "-8.0 ^ 0.5"},
      {false, rc(10.0), ic(400), "10.0 ^ 400"},
      {false, ic(0), ic(-1), "0 ^ -1"},
  };
  for (const Case& q : cases)
    EXPECT_EQ(str(q.division ? expDiv(q.a, q.b) : expPow(q.a, q.b)), q.result)
        << str(q.a) << (q.division ? " / " : " ^ ") << str(q.b);
  EXPECT_TRUE(expDiv(neg(a), b).is<DAE::UNARY>());
  EXPECT_EQ(detail([] { expPow(ic(0), ic(0)); }), "Singular power: 0^0");
  EXPECT_TRUE(expDiv(cref("A", arr(realT(), {2})), x).as<DAE::BINARY>().op.is<DAE::DIV_ARR>());
  EXPECT_TRUE(expPow(cref("i", intT()), ic(3)).as<DAE::BINARY>().op.as<DAE::POW>().ty.is<DAE::T_INTEGER>());
  EXPECT_TRUE(expPow(cref("i", intT()), ic(-2)).as<DAE::BINARY>().op.as<DAE::POW>().ty.is<DAE::T_REAL>());
}

TEST(ExpressionArithTest, IntegerFolding) {
  using expressionSimplify::safeIntOp;
  using Values::intRealOp;
  auto show = [](const Values::value& v) { return Values::show_value(v); };
  EXPECT_EQ(show(safeIntOp(intRealOp::DIVOP, 7, 2)), "(Values.REAL 3.5)");
  EXPECT_EQ(show(safeIntOp(intRealOp::DIVOP, 1, 0)), "(Values.REAL infinity)");
  EXPECT_EQ(show(safeIntOp(intRealOp::ADDOP, INT64_MAX, 1)), "(Values.INTEGER -9223372036854775808L)");
  EXPECT_EQ(show(safeIntOp(intRealOp::MULOP, std::int64_t{1} << 32, std::int64_t{1} << 32)), "(Values.INTEGER 0L)");
  EXPECT_EQ(show(safeIntOp(intRealOp::POWOP, 2, 10)), "(Values.INTEGER 1024L)");
  EXPECT_EQ(show(safeIntOp(intRealOp::POWOP, 2, -1)), "(Values.REAL 0.5)");
  EXPECT_EQ(show(safeIntOp(intRealOp::POWOP, 0, 0)), "(Values.INTEGER 1L)");
  auto err = [](std::int64_t a, std::int64_t b) {
    try {
      safeIntOp(intRealOp::POWOP, a, b);
    } catch (const Error::ErrorMessage& e) {
      return e.tokens.head();
    }
    return std::string("no error");
  };
  EXPECT_EQ(err(2, 62), "Failed attempt to compute integer result of 2 ^ 62 in floating point arithmetic.");
  EXPECT_EQ(err(10, 20), "Integer overflow in simplification of constant expression: 10 ^ 20 = 1e+20");
  EXPECT_EQ(err(-2, 63), "Failed attempt to compute integer result of -2 ^ 63 in floating point arithmetic.");
  EXPECT_TRUE(isEventTriggeringFunctionExp(call("floor", {x})));
  EXPECT_FALSE(isEventTriggeringFunctionExp(call("sin", {x})));
}

TEST(ExpressionArithTest, ReciprocalsSumsAndProducts) {
  EXPECT_EQ(str(*inverseFactor(x)), "1 / x");
  EXPECT_FALSE(inverseFactor(cref("s", DAE::T_STRING{})));
  EXPECT_FALSE(inverseFactor(ic(0)));
  EXPECT_EQ(str(*inverseFactor(div(ic(0), x))), "1 / (0 / x)");
  DAE::exp m1 = ic(-1);
  EXPECT_TRUE(reciprocal(m1).same(m1));
  EXPECT_EQ(str(reciprocal(ic(2))), "2 ^ -1");
  EXPECT_FALSE(reciprocalSafe(false, x));
  EXPECT_TRUE(reciprocalSafe(false, pw(x, ic(-2))));
  EXPECT_TRUE(reciprocalSafe(false, pw(x, ic(0))));
  EXPECT_FALSE(reciprocalSafe(false, pw(x, ic(2))));
  EXPECT_EQ(str(*reciprocalSafe(true, x)), "x ^ -1");
  EXPECT_FALSE(reciprocalSafe(true, ic(0)));
  EXPECT_EQ(str(makeSum({})), "0");
  EXPECT_TRUE(makeSum({a}).same(a));
  EXPECT_EQ(str(makeSum({a, b, x})), "a + (b + x)");
  EXPECT_EQ(str(makeProduct({})), "1");
  EXPECT_EQ(str(makeProduct({x, ic(0)})), "0");
  EXPECT_TRUE(makeProduct({x, rc(0.0)}).is<DAE::RCONST>());
  EXPECT_TRUE(makeProduct({rc(0.0), ic(0)}).is<DAE::ICONST>());
  EXPECT_EQ(detail([] { makeProduct({x, div(a, ic(0))}); }), "Division by zero.");
  std::vector<std::string> terms;
  for (const DAE::exp& t : collectTerms(false, add(sub(a, b), x))) terms.push_back(str(t));
  EXPECT_EQ(terms, (std::vector<std::string>{"a", "-b", "x"}));
  EXPECT_EQ(collectTerms(false, sub(add(ic(0), a), ic(0))).size(), 1u);
  std::vector<std::string> factors;
  for (const DAE::exp& f : collectFactors(false, div(mul(a, b), x))) factors.push_back(str(f));
  EXPECT_EQ(factors, (std::vector<std::string>{"x ^ -1", "b", "a"}));
  factors.clear();
  for (const DAE::exp& f : collectFactors(false, neg(a))) factors.push_back(str(f));
  EXPECT_EQ(factors, (std::vector<std::string>{"a", "-1"}));
  EXPECT_FALSE(quotient(mul(a, b)));
  EXPECT_EQ(str(quotient(mul(a, div(b, x)))->first), "a * b");
  EXPECT_EQ(str(quotient(mul(div(a, x), b))->first), "b * a");
  EXPECT_EQ(str(expLn(x)), "log(x)");
}

TEST(ExpressionArithTest, ConstantFoldingTable) {
  using expressionSimplify::simplifyBinaryConst;
  DAE::operator_ ADD = DAE::ADD{realT()}, SUB = DAE::SUB{realT()}, DIV = DAE::DIV{realT()}, POW = DAE::POW{realT()};
  struct Case {
    DAE::operator_ op;
    DAE::exp a, b;
    std::string result;
  } cases[] = {
      {DIV, ic(7), ic(2), "3.5"},
      {ADD, ic(2), rc(0.5), "2.5"},
      {POW, rc(0.5), ic(2), "0.25"},
      {ADD, sc("ab"), sc("cd"), "\"abcd\""},
      // A division by zero or an overflow of finite operands is not folded.
      {DIV, rc(1.0), rc(0.0), "does not apply"},
      {DIV, rc(0.0), rc(0.0), "does not apply"},
      {DIV, ic(1), ic(0), "does not apply"},
      {POW, ic(0), ic(-1), "does not apply"},
      {POW, rc(10.0), rc(400.0), "does not apply"},
  };
  for (const Case& c : cases) {
    auto r = simplifyBinaryConst(c.op, c.a, c.b);
    EXPECT_EQ(r ? str(*r) : "does not apply", c.result) << str(c.a) << DAEDump::dumpOperatorString(c.op) << str(c.b);
  }
  auto err = [&](DAE::operator_ op, DAE::exp a, DAE::exp b) {
    try {
      simplifyBinaryConst(op, a, b);
    } catch (const Error::ErrorMessage& e) {
      return e.tokens.tail().head();
    }
    return std::string("no error");
  };
  EXPECT_EQ(err(SUB, sc("ab"), sc("cd")), "Unexpected binary string expression: (\"ab\")  SUB  (\"cd\")");
  EXPECT_EQ(err(ADD, sc("a"), ic(1)),
            "Encountered constant binary expression with unexpected operand types: (\"a\")  ADD  (1)");
  EXPECT_THROW(simplifyBinaryConst(DAE::ADD_ARR{realT()}, ic(1), ic(2)), KernelFailure);
}

TEST(ExpressionArithTest, CrossSkewFillAndTernaryLogic) {
  using namespace expressionSimplify;
  auto strs = [](const List<DAE::exp>& l) {
    std::string r;
    for (const auto& e : l) r += (r.empty() ? "" : ", ") + str(e);
    return r;
  };
  EXPECT_EQ(strs(*elabBuiltinCross2({ic(1), ic(0), ic(0)}, {ic(0), ic(1), ic(0)})), "0, 0, 1");
  EXPECT_FALSE(elabBuiltinCross2({ic(1), ic(0)}, {ic(0), ic(1), ic(0)}));
  EXPECT_FALSE(elabBuiltinSkew2({a, b, x, y}));
  DAE::exp c = cref("c");
  std::vector<List<DAE::exp>> rows = elabBuiltinSkew2({a, b, c})->toVector();
  EXPECT_EQ(strs(rows[0]) + "; " + strs(rows[1]) + "; " + strs(rows[2]), "0.0, -c, b; c, 0.0, -a; -b, a, 0.0");
  DAE::exp i = cref("i", intT());
  EXPECT_TRUE(elabBuiltinSkew2({i, i, i})->head().head().is<DAE::ICONST>());
  auto [f0, p0] = elabBuiltinFill2(x, realT(), {ic(0)}, DAE::const_::C_CONST, Absyn::info{});
  EXPECT_TRUE(f0.as<DAE::ARRAY>().array.empty());
  auto [f23, p23] = elabBuiltinFill2(x, realT(), {ic(2), ic(3)}, DAE::const_::C_CONST, Absyn::info{});
  EXPECT_EQ(str(f23), "{{x, x, x}, {x, x, x}}");
  EXPECT_EQ(DAEDump::types_unparseType(p23.as<DAE::PROP>().type_), "Real[2, 3]");
  auto fillError = [](std::vector<DAE::exp> dims) {
    try {
      elabBuiltinFill2(cref("x"), realT(), List<DAE::exp>::fromVector(dims), DAE::const_::C_CONST, Absyn::info{});
    } catch (const Error::ErrorMessageInfo& e) {
      return e.tokens.toVector().back();
    }
    return std::string("no error");
  };
  EXPECT_EQ(fillError({ic(-1), cref("n", intT())}), "Calling function 'fill' with negative dimension '-1'");
  EXPECT_EQ(fillError({cref("n", intT()), ic(-1)}), "Expected integer.");
  EXPECT_EQ(fillError({}), "Out of values.");
  EXPECT_EQ(str(makeNestedReduction("max", realT(), call("max", {a, b}), c)), "max(c, max(a, b))");
  EXPECT_EQ(ternaryConjunction(false, std::nullopt), std::nullopt);
  EXPECT_EQ(ternaryDisjunction(true, std::nullopt), std::nullopt);
  EXPECT_EQ(ternaryConjunction(true, false), false);
  EXPECT_EQ(ternaryDisjunction(false, true), true);
}

TEST(ExpressionArithTest, TwoNestedBinariesTable) {
  auto two = [](const DAE::exp& e) -> std::string {
    const DAE::BINARY& o = e.as<DAE::BINARY>();
    const DAE::BINARY& l = o.exp1.as<DAE::BINARY>();
    const DAE::BINARY& r = o.exp2.as<DAE::BINARY>();
    using ExpressionCompare::expEqual;
    auto res = expressionSimplify::simplifyTwoBinaryExpressions(
        l.exp1, l.op, l.exp2, o.op, r.exp1, r.op, r.exp2, expEqual(l.exp1, r.exp1), expEqual(l.exp1, r.exp2),
        expEqual(l.exp2, r.exp1), expEqual(l.exp2, r.exp2), isConstValue(l.exp1), isConstValue(l.exp2),
        ExpressionCompare::operatorEqual(l.op, r.op));
    return res ? str(*res) : "does not apply";
  };
  DAE::exp z = cref("z"), p = cref("p"), q = cref("q"), r = cref("r"), s = cref("s"), t = cref("t"), u = cref("u");
  DAE::exp A = cref("A"), B = cref("B");
  struct Case {
    DAE::exp e;
    std::string result;
  } cases[] = {
      {add(mul(x, y), mul(x, z)), "x * (y + z)"},
      {add(mul(y, x), mul(z, x)), "x * (y + z)"},
      {sub(mul(x, y), mul(x, z)), "x * (y - z)"},
      {sub(mul(y, x), mul(z, x)), "(y - z) * x"},
      {sub(mul(y, rc(2)), mul(z, rc(2))), "does not apply"},
      {div(pw(x, A), pw(x, B)), "x ^ (A - B)"},
      {mul(pw(x, A), pw(y, A)), "(x * y) ^ A"},
      {div(pw(x, A), pw(y, B)), "does not apply"},
      {add(div(x, y), div(z, y)), "(x + z) / y"},
      {add(mul(x, y), div(x, z)), "(y + 1.0 / z) * x"},
      {add(div(x, y), mul(x, z)), "(1.0 / y + z) * x"},
      {add(mul(div(p, q), r), div(mul(s, t), q)), "(p * r + s * t) / q"},
      {sub(mul(div(p, q), r), mul(div(s, q), u)), "(p * r - s * u) / q"},
  };
  for (const Case& c : cases) EXPECT_EQ(two(c.e), c.result) << str(c.e);
}
