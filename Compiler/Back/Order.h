#pragma once
// Order: comparisons giving a signed ordering result (negative: the first
// operand comes first), lexicographic combinators and insertion sorting.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "Util/List.h"

namespace Order {

int compareBoolean(bool a, bool b);
int compareBooleanFalseFirst(bool a, bool b);
int compareBooleanTrueFirst(bool a, bool b);
// Present true, then absent, then present false: rank(b) - rank(a).
int compareTernary(std::optional<bool> a, std::optional<bool> b);
std::int64_t compareInteger(std::int64_t a, std::int64_t b);
// NaN equals NaN and comes before every other number; -0 equals +0.
int compareFloat(double a, double b);
int compareString(std::string_view a, std::string_view b);

template <class A, class B>
int compareLengths(const List<A>& l1, const List<B>& l2) {
  auto i = l1.begin();
  auto j = l2.begin();
  for (; i != l1.end() && j != l2.end(); ++i, ++j) {}
  if (i == l1.end()) return j == l2.end() ? 0 : -1;
  return 1;
}

template <class T, class C>
auto compareList(C&& cmp, const List<T>& l1, const List<T>& l2) -> decltype(cmp(l1.head(), l2.head())) {
  auto i = l1.begin();
  auto j = l2.begin();
  for (; i != l1.end() && j != l2.end(); ++i, ++j)
    if (auto c = cmp(*i, *j)) return c;
  if (i == l1.end()) return j == l2.end() ? 0 : -1;
  return 1;
}

template <class T, class C>
auto compareOption(C&& cmp, const std::optional<T>& o1, const std::optional<T>& o2) -> decltype(cmp(*o1, *o2)) {
  if (!o1) return o2 ? -1 : 0;
  if (!o2) return 1;
  return cmp(*o1, *o2);
}

template <class A, class B, class CA, class CB>
auto comparePair(CA&& cmpFirst, CB&& cmpSecond, const std::pair<A, B>& p1, const std::pair<A, B>& p2)
    -> decltype(cmpFirst(p1.first, p2.first)) {
  if (auto c = cmpFirst(p1.first, p2.first)) return c;
  return cmpSecond(p1.second, p2.second);
}

// previous when it is not zero (cmp is not called), else cmp(a, b).
template <class T, class C, class R>
R lexGuard(C&& cmp, const T& a, const T& b, R previous) {
  if (previous != 0) return previous;
  return cmp(a, b);
}
template <class R>
R monoid(R c1, R c2) {
  return c1 != 0 ? c1 : c2;
}
template <class R>
bool isEqual(R c) {
  return c == 0;
}
template <class R>
bool isNotEqual(R c) {
  return c != 0;
}
template <class R>
bool isLess(R c) {
  return c < 0;
}
template <class R>
bool isGreater(R c) {
  return c > 0;
}
template <class R>
bool sameRelation(R c1, R c2) {
  return (c1 == 0 && c2 == 0) || (c1 > 0 && c2 > 0) || (c1 < 0 && c2 < 0);
}

// x goes in front of the first e with cmp(x, e) <= 0.
template <class T, class C>
List<T> insertAscending(const T& x, const List<T>& l, C&& cmp) {
  typename List<T>::Builder b;
  List<T> rest = l;
  while (!rest.empty() && cmp(x, rest.head()) > 0) {
    b.push_back(rest.head());
    rest = rest.tail();
  }
  return b.finish(cons(x, rest));
}

// Not stable: equal elements end up in reverse order.
template <class T, class C>
List<T> insertionSort(C&& cmp, const List<T>& l) {
  List<T> out;
  for (const auto& x : l) out = insertAscending(x, out, cmp);
  return out;
}

}  // namespace Order
