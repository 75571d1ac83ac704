#pragma once
// StringSet: ordered collections keyed by strings (byte-wise order), and two
// maps ordered by the generic structural comparison.

#include <functional>
#include <map>
#include <set>
#include <string>

namespace StringSet {

// Strings in byte-wise lexicographic order (std::string compares bytes as unsigned chars).
using t = std::set<std::string>;
template <class V>
using StringMap = std::map<std::string, V>;
// Keys ordered by their own operator< (tuples and pairs compare component-wise).
template <class K, class V>
using StructuralMap = std::map<K, V>;
template <class K, class V>
using StructuralMap2 = std::map<K, V>;

// The set of f's results; equal results merge.
inline t map(const std::function<std::string(const std::string&)>& f, const t& set) {
  t r;
  for (const std::string& x : set) r.insert(f(x));
  return r;
}
inline bool member(const t& set, const std::string& s) { return set.count(s) > 0; }

}  // namespace StringSet
