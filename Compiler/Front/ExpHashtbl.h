#pragma once
// ExpHashtbl: hash tables keyed by flat expressions, under the kernel's
// sameness of expressions (types and call attributes ignored).

#include <cstdint>

#include "Front/DAE.h"
#include "Util/BaseHashtbl.h"

namespace ExpHashtbl {

bool equal(const DAE::exp& a, const DAE::exp& b);
std::int64_t hash(const DAE::exp& e);

struct Key {
  using type = DAE::exp;
  static bool equal(const DAE::exp& a, const DAE::exp& b) { return ExpHashtbl::equal(a, b); }
  static std::int64_t hash(const DAE::exp& e) { return ExpHashtbl::hash(e); }
};

template <class V>
using ExpHashtbl = BaseHashtbl::Make<Key, V>;

}  // namespace ExpHashtbl
