#pragma once
// SCode: the simplified-code form of Modelica classes, the compact structure
// that lookup and instantiation work on. Built from the abstract syntax by
// AbsynToSCode; never written to a file.
//
// Immutable values: union types are shared handles, records plain structs,
// lists persistent cons lists. Constructors and fields stand in declaration
// order, which the derived ordering and printing rely on. Fieldless union
// types are enumerations.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Front/Absyn.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace SCode {

// ---- enumerations (constructors in declaration order) -------------------------

// The prefix each of a modification.
enum class each { EACH, NOT_EACH };
// Connector prefix of a declaration; NON_CONNECTOR only for synthesised elements.
enum class connectorType { POTENTIAL, FLOW, STREAM, NON_CONNECTOR };
// Origin of an extends element.
enum class extends_type { Derived, NormalExtends, RedeclareExtends };
enum class encapsulated { ENCAPSULATED, NOT_ENCAPSULATED };
enum class partial { PARTIAL, NOT_PARTIAL };
enum class final { FINAL, NOT_FINAL };
enum class redeclare { REDECLARE, NOT_REDECLARE };
enum class visibility { PUBLIC, PROTECTED };
enum class initial { INITIAL, NON_INITIAL };

// Constructor names of the enumerations ("EACH", "NormalExtends", ...).
std::string_view qorEnumName(each v);
std::string_view qorEnumName(connectorType v);
std::string_view qorEnumName(extends_type v);
std::string_view qorEnumName(encapsulated v);
std::string_view qorEnumName(partial v);
std::string_view qorEnumName(final v);
std::string_view qorEnumName(redeclare v);
std::string_view qorEnumName(visibility v);
std::string_view qorEnumName(initial v);

// ---- union types declared before their constructors ---------------------------

struct FR_NORMAL_FUNCTION;
struct FR_EXTERNAL_FUNCTION;
struct FR_OPERATOR_FUNCTION;
struct FR_RECORD_CONSTRUCTOR;
struct functionRestriction : Union<functionRestriction, FR_NORMAL_FUNCTION, FR_EXTERNAL_FUNCTION, FR_OPERATOR_FUNCTION,
                                   FR_RECORD_CONSTRUCTOR> {
  using Union::Union;
};

struct R_CLASS;
struct R_OPTIMIZATION;
struct R_MODEL;
struct R_RECORD;
struct R_BLOCK;
struct R_CONNECTOR;
struct R_OPERATOR;
struct R_TYPE;
struct R_PACKAGE;
struct R_FUNCTION;
struct R_ENUMERATION;
struct R_PREDEFINED_INTEGER;
struct R_PREDEFINED_REAL;
struct R_PREDEFINED_STRING;
struct R_PREDEFINED_BOOLEAN;
struct R_PREDEFINED_TERNARY;
struct R_PREDEFINED_ENUMERATION;
struct R_PREDEFINED_CLOCK;
struct restriction
    : Union<restriction, R_CLASS, R_OPTIMIZATION, R_MODEL, R_RECORD, R_BLOCK, R_CONNECTOR, R_OPERATOR, R_TYPE,
            R_PACKAGE, R_FUNCTION, R_ENUMERATION, R_PREDEFINED_INTEGER, R_PREDEFINED_REAL, R_PREDEFINED_STRING,
            R_PREDEFINED_BOOLEAN, R_PREDEFINED_TERNARY, R_PREDEFINED_ENUMERATION, R_PREDEFINED_CLOCK> {
  using Union::Union;
};

struct REPLACEABLE;
struct NOT_REPLACEABLE;
struct replaceable : Union<replaceable, REPLACEABLE, NOT_REPLACEABLE> {
  using Union::Union;
};

struct MOD;
struct REDECL;
struct NOMOD;
struct mod_ : Union<mod_, MOD, REDECL, NOMOD> {
  using Union::Union;
};

struct IMPORT;
struct EXTENDS;
struct CLASS;
struct COMPONENT;
struct DEFINEUNIT;
struct element : Union<element, IMPORT, EXTENDS, CLASS, COMPONENT, DEFINEUNIT> {
  using Union::Union;
};

struct PARTS;
struct CLASS_EXTENDS;
struct DERIVED;
struct ENUMERATION;
struct OVERLOAD;
struct PDER;
struct classDef : Union<classDef, PARTS, CLASS_EXTENDS, DERIVED, ENUMERATION, OVERLOAD, PDER> {
  using Union::Union;
};

struct EQ_IF;
struct EQ_EQUALS;
struct EQ_CONNECT;
struct EQ_FOR;
struct EQ_WHEN;
struct EQ_ASSERT;
struct EQ_TERMINATE;
struct EQ_REINIT;
struct EQ_NORETCALL;
struct equation
    : Union<equation, EQ_IF, EQ_EQUALS, EQ_CONNECT, EQ_FOR, EQ_WHEN, EQ_ASSERT, EQ_TERMINATE, EQ_REINIT, EQ_NORETCALL> {
  using Union::Union;
};

struct ALG_ASSIGN;
struct ALG_IF;
struct ALG_FOR;
struct ALG_WHILE;
struct ALG_WHEN_A;
struct ALG_NORETCALL;
struct ALG_RETURN;
struct ALG_BREAK;
struct statement
    : Union<statement, ALG_ASSIGN, ALG_IF, ALG_FOR, ALG_WHILE, ALG_WHEN_A, ALG_NORETCALL, ALG_RETURN, ALG_BREAK> {
  using Union::Union;
};

// ---- aliases --------------------------------------------------------------------

// An annotation is the modification that its argument list forms.
using annotation = mod_;
// The translated top-level classes of a program.
using program = List<element>;
// The statements of one algorithm section.
using algorithmSection = List<statement>;
using subscript = Absyn::subscript;

// ---- records ----------------------------------------------------------------------

// The type prefixes of a declaration.
struct attributes {
  Absyn::arrayDim arrayDims;
  SCode::connectorType connectorType = SCode::connectorType::POTENTIAL;
  Absyn::variability variability = Absyn::variability::VAR;
  Absyn::direction direction = Absyn::direction::BIDIR;
  QOR_FIELDS(attributes, arrayDims, connectorType, variability, direction)
};

// The comment of a declaration: its annotation and its description string.
struct comment {
  std::optional<SCode::annotation> annotation;
  std::optional<std::string> comment_;
  QOR_FIELDS(comment, annotation, comment_)
  static constexpr std::string_view fieldLabels = "annotation, comment";
};

// A constraining clause.
struct constrainClass {
  Absyn::path path;
  mod_ modifier;
  SCode::comment comment;
  QOR_FIELDS(constrainClass, path, modifier, comment)
};

// replaceable: the constraining clause is present when the source has one.
struct REPLACEABLE {
  std::optional<SCode::constrainClass> constrainClass;
  QOR_FIELDS(REPLACEABLE, constrainClass)
};
struct NOT_REPLACEABLE {
  QOR_FIELDS(NOT_REPLACEABLE)
};

// The element prefixes.
struct prefixes {
  SCode::visibility visibility = SCode::visibility::PUBLIC;
  SCode::redeclare redeclare = SCode::redeclare::NOT_REDECLARE;
  SCode::final final = SCode::final::NOT_FINAL;
  Absyn::innerOuter innerOuter = Absyn::innerOuter::NOT_INNER_OUTER;
  SCode::replaceable replaceable = NOT_REPLACEABLE{};
  QOR_FIELDS(prefixes, visibility, redeclare, final, innerOuter, replaceable)
};

// A named sub-modification.
struct subMod {
  Absyn::ident ident;
  SCode::mod_ mod_;
  QOR_FIELDS(subMod, ident, mod_)
};

// A redeclaration inside a modification.
struct redeclareMod {
  SCode::final final = SCode::final::NOT_FINAL;
  SCode::each each = SCode::each::NOT_EACH;
  SCode::element element;
  QOR_FIELDS(redeclareMod, final, each, element)
};

// One enumeration literal.
struct enum_ {
  Absyn::ident literal;
  SCode::comment comment;
  QOR_FIELDS(enum_, literal, comment)
};

// An external function declaration.
struct externalDecl {
  std::optional<Absyn::ident> funcName;
  std::optional<std::string> lang;
  std::optional<Absyn::componentRef> output;
  List<Absyn::exp> args;
  std::optional<SCode::annotation> annotation;
  Absyn::info info;
  QOR_FIELDS(externalDecl, funcName, lang, output, args, annotation, info)
};

// A class body: its elements (each with its own visibility), the equations of
// its equation and initial equation sections, one entry per algorithm section
// and initial algorithm section, and the external declaration of a function.
struct parts {
  List<SCode::element> elems;
  List<SCode::equation> eqns;
  List<SCode::equation> ieqns;
  List<algorithmSection> algs;
  List<algorithmSection> ialgs;
  std::optional<SCode::externalDecl> ext;
  QOR_FIELDS(parts, elems, eqns, ieqns, algs, ialgs, ext)
};

// ---- constructors -------------------------------------------------------------------

// Marks a constructor whose fields are printed with their labels (SCode.CLASS {name = ...}).
#define QOR_NAMED_FIELDS static constexpr bool namedFields = true;

// functionRestriction; impure: the source declared the function impure.
struct FR_NORMAL_FUNCTION {
  bool impure = false;
  QOR_FIELDS(FR_NORMAL_FUNCTION, impure)
};
struct FR_EXTERNAL_FUNCTION {
  bool impure = false;
  QOR_FIELDS(FR_EXTERNAL_FUNCTION, impure)
};
struct FR_OPERATOR_FUNCTION {
  QOR_FIELDS(FR_OPERATOR_FUNCTION)
};
struct FR_RECORD_CONSTRUCTOR {
  QOR_FIELDS(FR_RECORD_CONSTRUCTOR)
};

// restriction
struct R_CLASS {
  QOR_FIELDS(R_CLASS)
};
struct R_OPTIMIZATION {
  QOR_FIELDS(R_OPTIMIZATION)
};
struct R_MODEL {
  QOR_FIELDS(R_MODEL)
};
struct R_RECORD {
  bool operatorRecord = false;
  QOR_FIELDS(R_RECORD, operatorRecord)
};
struct R_BLOCK {
  QOR_FIELDS(R_BLOCK)
};
struct R_CONNECTOR {
  bool expandable = false;
  QOR_FIELDS(R_CONNECTOR, expandable)
};
struct R_OPERATOR {
  QOR_FIELDS(R_OPERATOR)
};
struct R_TYPE {
  QOR_FIELDS(R_TYPE)
};
struct R_PACKAGE {
  QOR_FIELDS(R_PACKAGE)
};
struct R_FUNCTION {
  SCode::functionRestriction functionKind;
  QOR_FIELDS(R_FUNCTION, functionKind)
};
struct R_ENUMERATION {
  QOR_FIELDS(R_ENUMERATION)
};
struct R_PREDEFINED_INTEGER {
  QOR_FIELDS(R_PREDEFINED_INTEGER)
};
struct R_PREDEFINED_REAL {
  QOR_FIELDS(R_PREDEFINED_REAL)
};
struct R_PREDEFINED_STRING {
  QOR_FIELDS(R_PREDEFINED_STRING)
};
struct R_PREDEFINED_BOOLEAN {
  QOR_FIELDS(R_PREDEFINED_BOOLEAN)
};
struct R_PREDEFINED_TERNARY {
  QOR_FIELDS(R_PREDEFINED_TERNARY)
};
struct R_PREDEFINED_ENUMERATION {
  QOR_FIELDS(R_PREDEFINED_ENUMERATION)
};
struct R_PREDEFINED_CLOCK {
  QOR_FIELDS(R_PREDEFINED_CLOCK)
};

// mod_
struct MOD {
  SCode::final final = SCode::final::NOT_FINAL;
  SCode::each each = SCode::each::NOT_EACH;
  List<subMod> submods;
  std::optional<Absyn::exp> binding;
  Absyn::info info;
  QOR_FIELDS(MOD, final, each, submods, binding, info)
  QOR_NAMED_FIELDS
};
struct REDECL {
  redeclareMod redeclaration;
  QOR_FIELDS(REDECL, redeclaration)
};
struct NOMOD {
  QOR_FIELDS(NOMOD)
};

// element
struct IMPORT {
  Absyn::import imp;
  SCode::visibility visibility = SCode::visibility::PUBLIC;
  Absyn::info info;
  QOR_FIELDS(IMPORT, imp, visibility, info)
};
struct EXTENDS {
  Absyn::path base_class;
  SCode::visibility visibility = SCode::visibility::PUBLIC;
  mod_ modifications;
  std::optional<SCode::annotation> ann;
  Absyn::info info;
  SCode::extends_type extends_type = SCode::extends_type::NormalExtends;
  QOR_FIELDS(EXTENDS, base_class, visibility, modifications, ann, info, extends_type)
  QOR_NAMED_FIELDS
};
struct CLASS {
  Absyn::ident name;
  SCode::prefixes prefixes;
  SCode::encapsulated encapsulated = SCode::encapsulated::NOT_ENCAPSULATED;
  SCode::partial partial = SCode::partial::NOT_PARTIAL;
  SCode::restriction restriction;
  SCode::classDef classDef;
  SCode::comment cmt;
  Absyn::info info;
  QOR_FIELDS(CLASS, name, prefixes, encapsulated, partial, restriction, classDef, cmt, info)
  QOR_NAMED_FIELDS
};
struct COMPONENT {
  Absyn::ident name;
  SCode::prefixes prefixes;
  SCode::attributes attributes;
  Absyn::typeSpec typeSpec;
  mod_ modifications;
  SCode::comment comment;
  std::optional<Absyn::exp> condition;
  Absyn::info info;
  QOR_FIELDS(COMPONENT, name, prefixes, attributes, typeSpec, modifications, comment, condition, info)
  QOR_NAMED_FIELDS
};
// A unit definition: the named arguments "exp" and "weight" when given.
struct DEFINEUNIT {
  Absyn::ident name;
  SCode::visibility visibility = SCode::visibility::PUBLIC;
  std::optional<std::string> exp;
  std::optional<double> weight;
  QOR_FIELDS(DEFINEUNIT, name, visibility, exp, weight)
};

// classDef
struct PARTS {
  SCode::parts parts;
  QOR_FIELDS(PARTS, parts)
};
// Extends the inherited class baseName by the modification and the body.
struct CLASS_EXTENDS {
  Absyn::ident baseName;
  mod_ modification;
  SCode::parts parts;
  QOR_FIELDS(CLASS_EXTENDS, baseName, modification, parts)
};
// A short class definition.
struct DERIVED {
  Absyn::typeSpec typeSpec;
  mod_ modification;
  SCode::attributes attributes;
  QOR_FIELDS(DERIVED, typeSpec, modification, attributes)
};
struct ENUMERATION {
  List<enum_> literals;
  QOR_FIELDS(ENUMERATION, literals)
};
struct OVERLOAD {
  List<Absyn::path> functionPaths;
  QOR_FIELDS(OVERLOAD, functionPaths)
};
struct PDER {
  Absyn::path functionPath;
  List<Absyn::ident> variables;
  QOR_FIELDS(PDER, functionPath, variables)
};

// equation; condition holds the if-condition and those of the elseif
// branches, thenBranch one equation list per condition.
struct EQ_IF {
  List<Absyn::exp> condition;
  List<List<equation>> thenBranch;
  List<equation> elseBranch;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_IF, condition, thenBranch, elseBranch, comment, info)
  QOR_NAMED_FIELDS
};
struct EQ_EQUALS {
  Absyn::exp lhs;
  Absyn::exp rhs;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_EQUALS, lhs, rhs, comment, info)
};
struct EQ_CONNECT {
  Absyn::componentRef connector1;
  Absyn::componentRef connector2;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_CONNECT, connector1, connector2, comment, info)
};
// range is absent for an implicit range.
struct EQ_FOR {
  Absyn::ident index;
  std::optional<Absyn::exp> range;
  List<equation> equationLst;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_FOR, index, range, equationLst, comment, info)
  QOR_NAMED_FIELDS
};
struct EQ_WHEN {
  Absyn::exp condition;
  List<equation> equationLst;
  List<std::pair<Absyn::exp, List<equation>>> elseBranches;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_WHEN, condition, equationLst, elseBranches, comment, info)
  QOR_NAMED_FIELDS
};
struct EQ_ASSERT {
  Absyn::exp condition;
  Absyn::exp message;
  Absyn::exp level;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_ASSERT, condition, message, level, comment, info)
  QOR_NAMED_FIELDS
};
struct EQ_TERMINATE {
  Absyn::exp message;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_TERMINATE, message, comment, info)
};
struct EQ_REINIT {
  Absyn::componentRef state;
  Absyn::exp value;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_REINIT, state, value, comment, info)
};
struct EQ_NORETCALL {
  Absyn::exp call;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(EQ_NORETCALL, call, comment, info)
};

// statement
struct ALG_ASSIGN {
  Absyn::exp target;
  Absyn::exp value;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_ASSIGN, target, value, comment, info)
};
struct ALG_IF {
  Absyn::exp boolExpr;
  List<statement> trueBranch;
  List<std::pair<Absyn::exp, List<statement>>> elseIfBranch;
  List<statement> elseBranch;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_IF, boolExpr, trueBranch, elseIfBranch, elseBranch, comment, info)
  QOR_NAMED_FIELDS
};
struct ALG_FOR {
  Absyn::ident index;
  std::optional<Absyn::exp> range;
  List<statement> forBody;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_FOR, index, range, forBody, comment, info)
  QOR_NAMED_FIELDS
};
struct ALG_WHILE {
  Absyn::exp condition;
  List<statement> body;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_WHILE, condition, body, comment, info)
};
// The when branch first, the elsewhen branches after it in source order.
struct ALG_WHEN_A {
  List<std::pair<Absyn::exp, List<statement>>> branches;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_WHEN_A, branches, comment, info)
};
struct ALG_NORETCALL {
  Absyn::exp call;
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_NORETCALL, call, comment, info)
};
struct ALG_RETURN {
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_RETURN, comment, info)
};
struct ALG_BREAK {
  SCode::comment comment;
  Absyn::info info;
  QOR_FIELDS(ALG_BREAK, comment, info)
};

#undef QOR_NAMED_FIELDS

// ---- shared constants -----------------------------------------------------------------
// Created once at load time (before any static initialiser that includes this
// header runs) and shared by every holder.

// No annotation, no description.
inline const comment emptyComment{};
// Public, not redeclared, not final, neither inner nor outer, not replaceable.
inline const prefixes plainPrefixes{visibility::PUBLIC, redeclare::NOT_REDECLARE, final::NOT_FINAL,
                                    Absyn::innerOuter::NOT_INNER_OUTER, NOT_REPLACEABLE{}};
// Scalar, NON_CONNECTOR, neither input nor output; they differ in variability alone.
inline const attributes variableAttributes{Absyn::arrayDim(), connectorType::NON_CONNECTOR, Absyn::variability::VAR,
                                           Absyn::direction::BIDIR};
inline const attributes parameterAttributes{Absyn::arrayDim(), connectorType::NON_CONNECTOR, Absyn::variability::PARAM,
                                            Absyn::direction::BIDIR};
inline const attributes constantAttributes{Absyn::arrayDim(), connectorType::NON_CONNECTOR, Absyn::variability::CONST,
                                           Absyn::direction::BIDIR};
// An unnamed plain class with an empty body and no source position.
inline const element emptyClass =
    CLASS{"",           plainPrefixes, encapsulated::NOT_ENCAPSULATED, partial::NOT_PARTIAL, R_CLASS{}, PARTS{parts{}},
          emptyComment, Absyn::info{}};
// The elementary functions that a built-in external "C" function may call.
inline const List<std::string> elementaryFunctionNames{"sin",  "cos",  "tan",  "asin", "acos", "atan",  "atan2",
                                                       "sinh", "cosh", "tanh", "exp",  "log",  "log10", "sqrt"};

// The same constants under their second names.
inline const attributes& plainVariableAttributes = variableAttributes;
inline const attributes& plainParameterAttributes = parameterAttributes;
inline const attributes& plainConstantAttributes = constantAttributes;
inline const element& blankClass = emptyClass;

// The source keywords of a restriction ("expandable connector", "impure
// function", "RealType", ...) as the printer and the messages write them.
std::string_view restrictionKeyword(const restriction& r);
std::string_view functionKeyword(const functionRestriction& fr);

}  // namespace SCode
