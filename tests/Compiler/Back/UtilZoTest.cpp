#include "Back/UtilZo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Util/Failure.h"

using namespace UInt64Zo;

namespace {

t u(std::int64_t v) { return of_Int64(v); }

template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const KernelFailure& e) {
    return e.message();
  }
  return "no failure";
}

}  // namespace

TEST(UInt64ZoTest, CheckedArithmetic) {
  const std::int64_t p62 = std::int64_t{1} << 62;
  EXPECT_EQ(failureText([] { add(max_int, one); }), "UInt64Zo.add: Overflow.");
  EXPECT_TRUE(equal(add(u(p62), u(p62 - 1)), max_int));
  EXPECT_EQ(failureText([] { sub(u(3), u(5)); }), "UInt64Zo.sub: Underflow.");
  EXPECT_EQ(sub(u(5), u(5)).word(), 0);
  EXPECT_EQ(mul(zero, max_int).word(), 0);
  EXPECT_EQ(failureText([&] { mul(two, u(p62)); }), "UInt64Zo.mul: Overflow.");
  EXPECT_EQ(mul(u(3), u(INT64_MAX / 3)).word(), INT64_MAX - 1);
  EXPECT_THROW(div(u(7), zero), DivisionByZero);
  EXPECT_THROW(rem(u(7), zero), DivisionByZero);
  EXPECT_EQ(rem(u(7), u(3)).word(), 1);
  EXPECT_THROW(of_int(-1), InvalidArgument);
  EXPECT_THROW(of_Int64(-1), InvalidArgument);
  EXPECT_EQ(to_Int64(max_int), INT64_MAX);
  EXPECT_EQ(show(u(42)), "42L");
  EXPECT_EQ(to_string(u(42)), "42");
  EXPECT_FALSE(to_Int64(shift_left(one, 63)));
  EXPECT_EQ(shift_left(one, 64).word(), 0);  // out-of-range counts are defined
}

TEST(UtilZoTest, GcdAndLcm) {
  struct Case {
    std::int64_t a, b, gcd;
  } cases[] = {{12, 18, 6}, {7, 7, 7}, {1, std::int64_t{1} << 62, 1}, {0, 5, 5}, {5, 0, 5}, {0, 0, 0}, {48, 180, 12}};
  for (const Case& c : cases) EXPECT_EQ(UtilZo::gcd64(u(c.a), u(c.b)).word(), c.gcd) << c.a << " " << c.b;
  EXPECT_EQ(UtilZo::lcm64(u(4), u(6)).word(), 12);
  EXPECT_EQ(UtilZo::lcm64(zero, zero).word(), 0);
  EXPECT_EQ(UtilZo::lcm64(zero, u(3)).word(), 0);
  // The product is not formed first: a multiple that fits is found.
  EXPECT_EQ(UtilZo::lcm64(u(std::int64_t{1} << 32), u(std::int64_t{1} << 32)).word(), std::int64_t{1} << 32);
  EXPECT_EQ(failureText([] { UtilZo::lcm64(u((std::int64_t{1} << 62) + 1), u(3)); }), "UInt64Zo.mul: Overflow.");
}

TEST(UtilZoTest, RealRangeSize) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double start, step, stop;
    std::int64_t n;
  } cases[] = {
      {0.0, 0.1, 0.3, 4}, {0.0, 0.1, 1.0, 11}, {5.0, -1.0, 1.0, 5},
      {1.0, 1.0, 0.0, 0}, {1.0, 1.0, 0.5, 0},  {0.0, 0.0, 1.0, 0},
      {0.0, 1.0, inf, 0}, {NAN, 1.0, 2.0, 0},  {0.0, 1e-300, 1e300, INT64_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UtilZo::realRangeSize(c.start, c.step, c.stop), c.n) << c.start << ":" << c.step << ":" << c.stop;
}
