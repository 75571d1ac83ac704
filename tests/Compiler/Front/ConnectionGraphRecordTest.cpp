// Recording roots, branches and connections of overconstrained connectors.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Front/ConnectionGraphRecord.h"
#include "Front/DAEDump.h"

using namespace ConnectionGraph;

namespace {

DAE::componentRef cr(const std::string& n) { return DAE::CREF_IDENT{n, DAE::T_REAL{}, {}}; }
DAE::exp ce(const std::string& n) { return DAE::CREF{cr(n), DAE::T_REAL{}}; }

std::vector<std::string> names(const List<connection>& cs) {
  std::vector<std::string> out;
  for (const auto& c : cs) out.push_back(DAEDump::printComponentRefStr(std::get<0>(c)));
  return out;
}

}  // namespace

TEST(ConnectionGraphRecordTest, UniqueRootsAndRecording) {
  DAE::exp msg = DAE::SCONST{"m"};
  graph g = addUniqueRoots(emptyGraph(), DAE::ARRAY{DAE::T_REAL{}, {ce("a"), ce("b")}}, msg);
  ASSERT_EQ(g.uniqueRoots.size(), 2u);
  EXPECT_EQ(DAEDump::printComponentRefStr(g.uniqueRoots.head().first), "b");
  graph partial = addUniqueRoots(emptyGraph(), DAE::ARRAY{DAE::T_REAL{}, {ce("a"), DAE::ICONST{1}, ce("c")}}, msg);
  EXPECT_EQ(partial.uniqueRoots.size(), 1u);
  EXPECT_TRUE(isEmpty(addUniqueRoots(emptyGraph(), DAE::ICONST{1}, msg)));
  EXPECT_EQ(addUniqueRoots(emptyGraph(), ce("r"), msg).uniqueRoots.size(), 1u);

  graph r = addDefiniteRoot(addDefiniteRoot(emptyGraph(), cr("x")), cr("y"));
  r = addPotentialRoot(addBranch(r, cr("a"), cr("b")), cr("p"), 2.0);
  EXPECT_EQ(summary(addDefiniteRoot(addDefiniteRoot(emptyGraph(), cr("x")), cr("y"))),
            "Summary: \n\tNr Roots:           2\n\tNr Potential Roots: 0\n\tNr Unique Roots:    0\n\t"
            "Nr Branches:        0\n\tNr Connections:     0");
  EXPECT_EQ(getBranches(r).size(), 1u);
  EXPECT_EQ(getPotentialRoots(r).head().second, 2.0);
  EXPECT_FALSE(show(r).empty());
}

TEST(ConnectionGraphRecordTest, MergeKeepsTheSecondGraphsOrderFirst) {
  graph first = addConnection(addConnection(emptyGraph(), cr("c1"), cr("d"), {}), cr("c3"), cr("d"), {});
  graph second = addConnection(addConnection(emptyGraph(), cr("c1"), cr("d"), {}), cr("c2"), cr("d"), {});
  EXPECT_EQ(names(merge(first, second).connections), (std::vector<std::string>{"c2", "c1", "c3"}));
  EXPECT_EQ(names(merge(first, first).connections), names(first.connections));

  graph off = noUpdateEmptyGraph();
  graph offFull = addDefiniteRoot(off, cr("x"));
  EXPECT_FALSE(merge(emptyGraph(), offFull).updateGraph);
  EXPECT_FALSE(merge(offFull, emptyGraph()).updateGraph);
  EXPECT_TRUE(merge(offFull, addDefiniteRoot(emptyGraph(), cr("y"))).updateGraph);
}

TEST(ConnectionGraphRecordTest, LoopsAreBrokenOverTheRecord) {
  // a-b, b-c, c-a in this order without roots: the last closes the loop.
  graph g = emptyGraph();
  g = addConnection(g, cr("a"), cr("b"), {});
  g = addConnection(g, cr("b"), cr("c"), {});
  g = addConnection(g, cr("c"), cr("a"), {});
  g = addPotentialRoot(addPotentialRoot(g, cr("p1"), 2.0), cr("p2"), 1.0);
  g = addBranch(addBranch(g, cr("p1"), cr("a")), cr("p2"), cr("a"));
  loopResult r = findResultGraph(g, "M");
  EXPECT_EQ(names(r.connected), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(names(r.broken), (std::vector<std::string>{"c"}));
  ASSERT_EQ(r.finalRoots.size(), 1u);
  EXPECT_EQ(DAEDump::printComponentRefStr(r.finalRoots.head()), "p2");

  bool called = false;
  DAE::dAElist dae;
  auto evaluate = [&](const List<DAE::componentRef>& roots, const graph&, const List<DAE::element>& els) {
    called = true;
    EXPECT_EQ(roots.size(), 1u);
    return els;
  };
  auto [dae2, connected, broken] = handleOverconstrainedConnections(evaluate, g, "M", dae);
  EXPECT_TRUE(called);
  EXPECT_EQ(broken.size(), 1u);
  called = false;
  handleOverconstrainedConnections(evaluate, emptyGraph(), "M", dae);
  EXPECT_FALSE(called);  // nothing recorded: the operators stay as they are
}
