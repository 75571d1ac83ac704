// Module Expression: type traversal, matching and conversion of expressions
// between types, super types and matching with promotion.

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"
#include "Util/Numbers.h"

namespace Expression::types {

using namespace DAE;
using DAE::exp;
using Conv = std::optional<std::pair<exp, type_>>;

// ---- traversal ------------------------------------------------------------------------

std::pair<type_, std::int64_t> traverseType(const std::pair<type_, std::int64_t>& arg,
                                            const typeVisitor<std::int64_t>& visitor) {
  const type_& ty = arg.first;
  std::int64_t acc = arg.second;
  auto sub = [&](const type_& t) {
    auto r = traverseType({t, acc}, visitor);
    acc = r.second;
    return r.first;
  };
  auto vars = [&](const List<var>& vs) {
    List<var>::Builder b;
    for (const var& v : vs) b.push_back(setVarType(v, sub(v.ty)));
    return b.finish();
  };
  type_ rebuilt = ty;
  switch (ty.index()) {
    case type_::index_of<T_ARRAY>: {
      const T_ARRAY& a = ty.as<T_ARRAY>();
      rebuilt = T_ARRAY{sub(a.ty), a.dim, a.source};
      break;
    }
    case type_::index_of<T_COMPLEX>: {
      T_COMPLEX c = ty.as<T_COMPLEX>();
      c.varLst = vars(c.varLst);
      rebuilt = c;
      break;
    }
    case type_::index_of<T_SUBTYPE_BASIC>: {
      T_SUBTYPE_BASIC s = ty.as<T_SUBTYPE_BASIC>();
      s.varLst = vars(s.varLst);
      s.complexType = sub(s.complexType);
      rebuilt = s;
      break;
    }
    case type_::index_of<T_FUNCTION>: {
      T_FUNCTION f = ty.as<T_FUNCTION>();
      List<funcArg>::Builder b;
      for (const funcArg& a : f.funcType.arguments) b.push_back(setFuncArgType(a, sub(a.ty)));
      f.funcType.arguments = b.finish();
      f.funcType.resultType = sub(f.funcType.resultType);
      rebuilt = f;
      break;
    }
    case type_::index_of<T_FUNCTION_REFERENCE_VAR>: {
      const T_FUNCTION_REFERENCE_VAR& f = ty.as<T_FUNCTION_REFERENCE_VAR>();
      rebuilt = T_FUNCTION_REFERENCE_VAR{sub(f.functionType), f.source};
      break;
    }
    case type_::index_of<T_FUNCTION_REFERENCE_FUNC>: {
      const T_FUNCTION_REFERENCE_FUNC& f = ty.as<T_FUNCTION_REFERENCE_FUNC>();
      rebuilt = T_FUNCTION_REFERENCE_FUNC{f.builtin, sub(f.functionType), f.source};
      break;
    }
    case type_::index_of<T_TUPLE>: {
      const T_TUPLE& t = ty.as<T_TUPLE>();
      List<type_>::Builder b;
      for (const type_& m : t.types) b.push_back(sub(m));
      rebuilt = T_TUPLE{b.finish(), t.source};
      break;
    }
    case type_::index_of<T_METATYPE>: {
      const T_METATYPE& m = ty.as<T_METATYPE>();
      rebuilt = T_METATYPE{sub(m.ty), m.source};
      break;
    }
    default: break;
  }
  return visitor({rebuilt, acc});
}

// ---- matching ----------------------------------------------------------------------------

Conv matchType(const exp& e, const type_& actual, const type_& expected) {
  if (subtype(expected, actual)) return std::pair{e, actual.is<T_UNKNOWN>() ? expected : actual};
  return typeConvert(e, actual, expected);
}

std::optional<bool> typeConvertIntToEnumCheck(const exp& e, const type_& ty) {
  const ICONST* i = e.get<ICONST>();
  const T_ENUMERATION* en = ty.get<T_ENUMERATION>();
  if (!i || !en) return std::nullopt;
  std::string buf;
  std::string name = Dump::pathString2(buf, '.', en->path);
  std::vector<std::string> names = en->names.toVector();
  std::int64_t n = static_cast<std::int64_t>(names.size());
  std::string iv = Numbers::intString(i->integer);
  if (i->integer >= 1 && i->integer <= n) {
    ErrorUtil::addMessage(Error::MSG_541, List<std::string>{iv, name, names[static_cast<std::size_t>(i->integer - 1)]});
    return true;
  }
  ErrorUtil::addMessage(Error::MSG_542, List<std::string>{name, iv, Numbers::intString(n)});
  return false;
}

std::optional<List<exp>> typeConvertArray(const List<exp>& es, const type_& t1, const type_& t2) {
  if (es.empty()) {
    std::optional<exp> probe = makeDummyExpFromType(t1);
    if (!probe || !typeConvert(*probe, t1, t2)) return std::nullopt;
    return List<exp>();
  }
  List<exp>::Builder b;
  for (const exp& x : es) {
    Conv c = typeConvert(x, t1, t2);
    if (!c) return std::nullopt;
    b.push_back(c->first);
  }
  return b.finish();
}

std::optional<List<List<exp>>> typeConvertMatrix(const List<List<exp>>& rows, const type_& t1, const type_& t2) {
  List<List<exp>>::Builder b;
  for (const List<exp>& row : rows) {
    std::optional<List<exp>> r = typeConvertArray(row, t1, t2);
    if (!r) return std::nullopt;
    b.push_back(*r);
  }
  return b.finish();
}

std::optional<std::pair<List<exp>, List<type_>>> typeConvertList(const List<exp>& es, const List<type_>& ts1,
                                                                 const List<type_>& ts2) {
  List<exp>::Builder eb;
  List<type_>::Builder tb;
  auto a = ts1.begin();
  auto b = ts2.begin();
  for (const exp& e : es) {
    if (a == ts1.end() || b == ts2.end()) return std::nullopt;
    Conv c = typeConvert(e, *a++, *b++);
    if (!c) return std::nullopt;
    eb.push_back(c->first);
    tb.push_back(c->second);
  }
  return std::pair{eb.finish(), tb.finish()};
}

namespace {

bool openDim(const dimension& d) { return d.is<DIM_EXP>() || d.is<DIM_UNKNOWN>(); }

Conv arrayCases(const exp& e, const T_ARRAY& A, const T_ARRAY& X) {
  const type_& t1 = A.ty;
  const type_& t2 = X.ty;
  // 3: array literal, dimensions equal.
  if (const ARRAY* a = e.get<ARRAY>()) {
    if (dimensionsKnownAndEqual(A.dim, X.dim))
      if (auto es = typeConvertArray(a->array, t1, t2))
        return std::pair{exp(ARRAY{ExpressionUtil::simplifyType(type_(X)), *es}), type_(T_ARRAY{t2, A.dim, X.source})};
    // 4: expected dimension unknown.
    if (X.dim.is<DIM_UNKNOWN>() && ExpressionUtil::dimensionKnown(A.dim)) {
      if (auto es = typeConvertArray(a->array, t1, t2)) {
        dimensions dims = cons(A.dim, ExpressionUtil::flattenArrayType(ExpressionUtil::simplifyType(t1)).second);
        type_ base = arrayElementType(t2);
        type_ resultType = liftArrayListDims(dims, base);
        type_ litType = ExpressionUtil::createArrayType({}, ExpressionUtil::simplifyType(base), dims);
        return std::pair{exp(ARRAY{litType, *es}), resultType};
      }
    }
  }
  // 5, 6: ranges.
  if (const RANGE* r = e.get<RANGE>(); r && dimensionsKnownAndEqual(A.dim, X.dim)) {
    Conv start = typeConvert(r->start, t1, t2);
    if (start) {
      std::optional<exp> step;
      bool ok = true;
      if (r->step) {
        Conv s = typeConvert(*r->step, t1, t2);
        if (s)
          step = s->first;
        else
          ok = false;
      }
      if (ok)
        if (Conv stop = typeConvert(r->stop, t1, t2))
          return std::pair{exp(RANGE{ExpressionUtil::simplifyType(t2), start->first, step, stop->first}),
                           type_(T_ARRAY{t2, A.dim, X.source})};
    }
  }
  // 7, 8: matrix literals.
  if (const MATRIX* m = e.get<MATRIX>()) {
    const T_ARRAY* A2 = A.ty.get<T_ARRAY>();
    const T_ARRAY* X2 = X.ty.get<T_ARRAY>();
    if (A2 && X2) {
      if (dimensionsKnownAndEqual(A.dim, X.dim) && dimensionsKnownAndEqual(A2->dim, X2->dim))
        if (auto rows = typeConvertMatrix(m->matrix, A2->ty, X2->ty))
          return std::pair{exp(MATRIX{ExpressionUtil::simplifyType(type_(X)), m->integer, *rows}),
                           type_(T_ARRAY{T_ARRAY{X2->ty, A2->dim, X2->source}, A.dim, X.source})};
      if (X.dim.is<DIM_UNKNOWN>() && dimensionsKnownAndEqual(A2->dim, X2->dim))
        if (auto rows = typeConvertMatrix(m->matrix, A2->ty, X2->ty)) {
          type_ T = T_ARRAY{T_ARRAY{X2->ty, A2->dim, X2->source}, A.dim, X.source};
          return std::pair{exp(MATRIX{ExpressionUtil::simplifyType(T), m->integer, *rows}), T};
        }
    }
  }
  // 9: any array-typed expression, dimensions equal.
  if (dimensionsKnownAndEqual(A.dim, X.dim))
    if (Conv c = typeConvert(e, t1, t2))
      return std::pair{liftExpType(A.dim, c->first), type_(T_ARRAY{c->second, X.dim, X.source})};
  // 10: actual dimension open.
  if (openDim(A.dim))
    if (Conv c = typeConvert(e, t1, t2))
      return std::pair{liftExpType(DIM_UNKNOWN{}, c->first), type_(T_ARRAY{c->second, DIM_UNKNOWN{}, X.source})};
  // 11: expected dimension open.
  if (openDim(X.dim))
    if (Conv c = typeConvert(e, t1, t2))
      return std::pair{liftExpType(A.dim, c->first), type_(T_ARRAY{c->second, A.dim, X.source})};
  return std::nullopt;
}

callAttributes unboxRecordAttributes(const type_& X) {
  callAttributes a;
  a.ty = ExpressionUtil::simplifyType(X);
  a.builtin = true;
  a.inlineType = inlineType::NO_INLINE;
  a.tailCall = NO_TAIL{};
  return a;
}

}  // namespace

Conv typeConvert(const exp& e, const type_& A, const type_& X) {
  // 1: subtype.
  if (subtype2(A, X, true)) return std::pair{e, X};
  // 2: a tuple where one value is expected.
  if (const T_TUPLE* t = A.get<T_TUPLE>(); t && !t->types.empty() && !X.is<T_TUPLE>())
    if (subtype2(t->types.head(), X, true)) return std::pair{exp(TSUB{e, 0, X}), X};
  // 3 to 11: arrays.
  if (const T_ARRAY* a = A.get<T_ARRAY>())
    if (const T_ARRAY* x = X.get<T_ARRAY>())
      if (Conv c = arrayCases(e, *a, *x)) return c;
  // 12, 13: tuples.
  if (const T_TUPLE* ta = A.get<T_TUPLE>()) {
    if (const T_TUPLE* tx = X.get<T_TUPLE>()) {
      if (const TUPLE* tup = e.get<TUPLE>())
        if (auto r = typeConvertList(tup->PR, ta->types, tx->types))
          return std::pair{exp(TUPLE{r->first}), type_(T_TUPLE{r->second, tx->source})};
      if (e.is<CALL>()) {
        List<exp>::Builder probes;
        std::int64_t i = 0;
        for (const type_& u : ta->types) probes.push_back(TSUB{e, i++, u});
        if (typeConvertList(probes.finish(), ta->types, tx->types)) return std::pair{e, X};
      }
    }
  }
  // 14: Integer literal to enumeration literal.
  if (const ICONST* i = e.get<ICONST>(); i && A.is<T_INTEGER>() && X.is<T_ENUMERATION>()) {
    if (Flags::getConfigBool(Flags::INT_ENUM_CONVERSION)) {
      std::optional<bool> ok = typeConvertIntToEnumCheck(e, X);
      if (ok && *ok) {
        const T_ENUMERATION& en = X.as<T_ENUMERATION>();
        std::string name = en.names.toVector()[static_cast<std::size_t>(i->integer - 1)];
        return std::pair{exp(ENUM_LITERAL{AbsynUtil::joinPaths(en.path, Absyn::IDENT{name}), i->integer}), X};
      }
    }
  }
  // 15, 16: casts.
  if (A.is<T_INTEGER>() && X.is<T_REAL>()) return std::pair{exp(CAST{ExpressionUtil::plainReal(), e}), X};
  if (A.is<T_BOOL>() && X.is<T_TERNARY>()) return std::pair{exp(CAST{ExpressionUtil::plainTernary(), e}), X};
  // 17, 18: subtypes of basic types.
  if (const T_SUBTYPE_BASIC* s = A.get<T_SUBTYPE_BASIC>())
    if (Conv c = typeConvert(e, s->complexType, X)) return c;
  if (const T_SUBTYPE_BASIC* s = X.get<T_SUBTYPE_BASIC>())
    if (Conv c = typeConvert(e, A, s->complexType)) return c;
  // 19: records of another name.
  if (isRecord(A) && isRecord(X)) {
    const T_COMPLEX& a = A.as<T_COMPLEX>();
    const T_COMPLEX& x = X.as<T_COMPLEX>();
    if (!AbsynCompare::pathEqualIgnoreFQ(a.complexClassType.as<ClassInf::RECORD>().path,
                                         x.complexClassType.as<ClassInf::RECORD>().path) &&
        (Flags::isSet(Flags::ACCEPT_TOO_MANY_FIELDS) || a.varLst.size() == x.varLst.size()) &&
        subtypeVarlist(a.varLst, x.varLst))
      return std::pair{exp(CAST{X, e}), X};
  }
  // 20 to 24: boxing.
  if (const T_METABOXED* b = X.get<T_METABOXED>()) {
    if (A.is<T_INTEGER>() || A.is<T_BOOL>() || A.is<T_TERNARY>() || A.is<T_REAL>() || A.is<T_ARRAY>()) {
      if (Conv c = matchType(e, A, unboxedType(b->ty)))
        return std::pair{boxExp(c->first), type_(T_METABOXED{c->second, {}})};
    }
    // 25: a record-valued call expected boxed.
    if (e.is<CALL>() && isRecord(A))
      throw Error::ErrorMessage(ErrorZo::MSG_15104,
                                List<std::string>{"Expression.types__typeConvert",
                                                  "Not yet implemented: Converting record calls (not constructor) into "
                                                  "boxed records."});
  }
  if (const T_METABOXED* b = A.get<T_METABOXED>()) {
    // 26: a boxed value taken out of its box.
    if (const BOX* x = e.get<BOX>(); x && subtype2(b->ty, X, true))
      if (Conv c = matchType(x->exp_, b->ty, X)) return c;
    // 27 to 30: unboxing to a basic type.
    if ((X.is<T_INTEGER>() || X.is<T_REAL>() || X.is<T_BOOL>() || X.is<T_TERNARY>()) && subtype2(b->ty, X, true) &&
        matchType(e, b->ty, X))
      return std::pair{exp(UNBOX{e, ExpressionUtil::simplifyType(X)}), X};
    // 31: unboxing to a record.
    if (isRecord(X) && subtype2(b->ty, X, true))
      if (Conv c = matchType(e, b->ty, X))
        return std::pair{exp(CALL{Absyn::IDENT{"mmc_unbox_record"}, {c->first}, unboxRecordAttributes(X)}), X};
  }
  return std::nullopt;
}

std::optional<std::pair<List<exp>, List<type_>>> matchTypeTuple(const List<exp>& es, const List<type_>& actual,
                                                                const List<type_>& expected) {
  List<exp>::Builder eb;
  List<type_>::Builder tb;
  auto a = actual.begin();
  auto x = expected.begin();
  auto e = es.begin();
  for (; e != es.end() && a != actual.end() && x != expected.end(); ++e, ++a, ++x) {
    Conv c = matchType(*e, *a, *x);
    if (!c) return std::nullopt;
    eb.push_back(c->first);
    tb.push_back(c->second);
  }
  if (e != es.end() || a != actual.end() || x != expected.end()) return std::nullopt;
  return std::pair{eb.finish(), tb.finish()};
}

std::pair<exp, type_> matchTypes2(const type_& expected, const exp& e, const type_& actual) {
  if (Conv c = matchType(e, actual, expected)) return *c;
  ErrorUtil::addMessage(Error::MSG_63, List<std::string>{"- Types.matchTypes failed for " + DAEDump::printExpStr(e) +
                                                         " from " + DAEDump::types_unparseType(actual) + " to " +
                                                         DAEDump::types_unparseType(expected) + "\n"});
  fail("error");
}

std::pair<List<exp>, List<type_>> matchTypes(const type_& expected, const List<exp>& es, const List<type_>& actual) {
  List<exp>::Builder eb;
  List<type_>::Builder tb;
  auto a = actual.begin();
  auto e = es.begin();
  for (; e != es.end() && a != actual.end(); ++e, ++a) {
    auto [x, t] = matchTypes2(expected, *e, *a);
    eb.push_back(x);
    tb.push_back(t);
  }
  if (e != es.end() || a != actual.end()) throw InvalidArgument("Types.types__matchTypes: Different lenght of lists.");
  return {eb.finish(), tb.finish()};
}

type_ superType(const type_& t1, const type_& t2) {
  if (t1.is<T_ANYTYPE>()) return t2;
  if ((t1.is<T_INTEGER>() && t2.is<T_REAL>()) || (t1.is<T_REAL>() && t2.is<T_INTEGER>()))
    return ExpressionUtil::plainReal();
  if (const T_TUPLE* a = t1.get<T_TUPLE>())
    if (const T_TUPLE* b = t2.get<T_TUPLE>()) {
      if (a->types.size() != b->types.size()) throw InvalidArgument("Types.superType: tuples of different lengths");
      List<type_>::Builder r;
      auto j = b->types.begin();
      for (const type_& m : a->types) r.push_back(superType(boxIfUnboxedType(m), boxIfUnboxedType(*j++)));
      return T_TUPLE{r.finish(), {}};
    }
  if (t2.is<T_ANYTYPE>()) return t1;
  if (t1.is<T_UNKNOWN>()) return t2;
  if (t2.is<T_UNKNOWN>()) return t1;
  if (subtype(t1, t2)) return t2;
  if (subtype(t2, t1)) return t1;
  fail("Types.superType: uncovered case\n");
}

std::optional<List<exp>> listMatchSuperType2(const List<exp>& es, const List<type_>& tys, const type_& super) {
  List<exp>::Builder b;
  auto t = tys.begin();
  auto trace = [](const exp& e) {
    MDebug::fprintln(Flags::FAILTRACE, Lazy<std::string>([e] {
                       return "- Types.listMatchSuperType2 failed: " + DAEDump::printExpStr(e);
                     }));
  };
  for (const exp& e : es) {
    if (t == tys.end()) {
      trace(e);
      return std::nullopt;
    }
    Conv c = matchType(e, *t++, super);
    if (!c) {
      trace(e);
      return std::nullopt;
    }
    b.push_back(c->first);
  }
  if (t != tys.end()) return std::nullopt;
  return b.finish();
}

std::optional<std::pair<List<exp>, type_>> listMatchSuperType(const List<exp>& es, const List<type_>& tys) {
  auto trace = [] {
    MDebug::fprintln(Flags::FAILTRACE, Lazy<std::string>::ready("- Types.listMatchSuperType failed"));
  };
  if (es.empty() && tys.empty()) return std::pair{List<exp>(), ExpressionUtil::plainUnknown()};
  if (es.empty() || tys.empty()) {
    trace();
    return std::nullopt;
  }
  type_ s = tys.head();
  for (const type_& t : tys.tail()) s = superType(s, t);
  s = superType(s, s);
  if (s.is<T_METABOXED>()) s = unboxedType(s);
  std::optional<List<exp>> conv = listMatchSuperType2(es, tys, s);
  if (!conv) {
    trace();
    return std::nullopt;
  }
  return std::pair{*conv, s};
}

// ---- matching with promotion -------------------------------------------------------------

std::pair<type_, std::int64_t> replaceIntegerTypeWithReal(const std::pair<type_, std::int64_t>& arg) {
  if (arg.first.is<T_INTEGER>()) return {ExpressionUtil::plainReal(), 0};
  return arg;
}

namespace {

[[noreturn]] void promoteError(const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"Expression.types__matchWithPromote", detail});
}

std::string noAttr(const type_& t) { return DAEDump::types_unparseType(stripTypeVars(t).first); }

properties promoteArrays(const type_& t1, DAE::const_ c1, const type_& t2, DAE::const_ c2, bool havereal) {
  auto [e1, d1] = ExpressionUtil::flattenArrayType(t1);
  auto [e2, d2] = ExpressionUtil::flattenArrayType(t2);
  properties p = matchWithPromote(PROP{e1, c1}, PROP{e2, c2}, havereal);
  const PROP& el = p.as<PROP>();
  std::size_t n1 = d1.size(), n2 = d2.size();
  if (n1 == n2)
    return PROP{ExpressionUtil::createArrayType(ExpressionUtil::getTypeSource(t1), el.type_, d1), el.constFlag};
  const type_& ts = n1 < n2 ? t1 : t2;
  const type_& tl = n1 < n2 ? t2 : t1;
  std::vector<dimension> S = (n1 < n2 ? d1 : d2).toVector();
  std::vector<dimension> L = (n1 < n2 ? d2 : d1).toVector();
  for (std::size_t i = S.size(); i < L.size(); ++i) {
    if (!dimensionIsOne(L[i])) promoteError(noAttr(ts) + " vs " + noAttr(tl));
    S.push_back(L[i]);
  }
  return PROP{ExpressionUtil::createArrayType(ExpressionUtil::getTypeSource(ts), el.type_,
                                              dimensions::fromVector(std::move(S))),
              el.constFlag};
}

}  // namespace

properties matchWithPromote(const properties& p1, const properties& p2, bool havereal) {
  const PROP* a = p1.get<PROP>();
  const PROP* b = p2.get<PROP>();
  if (a && b) {
    const type_& t1 = a->type_;
    const type_& t2 = b->type_;
    DAE::const_ c = constAnd(a->constFlag, b->constFlag);
    if (const T_SUBTYPE_BASIC* s = t1.get<T_SUBTYPE_BASIC>())
      return matchWithPromote(PROP{s->complexType, a->constFlag}, p2, havereal);
    if (const T_SUBTYPE_BASIC* s = t2.get<T_SUBTYPE_BASIC>())
      return matchWithPromote(p1, PROP{s->complexType, b->constFlag}, havereal);
    if (t1.is<T_ARRAY>() || t2.is<T_ARRAY>()) return promoteArrays(t1, a->constFlag, t2, b->constFlag, havereal);
    if (!havereal) {
      if (!isArray(t1) && !isArray(t2) && equal_type_(t1, t2)) return PROP{t1, c};
      if (t1.is<T_ENUMERATION>() && t2.is<T_ENUMERATION>())
        return PROP{setTypeSource(t1, ExpressionUtil::getTypeSource(t2)), c};
    } else {
      const T_REAL* r1 = t1.get<T_REAL>();
      const T_REAL* r2 = t2.get<T_REAL>();
      const T_INTEGER* i1 = t1.get<T_INTEGER>();
      const T_INTEGER* i2 = t2.get<T_INTEGER>();
      if (r1 && r2) return PROP{T_REAL{r1->varLst, r2->source}, c};
      if (i1 && r2) return PROP{T_REAL{r2->varLst, r2->source}, c};
      if (r1 && i2) return PROP{T_REAL{r1->varLst, i2->source}, c};
      if (i1 && i2) return PROP{ExpressionUtil::plainReal(), c};
    }
  }
  promoteError("prop1: " + printPropStr(p1) + "; prop2: " + printPropStr(p2) +
               "; havereal: " + (havereal ? "true" : "false"));
}

std::optional<std::pair<exp, properties>> matchProp(const exp& e, const properties& actual,
                                                    const properties& expected) {
  const PROP* a = actual.get<PROP>();
  const PROP* x = expected.get<PROP>();
  if (a && x) {
    Conv c = matchType(e, a->type_, x->type_);
    if (!c) return std::nullopt;
    return std::pair{c->first, properties(PROP{c->second, constAnd(a->constFlag, x->constFlag)})};
  }
  const PROP_TUPLE* at = actual.get<PROP_TUPLE>();
  const PROP_TUPLE* xt = expected.get<PROP_TUPLE>();
  if (at && xt) {
    Conv c = matchType(e, at->type_, xt->type_);
    if (!c) return std::nullopt;
    return std::pair{c->first, properties(PROP_TUPLE{c->second, at->tupleConst_})};
  }
  if (a && xt) {
    std::optional<properties> f = propTupleFirstProp(expected);
    if (!f) return std::nullopt;
    auto r = matchProp(e, actual, *f);
    if (!r) return std::nullopt;
    return std::pair{exp(TSUB{r->first, 0, ExpressionUtil::simplifyType(a->type_)}), r->second};
  }
  std::optional<properties> f = propTupleFirstProp(actual);
  if (!f) return std::nullopt;
  auto r = matchProp(e, *f, expected);
  if (!r) return std::nullopt;
  return std::pair{exp(TSUB{r->first, 0, ExpressionUtil::simplifyType(f->as<PROP>().type_)}), r->second};
}

std::optional<type_> scalarSuperType(const type_& t1, const type_& t2) {
  const type_* a = &t1;
  while (const T_SUBTYPE_BASIC* s = a->get<T_SUBTYPE_BASIC>()) a = &s->complexType;
  const type_* b = &t2;
  while (const T_SUBTYPE_BASIC* s = b->get<T_SUBTYPE_BASIC>()) b = &s->complexType;
  bool ia = a->is<T_INTEGER>(), ra = a->is<T_REAL>(), ib = b->is<T_INTEGER>(), rb = b->is<T_REAL>();
  if ((ia || ra) && (ib || rb)) return (ia && ib) ? ExpressionUtil::plainInteger() : ExpressionUtil::plainReal();
  if (a->index() != b->index()) return std::nullopt;
  if (a->is<T_STRING>()) return ExpressionUtil::plainString();
  if (a->is<T_BOOL>()) return ExpressionUtil::plainBool();
  if (a->is<T_TERNARY>()) return ExpressionUtil::plainTernary();
  return std::nullopt;
}

type_ arraySuperType(const Absyn::info& info, const type_& t1, const type_& t2) {
  type_ e1 = arrayElementType(t1), e2 = arrayElementType(t2);
  std::optional<type_> r;
  if (isScalarInteger(e1) && isScalarReal(e2)) {
    type_ t1r = traverseType({t1, 0}, replaceIntegerTypeWithReal).first;
    if (subtype2(t1r, t2, true)) r = t1r;
  } else if (isScalarInteger(e2) && isScalarReal(e1)) {
    type_ t2r = traverseType({t2, 0}, replaceIntegerTypeWithReal).first;
    if (subtype2(t1, t2r, true)) r = t1;
  } else if (subtype2(t1, t2, true)) {
    r = t1;
  }
  if (r) return *r;
  std::string s1 = DAEDump::types_unparseType(t1), s2 = DAEDump::types_unparseType(t2);
  if (typeErrorSanityCheck(s1, s2, info))
    throw Error::ErrorMessageInfo(Error::MSG_193, List<std::string>{s1, s2}, info);
  throw Error::ErrorMessageInfo(ErrorZo::MSG_15029, List<std::string>{"Expression.types__arraySuperType"}, info);
}

bool equivtypes(const type_& t1, const type_& t2) { return subtype2(t1, t2, true) && subtype2(t2, t1, true); }
bool equivtypesOrRecordSubtypeOf(const type_& t1, const type_& t2) {
  return subtype2(t1, t2, false) && subtype2(t2, t1, false);
}

bool semiEquivTypes(const type_& t1, const type_& t2) {
  bool a1 = t1.is<T_ARRAY>(), a2 = t2.is<T_ARRAY>();
  if (a1 && a2) {
    auto [e1, d1] = ExpressionUtil::flattenArrayType(t1);
    auto [e2, d2] = ExpressionUtil::flattenArrayType(t2);
    return subtype2(e1, e2, true) && subtype2(e2, e1, true) && d1.size() == d2.size();
  }
  if (!a1 && !a2) return subtype2(t1, t2, true) && subtype2(t2, t1, true);
  return false;
}

bool matchTypeTupleCall(const List<type_>& results, const List<type_>& targets) {
  auto r = results.begin();
  for (const type_& t : targets) {
    if (r == results.end() || !(isValidNumericAssign(t, *r) || subtype2(*r, t, true))) {
      MDebug::fprint(Flags::FAILTRACE, Lazy<std::string>::ready("- matchTypeTupleCall failed\n"));
      return false;
    }
    ++r;
  }
  return true;
}

Conv matchTypePolymorphicWithError(const exp& e, const type_& actual, const type_& expected, const Absyn::info& info) {
  if (Conv c = matchType(e, actual, expected)) return c;
  ErrorUtil::addSourceMessage(Error::MSG_245,
                              List<std::string>{DAEDump::printExpStr(e), DAEDump::types_unparseType(expected),
                                                DAEDump::types_unparseType(actual)},
                              info);
  return std::nullopt;
}

bool typeErrorSanityCheck(const std::string& s1, const std::string& s2, const Absyn::info& info) {
  if (s1 != s2) return true;
  ErrorUtil::addSourceMessage(Error::MSG_247, List<std::string>{s1}, info);
  return false;
}

}  // namespace Expression::types

// ---- function types, polymorphism, vectorisation -----------------------------------------

namespace Expression::types {

using namespace DAE;
using DAE::exp;

funcArg makeFarg(const var& v) {
  funcArg a;
  a.name = v.name;
  a.ty = v.ty;
  a.const_ = variabilityToConst(v.attributes.variability);
  a.defaultBinding = bindingExp(v.binding);
  return a;
}

List<funcArg> makeFargsList(const List<var>& vs) {
  List<funcArg>::Builder b;
  for (const var& v : vs) b.push_back(makeFarg(v));
  return b.finish();
}

List<type_> makeReturnTypeTuple(const List<var>& vs) {
  List<type_>::Builder b;
  for (const var& v : vs) b.push_back(v.ty);
  return b.finish();
}

type_ makeReturnType(const List<var>& vs) {
  if (vs.empty()) return ExpressionUtil::plainNoretcall();
  if (vs.tail().empty()) return vs.head().ty;
  return T_TUPLE{makeReturnTypeTuple(vs), {}};
}

type_ makeFunctionType(const Absyn::path& path, const List<var>& vs, const functionAttributes& attrs) {
  List<var>::Builder in, out;
  for (const var& v : vs) {
    if (isInputVar(v)) in.push_back(v);
    if (isOutputVar(v)) out.push_back(v);
  }
  function_type f;
  f.arguments = makeFargsList(in.finish());
  f.resultType = makeReturnType(out.finish());
  f.attr = attrs;
  f.source = {path};
  return T_FUNCTION{f};
}

callAttributes makeCallAttr(const type_& ty, const functionAttributes& attrs) {
  callAttributes c;
  c.ty = ty;
  c.tuple_ = ty.is<T_TUPLE>();
  c.builtin = !attrs.is_builtin.isNull() && !attrs.is_builtin.is<FUNCTION_NOT_BUILTIN>();
  c.isExternal = attrs.isExternal;
  c.isImpure = attrs.isImpure;
  c.isFunctionPointerCall = false;
  c.inlineType = attrs.inline_;
  c.tailCall = NO_TAIL{};
  return c;
}

std::optional<List<funcArg>> getFuncArg(const type_& ty) {
  if (const T_FUNCTION* f = ty.get<T_FUNCTION>()) return f->funcType.arguments;
  return std::nullopt;
}

const std::string& funcArgName(const funcArg& a) { return a.name; }

List<type_> resTypeToListTypes(const type_& ty) {
  if (ty.is<T_NORETCALL>()) return {};
  if (const T_TUPLE* t = ty.get<T_TUPLE>()) return t->types;
  return {ty};
}

bool isFunctionReferenceVar(const type_& ty) { return ty.is<T_FUNCTION_REFERENCE_VAR>(); }

bool integerOrReal(const type_& ty) {
  const type_* t = &ty;
  while (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>()) t = &s->complexType;
  return t->is<T_INTEGER>() || t->is<T_REAL>();
}

namespace {
const exp& dummyExp() {
  static const exp d =
      CREF{CREF_IDENT{"#DummyExp#", ExpressionUtil::plainUnknown(), {}}, ExpressionUtil::plainUnknown()};
  return d;
}
const type_& boxedUnknown() {
  static const type_ t = T_METABOXED{ExpressionUtil::plainUnknown(), {}};
  return t;
}
}  // namespace

std::pair<List<exp>, List<type_>> makeDummyExpAndTypeLists(std::size_t n) {
  List<exp>::Builder es;
  List<type_>::Builder ts;
  for (std::size_t i = 0; i < n; ++i) {
    es.push_back(dummyExp());
    ts.push_back(boxedUnknown());
  }
  return {es.finish(), ts.finish()};
}

std::optional<type_> makeFunctionPolymorphicReferenceResType(const type_& ty) {
  if (ty.is<T_NORETCALL>()) return ty;
  if (const T_TUPLE* t = ty.get<T_TUPLE>()) {
    auto [es, boxed] = makeDummyExpAndTypeLists(t->types.size());
    auto m = matchTypeTuple(es, t->types, boxed);
    if (!m) return std::nullopt;
    return type_(T_TUPLE{m->second, t->source});
  }
  auto m = matchType(dummyExp(), ty, boxedUnknown());
  if (!m) return std::nullopt;
  return m->second;
}

std::optional<type_> makeFunctionPolymorphicReference(const type_& ty) {
  const T_FUNCTION* f = ty.get<T_FUNCTION>();
  if (!f) return std::nullopt;
  List<type_>::Builder argTypes;
  for (const funcArg& a : f->funcType.arguments) argTypes.push_back(funcArgType(a));
  List<type_> tys = argTypes.finish();
  auto [es, boxed] = makeDummyExpAndTypeLists(tys.size());
  auto m = matchTypeTuple(es, tys, boxed);
  if (!m) return std::nullopt;
  List<funcArg>::Builder args;
  auto t = m->second.begin();
  for (const funcArg& a : f->funcType.arguments) args.push_back(setFuncArgType(a, *t++));
  std::optional<type_> res = makeFunctionPolymorphicReferenceResType(f->funcType.resultType);
  if (!res) return std::nullopt;
  T_FUNCTION r = *f;
  r.funcType.arguments = args.finish();
  r.funcType.resultType = *res;
  return type_(r);
}

type_ fixPolymorphicRestype(const type_& ty) {
  if (const T_TUPLE* t = ty.get<T_TUPLE>()) {
    List<type_>::Builder b;
    for (const type_& m : t->types) b.push_back(fixPolymorphicRestype(m));
    return T_TUPLE{b.finish(), {}};
  }
  if (const T_FUNCTION* f = ty.get<T_FUNCTION>()) {
    T_FUNCTION r = *f;
    List<funcArg>::Builder args;
    for (const funcArg& a : f->funcType.arguments) args.push_back(setFuncArgType(a, fixPolymorphicRestype(a.ty)));
    r.funcType.arguments = args.finish();
    r.funcType.resultType = fixPolymorphicRestype(f->funcType.resultType);
    return r;
  }
  return ty;
}

List<var> boxVarLst(const List<var>& vs) {
  List<var>::Builder b;
  for (const var& v : vs) b.push_back(setVarType(v, boxIfUnboxedType(v.ty)));
  return b.finish();
}

std::optional<std::tuple<exp, type_, dimensions>> vectorizableType(const exp& e, const type_& actual,
                                                                   const type_& expected,
                                                                   const std::optional<Absyn::path>&) {
  std::vector<dimension> dims;
  const type_* current = &actual;
  while (true) {
    type_ t = liftArrayListDims(dimensions::fromVector(dims), expected);
    if (auto m = matchType(e, actual, t)) return std::tuple{m->first, m->second, dimensions::fromVector(dims)};
    const T_ARRAY* a = current->get<T_ARRAY>();
    if (!a) return std::nullopt;
    dims.push_back(a->dim);
    current = &a->ty;
  }
}

std::pair<type_, type_> ifExpMakeDimsUnknown(const type_& t1, const type_& t2) {
  const T_ARRAY* a = t1.get<T_ARRAY>();
  const T_ARRAY* b = t2.get<T_ARRAY>();
  if (!a || !b) return {t1, t2};
  auto [e1, e2] = ifExpMakeDimsUnknown(a->ty, b->ty);
  if (a->dim.is<DIM_UNKNOWN>() || b->dim.is<DIM_UNKNOWN>())
    return {T_ARRAY{e1, DIM_UNKNOWN{}, a->source}, T_ARRAY{e2, DIM_UNKNOWN{}, b->source}};
  return {T_ARRAY{e1, a->dim, a->source}, T_ARRAY{e2, b->dim, b->source}};
}

std::pair<type_, std::int64_t> makeExpDimensionsUnknown(const std::pair<type_, std::int64_t>& arg) {
  if (const T_ARRAY* a = arg.first.get<T_ARRAY>(); a && a->dim.is<DIM_EXP>())
    return {T_ARRAY{a->ty, DIM_UNKNOWN{}, a->source}, arg.second};
  return arg;
}

type_ liftArrayListExp(const type_& ty, const List<exp>& es) {
  std::vector<exp> v = es.toVector();
  type_ t = ty;
  for (auto it = v.rbegin(); it != v.rend(); ++it) t = T_ARRAY{t, DIM_EXP{*it}, {}};
  return t;
}

std::optional<dimensions> getRealOrIntegerDimensions(const type_& ty) {
  if (ty.is<T_INTEGER>() || ty.is<T_REAL>()) return dimensions();
  if (const T_SUBTYPE_BASIC* s = ty.get<T_SUBTYPE_BASIC>()) return getRealOrIntegerDimensions(s->complexType);
  if (const T_ARRAY* a = ty.get<T_ARRAY>(); a && a->dim.is<DIM_INTEGER>()) {
    std::optional<dimensions> rest = getRealOrIntegerDimensions(a->ty);
    if (!rest) return std::nullopt;
    return cons(a->dim, *rest);
  }
  return std::nullopt;
}

List<std::int64_t> getDimensionSizesZero(const type_& ty) {
  List<std::int64_t>::Builder b;
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>()) {
      std::optional<std::int64_t> n = dimensionSizeFail(a->dim);
      b.push_back(n ? *n : 0);
      t = &a->ty;
    } else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>()) {
      t = &s->complexType;
    } else {
      return b.finish();
    }
  }
}

std::optional<dimensions> expTypeArrayDimensions(const type_& ty) {
  dimensions dims = ExpressionUtil::flattenArrayType(ty).second;
  if (dims.empty()) return std::nullopt;
  for (const dimension& d : dims)
    if (!dimensionSizeFail(d)) return std::nullopt;
  return dims;
}

std::optional<std::pair<type_, dimension>> unliftArrayOrList(const type_& ty) {
  const type_* t = &ty;
  while (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>()) t = &s->complexType;
  if (const T_ARRAY* a = t->get<T_ARRAY>()) return std::pair{a->ty, a->dim};
  return std::nullopt;
}

}  // namespace Expression::types

namespace Expression::types {

void printFailure(const Flags::debugFlag& flag, const std::string& function, const DAE::exp& e,
                  const DAE::type_& actual, const DAE::type_& expected) {
  if (!Flags::isSet(flag)) return;
  MDebug::traceln("- Types." + function + " failed on:" + DAEDump::printExpStr(e));
  MDebug::traceln("  type:" + DAEDump::types_unparseType(actual) +
                  " differs from expected\n  type:" + DAEDump::types_unparseType(expected));
}

}  // namespace Expression::types
