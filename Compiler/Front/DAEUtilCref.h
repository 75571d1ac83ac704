#pragma once
// Hashed containers keyed by component references, with the equality of
// ExpressionCompare (identifiers and subscripts; types are ignored).

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "Back/ExpressionCompare.h"
#include "Front/DAE.h"

namespace DAEUtil {

struct CrefHash {
  std::size_t operator()(const DAE::componentRef& cr) const {
    return static_cast<std::size_t>(ExpressionCompare::hashComponentRef(cr));
  }
};
struct CrefEq {
  bool operator()(const DAE::componentRef& a, const DAE::componentRef& b) const {
    return ExpressionCompare::crefEqual(a, b);
  }
};
using CrefSet = std::unordered_set<DAE::componentRef, CrefHash, CrefEq>;
template <class V>
using CrefMap = std::unordered_map<DAE::componentRef, V, CrefHash, CrefEq>;

}  // namespace DAEUtil
