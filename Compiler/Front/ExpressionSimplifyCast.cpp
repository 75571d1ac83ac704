// Casts performed on literals or pushed down into their operand, and noEvent
// moved onto the relations and event-triggering calls it covers.

#include <functional>
#include <optional>
#include <vector>

#include "Back/DAETraverseExp.h"
#include "Front/Expression.h"
#include "Front/ExpressionSimplify.h"
#include "Front/ExpressionUtil.h"

namespace Expression {
namespace expressionSimplify {

using namespace DAE;
using DAE::exp;

exp simplifyCast(const exp& e, const exp& x, const type_& ty) {
  auto cast = [](const type_& t, const exp& a) { return exp(CAST{t, a}); };
  if (const ICONST* i = x.get<ICONST>(); i && ty.is<T_REAL>()) return RCONST{static_cast<double>(i->integer)};
  if (x.is<RCONST>() && ty.is<T_REAL>()) return x;
  if (const BCONST* b = x.get<BCONST>(); b && ty.is<T_TERNARY>()) return TCONST{b->bool_};
  if (x.is<TCONST>() && ty.is<T_TERNARY>()) return x;
  if (const UNARY* u = x.get<UNARY>()) {
    if (u->op.is<UMINUS>()) return UNARY{UMINUS{ty}, cast(ty, u->exp_)};
    if (u->op.is<UMINUS_ARR>()) return UNARY{UMINUS_ARR{ty}, cast(ty, u->exp_)};
  }
  if (const IFEXP* f = x.get<IFEXP>()) return IFEXP{f->expCond, cast(ty, f->expThen), cast(ty, f->expElse)};
  if (const CALL* c = x.get<CALL>()) {
    const Absyn::IDENT* id = c->path.get<Absyn::IDENT>();
    if (id && id->name == "fill" && !c->expLst.empty()) {
      // The filled value takes the element type left after the dimensions.
      type_ et = ty;
      for (auto it = c->expLst.tail().begin(); it != c->expLst.tail().end(); ++it) et = ExpressionUtil::unliftArray(et);
      std::vector<exp> args = c->expLst.toVector();
      args[0] = cast(et, args[0]);
      return makeBuiltinCall(false, "fill", List<exp>::fromVector(std::move(args)), ty);
    }
  }
  if (const ARRAY* a = x.get<ARRAY>()) {
    type_ et = ExpressionUtil::unliftArray(ty);
    std::vector<exp> els;
    for (const exp& el : a->array) els.push_back(cast(et, el));
    return ARRAY{ty, List<exp>::fromVector(std::move(els))};
  }
  if (const MATRIX* m = x.get<MATRIX>()) {
    type_ et = ExpressionUtil::unliftArray(ExpressionUtil::unliftArray(ty));
    std::vector<List<exp>> rows;
    for (const List<exp>& row : m->matrix) {
      std::vector<exp> els;
      for (const exp& el : row) els.push_back(cast(et, el));
      rows.push_back(List<exp>::fromVector(std::move(els)));
    }
    return MATRIX{ty, m->integer, List<List<exp>>::fromVector(std::move(rows))};
  }
  if (const RANGE* g = x.get<RANGE>(); g && g->ty.is<T_INTEGER>())
    if (const T_ARRAY* at = ty.get<T_ARRAY>(); at && at->ty.is<T_REAL>()) {
      const type_& et = at->ty;
      std::optional<exp> step;
      if (g->step) step = cast(et, *g->step);
      return RANGE{et, cast(et, g->start), step, cast(et, g->stop)};
    }
  // A cast that does not change the element type is dropped.
  if (equal_type_(types::arrayElementType(ty), types::arrayElementType(ExpressionUtil::typeof(x)))) return x;
  return e;
}

exp simplifyNoEvent(const exp& x) {
  using DAETraverseExp::mapExp;
  const auto o = DAETraverse::order::BOTTOM_UP;
  exp stripped = mapExp(
      o, [](const exp& y) { return y.is<NOEVENT>() ? y.as<NOEVENT>().exp_ : y; }, x);
  exp rel = addNoEventToRelations(stripped);
  return mapExp(
      o, [](const exp& y) { return isEventTriggeringFunctionExp(y) ? makeNoEvent(y) : y; }, rel);
}

exp addNoEventToRelations(const exp& e) {
  return DAETraverseExp::mapExp(
      DAETraverse::order::BOTTOM_UP, [](const exp& y) { return y.is<RELATION>() ? makeNoEvent(y) : y; }, e);
}

}  // namespace expressionSimplify
}  // namespace Expression
