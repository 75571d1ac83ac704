#pragma once
// BaseHashTable: the kernel's generic hash table with a fixed number of
// buckets, chains of immutable nodes (newest first) and caller-given hash,
// equality and printers. Changes happen in place; traversal runs over the
// buckets in order and each chain from its head.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Util/List.h"

namespace BaseHashTable {

inline constexpr int64_t bucketSizeSmall = 257;
inline constexpr int64_t bucketSizeMedium = 2053;
inline constexpr int64_t bucketSizeLarge = 4013;
inline constexpr int64_t bucketSizeLarger = 25343;
inline constexpr int64_t bucketSizeHuge = 536870879;
inline constexpr int64_t bucketSizeDefault = 257;

[[noreturn]] void bucketOutOfRange(int64_t index, int64_t count);

template <class K, class V>
struct HashTableFunctions {
  std::function<int64_t(const K&, int64_t)> hashFunc;
  std::function<bool(const K&, const K&)> keyEqual;  // (searched key, stored key)
  std::function<std::string(const K&)> keyString;
  std::function<std::string(const V&)> valueString;
};

template <class K, class V>
using Chain = List<std::pair<K, V>>;

template <class K, class V>
struct HashTableData {
  std::vector<Chain<K, V>> buckets;
  int64_t bucketCount = 0;
  int64_t entryCount = 0;
  HashTableFunctions<K, V> functions;
};

// A table is one mutable record, shared by reference.
template <class K, class V>
using HashTable = std::shared_ptr<HashTableData<K, V>>;

namespace detail {
template <class K, class V>
std::size_t bucketOf(const HashTable<K, V>& t, const K& key) {
  int64_t i = t->functions.hashFunc(key, t->bucketCount);
  if (i < 0 || i >= t->bucketCount) bucketOutOfRange(i, t->bucketCount);
  return static_cast<std::size_t>(i);
}
// The chain without its first node whose key equals `key` (replaced by
// `replacement` when given); nullopt when no key is equal.
template <class K, class V>
std::optional<Chain<K, V>> without(const Chain<K, V>& chain, const K& key,
                                   const std::function<bool(const K&, const K&)>& eq,
                                   const std::optional<std::pair<K, V>>& replacement) {
  typename Chain<K, V>::Builder before;
  for (Chain<K, V> rest = chain; !rest.empty();) {
    if (eq(key, rest.head().first)) {
      Chain<K, V> after = rest.tail();
      if (replacement) after = cons(*replacement, std::move(after));
      return before.finish(std::move(after));
    }
    before.push_back(rest.head());
    Chain<K, V> next = rest.tail();
    rest = std::move(next);
  }
  return std::nullopt;
}
}  // namespace detail

template <class K, class V>
HashTable<K, V> emptyHashTableWork(int64_t bucketCount, HashTableFunctions<K, V> functions) {
  auto t = std::make_shared<HashTableData<K, V>>();
  t->buckets.resize(static_cast<std::size_t>(bucketCount < 0 ? 0 : bucketCount));
  t->bucketCount = bucketCount;
  t->functions = std::move(functions);
  return t;
}
template <class K, class V>
HashTable<K, V> emptyHashTableDefault(HashTableFunctions<K, V> functions) {
  return emptyHashTableWork(bucketSizeDefault, std::move(functions));
}

template <class K, class V>
std::optional<V> get2(const std::function<bool(const K&, const K&)>& keyEqual, const K& key, const Chain<K, V>& chain) {
  for (const auto& [k, v] : chain)
    if (keyEqual(key, k)) return v;
  return std::nullopt;
}
template <class K, class V>
std::optional<V> get1(const K& key, const HashTable<K, V>& t) {
  return get2(t->functions.keyEqual, key, t->buckets[detail::bucketOf(t, key)]);
}
template <class K, class V>
std::optional<V> get(const K& key, const HashTable<K, V>& t) {
  return get1(key, t);
}
template <class K, class V>
bool hasKey(const K& key, const HashTable<K, V>& t) {
  return get(key, t).has_value();
}
template <class K, class V>
bool anyKeyInHashTable(const HashTable<K, V>& t, const List<K>& keys) {
  for (const K& k : keys)
    if (hasKey(k, t)) return true;
  return false;
}

template <class K, class V>
const HashTable<K, V>& add(const K& key, const V& value, const HashTable<K, V>& t) {
  std::size_t i = detail::bucketOf(t, key);
  Chain<K, V>& chain = t->buckets[i];
  if (auto replaced =
          detail::without(chain, key, t->functions.keyEqual, std::make_optional(std::make_pair(key, value)))) {
    chain = std::move(*replaced);
  } else {
    chain = cons(std::make_pair(key, value), chain);
    ++t->entryCount;
  }
  return t;
}
template <class K, class V>
const HashTable<K, V>& addPair(const std::pair<K, V>& p, const HashTable<K, V>& t) {
  return add(p.first, p.second, t);
}
template <class K, class V>
const HashTable<K, V>& addNoUpdCheck(const K& key, const V& value, const HashTable<K, V>& t) {
  std::size_t i = detail::bucketOf(t, key);
  t->buckets[i] = cons(std::make_pair(key, value), t->buckets[i]);
  ++t->entryCount;
  return t;
}
template <class K, class V>
const HashTable<K, V>& addPairNoCheck(const std::pair<K, V>& p, const HashTable<K, V>& t) {
  return addNoUpdCheck(p.first, p.second, t);
}
template <class K, class V>
const HashTable<K, V>& addListNoUpd(const List<K>& keys, const V& value, const HashTable<K, V>& t) {
  for (const K& k : keys) addNoUpdCheck(k, value, t);
  return t;
}
template <class K, class V>
const HashTable<K, V>& delete_(const K& key, const HashTable<K, V>& t) {
  std::size_t i = detail::bucketOf(t, key);
  if (auto rest = detail::without<K, V>(t->buckets[i], key, t->functions.keyEqual, std::nullopt)) {
    t->buckets[i] = std::move(*rest);
    --t->entryCount;
  }
  return t;
}
template <class K, class V>
HashTable<K, V> copy(const HashTable<K, V>& t) {
  return std::make_shared<HashTableData<K, V>>(*t);
}
template <class K, class V>
bool isEmpty(const HashTable<K, V>& t) {
  return t->entryCount == 0;
}
template <class K, class V>
int64_t hashTableCurrentSize(const HashTable<K, V>& t) {
  return t->entryCount;
}
template <class F, class A, class K, class V>
A fold(F&& f, A acc, const HashTable<K, V>& t) {
  for (const Chain<K, V>& chain : t->buckets)
    for (const auto& [k, v] : chain) acc = f(k, v, std::move(acc));
  return acc;
}
template <class F, class K, class V>
void iter(F&& f, const HashTable<K, V>& t) {
  for (const Chain<K, V>& chain : t->buckets)
    for (const auto& [k, v] : chain) f(k, v);
}
// All pairs, in the reverse of traversal order.
template <class K, class V>
List<std::pair<K, V>> hashTableList(const HashTable<K, V>& t) {
  List<std::pair<K, V>> r;
  iter([&](const K& k, const V& v) { r = cons(std::make_pair(k, v), std::move(r)); }, t);
  return r;
}
template <class K, class V>
List<K> hashTableKeyList(const HashTable<K, V>& t) {
  List<K> r;
  iter([&](const K& k, const V&) { r = cons(k, std::move(r)); }, t);
  return r;
}
template <class K, class V>
std::string dumpTuple(const std::pair<K, V>& p, const std::function<std::string(const K&)>& keyString,
                      const std::function<std::string(const V&)>& valueString) {
  return "{" + keyString(p.first) + ",{" + valueString(p.second) + "}}";
}
template <class K, class V>
void dumpHashTable(const HashTable<K, V>& t) {
  std::string out = "HashTable:\n";
  bool first = true;
  for (const auto& p : hashTableList(t)) {
    if (!first) out += "\n";
    first = false;
    out += dumpTuple(p, t->functions.keyString, t->functions.valueString);
  }
  out += "\n";
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace BaseHashTable
