#pragma once
// IntHashtbl: the hash table for integer keys.

#include <cstdint>

#include "Util/BaseHashtbl.h"

namespace IntHashtbl {

struct Key {
  using type = int64_t;
  static bool equal(int64_t a, int64_t b) { return a == b; }
  // A non-negative 30-bit hash of the integer.
  static int64_t hash(int64_t k) {
    uint64_t x = static_cast<uint64_t>(k);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<int64_t>(x & 0x3FFFFFFF);
  }
};

inline bool equal(int64_t a, int64_t b) { return Key::equal(a, b); }
inline int64_t hash(int64_t k) { return Key::hash(k); }

template <class V>
using t = BaseHashtbl::Make<Key, V>;

}  // namespace IntHashtbl
