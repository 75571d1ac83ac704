#include "Util/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Util/Array.h"
#include "Util/Failure.h"

TEST(List, ConsHeadTailAndTailIdentity) {
  List<int> t{2, 3};
  List<int> l = cons(1, t);
  EXPECT_EQ(l.head(), 1);
  EXPECT_TRUE(l.tail().same(t));  // the tail is the very list given
  EXPECT_FALSE((List<int>{2, 3}.same(t)));
  EXPECT_EQ(l.size(), 3u);
  EXPECT_EQ(l.toVector(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(List<int>().same(List<int>()));  // all empty lists are one
}

TEST(List, EmptyListHeadAndTailFail) {
  List<std::string> e;
  EXPECT_TRUE(e.empty());
  EXPECT_THROW(e.head(), KernelFailure);
  EXPECT_THROW(e.tail(), KernelFailure);
}

TEST(List, ConversionsAndBuilderKeepOrder) {
  std::vector<std::string> v{"a", "b", "c"};
  List<std::string> l = List<std::string>::fromVector(v);
  EXPECT_EQ(l.toVector(), v);
  std::vector<std::string> seen;
  for (const auto& s : l) seen.push_back(s);
  EXPECT_EQ(seen, v);
  EXPECT_EQ(l.reverse().toVector(), (std::vector<std::string>{"c", "b", "a"}));

  List<std::string> rest{"z"};
  List<std::string>::Builder b;
  b.push_back("x");
  b.push_back("y");
  List<std::string> built = b.finish(rest);
  EXPECT_EQ(built.toVector(), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(built.tail().tail().same(rest));
}

TEST(List, SharedTailsSurviveTheirOwners) {
  List<std::string> tail{"shared"};
  List<std::string> a = cons(std::string("a"), tail);
  {
    List<std::string> b = cons(std::string("b"), tail);
    tail = List<std::string>();
  }
  EXPECT_EQ(a.tail().head(), "shared");
}

TEST(List, TenMillionElementsDestroyWithoutRecursion) {
  List<int> l;
  for (int i = 0; i < 10'000'000; ++i) l = cons(i, std::move(l));
  EXPECT_EQ(l.head(), 9'999'999);
  l = List<int>();  // would overflow the stack if cells were freed recursively
  EXPECT_TRUE(l.empty());

  // Nested lists: a long list of long lists.
  List<List<int>> outer;
  List<int> inner;
  for (int i = 0; i < 100'000; ++i) inner = cons(i, std::move(inner));
  for (int i = 0; i < 1000; ++i) outer = cons(inner, std::move(outer));
  inner = List<int>();
  outer = List<List<int>>();
}

TEST(Array, CopiesAliasAndCheckBounds) {
  Array<int> a{1, 2, 3};
  Array<int> b = a;
  b.set(0, 42);
  EXPECT_EQ(a.at(0), 42);
  EXPECT_TRUE(a.same(b));
  Array<int> c = a.copy();
  c.set(1, 7);
  EXPECT_EQ(a.at(1), 2);
  EXPECT_FALSE(a.same(c));
  EXPECT_THROW(a.at(3), IndexOutOfBounds);
  EXPECT_THROW(a.set(3, 0), IndexOutOfBounds);
}
