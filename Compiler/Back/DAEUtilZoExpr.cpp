#include "Back/DAEUtilZo.h"
#include "Front/DAEUtil.h"
#include "Front/Expression.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"

namespace DAEUtilZo {

std::optional<DAE::exp> getBinding(const DAE::binding& b) {
  if (const auto* e = b.get<DAE::EQBOUND>()) return e->exp_;
  if (const auto* v = b.get<DAE::VALBOUND>()) return Expression::valueExp(v->valBound);
  return std::nullopt;
}

DAE::variableAttributes parseVarAttribtue(const DAE::variableAttributes& a, const DAE::var& v) {
  DAE::variableAttributes r = a;
  const std::string& n = v.name;
  if (n == "quantity")
    r.quantity = getBinding(v.binding);
  else if (n == "unit")
    r.unit_ = getBinding(v.binding);
  else if (n == "displayUnit")
    r.displayUnit = getBinding(v.binding);
  else if (n == "min")
    r.min = getBinding(v.binding);
  else if (n == "max")
    r.max = getBinding(v.binding);
  else if (n == "start")
    r.start = getBinding(v.binding);
  else if (n == "nominal")
    r.nominal = getBinding(v.binding);
  return r;
}

DAE::variableAttributes parseVarListToVariableAttributes(const List<DAE::var>& vars) {
  DAE::variableAttributes r = DAEUtil::protectedVarAttr();
  for (const DAE::var& v : vars) r = parseVarAttribtue(r, v);
  return r;
}

}  // namespace DAEUtilZo

namespace DAEUtilZo {

namespace {

std::optional<DAE::exp> apply(const DAE::exp& e, const DAE::subscripts& subs);

// A constant index below 1, or past the rows of a matrix, is a caller's error.
[[noreturn]] void outOfRange() { throw KernelFailure("DAEUtilZo.applySubscriptsToArray: index out of range"); }

std::optional<std::pair<std::int64_t, std::int64_t>> constSlice(const DAE::subscript& s) {
  const auto* sl = s.get<DAE::SLICE>();
  if (!sl) return std::nullopt;
  const auto* r = sl->exp_.get<DAE::RANGE>();
  if (!r || r->step) return std::nullopt;
  const auto* a = r->start.get<DAE::ICONST>();
  const auto* b = r->stop.get<DAE::ICONST>();
  if (!a || !b) return std::nullopt;
  return std::pair<std::int64_t, std::int64_t>(a->integer, b->integer);
}

std::optional<std::int64_t> constIndex(const DAE::subscript& s) {
  const auto* i = s.get<DAE::INDEX>();
  if (!i) return std::nullopt;
  const auto* c = i->exp_.get<DAE::ICONST>();
  if (!c) return std::nullopt;
  return c->integer;
}

// Any other subscript on a literal: the subscripted expression, as for
// expressions that are no literals.
std::optional<DAE::exp> asub(const DAE::exp& e, const DAE::subscripts& subs) {
  std::vector<DAE::exp> es;
  for (const DAE::subscript& s : subs) {
    auto x = Expression::getSubscriptExp(s);
    if (!x) return std::nullopt;
    es.push_back(*x);
  }
  return DAE::exp(DAE::ASUB{e, List<DAE::exp>::fromVector(es)});
}

template <class T, class F>
std::optional<DAE::exp> applyEach(const std::vector<T>& xs, const DAE::type_& t, F&& f) {
  std::vector<DAE::exp> out;
  for (const T& x : xs) {
    auto r = f(x);
    if (!r) return std::nullopt;
    out.push_back(*r);
  }
  return DAE::exp(DAE::ARRAY{t, List<DAE::exp>::fromVector(out)});
}

// Selects along the first subscript. Past the end of an element list the
// result is absent; past the rows of a matrix (`strict`) the operation fails.
template <class T, class F>
std::optional<DAE::exp> applySelected(const List<T>& items, const DAE::type_& t, const DAE::subscripts& subs,
                                      const DAE::exp& whole, bool strict, F&& f) {
  std::vector<T> xs(items.begin(), items.end());
  const DAE::subscript& s = subs.head();
  const DAE::subscripts& rest = subs.tail();
  if (s.is<DAE::WHOLEDIM>()) return applyEach(xs, t, [&](const T& x) { return f(x, rest); });
  if (auto sl = constSlice(s)) {
    if (sl->first < 1) outOfRange();
    // A slice past the end gives no value.
    if (sl->second > static_cast<std::int64_t>(xs.size())) {
      if (strict) outOfRange();
      return std::nullopt;
    }
    std::vector<T> part(xs.begin() + (sl->first - 1), xs.begin() + std::max(sl->first - 1, sl->second));
    return applyEach(part, t, [&](const T& x) { return f(x, rest); });
  }
  if (auto n = constIndex(s)) {
    if (*n < 1) outOfRange();
    if (*n > static_cast<std::int64_t>(xs.size())) {
      if (strict) outOfRange();
      return std::nullopt;
    }
    return f(xs[*n - 1], rest);
  }
  return asub(whole, subs);
}

std::optional<DAE::exp> apply(const DAE::exp& e, const DAE::subscripts& subs) {
  if (const auto* c = e.get<DAE::CREF>()) {
    auto [cr, trailing] = Expression::splitCrefAtTrailingSubscripts(c->componentRef);
    std::vector<DAE::subscript> all(trailing.begin(), trailing.end());
    all.insert(all.end(), subs.begin(), subs.end());
    DAE::componentRef r2 = Expression::componentReference::crefSetLastSubs(cr, DAE::subscripts::fromVector(all));
    return DAE::exp(DAE::CREF{r2, ExpressionUtil::unliftArrayTypeWithSubs(subs, c->ty)});
  }
  if (const auto* a = e.get<DAE::ARRAY>()) {
    if (subs.empty()) return e;
    return applySelected(a->array, a->ty, subs, e, false,
                         [](const DAE::exp& x, const DAE::subscripts& rest) { return apply(x, rest); });
  }
  if (const auto* m = e.get<DAE::MATRIX>(); m && !subs.empty()) {
    return applySelected(m->matrix, m->ty, subs, e, true, [m](const List<DAE::exp>& row, const DAE::subscripts& rest) {
      return apply(DAE::exp(DAE::ARRAY{m->ty, row}), rest);
    });
  }
  return asub(e, subs);
}

}  // namespace

std::optional<DAE::exp> applySubscriptsToArray(const DAE::exp& e, const DAE::subscripts& subs) {
  return apply(e, subs);
}

}  // namespace DAEUtilZo
