#pragma once
// IntSet: an ordered set of integers in ascending order.

#include <cstdint>
#include <set>

namespace IntSet {
using t = std::set<int64_t>;
}  // namespace IntSet
