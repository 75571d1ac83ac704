#pragma once
// AbsynDep: which classes use which. A persistent height-balanced search tree
// keyed by class paths (a leading dot is ignored), kept once from users to
// the classes they use and once from used classes to their users. Every
// insertion returns a new tree sharing the untouched subtrees.

#include <cstdint>
#include <optional>

#include "Front/Absyn.h"
#include "Util/List.h"
#include "Util/Rc.h"

namespace AbsynDep {

struct AvlNode;

// Empty, or a node. Note that `left` holds the keys that order after `key`.
class avlTree {
public:
  avlTree() = default;  // the empty tree
  avlTree(Absyn::path key, List<Absyn::path> value, std::int64_t height, avlTree left, avlTree right);
  bool empty() const noexcept { return !p_; }
  const Absyn::path& key() const;
  const List<Absyn::path>& value() const;
  std::int64_t height() const;
  const avlTree& left() const;
  const avlTree& right() const;
  bool same(const avlTree& o) const noexcept { return p_.get() == o.p_.get(); }

private:
  Rc::Ptr<const AvlNode> p_;
};

struct AvlNode final : Rc::Counted<AvlNode> {
  AvlNode(Absyn::path k, List<Absyn::path> v, std::int64_t h, avlTree l, avlTree r)
      : key(std::move(k)), value(std::move(v)), height(h), left(std::move(l)), right(std::move(r)) {}
  Absyn::path key;
  List<Absyn::path> value;
  std::int64_t height;
  avlTree left;
  avlTree right;
};

struct depends {
  avlTree uses;
  avlTree usedBy;
};

avlTree avlTreeAdd(const avlTree& t, const Absyn::path& key, const List<Absyn::path>& value);
avlTree avlAddUses(const avlTree& t, const List<Absyn::path>& keys);
std::optional<List<Absyn::path>> avlTreeGet(const avlTree& t, const Absyn::path& key);
List<Absyn::path> avlTreeGetOrEmpty(const avlTree& t, const Absyn::path& key);
std::int64_t getHeight(const avlTree& t);
std::int64_t differenceInHeight(const avlTree& t);
avlTree computeHeight(const avlTree& t);
std::optional<avlTree> leftNode(const avlTree& t);
std::optional<avlTree> rightNode(const avlTree& t);
avlTree balance(const avlTree& t);
avlTree doBalance(std::int64_t difference, const avlTree& t);
avlTree doBalance2(std::int64_t difference, const avlTree& t);
avlTree doBalance3(const avlTree& t);
avlTree doBalance4(const avlTree& t);
avlTree rotateLeft(const avlTree& t);
avlTree rotateRight(const avlTree& t);
avlTree exchangeLeft(const avlTree& r, const avlTree& t);
avlTree exchangeRight(const avlTree& l, const avlTree& t);

depends emptyDepends();
depends addDependency(const depends& d, const Absyn::path& user, const Absyn::path& used);
depends addEmptyDependency(const depends& d, const Absyn::path& p);
std::optional<avlTree> getUses(const depends& d, const Absyn::path& p);
avlTree getUsesTransitive(const depends& d, const Absyn::path& p);
avlTree getUsesTransitive2(const depends& d, const Absyn::path& p, const avlTree& visited);
avlTree getUsesTransitive2Lst(const depends& d, const List<Absyn::path>& ps, const avlTree& visited);

}  // namespace AbsynDep
