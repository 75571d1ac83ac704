#pragma once
// ListZo: list operations beyond the elementary ones: construction, sorting,
// extremes, selection, folds with the accumulator last, early-stop pipelines,
// quantifiers and maps. Every loop runs in constant stack depth.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Util/Derived.h"
#include "Util/Fail.h"
#include "Util/Failure.h"
#include "Util/List.h"

namespace ListZo {

enum class Flow { Continue, Stop };

template <class T>
List<T> make(std::int64_t n, const T& x) {
  if (n < 0) throw InvalidArgument("ListZo.make");
  List<T> r;
  for (std::int64_t i = 0; i < n; ++i) r = cons(x, std::move(r));
  return r;
}

// a then b, sorted ascending by cmp, one element per group that cmp finds equal.
template <class T, class C>
List<T> union_sorted(C&& cmp, const List<T>& a, const List<T>& b) {
  std::vector<T> v = a.toVector();
  for (const auto& x : b) v.push_back(x);
  std::stable_sort(v.begin(), v.end(), [&](const T& x, const T& y) { return cmp(x, y) < 0; });
  typename List<T>::Builder out;
  const T* last = nullptr;
  for (const auto& x : v) {
    if (last && cmp(*last, x) == 0) continue;
    out.push_back(x);
    last = &x;
  }
  return out.finish();
}

// Stable; key is called once per element, in list order.
template <class T, class C, class K>
List<T> sort_by(C&& cmp, K&& key, const List<T>& l) {
  using Key = std::decay_t<decltype(key(std::declval<const T&>()))>;
  std::vector<std::pair<Key, T>> v;
  for (const auto& x : l) v.emplace_back(key(x), x);
  std::stable_sort(v.begin(), v.end(), [&](const auto& p, const auto& q) { return cmp(p.first, q.first) < 0; });
  typename List<T>::Builder out;
  for (auto& p : v) out.push_back(std::move(p.second));
  return out.finish();
}

template <class T, class C>
int compare_generic(C&& cmp, const List<T>& a, const List<T>& b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (int c = cmp(*i, *j)) return c;
  if (i == a.end()) return j == b.end() ? 0 : -1;
  return 1;
}

// Ties go to the later element.
template <class T, class C>
T max(C&& cmp, T init, const List<T>& l) {
  for (const auto& x : l)
    if (!(cmp(init, x) > 0)) init = x;
  return init;
}
template <class T, class C>
T min(C&& cmp, T init, const List<T>& l) {
  for (const auto& x : l)
    if (!(cmp(init, x) < 0)) init = x;
  return init;
}

template <class T, class P>
List<T> filter_out(P&& p, const List<T>& l) {
  typename List<T>::Builder b;
  for (const auto& x : l)
    if (!p(x)) b.push_back(x);
  return b.finish();
}

template <class T>
List<T> filter_some(const List<std::optional<T>>& l) {
  return Fail::collect(l);
}

template <class T, class F>
List<T> filteri(F&& f, const List<T>& l) {
  typename List<T>::Builder b;
  std::int64_t i = 0;
  for (const auto& x : l)
    if (f(i++, x)) b.push_back(x);
  return b.finish();
}

template <class T, class F>
std::pair<List<T>, List<T>> partitioni(F&& f, const List<T>& l) {
  typename List<T>::Builder yes, no;
  std::int64_t i = 0;
  for (const auto& x : l) (f(i++, x) ? yes : no).push_back(x);
  return {yes.finish(), no.finish()};
}

// The longest prefix satisfying p and the rest (a tail of l).
template <class T, class P>
std::pair<List<T>, List<T>> span(P&& p, const List<T>& l) {
  typename List<T>::Builder prefix;
  List<T> rest = l;
  while (!rest.empty() && p(rest.head())) {
    prefix.push_back(rest.head());
    rest = rest.tail();
  }
  return {prefix.finish(), rest};
}

template <class T>
List<T> take_max(std::int64_t n, const List<T>& l) {
  typename List<T>::Builder b;
  for (const auto& x : l) {
    if (n-- <= 0) break;
    b.push_back(x);
  }
  return b.finish();
}

template <class T, class P>
std::int64_t count(P&& p, const List<T>& l) {
  std::int64_t n = 0;
  for (const auto& x : l)
    if (p(x)) ++n;
  return n;
}

template <class T>
T last_raise(const List<T>& l) {
  if (l.empty()) throw InvalidArgument("ListZo.last_raise");
  const T* last = nullptr;
  for (const auto& x : l) last = &x;
  return *last;
}

template <class T>
T nth_base_1(const List<T>& l, std::int64_t n) {
  if (n <= 0) throw InvalidArgument("List.nth");
  for (const auto& x : l)
    if (--n == 0) return x;
  throw KernelFailure("nth");
}

// Structural equality (a NaN equals nothing).
template <class K, class V>
std::optional<V> assoc(const K& key, const List<std::pair<K, V>>& l) {
  for (const auto& [k, v] : l)
    if (Derived::equal(k, key)) return v;
  return std::nullopt;
}

// Compare-equality (a NaN equals itself).
template <class T>
List<T> cons_if_unique(const T& x, const List<T>& l) {
  for (const auto& y : l)
    if (Derived::compare(x, y) == 0) return l;
  return cons(x, l);
}

template <class T>
List<T> remove_duplicates_keep_right(const List<T>& l) {
  std::vector<T> v = l.toVector();
  List<T> r;
  for (auto it = v.rbegin(); it != v.rend(); ++it) r = cons_if_unique(*it, r);
  return r;
}

template <class T, class A, class F>
A fold_left_pipe(F&& f, const List<T>& l, A init) {
  for (const auto& x : l) init = f(x, std::move(init));
  return init;
}

template <class T, class U, class A, class F>
A fold_left2_pipe(F&& f, const List<T>& a, const List<U>& b, A init) {
  auto i = a.begin();
  auto j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j) init = f(*i, *j, std::move(init));
  if (i != a.end() || j != b.end()) throw InvalidArgument("List.fold_left2");
  return init;
}

template <class T, class A, class F>
A fold_lefti(F&& f, A init, const List<T>& l) {
  std::int64_t i = 0;
  for (const auto& x : l) init = f(i++, std::move(init), x);
  return init;
}

template <class T, class A, class F>
A fold_lefti_pipe(F&& f, const List<T>& l, A init) {
  std::int64_t i = 0;
  for (const auto& x : l) init = f(i++, x, std::move(init));
  return init;
}

// f(x, acc) gives (acc, flow); stops after a step that gives Stop.
template <class T, class A, class F>
std::pair<A, Flow> fold_while_pipe(F&& f, const List<T>& l, A init) {
  std::pair<A, Flow> state{std::move(init), Flow::Continue};
  for (const auto& x : l) {
    state = f(x, std::move(state.first));
    if (state.second == Flow::Stop) break;
  }
  return state;
}

template <class A, class F>
std::pair<A, Flow> while_pipe(F&& f, std::pair<A, Flow> state) {
  if (state.second == Flow::Stop) return state;
  return f(std::move(state.first));
}

// f(acc, x) gives (acc, found).
template <class T, class A, class F>
bool fold_exists(F&& f, A init, const List<T>& l) {
  for (const auto& x : l) {
    auto [acc, found] = f(std::move(init), x);
    if (found) return true;
    init = std::move(acc);
  }
  return false;
}

template <class T, class F>
bool for_alli(F&& f, const List<T>& l) {
  std::int64_t i = 0;
  for (const auto& x : l)
    if (!f(i++, x)) return false;
  return true;
}

template <class T, class F>
bool existsi(F&& f, const List<T>& l) {
  std::int64_t i = 0;
  for (const auto& x : l)
    if (f(i++, x)) return true;
  return false;
}

template <class T, class F>
auto map_exists(F&& f, const List<T>& l) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>()).first)>;
  typename List<Y>::Builder b;
  bool any = false;
  for (const auto& x : l) {
    auto [y, flag] = f(x);
    b.push_back(std::move(y));
    any = any || flag;
  }
  return std::pair<List<Y>, bool>(b.finish(), any);
}

template <class T, class F>
auto for_all_map(F&& f, const List<T>& l) {
  using Y = typename std::decay_t<decltype(f(std::declval<const T&>()))>::value_type;
  typename List<Y>::Builder b;
  for (const auto& x : l) {
    auto y = f(x);
    if (!y) return std::optional<List<Y>>();
    b.push_back(std::move(*y));
  }
  return std::optional<List<Y>>(b.finish());
}

template <class T, class U, class F>
auto for_all_map2(F&& f, const List<T>& a, const List<U>& b) {
  using Y = typename std::decay_t<decltype(f(std::declval<const T&>(), std::declval<const U&>()))>::value_type;
  typename List<Y>::Builder out;
  auto i = a.begin();
  auto j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j) {
    auto y = f(*i, *j);
    if (!y) return std::optional<List<Y>>();
    out.push_back(std::move(*y));
  }
  if (i != a.end() || j != b.end()) throw InvalidArgument("ListZo.for_all_map2");
  return std::optional<List<Y>>(out.finish());
}

// Present when at least one element was replaced.
template <class T, class F>
std::optional<List<T>> change_map(F&& f, const List<T>& l) {
  typename List<T>::Builder b;
  bool changed = false;
  for (const auto& x : l) {
    std::optional<T> y = f(x);
    if (y) {
      changed = true;
      b.push_back(std::move(*y));
    } else {
      b.push_back(x);
    }
  }
  if (!changed) return std::nullopt;
  return b.finish();
}

}  // namespace ListZo
