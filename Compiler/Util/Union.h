#pragma once
// Union types of the kernel: a value is one of several constructors, each a
// plain struct. The value itself is a small handle to a shared immutable node;
// copying a handle bumps a reference count, never copies the node.
//
// Declaring a union type (constructors in declaration order):
//
//   struct INTEGER; struct BINARY;                      // forward declarations
//   struct Exp : Union<Exp, INTEGER, BINARY> { using Union::Union; };
//   struct INTEGER { int64_t value;            QOR_FIELDS(INTEGER, value) };
//   struct BINARY  { Exp exp1; Op op; Exp exp2; QOR_FIELDS(BINARY, exp1, op, exp2) };
//
//   Exp e = BINARY{INTEGER{1}, Op::ADD, INTEGER{2}};   // constructors convert
//   e.index();                 // 1: constructor index = declaration order
//   e.is<BINARY>();            // one integer compare
//   e.as<BINARY>().exp1;       // a failure if e is another constructor
//   if (auto* b = e.get<BINARY>()) ...
//   switch (e.index()) { case Exp::index_of<INTEGER>: ... }
//   e.same(f);                 // identity: the very same node
//
// QOR_FIELDS also serves records (one-constructor types written as plain
// structs). It describes the fields once; printing, equality and ordering are
// derived from that description (Util/Derived.h).

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Util/Rc.h"

// Describes a constructor or record: its name and its fields in order.
#define QOR_FIELDS(Name, ...)                                 \
  static constexpr std::string_view ctorName = #Name;         \
  static constexpr std::string_view fieldList = #__VA_ARGS__; \
  auto fields() const { return std::tie(__VA_ARGS__); }

namespace UnionDetail {

template <class T, class... Ts>
struct IndexOf;
template <class T, class... Ts>
struct IndexOf<T, T, Ts...> : std::integral_constant<int, 0> {};
template <class T, class U, class... Ts>
struct IndexOf<T, U, Ts...> : std::integral_constant<int, 1 + IndexOf<T, Ts...>::value> {};

template <class T, class... Ts>
inline constexpr bool contains = (std::is_same_v<T, Ts> || ...);

template <int I, class... Ts>
using Nth = std::tuple_element_t<I, std::tuple<Ts...>>;

// The shared node: the constructor index (kept in the reference-count
// header's tag) and, in the derived Cell, the payload.
struct Node : Rc::RcObject {
  int kind() const noexcept { return tag(); }

protected:
  template <class T>
  Node(Rc::TypeTag<T> t, int k) noexcept : RcObject(t, static_cast<std::uint16_t>(k)) {}
  ~Node() = default;
};

template <class C>
struct Cell final : Node {
  template <class A>
  Cell(int k, A&& v) : Node(Rc::TypeTag<Cell>{}, k), value(std::forward<A>(v)) {}
  const C value;
};

[[noreturn]] void wrongConstructor(std::string_view wanted, std::string_view actual);
[[noreturn]] void emptyHandle();

}  // namespace UnionDetail

template <class Self, class... Cs>
class Union {
public:
  static constexpr bool isUnionType = true;
  static constexpr int constructorCount = sizeof...(Cs);
  static_assert(constructorCount <= 0xFFFF, "the constructor index must fit the node's 16-bit tag");
  template <class C>
  static constexpr int index_of = UnionDetail::IndexOf<C, Cs...>::value;
  template <int I>
  using constructor = UnionDetail::Nth<I, Cs...>;

  // An empty handle: a placeholder to be assigned, not a value of the type.
  Union() noexcept = default;

  template <class C, class D = std::decay_t<C>, class = std::enable_if_t<UnionDetail::contains<D, Cs...>>>
  Union(C&& c) : p_(makeNode<D>(std::forward<C>(c))) {}

  bool isNull() const noexcept { return !p_; }
  // Constructor index in declaration order, from 0.
  int index() const {
    if (!p_) UnionDetail::emptyHandle();
    return p_->kind();
  }
  template <class C>
  bool is() const noexcept {
    return p_ && p_->kind() == index_of<C>;
  }
  template <class C>
  const C& as() const {
    if (!is<C>()) UnionDetail::wrongConstructor(C::ctorName, p_ ? ctorNameOf(p_->kind()) : "<empty>");
    return static_cast<const UnionDetail::Cell<C>*>(p_.get())->value;
  }
  template <class C>
  const C* get() const noexcept {
    if (!is<C>()) return nullptr;
    return &static_cast<const UnionDetail::Cell<C>*>(p_.get())->value;
  }
  // Identity: both handles point to the very same node.
  bool same(const Self& o) const noexcept { return p_.get() == o.p_.get(); }
  const void* identity() const noexcept { return p_.get(); }

  std::string_view ctorName() const { return ctorNameOf(index()); }
  static std::string_view ctorNameOf(int i) {
    static constexpr std::string_view names[] = {Cs::ctorName...};
    if (static_cast<unsigned>(i) >= sizeof...(Cs)) return "<invalid>";
    return names[i];
  }

  // Calls f with the constructor's struct; all overloads must return one type.
  template <class F>
  decltype(auto) visit(F&& f) const {
    using R = decltype(f(std::declval<const UnionDetail::Nth<0, Cs...>&>()));
    using Thunk = R (*)(const UnionDetail::Node*, F&);
    static constexpr Thunk table[] = {&thunk<Cs, F, R>...};
    return table[index()](p_.get(), f);
  }

private:
  template <class C, class F, class R>
  static R thunk(const UnionDetail::Node* n, F& f) {
    return f(static_cast<const UnionDetail::Cell<C>*>(n)->value);
  }

  template <class D, class C>
  static Rc::Ptr<const UnionDetail::Node> makeNode(C&& c) {
    if constexpr (std::is_empty_v<D>) {
      // Fieldless constructors share one node.
      static const Rc::Ptr<const UnionDetail::Node> shared(new UnionDetail::Cell<D>(index_of<D>, D{}));
      return shared;
    } else {
      return Rc::Ptr<const UnionDetail::Node>::adoptNew(new UnionDetail::Cell<D>(index_of<D>, std::forward<C>(c)));
    }
  }

  Rc::Ptr<const UnionDetail::Node> p_;
};
