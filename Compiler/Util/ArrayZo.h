#pragma once
// ArrayZo: array operations beyond the elementary ones: bounded folds and
// iterations, folds that map, mappings that keep the element type, filters to
// lists, searches, removal, growth and one-based access.
//
// "_to last": indices 0..min(last, n-1); "_from start" in left folds and
// iteri_from: start..n-1 ascending (a negative start is InvalidArgument);
// "_right_from" and iter_from: min(start, n-1) down to 0.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Util/Array.h"
#include "Util/Failure.h"
#include "Util/List.h"

namespace ArrayZo {

namespace Detail {
inline std::int64_t len(std::size_t n) { return static_cast<std::int64_t>(n); }
inline std::int64_t upto(std::int64_t last, std::size_t n) { return last < len(n) - 1 ? last : len(n) - 1; }
inline void checkStart(std::int64_t start, const char* op) {
  if (start < 0) throw InvalidArgument(std::string("ArrayZo.") + op + ": negative start index");
}
[[noreturn]] void base1Failure(std::size_t size, std::int64_t i);
}  // namespace Detail

// ---- mapping -------------------------------------------------------------------
template <class T, class F>
void map_in_place(F&& f, const Array<T>& a) {
  auto& v = a.items();
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = f(v[i]);
}

template <class T, class F>
Array<T> mapSame(F&& f, const Array<T>& a) {
  if (a.empty()) return a;
  Array<T> r = a.copy();
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = f(r[i]);
  return r;
}

template <class T, class F>
Array<T> mapSamei(F&& f, const Array<T>& a) {
  if (a.empty()) return a;
  Array<T> r = a.copy();
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = f(static_cast<std::int64_t>(i), r[i]);
  return r;
}

template <class T, class F>
Array<T> mapto(std::int64_t last, F&& f, const Array<T>& a) {
  Array<T> r = a.copy();
  for (std::int64_t i = 0; i <= Detail::upto(last, r.size()); ++i)
    r[static_cast<std::size_t>(i)] = f(r[static_cast<std::size_t>(i)]);
  return r;
}

template <class T, class F>
auto mapto_ToList(std::int64_t last, F&& f, const Array<T>& a) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>()))>;
  List<Y> out;
  for (std::int64_t i = Detail::upto(last, a.size()); i >= 0; --i) out = cons(f(a[static_cast<std::size_t>(i)]), out);
  return out;
}

template <class T, class F>
auto flat_mapi(F&& f, const Array<T>& a) {
  using A = std::decay_t<decltype(f(std::int64_t{0}, std::declval<const T&>()))>;
  std::vector<typename std::decay_t<decltype(std::declval<A>().items())>::value_type> out;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (const auto& y : f(static_cast<std::int64_t>(i), a[i])) out.push_back(y);
  return A(std::move(out));
}

// ---- folds ----------------------------------------------------------------------
template <class T, class A, class F>
A fold_left_pipe(F&& f, const Array<T>& a, A acc) {
  for (const auto& x : a) acc = f(x, std::move(acc));
  return acc;
}
template <class T, class A, class F>
A fold_lefti(F&& f, A acc, const Array<T>& a) {
  for (std::size_t i = 0; i < a.size(); ++i) acc = f(static_cast<std::int64_t>(i), std::move(acc), a[i]);
  return acc;
}
template <class T, class A, class F>
A fold_lefti_pipe(F&& f, const Array<T>& a, A acc) {
  for (std::size_t i = 0; i < a.size(); ++i) acc = f(static_cast<std::int64_t>(i), a[i], std::move(acc));
  return acc;
}
template <class T, class A, class F>
A fold_righti(F&& f, A acc, const Array<T>& a) {
  for (std::size_t i = a.size(); i-- > 0;) acc = f(static_cast<std::int64_t>(i), a[i], std::move(acc));
  return acc;
}
template <class T, class A, class F>
A fold_left_pipe_from(std::int64_t start, F&& f, const Array<T>& a, A acc) {
  Detail::checkStart(start, "fold_left_pipe_from");
  for (std::int64_t i = start; i < Detail::len(a.size()); ++i) acc = f(a[static_cast<std::size_t>(i)], std::move(acc));
  return acc;
}
template <class T, class A, class F>
A fold_lefti_from(std::int64_t start, F&& f, A acc, const Array<T>& a) {
  Detail::checkStart(start, "fold_lefti_from");
  for (std::int64_t i = start; i < Detail::len(a.size()); ++i)
    acc = f(i, std::move(acc), a[static_cast<std::size_t>(i)]);
  return acc;
}
template <class T, class A, class F>
A fold_left_to(std::int64_t last, F&& f, A acc, const Array<T>& a) {
  for (std::int64_t i = 0; i <= Detail::upto(last, a.size()); ++i)
    acc = f(std::move(acc), a[static_cast<std::size_t>(i)]);
  return acc;
}
template <class T, class A, class F>
A fold_lefti_to(std::int64_t last, F&& f, A acc, const Array<T>& a) {
  for (std::int64_t i = 0; i <= Detail::upto(last, a.size()); ++i)
    acc = f(i, std::move(acc), a[static_cast<std::size_t>(i)]);
  return acc;
}
template <class T, class A, class F>
A fold_right_from(std::int64_t start, F&& f, const Array<T>& a, A acc) {
  for (std::int64_t i = Detail::upto(start, a.size()); i >= 0; --i)
    acc = f(a[static_cast<std::size_t>(i)], std::move(acc));
  return acc;
}
template <class T, class A, class F>
A foldi_right_from(std::int64_t start, F&& f, const Array<T>& a, A acc) {
  for (std::int64_t i = Detail::upto(start, a.size()); i >= 0; --i)
    acc = f(i, a[static_cast<std::size_t>(i)], std::move(acc));
  return acc;
}

// ---- folds that map ---------------------------------------------------------------
template <class T, class A, class F>
auto fold_map(F&& f, A acc, const Array<T>& a) {
  using Y = std::decay_t<decltype(f(std::declval<A>(), std::declval<const T&>()).second)>;
  std::vector<Y> out;
  for (const auto& x : a) {
    auto [na, y] = f(std::move(acc), x);
    acc = std::move(na);
    out.push_back(std::move(y));
  }
  return std::pair<A, Array<Y>>(std::move(acc), Array<Y>(std::move(out)));
}
template <class T, class A, class F>
std::pair<A, Array<T>> fold_mapSame(F&& f, A acc, const Array<T>& a) {
  if (a.empty()) return {std::move(acc), a};
  Array<T> r = a.copy();
  for (std::size_t i = 0; i < r.size(); ++i) {
    auto [na, y] = f(std::move(acc), r[i]);
    acc = std::move(na);
    r[i] = std::move(y);
  }
  return {std::move(acc), r};
}
template <class T, class A, class F>
std::pair<A, Array<T>> fold_mapiSame(F&& f, A acc, const Array<T>& a) {
  if (a.empty()) return {std::move(acc), a};
  Array<T> r = a.copy();
  for (std::size_t i = 0; i < r.size(); ++i) {
    auto [na, y] = f(static_cast<std::int64_t>(i), std::move(acc), r[i]);
    acc = std::move(na);
    r[i] = std::move(y);
  }
  return {std::move(acc), r};
}

// ---- tests ---------------------------------------------------------------------------
template <class T, class P>
bool for_all(P&& p, const Array<T>& a) {
  for (const auto& x : a)
    if (!p(x)) return false;
  return true;
}
template <class T, class P>
bool for_all_to(std::int64_t last, P&& p, const Array<T>& a) {
  for (std::int64_t i = 0; i <= Detail::upto(last, a.size()); ++i)
    if (!p(a[static_cast<std::size_t>(i)])) return false;
  return true;
}
template <class T, class U, class P>
bool for_all2(P&& p, const Array<T>& a, const Array<U>& b) {
  if (a.size() != b.size()) throw InvalidArgument("ArrayZo.for_all2: Got arrays of inequal size.");
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!p(a[i], b[i])) return false;
  return true;
}
template <class T, class P>
bool exists_to(std::int64_t last, P&& p, const Array<T>& a) {
  for (std::int64_t i = 0; i <= Detail::upto(last, a.size()); ++i)
    if (p(a[static_cast<std::size_t>(i)])) return true;
  return false;
}

// ---- iteration --------------------------------------------------------------------------
template <class T, class F>
void iter_to(std::int64_t last, F&& f, const Array<T>& a) {
  for (std::int64_t i = 0; i <= Detail::upto(last, a.size()); ++i) f(a[static_cast<std::size_t>(i)]);
}
template <class T, class F>
void iteri_to(std::int64_t last, F&& f, const Array<T>& a) {
  for (std::int64_t i = 0; i <= Detail::upto(last, a.size()); ++i) f(i, a[static_cast<std::size_t>(i)]);
}
template <class T, class F>
void iter_from(std::int64_t start, F&& f, const Array<T>& a) {
  for (std::int64_t i = Detail::upto(start, a.size()); i >= 0; --i) f(a[static_cast<std::size_t>(i)]);
}
template <class T, class F>
void iteri_from(std::int64_t start, F&& f, const Array<T>& a) {
  Detail::checkStart(start, "iteri_from");
  for (std::int64_t i = start; i < Detail::len(a.size()); ++i) f(i, a[static_cast<std::size_t>(i)]);
}

// ---- selection and search ------------------------------------------------------------------
template <class T, class P>
List<T> filterToList(P&& p, const Array<T>& a) {
  List<T> out;
  for (std::size_t i = a.size(); i-- > 0;)
    if (p(a[i])) out = cons(a[i], out);
  return out;
}
template <class T, class P>
Array<T> filter(P&& p, const Array<T>& a) {
  return Array<T>(filterToList(p, a).toVector());
}
template <class T, class F>
auto filter_mapi(F&& f, const Array<T>& a) {
  using Y = typename std::decay_t<decltype(f(std::int64_t{0}, std::declval<const T&>()))>::value_type;
  List<Y> out;
  for (std::size_t i = a.size(); i-- > 0;)
    if (auto y = f(static_cast<std::int64_t>(i), a[i])) out = cons(std::move(*y), out);
  return out;
}

// The three-way choice of partition_filter_mapi.
template <class L>
struct Left {
  L value;
};
template <class R>
struct Right {
  R value;
};
struct Drop {};
template <class L, class R>
using Choice = std::variant<Left<L>, Right<R>, Drop>;

template <class L, class R, class T, class F>
std::pair<List<L>, List<R>> partition_filter_mapi(F&& f, const Array<T>& a) {
  List<L> left;
  List<R> right;
  for (std::size_t i = a.size(); i-- > 0;) {
    Choice<L, R> c = f(static_cast<std::int64_t>(i), a[i]);
    if (auto* l = std::get_if<Left<L>>(&c)) left = cons(std::move(l->value), left);
    if (auto* r = std::get_if<Right<R>>(&c)) right = cons(std::move(r->value), right);
  }
  return {left, right};
}

template <class T, class P>
std::optional<T> findOptional(P&& p, const Array<T>& a) {
  for (const auto& x : a)
    if (p(x)) return x;
  return std::nullopt;
}
template <class T, class P>
std::optional<std::int64_t> findIndexOptional(P&& p, const Array<T>& a) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (p(a[i])) return static_cast<std::int64_t>(i);
  return std::nullopt;
}
template <class T, class P>
std::optional<std::int64_t> findIndexOptional_last(P&& p, const Array<T>& a) {
  for (std::size_t i = a.size(); i-- > 0;)
    if (p(a[i])) return static_cast<std::int64_t>(i);
  return std::nullopt;
}

// ---- building and changing ------------------------------------------------------------------
template <class T>
void blit_from_list(const List<T>& l, const Array<T>& a, std::int64_t start) {
  Detail::checkStart(start, "blit_from_list");
  std::int64_t i = start;
  for (const auto& x : l) {
    if (i >= Detail::len(a.size())) throw InvalidArgument("ArrayZo.blit_from_list: list does not fit in array");
    a.items()[static_cast<std::size_t>(i++)] = x;
  }
}

template <class T>
Array<T> remove(const List<std::int64_t>& indices, const Array<T>& a) {
  if (a.empty()) {
    if (indices.empty()) return a;
    throw InvalidArgument("ArrayZo.remove: Can't remove entries from empty array.");
  }
  std::vector<T> out;
  std::int64_t s = 0;
  std::int64_t previous = -1;
  for (std::int64_t k : indices) {
    if (k <= previous || k >= Detail::len(a.size()))
      throw InvalidArgument("ArrayZo.remove: indices must be ascending, distinct and within the array");
    for (; s < k; ++s) out.push_back(a[static_cast<std::size_t>(s)]);
    s = k + 1;
    previous = k;
  }
  for (; s < Detail::len(a.size()); ++s) out.push_back(a[static_cast<std::size_t>(s)]);
  return Array<T>(std::move(out));
}

template <class T>
Array<T> arrayExpand(std::int64_t k, const Array<T>& a, const T& fill) {
  if (k <= 0) return a;
  std::vector<T> v = a.items();
  v.insert(v.end(), static_cast<std::size_t>(k), fill);
  return Array<T>(std::move(v));
}

template <class T>
std::optional<Array<T>> sequence_a(const Array<std::optional<T>>& a) {
  std::vector<T> out;
  out.reserve(a.size());
  for (const auto& x : a) {
    if (!x) return std::nullopt;
    out.push_back(*x);
  }
  return Array<T>(std::move(out));
}

template <class T>
const T& get_base_1(const Array<T>& a, std::int64_t i) {
  if (i < 1 || i > Detail::len(a.size())) Detail::base1Failure(a.size(), i);
  return a[static_cast<std::size_t>(i - 1)];
}

template <class T>
void set_base_1(const Array<T>& a, std::int64_t i, T v) {
  if (i < 1 || i > Detail::len(a.size())) throw InvalidArgument("index out of bounds");
  a.items()[static_cast<std::size_t>(i - 1)] = std::move(v);
}

}  // namespace ArrayZo
