#pragma once
// Fail: computations that succeed with a value or fail without a reason. A
// result is a std::optional; only safeReturn turns a failure into an
// exception. The list walks run in one pass with constant stack depth and
// call nothing after a walk has stopped.

#include <optional>
#include <utility>

#include "Util/Failure.h"
#include "Util/List.h"

namespace Fail {

struct unit {};

template <class T>
std::optional<std::decay_t<T>> return_(T&& x) {
  return std::optional<std::decay_t<T>>(std::forward<T>(x));
}
template <class T = unit>
std::optional<T> fail() {
  return std::nullopt;
}
template <class T>
std::optional<T> makeOption(std::optional<T> o) {
  return o;
}
template <class T>
bool isSuccess(const std::optional<T>& r) {
  return r.has_value();
}
template <class T>
T returnDefault(T defaultValue, const std::optional<T>& r) {
  return r ? *r : defaultValue;
}
template <class T>
T safeReturn(const std::optional<T>& r) {
  if (!r) throw KernelFailure("Expected not to fail but it did :)");
  return *r;
}
template <class T, class F>
auto bind(const std::optional<T>& r, F&& f) -> decltype(f(*r)) {
  if (!r) return std::nullopt;
  return f(*r);
}
template <class T, class F>
auto bind_some(const std::optional<T>& r, F&& f) -> decltype(f(*r)) {
  return bind(r, std::forward<F>(f));
}
template <class T, class F>
auto bind_none(const std::optional<T>& r, F&& f) -> decltype(f(unit{})) {
  if (r) return std::nullopt;
  return f(unit{});
}
template <class F>
auto bind_true(bool flag, F&& f) -> decltype(f(unit{})) {
  if (!flag) return std::nullopt;
  return f(unit{});
}
template <class F>
auto bind_false(bool flag, F&& f) -> decltype(f(unit{})) {
  if (flag) return std::nullopt;
  return f(unit{});
}
template <class G, class F>
auto bind_failure(G&& g, F&& f) -> decltype(f(unit{})) {
  if (g(unit{})) return std::nullopt;
  return f(unit{});
}
template <class G>
std::optional<unit> failure(G&& g) {
  if (g(unit{})) return std::nullopt;
  return unit{};
}
template <class F, class G, class X>
auto alternative(F&& f, G&& g, const X& x) -> decltype(f(x)) {
  auto r = f(x);
  if (r) return r;
  return g(x);
}
// f <|> g: a function of one argument that tries f, then g.
template <class F, class G>
auto orElse(F f, G g) {
  return [f = std::move(f), g = std::move(g)](const auto& x) { return alternative(f, g, x); };
}

template <class T, class F>
auto mapAll(F&& f, const List<T>& l) {
  using Y = typename std::decay_t<decltype(f(std::declval<const T&>()))>::value_type;
  typename List<Y>::Builder b;
  for (const auto& x : l) {
    auto r = f(x);
    if (!r) return std::optional<List<Y>>();
    b.push_back(std::move(*r));
  }
  return std::optional<List<Y>>(b.finish());
}
template <class T, class F>
auto mapCollect(F&& f, const List<T>& l) {
  using Y = typename std::decay_t<decltype(f(std::declval<const T&>()))>::value_type;
  typename List<Y>::Builder b;
  for (const auto& x : l)
    if (auto r = f(x)) b.push_back(std::move(*r));
  return b.finish();
}
// all and collect: mapAll and mapCollect over results already computed.
template <class T>
std::optional<List<T>> all(const List<std::optional<T>>& l) {
  return mapAll([](const std::optional<T>& r) { return r; }, l);
}
template <class T>
List<T> collect(const List<std::optional<T>>& l) {
  return mapCollect([](const std::optional<T>& r) { return r; }, l);
}
template <class T, class F>
std::optional<unit> iterAll(F&& f, const List<T>& l) {
  for (const auto& x : l)
    if (!f(x)) return std::nullopt;
  return unit{};
}
template <class T, class F>
void iterCollect(F&& f, const List<T>& l) {
  for (const auto& x : l) f(x);
}
template <class T, class A, class F>
std::optional<A> foldAll(F&& f, A acc, const List<T>& l) {
  for (const auto& x : l) {
    std::optional<A> r = f(std::move(acc), x);
    if (!r) return std::nullopt;
    acc = std::move(*r);
  }
  return acc;
}
template <class T, class A, class F>
A foldCollect(F&& f, A acc, const List<T>& l) {
  for (const auto& x : l)
    if (std::optional<A> r = f(acc, x)) acc = std::move(*r);
  return acc;
}

// The operations again, for code that opens the group locally.
namespace Operators {
using Fail::all;
using Fail::alternative;
using Fail::bind;
using Fail::bind_failure;
using Fail::bind_false;
using Fail::bind_none;
using Fail::bind_some;
using Fail::bind_true;
using Fail::fail;
using Fail::foldAll;
using Fail::foldCollect;
using Fail::isSuccess;
using Fail::mapAll;
using Fail::mapCollect;
using Fail::return_;
using Fail::returnDefault;
}  // namespace Operators

}  // namespace Fail
