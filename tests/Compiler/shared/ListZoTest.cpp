// List utilities: construction, ordering, extremes, selection, folds,
// early-stop pipelines and maps.

#include "shared/ListZo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shared/MList.h"

namespace {
int icmp(int a, int b) { return (a > b) - (a < b); }
using VI = std::vector<int>;
}  // namespace

TEST(ListZo, ConstructionOrderingAndExtremes) {
  EXPECT_EQ(ListZo::make(3, 7).toVector(), (VI{7, 7, 7}));
  EXPECT_TRUE(ListZo::make(0, 7).empty());
  EXPECT_THROW(ListZo::make(-1, 7), InvalidArgument);
  EXPECT_EQ(ListZo::union_sorted(icmp, List<int>{3, 1}, List<int>{2, 3}).toVector(), (VI{1, 2, 3}));
  auto sorted = ListZo::sort_by(icmp, [](const std::string& s) { return static_cast<int>(s.size()); },
                                List<std::string>{"bb", "a", "cc", "d"});
  EXPECT_EQ(sorted.toVector(), (std::vector<std::string>{"a", "d", "bb", "cc"}));
  EXPECT_EQ(ListZo::compare_generic(icmp, List<int>{}, List<int>{}), 0);
  EXPECT_EQ(ListZo::compare_generic(icmp, List<int>{1, 2}, List<int>{1, 2, 0}), -1);
  EXPECT_EQ(ListZo::compare_generic([](int a, int b) { return a - b; }, List<int>{1, 5}, List<int>{1, 2}), 3);

  using P = std::pair<int, char>;
  auto bykey = [](const P& a, const P& b) { return icmp(a.first, b.first); };
  EXPECT_EQ(ListZo::max(bykey, P{0, 'i'}, List<P>{{3, 'a'}, {7, 'b'}, {7, 'c'}}).second, 'c');
  EXPECT_EQ(ListZo::max(bykey, P{0, 'i'}, List<P>{}).second, 'i');
  EXPECT_EQ(ListZo::min(bykey, P{10, 'i'}, List<P>{{4, 'a'}, {4, 'b'}}).second, 'b');
}

TEST(ListZo, SelectionAndUniqueness) {
  EXPECT_EQ(ListZo::take_max(-2, List<int>{1, 2}).size(), 0u);
  EXPECT_EQ(ListZo::take_max(5, List<int>{1, 2, 3}).toVector(), (VI{1, 2, 3}));
  List<int> l{2, 4, 5, 6};
  auto [even, rest] = ListZo::span([](int x) { return x % 2 == 0; }, l);
  EXPECT_EQ(even.toVector(), (VI{2, 4}));
  EXPECT_TRUE(rest.same(l.tail().tail()));
  EXPECT_EQ(ListZo::nth_base_1(List<char>{'a', 'b', 'c'}, 3), 'c');
  EXPECT_THROW(ListZo::nth_base_1(List<char>{'a'}, 0), InvalidArgument);
  try {
    ListZo::nth_base_1(List<char>{'a', 'b', 'c'}, 4);
    ADD_FAILURE();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(), "nth");
  }
  EXPECT_THROW(ListZo::last_raise(List<int>{}), InvalidArgument);
  EXPECT_EQ(ListZo::remove_duplicates_keep_right(List<int>{1, 2, 1, 3}).toVector(), (VI{2, 1, 3}));
  EXPECT_EQ(ListZo::remove_duplicates_keep_right(List<int>{1, 1, 1}).toVector(), (VI{1}));
  List<int> base{1, 2};
  EXPECT_TRUE(ListZo::cons_if_unique(2, base).same(base));
  EXPECT_EQ(ListZo::filter_some(List<std::optional<int>>{1, std::nullopt, 3}).toVector(), (VI{1, 3}));
  auto [ev, od] = ListZo::partitioni([](std::int64_t i, int) { return i % 2 == 0; }, List<int>{5, 6, 7});
  EXPECT_EQ(ev.toVector(), (VI{5, 7}));
  EXPECT_EQ(od.toVector(), (VI{6}));

  // Compare-equality finds a NaN; structural equality does not.
  double nan = std::nan("");
  EXPECT_TRUE(MList::mem(nan, List<double>{1.0, nan}));
  EXPECT_FALSE(ListZo::assoc(nan, List<std::pair<double, int>>{{nan, 1}}).has_value());
  EXPECT_EQ(ListZo::assoc(2.0, List<std::pair<double, int>>{{2.0, 1}}), std::optional<int>(1));
  EXPECT_EQ(MList::assoc_exn(nan, List<std::pair<double, int>>{{nan, 4}}), 4);
  EXPECT_THROW(MList::assoc_exn(1.0, List<std::pair<double, int>>{}), NotFound);
}

TEST(ListZo, FoldsPipelinesAndMaps) {
  int calls = 0;
  EXPECT_THROW(ListZo::fold_left2_pipe(
                   [&](int, int, int acc) {
                     ++calls;
                     return acc;
                   },
                   List<int>{1, 2}, List<int>{1, 2, 3}, 0),
               InvalidArgument);
  EXPECT_EQ(calls, 2);

  auto empty = ListZo::fold_while_pipe([](int, int acc) { return std::make_pair(acc, ListZo::Flow::Continue); },
                                       List<int>{}, 5);
  EXPECT_EQ(empty, std::make_pair(5, ListZo::Flow::Continue));
  calls = 0;
  auto stopped = ListZo::fold_while_pipe(
      [&](int x, int acc) {
        ++calls;
        return std::make_pair(acc + x, x == 2 ? ListZo::Flow::Stop : ListZo::Flow::Continue);
      },
      List<int>{1, 2, 3, 4, 5}, 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(stopped, std::make_pair(3, ListZo::Flow::Stop));
  auto same = ListZo::while_pipe(
      [&](int) -> std::pair<int, ListZo::Flow> {
        ADD_FAILURE();
        return {0, ListZo::Flow::Continue};
      },
      stopped);
  EXPECT_EQ(same, stopped);

  auto twice = [](int x) { return x > 0 ? std::optional<int>(2 * x) : std::nullopt; };
  EXPECT_EQ(ListZo::for_all_map(twice, List<int>{1, 2})->toVector(), (VI{2, 4}));
  EXPECT_FALSE(ListZo::for_all_map(twice, List<int>{1, -2}).has_value());
  auto add = [](int a, int b) { return a > 0 ? std::optional<int>(a + b) : std::nullopt; };
  EXPECT_THROW(ListZo::for_all_map2(add, List<int>{1, 2}, List<int>{1, 2, 3}), InvalidArgument);
  EXPECT_FALSE(ListZo::for_all_map2(add, List<int>{-1, 2}, List<int>{1, 2, 3}).has_value());
  EXPECT_FALSE(ListZo::change_map(twice, List<int>{-1, -2}).has_value());
  EXPECT_FALSE(ListZo::change_map(twice, List<int>{}).has_value());
  EXPECT_EQ(ListZo::change_map(twice, List<int>{-1, 2})->toVector(), (VI{-1, 4}));
  auto [ys, any] = ListZo::map_exists([](int x) { return std::make_pair(x + 1, x == 1); }, List<int>{1, 2});
  EXPECT_EQ(ys.toVector(), (VI{2, 3}));
  EXPECT_TRUE(any);
  EXPECT_TRUE(ListZo::fold_exists([](int acc, int x) { return std::make_pair(acc + x, acc + x > 2); }, 0,
                                  List<int>{1, 2, 3}));
  EXPECT_EQ(ListZo::fold_lefti([](std::int64_t i, int acc, int x) { return acc + static_cast<int>(i) * x; }, 0,
                               List<int>{5, 6}),
            6);

  // Long lists stay within constant stack depth.
  List<int> big = ListZo::make(1000000, 1);
  EXPECT_EQ(ListZo::fold_left_pipe([](int x, long acc) { return acc + x; }, big, 0L), 1000000);
  EXPECT_EQ(ListZo::take_max(999999, big).size(), 999999u);
}
