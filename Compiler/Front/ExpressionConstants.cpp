// Module Expression: literal constants of types, operator typing, dimension
// sizes and ranges, unknown dimensions of array literals, temporary names.

#include <cmath>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Back/MSystem.h"
#include "Front/AbsynUtil.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {

[[noreturn]] void internalError(const std::string& function, const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, detail});
}

const exp& intZero() {
  static const exp e = ICONST{0};
  return e;
}
const exp& intOne() {
  static const exp e = ICONST{1};
  return e;
}
const exp& realZero() {
  static const exp e = RCONST{0.0};
  return e;
}
const exp& realOne() {
  static const exp e = RCONST{1.0};
  return e;
}

List<exp> copies(const exp& e, std::int64_t n) {
  if (n < 0) throw InvalidArgument("ListZo.make");
  ExpressionLimits::checkArraySize(n, "Expression.fillExpression");
  List<exp>::Builder b;
  for (std::int64_t i = 0; i < n; ++i) b.push_back(e);
  return b.finish();
}

}  // namespace

exp makeConstZero(const type_& ty) {
  if (ty.is<T_INTEGER>()) return intZero();
  if (ty.is<T_ARRAY>())
    internalError("Expression.makeConstZero", "Illegal attempt to use array type: " + DAEDump::types_unparseType(ty));
  return realZero();
}

exp makeConstOne(const type_& ty) { return ty.is<T_INTEGER>() ? intOne() : realOne(); }

std::pair<exp, type_> fillExpression(const exp& e, const type_& ty, const dimensions& dims) {
  if (dims.empty()) return {e, ty};
  std::int64_t n = dimensionSize(dims.head());
  auto [e1, t1] = fillExpression(e, ty, dims.tail());
  type_ t = T_ARRAY{t1, dims.head(), {}};
  return {ARRAY{t, copies(e1, n)}, t};
}

std::pair<exp, type_> makeZeroExpression(const dimensions& dims) {
  return fillExpression(realZero(), ExpressionUtil::plainReal(), dims);
}

exp makeExactZeroExpression(const type_& ty) {
  auto [el, dims] = ExpressionUtil::flattenArrayType(ty);
  if (!el.is<T_INTEGER>() && !el.is<T_REAL>() && !el.is<T_UNKNOWN>())
    internalError("Expression.makeExactZeroExpression",
                  "Unexpected array element type: " + DAEDump::types_unparseType(el));
  if (dims.empty()) return intZero();
  std::int64_t n = dimensionSize(dims.head());
  auto [e1, t1] = fillExpression(realZero(), ExpressionUtil::plainReal(), dims.tail());
  return ARRAY{T_ARRAY{t1, dims.head(), {}}, copies(e1, n)};
}

std::optional<exp> makeDummyConstant(const type_& ty) {
  auto [el, dims] = ExpressionUtil::flattenArrayType(ty);
  auto filled = [&, &el = el, &dims = dims](const exp& x) { return fillExpression(x, el, dims).first; };
  switch (el.index()) {
    case type_::index_of<T_INTEGER>:
    case type_::index_of<T_REAL>:
    case type_::index_of<T_UNKNOWN>: return makeExactZeroExpression(ty);
    case type_::index_of<T_STRING>: return filled(SCONST{""});
    case type_::index_of<T_BOOL>: return filled(BCONST{false});
    case type_::index_of<T_TERNARY>: return filled(TCONST{std::nullopt});
    case type_::index_of<T_ENUMERATION>: return filled(ENUM_LITERAL{el.as<T_ENUMERATION>().path, 0});
    case type_::index_of<T_COMPLEX>: return std::nullopt;
    default:
      internalError("Expression.makeDummyConstant", "Unrecognized scalar type: " + DAEDump::types_unparseType(el));
  }
}

std::optional<double> getRealConst(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) return static_cast<double>(i->integer);
  if (const RCONST* r = e.get<RCONST>()) return r->real;
  if (const ENUM_LITERAL* l = e.get<ENUM_LITERAL>()) return static_cast<double>(l->index);
  if (const CAST* c = e.get<CAST>()) return getRealConst(c->exp_);
  return std::nullopt;
}

operator_ makeScalarOpFromArrayOp(const operator_& op, const type_& ty) {
  switch (op.index()) {
    case operator_::index_of<UMINUS_ARR>: return UMINUS{ty};
    case operator_::index_of<ADD_ARR>:
    case operator_::index_of<ADD_ARRAY_SCALAR>: return ADD{ty};
    case operator_::index_of<SUB_ARR>:
    case operator_::index_of<SUB_SCALAR_ARRAY>: return SUB{ty};
    case operator_::index_of<MUL_ARR>:
    case operator_::index_of<MUL_ARRAY_SCALAR>: return MUL{ty};
    case operator_::index_of<DIV_ARR>:
    case operator_::index_of<DIV_ARRAY_SCALAR>:
    case operator_::index_of<DIV_SCALAR_ARRAY>: return DIV{ty};
    case operator_::index_of<POW_ARRAY_SCALAR>:
    case operator_::index_of<POW_SCALAR_ARRAY>: return POW{ty};
    default: return op;
  }
}

operator_ setOpType(const operator_& op, const type_& ty) {
  if (op.index() >= operator_::index_of<LESS>) return op;
  return op.visit([&](const auto& o) -> operator_ {
    auto copy = o;
    copy.ty = ty;
    return copy;
  });
}

operator_ unliftOperator2(const operator_& op, const type_& ty) {
  if (ty.is<T_ARRAY>()) return setOpType(op, ty);
  return makeScalarOpFromArrayOp(op, ty);
}

operator_ unliftOperator(const operator_& op) {
  return unliftOperator2(op, ExpressionUtil::unliftArray(ExpressionUtil::typeofOp(op)));
}

type_ unliftArrayX(const type_& ty, std::int64_t n) {
  type_ t = ty;
  for (std::int64_t i = 0; i < n; ++i) t = ExpressionUtil::unliftArray(t);
  return t;
}

operator_ unliftOperatorX(const operator_& op, std::int64_t n) {
  return unliftOperator2(op, unliftArrayX(ExpressionUtil::typeofOp(op), n));
}

namespace expressionSimplify {
operator_ unliftOperator(const exp& e, const operator_& op) {
  return unliftOperator2(op, unliftArrayX(ExpressionUtil::typeofOp(op), e.is<MATRIX>() ? 2 : 1));
}
}  // namespace expressionSimplify

List<exp> dimensionRange(const dimension& d) {
  List<exp>::Builder b;
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>:
    case dimension::index_of<DIM_EXP>: {
      std::int64_t n;
      if (const DIM_INTEGER* i = d.get<DIM_INTEGER>()) {
        n = i->integer;
      } else if (const ICONST* c = d.as<DIM_EXP>().exp_.get<ICONST>()) {
        n = c->integer;
      } else {
        internalError("Expression.dimensionRange",
                      "Unexpected dimension expression: " + DAEDump::printExpStr(d.as<DIM_EXP>().exp_));
      }
      ExpressionLimits::checkArraySize(n, "Expression.dimensionRange");
      for (std::int64_t k = 1; k <= n; ++k) b.push_back(ICONST{k});
      break;
    }
    case dimension::index_of<DIM_BOOLEAN>:
      b.push_back(BCONST{false});
      b.push_back(BCONST{true});
      break;
    case dimension::index_of<DIM_TERNARY>:
      b.push_back(TCONST{false});
      b.push_back(TCONST{std::nullopt});
      b.push_back(TCONST{true});
      break;
    case dimension::index_of<DIM_ENUM>: {
      const DIM_ENUM& en = d.as<DIM_ENUM>();
      std::int64_t k = 1;
      for (const std::string& n : en.literals)
        b.push_back(ENUM_LITERAL{AbsynUtil::joinPaths(en.enumTypeName, Absyn::IDENT{n}), k++});
      break;
    }
    default: internalError("Expression.dimensionRange", "Dimension is unknown.");
  }
  return b.finish();
}

namespace {

// Bottom-up with the threaded type a: children first, elements in order.
exp fillWalk(const exp& e, type_& a) {
  if (const ARRAY* arr = e.get<ARRAY>()) {
    std::vector<exp> elems;
    bool changed = false;
    for (const exp& x : arr->array) {
      elems.push_back(fillWalk(x, a));
      changed = changed || !elems.back().same(x);
    }
    List<exp> es = changed ? List<exp>::fromVector(std::move(elems)) : arr->array;
    const T_ARRAY* t = arr->ty.get<T_ARRAY>();
    if (!t) {
      a = arr->ty;
      return changed ? exp(ARRAY{arr->ty, es}) : e;
    }
    if (es.empty()) {
      a = T_ARRAY{t->ty, DIM_INTEGER{0}, t->source};
      return ARRAY{a, es};
    }
    if (t->dim.is<DIM_UNKNOWN>()) {
      type_ x = a.is<T_ARRAY>() ? a : t->ty;
      a = T_ARRAY{x, DIM_INTEGER{static_cast<std::int64_t>(es.size())}, t->source};
      return ARRAY{a, es};
    }
    if (a.is<T_ARRAY>()) {
      a = T_ARRAY{a, t->dim, t->source};
      return ARRAY{a, es};
    }
    a = arr->ty;
    return changed ? exp(ARRAY{arr->ty, es}) : e;
  }
  a = ExpressionUtil::typeof(e);
  return e;
}

}  // namespace

std::pair<type_, exp> fillInUnknowns(const exp& e) {
  type_ a = ExpressionUtil::plainUnknown();
  exp r = fillWalk(e, a);
  return {a, r};
}

std::string getTempVariableIndex() { return "$tmpVar" + Numbers::intString(MSystem::tmpTickIndex(4)); }

namespace types {
dimensions getDimensions(const type_& ty) { return ExpressionUtil::flattenArrayType(ty).second; }
}  // namespace types

}  // namespace Expression

// ---- folding of built-in calls with constant arguments -------------------------------------------

namespace Expression::expressionSimplify {

using namespace DAE;
using DAE::exp;

exp simplifyBuiltinConstantDer(const exp& e) {
  if (e.is<ICONST>() || e.is<RCONST>()) return ICONST{0};
  if (const ARRAY* a = e.get<ARRAY>()) {
    type_ el = types::arrayElementType(a->ty);
    if (el.is<T_INTEGER>() || el.is<T_REAL>()) return makeExactZeroExpression(a->ty);
    throw InvalidArgument(
        "expressionSimplify__simplifyBuiltinConstantDer: Expected Real or Integer array element type.");
  }
  throw InvalidArgument("expressionSimplify__simplifyBuiltinConstantDer: Expected Real or Integer scalar, or array.");
}

namespace {

using RealFn = double (*)(double);

RealFn mathFunction(const std::string& name) {
  static const std::pair<const char*, RealFn> table[] = {
      {"sqrt", [](double x) { return std::sqrt(x); }}, {"sin", [](double x) { return std::sin(x); }},
      {"cos", [](double x) { return std::cos(x); }},   {"tan", [](double x) { return std::tan(x); }},
      {"asin", [](double x) { return std::asin(x); }}, {"acos", [](double x) { return std::acos(x); }},
      {"sinh", [](double x) { return std::sinh(x); }}, {"cosh", [](double x) { return std::cosh(x); }},
      {"tanh", [](double x) { return std::tanh(x); }}, {"exp", [](double x) { return std::exp(x); }},
      {"log", [](double x) { return std::log(x); }},   {"log10", [](double x) { return std::log10(x); }},
  };
  for (const auto& [n, f] : table)
    if (name == n) return f;
  return nullptr;
}

std::optional<exp> minMax(bool isMin, const CALL& c) {
  std::vector<exp> args = c.expLst.toVector();
  if (args.empty()) return std::nullopt;
  if (const ICONST* a = args[0].get<ICONST>()) {
    if (args.size() < 2) return std::nullopt;
    if (const ICONST* b = args[1].get<ICONST>()) {
      if (args.size() > 2) return std::nullopt;
      return exp(ICONST{isMin ? std::min(a->integer, b->integer) : std::max(a->integer, b->integer)});
    }
  } else if (const ENUM_LITERAL* a = args[0].get<ENUM_LITERAL>()) {
    if (args.size() < 2) return std::nullopt;
    if (const ENUM_LITERAL* b = args[1].get<ENUM_LITERAL>()) {
      if (args.size() > 2) return std::nullopt;
      bool first = isMin ? a->index < b->index : a->index > b->index;
      return first ? args[0] : args[1];
    }
  }
  if (args.size() != 2 || !c.attr.ty.is<T_REAL>()) return std::nullopt;
  std::optional<double> x = getRealConst(args[0]);
  if (!x) return std::nullopt;
  std::optional<double> y = getRealConst(args[1]);
  if (!y) return std::nullopt;
  if (isMin) return exp(RCONST{*x <= *y ? *x : *y});
  return exp(RCONST{*x >= *y ? *x : *y});
}

}  // namespace

std::optional<exp> simplifyBuiltinConstantCalls(const std::string& name, const exp& call) {
  const CALL* c = call.get<CALL>();
  if (!c) return std::nullopt;
  bool one = !c->expLst.empty() && c->expLst.tail().empty();
  if (name == "min" || name == "max") return minMax(name == "min", *c);
  if (!one) return std::nullopt;
  const exp& arg = c->expLst.head();
  if (name == "change" || name == "edge") return exp(BCONST{false});
  if (name == "pre") return arg;
  if (name == "der") return simplifyBuiltinConstantDer(arg);
  if (name == "abs") {
    if (const ICONST* i = arg.get<ICONST>())
      return exp(
          ICONST{i->integer < 0 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(i->integer)) : i->integer});
    if (const RCONST* r = arg.get<RCONST>()) return exp(RCONST{std::fabs(r->real)});
    return std::nullopt;
  }
  if (name == "sign") {
    const RCONST* r = arg.get<RCONST>();
    if (!r) return std::nullopt;
    if (r->real == 0.0) return exp(ICONST{0});
    return exp(ICONST{r->real > 0.0 ? 1 : -1});
  }
  if (RealFn f = mathFunction(name)) {
    std::optional<double> x = getRealConst(arg);
    if (!x) return std::nullopt;
    double y = f(*x);
    if (!std::isfinite(y) && std::isfinite(*x)) return std::nullopt;  // outside the domain: left as a call
    return exp(RCONST{y});
  }
  return std::nullopt;
}

}  // namespace Expression::expressionSimplify
