#include "Back/AbsynDep.h"

#include <vector>

#include "Util/AbsynCompare.h"
#include "Front/AbsynUtil.h"
#include "Util/Failure.h"

namespace AbsynDep {

using Absyn::path;

avlTree::avlTree(path key, List<path> value, std::int64_t height, avlTree left, avlTree right)
    : p_(Rc::make<AvlNode>(std::move(key), std::move(value), height, std::move(left), std::move(right))) {}

namespace {
[[noreturn]] void emptyTree() { throw InternalFailure("AbsynDep: field of the empty tree"); }

avlTree withChildren(const avlTree& t, avlTree left, avlTree right) {
  return avlTree(t.key(), t.value(), t.height(), std::move(left), std::move(right));
}

// The stored list first, then the new elements that equal none before them.
List<path> unionPaths(const List<path>& added, const List<path>& stored) {
  std::vector<path> out;
  auto add = [&](const path& p) {
    for (const path& o : out)
      if (AbsynCompare::pathEqualIgnoreFQ(p, o)) return;
    out.push_back(p);
  };
  for (const path& p : stored) add(p);
  for (const path& p : added) add(p);
  return List<path>::fromVector(std::move(out));
}
}  // namespace

const path& avlTree::key() const {
  if (!p_) emptyTree();
  return p_->key;
}
const List<path>& avlTree::value() const {
  if (!p_) emptyTree();
  return p_->value;
}
std::int64_t avlTree::height() const {
  if (!p_) emptyTree();
  return p_->height;
}
const avlTree& avlTree::left() const {
  if (!p_) emptyTree();
  return p_->left;
}
const avlTree& avlTree::right() const {
  if (!p_) emptyTree();
  return p_->right;
}

avlTree avlTreeAdd(const avlTree& t, const path& key, const List<path>& value) {
  if (t.empty()) return avlTree(key, value, 1, {}, {});
  int c = AbsynCompare::pathCompareIgnoreFQ(t.key(), key);
  if (c == 0) return avlTree(t.key(), unionPaths(value, t.value()), t.height(), t.left(), t.right());
  if (c > 0) return balance(withChildren(t, t.left(), avlTreeAdd(t.right(), key, value)));
  return balance(withChildren(t, avlTreeAdd(t.left(), key, value), t.right()));
}

avlTree avlAddUses(const avlTree& t, const List<path>& keys) {
  avlTree r = t;
  for (const path& k : keys) r = avlTreeAdd(r, k, {});
  return r;
}

std::optional<List<path>> avlTreeGet(const avlTree& t, const path& key) {
  const avlTree* n = &t;
  while (!n->empty()) {
    int c = AbsynCompare::pathCompareIgnoreFQ(n->key(), key);
    if (c == 0) return n->value();
    n = c > 0 ? &n->right() : &n->left();
  }
  return std::nullopt;
}

List<path> avlTreeGetOrEmpty(const avlTree& t, const path& key) { return avlTreeGet(t, key).value_or(List<path>()); }

std::int64_t getHeight(const avlTree& t) { return t.empty() ? 0 : t.height(); }

std::int64_t differenceInHeight(const avlTree& t) {
  if (t.empty()) return 0;
  return getHeight(t.left()) - getHeight(t.right());
}

avlTree computeHeight(const avlTree& t) {
  if (t.empty()) return t;
  std::int64_t l = getHeight(t.left()), r = getHeight(t.right());
  return avlTree(t.key(), t.value(), 1 + (l > r ? l : r), t.left(), t.right());
}

std::optional<avlTree> leftNode(const avlTree& t) {
  if (t.empty()) return std::nullopt;
  return t.left();
}

std::optional<avlTree> rightNode(const avlTree& t) {
  if (t.empty()) return std::nullopt;
  return t.right();
}

avlTree balance(const avlTree& t) { return doBalance(differenceInHeight(t), t); }

avlTree doBalance(std::int64_t d, const avlTree& t) {
  if (d >= -1 && d <= 1) return computeHeight(t);
  return doBalance2(d, t);
}

avlTree doBalance2(std::int64_t d, const avlTree& t) {
  if (d < 0) return rotateLeft(doBalance3(t));
  return rotateRight(doBalance4(t));
}

avlTree doBalance3(const avlTree& t) { return withChildren(t, t.left(), rotateRight(t.right())); }
avlTree doBalance4(const avlTree& t) { return withChildren(t, rotateLeft(t.left()), t.right()); }

avlTree rotateLeft(const avlTree& t) {
  if (t.empty()) return t;
  return exchangeLeft(t.right(), t);
}

avlTree rotateRight(const avlTree& t) {
  if (t.empty()) return t;
  return exchangeRight(t.left(), t);
}

avlTree exchangeLeft(const avlTree& r, const avlTree& t) {
  if (r.empty()) return t;
  avlTree t2 = balance(withChildren(t, t.left(), r.left()));
  return balance(avlTree(r.key(), r.value(), r.height(), t2, r.right()));
}

avlTree exchangeRight(const avlTree& l, const avlTree& t) {
  if (l.empty()) return t;
  avlTree t2 = balance(withChildren(t, l.right(), t.right()));
  return balance(avlTree(l.key(), l.value(), l.height(), l.left(), t2));
}

depends emptyDepends() { return {}; }

depends addDependency(const depends& d, const path& user, const path& used) {
  return {avlTreeAdd(d.uses, user, {used}), avlTreeAdd(d.usedBy, used, {user})};
}

depends addEmptyDependency(const depends& d, const path& p) { return {avlTreeAdd(d.uses, p, {}), d.usedBy}; }

std::optional<avlTree> getUses(const depends& d, const path& p) {
  auto l = avlTreeGet(d.uses, p);
  if (!l) return std::nullopt;
  return avlAddUses(avlTree(), *l);
}

avlTree getUsesTransitive(const depends& d, const path& p) {
  path start = AbsynUtil::makeNotFullyQualified(p);
  List<path> uses = avlTreeGetOrEmpty(d.uses, start);
  return getUsesTransitive2Lst(d, uses, avlTree());
}

avlTree getUsesTransitive2(const depends& d, const path& p0, const avlTree& visited0) {
  avlTree visited = visited0;
  path p = AbsynUtil::makeNotFullyQualified(p0);
  for (;;) {
    if (!avlTreeGet(visited, p)) {
      List<path> uses = avlTreeGetOrEmpty(d.uses, p);
      visited = avlAddUses(visited, {p});
      visited = getUsesTransitive2Lst(d, uses, visited);
    }
    auto prefix = AbsynUtil::pathStripLast(p);
    if (!prefix) return visited;
    p = AbsynUtil::makeNotFullyQualified(*prefix);
  }
}

avlTree getUsesTransitive2Lst(const depends& d, const List<path>& ps, const avlTree& visited) {
  avlTree r = visited;
  for (const path& p : ps) r = getUsesTransitive2(d, p, r);
  return r;
}

}  // namespace AbsynDep
