// Orderings, option helpers and deferred values.

#include "Back/Order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "shared/MOption.h"

TEST(Order, Comparisons) {
  double nan = std::nan("");
  EXPECT_EQ(Order::compareFloat(nan, 1.0), -1);
  EXPECT_EQ(Order::compareFloat(1.0, nan), 1);
  EXPECT_EQ(Order::compareFloat(nan, nan), 0);
  EXPECT_EQ(Order::compareFloat(-0.0, 0.0), 0);
  EXPECT_EQ(Order::compareFloat(2.0, 1.0), 1);
  EXPECT_LT(Order::compareTernary(true, std::nullopt), 0);
  EXPECT_LT(Order::compareTernary(std::nullopt, false), 0);
  EXPECT_EQ(Order::compareTernary(false, true), 2);
  EXPECT_EQ(Order::compareBoolean(false, true), -1);
  EXPECT_EQ(Order::compareBooleanTrueFirst(false, true), 1);
  EXPECT_EQ(Order::compareString("ab", "abc"), -1);
  EXPECT_EQ(Order::compareString("b", "abc"), 1);
  EXPECT_EQ(Order::compareString("\x80", "z"), 1);
  EXPECT_EQ(Order::compareLengths(List<int>{}, List<int>{1}), -1);
  EXPECT_EQ(Order::compareLengths(List<int>{1, 2, 3}, List<char>{'a', 'b', 'c'}), 0);
  EXPECT_EQ(Order::compareList([](int a, int b) { return a == b ? 0 : 5; }, List<int>{1, 2}, List<int>{1, 3}), 5);
  EXPECT_EQ(Order::compareList([](int, int) { return 0; }, List<int>{1}, List<int>{1, 2}), -1);
  int calls = 0;
  auto counting = [&](int a, int b) {
    ++calls;
    return a - b;
  };
  EXPECT_EQ(Order::compareOption(counting, std::optional<int>(), std::optional<int>(4)), -1);
  EXPECT_EQ(Order::lexGuard(counting, 1, 2, -1), -1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Order::lexGuard(counting, 1, 2, 0), -1);
  EXPECT_TRUE(Order::sameRelation(-3, -1));
  EXPECT_TRUE(Order::sameRelation(0, 0));
  EXPECT_FALSE(Order::sameRelation(0, 1));
  EXPECT_FALSE(Order::sameRelation(2, -2));
}

TEST(Order, InsertionSorting) {
  using P = std::pair<int, char>;
  auto byFirst = [](const P& a, const P& b) { return a.first - b.first; };
  auto inserted = Order::insertAscending(P{2, 'n'}, List<P>{{1, 'a'}, {2, 'b'}, {3, 'c'}}, byFirst);
  EXPECT_EQ(inserted.tail().head().second, 'n');
  EXPECT_EQ(Order::insertAscending(1, List<int>{}, [](int a, int b) { return a - b; }).size(), 1u);
  auto sorted = Order::insertionSort(byFirst, List<P>{{1, 'a'}, {0, 'b'}, {1, 'c'}});
  EXPECT_EQ(sorted.toVector(), (std::vector<P>{{0, 'b'}, {1, 'c'}, {1, 'a'}}));
}

TEST(OptionZo, DeferredValuesAndHelpers) {
  int computed = 0;
  Lazy<int> deflt([&] { return ++computed, 7; });
  EXPECT_EQ(OptionZo::get_lazy(deflt, std::optional<int>(1)), 1);
  EXPECT_EQ(computed, 0);
  EXPECT_EQ(OptionZo::get_lazy(deflt, std::optional<int>()), 7);
  EXPECT_EQ(OptionZo::get_lazy(deflt, std::optional<int>()), 7);
  EXPECT_EQ(computed, 1);

  Lazy<KernelFailure> failure([&] { return ++computed, KernelFailure("absent"); });
  EXPECT_EQ(OptionZo::get_raise(failure, std::optional<int>(3)), 3);
  EXPECT_EQ(computed, 1);
  EXPECT_THROW(OptionZo::get_raise(failure, std::optional<int>()), KernelFailure);

  Lazy<std::optional<int>> alt([] { return std::optional<int>(9); });
  EXPECT_EQ(OptionZo::provide_lazy(alt, std::optional<int>(1)), std::optional<int>(1));
  EXPECT_EQ(OptionZo::provide_lazy(alt, std::optional<int>()), std::optional<int>(9));

  int pcalls = 0;
  auto p = [&](int, int) { return ++pcalls, true; };
  EXPECT_TRUE(OptionZo::for_all2(p, std::optional<int>(), std::optional<int>()));
  EXPECT_EQ(pcalls, 0);
  EXPECT_THROW(OptionZo::for_all2(p, std::optional<int>(), std::optional<int>(1)), InvalidArgument);

  std::optional<std::function<int(int)>> none;
  EXPECT_EQ(OptionZo::apply(none, 4), 4);
  EXPECT_EQ(OptionZo::apply(std::optional<std::function<int(int)>>([](int x) { return x + 1; }), 4), 5);
  auto consf = [](int x, List<int> acc) { return cons(x, acc); };
  EXPECT_EQ(OptionZo::fold_right(consf, std::optional<int>(1), List<int>()).size(), 1u);
  EXPECT_TRUE(OptionZo::fold_right(consf, std::optional<int>(), List<int>()).empty());
  EXPECT_EQ(MOption::get_exn_or("missing", std::optional<int>(2)), 2);
  EXPECT_THROW(MOption::get_exn_or("missing", std::optional<int>()), KernelFailure);
  EXPECT_FALSE(MOption::sequence_l(List<std::optional<int>>{1, std::nullopt}).has_value());
}
