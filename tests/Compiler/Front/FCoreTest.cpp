// The environment graph: node cells, the children tree, graphs and their
// clones, the cache, and the collection of cells no graph reaches.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/MSystem.h"
#include "Front/Dump.h"
#include "Front/FCore.h"
#include "Front/FCoreData.h"
#include "Front/FNode.h"
#include "Util/Failure.h"

using namespace FCore;

namespace {

// A child node of the scope's node, entered under its name.
ref_ addChild(const ref_& parent, const std::string& n, data d = ND{std::nullopt}) {
  ref_ child = newRef(node{n, MSystem::tmpTickIndex(22), emptyChildren(), d, parents{parent}});
  node p = parent.get();
  p.children_ = avlTreeAdd(p.children_, n, child);
  parent.set(std::move(p));
  return child;
}

std::vector<std::string> keys(const children& t) {
  std::vector<std::string> out;
  for (auto& [k, v] : avlTreeToList(t)) out.push_back(k);
  return out;
}

TEST(FCoreTest, ANewGraphHasItsTopNodeOnly) {
  MSystem::tmpTickResetIndex(22, 0);
  graph g = newGraph("graph", dummyTopModel());
  std::optional<G> gg = match_G(g);
  ASSERT_TRUE(gg);
  EXPECT_EQ(gg->top_.get().id_, 1);
  EXPECT_EQ(gg->next, 2);
  EXPECT_EQ(gg->scope.size(), 1u);
  EXPECT_TRUE(gg->scope.head().same(gg->top_));
  EXPECT_TRUE(gg->visited_.tree.is<VAVLTREELEAF>());
  EXPECT_TRUE(gg->top_.get().data_.is<TOP>());
  EXPECT_EQ(gg->top_.get().name_, "$top");
  EXPECT_EQ(Dump::pathString(gg->extra_.topModel), "$EMPTY");
  EXPECT_FALSE(match_G(empty()));
  EXPECT_TRUE(empty().same(emptyGraph()));
  collect({});
}

TEST(FCoreTest, ChildrenFormABalancedTreeInByteOrder) {
  graph g = newGraph("graph", dummyTopModel());
  ref_ top = g.as<G>().top_;
  ref_ a = addChild(top, "a");
  addChild(top, "b");
  addChild(top, "c");
  const auto& root = top.get().children_.as<CAVLTREENODE>();
  EXPECT_EQ(root.key, "b");
  EXPECT_EQ(root.height, 2);
  EXPECT_EQ(root.left.as<CAVLTREENODE>().key, "a");
  EXPECT_EQ(root.right.as<CAVLTREENODE>().key, "c");
  addChild(top, "B");
  addChild(top, "\xC3\xA4");  // bytes above 127 sort after ASCII
  EXPECT_EQ(keys(top.get().children_), (std::vector<std::string>{"B", "a", "b", "c", "\xC3\xA4"}));
  // A second child under a name replaces the reference only.
  ref_ a2 = addChild(top, "a");
  EXPECT_EQ(keys(top.get().children_).size(), 5u);
  EXPECT_TRUE(avlTreeGet(top.get().children_, "a")->same(a2));
  EXPECT_FALSE(avlTreeGet(top.get().children_, "d"));
  // Many children in sorted order stay logarithmic in height.
  children t = emptyChildren();
  for (int i = 0; i < 4096; ++i) t = avlTreeAdd(t, "n" + std::to_string(100000 + i), a);
  EXPECT_LE(avlTreeHeight(t), 13);
  // A store into a cell is seen through every holder.
  node n = a2.get();
  n.data_ = STATUS{true};
  a2.set(n);
  EXPECT_TRUE(avlTreeGet(top.get().children_, "a")->get().data_.is<STATUS>());
  collect({});
}

TEST(FCoreTest, AClonedGraphIsIndependent) {
  graph g = newGraph("graph", dummyTopModel());
  ref_ top = g.as<G>().top_;
  ref_ p = addChild(top, "P");
  ref_ m = addChild(p, "M");
  addChild(m, "$ref", REF{scope{p, top}});
  graph c = cloneGraph(g);
  const G& cg = c.as<G>();
  EXPECT_EQ(cg.next, g.as<G>().next);
  EXPECT_FALSE(cg.top_.same(top));
  ref_ cp = *avlTreeGet(cg.top_.get().children_, "P");
  ref_ cm = *avlTreeGet(cp.get().children_, "M");
  EXPECT_EQ(cp.get().id_, p.get().id_);
  EXPECT_FALSE(cp.same(p));
  EXPECT_TRUE(cm.get().parents_.head().same(cp));
  ref_ cref = *avlTreeGet(cm.get().children_, "$ref");
  EXPECT_TRUE(cref.get().data_.get<REF>()->target.head().same(cp));
  addChild(cp, "N");
  EXPECT_FALSE(avlTreeGet(p.get().children_, "N"));
  EXPECT_TRUE(cloneGraph(empty()).same(empty()));
  collect({});
}

TEST(FCoreTest, PayloadMatchers) {
  data cl = CL{SCode::emptyClass, Prefix::NOPRE{}, DAE::NOMOD{}, kind::BUILTIN, CLS_INSTANCE{"A"}};
  auto m = match_CL(cl);
  ASSERT_TRUE(m);
  EXPECT_EQ(std::get<3>(*m), kind::BUILTIN);
  EXPECT_EQ(match_CLS_INSTANCE(std::get<4>(*m)), "A");
  EXPECT_FALSE(match_CO(cl));
  EXPECT_FALSE(match_FT(cl));
  EXPECT_EQ(match_ND(ND{scopeType::FUNCTION_SCOPE}),
            std::optional<std::optional<scopeType>>(scopeType::FUNCTION_SCOPE));
  EXPECT_EQ(cl.ctorName(), "CL");
  EXPECT_FALSE(match_CLS_INSTANCE(CLS_FULL{}));
}

TEST(FCoreTest, SpecialNodeNamesAreImplicit) {
  std::vector<std::string> names = FNode::specialNames().toVector();
  ASSERT_EQ(names.size(), 29u);
  EXPECT_EQ(names.front(), "$ext_");
  EXPECT_EQ(names[22], "$functionEvaluation");
  EXPECT_EQ(names.back(), "$status");
  for (const std::string& n : names) EXPECT_TRUE(FNode::isImplicitName(n)) << n;
  EXPECT_FALSE(FNode::isImplicitName("x"));
  EXPECT_EQ(implicitScopeNames().size(), 7u);
}

TEST(FCoreTest, CachesShareTheirFunctionCellOnlyWithTheirCopies) {
  cache a = emptyCache(), b = emptyCache();
  EXPECT_NE(a.functionTree, b.functionTree);
  cache copy = a;
  copy.className = Absyn::IDENT{"M"};
  EXPECT_EQ(copy.functionTree, a.functionTree);
  EXPECT_EQ(Dump::pathString(a.className), "##UNDEFINED##");
  EXPECT_FALSE(a.initialGraph);
}

// Graphs are cyclic (parents, REF scopes); collecting after each command
// frees what no kept graph reaches, so memory stays flat over many builds.
TEST(FCoreTest, CollectingKeepsMemoryFlatOverRepeatedBuilds) {
  collect({});
  std::size_t base = liveCells();
  graph kept = newGraph("kept", dummyTopModel());
  addChild(kept.as<G>().top_, "K");
  std::size_t rootHandle = 0;
  graph builtin = newGraph("builtin", dummyTopModel());
  addChild(builtin.as<G>().top_, "Real");
  rootHandle = addRoot([builtin](std::vector<ref_>& out) { out.push_back(builtin.as<G>().top_); });
  for (int round = 0; round < 1000; ++round) {
    graph g = cloneGraph(builtin);
    ref_ top = g.as<G>().top_;
    ref_ m = addChild(top, "M");
    for (int i = 0; i < 5; ++i) {
      ref_ x = addChild(m, "x" + std::to_string(i));
      addChild(x, "$ref", REF{scope{m, top}});
    }
    collect({kept});
  }
  EXPECT_EQ(liveCells(), base + 4);  // kept: top and K; builtin: top and Real
  EXPECT_EQ(avlTreeGet(kept.as<G>().top_.get().children_, "K")->get().name_, "K");
  EXPECT_TRUE(avlTreeGet(builtin.as<G>().top_.get().children_, "Real"));
  removeRoot(rootHandle);
  ref_ lost = builtin.as<G>().top_;
  collect({kept});
  EXPECT_THROW(lost.get(), InternalFailure);
  collect({});
}

}  // namespace
