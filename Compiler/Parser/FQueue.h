#pragma once
// An immutable first-in first-out queue of two persistent lists: the rear list
// (newest first) and the front list (oldest first). Every operation returns a
// new queue; amortised O(1) per element.

#include <optional>
#include <utility>

#include "Util/List.h"

namespace FQueue {

template <class T>
struct t {
  List<T> rear;
  List<T> front;
};

template <class T>
t<T> empty() {
  return {};
}

template <class T>
t<T> enq(T x, const t<T>& q) {
  return {List<T>::cons(std::move(x), q.rear), q.front};
}

// Absent when q is empty; otherwise (remaining queue, oldest element).
template <class T>
std::optional<std::pair<t<T>, T>> deq(const t<T>& q) {
  if (!q.front.empty()) return std::make_pair(t<T>{q.rear, q.front.tail()}, q.front.head());
  if (q.rear.empty()) return std::nullopt;
  List<T> front = q.rear.reverse();
  return std::make_pair(t<T>{List<T>(), front.tail()}, front.head());
}

}  // namespace FQueue
