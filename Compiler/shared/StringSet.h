#pragma once
// StringSet: ordered collections keyed by strings (byte-wise order), two maps
// ordered by the generic structural comparison, and the set of strings with
// its operations, also grouped once more as StringSet::Ops.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "Util/Derived.h"
#include "Util/List.h"

namespace StringSet {

// Strings in byte-wise lexicographic order (std::string compares bytes as unsigned chars).
using t = std::set<std::string>;
template <class V>
using StringMap = std::map<std::string, V>;
// Keys ordered by the generic structural comparison: components in order,
// strings byte-wise, integers numerically.
struct StructuralLess {
  template <class K>
  bool operator()(const K& a, const K& b) const {
    return Derived::compare(a, b) < 0;
  }
};
template <class K, class V>
using StructuralMap = std::map<K, V, StructuralLess>;
template <class K, class V>
using StructuralMap2 = std::map<K, V, StructuralLess>;

// ---- the set of strings ------------------------------------------------------------
// Every operation leaves its arguments unchanged and gives a new set.
inline const t empty{};
bool is_empty(const t& s);
bool mem(const std::string& x, const t& s);
t add(const std::string& x, const t& s);
t singleton(const std::string& x);
t remove(const std::string& x, const t& s);
t union_(const t& a, const t& b);
t inter(const t& a, const t& b);
t diff(const t& a, const t& b);
// Negative, zero or positive: the sets compared as their ascending element lists.
int compare(const t& a, const t& b);
bool equal(const t& a, const t& b);
// Whether every element of a is in b.
bool subset(const t& a, const t& b);
std::int64_t cardinal(const t& s);
// The elements in ascending order.
List<std::string> elements(const t& s);
t of_list(const List<std::string>& l);
// Least and greatest element; the empty set fails with NotFound.
std::string min_elt(const t& s);
std::string max_elt(const t& s);
std::optional<std::string> min_elt_opt(const t& s);
std::optional<std::string> max_elt_opt(const t& s);
std::string choose(const t& s);
std::optional<std::string> choose_opt(const t& s);
// The element equal to x; NotFound when there is none.
std::string find(const std::string& x, const t& s);
std::optional<std::string> find_opt(const std::string& x, const t& s);
// (elements below x, whether x is present, elements above x).
std::tuple<t, bool, t> split(const std::string& x, const t& s);
t filter(const std::function<bool(const std::string&)>& p, const t& s);
std::pair<t, t> partition(const std::function<bool(const std::string&)>& p, const t& s);
bool for_all(const std::function<bool(const std::string&)>& p, const t& s);
bool exists(const std::function<bool(const std::string&)>& p, const t& s);

template <class F>
void iter(F&& f, const t& s) {
  for (const std::string& x : s) f(x);
}
// f(x, acc) over the elements in ascending order.
template <class F, class A>
A fold(F&& f, const t& s, A acc) {
  for (const std::string& x : s) acc = f(x, std::move(acc));
  return acc;
}

// The set of f's results; equal results merge.
t map(const std::function<std::string(const std::string&)>& f, const t& set);
// Membership with the set first.
bool member(const t& set, const std::string& s);

// The string-set operations grouped once more.
namespace Ops {
using StringSet::add;
using StringSet::cardinal;
using StringSet::choose;
using StringSet::choose_opt;
using StringSet::compare;
using StringSet::diff;
using StringSet::elements;
using StringSet::empty;
using StringSet::equal;
using StringSet::exists;
using StringSet::filter;
using StringSet::find;
using StringSet::find_opt;
using StringSet::fold;
using StringSet::for_all;
using StringSet::inter;
using StringSet::is_empty;
using StringSet::iter;
using StringSet::map;
using StringSet::max_elt;
using StringSet::max_elt_opt;
using StringSet::mem;
using StringSet::member;
using StringSet::min_elt;
using StringSet::min_elt_opt;
using StringSet::of_list;
using StringSet::partition;
using StringSet::remove;
using StringSet::singleton;
using StringSet::split;
using StringSet::subset;
using StringSet::t;
using StringSet::union_;
}  // namespace Ops

}  // namespace StringSet
