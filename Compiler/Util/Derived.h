#pragma once
// Derived operations over kernel values, written once for every type:
//
//   Derived::equal(a, b)    structural equality; a NaN equals nothing
//   Derived::compare(a, b)  total order (<0, 0, >0): constructors by index,
//                           then fields in order; NaN equals NaN and sorts first
//   Derived::toString(a)    a constructor-form debug text
//
// They understand integers, reals, booleans, enums, strings, std::optional,
// List, Array, std::vector, std::pair, std::tuple, union types and records
// described with QOR_FIELDS.
//
// A type's module can supply its own rule, found by argument-dependent lookup:
//   bool qorEqual(const T&, const T&);  int qorCompare(const T&, const T&);
//   void qorPrint(std::string&, const T&);
// A module typically declares these for its union types in its header and
// defines them in its source file through the *Default functions below, so the
// templates are instantiated once, there. Include this header only in .cpp
// files.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Util/Array.h"
#include "Util/List.h"
#include "Util/Numbers.h"
#include "Util/Union.h"
#include "Util/ValueTraits.h"

namespace Derived {

using ValueTraits::IsArray;
using ValueTraits::IsList;
using ValueTraits::IsOptional;
using ValueTraits::IsPair;
using ValueTraits::IsTuple;
using ValueTraits::IsVector;
using ValueTraits::RecordType;
using ValueTraits::UnionType;

template <class T>
concept HasEqualHook = requires(const T& a) {
  qorEqual(a, a);
};
template <class T>
concept HasCompareHook = requires(const T& a) {
  qorCompare(a, a);
};
template <class T>
concept HasPrintHook = requires(std::string& s, const T& a) {
  qorPrint(s, a);
};

template <class T>
bool equal(const T& a, const T& b);
template <class T>
int compare(const T& a, const T& b);
template <class T>
void print(std::string& out, const T& a);

// ---- equality -------------------------------------------------------------

template <class C>
bool equalFields(const C& a, const C& b) {
  auto fa = a.fields();
  auto fb = b.fields();
  return [&]<std::size_t... I>(std::index_sequence<I...>) { return (equal(std::get<I>(fa), std::get<I>(fb)) && ...); }
  (std::make_index_sequence<std::tuple_size_v<decltype(fa)>>{});
}

template <class T>
bool equalDefault(const T& a, const T& b) {
  if constexpr (UnionType<T>) {
    if (a.index() != b.index()) return false;
    return a.visit([&](const auto& ca) {
      using C = std::decay_t<decltype(ca)>;
      return equalFields(ca, b.template as<C>());
    });
  } else if constexpr (RecordType<T>) {
    return equalFields(a, b);
  } else if constexpr (IsList<T>::value) {
    auto i = a.begin(), j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j)
      if (!equal(*i, *j)) return false;
    return i == a.end() && j == b.end();
  } else if constexpr (IsArray<T>::value || IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (!equal(a[k], b[k])) return false;
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a || equal(*a, *b);
  } else if constexpr (IsPair<T>::value) {
    return equal(a.first, b.first) && equal(a.second, b.second);
  } else if constexpr (IsTuple<T>::value) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) { return (equal(std::get<I>(a), std::get<I>(b)) && ...); }
    (std::make_index_sequence<std::tuple_size_v<T>>{});
  } else {
    return a == b;  // numbers (IEEE: NaN equals nothing), enums, strings
  }
}

template <class T>
bool equal(const T& a, const T& b) {
  if constexpr (HasEqualHook<T>)
    return qorEqual(a, b);
  else
    return equalDefault(a, b);
}

// ---- ordering -------------------------------------------------------------

template <class C>
int compareFields(const C& a, const C& b) {
  auto fa = a.fields();
  auto fb = b.fields();
  int r = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)(((r = compare(std::get<I>(fa), std::get<I>(fb))) == 0) && ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(fa)>>{});
  return r;
}

template <class T>
int compareDefault(const T& a, const T& b) {
  if constexpr (UnionType<T>) {
    if (a.same(b)) return 0;
    int ia = a.index(), ib = b.index();
    if (ia != ib) return ia < ib ? -1 : 1;
    return a.visit([&](const auto& ca) {
      using C = std::decay_t<decltype(ca)>;
      return compareFields(ca, b.template as<C>());
    });
  } else if constexpr (RecordType<T>) {
    return compareFields(a, b);
  } else if constexpr (IsList<T>::value) {
    auto i = a.begin(), j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j)
      if (int r = compare(*i, *j)) return r;
    if (i == a.end()) return j == b.end() ? 0 : -1;
    return 1;
  } else if constexpr (IsArray<T>::value || IsVector<T>::value) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t k = 0; k < n; ++k)
      if (int r = compare(a[k], b[k])) return r;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  } else if constexpr (IsOptional<T>::value) {
    if (!a || !b) return (a.has_value() ? 1 : 0) - (b.has_value() ? 1 : 0);
    return compare(*a, *b);
  } else if constexpr (IsPair<T>::value) {
    if (int r = compare(a.first, b.first)) return r;
    return compare(a.second, b.second);
  } else if constexpr (IsTuple<T>::value) {
    int r = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (void)(((r = compare(std::get<I>(a), std::get<I>(b))) == 0) && ...);
    }
    (std::make_index_sequence<std::tuple_size_v<T>>{});
    return r;
  } else if constexpr (std::is_floating_point_v<T>) {
    bool na = a != a, nb = b != b;
    if (na || nb) return nb - na;  // NaN equals NaN and sorts first
    return (a > b) - (a < b);
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    int r = a.compare(b);  // bytes compare as unsigned
    return (r > 0) - (r < 0);
  } else if constexpr (std::is_enum_v<T>) {
    auto x = static_cast<std::underlying_type_t<T>>(a), y = static_cast<std::underlying_type_t<T>>(b);
    return (x > y) - (x < y);
  } else {
    return (a > b) - (a < b);
  }
}

template <class T>
int compare(const T& a, const T& b) {
  if constexpr (HasCompareHook<T>)
    return qorCompare(a, b);
  else
    return compareDefault(a, b);
}

// ---- printing -------------------------------------------------------------

// Field labels of a constructor or record, as written in its QOR_FIELDS (a
// trailing "_" that avoids a C++ keyword is dropped).
inline std::vector<std::string_view> splitFieldList(std::string_view list) {
  return ValueTraits::splitFieldList(list, true);
}

void printString(std::string& out, std::string_view s);  // quoted, escaped

template <class C>
void printFields(std::string& out, const C& c) {
  out += C::ctorName;
  out += '(';
  auto f = c.fields();
  [&]<std::size_t... I>(std::index_sequence<I...>) { ((out += (I ? ", " : ""), print(out, std::get<I>(f))), ...); }
  (std::make_index_sequence<std::tuple_size_v<decltype(f)>>{});
  out += ')';
}

template <class T>
void printDefault(std::string& out, const T& a) {
  if constexpr (UnionType<T>) {
    if (a.isNull()) {
      out += "<empty>";
      return;
    }
    a.visit([&](const auto& c) { printFields(out, c); });
  } else if constexpr (RecordType<T>) {
    printFields(out, a);
  } else if constexpr (IsList<T>::value || IsArray<T>::value || IsVector<T>::value) {
    out += '{';
    bool first = true;
    for (const auto& x : a) {
      if (!first) out += ", ";
      first = false;
      print(out, x);
    }
    out += '}';
  } else if constexpr (IsOptional<T>::value) {
    if (!a) {
      out += "NONE()";
    } else {
      out += "SOME(";
      print(out, *a);
      out += ')';
    }
  } else if constexpr (IsPair<T>::value) {
    out += '(';
    print(out, a.first);
    out += ", ";
    print(out, a.second);
    out += ')';
  } else if constexpr (IsTuple<T>::value) {
    out += '(';
    [&]<std::size_t... I>(std::index_sequence<I...>) { ((out += (I ? ", " : ""), print(out, std::get<I>(a))), ...); }
    (std::make_index_sequence<std::tuple_size_v<T>>{});
    out += ')';
  } else if constexpr (std::is_same_v<T, bool>) {
    out += a ? "true" : "false";
  } else if constexpr (std::is_floating_point_v<T>) {
    out += Numbers::realString(a);
  } else if constexpr (std::is_integral_v<T>) {
    out += Numbers::intString(static_cast<long long>(a));
  } else if constexpr (std::is_enum_v<T>) {
    out += Numbers::intString(static_cast<long long>(a));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    printString(out, a);
  } else {
    static_assert(sizeof(T) == 0, "Derived::print: no rule for this type");
  }
}

template <class T>
void print(std::string& out, const T& a) {
  if constexpr (HasPrintHook<T>)
    qorPrint(out, a);
  else
    printDefault(out, a);
}

template <class T>
std::string toString(const T& a) {
  std::string s;
  print(s, a);
  return s;
}

}  // namespace Derived
