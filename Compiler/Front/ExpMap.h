#pragma once
// ExpMap: persistent maps and sets of flat expressions ordered by the full
// structural order (types included), so expressions that differ only in
// their types are different keys.

#include "Front/DAE.h"
#include "Front/OrderedTree.h"

namespace ExpMap {

struct OrderedExp {
  // Negative, zero or positive: the derived total order of expressions (NaN
  // equal to NaN and lowest, -0.0 equal to 0.0).
  static int compare(const DAE::exp& a, const DAE::exp& b);
};

template <class V>
using ExpMap = OrderedTree::Map<DAE::exp, V, OrderedExp>;

class ExpSet : public OrderedTree::Set<DAE::exp, OrderedExp> {
public:
  using Base = OrderedTree::Set<DAE::exp, OrderedExp>;
  ExpSet() = default;
  ExpSet(Base b) : Base(std::move(b)) {}
  // b without the elements of a.
  static ExpSet remove_set(const ExpSet& a, const ExpSet& b) { return b.diff(a); }
};

}  // namespace ExpMap
