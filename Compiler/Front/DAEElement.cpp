// Derived operations of flat DAE elements, when and reinit equations,
// external declarations, functions, properties, modifications and the flat
// model, and the constructor matchers.

#include "Front/DAE.h"
#include "Front/DAEInternal.h"

namespace DAE {

namespace {
// The 64-bit Integer of an external constant: "%LdL".
void ppInt64Ctor(PrettyFormat::Formatter& f, std::string_view name, std::int64_t v) {
  f.text("(");
  f.openBox(2);
  f.text(name);
  f.space();
  f.text(PrettyFormat::int64L(v));
  f.closeBox();
  f.text(")");
}
}  // namespace

void qorPpCtor(PrettyFormat::Formatter& f, const EXTARG_ICONST& c) { ppInt64Ctor(f, "DAE.EXTARG_ICONST", c.value); }

QOR_DAE_DEFINE(element)
QOR_DAE_DEFINE(whenEquation)
QOR_DAE_DEFINE_ALIAS(reinitEquation)
QOR_DAE_DEFINE(tupleConst)
QOR_DAE_DEFINE(properties)
QOR_DAE_DEFINE(eqMod)
QOR_DAE_DEFINE(mod_)
QOR_DAE_DEFINE(subMod)
QOR_DAE_DEFINE(dAElist)
QOR_DAE_DEFINE_PP(extArgConst)
QOR_DAE_DEFINE_ALIAS_PP(extArgCref)
QOR_DAE_DEFINE_PP(extArg)
QOR_DAE_DEFINE_PP(externalDecl)
QOR_DAE_DEFINE_PP(derivativeCond)
QOR_DAE_DEFINE_PP(derivativeMapper)
QOR_DAE_DEFINE_PP(functionDefinition)
QOR_DAE_DEFINE_PP(modelicaFunction)
QOR_DAE_DEFINE_ALIAS_PP(recordConstructor)
QOR_DAE_DEFINE_PP(function_)

QOR_DAE_BOX(whenEquation)

bool acceptsNullPointerArgument(std::string_view language) { return language == "FORTRAN 77"; }

// ---- constructor matchers ---------------------------------------------------------

std::optional<double> match_RCONST(const exp& v) {
  if (auto* c = v.get<RCONST>()) return c->real;
  return std::nullopt;
}
std::optional<std::tuple<componentRef, type_>> match_CREF(const exp& v) {
  if (auto* c = v.get<CREF>()) return std::tuple{c->componentRef, c->ty};
  return std::nullopt;
}
std::optional<std::tuple<Absyn::path, List<exp>, callAttributes>> match_CALL(const exp& v) {
  if (auto* c = v.get<CALL>()) return std::tuple{c->path, c->expLst, c->attr};
  return std::nullopt;
}
std::optional<std::tuple<Absyn::path, List<exp>, List<std::string>, type_>> match_RECORD(const exp& v) {
  if (auto* c = v.get<RECORD>()) return std::tuple{c->path, c->exps, c->comp, c->ty};
  return std::nullopt;
}
std::optional<std::tuple<type_, List<exp>>> match_ARRAY(const exp& v) {
  if (auto* c = v.get<ARRAY>()) return std::tuple{c->ty, c->array};
  return std::nullopt;
}
std::optional<std::tuple<type_, std::int64_t, List<List<exp>>>> match_MATRIX(const exp& v) {
  if (auto* c = v.get<MATRIX>()) return std::tuple{c->ty, c->integer, c->matrix};
  return std::nullopt;
}
std::optional<List<exp>> match_TUPLE(const exp& v) {
  if (auto* c = v.get<TUPLE>()) return c->PR;
  return std::nullopt;
}
std::optional<std::tuple<exp, std::optional<exp>>> match_SIZE(const exp& v) {
  if (auto* c = v.get<SIZE>()) return std::tuple{c->exp_, c->sz};
  return std::nullopt;
}
std::optional<std::tuple<ident, type_, subscripts>> match_CREF_IDENT(const componentRef& v) {
  if (auto* c = v.get<CREF_IDENT>()) return std::tuple{c->ident_, c->identType, c->subscriptLst};
  return std::nullopt;
}
std::optional<exp> match_INDEX(const subscript& v) {
  if (auto* c = v.get<INDEX>()) return c->exp_;
  return std::nullopt;
}
std::optional<std::tuple<List<var>, typeSource>> match_T_INTEGER(const type_& v) {
  if (auto* c = v.get<T_INTEGER>()) return std::tuple{c->varLst, c->source};
  return std::nullopt;
}
std::optional<std::tuple<List<var>, typeSource>> match_T_STRING(const type_& v) {
  if (auto* c = v.get<T_STRING>()) return std::tuple{c->varLst, c->source};
  return std::nullopt;
}
std::optional<std::tuple<List<var>, typeSource>> match_T_BOOL(const type_& v) {
  if (auto* c = v.get<T_BOOL>()) return std::tuple{c->varLst, c->source};
  return std::nullopt;
}
std::optional<std::tuple<std::optional<std::int64_t>, Absyn::path, List<std::string>, List<var>, List<var>, typeSource>>
match_T_ENUMERATION(const type_& v) {
  if (auto* c = v.get<T_ENUMERATION>())
    return std::tuple{c->index, c->path, c->names, c->literalVarLst, c->attributeLst, c->source};
  return std::nullopt;
}
std::optional<std::tuple<type_, dimension, typeSource>> match_T_ARRAY(const type_& v) {
  if (auto* c = v.get<T_ARRAY>()) return std::tuple{c->ty, c->dim, c->source};
  return std::nullopt;
}
std::optional<std::tuple<ClassInf::state, List<var>, equalityConstraint, typeSource>> match_T_COMPLEX(const type_& v) {
  if (auto* c = v.get<T_COMPLEX>()) return std::tuple{c->complexClassType, c->varLst, c->equalityConstraint, c->source};
  return std::nullopt;
}
std::optional<std::tuple<ClassInf::state, List<var>, type_, equalityConstraint, typeSource>> match_T_SUBTYPE_BASIC(
    const type_& v) {
  if (auto* c = v.get<T_SUBTYPE_BASIC>())
    return std::tuple{c->complexClassType, c->varLst, c->complexType, c->equalityConstraint, c->source};
  return std::nullopt;
}
std::optional<std::tuple<List<funcArg>, type_, functionAttributes, typeSource>> match_T_FUNCTION(const type_& v) {
  if (auto* c = v.get<T_FUNCTION>()) {
    const function_type& ft = c->funcType;
    return std::tuple{ft.arguments, ft.resultType, ft.attr, ft.source};
  }
  return std::nullopt;
}
std::optional<std::tuple<List<type_>, typeSource>> match_T_TUPLE(const type_& v) {
  if (auto* c = v.get<T_TUPLE>()) return std::tuple{c->types, c->source};
  return std::nullopt;
}
std::optional<std::tuple<codeType, typeSource>> match_T_CODE(const type_& v) {
  if (auto* c = v.get<T_CODE>()) return std::tuple{c->ty, c->source};
  return std::nullopt;
}
std::tuple<ident, attributes, type_, binding, std::optional<const_>> match_TYPES_VAR(const var& v) {
  return {v.name, v.attributes, v.ty, v.binding, v.constOfForIteratorRange};
}
std::optional<matched> match_UNBOUND(const binding& v) {
  if (v.is<UNBOUND>()) return matched{};
  return std::nullopt;
}
std::optional<std::tuple<exp, std::optional<Values::value>, const_, bindingSource>> match_EQBOUND(const binding& v) {
  if (auto* c = v.get<EQBOUND>()) return std::tuple{c->exp_, c->evaluatedExp, c->constant_, c->source};
  return std::nullopt;
}
std::optional<matched> match_C_CONST(const_ v) {
  if (v == const_::C_CONST) return matched{};
  return std::nullopt;
}
std::optional<matched> match_C_PARAM(const_ v) {
  if (v == const_::C_PARAM) return matched{};
  return std::nullopt;
}
std::optional<matched> match_C_VAR(const_ v) {
  if (v == const_::C_VAR) return matched{};
  return std::nullopt;
}
std::optional<std::optional<std::string>> match_FUNCTION_BUILTIN(const functionBuiltin& v) {
  if (auto* c = v.get<FUNCTION_BUILTIN>()) return std::optional<std::optional<std::string>>(std::in_place, c->name);
  return std::nullopt;
}
std::optional<std::tuple<type_, const_>> match_PROP(const properties& v) {
  if (auto* c = v.get<PROP>()) return std::tuple{c->type_, c->constFlag};
  return std::nullopt;
}
std::optional<std::tuple<type_, tupleConst>> match_PROP_TUPLE(const properties& v) {
  if (auto* c = v.get<PROP_TUPLE>()) return std::tuple{c->type_, c->tupleConst_};
  return std::nullopt;
}
std::optional<std::tuple<exp, std::optional<Values::value>, properties, Absyn::exp, Absyn::info>> match_TYPED(
    const eqMod& v) {
  if (auto* c = v.get<TYPED>())
    return std::tuple{c->modifierAsExp, c->modifierAsValue, c->properties, c->modifierAsAbsynExp, c->info};
  return std::nullopt;
}
std::optional<std::tuple<SCode::final, SCode::each, List<subMod>, std::optional<eqMod>>> match_MOD(const mod_& v) {
  if (auto* c = v.get<MOD>()) return std::tuple{c->finalPrefix, c->eachPrefix, c->subModLst, c->binding};
  return std::nullopt;
}
std::optional<std::tuple<SCode::final, SCode::each, List<std::pair<SCode::element, mod_>>>> match_REDECL(
    const mod_& v) {
  if (auto* c = v.get<REDECL>()) return std::tuple{c->finalPrefix, c->eachPrefix, c->element};
  return std::nullopt;
}
std::optional<List<element>> match_FUNCTION_DEF(const functionDefinition& v) {
  if (auto* c = v.get<FUNCTION_DEF>()) return c->body;
  return std::nullopt;
}
std::optional<std::tuple<Absyn::path, List<functionDefinition>, type_, SCode::visibility, bool, bool, inlineType,
                         elementSource, std::optional<SCode::comment>>>
match_FUNCTION(const function_& v) {
  if (auto* c = v.get<FUNCTION>()) {
    const modelicaFunction& m = c->function;
    return std::tuple{m.path,     m.functions,  m.type_,  m.visibility, m.partial,
                      m.isImpure, m.inlineType, m.source, m.comment};
  }
  return std::nullopt;
}
std::optional<std::tuple<Absyn::path, type_, elementSource, Absyn::variability>> match_RECORD_CONSTRUCTOR(
    const function_& v) {
  if (auto* c = v.get<RECORD_CONSTRUCTOR>()) return c->constructor;
  return std::nullopt;
}

}  // namespace DAE
