// Array utilities: bounded folds and iterations, mappings, searches, removal,
// growth and one-based access.

#include "Util/ArrayZo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
using VI = std::vector<int>;
std::string failureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KernelFailure& e) {
    return e.message();
  }
  return "no failure";
}
}  // namespace

TEST(ArrayZo, OneBasedAccess) {
  Array<char> a{'a', 'b', 'c'};
  EXPECT_EQ(ArrayZo::get_base_1(a, 1), 'a');
  EXPECT_EQ(ArrayZo::get_base_1(a, 3), 'c');
  EXPECT_EQ(failureOf([&] { ArrayZo::get_base_1(a, 0); }), "1-based index out of bounds for array of size 3: 0");
  EXPECT_EQ(failureOf([&] { ArrayZo::get_base_1(a, 4); }), "1-based index out of bounds for array of size 3: 4");
  EXPECT_EQ(failureOf([&] { ArrayZo::set_base_1(a, 0, 'z'); }), "index out of bounds");
  ArrayZo::set_base_1(a, 2, 'z');
  EXPECT_EQ(a[1], 'z');
}

TEST(ArrayZo, BoundedFoldsAndIterations) {
  Array<int> a{1, 2, 3};
  int calls = 0;
  auto sum = [&](int acc, int x) {
    ++calls;
    return acc + x;
  };
  EXPECT_EQ(ArrayZo::fold_left_to(10, sum, 0, a), 6);
  EXPECT_EQ(ArrayZo::fold_left_to(-1, sum, 7, a), 7);
  EXPECT_EQ(calls, 3);

  std::vector<int> seen;
  auto mapped = ArrayZo::mapto_ToList(
      1,
      [&](int x) {
        seen.push_back(x);
        return x * 10;
      },
      a);
  EXPECT_EQ(mapped.toVector(), (VI{10, 20}));
  EXPECT_EQ(seen, (VI{2, 1}));
  EXPECT_TRUE(ArrayZo::mapto_ToList(
                  -1, [](int x) { return x; }, a)
                  .empty());
  Array<int> m = ArrayZo::mapto(
      0, [](int x) { return x + 100; }, a);
  EXPECT_EQ(m.items(), (VI{101, 2, 3}));
  EXPECT_EQ(a.items(), (VI{1, 2, 3}));

  std::vector<std::int64_t> idx;
  ArrayZo::iter_from(
      5, [&](int x) { idx.push_back(x); }, a);
  EXPECT_EQ(idx, (std::vector<std::int64_t>{3, 2, 1}));
  idx.clear();
  ArrayZo::iteri_from(
      1, [&](std::int64_t i, int) { idx.push_back(i); }, a);
  EXPECT_EQ(idx, (std::vector<std::int64_t>{1, 2}));
  idx.clear();
  ArrayZo::iteri_from(
      3, [&](std::int64_t i, int) { idx.push_back(i); }, a);
  EXPECT_TRUE(idx.empty());
  EXPECT_THROW(ArrayZo::iteri_from(
                   -1, [](std::int64_t, int) {}, a),
               InvalidArgument);
  EXPECT_THROW(ArrayZo::fold_left_pipe_from(
                   -2, [](int x, int acc) { return x + acc; }, a, 0),
               InvalidArgument);

  auto pairs = ArrayZo::fold_righti(
      [](std::int64_t i, int x, List<std::pair<std::int64_t, int>> acc) { return cons(std::make_pair(i, x), acc); },
      List<std::pair<std::int64_t, int>>(), a);
  EXPECT_EQ(pairs.head(), std::make_pair(std::int64_t{0}, 1));

  EXPECT_THROW(ArrayZo::for_all2([](int, int) { return true; }, a, Array<int>{1, 2}), InvalidArgument);
  EXPECT_TRUE(ArrayZo::for_all2([](int, int) { return false; }, Array<int>{}, Array<int>{}));
}

TEST(ArrayZo, MappingKeepsIdentityOfEmptyArrays) {
  Array<int> empty;
  EXPECT_TRUE(ArrayZo::mapSame([](int x) { return x; }, empty).same(empty));
  Array<int> a{1};
  EXPECT_FALSE(ArrayZo::mapSame([](int x) { return x; }, a).same(a));
  EXPECT_TRUE(
      ArrayZo::fold_mapSame([](int acc, int x) { return std::make_pair(acc, x); }, 0, empty).second.same(empty));
  auto [acc, doubled] =
      ArrayZo::fold_mapSame([](int acc, int x) { return std::make_pair(acc + x, 2 * x); }, 0, Array<int>{1, 2});
  EXPECT_EQ(acc, 3);
  EXPECT_EQ(doubled.items(), (VI{2, 4}));
  EXPECT_EQ(ArrayZo::flat_mapi(
                [](std::int64_t i, int) {
                  return Array<int>{int(i), int(i)};
                },
                Array<int>{7, 8})
                .items(),
            (VI{0, 0, 1, 1}));
  Array<int> grown = ArrayZo::arrayExpand(2, Array<int>{1, 2}, 0);
  EXPECT_EQ(grown.items(), (VI{1, 2, 0, 0}));
  EXPECT_TRUE(ArrayZo::arrayExpand(-1, a, 0).same(a));
}

TEST(ArrayZo, SelectionSearchAndRemoval) {
  Array<char> a{'a', 'b', 'c', 'd'};
  std::vector<char> seen;
  auto kept = ArrayZo::filterToList(
      [&](char c) {
        seen.push_back(c);
        return c != 'b';
      },
      a);
  EXPECT_EQ(kept.toVector(), (std::vector<char>{'a', 'c', 'd'}));
  EXPECT_EQ(seen, (std::vector<char>{'d', 'c', 'b', 'a'}));
  auto [left, right] = ArrayZo::partition_filter_mapi<char, char>(
      [](std::int64_t i, char c) -> ArrayZo::Choice<char, char> {
        if (c == 'd') return ArrayZo::Drop{};
        if (i % 2 == 0) return ArrayZo::Left<char>{c};
        return ArrayZo::Right<char>{c};
      },
      a);
  EXPECT_EQ(left.toVector(), (std::vector<char>{'a', 'c'}));
  EXPECT_EQ(right.toVector(), (std::vector<char>{'b'}));
  Array<int> twice{1, 5, 1};
  EXPECT_EQ(ArrayZo::findIndexOptional([](int x) { return x == 1; }, twice), std::optional<std::int64_t>(0));
  EXPECT_EQ(ArrayZo::findIndexOptional_last([](int x) { return x == 1; }, twice), std::optional<std::int64_t>(2));

  Array<char> abc{'a', 'b', 'c'};
  EXPECT_EQ(ArrayZo::remove({1}, abc).items(), (std::vector<char>{'a', 'c'}));
  EXPECT_EQ(ArrayZo::remove({0, 2}, abc).items(), (std::vector<char>{'b'}));
  EXPECT_TRUE(ArrayZo::remove({0, 1, 2}, abc).empty());
  Array<char> copy = ArrayZo::remove({}, abc);
  EXPECT_FALSE(copy.same(abc));
  EXPECT_EQ(copy.items(), abc.items());
  Array<char> none;
  EXPECT_TRUE(ArrayZo::remove({}, none).same(none));
  EXPECT_EQ(failureOf([&] { ArrayZo::remove({0}, none); }), "ArrayZo.remove: Can't remove entries from empty array.");
  EXPECT_THROW(ArrayZo::remove({2, 0}, abc), InvalidArgument);
  EXPECT_THROW(ArrayZo::remove({1, 1}, abc), InvalidArgument);
  EXPECT_THROW(ArrayZo::remove({3}, abc), InvalidArgument);

  Array<char> target{'_', '_', '_'};
  EXPECT_EQ(failureOf([&] {
              ArrayZo::blit_from_list(List<char>{'x', 'y'}, target, 2);
            }),
            "ArrayZo.blit_from_list: list does not fit in array");
  EXPECT_EQ(target[2], 'x');
  ArrayZo::blit_from_list(List<char>{}, target, 9);
  EXPECT_THROW(ArrayZo::blit_from_list(List<char>{'x'}, target, -1), InvalidArgument);

  EXPECT_FALSE(ArrayZo::sequence_a(Array<std::optional<int>>{1, std::nullopt, 3}).has_value());
  EXPECT_EQ(ArrayZo::sequence_a(Array<std::optional<int>>{1, 2})->items(), (VI{1, 2}));
  EXPECT_TRUE(ArrayZo::sequence_a(Array<std::optional<int>>{})->empty());
}
