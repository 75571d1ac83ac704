#include "Front/ExpressionUtil.h"

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/DAEDump.h"
#include "Util/Failure.h"

namespace ExpressionUtil {

using namespace DAE;
using DAE::exp;

#define QOR_PLAIN(Fn, T)        \
  const type_& Fn() {           \
    static const type_ t = T{}; \
    return t;                   \
  }
QOR_PLAIN(plainInteger, T_INTEGER)
QOR_PLAIN(plainReal, T_REAL)
QOR_PLAIN(plainString, T_STRING)
QOR_PLAIN(plainBool, T_BOOL)
QOR_PLAIN(plainTernary, T_TERNARY)
QOR_PLAIN(plainClock, T_CLOCK)
QOR_PLAIN(plainUnknown, T_UNKNOWN)
QOR_PLAIN(plainNoretcall, T_NORETCALL)
#undef QOR_PLAIN

namespace {

const type_& sizeVectorType() {
  static const type_ t = T_ARRAY{plainInteger(), DIM_UNKNOWN{}, {}};
  return t;
}

std::optional<std::int64_t> iconst(const exp& e) {
  if (const ICONST* c = e.get<ICONST>()) return c->integer;
  return std::nullopt;
}

dimension rangeDimension(const RANGE& r) {
  if (!r.ty.is<T_INTEGER>() || r.step) return DIM_UNKNOWN{};
  std::optional<std::int64_t> a = iconst(r.start);
  if (!a) return DIM_UNKNOWN{};
  if (std::optional<std::int64_t> b = iconst(r.stop)) return DIM_INTEGER{rangeSize(*a, *b)};
  if (*a == 1) return DIM_EXP{r.stop};
  return DIM_UNKNOWN{};
}

[[noreturn]] void internalError(const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"ExpressionUtil.typeof", detail});
}

type_ typeofAsub(const ASUB& a) {
  if (!a.sub.empty() && a.sub.tail().empty()) {
    const ARRAY* arr = a.sub.head().get<ARRAY>();
    if (arr && arr->array.empty()) {
      type_ t = typeof(a.exp_);
      if (const T_ARRAY* ta = t.get<T_ARRAY>()) return T_ARRAY{ta->ty, DIM_INTEGER{0}, ta->source};
      internalError("Expected expression being subscripted to have array type.");
    }
  }
  typename subscripts::Builder b;
  for (const exp& s : a.sub) b.push_back(makeIndexSubscript(s));
  type_ t = typeof(a.exp_);
  try {
    return unliftArrayTypeWithSubs(b.finish(), t);
  } catch (const InvalidArgument& err) {
    std::string subs;
    bool first = true;
    for (const exp& s : a.sub) {
      if (!first) subs += ", ";
      first = false;
      subs += DAEDump::printExpStr(s);
    }
    internalError("ASUB(" + DAEDump::printExpStr(a.exp_) + " of type " + DAEDump::types_unparseType(t) + ", " + subs +
                  "): " + err.message());
  }
}

type_ typeofReduction(const REDUCTION& r) {
  type_ ty = simplifyType(r.reductionInfo_.exprType);
  const Absyn::IDENT* name = r.reductionInfo_.path.get<Absyn::IDENT>();
  const T_ARRAY* declared = r.reductionInfo_.exprType.get<T_ARRAY>();
  if (name && name->name == "array" && declared && !dimensionKnown(declared->dim) && !r.iterators.empty() &&
      r.iterators.tail().empty() && !r.iterators.head().guardExp) {
    type_ rt = typeof(r.iterators.head().exp_);
    if (const T_ARRAY* ra = rt.get<T_ARRAY>()) {
      if (dimensionKnown(ra->dim)) return T_ARRAY{unliftArray(ty), ra->dim, {}};
    }
  }
  return ty;
}

}  // namespace

std::int64_t rangeSize(std::int64_t a, std::int64_t b) {
  __int128 n = static_cast<__int128>(b) - a + 1;
  if (n < 0) return 0;
  if (n > INT64_MAX) return INT64_MAX;
  return static_cast<std::int64_t>(n);
}

const type_& typeofOp(const operator_& op) {
  return op.visit([](const auto& o) -> const type_& { return o.ty; });
}

type_ typeofRelation(const type_& ty) {
  return createArrayType(getTypeSource(ty), plainBool(), flattenArrayType(ty).second);
}

type_ typeof(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>: return plainInteger();
    case exp::index_of<RCONST>: return plainReal();
    case exp::index_of<SCONST>: return plainString();
    case exp::index_of<BCONST>: return plainBool();
    case exp::index_of<TCONST>: return plainTernary();
    case exp::index_of<CLKCONST>: return plainClock();
    case exp::index_of<ENUM_LITERAL>: {
      const ENUM_LITERAL& l = e.as<ENUM_LITERAL>();
      T_ENUMERATION t;
      t.index = l.index;
      t.path = l.name;
      return t;
    }
    case exp::index_of<CREF>: return e.as<CREF>().ty;
    case exp::index_of<CODE>: return e.as<CODE>().ty;
    case exp::index_of<UNBOX>: return e.as<UNBOX>().ty;
    case exp::index_of<EXP_REF>: return e.as<EXP_REF>().ref.ty;
    case exp::index_of<BINARY>: return typeofOp(e.as<BINARY>().op);
    case exp::index_of<LBINARY>: return typeofOp(e.as<LBINARY>().op);
    case exp::index_of<UNARY>: return typeofOp(e.as<UNARY>().op);
    case exp::index_of<LUNARY>: return typeofOp(e.as<LUNARY>().op);
    case exp::index_of<TBINARY>: return e.as<TBINARY>().ty;
    case exp::index_of<TRELATION>: return e.as<TRELATION>().ty;
    case exp::index_of<TUNARY>: return e.as<TUNARY>().ty;
    case exp::index_of<RELATION>: return typeofRelation(typeofOp(e.as<RELATION>().operator__));
    case exp::index_of<IFEXP>: return typeof(e.as<IFEXP>().expThen);
    case exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      const Absyn::IDENT* id = c.path.get<Absyn::IDENT>();
      if (id && id->name == "Clock" && c.attr.builtin) return plainClock();
      return c.attr.ty;
    }
    case exp::index_of<RECORD>: return e.as<RECORD>().ty;
    case exp::index_of<ARRAY>: return e.as<ARRAY>().ty;
    case exp::index_of<MATRIX>: return e.as<MATRIX>().ty;
    case exp::index_of<CAST>: return e.as<CAST>().ty;
    case exp::index_of<PARTEVALFUNCTION>: return e.as<PARTEVALFUNCTION>().ty;
    case exp::index_of<TSUB>: return e.as<TSUB>().ty;
    case exp::index_of<EMPTY>: return e.as<EMPTY>().ty;
    case exp::index_of<RANGE>: {
      const RANGE& r = e.as<RANGE>();
      return T_ARRAY{r.ty, rangeDimension(r), {}};
    }
    case exp::index_of<TUPLE>: {
      typename List<type_>::Builder b;
      for (const exp& x : e.as<TUPLE>().PR) b.push_back(typeof(x));
      return T_TUPLE{b.finish(), {}};
    }
    case exp::index_of<ASUB>: return typeofAsub(e.as<ASUB>());
    case exp::index_of<SIZE>: return e.as<SIZE>().sz ? plainInteger() : sizeVectorType();
    case exp::index_of<REDUCTION>: return typeofReduction(e.as<REDUCTION>());
    case exp::index_of<NOEVENT>: return typeof(e.as<NOEVENT>().exp_);
    default: return T_METATYPE{T_METABOXED{typeof(e.as<BOX>().exp_), {}}, {}};
  }
}

type_ simplifyType(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return plainInteger();
    case type_::index_of<T_REAL>: return plainReal();
    case type_::index_of<T_STRING>: return plainString();
    case type_::index_of<T_BOOL>: return plainBool();
    case type_::index_of<T_TERNARY>: return plainTernary();
    case type_::index_of<T_CLOCK>: return plainClock();
    case type_::index_of<T_ARRAY>: {
      auto [el, dims] = flattenArrayType(ty);
      return createArrayType(ty.as<T_ARRAY>().source, simplifyType(el), dims);
    }
    case type_::index_of<T_NORETCALL>: return plainNoretcall();
    case type_::index_of<T_UNKNOWN>:
    case type_::index_of<T_ANYTYPE>: return plainUnknown();
    case type_::index_of<T_COMPLEX>: {
      const T_COMPLEX& c = ty.as<T_COMPLEX>();
      if (!c.complexClassType.is<ClassInf::RECORD>()) return ty;
      T_COMPLEX r = c;
      r.varLst = simplifyVars(c.varLst);
      return r;
    }
    case type_::index_of<T_SUBTYPE_BASIC>: {
      const T_SUBTYPE_BASIC& s = ty.as<T_SUBTYPE_BASIC>();
      return s.equalityConstraint ? ty : simplifyType(s.complexType);
    }
    case type_::index_of<T_FUNCTION>: return T_FUNCTION_REFERENCE_VAR{ty, {}};
    case type_::index_of<T_TUPLE>: {
      typename List<type_>::Builder b;
      for (const type_& t : ty.as<T_TUPLE>().types) b.push_back(simplifyType(t));
      return T_TUPLE{b.finish(), {}};
    }
    case type_::index_of<T_METABOXED>: return T_METABOXED{simplifyType(ty.as<T_METABOXED>().ty), {}};
    default: return ty;
  }
}

List<var> simplifyVars(const List<var>& vars, List<var> acc) {
  for (const var& v : vars) {
    var s = v;
    s.ty = simplifyType(v.ty);
    acc = cons(std::move(s), std::move(acc));
  }
  return acc.reverse();
}

std::pair<type_, dimensions> flattenArrayType(const type_& ty) {
  typename dimensions::Builder dims;
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>()) {
      dims.push_back(a->dim);
      t = &a->ty;
    } else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>(); s && !s->equalityConstraint) {
      t = &s->complexType;
    } else {
      return {*t, dims.finish()};
    }
  }
}

const typeSource& getTypeSource(const type_& ty) {
  if (const T_FUNCTION* f = ty.get<T_FUNCTION>()) return f->funcType.source;
  return ty.visit([](const auto& c) -> const typeSource& {
    if constexpr (requires { c.source; })
      return c.source;
    else
      return c.funcType.source;
  });
}

type_ createArrayType(const typeSource& src, const type_& el, const dimensions& dims) {
  std::vector<dimension> ds = dims.toVector();
  type_ t = el;
  for (auto it = ds.rbegin(); it != ds.rend(); ++it) t = T_ARRAY{t, *it, src};
  return t;
}

type_ unliftArray(const type_& ty) {
  if (const T_ARRAY* a = ty.get<T_ARRAY>()) return a->ty;
  if (const T_METATYPE* m = ty.get<T_METATYPE>()) return simplifyType(unliftArray(m->ty));
  return ty;
}

namespace {

// The dimension that a subscript leaves, or none.
std::optional<dimension> subscriptDimension(const subscript& s, const dimension& d) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: return d;
    case subscript::index_of<INDEX>: return std::nullopt;
    case subscript::index_of<WHOLE_NONEXP>:
      fail("ExpressionUtil.unliftArrayTypeWithSubs: Not implemented: WHOLE_NONEXP");
    default: {
      const exp& e = s.as<SLICE>().exp_;
      if (const ARRAY* a = e.get<ARRAY>()) {
        const T_ARRAY* ta = a->ty.get<T_ARRAY>();
        if (ta && ta->ty.is<T_INTEGER>()) {
          const DIM_INTEGER* di = ta->dim.get<DIM_INTEGER>();
          if (di && di->integer == 1) return std::nullopt;
          return ta->dim;
        }
        return DIM_UNKNOWN{};
      }
      if (const RANGE* r = e.get<RANGE>()) {
        if (!r->step) {
          std::optional<std::int64_t> a = iconst(r->start);
          std::optional<std::int64_t> b = iconst(r->stop);
          if (a && b) return DIM_INTEGER{rangeSize(*a, *b)};
          if (a && *a == 1) return DIM_EXP{r->stop};
        }
      }
      return DIM_UNKNOWN{};
    }
  }
}

}  // namespace

type_ unliftArrayTypeWithSubs(const subscripts& subs, const type_& ty) {
  if (!ty.is<T_ARRAY>()) {
    if (subs.empty()) return ty;
    throw InvalidArgument("ExpressionUtil.unliftArrayTypeWithSubs: Nonempty subscript, but not array type.");
  }
  auto [el, dims] = flattenArrayType(ty);
  typename dimensions::Builder out;
  auto d = dims.begin();
  for (const subscript& s : subs) {
    if (d == dims.end()) fail("ExpressionUtil.unliftArrayTypeWithSubs: Too many subscripts.");
    if (std::optional<dimension> nd = subscriptDimension(s, *d)) out.push_back(*nd);
    ++d;
  }
  for (; d != dims.end(); ++d) out.push_back(*d);
  return createArrayType(getTypeSource(ty), el, out.finish());
}

type_ liftArrayLeft(const dimension& d, const type_& ty) { return T_ARRAY{ty, d, {}}; }

type_ liftArrayRight(const dimension& d, const type_& ty) {
  if (const T_ARRAY* a = ty.get<T_ARRAY>()) return T_ARRAY{liftArrayRight(d, a->ty), a->dim, a->source};
  if (const T_SUBTYPE_BASIC* s = ty.get<T_SUBTYPE_BASIC>()) {
    if (!flattenArrayType(s->complexType).second.empty()) {
      T_SUBTYPE_BASIC r = *s;
      r.complexType = liftArrayRight(d, s->complexType);
      return r;
    }
  }
  return T_ARRAY{ty, d, {}};
}

std::optional<type_> replaceArrayDimension(const type_& ty, const dimension& d) {
  if (const T_ARRAY* a = ty.get<T_ARRAY>()) return type_(T_ARRAY{a->ty, d, a->source});
  return std::nullopt;
}

bool dimensionKnown(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_UNKNOWN>: return false;
    case dimension::index_of<DIM_EXP>: {
      const exp& x = d.as<DIM_EXP>().exp_;
      return x.is<ICONST>() || x.is<BCONST>() || x.is<ENUM_LITERAL>();
    }
    default: return true;
  }
}

subscript makeIndexSubscript(const exp& e) {
  if (e.is<RANGE>()) return SLICE{e};
  return INDEX{e};
}

dimension intDimension(std::int64_t n) { return DIM_INTEGER{n}; }

var makeVar(const std::string& name, const type_& ty) {
  var v;
  v.name = name;
  v.attributes.connectorType = SCode::connectorType::POTENTIAL;
  v.attributes.variability = Absyn::variability::VAR;
  v.attributes.direction = NEITHER{};
  v.attributes.innerOuter = Absyn::innerOuter::NOT_INNER_OUTER;
  v.attributes.visibility = SCode::visibility::PUBLIC;
  v.ty = ty;
  v.binding = UNBOUND{};
  return v;
}

}  // namespace ExpressionUtil
