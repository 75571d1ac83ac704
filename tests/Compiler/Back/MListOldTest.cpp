// The older list module: access, positions, mapping and folding; sublists,
// edits by position and integer ranges; membership and set operations.

#include "Back/MListOld.h"

#include "Util/Numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
using VI = std::vector<std::int64_t>;
using L = List<std::int64_t>;
VI v(const L& l) { return l.toVector(); }
std::string failureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const MListOld::MListException& e) {
    return "module: " + e.message();
  } catch (const InvalidArgument& e) {
    return "invalid: " + e.message();
  } catch (const KernelFailure& e) {
    return "failure: " + e.message();
  }
  return "no failure";
}
auto eq = [](std::int64_t a, std::int64_t b) { return a == b; };
}  // namespace

TEST(MListOld, AccessAndPositions) {
  L abc{1, 2, 3};
  EXPECT_EQ(MListOld::last(L{7}), 7);
  EXPECT_EQ(failureOf([] { MListOld::last(L{}); }), "module: last: Got empty list.");
  EXPECT_EQ(failureOf([] { MListOld::second(L{1}); }), "module: second: Got list with one element.");
  EXPECT_EQ(failureOf([] { MListOld::second(L{}); }), "module: second: Got empty list.");
  EXPECT_EQ(failureOf([] { MListOld::first(L{}); }), "failure: hd");
  EXPECT_EQ(failureOf([] { MListOld::firstSafe(L{}); }), "module: firstSafe: Got empty list.");
  EXPECT_FALSE(MListOld::listNthFail(abc, -1).has_value());
  EXPECT_FALSE(MListOld::listNthFail(abc, 3).has_value());
  EXPECT_EQ(MListOld::listNthFail(abc, 0), std::optional<std::int64_t>(1));
  EXPECT_EQ(MListOld::position(std::int64_t{2}, L{1, 2, 2}), std::optional<std::int64_t>(1));
  EXPECT_FALSE(MListOld::position(std::int64_t{9}, abc).has_value());
  EXPECT_EQ(failureOf([] { MListOld::positionOnTrue([](std::int64_t) { return true; }, L{}); }),
            "module: positionOnTrue: Could not find element.");
  EXPECT_TRUE(MListOld::rest(abc)->same(abc.tail()));
}

TEST(MListOld, MappingAndFolding) {
  auto [mapped, count] = MListOld::mapFold(
      L{5, 6}, [](std::int64_t e, int acc) { return std::make_pair(e * 2, acc + 1); }, 0);
  EXPECT_EQ(v(mapped), (VI{10, 12}));
  EXPECT_EQ(count, 2);
  int calls = 0;
  auto add = [&](std::int64_t a, std::int64_t b) { return ++calls, a + b; };
  EXPECT_EQ(MListOld::reduceDefault(L{}, add, std::int64_t{-1}), -1);
  EXPECT_EQ(MListOld::reduceDefault(L{4}, add, std::int64_t{-1}), 4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(MListOld::reduceDefault(L{1, 2, 3}, add, std::int64_t{-1}), 6);
  auto [found, flag] = MListOld::findMap([](std::int64_t e) { return std::make_pair(2 * e, e == 2); }, L{1, 2, 3});
  EXPECT_EQ(v(found), (VI{2, 4, 3}));
  EXPECT_TRUE(flag);
  auto gen =
      MListOld::generateReverse(std::int64_t{0}, [](std::int64_t s) { return std::make_tuple(s + 1, s, s < 3); });
  EXPECT_EQ(v(gen), (VI{2, 1, 0}));
  EXPECT_TRUE(MListOld::generateReverse(0, [](int s) { return std::make_tuple(s, s, false); }).empty());
  auto combos =
      MListOld::combinationMap([](const L& c) { return c.head() * 10 + c.tail().head(); }, List<L>{L{1, 2}, L{3, 4}});
  EXPECT_EQ(v(combos), (VI{24, 14, 23, 13}));
  EXPECT_TRUE(MListOld::combinationMap([](const L& c) { return std::int64_t(c.size()); }, List<L>{L{}}).empty());
  EXPECT_EQ(MListOld::combinationMap([](const L& c) { return std::int64_t(c.size()); }, List<L>{}).size(), 1u);
  EXPECT_EQ(failureOf([] {
              MListOld::thread3Tuple(L{1, 2}, L{1, 2}, L{1, 2, 3});
            }),
            "module: thread3Tuple: Lists are not the same size");
  auto print = [](std::int64_t x) { return std::to_string(x); };
  EXPECT_EQ(MListOld::toString(L{1, 2}, print, "x", "{", ", ", "}", true), "x{1, 2}");
  EXPECT_EQ(MListOld::toString(L{}, print, "x", "{", ", ", "}", false), "x");
  EXPECT_EQ(MListOld::toString(L{}, print, "x", "{", ", ", "}", true), "x{}");
  EXPECT_FALSE(MListOld::allSome(List<std::optional<int>>{1, std::nullopt}).has_value());
}

TEST(MListOld, CuttingAndEditingByPosition) {
  L abc{1, 2, 3};
  auto [none, all] = MListOld::cut(0, abc);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(all.same(abc));
  EXPECT_EQ(failureOf([&] { MListOld::cut(4, abc); }),
            "module: cut_reverse: Index out of bounds (greater than list length)");
  EXPECT_EQ(v(MListOld::cut_reverse(2, abc).first), (VI{2, 1}));
  EXPECT_EQ(failureOf([&] { MListOld::stripN(4, abc); }), "invalid: List.stripN: Count exceeds list length: 4 > 3");
  EXPECT_TRUE(MListOld::stripN(3, abc).empty());
  EXPECT_FALSE(MListOld::firstN(abc, 0).has_value());
  EXPECT_FALSE(MListOld::firstN(abc, 4).has_value());
  EXPECT_EQ(v(*MListOld::firstN(abc, 3)), (VI{1, 2, 3}));

  const std::tuple<std::int64_t, std::int64_t, std::string> sub[] = {
      {1, 3, "1 2 3 "},
      {2, 10, "2 3 "},
      {4, 5, ""},
      {5, 1, "module: sublist: List too short."},
      {0, 1, "invalid: List.strinpN: Negative count."},
      {-1, 1, "module: sublist: Can not take a negative position."}};
  for (const auto& [start, count, expected] : sub) {
    std::string got;
    try {
      for (auto x : MListOld::sublist(abc, start, count)) got += std::to_string(x) + " ";
    } catch (...) {
      got = failureOf([&] { MListOld::sublist(abc, start, count); });
    }
    EXPECT_EQ(got, expected) << start;
  }

  EXPECT_EQ(failureOf([&] { MListOld::replaceAt(std::int64_t{0}, 3, abc); }), "module: replaceAt: List too short.");
  EXPECT_EQ(failureOf([&] { MListOld::replaceAt(std::int64_t{0}, -1, abc); }),
            "module: replaceAt: Got negative position.");
  L replaced = MListOld::replaceAt(std::int64_t{9}, 1, abc);
  EXPECT_EQ(v(replaced), (VI{1, 9, 3}));
  EXPECT_TRUE(replaced.tail().tail().same(abc.tail().tail()));
  EXPECT_EQ(v(MListOld::insert(abc, 1, std::int64_t{0})), (VI{0, 1, 2, 3}));
  EXPECT_EQ(v(MListOld::insert(abc, 4, std::int64_t{0})), (VI{1, 2, 3, 0}));
  EXPECT_EQ(failureOf([&] { MListOld::insert(abc, 0, std::int64_t{0}); }),
            "module: cut_reverse: Index out of bounds (less than zero)");
  EXPECT_EQ(failureOf([&] { MListOld::insert(abc, -1, std::int64_t{0}); }), "invalid: List.insert: negative position");
  EXPECT_TRUE(MListOld::delete_(abc, 0).same(abc));
  EXPECT_TRUE(MListOld::delete_(abc, 4).same(abc));
  EXPECT_EQ(v(MListOld::delete_(abc, 1)), (VI{2, 3}));
  L abcd{1, 2, 3, 4};
  EXPECT_EQ(v(MListOld::deletePositionsSorted(abcd, L{1, 1, 3})), (VI{1, 3, 4}));
  EXPECT_EQ(v(MListOld::deletePositionsSorted(abcd, L{0, 3, 7})), (VI{2, 3}));
}

TEST(MListOld, SplittingRegroupingAndRanges) {
  auto parts = MListOld::splitEqualParts(3, L{1, 2, 3, 4, 5, 6});
  EXPECT_EQ(v(parts.tail().head()), (VI{3, 4}));
  EXPECT_EQ(failureOf([] {
              MListOld::splitEqualParts(2, L{1, 2, 3});
            }),
            "module: splitEqualParts: List length doesn't match number of parts 2: 3");
  EXPECT_EQ(failureOf([] { MListOld::splitEqualParts(0, L{1}); }),
            "module: splitEqualParts: Number of parts must be at least 1: 0");
  EXPECT_EQ(failureOf([] { MListOld::splitEqualParts(1, L{}); }).substr(0, 8), "invalid:");
  auto groups = MListOld::unflatten(L{2, 0, 1}, L{1, 2, 3});
  EXPECT_TRUE(groups.tail().head().empty());
  EXPECT_TRUE(MListOld::unflatten(L{}, L{}).empty());
  EXPECT_EQ(failureOf([] { MListOld::unflatten(L{}, L{1}); }), "module: unflatten: Too many elements.");
  EXPECT_EQ(failureOf([] { MListOld::unflatten(L{2}, L{1}); }), "module: unflatten: Out of elements.");
  EXPECT_EQ(v(MListOld::concat(std::int64_t{0}, List<L>{L{1}, L{}, L{2}})), (VI{1, 0, 0, 2}));
  EXPECT_EQ(v(MListOld::appendLastList(List<L>{L{1}, L{2}}, L{3}).tail().head()), (VI{2, 3}));
  auto cols = MListOld::transposeList(List<L>{L{1, 2}, L{3, 4}, L{5, 6}});
  EXPECT_EQ(v(cols.head()), (VI{1, 3, 5}));
  EXPECT_EQ(v(MListOld::transposeList(List<L>{L{1}, L{2, 3}}).head()), (VI{1, 2}));
  EXPECT_THROW(MListOld::transposeList(List<L>{L{1, 2}, L{3}}), MListOld::MListException);
  EXPECT_FALSE(MListOld::sameLength(List<L>{L{1}, L{}}));
  EXPECT_TRUE(MListOld::sameLength(List<L>{}));
  auto [before, from] = MListOld::splitOnFirstMatch(L{1, 2}, [](std::int64_t) { return true; });
  EXPECT_TRUE(before.empty());
  EXPECT_EQ(from.size(), 2u);

  EXPECT_EQ(v(MListOld::intRange(3, 1, 10)), (VI{1, 4, 7, 10}));
  EXPECT_EQ(v(MListOld::intRange(-2, 5, 1)), (VI{5, 3, 1}));
  EXPECT_TRUE(MListOld::intRange(std::nullopt, 1, 0).empty());
  EXPECT_EQ(failureOf([] { MListOld::intRange(0, 1, 5); }),
            "module: intRange: Step equals 0 in array constructor [1 : 0 : 5].");
  EXPECT_TRUE(MListOld::intRange0(-3).empty());
  EXPECT_EQ(v(MListOld::intRange1(3)), (VI{1, 2, 3}));
  EXPECT_EQ(v(MListOld::intRangeCount(-1, 5, 3)), (VI{5, 4, 3}));
  EXPECT_EQ(v(MListOld::intRange0Complement(5, L{3, 0, 3})), (VI{1, 2, 4}));
  EXPECT_THROW(MListOld::intRange0Complement(5, L{5}), InvalidArgument);
  EXPECT_EQ(v(MListOld::sortIntUp(L{3, 1, 2})), (VI{1, 2, 3}));
  // Ranges near the integer limits end instead of wrapping around.
  EXPECT_EQ(MListOld::intRange(1, Numbers::intMax - 1, Numbers::intMax).size(), 2u);
}

TEST(MListOld, MembershipAndSetOperations) {
  EXPECT_EQ(v(MListOld::unionOnTrue(L{1, 2, 3, 2}, L{3, 4, 4, 5}, eq)), (VI{3, 4, 5, 1, 2}));
  EXPECT_EQ(v(MListOld::unionOnTrueList(List<L>{L{1, 2}, L{2, 3}}, eq)), (VI{1, 2, 3}));
  EXPECT_EQ(v(MListOld::unionOnTrue(L{1, 2}, L{2, 3}, eq)), (VI{2, 3, 1}));
  EXPECT_EQ(v(MListOld::uniqueOnTrue(L{1, 2, 1, 3}, eq)), (VI{1, 2, 3}));
  L l{1, 2};
  EXPECT_TRUE(MListOld::unionEltOnTrue(std::int64_t{2}, l, eq).same(l));
  EXPECT_TRUE(MListOld::unionElt(std::int64_t{2}, l).same(l));
  EXPECT_EQ(v(MListOld::setDifferenceOnTrue(L{1, 2, 2, 3}, L{2}, eq)), (VI{1, 3}));
  EXPECT_TRUE(MListOld::setDifferenceOnTrue(l, L{}, eq).same(l));
  EXPECT_EQ(v(MListOld::intersectionOnTrue(L{1, 2, 2, 3}, L{2, 3}, eq)), (VI{2, 2, 3}));
  EXPECT_EQ(v(MListOld::deleteMemberOnTrue(std::int64_t{2}, L{1, 2, 3, 2}, eq)), (VI{1, 3, 2}));
  EXPECT_TRUE(MListOld::deleteMemberOnTrue(std::int64_t{9}, l, eq).same(l));
  EXPECT_FALSE(MListOld::deleteMemberOnTrue_old(std::int64_t{9}, l, eq).second.has_value());
  EXPECT_EQ(v(MListOld::removeOnTrue(std::int64_t{2}, eq, L{1, 2, 3, 2})), (VI{1, 3}));
  EXPECT_FALSE(MListOld::getMemberOnTrue(std::int64_t{1}, L{}, eq).has_value());
  EXPECT_EQ(v(MListOld::sortedFilterDuplicates(L{1, 1, 2, 3, 3, 3}, eq)), (VI{1, 3, 3}));
  EXPECT_TRUE(MListOld::sortedFilterDuplicates(L{1}, eq).empty());

  using P = std::pair<std::int64_t, char>;
  auto merged = MListOld::mergeSorted(List<P>{{1, 'a'}, {3, 'a'}, {5, 'a'}}, List<P>{{2, 'b'}, {3, 'b'}, {4, 'b'}},
                                      [](const P& x, const P& y) { return x.first < y.first; });
  EXPECT_EQ(merged.toVector()[2], (P{3, 'b'}));
  EXPECT_EQ(merged.toVector()[3], (P{3, 'a'}));
  EXPECT_FALSE(MListOld::isEqualOnTrue(L{1, 2}, L{1, 2, 3}, eq));
  EXPECT_TRUE(MListOld::isEqualOnTrue(L{}, L{}, eq));
  EXPECT_FALSE(
      MListOld::isEqualOnTrue(L{1}, L{1}, [](std::int64_t, std::int64_t) -> bool { throw InvalidArgument("x"); }));
  EXPECT_TRUE(MListOld::allReferenceEq(l, l));
  EXPECT_TRUE(MListOld::allReferenceEq(L{1, 2}, L{1, 2}));
  EXPECT_FALSE(MListOld::allReferenceEq(List<std::string>{"a"}, List<std::string>{"a"}));
  EXPECT_EQ(v(MListOld::unique(L{3, 1, 3, 2})), (VI{1, 2, 3}));
}
