#include "Back/RList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<int> v(const RList::t<int>& r) { return RList::to_list(r).toVector(); }
RList::t<int> range(int from, int to) {
  RList::t<int> r;
  for (int i = from; i <= to; ++i) r = RList::snoc(r, i);
  return r;
}
}  // namespace

TEST(RList, BuildingAtBothEnds) {
  EXPECT_EQ(v(RList::snoc(RList::snoc(RList::singleton(1), 2), 3)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v(RList::consl(List<int>{0, 1}, RList::cons(2, RList::singleton(3)))), (std::vector<int>{0, 1, 2, 3}));
  RList::t<int> r = RList::snocl(range(1, 3), List<int>{4, 5});
  EXPECT_EQ(v(r), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(RList::size(r), 5);
  EXPECT_TRUE(RList::to_two_lists(range(1, 3)).first.empty());
  EXPECT_TRUE(RList::null(RList::empty<int>()));
}

TEST(RList, JoinKeepsOrderWhicheverSideIsSmaller) {
  RList::t<int> b = range(3, 7);
  RList::t<int> j = RList::join(RList::empty<int>(), b);
  EXPECT_TRUE(j.front.same(b.front) && j.back.same(b.back));
  EXPECT_EQ(v(RList::join(b, RList::empty<int>())), v(b));
  EXPECT_EQ(v(RList::join(range(1, 2), range(3, 7))), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  RList::t<int> big = RList::consl(List<int>{1, 2}, range(3, 5));
  RList::t<int> joined = RList::join(big, RList::cons(6, RList::singleton(7)));
  EXPECT_EQ(v(joined), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(RList::size(joined), 7);
}

TEST(RList, FoldVisitsFrontThenBackAsStored) {
  auto record = [](std::vector<int> acc, int x) {
    acc.push_back(x);
    return acc;
  };
  EXPECT_EQ(RList::fold(record, std::vector<int>(), range(1, 3)), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(RList::fold(record, std::vector<int>(), RList::of_list(List<int>{1, 2, 3})), (std::vector<int>{1, 2, 3}));
}
