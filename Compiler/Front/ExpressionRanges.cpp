// Module Expression: ranges expanded, literals as constant values, arrays
// filled with one expression.

#include <cmath>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Back/MListOld.h"
#include "Back/UtilZo.h"
#include "Front/Expression.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"
#include "Util/Numbers.h"
#include "Util/OBuiltin.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace expressionSimplify {

List<std::int64_t> simplifyRange(std::int64_t start, std::int64_t step, std::int64_t stop) {
  if (step == 0)
    throw MListOld::MListException("intRange: Step equals 0 in array constructor [" + Numbers::intString(start) +
                                   " : " + Numbers::intString(step) + " : " + Numbers::intString(stop) + "].");
  __int128 count = 0;
  if (step > 0 && start <= stop) count = (static_cast<__int128>(stop) - start) / step + 1;
  if (step < 0 && start >= stop) count = (static_cast<__int128>(start) - stop) / -static_cast<__int128>(step) + 1;
  ExpressionLimits::checkArraySize(count > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(count),
                                   "ExpressionSimplify.simplifyRange");
  List<std::int64_t>::Builder b;
  __int128 v = start;
  for (__int128 k = 0; k < count; ++k, v += step) b.push_back(static_cast<std::int64_t>(v));
  return b.finish();
}

List<bool> simplifyRangeBool(bool start, bool stop) {
  if (!start) return stop ? List<bool>{false, true} : List<bool>{false};
  return stop ? List<bool>{true} : List<bool>{};
}

List<ternary> simplifyRangeTernary(const ternary& start, const ternary& stop) {
  List<ternary>::Builder b;
  for (std::int64_t i = to_int(start); i <= to_int(stop); ++i) b.push_back(of_int(i));
  return b.finish();
}

List<double> simplifyRangeReal(double start, double step, double stop) {
  if (std::fabs(step) <= 1e-14)
    throw Error::ErrorMessage(Error::MSG_152, List<std::string>{OBuiltin::realString(start) + ":" +
                                                                OBuiltin::realString(step) + ":" +
                                                                OBuiltin::realString(stop)});
  if (start == stop) return {start};
  std::int64_t n = UtilZo::realRangeSize(start, step, stop);
  ExpressionLimits::checkArraySize(n, "ExpressionSimplify.simplifyRangeReal");
  List<double>::Builder b;
  for (std::int64_t k = 0; k < n; ++k) b.push_back(static_cast<double>(k) * step + start);
  return b.finish();
}

std::optional<List<Values::value>> getConstantValueList(const List<exp>& es, List<Values::value> acc) {
  List<Values::value>::Builder b;
  for (const Values::value& v : acc.reverse()) b.push_back(v);
  for (const exp& e : es) {
    std::optional<Values::value> v = getConstantValue(e);
    if (!v) return std::nullopt;
    b.push_back(*v);
  }
  return b.finish();
}

}  // namespace expressionSimplify

std::int64_t to_int(const ternary& t) {
  if (!t) return 1;
  return *t ? 2 : 0;
}

ternary of_int(std::int64_t i) {
  switch (i) {
    case 0: return false;
    case 1: return std::nullopt;
    case 2: return true;
    default:
      throw Error::ErrorMessage(ErrorZo::MSG_15104,
                                List<std::string>{"ExpressionSimplify.expressionSimplify__simplifyRangeTernary",
                                                  "Unexpected value outside 0..2: " + Numbers::intString(i)});
  }
}

std::optional<Values::value> getConstantValue(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>: return Values::value(Values::INTEGER{e.as<ICONST>().integer});
    case exp::index_of<RCONST>: return Values::value(Values::REAL{e.as<RCONST>().real});
    case exp::index_of<SCONST>: return Values::value(Values::STRING{e.as<SCONST>().string});
    case exp::index_of<BCONST>: return Values::value(Values::BOOL{e.as<BCONST>().bool_});
    case exp::index_of<TCONST>: return Values::value(Values::TERNARY{e.as<TCONST>().ternaryValue});
    case exp::index_of<DAE::ENUM_LITERAL>: {
      const DAE::ENUM_LITERAL& l = e.as<DAE::ENUM_LITERAL>();
      return Values::value(Values::ENUM_LITERAL{l.name, l.index});
    }
    case exp::index_of<DAE::ARRAY>: {
      const List<exp>& es = e.as<DAE::ARRAY>().array;
      auto vs = expressionSimplify::getConstantValueList(es);
      if (!vs) return std::nullopt;
      return Values::value(Values::ARRAY{*vs, {static_cast<std::int64_t>(es.size())}});
    }
    case exp::index_of<DAE::TUPLE>: {
      auto vs = expressionSimplify::getConstantValueList(e.as<DAE::TUPLE>().PR);
      if (!vs) return std::nullopt;
      return Values::value(Values::TUPLE{*vs});
    }
    case exp::index_of<DAE::RECORD>: {
      const DAE::RECORD& r = e.as<DAE::RECORD>();
      auto vs = expressionSimplify::getConstantValueList(r.exps);
      if (!vs) return std::nullopt;
      return Values::value(Values::RECORD{r.path, *vs, r.comp});
    }
    default: return std::nullopt;
  }
}

exp arrayFill(const dimensions& dims, const exp& e) {
  std::vector<dimension> ds = dims.toVector();
  exp x = e;
  for (auto it = ds.rbegin(); it != ds.rend(); ++it) {
    std::int64_t n = dimensionSize(*it);
    if (n < 0) throw InvalidArgument("ListZo.make");
    ExpressionLimits::checkArraySize(n, "Expression.arrayFill");
    List<exp>::Builder b;
    for (std::int64_t i = 0; i < n; ++i) b.push_back(x);
    x = DAE::ARRAY{T_ARRAY{ExpressionUtil::typeof(x), DIM_INTEGER{n}, {}}, b.finish()};
  }
  return x;
}

}  // namespace Expression
