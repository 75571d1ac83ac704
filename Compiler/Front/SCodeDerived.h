#pragma once
// The derived operations of every simplified-code type and the constructor
// matchers of module SCode.
//
// For every type T: pp_T writes the constructor form into a pretty-printing
// formatter, show_T returns it as a string (margin 78), equal_T is structural
// equality and compare_T a total order (-1, 0, 1: constructors by declaration
// index, then the fields in order). Source positions print as "<info>" and
// never make two values differ; a NaN unit weight is unequal to everything
// but orders equal to another NaN, before every number.
//
// The hooks at the end let the generic operations of other modules (types
// that hold simplified code in their fields) reach these, so nested values
// print with the "SCode." labels. Include this header wherever such derived
// operations are instantiated.

#include <optional>
#include <string>
#include <tuple>

#include "Front/SCode.h"
#include "Util/Fail.h"

namespace PrettyFormat {
class Formatter;
}

namespace SCode {

// QOR_SCODE_OPS_NAMED: operations named N of the type T (the literal type
// enum_ has the operations pp_enum ...).
#define QOR_SCODE_OPS_NAMED(N, T)                      \
  void pp_##N(PrettyFormat::Formatter& f, const T& v); \
  std::string show_##N(const T& v);                    \
  bool equal_##N(const T& a, const T& b);              \
  int compare_##N(const T& a, const T& b);
#define QOR_SCODE_OPS(T) QOR_SCODE_OPS_NAMED(T, T)

// Enumerations, prefixes and restrictions.
QOR_SCODE_OPS(each)
QOR_SCODE_OPS(connectorType)
QOR_SCODE_OPS(extends_type)
QOR_SCODE_OPS(attributes)
QOR_SCODE_OPS(encapsulated)
QOR_SCODE_OPS(partial)
QOR_SCODE_OPS(final)
QOR_SCODE_OPS(redeclare)
QOR_SCODE_OPS(visibility)
QOR_SCODE_OPS(functionRestriction)
QOR_SCODE_OPS(restriction)

// The mutually nested types.
QOR_SCODE_OPS(algorithmSection)
QOR_SCODE_OPS(parts)
QOR_SCODE_OPS(annotation)
QOR_SCODE_OPS(classDef)
QOR_SCODE_OPS(comment)
QOR_SCODE_OPS(constrainClass)
QOR_SCODE_OPS(equation)
QOR_SCODE_OPS(element)
QOR_SCODE_OPS_NAMED(enum, enum_)
QOR_SCODE_OPS(externalDecl)
QOR_SCODE_OPS(mod_)
QOR_SCODE_OPS(redeclareMod)
QOR_SCODE_OPS(prefixes)
QOR_SCODE_OPS(replaceable)
QOR_SCODE_OPS(statement)
QOR_SCODE_OPS(subMod)

// Programs, initial flags and subscripts.
QOR_SCODE_OPS(program)
QOR_SCODE_OPS(initial)
QOR_SCODE_OPS(subscript)

#undef QOR_SCODE_OPS
#undef QOR_SCODE_OPS_NAMED

// ---- constructor matchers ------------------------------------------------------
// A variant matcher gives the fields of its constructor (a constructor without
// fields gives the unit value) and no result for every other constructor; a
// record matcher gives all fields and cannot fail.

using partsFields = std::tuple<List<element>, List<equation>, List<equation>, List<algorithmSection>,
                               List<algorithmSection>, std::optional<externalDecl>>;

partsFields match_parts(const parts& p);
std::optional<partsFields> match_PARTS(const classDef& d);
std::optional<List<enum_>> match_ENUMERATION(const classDef& d);
std::optional<Fail::unit> match_R_PACKAGE(const restriction& r);
std::tuple<visibility, redeclare, final, Absyn::innerOuter, replaceable> match_PREFIXES(const prefixes& p);
std::optional<std::tuple<Absyn::typeSpec, mod_, attributes>> match_DERIVED(const classDef& d);
std::optional<Fail::unit> match_POTENTIAL(connectorType c);
std::optional<bool> match_R_RECORD(const restriction& r);
// The source position comes last: base_class, visibility, modifications, ann,
// extends_type, info.
std::optional<std::tuple<Absyn::path, visibility, mod_, std::optional<annotation>, extends_type, Absyn::info>>
match_EXTENDS(const element& e);
std::optional<std::tuple<Absyn::ident, prefixes, encapsulated, partial, restriction, classDef, comment, Absyn::info>>
match_CLASS(const element& e);
std::optional<std::tuple<Absyn::ident, mod_, parts>> match_CLASS_EXTENDS(const classDef& d);
std::optional<std::tuple<Absyn::ident, visibility, std::optional<std::string>, std::optional<double>>> match_DEFINEUNIT(
    const element& e);
std::tuple<Absyn::arrayDim, connectorType, Absyn::variability, Absyn::direction> match_ATTR(const attributes& a);
std::optional<std::tuple<final, each, List<subMod>, std::optional<Absyn::exp>, Absyn::info>> match_MOD(const mod_& m);
std::optional<Fail::unit> match_R_TYPE(const restriction& r);
std::optional<List<Absyn::path>> match_OVERLOAD(const classDef& d);
std::optional<std::tuple<Absyn::ident, prefixes, attributes, Absyn::typeSpec, mod_, comment, std::optional<Absyn::exp>,
                         Absyn::info>>
match_COMPONENT(const element& e);
std::optional<Fail::unit> match_R_ENUMERATION(const restriction& r);

// ---- hooks for the generic derived operations ------------------------------------

#define QOR_SCODE_HOOKS_NAMED(N, T)                                           \
  inline void qorPp(PrettyFormat::Formatter& f, const T& v) { pp_##N(f, v); } \
  inline bool qorEqual(const T& a, const T& b) { return equal_##N(a, b); }    \
  inline int qorCompare(const T& a, const T& b) { return compare_##N(a, b); }
#define QOR_SCODE_HOOKS(T) QOR_SCODE_HOOKS_NAMED(T, T)

QOR_SCODE_HOOKS(each)
QOR_SCODE_HOOKS(connectorType)
QOR_SCODE_HOOKS(extends_type)
QOR_SCODE_HOOKS(attributes)
QOR_SCODE_HOOKS(encapsulated)
QOR_SCODE_HOOKS(partial)
QOR_SCODE_HOOKS(final)
QOR_SCODE_HOOKS(redeclare)
QOR_SCODE_HOOKS(visibility)
QOR_SCODE_HOOKS(initial)
QOR_SCODE_HOOKS(functionRestriction)
QOR_SCODE_HOOKS(restriction)
QOR_SCODE_HOOKS(parts)
QOR_SCODE_HOOKS(classDef)
QOR_SCODE_HOOKS(comment)
QOR_SCODE_HOOKS(constrainClass)
QOR_SCODE_HOOKS(equation)
QOR_SCODE_HOOKS(element)
QOR_SCODE_HOOKS_NAMED(enum, enum_)
QOR_SCODE_HOOKS(externalDecl)
QOR_SCODE_HOOKS(mod_)
QOR_SCODE_HOOKS(redeclareMod)
QOR_SCODE_HOOKS(prefixes)
QOR_SCODE_HOOKS(replaceable)
QOR_SCODE_HOOKS(statement)
QOR_SCODE_HOOKS(subMod)

#undef QOR_SCODE_HOOKS
#undef QOR_SCODE_HOOKS_NAMED

}  // namespace SCode
