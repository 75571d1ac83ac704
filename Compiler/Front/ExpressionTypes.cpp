// The types section of module Expression: constness of expressions, dimension
// equality, type predicates, boxing, subtyping, constness of properties and
// the texts of types.

#include <vector>

#include "Back/ExpressionCompare.h"
#include "Front/Dump.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {
bool allConst(const List<exp>& l) {
  for (const exp& x : l)
    if (!isConst(x)) return false;
  return true;
}
}  // namespace

bool isConst(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>:
    case exp::index_of<RCONST>:
    case exp::index_of<SCONST>:
    case exp::index_of<BCONST>:
    case exp::index_of<TCONST>:
    case exp::index_of<ENUM_LITERAL>: return true;
    case exp::index_of<EXP_REF>: return isConst(e.as<EXP_REF>().ref.exp_);
    case exp::index_of<BINARY>: return isConst(e.as<BINARY>().exp1) && isConst(e.as<BINARY>().exp2);
    case exp::index_of<LBINARY>: return isConst(e.as<LBINARY>().exp1) && isConst(e.as<LBINARY>().exp2);
    case exp::index_of<RELATION>: return isConst(e.as<RELATION>().exp1) && isConst(e.as<RELATION>().exp2);
    case exp::index_of<UNARY>: return isConst(e.as<UNARY>().exp_);
    case exp::index_of<LUNARY>: return isConst(e.as<LUNARY>().exp_);
    case exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      return isConst(i.expCond) && isConst(i.expThen) && isConst(i.expElse);
    }
    case exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      return !c.attr.builtin && !c.attr.isImpure && allConst(c.expLst);
    }
    case exp::index_of<RECORD>: return allConst(e.as<RECORD>().exps);
    case exp::index_of<PARTEVALFUNCTION>: return allConst(e.as<PARTEVALFUNCTION>().expList);
    case exp::index_of<ARRAY>: return allConst(e.as<ARRAY>().array);
    case exp::index_of<MATRIX>:
      for (const List<exp>& row : e.as<MATRIX>().matrix)
        if (!allConst(row)) return false;
      return true;
    case exp::index_of<RANGE>: {
      const RANGE& r = e.as<RANGE>();
      return isConst(r.start) && (!r.step || isConst(*r.step)) && isConst(r.stop);
    }
    case exp::index_of<TUPLE>: return allConst(e.as<TUPLE>().PR);
    case exp::index_of<CAST>: return isConst(e.as<CAST>().exp_);
    case exp::index_of<ASUB>: return isConst(e.as<ASUB>().exp_) && allConst(e.as<ASUB>().sub);
    case exp::index_of<TSUB>: return isConst(e.as<TSUB>().exp_);
    case exp::index_of<SIZE>: {
      const SIZE& s = e.as<SIZE>();
      return isConst(s.exp_) && (!s.sz || isConst(*s.sz));
    }
    case exp::index_of<REDUCTION>: {
      const REDUCTION& r = e.as<REDUCTION>();
      return !r.iterators.empty() && r.iterators.tail().empty() && isConst(r.expr) && isConst(r.iterators.head().exp_);
    }
    default: return false;
  }
}

std::int64_t dimComplexity(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return d.as<DIM_INTEGER>().integer;
    case dimension::index_of<DIM_ENUM>: return d.as<DIM_ENUM>().size;
    case dimension::index_of<DIM_BOOLEAN>: return 2;
    case dimension::index_of<DIM_TERNARY>: return 3;
    default: return 1000;
  }
}

bool dimensionsEqual(const dimension& a, const dimension& b) {
  if (a.is<DIM_UNKNOWN>() || a.is<DIM_EXP>() || b.is<DIM_UNKNOWN>() || b.is<DIM_EXP>()) return true;
  std::optional<std::int64_t> x = dimensionSizeFail(a);
  if (!x) return false;
  std::optional<std::int64_t> y = dimensionSizeFail(b);
  return y && *x == *y;
}

bool dimsEqual(const dimensions& a, const dimensions& b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!dimensionsEqual(*i, *j)) return false;
  return i == a.end() && j == b.end();
}

std::optional<exp> dimensionSizeExp(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return exp(ICONST{d.as<DIM_INTEGER>().integer});
    case dimension::index_of<DIM_ENUM>: return exp(ICONST{d.as<DIM_ENUM>().size});
    case dimension::index_of<DIM_BOOLEAN>: return exp(ICONST{2});
    case dimension::index_of<DIM_TERNARY>: return exp(ICONST{3});
    case dimension::index_of<DIM_EXP>: return d.as<DIM_EXP>().exp_;
    default: return std::nullopt;
  }
}

bool dimensionsKnownAndEqual(const dimension& a, const dimension& b) {
  if (a.is<DIM_UNKNOWN>() || b.is<DIM_UNKNOWN>()) return false;
  return ExpressionCompare::expEqual(*dimensionSizeExp(a), *dimensionSizeExp(b));
}

bool isArrayType(const type_& ty) { return ty.is<T_ARRAY>(); }

exp boxExp(const exp& e) { return e.is<BOX>() ? e : exp(BOX{e}); }

const std::string& varName(const var& v) { return v.name; }
const type_& varType(const var& v) { return v.ty; }

namespace types {

namespace {
const Absyn::path& statePath(const ClassInf::state& s) {
  return s.visit([](const auto& c) -> const Absyn::path& { return c.path; });
}
// Through T_SUBTYPE_BASIC wrappers.
const type_& throughSubtypes(const type_& ty) {
  const type_* t = &ty;
  while (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>()) t = &s->complexType;
  return *t;
}
bool isBasic(const type_& t) {
  return t.is<T_INTEGER>() || t.is<T_REAL>() || t.is<T_STRING>() || t.is<T_BOOL>() || t.is<T_TERNARY>() ||
         t.is<T_CLOCK>() || t.is<T_ENUMERATION>();
}
const T_COMPLEX* complexWith(const type_& ty, int stateIndex) {
  const T_COMPLEX* c = ty.get<T_COMPLEX>();
  return c && c->complexClassType.index() == stateIndex ? c : nullptr;
}
}  // namespace

bool isArray(const type_& ty) {
  if (ty.is<T_ARRAY>()) return true;
  if (const T_SUBTYPE_BASIC* s = ty.get<T_SUBTYPE_BASIC>()) return isArray(s->complexType);
  if (const T_TUPLE* t = ty.get<T_TUPLE>())
    for (const type_& m : t->types)
      if (isArray(m)) return true;
  return false;
}

bool isTuple(const type_& ty) { return ty.is<T_TUPLE>(); }

bool isBoxedType(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_STRING>:
    case type_::index_of<T_NORETCALL>:
    case type_::index_of<T_UNKNOWN>:
    case type_::index_of<T_FUNCTION>:
    case type_::index_of<T_CODE>:
    case type_::index_of<T_ANYTYPE>:
    case type_::index_of<T_METABOXED>:
    case type_::index_of<T_METATYPE>: return true;
    case type_::index_of<T_COMPLEX>: return ty.as<T_COMPLEX>().complexClassType.is<ClassInf::EXTERNAL_OBJ>();
    default: return false;
  }
}

type_ boxIfUnboxedType(const type_& ty) {
  if (const T_TUPLE* t = ty.get<T_TUPLE>()) {
    List<type_>::Builder b;
    for (const type_& m : t->types) b.push_back(boxIfUnboxedType(m));
    return T_TUPLE{b.finish(), {}};
  }
  if (isBoxedType(ty)) return ty;
  return T_METABOXED{ty, {}};
}

type_ unboxedType(const type_& ty) {
  const type_* t = &ty;
  while (const T_METABOXED* b = t->get<T_METABOXED>()) t = &b->ty;
  return *t;
}

type_ liftArray(const dimension& d, const type_& ty) { return T_ARRAY{ty, d, {}}; }

type_ liftArrayListDims(const dimensions& dims, const type_& ty) {
  std::vector<dimension> ds = dims.toVector();
  type_ t = ty;
  for (auto it = ds.rbegin(); it != ds.rend(); ++it) t = liftArray(*it, t);
  return t;
}

exp liftExpType(const dimension& d, const exp& e) {
  if (const CAST* c = e.get<CAST>()) return CAST{T_ARRAY{c->ty, d, {}}, c->exp_};
  return e;
}

std::optional<exp> makeDummyExpFromType(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return exp(ICONST{0});
    case type_::index_of<T_REAL>: return exp(RCONST{0.0});
    case type_::index_of<T_STRING>: return exp(SCONST{""});
    case type_::index_of<T_BOOL>: return exp(BCONST{false});
    case type_::index_of<T_TERNARY>: return exp(TCONST{std::nullopt});
    case type_::index_of<T_ENUMERATION>: return exp(ENUM_LITERAL{ty.as<T_ENUMERATION>().path, 0});
    case type_::index_of<T_ARRAY>: {
      const T_ARRAY& a = ty.as<T_ARRAY>();
      std::optional<std::int64_t> n = dimensionSizeFail(a.dim);
      if (!n) return std::nullopt;
      std::optional<exp> d = makeDummyExpFromType(a.ty);
      if (!d) return std::nullopt;
      if (*n < 0) throw InvalidArgument("ListZo.make");
      ExpressionLimits::checkArraySize(*n, "Expression.types__makeDummyExpFromType");
      List<exp>::Builder b;
      for (std::int64_t i = 0; i < *n; ++i) b.push_back(*d);
      return exp(ARRAY{T_ARRAY{ExpressionUtil::typeof(*d), a.dim, {}}, b.finish()});
    }
    default: return std::nullopt;
  }
}

bool classTypeEqualIfRecord(const ClassInf::state& a, const ClassInf::state& b) {
  if (a.is<ClassInf::RECORD>() && b.is<ClassInf::RECORD>())
    return AbsynCompare::pathEqualIgnoreFQ(a.as<ClassInf::RECORD>().path, b.as<ClassInf::RECORD>().path);
  return true;
}

const type_& funcArgType(const funcArg& a) { return a.ty; }

std::optional<var> varlistLookup(const List<var>& vars, const std::string& name) {
  for (const var& v : vars)
    if (v.name == name) return v;
  return std::nullopt;
}

var setVarType(const var& v, const type_& ty) {
  var r = v;
  r.ty = ty;
  return r;
}

funcArg setFuncArgType(const funcArg& a, const type_& ty) {
  funcArg r = a;
  r.ty = ty;
  return r;
}

type_ arrayElementType(const type_& ty) {
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>()) {
      t = &a->ty;
    } else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>();
               s && !ExpressionUtil::flattenArrayType(s->complexType).second.empty()) {
      t = &s->complexType;
    } else {
      return *t;
    }
  }
}

bool isScalarInteger(const type_& ty) { return throughSubtypes(ty).is<T_INTEGER>(); }
bool isScalarReal(const type_& ty) { return throughSubtypes(ty).is<T_REAL>(); }
bool isInteger(const type_& ty) { return isScalarInteger(arrayElementType(ty)); }
bool isReal(const type_& ty) { return isScalarReal(arrayElementType(ty)); }
bool isScalarNumeric(const type_& ty) {
  const type_& t = throughSubtypes(ty);
  return t.is<T_INTEGER>() || t.is<T_REAL>();
}
bool isEnumeration(const type_& ty) { return ty.is<T_ENUMERATION>(); }
bool isString(const type_& ty) { return ty.is<T_STRING>(); }
bool isParameterOrConstant(DAE::const_ c) { return c == DAE::const_::C_CONST || c == DAE::const_::C_PARAM; }
bool equivalentToReal(const type_& ty) {
  if (isReal(ty)) return true;
  const type_& r = ExpressionUtil::plainReal();
  return subtype2(ty, r, true) && subtype2(r, ty, true);
}
bool equivalentToInteger(const type_& ty) {
  if (isInteger(ty)) return true;
  const type_& i = ExpressionUtil::plainInteger();
  return subtype2(ty, i, true) && subtype2(i, ty, true);
}
bool equivalentToIntegerOrReal(const type_& ty) { return equivalentToReal(ty) || equivalentToInteger(ty); }
bool isBooleanOrSubTypeBoolean(const type_& ty) {
  if (isBoolean(ty)) return true;
  const type_& b = ExpressionUtil::plainBool();
  return subtype2(ty, b, true) && subtype2(b, ty, true);
}

bool isZeroDim(const dimension& d) {
  if (const DIM_INTEGER* i = d.get<DIM_INTEGER>()) return i->integer == 0;
  if (const DIM_ENUM* e = d.get<DIM_ENUM>()) return e->size == 0;
  return false;
}

bool isZeroLengthArray(const type_& ty) {
  const type_* t = &ty;
  while (const T_ARRAY* a = t->get<T_ARRAY>()) {
    if (isZeroDim(a->dim)) return true;
    t = &a->ty;
  }
  return false;
}

bool basicType(const type_& ty) { return isBasic(ty); }
bool isScalarBoolean(const type_& ty) { return throughSubtypes(ty).is<T_BOOL>(); }
bool isBoolean(const type_& ty) { return isScalarBoolean(arrayElementType(ty)); }

// ---- subtyping ----------------------------------------------------------------------

bool subtype(const type_& t1, const type_& t2) { return subtype2(t1, t2, true); }

bool subtypeTypelist(const List<type_>& a, const List<type_>& b, bool flag) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!subtype2(*i, *j, flag)) return false;
  return i == a.end() && j == b.end();
}

bool subtypeVarlist(const List<var>& a, const List<var>& b) {
  for (const var& w : b) {
    std::optional<var> v = varlistLookup(a, w.name);
    if (!v || !subtype2(v->ty, w.ty, false)) return false;
  }
  return true;
}

namespace {

bool enumSubtype(const T_ENUMERATION& a, const T_ENUMERATION& b) {
  if (a.names.empty() || b.names.empty()) return true;
  auto i = a.names.begin(), j = b.names.begin();
  for (; i != a.names.end() && j != b.names.end(); ++i, ++j)
    if (*i != *j) return false;
  return true;
}

bool arraySubtype(const T_ARRAY& a, const T_ARRAY& b, bool flag) {
  auto open = [](const dimension& d) { return d.is<DIM_UNKNOWN>() || d.is<DIM_EXP>(); };
  if (open(a.dim) || open(b.dim) || dimensionsKnownAndEqual(a.dim, b.dim)) return subtype2(a.ty, b.ty, flag);
  return false;
}

// Rules for two types of the same kind (and T_ANYTYPE first); nullopt when
// none matched.
std::optional<bool> sameKindRule(const type_& t1, const type_& t2, bool flag) {
  if (t1.is<T_ANYTYPE>()) return true;
  if (t1.index() != t2.index()) return std::nullopt;
  switch (t1.index()) {
    case type_::index_of<T_INTEGER>:
    case type_::index_of<T_REAL>:
    case type_::index_of<T_STRING>:
    case type_::index_of<T_BOOL>:
    case type_::index_of<T_TERNARY>:
    case type_::index_of<T_CLOCK>:
    case type_::index_of<T_NORETCALL>: return true;
    case type_::index_of<T_ENUMERATION>: return enumSubtype(t1.as<T_ENUMERATION>(), t2.as<T_ENUMERATION>());
    case type_::index_of<T_ARRAY>: return arraySubtype(t1.as<T_ARRAY>(), t2.as<T_ARRAY>(), flag);
    case type_::index_of<T_COMPLEX>: {
      const T_COMPLEX& a = t1.as<T_COMPLEX>();
      const T_COMPLEX& b = t2.as<T_COMPLEX>();
      const ClassInf::EXTERNAL_OBJ* ea = a.complexClassType.get<ClassInf::EXTERNAL_OBJ>();
      const ClassInf::EXTERNAL_OBJ* eb = b.complexClassType.get<ClassInf::EXTERNAL_OBJ>();
      if (ea && eb) return AbsynCompare::pathEqualIgnoreFQ(ea->path, eb->path);
      return (!flag || classTypeEqualIfRecord(a.complexClassType, b.complexClassType)) &&
             a.varLst.size() == b.varLst.size() && subtypeVarlist(a.varLst, b.varLst);
    }
    case type_::index_of<T_FUNCTION>: {
      const function_type& f = t1.as<T_FUNCTION>().funcType;
      const function_type& g = t2.as<T_FUNCTION>().funcType;
      List<type_>::Builder fa, ga;
      for (const funcArg& x : f.arguments) fa.push_back(x.ty);
      for (const funcArg& x : g.arguments) ga.push_back(x.ty);
      return subtypeTypelist(fa.finish(), ga.finish(), flag) && subtype2(f.resultType, g.resultType, flag);
    }
    case type_::index_of<T_FUNCTION_REFERENCE_VAR>:
      return subtype2(t1.as<T_FUNCTION_REFERENCE_VAR>().functionType, t2.as<T_FUNCTION_REFERENCE_VAR>().functionType,
                      true);
    case type_::index_of<T_TUPLE>: return subtypeTypelist(t1.as<T_TUPLE>().types, t2.as<T_TUPLE>().types, flag);
    case type_::index_of<T_CODE>: return t1.as<T_CODE>().ty == t2.as<T_CODE>().ty;
    case type_::index_of<T_METABOXED>: return subtype2(t1.as<T_METABOXED>().ty, t2.as<T_METABOXED>().ty, flag);
    case type_::index_of<T_METATYPE>: return subtype2(t1.as<T_METATYPE>().ty, t2.as<T_METATYPE>().ty, flag);
    default: return std::nullopt;
  }
}

}  // namespace

bool subtype2(const type_& t1, const type_& t2, bool flag) {
  if (std::optional<bool> r = sameKindRule(t1, t2, flag)) return *r;
  if (t2.is<T_ANYTYPE>()) return true;
  if (const T_SUBTYPE_BASIC* s = t1.get<T_SUBTYPE_BASIC>()) return subtype2(s->complexType, t2, flag);
  if (const T_SUBTYPE_BASIC* s = t2.get<T_SUBTYPE_BASIC>()) return subtype2(t1, s->complexType, flag);
  if (const T_METABOXED* b = t1.get<T_METABOXED>(); b && isBoxedType(t2)) return subtype2(b->ty, t2, flag);
  if (t2.is<T_UNKNOWN>()) return true;
  if (const T_METABOXED* b = t2.get<T_METABOXED>(); b && isBoxedType(t1)) return subtype2(t1, b->ty, flag);
  if (t1.is<T_UNKNOWN>()) return true;
  if (const T_METATYPE* m = t2.get<T_METATYPE>()) return subtype2(t1, m->ty, flag);
  if (const T_METATYPE* m = t1.get<T_METATYPE>()) return subtype2(m->ty, t2, flag);
  return false;
}

// ---- type predicates ------------------------------------------------------------

bool isUnknownType(const type_& ty) { return ty.is<T_UNKNOWN>() || ty.is<T_ANYTYPE>(); }
bool expTypeSimple(const type_& ty) { return isBasic(ty); }
bool isSimpleType(const type_& ty) { return isBasic(throughSubtypes(ty)); }
bool expTypeComplex(const type_& ty) { return ty.is<T_COMPLEX>(); }
bool isComplexType(const type_& ty) {
  const T_COMPLEX* c = throughSubtypes(ty).get<T_COMPLEX>();
  return c && !c->varLst.empty();
}
bool extendsBasicType(const type_& ty) { return ty.is<T_SUBTYPE_BASIC>(); }
bool isRecord(const type_& ty) { return complexWith(ty, ClassInf::state::index_of<ClassInf::RECORD>); }
bool isRecordWithOnlyReals(const type_& ty) {
  const T_COMPLEX* c = complexWith(ty, ClassInf::state::index_of<ClassInf::RECORD>);
  if (!c) return false;
  for (const var& v : c->varLst)
    if (!isScalarReal(arrayElementType(v.ty))) return false;
  return true;
}
bool isConnector(const type_& ty) {
  if (complexWith(ty, ClassInf::state::index_of<ClassInf::CONNECTOR>)) return true;
  const T_SUBTYPE_BASIC* s = ty.get<T_SUBTYPE_BASIC>();
  return s && s->complexClassType.is<ClassInf::CONNECTOR>();
}
bool isExternalObject(const type_& ty) { return complexWith(ty, ClassInf::state::index_of<ClassInf::EXTERNAL_OBJ>); }
bool externalObjectType(const type_& ty) { return isExternalObject(ty); }
bool externalObjectConstructorType(const type_& ty) {
  const T_FUNCTION* f = ty.get<T_FUNCTION>();
  return f && externalObjectType(f->funcType.resultType);
}
bool discreteType(const type_& ty) {
  const type_& t = throughSubtypes(ty);
  return t.is<T_INTEGER>() || t.is<T_STRING>() || t.is<T_BOOL>() || t.is<T_TERNARY>() || t.is<T_CLOCK>() ||
         t.is<T_ENUMERATION>();
}
bool containReal(const type_& ty) {
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>())
      t = &a->ty;
    else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>())
      t = &s->complexType;
    else
      return t->is<T_REAL>();
  }
}
bool isEmptyArray(const type_& ty) {
  const T_ARRAY* a = ty.get<T_ARRAY>();
  if (!a) return false;
  const DIM_INTEGER* d = a->dim.get<DIM_INTEGER>();
  return d && d->integer == 0;
}
bool isArray1D(const type_& ty) {
  const T_ARRAY* a = ty.get<T_ARRAY>();
  return a && !a->ty.is<T_ARRAY>();
}
bool isArray2D(const type_& ty) {
  const T_ARRAY* a = ty.get<T_ARRAY>();
  return a && isArray1D(a->ty);
}
bool dimensionsKnown(const type_& ty) {
  const type_* t = &ty;
  while (true) {
    if (const T_ARRAY* a = t->get<T_ARRAY>()) {
      if (!ExpressionUtil::dimensionKnown(a->dim)) return false;
      t = &a->ty;
    } else if (const T_SUBTYPE_BASIC* s = t->get<T_SUBTYPE_BASIC>()) {
      t = &s->complexType;
    } else {
      return true;
    }
  }
}
bool isIntegerOrRealOrBooleanOrSubTypeOfEither(const type_& ty) {
  return equivalentToReal(ty) || equivalentToInteger(ty) || isBooleanOrSubTypeBoolean(ty);
}
bool isValidFunctionVarType(const type_& ty) {
  const T_COMPLEX* c = throughSubtypes(ty).get<T_COMPLEX>();
  return !c || isValidFunctionVarState(c->complexClassType);
}
bool isPropTuple(const properties& p) { return getPropType(p).is<T_TUPLE>(); }
bool isPropArray(const properties& p) { return isArray(getPropType(p)); }
bool isPropTupleArray(const properties& p) { return isPropTuple(p) || isPropArray(p); }

type_ expTypeElementType(const type_& ty) {
  const type_* t = &ty;
  while (const T_ARRAY* a = t->get<T_ARRAY>()) t = &a->ty;
  return *t;
}

// ---- attributes, variables, functions ---------------------------------------------

bool isInputAttr(const attributes& a) { return a.direction.is<INPUT>(); }
bool isOutputAttr(const attributes& a) { return a.direction.is<OUTPUT>(); }
bool isBidirAttr(const attributes& a) { return a.direction.is<NEITHER>(); }
bool isPublicAttr(const attributes& a) { return a.visibility == SCode::visibility::PUBLIC; }
bool isConstAttr(const attributes& a) { return a.variability == Absyn::variability::CONST; }
bool isInputVar(const var& v) { return isInputAttr(v.attributes) && isPublicAttr(v.attributes); }
bool isOutputVar(const var& v) { return isOutputAttr(v.attributes) && isPublicAttr(v.attributes); }
bool isPublicVar(const var& v) { return isPublicAttr(v.attributes); }
bool varIsVariable(const var& v) {
  return v.attributes.variability == Absyn::variability::VAR ||
         v.attributes.variability == Absyn::variability::DISCRETE;
}
bool isModifiableTypesVar(const var& v) {
  if (!isPublicAttr(v.attributes)) return false;
  if (isConstAttr(v.attributes)) return v.binding.is<UNBOUND>();
  return true;
}
bool isValidFunctionVarState(const ClassInf::state& s) {
  return !(s.is<ClassInf::OPTIMIZATION>() || s.is<ClassInf::MODEL>() || s.is<ClassInf::BLOCK>() ||
           s.is<ClassInf::CONNECTOR>() || s.is<ClassInf::PACKAGE>());
}
bool isBuiltin(const functionBuiltin& b) { return !b.is<FUNCTION_NOT_BUILTIN>(); }

// ---- constness -----------------------------------------------------------------------

DAE::const_ constAnd(DAE::const_ a, DAE::const_ b) {
  // The less constant of the two; unknown absorbs everything.
  return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}
DAE::const_ constOr(DAE::const_ a, DAE::const_ b) {
  using C = DAE::const_;
  if (a == C::C_CONST || b == C::C_CONST) return C::C_CONST;
  if (a == C::C_PARAM || b == C::C_PARAM) return C::C_PARAM;
  if (a == C::C_UNKNOWN || b == C::C_UNKNOWN) return C::C_UNKNOWN;
  return C::C_VAR;
}
bool constEqual(DAE::const_ a, DAE::const_ b) { return a == b; }
bool constEqualOrHigher(DAE::const_ a, DAE::const_ b) {
  auto rank = [](DAE::const_ c) { return c == DAE::const_::C_UNKNOWN ? 2 : static_cast<int>(c); };
  return rank(a) <= rank(b);
}
bool constIsConst(DAE::const_ c) { return c == DAE::const_::C_CONST; }
bool constIsVariable(DAE::const_ c) { return c == DAE::const_::C_VAR; }
bool isVar(DAE::const_ c) { return c == DAE::const_::C_VAR; }
bool isParameter(DAE::const_ c) { return c == DAE::const_::C_PARAM; }
DAE::const_ variabilityToConst(Absyn::variability v) {
  switch (v) {
    case Absyn::variability::PARAM: return DAE::const_::C_PARAM;
    case Absyn::variability::CONST: return DAE::const_::C_CONST;
    default: return DAE::const_::C_VAR;
  }
}
DAE::const_ boolConstSize(bool b) { return b ? DAE::const_::C_CONST : DAE::const_::C_PARAM; }
tupleConst constTupleAnd(const tupleConst& a, const tupleConst&) { return a; }

DAE::const_ tupleConstListToConst(const List<tupleConst>& l) {
  std::vector<tupleConst> v = l.toVector();
  DAE::const_ acc = DAE::const_::C_CONST;
  // The rest is computed first.
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    DAE::const_ c = it->is<SINGLE_CONST>() ? it->as<SINGLE_CONST>().const__ : propertiesListToConst2(*it);
    acc = constAnd(c, acc);
  }
  return acc;
}

DAE::const_ propertiesListToConst2(const tupleConst& tc) {
  if (const SINGLE_CONST* s = tc.get<SINGLE_CONST>()) return s->const__;
  const List<tupleConst>& l = tc.as<TUPLE_CONST>().tupleConstLst;
  if (l.empty())
    failLocated("Compiler/Front/Expression", "types__propertiesListToConst2", 10011,
                "Types.propertiesListToConst2: invalid input\n");
  DAE::const_ rest = tupleConstListToConst(l.tail());
  return constAnd(propertiesListToConst2(l.head()), rest);
}

DAE::const_ propertiesListToConst(const List<properties>& props) {
  std::vector<properties> v = props.toVector();
  DAE::const_ acc = DAE::const_::C_CONST;
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    DAE::const_ c =
        it->is<PROP>() ? it->as<PROP>().constFlag : propertiesListToConst2(it->as<PROP_TUPLE>().tupleConst_);
    acc = constAnd(c, acc);
  }
  return acc;
}

namespace {
enum class Scan { All, Any };
DAE::const_ propTupleScan(const tupleConst& tc0, Scan mode) {
  const char* what = mode == Scan::All ? "Types.propTupleAllConst: prop_tuple_all_const failed: "
                                       : "Types.propTupleAnyConst: prop_tuple_any_const failed: ";
  if (const SINGLE_CONST* s = tc0.get<SINGLE_CONST>()) return s->const__;
  tupleConst tc = tc0;
  while (true) {
    const List<tupleConst>& l = tc.as<TUPLE_CONST>().tupleConstLst;
    if (l.empty()) fail(what + printTupleConstStr(tc) + "\n");
    DAE::const_ c = propTupleScan(l.head(), mode);
    if (c == DAE::const_::C_UNKNOWN) fail(what + printTupleConstStr(tc) + "\n");
    bool decides = mode == Scan::All ? c != DAE::const_::C_CONST : c == DAE::const_::C_CONST;
    if (decides || l.tail().empty()) return c;
    tc = TUPLE_CONST{l.tail()};
  }
}
}  // namespace

DAE::const_ propTupleAllConst(const tupleConst& tc) { return propTupleScan(tc, Scan::All); }
DAE::const_ propTupleAnyConst(const tupleConst& tc) { return propTupleScan(tc, Scan::Any); }

std::optional<DAE::const_> propAllConst(const properties& p) {
  if (const PROP* x = p.get<PROP>()) return x->constFlag;
  return propTupleAllConst(p.as<PROP_TUPLE>().tupleConst_);
}
DAE::const_ propAnyConst(const properties& p) {
  if (const PROP* x = p.get<PROP>()) return x->constFlag;
  return propTupleAnyConst(p.as<PROP_TUPLE>().tupleConst_);
}
std::optional<DAE::const_> getPropConst(const properties& p) {
  if (const PROP* x = p.get<PROP>()) return x->constFlag;
  return std::nullopt;
}

// ---- properties ----------------------------------------------------------------------

const type_& getPropType(const properties& p) {
  if (const PROP* x = p.get<PROP>()) return x->type_;
  return p.as<PROP_TUPLE>().type_;
}

properties setPropType(const properties& p, const type_& ty) {
  if (const PROP* x = p.get<PROP>()) return PROP{ty, x->constFlag};
  return PROP_TUPLE{ty, p.as<PROP_TUPLE>().tupleConst_};
}

std::optional<properties> propsAnd(const List<properties>& props) {
  if (props.empty() || !props.head().is<PROP>()) return std::nullopt;
  type_ ty = props.head().as<PROP>().type_;
  DAE::const_ c = props.head().as<PROP>().constFlag;
  for (const properties& p : props.tail()) {
    const PROP* x = p.get<PROP>();
    if (!x || !subtype2(x->type_, ty, true) || !subtype2(ty, x->type_, true)) return std::nullopt;
    ty = x->type_;
    c = constAnd(x->constFlag, c);
  }
  return properties(PROP{ty, c});
}

std::optional<properties> propTupleFirstProp(const properties& p) {
  const PROP_TUPLE* x = p.get<PROP_TUPLE>();
  if (!x) return std::nullopt;
  const T_TUPLE* t = x->type_.get<T_TUPLE>();
  const TUPLE_CONST* tc = x->tupleConst_.get<TUPLE_CONST>();
  if (!t || t->types.empty() || !tc || tc->tupleConstLst.empty()) return std::nullopt;
  const SINGLE_CONST* s = tc->tupleConstLst.head().get<SINGLE_CONST>();
  if (!s) return std::nullopt;
  return properties(PROP{t->types.head(), s->const__});
}

std::optional<List<properties>> propTuplePropList(const properties& p) {
  const PROP_TUPLE* x = p.get<PROP_TUPLE>();
  if (!x) return std::nullopt;
  const T_TUPLE* t = x->type_.get<T_TUPLE>();
  const TUPLE_CONST* tc = x->tupleConst_.get<TUPLE_CONST>();
  if (!t || !tc) return std::nullopt;
  return propTuplePropList2(t->types, tc->tupleConstLst);
}

std::optional<List<properties>> propTuplePropList2(const List<type_>& tys, const List<tupleConst>& consts) {
  List<properties>::Builder b;
  auto i = tys.begin();
  auto j = consts.begin();
  for (; i != tys.end() && j != consts.end(); ++i, ++j) {
    const SINGLE_CONST* s = j->get<SINGLE_CONST>();
    if (!s) return std::nullopt;
    b.push_back(PROP{*i, s->const__});
  }
  if (i != tys.end() || j != consts.end()) return std::nullopt;
  return b.finish();
}

// ---- texts --------------------------------------------------------------------------------

std::string unparseConst(DAE::const_ c) {
  switch (c) {
    case DAE::const_::C_CONST: return "constant";
    case DAE::const_::C_PARAM: return "parameter";
    case DAE::const_::C_VAR: return "";
    default: return "#UNKNOWN#";
  }
}

std::string printTupleConstStr(const tupleConst& tc) {
  if (const SINGLE_CONST* s = tc.get<SINGLE_CONST>()) return std::string(qorEnumName(s->const__));
  std::string r = "(";
  bool first = true;
  for (const tupleConst& x : tc.as<TUPLE_CONST>().tupleConstLst) {
    if (!first) r += ", ";
    first = false;
    r += printTupleConstStr(x);
  }
  return r + ")";
}

std::string printPropStr(const properties& p) {
  if (const PROP* x = p.get<PROP>())
    return "DAE.PROP(" + DAEDump::types_unparseType(x->type_) + ", " + std::string(qorEnumName(x->constFlag)) + ")";
  const PROP_TUPLE& t = p.as<PROP_TUPLE>();
  return "DAE.PROP_TUPLE(" + DAEDump::types_unparseType(t.type_) + ", " + printTupleConstStr(t.tupleConst_) + ")";
}

std::string unparseEqMod(const eqMod& m) {
  if (const TYPED* t = m.get<TYPED>()) return DAEDump::printExpStr(t->modifierAsExp);
  return Dump::printExpStr(m.as<UNTYPED>().exp_);
}

std::string unparseOptionEqMod(const std::optional<eqMod>& m) { return m ? unparseEqMod(*m) : "NONE()"; }

std::string printCodeTypeStr(codeType c) {
  switch (c) {
    case codeType::C_EXPRESSION: return "Osmarion.Code.Expression";
    case codeType::C_TYPENAME: return "Osmarion.Code.TypeName";
    case codeType::C_VARIABLENAME: return "Osmarion.Code.VariableName";
    default: return "Osmarion.Code.VariableNames";
  }
}

namespace {
std::string pathText(const Absyn::path& p) {
  std::string buf;
  return Dump::pathString2(buf, '.', p);
}
std::string varNames(const List<var>& vars) {
  std::string r;
  bool first = true;
  for (const var& v : vars) {
    if (!first) r += ", ";
    first = false;
    r += v.name;
  }
  return r;
}
}  // namespace

std::pair<std::string, std::string> printConnectorTypeStr(const type_& ty) {
  if (const T_COMPLEX* c = complexWith(ty, ClassInf::state::index_of<ClassInf::CONNECTOR>)) {
    const ClassInf::CONNECTOR& s = c->complexClassType.as<ClassInf::CONNECTOR>();
    return {(s.isExpandable ? "/* expandable */ " : "") + pathText(s.path), "{" + varNames(c->varLst) + "}"};
  }
  if (const T_SUBTYPE_BASIC* b = ty.get<T_SUBTYPE_BASIC>(); b && b->complexClassType.is<ClassInf::CONNECTOR>()) {
    const ClassInf::CONNECTOR& s = b->complexClassType.as<ClassInf::CONNECTOR>();
    return {(s.isExpandable ? "/* expandable */ " : "") + pathText(s.path),
            "{" + varNames(b->varLst) + "} subtype of: " + DAEDump::types_unparseType(b->complexType) +
                DAEDump::printTypeSourceStr(ExpressionUtil::getTypeSource(b->complexType))};
  }
  return {"", DAEDump::types_unparseType(ty)};
}

std::string getTypeName(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return "Integer";
    case type_::index_of<T_REAL>: return "Real";
    case type_::index_of<T_STRING>: return "String";
    case type_::index_of<T_BOOL>: return "Boolean";
    case type_::index_of<T_TERNARY>: return "__Vantrel_Ternary";
    case type_::index_of<T_CLOCK>: return "Clock";
    case type_::index_of<T_COMPLEX>: return pathText(statePath(ty.as<T_COMPLEX>().complexClassType));
    case type_::index_of<T_SUBTYPE_BASIC>: return pathText(statePath(ty.as<T_SUBTYPE_BASIC>().complexClassType));
    case type_::index_of<T_ARRAY>: {
      auto [el, dims] = ExpressionUtil::flattenArrayType(ty);
      std::string r = getTypeName(el) + "[";
      bool first = true;
      for (const dimension& d : dims) {
        if (!first) r += ", ";
        first = false;
        r += Numbers::intString(dimensionSize(d));
      }
      return r + "]";
    }
    default: return "Not nameable type or no type";
  }
}

std::optional<bool> getFixedVarAttribute(const type_& ty) {
  const type_* t = &ty;
  while (const T_ARRAY* a = t->get<T_ARRAY>()) t = &a->ty;
  const List<var>* vars = nullptr;
  if (const T_INTEGER* x = t->get<T_INTEGER>()) vars = &x->varLst;
  if (const T_REAL* x = t->get<T_REAL>()) vars = &x->varLst;
  if (const T_BOOL* x = t->get<T_BOOL>()) vars = &x->varLst;
  if (const T_TERNARY* x = t->get<T_TERNARY>()) vars = &x->varLst;
  if (!vars) return std::nullopt;
  for (const var& v : *vars) {
    if (v.name != "fixed") continue;
    if (const VALBOUND* b = v.binding.get<VALBOUND>()) {
      if (const Values::BOOL* x = b->valBound.get<Values::BOOL>()) return x->boolean;
    } else if (const EQBOUND* b = v.binding.get<EQBOUND>()) {
      if (b->evaluatedExp && b->evaluatedExp->is<Values::BOOL>()) return b->evaluatedExp->as<Values::BOOL>().boolean;
      if (const BCONST* x = b->exp_.get<BCONST>()) return x->bool_;
    }
  }
  return std::nullopt;
}

bool getFixedVarAttributeParameterOrConstant(const type_& ty) {
  std::optional<bool> f = getFixedVarAttribute(ty);
  return f ? *f : true;
}

}  // namespace types

}  // namespace Expression
