#include "Back/ExpressionCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Compiler/Front/DAETestSupport.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace ExpressionCompare;

namespace {

DAE::exp neg(DAE::exp x) { return DAE::UNARY{DAE::UMINUS{realT()}, x}; }
DAE::exp code() { return DAE::CODE{Absyn::C_TYPENAME{id("A")}, DAE::T_UNKNOWN{}}; }
DAE::subscript idx(DAE::exp e) { return DAE::INDEX{e}; }
DAE::componentRef qa(std::int64_t i) { return crefQual("a", crefId("b"), DAE::subscripts{idx(ic(i))}); }
DAE::exp callWith(const DAE::type_& ty) { return DAE::CALL{id("f"), List<DAE::exp>{cref("x")}, attrs(ty, false)}; }

struct EqCase {
  const char* name;
  DAE::exp a, b;
  bool equal;
};

std::vector<EqCase> equalityCases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  DAE::exp fq = DAE::ENUM_LITERAL{Absyn::FULLYQUALIFIED{Absyn::QUALIFIED{"E", id("a")}}, 1};
  DAE::exp nq = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", id("a")}, 1};
  DAE::type_ arr3 = DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{3}, {}};
  DAE::type_ arr2 = DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{2}, {}};
  return {
      {"int and integral real", ic(2), rc(2.0), true},
      {"integral real and int", rc(2.0), ic(2), true},
      {"int and fractional real", ic(2), rc(2.5), false},
      {"int and negated int", ic(-3), neg(ic(3)), true},
      {"negated int and int", neg(ic(3)), ic(-3), true},
      {"real and negated real", rc(-1.5), neg(rc(1.5)), true},
      {"int and negated real", ic(-3), neg(rc(3.0)), false},
      {"NaN nodes", rc(nan), rc(nan), false},
      {"zero and negative zero", rc(0.0), rc(-0.0), true},
      {"real beyond the integer range", ic(std::numeric_limits<std::int64_t>::max()), rc(1e19), false},
      {"cref types ignored", cref("x", realT()), cref("x", intT()), true},
      {"call attributes ignored", callWith(realT()), callWith(intT()), true},
      {"array types compared", DAE::ARRAY{arr3, {ic(1)}}, DAE::ARRAY{arr2, {ic(1)}}, false},
      {"enumeration literal ignores leading dot", fq, nq, true},
      {"operator types ignored", add(cref("x"), ic(1), realT()), add(cref("x"), rc(1.0), intT()), true},
      {"different operators", add(cref("x"), ic(1)), DAE::BINARY{cref("x"), DAE::SUB{realT()}, ic(1)}, false},
      {"cref against code", cref("x"), code(), false},
      {"code against string", code(), sc("A"), false},
  };
}

}  // namespace

TEST(ExpressionCompareTest, EqualityTable) {
  for (const EqCase& c : equalityCases()) EXPECT_EQ(expEqual(c.a, c.b), c.equal) << c.name;
}

TEST(ExpressionCompareTest, SameNodeIsEqualEvenForNaNAndCode) {
  DAE::exp n = rc(std::numeric_limits<double>::quiet_NaN());
  DAE::exp c = code();
  EXPECT_TRUE(expEqual(n, n));
  EXPECT_TRUE(expEqual(c, c));
}

TEST(ExpressionCompareTest, CodeAgainstOtherCodeRaisesInvalidArgument) {
  try {
    expEqual(code(), code());
    FAIL() << "no exception";
  } catch (const InvalidArgument& e) {
    EXPECT_EQ(e.message(), "exp_equal: CODE");
  }
  EXPECT_THROW(expEqual(code(), cref("x")), InvalidArgument);
}

TEST(ExpressionCompareTest, ReferencesWithAndWithoutSubscripts) {
  EXPECT_FALSE(crefEqual(qa(1), qa(2)));
  EXPECT_TRUE(crefEqual(qa(1), qa(1)));
  EXPECT_TRUE(crefEqualWithoutSubs(qa(1), qa(2)));
  DAE::componentRef it1 = DAE::CREF_ITER{"i", 1, intT(), {}};
  DAE::componentRef it2 = DAE::CREF_ITER{"i", 1, intT(), {}};
  EXPECT_TRUE(crefEqual(it1, it2));
  EXPECT_FALSE(crefEqualWithoutSubs(it1, it2));
  EXPECT_TRUE(crefEqualWithoutSubs(it1, it1));
  EXPECT_FALSE(crefEqualWithoutSubs(crefId("a"), crefQual("a", crefId("b"))));
}

// Equal expressions always hash alike: the cross-form equalities included.
TEST(ExpressionCompareTest, HashesAgreeWithEquality) {
  for (const EqCase& c : equalityCases()) {
    if (c.equal) {
      EXPECT_EQ(hashExp(c.a), hashExp(c.b)) << c.name;
    }
  }
  std::vector<std::pair<DAE::exp, DAE::exp>> more = {
      {neg(neg(ic(-3))), neg(ic(3))},
      {DAE::ASUB{cref("x"), {rc(1.0)}}, DAE::ASUB{cref("x"), {ic(1)}}},
      {DAE::CREF{crefId("x", realT(), {idx(rc(2.0))}), realT()}, DAE::CREF{crefId("x", intT(), {idx(ic(2))}), intT()}},
      {DAE::UNBOX{cref("x"), realT()}, DAE::UNBOX{cref("x"), intT()}},
      {DAE::TUNARY{DAE::ternary_unary::TNOT, cref("x"), realT()},
       DAE::TUNARY{DAE::ternary_unary::TNOT, cref("x"), intT()}},
  };
  for (auto& [a, b] : more) {
    ASSERT_TRUE(expEqual(a, b));
    EXPECT_EQ(hashExp(a), hashExp(b));
  }
}

TEST(ExpressionCompareTest, HashRules) {
  DAE::subscript s1 = idx(ic(10)), s2 = idx(ic(20)), s3 = idx(ic(30)), s4 = idx(ic(40));
  EXPECT_EQ(hashSubscript(s1), 12);
  EXPECT_EQ(hashSubscript(DAE::WHOLEDIM{}), 1);
  EXPECT_EQ(hashSubscripts({s1, s2, s3}), mix(mix(12, 22), 32));
  EXPECT_EQ(hashSubscripts({s1, s2, s3, s4}), mix(12, mix(mix(22, 32), 42)));
  EXPECT_EQ(hashOp(DAE::ADD{realT()}), 25);
  EXPECT_EQ(hashOp(DAE::NEQUAL{realT()}), 55);
  EXPECT_EQ(hashComponentRef(DAE::WILD{}), 4);
  DAE::subscript huge = idx(ic(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(hashSubscript(huge), std::numeric_limits<std::int64_t>::min() + 1);  // wraps, no overflow
}

TEST(ExpressionCompareTest, HashIntoARange) {
  EXPECT_THROW(hashExpMod(cref("x"), 0), DivisionByZero);
  EXPECT_THROW(hashComponentRefMod(crefId("x"), 0), DivisionByZero);
  for (DAE::exp e : {cref("x"), ic(-5), rc(2.5), add(cref("x"), cref("y"))}) {
    std::int64_t h = hashExpMod(e, 7);
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 7);
    h = hashExpMod(e, -7);
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 7);
  }
}

// Random small expressions over a few literals, negations, references with
// different types, subscripts and operators: every equal pair hashes alike.
TEST(ExpressionCompareTest, HashesAgreeWithEqualityOnRandomExpressions) {
  std::uint64_t state = 12345;
  auto next = [&](std::uint64_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % n;
  };
  std::function<DAE::exp(int)> gen = [&](int depth) -> DAE::exp {
    std::uint64_t k = next(depth > 0 ? 9 : 5);
    switch (k) {
      case 0: return ic(static_cast<std::int64_t>(next(3)) - 1);
      case 1: return rc(static_cast<double>(next(3)) - 1.0);
      case 2: return neg(next(2) ? ic(static_cast<std::int64_t>(next(2))) : rc(static_cast<double>(next(2))));
      case 3: return cref(next(2) ? "x" : "y", next(2) ? realT() : intT());
      case 4: return DAE::CREF{crefId("a", realT(), {idx(next(2) ? ic(1) : rc(1.0))}), realT()};
      case 5: return add(gen(depth - 1), gen(depth - 1), next(2) ? realT() : intT());
      case 6: return DAE::UNARY{DAE::UMINUS{realT()}, gen(depth - 1)};
      case 7: return DAE::ASUB{gen(depth - 1), {gen(depth - 1)}};
      default: return DAE::CALL{id("f"), {gen(depth - 1)}, attrs(next(2) ? realT() : intT(), false)};
    }
  };
  std::vector<DAE::exp> es;
  for (int i = 0; i < 400; ++i) es.push_back(gen(3));
  int equalPairs = 0;
  for (const DAE::exp& a : es)
    for (const DAE::exp& b : es)
      if (expEqual(a, b)) {
        ++equalPairs;
        ASSERT_EQ(hashExp(a), hashExp(b));
      }
  EXPECT_GT(equalPairs, 400);  // the generator does produce equal distinct nodes
}
