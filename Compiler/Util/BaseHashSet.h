#pragma once
// BaseHashSet: the kernel's generic hash set. Keys live in a growing value
// array at positions fixed when first added; the fixed buckets map keys to
// positions. A set only grows; each add returns the record to use next.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Util/List.h"

namespace BaseHashSet {

inline constexpr int64_t bucketSizeSmall = 257;
inline constexpr int64_t bucketSizeMedium = 2053;
inline constexpr int64_t bucketSizeLarge = 4013;
inline constexpr int64_t bucketSizeLarger = 25343;
inline constexpr int64_t bucketSizeHuge = 536870879;
inline constexpr int64_t bucketSizeDefault = 2053;

[[noreturn]] void bucketOutOfRange(int64_t index, int64_t count);
[[noreturn]] void setnthFailure();

template <class K>
struct HashSetFunctions {
  std::function<int64_t(const K&, int64_t)> hashFunc;
  std::function<bool(const K&, const K&)> keyEqual;
  std::function<std::string(const K&)> keyString;
};

template <class K>
struct ValueArray {
  int64_t numberOfElements = 0;
  int64_t capacity = 0;
  std::shared_ptr<std::vector<std::optional<K>>> slots;
};

template <class K>
using BucketList = List<std::pair<K, int64_t>>;

template <class K>
struct GenericHashSet {
  std::shared_ptr<std::vector<BucketList<K>>> hashVector;
  ValueArray<K> valueArray;
  int64_t bucketCount = 0;
  int64_t entryCount = 0;
  HashSetFunctions<K> functions;
};

inline int64_t bucketToValuesSize(int64_t bucketCount) {
  return static_cast<int64_t>(0.6 * static_cast<double>(bucketCount));
}

template <class K>
GenericHashSet<K> emptyHashSetWork(int64_t bucketCount, HashSetFunctions<K> functions) {
  GenericHashSet<K> s;
  s.hashVector = std::make_shared<std::vector<BucketList<K>>>(static_cast<std::size_t>(bucketCount));
  int64_t cap = bucketToValuesSize(bucketCount);
  s.valueArray = ValueArray<K>{0, cap, std::make_shared<std::vector<std::optional<K>>>(static_cast<std::size_t>(cap))};
  s.bucketCount = bucketCount;
  s.functions = std::move(functions);
  return s;
}
template <class K>
GenericHashSet<K> emptyHashSetDefault(HashSetFunctions<K> functions) {
  return emptyHashSetWork(bucketSizeDefault, std::move(functions));
}

template <class K>
std::optional<K> valueArrayNth(const ValueArray<K>& a, int64_t p) {
  if (p < 0 || p >= a.numberOfElements) return std::nullopt;
  return (*a.slots)[static_cast<std::size_t>(p)];
}
template <class K>
ValueArray<K> valueArrayAdd(const ValueArray<K>& a, const K& key) {
  if (a.numberOfElements < a.capacity) {
    (*a.slots)[static_cast<std::size_t>(a.numberOfElements)] = key;
    return ValueArray<K>{a.numberOfElements + 1, a.capacity, a.slots};
  }
  int64_t grow = std::max<int64_t>(1, static_cast<int64_t>(0.4 * static_cast<double>(a.capacity)));
  auto slots = std::make_shared<std::vector<std::optional<K>>>(*a.slots);
  slots->resize(static_cast<std::size_t>(a.capacity + grow));
  (*slots)[static_cast<std::size_t>(a.numberOfElements)] = key;
  return ValueArray<K>{a.numberOfElements + 1, a.capacity + grow, std::move(slots)};
}
template <class K>
ValueArray<K> valueArraySetnth(const ValueArray<K>& a, int64_t p, const K& key) {
  if (p < 0 || p >= a.capacity) setnthFailure();
  (*a.slots)[static_cast<std::size_t>(p)] = key;
  return a;
}
template <class K>
int64_t valueArrayLength(const ValueArray<K>& a) {
  return a.numberOfElements;
}

template <class K>
std::optional<int64_t> get2(const K& key, const BucketList<K>& bucket,
                            const std::function<bool(const K&, const K&)>& keyEqual) {
  for (const auto& [k, p] : bucket)
    if (keyEqual(key, k)) return p;
  return std::nullopt;
}

namespace detail {
template <class K>
std::size_t bucketOf(const GenericHashSet<K>& s, const K& key) {
  int64_t i = s.functions.hashFunc(key, s.bucketCount);
  if (i < 0 || i >= s.bucketCount) bucketOutOfRange(i, s.bucketCount);
  return static_cast<std::size_t>(i);
}
}  // namespace detail

template <class K>
std::optional<std::pair<K, int64_t>> get1(const K& key, const GenericHashSet<K>& s) {
  std::optional<int64_t> p = get2(key, (*s.hashVector)[detail::bucketOf(s, key)], s.functions.keyEqual);
  if (!p) return std::nullopt;
  std::optional<K> stored = valueArrayNth(s.valueArray, *p);
  if (!stored) return std::nullopt;
  return std::make_pair(*stored, *p);
}
template <class K>
std::optional<K> get(const K& key, const GenericHashSet<K>& s) {
  auto r = get1(key, s);
  if (!r) return std::nullopt;
  return r->first;
}
template <class K>
bool has(const K& key, const GenericHashSet<K>& s) {
  if (s.valueArray.numberOfElements == 0) return false;
  return get(key, s).has_value();
}
template <class K>
GenericHashSet<K> add(const K& key, const GenericHashSet<K>& s) {
  if (auto found = get1(key, s)) {
    GenericHashSet<K> r = s;
    r.valueArray = valueArraySetnth(s.valueArray, found->second, key);
    return r;
  }
  std::size_t i = detail::bucketOf(s, key);
  int64_t p = s.valueArray.numberOfElements;
  GenericHashSet<K> r = s;
  r.valueArray = valueArrayAdd(s.valueArray, key);
  (*s.hashVector)[i] = cons(std::make_pair(key, p), (*s.hashVector)[i]);
  r.entryCount = r.valueArray.numberOfElements;
  return r;
}

}  // namespace BaseHashSet
