#include "Back/AbsynDep.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../Front/AbsynTestSupport.h"

namespace {

using namespace AbsynTest;
using namespace AbsynDep;

std::vector<std::string> keys(const avlTree& t) {
  std::vector<std::string> out;
  std::vector<const avlTree*> stack{&t};
  while (!stack.empty()) {
    const avlTree* n = stack.back();
    stack.pop_back();
    if (n->empty()) continue;
    out.push_back(str(n->key()));
    stack.push_back(&n->left());
    stack.push_back(&n->right());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Checks heights and balance everywhere; returns the height.
std::int64_t checkBalanced(const avlTree& t) {
  if (t.empty()) return 0;
  std::int64_t l = checkBalanced(t.left()), r = checkBalanced(t.right());
  EXPECT_LE(std::abs(l - r), 1);
  EXPECT_EQ(t.height(), 1 + std::max(l, r));
  return t.height();
}

TEST(AbsynDep, RecordsUsesOnceAndKeepsTheFirstKey) {
  depends d = emptyDepends();
  d = addDependency(d, P("A"), P("B"));
  d = addDependency(d, P("A"), P("B"));
  EXPECT_EQ(avlTreeGet(d.uses, P("A"))->size(), 1u);
  EXPECT_EQ(avlTreeGet(d.usedBy, P("B"))->size(), 1u);

  d = addDependency(d, P(".P.A"), P("B"));
  d = addDependency(d, P("P.A"), P("C"));
  EXPECT_EQ(strList(*avlTreeGet(d.uses, P("P.A"))), "B C");
  EXPECT_EQ(keys(d.uses), (std::vector<std::string>{".P.A", "A"}));

  d = addEmptyDependency(d, P("A"));
  EXPECT_EQ(avlTreeGet(d.uses, P("A"))->size(), 1u);
  d = addEmptyDependency(d, P("N"));
  ASSERT_TRUE(getUses(d, P("N")));
  EXPECT_TRUE(getUses(d, P("N"))->empty());
  EXPECT_FALSE(getUses(d, P("Nothing")));
  EXPECT_EQ(keys(*getUses(d, P("P.A"))), (std::vector<std::string>{"B", "C"}));
}

TEST(AbsynDep, TransitiveUses) {
  depends cycle = addDependency(addDependency(emptyDepends(), P("A"), P("B")), P("B"), P("A"));
  EXPECT_EQ(keys(getUsesTransitive(cycle, P("A"))), (std::vector<std::string>{"A", "B"}));

  depends lib = addDependency(addDependency(emptyDepends(), P("P.M"), P("Lib.X.Y")), P("Lib"), P("Util"));
  EXPECT_EQ(keys(getUsesTransitive(lib, P(".P.M"))), (std::vector<std::string>{"Lib", "Lib.X", "Lib.X.Y", "Util"}));

  depends enclosing = addDependency(addEmptyDependency(emptyDepends(), P("P.M")), P("P"), P("Q"));
  EXPECT_TRUE(getUsesTransitive(enclosing, P("P.M")).empty());
  EXPECT_TRUE(getUsesTransitive(enclosing, P("None")).empty());
}

TEST(AbsynDep, StaysBalancedAndPersistent) {
  avlTree up, down;
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "K%04d", i);
    up = avlTreeAdd(up, P(name), {});
    std::snprintf(name, sizeof name, "K%04d", 999 - i);
    down = avlTreeAdd(down, P(name), {});
  }
  EXPECT_LE(checkBalanced(up), 11);
  EXPECT_LE(checkBalanced(down), 11);
  EXPECT_EQ(keys(up).size(), 1000u);

  avlTree before = avlTreeAdd(avlTree(), P("A"), {P("X")});
  avlTree after = avlTreeAdd(before, P("A"), {P("Y")});
  EXPECT_EQ(avlTreeGet(before, P("A"))->size(), 1u);
  EXPECT_EQ(avlTreeGet(after, P("A"))->size(), 2u);
  EXPECT_EQ(avlTreeGetOrEmpty(after, P("Z")).size(), 0u);
}

}  // namespace
