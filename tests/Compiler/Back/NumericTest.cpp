#include "Back/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Util/Failure.h"

using namespace Numeric;

namespace {

bound closed(t v) { return bound{v, false}; }
bound open(t v) { return bound{v, true}; }
interval iv(end lo, end hi) { return Interval{lo, hi}; }
std::string str(const interval& i) { return string_of_interval(i); }

}  // namespace

TEST(NumericTest, Texts) {
  EXPECT_EQ(str(unbounded), "(-inf, inf)");
  EXPECT_EQ(str(Empty{}), "<empty-interval>");
  EXPECT_EQ(str(Point{Int(7)}), "7");
  EXPECT_EQ(str(iv(closed(Real(0.5)), open(Int(3)))), "[0.5, 3)");
  EXPECT_EQ(string_of_t(Real(3.0)), "3.");
  EXPECT_EQ(string_of_t(Real(-3.0)), "-3.");
  EXPECT_EQ(string_of_t(Real(1e20)), "1e+20");
  EXPECT_EQ(string_of_t(Real(-NAN)), "nan");
  EXPECT_EQ(string_of_t(Real(-INFINITY)), "-inf");
  EXPECT_THROW(Numeric::compare(one, two), KernelFailure);
}

TEST(NumericTest, Arithmetic) {
  EXPECT_TRUE(equalNumber(Numeric::min(Int(2), Real(1.5)), Real(1.5)));
  EXPECT_TRUE(equalNumber(Numeric::min(Int(2), Int(3)), Int(2)));
  EXPECT_TRUE(equalNumber(negate(Int(INT64_MIN)), Int(INT64_MIN)));
  EXPECT_TRUE(equalNumber(add(Int(INT64_MAX), Int(1)), Int(INT64_MIN)));
  EXPECT_TRUE(equalNumber(mul(Int(3), Real(0.5)), Real(1.5)));
  EXPECT_TRUE(std::signbit(to_float(negate(Real(0.0)))));
  end m = max_lower(closed(Int(1)), open(Real(1.0)));
  EXPECT_TRUE(m->exclusive);
  EXPECT_TRUE(equalNumber(m->value, Real(1.0)));
  m = max_lower(std::nullopt, closed(Int(1)));
  EXPECT_TRUE(equalNumber(m->value, Int(1)));
  EXPECT_FALSE(m->exclusive);
}

TEST(NumericTest, ComplementAndIntersection) {
  EXPECT_TRUE(equalInterval(*complement(unbounded), Empty{}));
  EXPECT_TRUE(equalInterval(*complement(Empty{}), unbounded));
  EXPECT_EQ(str(*complement(iv(closed(Int(1)), std::nullopt))), "(-inf, 1)");
  EXPECT_FALSE(complement(iv(closed(Int(1)), closed(Int(5)))));
  EXPECT_FALSE(complement(Point{Int(1)}));
  struct Case {
    interval a, b;
    std::string result;
  } cases[] = {
      {iv(closed(Int(1)), closed(Int(3))), iv(closed(Int(3)), closed(Int(5))), "3"},
      {iv(closed(Int(1)), open(Int(3))), iv(closed(Int(3)), closed(Int(5))), "<empty-interval>"},
      {iv(std::nullopt, closed(Int(2))), iv(closed(Int(0)), std::nullopt), "[0, 2]"},
      {Point{Int(2)}, Point{Real(2.0)}, "2."},
      {iv(closed(Int(5)), std::nullopt), iv(std::nullopt, closed(Int(2))), "<empty-interval>"},
      {Point{Int(4)}, iv(closed(Int(1)), open(Int(4))), "<empty-interval>"},
  };
  for (const Case& c : cases) EXPECT_EQ(str(intersection(c.a, c.b)), c.result) << str(c.a) << " & " << str(c.b);
  EXPECT_TRUE(isInt(std::get<Point>(intersection(Point{Int(2)}, Point{Int(2)})).value));
}

TEST(NumericTest, OrderMembershipAndInclusion) {
  interval p3 = Point{Int(3)};
  EXPECT_FALSE(less(p3, p3));
  EXPECT_TRUE(lesseq(p3, p3));
  EXPECT_TRUE(less(iv(closed(Int(1)), open(Int(3))), iv(closed(Int(3)), closed(Int(5)))));
  EXPECT_TRUE(less(Empty{}, p3));
  EXPECT_TRUE(less(p3, Empty{}));
  EXPECT_FALSE(less(iv(closed(Int(1)), std::nullopt), p3));
  EXPECT_TRUE(greater(iv(closed(Int(5)), std::nullopt), p3));
  EXPECT_TRUE(member(iv(closed(Int(1)), std::nullopt), Int(1)));
  EXPECT_FALSE(member(iv(open(Int(1)), std::nullopt), Int(1)));
  EXPECT_FALSE(member(Point{Real(NAN)}, Real(NAN)));
  interval c010 = iv(closed(Int(0)), closed(Int(10))), o010 = iv(open(Int(0)), open(Int(10)));
  EXPECT_TRUE(includes(c010, o010));
  EXPECT_FALSE(includes(o010, c010));
  EXPECT_TRUE(includes(o010, o010));
  EXPECT_FALSE(includes(p3, iv(closed(Int(3)), closed(Int(3)))));
}
