#include "Front/Absyn.h"

#include "Util/ValueTraits.h"
#include "Front/AbsynDerivedTypes.h"

#include "Util/Derived.h"

namespace Absyn {

std::string_view qorEnumName(redeclare v) {
  static constexpr std::string_view n[] = {"REDECLARE", "REPLACEABLE", "REDECLARE_REPLACEABLE"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(flowStream v) {
  static constexpr std::string_view n[] = {"FLOW", "STREAM", "NOT_FLOW_STREAM"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(each v) {
  static constexpr std::string_view n[] = {"EACH", "NON_EACH"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(lineEnding v) {
  static constexpr std::string_view n[] = {"Unix", "Windows"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(reductionIterType v) {
  static constexpr std::string_view n[] = {"COMBINE", "THREAD"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(innerOuter v) {
  static constexpr std::string_view n[] = {"INNER", "OUTER", "INNER_OUTER", "NOT_INNER_OUTER"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(operator_ v) {
  static constexpr std::string_view n[] = {"ADD",      "SUB",       "MUL",       "DIV",    "POW",    "UPLUS",
                                           "UMINUS",   "ADD_EW",    "SUB_EW",    "MUL_EW", "DIV_EW", "POW_EW",
                                           "UPLUS_EW", "UMINUS_EW", "AND",       "OR",     "NOT",    "LESS",
                                           "LESSEQ",   "GREATER",   "GREATEREQ", "EQUAL",  "NEQUAL"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(direction v) {
  static constexpr std::string_view n[] = {"INPUT", "OUTPUT", "BIDIR"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(variability v) {
  static constexpr std::string_view n[] = {"VAR", "DISCRETE", "PARAM", "CONST"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(functionPurity v) {
  static constexpr std::string_view n[] = {"PURE", "IMPURE", "NO_PURITY"};
  return ValueTraits::enumName(v, n);
}

const program& emptyProgram() {
  static const program p{List<class_>(), TOP{}, 0.0};
  return p;
}

// ---- derived equality and ordering ---------------------------------------------
// (The printers are derived in AbsynPp.cpp: two translation units build
// faster than one.)

#define QOR_ABSYN_DEFINE(T)                                                      \
  bool equal_##T(const T& a, const T& b) { return Derived::equalDefault(a, b); } \
  int compare_##T(const T& a, const T& b) { return Derived::compareDefault(a, b); }

QOR_ABSYN_DERIVED_TYPES(QOR_ABSYN_DEFINE)

#undef QOR_ABSYN_DEFINE

// Source positions are always equal and ordered as equal, unless the settings
// ask for them.
bool equal_info(const info& a, const info& b) {
  if (!enable_compare_info.load(std::memory_order_relaxed)) return true;
  return Derived::equalDefault(a, b);
}
int compare_info(const info& a, const info& b) {
  if (!enable_compare_info.load(std::memory_order_relaxed)) return 0;
  return Derived::compareDefault(a, b);
}

// ---- constructor matchers -----------------------------------------------------

std::tuple<std::string, std::optional<exp>, std::optional<exp>> match_ITERATOR(const forIterator& v) {
  return {v.name, v.guardExp, v.range};
}
std::optional<std::tuple<List<exp>, List<namedArg>>> match_FUNCTIONARGS(const functionArgs& v) {
  if (auto* c = v.get<FUNCTIONARGS>()) return std::tuple{c->arguments.first, c->arguments.second};
  return std::nullopt;
}
std::optional<componentRef> match_CREF(const exp& v) {
  if (auto* c = v.get<CREF>()) return c->componentRef;
  return std::nullopt;
}
bool match_TOP(const within& v) { return v.is<TOP>(); }
std::tuple<bool, bool, variability, direction, arrayDim> match_ATTR(const elementAttributes& v) {
  return {v.flowPrefix, v.streamPrefix, v.variability, v.direction, v.arrayDim};
}
std::optional<std::tuple<exp, exp, exp, List<std::pair<exp, exp>>>> match_IFEXP(const exp& v) {
  if (auto* c = v.get<IFEXP>()) return std::tuple{c->condition, c->thenValue, c->elseValue, c->elseIfBranches};
  return std::nullopt;
}
std::optional<std::tuple<List<std::string>, List<classPart>, std::optional<annotation>, std::optional<std::string>>>
match_PARTS(const classDef& v) {
  if (auto* c = v.get<PARTS>()) return std::tuple{c->typeVars, c->classParts, c->ann, c->comment};
  return std::nullopt;
}
bool match_DISCRETE(variability v) { return v == variability::DISCRETE; }
std::optional<List<exp>> match_ARRAY(const exp& v) {
  if (auto* c = v.get<ARRAY>()) return c->elements;
  return std::nullopt;
}
std::tuple<component, std::optional<exp>, std::optional<comment>> match_COMPONENTITEM(const componentItem& v) {
  return {v.component, v.condition, v.comment};
}
std::optional<bool> match_BOOL(const exp& v) {
  if (auto* c = v.get<BOOL>()) return c->value;
  return std::nullopt;
}
std::optional<List<exp>> match_TUPLE(const exp& v) {
  if (auto* c = v.get<TUPLE>()) return c->elements;
  return std::nullopt;
}
std::optional<std::tuple<exp, List<equationItem>, List<std::pair<exp, List<equationItem>>>>> match_EQ_WHEN_E(
    const equation& v) {
  if (auto* c = v.get<EQ_WHEN_E>()) return std::tuple{c->condition, c->body, c->elseWhenBranches};
  return std::nullopt;
}
std::optional<path> match_WITHIN(const within& v) {
  if (auto* c = v.get<WITHIN>()) return c->path;
  return std::nullopt;
}
std::optional<std::tuple<elementAttributes, typeSpec, List<componentItem>>> match_COMPONENTS(const elementSpec& v) {
  if (auto* c = v.get<COMPONENTS>()) return std::tuple{c->attributes, c->typeSpec, c->components};
  return std::nullopt;
}
std::optional<std::tuple<List<equationItem>, info>> match_EQUATIONS(const classPart& v) {
  if (auto* c = v.get<EQUATIONS>()) return std::tuple{c->contents, c->info};
  return std::nullopt;
}
std::optional<std::tuple<enumDef, std::optional<comment>>> match_ENUMERATION(const classDef& v) {
  if (auto* c = v.get<ENUMERATION>()) return std::tuple{c->enumLiterals, c->comment};
  return std::nullopt;
}
std::tuple<ident, arrayDim, std::optional<modification>> match_COMPONENT(const component& v) {
  return {v.name, v.arrayDim, v.modification};
}
std::optional<std::tuple<componentRef, functionArgs>> match_CALL(const exp& v) {
  if (auto* c = v.get<CALL>()) return std::tuple{c->callee, c->arguments};
  return std::nullopt;
}
std::optional<std::tuple<ident, List<subscript>>> match_CREF_IDENT(const componentRef& v) {
  if (auto* c = v.get<CREF_IDENT>()) return std::tuple{c->name, c->subscripts};
  return std::nullopt;
}
std::optional<std::tuple<equation, std::optional<comment>, info>> match_EQUATIONITEM(const equationItem& v) {
  if (auto* c = v.get<EQUATIONITEM>()) return std::tuple{c->equation, c->comment, c->info};
  return std::nullopt;
}
std::optional<std::tuple<exp, info>> match_EQMOD(const eqMod& v) {
  if (auto* c = v.get<EQMOD>()) return std::tuple{c->exp, c->info};
  return std::nullopt;
}
std::optional<componentRef> match_CREF_FULLYQUALIFIED(const componentRef& v) {
  if (auto* c = v.get<CREF_FULLYQUALIFIED>()) return c->componentRef;
  return std::nullopt;
}
std::optional<path> match_FULLYQUALIFIED(const path& v) {
  if (auto* c = v.get<FULLYQUALIFIED>()) return c->path;
  return std::nullopt;
}
std::optional<ident> match_IDENT(const path& v) {
  if (auto* c = v.get<IDENT>()) return c->name;
  return std::nullopt;
}
std::optional<std::tuple<path, List<elementArg>, std::optional<annotation>>> match_EXTENDS(const elementSpec& v) {
  if (auto* c = v.get<EXTENDS>()) return std::tuple{c->path, c->elementArg, c->annotationOpt};
  return std::nullopt;
}
std::optional<std::tuple<bool, each, path, std::optional<modification>, std::optional<std::string>, info>>
match_MODIFICATION(const elementArg& v) {
  if (auto* c = v.get<MODIFICATION>())
    return std::tuple{c->final, c->each, c->path, c->modification, c->comment, c->info};
  return std::nullopt;
}
std::optional<std::tuple<typeSpec, elementAttributes, List<elementArg>, std::optional<comment>>> match_DERIVED(
    const classDef& v) {
  if (auto* c = v.get<DERIVED>()) return std::tuple{c->typeSpec, c->attributes, c->arguments, c->comment};
  return std::nullopt;
}
std::optional<std::string> match_STRING(const exp& v) {
  if (auto* c = v.get<STRING>()) return c->value;
  return std::nullopt;
}
std::optional<std::tuple<bool, std::optional<redeclare>, innerOuter, elementSpec, info, std::optional<constrainClass>>>
match_ELEMENT(const element& v) {
  if (auto* c = v.get<ELEMENT>())
    return std::tuple{c->final, c->redeclare, c->innerOuter, c->specification, c->info, c->constrainClass};
  return std::nullopt;
}

}  // namespace Absyn
