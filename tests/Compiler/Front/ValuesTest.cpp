// Constant values: printed form, equality, order and matchers.

#include "Front/Values.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Back/UInt64Zo.h"
#include "Util/Failure.h"

using namespace Values;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

value ints(std::initializer_list<std::int64_t> xs, List<std::int64_t> dims) {
  List<value>::Builder b;
  for (auto x : xs) b.push_back(INTEGER{x});
  return ARRAY{b.finish(), dims};
}

TEST(Values, PrintedForms) {
  Absyn::path p = Absyn::IDENT{"E"};
  const struct {
    value v;
    std::string text;
  } cases[] = {
      {INTEGER{42}, "(Values.INTEGER 42L)"},
      {INTEGER{-12}, "(Values.INTEGER -12L)"},
      {REAL{1.5}, "(Values.REAL 1.5)"},
      {REAL{0.0}, "(Values.REAL 0.)"},
      {REAL{-0.0}, "(Values.REAL -0.)"},
      {REAL{nan}, "(Values.REAL nan)"},
      {BOOL{false}, "(Values.BOOL false)"},
      {TERNARY{}, "(Values.TERNARY None)"},
      {TERNARY{true}, "(Values.TERNARY (Some true))"},
      {ENUM_LITERAL{p, 2}, "(Values.ENUM_LITERAL ((Absyn.IDENT \"E\"), 2))"},
      {ints({1, 2}, List<std::int64_t>{2}), "(Values.ARRAY ([(Values.INTEGER 1L); (Values.INTEGER 2L)], [2]))"},
      {ARRAY{{}, List<std::int64_t>{0}}, "(Values.ARRAY ([], [0]))"},
      {TUPLE{List<value>{REAL{1.0}, BOOL{true}}}, "(Values.TUPLE [(Values.REAL 1.); (Values.BOOL true)])"},
      {TUPLE{}, "(Values.TUPLE [])"},
      {STRING{"a\nb\"\\"}, "(Values.STRING \"a\\nb\\\"\\\\\")"},
      {CODE{Absyn::C_TYPENAME{p}}, "(Values.CODE (Absyn.C_TYPENAME (Absyn.IDENT \"E\")))"},
      {NORETCALL{}, "Values.NORETCALL"},
      {RECORD{p, List<value>{INTEGER{1}}, List<std::string>{"x"}},
       "(Values.RECORD ((Absyn.IDENT \"E\"), [(Values.INTEGER 1L)], [\"x\"]))"},
      {EMPTY{"M", "p", REAL{0.0}, "Real"}, "(Values.EMPTY (\"M\", \"p\", (Values.REAL 0.), \"Real\"))"},
  };
  for (const auto& c : cases) EXPECT_EQ(show_value(c.v), c.text);
  EXPECT_EQ(show_intRealOp(intRealOp::LESSEQOP), "Values.LESSEQOP");
  EXPECT_EQ(show_intRealOp(intRealOp::MULOP), "Values.MULOP");
}

TEST(Values, EqualityAndOrder) {
  value n = REAL{nan};
  EXPECT_FALSE(equal_value(n, n));
  EXPECT_EQ(compare_value(n, n), 0);
  EXPECT_EQ(compare_value(n, REAL{-std::numeric_limits<double>::infinity()}), -1);
  EXPECT_TRUE(equal_value(REAL{0.0}, REAL{-0.0}));
  EXPECT_EQ(compare_value(REAL{0.0}, REAL{-0.0}), 0);
  const struct {
    value a, b;
    int cmp;
    bool eq;
  } cases[] = {
      {NORETCALL{}, CODE{Absyn::C_TYPENAME{Absyn::IDENT{"A"}}}, 1, false},
      {NORETCALL{}, EMPTY{"", "", NORETCALL{}, ""}, -1, false},
      {NORETCALL{}, INTEGER{0}, 1, false},
      {NORETCALL{}, NORETCALL{}, 0, true},
      {ints({1, 2}, List<std::int64_t>{2}), ints({1, 2, 3}, List<std::int64_t>{3}), -1, false},
      {INTEGER{1}, REAL{0.5}, -1, false},
      {TERNARY{}, TERNARY{false}, -1, false},
      {TERNARY{false}, TERNARY{true}, -1, false},
      {ints({1, 2, 3, 4}, List<std::int64_t>{4}), ints({1, 2, 3, 4}, List<std::int64_t>{2, 2}), 1, false},
      {STRING{"Z"}, STRING{"a"}, -1, false},
      {STRING{"\xc8"}, STRING{"d"}, 1, false},
      {RECORD{Absyn::IDENT{"R"}, {}, List<std::string>{"a"}}, RECORD{Absyn::IDENT{"R"}, {}, List<std::string>{"b"}}, -1,
       false},
      {EMPTY{"s", "n", INTEGER{0}, "A"}, EMPTY{"s", "n", INTEGER{0}, "B"}, -1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare_value(c.a, c.b), c.cmp) << show_value(c.a) << " " << show_value(c.b);
    EXPECT_EQ(compare_value(c.b, c.a), -c.cmp);
    EXPECT_EQ(equal_value(c.a, c.b), c.eq);
  }
  EXPECT_EQ(compare_intRealOp(intRealOp::MULOP, intRealOp::LESSEQOP), -1);
  EXPECT_TRUE(equal_intRealOp(intRealOp::POWOP, intRealOp::POWOP));
}

TEST(Values, Matchers) {
  EXPECT_EQ(match_INTEGER(INTEGER{3}), std::optional<std::int64_t>(3));
  EXPECT_FALSE(match_INTEGER(REAL{3.0}));
  EXPECT_FALSE(match_REAL(INTEGER{3}));
  EXPECT_EQ(match_STRING(STRING{"s"}), std::optional<std::string>("s"));
  EXPECT_EQ(match_BOOL(BOOL{true}), std::optional<bool>(true));
  auto fromBool = match_TERNARY_or_BOOL(BOOL{true});
  ASSERT_TRUE(fromBool);
  EXPECT_EQ(*fromBool, std::optional<bool>(true));
  auto unknown = match_TERNARY_or_BOOL(TERNARY{});
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(*unknown);
  EXPECT_FALSE(match_TERNARY_or_BOOL(INTEGER{1}));
  auto arr = match_ARRAY(ints({7}, List<std::int64_t>{1}));
  ASSERT_TRUE(arr);
  EXPECT_EQ(std::get<1>(*arr).head(), 1);
  EXPECT_FALSE(match_TUPLE(NORETCALL{}));
  auto rec = match_RECORD(RECORD{Absyn::IDENT{"R"}, {}, List<std::string>{"a"}});
  ASSERT_TRUE(rec);
  EXPECT_EQ(std::get<2>(*rec).head(), "a");
  auto lit = match_ENUM_LITERAL(ENUM_LITERAL{Absyn::IDENT{"E"}, 4});
  ASSERT_TRUE(lit);
  EXPECT_EQ(std::get<1>(*lit), 4);
}

TEST(UInt64Zo, CheckedConversionsAndOrder) {
  EXPECT_THROW(UInt64Zo::of_int(-1), InvalidArgument);
  EXPECT_THROW(UInt64Zo::of_Int64(std::numeric_limits<std::int64_t>::min()), InvalidArgument);
  UInt64Zo::t big = UInt64Zo::of_Int64(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(UInt64Zo::compare(UInt64Zo::zero, big), -1);
  EXPECT_EQ(UInt64Zo::compare(big, big), 0);
  EXPECT_TRUE(UInt64Zo::equal(UInt64Zo::of_int(2), UInt64Zo::two));
  EXPECT_EQ(UInt64Zo::show(big), "9223372036854775807L");
  EXPECT_EQ(UInt64Zo::to_string(UInt64Zo::of_int(42)), "42");
  EXPECT_EQ(UInt64Zo::to_Int64(UInt64Zo::one), std::optional<std::int64_t>(1));
}

}  // namespace
