#pragma once
// CrefMapSet: persistent maps and sets of component references, ordered by
// their identifiers first and then by their subscripts; the types the
// references carry play no part.

#include <optional>

#include "Front/DAE.h"
#include "Front/OrderedTree.h"

namespace CrefMapSet {

// Negative, zero or positive.
int compareComponentRef(const DAE::componentRef& a, const DAE::componentRef& b);

struct Order {
  static int compare(const DAE::componentRef& a, const DAE::componentRef& b) { return compareComponentRef(a, b); }
};

template <class V>
using CrefMap = OrderedTree::Map<DAE::componentRef, V, Order>;

class CrefSet : public OrderedTree::Set<DAE::componentRef, Order> {
public:
  using Base = OrderedTree::Set<DAE::componentRef, Order>;
  CrefSet() = default;
  CrefSet(Base b) : Base(std::move(b)) {}
  static bool member(const CrefSet& s, const DAE::componentRef& x) { return s.mem(x); }
  static CrefSet addList(const List<DAE::componentRef>& l, const CrefSet& s);
  static CrefSet add_maybe(const std::optional<DAE::componentRef>& x, const CrefSet& s);
  // b without the elements of a.
  static CrefSet remove_set(const CrefSet& a, const CrefSet& b) { return b.diff(a); }
};

}  // namespace CrefMapSet
