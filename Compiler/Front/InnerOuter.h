#pragma once
// InnerOuter: the instance hierarchy that instantiation keeps of inner and
// outer components. Prefixing reads its outer-prefix pairs.

#include <memory>
#include <optional>

#include "Front/DAE.h"
#include "Util/List.h"

namespace InnerOuter {

// An outer component's full reference and the reference of the inner
// component it stands for.
struct OUTER {
  DAE::componentRef outerComponentRef;
  DAE::componentRef innerComponentRef;
  QOR_FIELDS(OUTER, outerComponentRef, innerComponentRef)
};
using outerPrefix = OUTER;
using outerPrefixes = List<OUTER>;

// One entry of the hierarchy: the class path, the table of inner
// declarations and the set of connected outer references (kept by
// instantiation, opaque here), and the outer-prefix pairs, newest first.
struct TOP_INSTANCE {
  std::optional<Absyn::path> path;
  std::shared_ptr<const void> ht;
  outerPrefixes outerPrefixes_;
  std::shared_ptr<const void> sm;
};
using instHierarchy = List<TOP_INSTANCE>;

inline instHierarchy emptyInstHierarchy() { return {}; }

}  // namespace InnerOuter
