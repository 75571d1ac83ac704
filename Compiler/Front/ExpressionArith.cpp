// Module Expression: literal tests, negation, and the arithmetic builders that
// simplify as they build; folding of literal operations; cross, skew and fill.

#include <cmath>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Back/ExpressionCompare.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"
#include "Util/Numbers.h"
#include "Util/OBuiltin.h"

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
    case exp::index_of<ICONST>:
    case exp::index_of<RCONST>:
    case exp::index_of<SCONST>:
    case exp::index_of<BCONST>:
    case exp::index_of<TCONST>:
    case exp::index_of<ENUM_LITERAL>: return true;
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
    case exp::index_of<ICONST>:
    case exp::index_of<RCONST>:
    case exp::index_of<SCONST>:
    case exp::index_of<BCONST>:
    case exp::index_of<ENUM_LITERAL>: return false;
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
        MDebug::fprint(Flags::FAILTRACE, Lazy<std::string>::ready("exp = " + DAEDump::printExpStr(e) + "\n"));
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
                                                   DAEDump::printExpStr(e) + " -> " + DAEDump::printExpStr(n));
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
      internalError("Expression.expNot", "Unexpected relation operator: " + DAEDump::dumpOperatorString(r->operator__));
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
    internalError("Expression.sumType", "Illegal addition/subtraction of enumerators: " + DAEDump::printExpStr(e1) +
                                            ", " + DAEDump::printExpStr(e2));
  internalError("Expression.sumType", "Not implemented addition/subtraction: " + DAEDump::printExpStr(e1) + " [" +
                                          DAEDump::types_unparseType(t1) + "], " + DAEDump::printExpStr(e2));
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

// ---- multiplication, division, power ---------------------------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {

const BINARY* binWith(const exp& e, int opIndex) {
  const BINARY* b = e.get<BINARY>();
  return b && b->op.index() == opIndex ? b : nullptr;
}
const BINARY* asDiv(const exp& e) { return binWith(e, operator_::index_of<DIV>); }
const BINARY* asMul(const exp& e) { return binWith(e, operator_::index_of<MUL>); }
const BINARY* asPow(const exp& e) { return binWith(e, operator_::index_of<POW>); }
// a ^ n with an integer literal n.
const BINARY* asIntPow(const exp& e) {
  const BINARY* b = asPow(e);
  return b && b->exp2.is<ICONST>() ? b : nullptr;
}
const UNARY* asNeg(const exp& e) {
  const UNARY* u = e.get<UNARY>();
  return u && u->op.is<UMINUS>() ? u : nullptr;
}
bool intLit(const exp& e, std::int64_t v) {
  const ICONST* i = e.get<ICONST>();
  return i && i->integer == v;
}
bool realOne(const exp& e) {
  const RCONST* r = e.get<RCONST>();
  return r && r->real == 1.0;
}
const operator_& realDiv() {
  static const operator_ op = DIV{ExpressionUtil::plainReal()};
  return op;
}
exp toReal(const exp& e) {
  if (ExpressionUtil::typeof(e).is<T_REAL>()) return e;
  return CAST{ExpressionUtil::plainReal(), e};
}
std::int64_t absInt(std::int64_t n) { return n < 0 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(n)) : n; }
std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
// A real literal of a power of finite operands, or none when the value is not finite.
std::optional<exp> finitePow(double a, double b) {
  double r = std::pow(a, b);
  if (!std::isfinite(r) && std::isfinite(a) && std::isfinite(b)) return std::nullopt;
  return exp(RCONST{r});
}
std::optional<std::int64_t> integralReal(double r) {
  if (!OBuiltin::float_is_int(r) || !(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}
bool isSqrtCall(const exp& e, exp& arg) {
  const CALL* c = e.get<CALL>();
  const Absyn::IDENT* id = c ? c->path.get<Absyn::IDENT>() : nullptr;
  if (!id || id->name != "sqrt" || !c->attr.builtin || c->expLst.empty() || !c->expLst.tail().empty()) return false;
  arg = c->expLst.head();
  return true;
}
[[noreturn]] void internalError15104(const std::string& function, const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, detail});
}

}  // namespace

type_ productType(const type_& t1, const type_& t2) {
  if (t1.is<T_REAL>()) return t1;
  if (t1.is<T_INTEGER>()) {
    if (t2.is<T_INTEGER>()) return t1;
    if (t2.is<T_REAL>()) return t2;
    if (t2.is<T_UNKNOWN>()) return ExpressionUtil::plainReal();
    if (const T_METABOXED* b = t2.get<T_METABOXED>()) return productType(t1, b->ty);
  } else {
    if (t2.is<T_REAL>()) return t2;
    if (t2.is<T_UNKNOWN>() || t1.is<T_UNKNOWN>()) return ExpressionUtil::plainReal();
    if (const T_METABOXED* b = t1.get<T_METABOXED>()) return productType(b->ty, t2);
    if (const T_METABOXED* b = t2.get<T_METABOXED>()) return productType(t1, b->ty);
  }
  internalError15104("ExpressionSimplify.expMul",
                     "Encountered factors of unexpected types: " + DAEDump::types_unparseType(t1) + ", " +
                         DAEDump::types_unparseType(t2));
}

std::optional<exp> expMulSimplified(const exp& e1, const exp& e2) {
  if (isZero(e1)) return e1;
  if (isZero(e2)) return e2;
  if (intLit(e1, 1)) return e2;
  const BINARY* p1 = asIntPow(e1);
  const BINARY* d1 = asDiv(e1);
  const BINARY* p2 = asIntPow(e2);
  const BINARY* d2 = asDiv(e2);
  if (p1 && d2) {
    std::int64_t n = p1->exp2.as<ICONST>().integer;
    exp p = expPow(p1->exp1, ICONST{absInt(n)});
    if (n >= 0) return exp(BINARY{expMul(d2->exp1, p), realDiv(), d2->exp2});
    return exp(BINARY{d2->exp1, realDiv(), expMul(d2->exp2, p)});
  }
  if (d1 && p2) {
    std::int64_t n = p2->exp2.as<ICONST>().integer;
    exp p = expPow(p2->exp1, ICONST{absInt(n)});
    if (n >= 0) return exp(BINARY{expMul(d1->exp1, p), realDiv(), d1->exp2});
    return exp(BINARY{d1->exp1, realDiv(), expMul(d1->exp2, p)});
  }
  if (d1 && d2) return exp(BINARY{expMul(d1->exp1, d2->exp1), d1->op, expMul(d1->exp2, d2->exp2)});
  const UNARY* n1 = asNeg(e1);
  const UNARY* n2 = asNeg(e2);
  if (n1 && n2) return expMul(n1->exp_, n2->exp_);
  if (intLit(e2, 1)) return e1;
  if (intLit(e1, -1)) return negate(e2);
  if (intLit(e2, -1)) return negate(e1);
  const ICONST* i1 = e1.get<ICONST>();
  const ICONST* i2 = e2.get<ICONST>();
  const RCONST* r1 = e1.get<RCONST>();
  const RCONST* r2 = e2.get<RCONST>();
  if (i1 && i2) return exp(ICONST{wrapMul(i1->integer, i2->integer)});
  if (realOne(e1)) return toReal(e2);
  if (r1 && i2) return exp(RCONST{static_cast<double>(i2->integer) * r1->real});
  if (realOne(e2)) return toReal(e1);
  if (i1 && r2) return exp(RCONST{static_cast<double>(i1->integer) * r2->real});
  if (r1 && r2) return exp(RCONST{r1->real * r2->real});
  if (d1) return exp(BINARY{expMul(d1->exp1, e2), d1->op, d1->exp2});
  if (d2) return exp(BINARY{expMul(e1, d2->exp1), d2->op, d2->exp2});
  if (n1) {
    if (std::optional<exp> v = negateConstValue(n1->exp_)) return expMul(*v, e2);
    if (std::optional<exp> v = negateConstValue(e2)) return expMul(n1->exp_, *v);
    return exp(UNARY{n1->op, expMul(n1->exp_, e2)});
  }
  if (n2) {
    if (std::optional<exp> v = negateConstValue(n2->exp_)) return expMul(e1, *v);
    if (std::optional<exp> v = negateConstValue(e1)) return expMul(*v, n2->exp_);
    return exp(UNARY{n2->op, expMul(e1, n2->exp_)});
  }
  return std::nullopt;
}

exp expMul(const exp& e1, const exp& e2) {
  if (std::optional<exp> r = expMulSimplified(e1, e2)) return *r;
  type_ t1 = ExpressionUtil::typeof(e1), t2 = ExpressionUtil::typeof(e2);
  type_ ty = productType(t1, t2);
  bool a1 = t1.is<T_ARRAY>(), a2 = t2.is<T_ARRAY>();
  if (a1 != a2) return a1 ? exp(BINARY{e1, MUL_ARRAY_SCALAR{ty}, e2}) : exp(BINARY{e2, MUL_ARRAY_SCALAR{ty}, e1});
  if (a1) return BINARY{e1, MUL_ARR{ty}, e2};
  return BINARY{e1, MUL{ty}, e2};
}

std::optional<exp> expDivSimplified(const exp& e1, const exp& e2) {
  if (isZero(e1) && !isZero(e2)) return e1;
  if (isOne(e2)) return e1;
  const UNARY* n1 = asNeg(e1);
  const UNARY* n2 = asNeg(e2);
  if (n1 && n2) return expDiv(n1->exp_, n2->exp_);
  if (n1) {
    if (std::optional<exp> v = negateConstValue(n1->exp_)) return expDiv(*v, e2);
    if (std::optional<exp> v = negateConstValue(e2)) return expDiv(n1->exp_, *v);
    return exp(UNARY{n1->op, expDiv(n1->exp_, e2)});
  }
  const BINARY* d1 = asDiv(e1);
  const BINARY* d2 = asDiv(e2);
  if (d1 && d2) return exp(BINARY{expMul(d1->exp1, d2->exp2), d1->op, expMul(d1->exp2, d2->exp1)});
  if (n2) {
    if (std::optional<exp> v = negateConstValue(n2->exp_)) return expDiv(e1, *v);
    if (std::optional<exp> v = negateConstValue(e1)) return expDiv(*v, n2->exp_);
    return exp(UNARY{n2->op, expDiv(e1, n2->exp_)});
  }
  if (d1) return exp(BINARY{d1->exp1, d1->op, expMul(d1->exp2, e2)});
  return std::nullopt;
}

exp expDiv(const exp& e1, const exp& e2) {
  if (std::optional<exp> r = expDivSimplified(e1, e2)) return *r;
  type_ t1 = ExpressionUtil::typeof(e1);
  if (t1.is<T_ARRAY>()) return BINARY{e1, DIV_ARR{t1}, e2};
  return BINARY{e1, DIV{t1}, e2};
}

namespace expressionSimplify {

Values::value safeIntOp(Values::intRealOp op, std::int64_t a, std::int64_t b) {
  auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
  switch (op) {
    case Values::intRealOp::ADDOP: return Values::INTEGER{static_cast<std::int64_t>(u(a) + u(b))};
    case Values::intRealOp::SUBOP: return Values::INTEGER{static_cast<std::int64_t>(u(a) - u(b))};
    case Values::intRealOp::MULOP: return Values::INTEGER{static_cast<std::int64_t>(u(a) * u(b))};
    case Values::intRealOp::DIVOP: return Values::REAL{static_cast<double>(a) / static_cast<double>(b)};
    default: break;
  }
  double r = std::pow(static_cast<double>(a), static_cast<double>(b));
  if (b < 0) return Values::REAL{r};
  if (r < -9223372036854775808.0 || r > 9223372036854775807.0 || std::isnan(r))
    throw Error::ErrorMessage(
        ErrorZo::MSG_15028,
        List<std::string>{"Integer overflow in simplification of constant expression: " + Numbers::intString(a) +
                          " ^ " + Numbers::intString(b) + " = " + Numbers::sprintfC("%g", r)});
  if (std::fabs(r) < 9007199254740992.0) return Values::INTEGER{static_cast<std::int64_t>(r)};
  throw Error::ErrorMessage(ErrorZo::MSG_15028,
                            List<std::string>{"Failed attempt to compute integer result of " + Numbers::intString(a) +
                                              " ^ " + Numbers::intString(b) + " in floating point arithmetic."});
}

}  // namespace expressionSimplify

namespace {
bool negativeLiteral(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) return i->integer < 0;
  if (const RCONST* r = e.get<RCONST>()) return r->real < 0;
  return false;
}
}  // namespace

std::optional<exp> expPowSimplified(const exp& e1, const exp& e2) {
  bool z1 = isZero(e1), z2 = isZero(e2);
  if (z1 && z2) internalError15104("ExpressionSimplify.expPow", "Singular power: 0^0");
  // Zero to a negative literal power would divide by zero: no rule applies.
  if (z1) {
    if (negativeLiteral(e2)) return std::nullopt;
    return makeConstZero(ExpressionUtil::typeof(e1));
  }
  if (z2) return ExpressionUtil::typeof(e2).is<T_INTEGER>() ? exp(ICONST{1}) : exp(RCONST{1.0});
  if (isOne(e1)) return e1;
  const ICONST* i2 = e2.get<ICONST>();
  const RCONST* r2 = e2.get<RCONST>();
  if (const UNARY* n = asNeg(e1); n && i2) {
    exp p = expPow(n->exp_, e2);
    if (i2->integer % 2 == 0) return p;
    return exp(UNARY{n->op, p});
  }
  if (r2) {
    if (const BINARY* m = asMul(e1); m && m->exp1.is<RCONST>())
      if (auto f = finitePow(m->exp1.as<RCONST>().real, r2->real)) return expMul(*f, expPow(m->exp2, e2));
    if (const BINARY* d = asDiv(e1); d && d->exp1.is<RCONST>())
      if (auto f = finitePow(d->exp1.as<RCONST>().real, r2->real)) return expDiv(*f, expPow(d->exp2, e2));
    if (const BINARY* m = asMul(e1); m && m->exp2.is<RCONST>())
      if (auto f = finitePow(m->exp2.as<RCONST>().real, r2->real)) return expMul(*f, expPow(m->exp1, e2));
    if (const BINARY* d = asDiv(e1); d && d->exp2.is<RCONST>())
      if (auto f = finitePow(d->exp2.as<RCONST>().real, r2->real); f && !isZero(*f))
        return expMul(exp(BINARY{ICONST{1}, d->op, *f}), expPow(d->exp1, e2));
  }
  if (const BINARY* p = asPow(e1)) return expPow(p->exp1, expMul(p->exp2, e2));
  if (const BINARY* d = asDiv(e1)) {
    if (r2 && r2->real < 0) return expPow(exp(BINARY{d->exp2, d->op, d->exp1}), RCONST{-r2->real});
    if (i2 && i2->integer < 0)
      return expPow(exp(BINARY{d->exp2, d->op, d->exp1}),
                    ICONST{static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(i2->integer))});
  }
  if (const IFEXP* a = e1.get<IFEXP>())
    if (const IFEXP* b = e2.get<IFEXP>()) {
      if (!ExpressionCompare::expEqual(a->expCond, b->expCond)) return std::nullopt;
      return exp(IFEXP{a->expCond, expPow(a->expThen, b->expThen), expPow(a->expElse, b->expElse)});
    }
  exp root;
  if (isSqrtCall(e1, root)) {
    if (i2) {
      if (i2->integer % 2 != 0) return std::nullopt;
      return expPow(root, ICONST{i2->integer / 2});
    }
    if (r2) {
      if (std::optional<std::int64_t> n = integralReal(r2->real)) return expPow(e1, ICONST{*n});
      return expPow(root, RCONST{0.5 * r2->real});
    }
    if (isReal(ExpressionUtil::typeof(e2))) return std::nullopt;
    return expPow(root, expMul(RCONST{0.5}, e2));
  }
  if (i2) {
    if (const RCONST* r1 = e1.get<RCONST>()) return finitePow(r1->real, static_cast<double>(i2->integer));
    if (const ICONST* i1 = e1.get<ICONST>()) {
      // A negative exponent of zero never reaches here; the folded value is exact.
      Values::value v = expressionSimplify::safeIntOp(Values::intRealOp::POWOP, i1->integer, i2->integer);
      if (const Values::INTEGER* x = v.get<Values::INTEGER>()) return exp(ICONST{x->integer});
      return finitePow(static_cast<double>(i1->integer), static_cast<double>(i2->integer));
    }
    if (i2->integer == 1) return e1;
    if (i2->integer == -1) return exp(BINARY{ICONST{1}, realDiv(), e1});
    return std::nullopt;
  }
  if (r2) {
    if (const ICONST* i1 = e1.get<ICONST>()) return finitePow(static_cast<double>(i1->integer), r2->real);
    if (const RCONST* r1 = e1.get<RCONST>()) return finitePow(r1->real, r2->real);
    if (std::optional<std::int64_t> n = integralReal(r2->real)) return expPow(e1, ICONST{*n});
  }
  return std::nullopt;
}

exp expPow(const exp& e1, const exp& e2) {
  if (std::optional<exp> r = expPowSimplified(e1, e2)) return *r;
  const ICONST* n = e2.get<ICONST>();
  type_ ty = (n && n->integer > 0) ? ExpressionUtil::typeof(e1) : ExpressionUtil::plainReal();
  return BINARY{e1, POW{ty}, e2};
}

bool isEventTriggeringFunctionExp(const exp& e) {
  const CALL* c = e.get<CALL>();
  const Absyn::IDENT* id = c ? c->path.get<Absyn::IDENT>() : nullptr;
  if (!id) return false;
  for (const char* n : {"div", "mod", "rem", "ceil", "floor", "integer"})
    if (id->name == n) return true;
  return false;
}

}  // namespace Expression

// ---- reciprocals, sums and products of lists ----------------------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {
const operator_& realPow() {
  static const operator_ op = POW{ExpressionUtil::plainReal()};
  return op;
}
const operator_& realDivOp() {
  static const operator_ op = DIV{ExpressionUtil::plainReal()};
  return op;
}
}  // namespace

std::optional<exp> inverseFactor(const exp& e) {
  if (const BINARY* b = e.get<BINARY>()) {
    if (b->op.is<DIV>() && !isZero(b->exp1)) return exp(BINARY{b->exp2, b->op, b->exp1});
    if (b->op.is<POW>()) return expPow(b->exp1, negate(b->exp2));
  }
  if (isZero(e)) return std::nullopt;
  type_ t = ExpressionUtil::typeof(e);
  if (t.is<T_INTEGER>() || t.is<T_REAL>()) return exp(BINARY{ICONST{1}, realDivOp(), e});
  return std::nullopt;
}

exp reciprocal(const exp& e) {
  if (const BINARY* b = e.get<BINARY>(); b && b->op.is<POW>()) return expPow(b->exp1, negate(b->exp2));
  if (const ICONST* i = e.get<ICONST>(); i && (i->integer == 1 || i->integer == -1)) return e;
  return BINARY{e, realPow(), ICONST{-1}};
}

std::optional<exp> reciprocalSafe(bool allowAny, const exp& e) {
  if (isConst(e)) {
    if (isZero(e)) return std::nullopt;
    return reciprocal(e);
  }
  if (allowAny) return reciprocal(e);
  if (const BINARY* b = e.get<BINARY>(); b && b->op.is<POW>())
    if (const ICONST* n = b->exp2.get<ICONST>(); n && n->integer <= 0) return reciprocal(e);
  return std::nullopt;
}

exp makeSum(const List<exp>& terms) {
  std::vector<exp> v = terms.toVector();
  if (v.empty()) return ICONST{0};
  exp acc = v.back();
  for (std::size_t i = v.size() - 1; i-- > 0;) acc = expAdd(v[i], acc);
  return acc;
}

exp makeProduct(const List<exp>& factors) {
  for (const exp& f : factors)
    if (const BINARY* b = f.get<BINARY>(); b && b->op.is<DIV>() && isZero(b->exp2))
      throw Error::ErrorMessage(ErrorZo::MSG_15104,
                                List<std::string>{"ExpressionSimplify.makeProduct", "Division by zero."});
  bool anyZero = false, integerZero = false;
  for (const exp& f : factors)
    if (isZero(f)) {
      anyZero = true;
      integerZero = integerZero || types::isScalarInteger(ExpressionUtil::typeof(f));
    }
  if (anyZero) return integerZero ? exp(ICONST{0}) : exp(RCONST{0.0});
  std::vector<exp> v = factors.toVector();
  exp acc = ICONST{1};
  for (auto it = v.rbegin(); it != v.rend(); ++it) acc = expMul(*it, acc);
  return acc;
}

bool isConstZeroLength(const exp& e) {
  if (const ARRAY* a = e.get<ARRAY>()) return a->array.empty();
  if (const MATRIX* m = e.get<MATRIX>()) return m->matrix.empty();
  return false;
}

bool isScalarConst(const exp& e) {
  return e.is<ICONST>() || e.is<RCONST>() || e.is<SCONST>() || e.is<BCONST>() || e.is<ENUM_LITERAL>();
}

List<exp> collectTerms(bool neg, const exp& e, List<exp> acc) {
  // Right operands first so that terms come out in source order; an explicit
  // stack keeps long sums from deepening the native stack.
  std::vector<std::pair<const exp*, bool>> work{{&e, neg}};
  while (!work.empty()) {
    auto [x, n] = work.back();
    work.pop_back();
    if (const BINARY* b = x->get<BINARY>()) {
      if (b->op.is<ADD>()) {
        work.push_back({&b->exp1, n});
        work.push_back({&b->exp2, n});
        continue;
      }
      if (b->op.is<SUB>()) {
        work.push_back({&b->exp1, n});
        work.push_back({&b->exp2, !n});
        continue;
      }
    }
    if (const UNARY* u = x->get<UNARY>(); u && u->op.is<UMINUS>()) {
      work.push_back({&u->exp_, !n});
      continue;
    }
    if (isZero(*x)) continue;
    acc = cons(n ? negate(*x) : *x, std::move(acc));
  }
  return acc;
}

List<exp> collectFactors(bool inv, const exp& e, List<exp> acc) {
  std::vector<std::pair<const exp*, bool>> work{{&e, inv}};
  while (!work.empty()) {
    auto [x, n] = work.back();
    work.pop_back();
    if (const BINARY* b = x->get<BINARY>()) {
      if (b->op.is<MUL>()) {
        work.push_back({&b->exp2, n});
        work.push_back({&b->exp1, n});
        continue;
      }
      if (b->op.is<DIV>()) {
        work.push_back({&b->exp2, !n});
        work.push_back({&b->exp1, n});
        continue;
      }
    }
    if (const UNARY* u = x->get<UNARY>(); u && u->op.is<UMINUS>()) {
      acc = cons(exp(ICONST{-1}), std::move(acc));
      work.push_back({&u->exp_, n});
      continue;
    }
    if (isOne(*x)) continue;
    acc = cons(n ? reciprocal(*x) : *x, std::move(acc));
  }
  return acc;
}

std::optional<std::pair<exp, exp>> quotient(const exp& e) {
  const BINARY* b = e.get<BINARY>();
  if (!b) return std::nullopt;
  if (b->op.is<DIV>()) return std::pair{b->exp1, b->exp2};
  if (!b->op.is<MUL>()) return std::nullopt;
  if (auto q = quotient(b->exp1))
    return std::pair{exp(BINARY{b->exp2, MUL{ExpressionUtil::typeof(q->first)}, q->first}), q->second};
  if (auto q = quotient(b->exp2))
    return std::pair{exp(BINARY{b->exp1, MUL{ExpressionUtil::typeof(q->first)}, q->first}), q->second};
  return std::nullopt;
}

exp makeRealAdd(const exp& a, const exp& b) {
  static const operator_ op = ADD{ExpressionUtil::plainReal()};
  return BINARY{a, op, b};
}

exp negateReal(const exp& e) {
  static const operator_ op = UMINUS{ExpressionUtil::plainReal()};
  return UNARY{op, e};
}

bool operatorDivOrMul(const operator_& op) { return op.is<MUL>() || op.is<DIV>(); }

exp expLn(const exp& e) {
  callAttributes a;
  a.ty = ExpressionUtil::typeof(e);
  a.builtin = true;
  a.inlineType = inlineType::NO_INLINE;
  a.tailCall = NO_TAIL{};
  return CALL{Absyn::IDENT{"log"}, {e}, a};
}

bool isConstTrue(const exp& e) {
  const BCONST* b = e.get<BCONST>();
  return b && b->bool_;
}
bool isConstFalse(const exp& e) {
  const BCONST* b = e.get<BCONST>();
  return b && !b->bool_;
}
bool isNotConst(const exp& e) { return !isConst(e); }
bool isIntegerOrReal(const type_& ty) { return ty.is<T_INTEGER>() || ty.is<T_REAL>(); }

}  // namespace Expression

// ---- constant folding of binary operations -------------------------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {
double fAdd(double a, double b) { return a + b; }
double fSub(double a, double b) { return a - b; }
double fMul(double a, double b) { return a * b; }
double fDiv(double a, double b) { return a / b; }
double fPow(double a, double b) { return std::pow(a, b); }

std::string operationText(const operator_& op, const exp& e1, const exp& e2) {
  return "(" + DAEDump::printExpStr(e1) + ") " + DAEDump::dumpOperatorString(op) + " (" + DAEDump::printExpStr(e2) +
         ")";
}
std::optional<exp> finiteReal(double r, double a, double b) {
  if (!std::isfinite(r) && std::isfinite(a) && std::isfinite(b)) return std::nullopt;
  return exp(RCONST{r});
}
}  // namespace

floatOperator getFloatOperator(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<ADD>: return fAdd;
    case operator_::index_of<SUB>: return fSub;
    case operator_::index_of<MUL>: return fMul;
    case operator_::index_of<DIV>: return fDiv;
    case operator_::index_of<POW>: return fPow;
    default:
      fail("File: Compiler/Front/Expression, Function: getFloatOperator, Msg: " + std::string(op.ctorName()) +
           " unhandled for float operator");
  }
}

namespace expressionSimplify {

std::optional<exp> simplifyBinaryConst(const operator_& op, const exp& e1, const exp& e2) {
  const ICONST* i1 = e1.get<ICONST>();
  const ICONST* i2 = e2.get<ICONST>();
  const RCONST* r1 = e1.get<RCONST>();
  const RCONST* r2 = e2.get<RCONST>();
  if (i1 && i2) {
    Values::intRealOp code;
    switch (op.index()) {
      case operator_::index_of<ADD>: code = Values::intRealOp::ADDOP; break;
      case operator_::index_of<SUB>: code = Values::intRealOp::SUBOP; break;
      case operator_::index_of<MUL>: code = Values::intRealOp::MULOP; break;
      case operator_::index_of<DIV>: code = Values::intRealOp::DIVOP; break;
      case operator_::index_of<POW>: code = Values::intRealOp::POWOP; break;
      default:
        fail("File: Compiler/Front/Expression, Function: expressionSimplify__simplifyBinaryConst, Msg: " +
             std::string(op.ctorName()) + " unhandled for Int64 operator");
    }
    // A zero divisor and a negative power of zero would give no finite value.
    if (i2->integer == 0 && code == Values::intRealOp::DIVOP) return std::nullopt;
    if (i1->integer == 0 && i2->integer < 0 && code == Values::intRealOp::POWOP) return std::nullopt;
    Values::value v = safeIntOp(code, i1->integer, i2->integer);
    if (const Values::INTEGER* x = v.get<Values::INTEGER>()) return exp(ICONST{x->integer});
    double r = v.as<Values::REAL>().real;
    return finiteReal(r, static_cast<double>(i1->integer), static_cast<double>(i2->integer));
  }
  if ((i1 || r1) && (i2 || r2)) {
    floatOperator f = getFloatOperator(op);
    double a = i1 ? static_cast<double>(i1->integer) : r1->real;
    double b = i2 ? static_cast<double>(i2->integer) : r2->real;
    return finiteReal(f(a, b), a, b);
  }
  const SCONST* s1 = e1.get<SCONST>();
  const SCONST* s2 = e2.get<SCONST>();
  if (s1 && s2) {
    if (op.is<ADD>()) return exp(SCONST{s1->string + s2->string});
    throw Error::ErrorMessage(ErrorZo::MSG_15104,
                              List<std::string>{"ExpressionSimplify.expressionSimplify__simplifyBinaryConst",
                                                "Unexpected binary string expression: " + operationText(op, e1, e2)});
  }
  throw Error::ErrorMessage(ErrorZo::MSG_15104,
                            List<std::string>{"ExpressionSimplify.expressionSimplify__simplifyBinaryConst",
                                              "Encountered constant binary expression with unexpected operand types: " +
                                                  operationText(op, e1, e2)});
}

}  // namespace expressionSimplify

}  // namespace Expression

// ---- cross, skew, fill, nested reductions, three-valued logic -------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace expressionSimplify {

std::optional<List<exp>> elabBuiltinCross2(const List<exp>& xs, const List<exp>& ys) {
  std::vector<exp> x = xs.toVector(), y = ys.toVector();
  if (x.size() != 3 || y.size() != 3) return std::nullopt;
  return List<exp>{expSub(expMul(x[1], y[2]), expMul(x[2], y[1])), expSub(expMul(x[2], y[0]), expMul(x[0], y[2])),
                   expSub(expMul(x[0], y[1]), expMul(x[1], y[0]))};
}

std::optional<List<List<exp>>> elabBuiltinSkew2(const List<exp>& xs) {
  std::vector<exp> x = xs.toVector();
  if (x.size() != 3) return std::nullopt;
  exp z = makeConstZero(ExpressionUtil::typeof(x[0]));
  return List<List<exp>>{{z, negate(x[2]), x[1]}, {x[2], z, negate(x[0])}, {negate(x[1]), x[0], z}};
}

std::pair<exp, properties> elabBuiltinFill2(const exp& v, const type_& ty, const List<exp>& dims, DAE::const_ c,
                                            const Absyn::info& info) {
  auto fillError = [&](const std::string& detail) {
    throw Error::ErrorMessageInfo(ErrorZo::MSG_15104,
                                  List<std::string>{"Expression.expressionSimplify__elabBuiltinFill2", detail}, info);
  };
  if (dims.empty()) fillError("Out of values.");
  const ICONST* d = dims.head().get<ICONST>();
  if (!d) fillError("Expected integer.");
  std::int64_t n = d->integer;
  if (n < 0)
    throw Error::ErrorMessageInfo(
        ErrorZo::MSG_15028,
        List<std::string>{"Calling function 'fill' with negative dimension '" + Numbers::intString(n) + "'"}, info);
  ExpressionLimits::checkArraySize(n, "Expression.expressionSimplify__elabBuiltinFill2");
  exp inner = v;
  type_ innerTy = ty;
  if (!dims.tail().empty()) {
    auto [e, props] = elabBuiltinFill2(v, ty, dims.tail(), c, info);
    const PROP* p = props.get<PROP>();
    if (!p) fillError("Failed to elaborate properties.");
    inner = e;
    innerTy = p->type_;
  }
  type_ T = T_ARRAY{innerTy, DIM_INTEGER{n}, {}};
  List<exp>::Builder b;
  for (std::int64_t i = 0; i < n; ++i) b.push_back(inner);
  return {ARRAY{ExpressionUtil::simplifyType(T), b.finish()}, PROP{T, c}};
}

exp makeNestedReduction(const std::string& name, const type_& ty, const exp& soFar, const exp& next) {
  return makeBuiltinCall(false, name, {next, soFar}, ty);
}

}  // namespace expressionSimplify

ternary ternaryConjunction(const ternary& a, const ternary& b) {
  if (!a || !b) return std::nullopt;
  return *a && *b;
}

ternary ternaryDisjunction(const ternary& a, const ternary& b) {
  if (!a || !b) return std::nullopt;
  return *a || *b;
}

}  // namespace Expression

// ---- two nested binary expressions ---------------------------------------------------------------

namespace Expression::expressionSimplify {

using namespace DAE;
using DAE::exp;

std::optional<exp> simplifyTwoBinaryExpressions(const exp& a, const operator_& op1, const exp& b, const operator_& op,
                                                const exp& c, const operator_& op2, const exp& d, bool aEqC, bool aEqD,
                                                bool bEqC, bool bEqD, bool aConst, bool bConst, bool sameOp) {
  auto bin = [](const exp& l, const operator_& o, const exp& r) { return exp(BINARY{l, o, r}); };
  const type_& t1 = ExpressionUtil::typeofOp(op1);
  auto times = [&](const exp& l, const exp& r) { return exp(BINARY{l, MUL{t1}, r}); };
  bool mul1 = op1.is<MUL>(), mul2 = op2.is<MUL>(), div1 = op1.is<DIV>(), div2 = op2.is<DIV>();
  bool addSub = op.is<ADD>() || op.is<SUB>();
  if (mul1 && op.is<ADD>() && mul2) {
    if (aEqC) return bin(a, op1, bin(b, op, d));
    if (aEqD) return bin(a, op1, bin(b, op, c));
    if (bEqC) return bin(b, op1, bin(a, op, d));
    if (bEqD) return bin(b, op1, bin(a, op, c));
  }
  if (op1.is<POW>() && op.is<DIV>() && op2.is<POW>()) {
    if (bEqD) return bin(bin(a, op, c), op1, b);
    if (aEqC) return expPow(a, expSub(b, d));
  }
  if (op1.is<POW>() && op.is<MUL>() && op2.is<POW>()) {
    if (bEqD) return bin(bin(a, op, c), op1, b);
    if (aEqC) return expPow(a, expAdd(b, d));
  }
  if (bEqD && !bConst && sameOp) {
    (void)ExpressionUtil::typeof(a);
    if (addSub && (mul1 || div1)) return bin(bin(a, op, c), op1, d);
  }
  exp one = t1.is<T_INTEGER>() ? exp(ICONST{1}) : exp(RCONST{1.0});
  if (mul1 && div2 && aEqC && !aConst && addSub) return times(bin(b, op, expDiv(one, d)), a);
  if (div1 && mul2 && aEqC && !aConst && addSub) {
    exp oneDiv = ExpressionUtil::typeofOp(op1).is<T_INTEGER>() ? exp(ICONST{1}) : exp(RCONST{1.0});
    return times(bin(expDiv(oneDiv, b), op, d), a);
  }
  const BINARY* ab = a.get<BINARY>();
  if (mul1 && ab && addSub && (ab->op.is<MUL>() || ab->op.is<DIV>()) && !isConstValue(ab->exp2)) {
    const BINARY* cb = c.get<BINARY>();
    // 7: (a1 o a2)·b op (c1·c2) o d with d = a2.
    if (cb && cb->op.is<MUL>() && ExpressionCompare::expEqual(ab->exp2, d) &&
        ExpressionCompare::operatorEqual(ab->op, op2))
      return bin(bin(times(ab->exp1, b), op, times(cb->exp1, cb->exp2)), ab->op, ab->exp2);
    // 8: (a1 o a2)·b op (c1 o c2)·d with c2 = a2.
    if (mul2 && cb && ExpressionCompare::operatorEqual(ab->op, cb->op) &&
        ExpressionCompare::expEqual(ab->exp2, cb->exp2))
      return bin(bin(times(ab->exp1, b), op, times(cb->exp1, d)), ab->op, ab->exp2);
  }
  if (mul1 && op.is<SUB>() && mul2) {
    if (aEqC) return bin(a, op1, bin(b, op, d));
    if (aEqD) return bin(a, op1, bin(b, op, c));
  }
  return std::nullopt;
}

}  // namespace Expression::expressionSimplify
