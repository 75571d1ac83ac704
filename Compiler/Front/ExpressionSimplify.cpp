// The local stage of the expression simplifier: the fixpoint driver, the
// one-step dispatch, the unary rules, the if-expression rules and the binary
// rule list up to the negations moved out of products and quotients.

#include "Front/ExpressionSimplify.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Back/DAETraverseExp.h"
#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ExpressionCompare.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"

namespace Expression {
namespace expressionSimplify {

using namespace DAE;
using DAE::exp;

namespace {

// Passes that may change the tree before the last one.
constexpr int fixpointBudget = 100;

const std::function<exp(const exp&)>& workFn() {
  static const std::function<exp(const exp&)> f = [](const exp& x) { return simplifyWork(x); };
  return f;
}

// The argument of a one-argument call of the built-in function name, by a plain name.
const exp* builtinArg(const exp& e, const char* name) {
  const CALL* c = e.get<CALL>();
  if (!c || !c->attr.builtin) return nullptr;
  const Absyn::IDENT* id = c->path.get<Absyn::IDENT>();
  if (!id || id->name != name) return nullptr;
  if (c->expLst.empty() || !c->expLst.tail().empty()) return nullptr;
  return &c->expLst.head();
}

bool isLiteral(const exp& e) {
  return e.is<ICONST>() || e.is<RCONST>() || e.is<SCONST>() || e.is<BCONST>() || e.is<ENUM_LITERAL>();
}

bool isAddOrSub(const operator_& op) { return op.is<ADD>() || op.is<SUB>(); }

exp uminus(const type_& t, const exp& x) { return UNARY{UMINUS{t}, x}; }

}  // namespace

// ---- the fixpoint driver -------------------------------------------------------------

std::pair<bool, exp> simplify1FixP(int budget, bool changed, const exp& e0) {
  exp e = e0;
  for (;;) {
    exp e2 = DAETraverseExp::mapExp(DAETraverse::order::BOTTOM_UP, workFn(), e);
    if (budget <= 0) {
      ErrorUtil::addMessage(Error::MSG_209, List<std::string>{DAEDump::printExpStr(e), DAEDump::printExpStr(e2)});
      return {changed, e2};
    }
    if (e2.same(e)) return {changed, e2};
    --budget;
    changed = true;
    e = std::move(e2);
  }
}

std::pair<exp, bool> simplify1(const exp& e) {
  auto [changed, r] = simplify1FixP(fixpointBudget, false, e);
  return {r, changed};
}

std::pair<exp, bool> simplifyWithOptions(simplifyMode, const exp& e) { return simplify1(e); }

std::pair<exp, bool> condsimplify(bool cond, const exp& e) {
  if (!cond) return {e, false};
  return simplifyWithOptions(simplifyMode::SIMPLIFY_FULL, e);
}

List<exp> simplifyList(const List<exp>& es, const List<exp>& acc) {
  std::vector<exp> out = acc.reverse().toVector();
  for (const exp& x : es) out.push_back(simplify1(x).first);
  return List<exp>::fromVector(std::move(out));
}

// ---- the step ------------------------------------------------------------------------

exp simplifySize(const exp& e, const exp& a, const std::optional<exp>& dim) {
  if (!dim) return e;
  std::optional<std::int64_t> i = expInt(*dim);
  if (!i || *i < 1) return e;
  dimensions dims = ExpressionUtil::flattenArrayType(ExpressionUtil::typeof(a)).second;
  for (const dimension& d : dims)
    if (--*i == 0) {
      std::optional<std::int64_t> n = dimensionSizeFail(d);
      return n ? exp(ICONST{*n}) : e;
    }
  return e;
}

exp simplifyTSub(const exp& e) {
  const TSUB& t = e.as<TSUB>();
  const exp* x = &t.exp_;
  if (const CAST* c = x->get<CAST>(); c && c->exp_.is<TUPLE>()) x = &c->exp_;
  if (const TUPLE* tup = x->get<TUPLE>()) {
    std::int64_t k = t.ix;
    for (const exp& el : tup->PR)
      if (k-- == 0) return el;
  }
  return e;
}

exp simplifyUnbox(const exp& e) {
  if (const BOX* b = e.get<BOX>())
    if (const UNBOX* u = b->exp_.get<UNBOX>()) return u->exp_;
  if (const UNBOX* u = e.get<UNBOX>())
    if (const BOX* b = u->exp_.get<BOX>()) return b->exp_;
  return e;
}

namespace {

exp simplifyExpRef(const exp& e) {
  const expression_ref& r = e.as<EXP_REF>().ref;
  if (const CREF* c = r.exp_.get<CREF>())
    return CREF{componentReference::joinCrefs(c->componentRef, CREF_IDENT{r.ident_, r.ty, {}}), r.ty};
  if (const RECORD* rec = r.exp_.get<RECORD>()) {
    auto v = rec->exps.begin();
    for (auto n = rec->comp.begin(); n != rec->comp.end() && v != rec->exps.end(); ++n, ++v)
      if (*n == r.ident_) return *v;
  }
  return e;
}

}  // namespace

exp simplifyWork(const exp& e) {
  if (const BINARY* b = e.get<BINARY>()) return simplifyBinary(e, b->op, b->exp1, b->exp2);
  if (const UNARY* u = e.get<UNARY>()) return simplifyUnary(e, u->op, u->exp_);
  if (const LUNARY* u = e.get<LUNARY>()) return simplifyUnary(e, u->op, u->exp_);
  if (const IFEXP* i = e.get<IFEXP>()) return simplifyIfExp(e, i->expCond, i->expThen, i->expElse);
  if (e.is<CALL>()) return simplifyCall(e);
  if (e.is<EXP_REF>()) return simplifyExpRef(e);
  if (const RELATION* r = e.get<RELATION>()) return simplifyRelation(e, r->operator__, r->exp1, r->exp2);
  if (const LBINARY* b = e.get<LBINARY>()) return simplifyLBinary(e, b->op, b->exp1, b->exp2);
  if (const TBINARY* b = e.get<TBINARY>())
    return b->op == ternary_binary::TAND ? simplifyTAnd(e, b->exp1, b->exp2) : simplifyTOr(e, b->exp1, b->exp2);
  if (const TUNARY* u = e.get<TUNARY>()) {
    std::optional<exp> r = simplifyTNot(u->exp_);
    return r ? *r : e;
  }
  if (const TRELATION* t = e.get<TRELATION>()) return simplifyTRelation(e, t->op, t->exp1, t->exp2);
  if (const ASUB* a = e.get<ASUB>()) {
    std::optional<exp> r = simplifyAsubExp(a->exp_, a->sub);
    return r ? *r : e;
  }
  if (const CAST* c = e.get<CAST>()) return simplifyCast(e, c->exp_, c->ty);
  if (const SIZE* z = e.get<SIZE>()) return simplifySize(e, z->exp_, z->sz);
  if (e.is<TSUB>()) return simplifyTSub(e);
  if (e.is<BOX>() || e.is<UNBOX>()) return simplifyUnbox(e);
  // noEvent of a relation or an event-triggering call stays as it is.
  if (const NOEVENT* n = e.get<NOEVENT>()) {
    if (n->exp_.is<RELATION>() || isEventTriggeringFunctionExp(n->exp_)) return e;
    return simplifyNoEvent(n->exp_);
  }
  return e;
}

namespace {

// The single argument of a call, or none.
const exp* singleArg(const CALL& c) {
  if (c.expLst.empty() || !c.expLst.tail().empty()) return nullptr;
  return &c.expLst.head();
}

bool isCallOf(const exp& e, const char* name) {
  const CALL* c = e.get<CALL>();
  if (!c || !singleArg(*c)) return false;
  const Absyn::IDENT* id = c->path.get<Absyn::IDENT>();
  return id && id->name == name;
}

// identity(n): an n x n Integer matrix literal; none above the element cap.
std::optional<exp> identityMatrix(std::int64_t n) {
  if (n < 0 || (n > 0 && n > ExpressionLimits::maxSimplifyNodes() / (n + 1))) return std::nullopt;
  type_ rowT = T_ARRAY{T_INTEGER{}, DIM_INTEGER{n}, {}};
  std::vector<exp> rows;
  for (std::int64_t i = 1; i <= n; ++i) {
    std::vector<exp> row;
    for (std::int64_t j = 1; j <= n; ++j) row.push_back(ICONST{j == i ? 1 : 0});
    rows.push_back(ARRAY{rowT, List<exp>::fromVector(std::move(row))});
  }
  return exp(ARRAY{T_ARRAY{rowT, DIM_INTEGER{n}, {}}, List<exp>::fromVector(std::move(rows))});
}

// Stage 3: the rules chosen by the function's name; none when no rule
// gives a new expression.
std::optional<exp> simplifyCallByName(const CALL& c) {
  const Absyn::IDENT* id = c.path.get<Absyn::IDENT>();
  if (!id) return std::nullopt;
  const std::string& name = id->name;
  const exp* a = singleArg(c);
  const type_ real = T_REAL{};
  if ((name == "change" || name == "edge") && a) {
    if (const ASUB* s = a->get<ASUB>(); s && isConst(s->exp_)) return exp(BCONST{false});
    return std::nullopt;
  }
  if (name == "pre" && a) {
    if (const ASUB* s = a->get<ASUB>(); s && isConst(s->exp_)) return *a;
    return std::nullopt;
  }
  if (name == "atan2" && c.expLst.size() == 2) {
    const exp& y = c.expLst.head();
    const exp& x = c.expLst.tail().head();
    const double halfPi = 1.57079632679489661923;
    if (isZero(x)) return exp(BINARY{RCONST{halfPi}, MUL{real}, makeBuiltinCall(false, "sign", List<exp>{y}, real)});
    if (isZero(y))
      return exp(BINARY{RCONST{halfPi}, MUL{real},
                        BINARY{RCONST{1.0}, SUB{real}, makeBuiltinCall(false, "sign", List<exp>{x}, real)}});
    return std::nullopt;
  }
  if (a && ((name == "tan" && isCallOf(*a, "atan")) || (name == "sin" && isCallOf(*a, "asin")) ||
            (name == "cos" && isCallOf(*a, "acos"))))
    return a->as<CALL>().expLst.head();
  if (name == "der" && a)
    if (const UNARY* u = a->get<UNARY>(); u && u->exp_.is<CREF>() && (u->op.is<UMINUS>() || u->op.is<UMINUS_ARR>()))
      return exp(UNARY{u->op, CALL{c.path, List<exp>{u->exp_}, c.attr}});
  if (name == "abs" && a)
    if (const UNARY* u = a->get<UNARY>(); u && u->op.is<UMINUS>())
      return makeBuiltinCall(false, "abs", List<exp>{u->exp_}, ExpressionUtil::typeofOp(u->op));
  if (name == "homotopy" && c.expLst.size() == 2 &&
      ExpressionCompare::expEqual(c.expLst.head(), c.expLst.tail().head()))
    return c.expLst.head();
  if (name == "identity" && a)
    if (const ICONST* n = a->get<ICONST>()) return identityMatrix(n->integer);
  if (name == "$streamCondition" && a && a->is<BCONST>()) return *a;
  return std::nullopt;
}

}  // namespace

exp simplifyCall(const exp& e) {
  // Stage 1: a pure call with constant arguments evaluated.
  exp r = e;
  if (const CALL* c = e.get<CALL>(); c && !c->attr.isImpure)
    if (const Absyn::IDENT* id = c->path.get<Absyn::IDENT>()) {
      bool allConst = true;
      for (const exp& a : c->expLst) allConst = allConst && isConst(a);
      if (allConst)
        if (std::optional<exp> v = simplifyBuiltinConstantCalls(id->name, e)) r = *v;
    }
  const CALL* c = r.get<CALL>();
  if (!c) return r;
  if (std::optional<exp> x = simplifyCallByName(*c)) return *x;
  return r;
}

exp simplifyIfExp(const exp& e, const exp& cond, const exp& tb, const exp& fb) {
  auto [c, changed] = simplify1(cond);
  if (const BCONST* b = c.get<BCONST>()) return b->bool_ ? tb : fb;
  if (const BCONST* t = tb.get<BCONST>()) {
    const BCONST* f = fb.get<BCONST>();
    if (f && !t->bool_ && f->bool_) return LUNARY{NOT{T_BOOL{}}, c};
    if (f && t->bool_ && !f->bool_) return c;
  } else if (const BOX* t1 = tb.get<BOX>()) {
    if (const BOX* f1 = fb.get<BOX>()) return BOX{IFEXP{c, t1->exp_, f1->exp_}};
  }
  if (ExpressionCompare::expEqual(tb, fb)) return tb;
  if (changed) return IFEXP{c, tb, fb};
  return e;
}

// ---- unary rules ---------------------------------------------------------------------

exp simplifyUnary(const exp& node, const operator_& op, const exp& e) {
  if (const NOT* n = op.get<NOT>()) {
    if (const BCONST* b = e.get<BCONST>())
      if (n->ty.is<T_BOOL>()) return BCONST{!b->bool_};
    if (const LUNARY* u = e.get<LUNARY>())
      if (u->op.is<NOT>()) return u->exp_;
    return node;
  }
  if (const UMINUS* m = op.get<UMINUS>()) {
    const type_& t = m->ty;
    if (const ICONST* i = e.get<ICONST>())
      return ICONST{static_cast<std::int64_t>(std::uint64_t{0} - static_cast<std::uint64_t>(i->integer))};
    if (const RCONST* r = e.get<RCONST>()) return RCONST{-r->real};
    const BINARY* b = e.get<BINARY>();
    if (b && b->op.is<MUL>()) return BINARY{uminus(t, b->exp1), b->op, b->exp2};
    if (isZero(e)) return e;
    if (b && b->op.is<ADD>()) {
      exp sum = BINARY{uminus(t, b->exp1), ADD{ExpressionUtil::typeofOp(b->op)}, uminus(t, b->exp2)};
      auto [r, changed] = simplify1(sum);
      return changed ? r : node;
    }
    if (b && b->op.is<SUB>()) return BINARY{b->exp2, b->op, b->exp1};
    if (b && b->op.is<DIV>()) return BINARY{uminus(t, b->exp1), b->op, b->exp2};
    if (const UNARY* u = e.get<UNARY>())
      if (u->op.is<UMINUS>()) return u->exp_;
    if (const CALL* c = e.get<CALL>()) {
      const Absyn::IDENT* id = c->path.get<Absyn::IDENT>();
      if (id && id->name == "semiLinear" && c->expLst.size() == 3) {
        std::vector<exp> a = c->expLst.toVector();
        if (const UNARY* u = a[0].get<UNARY>()) return CALL{c->path, List<exp>{u->exp_, a[2], a[1]}, c->attr};
      }
    }
    return node;
  }
  if (const UMINUS_ARR* m = op.get<UMINUS_ARR>()) {
    const type_& t = m->ty;
    auto neg = [&t](const exp& x) { return exp(UNARY{UMINUS_ARR{t}, x}); };
    const BINARY* b = e.get<BINARY>();
    if (b && b->op.is<MUL_ARR>()) return BINARY{neg(b->exp1), b->op, b->exp2};
    if (isZero(e)) return e;
    if (b && b->op.is<ADD_ARR>()) return BINARY{neg(b->exp1), b->op, neg(b->exp2)};
    if (b && b->op.is<SUB_ARR>()) return BINARY{b->exp2, b->op, b->exp1};
    if (b && b->op.is<DIV_ARR>()) return BINARY{neg(b->exp1), b->op, b->exp2};
    if (const UNARY* u = e.get<UNARY>())
      if (u->op.is<UMINUS_ARR>()) return u->exp_;
    if (const ARRAY* a = e.get<ARRAY>()) {
      std::vector<exp> els;
      for (const exp& x : a->array) els.push_back(negate(x));
      return ARRAY{a->ty, List<exp>::fromVector(std::move(els))};
    }
    if (const MATRIX* mx = e.get<MATRIX>()) {
      std::vector<List<exp>> rows;
      for (const List<exp>& row : mx->matrix) {
        std::vector<exp> els;
        for (const exp& x : row) els.push_back(negate(x));
        rows.push_back(List<exp>::fromVector(std::move(els)));
      }
      return MATRIX{mx->ty, mx->integer, List<List<exp>>::fromVector(std::move(rows))};
    }
    return node;
  }
  return node;
}

// ---- binary rules --------------------------------------------------------------------

namespace {

// The base and exponent of a real-typed power.
const BINARY* realPow(const exp& e) {
  const BINARY* b = e.get<BINARY>();
  return b && b->op.is<POW>() && ExpressionUtil::typeofOp(b->op).is<T_REAL>() ? b : nullptr;
}

std::optional<exp> commutativeSum(const operator_& op, const exp& l, const exp& r) {
  using ExpressionCompare::expEqual;
  const type_& t = ExpressionUtil::typeofOp(op);
  // S1: sin(x)^2 + cos(x)^2.
  if (const BINARY* lp = realPow(l))
    if (const BINARY* rp = realPow(r))
      if (const exp* sx = builtinArg(lp->exp1, "sin"))
        if (const exp* cy = builtinArg(rp->exp1, "cos"))
          if (isTwo(lp->exp2) && isTwo(rp->exp2) && expEqual(*sx, *cy)) return exp(RCONST{1.0});
  // S2, S3: adding a negation.
  if (const UNARY* u = r.get<UNARY>(); u && u->op.is<UMINUS>()) return exp(BINARY{l, SUB{t}, u->exp_});
  const BINARY* rb = r.get<BINARY>();
  if (rb && (rb->op.is<DIV>() || rb->op.is<MUL>()))
    if (const UNARY* u = rb->exp1.get<UNARY>(); u && u->op.is<UMINUS>())
      return exp(BINARY{l, SUB{t}, BINARY{u->exp_, rb->op, rb->exp2}});
  // S4: adding zero.
  if (isZero(l)) return r;
  // S5, S6: a common factor.
  if (rb && rb->op.is<MUL>()) {
    if (isConstValue(l)) {
      if (expEqual(l, rb->exp2)) return exp(BINARY{l, rb->op, BINARY{ICONST{1}, op, rb->exp1}});
    } else if (expEqual(l, rb->exp1)) {
      return exp(BINARY{l, rb->op, BINARY{ICONST{1}, op, rb->exp2}});
    }
  }
  return std::nullopt;
}

// The product rules; the outer optional is empty when the pass goes on
// with the other operand order, the inner one when P2 ends the pass.
std::optional<exp> commutativeProduct(const operator_& op, const exp& l, const exp& r, bool& stop) {
  using ExpressionCompare::expEqual;
  const type_& t = ExpressionUtil::typeofOp(op);
  const type_ real = T_REAL{};
  // P1: sin(x) * cos(x).
  if (const exp* sx = builtinArg(l, "sin"))
    if (const exp* cy = builtinArg(r, "cos"); cy && expEqual(*sx, *cy))
      return exp(BINARY{RCONST{0.5}, MUL{real},
                        makeBuiltinCall(false, "sin", List<exp>{exp(BINARY{RCONST{2.0}, MUL{real}, *sx})}, real)});
  const BINARY* lb = l.get<BINARY>();
  const BINARY* rb = r.get<BINARY>();
  // P2: a factor moved into the numerator when the product simplifies.
  if (rb && rb->op.is<DIV>()) {
    auto [s, changed] = simplify1(BINARY{l, MUL{t}, rb->exp1});
    if (changed) return exp(BINARY{s, DIV{ExpressionUtil::typeofOp(rb->op)}, rb->exp2});
    stop = true;
    return std::nullopt;
  }
  // P3 to P5: zero, one and minus one.
  if (isZero(r)) return r;
  if (isOne(r)) return l;
  if (isMinusOne(r)) return exp(uminus(t, l));
  // P6, P7: a factor that occurs twice.
  if (lb && lb->op.is<MUL>() && expEqual(lb->exp1, r)) {
    const type_& tm = ExpressionUtil::typeofOp(lb->op);
    return exp(BINARY{lb->exp2, MUL{tm}, BINARY{r, POW{tm}, ICONST{2}}});
  }
  if (rb && rb->op.is<MUL>() && expEqual(l, rb->exp2)) {
    const type_& tm = ExpressionUtil::typeofOp(rb->op);
    return exp(BINARY{rb->exp1, MUL{tm}, BINARY{l, POW{tm}, ICONST{2}}});
  }
  // P8, P9: square roots.
  if (const exp* x = builtinArg(l, "sqrt")) {
    if (expEqual(*x, r)) return exp(BINARY{*x, POW{real}, RCONST{1.5}});
    if (rb && rb->op.is<POW>() && expEqual(*x, rb->exp1))
      return exp(BINARY{*x, POW{real}, BINARY{rb->exp2, ADD{real}, RCONST{0.5}}});
  }
  // P10, P11: real literals gathered; a product that overflows is not folded.
  if (const RCONST* r1 = l.get<RCONST>();
      r1 && rb && rb->op.is<MUL>() && ExpressionUtil::typeofOp(rb->op).is<T_REAL>()) {
    const RCONST* r2 = rb->exp1.get<RCONST>();
    const exp* other = r2 ? &rb->exp2 : nullptr;
    if (!r2 && (r2 = rb->exp2.get<RCONST>())) other = &rb->exp1;
    if (r2) {
      double v = r1->real * r2->real;
      if (std::isfinite(v) || !std::isfinite(r1->real) || !std::isfinite(r2->real))
        return exp(BINARY{RCONST{v}, MUL{real}, *other});
    }
  }
  // P12: a power times its base.
  if (rb && rb->op.is<POW>() && expEqual(l, rb->exp1)) {
    const type_& tp = ExpressionUtil::typeofOp(rb->op);
    return exp(BINARY{l, rb->op, BINARY{makeConstOne(tp), ADD{tp}, rb->exp2}});
  }
  return std::nullopt;
}

std::optional<exp> commutativePass(const operator_& op, const exp& l, const exp& r) {
  if (op.is<ADD>()) return commutativeSum(op, l, r);
  if (op.is<MUL>()) {
    bool stop = false;
    return commutativeProduct(op, l, r, stop);
  }
  // Q1: abs(x) / x.
  if (op.is<DIV>())
    if (const exp* x = builtinArg(l, "abs"); x && ExpressionCompare::expEqual(*x, r))
      return makeBuiltinCall(false, "sign", List<exp>{*x}, ExpressionUtil::typeofOp(op));
  return std::nullopt;
}

}  // namespace

std::optional<exp> simplifyBinaryCommutative(const operator_& op, const exp& l, const exp& r) {
  if (std::optional<exp> x = commutativePass(op, l, r)) return x;
  return commutativePass(op, r, l);
}

exp simplifyBinary(const exp& e, const operator_& op, const exp& l, const exp& r) {
  if (std::optional<exp> a = simplifyBinaryArray(l, op, r)) return *a;
  if (std::optional<exp> c = simplifyBinaryCommutative(op, l, r)) return *c;
  bool cl = isConstValue(l), cr = isConstValue(r);
  if (std::optional<exp> b = simplifyBinary2(op, l, r, cl, cr)) return *b;
  return e;
}

namespace {

// Rules 5 to 21 for a quotient l / r whose divisor is not a zero literal.
std::optional<exp> simplifyQuotient(const exp& l, const exp& r) {
  using ExpressionCompare::expEqual;
  const BINARY* lb = l.get<BINARY>();
  const BINARY* rb = r.get<BINARY>();
  // 5, 6: a power with a negated exponent in the divisor.
  if (rb && rb->op.is<POW>()) {
    const type_& tp = ExpressionUtil::typeofOp(rb->op);
    if (const UNARY* u = rb->exp2.get<UNARY>(); u && u->op.is<UMINUS>())
      return exp(BINARY{l, MUL{tp}, BINARY{rb->exp1, POW{tp}, u->exp_}});
    if (const RCONST* v = rb->exp2.get<RCONST>(); v && v->real < 0.0)
      return exp(BINARY{l, MUL{tp}, BINARY{rb->exp1, POW{tp}, RCONST{-v->real}}});
  }
  if (lb && isAddOrSub(lb->op)) {
    // 7: (p * m) ± q over m.
    if (const BINARY* pm = lb->exp1.get<BINARY>(); pm && pm->op.is<MUL>() && expEqual(pm->exp2, r))
      return exp(BINARY{pm->exp1, lb->op, expDiv(lb->exp2, r)});
    // 8: p ± (s * m) over m.
    if (const BINARY* sm = lb->exp2.get<BINARY>(); sm && sm->op.is<MUL>() && expEqual(sm->exp2, r))
      return exp(BINARY{expDiv(lb->exp1, r), lb->op, sm->exp1});
    // 9: (p * (r * m)) ± s over m.
    if (const BINARY* prm = lb->exp1.get<BINARY>(); prm && prm->op.is<MUL>())
      if (const BINARY* rm = prm->exp2.get<BINARY>(); rm && rm->op.is<MUL>() && expEqual(rm->exp2, r))
        return exp(BINARY{BINARY{prm->exp1, prm->op, rm->exp1}, lb->op, expDiv(lb->exp2, rm->exp2)});
  }
  return std::nullopt;
}

std::optional<exp> simplifyQuotient2(const operator_& op, const exp& l, const exp& r, bool cr) {
  using ExpressionCompare::expEqual;
  const type_& t = ExpressionUtil::typeofOp(op);
  const BINARY* lb = l.get<BINARY>();
  const BINARY* rb = r.get<BINARY>();
  // 11: a quotient by an exponential becomes a product.
  if (const exp* a = builtinArg(r, "exp")) {
    exp na = simplify1(uminus(t, *a)).first;
    return exp(BINARY{l, MUL{t}, makeBuiltinCall(false, "exp", List<exp>{na}, t)});
  }
  // 13, 14: a sum or difference by a constant, split when a part simplifies.
  if (lb && cr && isAddOrSub(lb->op)) {
    auto x = simplify1(BINARY{lb->exp1, DIV{t}, r});
    auto y = simplify1(BINARY{lb->exp2, DIV{t}, r});
    if (x.second || y.second) {
      const type_& ts = ExpressionUtil::typeofOp(lb->op);
      if (lb->op.is<ADD>()) return exp(BINARY{x.first, ADD{ts}, y.first});
      return exp(BINARY{x.first, SUB{ts}, y.first});
    }
  }
  // 15: dividing by a quotient.
  if (rb && rb->op.is<DIV>())
    return exp(BINARY{BINARY{l, MUL{t}, rb->exp2}, DIV{ExpressionUtil::typeofOp(rb->op)}, rb->exp1});
  // 16: dividing a quotient.
  if (lb && lb->op.is<DIV>())
    return exp(BINARY{lb->exp1, DIV{ExpressionUtil::typeofOp(lb->op)}, BINARY{lb->exp2, MUL{t}, r}});
  // 17, 18: the dividend is a factor of the divisor.
  if (rb && rb->op.is<MUL>()) {
    const type_& tm = ExpressionUtil::typeofOp(rb->op);
    if (expEqual(l, rb->exp2)) return exp(BINARY{RCONST{1.0}, DIV{tm}, rb->exp1});
    if (expEqual(l, rb->exp1)) return exp(BINARY{RCONST{1.0}, DIV{tm}, rb->exp2});
  }
  // 19 to 21: the divisor is a factor of the dividend.
  if (lb && lb->op.is<MUL>()) {
    if (expEqual(lb->exp1, r)) return lb->exp2;
    if (expEqual(lb->exp2, r)) return lb->exp1;
    if (const UNARY* u = lb->exp1.get<UNARY>(); u && u->op.is<UMINUS>() && expEqual(u->exp_, r))
      return exp(UNARY{UMINUS{ExpressionUtil::typeof(lb->exp2)}, lb->exp2});
  }
  return std::nullopt;
}

const UNARY* negation(const exp& e) {
  const UNARY* u = e.get<UNARY>();
  return u && u->op.is<UMINUS>() ? u : nullptr;
}

// The reciprocal of a real literal divisor when it is a short decimal:
// 10^12 / r is a whole number. Zero, NaN and overflowing products decline.
std::optional<double> decimalReciprocal(double r) {
  if (!(std::fabs(r) > 0.0)) return std::nullopt;
  double r1 = 1.0 / r;
  double m = 1.0e12 * r1;
  if (std::fmod(m, 1.0) == 0.0) return r1;
  return std::nullopt;
}

// Rules 23, 24, 31 to 34, 36 to 38, 40, 42 and 43 for a quotient whose divisor is not a zero.
std::optional<exp> simplifyQuotient3(const operator_& op, const exp& l, const exp& r, bool cl, bool cr) {
  using ExpressionCompare::expEqual;
  const type_& t = ExpressionUtil::typeofOp(op);
  const BINARY* lb = l.get<BINARY>();
  const BINARY* rb = r.get<BINARY>();
  const UNARY* ln = negation(l);
  const UNARY* rn = negation(r);
  // 23, 24: a product over one of its factors negated.
  if (lb && lb->op.is<MUL>() && rn) {
    if (expEqual(lb->exp2, rn->exp_)) return exp(uminus(ExpressionUtil::typeof(lb->exp1), lb->exp1));
    if (expEqual(lb->exp1, rn->exp_)) return exp(uminus(ExpressionUtil::typeof(lb->exp2), lb->exp2));
  }
  // 31: zero over a non-constant divisor.
  if (cl && !cr && isZero(l)) return l;
  // 32, 33: division by one and by minus one.
  if (!cl && cr && isOne(r)) return l;
  if (isMinusOne(r)) return exp(uminus(t, l));
  // 34: an operand over itself.
  if (expEqual(l, r)) return makeConstOne(t);
  // 36, 37: division by a short decimal becomes a product with its reciprocal.
  if (const RCONST* rc = r.get<RCONST>())
    if (std::optional<double> r1 = decimalReciprocal(rc->real)) return exp(BINARY{RCONST{*r1}, MUL{t}, l});
  if (rb && rb->op.is<MUL>())
    if (const RCONST* rc = rb->exp1.get<RCONST>())
      if (std::optional<double> r1 = decimalReciprocal(rc->real))
        return exp(BINARY{BINARY{RCONST{*r1}, MUL{t}, l}, op, rb->exp2});
  // 38: a negation over a negation.
  if (ln && rn) return exp(BINARY{ln->exp_, DIV{t}, rn->exp_});
  // 40: a negation over a difference.
  if (ln && rb && rb->op.is<SUB>()) return exp(BINARY{ln->exp_, op, BINARY{rb->exp2, rb->op, rb->exp1}});
  // 42: over a difference whose left term is negated.
  if (rb && rb->op.is<SUB>())
    if (const UNARY* u = negation(rb->exp1))
      return exp(BINARY{UNARY{u->op, l}, op, BINARY{u->exp_, ADD{ExpressionUtil::typeofOp(rb->op)}, rb->exp2}});
  // 43: over a negation.
  if (rn) return exp(BINARY{uminus(t, l), DIV{t}, rn->exp_});
  return std::nullopt;
}

// Rules 25 to 27, 29 and 30 for a difference.
std::optional<exp> simplifyDifference(const operator_& op, const exp& l, const exp& r, bool cl, bool cr) {
  const type_& t = ExpressionUtil::typeofOp(op);
  if (cl && isZero(l)) return exp(uminus(t, r));
  if (cr && isZero(r)) return l;
  if (ExpressionCompare::expEqual(l, r)) return makeConstZero(t);
  if (const UNARY* rn = negation(r)) return exp(BINARY{l, ADD{t}, rn->exp_});
  if (const BINARY* rb = r.get<BINARY>(); rb && rb->op.is<MUL>())
    if (const UNARY* u = negation(rb->exp1)) return exp(BINARY{l, ADD{t}, BINARY{u->exp_, rb->op, rb->exp2}});
  return std::nullopt;
}

// Rules 35, 39 and 41 for a product.
std::optional<exp> simplifyProduct(const operator_& op, const exp& l, const exp& r) {
  const type_& t = ExpressionUtil::typeofOp(op);
  if (ExpressionCompare::expEqual(l, r)) return exp(BINARY{l, POW{t}, ICONST{2}});
  const BINARY* rb = r.get<BINARY>();
  if (!rb || !rb->op.is<SUB>()) return std::nullopt;
  if (const UNARY* ln = negation(l)) return exp(BINARY{ln->exp_, op, BINARY{rb->exp2, rb->op, rb->exp1}});
  if (const UNARY* u = negation(rb->exp1))
    return exp(BINARY{UNARY{u->op, l}, op, BINARY{u->exp_, ADD{ExpressionUtil::typeofOp(rb->op)}, rb->exp2}});
  return std::nullopt;
}

// 10: products and quotients of absolute values.
std::optional<exp> absOfProduct(const operator_& op, const exp& l, const exp& r) {
  if (const exp* a = builtinArg(l, "abs"))
    if (const exp* b = builtinArg(r, "abs"))
      return makeBuiltinCall(false, "abs", List<exp>{exp(BINARY{*a, op, *b})}, ExpressionUtil::typeof(*a));
  return std::nullopt;
}

// Rules 44 to 49 for a quotient whose divisor is not a zero.
std::optional<exp> simplifyQuotient4(const operator_& op, const exp& l, const exp& r, bool cr) {
  using ExpressionCompare::expEqual;
  const type_& t = ExpressionUtil::typeofOp(op);
  const BINARY* lb = l.get<BINARY>();
  const BINARY* rb = r.get<BINARY>();
  // 44, 45: a constant factor divided by the constant divisor.
  if (lb && lb->op.is<MUL>() && cr) {
    const type_& tm = ExpressionUtil::typeofOp(lb->op);
    if (isConstValue(lb->exp2)) {
      auto [x, changed] = simplify1(BINARY{lb->exp2, DIV{t}, r});
      if (changed) return exp(BINARY{x, MUL{tm}, lb->exp1});
    }
    if (isConstValue(lb->exp1)) {
      auto [x, changed] = simplify1(BINARY{lb->exp1, DIV{t}, r});
      if (changed) return exp(BINARY{x, MUL{tm}, lb->exp2});
    }
  }
  // 46: x / sqrt(x).
  if (const exp* x = builtinArg(r, "sqrt"); x && expEqual(l, *x))
    return makeBuiltinCall(false, "sqrt", List<exp>{l}, T_REAL{});
  // 47: a power over its base.
  if (lb && lb->op.is<POW>() && expEqual(lb->exp1, r)) {
    const type_& tp = ExpressionUtil::typeofOp(lb->op);
    return exp(BINARY{lb->exp1, lb->op, BINARY{lb->exp2, SUB{tp}, makeConstOne(tp)}});
  }
  // 48: a product led by a power, over the power's base.
  if (lb && lb->op.is<MUL>())
    if (const BINARY* pw = lb->exp1.get<BINARY>(); pw && pw->op.is<POW>() && expEqual(pw->exp1, r)) {
      const type_& tp = ExpressionUtil::typeofOp(pw->op);
      return exp(BINARY{BINARY{pw->exp1, pw->op, BINARY{pw->exp2, SUB{tp}, makeConstOne(tp)}}, lb->op, lb->exp2});
    }
  // 49: a base over its power.
  if (rb && rb->op.is<POW>() && expEqual(l, rb->exp1)) {
    const type_& tp = ExpressionUtil::typeofOp(rb->op);
    return exp(BINARY{rb->exp1, rb->op, BINARY{makeConstOne(tp), SUB{tp}, rb->exp2}});
  }
  return std::nullopt;
}

// Rules 51 and 52: (-x) * p - x * q and (-x) / p - x / q.
std::optional<exp> negatedCommonOperand(const operator_& op, const exp& l, const exp& r, bool cl, bool cr) {
  const BINARY* lb = l.get<BINARY>();
  const BINARY* rb = r.get<BINARY>();
  if (!lb || !rb || cl || cr) return std::nullopt;
  const UNARY* nx = negation(lb->exp1);
  if (!nx || !ExpressionCompare::operatorEqual(lb->op, rb->op)) return std::nullopt;
  if (!ExpressionCompare::expEqual(nx->exp_, rb->exp1)) return std::nullopt;
  const type_& t = ExpressionUtil::typeofOp(op);
  if (lb->op.is<MUL>()) return exp(BINARY{lb->exp1, lb->op, BINARY{lb->exp2, ADD{t}, rb->exp2}});
  if (lb->op.is<DIV>()) {
    std::optional<exp> ip = inverseFactor(lb->exp2);
    if (!ip) return std::nullopt;
    std::optional<exp> iq = inverseFactor(rb->exp2);
    if (!iq) return std::nullopt;
    return exp(BINARY{lb->exp1, MUL{t}, BINARY{*ip, ADD{t}, *iq}});
  }
  return std::nullopt;
}

// Rules 53 to 56: a factor common to the two products of a sum or difference.
std::optional<exp> commonFactor(const operator_& op, const exp& l, const exp& r) {
  using ExpressionCompare::expEqual;
  const BINARY* lb = l.get<BINARY>();
  const BINARY* rb = r.get<BINARY>();
  if (!lb || !rb || !lb->op.is<MUL>() || !rb->op.is<MUL>()) return std::nullopt;
  const exp &a = lb->exp1, &u = lb->exp2, &b = rb->exp1, &v = rb->exp2;
  const BINARY* ub = u.get<BINARY>();
  const BINARY* vb = v.get<BINARY>();
  bool uOk = ub && operatorDivOrMul(ub->op);
  bool vOk = vb && operatorDivOrMul(vb->op);
  if (uOk && vOk && expEqual(ub->exp1, vb->exp1))
    return exp(BINARY{vb->exp1, lb->op, BINARY{BINARY{a, ub->op, ub->exp2}, op, BINARY{b, vb->op, vb->exp2}}});
  if (vOk && expEqual(u, vb->exp1)) return exp(BINARY{vb->exp1, lb->op, BINARY{a, op, BINARY{b, vb->op, vb->exp2}}});
  if (uOk && expEqual(ub->exp1, v)) return exp(BINARY{v, lb->op, BINARY{BINARY{a, ub->op, ub->exp2}, op, b}});
  if (uOk && expEqual(ub->exp1, b)) return exp(BINARY{b, lb->op, BINARY{BINARY{a, ub->op, ub->exp2}, op, v}});
  return std::nullopt;
}

// Rules 58 to 64: quotients and products of trigonometric and hyperbolic functions.
std::optional<exp> trigonometric(const operator_& op, const exp& l, const exp& r) {
  using ExpressionCompare::expEqual;
  const type_& t = ExpressionUtil::typeofOp(op);
  auto fn = [&t](const char* name, const exp& a) { return makeBuiltinCall(false, name, List<exp>{a}, t); };
  if (op.is<DIV>()) {
    if (const exp* x = builtinArg(l, "tan"))
      if (const exp* y = builtinArg(r, "sin"); y && expEqual(*x, *y))
        return exp(BINARY{RCONST{1.0}, op, fn("cos", *y)});
    if (const exp* x = builtinArg(r, "tan")) return exp(BINARY{l, MUL{t}, BINARY{fn("cos", *x), op, fn("sin", *x)}});
    if (const exp* x = builtinArg(l, "sinh"))
      if (const exp* y = builtinArg(r, "cosh"); y && expEqual(*x, *y)) return fn("tanh", *x);
    if (const exp* x = builtinArg(r, "tanh")) return exp(BINARY{l, MUL{t}, BINARY{fn("cosh", *x), op, fn("sinh", *x)}});
    if (const exp* x = builtinArg(l, "tanh"))
      if (const exp* y = builtinArg(r, "sinh"); y && expEqual(*x, *y))
        return exp(BINARY{RCONST{1.0}, op, fn("cosh", *y)});
  } else if (op.is<MUL>()) {
    if (const exp* x = builtinArg(l, "cos"))
      if (const exp* y = builtinArg(r, "tan"); y && expEqual(*x, *y)) return fn("sin", *y);
    if (const exp* x = builtinArg(l, "cosh"))
      if (const exp* y = builtinArg(r, "tanh"); y && expEqual(*x, *y)) return fn("sinh", *y);
  }
  return std::nullopt;
}

// Rules 66 to 68: a range shifted by an expression; each bound goes through
// the binary step.
std::optional<exp> shiftedRange(const operator_& op, const exp& l, const exp& r) {
  auto bound = [&op](const exp& a, const exp& b) {
    exp n = BINARY{a, op, b};
    return simplifyBinary(n, op, a, b);
  };
  if (!op.is<ADD>() && !op.is<SUB>()) return std::nullopt;
  if (const RANGE* g = l.get<RANGE>()) {
    exp start = bound(g->start, r);
    return exp(RANGE{g->ty, start, g->step, bound(g->stop, r)});
  }
  if (const RANGE* g = r.get<RANGE>(); g && op.is<ADD>()) {
    exp start = bound(l, g->start);
    return exp(RANGE{g->ty, start, g->step, bound(l, g->stop)});
  }
  return std::nullopt;
}

// The order and argument of a built-in smooth(p, x) with an Integer literal order.
std::optional<std::pair<std::int64_t, exp>> smoothCall(const exp& e) {
  const CALL* c = e.get<CALL>();
  if (!c || !c->attr.builtin) return std::nullopt;
  const Absyn::IDENT* id = c->path.get<Absyn::IDENT>();
  if (!id || id->name != "smooth" || c->expLst.size() != 2) return std::nullopt;
  const ICONST* p = c->expLst.head().get<ICONST>();
  if (!p) return std::nullopt;
  return std::make_pair(p->integer, c->expLst.tail().head());
}

}  // namespace

std::optional<exp> simplifyBinary2(const operator_& op, const exp& l, const exp& r, bool cl, bool cr) {
  using ExpressionCompare::expEqual;
  // 1: two literals folded; a result that is not finite is not folded.
  if (cl && cr && isLiteral(l) && isLiteral(r))
    if (std::optional<exp> v = simplifyBinaryConst(op, l, r)) return v;
  // 2: two binary operands with a common operand.
  if (const BINARY* lb = l.get<BINARY>())
    if (const BINARY* rb = r.get<BINARY>()) {
      const exp &a = lb->exp1, &b = lb->exp2, &c = rb->exp1, &d = rb->exp2;
      bool sameOp = ExpressionCompare::operatorEqual(lb->op, rb->op);
      bool bConst = isConstValue(b), aConst = isConstValue(a);
      bool bEqD = expEqual(b, d), bEqC = expEqual(b, c), aEqD = expEqual(a, d), aEqC = expEqual(a, c);
      if (std::optional<exp> x = simplifyTwoBinaryExpressions(a, lb->op, b, op, c, rb->op, d, aEqC, aEqD, bEqC, bEqD,
                                                              aConst, bConst, sameOp))
        return x;
    }
  // 3: operations on a zero-length constant array.
  bool zl = isConstZeroLength(l), zr = isConstZeroLength(r);
  if ((zl || zr) && checkZeroLengthArrayOp(op)) {
    if (zl) return l;
    if (op.is<SUB_SCALAR_ARRAY>() || op.is<DIV_SCALAR_ARRAY>()) return r;
    if (!op.is<MUL_MATRIX_PRODUCT>()) return l;
  }
  // 4: powers.
  if (op.is<POW>()) {
    if (std::optional<exp> x = expPowSimplified(l, r)) return x;
  } else if (op.is<DIV>()) {
    // A quotient by a zero is left alone: no rule may cancel it away.
    if (isZero(r)) return std::nullopt;
    if (std::optional<exp> x = simplifyQuotient(l, r)) return x;
    if (std::optional<exp> x = absOfProduct(op, l, r)) return x;
    if (std::optional<exp> x = simplifyQuotient2(op, l, r, cr)) return x;
    if (std::optional<exp> x = simplifyQuotient3(op, l, r, cl, cr)) return x;
    if (std::optional<exp> x = simplifyQuotient4(op, l, r, cr)) return x;
  } else if (op.is<SUB>()) {
    if (std::optional<exp> x = simplifyDifference(op, l, r, cl, cr)) return x;
  } else if (op.is<ADD>()) {
    // 28: a real operand added to itself.
    if (types::equivalentToReal(ExpressionUtil::typeofOp(op)) && ExpressionCompare::expEqual(l, r))
      return exp(BINARY{ICONST{2}, MUL{ExpressionUtil::typeofOp(op)}, l});
  } else if (op.is<MUL>()) {
    if (std::optional<exp> x = absOfProduct(op, l, r)) return x;
    // 12: a product of exponentials.
    if (const exp* a = builtinArg(l, "exp"))
      if (const exp* b = builtinArg(r, "exp"))
        if (!isConstValue(*a) && !isConstValue(*b)) {
          const type_& t = ExpressionUtil::typeofOp(op);
          return makeBuiltinCall(false, "exp", List<exp>{exp(BINARY{*a, ADD{t}, *b})}, t);
        }
    if (std::optional<exp> x = simplifyProduct(op, l, r)) return x;
  }
  // 50: two if-expressions with the same condition.
  if (const IFEXP* i1 = l.get<IFEXP>())
    if (const IFEXP* i2 = r.get<IFEXP>(); i2 && ExpressionCompare::expEqual(i1->expCond, i2->expCond))
      return exp(IFEXP{i1->expCond, BINARY{i1->expThen, op, i2->expThen}, BINARY{i1->expElse, op, i2->expElse}});
  if (op.is<SUB>())
    if (std::optional<exp> x = negatedCommonOperand(op, l, r, cl, cr)) return x;
  if ((op.is<SUB>() || op.is<ADD>()) && !cl && !cr)
    if (std::optional<exp> x = commonFactor(op, l, r)) return x;
  // 57: sine over cosine.
  if (op.is<DIV>())
    if (const exp* x = builtinArg(l, "sin"))
      if (const exp* y = builtinArg(r, "cos"); y && ExpressionCompare::expEqual(*x, *y))
        return makeBuiltinCall(false, "tan", List<exp>{*x}, ExpressionUtil::typeofOp(op));
  if (std::optional<exp> x = trigonometric(op, l, r)) return x;
  // 65: a negated right factor moves to the left one.
  if (op.is<MUL>())
    if (const UNARY* u = negation(r)) {
      const type_& t = ExpressionUtil::typeofOp(op);
      return exp(BINARY{uminus(t, l), MUL{t}, u->exp_});
    }
  if (std::optional<exp> x = shiftedRange(op, l, r)) return x;
  // 70: two smooth calls of one order.
  if (op.is<ADD>() || op.is<SUB>() || op.is<MUL>())
    if (auto s1 = smoothCall(l))
      if (auto s2 = smoothCall(r)) {
        const CALL& c = l.as<CALL>();
        if (std::optional<exp> x =
                trySimplifyBinarySmooth(op, s1->first, s2->first, c.path, s1->second, s2->second, c.attr))
          return x;
      }
  // 71, 72: an if-expression operand, the right one first.
  if (op.is<ADD>() || op.is<SUB>()) {
    if (const IFEXP* i = r.get<IFEXP>())
      if (std::optional<exp> x = trySimplifyBinaryIfExp(false, op, l, i->expCond, i->expThen, i->expElse)) return x;
    if (const IFEXP* i = l.get<IFEXP>())
      if (std::optional<exp> x = trySimplifyBinaryIfExp(true, op, r, i->expCond, i->expThen, i->expElse)) return x;
  }
  return std::nullopt;
}

}  // namespace expressionSimplify

std::optional<DAE::exp> trySimplifyBinarySmooth(const DAE::operator_& op, std::int64_t p1, std::int64_t p2,
                                                const Absyn::path& path, const DAE::exp& x1, const DAE::exp& x2,
                                                const DAE::callAttributes& attr) {
  if (p1 != p2) return std::nullopt;
  return DAE::exp(DAE::CALL{path, List<DAE::exp>{DAE::ICONST{p1}, DAE::BINARY{x1, op, x2}}, attr});
}

std::optional<DAE::exp> trySimplifyBinaryIfExp(bool ifOnLeft, const DAE::operator_& op, const DAE::exp& other,
                                               const DAE::exp& cond, const DAE::exp& tb, const DAE::exp& fb) {
  DAE::exp b1 = ifOnLeft ? DAE::exp(DAE::BINARY{tb, op, other}) : DAE::exp(DAE::BINARY{other, op, tb});
  DAE::exp b2 = ifOnLeft ? DAE::exp(DAE::BINARY{fb, op, other}) : DAE::exp(DAE::BINARY{other, op, fb});
  const DAE::BINARY& n1 = b1.as<DAE::BINARY>();
  const DAE::BINARY& n2 = b2.as<DAE::BINARY>();
  DAE::exp s1 = expressionSimplify::simplifyBinary(b1, op, n1.exp1, n1.exp2);
  DAE::exp s2 = expressionSimplify::simplifyBinary(b2, op, n2.exp1, n2.exp2);
  // A zero branch changing alone is no gain.
  bool gain = (!s1.same(b1) && !isZero(tb)) || (!s2.same(b2) && !isZero(fb));
  if (!gain) return std::nullopt;
  return DAE::exp(DAE::IFEXP{cond, s1, s2});
}

DAE::exp replaceExp(const DAE::exp& target, const DAE::exp& replacement, const DAE::exp& e) {
  DAETraverseExp::descendFn<bool> f = [&](bool replaced,
                                          const DAE::exp& x) -> std::tuple<bool, DAE::exp, DAETraverse::descend> {
    if (ExpressionCompare::expEqual(x, target)) return {true, replacement, DAETraverse::descend::IGNORE};
    return {replaced, x, DAETraverse::descend::DESCEND};
  };
  auto [replaced, r] = DAETraverseExp::traverseExpTopDownDescend<bool>(f, false, e);
  return replaced ? simplify(r) : e;
}

bool expIsPositive(const DAE::exp& e) { return isPositiveOrZero(e) && !isZero(e); }

DAE::exp simplify(const DAE::exp& e) {
  return expressionSimplify::simplifyWithOptions(expressionSimplify::simplifyMode::SIMPLIFY_FULL, e).first;
}

}  // namespace Expression
