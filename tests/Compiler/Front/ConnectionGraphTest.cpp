// Breaking the loops of overconstrained connections.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Front/ConnectionGraph.h"

using namespace ConnectionGraph;

namespace {

std::vector<std::string> refs(const graphLists& g, const std::vector<std::size_t>& idx) {
  std::vector<std::string> out;
  for (std::size_t k : idx) out.push_back(g.connections[k].first + "-" + g.connections[k].second);
  return out;
}

TEST(ConnectionGraphTest, BreaksLoopsAndChoosesRoots) {
  struct Case {
    const char* name;
    graphLists g;  // lists newest first
    std::vector<std::string> roots, connected, broken;
  };
  std::vector<Case> cases = {
      {"a triangle without roots breaks its last connection",
       {{}, {}, {}, {{"c", "a"}, {"b", "c"}, {"a", "b"}}},
       {},
       {"a-b", "b-c"},
       {"c-a"}},
      {"two definite roots connected break the connection",
       {{"r1", "r2"}, {}, {}, {{"r1", "r2"}}},
       {"r1", "r2"},
       {},
       {"r1-r2"}},
      {"the lower priority number becomes the root",
       {{}, {{"p1", 2.0}, {"p2", 1.0}}, {}, {{"p1", "p2"}}},
       {"p2"},
       {"p1-p2"},
       {}},
      {"equal priorities choose by name",
       {{}, {{"x.b", 1.0}, {"x.a", 1.0}}, {}, {{"x.a", "x.b"}}},
       {"x.a"},
       {"x.a-x.b"},
       {}},
      {"one potential root per tree, last chosen first",
       {{"r"}, {{"q", 1.0}, {"p", 1.0}}, {}, {}},
       {"q", "p", "r"},
       {},
       {}},
      {"a branch joins trees and is never broken", {{"r"}, {}, {{"r", "a"}}, {{"a", "r"}}}, {"r"}, {}, {"a-r"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    resultGraph r = findResultGraph(k.g);
    EXPECT_EQ(r.finalRoots, k.roots);
    EXPECT_EQ(refs(k.g, r.connected), k.connected);
    EXPECT_EQ(refs(k.g, r.broken), k.broken);
  }
  EXPECT_TRUE(findResultGraph(graphLists{}).finalRoots.empty());
  EXPECT_EQ(orderedPotentialRootsText(findResultGraph({{}, {{"p1", 2.0}, {"p2", 1.0}}, {}, {}}).orderedPotentialRoots),
            "Ordered Potential Roots: p2(1.0), p1(2.0)");
  EXPECT_EQ(orderedPotentialRootsText({}), "Ordered Potential Roots: ");
}

TEST(ConnectionGraphTest, DistancesFromTheRoots) {
  std::vector<edge> branches{{"root", "a"}};
  std::vector<edge> connections{{"a", "b"}};
  auto d = rootDistances({"root"}, branches, connections);
  EXPECT_EQ(d.at("root"), 0);
  EXPECT_EQ(d.at("a"), 1);
  EXPECT_EQ(d.at("b"), 2);
  EXPECT_TRUE(getRooted("a", "b", d));
  EXPECT_FALSE(getRooted("b", "a", d));
  EXPECT_FALSE(getRooted("a", "a", d));
  EXPECT_TRUE(getRooted("a", "nowhere", d));
  EXPECT_EQ(getEdge("a", connections), "b");
  EXPECT_EQ(getEdge("b", connections), "a");
  EXPECT_FALSE(getEdge("c", connections));
}

// A definite root named like the dummy root becomes its own parent: the
// search for representatives must still end.
TEST(ConnectionGraphTest, ARootNamedLikeTheDummyRootTerminates) {
  resultGraph r = findResultGraph({{dummyRootName, "r"}, {{"p", 1.0}}, {}, {{"p", "r"}, {"a", dummyRootName}}});
  EXPECT_EQ(r.finalRoots, (std::vector<std::string>{dummyRootName, "r"}));
  EXPECT_EQ(r.connected.size() + r.broken.size(), 2u);
}

// 10^5 connectors in one chain and a ring: no recursion, and the walks stay short.
TEST(ConnectionGraphTest, LargeModelsStayFlat) {
  const int n = 100000;
  graphLists g;
  g.potentialRoots.push_back({"c0", 1.0});
  for (int i = n - 1; i >= 0; --i)
    g.connections.push_back({"c" + std::to_string(i), "c" + std::to_string((i + 1) % n)});
  resultGraph r = findResultGraph(g);
  EXPECT_EQ(r.connected.size(), static_cast<std::size_t>(n - 1));
  EXPECT_EQ(r.broken.size(), 1u);
  EXPECT_EQ(r.finalRoots, (std::vector<std::string>{"c0"}));
  auto d = rootDistances(r.finalRoots, {}, g.connections);
  EXPECT_EQ(d.at("c" + std::to_string(n / 2)), n / 2);
}

}  // namespace
