#pragma once
// Compile-time classification of kernel value types, shared by the generic
// derived operations (Derived.h, DerivedPp.h). Include only in .cpp files or
// in headers that are themselves only included by .cpp files.

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Util/Array.h"
#include "Util/List.h"

namespace ValueTraits {

// The name of enumerator v from the names of its enumeration in declaration
// order; "?" for a value past the end.
template <class E, std::size_t N>
std::string_view enumName(E v, const std::string_view (&names)[N]) {
  auto i = static_cast<std::size_t>(v);
  return i < N ? names[i] : std::string_view("?");
}

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<List<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<Array<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T>
struct IsTuple : std::false_type {};
template <class... A>
struct IsTuple<std::tuple<A...>> : std::true_type {};

// A union type (Union.h) or a record described with QOR_FIELDS.
template <class T>
concept UnionType = requires {
  T::isUnionType;
};
template <class T>
concept RecordType = !UnionType<T> && requires(const T& t) {
  t.fields();
};

// The labels of a QOR_FIELDS list ("a, b_, c"), blanks trimmed. With
// dropKeywordSuffix, a trailing "_" that avoids a C++ keyword is dropped.
std::vector<std::string_view> splitFieldList(std::string_view list, bool dropKeywordSuffix);

}  // namespace ValueTraits
