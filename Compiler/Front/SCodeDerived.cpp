#include "Front/SCodeDerived.h"

#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace SCode {

using PrettyFormat::Formatter;

namespace {
constexpr std::string_view prefix = "SCode.";
}

// Every operation is the generic scheme over the field descriptions of
// SCode.h; nested simplified-code values go through the hooks, so each type's
// templates are instantiated once, here.
#define QOR_SCODE_DEFINE_NAMED(N, T)                                             \
  void pp_##N(Formatter& f, const T& v) { DerivedPp::ppDefault(f, v, prefix); }  \
  std::string show_##N(const T& v) {                                             \
    return DerivedPp::show(v, [](Formatter& f, const T& x) { pp_##N(f, x); });   \
  }                                                                              \
  bool equal_##N(const T& a, const T& b) { return Derived::equalDefault(a, b); } \
  int compare_##N(const T& a, const T& b) { return Derived::compareDefault(a, b); }
#define QOR_SCODE_DEFINE(T) QOR_SCODE_DEFINE_NAMED(T, T)

QOR_SCODE_DEFINE(each)
QOR_SCODE_DEFINE(connectorType)
QOR_SCODE_DEFINE(extends_type)
QOR_SCODE_DEFINE(attributes)
QOR_SCODE_DEFINE(encapsulated)
QOR_SCODE_DEFINE(partial)
QOR_SCODE_DEFINE(final)
QOR_SCODE_DEFINE(redeclare)
QOR_SCODE_DEFINE(visibility)
QOR_SCODE_DEFINE(functionRestriction)
QOR_SCODE_DEFINE(restriction)
QOR_SCODE_DEFINE(algorithmSection)
QOR_SCODE_DEFINE(parts)
QOR_SCODE_DEFINE(classDef)
QOR_SCODE_DEFINE(comment)
QOR_SCODE_DEFINE(constrainClass)
QOR_SCODE_DEFINE(equation)
QOR_SCODE_DEFINE(element)
QOR_SCODE_DEFINE_NAMED(enum, enum_)
QOR_SCODE_DEFINE(externalDecl)
QOR_SCODE_DEFINE(mod_)
QOR_SCODE_DEFINE(redeclareMod)
QOR_SCODE_DEFINE(prefixes)
QOR_SCODE_DEFINE(replaceable)
QOR_SCODE_DEFINE(statement)
QOR_SCODE_DEFINE(subMod)
QOR_SCODE_DEFINE(program)
QOR_SCODE_DEFINE(initial)

#undef QOR_SCODE_DEFINE
#undef QOR_SCODE_DEFINE_NAMED

// An annotation is a modification; a subscript is the abstract syntax's own.
void pp_annotation(Formatter& f, const annotation& v) { pp_mod_(f, v); }
std::string show_annotation(const annotation& v) { return show_mod_(v); }
bool equal_annotation(const annotation& a, const annotation& b) { return equal_mod_(a, b); }
int compare_annotation(const annotation& a, const annotation& b) { return compare_mod_(a, b); }

void pp_subscript(Formatter& f, const subscript& v) { Absyn::pp_subscript(f, v); }
std::string show_subscript(const subscript& v) { return Absyn::show_subscript(v); }
bool equal_subscript(const subscript& a, const subscript& b) { return Absyn::equal_subscript(a, b); }
int compare_subscript(const subscript& a, const subscript& b) { return Absyn::compare_subscript(a, b); }

// ---- constructor matchers ------------------------------------------------------

partsFields match_parts(const parts& p) { return {p.elems, p.eqns, p.ieqns, p.algs, p.ialgs, p.ext}; }

std::optional<partsFields> match_PARTS(const classDef& d) {
  if (auto* c = d.get<PARTS>()) return match_parts(c->parts);
  return std::nullopt;
}

std::optional<List<enum_>> match_ENUMERATION(const classDef& d) {
  if (auto* c = d.get<ENUMERATION>()) return c->literals;
  return std::nullopt;
}

std::optional<Fail::unit> match_R_PACKAGE(const restriction& r) {
  if (r.is<R_PACKAGE>()) return Fail::unit{};
  return std::nullopt;
}

std::tuple<visibility, redeclare, final, Absyn::innerOuter, replaceable> match_PREFIXES(const prefixes& p) {
  return {p.visibility, p.redeclare, p.final, p.innerOuter, p.replaceable};
}

std::optional<std::tuple<Absyn::typeSpec, mod_, attributes>> match_DERIVED(const classDef& d) {
  if (auto* c = d.get<DERIVED>()) return std::tuple{c->typeSpec, c->modification, c->attributes};
  return std::nullopt;
}

std::optional<Fail::unit> match_POTENTIAL(connectorType c) {
  if (c == connectorType::POTENTIAL) return Fail::unit{};
  return std::nullopt;
}

std::optional<bool> match_R_RECORD(const restriction& r) {
  if (auto* c = r.get<R_RECORD>()) return c->operatorRecord;
  return std::nullopt;
}

std::optional<std::tuple<Absyn::path, visibility, mod_, std::optional<annotation>, extends_type, Absyn::info>>
match_EXTENDS(const element& e) {
  if (auto* c = e.get<EXTENDS>())
    return std::tuple{c->base_class, c->visibility, c->modifications, c->ann, c->extends_type, c->info};
  return std::nullopt;
}

std::optional<std::tuple<Absyn::ident, prefixes, encapsulated, partial, restriction, classDef, comment, Absyn::info>>
match_CLASS(const element& e) {
  if (auto* c = e.get<CLASS>())
    return std::tuple{c->name, c->prefixes, c->encapsulated, c->partial, c->restriction, c->classDef, c->cmt, c->info};
  return std::nullopt;
}

std::optional<std::tuple<Absyn::ident, mod_, parts>> match_CLASS_EXTENDS(const classDef& d) {
  if (auto* c = d.get<CLASS_EXTENDS>()) return std::tuple{c->baseName, c->modification, c->parts};
  return std::nullopt;
}

std::optional<std::tuple<Absyn::ident, visibility, std::optional<std::string>, std::optional<double>>> match_DEFINEUNIT(
    const element& e) {
  if (auto* c = e.get<DEFINEUNIT>()) return std::tuple{c->name, c->visibility, c->exp, c->weight};
  return std::nullopt;
}

std::tuple<Absyn::arrayDim, connectorType, Absyn::variability, Absyn::direction> match_ATTR(const attributes& a) {
  return {a.arrayDims, a.connectorType, a.variability, a.direction};
}

std::optional<std::tuple<final, each, List<subMod>, std::optional<Absyn::exp>, Absyn::info>> match_MOD(const mod_& m) {
  if (auto* c = m.get<MOD>()) return std::tuple{c->final, c->each, c->submods, c->binding, c->info};
  return std::nullopt;
}

std::optional<Fail::unit> match_R_TYPE(const restriction& r) {
  if (r.is<R_TYPE>()) return Fail::unit{};
  return std::nullopt;
}

std::optional<List<Absyn::path>> match_OVERLOAD(const classDef& d) {
  if (auto* c = d.get<OVERLOAD>()) return c->functionPaths;
  return std::nullopt;
}

std::optional<std::tuple<Absyn::ident, prefixes, attributes, Absyn::typeSpec, mod_, comment, std::optional<Absyn::exp>,
                         Absyn::info>>
match_COMPONENT(const element& e) {
  if (auto* c = e.get<COMPONENT>())
    return std::tuple{c->name,          c->prefixes, c->attributes, c->typeSpec,
                      c->modifications, c->comment,  c->condition,  c->info};
  return std::nullopt;
}

std::optional<Fail::unit> match_R_ENUMERATION(const restriction& r) {
  if (r.is<R_ENUMERATION>()) return Fail::unit{};
  return std::nullopt;
}

}  // namespace SCode
