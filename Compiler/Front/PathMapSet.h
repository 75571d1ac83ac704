#pragma once
// PathMapSet: persistent maps and sets of class paths; a leading dot is
// ignored, so P.A and .P.A are one key.

#include "Front/Absyn.h"
#include "Front/OrderedTree.h"
#include "Util/AbsynCompare.h"

namespace PathMapSet {

struct Order {
  static int compare(const Absyn::path& a, const Absyn::path& b) { return AbsynCompare::pathCompareIgnoreFQ(a, b); }
};

template <class V>
using PathMap = OrderedTree::Map<Absyn::path, V, Order>;

class PathSet : public OrderedTree::Set<Absyn::path, Order> {
public:
  using Base = OrderedTree::Set<Absyn::path, Order>;
  PathSet() = default;
  PathSet(Base b) : Base(std::move(b)) {}
  static PathSet addList(const List<Absyn::path>& l, const PathSet& s) {
    PathSet r = s;
    for (const Absyn::path& p : l) r = r.add(p);
    return r;
  }
};

}  // namespace PathMapSet
