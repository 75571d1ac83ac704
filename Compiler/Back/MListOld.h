#pragma once
// MListOld: the kernel's older general-purpose list module: access,
// positions, mapping and folding; sublists, edits by position and integer
// ranges; membership, set operations and comparisons. Every walk runs in
// constant stack depth; returned tails are the input's own cells.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Util/Derived.h"
#include "Util/Failure.h"
#include "Util/List.h"

namespace MListOld {

// The module's own failure kind.
class MListException : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};

namespace Detail {
std::string fmt(const char* format, std::int64_t a, std::int64_t b);
std::string fmt3(const char* format, std::int64_t a, std::int64_t b, std::int64_t c);
template <class T>
std::int64_t len(const List<T>& l) {
  return static_cast<std::int64_t>(l.size());
}
}  // namespace Detail

// =================================== access ===================================
template <class T>
List<T> create(const T& x) {
  return cons(x, List<T>());
}
template <class T>
List<T> consOnTrue(bool flag, const T& x, const List<T>& l) {
  return flag ? cons(x, l) : l;
}
template <class T>
bool isEmpty(const List<T>& l) {
  return l.empty();
}
template <class T>
bool isNotEmpty(const List<T>& l) {
  return !l.empty();
}
template <class T>
T first(const List<T>& l) {
  if (l.empty()) throw KernelFailure("hd");
  return l.head();
}
template <class T>
T firstSafe(const List<T>& l) {
  if (l.empty()) throw MListException("firstSafe: Got empty list.");
  return l.head();
}
template <class T>
List<T> firstOrEmpty(const List<T>& l) {
  return l.empty() ? l : create(l.head());
}
template <class T>
T second(const List<T>& l) {
  if (l.empty()) throw MListException("second: Got empty list.");
  if (l.tail().empty()) throw MListException("second: Got list with one element.");
  return l.tail().head();
}
template <class T>
T last(const List<T>& l) {
  if (l.empty()) throw MListException("last: Got empty list.");
  const T* x = nullptr;
  for (const auto& e : l) x = &e;
  return *x;
}
template <class T>
std::optional<List<T>> rest(const List<T>& l) {
  if (l.empty()) return std::nullopt;
  return l.tail();
}
template <class T>
List<T> restSafe(const List<T>& l) {
  if (l.empty()) throw MListException("restSafe: Got empty list.");
  return l.tail();
}
template <class T>
List<T> stripFirst(const List<T>& l) {
  return l.empty() ? l : l.tail();
}
template <class T>
List<T> lastListOrEmpty(const List<List<T>>& l) {
  return l.empty() ? List<T>() : last(l);
}
template <class T>
std::optional<T> listNthFail(const List<T>& l, std::int64_t n) {
  if (n < 0) return std::nullopt;
  for (const auto& e : l)
    if (n-- == 0) return e;
  return std::nullopt;
}

// ================================== positions ==================================
template <class T>
std::optional<std::int64_t> position(const T& x, const List<T>& l) {
  std::int64_t i = 0;
  for (const auto& e : l) {
    if (Derived::compare(x, e) == 0) return i;
    ++i;
  }
  return std::nullopt;
}
template <class T, class P>
std::int64_t positionOnTrue(P&& p, const List<T>& l) {
  std::int64_t i = 0;
  for (const auto& e : l) {
    if (p(e)) return i;
    ++i;
  }
  throw MListException("positionOnTrue: Could not find element.");
}

// ============================== mapping and folding ==============================
template <class T, class F, class A>
auto mapFold(const List<T>& l, F&& f, A acc) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>(), std::declval<A>()).first)>;
  typename List<Y>::Builder b;
  for (const auto& e : l) {
    auto [y, next] = f(e, std::move(acc));
    b.push_back(std::move(y));
    acc = std::move(next);
  }
  return std::pair<List<Y>, A>(b.finish(), std::move(acc));
}
template <class T, class F, class X, class A>
auto map1Fold(const List<T>& l, F&& f, const X& a, A acc) {
  return mapFold(
      l, [&](const T& e, A s) { return f(e, a, std::move(s)); }, std::move(acc));
}
template <class T, class F, class X, class Y2, class A>
auto map2Fold(const List<T>& l, F&& f, const X& a, const Y2& b, A acc) {
  return mapFold(
      l, [&](const T& e, A s) { return f(e, a, b, std::move(s)); }, std::move(acc));
}
template <class T, class F, class A>
auto mapFoldList(const List<List<T>>& ll, F&& f, A acc) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>(), std::declval<A>()).first)>;
  typename List<List<Y>>::Builder b;
  for (const auto& l : ll) {
    auto [ys, next] = mapFold(l, f, std::move(acc));
    b.push_back(std::move(ys));
    acc = std::move(next);
  }
  return std::pair<List<List<Y>>, A>(b.finish(), std::move(acc));
}
template <class T, class F>
auto mapList(const List<List<T>>& ll, F&& f) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>()))>;
  typename List<List<Y>>::Builder b;
  for (const auto& l : ll) {
    typename List<Y>::Builder inner;
    for (const auto& e : l) inner.push_back(f(e));
    b.push_back(inner.finish());
  }
  return b.finish();
}
template <class T, class F, class A>
A fold(const List<T>& l, F&& f, A acc) {
  for (const auto& e : l) acc = f(e, std::move(acc));
  return acc;
}
template <class T, class F, class X, class A>
A fold1(const List<T>& l, F&& f, const X& a, A acc) {
  for (const auto& e : l) acc = f(e, a, std::move(acc));
  return acc;
}
template <class T, class FF, class MF, class A>
A applyAndFold(const List<T>& l, FF&& foldFn, MF&& mapFn, A acc) {
  for (const auto& e : l) acc = foldFn(mapFn(e), std::move(acc));
  return acc;
}
template <class T, class F>
T reduceDefault(const List<T>& l, F&& f, T defaultValue) {
  if (l.empty()) return defaultValue;
  T acc = l.head();
  for (const auto& e : l.tail()) acc = f(acc, e);
  return acc;
}
// Replaces elements until the first one found; the rest stays as it is.
template <class T, class F>
std::pair<List<T>, bool> findMap(F&& f, const List<T>& l) {
  typename List<T>::Builder b;
  for (List<T> r = l; !r.empty(); r = r.tail()) {
    auto [y, found] = f(r.head());
    b.push_back(std::move(y));
    if (found) return {b.finish(r.tail()), true};
  }
  return {b.finish(), false};
}
// Values while f's continue flag is true, newest first.
template <class S, class F>
auto generateReverse(S seed, F&& f) {
  using Y = std::decay_t<decltype(std::get<1>(f(std::declval<S>())))>;
  List<Y> out;
  S state = std::move(seed);
  while (true) {
    auto [next, value, more] = f(std::move(state));
    if (!more) break;
    out = cons(std::move(value), out);
    state = std::move(next);
  }
  return out;
}
template <class T>
std::optional<List<T>> allSome(const List<std::optional<T>>& l) {
  typename List<T>::Builder b;
  for (const auto& o : l) {
    if (!o) return std::nullopt;
    b.push_back(*o);
  }
  return b.finish();
}
// f on every combination (first list varying fastest); results in reverse order.
template <class T, class F>
auto combinationMap(F&& f, const List<List<T>>& ll) {
  using Y = std::decay_t<decltype(f(std::declval<List<T>>()))>;
  std::vector<std::vector<T>> lists;
  for (const auto& l : ll) lists.push_back(l.toVector());
  List<Y> out;
  for (const auto& l : lists)
    if (l.empty()) return out;
  std::vector<std::size_t> idx(lists.size(), 0);
  while (true) {
    typename List<T>::Builder combo;
    for (std::size_t k = 0; k < lists.size(); ++k) combo.push_back(lists[k][idx[k]]);
    out = cons(f(combo.finish()), out);
    std::size_t k = 0;
    while (k < lists.size() && ++idx[k] == lists[k].size()) idx[k++] = 0;
    if (k == lists.size()) break;
  }
  return out;
}
template <class A, class B, class C>
List<std::tuple<A, B, C>> thread3Tuple(const List<A>& l1, const List<B>& l2, const List<C>& l3) {
  typename List<std::tuple<A, B, C>>::Builder b;
  auto i = l1.begin();
  auto j = l2.begin();
  auto k = l3.begin();
  for (; i != l1.end() && j != l2.end() && k != l3.end(); ++i, ++j, ++k) b.push_back({*i, *j, *k});
  if (i != l1.end() || j != l2.end() || k != l3.end())
    throw MListException("thread3Tuple: Lists are not the same size");
  return b.finish();
}
template <class T, class P>
std::string toString(const List<T>& l, P&& printer, const std::string& name, const std::string& open,
                     const std::string& sep, const std::string& close, bool printEmpty) {
  if (l.empty()) return printEmpty ? name + open + close : name;
  std::string s = name + open;
  bool firstElement = true;
  for (const auto& e : l) {
    if (!firstElement) s += sep;
    firstElement = false;
    s += printer(e);
  }
  return s + close;
}

// ================================ cutting at counts ================================
template <class T>
std::pair<List<T>, List<T>> cut_reverse(std::int64_t n, const List<T>& l) {
  if (n < 0) throw MListException("cut_reverse: Index out of bounds (less than zero)");
  List<T> prefix;
  List<T> r = l;
  for (; n > 0; --n) {
    if (r.empty()) throw MListException("cut_reverse: Index out of bounds (greater than list length)");
    prefix = cons(r.head(), prefix);
    r = r.tail();
  }
  return {prefix, r};
}
template <class T>
std::pair<List<T>, List<T>> cut(std::int64_t n, const List<T>& l) {
  auto [prefix, r] = cut_reverse(n, l);
  return {prefix.reverse(), r};
}
template <class T>
List<T> stripN(std::int64_t n, const List<T>& l) {
  if (n < 0) throw InvalidArgument("List.strinpN: Negative count.");
  List<T> r = l;
  for (std::int64_t k = 0; k < n; ++k) {
    if (r.empty())
      throw InvalidArgument(Detail::fmt("List.stripN: Count exceeds list length: %d > %d", n, Detail::len(l)));
    r = r.tail();
  }
  return r;
}
template <class T>
std::optional<List<T>> firstN(const List<T>& l, std::int64_t n) {
  if (n <= 0) return std::nullopt;
  typename List<T>::Builder b;
  for (const auto& e : l) {
    if (n == 0) break;
    b.push_back(e);
    --n;
  }
  if (n > 0) return std::nullopt;
  return b.finish();
}
template <class T>
List<T> sublist(const List<T>& l, std::int64_t start, std::int64_t count) {
  if (start < 0) throw MListException("sublist: Can not take a negative position.");
  if (start > Detail::len(l) + 1) throw MListException("sublist: List too short.");
  List<T> r = stripN(start - 1, l);
  typename List<T>::Builder b;
  for (const auto& e : r) {
    if (count-- <= 0) break;
    b.push_back(e);
  }
  return b.finish();
}

// ================================= edits by position =================================
template <class T>
List<T> replaceAt(const T& x, std::int64_t pos, const List<T>& l) {
  if (pos < 0) throw MListException("replaceAt: Got negative position.");
  typename List<T>::Builder b;
  List<T> r = l;
  for (; pos > 0; --pos) {
    if (r.empty()) throw MListException("replaceAt: List too short.");
    b.push_back(r.head());
    r = r.tail();
  }
  if (r.empty()) throw MListException("replaceAt: List too short.");
  return b.finish(cons(x, r.tail()));
}
template <class T>
List<T> insert(const List<T>& l, std::int64_t pos, const T& x) {
  if (pos < 0) throw InvalidArgument("List.insert: negative position");
  auto [prefix, r] = cut_reverse(pos - 1, l);
  List<T> out = cons(x, r);
  for (const auto& e : prefix) out = cons(e, out);
  return out;
}
template <class T>
List<T> delete_(const List<T>& l, std::int64_t pos) {
  if (pos < 1 || pos > Detail::len(l)) return l;
  typename List<T>::Builder b;
  List<T> r = l;
  for (; pos > 1; --pos) {
    b.push_back(r.head());
    r = r.tail();
  }
  return b.finish(r.tail());
}
template <class T>
List<T> deletePositionsSorted(const List<T>& l, const List<std::int64_t>& positions) {
  if (positions.empty()) return l;
  typename List<T>::Builder b;
  List<std::int64_t> ps = positions;
  std::int64_t i = 0;
  List<T> r = l;
  for (; !r.empty() && !ps.empty(); r = r.tail(), ++i) {
    if (i == ps.head())
      ps = ps.tail();
    else
      b.push_back(r.head());
  }
  return b.finish(r);
}

// ============================== splitting and regrouping ==============================
template <class T>
List<List<T>> splitEqualParts(std::int64_t n, const List<T>& l) {
  std::int64_t length = Detail::len(l);
  if (n < 1) throw MListException(Detail::fmt("splitEqualParts: Number of parts must be at least 1: %d", n, 0));
  if (length % n != 0)
    throw MListException(Detail::fmt("splitEqualParts: List length doesn't match number of parts %d: %d", n, length));
  if (length == 0) throw InvalidArgument("splitEqualParts: parts of length 0");
  std::int64_t size = length / n;
  typename List<List<T>>::Builder out;
  List<T> r = l;
  for (std::int64_t k = 0; k < n; ++k) {
    auto [part, rest] = cut(size, r);
    out.push_back(part);
    r = rest;
  }
  return out.finish();
}
template <class T, class E>
std::pair<List<T>, List<T>> splitEqualPrefix(const List<T>& l1, const List<T>& l2, E&& eq) {
  typename List<T>::Builder b;
  List<T> r1 = l1, r2 = l2;
  while (!r1.empty() && !r2.empty() && eq(r1.head(), r2.head())) {
    b.push_back(r1.head());
    r1 = r1.tail();
    r2 = r2.tail();
  }
  return {b.finish(), r1};
}
template <class T, class P>
std::pair<List<T>, List<T>> splitOnFirstMatch_tail(const List<T>& l, P&& p, const List<T>& accumulated) {
  typename List<T>::Builder b;
  for (const auto& e : accumulated.reverse()) b.push_back(e);
  List<T> r = l;
  while (!r.empty() && !p(r.head())) {
    b.push_back(r.head());
    r = r.tail();
  }
  return {b.finish(), r};
}
template <class T, class P>
std::pair<List<T>, List<T>> splitOnFirstMatch(const List<T>& l, P&& p) {
  return splitOnFirstMatch_tail(l, std::forward<P>(p), List<T>());
}
template <class T>
List<List<T>> unflatten(const List<std::int64_t>& sizes, const List<T>& l) {
  typename List<List<T>>::Builder out;
  List<T> r = l;
  for (std::int64_t n : sizes) {
    if (n < 0) throw MListException("unflatten: Out of elements.");
    typename List<T>::Builder group;
    for (; n > 0; --n) {
      if (r.empty()) throw MListException("unflatten: Out of elements.");
      group.push_back(r.head());
      r = r.tail();
    }
    out.push_back(group.finish());
  }
  if (!r.empty()) throw MListException("unflatten: Too many elements.");
  return out.finish();
}
template <class T>
List<T> concat(const T& sep, const List<List<T>>& ll) {
  if (ll.empty()) return List<T>();
  if (ll.tail().empty()) return ll.head();
  typename List<T>::Builder b;
  bool firstList = true;
  for (const auto& l : ll) {
    if (!firstList) b.push_back(sep);
    firstList = false;
    for (const auto& e : l) b.push_back(e);
  }
  return b.finish();
}
template <class T>
List<List<T>> appendLastList(const List<List<T>>& ll, const List<T>& l) {
  if (ll.empty()) return create(l);
  typename List<List<T>>::Builder b;
  for (List<List<T>> r = ll; !r.empty(); r = r.tail()) {
    if (r.tail().empty()) {
      typename List<T>::Builder inner;
      for (const auto& e : r.head()) inner.push_back(e);
      b.push_back(inner.finish(l));
    } else {
      b.push_back(r.head());
    }
  }
  return b.finish();
}
template <class T>
List<List<T>> transposeList(const List<List<T>>& rows) {
  std::vector<List<T>> rs = rows.toVector();
  typename List<List<T>>::Builder cols;
  while (!rs.empty() && !rs.front().empty()) {
    typename List<T>::Builder col;
    for (auto& r : rs) {
      if (r.empty()) throw MListException("transposeList: cannot separate an empty list");
      col.push_back(r.head());
      r = r.tail();
    }
    cols.push_back(col.finish());
  }
  return cols.finish();
}
template <class T>
bool sameLength(const List<List<T>>& ll) {
  if (ll.empty()) return true;
  std::size_t n = ll.head().size();
  for (const auto& l : ll)
    if (l.size() != n) return false;
  return true;
}

// ===================================== integer ranges =====================================
List<std::int64_t> intRange(std::optional<std::int64_t> step, std::int64_t start, std::int64_t stop);
List<std::int64_t> intRange0(std::int64_t n);
List<std::int64_t> intRange1(std::int64_t n);
List<std::int64_t> intRangeCount(std::optional<std::int64_t> step, std::int64_t start, std::int64_t count);
List<std::int64_t> intRange0Complement(std::int64_t n, const List<std::int64_t>& l);
List<std::int64_t> sortIntUp(const List<std::int64_t>& l);

// ============================ membership and set operations ============================
template <class T>
List<T> deleteMember(const List<T>& l, const T& x) {
  typename List<T>::Builder b;
  for (List<T> r = l; !r.empty(); r = r.tail()) {
    if (Derived::compare(r.head(), x) == 0) return b.finish(r.tail());
    b.push_back(r.head());
  }
  return b.finish();
}
template <class T, class E>
List<T> deleteMemberOnTrue(const T& x, const List<T>& l, E&& eq) {
  typename List<T>::Builder b;
  for (List<T> r = l; !r.empty(); r = r.tail()) {
    if (eq(x, r.head())) return b.finish(r.tail());
    b.push_back(r.head());
  }
  return l;
}
template <class T, class E>
std::pair<List<T>, std::optional<T>> deleteMemberOnTrue_old(const T& x, const List<T>& l, E&& eq) {
  typename List<T>::Builder b;
  for (List<T> r = l; !r.empty(); r = r.tail()) {
    if (eq(x, r.head())) return {b.finish(r.tail()), r.head()};
    b.push_back(r.head());
  }
  return {b.finish(), std::nullopt};
}
template <class T, class X, class P>
List<T> removeOnTrue(const X& x, P&& p, const List<T>& l) {
  typename List<T>::Builder b;
  for (const auto& e : l)
    if (!p(x, e)) b.push_back(e);
  return b.finish();
}
template <class T, class X, class E>
std::optional<T> getMemberOnTrue(const X& x, const List<T>& l, E&& eq) {
  for (const auto& e : l)
    if (eq(x, e)) return e;
  return std::nullopt;
}
template <class T, class E>
List<T> setDifferenceOnTrue(const List<T>& l1, const List<T>& l2, E&& eq) {
  if (l2.empty()) return l1;
  typename List<T>::Builder b;
  for (const auto& e : l1) {
    bool found = false;
    for (const auto& y : l2)
      if (eq(e, y)) {
        found = true;
        break;
      }
    if (!found) b.push_back(e);
  }
  return b.finish();
}
template <class T, class E>
List<T> intersectionOnTrue(const List<T>& l1, const List<T>& l2, E&& eq) {
  typename List<T>::Builder b;
  for (const auto& e : l1)
    for (const auto& y : l2)
      if (eq(e, y)) {
        b.push_back(e);
        break;
      }
  return b.finish();
}
template <class T>
List<T> unionElt(const T& x, const List<T>& l) {
  for (const auto& e : l)
    if (Derived::compare(x, e) == 0) return l;
  return cons(x, l);
}
template <class T, class E>
List<T> unionEltOnTrue(const T& x, const List<T>& l, E&& eq) {
  for (const auto& e : l)
    if (eq(x, e)) return l;
  return cons(x, l);
}
template <class T, class E>
List<T> unionOnTrue(const List<T>& l1, const List<T>& l2, E&& eq) {
  List<T> acc;
  for (const auto& e : l2) acc = unionEltOnTrue(e, acc, eq);
  for (const auto& e : l1) acc = unionEltOnTrue(e, acc, eq);
  return acc.reverse();
}
template <class T, class E>
List<T> unionOnTrue_pipe(E&& eq, const List<T>& l1, const List<T>& l2) {
  return unionOnTrue(l1, l2, std::forward<E>(eq));
}
template <class T, class E>
List<T> unionOnTrueList(const List<List<T>>& ll, E&& eq) {
  List<T> acc;
  for (const auto& l : ll)
    for (const auto& e : l) acc = unionEltOnTrue(e, acc, eq);
  return acc.reverse();
}
template <class T, class E>
List<T> uniqueOnTrue(const List<T>& l, E&& eq) {
  return unionOnTrue(l, List<T>(), std::forward<E>(eq));
}
// One element of each group of compare-equal elements (in sorted order).
template <class T>
List<T> unique(const List<T>& l) {
  std::vector<T> v = l.toVector();
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return Derived::compare(a, b) < 0; });
  typename List<T>::Builder b;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (i == 0 || Derived::compare(v[i - 1], v[i]) != 0) b.push_back(v[i]);
  return b.finish();
}
template <class T, class E>
List<T> sortedFilterDuplicates(const List<T>& l, E&& eq) {
  typename List<T>::Builder b;
  for (List<T> r = l; !r.empty() && !r.tail().empty(); r = r.tail())
    if (eq(r.head(), r.tail().head())) b.push_back(r.head());
  return b.finish();
}
template <class T, class P>
List<T> mergeSorted(const List<T>& l1, const List<T>& l2, P&& before) {
  typename List<T>::Builder b;
  List<T> a = l1, c = l2;
  while (!a.empty() && !c.empty()) {
    if (before(a.head(), c.head())) {
      b.push_back(a.head());
      a = a.tail();
    } else {
      b.push_back(c.head());
      c = c.tail();
    }
  }
  return b.finish(a.empty() ? c : a);
}
template <class T>
bool isEqual(const T& a, const T& b) {
  return Derived::compare(a, b) == 0;
}
template <class T, class U, class E>
bool isEqualOnTrue(const List<T>& l1, const List<U>& l2, E&& eq) {
  auto i = l1.begin();
  auto j = l2.begin();
  try {
    for (; i != l1.end() && j != l2.end(); ++i, ++j)
      if (!eq(*i, *j)) return false;
  } catch (const InvalidArgument&) {
    return false;
  }
  return i == l1.end() && j == l2.end();
}
// Identity: handles that can tell it compare by identity; plain values by value.
template <class T>
bool allReferenceEq(const List<T>& l1, const List<T>& l2) {
  if (l1.same(l2)) return true;
  auto i = l1.begin();
  auto j = l2.begin();
  for (; i != l1.end() && j != l2.end(); ++i, ++j) {
    if constexpr (requires(const T& a) { a.same(a); }) {
      if (!i->same(*j)) return false;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      if (!(*i == *j)) return false;
    } else {
      if (&*i != &*j) return false;
    }
  }
  return i == l1.end() && j == l2.end();
}

}  // namespace MListOld
