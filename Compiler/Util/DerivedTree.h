#pragma once
// The generic-tree encoding of kernel values, derived once from QOR_FIELDS and
// the constructor names:
//
//   DerivedTree::encode<S>(v)      the tree of a value
//   DerivedTree::decode<S, T>(t)   the value of a tree; checks each node's type
//                                  tag, constructor tag and number of children
//                                  before it reads a child
//
// A union value becomes a node with the union's type tag, the constructor's tag
// and one child per field (a fieldless constructor: one shared node per tag);
// a record becomes a node with the record's type tag, no constructor tag and
// one child per field; options, lists and pairs become container nodes;
// numbers, booleans and strings become leaves.
//
// The schema S names one tree vocabulary and supplies the hooks:
//   using tree = ...; using typ = ...; using ctr = ...;
//   constexpr static std::optional<ctr> ctrNamed(std::string_view ctorName);
//   constexpr static typ typOf(ctr c);          the type tag of a constructor tag
//   constexpr static typ recordTyp(std::string_view recordName);
//   static tree node(typ, std::optional<ctr>, std::vector<tree> subs);
//   static const tree& constNode(ctr);          a fieldless constructor
//   [[noreturn]] static void invalid(typ, const tree&);
//   leaves:      static tree leaf(const L&);  static L leafOf(std::type_identity<L>, const tree&);
//   containers:  option/list/pair (encoders) and optionOf/listOf/pairOf (decoders),
//                each taking the element functions first;
//   enumerations: static std::span<const ctr> enumTags(std::type_identity<E>),
//                the tags of the values in declaration order;
//   positions:   constexpr static int viewOf(std::string_view ctorName, std::string_view field)
//                and template <int K> using view = ...: a field (or the
//                elements of an option or list field) whose declared type is
//                an alias written differently (view K, 0 for none), with
//                `using type`, `static tree encode(const type&)` and
//                `static type decode(const tree&)`;
//   constructors: optional `static tree encodeCtor(const C&)` and
//                `static U decodeCtor(std::type_identity<C>, const tree&)`
//                for a constructor C of union U that is written differently.
//
// Heavy: include this header only in the source file of a type family's tree
// module, so the templates are instantiated there once.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Util/List.h"
#include "Util/Union.h"
#include "Util/ValueTraits.h"

namespace DerivedTree {

// The name of field i in a QOR_FIELDS list ("a, b, c").
constexpr std::string_view fieldName(std::string_view list, std::size_t i) {
  while (i > 0) {
    std::size_t comma = list.find(',');
    if (comma == std::string_view::npos) return {};
    list.remove_prefix(comma + 1);
    --i;
  }
  std::size_t end = list.find(',');
  if (end != std::string_view::npos) list = list.substr(0, end);
  while (!list.empty() && list.front() == ' ') list.remove_prefix(1);
  while (!list.empty() && list.back() == ' ') list.remove_suffix(1);
  return list;
}

template <class S, class T>
typename S::tree encode(const T& v);
template <class S, class T>
T decode(const typename S::tree& t);

namespace Detail {

using ValueTraits::IsList;
using ValueTraits::IsOptional;
using ValueTraits::IsPair;
using ValueTraits::RecordType;
using ValueTraits::UnionType;

template <class>
inline constexpr bool unsupported = false;

template <class C>
using Fields = decltype(std::declval<const C&>().fields());
template <class C>
inline constexpr std::size_t fieldCount = std::tuple_size_v<Fields<C>>;
template <class C, std::size_t I>
using FieldType = std::remove_cvref_t<std::tuple_element_t<I, Fields<C>>>;

// The view of field I of constructor or record C (void for none).
template <class S, class C, std::size_t I>
using ViewAt = typename S::template view<S::viewOf(C::ctorName, fieldName(C::fieldList, I))>;

template <class S, class C>
constexpr typename S::ctr ctrOf() {
  constexpr auto c = S::ctrNamed(C::ctorName);
  static_assert(c.has_value(), "DerivedTree: a constructor without a tag and without its own encoding");
  return *c;
}

// A value whose declared type may be an alias: the view applies to the value,
// or to the elements of an option or a list.
template <class S, class View, class F>
typename S::tree encodeAs(const F& v) {
  if constexpr (std::is_void_v<View>) {
    return encode<S>(v);
  } else if constexpr (std::is_same_v<F, typename View::type>) {
    return View::encode(v);
  } else if constexpr (IsOptional<F>::value) {
    return S::option([](const auto& x) { return encodeAs<S, View>(x); }, v);
  } else if constexpr (IsList<F>::value) {
    return S::list([](const auto& x) { return encodeAs<S, View>(x); }, v);
  } else {
    static_assert(unsupported<F>, "DerivedTree: a view that does not fit its field");
  }
}

template <class S, class View, class F>
F decodeAs(const typename S::tree& t) {
  using Tree = typename S::tree;
  if constexpr (std::is_void_v<View>) {
    return decode<S, F>(t);
  } else if constexpr (std::is_same_v<F, typename View::type>) {
    return View::decode(t);
  } else if constexpr (IsOptional<F>::value) {
    return S::optionOf([](const Tree& x) { return decodeAs<S, View, typename F::value_type>(x); }, t);
  } else if constexpr (IsList<F>::value) {
    return S::listOf([](const Tree& x) { return decodeAs<S, View, typename F::value_type>(x); }, t);
  } else {
    static_assert(unsupported<F>, "DerivedTree: a view that does not fit its field");
  }
}

template <class S, class C>
std::vector<typename S::tree> encodeFields(const C& c) {
  std::vector<typename S::tree> subs;
  auto f = c.fields();
  subs.reserve(fieldCount<C>);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (subs.push_back(encodeAs<S, ViewAt<S, C, I>>(std::get<I>(f))), ...);
  }
  (std::make_index_sequence<fieldCount<C>>{});
  return subs;
}

// The fields in order (a braced list is evaluated left to right).
template <class S, class C>
C decodeFields(const typename S::tree& t) {
  const auto& subs = t.subs();
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return C{decodeAs<S, ViewAt<S, C, I>, FieldType<C, I>>(subs[I])...};
  }
  (std::make_index_sequence<fieldCount<C>>{});
}

template <class S, class C>
typename S::tree encodeCtor(const C& c) {
  if constexpr (requires { S::encodeCtor(c); }) {
    return S::encodeCtor(c);
  } else {
    constexpr typename S::ctr k = ctrOf<S, C>();
    constexpr typename S::typ ty = S::typOf(k);
    if constexpr (fieldCount<C> == 0)
      return S::constNode(k);
    else
      return S::node(ty, k, encodeFields<S>(c));
  }
}

// Decodes constructor C of union U when the node carries C's tag.
template <class S, class U, class C>
bool decodeCtor(const typename S::tree& t, typename S::ctr c, typename S::typ ty, U& out) {
  if constexpr (requires { S::decodeCtor(std::type_identity<C>{}, t); }) {
    if (c != ctrOf<S, C>()) return false;
    out = S::decodeCtor(std::type_identity<C>{}, t);
    return true;
  } else if constexpr (!S::ctrNamed(C::ctorName).has_value()) {
    return false;  // written through another constructor's tag
  } else {
    if (c != ctrOf<S, C>()) return false;
    if (t.subs().size() != fieldCount<C>) S::invalid(ty, t);
    out = decodeFields<S, C>(t);
    return true;
  }
}

template <class S, class U>
U decodeUnion(const typename S::tree& t) {
  using First = typename U::template constructor<0>;
  constexpr typename S::typ ty = S::typOf(ctrOf<S, First>());
  if (t.typ() != ty || !t.ctr()) S::invalid(ty, t);
  const typename S::ctr c = *t.ctr();
  U out;
  bool found = [&]<int... I>(std::integer_sequence<int, I...>) {
    return (decodeCtor<S, U, typename U::template constructor<I>>(t, c, ty, out) || ...);
  }
  (std::make_integer_sequence<int, U::constructorCount>{});
  if (!found) S::invalid(ty, t);
  return out;
}

template <class S, class E>
typename S::tree encodeEnum(E v) {
  return S::constNode(S::enumTags(std::type_identity<E>{})[static_cast<std::size_t>(v)]);
}

template <class S, class E>
E decodeEnum(const typename S::tree& t) {
  std::span<const typename S::ctr> tags = S::enumTags(std::type_identity<E>{});
  const typename S::typ ty = S::typOf(tags[0]);
  if (t.typ() != ty || !t.ctr()) S::invalid(ty, t);
  for (std::size_t i = 0; i < tags.size(); ++i)
    if (tags[i] == *t.ctr()) {
      if (!t.subs().empty()) break;
      return static_cast<E>(i);
    }
  S::invalid(ty, t);
}

}  // namespace Detail

template <class S, class T>
typename S::tree encode(const T& v) {
  using namespace Detail;
  if constexpr (UnionType<T>) {
    return v.visit([](const auto& c) { return encodeCtor<S>(c); });
  } else if constexpr (RecordType<T>) {
    constexpr typename S::typ ty = S::recordTyp(T::ctorName);
    return S::node(ty, std::nullopt, encodeFields<S>(v));
  } else if constexpr (IsOptional<T>::value) {
    return S::option([](const auto& x) { return encode<S>(x); }, v);
  } else if constexpr (IsList<T>::value) {
    return S::list([](const auto& x) { return encode<S>(x); }, v);
  } else if constexpr (IsPair<T>::value) {
    return S::pair([](const auto& x) { return encode<S>(x); }, [](const auto& x) { return encode<S>(x); }, v);
  } else if constexpr (std::is_enum_v<T>) {
    return encodeEnum<S>(v);
  } else {
    return S::leaf(v);
  }
}

template <class S, class T>
T decode(const typename S::tree& t) {
  using namespace Detail;
  using Tree = typename S::tree;
  if constexpr (UnionType<T>) {
    return decodeUnion<S, T>(t);
  } else if constexpr (RecordType<T>) {
    constexpr typename S::typ ty = S::recordTyp(T::ctorName);
    if (t.typ() != ty || t.ctr() || t.subs().size() != fieldCount<T>) S::invalid(ty, t);
    return decodeFields<S, T>(t);
  } else if constexpr (IsOptional<T>::value) {
    return S::optionOf([](const Tree& x) { return decode<S, typename T::value_type>(x); }, t);
  } else if constexpr (IsList<T>::value) {
    return S::listOf([](const Tree& x) { return decode<S, typename T::value_type>(x); }, t);
  } else if constexpr (IsPair<T>::value) {
    return S::pairOf([](const Tree& x) { return decode<S, typename T::first_type>(x); },
                     [](const Tree& x) { return decode<S, typename T::second_type>(x); }, t);
  } else if constexpr (std::is_enum_v<T>) {
    return decodeEnum<S, T>(t);
  } else {
    return S::leafOf(std::type_identity<T>{}, t);
  }
}

}  // namespace DerivedTree
