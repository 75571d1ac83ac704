// Subscripts of expressions moved inwards: into literals, constant ranges,
// references, if-expressions, element-wise operators and array constructors.

#include <cstdint>
#include <optional>
#include <vector>

#include "Front/Expression.h"
#include "Front/ExpressionSimplify.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"

namespace Expression {
namespace expressionSimplify {

using namespace DAE;
using DAE::exp;

namespace {

template <class T>
std::optional<T> nth1(const List<T>& l, std::int64_t i) {
  if (i < 1) return std::nullopt;
  for (const T& x : l)
    if (--i == 0) return x;
  return std::nullopt;
}

// The reference subscripts with sub applied: it replaces the first whole
// dimension or slice, or is appended as an index.
subscripts subscriptsAppend(const subscripts& subs, const exp& sub) {
  if (std::optional<subscripts> r = subscriptsReplaceSlice(subs, INDEX{sub})) return *r;
  std::vector<subscript> v = subs.toVector();
  v.push_back(INDEX{sub});
  return subscripts::fromVector(std::move(v));
}

// Rules 2 to 17 for the operators whose operands are subscripted.
std::optional<exp> asubOperator(const exp& e, const exp& sub) {
  auto opOf = [](const type_& t, const operator_& arrOp, const operator_& scalarOp) {
    return setOpType(t.is<T_ARRAY>() ? arrOp : scalarOp, t);
  };
  if (const UNARY* u = e.get<UNARY>(); u && u->op.is<UMINUS_ARR>()) {
    std::optional<exp> x = simplifyAsub(u->exp_, sub);
    if (!x) return std::nullopt;
    type_ t = ExpressionUtil::typeof(*x);
    return exp(UNARY{opOf(t, UMINUS_ARR{t}, UMINUS{t}), *x});
  }
  if (const LUNARY* u = e.get<LUNARY>(); u && u->op.is<NOT>()) {
    std::optional<exp> x = simplifyAsub(u->exp_, sub);
    if (!x) return std::nullopt;
    return exp(LUNARY{NOT{ExpressionUtil::typeof(*x)}, *x});
  }
  if (const LBINARY* b = e.get<LBINARY>()) {
    std::optional<exp> a = simplifyAsub(b->exp1, sub);
    if (!a) return std::nullopt;
    std::optional<exp> c = simplifyAsub(b->exp2, sub);
    if (!c) return std::nullopt;
    return exp(LBINARY{*a, setOpType(b->op, ExpressionUtil::typeof(*a)), *c});
  }
  const BINARY* b = e.get<BINARY>();
  if (!b) return std::nullopt;
  const operator_& op = b->op;
  if (op.is<MUL_MATRIX_PRODUCT>()) {
    std::optional<exp> p = simplifyMatrixProduct(b->exp1, b->exp2);
    if (!p) return std::nullopt;
    return simplifyAsub(*p, sub);
  }
  enum class side { both, left, right };
  side sd;
  operator_ scalar = ADD{T_UNKNOWN{}};
  if (op.is<SUB_ARR>())
    sd = side::both, scalar = SUB{T_UNKNOWN{}};
  else if (op.is<MUL_ARRAY_SCALAR>())
    sd = side::left, scalar = MUL{T_UNKNOWN{}};
  else if (op.is<ADD_ARRAY_SCALAR>())
    sd = side::left, scalar = ADD{T_UNKNOWN{}};
  else if (op.is<SUB_SCALAR_ARRAY>())
    sd = side::right, scalar = SUB{T_UNKNOWN{}};
  else if (op.is<DIV_SCALAR_ARRAY>())
    sd = side::right, scalar = DIV{T_UNKNOWN{}};
  else if (op.is<DIV_ARRAY_SCALAR>())
    sd = side::left, scalar = DIV{T_UNKNOWN{}};
  else if (op.is<POW_SCALAR_ARRAY>())
    sd = side::right, scalar = POW{T_UNKNOWN{}};
  else if (op.is<POW_ARRAY_SCALAR>())
    sd = side::left, scalar = POW{T_UNKNOWN{}};
  else if (op.is<ADD_ARR>())
    sd = side::both, scalar = ADD{T_UNKNOWN{}};
  else if (op.is<MUL_ARR>())
    sd = side::both, scalar = MUL{T_UNKNOWN{}};
  else if (op.is<DIV_ARR>())
    sd = side::both, scalar = DIV{T_UNKNOWN{}};
  else if (op.is<POW_ARR2>())
    sd = side::both, scalar = POW{T_UNKNOWN{}};
  else
    return std::nullopt;
  exp l = b->exp1, r = b->exp2;
  if (sd != side::right) {
    std::optional<exp> a = simplifyAsub(l, sub);
    if (!a) return std::nullopt;
    l = *a;
  }
  if (sd != side::left) {
    std::optional<exp> c = simplifyAsub(r, sub);
    if (!c) return std::nullopt;
    r = *c;
  }
  type_ t = ExpressionUtil::typeof(sd == side::right ? r : l);
  return exp(BINARY{l, opOf(t, op, scalar), r});
}

}  // namespace

componentRef unliftArrayTypesOnSubsequentCrefs(const componentRef& cr) {
  if (const CREF_IDENT* c = cr.get<CREF_IDENT>(); c && c->identType.is<T_ARRAY>())
    return CREF_IDENT{c->ident_, ExpressionUtil::unliftArray(c->identType), c->subscriptLst};
  if (const CREF_QUAL* c = cr.get<CREF_QUAL>(); c && c->identType.is<T_ARRAY>())
    return CREF_QUAL{c->ident_, ExpressionUtil::unliftArray(c->identType), c->subscriptLst,
                     unliftArrayTypesOnSubsequentCrefs(c->componentRef)};
  return cr;
}

std::optional<componentRef> simplifyAsubCref(const componentRef& cr, const exp& sub) {
  if (const CREF_IDENT* c = cr.get<CREF_IDENT>())
    return componentRef(CREF_IDENT{c->ident_, c->identType, subscriptsAppend(c->subscriptLst, sub)});
  const CREF_QUAL* c = cr.get<CREF_QUAL>();
  if (!c) return std::nullopt;  // a wildcard or an iterator takes no subscript
  if (c->subscriptLst.empty()) {
    if (c->identType.is<T_ARRAY>())
      return componentRef(CREF_QUAL{c->ident_, c->identType, subscriptsAppend(c->subscriptLst, sub),
                                    unliftArrayTypesOnSubsequentCrefs(c->componentRef)});
  } else if (std::optional<subscripts> s2 = subscriptsReplaceSlice(c->subscriptLst, INDEX{sub})) {
    return componentRef(CREF_QUAL{c->ident_, c->identType, *s2, unliftArrayTypesOnSubsequentCrefs(c->componentRef)});
  }
  std::optional<componentRef> rest = simplifyAsubCref(c->componentRef, sub);
  if (!rest) return std::nullopt;
  return componentRef(CREF_QUAL{c->ident_, c->identType, c->subscriptLst, *rest});
}

std::optional<exp> simplifyAsub0(const exp& e0, std::int64_t i, const exp& sub) {
  exp e = e0;
  while (const CALL* c = e.get<CALL>()) {
    if (!c->attr.accessedValue) return std::nullopt;
    e = *c->attr.accessedValue;
  }
  if (const CREF* c = e.get<CREF>()) {
    if (!types::isArray(c->ty)) return std::nullopt;
    std::optional<componentRef> cr = simplifyAsubCref(c->componentRef, sub);
    if (!cr) return std::nullopt;
    return exp(CREF{*cr, ExpressionUtil::unliftArray(c->ty)});
  }
  if (const IFEXP* f = e.get<IFEXP>())
    return exp(IFEXP{f->expCond, makeASUB(f->expThen, {sub}), makeASUB(f->expElse, {sub})});
  if (const ARRAY* a = e.get<ARRAY>()) return nth1(a->array, i);
  if (const MATRIX* m = e.get<MATRIX>()) {
    std::optional<List<exp>> row = nth1(m->matrix, i);
    if (!row) return std::nullopt;
    return exp(ARRAY{ExpressionUtil::unliftArray(m->ty), *row});
  }
  // Constant ranges: an index outside the values gives no result.
  if (const RANGE* g = e.get<RANGE>()) {
    if (g->ty.is<T_INTEGER>()) {
      const ICONST* a = g->start.get<ICONST>();
      const ICONST* b = g->stop.get<ICONST>();
      const ICONST* s = g->step ? g->step->get<ICONST>() : nullptr;
      if (!a || !b || (g->step && !s)) return std::nullopt;
      std::int64_t step = s ? s->integer : 1;
      if (step == 0 || i < 1) return std::nullopt;
      // The i-th value is computed directly; it must lie within the range.
      std::int64_t off = 0, v = 0;
      if (__builtin_mul_overflow(i - 1, step, &off) || __builtin_add_overflow(a->integer, off, &v)) return std::nullopt;
      if ((step > 0 && (v > b->integer || v < a->integer)) || (step < 0 && (v < b->integer || v > a->integer)))
        return std::nullopt;
      return exp(ICONST{v});
    }
    if (g->ty.is<T_REAL>()) {
      const RCONST* a = g->start.get<RCONST>();
      const RCONST* b = g->stop.get<RCONST>();
      const RCONST* s = g->step ? g->step->get<RCONST>() : nullptr;
      if (!a || !b || (g->step && !s)) return std::nullopt;
      std::optional<double> v = nth1(simplifyRangeReal(a->real, s ? s->real : 1.0, b->real), i);
      if (!v) return std::nullopt;
      return exp(RCONST{*v});
    }
    if (g->ty.is<T_BOOL>() && !g->step) {
      const BCONST* a = g->start.get<BCONST>();
      const BCONST* b = g->stop.get<BCONST>();
      if (!a || !b) return std::nullopt;
      std::optional<bool> v = nth1(simplifyRangeBool(a->bool_, b->bool_), i);
      if (!v) return std::nullopt;
      return exp(BCONST{*v});
    }
    if (g->ty.is<T_TERNARY>() && !g->step) {
      const TCONST* a = g->start.get<TCONST>();
      const TCONST* b = g->stop.get<TCONST>();
      if (!a || !b) return std::nullopt;
      std::optional<ternary> v = nth1(simplifyRangeTernary(a->ternaryValue, b->ternaryValue), i);
      if (!v) return std::nullopt;
      return exp(TCONST{*v});
    }
  }
  return std::nullopt;
}

std::optional<exp> simplifyAsubArrayReduction(const reductionIterator& it, const exp& sub, const exp& body) {
  if (it.guardExp) return std::nullopt;
  return replaceIteratorWithExp(it.id, body, makeASUB(it.exp_, {sub}));
}

std::optional<exp> simplifyAsubArrayReductionFold(const reductionIterators& its, const exp& sub, const exp& body) {
  exp b = body;
  for (const reductionIterator& it : its) {
    std::optional<exp> r = simplifyAsubArrayReduction(it, sub, b);
    if (!r) return std::nullopt;
    b = *r;
  }
  return b;
}

std::optional<exp> simplifyAsub(const exp& e, const exp& sub) {
  if (std::optional<std::int64_t> i = expInt(sub))
    if (std::optional<exp> r = simplifyAsub0(e, *i, sub)) return r;
  if (std::optional<exp> r = asubOperator(e, sub)) return r;
  if (const REDUCTION* red = e.get<REDUCTION>()) {
    const reductionInfo& info = red->reductionInfo_;
    const Absyn::IDENT* id = info.path.get<Absyn::IDENT>();
    if (!id || id->name != "array") return std::nullopt;
    if (info.iterType == Absyn::reductionIterType::THREAD)
      return simplifyAsubArrayReductionFold(red->iterators, sub, red->expr);
    if (red->iterators.size() == 1) return simplifyAsubArrayReduction(red->iterators.head(), sub, red->expr);
  }
  return std::nullopt;
}

std::optional<exp> simplifyAsubExpFold(const List<exp>& subs, const exp& e) {
  exp r = e;
  for (const exp& s : subs) {
    std::optional<exp> x = simplifyAsub(r, s);
    if (!x) return std::nullopt;
    r = *x;
  }
  return r;
}

std::optional<exp> simplifyAsubSlicing(const exp& e, const List<exp>& subs) {
  std::vector<std::vector<exp>> choices;
  std::int64_t total = 1;
  for (const exp& s : subs) {
    choices.push_back(splitArray(s).toVector());
    total *= static_cast<std::int64_t>(choices.back().size());
    if (total == 0) return std::nullopt;
    if (total > ExpressionLimits::maxSimplifyNodes()) return std::nullopt;
  }
  if (total < 2) return std::nullopt;
  // The first subscript's choices vary fastest.
  std::vector<exp> elements;
  std::vector<std::size_t> idx(choices.size(), 0);
  for (std::int64_t k = 0; k < total; ++k) {
    std::vector<exp> pick;
    for (std::size_t d = 0; d < choices.size(); ++d) pick.push_back(choices[d][idx[d]]);
    elements.push_back(makeASUB(e, List<exp>::fromVector(std::move(pick))));
    for (std::size_t d = 0; d < choices.size(); ++d) {
      if (++idx[d] < choices[d].size()) break;
      idx[d] = 0;
    }
  }
  type_ t = ExpressionUtil::typeof(elements.back());
  return makeScalarArray(List<exp>::fromVector(std::move(elements)), t);
}

std::optional<exp> simplifyAsubExp(const exp& e, const List<exp>& subs) {
  // A subscripted cast: the subscripts move inside, and the cast loses one
  // array level per scalar subscript (a slice keeps its dimension).
  if (const CAST* c = e.get<CAST>()) {
    type_ t = c->ty;
    for (const exp& s : subs)
      if (!ExpressionUtil::typeof(s).is<T_ARRAY>()) t = ExpressionUtil::unliftArray(t);
    return exp(CAST{t, ASUB{c->exp_, subs}});
  }
  bool allInt = true;
  for (const exp& s : subs) allInt = allInt && isExpInt(s);
  if (allInt) {
    exp e2 = e;
    if (const RANGE* g = e.get<RANGE>())
      if (std::optional<List<exp>> l = getArrayOrRangeContents(e))
        e2 = ARRAY{T_ARRAY{g->ty, DIM_INTEGER{static_cast<std::int64_t>(l->size())}, {}}, *l};
    if (std::optional<exp> r = simplifyAsubExpFold(subs, e2)) return r;
  }
  return simplifyAsubSlicing(e, subs);
}

}  // namespace expressionSimplify
}  // namespace Expression
