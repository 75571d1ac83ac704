#pragma once
// RList: an immutable sequence that grows at both ends in time proportional to
// what is added. The sequence is `front` followed by `back` reversed.

#include <cstdint>
#include <utility>

#include "Util/List.h"

namespace RList {

template <class T>
struct t {
  int64_t size = 0;
  List<T> front;  // first elements, in order
  List<T> back;   // last elements, last one first
};

template <class T>
t<T> empty() {
  return t<T>{};
}

template <class T>
t<T> singleton(T x) {
  return t<T>{1, List<T>{std::move(x)}, List<T>()};
}

template <class T>
bool null(const t<T>& r) {
  return r.size == 0;
}

template <class T>
int64_t size(const t<T>& r) {
  return r.size;
}

template <class T>
List<T> to_list(const t<T>& r) {
  typename List<T>::Builder b;
  for (const T& x : r.front) b.push_back(x);
  return b.finish(r.back.reverse());
}

template <class T>
std::pair<List<T>, List<T>> to_two_lists(const t<T>& r) {
  return {r.front, r.back.reverse()};
}

template <class T>
t<T> of_list(List<T> l) {
  int64_t n = static_cast<int64_t>(l.size());
  return t<T>{n, std::move(l), List<T>()};
}

template <class T>
t<T> cons(T x, const t<T>& r) {
  return t<T>{r.size + 1, ::cons(std::move(x), r.front), r.back};
}

template <class T>
t<T> snoc(const t<T>& r, T x) {
  return t<T>{r.size + 1, r.front, ::cons(std::move(x), r.back)};
}

template <class T>
t<T> consl(const List<T>& l, const t<T>& r) {
  if (l.empty()) return r;
  typename List<T>::Builder b;
  int64_t n = 0;
  for (const T& x : l) {
    b.push_back(x);
    ++n;
  }
  return t<T>{r.size + n, b.finish(r.front), r.back};
}

template <class T>
t<T> snocl(const t<T>& r, const List<T>& l) {
  if (l.empty()) return r;
  List<T> back = r.back;
  int64_t n = 0;
  for (const T& x : l) {
    back = ::cons(x, std::move(back));
    ++n;
  }
  return t<T>{r.size + n, r.front, std::move(back)};
}

template <class T>
t<T> join(const t<T>& a, const t<T>& b) {
  if (a.size == 0) return b;
  if (a.size < b.size) {
    // Copy a's elements in front of b's front.
    typename List<T>::Builder f;
    for (const T& x : a.front) f.push_back(x);
    for (const T& x : a.back.reverse()) f.push_back(x);
    return t<T>{a.size + b.size, f.finish(b.front), b.back};
  }
  // Copy b's elements onto a's back: b.back, then b.front reversed, then a.back.
  List<T> back = a.back;
  for (const T& x : b.front) back = ::cons(x, std::move(back));
  typename List<T>::Builder bb;
  for (const T& x : b.back) bb.push_back(x);
  return t<T>{a.size + b.size, a.front, bb.finish(std::move(back))};
}

template <class F, class A, class T>
A fold(F&& f, A acc, const t<T>& r) {
  for (const T& x : r.front) acc = f(std::move(acc), x);
  for (const T& x : r.back) acc = f(std::move(acc), x);
  return acc;
}

}  // namespace RList
