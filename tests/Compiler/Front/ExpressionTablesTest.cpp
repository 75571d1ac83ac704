#include <gtest/gtest.h>

#include <cmath>

#include "Compiler/Front/DAETestSupport.h"
#include "Front/CrefHashtbl.h"
#include "Front/CrefMapSet.h"
#include "Front/ExpHashtbl.h"
#include "Front/ExpMap.h"
#include "Front/PathMapSet.h"

using namespace DAETest;

namespace {
struct IntOrder {
  static int compare(const int& a, const int& b) { return (a > b) - (a < b); }
};
}  // namespace

TEST(ExpressionTablesTest, HashTablesUseSameness) {
  ExpHashtbl::ExpHashtbl<int> t;
  t.add(cref("x", realT()), 1);
  EXPECT_EQ(t.find_opt(cref("x", intT())), 1);
  // Equal under the integer-real rule: found, since hashes agree with equality.
  t.add(ic(1), 2);
  EXPECT_EQ(t.find_opt(rc(1.0)), 2);
  EXPECT_EQ(t.find_opt(DAE::UNARY{DAE::UMINUS{intT()}, ic(-1)}), 2);
  CrefHashtbl::CrefHashtbl<int> c;
  c.add(crefId("a", realT()), 3);
  EXPECT_EQ(c.find_opt(crefId("a", intT())), 3);
  EXPECT_FALSE(c.find_opt(crefId("b")));
}

TEST(ExpressionTablesTest, ExpMapUsesTheFullOrder) {
  ExpMap::ExpMap<int> m;
  m = m.add(cref("x", realT()), 1);
  EXPECT_FALSE(m.find_opt(cref("x", intT())));
  EXPECT_EQ(m.find_opt(cref("x", realT())), 1);
  m = m.add(ic(1), 2);
  EXPECT_FALSE(m.find_opt(rc(1.0)));
  m = m.add(rc(NAN), 3);
  EXPECT_EQ(m.find_opt(rc(NAN)), 3);
  ExpMap::ExpMap<int> m2 = m.add(rc(NAN), 4);
  EXPECT_EQ(m2.cardinal(), m.cardinal());
  EXPECT_EQ(m.find_opt(rc(NAN)), 3);  // the older map is unchanged
  ExpMap::ExpSet a, b;
  a = a.add(ic(1));
  b = b.add(ic(1)).add(ic(2));
  EXPECT_EQ(ExpMap::ExpSet::remove_set(a, b).cardinal(), 1);
}

TEST(ExpressionTablesTest, CrefAndPathSets) {
  using CrefMapSet::CrefSet;
  CrefSet s;
  s = CrefSet::addList({crefId("a"), crefId("a", intT()), crefId("b")}, s);
  EXPECT_EQ(s.cardinal(), 2);
  EXPECT_TRUE(CrefSet::member(s, crefId("a", boolT())));
  CrefSet same = CrefSet::add_maybe(std::nullopt, s);
  EXPECT_TRUE(same.same(s));
  EXPECT_EQ(CrefSet::remove_set(CrefSet(), s).cardinal(), 2);
  // Identifiers first, then subscripts.
  DAE::componentRef a2 = crefId("a", realT(), {DAE::INDEX{ic(2)}});
  DAE::componentRef a1b = crefQual("a", crefId("b"), {DAE::INDEX{ic(1)}});
  EXPECT_LT(CrefMapSet::compareComponentRef(a2, a1b), 0);
  EXPECT_LT(CrefMapSet::compareComponentRef(crefId("a", realT(), {DAE::INDEX{ic(1)}}), a2), 0);
  PathMapSet::PathSet p;
  p = PathMapSet::PathSet::addList(
      {Absyn::QUALIFIED{"P", id("A")}, Absyn::FULLYQUALIFIED{Absyn::QUALIFIED{"P", id("A")}}}, p);
  EXPECT_EQ(p.cardinal(), 1);
}

TEST(ExpressionTablesTest, PersistentTreesStayBalancedAndOrdered) {
  OrderedTree::Map<int, int, IntOrder> m;
  std::vector<OrderedTree::Map<int, int, IntOrder>> versions;
  for (int i = 0; i < 2000; ++i) {
    m = m.add((i * 7919) % 2000, i);
    if (i % 500 == 0) versions.push_back(m);
  }
  EXPECT_EQ(m.cardinal(), 2000);
  int last = -1;
  bool ordered = true;
  m.iter([&](const int& k, const int&) {
    ordered = ordered && k > last;
    last = k;
  });
  EXPECT_TRUE(ordered);
  EXPECT_EQ(versions[0].cardinal(), 1);
  for (int i = 0; i < 2000; i += 2) m = m.remove(i);
  EXPECT_EQ(m.cardinal(), 1000);
  EXPECT_FALSE(m.mem(10));
  EXPECT_TRUE(m.mem(11));
}
