#pragma once
// BaseHashtbl: a chained hash table over a key description (equal, hash) in
// which adding a bound key hides the older binding and removing reveals it,
// with the kernel's helpers toList, toKeyList, addListi and exists_value.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Util/Failure.h"
#include "Util/List.h"

namespace BaseHashtbl {

// Key must provide: static bool equal(const T&, const T&); static int64_t hash(const T&).
template <class Key, class V>
class Make {
public:
  using key = typename Key::type;

  explicit Make(std::size_t initialSize = 16) { map_.reserve(initialSize); }

  void clear() { map_.clear(); }
  Make copy() const { return *this; }
  void add(const key& k, const V& v) { map_[k].push_back(v); }
  void remove(const key& k) {
    auto it = map_.find(k);
    if (it == map_.end()) return;
    it->second.pop_back();
    if (it->second.empty()) map_.erase(it);
  }
  void replace(const key& k, const V& v) {
    auto& bindings = map_[k];
    if (bindings.empty())
      bindings.push_back(v);
    else
      bindings.back() = v;
  }
  std::optional<V> find_opt(const key& k) const {
    auto it = map_.find(k);
    if (it == map_.end()) return std::nullopt;
    return it->second.back();
  }
  // All bindings of the key, newest first.
  List<V> find_all(const key& k) const {
    List<V> r;
    auto it = map_.find(k);
    if (it != map_.end())
      for (const V& v : it->second) r = cons(v, std::move(r));
    return r;
  }
  // The newest binding of the key; NotFound when it has none.
  V find(const key& k) const {
    auto it = map_.find(k);
    if (it == map_.end()) throw NotFound("Hashtbl.find");
    return it->second.back();
  }
  bool mem(const key& k) const { return map_.count(k) > 0; }
  // Empties the table and shrinks it back to its initial size.
  void reset() {
    map_.clear();
    map_.rehash(0);
  }
  // Replaces every binding's value by f(key, value), or drops the binding when f gives none.
  template <class F>
  void filter_map_inplace(F&& f) {
    for (auto it = map_.begin(); it != map_.end();) {
      std::vector<V> kept;
      for (const V& v : it->second)
        if (std::optional<V> r = f(it->first, v)) kept.push_back(std::move(*r));
      if (kept.empty()) {
        it = map_.erase(it);
      } else {
        it->second = std::move(kept);
        ++it;
      }
    }
  }
  // Every binding, hidden ones included; a key's bindings newest first.
  template <class F>
  void iter(F&& f) const {
    for (const auto& [k, vs] : map_)
      for (auto it = vs.rbegin(); it != vs.rend(); ++it) f(k, *it);
  }
  template <class F, class A>
  A fold(F&& f, A acc) const {
    iter([&](const key& k, const V& v) { acc = f(k, v, std::move(acc)); });
    return acc;
  }
  int64_t length() const {
    int64_t n = 0;
    for (const auto& kv : map_) n += static_cast<int64_t>(kv.second.size());
    return n;
  }

  struct statistics {
    int64_t num_bindings = 0;
    int64_t num_buckets = 0;
    int64_t max_bucket_length = 0;
    // Entry i: the number of buckets holding i bindings.
    std::vector<int64_t> bucket_histogram;
  };
  statistics stats() const {
    statistics st;
    st.num_bindings = length();
    st.num_buckets = static_cast<int64_t>(map_.bucket_count());
    std::vector<int64_t> perBucket(map_.bucket_count(), 0);
    for (const auto& [k, vs] : map_) perBucket[map_.bucket(k)] += static_cast<int64_t>(vs.size());
    for (int64_t n : perBucket) st.max_bucket_length = std::max(st.max_bucket_length, n);
    st.bucket_histogram.assign(static_cast<std::size_t>(st.max_bucket_length) + 1, 0);
    for (int64_t n : perBucket) ++st.bucket_histogram[static_cast<std::size_t>(n)];
    return st;
  }

  // Sequences: every binding, hidden ones included, in iteration order.
  List<std::pair<key, V>> to_seq() const {
    typename List<std::pair<key, V>>::Builder b;
    iter([&](const key& k, const V& v) { b.push_back(std::make_pair(k, v)); });
    return b.finish();
  }
  List<key> to_seq_keys() const {
    typename List<key>::Builder b;
    iter([&](const key& k, const V&) { b.push_back(k); });
    return b.finish();
  }
  List<V> to_seq_values() const {
    typename List<V>::Builder b;
    iter([&](const key&, const V& v) { b.push_back(v); });
    return b.finish();
  }
  // Adds (or replaces) the bindings of the sequence in its order.
  void add_seq(const List<std::pair<key, V>>& seq) {
    for (const auto& [k, v] : seq) add(k, v);
  }
  void replace_seq(const List<std::pair<key, V>>& seq) {
    for (const auto& [k, v] : seq) replace(k, v);
  }
  static Make of_seq(const List<std::pair<key, V>>& seq) {
    Make t;
    t.replace_seq(seq);
    return t;
  }

  List<std::pair<key, V>> toList() const {
    return fold([](const key& k, const V& v, List<std::pair<key, V>> acc) { return cons(std::make_pair(k, v), acc); },
                List<std::pair<key, V>>());
  }
  List<key> toKeyList() const {
    return fold([](const key& k, const V&, List<key> acc) { return cons(k, acc); }, List<key>());
  }
  template <class F>
  void addListi(F&& f, const List<key>& keys) {
    int64_t i = 0;
    for (const key& k : keys) add(k, f(i++));
  }
  template <class P>
  bool exists_value(P&& pred) const {
    for (const auto& [k, vs] : map_)
      for (auto it = vs.rbegin(); it != vs.rend(); ++it)
        if (pred(*it)) return true;
    return false;
  }

private:
  struct Hash {
    std::size_t operator()(const key& k) const { return static_cast<std::size_t>(Key::hash(k)); }
  };
  struct Eq {
    bool operator()(const key& a, const key& b) const { return Key::equal(a, b); }
  };
  std::unordered_map<key, std::vector<V>, Hash, Eq> map_;
};

}  // namespace BaseHashtbl
