#pragma once
// DAEUtilAvlTree: the table of flat DAE functions, a persistent height-balanced
// search tree from a function's path (a leading full qualification ignored)
// to an optional function; no function marks one still being instantiated.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Front/DAE.h"

namespace DAEUtilAvlTree {

struct AVLTREENODE;
// Absent: the empty tree.
struct tree {
  std::shared_ptr<const AVLTREENODE> node;
  bool empty() const { return !node; }
  bool same(const tree& o) const { return node.get() == o.node.get(); }
};

struct AVLTREENODE {
  DAE::avlKey key;
  std::optional<DAE::function_> value;
  std::int64_t height = 1;
  tree left;
  tree right;
};

using entry = std::pair<DAE::avlKey, std::optional<DAE::function_>>;

tree avlTreeNew();
// Inserts, or replaces the value of an equal key (which keeps its stored key).
tree avlTreeAdd(const tree& t, const DAE::avlKey& key, const std::optional<DAE::function_>& value);
tree avlTreeAddLst(const List<entry>& pairs, const tree& t);
// The stored value of the equal key; nothing when the key is absent.
std::optional<std::optional<DAE::function_>> avlTreeGet(const tree& t, const DAE::avlKey& key);
// The entries in pre-order: node, left subtree, right subtree.
List<entry> avlTreeToList2(const tree& t);
List<entry> avlTreeToList(const tree& t);
template <class Acc>
Acc fold(const std::function<Acc(const DAE::avlKey&, const std::optional<DAE::function_>&, Acc)>& f, Acc acc,
         const tree& t) {
  for (const entry& e : avlTreeToList2(t)) acc = f(e.first, e.second, std::move(acc));
  return acc;
}

int avlKeyCompare(const DAE::avlKey& a, const DAE::avlKey& b);
std::int64_t getHeight(const tree& t);
std::int64_t differenceInHeight(const tree& t);
tree computeHeight(const tree& t);
tree leftNode(const tree& t);
tree rightNode(const tree& t);
tree setLeft(const tree& t, const tree& l);
tree setRight(const tree& t, const tree& r);
tree balance(const tree& t);
tree rotateLeft(const tree& t);
tree rotateRight(const tree& t);
// A node with new parts (used by traversals that keep the shape).
tree makeNode(const DAE::avlKey& key, const std::optional<DAE::function_>& value, std::int64_t height, const tree& left,
              const tree& right);

}  // namespace DAEUtilAvlTree
