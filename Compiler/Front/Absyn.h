#pragma once
// Absyn: the abstract syntax of Modelica source and of the command language,
// as the parser builds it. Immutable values: union types are shared handles,
// records are plain structs, lists are persistent cons lists.
//
// Every type T has four derived operations: pp_T (into a pretty-printing
// formatter), show_T (the same text as a string, 78 columns), equal_T
// (structural equality) and compare_T (total order, -1/0/1). Source positions
// (info) print as "<info>" and never make two values differ unless the
// settings enable_print_info / enable_compare_info are switched on.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "Front/AbsynInfo.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace PrettyFormat {
class Formatter;
}

namespace Absyn {

// ---- settings and names -----------------------------------------------------

// true: source positions take part in equal_/compare_ of every type.
inline std::atomic<bool> enable_compare_info{false};
// true: pp_info prints a source position in full instead of "<info>".
inline std::atomic<bool> enable_print_info{false};

inline constexpr std::string_view ternaryTypeName = "__Vantrel_Ternary";
inline constexpr std::string_view ternaryUnknownName = "__Vantrel_unknown";

// ---- enumerations (constructors in declaration order) -------------------------

enum class redeclare { REDECLARE, REPLACEABLE, REDECLARE_REPLACEABLE };
enum class flowStream { FLOW, STREAM, NOT_FLOW_STREAM };
enum class each { EACH, NON_EACH };
enum class reductionIterType { COMBINE, THREAD };
enum class innerOuter { INNER, OUTER, INNER_OUTER, NOT_INNER_OUTER };
enum class operator_ {
  ADD,
  SUB,
  MUL,
  DIV,
  POW,
  UPLUS,
  UMINUS,
  ADD_EW,
  SUB_EW,
  MUL_EW,
  DIV_EW,
  POW_EW,
  UPLUS_EW,
  UMINUS_EW,
  AND,
  OR,
  NOT,
  LESS,
  LESSEQ,
  GREATER,
  GREATEREQ,
  EQUAL,
  NEQUAL
};
enum class direction { INPUT, OUTPUT, BIDIR };
enum class variability { VAR, DISCRETE, PARAM, CONST };
enum class functionPurity { PURE, IMPURE, NO_PURITY };

// Constructor names of the enumerations ("ADD", "Unix", ...).
std::string_view qorEnumName(redeclare v);
std::string_view qorEnumName(flowStream v);
std::string_view qorEnumName(each v);
std::string_view qorEnumName(lineEnding v);
std::string_view qorEnumName(reductionIterType v);
std::string_view qorEnumName(innerOuter v);
std::string_view qorEnumName(operator_ v);
std::string_view qorEnumName(direction v);
std::string_view qorEnumName(variability v);
std::string_view qorEnumName(functionPurity v);

using ident = std::string;

// ---- source positions ---------------------------------------------------------
// lineEnding, fileInfo, info and dummyInfo() live in Front/AbsynInfo.h (the
// message queue attaches positions without the rest of the abstract syntax).

// ---- union types declared before their constructors ---------------------------

struct QUALIFIED;
struct IDENT;
struct FULLYQUALIFIED;
struct path : Union<path, QUALIFIED, IDENT, FULLYQUALIFIED> {
  using Union::Union;
};

struct FR_NORMAL_FUNCTION;
struct FR_OPERATOR_FUNCTION;
struct functionRestriction : Union<functionRestriction, FR_NORMAL_FUNCTION, FR_OPERATOR_FUNCTION> {
  using Union::Union;
};

struct R_CLASS;
struct R_OPTIMIZATION;
struct R_MODEL;
struct R_RECORD;
struct R_BLOCK;
struct R_CONNECTOR;
struct R_EXP_CONNECTOR;
struct R_TYPE;
struct R_PACKAGE;
struct R_FUNCTION;
struct R_OPERATOR;
struct R_OPERATOR_RECORD;
struct R_ENUMERATION;
struct R_PREDEFINED_INTEGER;
struct R_PREDEFINED_REAL;
struct R_PREDEFINED_STRING;
struct R_PREDEFINED_BOOLEAN;
struct R_PREDEFINED_TERNARY;
struct R_PREDEFINED_ENUMERATION;
struct R_PREDEFINED_CLOCK;
struct restriction : Union<restriction, R_CLASS, R_OPTIMIZATION, R_MODEL, R_RECORD, R_BLOCK, R_CONNECTOR,
                           R_EXP_CONNECTOR, R_TYPE, R_PACKAGE, R_FUNCTION, R_OPERATOR, R_OPERATOR_RECORD, R_ENUMERATION,
                           R_PREDEFINED_INTEGER, R_PREDEFINED_REAL, R_PREDEFINED_STRING, R_PREDEFINED_BOOLEAN,
                           R_PREDEFINED_TERNARY, R_PREDEFINED_ENUMERATION, R_PREDEFINED_CLOCK> {
  using Union::Union;
};

struct GROUP_IMPORT_NAME;
struct GROUP_IMPORT_RENAME;
struct groupImport : Union<groupImport, GROUP_IMPORT_NAME, GROUP_IMPORT_RENAME> {
  using Union::Union;
};

struct NAMED_IMPORT;
struct QUAL_IMPORT;
struct UNQUAL_IMPORT;
struct GROUP_IMPORT;
struct import : Union<import, NAMED_IMPORT, QUAL_IMPORT, UNQUAL_IMPORT, GROUP_IMPORT> {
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
struct algorithm
    : Union<algorithm, ALG_ASSIGN, ALG_IF, ALG_FOR, ALG_WHILE, ALG_WHEN_A, ALG_NORETCALL, ALG_RETURN, ALG_BREAK> {
  using Union::Union;
};

struct ALGORITHMITEM;
struct ALGORITHMITEMCOMMENT;
struct algorithmItem : Union<algorithmItem, ALGORITHMITEM, ALGORITHMITEMCOMMENT> {
  using Union::Union;
};

struct PARTS;
struct DERIVED;
struct ENUMERATION;
struct OVERLOAD;
struct CLASS_EXTENDS;
struct PDER;
struct classDef : Union<classDef, PARTS, DERIVED, ENUMERATION, OVERLOAD, CLASS_EXTENDS, PDER> {
  using Union::Union;
};

struct PUBLIC;
struct PROTECTED;
struct CONSTRAINTS;
struct EQUATIONS;
struct INITIALEQUATIONS;
struct ALGORITHMS;
struct INITIALALGORITHMS;
struct EXTERNAL;
struct classPart : Union<classPart, PUBLIC, PROTECTED, CONSTRAINTS, EQUATIONS, INITIALEQUATIONS, ALGORITHMS,
                         INITIALALGORITHMS, EXTERNAL> {
  using Union::Union;
};

struct C_TYPENAME;
struct C_VARIABLENAME;
struct C_EXPRESSION;
struct C_MODIFICATION;
struct C_STR_EXPRESSION;
struct C_STR_EQUATION;
struct C_STR_ELEMENT;
struct C_STR_MODIFICATION;
struct codeNode : Union<codeNode, C_TYPENAME, C_VARIABLENAME, C_EXPRESSION, C_MODIFICATION, C_STR_EXPRESSION,
                        C_STR_EQUATION, C_STR_ELEMENT, C_STR_MODIFICATION> {
  using Union::Union;
};

struct CREF_FULLYQUALIFIED;
struct CREF_QUAL;
struct CREF_IDENT;
struct WILD;
struct ALLWILD;
struct componentRef : Union<componentRef, CREF_FULLYQUALIFIED, CREF_QUAL, CREF_IDENT, WILD, ALLWILD> {
  using Union::Union;
};

struct ELEMENT;
struct DEFINEUNIT;
struct TEXT;
struct element : Union<element, ELEMENT, DEFINEUNIT, TEXT> {
  using Union::Union;
};

struct MODIFICATION;
struct REDECLARATION;
struct elementArg : Union<elementArg, MODIFICATION, REDECLARATION> {
  using Union::Union;
};

struct ELEMENTITEM;
struct LEXER_COMMENT;
struct elementItem : Union<elementItem, ELEMENTITEM, LEXER_COMMENT> {
  using Union::Union;
};

struct CLASSDEF;
struct EXTENDS;
struct IMPORT;
struct COMPONENTS;
struct elementSpec : Union<elementSpec, CLASSDEF, EXTENDS, IMPORT, COMPONENTS> {
  using Union::Union;
};

struct ENUMLITERALS;
struct ENUM_COLON;
struct enumDef : Union<enumDef, ENUMLITERALS, ENUM_COLON> {
  using Union::Union;
};

struct NOMOD;
struct EQMOD;
struct eqMod : Union<eqMod, NOMOD, EQMOD> {
  using Union::Union;
};

struct EQ_IF;
struct EQ_EQUALS;
struct EQ_CONNECT;
struct EQ_FOR;
struct EQ_WHEN_E;
struct EQ_NORETCALL;
struct equation : Union<equation, EQ_IF, EQ_EQUALS, EQ_CONNECT, EQ_FOR, EQ_WHEN_E, EQ_NORETCALL> {
  using Union::Union;
};

struct EQUATIONITEM;
struct EQUATIONITEMCOMMENT;
struct equationItem : Union<equationItem, EQUATIONITEM, EQUATIONITEMCOMMENT> {
  using Union::Union;
};

struct INTEGER;
struct REAL;
struct CREF;
struct STRING;
struct BOOL;
struct TERNARY_UNKNOWN;
struct BINARY;
struct UNARY;
struct LBINARY;
struct LUNARY;
struct RELATION;
struct IFEXP;
struct CALL;
struct PARTEVALFUNCTION;
struct ARRAY;
struct MATRIX;
struct RANGE;
struct TUPLE;
struct END;
struct CODE;
struct exp : Union<exp, INTEGER, REAL, CREF, STRING, BOOL, TERNARY_UNKNOWN, BINARY, UNARY, LBINARY, LUNARY, RELATION,
                   IFEXP, CALL, PARTEVALFUNCTION, ARRAY, MATRIX, RANGE, TUPLE, END, CODE> {
  using Union::Union;
};

struct FUNCTIONARGS;
struct FOR_ITER_FARG;
struct functionArgs : Union<functionArgs, FUNCTIONARGS, FOR_ITER_FARG> {
  using Union::Union;
};

struct NOSUB;
struct SUBSCRIPT;
struct subscript : Union<subscript, NOSUB, SUBSCRIPT> {
  using Union::Union;
};

struct WITHIN;
struct TOP;
struct within : Union<within, WITHIN, TOP> {
  using Union::Union;
};

struct RCR;
struct RTS;
struct RIM;
struct ref_ : Union<ref_, RCR, RTS, RIM> {
  using Union::Union;
};

struct MSG;
struct NO_MSG;
struct msg : Union<msg, MSG, NO_MSG> {
  using Union::Union;
};

// ---- aliases ----------------------------------------------------------------------

using arrayDim = List<subscript>;
using annotation = List<elementArg>;
// (type path, dimensions written directly after the type name)
using typeSpec = std::pair<path, std::optional<arrayDim>>;

// ---- records ----------------------------------------------------------------------

struct namedArg {
  ident argName;
  exp argValue;
  QOR_FIELDS(namedArg, argName, argValue)
};

// (positional arguments, named arguments)
using positionalAndNamedArgs = std::pair<List<exp>, List<namedArg>>;

struct forIterator {
  std::string name;
  std::optional<exp> guardExp;
  std::optional<exp> range;
  QOR_FIELDS(forIterator, name, guardExp, range)
};
using forIterators = List<forIterator>;

struct modification {
  List<elementArg> elementArgLst;
  Absyn::eqMod eqMod;
  QOR_FIELDS(modification, elementArgLst, eqMod)
};

struct comment {
  std::optional<Absyn::annotation> annotation;
  std::optional<std::string> comment_;  // the description string
  QOR_FIELDS(comment, annotation, comment_)
  static constexpr std::string_view fieldLabels = "annotation, comment";
};

struct component {
  ident name;
  Absyn::arrayDim arrayDim;
  std::optional<Absyn::modification> modification;
  QOR_FIELDS(component, name, arrayDim, modification)
};

struct componentItem {
  Absyn::component component;
  std::optional<exp> condition;
  std::optional<Absyn::comment> comment;
  QOR_FIELDS(componentItem, component, condition, comment)
};

struct constrainClass {
  Absyn::elementSpec elementSpec;
  std::optional<Absyn::comment> comment;
  QOR_FIELDS(constrainClass, elementSpec, comment)
};

struct elementAttributes {
  bool flowPrefix = false;
  bool streamPrefix = false;
  Absyn::variability variability = Absyn::variability::VAR;
  Absyn::direction direction = Absyn::direction::BIDIR;
  Absyn::arrayDim arrayDim;
  QOR_FIELDS(elementAttributes, flowPrefix, streamPrefix, variability, direction, arrayDim)
};

struct enumLiteral {
  ident literal;
  std::optional<Absyn::comment> comment;
  QOR_FIELDS(enumLiteral, literal, comment)
};

struct externalDecl {
  std::optional<ident> funcName;
  std::optional<std::string> lang;
  std::optional<componentRef> output;
  List<exp> args;
  std::optional<Absyn::annotation> annotation;
  Absyn::info info;
  QOR_FIELDS(externalDecl, funcName, lang, output, args, annotation, info)
};

struct class_ {
  ident name;
  bool partial = false;
  bool final = false;
  bool encapsulated = false;
  Absyn::restriction restriction;
  classDef body;
  Absyn::info info;
  QOR_FIELDS(class_, name, partial, final, encapsulated, restriction, body, info)
};

struct program {
  List<class_> classes;
  within within_;
  double topLevelChangedTimestamp = 0.0;
  QOR_FIELDS(program, classes, within_, topLevelChangedTimestamp)
};

// ---- constructors -------------------------------------------------------------------

// Marks a constructor whose fields are printed with their labels (Absyn.RANGE {start = ...}).
#define QOR_NAMED_FIELDS static constexpr bool namedFields = true;

// path
struct QUALIFIED {
  ident name;
  Absyn::path path;
  QOR_FIELDS(QUALIFIED, name, path)
};
struct IDENT {
  ident name;
  QOR_FIELDS(IDENT, name)
};
struct FULLYQUALIFIED {
  Absyn::path path;
  QOR_FIELDS(FULLYQUALIFIED, path)
};

// functionRestriction
struct FR_NORMAL_FUNCTION {
  functionPurity purity;
  QOR_FIELDS(FR_NORMAL_FUNCTION, purity)
};
struct FR_OPERATOR_FUNCTION {
  QOR_FIELDS(FR_OPERATOR_FUNCTION)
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
  QOR_FIELDS(R_RECORD)
};
struct R_BLOCK {
  QOR_FIELDS(R_BLOCK)
};
struct R_CONNECTOR {
  QOR_FIELDS(R_CONNECTOR)
};
struct R_EXP_CONNECTOR {
  QOR_FIELDS(R_EXP_CONNECTOR)
};
struct R_TYPE {
  QOR_FIELDS(R_TYPE)
};
struct R_PACKAGE {
  QOR_FIELDS(R_PACKAGE)
};
struct R_FUNCTION {
  Absyn::functionRestriction functionRestriction;
  QOR_FIELDS(R_FUNCTION, functionRestriction)
};
struct R_OPERATOR {
  QOR_FIELDS(R_OPERATOR)
};
struct R_OPERATOR_RECORD {
  QOR_FIELDS(R_OPERATOR_RECORD)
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

// groupImport
struct GROUP_IMPORT_NAME {
  std::string name;
  QOR_FIELDS(GROUP_IMPORT_NAME, name)
};
struct GROUP_IMPORT_RENAME {
  std::string rename;
  std::string name;
  QOR_FIELDS(GROUP_IMPORT_RENAME, rename, name)
};

// import
struct NAMED_IMPORT {
  ident name;
  Absyn::path path;
  QOR_FIELDS(NAMED_IMPORT, name, path)
};
struct QUAL_IMPORT {
  Absyn::path path;
  QOR_FIELDS(QUAL_IMPORT, path)
};
struct UNQUAL_IMPORT {
  Absyn::path path;
  QOR_FIELDS(UNQUAL_IMPORT, path)
};
struct GROUP_IMPORT {
  Absyn::path prefix;
  List<groupImport> groups;
  QOR_FIELDS(GROUP_IMPORT, prefix, groups)
};

// algorithm
struct ALG_ASSIGN {
  exp target;
  exp expression;
  QOR_FIELDS(ALG_ASSIGN, target, expression)
};
struct ALG_IF {
  exp condition;
  List<algorithmItem> thenStatements;
  List<std::pair<exp, List<algorithmItem>>> elseIfBranches;
  List<algorithmItem> elseStatements;
  QOR_FIELDS(ALG_IF, condition, thenStatements, elseIfBranches, elseStatements)
};
struct ALG_FOR {
  forIterators loopIterators;
  List<algorithmItem> body;
  QOR_FIELDS(ALG_FOR, loopIterators, body)
};
struct ALG_WHILE {
  exp condition;
  List<algorithmItem> body;
  QOR_FIELDS(ALG_WHILE, condition, body)
};
struct ALG_WHEN_A {
  exp condition;
  List<algorithmItem> body;
  List<std::pair<exp, List<algorithmItem>>> elseWhenBranches;
  QOR_FIELDS(ALG_WHEN_A, condition, body, elseWhenBranches)
};
struct ALG_NORETCALL {
  componentRef callee;
  Absyn::functionArgs arguments;
  QOR_FIELDS(ALG_NORETCALL, callee, arguments)
};
struct ALG_RETURN {
  QOR_FIELDS(ALG_RETURN)
};
struct ALG_BREAK {
  QOR_FIELDS(ALG_BREAK)
};

// algorithmItem
struct ALGORITHMITEM {
  Absyn::algorithm statement;
  std::optional<Absyn::comment> comment;
  Absyn::info info;
  QOR_FIELDS(ALGORITHMITEM, statement, comment, info)
};
struct ALGORITHMITEMCOMMENT {
  std::string text;
  QOR_FIELDS(ALGORITHMITEMCOMMENT, text)
};

// classDef
struct PARTS {
  List<std::string> typeVars;
  List<classPart> classParts;
  std::optional<annotation> ann;
  std::optional<std::string> comment;
  QOR_FIELDS(PARTS, typeVars, classParts, ann, comment)
  QOR_NAMED_FIELDS
};
struct DERIVED {
  Absyn::typeSpec typeSpec;
  elementAttributes attributes;
  List<elementArg> arguments;
  std::optional<Absyn::comment> comment;
  QOR_FIELDS(DERIVED, typeSpec, attributes, arguments, comment)
};
struct ENUMERATION {
  enumDef enumLiterals;
  std::optional<Absyn::comment> comment;
  QOR_FIELDS(ENUMERATION, enumLiterals, comment)
};
struct OVERLOAD {
  List<Absyn::path> functionNames;
  std::optional<Absyn::comment> comment;
  QOR_FIELDS(OVERLOAD, functionNames, comment)
};
struct CLASS_EXTENDS {
  ident baseClassName;
  List<elementArg> modifications;
  std::optional<std::string> comment;
  List<classPart> parts;
  std::optional<annotation> ann;
  QOR_FIELDS(CLASS_EXTENDS, baseClassName, modifications, comment, parts, ann)
  QOR_NAMED_FIELDS
};
struct PDER {
  Absyn::path functionName;
  List<ident> vars;
  std::optional<Absyn::comment> comment;
  QOR_FIELDS(PDER, functionName, vars, comment)
};

// classPart
struct PUBLIC {
  List<elementItem> contents;
  Absyn::info info;
  QOR_FIELDS(PUBLIC, contents, info)
};
struct PROTECTED {
  List<elementItem> contents;
  Absyn::info info;
  QOR_FIELDS(PROTECTED, contents, info)
};
struct CONSTRAINTS {
  List<exp> contents;
  QOR_FIELDS(CONSTRAINTS, contents)
};
struct EQUATIONS {
  List<equationItem> contents;
  Absyn::info info;
  QOR_FIELDS(EQUATIONS, contents, info)
};
struct INITIALEQUATIONS {
  List<equationItem> contents;
  Absyn::info info;
  QOR_FIELDS(INITIALEQUATIONS, contents, info)
};
struct ALGORITHMS {
  List<algorithmItem> contents;
  Absyn::info info;
  QOR_FIELDS(ALGORITHMS, contents, info)
};
struct INITIALALGORITHMS {
  List<algorithmItem> contents;
  Absyn::info info;
  QOR_FIELDS(INITIALALGORITHMS, contents, info)
};
struct EXTERNAL {
  Absyn::externalDecl externalDecl;
  std::optional<Absyn::annotation> annotation;
  QOR_FIELDS(EXTERNAL, externalDecl, annotation)
};

// codeNode
struct C_TYPENAME {
  Absyn::path path;
  QOR_FIELDS(C_TYPENAME, path)
};
struct C_VARIABLENAME {
  Absyn::componentRef componentRef;
  QOR_FIELDS(C_VARIABLENAME, componentRef)
};
struct C_EXPRESSION {
  exp expression;
  QOR_FIELDS(C_EXPRESSION, expression)
};
struct C_MODIFICATION {
  Absyn::modification modification;
  QOR_FIELDS(C_MODIFICATION, modification)
};
struct C_STR_EXPRESSION {
  std::string text;
  QOR_FIELDS(C_STR_EXPRESSION, text)
};
struct C_STR_EQUATION {
  std::string text;
  QOR_FIELDS(C_STR_EQUATION, text)
};
struct C_STR_ELEMENT {
  std::string text;
  QOR_FIELDS(C_STR_ELEMENT, text)
};
struct C_STR_MODIFICATION {
  std::string text;
  QOR_FIELDS(C_STR_MODIFICATION, text)
};

// componentRef
struct CREF_FULLYQUALIFIED {
  Absyn::componentRef componentRef;
  QOR_FIELDS(CREF_FULLYQUALIFIED, componentRef)
};
struct CREF_QUAL {
  ident name;
  List<subscript> subscripts;
  Absyn::componentRef componentRef;
  QOR_FIELDS(CREF_QUAL, name, subscripts, componentRef)
};
struct CREF_IDENT {
  ident name;
  List<subscript> subscripts;
  QOR_FIELDS(CREF_IDENT, name, subscripts)
};
struct WILD {
  QOR_FIELDS(WILD)
};
struct ALLWILD {
  QOR_FIELDS(ALLWILD)
};

// element
struct ELEMENT {
  bool final = false;
  std::optional<Absyn::redeclare> redeclare;
  Absyn::innerOuter innerOuter = Absyn::innerOuter::NOT_INNER_OUTER;
  elementSpec specification;
  Absyn::info info;
  std::optional<Absyn::constrainClass> constrainClass;
  QOR_FIELDS(ELEMENT, final, redeclare, innerOuter, specification, info, constrainClass)
  QOR_NAMED_FIELDS
};
struct DEFINEUNIT {
  ident name;
  List<namedArg> args;
  QOR_FIELDS(DEFINEUNIT, name, args)
};
struct TEXT {
  std::optional<ident> optName;
  std::string string;
  Absyn::info info;
  QOR_FIELDS(TEXT, optName, string, info)
};

// elementArg
struct MODIFICATION {
  bool final = false;
  Absyn::each each = Absyn::each::NON_EACH;
  Absyn::path path;
  std::optional<Absyn::modification> modification;
  std::optional<std::string> comment;
  Absyn::info info;
  QOR_FIELDS(MODIFICATION, final, each, path, modification, comment, info)
  QOR_NAMED_FIELDS
};
struct REDECLARATION {
  bool final = false;
  Absyn::redeclare redeclare = Absyn::redeclare::REDECLARE;
  Absyn::each each = Absyn::each::NON_EACH;
  Absyn::elementSpec elementSpec;
  std::optional<Absyn::constrainClass> constrainClass;
  Absyn::info info;
  QOR_FIELDS(REDECLARATION, final, redeclare, each, elementSpec, constrainClass, info)
  QOR_NAMED_FIELDS
};

// elementItem
struct ELEMENTITEM {
  Absyn::element element;
  QOR_FIELDS(ELEMENTITEM, element)
};
struct LEXER_COMMENT {
  std::string text;
  QOR_FIELDS(LEXER_COMMENT, text)
};

// elementSpec
struct CLASSDEF {
  bool replaceable = false;
  Absyn::class_ class_;
  QOR_FIELDS(CLASSDEF, replaceable, class_)
};
struct EXTENDS {
  Absyn::path path;
  List<Absyn::elementArg> elementArg;
  std::optional<annotation> annotationOpt;
  QOR_FIELDS(EXTENDS, path, elementArg, annotationOpt)
};
struct IMPORT {
  Absyn::import import_;
  std::optional<Absyn::comment> comment;
  Absyn::info info;
  QOR_FIELDS(IMPORT, import_, comment, info)
};
struct COMPONENTS {
  elementAttributes attributes;
  Absyn::typeSpec typeSpec;
  List<componentItem> components;
  QOR_FIELDS(COMPONENTS, attributes, typeSpec, components)
};

// enumDef
struct ENUMLITERALS {
  List<enumLiteral> literals;
  QOR_FIELDS(ENUMLITERALS, literals)
};
struct ENUM_COLON {
  QOR_FIELDS(ENUM_COLON)
};

// eqMod
struct NOMOD {
  QOR_FIELDS(NOMOD)
};
struct EQMOD {
  Absyn::exp exp;
  Absyn::info info;
  QOR_FIELDS(EQMOD, exp, info)
};

// equation
struct EQ_IF {
  exp condition;
  List<equationItem> thenEquations;
  List<std::pair<exp, List<equationItem>>> elseIfBranches;
  List<equationItem> elseEquations;
  QOR_FIELDS(EQ_IF, condition, thenEquations, elseIfBranches, elseEquations)
};
struct EQ_EQUALS {
  exp left;
  exp right;
  QOR_FIELDS(EQ_EQUALS, left, right)
};
struct EQ_CONNECT {
  componentRef connectorA;
  componentRef connectorB;
  QOR_FIELDS(EQ_CONNECT, connectorA, connectorB)
};
struct EQ_FOR {
  forIterators loopIterators;
  List<equationItem> body;
  QOR_FIELDS(EQ_FOR, loopIterators, body)
};
struct EQ_WHEN_E {
  exp condition;
  List<equationItem> body;
  List<std::pair<exp, List<equationItem>>> elseWhenBranches;
  QOR_FIELDS(EQ_WHEN_E, condition, body, elseWhenBranches)
};
struct EQ_NORETCALL {
  componentRef callee;
  Absyn::functionArgs arguments;
  QOR_FIELDS(EQ_NORETCALL, callee, arguments)
};

// equationItem
struct EQUATIONITEM {
  Absyn::equation equation;
  std::optional<Absyn::comment> comment;
  Absyn::info info;
  QOR_FIELDS(EQUATIONITEM, equation, comment, info)
};
struct EQUATIONITEMCOMMENT {
  std::string text;
  QOR_FIELDS(EQUATIONITEMCOMMENT, text)
};

// exp
struct INTEGER {
  std::int64_t value;
  QOR_FIELDS(INTEGER, value)
};
struct REAL {
  std::string value;
  QOR_FIELDS(REAL, value)
};  // the literal's text
struct CREF {
  Absyn::componentRef componentRef;
  QOR_FIELDS(CREF, componentRef)
};
struct STRING {
  std::string value;
  QOR_FIELDS(STRING, value)
};  // escapes kept as written
struct BOOL {
  bool value;
  QOR_FIELDS(BOOL, value)
};
struct TERNARY_UNKNOWN {
  QOR_FIELDS(TERNARY_UNKNOWN)
};
struct BINARY {
  exp left;
  operator_ op;
  exp right;
  QOR_FIELDS(BINARY, left, op, right)
};
struct UNARY {
  operator_ op;
  exp operand;
  QOR_FIELDS(UNARY, op, operand)
};
struct LBINARY {
  exp left;
  operator_ op;
  exp right;
  QOR_FIELDS(LBINARY, left, op, right)
};
struct LUNARY {
  operator_ op;
  exp operand;
  QOR_FIELDS(LUNARY, op, operand)
};
struct RELATION {
  exp left;
  operator_ op;
  exp right;
  QOR_FIELDS(RELATION, left, op, right)
};
struct IFEXP {
  exp condition;
  exp thenValue;
  exp elseValue;
  List<std::pair<exp, exp>> elseIfBranches;
  QOR_FIELDS(IFEXP, condition, thenValue, elseValue, elseIfBranches)
};
struct CALL {
  componentRef callee;
  functionArgs arguments;
  QOR_FIELDS(CALL, callee, arguments)
};
struct PARTEVALFUNCTION {
  componentRef callee;
  functionArgs arguments;
  QOR_FIELDS(PARTEVALFUNCTION, callee, arguments)
};
struct ARRAY {
  List<exp> elements;
  QOR_FIELDS(ARRAY, elements)
};
struct MATRIX {
  List<List<exp>> rows;
  QOR_FIELDS(MATRIX, rows)
};
struct RANGE {
  exp start;
  std::optional<exp> step;
  exp stop;
  QOR_FIELDS(RANGE, start, step, stop)
  QOR_NAMED_FIELDS
};
struct TUPLE {
  List<exp> elements;
  QOR_FIELDS(TUPLE, elements)
};
struct END {
  QOR_FIELDS(END)
};
struct CODE {
  codeNode code;
  QOR_FIELDS(CODE, code)
};

// functionArgs
struct FUNCTIONARGS {
  positionalAndNamedArgs arguments;
  QOR_FIELDS(FUNCTIONARGS, arguments)
};
struct FOR_ITER_FARG {
  exp expression;
  reductionIterType iterationKind;
  forIterators iterators;
  QOR_FIELDS(FOR_ITER_FARG, expression, iterationKind, iterators)
};

// subscript
struct NOSUB {
  QOR_FIELDS(NOSUB)
};
struct SUBSCRIPT {
  exp subscript;
  QOR_FIELDS(SUBSCRIPT, subscript)
};

// within
struct WITHIN {
  Absyn::path path;
  QOR_FIELDS(WITHIN, path)
};
struct TOP {
  QOR_FIELDS(TOP)
};

// ref_
struct RCR {
  Absyn::componentRef componentRef;
  QOR_FIELDS(RCR, componentRef)
};
struct RTS {
  Absyn::typeSpec typeSpec;
  QOR_FIELDS(RTS, typeSpec)
};
struct RIM {
  Absyn::import import_;
  QOR_FIELDS(RIM, import_)
};

// msg
struct MSG {
  Absyn::info info;
  QOR_FIELDS(MSG, info)
};
struct NO_MSG {
  QOR_FIELDS(NO_MSG)
};

#undef QOR_NAMED_FIELDS

// ---- module values ------------------------------------------------------------------

// The empty program: no classes, TOP, time stamp 0.0.
const program& emptyProgram();

// Constructor index of a variant value (declaration order, from 0).
template <class U>
requires requires { U::isUnionType; }
int to_int(const U& v) { return v.index(); }

// ---- derived operations -----------------------------------------------------------

#define QOR_ABSYN_OPS(T)                               \
  void pp_##T(PrettyFormat::Formatter& f, const T& v); \
  std::string show_##T(const T& v);                    \
  bool equal_##T(const T& a, const T& b);              \
  int compare_##T(const T& a, const T& b);

QOR_ABSYN_OPS(redeclare)
QOR_ABSYN_OPS(flowStream)
QOR_ABSYN_OPS(each)
QOR_ABSYN_OPS(lineEnding)
QOR_ABSYN_OPS(fileInfo)
QOR_ABSYN_OPS(info)
QOR_ABSYN_OPS(ident)
QOR_ABSYN_OPS(reductionIterType)
QOR_ABSYN_OPS(innerOuter)
QOR_ABSYN_OPS(path)
QOR_ABSYN_OPS(operator_)
QOR_ABSYN_OPS(direction)
QOR_ABSYN_OPS(variability)
QOR_ABSYN_OPS(functionPurity)
QOR_ABSYN_OPS(functionRestriction)
QOR_ABSYN_OPS(restriction)
QOR_ABSYN_OPS(groupImport)
QOR_ABSYN_OPS(import)
QOR_ABSYN_OPS(algorithm)
QOR_ABSYN_OPS(algorithmItem)
QOR_ABSYN_OPS(annotation)
QOR_ABSYN_OPS(arrayDim)
QOR_ABSYN_OPS(classDef)
QOR_ABSYN_OPS(classPart)
QOR_ABSYN_OPS(class_)
QOR_ABSYN_OPS(codeNode)
QOR_ABSYN_OPS(comment)
QOR_ABSYN_OPS(component)
QOR_ABSYN_OPS(componentItem)
QOR_ABSYN_OPS(componentRef)
QOR_ABSYN_OPS(constrainClass)
QOR_ABSYN_OPS(element)
QOR_ABSYN_OPS(elementArg)
QOR_ABSYN_OPS(elementAttributes)
QOR_ABSYN_OPS(elementItem)
QOR_ABSYN_OPS(elementSpec)
QOR_ABSYN_OPS(enumDef)
QOR_ABSYN_OPS(enumLiteral)
QOR_ABSYN_OPS(eqMod)
QOR_ABSYN_OPS(equation)
QOR_ABSYN_OPS(equationItem)
QOR_ABSYN_OPS(exp)
QOR_ABSYN_OPS(externalDecl)
QOR_ABSYN_OPS(forIterator)
QOR_ABSYN_OPS(forIterators)
QOR_ABSYN_OPS(positionalAndNamedArgs)
QOR_ABSYN_OPS(functionArgs)
QOR_ABSYN_OPS(modification)
QOR_ABSYN_OPS(namedArg)
QOR_ABSYN_OPS(subscript)
QOR_ABSYN_OPS(typeSpec)
QOR_ABSYN_OPS(ref_)
QOR_ABSYN_OPS(within)
QOR_ABSYN_OPS(program)
QOR_ABSYN_OPS(msg)

#undef QOR_ABSYN_OPS

// Hooks through which the generic derived operations of other modules reach
// the operations above (so a type that embeds abstract syntax prints and
// compares its Absyn fields exactly as Absyn does).
#define QOR_ABSYN_HOOKS(T)                                                    \
  inline void qorPp(PrettyFormat::Formatter& f, const T& v) { pp_##T(f, v); } \
  inline bool qorEqual(const T& a, const T& b) { return equal_##T(a, b); }    \
  inline int qorCompare(const T& a, const T& b) { return compare_##T(a, b); }

QOR_ABSYN_HOOKS(redeclare)
QOR_ABSYN_HOOKS(flowStream)
QOR_ABSYN_HOOKS(each)
QOR_ABSYN_HOOKS(lineEnding)
QOR_ABSYN_HOOKS(reductionIterType)
QOR_ABSYN_HOOKS(innerOuter)
QOR_ABSYN_HOOKS(operator_)
QOR_ABSYN_HOOKS(direction)
QOR_ABSYN_HOOKS(variability)
QOR_ABSYN_HOOKS(functionPurity)
QOR_ABSYN_HOOKS(fileInfo)
QOR_ABSYN_HOOKS(info)
QOR_ABSYN_HOOKS(path)
QOR_ABSYN_HOOKS(functionRestriction)
QOR_ABSYN_HOOKS(restriction)
QOR_ABSYN_HOOKS(groupImport)
QOR_ABSYN_HOOKS(import)
QOR_ABSYN_HOOKS(algorithm)
QOR_ABSYN_HOOKS(algorithmItem)
QOR_ABSYN_HOOKS(classDef)
QOR_ABSYN_HOOKS(classPart)
QOR_ABSYN_HOOKS(class_)
QOR_ABSYN_HOOKS(codeNode)
QOR_ABSYN_HOOKS(comment)
QOR_ABSYN_HOOKS(component)
QOR_ABSYN_HOOKS(componentItem)
QOR_ABSYN_HOOKS(componentRef)
QOR_ABSYN_HOOKS(constrainClass)
QOR_ABSYN_HOOKS(element)
QOR_ABSYN_HOOKS(elementArg)
QOR_ABSYN_HOOKS(elementAttributes)
QOR_ABSYN_HOOKS(elementItem)
QOR_ABSYN_HOOKS(elementSpec)
QOR_ABSYN_HOOKS(enumDef)
QOR_ABSYN_HOOKS(enumLiteral)
QOR_ABSYN_HOOKS(eqMod)
QOR_ABSYN_HOOKS(equation)
QOR_ABSYN_HOOKS(equationItem)
QOR_ABSYN_HOOKS(exp)
QOR_ABSYN_HOOKS(externalDecl)
QOR_ABSYN_HOOKS(forIterator)
QOR_ABSYN_HOOKS(functionArgs)
QOR_ABSYN_HOOKS(modification)
QOR_ABSYN_HOOKS(namedArg)
QOR_ABSYN_HOOKS(subscript)
QOR_ABSYN_HOOKS(ref_)
QOR_ABSYN_HOOKS(within)
QOR_ABSYN_HOOKS(program)
QOR_ABSYN_HOOKS(msg)

#undef QOR_ABSYN_HOOKS

// ---- constructor matchers ---------------------------------------------------------
// Each returns the constructor's fields when the value was built with that
// constructor, nothing otherwise. The single-form records always match.

std::tuple<std::string, std::optional<exp>, std::optional<exp>> match_ITERATOR(const forIterator& v);
std::optional<std::tuple<List<exp>, List<namedArg>>> match_FUNCTIONARGS(const functionArgs& v);
std::optional<componentRef> match_CREF(const exp& v);
bool match_TOP(const within& v);
std::tuple<bool, bool, variability, direction, arrayDim> match_ATTR(const elementAttributes& v);
std::optional<std::tuple<exp, exp, exp, List<std::pair<exp, exp>>>> match_IFEXP(const exp& v);
std::optional<std::tuple<List<std::string>, List<classPart>, std::optional<annotation>, std::optional<std::string>>>
match_PARTS(const classDef& v);
bool match_DISCRETE(variability v);
std::optional<List<exp>> match_ARRAY(const exp& v);
std::tuple<component, std::optional<exp>, std::optional<comment>> match_COMPONENTITEM(const componentItem& v);
std::optional<bool> match_BOOL(const exp& v);
std::optional<List<exp>> match_TUPLE(const exp& v);
std::optional<std::tuple<exp, List<equationItem>, List<std::pair<exp, List<equationItem>>>>> match_EQ_WHEN_E(
    const equation& v);
std::optional<path> match_WITHIN(const within& v);
std::optional<std::tuple<elementAttributes, typeSpec, List<componentItem>>> match_COMPONENTS(const elementSpec& v);
std::optional<std::tuple<List<equationItem>, info>> match_EQUATIONS(const classPart& v);
std::optional<std::tuple<enumDef, std::optional<comment>>> match_ENUMERATION(const classDef& v);
std::tuple<ident, arrayDim, std::optional<modification>> match_COMPONENT(const component& v);
std::optional<std::tuple<componentRef, functionArgs>> match_CALL(const exp& v);
std::optional<std::tuple<ident, List<subscript>>> match_CREF_IDENT(const componentRef& v);
std::optional<std::tuple<equation, std::optional<comment>, info>> match_EQUATIONITEM(const equationItem& v);
std::optional<std::tuple<exp, info>> match_EQMOD(const eqMod& v);
std::optional<componentRef> match_CREF_FULLYQUALIFIED(const componentRef& v);
std::optional<path> match_FULLYQUALIFIED(const path& v);
std::optional<ident> match_IDENT(const path& v);
std::optional<std::tuple<path, List<elementArg>, std::optional<annotation>>> match_EXTENDS(const elementSpec& v);
std::optional<std::tuple<bool, each, path, std::optional<modification>, std::optional<std::string>, info>>
match_MODIFICATION(const elementArg& v);
std::optional<std::tuple<typeSpec, elementAttributes, List<elementArg>, std::optional<comment>>> match_DERIVED(
    const classDef& v);
std::optional<std::string> match_STRING(const exp& v);
std::optional<std::tuple<bool, std::optional<redeclare>, innerOuter, elementSpec, info, std::optional<constrainClass>>>
match_ELEMENT(const element& v);

}  // namespace Absyn
