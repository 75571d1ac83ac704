#pragma once
// The constructor-form printer of the kernel's types, written once for every
// type described with QOR_FIELDS (include only in .cpp files).
//
//   DerivedPp::pp(formatter, value, "Absyn.")
//
// Shapes, with the module prefix P:
//   constructor without fields   P.NAME
//   one field                    (@[<2>P.NAME@ x@])
//   several fields               (@[<2>P.NAME (@,a,@ b@,))@]
//   labelled fields              @[<2>P.NAME {@,@[l =@ a@];@ ...@]}   (QOR_NAMED_FIELDS-style marker)
//   record                       @[<2>{ @[P.l1 =@ a@];@ @[l2 =@ b@]@ }@]
//   list                         @[<2>[a;@ b@,]@]
//   optional                     None | (Some x)
//   pair / tuple                 (@[a,@ b@])
//   string "%S", integer "%d", real "%F", Boolean "%B", enumeration P.NAME
//
// Hooks found by argument-dependent lookup:
//   void qorPp(PrettyFormat::Formatter&, const T&)      a type's own printer
//   void qorPpCtor(PrettyFormat::Formatter&, const C&)  one constructor's printer
//   std::string_view qorEnumName(E)                      names of an enumeration
// A constructor struct marks labelled fields with `static constexpr bool
// namedFields = true;`; a struct may give its printed labels in
// `static constexpr std::string_view fieldLabels` (else the field names).

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Util/List.h"
#include "Util/Numbers.h"
#include "Util/PrettyFormat.h"
#include "Util/Union.h"
#include "Util/ValueTraits.h"

namespace DerivedPp {

using PrettyFormat::Formatter;

template <class T>
concept HasPpHook = requires(Formatter& f, const T& a) {
  qorPp(f, a);
};
template <class C>
concept HasPpCtorHook = requires(Formatter& f, const C& c) {
  qorPpCtor(f, c);
};
template <class E>
concept HasEnumName = requires(const E& e) {
  qorEnumName(e);
};
template <class C>
concept NamedFields = requires {
  C::namedFields;
};
template <class C>
concept HasLabels = requires {
  C::fieldLabels;
};
using ValueTraits::IsList;
using ValueTraits::IsOptional;
using ValueTraits::IsPair;
using ValueTraits::IsTuple;
using ValueTraits::RecordType;
using ValueTraits::UnionType;

// Labels from a comma-separated list, blanks trimmed.
inline std::vector<std::string_view> splitLabels(std::string_view list) {
  return ValueTraits::splitFieldList(list, false);
}

template <class C>
const std::vector<std::string_view>& labelsOf() {
  static const std::vector<std::string_view> labels = [] {
    if constexpr (HasLabels<C>)
      return splitLabels(C::fieldLabels);
    else
      return splitLabels(C::fieldList);
  }();
  return labels;
}

template <class T>
void pp(Formatter& f, const T& v, std::string_view prefix);

// The elements of a tuple, each after the first preceded by ",@ ".
template <class Tuple>
void ppCommaSeparated(Formatter& f, const Tuple& t, std::string_view prefix) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          if (I > 0) {
            f.text(",");
            f.space();
          }
          pp(f, std::get<I>(t), prefix);
        }(),
        ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

template <class C>
void ppLabelled(Formatter& f, const C& c, std::string_view prefix, bool prefixFirstLabel) {
  const auto& labels = labelsOf<C>();
  auto fs = c.fields();
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          if (I > 0) {
            f.text(";");
            f.space();
          }
          f.openBox(0);
          std::string label = (I == 0 && prefixFirstLabel) ? std::string(prefix) : std::string();
          label += labels[I];
          label += " =";
          f.text(label);
          f.space();
          pp(f, std::get<I>(fs), prefix);
          f.closeBox();
        }(),
        ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(fs)>>{});
}

template <class C>
void ppCtor(Formatter& f, const C& c, std::string_view prefix) {
  if constexpr (HasPpCtorHook<C>) {
    qorPpCtor(f, c);
  } else {
    auto fs = c.fields();
    constexpr std::size_t n = std::tuple_size_v<decltype(fs)>;
    std::string name(prefix);
    name += C::ctorName;
    if constexpr (n == 0) {
      f.text(name);
    } else if constexpr (NamedFields<C>) {
      f.openBox(2);
      f.text(name + " {");
      f.cut();
      ppLabelled(f, c, prefix, false);
      f.closeBox();
      f.text("}");
    } else if constexpr (n == 1) {
      f.text("(");
      f.openBox(2);
      f.text(name);
      f.space();
      pp(f, std::get<0>(fs), prefix);
      f.closeBox();
      f.text(")");
    } else {
      f.text("(");
      f.openBox(2);
      f.text(name + " (");
      f.cut();
      ppCommaSeparated(f, fs, prefix);
      f.cut();
      f.text("))");
      f.closeBox();
    }
  }
}

template <class T>
void ppDefault(Formatter& f, const T& v, std::string_view prefix) {
  if constexpr (UnionType<T>) {
    v.visit([&](const auto& c) { ppCtor(f, c, prefix); });
  } else if constexpr (RecordType<T>) {
    f.openBox(2);
    f.text("{ ");
    ppLabelled(f, v, prefix, true);
    f.space();
    f.text("}");
    f.closeBox();
  } else if constexpr (IsList<T>::value) {
    f.openBox(2);
    f.text("[");
    bool first = true;
    for (const auto& x : v) {
      if (!first) {
        f.text(";");
        f.space();
      }
      first = false;
      pp(f, x, prefix);
    }
    f.cut();
    f.text("]");
    f.closeBox();
  } else if constexpr (IsOptional<T>::value) {
    if (!v) {
      f.text("None");
    } else {
      f.text("(Some ");
      pp(f, *v, prefix);
      f.text(")");
    }
  } else if constexpr (IsPair<T>::value) {
    f.text("(");
    f.openBox(0);
    pp(f, v.first, prefix);
    f.text(",");
    f.space();
    pp(f, v.second, prefix);
    f.closeBox();
    f.text(")");
  } else if constexpr (IsTuple<T>::value) {
    f.text("(");
    f.openBox(0);
    ppCommaSeparated(f, v, prefix);
    f.closeBox();
    f.text(")");
  } else if constexpr (std::is_same_v<T, bool>) {
    f.text(v ? "true" : "false");
  } else if constexpr (std::is_floating_point_v<T>) {
    f.text(PrettyFormat::floatF(v));
  } else if constexpr (std::is_integral_v<T>) {
    f.text(Numbers::intString(static_cast<long long>(v)));
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(HasEnumName<T>, "DerivedPp: an enumeration needs qorEnumName");
    std::string s(prefix);
    s += qorEnumName(v);
    f.text(s);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    f.text(PrettyFormat::quoteS(v));
  } else {
    static_assert(sizeof(T) == 0, "DerivedPp: no printing rule for this type");
  }
}

template <class T>
void pp(Formatter& f, const T& v, std::string_view prefix) {
  if constexpr (HasPpHook<T>)
    qorPp(f, v);
  else
    ppDefault(f, v, prefix);
}

// show: a fresh formatter (margin 78), the value, flushed; no final newline.
template <class T, class Printer>
std::string show(const T& v, Printer&& printer) {
  std::string s;
  Formatter f(s);
  printer(f, v);
  f.flush();
  return s;
}

}  // namespace DerivedPp
