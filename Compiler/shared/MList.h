#pragma once
// MList: the kernel's general list module: every ListZo operation under this
// name, the standard list operations, and membership and association by
// compare-equality. Every loop runs in constant stack depth.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Util/Derived.h"
#include "Util/Fail.h"
#include "Util/Failure.h"
#include "Util/List.h"
#include "shared/ListZo.h"

namespace MList {

// ---- the ListZo operations, with the same behaviour ---------------------------
using ListZo::assoc;
using ListZo::change_map;
using ListZo::compare_generic;
using ListZo::cons_if_unique;
using ListZo::count;
using ListZo::existsi;
using ListZo::filter_out;
using ListZo::filter_some;
using ListZo::filteri;
using ListZo::Flow;
using ListZo::fold_exists;
using ListZo::fold_left2_pipe;
using ListZo::fold_left_pipe;
using ListZo::fold_lefti;
using ListZo::fold_lefti_pipe;
using ListZo::fold_while_pipe;
using ListZo::for_all_map;
using ListZo::for_all_map2;
using ListZo::for_alli;
using ListZo::last_raise;
using ListZo::make;
using ListZo::map_exists;
using ListZo::max;
using ListZo::min;
using ListZo::nth_base_1;
using ListZo::partitioni;
using ListZo::remove_duplicates_keep_right;
using ListZo::sort_by;
using ListZo::span;
using ListZo::take_max;
using ListZo::union_sorted;
using ListZo::while_pipe;

// ---- membership and association by compare-equality ---------------------------
// Compare-equality: the generic ordering gives zero (a NaN equals itself).
template <class T>
bool mem(const T& x, const List<T>& l) {
  for (const auto& y : l)
    if (Derived::compare(x, y) == 0) return true;
  return false;
}

template <class K, class V>
V assoc_exn(const K& key, const List<std::pair<K, V>>& l) {
  for (const auto& [k, v] : l)
    if (Derived::compare(k, key) == 0) return v;
  throw NotFound("MList.assoc_exn");
}

// ---- access --------------------------------------------------------------------
template <class T>
std::size_t length(const List<T>& l) {
  return l.size();
}

template <class T>
bool is_empty(const List<T>& l) {
  return l.empty();
}

template <class T>
T hd(const List<T>& l) {
  if (l.empty()) throw KernelFailure("hd");
  return l.head();
}

template <class T>
List<T> tl(const List<T>& l) {
  if (l.empty()) throw KernelFailure("tl");
  return l.tail();
}

// The element at position n, counted from 0.
template <class T>
T nth(const List<T>& l, std::int64_t n) {
  if (n < 0) throw InvalidArgument("List.nth");
  for (const auto& x : l)
    if (n-- == 0) return x;
  throw KernelFailure("nth");
}

template <class T>
std::optional<T> nth_opt(const List<T>& l, std::int64_t n) {
  if (n < 0) throw InvalidArgument("List.nth");
  for (const auto& x : l)
    if (n-- == 0) return x;
  return std::nullopt;
}

// Negative, zero or positive as a is shorter, as long as, or longer than b.
template <class T, class U>
int compare_lengths(const List<T>& a, const List<U>& b) {
  const std::size_t n = a.size(), m = b.size();
  return (n > m) - (n < m);
}

// ---- construction ----------------------------------------------------------------
template <class F>
auto init(std::int64_t n, F&& f) {
  if (n < 0) throw InvalidArgument("List.init");
  using Y = std::decay_t<decltype(f(std::int64_t{0}))>;
  typename List<Y>::Builder b;
  for (std::int64_t i = 0; i < n; ++i) b.push_back(f(i));
  return b.finish();
}

template <class T>
List<T> append(const List<T>& a, const List<T>& b) {
  typename List<T>::Builder out;
  for (const auto& x : a) out.push_back(x);
  return out.finish(b);
}

template <class T>
List<T> rev(const List<T>& l) {
  return l.reverse();
}

// The reverse of a followed by b.
template <class T>
List<T> rev_append(const List<T>& a, List<T> b) {
  for (const auto& x : a) b = cons(x, std::move(b));
  return b;
}

template <class T>
List<T> flatten(const List<List<T>>& ls) {
  typename List<T>::Builder out;
  for (const auto& l : ls)
    for (const auto& x : l) out.push_back(x);
  return out.finish();
}

template <class T>
List<T> concat(const List<List<T>>& ls) {
  return flatten(ls);
}

// ---- iteration and mapping ----------------------------------------------------
template <class T, class F>
void iter(F&& f, const List<T>& l) {
  for (const auto& x : l) f(x);
}

template <class T, class F>
void iteri(F&& f, const List<T>& l) {
  std::int64_t i = 0;
  for (const auto& x : l) f(i++, x);
}

template <class T, class U, class F>
void iter2(F&& f, const List<T>& a, const List<U>& b) {
  auto ib = b.begin();
  for (const auto& x : a) {
    if (ib == b.end()) throw InvalidArgument("List.iter2");
    f(x, *ib);
    ++ib;
  }
  if (ib != b.end()) throw InvalidArgument("List.iter2");
}

template <class T, class F>
auto map(F&& f, const List<T>& l) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>()))>;
  typename List<Y>::Builder b;
  for (const auto& x : l) b.push_back(f(x));
  return b.finish();
}

template <class T, class F>
auto mapi(F&& f, const List<T>& l) {
  using Y = std::decay_t<decltype(f(std::int64_t{0}, std::declval<const T&>()))>;
  typename List<Y>::Builder b;
  std::int64_t i = 0;
  for (const auto& x : l) b.push_back(f(i++, x));
  return b.finish();
}

// The mapped elements in reverse order.
template <class T, class F>
auto rev_map(F&& f, const List<T>& l) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>()))>;
  List<Y> r;
  for (const auto& x : l) r = cons(f(x), std::move(r));
  return r;
}

template <class T, class U, class F>
auto map2(F&& f, const List<T>& a, const List<U>& b) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>(), std::declval<const U&>()))>;
  typename List<Y>::Builder out;
  auto ib = b.begin();
  for (const auto& x : a) {
    if (ib == b.end()) throw InvalidArgument("List.map2");
    out.push_back(f(x, *ib));
    ++ib;
  }
  if (ib != b.end()) throw InvalidArgument("List.map2");
  return out.finish();
}

template <class T, class F>
auto filter_map(F&& f, const List<T>& l) {
  return Fail::mapCollect(std::forward<F>(f), l);
}

template <class T, class F>
auto concat_map(F&& f, const List<T>& l) {
  using L = std::decay_t<decltype(f(std::declval<const T&>()))>;
  typename L::Builder b;
  for (const auto& x : l)
    for (const auto& y : f(x)) b.push_back(y);
  return b.finish();
}

// ---- folds -----------------------------------------------------------------------
template <class T, class A, class F>
A fold_left(F&& f, A acc, const List<T>& l) {
  for (const auto& x : l) acc = f(std::move(acc), x);
  return acc;
}

// f(x1, f(x2, ... f(xn, init))), from the last element back.
template <class T, class A, class F>
A fold_right(F&& f, const List<T>& l, A acc) {
  const std::vector<T> v = l.toVector();
  for (auto it = v.rbegin(); it != v.rend(); ++it) acc = f(*it, std::move(acc));
  return acc;
}

template <class T, class U, class A, class F>
A fold_left2(F&& f, A acc, const List<T>& a, const List<U>& b) {
  auto ib = b.begin();
  for (const auto& x : a) {
    if (ib == b.end()) throw InvalidArgument("List.fold_left2");
    acc = f(std::move(acc), x, *ib);
    ++ib;
  }
  if (ib != b.end()) throw InvalidArgument("List.fold_left2");
  return acc;
}

// ---- quantifiers and search ------------------------------------------------------
template <class T, class P>
bool for_all(P&& p, const List<T>& l) {
  for (const auto& x : l)
    if (!p(x)) return false;
  return true;
}

template <class T, class P>
bool exists(P&& p, const List<T>& l) {
  for (const auto& x : l)
    if (p(x)) return true;
  return false;
}

template <class T, class P>
std::optional<T> find_opt(P&& p, const List<T>& l) {
  for (const auto& x : l)
    if (p(x)) return x;
  return std::nullopt;
}

template <class T, class P>
T find(P&& p, const List<T>& l) {
  if (auto x = find_opt(p, l)) return *x;
  throw NotFound("List.find");
}

template <class T, class F>
auto find_map(F&& f, const List<T>& l) -> std::decay_t<decltype(f(std::declval<const T&>()))> {
  for (const auto& x : l)
    if (auto y = f(x)) return y;
  return std::nullopt;
}

template <class T, class P>
List<T> filter(P&& p, const List<T>& l) {
  typename List<T>::Builder b;
  for (const auto& x : l)
    if (p(x)) b.push_back(x);
  return b.finish();
}

template <class T, class P>
List<T> find_all(P&& p, const List<T>& l) {
  return filter(p, l);
}

template <class T, class P>
std::pair<List<T>, List<T>> partition(P&& p, const List<T>& l) {
  typename List<T>::Builder yes, no;
  for (const auto& x : l) (p(x) ? yes : no).push_back(x);
  return {yes.finish(), no.finish()};
}

// ---- association lists (compare-equality) ----------------------------------------
template <class K, class V>
std::optional<V> assoc_opt(const K& key, const List<std::pair<K, V>>& l) {
  for (const auto& [k, v] : l)
    if (Derived::compare(k, key) == 0) return v;
  return std::nullopt;
}

template <class K, class V>
bool mem_assoc(const K& key, const List<std::pair<K, V>>& l) {
  return assoc_opt(key, l).has_value();
}

// The list without the first pair whose key equals the given one.
template <class K, class V>
List<std::pair<K, V>> remove_assoc(const K& key, const List<std::pair<K, V>>& l) {
  typename List<std::pair<K, V>>::Builder b;
  for (List<std::pair<K, V>> rest = l; !rest.empty(); rest = rest.tail()) {
    if (Derived::compare(rest.head().first, key) == 0) return b.finish(rest.tail());
    b.push_back(rest.head());
  }
  return l;
}

template <class A, class B>
std::pair<List<A>, List<B>> split(const List<std::pair<A, B>>& l) {
  typename List<A>::Builder as;
  typename List<B>::Builder bs;
  for (const auto& [a, b] : l) {
    as.push_back(a);
    bs.push_back(b);
  }
  return {as.finish(), bs.finish()};
}

template <class A, class B>
List<std::pair<A, B>> combine(const List<A>& a, const List<B>& b) {
  return map2([](const A& x, const B& y) { return std::make_pair(x, y); }, a, b);
}

// ---- sorting (cmp gives negative, zero or positive) --------------------------------
// Stable: elements that cmp finds equal keep their input order.
template <class T, class C>
List<T> stable_sort(C&& cmp, const List<T>& l) {
  std::vector<T> v = l.toVector();
  std::stable_sort(v.begin(), v.end(), [&](const T& a, const T& b) { return cmp(a, b) < 0; });
  return List<T>::fromVector(std::move(v));
}

template <class T, class C>
List<T> sort(C&& cmp, const List<T>& l) {
  return stable_sort(cmp, l);
}

// Sorted, with one element kept (the first) for every group that cmp finds equal.
template <class T, class C>
List<T> sort_uniq(C&& cmp, const List<T>& l) {
  std::vector<T> v = l.toVector();
  std::stable_sort(v.begin(), v.end(), [&](const T& a, const T& b) { return cmp(a, b) < 0; });
  typename List<T>::Builder b;
  const T* last = nullptr;
  for (const T& x : v) {
    if (last && cmp(*last, x) == 0) continue;
    b.push_back(x);
    last = &x;
  }
  return b.finish();
}

}  // namespace MList
