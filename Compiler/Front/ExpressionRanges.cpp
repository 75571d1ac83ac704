// Module Expression: ranges expanded, literals as constant values, arrays
// filled with one expression.

#include <algorithm>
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
    throw Error::ErrorMessage(Error::MSG_152,
                              List<std::string>{OBuiltin::realString(start) + ":" + OBuiltin::realString(step) + ":" +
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

// ---- array literals: contents, transposition, formatting, promotion ------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

exp makeArray(const type_& ty, const List<exp>& elems) { return DAE::ARRAY{ty, elems}; }

std::optional<List<exp>> getArrayOrMatrixContents(const exp& e) {
  if (const DAE::ARRAY* a = e.get<DAE::ARRAY>()) return a->array;
  if (const MATRIX* m = e.get<MATRIX>()) {
    const T_ARRAY* t = m->ty.get<T_ARRAY>();
    if (!t) return std::nullopt;
    List<exp>::Builder b;
    for (const List<exp>& row : m->matrix) b.push_back(DAE::ARRAY{t->ty, row});
    return b.finish();
  }
  return std::nullopt;
}

namespace {
std::vector<std::vector<exp>> transpose(const std::vector<std::vector<exp>>& rows) {
  std::vector<std::vector<exp>> cols;
  if (rows.empty()) return cols;
  std::size_t n = rows.front().size();
  for (const auto& r : rows) n = std::min(n, r.size());
  for (std::size_t j = 0; j < n; ++j) {
    std::vector<exp> c;
    for (const auto& r : rows) c.push_back(r[j]);
    cols.push_back(std::move(c));
  }
  return cols;
}
}  // namespace

std::pair<exp, bool> transposeArray(const exp& e) {
  if (const MATRIX* m = e.get<MATRIX>()) {
    const T_ARRAY* outer = m->ty.get<T_ARRAY>();
    const T_ARRAY* inner = outer ? outer->ty.get<T_ARRAY>() : nullptr;
    if (!inner) return {e, false};
    std::vector<std::vector<exp>> rows;
    for (const List<exp>& r : m->matrix) rows.push_back(r.toVector());
    List<List<exp>>::Builder b;
    std::int64_t count = 0;
    for (auto& c : transpose(rows)) {
      b.push_back(List<exp>::fromVector(std::move(c)));
      ++count;
    }
    type_ t = T_ARRAY{T_ARRAY{inner->ty, outer->dim, outer->source}, inner->dim, inner->source};
    return {exp(MATRIX{t, count, b.finish()}), true};
  }
  if (const DAE::ARRAY* a = e.get<DAE::ARRAY>()) {
    const T_ARRAY* outer = a->ty.get<T_ARRAY>();
    const T_ARRAY* inner = outer ? outer->ty.get<T_ARRAY>() : nullptr;
    if (!inner) return {e, false};
    type_ R = T_ARRAY{inner->ty, outer->dim, outer->source};
    type_ t = T_ARRAY{R, inner->dim, inner->source};
    if (a->array.empty()) return {exp(DAE::ARRAY{t, {}}), true};
    std::vector<std::vector<exp>> rows;
    for (const exp& x : a->array) {
      std::optional<List<exp>> c = getArrayOrMatrixContents(x);
      if (!c) return {e, false};
      rows.push_back(c->toVector());
    }
    List<exp>::Builder b;
    for (auto& c : transpose(rows)) b.push_back(DAE::ARRAY{R, List<exp>::fromVector(std::move(c))});
    return {exp(DAE::ARRAY{t, b.finish()}), true};
  }
  return {e, false};
}

namespace {

// Groups of m elements, each an array literal of element type x.
std::vector<exp> makeInnerArray(const type_& x0, std::int64_t m, std::vector<exp> list) {
  type_ x = x0;
  if (const T_ARRAY* a = x.get<T_ARRAY>()) {
    std::int64_t k;
    switch (a->dim.index()) {
      case dimension::index_of<DIM_INTEGER>: k = a->dim.as<DIM_INTEGER>().integer; break;
      case dimension::index_of<DIM_BOOLEAN>: k = 2; break;
      case dimension::index_of<DIM_TERNARY>: k = 3; break;
      case dimension::index_of<DIM_ENUM>: k = a->dim.as<DIM_ENUM>().size; break;
      default: fail("Invalid argument: makeArray2");
    }
    x = T_ARRAY{a->ty, DIM_INTEGER{k}, a->source};
    list = makeInnerArray(a->ty, k, std::move(list));
  }
  if (m == 0) throw DivisionByZero("Division_by_zero");
  std::vector<exp> groups;
  std::size_t i = 0;
  while (i < list.size()) {
    if (m < 0 || list.size() - i < static_cast<std::size_t>(m)) fail("Invalid argument: makeArray1");
    List<exp>::Builder g;
    for (std::int64_t j = 0; j < m; ++j) g.push_back(list[i++]);
    groups.push_back(DAE::ARRAY{T_ARRAY{x, DIM_INTEGER{m}, {}}, g.finish()});
  }
  return groups;
}

}  // namespace

exp formatArray(const type_& elementType, std::int64_t n, const List<exp>& flat) {
  const T_ARRAY* a = elementType.get<T_ARRAY>();
  if (!a) return DAE::ARRAY{T_ARRAY{elementType, DIM_INTEGER{n}, {}}, flat};
  std::optional<std::int64_t> m = dimensionSizeFail(a->dim);
  if (!m || a->dim.is<DIM_EXP>()) fail("Invalid argument: makeArray3");
  std::vector<exp> inner = makeInnerArray(a->ty, *m, flat.toVector());
  return DAE::ARRAY{T_ARRAY{elementType, DIM_INTEGER{n}, {}}, List<exp>::fromVector(std::move(inner))};
}

namespace {
exp promoteExp2(bool isArrayTyped, std::int64_t d, const std::vector<type_>& levels, std::size_t from, const exp& e) {
  if (from >= levels.size()) return e;
  if (const DAE::ARRAY* a = e.get<DAE::ARRAY>()) {
    List<exp>::Builder b;
    for (const exp& x : a->array) b.push_back(promoteExp2(false, d, levels, from + 1, x));
    return DAE::ARRAY{levels[from], b.finish()};
  }
  if (!isArrayTyped) {
    exp r = e;
    for (std::size_t i = levels.size(); i-- > from;) r = DAE::ARRAY{levels[i], {r}};
    return r;
  }
  return makePureBuiltinCall("promote", {e, ICONST{d}}, levels[from]);
}
}  // namespace

std::pair<exp, type_> promoteExp(const exp& e, const type_& ty, std::int64_t n) {
  std::int64_t d = n - types::numberOfDimensions(ty);
  if (d <= 0) return {e, ty};
  std::vector<dimension> dims = ExpressionUtil::flattenArrayType(ty).second.toVector();
  for (std::int64_t i = 0; i < d; ++i) dims.push_back(DIM_INTEGER{1});
  type_ el = types::arrayElementType(ty);
  type_ promoted = types::liftArrayListDims(dimensions::fromVector(dims), el);
  type_ s = ExpressionUtil::simplifyType(el);
  std::vector<type_> levels;
  for (std::size_t i = 0; i < dims.size(); ++i)
    levels.push_back(
        types::liftArrayListDims(dimensions::fromVector(std::vector<dimension>(dims.begin() + i, dims.end())), s));
  return {promoteExp2(types::isArray(ty), d, levels, 0, e), promoted};
}

std::optional<exp> dimensionSizeConstantExp(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return exp(ICONST{d.as<DIM_INTEGER>().integer});
    case dimension::index_of<DIM_ENUM>: return exp(ICONST{d.as<DIM_ENUM>().size});
    case dimension::index_of<DIM_BOOLEAN>: return exp(ICONST{2});
    case dimension::index_of<DIM_TERNARY>: return exp(ICONST{3});
    default: return std::nullopt;
  }
}

namespace types {
std::int64_t numberOfDimensions(const type_& ty) {
  std::int64_t n = 0;
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>()) {
      ++n;
      t = &a->ty;
    } else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>()) {
      t = &s->complexType;
    } else {
      return n;
    }
  }
}
}  // namespace types

}  // namespace Expression

// ---- products of literal vectors and matrices ---------------------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

bool isVector(const exp& e) {
  const DAE::ARRAY* a = e.get<DAE::ARRAY>();
  if (!a) return false;
  const T_ARRAY* t = a->ty.get<T_ARRAY>();
  return t && !t->ty.is<T_ARRAY>();
}

namespace {
bool isMatrixLiteral(const exp& e) {
  const DAE::ARRAY* a = e.get<DAE::ARRAY>();
  if (!a) return false;
  const T_ARRAY* t = a->ty.get<T_ARRAY>();
  return t && t->ty.is<T_ARRAY>();
}
type_ innermost(const type_& ty) {
  const type_* t = &ty;
  while (const T_ARRAY* a = t->get<T_ARRAY>()) t = &a->ty;
  return *t;
}
}  // namespace

exp matrixToArray(const exp& e) {
  if (const MATRIX* m = e.get<MATRIX>()) {
    type_ rowTy = ExpressionUtil::unliftArray(m->ty);
    List<exp>::Builder b;
    for (const List<exp>& row : m->matrix) b.push_back(DAE::ARRAY{rowTy, row});
    return DAE::ARRAY{m->ty, b.finish()};
  }
  if (const CREF* c = e.get<CREF>()) {
    const T_ARRAY* t = c->ty.get<T_ARRAY>();
    const DIM_INTEGER* n = t ? t->dim.get<DIM_INTEGER>() : nullptr;
    if (!n) return e;
    std::vector<componentRef> elems = componentReference::expandCref(false, c->componentRef).toVector();
    std::stable_sort(elems.begin(), elems.end(),
                     [](const componentRef& a, const componentRef& b) { return crefCompare_subsAtEnd(a, b) < 0; });
    if (elems.empty()) return e;
    type_ elTy = crefType(elems.front());
    List<exp>::Builder b;
    for (const componentRef& r : elems) b.push_back(CREF{r, elTy});
    try {
      return formatArray(t->ty, n->integer, b.finish());
    } catch (const std::exception&) {
      return e;
    }
  }
  return e;
}

namespace expressionSimplify {

std::optional<exp> simplifyScalarProduct(const exp& u, const exp& w) {
  const DAE::ARRAY* a = u.get<DAE::ARRAY>();
  const DAE::ARRAY* b = w.get<DAE::ARRAY>();
  if (a && b && a->array.empty() && b->array.empty()) return makeConstZero(innermost(a->ty));
  if (!isVector(u) || !isVector(w)) return std::nullopt;
  if (a->array.size() != b->array.size()) throw InvalidArgument("Expression.expressionSimplify__simplifyScalarProduct");
  std::optional<exp> sum;
  auto y = b->array.begin();
  for (const exp& x : a->array) {
    exp p = expMul(x, *y++);
    sum = sum ? expAdd(*sum, p) : p;
  }
  return sum;
}

std::optional<dimensions> simplifyMatrixProduct4(const exp& e1, const exp& e2t) {
  const DAE::ARRAY* a = e1.get<DAE::ARRAY>();
  const T_ARRAY* ta = a ? a->ty.get<T_ARRAY>() : nullptr;
  if (!ta) return std::nullopt;
  const DAE::ARRAY* b = e2t.get<DAE::ARRAY>();
  const T_ARRAY* tb = b ? b->ty.get<T_ARRAY>() : nullptr;
  if (isMatrixLiteral(e1)) {
    if (!tb) return std::nullopt;
    if (isMatrixLiteral(e2t)) return dimensions{ta->dim, tb->dim};
    return dimensions{ta->dim};
  }
  if (isMatrixLiteral(e2t)) return dimensions{tb->dim};
  return std::nullopt;
}

std::optional<exp> simplifyMatrixProduct2(const exp& e1, const exp& e2t) {
  const DAE::ARRAY* a = e1.get<DAE::ARRAY>();
  if (!a) return std::nullopt;
  const DAE::ARRAY* b = e2t.get<DAE::ARRAY>();
  if (b && typeContainsZeroDimension(a->ty)) {
    std::optional<dimensions> dims = simplifyMatrixProduct4(e1, e2t);
    if (!dims) return std::nullopt;
    return arrayFill(*dims, makeConstZero(innermost(a->ty)));
  }
  const T_ARRAY* ta = a->ty.get<T_ARRAY>();
  const T_ARRAY* tb = b ? b->ty.get<T_ARRAY>() : nullptr;
  if (!ta || !tb) return std::nullopt;
  auto products = [](const List<exp>& xs, const List<exp>& ys, bool rowsLeft) -> std::optional<List<exp>> {
    List<exp>::Builder out;
    for (const exp& x : rowsLeft ? xs : ys) {
      std::optional<exp> p = rowsLeft ? simplifyScalarProduct(x, ys.head()) : simplifyScalarProduct(xs.head(), x);
      if (!p) return std::nullopt;
      out.push_back(*p);
    }
    return out.finish();
  };
  if (ta->ty.is<T_ARRAY>() && tb->ty.is<T_ARRAY>()) {
    const T_ARRAY& col = tb->ty.as<T_ARRAY>();
    type_ rowTy = T_ARRAY{col.ty, tb->dim, tb->source};
    List<exp>::Builder rows;
    for (const exp& r : a->array) {
      List<exp>::Builder row;
      for (const exp& c : b->array) {
        std::optional<exp> p = simplifyScalarProduct(r, c);
        if (!p) return std::nullopt;
        row.push_back(*p);
      }
      rows.push_back(DAE::ARRAY{rowTy, row.finish()});
    }
    return exp(DAE::ARRAY{T_ARRAY{rowTy, ta->dim, ta->source}, rows.finish()});
  }
  if (ta->ty.is<T_ARRAY>() && isVector(e2t)) {
    auto ps = products(a->array, List<exp>{e2t}, true);
    if (!ps) return std::nullopt;
    return exp(DAE::ARRAY{T_ARRAY{tb->ty, ta->dim, ta->source}, *ps});
  }
  if (!ta->ty.is<T_ARRAY>() && isMatrixLiteral(e2t)) {
    auto ps = products(List<exp>{e1}, b->array, false);
    if (!ps) return std::nullopt;
    return exp(DAE::ARRAY{T_ARRAY{tb->ty.as<T_ARRAY>().ty, tb->dim, tb->source}, *ps});
  }
  return std::nullopt;
}

std::optional<exp> simplifyMatrixProduct(const exp& e1, const exp& e2) {
  exp a = matrixToArray(e1);
  exp b = matrixToArray(e2);
  return simplifyMatrixProduct2(a, transposeArray(b).first);
}

}  // namespace expressionSimplify

}  // namespace Expression

// ---- powers of matrix literals -----------------------------------------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

std::int64_t nodeCount(const exp& e, std::int64_t limit) {
  std::int64_t n = 0;
  std::vector<const exp*> work{&e};
  auto pushList = [&](const List<exp>& l) {
    for (const exp& x : l) work.push_back(&x);
  };
  while (!work.empty() && n <= limit) {
    const exp* x = work.back();
    work.pop_back();
    ++n;
    switch (x->index()) {
      case exp::index_of<BINARY>:
        work.push_back(&x->as<BINARY>().exp1);
        work.push_back(&x->as<BINARY>().exp2);
        break;
      case exp::index_of<UNARY>: work.push_back(&x->as<UNARY>().exp_); break;
      case exp::index_of<CAST>: work.push_back(&x->as<CAST>().exp_); break;
      case exp::index_of<DAE::ARRAY>: pushList(x->as<DAE::ARRAY>().array); break;
      case exp::index_of<MATRIX>:
        for (const List<exp>& row : x->as<MATRIX>().matrix) pushList(row);
        break;
      case exp::index_of<CALL>: pushList(x->as<CALL>().expLst); break;
      default: break;
    }
  }
  return n;
}

namespace expressionSimplify {

namespace {

struct TooLarge {};

exp matrixProduct(const exp& a, const exp& b) {
  std::optional<exp> p = simplifyMatrixProduct(a, b);
  if (!p)
    throw Error::ErrorMessage(
        ErrorZo::MSG_15104,
        List<std::string>{"Expression.expressionSimplify__simplifyMatrixPowConst", "Matrix multiplication failed."});
  if (nodeCount(*p, ExpressionLimits::maxSimplifyNodes()) > ExpressionLimits::maxSimplifyNodes()) throw TooLarge{};
  return *p;
}

exp matrixPowConst(const exp& m, const type_& t, std::int64_t n, std::int64_t k) {
  if (k == 0) {
    ExpressionLimits::checkArraySize(n, "Expression.expressionSimplify__simplifyMatrixPowConst");
    List<List<exp>>::Builder rows;
    for (std::int64_t i = 0; i < n; ++i) {
      List<exp>::Builder row;
      for (std::int64_t j = 0; j < n; ++j) row.push_back(RCONST{i == j ? 1.0 : 0.0});
      rows.push_back(row.finish());
    }
    return MATRIX{t, n, rows.finish()};
  }
  if (k == 1) return m;
  if (k == 2) return matrixProduct(m, m);
  if (k % 2 == 0) {
    exp p = matrixPowConst(m, t, n, k / 2);
    return matrixProduct(p, p);
  }
  return matrixProduct(m, matrixPowConst(m, t, n, k - 1));
}

}  // namespace

std::optional<exp> simplifyMatrixPow(const exp& base, const type_&, const exp& exponent) {
  const MATRIX* m = base.get<MATRIX>();
  const ICONST* k = exponent.get<ICONST>();
  if (!m || !k || k->integer < 0) return std::nullopt;
  try {
    return matrixPowConst(base, m->ty, m->integer, k->integer);
  } catch (const TooLarge&) {
    return std::nullopt;
  }
}

}  // namespace expressionSimplify

}  // namespace Expression

// ---- element-wise operations on literal matrices ------------------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

List<exp> getArrayContents(const exp& e) {
  if (const DAE::ARRAY* a = e.get<DAE::ARRAY>()) return a->array;
  fail("Expression.getArrayContents: the input is not an array\n");
}

std::optional<List<List<exp>>> get2dArrayOrMatrixContent(const exp& e) {
  if (const MATRIX* m = e.get<MATRIX>()) return m->matrix;
  const DAE::ARRAY* a = e.get<DAE::ARRAY>();
  if (!a) return std::nullopt;
  if (a->array.empty()) return List<List<exp>>{List<exp>{}};
  if (!a->array.head().is<DAE::ARRAY>()) return std::nullopt;
  List<List<exp>>::Builder b;
  for (const exp& x : a->array) b.push_back(getArrayContents(x));
  return b.finish();
}

List<exp> splitArray(const exp& e) {
  if (const DAE::ARRAY* a = e.get<DAE::ARRAY>()) return a->array;
  if (const MATRIX* m = e.get<MATRIX>()) {
    List<exp>::Builder b;
    for (const List<exp>& row : m->matrix)
      for (const exp& x : row) b.push_back(x);
    return b.finish();
  }
  return {e};
}

bool isExpInt(const exp& e) { return e.is<ICONST>() || e.is<DAE::ENUM_LITERAL>(); }

namespace expressionSimplify {

std::optional<operator_> removeOperatorDimension(const operator_& op) {
  type_ t = ExpressionUtil::unliftArray(ExpressionUtil::typeofOp(op));
  bool arr = t.is<T_ARRAY>();
  switch (op.index()) {
    case operator_::index_of<ADD_ARR>: return arr ? operator_(ADD_ARR{t}) : operator_(ADD{t});
    case operator_::index_of<SUB_ARR>: return arr ? operator_(SUB_ARR{t}) : operator_(SUB{t});
    case operator_::index_of<MUL_ARR>: return arr ? operator_(MUL_ARR{t}) : operator_(MUL{t});
    case operator_::index_of<DIV_ARR>: return arr ? operator_(DIV_ARR{t}) : operator_(DIV{t});
    case operator_::index_of<POW_ARR2>: return arr ? operator_(POW_ARR2{t}) : operator_(POW{t});
    default: return std::nullopt;
  }
}

bool checkZeroLengthArrayOp(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<ADD_ARR>:
    case operator_::index_of<SUB_ARR>:
    case operator_::index_of<MUL_ARR>:
    case operator_::index_of<DIV_ARR>:
    case operator_::index_of<MUL_ARRAY_SCALAR>:
    case operator_::index_of<ADD_ARRAY_SCALAR>:
    case operator_::index_of<SUB_SCALAR_ARRAY>:
    case operator_::index_of<MUL_MATRIX_PRODUCT>:
    case operator_::index_of<DIV_ARRAY_SCALAR>:
    case operator_::index_of<DIV_SCALAR_ARRAY>:
    case operator_::index_of<POW_ARR>:
    case operator_::index_of<POW_ARR2>: return true;
    default: return false;
  }
}

std::optional<exp> simplifyMatrixBinary(const exp& e1, const operator_& op, const exp& e2) {
  std::optional<List<List<exp>>> rows1 = get2dArrayOrMatrixContent(e1);
  if (!rows1) return std::nullopt;
  std::optional<List<List<exp>>> rows2 = get2dArrayOrMatrixContent(e2);
  if (!rows2) return std::nullopt;
  std::optional<operator_> op1 = removeOperatorDimension(op);
  if (!op1) return std::nullopt;
  if (rows1->size() != rows2->size())
    throw InvalidArgument("Expression.expressionSimplify__simplifyMatrixBinary: rows of different counts");
  List<List<exp>>::Builder out;
  std::int64_t n = 0;
  auto r2 = rows2->begin();
  for (const List<exp>& r1 : *rows1) {
    if (r1.size() != r2->size())
      throw InvalidArgument("Expression.expressionSimplify__simplifyMatrixBinary: rows of different lengths");
    List<exp>::Builder row;
    auto b = r2->begin();
    for (const exp& a : r1) {
      std::optional<operator_> el = removeOperatorDimension(*op1);
      if (!el) return std::nullopt;
      row.push_back(BINARY{a, *el, *b++});
    }
    out.push_back(row.finish());
    ++r2;
    ++n;
  }
  return exp(MATRIX{ExpressionUtil::typeof(e1), n, out.finish()});
}

}  // namespace expressionSimplify

}  // namespace Expression

// ---- simplification of binary array operations -------------------------------------------------

namespace Expression {

using namespace DAE;
using DAE::exp;

exp makeBinaryExp(const exp& e1, const operator_& op, const exp& e2) { return BINARY{e1, op, e2}; }

bool containsOpaqueArray(const exp& e) {
  if (e.is<ICONST>() || e.is<RCONST>() || e.is<SCONST>() || e.is<BCONST>() || e.is<DAE::ENUM_LITERAL>()) return false;
  if (const DAE::ARRAY* a = e.get<DAE::ARRAY>()) {
    for (const exp& x : a->array)
      if (containsOpaqueArray(x)) return true;
    return false;
  }
  if (const MATRIX* m = e.get<MATRIX>()) {
    for (const List<exp>& row : m->matrix)
      for (const exp& x : row)
        if (containsOpaqueArray(x)) return true;
    return false;
  }
  return ExpressionUtil::typeof(e).is<T_ARRAY>();
}

namespace expressionSimplify {

namespace {
exp zeroArray(const type_& ty) {
  return fillExpression(RCONST{0.0}, ExpressionUtil::plainReal(), ExpressionUtil::flattenArrayType(ty).second).first;
}
List<exp> mapScalar(const List<exp>& xs, const operator_& op, const exp& s, bool arrayLeft) {
  List<exp>::Builder b;
  for (const exp& x : xs) b.push_back(arrayLeft ? exp(BINARY{x, op, s}) : exp(BINARY{s, op, x}));
  return b.finish();
}
List<List<exp>> mapScalarMatrix(const List<List<exp>>& rows, const operator_& op, const exp& s, bool arrayLeft) {
  List<List<exp>>::Builder b;
  for (const List<exp>& row : rows) b.push_back(mapScalar(row, op, s, arrayLeft));
  return b.finish();
}
const exp* negationOf(const exp& e) {
  const UNARY* u = e.get<UNARY>();
  return u && (u->op.is<UMINUS>() || u->op.is<UMINUS_ARR>()) ? &u->exp_ : nullptr;
}
}  // namespace

std::optional<exp> simplifyVectorBinary(const exp& e1, const operator_& op, const exp& e2) {
  const DAE::ARRAY* a = e1.get<DAE::ARRAY>();
  const DAE::ARRAY* b = e2.get<DAE::ARRAY>();
  if (!a || !b) return std::nullopt;
  std::optional<operator_> el = removeOperatorDimension(op);
  if (!el) return std::nullopt;
  if (a->array.size() != b->array.size())
    throw InvalidArgument("Expression.expressionSimplify__simplifyVectorBinary: arrays of different lengths");
  List<exp>::Builder out;
  auto y = b->array.begin();
  for (const exp& x : a->array) out.push_back(BINARY{x, *el, *y++});
  return exp(DAE::ARRAY{a->ty, out.finish()});
}

std::optional<exp> simplifyVectorBinary0(const exp& e1, const operator_& op, const exp& e2) {
  if (std::optional<exp> r = simplifyVectorBinary(e1, op, e2)) return r;
  if ((op.is<ADD>() || op.is<ADD_ARR>()) && isZero(e1)) return e2;
  if ((op.is<SUB>() || op.is<SUB_ARR>()) && isZero(e1)) return negate(e2);
  if (isZero(e2)) return e1;
  return std::nullopt;
}

std::optional<exp> simplifyVectorScalar(const exp& e1, const operator_& op, const exp& e2) {
  if (const DAE::ARRAY* b = e2.get<DAE::ARRAY>()) return exp(DAE::ARRAY{b->ty, mapScalar(b->array, op, e1, false)});
  if (const MATRIX* m = e2.get<MATRIX>())
    return exp(MATRIX{m->ty, m->integer, mapScalarMatrix(m->matrix, op, e1, false)});
  if (const DAE::ARRAY* a = e1.get<DAE::ARRAY>()) return exp(DAE::ARRAY{a->ty, mapScalar(a->array, op, e2, true)});
  if (const MATRIX* m = e1.get<MATRIX>())
    return exp(MATRIX{m->ty, m->integer, mapScalarMatrix(m->matrix, op, e2, true)});
  return std::nullopt;
}

std::optional<exp> simplifyBinaryArray(const exp& e1, const operator_& op, const exp& e2) {
  const type_& opTy = ExpressionUtil::typeofOp(op);
  switch (op.index()) {
    case operator_::index_of<ADD_ARR>:
    case operator_::index_of<SUB_ARR>: {
      if (auto r = simplifyVectorBinary0(e1, op, e2)) return r;
      if (const exp* x = negationOf(e2))
        return op.is<ADD_ARR>() ? exp(BINARY{e1, SUB_ARR{opTy}, *x}) : exp(BINARY{e1, ADD_ARR{opTy}, *x});
      return simplifyMatrixBinary(e1, op, e2);
    }
    case operator_::index_of<MUL_ARR>:
    case operator_::index_of<POW_ARR2>:
      if (auto r = simplifyVectorBinary(e1, op, e2)) return r;
      return simplifyMatrixBinary(e1, op, e2);
    case operator_::index_of<DIV_ARR>:
      if (auto r = simplifyVectorBinary(e1, op, e2)) return r;
      if (auto r = simplifyMatrixBinary(e1, op, e2)) return r;
      // Zero divided by an operand that may be zero itself is not rewritten.
      if (isZero(e1) && !isZero(e2)) return zeroArray(ExpressionUtil::typeof(e1));
      return std::nullopt;
    case operator_::index_of<MUL_ARRAY_SCALAR>:
      if (auto r = simplifyVectorScalar(e1, unliftOperator(e1, op), e2)) return r;
      if (isZero(e2)) return zeroArray(opTy);
      return std::nullopt;
    case operator_::index_of<DIV_ARRAY_SCALAR>:
      if (auto r = simplifyVectorScalar(e1, unliftOperator(e1, op), e2)) return r;
      if (isZero(e1) && !isZero(e2)) return zeroArray(ExpressionUtil::typeof(e1));
      return std::nullopt;
    case operator_::index_of<ADD_ARRAY_SCALAR>:
    case operator_::index_of<POW_ARRAY_SCALAR>: return simplifyVectorScalar(e1, unliftOperator(e1, op), e2);
    case operator_::index_of<SUB_SCALAR_ARRAY>:
    case operator_::index_of<DIV_SCALAR_ARRAY>:
    case operator_::index_of<POW_SCALAR_ARRAY>: return simplifyVectorScalar(e1, unliftOperator(e2, op), e2);
    case operator_::index_of<MUL_SCALAR_PRODUCT>: return simplifyScalarProduct(e1, e2);
    case operator_::index_of<MUL_MATRIX_PRODUCT>: return simplifyMatrixProduct(e1, e2);
    case operator_::index_of<POW_ARR>: return simplifyMatrixPow(e1, ExpressionUtil::typeof(e1), e2);
    default: return std::nullopt;
  }
}

}  // namespace expressionSimplify

}  // namespace Expression
