#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <optional>

#include "Back/ErrorExt.h"
#include "Back/ExpressionCompare.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionSimplify.h"
#include "Util/LargeStack.h"

using namespace DAETest;
using namespace Expression;
using namespace Expression::expressionSimplify;

namespace {

DAE::type_ arr(DAE::type_ el, std::int64_t n) { return DAE::T_ARRAY{el, DAE::DIM_INTEGER{n}, {}}; }
DAE::exp neg(DAE::exp x) { return DAE::UNARY{DAE::UMINUS{realT()}, x}; }
DAE::exp mul(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::MUL{realT()}, b}; }
DAE::exp sub(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::SUB{realT()}, b}; }
DAE::exp div(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::DIV{realT()}, b}; }
DAE::exp pow(DAE::exp a, DAE::exp b) { return DAE::BINARY{a, DAE::POW{realT()}, b}; }
DAE::exp lnot(DAE::exp x, DAE::type_ t = boolT()) { return DAE::LUNARY{DAE::NOT{t}, x}; }
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }

const DAE::exp x = cref("x"), y = cref("y"), z = cref("z"), p = cref("p"), q = cref("q"), r = cref("r"), s = cref("s"),
               m = cref("m"), c = cref("c", boolT());

// The text of the rule list's result, or "-" when no rule applies.
std::string rules(const DAE::exp& e) {
  const DAE::BINARY& b = e.as<DAE::BINARY>();
  std::optional<DAE::exp> res = simplifyBinary2(b.op, b.exp1, b.exp2, isConstValue(b.exp1), isConstValue(b.exp2));
  return res ? str(*res) : "-";
}

class ExpressionSimplifyTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::reset(); }
  void TearDown() override { ErrorExt::reset(); }
};

}  // namespace

TEST_F(ExpressionSimplifyTest, FixpointKeepsUnchangedTreesAndCountsPasses) {
  // Nothing to do: the very same tree, unchanged flag, no message.
  DAE::exp e = add(mul(x, y), call("sin", {z}));
  auto [r1, changed1] = simplify1(e);
  EXPECT_TRUE(r1.same(e));
  EXPECT_FALSE(changed1);
  DAE::exp k = ic(3);
  EXPECT_TRUE(simplify1(k).first.same(k));
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);

  // The outer node becomes simplifiable only after its operands are folded.
  DAE::exp folded = div(mul(add(ic(1), ic(2), intT()), x), add(ic(2), ic(1), intT()));
  auto [r2, changed2] = simplify1(folded);
  EXPECT_TRUE(changed2);
  EXPECT_TRUE(r2.same(x));

  // Untouched subtrees are shared with the result.
  DAE::exp big = mul(x, y);
  DAE::exp e3 = add(big, add(ic(1), ic(2), intT()));
  DAE::exp r3 = simplify1(e3).first;
  ASSERT_TRUE(r3.is<DAE::BINARY>());
  EXPECT_TRUE(r3.as<DAE::BINARY>().exp1.same(big));
}

TEST_F(ExpressionSimplifyTest, SpentBudgetQueuesOneWarning) {
  // A pass run with budget 0 is the last one and warns with both texts.
  auto [changed, r] = simplify1FixP(0, false, add(ic(3), ic(4), intT()));
  EXPECT_FALSE(changed);
  EXPECT_EQ(str(r), "7");
  ASSERT_EQ(ErrorExt::getNumMessages(), 1);
  ErrorExt::queuedMessage msg = ErrorExt::popMessageSingle();
  EXPECT_EQ(ErrorExt::getErrorId(msg), 209);
  EXPECT_EQ(ErrorExt::getTokens(msg).head(), "3 + 4");
  EXPECT_EQ(ErrorExt::getTokens(msg).tail().head(), "7");
  // Settling exactly in the last pass still warns, with equal texts.
  auto [changed2, r2] = simplify1FixP(0, true, x);
  EXPECT_TRUE(changed2);
  EXPECT_TRUE(r2.same(x));
  ASSERT_EQ(ErrorExt::getNumMessages(), 1);
  msg = ErrorExt::popMessageSingle();
  EXPECT_EQ(ErrorExt::getTokens(msg).head(), ErrorExt::getTokens(msg).tail().head());
}

TEST_F(ExpressionSimplifyTest, StepDispatch) {
  // Literals and aggregates come back as the very same node.
  for (const DAE::exp& e : std::vector<DAE::exp>{ic(1), rc(2.0), sc("s"), bc(true),
                                                 DAE::ARRAY{arr(realT(), 2), {ic(1), add(ic(1), ic(2), intT())}},
                                                 DAE::RANGE{intT(), ic(1), std::nullopt, ic(3)}, DAE::TUPLE{{x, y}}}) {
    EXPECT_TRUE(simplifyWork(e).same(e)) << str(e);
  }
  // Component access of a record literal and of a reference.
  DAE::exp rec = DAE::RECORD{id("R"), {ic(1), ic(2), ic(3)}, {"a", "b", "b"}, realT()};
  auto member = [&](const DAE::exp& of, const std::string& n) {
    return DAE::exp(DAE::EXP_REF{DAE::expression_ref{of, n, intT()}});
  };
  EXPECT_EQ(str(simplifyWork(member(rec, "b"))), "2");
  DAE::exp missing = member(rec, "c");
  EXPECT_TRUE(simplifyWork(missing).same(missing));
  EXPECT_EQ(str(simplifyWork(member(x, "v"))), "x.v");
  // noEvent of a relation or of an event-triggering call stays.
  for (const DAE::exp& e :
       std::vector<DAE::exp>{DAE::NOEVENT{DAE::RELATION{x, DAE::LESS{realT()}, y}}, DAE::NOEVENT{call("floor", {x})}})
    EXPECT_TRUE(simplifyWork(e).same(e));
  // A built-in call with literal arguments is folded; one outside its domain is not.
  EXPECT_EQ(str(simplifyWork(call("abs", {ic(-3)}))), "3");
  DAE::exp sq = call("sqrt", {rc(-1.0)}), lg = call("log", {rc(0.0)});
  EXPECT_TRUE(simplifyWork(sq).same(sq));
  EXPECT_TRUE(simplifyWork(lg).same(lg));
}

TEST_F(ExpressionSimplifyTest, IfExpressionRules) {
  DAE::exp cmp = DAE::RELATION{x, DAE::LESS{realT()}, y};
  struct Case {
    DAE::exp e;
    const char* result;
  } cases[] = {
      {DAE::IFEXP{bc(true), x, y}, "x"},
      {DAE::IFEXP{lnot(bc(true)), x, y}, "y"},
      {DAE::IFEXP{c, bc(false), bc(true)}, "not c"},
      {DAE::IFEXP{c, bc(true), bc(false)}, "c"},
      {DAE::IFEXP{c, bc(true), bc(true)}, "true"},
      {DAE::IFEXP{c, add(x, y), add(x, y)}, "x + y"},
      {DAE::IFEXP{lnot(lnot(cmp)), x, y}, "if x < y then x else y"},
  };
  for (const Case& k : cases) EXPECT_EQ(str(simplifyWork(k.e)), k.result) << str(k.e);
  DAE::exp boxed = simplifyWork(DAE::IFEXP{c, DAE::BOX{x}, DAE::BOX{y}});
  ASSERT_TRUE(boxed.is<DAE::BOX>());
  EXPECT_TRUE(boxed.as<DAE::BOX>().exp_.is<DAE::IFEXP>());
  DAE::exp keep = DAE::IFEXP{cmp, x, y};
  EXPECT_TRUE(simplifyWork(keep).same(keep));
}

TEST_F(ExpressionSimplifyTest, UnaryRules) {
  const std::int64_t mn = std::numeric_limits<std::int64_t>::min();
  DAE::type_ v2 = arr(realT(), 2);
  auto negA = [&](DAE::exp e) { return DAE::exp(DAE::UNARY{DAE::UMINUS_ARR{v2}, e}); };
  auto bin = [](DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::exp(DAE::BINARY{a, op, b}); };
  DAE::exp u = cref("u", v2), w = cref("w", v2);
  struct Case {
    DAE::exp e;
    const char* result;  // "=" when the node comes back unchanged
  } cases[] = {
      {lnot(bc(true)), "false"},
      {lnot(lnot(c)), "c"},
      {lnot(bc(true), arr(boolT(), 2)), "="},
      {neg(ic(5)), "-5"},
      {neg(ic(mn)), "-9223372036854775808"},
      {neg(rc(2.5)), "-2.5"},
      {neg(mul(x, y)), "(-x) * y"},
      {neg(div(x, y)), "(-x) / y"},
      {neg(sub(x, y)), "y - x"},
      {neg(neg(x)), "x"},
      {neg(add(x, y)), "-x - y"},
      {neg(add(ic(2), y)), "-2 - y"},
      {neg(call("semiLinear", {neg(x), y, z})), "semiLinear(x, z, y)"},
      {neg(call("semiLinear", {x, y, z})), "="},
      {neg(DAE::CALL{Absyn::QUALIFIED{"M", Absyn::IDENT{"semiLinear"}}, {neg(x), y, z}, attrs()}), "="},
      {negA(bin(u, DAE::ADD_ARR{v2}, w)), "-u + (-w)"},
      {negA(bin(u, DAE::SUB_ARR{v2}, w)), "w - u"},
      {negA(negA(u)), "u"},
      {negA(DAE::ARRAY{v2, {ic(1), x}}), "{-1, -x}"},
      {DAE::UNARY{DAE::ADD{realT()}, x}, "="},
  };
  for (const Case& k : cases) {
    DAE::exp res = simplifyWork(k.e);
    if (std::string(k.result) == "=")
      EXPECT_TRUE(res.same(k.e)) << str(k.e) << " gave " << str(res);
    else
      EXPECT_EQ(str(res), k.result) << str(k.e);
  }
  DAE::exp negZero = simplifyWork(neg(rc(0.0)));
  ASSERT_TRUE(negZero.is<DAE::RCONST>());
  EXPECT_TRUE(std::signbit(negZero.as<DAE::RCONST>().real));
  DAE::exp empty = DAE::ARRAY{arr(realT(), 0), {}};
  EXPECT_TRUE(simplifyWork(negA(empty)).same(empty));
}

TEST_F(ExpressionSimplifyTest, BinaryRulesOneToTwentyOne) {
  DAE::exp e0 = DAE::ARRAY{arr(realT(), 0), {}};
  auto arrOp = [&](DAE::operator_ op) { return DAE::exp(DAE::BINARY{e0, op, DAE::ARRAY{arr(realT(), 0), {}}}); };
  DAE::exp absx = call("abs", {x}), absy = call("abs", {y});
  struct Case {
    DAE::exp e;
    const char* result;  // "-": no rule applies
  } cases[] = {
      {add(ic(3), ic(4), intT()), "7"},
      {div(ic(7), ic(2)), "3.5"},
      {div(rc(1.0), rc(0.0)), "-"},
      {add(DAE::TCONST{true}, ic(1)), "-"},
      {arrOp(DAE::MUL_SCALAR_PRODUCT{realT()}), "-"},
      {div(q, pow(x, neg(y))), "q * x ^ y"},
      {div(q, pow(x, rc(-2.0))), "q * x ^ 2.0"},
      {div(q, pow(x, rc(-0.0))), "-"},
      {div(q, pow(x, ic(-2))), "-"},
      {div(add(mul(p, m), q), m), "p + q / m"},
      {div(sub(mul(p, m), q), m), "p - q / m"},
      {div(add(p, mul(s, m)), m), "p / m + s"},
      {div(sub(mul(p, mul(r, m)), s), m), "p * r - s / m"},
      {mul(absx, absy), "abs(x * y)"},
      {div(absx, absy), "abs(x / y)"},
      {add(absx, absy), "-"},
      {div(q, call("exp", {x})), "q * exp(-x)"},
      {mul(call("exp", {x}), call("exp", {y})), "exp(x + y)"},
      {mul(call("exp", {rc(2.0)}), call("exp", {x})), "-"},
      {div(add(x, ic(4)), rc(2.0)), "0.5 * x + 2.0"},
      {div(add(x, y), rc(2.0)), "0.5 * x + 0.5 * y"},
      {div(add(x, y), rc(3.0)), "-"},
      {div(p, div(q, r)), "p * r / q"},
      {div(div(p, q), r), "p / (q * r)"},
      {div(x, mul(y, x)), "1.0 / y"},
      {div(x, mul(x, y)), "1.0 / y"},
      {div(mul(x, y), x), "y"},
      {div(mul(x, y), y), "x"},
      {div(mul(neg(x), y), x), "-y"},
      // A zero divisor is never cancelled away.
      {div(mul(x, rc(0.0)), rc(0.0)), "-"},
      {div(add(x, ic(4)), rc(0.0)), "-"},
  };
  for (const Case& k : cases) EXPECT_EQ(rules(k.e), k.result) << str(k.e);
  // Zero-length operands: the left operand itself, the empty array for a
  // scalar-array operation, and no rule for a product with an empty right factor.
  {
    DAE::type_ m20 = DAE::T_ARRAY{arr(realT(), 0), DAE::DIM_INTEGER{2}, {}};
    DAE::exp a20 = cref("A", m20), b0 = DAE::MATRIX{DAE::T_ARRAY{arr(realT(), 3), DAE::DIM_INTEGER{0}, {}}, 0, {}};
    std::optional<DAE::exp> s = simplifyBinary2(DAE::SUB_SCALAR_ARRAY{arr(realT(), 0)}, x, e0, false, true);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->same(e0));
    std::optional<DAE::exp> d = simplifyBinary2(DAE::DIV_SCALAR_ARRAY{arr(realT(), 0)}, x, e0, false, true);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->same(e0));
    EXPECT_FALSE(simplifyBinary2(DAE::MUL_MATRIX_PRODUCT{realT()}, a20, b0, false, true));
  }
  // Integer division by zero and an overflowing product are not folded.
  EXPECT_EQ(rules(DAE::BINARY{ic(1), DAE::DIV{intT()}, ic(0)}), "-");
  EXPECT_EQ(rules(mul(rc(1e300), rc(2e300))), "-");
  EXPECT_EQ(str(simplify1(mul(rc(1e300), rc(1e300))).first), "1e+300 ^ 2");
  // Rule 3 gives the left operand itself.
  DAE::exp ea = arrOp(DAE::ADD_ARR{arr(realT(), 0)});
  std::optional<DAE::exp> r3 = simplifyBinary2(ea.as<DAE::BINARY>().op, e0, ea.as<DAE::BINARY>().exp2, true, true);
  ASSERT_TRUE(r3);
  EXPECT_TRUE(r3->same(e0));
  // Nothing applies: the node itself.
  DAE::exp plain = mul(x, y);
  EXPECT_TRUE(simplifyBinary(plain, DAE::MUL{realT()}, x, y).same(plain));
}

TEST_F(ExpressionSimplifyTest, BinaryRulesForDifferencesQuotientsSquaresAndNegations) {
  DAE::exp n = cref("n", intT());
  auto isub = [](DAE::exp a, DAE::exp b) { return DAE::exp(DAE::BINARY{a, DAE::SUB{intT()}, b}); };
  auto idiv = [](DAE::exp a, DAE::exp b) { return DAE::exp(DAE::BINARY{a, DAE::DIV{intT()}, b}); };
  struct Case {
    DAE::exp e;
    const char* result;  // "-": no rule applies
  } cases[] = {
      {div(mul(neg(x), y), y), "-x"},
      {div(mul(x, y), neg(y)), "-x"},
      {div(mul(x, y), neg(x)), "-y"},
      {sub(ic(0), x), "-x"},
      {sub(x, rc(0.0)), "x"},
      {sub(x, x), "0.0"},
      {isub(n, n), "0"},
      {add(x, x), "2 * x"},
      {add(n, n, intT()), "-"},
      {sub(x, neg(y)), "x + y"},
      {sub(x, mul(neg(y), z)), "x + y * z"},
      {sub(x, div(neg(y), z)), "-"},
      {div(ic(0), x), "0"},
      {div(x, ic(1)), "x"},
      {div(x, rc(1.0)), "x"},
      {div(x, ic(-1)), "-x"},
      {div(x, rc(-1.0)), "-x"},
      {div(x, neg(ic(1))), "(-x) / 1"},
      {div(x, x), "1.0"},
      {idiv(n, n), "1"},
      {mul(x, x), "x ^ 2"},
      {div(x, rc(4.0)), "0.25 * x"},
      {div(x, rc(0.5)), "2.0 * x"},
      {div(x, rc(-8.0)), "-0.125 * x"},
      {div(x, rc(10.0)), "0.1 * x"},
      {div(x, rc(3.0)), "-"},
      {div(x, rc(0.3)), "-"},
      {div(x, rc(-0.0)), "-"},
      {div(x, ic(4)), "-"},
      {div(x, mul(rc(4.0), y)), "0.25 * x / y"},
      {div(x, mul(y, rc(4.0))), "-"},
      {div(neg(x), neg(y)), "x / y"},
      {mul(neg(x), sub(y, z)), "x * (z - y)"},
      {div(neg(x), sub(y, z)), "x / (z - y)"},
      {mul(x, sub(neg(y), z)), "(-x) * (y + z)"},
      {div(x, sub(neg(y), z)), "(-x) / (y + z)"},
      {div(x, neg(y)), "(-x) / y"},
      // A zero divisor, literal or negated, is left alone.
      {div(x, neg(rc(0.0))), "-"},
      {div(neg(x), neg(rc(0.0))), "-"},
  };
  for (const Case& k : cases) EXPECT_EQ(rules(k.e), k.result) << str(k.e);
}

TEST_F(ExpressionSimplifyTest, BinaryRulesForPowersConditionalsAndCommonFactors) {
  DAE::exp n = cref("n", intT());
  auto isub = [](DAE::exp a, DAE::exp b) { return DAE::exp(DAE::BINARY{a, DAE::SUB{intT()}, b}); };
  auto ipow = [](DAE::exp a, DAE::exp b) { return DAE::exp(DAE::BINARY{a, DAE::POW{intT()}, b}); };
  auto ife = [](DAE::exp cnd, DAE::exp a, DAE::exp b) { return DAE::exp(DAE::IFEXP{cnd, a, b}); };
  struct Case {
    DAE::exp e;
    const char* result;  // "-": no rule applies
  } cases[] = {
      {div(mul(x, rc(6.0)), rc(3.0)), "2.0 * x"},
      {div(mul(rc(6.0), x), rc(3.0)), "2.0 * x"},
      {div(mul(x, y), rc(3.0)), "-"},
      {div(x, call("sqrt", {x})), "sqrt(x)"},
      {div(pow(x, y), x), "x ^ (y - 1.0)"},
      {div(ipow(n, z), n), "n ^ (z - 1)"},
      {div(mul(pow(x, y), z), x), "x ^ (y - 1.0) * z"},
      {div(x, pow(x, y)), "x ^ (1.0 - y)"},
      {add(ife(c, x, y), ife(c, z, p)), "if c then x + z else y + p"},
      {DAE::BINARY{ife(c, x, y), DAE::POW{realT()}, ife(c, z, p)}, "if c then x ^ z else y ^ p"},
      {add(ife(c, x, y), ife(lnot(c), z, p)), "-"},
      {sub(mul(neg(x), p), mul(x, q)), "(-x) * (p + q)"},
      {sub(div(neg(x), p), div(x, q)), "(-x) * (1 / p + 1 / q)"},
      {sub(mul(neg(x), p), div(x, q)), "-"},
      {add(mul(x, mul(p, q)), mul(y, mul(p, s))), "p * (x * q + y * s)"},
      {sub(mul(x, p), mul(y, div(p, s))), "p * (x - y / s)"},
      {add(mul(x, mul(p, q)), mul(y, p)), "p * (x * q + y)"},
      {add(mul(x, mul(p, q)), mul(p, y)), "p * (x * q + y)"},
      {div(call("sin", {x}), call("cos", {x})), "tan(x)"},
      {div(call("sin", {x}), call("cos", {y})), "-"},
      {div(call("tan", {x}), call("sin", {x})), "1.0 / cos(x)"},
      {mul(call("cos", {x}), call("tan", {x})), "sin(x)"},
      {div(y, call("tan", {x})), "y * (cos(x) / sin(x))"},
      {div(call("sinh", {x}), call("cosh", {x})), "tanh(x)"},
      {div(y, call("tanh", {x})), "y * (cosh(x) / sinh(x))"},
      {div(call("tanh", {x}), call("sinh", {x})), "1.0 / cosh(x)"},
      {mul(call("cosh", {x}), call("tanh", {x})), "sinh(x)"},
      {mul(x, neg(y)), "(-x) * y"},
      {add(DAE::RANGE{intT(), ic(1), std::nullopt, ic(3)}, ic(2), intT()), "3:5"},
      {add(ic(2), DAE::RANGE{intT(), ic(1), ic(2), n}, intT()), "3:2:2 + n"},
      {isub(DAE::RANGE{intT(), n, std::nullopt, ic(3)}, ic(1)), "n - 1:2"},
      {isub(ic(1), DAE::RANGE{intT(), ic(1), std::nullopt, ic(3)}), "-"},
      {add(call("smooth", {ic(1), x}), call("smooth", {ic(1), y})), "smooth(1, x + y)"},
      {mul(call("smooth", {ic(0), x}), call("smooth", {ic(0), y})), "smooth(0, x * y)"},
      {add(call("smooth", {ic(1), x}), call("smooth", {ic(2), y})), "-"},
      {div(call("smooth", {ic(1), x}), call("smooth", {ic(1), y})), "-"},
      {add(call("smooth", {x, x}), call("smooth", {x, y})), "-"},
      {add(ic(3), ife(c, ic(1), n), intT()), "if c then 4 else 3 + n"},
      {isub(ife(c, ic(1), ic(2)), ic(3)), "if c then -2 else -1"},
      {add(x, ife(c, rc(0.0), y)), "-"},
      {mul(x, ife(c, ic(1), ic(2))), "-"},
      {add(ife(c, ic(1), x), ife(lnot(c), ic(2), y), intT()),
       "if not c then if c then 3 else x + 2 else (if c then 1 else x) + y"},
  };
  for (const Case& k : cases) EXPECT_EQ(rules(k.e), k.result) << str(k.e);
}

TEST_F(ExpressionSimplifyTest, CommutativeRules) {
  DAE::exp n = cref("n", intT());
  auto sq = [](DAE::exp f) { return pow(f, ic(2)); };
  auto ipow = [](DAE::exp a, DAE::exp b) { return DAE::exp(DAE::BINARY{a, DAE::POW{intT()}, b}); };
  DAE::exp sinx = call("sin", {x}), cosx = call("cos", {x});
  struct Case {
    DAE::exp e;
    const char* result;  // "-": neither operand order gives a result
  } cases[] = {
      {add(sq(sinx), sq(cosx)), "1.0"},
      {add(sq(cosx), pow(sinx, rc(2.0))), "1.0"},
      {add(sq(sinx), sq(call("cos", {y}))), "-"},
      {add(ipow(sinx, ic(2)), sq(cosx)), "-"},
      {add(x, neg(y)), "x - y"},
      {add(neg(y), x), "x - y"},
      {add(x, mul(neg(y), z)), "x - y * z"},
      {add(x, div(neg(y), z)), "x - y / z"},
      {add(ic(0), x), "x"},
      {add(x, rc(0.0)), "x"},
      {add(x, y), "-"},
      {add(ic(0), neg(y)), "0 - y"},
      {add(ic(2), mul(x, ic(2))), "2 * (1 + x)"},
      {add(ic(2), mul(ic(2), x)), "-"},
      {add(x, mul(x, y)), "x * (1 + y)"},
      {mul(x, ic(0)), "0"},
      {mul(rc(0.0), x), "0.0"},
      {mul(x, ic(1)), "x"},
      {mul(rc(1.0), x), "x"},
      {mul(x, ic(-1)), "-x"},
      {mul(ic(1), div(p, q)), "p / q"},
      {mul(mul(p, q), p), "q * p ^ 2"},
      {mul(p, mul(r, p)), "r * p ^ 2"},
      {mul(call("sqrt", {x}), x), "x ^ 1.5"},
      {mul(call("sqrt", {x}), pow(x, n)), "x ^ (n + 0.5)"},
      {mul(rc(2.0), mul(rc(3.0), y)), "6.0 * y"},
      {mul(rc(2.0), mul(y, rc(3.0))), "6.0 * y"},
      {mul(rc(2.0), DAE::BINARY{ic(3), DAE::MUL{intT()}, y}), "-"},
      {mul(rc(1e300), mul(rc(1e10), y)), "-"},
      {mul(x, pow(x, n)), "x ^ (1.0 + n)"},
      {mul(n, ipow(n, z)), "n ^ (1 + z)"},
      {mul(sinx, cosx), "0.5 * sin(2.0 * x)"},
      {mul(cosx, sinx), "0.5 * sin(2.0 * x)"},
      {div(call("abs", {x}), x), "sign(x)"},
      {div(x, call("abs", {x})), "sign(x)"},
      {sub(x, y), "-"},
      {pow(x, y), "-"},
      {mul(DAE::CALL{Absyn::QUALIFIED{"M", Absyn::IDENT{"sin"}}, {x}, attrs()}, cosx), "-"},
  };
  for (const Case& k : cases) {
    const DAE::BINARY& b = k.e.as<DAE::BINARY>();
    std::optional<DAE::exp> res = simplifyBinaryCommutative(b.op, b.exp1, b.exp2);
    EXPECT_EQ(res ? str(*res) : "-", k.result) << str(k.e);
  }
}

TEST_F(ExpressionSimplifyTest, DriverEntries) {
  auto [e, changed] = condsimplify(false, add(ic(1), ic(2), intT()));
  EXPECT_FALSE(changed);
  EXPECT_EQ(str(e), "1 + 2");
  EXPECT_EQ(str(condsimplify(true, add(ic(1), ic(2), intT())).first), "3");
  EXPECT_EQ(str(Expression::simplify(div(mul(x, y), x))), "y");
  List<DAE::exp> l = simplifyList({add(ic(1), ic(2), intT()), x});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(str(l.head()), "3");
  EXPECT_TRUE(l.tail().head().same(x));
}

TEST_F(ExpressionSimplifyTest, ArraySubscripts) {
  DAE::type_ i3 = arr(intT(), 3), r2 = arr(realT(), 2), r22 = DAE::T_ARRAY{r2, DAE::DIM_INTEGER{2}, {}};
  DAE::exp v123 = DAE::ARRAY{i3, {ic(1), ic(2), ic(3)}}, v456 = DAE::ARRAY{i3, {ic(4), ic(5), ic(6)}};
  DAE::exp m = DAE::MATRIX{r22, 2, List<List<DAE::exp>>{List<DAE::exp>{x, y}, List<DAE::exp>{z, p}}};
  DAE::exp v = cref("v", r2), w = cref("w", r2);
  auto asub = [](DAE::exp e, std::vector<DAE::exp> s) { return DAE::exp(DAE::ASUB{e, List<DAE::exp>::fromVector(s)}); };
  auto bin = [](DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::exp(DAE::BINARY{a, op, b}); };
  struct Case {
    DAE::exp e;
    const char* result;  // "=" when the node stays
  } cases[] = {
      {asub(v123, {ic(2)}), "2"},
      {asub(v123, {ic(4)}), "="},
      {asub(v123, {ic(0)}), "="},
      {asub(DAE::RANGE{intT(), ic(1), std::nullopt, ic(5)}, {ic(3)}), "3"},
      {asub(DAE::RANGE{intT(), ic(1), std::nullopt, ic(5)}, {ic(7)}), "="},
      {asub(DAE::RANGE{intT(), ic(1), ic(2), ic(9)}, {ic(9223372036854775807)}), "="},
      {asub(m, {ic(2), ic(1)}), "z"},
      {asub(bin(v123, DAE::ADD_ARR{i3}, v456), {ic(2)}), "2 + 5"},
      {asub(bin(v123, DAE::ADD_ARR{i3}, v456), {ic(4)}), "="},
      {asub(bin(v, DAE::MUL_ARRAY_SCALAR{r2}, x), {ic(1)}), "v[1] * x"},
      {asub(bin(x, DAE::SUB_SCALAR_ARRAY{r2}, w), {ic(2)}), "x - w[2]"},
      {asub(bin(v, DAE::MUL_ARR{r2}, call("f", {})), {ic(1)}), "="},
      {asub(DAE::UNARY{DAE::UMINUS_ARR{i3}, v123}, {ic(2)}), "-2"},
      {asub(DAE::IFEXP{c, v, w}, {ic(1)}), "if c then v[1] else w[1]"},
      {asub(v, {DAE::ARRAY{arr(intT(), 2), {ic(2), ic(1)}}}), "{v[2], v[1]}"},
      {asub(x, {ic(1)}), "="},
  };
  for (const Case& k : cases) {
    DAE::exp res = simplifyWork(k.e);
    if (std::string(k.result) == "=")
      EXPECT_TRUE(res.same(k.e)) << str(k.e) << " gave " << str(res);
    else
      EXPECT_EQ(str(res), k.result) << str(k.e);
  }
  // A subscripted cast loses one dimension per scalar subscript.
  DAE::exp cm = DAE::CAST{r22, cref("im", DAE::T_ARRAY{arr(intT(), 2), DAE::DIM_INTEGER{2}, {}})};
  DAE::exp one = simplifyWork(asub(cm, {ic(1), ic(2)}));
  ASSERT_TRUE(one.is<DAE::CAST>());
  EXPECT_TRUE(one.as<DAE::CAST>().ty.is<DAE::T_REAL>());
  DAE::exp row = simplifyWork(asub(cm, {ic(1)}));
  ASSERT_TRUE(row.is<DAE::CAST>());
  EXPECT_TRUE(types::isArray(row.as<DAE::CAST>().ty));
  // The subscripted reference carries the element type; the whole result settles.
  DAE::exp el = simplify1(asub(bin(v, DAE::ADD_ARR{r2}, w), {ic(2)})).first;
  EXPECT_EQ(str(el), "v[2] + w[2]");
  EXPECT_TRUE(el.as<DAE::BINARY>().op.is<DAE::ADD>());
}

TEST_F(ExpressionSimplifyTest, RelationsAndBooleanLogic) {
  DAE::exp d = cref("d", boolT());
  auto rel = [](DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::exp(DAE::RELATION{a, op, b}); };
  auto land = [](DAE::exp a, DAE::exp b) { return DAE::exp(DAE::LBINARY{a, DAE::AND{boolT()}, b}); };
  auto lor = [](DAE::exp a, DAE::exp b) { return DAE::exp(DAE::LBINARY{a, DAE::OR{boolT()}, b}); };
  DAE::exp en1 = DAE::ENUM_LITERAL{id("E.a"), 1}, en2 = DAE::ENUM_LITERAL{id("E.b"), 2};
  struct Case {
    DAE::exp e;
    const char* result;  // "=" when the node stays
  } cases[] = {
      {rel(ic(1), DAE::LESS{intT()}, ic(2)), "true"},
      {rel(ic(2), DAE::LESSEQ{intT()}, rc(1.5)), "false"},
      {rel(sc("a"), DAE::LESS{DAE::T_STRING{}}, sc("b")), "true"},
      {rel(en1, DAE::GREATER{intT()}, en2), "false"},
      {rel(en2, DAE::EQUAL{intT()}, ic(2)), "true"},
      {rel(bc(true), DAE::EQUAL{boolT()}, ic(1)), "="},
      {rel(rc(NAN), DAE::EQUAL{realT()}, rc(NAN)), "false"},
      {rel(mul(x, x), DAE::GREATEREQ{realT()}, ic(0)), "true"},
      {rel(call("abs", {x}), DAE::GREATEREQ{realT()}, rc(-1.0)), "true"},
      {rel(pow(x, rc(2.0)), DAE::GREATEREQ{realT()}, ic(0)), "true"},
      {rel(pow(x, rc(3.0)), DAE::GREATEREQ{realT()}, ic(0)), "="},
      {rel(ic(0), DAE::LESSEQ{realT()}, mul(x, x)), "="},
      {rel(x, DAE::EQUAL{realT()}, x), "true"},
      {rel(x, DAE::NEQUAL{realT()}, x), "false"},
      {rel(x, DAE::LESS{realT()}, x), "="},
      {land(bc(true), bc(false)), "false"},
      {land(bc(true), d), "d"},
      {land(d, bc(false)), "false"},
      {land(c, lnot(c)), "false"},
      {land(lnot(c), c), "false"},
      {land(c, c), "c"},
      {land(c, d), "="},
      {lor(bc(false), d), "d"},
      {lor(d, bc(true)), "true"},
      {lor(c, lnot(c)), "true"},
      {lor(c, c), "c"},
      {lor(rel(x, DAE::LESS{realT()}, y), rel(x, DAE::GREATEREQ{realT()}, y)), "="},
  };
  for (const Case& k : cases) {
    DAE::exp res = simplifyWork(k.e);
    if (std::string(k.result) == "=")
      EXPECT_TRUE(res.same(k.e)) << str(k.e) << " gave " << str(res);
    else
      EXPECT_EQ(str(res), k.result) << str(k.e);
  }
}

TEST_F(ExpressionSimplifyTest, CastsAndNoEvent) {
  DAE::type_ r2 = arr(realT(), 2), i2 = arr(intT(), 2);
  DAE::type_ ternT = DAE::T_TERNARY{};
  DAE::exp n = cref("n", intT());
  struct Case {
    DAE::exp e;
    const char* result;  // "=" when the node stays
  } cases[] = {
      {DAE::CAST{realT(), ic(3)}, "3.0"},
      {DAE::CAST{realT(), rc(2.5)}, "2.5"},
      {DAE::CAST{realT(), DAE::UNARY{DAE::UMINUS{intT()}, n}}, "-/*Real*/(n)"},
      {DAE::CAST{realT(), DAE::IFEXP{c, n, ic(1)}}, "if c then /*Real*/(n) else /*Real*/(1)"},
      {DAE::CAST{r2, DAE::ARRAY{i2, {ic(1), n}}}, "{/*Real*/(1), /*Real*/(n)}"},
      {DAE::CAST{r2, DAE::RANGE{intT(), ic(1), std::nullopt, ic(2)}}, "/*Real*/(1):/*Real*/(2)"},
      {DAE::CAST{realT(), x}, "x"},
      {DAE::CAST{realT(), n}, "="},
      {DAE::NOEVENT{add(x, DAE::IFEXP{DAE::RELATION{x, DAE::LESS{realT()}, y}, x, y})},
       "x + (if noEvent(x < y) then x else y)"},
      {DAE::NOEVENT{call("floor", {x})}, "="},
      {DAE::NOEVENT{add(call("floor", {x}), DAE::NOEVENT{y})}, "noEvent(floor(x)) + y"},
  };
  for (const Case& k : cases) {
    DAE::exp res = simplifyWork(k.e);
    if (std::string(k.result) == "=")
      EXPECT_TRUE(res.same(k.e)) << str(k.e) << " gave " << str(res);
    else
      EXPECT_EQ(str(res), k.result) << str(k.e);
  }
  // The cast goes down to the elements, and the literals fold in the next passes.
  DAE::exp pushed = simplifyWork(DAE::CAST{r2, DAE::ARRAY{i2, {ic(1), n}}});
  EXPECT_TRUE(pushed.as<DAE::ARRAY>().array.head().is<DAE::CAST>());
  DAE::exp settled = simplify1(DAE::CAST{r2, DAE::ARRAY{i2, {ic(1), n}}}).first;
  EXPECT_TRUE(settled.as<DAE::ARRAY>().array.head().is<DAE::RCONST>());
  EXPECT_TRUE(settled.as<DAE::ARRAY>().array.tail().head().is<DAE::CAST>());
  DAE::exp t = simplifyWork(DAE::CAST{ternT, bc(true)});
  ASSERT_TRUE(t.is<DAE::TCONST>());
  EXPECT_EQ(t.as<DAE::TCONST>().ternaryValue, DAE::ternary(true));
}

TEST_F(ExpressionSimplifyTest, CallRulesByName) {
  struct Case {
    DAE::exp e;
    const char* result;  // "=" when the node stays
  } cases[] = {
      {call("atan2", {y, rc(0.0)}), "1.5707963267949 * sign(y)"},
      {call("atan2", {rc(0.0), x}), "1.5707963267949 * (1.0 - sign(x))"},
      {call("atan2", {y, x}), "="},
      {call("tan", {call("atan", {x})}), "x"},
      {call("sin", {call("asin", {x})}), "x"},
      {call("cos", {call("asin", {x})}), "="},
      {call("der", {neg(x)}), "-der(x)"},
      {call("der", {neg(mul(x, y))}), "="},
      {call("abs", {neg(x)}), "abs(x)"},
      {call("homotopy", {x, x}), "x"},
      {call("homotopy", {x, y}), "="},
      {call("identity", {ic(2)}), "{{1, 0}, {0, 1}}"},
      {call("identity", {ic(-1)}), "="},
      {call("identity", {ic(4'000'000'000)}), "="},
      {call("identity", {ic(2000)}), "="},
      {call("pre", {x}), "="},
      {call("change", {x}), "="},
      {call("sqrt", {rc(-1.0)}), "="},
      {call("log", {rc(0.0)}), "="},
  };
  for (const Case& k : cases) {
    DAE::exp res = simplifyWork(k.e);
    if (std::string(k.result) == "=")
      EXPECT_TRUE(res.same(k.e)) << str(k.e) << " gave " << str(res);
    else
      EXPECT_EQ(str(res), k.result) << str(k.e);
  }
}

TEST_F(ExpressionSimplifyTest, ReplaceAndSign) {
  // Replaced and simplified: x * y + x with x = 2.
  EXPECT_EQ(str(Expression::replaceExp(x, ic(2), add(mul(x, y), x))), "2 * y + 2");
  // Nothing replaced: the very same expression, not a simplified copy.
  DAE::exp e = add(z, add(ic(1), ic(2), intT()));
  EXPECT_TRUE(Expression::replaceExp(x, y, e).same(e));
  // The replacement is not searched again.
  EXPECT_EQ(str(Expression::replaceExp(x, add(x, ic(1)), x)), "x + 1");
  struct Case {
    DAE::exp e;
    bool positive;
  } cases[] = {
      {ic(1), true},
      {ic(0), false},
      {rc(-0.5), false},
      {mul(x, x), true},
      {call("abs", {x}), true},
      {x, false},
      {add(ic(1), mul(x, x)), true},
      {sub(ic(1), x), false},
  };
  for (const Case& k : cases) EXPECT_EQ(Expression::expIsPositive(k.e), k.positive) << str(k.e);
}

TEST_F(ExpressionSimplifyTest, ThreeValuedLogic) {
  DAE::type_ tt = DAE::T_TERNARY{};
  const DAE::ternary U = std::nullopt;
  auto t = [](DAE::ternary v) { return DAE::exp(DAE::TCONST{v}); };
  DAE::exp a = cref("ta", tt), b = cref("tb", tt);
  auto tand = [&](DAE::exp l, DAE::exp r) { return DAE::exp(DAE::TBINARY{l, DAE::ternary_binary::TAND, r, tt}); };
  auto tor = [&](DAE::exp l, DAE::exp r) { return DAE::exp(DAE::TBINARY{l, DAE::ternary_binary::TOR, r, tt}); };
  auto tnot = [&](DAE::exp x) { return DAE::exp(DAE::TUNARY{DAE::ternary_unary::TNOT, x, tt}); };
  auto trel = [&](DAE::exp l, DAE::ternary_relation op, DAE::exp r) {
    return DAE::exp(DAE::TRELATION{l, op, r, boolT()});
  };
  // The truth tables over the three literals, in the order false, unknown, true.
  const DAE::ternary vals[] = {false, U, true};
  const DAE::ternary andT[3][3] = {{false, false, false}, {false, U, U}, {false, U, true}};
  const DAE::ternary orT[3][3] = {{false, U, true}, {U, U, true}, {true, true, true}};
  const bool lessT[3][3] = {{false, true, true}, {false, false, true}, {false, false, false}};
  for (int i = 0; i < 3; ++i) {
    DAE::exp n = simplifyWork(tnot(t(vals[i])));
    EXPECT_EQ(n.as<DAE::TCONST>().ternaryValue, vals[2 - i]);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(simplifyWork(tand(t(vals[i]), t(vals[j]))).as<DAE::TCONST>().ternaryValue, andT[i][j]) << i << j;
      EXPECT_EQ(simplifyWork(tor(t(vals[i]), t(vals[j]))).as<DAE::TCONST>().ternaryValue, orT[i][j]) << i << j;
      DAE::exp less = simplifyWork(trel(t(vals[i]), DAE::ternary_relation::TLESS, t(vals[j])));
      EXPECT_EQ(less.as<DAE::BCONST>().bool_, lessT[i][j]) << i << j;
      DAE::exp geq = simplifyWork(trel(t(vals[i]), DAE::ternary_relation::TGREATEREQ, t(vals[j])));
      EXPECT_EQ(geq.as<DAE::BCONST>().bool_, !lessT[i][j]) << i << j;
    }
  }
  EXPECT_TRUE(simplifyWork(tnot(tnot(a))).same(a));
  EXPECT_TRUE(simplifyWork(tand(t(true), a)).same(a));
  EXPECT_EQ(simplifyWork(tand(a, t(false))).as<DAE::TCONST>().ternaryValue, DAE::ternary(false));
  DAE::exp keep[] = {tand(t(U), a),
                     tor(t(U), a),
                     tand(a, b),
                     trel(a, DAE::ternary_relation::TEQUAL, b),
                     trel(t(false), DAE::ternary_relation::TEQUAL, t(U)),
                     tnot(a)};
  for (const DAE::exp& k : keep) EXPECT_TRUE(simplifyWork(k).same(k));
  EXPECT_TRUE(simplifyWork(tor(a, a)).same(a));
  EXPECT_FALSE(simplifyWork(trel(a, DAE::ternary_relation::TNEQUAL, a)).as<DAE::BCONST>().bool_);
  EXPECT_FALSE(simplifyWork(trel(a, DAE::ternary_relation::TLESS, t(false))).as<DAE::BCONST>().bool_);
}

TEST_F(ExpressionSimplifyTest, LongSumOnTheKernelStack) {
  // A left-nested sum of 10^5 terms, each with a constant that folds.
  DAE::exp sum = rc(0.5);
  for (int i = 1; i <= 100'000; ++i)
    sum = add(sum, mul(DAETest::cref("x" + std::to_string(i)), add(ic(i), ic(1), intT())));
  bool changed = false;
  DAE::exp r;
  LargeStack::run([&] { std::tie(r, changed) = simplify1(sum); });
  EXPECT_TRUE(changed);
  // Settled: one more run changes nothing and rebuilds nothing.
  std::pair<DAE::exp, bool> again;
  LargeStack::run([&] { again = simplify1(r); });
  EXPECT_FALSE(again.second);
  EXPECT_TRUE(again.first.same(r));
}

TEST_F(ExpressionSimplifyTest, SizeTupleAndBoxing) {
  DAE::type_ m23 = DAE::T_ARRAY{arr(realT(), 3), DAE::DIM_INTEGER{2}, {}};
  DAE::type_ unknownDim = DAE::T_ARRAY{realT(), DAE::DIM_UNKNOWN{}, {}};
  DAE::exp a = cref("a", m23), u = cref("u", unknownDim);
  struct Case {
    DAE::exp e;
    const char* result;  // "=" when the node stays
  } cases[] = {
      {DAE::SIZE{a, ic(1)}, "2"},
      {DAE::SIZE{a, ic(2)}, "3"},
      {DAE::SIZE{a, ic(3)}, "="},
      {DAE::SIZE{a, ic(0)}, "="},
      {DAE::SIZE{a, std::nullopt}, "="},
      {DAE::SIZE{u, ic(1)}, "="},
      {DAE::TSUB{DAE::TUPLE{{x, y}}, 1, realT()}, "y"},
      {DAE::TSUB{DAE::CAST{realT(), DAE::TUPLE{{x, y}}}, 0, realT()}, "x"},
      {DAE::TSUB{DAE::TUPLE{{x, y}}, 2, realT()}, "="},
      {DAE::TSUB{call("f", {}), 0, realT()}, "="},
  };
  for (const Case& k : cases) {
    DAE::exp res = simplifyWork(k.e);
    if (std::string(k.result) == "=")
      EXPECT_TRUE(res.same(k.e)) << str(k.e) << " gave " << str(res);
    else
      EXPECT_EQ(str(res), k.result) << str(k.e);
  }
  EXPECT_TRUE(simplifyWork(DAE::BOX{DAE::UNBOX{x, realT()}}).same(x));
  EXPECT_TRUE(simplifyWork(DAE::UNBOX{DAE::BOX{x}, realT()}).same(x));
  DAE::exp boxed = DAE::BOX{x};
  EXPECT_TRUE(simplifyWork(boxed).same(boxed));
}
