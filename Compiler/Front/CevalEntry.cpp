// Entry points of evaluation for instantiation and static analysis.
#include "Back/Error.h"
#include "Front/Ceval.h"
#include "Front/Expression.h"
#include "Front/ExpressionSimplify.h"
#include "Front/ValuesUtil.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

namespace Ceval {

namespace {

std::optional<std::pair<FCore::cache, DAE::exp>> silently(const FCore::cache& cache, const FCore::graph& env,
                                                          const DAE::exp& e, bool impl) {
  OptResult r = cevalWork1(cache, env, e, impl, nullptr, Absyn::NO_MSG{}, 0, false);
  if (!r) return std::nullopt;
  return std::make_pair(r->cache, Expression::valueExp(r->value));
}

bool isEmptyArrayLiteral(const DAE::exp& e) {
  const DAE::ARRAY* a = e.get<DAE::ARRAY>();
  if (!a) return false;
  const DAE::T_ARRAY* t = a->ty.get<DAE::T_ARRAY>();
  if (!t) return false;
  const DAE::DIM_INTEGER* d = t->dim.get<DAE::DIM_INTEGER>();
  return d && d->integer == 0;
}

}  // namespace

std::tuple<FCore::cache, DAE::exp, DAE::properties> cevalIfConstant(const FCore::cache& cache, const FCore::graph& env,
                                                                    const DAE::exp& e, const DAE::properties& prop,
                                                                    bool impl, const Absyn::info&) {
  if (isEmptyArrayLiteral(e)) return {cache, e, prop};
  bool cevalEquation = Flags::getConfigBool(Flags::CEVAL_EQUATION);
  if (const DAE::PROP* p = prop.get<DAE::PROP>()) {
    if (p->constFlag == DAE::const_::C_PARAM && !cevalEquation)
      return {cache, e, DAE::PROP{p->type_, DAE::const_::C_VAR}};
    if (p->constFlag == DAE::const_::C_CONST)
      if (auto r = silently(cache, env, e, impl)) return {r->first, r->second, prop};
  } else {
    std::optional<DAE::const_> all = Expression::types::propAllConst(prop);
    if (all == DAE::const_::C_CONST)
      if (auto r = silently(cache, env, e, false)) return {r->first, r->second, prop};
    if (!cevalEquation && all == DAE::const_::C_PARAM) fail(" tuple non constant evaluation not implemented yet\n");
  }
  if (Expression::isConst(e))
    if (auto r = silently(cache, env, e, impl)) return {r->first, r->second, prop};
  return {cache, Expression::expressionSimplify::simplify1(e).first, prop};
}

std::pair<FCore::cache, DAE::exp> cevalRangeIfConstant(const FCore::cache& cache, const FCore::graph& env,
                                                       const DAE::exp& e, const DAE::properties& prop, bool impl,
                                                       const Absyn::info& info) {
  const DAE::RANGE* r = e.get<DAE::RANGE>();
  if (!r) return {cache, e};
  auto [c1, start, p1] = cevalIfConstant(cache, env, r->start, prop, impl, info);
  auto [c2, stop, p2] = cevalIfConstant(c1, env, r->stop, prop, impl, info);
  return {c2, DAE::RANGE{r->ty, start, r->step, stop}};
}

std::optional<std::pair<FCore::cache, List<Values::value>>> cevalMatrixElt(const FCore::cache& cache,
                                                                           const FCore::graph& env,
                                                                           const List<List<DAE::exp>>& rows, bool impl,
                                                                           const Absyn::msg& msg, std::int64_t depth) {
  FCore::cache cur = cache;
  List<Values::value>::Builder out;
  for (const List<DAE::exp>& row : rows) {
    std::optional<ListResult> l = cevalList(cur, env, row, impl, nullptr, msg, depth);
    if (!l) return std::nullopt;
    cur = l->cache;
    out.push_back(ValuesUtil::makeArray(l->values));
  }
  return std::make_pair(cur, out.finish());
}

std::optional<Values::value> cevalSimple(const DAE::exp& e) {
  OptResult r = cevalWork1(FCore::emptyCache(), FCore::empty(), e, false, nullptr, Absyn::MSG{Absyn::info{}}, 0, false);
  if (!r) return std::nullopt;
  return r->value;
}

}  // namespace Ceval
