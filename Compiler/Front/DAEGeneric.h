#pragma once
// The derived operations of the generic flat DAE records (variable attributes
// and variable declarations over a unit type U). Each takes U's operation of
// the same kind first; the rest follows the rules of every DAE record. The
// `source` of a variable prints as "<opaque>" but is compared and ordered.
// Include only in .cpp files (instances over DAE.exp live in DAE.h).

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "Front/DAE.h"
#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace DAE {

namespace GenericDetail {

// Prints a record "{ DAE.l1 = a; l2 = b }" calling printField(f, index, field)
// for each field value.
template <class C, class PrintField>
void ppRecord(PrettyFormat::Formatter& f, const C& v, PrintField&& printField) {
  const auto& labels = DerivedPp::labelsOf<C>();
  auto fs = v.fields();
  f.openBox(2);
  f.text("{ ");
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          if (I > 0) {
            f.text(";");
            f.space();
          }
          f.openBox(0);
          std::string label = I == 0 ? "DAE." : "";
          label += labels[I];
          label += " =";
          f.text(label);
          f.space();
          printField(f, std::integral_constant<std::size_t, I>{}, std::get<I>(fs));
          f.closeBox();
        }(),
        ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(fs)>>{});
  f.space();
  f.text("}");
  f.closeBox();
}

template <class T, class PpT>
void ppOption(PrettyFormat::Formatter& f, const std::optional<T>& v, PpT&& ppT) {
  if (!v) {
    f.text("None");
    return;
  }
  f.text("(Some ");
  ppT(f, *v);
  f.text(")");
}

template <class T, class EqT>
bool equalOption(const std::optional<T>& a, const std::optional<T>& b, EqT&& eqT) {
  if (a.has_value() != b.has_value()) return false;
  return !a || eqT(*a, *b);
}

template <class T, class CmpT>
int compareOption(const std::optional<T>& a, const std::optional<T>& b, CmpT&& cmpT) {
  if (!a || !b) return (a.has_value() ? 1 : 0) - (b.has_value() ? 1 : 0);
  int r = cmpT(*a, *b);
  return (r > 0) - (r < 0);
}

// Fields compared in order; fieldEqual(index, a, b) decides each.
template <class C, class FieldEqual>
bool equalRecord(const C& a, const C& b, FieldEqual&& fieldEqual) {
  auto fa = a.fields();
  auto fb = b.fields();
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (fieldEqual(std::integral_constant<std::size_t, I>{}, std::get<I>(fa), std::get<I>(fb)) && ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(fa)>>{});
}

template <class C, class FieldCompare>
int compareRecord(const C& a, const C& b, FieldCompare&& fieldCompare) {
  auto fa = a.fields();
  auto fb = b.fields();
  int r = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)(((r = fieldCompare(std::integral_constant<std::size_t, I>{}, std::get<I>(fa), std::get<I>(fb))) == 0) &&
           ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(fa)>>{});
  return r;
}

// Fields 1 and 2 (unit_, displayUnit) hold U.
template <std::size_t I>
constexpr bool isUnitField = I == 1 || I == 2;
// Field 8 is the source, field 9 the attributes.
constexpr std::size_t sourceField = 8;
constexpr std::size_t attributesField = 9;

}  // namespace GenericDetail

template <class U, class PpU>
void pp_variableAttributesBase(PpU&& ppU, PrettyFormat::Formatter& f, const variableAttributesBase<U>& v) {
  GenericDetail::ppRecord(f, v, [&](PrettyFormat::Formatter& ff, auto index, const auto& field) {
    if constexpr (GenericDetail::isUnitField<decltype(index)::value>)
      GenericDetail::ppOption(ff, field, ppU);
    else
      DerivedPp::pp(ff, field, "DAE.");
  });
}

template <class U, class PpU>
std::string show_variableAttributesBase(PpU&& ppU, const variableAttributesBase<U>& v) {
  return DerivedPp::show(v, [&](PrettyFormat::Formatter& f, const variableAttributesBase<U>& x) {
    pp_variableAttributesBase<U>(ppU, f, x);
  });
}

template <class U, class EqU>
bool equal_variableAttributesBase(EqU&& eqU, const variableAttributesBase<U>& a, const variableAttributesBase<U>& b) {
  return GenericDetail::equalRecord(a, b, [&](auto index, const auto& x, const auto& y) {
    if constexpr (GenericDetail::isUnitField<decltype(index)::value>)
      return GenericDetail::equalOption(x, y, eqU);
    else
      return Derived::equal(x, y);
  });
}

template <class U, class CmpU>
int compare_variableAttributesBase(CmpU&& cmpU, const variableAttributesBase<U>& a,
                                   const variableAttributesBase<U>& b) {
  return GenericDetail::compareRecord(a, b, [&](auto index, const auto& x, const auto& y) {
    if constexpr (GenericDetail::isUnitField<decltype(index)::value>)
      return GenericDetail::compareOption(x, y, cmpU);
    else
      return Derived::compare(x, y);
  });
}

template <class U, class PpU>
void pp_variableBase(PpU&& ppU, PrettyFormat::Formatter& f, const variableBase<U>& v) {
  GenericDetail::ppRecord(f, v, [&](PrettyFormat::Formatter& ff, auto index, const auto& field) {
    constexpr std::size_t i = decltype(index)::value;
    if constexpr (i == GenericDetail::sourceField)
      ff.text("<opaque>");
    else if constexpr (i == GenericDetail::attributesField)
      GenericDetail::ppOption(ff, field, [&](PrettyFormat::Formatter& g, const variableAttributesBase<U>& a) {
        pp_variableAttributesBase<U>(ppU, g, a);
      });
    else
      DerivedPp::pp(ff, field, "DAE.");
  });
}

template <class U, class PpU>
std::string show_variableBase(PpU&& ppU, const variableBase<U>& v) {
  return DerivedPp::show(v,
                         [&](PrettyFormat::Formatter& f, const variableBase<U>& x) { pp_variableBase<U>(ppU, f, x); });
}

template <class U, class EqU>
bool equal_variableBase(EqU&& eqU, const variableBase<U>& a, const variableBase<U>& b) {
  return GenericDetail::equalRecord(a, b, [&](auto index, const auto& x, const auto& y) {
    if constexpr (decltype(index)::value == GenericDetail::attributesField)
      return GenericDetail::equalOption(x, y,
                                        [&](const variableAttributesBase<U>& p, const variableAttributesBase<U>& q) {
                                          return equal_variableAttributesBase<U>(eqU, p, q);
                                        });
    else
      return Derived::equal(x, y);
  });
}

template <class U, class CmpU>
int compare_variableBase(CmpU&& cmpU, const variableBase<U>& a, const variableBase<U>& b) {
  return GenericDetail::compareRecord(a, b, [&](auto index, const auto& x, const auto& y) {
    if constexpr (decltype(index)::value == GenericDetail::attributesField)
      return GenericDetail::compareOption(x, y,
                                          [&](const variableAttributesBase<U>& p, const variableAttributesBase<U>& q) {
                                            return compare_variableAttributesBase<U>(cmpU, p, q);
                                          });
    else
      return Derived::compare(x, y);
  });
}

}  // namespace DAE
