#include "Front/DAEUtilAvlTree.h"

#include <algorithm>
#include <vector>

#include "Util/AbsynCompare.h"
#include "Util/Failure.h"

namespace DAEUtilAvlTree {

tree makeNode(const DAE::avlKey& key, const std::optional<DAE::function_>& value, std::int64_t height, const tree& left,
              const tree& right) {
  return tree{std::make_shared<const AVLTREENODE>(AVLTREENODE{key, value, height, left, right})};
}

tree avlTreeNew() { return tree{}; }

int avlKeyCompare(const DAE::avlKey& a, const DAE::avlKey& b) { return AbsynCompare::pathCompareIgnoreFQ(a, b); }

std::int64_t getHeight(const tree& t) { return t.empty() ? 0 : t.node->height; }

std::int64_t differenceInHeight(const tree& t) {
  if (t.empty()) return 0;
  return getHeight(t.node->left) - getHeight(t.node->right);
}

tree computeHeight(const tree& t) {
  if (t.empty()) return t;
  const AVLTREENODE& n = *t.node;
  return makeNode(n.key, n.value, 1 + std::max(getHeight(n.left), getHeight(n.right)), n.left, n.right);
}

tree leftNode(const tree& t) {
  if (t.empty()) throw KernelFailure("DAEUtilAvlTree.leftNode: cannot get the left node to an empty value");
  return t.node->left;
}
tree rightNode(const tree& t) {
  if (t.empty()) throw KernelFailure("DAEUtilAvlTree.rightNode: cannot get the right node to an empty value");
  return t.node->right;
}
tree setLeft(const tree& t, const tree& l) {
  if (t.empty()) throw KernelFailure("DAEUtilAvlTree.setLeft: cannot set the left node to an empty value");
  const AVLTREENODE& n = *t.node;
  return makeNode(n.key, n.value, n.height, l, n.right);
}
tree setRight(const tree& t, const tree& r) {
  if (t.empty()) throw KernelFailure("DAEUtilAvlTree.setRight: cannot set the right node to an empty value");
  const AVLTREENODE& n = *t.node;
  return makeNode(n.key, n.value, n.height, n.left, r);
}

tree rotateLeft(const tree& t) {
  tree c = rightNode(t);
  tree node = balance(setRight(t, leftNode(c)));
  return balance(setLeft(c, node));
}

tree rotateRight(const tree& t) {
  tree c = leftNode(t);
  tree node = balance(setLeft(t, rightNode(c)));
  return balance(setRight(c, node));
}

tree balance(const tree& t) {
  std::int64_t d = differenceInHeight(t);
  if (d >= -1 && d <= 1) return computeHeight(t);
  if (d < -1) {
    tree n = t;
    if (differenceInHeight(rightNode(t)) > 0) n = setRight(t, rotateRight(rightNode(t)));
    return rotateLeft(n);
  }
  tree n = t;
  if (differenceInHeight(leftNode(t)) < 0) n = setLeft(t, rotateLeft(leftNode(t)));
  return rotateRight(n);
}

tree avlTreeAdd(const tree& t, const DAE::avlKey& key, const std::optional<DAE::function_>& value) {
  if (t.empty()) return makeNode(key, value, 1, tree{}, tree{});
  const AVLTREENODE& n = *t.node;
  int c = avlKeyCompare(key, n.key);
  if (c == 0) return makeNode(n.key, value, n.height, n.left, n.right);
  if (c < 0) return balance(setLeft(t, avlTreeAdd(n.left, key, value)));
  return balance(setRight(t, avlTreeAdd(n.right, key, value)));
}

tree avlTreeAddLst(const List<entry>& pairs, const tree& t) {
  tree r = t;
  for (const entry& e : pairs) r = avlTreeAdd(r, e.first, e.second);
  return r;
}

std::optional<std::optional<DAE::function_>> avlTreeGet(const tree& t, const DAE::avlKey& key) {
  const AVLTREENODE* n = t.node.get();
  while (n) {
    int c = avlKeyCompare(key, n->key);
    if (c == 0) return n->value;
    n = (c < 0 ? n->left : n->right).node.get();
  }
  return std::nullopt;
}

List<entry> avlTreeToList2(const tree& t) {
  // Pre-order without recursion: an explicit stack, right pushed before left.
  std::vector<entry> out;
  std::vector<const AVLTREENODE*> stack;
  if (t.node) stack.push_back(t.node.get());
  while (!stack.empty()) {
    const AVLTREENODE* n = stack.back();
    stack.pop_back();
    out.emplace_back(n->key, n->value);
    if (n->right.node) stack.push_back(n->right.node.get());
    if (n->left.node) stack.push_back(n->left.node.get());
  }
  return List<entry>::fromVector(out);
}

List<entry> avlTreeToList(const tree& t) { return avlTreeToList2(t); }

}  // namespace DAEUtilAvlTree
