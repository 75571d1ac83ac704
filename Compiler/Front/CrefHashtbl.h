#pragma once
// CrefHashtbl: hash tables keyed by component references (types ignored).

#include <cstdint>

#include "Front/DAE.h"
#include "Util/BaseHashtbl.h"

namespace CrefHashtbl {

bool equal(const DAE::componentRef& a, const DAE::componentRef& b);
std::int64_t hash(const DAE::componentRef& c);

struct Key {
  using type = DAE::componentRef;
  static bool equal(const DAE::componentRef& a, const DAE::componentRef& b) { return CrefHashtbl::equal(a, b); }
  static std::int64_t hash(const DAE::componentRef& c) { return CrefHashtbl::hash(c); }
};

template <class V>
using CrefHashtbl = BaseHashtbl::Make<Key, V>;

}  // namespace CrefHashtbl
