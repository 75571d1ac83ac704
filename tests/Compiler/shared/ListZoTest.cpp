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
  auto sorted = ListZo::sort_by(
      icmp, [](const std::string& s) { return static_cast<int>(s.size()); }, List<std::string>{"bb", "a", "cc", "d"});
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

  auto empty =
      ListZo::fold_while_pipe([](int, int acc) { return std::make_pair(acc, ListZo::Flow::Continue); }, List<int>{}, 5);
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
  EXPECT_TRUE(
      ListZo::fold_exists([](int acc, int x) { return std::make_pair(acc + x, acc + x > 2); }, 0, List<int>{1, 2, 3}));
  EXPECT_EQ(ListZo::fold_lefti([](std::int64_t i, int acc, int x) { return acc + static_cast<int>(i) * x; }, 0,
                               List<int>{5, 6}),
            6);

  // Long lists stay within constant stack depth.
  List<int> big = ListZo::make(1000000, 1);
  EXPECT_EQ(ListZo::fold_left_pipe([](int x, long acc) { return acc + x; }, big, 0L), 1000000);
  EXPECT_EQ(ListZo::take_max(999999, big).size(), 999999u);
}

TEST(MList, OffersTheListZoOperationsUnderItsOwnName) {
  EXPECT_EQ(MList::make(2, 'x').toVector(), (std::vector<char>{'x', 'x'}));
  EXPECT_EQ(MList::remove_duplicates_keep_right(List<int>{1, 2, 1, 3}).toVector(), (VI{2, 1, 3}));
  EXPECT_THROW(MList::last_raise(List<int>{}), InvalidArgument);
  auto [acc, flow] = MList::fold_while_pipe(
      [](int x, int a) { return std::make_pair(a + x, x == 2 ? MList::Flow::Stop : MList::Flow::Continue); },
      List<int>{1, 2, 3}, 0);
  EXPECT_EQ(acc, 3);
  EXPECT_EQ(flow, ListZo::Flow::Stop);
  EXPECT_FALSE(MList::change_map([](int) { return std::optional<int>(); }, List<int>{1}).has_value());
}

TEST(MList, StandardOperations) {
  List<int> l{3, 1, 2};
  // Folds: left from the front, right from the back.
  EXPECT_EQ(MList::fold_left([](std::string a, int x) { return a + std::to_string(x); }, std::string(">"), l), ">312");
  EXPECT_EQ(MList::fold_right([](int x, std::string a) { return a + std::to_string(x); }, l, std::string(">")), ">213");
  EXPECT_EQ(MList::rev_append(List<int>{1, 2}, List<int>{9}).toVector(), (VI{2, 1, 9}));
  EXPECT_EQ(MList::mapi([](std::int64_t i, int x) { return static_cast<int>(i) * 10 + x; }, l).toVector(),
            (VI{3, 11, 22}));
  EXPECT_EQ(MList::filter_map([](int x) { return x > 1 ? std::optional<int>(x * 2) : std::nullopt; }, l).toVector(),
            (VI{6, 4}));
  auto [big, small] = MList::partition([](int x) { return x >= 2; }, l);
  EXPECT_EQ(big.toVector(), (VI{3, 2}));
  EXPECT_EQ(small.toVector(), (VI{1}));
  EXPECT_EQ(MList::flatten(List<List<int>>{{1}, {}, {2, 3}}).toVector(), (VI{1, 2, 3}));
  EXPECT_EQ(MList::init(3, [](std::int64_t i) { return static_cast<int>(i * i); }).toVector(), (VI{0, 1, 4}));

  // Positions counted from 0; a position past the end is a failure, a negative one an invalid argument.
  EXPECT_EQ(MList::nth(l, 2), 2);
  EXPECT_THROW(MList::nth(l, -1), InvalidArgument);
  EXPECT_THROW(MList::nth(l, 3), KernelFailure);
  EXPECT_FALSE(MList::nth_opt(l, 3).has_value());
  EXPECT_THROW(MList::hd(List<int>{}), KernelFailure);
  EXPECT_THROW(MList::map2([](int a, int b) { return a + b; }, List<int>{1}, List<int>{1, 2}), InvalidArgument);
  EXPECT_THROW(MList::find([](int x) { return x > 5; }, l), NotFound);

  // Sorting is stable; sort_uniq keeps one of each group.
  using P = std::pair<int, char>;
  auto byFirst = [](const P& a, const P& b) { return icmp(a.first, b.first); };
  List<P> ps{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  auto sorted = MList::sort(byFirst, ps).toVector();
  EXPECT_EQ(sorted, (std::vector<P>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));
  EXPECT_EQ(MList::sort_uniq(byFirst, ps).toVector(), (std::vector<P>{{1, 'b'}, {2, 'a'}}));

  // Association by compare-equality; removal shares the rest of the list.
  double nan = std::nan("");
  List<std::pair<double, int>> al{{1.0, 1}, {nan, 2}, {3.0, 3}};
  EXPECT_EQ(MList::assoc_opt(nan, al), std::optional<int>(2));
  EXPECT_TRUE(MList::mem_assoc(3.0, al));
  auto removed = MList::remove_assoc(nan, al);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_TRUE(removed.tail().same(al.tail().tail()));
  EXPECT_TRUE(MList::remove_assoc(7.0, al).same(al));
  auto [keys, values] = MList::split(al);
  EXPECT_EQ(values.toVector(), (VI{1, 2, 3}));
  EXPECT_EQ(MList::combine(keys, values).size(), 3u);
}
