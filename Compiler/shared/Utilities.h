#pragma once
// Utilities: function combinators (piping, composition, conditional
// application, adapters between map, fold and fold-with-map functions) and
// projections of triples.

#include <tuple>
#include <utility>

namespace Utilities {

// x |> f
template <class X, class F>
auto pipe(X&& x, F&& f) {
  return f(std::forward<X>(x));
}
// g(f(x))
template <class F, class G, class X>
auto sequence(F&& f, G&& g, X&& x) {
  return g(f(std::forward<X>(x)));
}
// f(g(x))
template <class F, class G, class X>
auto compose(F&& f, G&& g, X&& x) {
  return f(g(std::forward<X>(x)));
}
template <class F, class A, class B>
auto apply2(F&& f, const std::pair<A, B>& p) {
  return f(p.first, p.second);
}
template <class F, class G, class A, class B>
auto compose2(F&& f, G&& g, A&& a, B&& b) {
  return f(g(std::forward<A>(a), std::forward<B>(b)));
}
template <class F, class X>
X applyIf(bool condition, F&& f, X x) {
  if (condition) return f(std::move(x));
  return x;
}
template <class F, class X>
void iterIf(bool condition, F&& f, const X& x) {
  if (condition) f(x);
}
template <class F, class X>
const X& iter_pipe(F&& f, const X& x) {
  f(x);
  return x;
}
// A map function as a fold-with-map function: (acc, x) -> (acc, map(x)).
template <class M, class A, class X>
auto fold_map_of_map(M&& map, A acc, const X& x) {
  return std::make_pair(std::move(acc), map(x));
}
// A fold-with-map function as a fold function: (x, acc) -> acc.
template <class FM, class X, class A>
A fold_of_fold_map(FM&& foldMap, const X& x, A acc) {
  return foldMap(std::move(acc), x).first;
}
struct unit {};
// A fold-with-map function as a map function, run with the unit accumulator.
template <class FM, class X>
auto map_of_fold_map(FM&& foldMap, const X& x) {
  return foldMap(unit{}, x).second;
}
template <class A, class B, class C>
const A& triple1(const std::tuple<A, B, C>& t) {
  return std::get<0>(t);
}
template <class A, class B, class C>
const B& triple2(const std::tuple<A, B, C>& t) {
  return std::get<1>(t);
}
template <class A, class B, class C>
const C& triple3(const std::tuple<A, B, C>& t) {
  return std::get<2>(t);
}

}  // namespace Utilities
