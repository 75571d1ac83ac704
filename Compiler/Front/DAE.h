#pragma once
// DAE: the flat differential-algebraic system that instantiation produces and
// every later stage reads: names, types, expressions, component references,
// statements, equations and elements, functions, external declarations and
// modifications. Immutable values: union types are shared handles, records are
// plain structs, lists are persistent cons lists.
//
// Every type T has four derived operations: pp_T (constructor form into a
// pretty-printing formatter, names prefixed "DAE."), show_T (the same text as a
// string, margin 78, maximum indentation 68), equal_T (structural equality; a
// NaN real equals nothing, itself included) and compare_T (total order, -1/0/1:
// constructors by declaration order, then the fields; a NaN real compares 0
// with another NaN and sorts first). Since NaN makes equal_T false where
// compare_T gives 0, never use compare_T(a, b) == 0 as equality.
//
// The printers of external declarations, derivative mappings, function
// definitions and functions have no equality or order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "Back/UInt64Zo.h"
#include "Front/Absyn.h"
#include "Front/ClassInf.h"
#include "Front/SCodeDerived.h"
#include "Front/Values.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace PrettyFormat {
class Formatter;
}

namespace DAE {

// ---- enumerations (constructors in declaration order) -------------------------

enum class inlineType {
  BUILTIN_INLINE,
  AUTOMATIC_INLINE,
  NORM_INLINE,
  AFTER_INDEX_RED_INLINE,
  LATE_INLINE,
  AUTOMATIC_LATE_INLINE,
  NO_INLINE
};
enum class codeType { C_EXPRESSION, C_TYPENAME, C_VARIABLENAME, C_VARIABLENAMES };
enum class const_ { C_CONST, C_PARAM, C_VAR, C_UNKNOWN };
enum class bindingSource { BINDING_FROM_DEFAULT_VALUE, BINDING_FROM_START_VALUE };
enum class stateSelect { NEVER, AVOID, DEFAULT, PREFER, ALWAYS };
enum class uncertainty { GIVEN, SOUGHT, REFINE };
enum class ternary_unary { TNOT };
enum class ternary_binary { TAND, TOR };
enum class ternary_relation { TLESS, TLESSEQ, TGREATER, TGREATEREQ, TEQUAL, TNEQUAL };

std::string_view qorEnumName(inlineType v);
std::string_view qorEnumName(codeType v);
std::string_view qorEnumName(const_ v);
std::string_view qorEnumName(bindingSource v);
std::string_view qorEnumName(stateSelect v);
std::string_view qorEnumName(uncertainty v);
std::string_view qorEnumName(ternary_unary v);
std::string_view qorEnumName(ternary_binary v);
std::string_view qorEnumName(ternary_relation v);

// ---- aliases ----------------------------------------------------------------------

using ident = std::string;
using avlKey = Absyn::path;
// Absent: unknown.
using ternary = std::optional<bool>;
// The paths of the classes a type was made from.
using typeSource = List<Absyn::path>;
using equalityConstraint = std::optional<std::tuple<Absyn::path, std::int64_t, inlineType>>;

// ---- union types declared before their constructors ---------------------------

struct NO_TAIL;
struct TAIL;
struct tailCall : Union<tailCall, NO_TAIL, TAIL> {
  using Union::Union;
};

struct FUNCTION_NOT_BUILTIN;
struct FUNCTION_BUILTIN;
struct FUNCTION_BUILTIN_PTR;
struct functionBuiltin : Union<functionBuiltin, FUNCTION_NOT_BUILTIN, FUNCTION_BUILTIN, FUNCTION_BUILTIN_PTR> {
  using Union::Union;
};

struct INPUT;
struct OUTPUT;
struct NEITHER;
struct direction : Union<direction, INPUT, OUTPUT, NEITHER> {
  using Union::Union;
};

struct UNBOUND;
struct EQBOUND;
struct VALBOUND;
struct binding : Union<binding, UNBOUND, EQBOUND, VALBOUND> {
  using Union::Union;
};

struct INFERRED_CLOCK;
struct INTEGER_CLOCK;
struct REAL_CLOCK;
struct BOOLEAN_CLOCK;
struct SOLVER_CLOCK;
struct clockKind : Union<clockKind, INFERRED_CLOCK, INTEGER_CLOCK, REAL_CLOCK, BOOLEAN_CLOCK, SOLVER_CLOCK> {
  using Union::Union;
};

struct CREF_IDENT;
struct CREF_QUAL;
struct CREF_ITER;
struct WILD;
struct componentRef : Union<componentRef, CREF_IDENT, CREF_QUAL, CREF_ITER, WILD> {
  using Union::Union;
};

struct DIM_INTEGER;
struct DIM_BOOLEAN;
struct DIM_TERNARY;
struct DIM_ENUM;
struct DIM_EXP;
struct DIM_UNKNOWN;
struct dimension : Union<dimension, DIM_INTEGER, DIM_BOOLEAN, DIM_TERNARY, DIM_ENUM, DIM_EXP, DIM_UNKNOWN> {
  using Union::Union;
};

struct ICONST;
struct RCONST;
struct SCONST;
struct BCONST;
struct TCONST;
struct CLKCONST;
struct ENUM_LITERAL;
struct CREF;
struct EXP_REF;
struct BINARY;
struct UNARY;
struct LBINARY;
struct LUNARY;
struct TBINARY;
struct TUNARY;
struct TRELATION;
struct RELATION;
struct IFEXP;
struct CALL;
struct RECORD;
struct PARTEVALFUNCTION;
struct ARRAY;
struct MATRIX;
struct RANGE;
struct TUPLE;
struct CAST;
struct ASUB;
struct TSUB;
struct SIZE;
struct CODE;
struct EMPTY;
struct REDUCTION;
struct NOEVENT;
struct BOX;
struct UNBOX;
struct exp : Union<exp, ICONST, RCONST, SCONST, BCONST, TCONST, CLKCONST, ENUM_LITERAL, CREF, EXP_REF, BINARY, UNARY,
                   LBINARY, LUNARY, TBINARY, TUNARY, TRELATION, RELATION, IFEXP, CALL, RECORD, PARTEVALFUNCTION, ARRAY,
                   MATRIX, RANGE, TUPLE, CAST, ASUB, TSUB, SIZE, CODE, EMPTY, REDUCTION, NOEVENT, BOX, UNBOX> {
  using Union::Union;
};

struct ADD;
struct SUB;
struct MUL;
struct DIV;
struct POW;
struct UMINUS;
struct UMINUS_ARR;
struct ADD_ARR;
struct SUB_ARR;
struct MUL_ARR;
struct DIV_ARR;
struct MUL_ARRAY_SCALAR;
struct ADD_ARRAY_SCALAR;
struct SUB_SCALAR_ARRAY;
struct MUL_SCALAR_PRODUCT;
struct MUL_MATRIX_PRODUCT;
struct DIV_ARRAY_SCALAR;
struct DIV_SCALAR_ARRAY;
struct POW_ARRAY_SCALAR;
struct POW_SCALAR_ARRAY;
struct POW_ARR;
struct POW_ARR2;
struct AND;
struct OR;
struct NOT;
struct LESS;
struct LESSEQ;
struct GREATER;
struct GREATEREQ;
struct EQUAL;
struct NEQUAL;
// DAE.operator: every constructor holds the type of its operation.
struct operator_ : Union<operator_, ADD, SUB, MUL, DIV, POW, UMINUS, UMINUS_ARR, ADD_ARR, SUB_ARR, MUL_ARR, DIV_ARR,
                         MUL_ARRAY_SCALAR, ADD_ARRAY_SCALAR, SUB_SCALAR_ARRAY, MUL_SCALAR_PRODUCT, MUL_MATRIX_PRODUCT,
                         DIV_ARRAY_SCALAR, DIV_SCALAR_ARRAY, POW_ARRAY_SCALAR, POW_SCALAR_ARRAY, POW_ARR, POW_ARR2, AND,
                         OR, NOT, LESS, LESSEQ, GREATER, GREATEREQ, EQUAL, NEQUAL> {
  using Union::Union;
};

struct T_INTEGER;
struct T_REAL;
struct T_STRING;
struct T_BOOL;
struct T_TERNARY;
struct T_CLOCK;
struct T_ENUMERATION;
struct T_ARRAY;
struct T_NORETCALL;
struct T_UNKNOWN;
struct T_COMPLEX;
struct T_SUBTYPE_BASIC;
struct T_FUNCTION;
struct T_FUNCTION_REFERENCE_VAR;
struct T_FUNCTION_REFERENCE_FUNC;
struct T_TUPLE;
struct T_CODE;
struct T_ANYTYPE;
struct T_METABOXED;
struct T_METATYPE;
struct type_ : Union<type_, T_INTEGER, T_REAL, T_STRING, T_BOOL, T_TERNARY, T_CLOCK, T_ENUMERATION, T_ARRAY,
                     T_NORETCALL, T_UNKNOWN, T_COMPLEX, T_SUBTYPE_BASIC, T_FUNCTION, T_FUNCTION_REFERENCE_VAR,
                     T_FUNCTION_REFERENCE_FUNC, T_TUPLE, T_CODE, T_ANYTYPE, T_METABOXED, T_METATYPE> {
  using Union::Union;
};

struct WHOLEDIM;
struct SLICE;
struct INDEX;
struct WHOLE_NONEXP;
struct subscript : Union<subscript, WHOLEDIM, SLICE, INDEX, WHOLE_NONEXP> {
  using Union::Union;
};

struct STMT_ASSIGN;
struct STMT_TUPLE_ASSIGN;
struct STMT_ASSIGN_ARR;
struct STMT_IF;
struct STMT_FOR;
struct STMT_WHILE;
struct STMT_WHEN;
struct STMT_ASSERT;
struct STMT_TERMINATE;
struct STMT_REINIT;
struct STMT_NORETCALL;
struct STMT_RETURN;
struct STMT_BREAK;
struct statement : Union<statement, STMT_ASSIGN, STMT_TUPLE_ASSIGN, STMT_ASSIGN_ARR, STMT_IF, STMT_FOR, STMT_WHILE,
                         STMT_WHEN, STMT_ASSERT, STMT_TERMINATE, STMT_REINIT, STMT_NORETCALL, STMT_RETURN, STMT_BREAK> {
  using Union::Union;
};

struct NOELSE;
struct ELSEIF;
struct ELSE;
struct else_ : Union<else_, NOELSE, ELSEIF, ELSE> {
  using Union::Union;
};

struct VAR;
struct DEFINE;
struct INITIALDEFINE;
struct EQUATION;
struct EQUEQUATION;
struct ARRAY_EQUATION;
struct INITIAL_ARRAY_EQUATION;
struct COMPLEX_EQUATION;
struct INITIAL_COMPLEX_EQUATION;
struct WHEN_EQUATION;
struct IF_EQUATION;
struct INITIAL_IF_EQUATION;
struct INITIALEQUATION;
struct ALGORITHM;
struct INITIALALGORITHM;
struct COMP;
struct EXTOBJECTCLASS;
struct ASSERT;
struct TERMINATE;
struct REINIT;
struct NORETCALL;
struct INITIAL_NORETCALL;
struct element : Union<element, VAR, DEFINE, INITIALDEFINE, EQUATION, EQUEQUATION, ARRAY_EQUATION,
                       INITIAL_ARRAY_EQUATION, COMPLEX_EQUATION, INITIAL_COMPLEX_EQUATION, WHEN_EQUATION, IF_EQUATION,
                       INITIAL_IF_EQUATION, INITIALEQUATION, ALGORITHM, INITIALALGORITHM, COMP, EXTOBJECTCLASS, ASSERT,
                       TERMINATE, REINIT, NORETCALL, INITIAL_NORETCALL> {
  using Union::Union;
};

struct EXTARG_BCONST;
struct EXTARG_TCONST;
struct EXTARG_ICONST;
struct EXTARG_ENUM_LITERAL;
struct EXTARG_RCONST;
struct EXTARG_SCONST;
struct extArgConst : Union<extArgConst, EXTARG_BCONST, EXTARG_TCONST, EXTARG_ICONST, EXTARG_ENUM_LITERAL, EXTARG_RCONST,
                           EXTARG_SCONST> {
  using Union::Union;
};

struct EXTARG_NULLPTR;
struct EXTARG_CREF;
struct EXTARG_CONST;
struct EXTARG_SIZE;
struct extArg : Union<extArg, EXTARG_NULLPTR, EXTARG_CREF, EXTARG_CONST, EXTARG_SIZE> {
  using Union::Union;
};

struct ZERO_DERIVATIVE;
struct NO_DERIVATIVE;
struct derivativeCond : Union<derivativeCond, ZERO_DERIVATIVE, NO_DERIVATIVE> {
  using Union::Union;
};

struct FUNCTION_DEF;
struct FUNCTION_EXT;
struct FUNCTION_DER_MAPPER;
struct functionDefinition : Union<functionDefinition, FUNCTION_DEF, FUNCTION_EXT, FUNCTION_DER_MAPPER> {
  using Union::Union;
};

struct FUNCTION;
struct RECORD_CONSTRUCTOR;
struct PARTIAL_DERIVATIVE;
struct function_ : Union<function_, FUNCTION, RECORD_CONSTRUCTOR, PARTIAL_DERIVATIVE> {
  using Union::Union;
};

struct SINGLE_CONST;
struct TUPLE_CONST;
struct tupleConst : Union<tupleConst, SINGLE_CONST, TUPLE_CONST> {
  using Union::Union;
};

struct PROP;
struct PROP_TUPLE;
struct properties : Union<properties, PROP, PROP_TUPLE> {
  using Union::Union;
};

struct TYPED;
struct UNTYPED;
struct eqMod : Union<eqMod, TYPED, UNTYPED> {
  using Union::Union;
};

struct MOD;
struct REDECL;
struct NOMOD;
struct mod_ : Union<mod_, MOD, REDECL, NOMOD> {
  using Union::Union;
};

// A record that holds itself (an integrated call's attributes, the next
// elsewhen branch) holds it through a shared box.
template <class T>
struct Box : Union<Box<T>, T> {
  using Union<Box<T>, T>::Union;
  const T& operator*() const { return this->template as<T>(); }
  const T* operator->() const { return &this->template as<T>(); }
};

using dimensions = List<dimension>;
using subscripts = List<subscript>;

// ---- constructors the records below start from ------------------------------------

struct NO_TAIL {
  QOR_FIELDS(NO_TAIL)
};
struct TAIL {
  List<std::string> vars;
  QOR_FIELDS(TAIL, vars)
};

struct FUNCTION_NOT_BUILTIN {
  QOR_FIELDS(FUNCTION_NOT_BUILTIN)
};
struct FUNCTION_BUILTIN {
  std::optional<std::string> name;
  QOR_FIELDS(FUNCTION_BUILTIN, name)
};
struct FUNCTION_BUILTIN_PTR {
  QOR_FIELDS(FUNCTION_BUILTIN_PTR)
};

struct INPUT {
  std::optional<std::int64_t> index;
  QOR_FIELDS(INPUT, index)
};
struct OUTPUT {
  std::optional<std::int64_t> index;
  QOR_FIELDS(OUTPUT, index)
};
struct NEITHER {
  QOR_FIELDS(NEITHER)
};

struct UNBOUND {
  QOR_FIELDS(UNBOUND)
};
struct EQBOUND {
  exp exp_;
  std::optional<Values::value> evaluatedExp;
  const_ constant_;
  bindingSource source;
  QOR_FIELDS(EQBOUND, exp_, evaluatedExp, constant_, source)
};
struct VALBOUND {
  Values::value valBound;
  bindingSource source;
  QOR_FIELDS(VALBOUND, valBound, source)
};

// ---- records ------------------------------------------------------------------

struct functionAttributes {
  inlineType inline_ = inlineType::NORM_INLINE;
  bool isOsmarionPure = false;
  bool isImpure = false;
  bool isExternal = false;
  bool isFunctionPointer = false;
  bool isAccessingFunction = false;
  functionBuiltin is_builtin = FUNCTION_NOT_BUILTIN{};
  static constexpr std::string_view fieldLabels =
      "inline, isOsmarionPure, isImpure, isExternal, isFunctionPointer, isAccessingFunction, is_builtin";
  QOR_FIELDS(functionAttributes, inline_, isOsmarionPure, isImpure, isExternal, isFunctionPointer, isAccessingFunction,
             is_builtin)
};

struct attributes {
  SCode::connectorType connectorType = SCode::connectorType::NON_CONNECTOR;
  Absyn::variability variability = Absyn::variability::VAR;
  DAE::direction direction = NEITHER{};
  Absyn::innerOuter innerOuter = Absyn::innerOuter::NOT_INNER_OUTER;
  SCode::visibility visibility = SCode::visibility::PUBLIC;
  QOR_FIELDS(attributes, connectorType, variability, direction, innerOuter, visibility)
};

struct algorithm {
  List<statement> statementLst;
  QOR_FIELDS(algorithm, statementLst)
};

struct callAttributes;
// The differentiated call of a derivative call: function, arguments, their
// call attributes, (derivative, reference) pairs, a flag of the differentiation.
using integratedCall =
    std::tuple<Absyn::path, List<exp>, Box<callAttributes>, List<std::pair<exp, componentRef>>, bool>;

struct callAttributes {
  type_ ty;
  bool tuple_ = false;
  bool builtin = false;
  bool isExternal = false;
  bool isImpure = false;
  bool isFunctionPointerCall = false;
  DAE::inlineType inlineType = DAE::inlineType::NO_INLINE;
  DAE::tailCall tailCall = NO_TAIL{};
  std::optional<exp> accessedValue;
  std::optional<DAE::integratedCall> integratedCall;
  QOR_FIELDS(callAttributes, ty, tuple_, builtin, isExternal, isImpure, isFunctionPointerCall, inlineType, tailCall,
             accessedValue, integratedCall)
};

struct expression_ref {
  exp exp_;
  ident ident_;
  type_ ty;
  static constexpr std::string_view fieldLabels = "exp, ident, ty";
  QOR_FIELDS(expression_ref, exp_, ident_, ty)
};

struct funcArg {
  std::string name;
  type_ ty;
  DAE::const_ const_ = DAE::const_::C_VAR;
  std::optional<exp> defaultBinding;
  static constexpr std::string_view fieldLabels = "name, ty, const, defaultBinding";
  QOR_FIELDS(funcArg, name, ty, const_, defaultBinding)
};

// DAE.var (its one alternative is called TYPES_VAR).
struct var {
  ident name;
  DAE::attributes attributes;
  type_ ty;
  DAE::binding binding = UNBOUND{};
  std::optional<DAE::const_> constOfForIteratorRange;
  QOR_FIELDS(var, name, attributes, ty, binding, constOfForIteratorRange)
};

struct function_type {
  List<funcArg> arguments;
  type_ resultType;
  functionAttributes attr;
  typeSource source;
  QOR_FIELDS(function_type, arguments, resultType, attr, source)
};

// Where an item of the flat DAE came from. The lists are newest first. The
// position never makes two sources differ (unless the Absyn settings say so).
struct elementSource {
  Absyn::info info;
  List<Absyn::within> partOfLst;
  std::optional<componentRef> instanceOpt;
  List<std::optional<std::pair<componentRef, componentRef>>> connectEquationOptLst;
  List<Absyn::path> typeLst;
  List<SCode::comment> comment;
  QOR_FIELDS(elementSource, info, partOfLst, instanceOpt, connectEquationOptLst, typeLst, comment)
};
// The source with no origin recorded.
const elementSource& emptyElementSource();

// The variable reinitialised, its new value, the origin.
using reinitStatement = std::tuple<exp, exp, elementSource>;

struct forStatement {
  DAE::type_ type_;
  bool iterIsArray = false;
  ident iter;
  std::int64_t index = -1;
  exp range;
  List<statement> statementLst;
  elementSource source;
  QOR_FIELDS(forStatement, type_, iterIsArray, iter, index, range, statementLst, source)
};

struct whenStmt {
  exp exp_;
  List<componentRef> conditions;
  bool initialCall = false;
  List<statement> statementLst;
  std::optional<Box<whenStmt>> elseWhen;
  elementSource source;
  static constexpr std::string_view fieldLabels = "exp, conditions, initialCall, statementLst, elseWhen, source";
  QOR_FIELDS(whenStmt, exp_, conditions, initialCall, statementLst, elseWhen, source)
};

struct reductionInfo {
  Absyn::path path;
  Absyn::reductionIterType iterType = Absyn::reductionIterType::COMBINE;
  type_ exprType;
  std::optional<Values::value> defaultValue;
  std::string foldName;
  std::string resultName;
  std::optional<exp> foldExp;
  QOR_FIELDS(reductionInfo, path, iterType, exprType, defaultValue, foldName, resultName, foldExp)
};

struct reductionIterator {
  std::string id;
  exp exp_;
  std::optional<exp> guardExp;
  type_ ty;
  static constexpr std::string_view fieldLabels = "id, exp, guardExp, ty";
  QOR_FIELDS(reductionIterator, id, exp_, guardExp, ty)
};
using reductionIterators = List<reductionIterator>;

struct distribution {
  exp name;
  exp params;
  exp paramNames;
  QOR_FIELDS(distribution, name, params, paramNames)
};

// The attributes of a variable, generic in the type of the unit entries.
template <class U>
struct variableAttributesBase {
  std::optional<exp> quantity;
  std::optional<U> unit_;
  std::optional<U> displayUnit;
  std::optional<exp> min;
  std::optional<exp> max;
  std::optional<exp> start;
  std::optional<exp> fixed;
  std::optional<exp> nominal;
  std::optional<stateSelect> stateSelectOption;
  std::optional<uncertainty> uncertainOption;
  std::optional<distribution> distributionOption;
  std::optional<exp> equationBound;
  std::optional<bool> isProtected;
  std::optional<bool> final;
  std::optional<exp> startOrigin;
  QOR_FIELDS(variableAttributesBase, quantity, unit_, displayUnit, min, max, start, fixed, nominal, stateSelectOption,
             uncertainOption, distributionOption, equationBound, isProtected, final, startOrigin)
};
using variableAttributes = variableAttributesBase<exp>;

// The declaration of a flat variable, generic in the attributes' unit type.
// `source` prints as "<opaque>" but takes part in equality and order.
template <class U>
struct variableBase {
  DAE::componentRef componentRef;
  Absyn::variability variability = Absyn::variability::VAR;
  DAE::direction direction = NEITHER{};
  SCode::visibility visibility = SCode::visibility::PUBLIC;
  type_ ty;
  std::optional<exp> binding;
  dimensions dims;
  SCode::connectorType connectorType = SCode::connectorType::NON_CONNECTOR;
  elementSource source;
  std::optional<variableAttributesBase<U>> variableAttributesOption;
  std::optional<SCode::comment> comment;
  Absyn::innerOuter innerOuter = Absyn::innerOuter::NOT_INNER_OUTER;
  QOR_FIELDS(variableBase, componentRef, variability, direction, visibility, ty, binding, dims, connectorType, source,
             variableAttributesOption, comment, innerOuter)
};
using variable = variableBase<exp>;

// ---- constructors -------------------------------------------------------------

struct INFERRED_CLOCK {
  QOR_FIELDS(INFERRED_CLOCK)
};
struct INTEGER_CLOCK {
  exp intervalCounter;
  UInt64Zo::t resolution;
  QOR_FIELDS(INTEGER_CLOCK, intervalCounter, resolution)
};
struct REAL_CLOCK {
  exp interval;
  QOR_FIELDS(REAL_CLOCK, interval)
};
struct BOOLEAN_CLOCK {
  exp condition;
  double startInterval = 0.0;
  QOR_FIELDS(BOOLEAN_CLOCK, condition, startInterval)
};
struct SOLVER_CLOCK {
  clockKind c;
  std::string solverMethod;
  QOR_FIELDS(SOLVER_CLOCK, c, solverMethod)
};

struct CREF_IDENT {
  ident ident_;
  type_ identType;
  DAE::subscripts subscriptLst;
  QOR_FIELDS(CREF_IDENT, ident_, identType, subscriptLst)
};
struct CREF_QUAL {
  ident ident_;
  type_ identType;
  DAE::subscripts subscriptLst;
  DAE::componentRef componentRef;
  QOR_FIELDS(CREF_QUAL, ident_, identType, subscriptLst, componentRef)
};
struct CREF_ITER {
  ident ident_;
  std::int64_t index = 0;
  type_ identType;
  DAE::subscripts subscriptLst;
  QOR_FIELDS(CREF_ITER, ident_, index, identType, subscriptLst)
};
struct WILD {
  QOR_FIELDS(WILD)
};

struct DIM_INTEGER {
  std::int64_t integer = 0;
  QOR_FIELDS(DIM_INTEGER, integer)
};
struct DIM_BOOLEAN {
  QOR_FIELDS(DIM_BOOLEAN)
};
struct DIM_TERNARY {
  QOR_FIELDS(DIM_TERNARY)
};
struct DIM_ENUM {
  Absyn::path enumTypeName;
  List<std::string> literals;
  std::int64_t size = 0;
  QOR_FIELDS(DIM_ENUM, enumTypeName, literals, size)
};
struct DIM_EXP {
  exp exp_;
  QOR_FIELDS(DIM_EXP, exp_)
};
struct DIM_UNKNOWN {
  QOR_FIELDS(DIM_UNKNOWN)
};

// Expressions. ICONST holds a 64-bit Integer (printed "%LdL").
struct ICONST {
  std::int64_t integer = 0;
  QOR_FIELDS(ICONST, integer)
};
struct RCONST {
  double real = 0.0;
  QOR_FIELDS(RCONST, real)
};
struct SCONST {
  std::string string;
  QOR_FIELDS(SCONST, string)
};
struct BCONST {
  bool bool_ = false;
  QOR_FIELDS(BCONST, bool_)
};
struct TCONST {
  ternary ternaryValue;
  QOR_FIELDS(TCONST, ternaryValue)
};
struct CLKCONST {
  clockKind clk;
  QOR_FIELDS(CLKCONST, clk)
};
struct ENUM_LITERAL {
  Absyn::path name;
  std::int64_t index = 0;
  QOR_FIELDS(ENUM_LITERAL, name, index)
};
struct CREF {
  DAE::componentRef componentRef;
  type_ ty;
  QOR_FIELDS(CREF, componentRef, ty)
};
struct EXP_REF {
  expression_ref ref;
  QOR_FIELDS(EXP_REF, ref)
};
struct BINARY {
  exp exp1;
  operator_ op;
  exp exp2;
  QOR_FIELDS(BINARY, exp1, op, exp2)
};
struct UNARY {
  operator_ op;
  exp exp_;
  QOR_FIELDS(UNARY, op, exp_)
};
struct LBINARY {
  exp exp1;
  operator_ op;
  exp exp2;
  QOR_FIELDS(LBINARY, exp1, op, exp2)
};
struct LUNARY {
  operator_ op;
  exp exp_;
  QOR_FIELDS(LUNARY, op, exp_)
};
struct TBINARY {
  exp exp1;
  ternary_binary op;
  exp exp2;
  type_ ty;
  QOR_FIELDS(TBINARY, exp1, op, exp2, ty)
};
struct TUNARY {
  ternary_unary op;
  exp exp_;
  type_ ty;
  QOR_FIELDS(TUNARY, op, exp_, ty)
};
struct TRELATION {
  exp exp1;
  ternary_relation op;
  exp exp2;
  type_ ty;
  QOR_FIELDS(TRELATION, exp1, op, exp2, ty)
};
// The one constructor with an inline record.
struct RELATION {
  exp exp1;
  operator_ operator__;
  exp exp2;
  static constexpr bool namedFields = true;
  static constexpr std::string_view fieldLabels = "exp1, operator, exp2";
  QOR_FIELDS(RELATION, exp1, operator__, exp2)
};
struct IFEXP {
  exp expCond;
  exp expThen;
  exp expElse;
  QOR_FIELDS(IFEXP, expCond, expThen, expElse)
};
struct CALL {
  Absyn::path path;
  List<exp> expLst;
  callAttributes attr;
  QOR_FIELDS(CALL, path, expLst, attr)
};
struct RECORD {
  Absyn::path path;
  List<exp> exps;
  List<std::string> comp;
  type_ ty;
  QOR_FIELDS(RECORD, path, exps, comp, ty)
};
struct PARTEVALFUNCTION {
  Absyn::path path;
  List<exp> expList;
  type_ ty;
  type_ origType;
  QOR_FIELDS(PARTEVALFUNCTION, path, expList, ty, origType)
};
struct ARRAY {
  type_ ty;
  List<exp> array;
  QOR_FIELDS(ARRAY, ty, array)
};
struct MATRIX {
  type_ ty;
  std::int64_t integer = 0;
  List<List<exp>> matrix;
  QOR_FIELDS(MATRIX, ty, integer, matrix)
};
struct RANGE {
  type_ ty;
  exp start;
  std::optional<exp> step;
  exp stop;
  QOR_FIELDS(RANGE, ty, start, step, stop)
};
struct TUPLE {
  List<exp> PR;
  QOR_FIELDS(TUPLE, PR)
};
struct CAST {
  type_ ty;
  exp exp_;
  QOR_FIELDS(CAST, ty, exp_)
};
struct ASUB {
  exp exp_;
  List<exp> sub;
  QOR_FIELDS(ASUB, exp_, sub)
};
struct TSUB {
  exp exp_;
  std::int64_t ix = 0;
  type_ ty;
  QOR_FIELDS(TSUB, exp_, ix, ty)
};
struct SIZE {
  exp exp_;
  std::optional<exp> sz;
  QOR_FIELDS(SIZE, exp_, sz)
};
struct CODE {
  Absyn::codeNode code;
  type_ ty;
  QOR_FIELDS(CODE, code, ty)
};
struct EMPTY {
  std::string scope;
  componentRef name;
  type_ ty;
  std::string tyStr;
  QOR_FIELDS(EMPTY, scope, name, ty, tyStr)
};
struct REDUCTION {
  reductionInfo reductionInfo_;
  exp expr;
  reductionIterators iterators;
  QOR_FIELDS(REDUCTION, reductionInfo_, expr, iterators)
};
struct NOEVENT {
  exp exp_;
  QOR_FIELDS(NOEVENT, exp_)
};
struct BOX {
  exp exp_;
  QOR_FIELDS(BOX, exp_)
};
struct UNBOX {
  exp exp_;
  type_ ty;
  QOR_FIELDS(UNBOX, exp_, ty)
};

#define QOR_DAE_OPERATOR(Name) \
  struct Name {                \
    type_ ty;                  \
    QOR_FIELDS(Name, ty)       \
  };
QOR_DAE_OPERATOR(ADD)
QOR_DAE_OPERATOR(SUB)
QOR_DAE_OPERATOR(MUL)
QOR_DAE_OPERATOR(DIV)
QOR_DAE_OPERATOR(POW)
QOR_DAE_OPERATOR(UMINUS)
QOR_DAE_OPERATOR(UMINUS_ARR)
QOR_DAE_OPERATOR(ADD_ARR)
QOR_DAE_OPERATOR(SUB_ARR)
QOR_DAE_OPERATOR(MUL_ARR)
QOR_DAE_OPERATOR(DIV_ARR)
QOR_DAE_OPERATOR(MUL_ARRAY_SCALAR)
QOR_DAE_OPERATOR(ADD_ARRAY_SCALAR)
QOR_DAE_OPERATOR(SUB_SCALAR_ARRAY)
QOR_DAE_OPERATOR(MUL_SCALAR_PRODUCT)
QOR_DAE_OPERATOR(MUL_MATRIX_PRODUCT)
QOR_DAE_OPERATOR(DIV_ARRAY_SCALAR)
QOR_DAE_OPERATOR(DIV_SCALAR_ARRAY)
QOR_DAE_OPERATOR(POW_ARRAY_SCALAR)
QOR_DAE_OPERATOR(POW_SCALAR_ARRAY)
QOR_DAE_OPERATOR(POW_ARR)
QOR_DAE_OPERATOR(POW_ARR2)
QOR_DAE_OPERATOR(AND)
QOR_DAE_OPERATOR(OR)
QOR_DAE_OPERATOR(NOT)
QOR_DAE_OPERATOR(LESS)
QOR_DAE_OPERATOR(LESSEQ)
QOR_DAE_OPERATOR(GREATER)
QOR_DAE_OPERATOR(GREATEREQ)
QOR_DAE_OPERATOR(EQUAL)
QOR_DAE_OPERATOR(NEQUAL)
#undef QOR_DAE_OPERATOR

// Types. Every constructor ends with its type source (T_FUNCTION's is in its
// function type).
struct T_INTEGER {
  List<var> varLst;
  typeSource source;
  QOR_FIELDS(T_INTEGER, varLst, source)
};
struct T_REAL {
  List<var> varLst;
  typeSource source;
  QOR_FIELDS(T_REAL, varLst, source)
};
struct T_STRING {
  List<var> varLst;
  typeSource source;
  QOR_FIELDS(T_STRING, varLst, source)
};
struct T_BOOL {
  List<var> varLst;
  typeSource source;
  QOR_FIELDS(T_BOOL, varLst, source)
};
struct T_TERNARY {
  List<var> varLst;
  typeSource source;
  QOR_FIELDS(T_TERNARY, varLst, source)
};
struct T_CLOCK {
  List<var> varLst;
  typeSource source;
  QOR_FIELDS(T_CLOCK, varLst, source)
};
// An inline record; index is present for the type of one literal (from 1).
struct T_ENUMERATION {
  std::optional<std::int64_t> index;
  Absyn::path path;
  List<std::string> names;
  List<var> literalVarLst;
  List<var> attributeLst;
  typeSource source;
  static constexpr bool namedFields = true;
  QOR_FIELDS(T_ENUMERATION, index, path, names, literalVarLst, attributeLst, source)
};
// One dimension; Real[2, 3] is T_ARRAY(T_ARRAY(Real, 3), 2).
struct T_ARRAY {
  type_ ty;
  dimension dim;
  typeSource source;
  QOR_FIELDS(T_ARRAY, ty, dim, source)
};
struct T_NORETCALL {
  typeSource source;
  QOR_FIELDS(T_NORETCALL, source)
};
struct T_UNKNOWN {
  typeSource source;
  QOR_FIELDS(T_UNKNOWN, source)
};
struct T_COMPLEX {
  ClassInf::state complexClassType;
  List<var> varLst;
  DAE::equalityConstraint equalityConstraint;
  typeSource source;
  QOR_FIELDS(T_COMPLEX, complexClassType, varLst, equalityConstraint, source)
};
// An inline record.
struct T_SUBTYPE_BASIC {
  ClassInf::state complexClassType;
  List<var> varLst;
  type_ complexType;
  DAE::equalityConstraint equalityConstraint;
  typeSource source;
  static constexpr bool namedFields = true;
  QOR_FIELDS(T_SUBTYPE_BASIC, complexClassType, varLst, complexType, equalityConstraint, source)
};
struct T_FUNCTION {
  function_type funcType;
  QOR_FIELDS(T_FUNCTION, funcType)
};
struct T_FUNCTION_REFERENCE_VAR {
  type_ functionType;
  typeSource source;
  QOR_FIELDS(T_FUNCTION_REFERENCE_VAR, functionType, source)
};
struct T_FUNCTION_REFERENCE_FUNC {
  bool builtin = false;
  type_ functionType;
  typeSource source;
  QOR_FIELDS(T_FUNCTION_REFERENCE_FUNC, builtin, functionType, source)
};
struct T_TUPLE {
  List<type_> types;
  typeSource source;
  QOR_FIELDS(T_TUPLE, types, source)
};
struct T_CODE {
  codeType ty;
  typeSource source;
  QOR_FIELDS(T_CODE, ty, source)
};
struct T_ANYTYPE {
  std::optional<ClassInf::state> anyClassType;
  typeSource source;
  QOR_FIELDS(T_ANYTYPE, anyClassType, source)
};
struct T_METABOXED {
  type_ ty;
  typeSource source;
  QOR_FIELDS(T_METABOXED, ty, source)
};
struct T_METATYPE {
  type_ ty;
  typeSource source;
  QOR_FIELDS(T_METATYPE, ty, source)
};

struct WHOLEDIM {
  QOR_FIELDS(WHOLEDIM)
};
struct SLICE {
  exp exp_;
  QOR_FIELDS(SLICE, exp_)
};
struct INDEX {
  exp exp_;
  QOR_FIELDS(INDEX, exp_)
};
struct WHOLE_NONEXP {
  exp exp_;
  QOR_FIELDS(WHOLE_NONEXP, exp_)
};

// Statements.
struct STMT_ASSIGN {
  DAE::type_ type_;
  exp exp1;
  exp exp_;
  elementSource source;
  QOR_FIELDS(STMT_ASSIGN, type_, exp1, exp_, source)
};
struct STMT_TUPLE_ASSIGN {
  DAE::type_ type_;
  List<exp> expExpLst;
  exp exp_;
  elementSource source;
  QOR_FIELDS(STMT_TUPLE_ASSIGN, type_, expExpLst, exp_, source)
};
struct STMT_ASSIGN_ARR {
  DAE::type_ type_;
  DAE::componentRef lhs;
  exp exp_;
  elementSource source;
  QOR_FIELDS(STMT_ASSIGN_ARR, type_, lhs, exp_, source)
};
struct STMT_IF {
  exp exp_;
  List<statement> statementLst;
  DAE::else_ else__;
  elementSource source;
  QOR_FIELDS(STMT_IF, exp_, statementLst, else__, source)
};
struct STMT_FOR {
  forStatement for_;
  QOR_FIELDS(STMT_FOR, for_)
};
struct STMT_WHILE {
  exp exp_;
  List<statement> statementLst;
  elementSource source;
  QOR_FIELDS(STMT_WHILE, exp_, statementLst, source)
};
struct STMT_WHEN {
  whenStmt when;
  QOR_FIELDS(STMT_WHEN, when)
};
struct STMT_ASSERT {
  exp cond;
  exp msg;
  exp level;
  elementSource source;
  QOR_FIELDS(STMT_ASSERT, cond, msg, level, source)
};
struct STMT_TERMINATE {
  exp msg;
  elementSource source;
  QOR_FIELDS(STMT_TERMINATE, msg, source)
};
struct STMT_REINIT {
  reinitStatement reinit;
  QOR_FIELDS(STMT_REINIT, reinit)
};
struct STMT_NORETCALL {
  exp exp_;
  elementSource source;
  QOR_FIELDS(STMT_NORETCALL, exp_, source)
};
struct STMT_RETURN {
  elementSource source;
  QOR_FIELDS(STMT_RETURN, source)
};
struct STMT_BREAK {
  elementSource source;
  QOR_FIELDS(STMT_BREAK, source)
};

struct NOELSE {
  QOR_FIELDS(NOELSE)
};
struct ELSEIF {
  exp exp_;
  List<statement> statementLst;
  DAE::else_ else__;
  QOR_FIELDS(ELSEIF, exp_, statementLst, else__)
};
struct ELSE {
  List<statement> statementLst;
  QOR_FIELDS(ELSE, statementLst)
};

// ---- equations and elements -----------------------------------------------------

struct whenEquation {
  exp cond;
  List<element> elems;
  std::optional<Box<whenEquation>> elseWhen;
  elementSource source;
  QOR_FIELDS(whenEquation, cond, elems, elseWhen, source)
};
// The variable reinitialised, its new value, the origin.
using reinitEquation = std::tuple<componentRef, exp, elementSource>;

struct VAR {
  variable variable_;
  QOR_FIELDS(VAR, variable_)
};
struct DEFINE {
  componentRef componentRef_;
  exp exp_;
  elementSource source;
  QOR_FIELDS(DEFINE, componentRef_, exp_, source)
};
struct INITIALDEFINE {
  componentRef componentRef_;
  exp exp_;
  elementSource source;
  QOR_FIELDS(INITIALDEFINE, componentRef_, exp_, source)
};
struct EQUATION {
  exp exp_;
  exp scalar;
  elementSource source;
  QOR_FIELDS(EQUATION, exp_, scalar, source)
};
struct EQUEQUATION {
  componentRef cr1;
  componentRef cr2;
  elementSource source;
  QOR_FIELDS(EQUEQUATION, cr1, cr2, source)
};
struct ARRAY_EQUATION {
  DAE::dimensions dimension;
  exp exp_;
  exp array;
  elementSource source;
  QOR_FIELDS(ARRAY_EQUATION, dimension, exp_, array, source)
};
struct INITIAL_ARRAY_EQUATION {
  DAE::dimensions dimension;
  exp exp_;
  exp array;
  elementSource source;
  QOR_FIELDS(INITIAL_ARRAY_EQUATION, dimension, exp_, array, source)
};
struct COMPLEX_EQUATION {
  exp lhs;
  exp rhs;
  elementSource source;
  QOR_FIELDS(COMPLEX_EQUATION, lhs, rhs, source)
};
struct INITIAL_COMPLEX_EQUATION {
  exp lhs;
  exp rhs;
  elementSource source;
  QOR_FIELDS(INITIAL_COMPLEX_EQUATION, lhs, rhs, source)
};
struct WHEN_EQUATION {
  whenEquation when;
  QOR_FIELDS(WHEN_EQUATION, when)
};
struct IF_EQUATION {
  List<exp> condition1;
  List<List<element>> equations2;
  List<element> equations3;
  elementSource source;
  QOR_FIELDS(IF_EQUATION, condition1, equations2, equations3, source)
};
struct INITIAL_IF_EQUATION {
  List<exp> condition1;
  List<List<element>> equations2;
  List<element> equations3;
  elementSource source;
  QOR_FIELDS(INITIAL_IF_EQUATION, condition1, equations2, equations3, source)
};
struct INITIALEQUATION {
  exp exp1;
  exp exp2;
  elementSource source;
  QOR_FIELDS(INITIALEQUATION, exp1, exp2, source)
};
struct ALGORITHM {
  DAE::algorithm algorithm_;
  elementSource source;
  QOR_FIELDS(ALGORITHM, algorithm_, source)
};
struct INITIALALGORITHM {
  DAE::algorithm algorithm_;
  elementSource source;
  QOR_FIELDS(INITIALALGORITHM, algorithm_, source)
};
struct COMP {
  ident ident_;
  List<element> dAElist;
  elementSource source;
  std::optional<SCode::comment> comment;
  QOR_FIELDS(COMP, ident_, dAElist, source, comment)
};
struct EXTOBJECTCLASS {
  Absyn::path path;
  elementSource source;
  QOR_FIELDS(EXTOBJECTCLASS, path, source)
};
struct ASSERT {
  exp condition;
  exp message;
  exp level;
  elementSource source;
  QOR_FIELDS(ASSERT, condition, message, level, source)
};
struct TERMINATE {
  exp message;
  elementSource source;
  QOR_FIELDS(TERMINATE, message, source)
};
struct REINIT {
  reinitEquation reinit;
  QOR_FIELDS(REINIT, reinit)
};
struct NORETCALL {
  exp exp_;
  elementSource source;
  QOR_FIELDS(NORETCALL, exp_, source)
};
struct INITIAL_NORETCALL {
  exp exp_;
  elementSource source;
  QOR_FIELDS(INITIAL_NORETCALL, exp_, source)
};

// ---- external declarations (printer only) ----------------------------------------

struct EXTARG_BCONST {
  bool value = false;
  QOR_FIELDS(EXTARG_BCONST, value)
};
struct EXTARG_TCONST {
  ternary value;
  QOR_FIELDS(EXTARG_TCONST, value)
};
// A 64-bit Integer, printed "%LdL".
struct EXTARG_ICONST {
  std::int64_t value = 0;
  QOR_FIELDS(EXTARG_ICONST, value)
};
struct EXTARG_ENUM_LITERAL {
  Absyn::path name;
  std::int64_t index = 0;
  QOR_FIELDS(EXTARG_ENUM_LITERAL, name, index)
};
struct EXTARG_RCONST {
  double value = 0.0;
  QOR_FIELDS(EXTARG_RCONST, value)
};
struct EXTARG_SCONST {
  std::string value;
  QOR_FIELDS(EXTARG_SCONST, value)
};

// A variable passed to or returned from the foreign function: its reference,
// attributes (whose direction tells input or output) and type.
using extArgCref = std::tuple<componentRef, attributes, type_>;

// A null pointer in the argument's place: only the FORTRAN 77 call takes it.
struct EXTARG_NULLPTR {
  QOR_FIELDS(EXTARG_NULLPTR)
};
struct EXTARG_CREF {
  extArgCref cref;
  QOR_FIELDS(EXTARG_CREF, cref)
};
struct EXTARG_CONST {
  extArgConst value;
  QOR_FIELDS(EXTARG_CONST, value)
};
// size(a, d): the array's reference, attributes and type, and d (from 1).
struct EXTARG_SIZE {
  componentRef componentRef_;
  DAE::attributes attributes;
  DAE::type_ type_;
  std::int64_t dim = 1;
  QOR_FIELDS(EXTARG_SIZE, componentRef_, attributes, type_, dim)
};

struct externalDecl {
  std::string name;
  List<extArg> args;
  std::optional<extArgCref> returnArg;
  std::string language = "C";
  std::optional<SCode::annotation> ann;
  elementSource source;
  QOR_FIELDS(externalDecl, name, args, returnArg, language, ann, source)
};

// True for the one language whose calls take EXTARG_NULLPTR ("FORTRAN 77"):
// only there may the front end put a null pointer for a {0} argument.
bool acceptsNullPointerArgument(std::string_view language);

struct ZERO_DERIVATIVE {
  QOR_FIELDS(ZERO_DERIVATIVE)
};
struct NO_DERIVATIVE {
  exp binding;
  QOR_FIELDS(NO_DERIVATIVE, binding)
};

struct derivativeMapper {
  Absyn::path derivedFunction;
  Absyn::path derivativeFunction;
  std::int64_t derivativeOrder = 1;
  List<std::pair<std::int64_t, derivativeCond>> conditionRefs;
  std::optional<Absyn::path> defaultDerivative;
  List<Absyn::path> lowerOrderDerivatives;
  bool fromSmoothOrder = false;
  QOR_FIELDS(derivativeMapper, derivedFunction, derivativeFunction, derivativeOrder, conditionRefs, defaultDerivative,
             lowerOrderDerivatives, fromSmoothOrder)
};

struct FUNCTION_DEF {
  List<element> body;
  QOR_FIELDS(FUNCTION_DEF, body)
};
struct FUNCTION_EXT {
  List<element> body;
  DAE::externalDecl externalDecl;
  QOR_FIELDS(FUNCTION_EXT, body, externalDecl)
};
struct FUNCTION_DER_MAPPER {
  derivativeMapper mapper;
  QOR_FIELDS(FUNCTION_DER_MAPPER, mapper)
};

struct modelicaFunction {
  Absyn::path path;
  List<functionDefinition> functions;
  DAE::type_ type_;
  SCode::visibility visibility = SCode::visibility::PUBLIC;
  bool partial = false;
  bool isImpure = false;
  DAE::inlineType inlineType = DAE::inlineType::NO_INLINE;
  elementSource source;
  std::optional<SCode::comment> comment;
  List<std::pair<Absyn::ident, exp>> inverses;
  QOR_FIELDS(modelicaFunction, path, functions, type_, visibility, partial, isImpure, inlineType, source, comment,
             inverses)
};
// The record's name, the constructor's function type, the origin, the
// variability (always VAR).
using recordConstructor = std::tuple<Absyn::path, type_, elementSource, Absyn::variability>;

struct FUNCTION {
  modelicaFunction function;
  QOR_FIELDS(FUNCTION, function)
};
struct RECORD_CONSTRUCTOR {
  recordConstructor constructor;
  QOR_FIELDS(RECORD_CONSTRUCTOR, constructor)
};
struct PARTIAL_DERIVATIVE {
  Absyn::path path;
  Absyn::path derivedFunction;
  List<ident> wrtVars;
  QOR_FIELDS(PARTIAL_DERIVATIVE, path, derivedFunction, wrtVars)
};

// ---- properties and modifications ----------------------------------------------

struct SINGLE_CONST {
  const_ const__;
  QOR_FIELDS(SINGLE_CONST, const__)
};
struct TUPLE_CONST {
  List<tupleConst> tupleConstLst;
  QOR_FIELDS(TUPLE_CONST, tupleConstLst)
};

struct PROP {
  DAE::type_ type_;
  const_ constFlag;
  QOR_FIELDS(PROP, type_, constFlag)
};
struct PROP_TUPLE {
  DAE::type_ type_;
  tupleConst tupleConst_;
  QOR_FIELDS(PROP_TUPLE, type_, tupleConst_)
};

// An inline record; the position never makes two values differ.
struct TYPED {
  exp modifierAsExp;
  std::optional<Values::value> modifierAsValue;
  DAE::properties properties;
  Absyn::exp modifierAsAbsynExp;
  Absyn::info info;
  static constexpr bool namedFields = true;
  QOR_FIELDS(TYPED, modifierAsExp, modifierAsValue, properties, modifierAsAbsynExp, info)
};
struct UNTYPED {
  Absyn::exp exp_;
  Absyn::info info;
  QOR_FIELDS(UNTYPED, exp_, info)
};

struct subMod {
  ident ident_;
  DAE::mod_ mod_;
  static constexpr std::string_view fieldLabels = "ident, mod_";
  QOR_FIELDS(subMod, ident_, mod_)
};

struct MOD {
  SCode::final finalPrefix = SCode::final::NOT_FINAL;
  SCode::each eachPrefix = SCode::each::NOT_EACH;
  List<subMod> subModLst;
  std::optional<DAE::eqMod> binding;
  QOR_FIELDS(MOD, finalPrefix, eachPrefix, subModLst, binding)
};
struct REDECL {
  SCode::final finalPrefix = SCode::final::NOT_FINAL;
  SCode::each eachPrefix = SCode::each::NOT_EACH;
  List<std::pair<SCode::element, DAE::mod_>> element;
  QOR_FIELDS(REDECL, finalPrefix, eachPrefix, element)
};
struct NOMOD {
  QOR_FIELDS(NOMOD)
};

// A whole flat model.
struct dAElist {
  List<element> elementLst;
  QOR_FIELDS(dAElist, elementLst)
};

// ---- derived operations ------------------------------------------------------------

#define QOR_DAE_PP(T)                                  \
  void pp_##T(PrettyFormat::Formatter& f, const T& v); \
  std::string show_##T(const T& v);
#define QOR_DAE_OPS(T)                    \
  QOR_DAE_PP(T)                           \
  bool equal_##T(const T& a, const T& b); \
  int compare_##T(const T& a, const T& b);

QOR_DAE_OPS(ident)
QOR_DAE_OPS(avlKey)
QOR_DAE_OPS(inlineType)
QOR_DAE_OPS(tailCall)
QOR_DAE_OPS(codeType)
QOR_DAE_OPS(equalityConstraint)
QOR_DAE_OPS(const_)
QOR_DAE_OPS(functionBuiltin)
QOR_DAE_OPS(functionAttributes)
QOR_DAE_OPS(typeSource)
QOR_DAE_OPS(direction)
QOR_DAE_OPS(attributes)
QOR_DAE_OPS(bindingSource)
QOR_DAE_OPS(ternary)
QOR_DAE_OPS(stateSelect)
QOR_DAE_OPS(uncertainty)
QOR_DAE_OPS(algorithm)
QOR_DAE_OPS(binding)
QOR_DAE_OPS(callAttributes)
QOR_DAE_OPS(clockKind)
QOR_DAE_OPS(expression_ref)
QOR_DAE_OPS(componentRef)
QOR_DAE_OPS(dimension)
QOR_DAE_OPS(dimensions)
QOR_DAE_OPS(funcArg)
QOR_DAE_OPS(exp)
QOR_DAE_OPS(operator_)
QOR_DAE_OPS(ternary_unary)
QOR_DAE_OPS(ternary_binary)
QOR_DAE_OPS(ternary_relation)
QOR_DAE_OPS(type_)
QOR_DAE_OPS(var)
QOR_DAE_OPS(function_type)
QOR_DAE_OPS(subscript)
QOR_DAE_OPS(subscripts)
QOR_DAE_OPS(elementSource)
QOR_DAE_OPS(statement)
QOR_DAE_OPS(else_)
QOR_DAE_OPS(reinitStatement)
QOR_DAE_OPS(forStatement)
QOR_DAE_OPS(whenStmt)
QOR_DAE_OPS(reductionInfo)
QOR_DAE_OPS(reductionIterator)
QOR_DAE_OPS(reductionIterators)
QOR_DAE_OPS(distribution)
QOR_DAE_OPS(variableAttributes)
QOR_DAE_OPS(variable)
QOR_DAE_OPS(element)
QOR_DAE_OPS(whenEquation)
QOR_DAE_OPS(reinitEquation)
QOR_DAE_OPS(tupleConst)
QOR_DAE_OPS(properties)
QOR_DAE_OPS(eqMod)
QOR_DAE_OPS(mod_)
QOR_DAE_OPS(subMod)
QOR_DAE_OPS(dAElist)
QOR_DAE_PP(extArgConst)
QOR_DAE_PP(extArgCref)
QOR_DAE_PP(extArg)
QOR_DAE_PP(externalDecl)
QOR_DAE_PP(derivativeCond)
QOR_DAE_PP(derivativeMapper)
QOR_DAE_PP(functionDefinition)
QOR_DAE_PP(modelicaFunction)
QOR_DAE_PP(recordConstructor)
QOR_DAE_PP(function_)

#undef QOR_DAE_OPS
#undef QOR_DAE_PP

// DAE.operator is spelled pp_operator etc. as well.
inline void pp_operator(PrettyFormat::Formatter& f, const operator_& v) { pp_operator_(f, v); }
inline std::string show_operator(const operator_& v) { return show_operator_(v); }
inline bool equal_operator(const operator_& a, const operator_& b) { return equal_operator_(a, b); }
inline int compare_operator(const operator_& a, const operator_& b) { return compare_operator_(a, b); }

// The generic records take the operation of their unit type first; the
// instances over DAE.exp are variableAttributes and variable above (the
// templates live in Front/DAEGeneric.h).

// Hooks through which the generic derived operations reach the operations
// above for fields of these types. Aliases of strings, lists, options and
// tuples need none: the generic rules give the same results.
#define QOR_DAE_HOOKS(T)                                                      \
  inline void qorPp(PrettyFormat::Formatter& f, const T& v) { pp_##T(f, v); } \
  inline bool qorEqual(const T& a, const T& b) { return equal_##T(a, b); }    \
  inline int qorCompare(const T& a, const T& b) { return compare_##T(a, b); }
#define QOR_DAE_PP_HOOK(T) \
  inline void qorPp(PrettyFormat::Formatter& f, const T& v) { pp_##T(f, v); }

QOR_DAE_HOOKS(tailCall)
QOR_DAE_HOOKS(functionBuiltin)
QOR_DAE_HOOKS(functionAttributes)
QOR_DAE_HOOKS(direction)
QOR_DAE_HOOKS(attributes)
QOR_DAE_HOOKS(algorithm)
QOR_DAE_HOOKS(binding)
QOR_DAE_HOOKS(callAttributes)
QOR_DAE_HOOKS(clockKind)
QOR_DAE_HOOKS(expression_ref)
QOR_DAE_HOOKS(componentRef)
QOR_DAE_HOOKS(dimension)
QOR_DAE_HOOKS(funcArg)
QOR_DAE_HOOKS(exp)
QOR_DAE_HOOKS(operator_)
QOR_DAE_HOOKS(type_)
QOR_DAE_HOOKS(var)
QOR_DAE_HOOKS(function_type)
QOR_DAE_HOOKS(subscript)
QOR_DAE_HOOKS(elementSource)
QOR_DAE_HOOKS(statement)
QOR_DAE_HOOKS(else_)
QOR_DAE_HOOKS(forStatement)
QOR_DAE_HOOKS(whenStmt)
QOR_DAE_HOOKS(reductionInfo)
QOR_DAE_HOOKS(reductionIterator)
QOR_DAE_HOOKS(distribution)
QOR_DAE_HOOKS(variableAttributes)
QOR_DAE_HOOKS(variable)
QOR_DAE_HOOKS(element)
QOR_DAE_HOOKS(whenEquation)
QOR_DAE_HOOKS(tupleConst)
QOR_DAE_HOOKS(properties)
QOR_DAE_HOOKS(eqMod)
QOR_DAE_HOOKS(mod_)
QOR_DAE_HOOKS(subMod)
QOR_DAE_HOOKS(dAElist)
QOR_DAE_PP_HOOK(extArgConst)
QOR_DAE_PP_HOOK(extArg)
QOR_DAE_PP_HOOK(externalDecl)
QOR_DAE_PP_HOOK(derivativeCond)
QOR_DAE_PP_HOOK(derivativeMapper)
QOR_DAE_PP_HOOK(functionDefinition)
QOR_DAE_PP_HOOK(modelicaFunction)
QOR_DAE_PP_HOOK(function_)

#undef QOR_DAE_HOOKS
#undef QOR_DAE_PP_HOOK

// Boxed records print, compare and order as the record they hold.
void qorPp(PrettyFormat::Formatter& f, const Box<callAttributes>& v);
bool qorEqual(const Box<callAttributes>& a, const Box<callAttributes>& b);
int qorCompare(const Box<callAttributes>& a, const Box<callAttributes>& b);
void qorPp(PrettyFormat::Formatter& f, const Box<whenStmt>& v);
bool qorEqual(const Box<whenStmt>& a, const Box<whenStmt>& b);
int qorCompare(const Box<whenStmt>& a, const Box<whenStmt>& b);
void qorPp(PrettyFormat::Formatter& f, const Box<whenEquation>& v);
bool qorEqual(const Box<whenEquation>& a, const Box<whenEquation>& b);
int qorCompare(const Box<whenEquation>& a, const Box<whenEquation>& b);

// ---- constructor matchers ----------------------------------------------------------
// Each returns the constructor's fields (the argument's own values, shared)
// when the value was built with that constructor, nothing otherwise. A
// field-less constructor gives the empty value.

struct matched {};

std::optional<double> match_RCONST(const exp& v);
std::optional<std::tuple<componentRef, type_>> match_CREF(const exp& v);
std::optional<std::tuple<Absyn::path, List<exp>, callAttributes>> match_CALL(const exp& v);
std::optional<std::tuple<Absyn::path, List<exp>, List<std::string>, type_>> match_RECORD(const exp& v);
std::optional<std::tuple<type_, List<exp>>> match_ARRAY(const exp& v);
std::optional<std::tuple<type_, std::int64_t, List<List<exp>>>> match_MATRIX(const exp& v);
std::optional<List<exp>> match_TUPLE(const exp& v);
std::optional<std::tuple<exp, std::optional<exp>>> match_SIZE(const exp& v);
std::optional<std::tuple<ident, type_, subscripts>> match_CREF_IDENT(const componentRef& v);
std::optional<exp> match_INDEX(const subscript& v);
std::optional<std::tuple<List<var>, typeSource>> match_T_INTEGER(const type_& v);
std::optional<std::tuple<List<var>, typeSource>> match_T_STRING(const type_& v);
std::optional<std::tuple<List<var>, typeSource>> match_T_BOOL(const type_& v);
std::optional<std::tuple<std::optional<std::int64_t>, Absyn::path, List<std::string>, List<var>, List<var>, typeSource>>
match_T_ENUMERATION(const type_& v);
std::optional<std::tuple<type_, dimension, typeSource>> match_T_ARRAY(const type_& v);
std::optional<std::tuple<ClassInf::state, List<var>, equalityConstraint, typeSource>> match_T_COMPLEX(const type_& v);
std::optional<std::tuple<ClassInf::state, List<var>, type_, equalityConstraint, typeSource>> match_T_SUBTYPE_BASIC(
    const type_& v);
std::optional<std::tuple<List<funcArg>, type_, functionAttributes, typeSource>> match_T_FUNCTION(const type_& v);
std::optional<std::tuple<List<type_>, typeSource>> match_T_TUPLE(const type_& v);
std::optional<std::tuple<codeType, typeSource>> match_T_CODE(const type_& v);
std::tuple<ident, attributes, type_, binding, std::optional<const_>> match_TYPES_VAR(const var& v);
std::optional<matched> match_UNBOUND(const binding& v);
std::optional<std::tuple<exp, std::optional<Values::value>, const_, bindingSource>> match_EQBOUND(const binding& v);
std::optional<matched> match_C_CONST(const_ v);
std::optional<matched> match_C_PARAM(const_ v);
std::optional<matched> match_C_VAR(const_ v);
std::optional<std::optional<std::string>> match_FUNCTION_BUILTIN(const functionBuiltin& v);
std::optional<std::tuple<type_, const_>> match_PROP(const properties& v);
std::optional<std::tuple<type_, tupleConst>> match_PROP_TUPLE(const properties& v);
std::optional<std::tuple<exp, std::optional<Values::value>, properties, Absyn::exp, Absyn::info>> match_TYPED(
    const eqMod& v);
std::optional<std::tuple<SCode::final, SCode::each, List<subMod>, std::optional<eqMod>>> match_MOD(const mod_& v);
std::optional<std::tuple<SCode::final, SCode::each, List<std::pair<SCode::element, mod_>>>> match_REDECL(const mod_& v);
std::optional<List<element>> match_FUNCTION_DEF(const functionDefinition& v);
std::optional<std::tuple<Absyn::path, List<functionDefinition>, type_, SCode::visibility, bool, bool, inlineType,
                         elementSource, std::optional<SCode::comment>>>
match_FUNCTION(const function_& v);
std::optional<std::tuple<Absyn::path, type_, elementSource, Absyn::variability>> match_RECORD_CONSTRUCTOR(
    const function_& v);

}  // namespace DAE
