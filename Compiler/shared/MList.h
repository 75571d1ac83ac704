#pragma once
// MList: the kernel's general list module: the ListZo operations under one
// name, the standard operations, and membership by compare-equality.

#include <utility>

#include "Util/Derived.h"
#include "Util/Failure.h"
#include "Util/List.h"
#include "shared/ListZo.h"

namespace MList {

using namespace ListZo;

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

template <class T, class F>
auto map(F&& f, const List<T>& l) {
  using Y = std::decay_t<decltype(f(std::declval<const T&>()))>;
  typename List<Y>::Builder b;
  for (const auto& x : l) b.push_back(f(x));
  return b.finish();
}

template <class T, class P>
List<T> filter(P&& p, const List<T>& l) {
  typename List<T>::Builder b;
  for (const auto& x : l)
    if (p(x)) b.push_back(x);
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

template <class T>
std::size_t length(const List<T>& l) {
  return l.size();
}

}  // namespace MList
