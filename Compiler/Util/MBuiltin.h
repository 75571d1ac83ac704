#pragma once
// MBuiltin: one-shape match helpers; each answers the parts of a value that
// has the shape, or nothing.

#include <optional>
#include <tuple>
#include <utility>

#include "Util/List.h"

namespace MBuiltin {

struct unit {};

inline std::optional<unit> match_true(bool b) { return b ? std::optional<unit>(unit{}) : std::nullopt; }
inline std::optional<unit> match_false(bool b) { return b ? std::nullopt : std::optional<unit>(unit{}); }
template <class T>
std::optional<unit> match_list0(const List<T>& l) {
  return l.empty() ? std::optional<unit>(unit{}) : std::nullopt;
}
template <class T>
std::optional<T> match_list1(const List<T>& l) {
  if (l.empty() || !l.tail().empty()) return std::nullopt;
  return l.head();
}
template <class T>
std::optional<std::pair<T, T>> match_list2(const List<T>& l) {
  if (l.empty() || l.tail().empty() || !l.tail().tail().empty()) return std::nullopt;
  return std::make_pair(l.head(), l.tail().head());
}
template <class T>
std::optional<std::tuple<T, T, T>> match_list3(const List<T>& l) {
  if (l.empty() || l.tail().empty() || l.tail().tail().empty() || !l.tail().tail().tail().empty()) return std::nullopt;
  return std::make_tuple(l.head(), l.tail().head(), l.tail().tail().head());
}
template <class T>
std::optional<std::pair<T, List<T>>> match_headTail(const List<T>& l) {
  if (l.empty()) return std::nullopt;
  return std::make_pair(l.head(), l.tail());
}
template <class T>
std::optional<T> match_Some(const std::optional<T>& o) {
  return o;
}
template <class T>
std::optional<unit> match_None(const std::optional<T>& o) {
  return o ? std::nullopt : std::optional<unit>(unit{});
}

}  // namespace MBuiltin
