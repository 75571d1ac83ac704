#pragma once
// CgState: the state that the C code generators thread through every step
// that produces C text, the generator combinators over it, sub-states and the
// packing of C functions.
//
// A generator of R is a callable from a state to (R, new state). States are
// immutable: every operation returns a new state and leaves the old one valid.
// Element sources and component references are the flat DAE's own types;
// the values that belong to the code generators (block labels, contexts,
// global functions, prototypes, memory states, function heads) are stored as
// CgState::value, an opaque shared value that keeps its type and its equality
// and ordering.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "Back/RList.h"
#include "Front/DAE.h"
#include "Util/Array.h"
#include "Util/List.h"

namespace CgState {

namespace detail {
template <class T>
bool eq(const void* a, const void* b) {
  const T& x = *static_cast<const T*>(a);
  const T& y = *static_cast<const T*>(b);
  if constexpr (requires {
                  { qorEqual(x, y) } -> std::convertible_to<bool>;
                })
    return qorEqual(x, y);
  else if constexpr (requires {
                       { x == y } -> std::convertible_to<bool>;
                     })
    return x == y;
  else
    return a == b;
}
template <class T>
int cmp(const void* a, const void* b) {
  const T& x = *static_cast<const T*>(a);
  const T& y = *static_cast<const T*>(b);
  if constexpr (requires {
                  { qorCompare(x, y) } -> std::convertible_to<int>;
                })
    return qorCompare(x, y);
  else if constexpr (requires { x < y; })
    return x < y ? -1 : (y < x ? 1 : 0);
  else
    return std::less<const void*>()(a, b) ? -1 : (a == b ? 0 : 1);
}
struct ops {
  const std::type_info* type;
  bool (*equal)(const void*, const void*);
  int (*compare)(const void*, const void*);
};
template <class T>
inline constexpr ops opsOf{&typeid(T), &eq<T>, &cmp<T>};
[[noreturn]] void wrongType(const std::type_info& wanted, const std::type_info* actual);
}  // namespace detail

// An opaque, immutable value of the code generators.
class value {
public:
  value() = default;
  template <class T, class D = std::decay_t<T>, class = std::enable_if_t<!std::is_same_v<D, value>>>
  value(T&& v) : p_(std::make_shared<const D>(std::forward<T>(v))), ops_(&detail::opsOf<D>) {}

  bool isNull() const noexcept { return !p_; }
  template <class T>
  const T* get() const noexcept {
    return ops_ && *ops_->type == typeid(T) ? static_cast<const T*>(p_.get()) : nullptr;
  }
  template <class T>
  const T& as() const {
    if (const T* p = get<T>()) return *p;
    detail::wrongType(typeid(T), ops_ ? ops_->type : nullptr);
  }
  // Structural equality: values of different types are never equal.
  bool equals(const value& o) const;
  // A total order: by type, then by the type's own order.
  int compare(const value& o) const;

private:
  std::shared_ptr<const void> p_;
  const detail::ops* ops_ = nullptr;
};

// The empty value returned for "nothing".
using nothing = std::monostate;

// A set of component references, kept in their order. A member is a
// duplicate only when it is equal to one already there (a reference whose
// subscript holds a NaN equals nothing, so it is never merged).
class componentRefSet {
public:
  bool empty() const noexcept { return !items_ || items_->empty(); }
  std::size_t size() const noexcept { return items_ ? items_->size() : 0; }
  componentRefSet add(const DAE::componentRef& cref) const;
  componentRefSet unionWith(const componentRefSet& o) const;
  std::vector<DAE::componentRef> toVector() const { return items_ ? *items_ : std::vector<DAE::componentRef>(); }

private:
  std::shared_ptr<const std::vector<DAE::componentRef>> items_;
};

using lines = RList::t<std::string>;

struct cFunction;

// The functions field: the model's global functions, or the place where a
// state without functions was created.
struct functionsField {
  std::optional<value> functions;
  std::string place;
};

struct state {
  lines variables;
  lines inits;
  lines statements;
  lines cleanups;
  componentRefSet recordAssignVariables;
  List<std::shared_ptr<const cFunction>> helpFunctions;  // newest first
  List<value> inlinePrototypes;                          // newest first
  int64_t temporaryCounter = 0;
  List<value> memoryStates;                 // top first
  List<DAE::elementSource> elementSources;  // top first
  std::optional<value> bltLabel;
  std::optional<value> eqSysId;
  value context;
  functionsField functions;
};

// The packed C function.
struct cFunction {
  value head;
  lines variables;
  lines inits;
  lines statements;
  lines cleanups;
  componentRefSet recordAssignVariables;
  List<std::shared_ptr<const cFunction>> helpFunctions;  // oldest first
  List<value> inlinePrototypes;                          // newest first
  int64_t temporaryCounter = 0;
  // The printer's kind of definition; help functions are ordinary definitions.
  bool ordinaryDefinition = true;
};

template <class R>
using result = std::pair<R, state>;
template <class R>
using generator = std::function<result<R>(const state&)>;

// Core.
template <class R>
generator<R> return_(R v) {
  return [v = std::move(v)](const state& s) { return result<R>{v, s}; };
}
template <class G, class K>
auto bind(G g, K k) {
  return [g = std::move(g), k = std::move(k)](const state& s) {
    auto [r, s1] = g(s);
    return k(std::move(r))(s1);
  };
}
// The result type of a generator G.
template <class G>
using resultOf = typename std::invoke_result_t<G, const state&>::first_type;

void checkClosed(const state& s);
template <class G>
resultOf<G> close(G g, const state& s) {
  auto [r, s1] = g(s);
  checkClosed(s1);
  return std::move(r);
}
result<nothing> doNothingFn(const state& s);
inline const generator<nothing> doNothing = &doNothingFn;

// Creation.
state create(value functions, value context);
state createNoFunctions(std::string place, value context);
state createWithTnr(int64_t counterStart, std::optional<value> bltLabel, std::optional<value> eqSysId, value functions,
                    value context);
state createWithTnrImpl(int64_t counterStart, std::optional<value> bltLabel, std::optional<value> eqSysId,
                        functionsField functions, value context);

// Content (state last).
result<nothing> addVariables(const List<std::string>& l, const state& s);
result<nothing> addStatements(const List<std::string>& l, const state& s);
result<nothing> prependStatements(const List<std::string>& l, const state& s);
result<nothing> addInits(const List<std::string>& l, const state& s);
result<nothing> prependInits(const List<std::string>& l, const state& s);
result<nothing> addCleanups(const List<std::string>& l, const state& s);
result<nothing> ensureRecordAssignVariable(const DAE::componentRef& cref, const state& s);
result<nothing> addHelpFunction(const cFunction& f, const state& s);
result<nothing> addInlinePrototype(const value& proto, const state& s);
result<nothing> clearStatements(const state& s);
result<nothing> moveDeclarationsToStatements(const state& s);
result<nothing> moveStatementsToInits(const state& s);
result<nothing> moveStatementsToCleanups(const state& s);
result<nothing> moveInitsToStatements(const state& s);
result<int64_t> returnStatementCount(const state& s);
result<bool> isEmpty(const state& s);

// Temporaries.
result<std::string> newTemporary(const state& s);
result<std::string> newTemporaryWithPrefix(const std::string& prefix, const state& s);
bool isTemporaryName(const std::string& text);
bool isMemberOfTemporary(const std::string& text);

// Markers.
result<nothing> setContext(const value& context, const state& s);
result<value> returnContext(const state& s);
result<value> returnFunctions(const state& s);
result<nothing> pushElementSource(const DAE::elementSource& source, const state& s);
result<nothing> popElementSource(const state& s);
result<nothing> setElementSource(const DAE::elementSource& source, const state& s);
// The top element source; the empty element source when none.
result<DAE::elementSource> returnElementSource(const state& s);
result<nothing> setBltLabel(const value& label, const state& s);
result<std::optional<value>> returnBltLabel(const state& s);
result<nothing> setEqSysId(const std::pair<value, value>& labelAndIndex, const state& s);
result<std::optional<std::pair<value, value>>> returnEqSysId(const state& s);
result<nothing> pushMemState(const value& v, const state& s);
result<value> popMemState(const state& s);

// Binds the leading arguments of an operation, giving a generator.
template <class F, class... A>
auto gen(F f, A... args) {
  return [f, args...](const state& s) { return f(args..., s); };
}

// ---------------------------------------------------------------------------
// Combinators

template <class F, class G>
auto fmap(F f, G g) {
  return [f = std::move(f), g = std::move(g)](const state& s) {
    auto [r, s1] = g(s);
    using R = decltype(f(std::move(r)));
    return result<R>{f(std::move(r)), std::move(s1)};
  };
}
template <class G1, class G2>
auto sequence(G1 g1, G2 g2) {
  return [g1 = std::move(g1), g2 = std::move(g2)](const state& s) { return g2(g1(s).second); };
}
template <class K, class G>
auto compose(K k, G g) {
  return bind(std::move(g), std::move(k));
}
template <class G>
generator<nothing> doIf(bool condition, G g) {
  if (condition) return g;
  return doNothing;
}
template <class K, class T>
auto optionMap(K k, const std::optional<T>& x) {
  using R = resultOf<decltype(k(std::declval<const T&>()))>;
  return [k = std::move(k), x](const state& s) -> result<std::optional<R>> {
    if (!x) return {std::nullopt, s};
    auto [r, s1] = k(*x)(s);
    return {std::optional<R>(std::move(r)), std::move(s1)};
  };
}
template <class K, class T>
generator<nothing> optionIter(K k, const std::optional<T>& x) {
  if (!x) return doNothing;
  return k(*x);
}
// Runs g; when it fails, the handler may supply a generator to run on the
// original state instead.
template <class G, class H>
auto try_with(G g, H h) {
  return [g = std::move(g), h = std::move(h)](const state& s) -> decltype(g(s)) {
    std::exception_ptr e;
    try {
      return g(s);
    } catch (...) {
      e = std::current_exception();
    }
    auto r = h(e);
    if (!r) std::rethrow_exception(e);
    return (*r)(s);
  };
}

// The map and fold rows apply k to the first element when the combinator is
// applied and to each later element when the previous generator has run.
template <class K, class T>
auto map(K k, const List<T>& l) {
  using G = decltype(k(std::declval<const T&>()));
  using R = resultOf<G>;
  std::optional<G> first;
  if (!l.empty()) first.emplace(k(l.head()));
  return [k = std::move(k), l, first = std::move(first)](const state& s) -> result<List<R>> {
    if (l.empty()) return {List<R>(), s};
    auto [r0, s0] = (*first)(s);
    List<R> rev = List<R>{std::move(r0)};
    state cur = std::move(s0);
    for (const T& x : l.tail()) {
      auto [r, s1] = k(x)(cur);
      rev = cons(std::move(r), std::move(rev));
      cur = std::move(s1);
    }
    return {rev.reverse(), std::move(cur)};
  };
}
template <class K, class T>
auto mapi(K k, const List<T>& l) {
  using G = decltype(k(int64_t(0), std::declval<const T&>()));
  using R = resultOf<G>;
  std::optional<G> first;
  if (!l.empty()) first.emplace(k(int64_t(0), l.head()));
  return [k = std::move(k), l, first = std::move(first)](const state& s) -> result<List<R>> {
    if (l.empty()) return {List<R>(), s};
    auto [r0, s0] = (*first)(s);
    List<R> rev = List<R>{std::move(r0)};
    state cur = std::move(s0);
    int64_t i = 1;
    for (const T& x : l.tail()) {
      auto [r, s1] = k(i++, x)(cur);
      rev = cons(std::move(r), std::move(rev));
      cur = std::move(s1);
    }
    return {rev.reverse(), std::move(cur)};
  };
}
// Chains already formed generators, the first one first.
inline generator<nothing> sequenceAll(std::vector<generator<nothing>> gens) {
  if (gens.empty()) return doNothing;
  return [gens = std::move(gens)](const state& s) {
    state cur = s;
    for (const auto& g : gens) cur = g(cur).second;
    return result<nothing>{nothing{}, std::move(cur)};
  };
}
template <class K, class T>
generator<nothing> iter(K k, const List<T>& l) {
  std::vector<generator<nothing>> gens;
  std::vector<T> v = l.toVector();
  gens.resize(v.size());
  for (std::size_t i = v.size(); i-- > 0;) gens[i] = k(v[i]);  // last element first
  return sequenceAll(std::move(gens));
}
template <class K, class T>
generator<nothing> iteri(K k, const List<T>& l) {
  std::vector<generator<nothing>> gens;
  std::vector<T> v = l.toVector();
  gens.resize(v.size());
  for (std::size_t i = v.size(); i-- > 0;) gens[i] = k(static_cast<int64_t>(i), v[i]);
  return sequenceAll(std::move(gens));
}
[[noreturn]] void iter2LengthFailure();
template <class K, class A, class B>
generator<nothing> iter2(K k, const List<A>& a, const List<B>& b) {
  std::vector<A> va = a.toVector();
  std::vector<B> vb = b.toVector();
  if (va.size() != vb.size()) iter2LengthFailure();
  std::vector<generator<nothing>> gens(va.size());
  for (std::size_t i = va.size(); i-- > 0;) gens[i] = k(va[i], vb[i]);
  return sequenceAll(std::move(gens));
}
template <class K, class A, class T>
auto fold_left(K k, A init, const List<T>& l) {
  using G = decltype(k(std::declval<const A&>(), std::declval<const T&>()));
  std::optional<G> first;
  if (!l.empty()) first.emplace(k(init, l.head()));
  return [k = std::move(k), init = std::move(init), l, first = std::move(first)](const state& s) -> result<A> {
    if (l.empty()) return {init, s};
    auto [a0, s0] = (*first)(s);
    A acc = std::move(a0);
    state cur = std::move(s0);
    for (const T& x : l.tail()) {
      auto [a, s1] = k(acc, x)(cur);
      acc = std::move(a);
      cur = std::move(s1);
    }
    return {std::move(acc), std::move(cur)};
  };
}
template <class K, class T, class A>
auto fold_left_pipe(K k, const List<T>& l, A init) {
  return fold_left([k = std::move(k)](const A& acc, const T& x) { return k(x, acc); }, std::move(init), l);
}
template <class K, class T>
generator<nothing> array_iter(K k, const Array<T>& arr) {
  std::vector<generator<nothing>> gens(arr.size());
  for (std::size_t i = arr.size(); i-- > 0;) gens[i] = k(arr[i]);
  return sequenceAll(std::move(gens));
}
template <class K, class T>
generator<nothing> array_iteri(K k, const Array<T>& arr) {
  std::vector<generator<nothing>> gens(arr.size());
  for (std::size_t i = arr.size(); i-- > 0;) gens[i] = k(static_cast<int64_t>(i), arr[i]);
  return sequenceAll(std::move(gens));
}
template <class K, class A, class T>
auto array_fold(K k, A init, const Array<T>& arr) {
  using G = decltype(k(std::declval<const A&>(), std::declval<const T&>()));
  std::optional<G> first;
  if (!arr.empty()) first.emplace(k(init, arr[0]));
  return [k = std::move(k), init = std::move(init), arr, first = std::move(first)](const state& s) -> result<A> {
    if (arr.empty()) return {init, s};
    auto [a0, s0] = (*first)(s);
    A acc = std::move(a0);
    state cur = std::move(s0);
    for (std::size_t i = 1; i < arr.size(); ++i) {
      auto [a, s1] = k(acc, arr[i])(cur);
      acc = std::move(a);
      cur = std::move(s1);
    }
    return {std::move(acc), std::move(cur)};
  };
}
// A variable set of the back end: its entry array (first field) and the count
// of entries in use (third field). Entries beyond the array are never visited.
template <class K, class V, class A>
auto variables_fold(K k, const V& vars, A init) {
  auto entries = std::get<0>(vars.fields());
  int64_t count = static_cast<int64_t>(std::get<2>(vars.fields()));
  return [k = std::move(k), entries, count, init = std::move(init)](const state& s) -> result<A> {
    state cur = s;
    A acc = init;
    int64_t last = std::min<int64_t>(count - 1, static_cast<int64_t>(entries.size()) - 1);
    for (int64_t i = 0; i <= last; ++i) {
      auto [a, s1] = k(entries[static_cast<std::size_t>(i)], acc)(cur);
      acc = std::move(a);
      cur = std::move(s1);
    }
    return {std::move(acc), std::move(cur)};
  };
}
template <class K, class V>
auto variables_iter(K k, const V& vars) {
  using E = std::decay_t<decltype(std::get<0>(vars.fields())[0])>;
  return variables_fold([k = std::move(k)](const E& e, const nothing&) { return k(e); }, vars, nothing{});
}

// ---------------------------------------------------------------------------
// Sub-states and C functions

// The content fields of a state, used when joining contents.
state subStateOf(const state& s);
state joinContent(const state& outer, const state& inner);

// Runs g on a sub-state that sees only its own content; the content it
// produces is appended to the outer content and its counter is kept.
template <class G>
auto subroutine(G g) {
  return [g = std::move(g)](const state& s) -> decltype(g(s)) {
    auto [r, t] = g(subStateOf(s));
    return {std::move(r), joinContent(s, t)};
  };
}
result<generator<nothing>> extractGenerator(const state& s);
result<cFunction> injectInCFunction(const value& head, const state& s);
result<value> splitCFunction(const cFunction& f, const state& s);
result<nothing> encloseInBlock(const state& s);
generator<nothing> extendWithDiscStatement(bool guard);
generator<nothing> extendWithClockCheck(int64_t a, int64_t b);

}  // namespace CgState
