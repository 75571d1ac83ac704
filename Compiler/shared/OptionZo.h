#pragma once
// OptionZo: optional values with deferred defaults, alternatives and
// failures, optional functions, folds and maps.

#include <optional>
#include <utility>

#include "Util/Failure.h"
#include "Util/Lazy.h"

namespace OptionZo {

struct unit {};

inline std::optional<unit> of_bool(bool b) { return b ? std::optional<unit>(unit{}) : std::nullopt; }
template <class T>
bool to_bool(const std::optional<T>& o) {
  return o.has_value();
}
template <class T, class A, class F>
A fold_right(F&& f, const std::optional<T>& o, A init) {
  if (!o) return init;
  return f(*o, std::move(init));
}
template <class T>
T get(const T& defaultValue, const std::optional<T>& o) {
  return o ? *o : defaultValue;
}
template <class T>
T get_lazy(const Lazy<T>& defaultValue, const std::optional<T>& o) {
  return o ? *o : defaultValue.force();
}
// Raises the failure that the deferred value gives when o is absent.
template <class T, class E>
T get_raise(const Lazy<E>& failure, const std::optional<T>& o) {
  if (o) return *o;
  throw failure.force();
}
template <class T>
std::optional<T> provide_lazy(const Lazy<std::optional<T>>& alternative, const std::optional<T>& o) {
  return o ? o : alternative.force();
}
template <class T, class F>
T apply(const std::optional<F>& fo, T x) {
  return fo ? (*fo)(std::move(x)) : x;
}
template <class T, class F>
void apply_iter(const std::optional<F>& fo, const T& x) {
  if (fo) (*fo)(x);
}
template <class T, class A, class F>
auto fold_map(F&& f, A acc, const std::optional<T>& o) {
  using Y = std::decay_t<decltype(f(std::move(acc), *o).second)>;
  if (!o) return std::pair<A, std::optional<Y>>(std::move(acc), std::nullopt);
  auto [a, y] = f(std::move(acc), *o);
  return std::pair<A, std::optional<Y>>(std::move(a), std::move(y));
}
template <class T, class U, class P>
bool for_all2(P&& p, const std::optional<T>& o1, const std::optional<U>& o2) {
  if (!o1 && !o2) return true;
  if (!o1 || !o2) throw InvalidArgument("OptionZo.for_all2");
  return p(*o1, *o2);
}

}  // namespace OptionZo
