#pragma once
// MOption: the optional-value module kernel code names: the general
// operations, every OptionZo operation and get_exn_or.

#include <optional>
#include <string>
#include <utility>

#include "Util/Failure.h"
#include "Util/Fail.h"
#include "Util/List.h"
#include "shared/OptionZo.h"

namespace MOption {

using namespace OptionZo;

template <class T>
bool is_some(const std::optional<T>& o) {
  return o.has_value();
}
template <class T>
bool is_none(const std::optional<T>& o) {
  return !o.has_value();
}
template <class T, class F>
auto map(F&& f, const std::optional<T>& o) -> std::optional<std::decay_t<decltype(f(*o))>> {
  if (!o) return std::nullopt;
  return f(*o);
}
template <class T, class F>
auto flat_map(F&& f, const std::optional<T>& o) -> decltype(f(*o)) {
  if (!o) return std::nullopt;
  return f(*o);
}
template <class T>
std::optional<T> return_(T x) {
  return std::optional<T>(std::move(x));
}
template <class T, class E>
bool equal(E&& eq, const std::optional<T>& a, const std::optional<T>& b) {
  if (!a || !b) return !a && !b;
  return eq(*a, *b);
}
template <class T, class C>
int compare(C&& cmp, const std::optional<T>& a, const std::optional<T>& b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return cmp(*a, *b);
}
// Present with every value when all elements are present.
template <class T>
std::optional<List<T>> sequence_l(const List<std::optional<T>>& l) {
  return Fail::all(l);
}
template <class T>
T get_exn_or(const std::string& msg, const std::optional<T>& o) {
  if (!o) throw KernelFailure(msg);
  return *o;
}

}  // namespace MOption
