// Module Expression: literal tests, negation, addition and subtraction that
// simplify as they build.

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Back/ExpressionCompare.h"
#include "Front/Expression.h"
#include "Front/ExpressionDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {

[[noreturn]] void internalError(const std::string& function, const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, detail});
}

const exp* negationOperand(const exp& e) {
  const UNARY* u = e.get<UNARY>();
  if (u && (u->op.is<UMINUS>() || u->op.is<UMINUS_ARR>())) return &u->exp_;
  return nullptr;
}

template <class P>
bool allOf(const List<exp>& l, P&& p) {
  for (const exp& x : l)
    if (!p(x)) return false;
  return true;
}

bool literalEquals(const exp& e, std::int64_t i, double r) {
  if (const ICONST* c = e.get<ICONST>()) return c->integer == i;
  if (const RCONST* c = e.get<RCONST>()) return c->real == r;
  if (const CAST* c = e.get<CAST>()) return literalEquals(c->exp_, i, r);
  return false;
}

std::int64_t wrapNeg(std::int64_t v) { return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v)); }

}  // namespace

// ---- literal and type tests -------------------------------------------------------------

bool isZero(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>: return e.as<ICONST>().integer == 0;
    case exp::index_of<RCONST>: return e.as<RCONST>().real == 0.0;
    case exp::index_of<UNARY>: {
      const exp* x = negationOperand(e);
      return x && isZero(*x);
    }
    case exp::index_of<ARRAY>: return allOf(e.as<ARRAY>().array, [](const exp& x) { return isZero(x); });
    case exp::index_of<MATRIX>:
      for (const List<exp>& row : e.as<MATRIX>().matrix)
        if (!allOf(row, [](const exp& x) { return isZero(x); })) return false;
      return true;
    case exp::index_of<CAST>: return isZero(e.as<CAST>().exp_);
    default: return false;
  }
}

bool isOne(const exp& e) { return literalEquals(e, 1, 1.0); }
bool isMinusOne(const exp& e) { return literalEquals(e, -1, -1.0); }
bool isTwo(const exp& e) { return literalEquals(e, 2, 2.0); }

bool isConstValue(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>: case exp::index_of<RCONST>: case exp::index_of<SCONST>:
    case exp::index_of<BCONST>: case exp::index_of<TCONST>: case exp::index_of<ENUM_LITERAL>:
      return true;
    case exp::index_of<ARRAY>: return allOf(e.as<ARRAY>().array, [](const exp& x) { return isConstValue(x); });
    case exp::index_of<MATRIX>:
      for (const List<exp>& row : e.as<MATRIX>().matrix)
        if (!allOf(row, [](const exp& x) { return isConstValue(x); })) return false;
      return true;
    default: return false;
  }
}

bool expContains(const componentRef& cr, const exp& e) {
  auto any = [&](const List<exp>& l) {
    for (const exp& x : l)
      if (expContains(cr, x)) return true;
    return false;
  };
  switch (e.index()) {
    case exp::index_of<ICONST>: case exp::index_of<RCONST>: case exp::index_of<SCONST>:
    case exp::index_of<BCONST>: case exp::index_of<ENUM_LITERAL>:
      return false;
    case exp::index_of<CREF>: return ExpressionCompare::crefEqual(e.as<CREF>().componentRef, cr);
    case exp::index_of<BINARY>: return expContains(cr, e.as<BINARY>().exp1) || expContains(cr, e.as<BINARY>().exp2);
    case exp::index_of<LBINARY>: return expContains(cr, e.as<LBINARY>().exp1) || expContains(cr, e.as<LBINARY>().exp2);
    case exp::index_of<RELATION>:
      return expContains(cr, e.as<RELATION>().exp1) || expContains(cr, e.as<RELATION>().exp2);
    case exp::index_of<UNARY>: return expContains(cr, e.as<UNARY>().exp_);
    case exp::index_of<LUNARY>: return expContains(cr, e.as<LUNARY>().exp_);
    case exp::index_of<CAST>: return expContains(cr, e.as<CAST>().exp_);
    case exp::index_of<REDUCTION>: return expContains(cr, e.as<REDUCTION>().expr);
    case exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      return expContains(cr, i.expCond) || expContains(cr, i.expThen) || expContains(cr, i.expElse);
    }
    case exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      const Absyn::IDENT* id = c.path.get<Absyn::IDENT>();
      bool one = !c.expLst.empty() && c.expLst.tail().empty();
      if (id && one && (id->name == "pre" || id->name == "previous")) return false;
      if (id && one && id->name == "der" && c.expLst.head().is<CREF>()) return false;
      return any(c.expLst);
    }
    case exp::index_of<PARTEVALFUNCTION>: return any(e.as<PARTEVALFUNCTION>().expList);
    case exp::index_of<ARRAY>: return any(e.as<ARRAY>().array);
    case exp::index_of<MATRIX>:
      for (const List<exp>& row : e.as<MATRIX>().matrix)
        if (any(row)) return true;
      return false;
    case exp::index_of<ASUB>: return expContains(cr, e.as<ASUB>().exp_) || any(e.as<ASUB>().sub);
    default:
      if (Flags::isSet(Flags::FAILTRACE)) {
        MDebug::fprint(Flags::FAILTRACE, Lazy<std::string>::ready("- Expression.expContains failed\n"));
        MDebug::fprint(Flags::FAILTRACE, Lazy<std::string>::ready("exp = " + ExpressionDump::printExpStr(e) + "\n"));
      }
      return false;
  }
}

bool isReal(const type_& ty) {
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>())
      t = &a->ty;
    else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>())
      t = &s->complexType;
    else
      return t->is<T_REAL>();
  }
}

bool isInt(const type_& ty) {
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>())
      t = &a->ty;
    else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>())
      t = &s->complexType;
    else
      return t->is<T_INTEGER>();
  }
}

bool typeContainsZeroDimension(const type_& ty) {
  const type_* t = &ty;
  while (const T_ARRAY* a = t->get<T_ARRAY>()) {
    if (const DIM_INTEGER* d = a->dim.get<DIM_INTEGER>(); d && d->integer == 0) return true;
    t = &a->ty;
  }
  return false;
}

// ---- negation -------------------------------------------------------------------------------

std::pair<exp, bool> extractNegations(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) {
    if (i->integer < 0) return {exp(ICONST{wrapNeg(i->integer)}), true};
    return {e, false};
  }
  if (const BINARY* b = e.get<BINARY>(); b && b->op.is<MUL>()) {
    auto [a, na] = extractNegations(b->exp1);
    auto [c, nc] = extractNegations(b->exp2);
    exp r = (a.same(b->exp1) && c.same(b->exp2)) ? e : exp(BINARY{a, b->op, c});
    return {r, na != nc};
  }
  if (const exp* x = negationOperand(e)) return {*x, true};
  return {e, false};
}

std::optional<exp> negateConstant(const exp& e) {
  if (const RCONST* r = e.get<RCONST>()) {
    if (r->real < 0) return exp(RCONST{-r->real});
    return std::nullopt;
  }
  if (const BINARY* b = e.get<BINARY>(); b && b->op.is<MUL>()) {
    if (std::optional<exp> a = negateConstant(b->exp1)) return exp(BINARY{*a, b->op, b->exp2});
    if (std::optional<exp> c = negateConstant(b->exp2)) return exp(BINARY{b->exp1, b->op, *c});
  }
  return std::nullopt;
}

exp negate(const exp& e) {
  auto [e1, n] = extractNegations(e);
  if (n) return e1;
  if (std::optional<exp> c = negateConstant(e1)) return *c;
  if (isZero(e1)) return e1;
  switch (e1.index()) {
    case exp::index_of<ICONST>: return ICONST{wrapNeg(e1.as<ICONST>().integer)};
    case exp::index_of<RCONST>: return RCONST{-e1.as<RCONST>().real};
    case exp::index_of<BCONST>: internalError("Expression.negate", "Unexpected Boolean constant.  Use expNot instead.");
    default: break;
  }
  if (const BINARY* b = e1.get<BINARY>(); b && b->op.is<SUB>()) return BINARY{b->exp2, b->op, b->exp1};
  type_ t = ExpressionUtil::typeof(e1);
  if (t.is<T_BOOL>()) internalError("Expression.negate", "Unexpected Boolean expression.  Use expNot instead.");
  if (t.is<T_ARRAY>()) return UNARY{UMINUS_ARR{t}, e1};
  return UNARY{UMINUS{t}, e1};
}

std::optional<exp> negateConstValue(const exp& e) {
  if (!isConstValue(e)) return std::nullopt;
  exp n = negate(e);
  if (isConstValue(n)) return n;
  internalError("Expression.negateConstValue", "Negation of constant value didn't result in constant value: -" +
                                                   ExpressionDump::printExpStr(e) + " -> " +
                                                   ExpressionDump::printExpStr(n));
}

std::optional<operator_> complementRelation(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<LESS>: return operator_(GREATEREQ{op.as<LESS>().ty});
    case operator_::index_of<LESSEQ>: return operator_(GREATER{op.as<LESSEQ>().ty});
    case operator_::index_of<GREATER>: return operator_(LESSEQ{op.as<GREATER>().ty});
    case operator_::index_of<GREATEREQ>: return operator_(LESS{op.as<GREATEREQ>().ty});
    case operator_::index_of<EQUAL>: return operator_(NEQUAL{op.as<EQUAL>().ty});
    case operator_::index_of<NEQUAL>: return operator_(EQUAL{op.as<NEQUAL>().ty});
    default: return std::nullopt;
  }
}

exp expNot(const exp& e) {
  if (const BCONST* b = e.get<BCONST>()) return BCONST{!b->bool_};
  if (const LUNARY* u = e.get<LUNARY>(); u && u->op.is<NOT>()) return u->exp_;
  if (const RELATION* r = e.get<RELATION>()) {
    std::optional<operator_> c = complementRelation(r->operator__);
    if (!c)
      internalError("Expression.expNot",
                    "Unexpected relation operator: " + ExpressionDump::dumpOperatorString(r->operator__));
    return RELATION{r->exp1, *c, r->exp2};
  }
  if (e.is<ICONST>() || e.is<RCONST>())
    internalError("Expression.expNot", "Unexpected non-Boolean constant.  Use negate instead.");
  return LUNARY{NOT{ExpressionUtil::plainBool()}, e};
}

// ---- addition and subtraction ---------------------------------------------------------------

namespace {
type_ operandType(const exp& e) {
  type_ t = ExpressionUtil::typeof(e);
  if (const T_METABOXED* b = t.get<T_METABOXED>()) return types::unboxedType(b->ty);
  return t;
}
std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t wrapSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
}  // namespace

type_ sumType(const exp& e1, const exp& e2) {
  type_ t1 = operandType(e1), t2 = operandType(e2);
  if (types::equivalentToReal(t1)) return t1;
  if (types::equivalentToReal(t2)) return t2;
  if (types::equivalentToInteger(t1) && types::equivalentToInteger(t2)) return t1;
  if (t1.is<T_ENUMERATION>())
    internalError("Expression.sumType", "Illegal addition/subtraction of enumerators: " +
                                            ExpressionDump::printExpStr(e1) + ", " + ExpressionDump::printExpStr(e2));
  internalError("Expression.sumType", "Not implemented addition/subtraction: " + ExpressionDump::printExpStr(e1) +
                                          " [" + ExpressionDump::unparseType(t1) + "], " +
                                          ExpressionDump::printExpStr(e2));
}

type_ maxType(const exp& e1, const exp& e2) {
  type_ t1 = operandType(e1), t2 = operandType(e2);
  if (types::equivalentToReal(t1)) return t1;
  if (types::equivalentToReal(t2)) return t2;
  return t1;
}

std::optional<exp> expAddSimplified(const exp& e1, const exp& e2) {
  if (isZero(e1)) return e2;
  if (isZero(e2)) return e1;
  if (const ICONST* a = e1.get<ICONST>())
    if (const ICONST* b = e2.get<ICONST>()) return exp(ICONST{wrapAdd(a->integer, b->integer)});
  if (const RCONST* a = e1.get<RCONST>())
    if (const RCONST* b = e2.get<RCONST>()) return exp(RCONST{a->real + b->real});
  const exp* a = negationOperand(e1);
  const exp* b = negationOperand(e2);
  if (a && b && e1.as<UNARY>().op.index() == e2.as<UNARY>().op.index())
    return exp(UNARY{e1.as<UNARY>().op, expAdd(*a, *b)});
  if (b) return expSub(e1, *b);
  if (a) return expSub(e2, *a);
  return std::nullopt;
}

exp expAdd(const exp& e1, const exp& e2) {
  if (std::optional<exp> r = expAddSimplified(e1, e2)) return *r;
  type_ t = sumType(e1, e2);
  if (t.is<T_ARRAY>()) return BINARY{e1, ADD_ARR{t}, e2};
  return BINARY{e1, ADD{t}, e2};
}

std::optional<exp> expSubSimplified(const exp& e1, const exp& e2) {
  if (isZero(e1)) return negate(e2);
  if (isZero(e2)) return e1;
  if (const exp* b = negationOperand(e2)) return expAdd(e1, *b);
  if (const ICONST* a = e1.get<ICONST>())
    if (const ICONST* b = e2.get<ICONST>()) return exp(ICONST{wrapSub(a->integer, b->integer)});
  if (const RCONST* a = e1.get<RCONST>())
    if (const RCONST* b = e2.get<RCONST>()) return exp(RCONST{a->real - b->real});
  if (const exp* a = negationOperand(e1)) return negate(expAdd(*a, e2));
  return std::nullopt;
}

exp expSub(const exp& e1, const exp& e2) {
  if (std::optional<exp> r = expSubSimplified(e1, e2)) return *r;
  type_ t = sumType(e1, e2);
  if (t.is<T_ARRAY>()) return BINARY{e1, SUB_ARR{t}, e2};
  return BINARY{e1, SUB{t}, e2};
}

}  // namespace Expression
