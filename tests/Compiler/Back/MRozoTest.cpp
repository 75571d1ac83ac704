#include "Back/MRozo.h"

#include <gtest/gtest.h>

#include <string>

#include "Util/Failure.h"

using namespace MRozo;

namespace {
std::string s(const rational& r) { return std::to_string(r.numerator) + "/" + std::to_string(r.denominator); }
}  // namespace

TEST(MRozoTest, Arithmetic) {
  EXPECT_EQ(gcd(4, -6), -2);
  EXPECT_EQ(gcd(-4, 6), 2);
  EXPECT_EQ(gcd(-4, 0), -4);
  EXPECT_EQ(gcd(0, 0), 0);
  EXPECT_EQ(gcd(INT64_MIN, -1), -1);  // no trap on the most negative value
  struct Case {
    char op;
    rational a, b;
    std::string result;
  } cases[] = {
      {'+', {1, 2}, {1, 3}, "5/6"},   {'-', {1, 2}, {1, 2}, "0/1"},   {'+', {1, -2}, {1, 2}, "0/1"},
      {'*', {2, 3}, {3, -4}, "1/-2"}, {'/', {3, 1}, {-6, 1}, "1/-2"}, {'+', {-1, 2}, {-1, 2}, "-1/1"},
      {'/', {1, 2}, {-1, 3}, "3/-2"}, {'/', {1, 2}, {0, 1}, "1/0"},
  };
  for (const Case& c : cases) {
    rational r = c.op == '+'   ? addRational(c.a, c.b)
                 : c.op == '-' ? subRational(c.a, c.b)
                 : c.op == '*' ? multRational(c.a, c.b)
                               : divRational(c.a, c.b);
    EXPECT_EQ(s(r), c.result) << s(c.a) << c.op << s(c.b);
  }
  EXPECT_THROW(divRational({0, 1}, {0, 1}), DivisionByZero);
  EXPECT_EQ(s(normalizeZero({0, 7})), "0/1");
  EXPECT_EQ(s(normalizeZero({0, 0})), "0/1");
  EXPECT_EQ(s(multRational({INT64_MIN, 1}, {-1, 1})), std::to_string(INT64_MIN) + "/1");  // wraps, no trap
}
