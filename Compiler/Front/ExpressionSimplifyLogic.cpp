// Relations decided at compile time and the identities of Boolean conjunction
// and disjunction.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "Back/ExpressionCompare.h"
#include "Front/Expression.h"
#include "Front/ExpressionSimplify.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

bool isNegativeOrZero(const exp& e) {
  if (isZero(e)) return true;
  std::optional<double> r = getRealConst(e);
  return r && *r <= 0.0;
}

namespace {

bool isEven(const exp& e) {
  const ICONST* i = e.get<ICONST>();
  return i && i->integer % 2 == 0;
}

template <class T>
std::optional<bool> compare(const operator_& op, const T& a, const T& b) {
  if (op.is<LESS>()) return a < b;
  if (op.is<LESSEQ>()) return a <= b;
  if (op.is<GREATER>()) return a > b;
  if (op.is<GREATEREQ>()) return a >= b;
  if (op.is<EQUAL>()) return a == b;
  if (op.is<NEQUAL>()) return a != b;
  return std::nullopt;
}

}  // namespace

bool isPositiveOrZero(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) return i->integer >= 0;
  if (const RCONST* r = e.get<RCONST>()) return r->real >= 0.0;
  if (const BINARY* b = e.get<BINARY>()) {
    const exp &a = b->exp1, &c = b->exp2;
    if (b->op.is<ADD>()) return isPositiveOrZero(a) && isPositiveOrZero(c);
    if (b->op.is<SUB>()) return isPositiveOrZero(a) && isNegativeOrZero(c);
    if (b->op.is<MUL>())
      return (isPositiveOrZero(a) && isPositiveOrZero(c)) || (isNegativeOrZero(a) && isNegativeOrZero(c)) ||
             ExpressionCompare::expEqual(a, c);
    if (b->op.is<DIV>())
      return (isPositiveOrZero(a) && isPositiveOrZero(c)) || (isNegativeOrZero(a) && isNegativeOrZero(c));
    if (b->op.is<POW>()) {
      if (const RCONST* r = c.get<RCONST>()) {
        double x = r->real;
        if (!(std::fabs(x) < 4.6e18)) return false;
        auto n = static_cast<std::int64_t>(x);
        if (static_cast<double>(n) != x) return false;
        return n % 2 == 0 || isPositiveOrZero(a);
      }
      return isEven(c);
    }
  }
  if (const CALL* c = e.get<CALL>())
    if (const Absyn::IDENT* id = c->path.get<Absyn::IDENT>(); id && id->name == "abs") return true;
  return isZero(e);
}

namespace expressionSimplify {

std::optional<bool> simplifyRelationConst(const operator_& op, const exp& e1, const exp& e2) {
  if (const ICONST* a = e1.get<ICONST>())
    if (const ICONST* b = e2.get<ICONST>()) return compare(op, a->integer, b->integer);
  if (const SCONST* a = e1.get<SCONST>())
    if (const SCONST* b = e2.get<SCONST>()) return compare(op, a->string, b->string);
  if (const BCONST* a = e1.get<BCONST>())
    if (const BCONST* b = e2.get<BCONST>()) return compare(op, a->bool_, b->bool_);
  if (const ENUM_LITERAL* a = e1.get<ENUM_LITERAL>())
    if (const ENUM_LITERAL* b = e2.get<ENUM_LITERAL>()) return compare(op, a->index, b->index);
  std::optional<double> r1 = getRealConst(e1), r2 = getRealConst(e2);
  if (!r1 || !r2) return std::nullopt;
  return compare(op, *r1, *r2);
}

exp simplifyRelation(const exp& e, const operator_& op, const exp& e1, const exp& e2) {
  if (isConstValue(e1) && isConstValue(e2))
    if (std::optional<bool> b = simplifyRelationConst(op, e1, e2)) return BCONST{*b};
  if (op.is<GREATEREQ>() && isPositiveOrZero(e1) && isNegativeOrZero(e2)) return BCONST{true};
  if (op.is<EQUAL>() || op.is<NEQUAL>())
    if (const CREF* a = e1.get<CREF>())
      if (const CREF* b = e2.get<CREF>(); b && ExpressionCompare::crefEqual(a->componentRef, b->componentRef))
        return BCONST{op.is<EQUAL>()};
  return e;
}

namespace {

// x is not y, and y equals other.
bool complements(const exp& x, const exp& other) {
  const LUNARY* u = x.get<LUNARY>();
  return u && u->op.is<NOT>() && ExpressionCompare::expEqual(u->exp_, other);
}

bool isBool(const exp& e, bool v) {
  const BCONST* b = e.get<BCONST>();
  return b && b->bool_ == v;
}

}  // namespace

exp simplifyLBinary(const exp& e, const operator_& op, const exp& e1, const exp& e2) {
  const BCONST* b1 = e1.get<BCONST>();
  const BCONST* b2 = e2.get<BCONST>();
  if (op.is<AND>()) {
    if (b1 && b2) return BCONST{b1->bool_ && b2->bool_};
    if (isBool(e1, true)) return e2;
    if (isBool(e1, false)) return e1;
    if (isBool(e2, true)) return e1;
    if (isBool(e2, false)) return e2;
    if (complements(e2, e1) || complements(e1, e2)) return BCONST{false};
    if (ExpressionCompare::expEqual(e1, e2)) return e1;
    return e;
  }
  if (op.is<OR>()) {
    if (b1 && b2) return BCONST{b1->bool_ || b2->bool_};
    if (isBool(e1, true)) return e1;
    if (isBool(e1, false)) return e2;
    if (isBool(e2, true)) return e2;
    if (isBool(e2, false)) return e1;
    if (ExpressionCompare::expEqual(e1, e2)) return e1;
    if (complements(e2, e1) || complements(e1, e2)) return BCONST{true};
  }
  return e;
}

namespace {

// The value of a three-valued literal: 0 false, 1 unknown, 2 true.
std::optional<ternary> tconst(const exp& e) {
  const TCONST* t = e.get<TCONST>();
  if (!t) return std::nullopt;
  return t->ternaryValue;
}
bool isT(const exp& e, const ternary& v) {
  const TCONST* t = e.get<TCONST>();
  return t && t->ternaryValue == v;
}
const ternary unknown = std::nullopt;

std::optional<bool> simplifyTLess(const exp& a, const exp& b) {
  std::optional<ternary> ta = tconst(a), tb = tconst(b);
  if (ta && tb) return to_int(*ta) < to_int(*tb);
  if (ExpressionCompare::expEqual(a, b)) return false;
  if (isT(b, false) || isT(a, true)) return false;
  return std::nullopt;
}

}  // namespace

std::optional<exp> simplifyTNot(const exp& x) {
  if (const TCONST* t = x.get<TCONST>()) {
    if (!t->ternaryValue) return exp(TCONST{unknown});
    return exp(TCONST{!*t->ternaryValue});
  }
  if (const TUNARY* u = x.get<TUNARY>()) return u->exp_;
  return std::nullopt;
}

exp simplifyTAnd(const exp& e, const exp& e1, const exp& e2) {
  if (isT(e1, false)) return TCONST{false};
  if (isT(e1, unknown) && isT(e2, unknown)) return TCONST{unknown};
  if (isT(e2, false)) return TCONST{false};
  if (isT(e1, true)) return e2;
  if (isT(e2, true)) return e1;
  if (ExpressionCompare::expEqual(e1, e2)) return e1;
  return e;
}

exp simplifyTOr(const exp& e, const exp& e1, const exp& e2) {
  if (isT(e1, true)) return TCONST{true};
  if (isT(e1, unknown) && isT(e2, unknown)) return TCONST{unknown};
  if (isT(e2, true)) return TCONST{true};
  if (isT(e1, false)) return e2;
  if (isT(e2, false)) return e1;
  if (ExpressionCompare::expEqual(e1, e2)) return e1;
  return e;
}

exp simplifyTRelation(const exp& e, ternary_relation op, const exp& e1, const exp& e2) {
  std::optional<bool> r;
  switch (op) {
    case ternary_relation::TLESS: r = simplifyTLess(e1, e2); break;
    case ternary_relation::TLESSEQ:
      if ((r = simplifyTLess(e2, e1))) r = !*r;
      break;
    case ternary_relation::TGREATER: r = simplifyTLess(e2, e1); break;
    case ternary_relation::TGREATEREQ:
      if ((r = simplifyTLess(e1, e2))) r = !*r;
      break;
    case ternary_relation::TEQUAL:
      if (ExpressionCompare::expEqual(e1, e2)) r = true;
      break;
    case ternary_relation::TNEQUAL:
      if (ExpressionCompare::expEqual(e1, e2)) r = false;
      break;
  }
  return r ? exp(BCONST{*r}) : e;
}

}  // namespace expressionSimplify
}  // namespace Expression
