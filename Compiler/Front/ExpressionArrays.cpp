// Module Expression: subscripts, dimensions and array expressions.

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Back/ExpressionCompare.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {

[[noreturn]] void internalError(const std::string& function, const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, detail});
}

bool checkModel() { return Flags::getConfigBool(Flags::CHECK_MODEL); }
bool keepArrays() { return Flags::getConfigBool(Flags::KEEP_ARRAYS); }

}  // namespace

std::optional<std::int64_t> expInt(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) return i->integer;
  if (const ENUM_LITERAL* l = e.get<ENUM_LITERAL>()) return l->index;
  if (const UNARY* u = e.get<UNARY>(); u && u->op.is<UMINUS>())
    if (const ICONST* i = u->exp_.get<ICONST>())
      return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(i->integer));
  return std::nullopt;
}

exp crefExp(const componentRef& cr) { return CREF{cr, crefType(cr)}; }

type_ crefType(const componentRef& cr) {
  type_ last = crefType_disregardSubscripts(cr);
  subscripts subs = splitCrefAtTrailingSubscripts(cr).second;
  try {
    return ExpressionUtil::unliftArrayTypeWithSubs(subs, last);
  } catch (const InvalidArgument&) {
    internalError("Expression.crefType",
                  DAEDump::printComponentRefStr(cr) + " with last type " + DAEDump::types_unparseType(last) + ".");
  }
}

exp makeBuiltinCall(bool impure, const std::string& name, const List<exp>& args, const type_& ty) {
  callAttributes a;
  a.ty = ty;
  a.builtin = true;
  a.isImpure = impure;
  a.inlineType = inlineType::NO_INLINE;
  a.tailCall = NO_TAIL{};
  return CALL{Absyn::IDENT{name}, args, a};
}
exp makePureBuiltinCall(const std::string& name, const List<exp>& args, const type_& ty) {
  return makeBuiltinCall(false, name, args, ty);
}
exp makeImpureBuiltinCall(const std::string& name, const List<exp>& args, const type_& ty) {
  return makeBuiltinCall(true, name, args, ty);
}

namespace componentReference {
std::string crefToStr(const std::string& prefix, const componentRef& cr, const std::string& delimiter) {
  std::string r = prefix;
  const componentRef* c = &cr;
  while (const CREF_QUAL* q = c->get<CREF_QUAL>()) {
    r += q->ident_ + delimiter;
    c = &q->componentRef;
  }
  if (const CREF_IDENT* i = c->get<CREF_IDENT>()) return r + i->ident_;
  if (const CREF_ITER* t = c->get<CREF_ITER>()) return r + t->ident_;
  return "_";
}
std::string crefStr(const componentRef& cr) { return crefToStr("", cr, "."); }
std::optional<std::string> crefFirstIdent(const componentRef& cr) {
  if (const CREF_IDENT* i = cr.get<CREF_IDENT>()) return i->ident_;
  if (const CREF_QUAL* q = cr.get<CREF_QUAL>()) return q->ident_;
  if (const CREF_ITER* t = cr.get<CREF_ITER>()) return t->ident_;
  return std::nullopt;
}
}  // namespace componentReference

std::optional<std::int64_t> subscriptInt(const subscript& s) {
  const INDEX* i = s.get<INDEX>();
  if (!i) return std::nullopt;
  if (const ICONST* c = i->exp_.get<ICONST>()) return c->integer;
  if (const ENUM_LITERAL* l = i->exp_.get<ENUM_LITERAL>()) return l->index;
  return std::nullopt;
}

std::optional<List<std::int64_t>> subscriptsInt(const subscripts& subs) {
  List<std::int64_t>::Builder b;
  for (const subscript& s : subs) {
    std::optional<std::int64_t> i = subscriptInt(s);
    if (!i) return std::nullopt;
    b.push_back(*i);
  }
  return b.finish();
}

int crefCompare_subsAtEnd(const componentRef& c1, const componentRef& c2) {
  int c = componentReference::crefStr(c1).compare(componentReference::crefStr(c2));
  if (c != 0) return c < 0 ? -1 : 1;
  std::optional<List<std::int64_t>> a = subscriptsInt(crefAllLevelSubscripts(c1));
  std::optional<List<std::int64_t>> b = subscriptsInt(crefAllLevelSubscripts(c2));
  if (!a || !b) return 1;
  auto i = a->begin(), j = b->begin();
  for (; i != a->end() && j != b->end(); ++i, ++j)
    if (*i != *j) return *i < *j ? -1 : 1;  // the sign of the difference, without overflow
  if (i == a->end() && j == b->end()) return 0;
  return i == a->end() ? -1 : 1;
}

bool isCref(const exp& e) { return e.is<CREF>(); }
bool isIndexType(const type_& ty) {
  return ty.is<T_INTEGER>() || ty.is<T_BOOL>() || ty.is<T_TERNARY>() || ty.is<T_ENUMERATION>();
}

exp makeASUB(const exp& e, const List<exp>& subs) {
  if (const ASUB* a = e.get<ASUB>()) {
    List<exp>::Builder b;
    for (const exp& x : a->sub) b.push_back(x);
    return ASUB{a->exp_, b.finish(subs)};
  }
  return ASUB{e, subs};
}

exp makeScalarArray(const List<exp>& es, const type_& elementType) {
  return ARRAY{T_ARRAY{elementType, DIM_INTEGER{static_cast<std::int64_t>(es.size())}, {}}, es};
}

std::optional<List<exp>> getArrayOrRangeContents(const exp& e) {
  if (const ARRAY* a = e.get<ARRAY>()) return a->array;
  if (const MATRIX* m = e.get<MATRIX>()) {
    type_ rowTy = ExpressionUtil::unliftArray(m->ty);
    List<exp>::Builder b;
    for (const List<exp>& row : m->matrix) b.push_back(ARRAY{rowTy, row});
    return b.finish();
  }
  if (const RANGE* r = e.get<RANGE>()) {
    if (r->ty.is<T_INTEGER>() && r->start.is<ICONST>() && r->stop.is<ICONST>() && (!r->step || r->step->is<ICONST>())) {
      List<exp>::Builder b;
      for (const subscript& s : getRangeContents(e)) b.push_back(s.as<INDEX>().exp_);
      return b.finish();
    }
  }
  return std::nullopt;
}

// ---- dimensions --------------------------------------------------------------------------

bool dimension_equal(const dimension& a, const dimension& b) {
  if (a.index() != b.index()) return false;
  switch (a.index()) {
    case dimension::index_of<DIM_INTEGER>: return a.as<DIM_INTEGER>().integer == b.as<DIM_INTEGER>().integer;
    case dimension::index_of<DIM_ENUM>: return a.as<DIM_ENUM>().size == b.as<DIM_ENUM>().size;
    case dimension::index_of<DIM_EXP>: return ExpressionCompare::expEqual(a.as<DIM_EXP>().exp_, b.as<DIM_EXP>().exp_);
    default: return true;
  }
}

std::optional<std::int64_t> dimensionSizeAll(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_BOOLEAN>: return 2;
    case dimension::index_of<DIM_TERNARY>: return 3;
    case dimension::index_of<DIM_INTEGER>: return d.as<DIM_INTEGER>().integer;
    case dimension::index_of<DIM_ENUM>: return d.as<DIM_ENUM>().size;
    case dimension::index_of<DIM_EXP>:
      if (std::optional<std::int64_t> i = expInt(d.as<DIM_EXP>().exp_)) return i;
      [[fallthrough]];
    default:
      if (checkModel()) return 0;
      return std::nullopt;
  }
}

std::optional<List<std::int64_t>> dimensionsSizes(const dimensions& dims) {
  List<std::int64_t>::Builder b;
  for (const dimension& d : dims) {
    std::optional<std::int64_t> n = dimensionSizeAll(d);
    if (!n) return std::nullopt;
    b.push_back(*n);
  }
  return b.finish();
}

bool dimensionIsZero(const dimension& d) {
  std::optional<std::int64_t> n = dimensionSizeFail(d);
  return n && *n == 0;
}
bool dimensionIsOne(const dimension& d) {
  std::optional<std::int64_t> n = dimensionSizeFail(d);
  return n && *n == 1;
}
bool dimensionKnownAndNonZero(const dimension& d) {
  if (const DIM_INTEGER* i = d.get<DIM_INTEGER>(); i && i->integer == 0) return false;
  if (const DIM_EXP* x = d.get<DIM_EXP>())
    if (const ICONST* i = x->exp_.get<ICONST>(); i && i->integer == 0) return false;
  return ExpressionUtil::dimensionKnown(d);
}
bool dimensionsKnownAndNonZero(const dimensions& dims) {
  for (const dimension& d : dims)
    if (!dimensionKnownAndNonZero(d)) return false;
  return true;
}
bool dimensionUnknownOrExp(const dimension& d) { return d.is<DIM_UNKNOWN>() || d.is<DIM_EXP>(); }
bool arrayContainWholeDimension(const dimensions& dims) {
  for (const dimension& d : dims)
    if (d.is<DIM_UNKNOWN>()) return true;
  return false;
}
List<exp> dimensionsToExps(const dimensions& dims, List<exp> acc) {
  for (const dimension& d : dims)
    if (const DIM_EXP* x = d.get<DIM_EXP>()) acc = cons(x->exp_, std::move(acc));
  return acc.reverse();
}
subscript dimensionSubscript(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_BOOLEAN>: return INDEX{ICONST{2}};
    case dimension::index_of<DIM_TERNARY>: return INDEX{ICONST{3}};
    case dimension::index_of<DIM_INTEGER>: return INDEX{ICONST{d.as<DIM_INTEGER>().integer}};
    case dimension::index_of<DIM_ENUM>: return INDEX{ICONST{d.as<DIM_ENUM>().size}};
    case dimension::index_of<DIM_EXP>: return INDEX{d.as<DIM_EXP>().exp_};
    default: return WHOLEDIM{};
  }
}

// ---- subscripts ----------------------------------------------------------------------------

bool subscriptIsFirst(const subscript& s) {
  const INDEX* i = s.get<INDEX>();
  if (!i) internalError("Expression.subscriptIsFirst", "Expected index.");
  const exp& e = i->exp_;
  if (const ICONST* x = e.get<ICONST>()) return x->integer == 1;
  if (const BCONST* x = e.get<BCONST>()) return !x->bool_;
  if (const TCONST* x = e.get<TCONST>()) return x->ternaryValue && !*x->ternaryValue;
  if (const ENUM_LITERAL* x = e.get<ENUM_LITERAL>()) return x->index == 1;
  internalError("Expression.subscriptIsFirst", "Unexpected index: " + DAEDump::printExpStr(e));
}

bool isValidSubscript(const exp& e) {
  if (e.is<ENUM_LITERAL>()) return true;
  const ICONST* i = e.get<ICONST>();
  return i && i->integer > 0;
}

std::optional<exp> getSubscriptExp(const subscript& s) {
  if (const SLICE* x = s.get<SLICE>()) return x->exp_;
  if (const INDEX* x = s.get<INDEX>()) return x->exp_;
  if (const WHOLE_NONEXP* x = s.get<WHOLE_NONEXP>()) return x->exp_;
  return std::nullopt;
}

std::optional<exp> subscriptIndexExp(const subscript& s) {
  if (const INDEX* x = s.get<INDEX>()) return x->exp_;
  return std::nullopt;
}

std::optional<List<exp>> subscriptIndexExpList(const subscripts& subs) {
  List<exp>::Builder b;
  for (const subscript& s : subs) {
    std::optional<exp> e = subscriptIndexExp(s);
    if (!e) return std::nullopt;
    b.push_back(*e);
  }
  return b.finish();
}

namespace {
dimension indexDimension(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) return DIM_INTEGER{i->integer};
  return DIM_EXP{e};
}
}  // namespace

dimension reinterpretSubscriptAsDimension(const subscript& s) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: return DIM_UNKNOWN{};
    case subscript::index_of<SLICE>:
      internalError("Expression.reinterpretSubscriptAsDimension",
                    "Didn't expect slice subscript: " + DAEDump::expressionDump::printSubscriptStr(s));
    case subscript::index_of<INDEX>: return indexDimension(s.as<INDEX>().exp_);
    default:
      if (keepArrays()) return indexDimension(s.as<WHOLE_NONEXP>().exp_);
      internalError("Expression.reinterpretSubscriptAsDimension",
                    "Unexpected unexpanded array slice: " + DAEDump::expressionDump::printSubscriptStr(s));
  }
}

dimension subscriptDimension(const subscript& s) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: return DIM_UNKNOWN{};
    case subscript::index_of<SLICE>: {
      const exp& e = s.as<SLICE>().exp_;
      std::optional<List<exp>> c = getArrayOrRangeContents(e);
      if (!c) internalError("Expression.subscriptDimension", "Failed to expand slice: " + DAEDump::printExpStr(e));
      return DIM_INTEGER{static_cast<std::int64_t>(c->size())};
    }
    case subscript::index_of<INDEX>: return DIM_INTEGER{1};
    default:
      if (keepArrays()) return DIM_INTEGER{1};
      internalError("Expression.subscriptDimension",
                    "Unexpected unexpanded array slice: " + DAEDump::expressionDump::printSubscriptStr(s));
  }
}

bool subscriptContain2(std::int64_t i, const List<exp>& es) {
  for (const exp& e : es) {
    if (const ARRAY* a = e.get<ARRAY>()) {
      if (subscriptContain2(i, a->array)) return true;
    } else if (const ICONST* c = e.get<ICONST>()) {
      if (c->integer == i) return true;
    } else {
      return false;
    }
  }
  return false;
}

bool subscriptContain(const subscripts& subs, const subscripts& pattern) {
  auto i = subs.begin();
  auto j = pattern.begin();
  for (; i != subs.end(); ++i, ++j) {
    if (j == pattern.end()) return false;
    if (j->is<WHOLEDIM>() || j->is<WHOLE_NONEXP>()) continue;
    if (const SLICE* p = j->get<SLICE>()) {
      const INDEX* x = i->get<INDEX>();
      const ICONST* k = x ? x->exp_.get<ICONST>() : nullptr;
      const ARRAY* a = p->exp_.get<ARRAY>();
      if (k && a && subscriptContain2(k->integer, a->array)) continue;
    }
    if (!ExpressionCompare::subscriptEqual(*i, *j)) return false;
  }
  return true;
}

bool hasSubscripts(const componentRef& cr) {
  const componentRef* c = &cr;
  while (true) {
    switch (c->index()) {
      case componentRef::index_of<WILD>: return false;
      case componentRef::index_of<CREF_IDENT>: return !c->as<CREF_IDENT>().subscriptLst.empty();
      case componentRef::index_of<CREF_ITER>: return !c->as<CREF_ITER>().subscriptLst.empty();
      default:
        if (!c->as<CREF_QUAL>().subscriptLst.empty()) return true;
        c = &c->as<CREF_QUAL>().componentRef;
    }
  }
}

namespace {
// The list without its last element when that is a first index.
std::optional<subscripts> dropFirstLast(const subscripts& subs) {
  if (subs.empty()) return std::nullopt;
  std::vector<subscript> v = subs.toVector();
  if (!subscriptIsFirst(v.back())) return std::nullopt;
  v.pop_back();
  return subscripts::fromVector(std::move(v));
}
}  // namespace

std::optional<componentRef> stripTrailingFirstSubscript(const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& q = cr.as<CREF_QUAL>();
      if (hasSubscripts(q.componentRef)) {
        std::optional<componentRef> r = stripTrailingFirstSubscript(q.componentRef);
        if (!r) return std::nullopt;
        return componentRef(CREF_QUAL{q.ident_, q.identType, q.subscriptLst, *r});
      }
      std::optional<subscripts> s = dropFirstLast(q.subscriptLst);
      if (!s) return std::nullopt;
      return componentRef(CREF_QUAL{q.ident_, q.identType, *s, q.componentRef});
    }
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& c = cr.as<CREF_IDENT>();
      std::optional<subscripts> s = dropFirstLast(c.subscriptLst);
      if (!s) return std::nullopt;
      return componentRef(CREF_IDENT{c.ident_, c.identType, *s});
    }
    case componentRef::index_of<CREF_ITER>: {
      const CREF_ITER& c = cr.as<CREF_ITER>();
      std::optional<subscripts> s = dropFirstLast(c.subscriptLst);
      if (!s) return std::nullopt;
      return componentRef(CREF_ITER{c.ident_, c.index, c.identType, *s});
    }
    default: return std::nullopt;
  }
}

// ---- types ------------------------------------------------------------------------------------

bool typeBuiltin(const type_& ty) {
  return ty.is<T_INTEGER>() || ty.is<T_REAL>() || ty.is<T_STRING>() || ty.is<T_BOOL>() || ty.is<T_TERNARY>() ||
         ty.is<T_CLOCK>();
}

bool type_equal(const type_& a, const type_& b) {
  if (typeBuiltin(a)) return a.index() == b.index();
  if (const T_ARRAY* x = a.get<T_ARRAY>()) {
    const T_ARRAY* y = b.get<T_ARRAY>();
    return y && dimension_equal(x->dim, y->dim) && type_equal(x->ty, y->ty);
  }
  if (const T_COMPLEX* x = a.get<T_COMPLEX>()) {
    const T_COMPLEX* y = b.get<T_COMPLEX>();
    if (!y) return false;
    auto i = x->varLst.begin();
    auto j = y->varLst.begin();
    for (; i != x->varLst.end() && j != y->varLst.end(); ++i, ++j)
      if (i->name != j->name || !type_equal(i->ty, j->ty)) return false;
    return i == x->varLst.end() && j == y->varLst.end();
  }
  return false;
}

type_ makeArrayType(const dimensions& dims, const type_& ty) {
  return ExpressionUtil::createArrayType(ExpressionUtil::getTypeSource(ty), ty, dims);
}

bool isValidNumericAssign(const type_& target, const type_& source) {
  if (target.is<T_REAL>()) return source.is<T_INTEGER>() || source.is<T_REAL>();
  return target.is<T_INTEGER>() && source.is<T_INTEGER>();
}

// ---- array literals -----------------------------------------------------------------------------

List<exp> makeListOfZeros(std::int64_t n) {
  // A negative count is taken as 0.
  ExpressionLimits::checkArraySize(n, "Expression.makeListOfZeros");
  List<exp>::Builder b;
  exp zero = RCONST{0.0};
  for (std::int64_t i = 0; i < n; ++i) b.push_back(zero);
  return b.finish();
}

exp makeRealArray(const List<exp>& es) { return makeScalarArray(es, ExpressionUtil::plainReal()); }
exp makeRealArrayOfZeros(std::int64_t n) { return makeRealArray(makeListOfZeros(n)); }

std::optional<exp> fillExpressionArray(const type_& ty, const exp& e) {
  const T_ARRAY* a = ty.get<T_ARRAY>();
  if (!a) return e;
  std::int64_t n;
  switch (a->dim.index()) {
    case dimension::index_of<DIM_BOOLEAN>: n = 2; break;
    case dimension::index_of<DIM_TERNARY>: n = 3; break;
    case dimension::index_of<DIM_INTEGER>: n = a->dim.as<DIM_INTEGER>().integer; break;
    case dimension::index_of<DIM_ENUM>: n = a->dim.as<DIM_ENUM>().size; break;
    default: return e;
  }
  if (n < 0) throw InvalidArgument("ListZo.make");
  ExpressionLimits::checkArraySize(n, "Expression.fillExpressionArray");
  List<exp>::Builder b;
  for (std::int64_t i = 0; i < n; ++i) b.push_back(e);
  return exp(ARRAY{ty, b.finish()});
}

std::optional<List<exp>> arrayContent(const exp& e) {
  if (const ARRAY* a = e.get<ARRAY>()) return a->array;
  return std::nullopt;
}

List<exp> arrayElements(const exp& e) {
  if (const CREF* c = e.get<CREF>()) {
    List<exp>::Builder b;
    for (const componentRef& r : componentReference::expandCref(false, c->componentRef)) b.push_back(crefExp(r));
    return b.finish();
  }
  if (const ARRAY* a = e.get<ARRAY>()) {
    if (!a->ty.is<T_ARRAY>()) return a->array;
    List<exp>::Builder b;
    for (const exp& x : a->array)
      for (const exp& y : arrayElements(x)) b.push_back(y);
    return b.finish();
  }
  if (const MATRIX* m = e.get<MATRIX>()) {
    List<exp>::Builder b;
    for (const List<exp>& row : m->matrix)
      for (const exp& x : row) b.push_back(x);
    return b.finish();
  }
  return {e};
}

std::optional<exp> arrayPrepend(const exp& x, const exp& a) {
  if (const ARRAY* arr = a.get<ARRAY>())
    if (const T_ARRAY* t = arr->ty.get<T_ARRAY>())
      if (const DIM_INTEGER* d = t->dim.get<DIM_INTEGER>())
        return exp(ARRAY{T_ARRAY{t->ty, DIM_INTEGER{d->integer + 1}, t->source}, cons(x, arr->array)});
  MDebug::fprintln(Flags::FAILTRACE, Lazy<std::string>::ready("- Expression.arrayPrepend failed."));
  return std::nullopt;
}

exp unliftExp(const exp& e) {
  if (const ARRAY* a = e.get<ARRAY>()) return ARRAY{ExpressionUtil::unliftArray(a->ty), a->array};
  if (const MATRIX* m = e.get<MATRIX>()) return MATRIX{ExpressionUtil::unliftArray(m->ty), m->integer, m->matrix};
  if (const CREF* c = e.get<CREF>()) return CREF{c->componentRef, ExpressionUtil::unliftArray(c->ty)};
  return e;
}

std::optional<dimensions> expDimensions(const exp& e) {
  if (const ARRAY* a = e.get<ARRAY>()) return ExpressionUtil::flattenArrayType(a->ty).second;
  if (const MATRIX* m = e.get<MATRIX>()) return ExpressionUtil::flattenArrayType(m->ty).second;
  if (const LBINARY* b = e.get<LBINARY>()) return expDimensions(b->exp1);
  if (const LUNARY* u = e.get<LUNARY>()) return expDimensions(u->exp_);
  return std::nullopt;
}

bool iterInteger(std::int64_t k, const List<exp>& es) {
  for (const exp& e : es) {
    const ICONST* i = e.get<ICONST>();
    if (!i || i->integer != k) return false;
    k = static_cast<std::int64_t>(static_cast<std::uint64_t>(k) + 1);
  }
  return true;
}

bool iterEnumeration(std::int64_t k, const List<exp>& es) {
  for (const exp& e : es) {
    const ENUM_LITERAL* l = e.get<ENUM_LITERAL>();
    if (!l || l->index != k) return false;
    ++k;
  }
  return true;
}

bool expIntOrder(std::int64_t k, const List<exp>& es) { return iterInteger(k, es); }

bool isWholeDimExpList(const dimension& d, const List<exp>& es) {
  std::vector<exp> v = es.toVector();
  switch (d.index()) {
    case dimension::index_of<DIM_BOOLEAN>:
      return v.size() == 2 && v[0].is<BCONST>() && !v[0].as<BCONST>().bool_ && v[1].is<BCONST>() &&
             v[1].as<BCONST>().bool_;
    case dimension::index_of<DIM_TERNARY>: {
      if (v.size() != 3) return false;
      auto t = [](const exp& e) -> std::optional<std::optional<bool>> {
        if (const TCONST* c = e.get<TCONST>()) return c->ternaryValue;
        return std::nullopt;
      };
      auto a = t(v[0]), b = t(v[1]), c = t(v[2]);
      return a && *a == std::optional<bool>(false) && b && !*b && c && *c == std::optional<bool>(true);
    }
    case dimension::index_of<DIM_INTEGER>:
      return static_cast<std::int64_t>(v.size()) == d.as<DIM_INTEGER>().integer && iterInteger(1, es);
    case dimension::index_of<DIM_ENUM>:
      return static_cast<std::int64_t>(v.size()) == d.as<DIM_ENUM>().size && iterEnumeration(1, es);
    default: return false;
  }
}

bool isWholeDimArray(const dimension& d, const exp& e) {
  if (const ARRAY* a = e.get<ARRAY>()) return isWholeDimExpList(d, a->array);
  if (const RANGE* r = e.get<RANGE>()) {
    const DIM_INTEGER* n = d.get<DIM_INTEGER>();
    const ICONST* start = r->start.get<ICONST>();
    const ICONST* stop = r->stop.get<ICONST>();
    const ICONST* step = r->step ? r->step->get<ICONST>() : nullptr;
    return n && start && start->integer == 1 && stop && stop->integer == n->integer &&
           (!r->step || (step && step->integer == 1));
  }
  return false;
}

exp emptyToWild(const exp& e) {
  type_ t = ExpressionUtil::typeof(e);
  if (types::isZeroLengthArray(t)) return CREF{WILD{}, t};
  return e;
}

bool isArray(const exp& e) {
  if (e.is<ARRAY>()) return true;
  const UNARY* u = e.get<UNARY>();
  return u && u->op.is<UMINUS_ARR>() && u->exp_.is<ARRAY>();
}
bool isRange(const exp& e) { return e.is<RANGE>(); }
bool isTuple(const exp& e) { return e.is<TUPLE>(); }
bool isReduction(const exp& e) { return e.is<REDUCTION>(); }

exp unboxExp(const exp& e) {
  const exp* x = &e;
  while (const BOX* b = x->get<BOX>()) x = &b->exp_;
  return *x;
}

std::optional<double> expReal(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) return static_cast<double>(i->integer);
  if (const RCONST* r = e.get<RCONST>()) return r->real;
  if (const ENUM_LITERAL* l = e.get<ENUM_LITERAL>()) return static_cast<double>(l->index);
  if (const CAST* c = e.get<CAST>())
    if (const ICONST* i = c->exp_.get<ICONST>()) return static_cast<double>(i->integer);
  return std::nullopt;
}

}  // namespace Expression
