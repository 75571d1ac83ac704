// Module Expression: constant values as expressions and types, default values
// of types, bindings, record variables, type sources and enumeration types.

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"
#include "Util/MDebug.h"
#include "Util/Numbers.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {

[[noreturn]] void internalError(const std::string& function, const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, detail});
}

std::string pathText(const Absyn::path& p) {
  std::string buf;
  return Dump::pathString2(buf, '.', p);
}

}  // namespace

exp valueExp(const Values::value& v) {
  if (std::optional<exp> e = valueExpFail(v)) return *e;
  internalError("Expression.valueExp", "Failed to convert value: " + Dump::valString(2, v) + " ");
}

std::optional<exp> valueExpFail(const Values::value& v) {
  using namespace Values;
  switch (v.index()) {
    case value::index_of<INTEGER>: return exp(ICONST{v.as<INTEGER>().integer});
    case value::index_of<REAL>: return exp(RCONST{v.as<REAL>().real});
    case value::index_of<STRING>: return exp(SCONST{v.as<STRING>().string});
    case value::index_of<BOOL>: return exp(BCONST{v.as<BOOL>().boolean});
    case value::index_of<TERNARY>: return exp(TCONST{v.as<TERNARY>().ternary});
    case value::index_of<Values::ENUM_LITERAL>: {
      const Values::ENUM_LITERAL& l = v.as<Values::ENUM_LITERAL>();
      return exp(DAE::ENUM_LITERAL{l.name, l.index});
    }
    case value::index_of<Values::ARRAY>: {
      const Values::ARRAY& a = v.as<Values::ARRAY>();
      return valueExpArray(a.valueLst, a.dimLst);
    }
    case value::index_of<Values::TUPLE>: {
      List<exp>::Builder b;
      for (const value& x : v.as<Values::TUPLE>().valueLst) {
        std::optional<exp> e = valueExpFail(x);
        if (!e) return std::nullopt;
        b.push_back(*e);
      }
      return exp(DAE::TUPLE{b.finish()});
    }
    case value::index_of<Values::RECORD>: {
      const Values::RECORD& r = v.as<Values::RECORD>();
      std::size_t nNames = r.comp.size(), nValues = r.orderd.size();
      if (nNames != nValues) {
        std::string names, values;
        for (const std::string& n : r.comp) names += (names.empty() ? "" : ", ") + n;
        bool first = true;
        for (const value& x : r.orderd) {
          values += (first ? "" : ", ") + Dump::valString(2, x);
          first = false;
        }
        internalError("Expression.valueExpFail", "Malformed record with mismatched number of members (" +
                                                     std::to_string(nNames) + ") and values (" +
                                                     std::to_string(nValues) + "): " + pathText(r.record_) + "(" +
                                                     names + ") vs (" + values + ")");
      }
      List<exp>::Builder es;
      List<var>::Builder vars;
      auto name = r.comp.begin();
      for (const value& x : r.orderd) {
        std::optional<exp> e = valueExpFail(x);
        if (!e) return std::nullopt;
        vars.push_back(ExpressionUtil::makeVar(*name++, ExpressionUtil::typeof(*e)));
        es.push_back(*e);
      }
      type_ ty = T_COMPLEX{ClassInf::RECORD{r.record_}, vars.finish(), std::nullopt, {}};
      return exp(DAE::RECORD{r.record_, es.finish(), r.comp, ty});
    }
    case value::index_of<Values::CODE>: return std::nullopt;
    case value::index_of<Values::EMPTY>: {
      const Values::EMPTY& m = v.as<Values::EMPTY>();
      type_ t = ExpressionUtil::simplifyType(types::typeOfValue(m.ty));
      return exp(DAE::EMPTY{m.scope, CREF_IDENT{m.name, t, {}}, t, m.tyStr});
    }
    default: return exp(DAE::TUPLE{{}});
  }
}

exp valueExpArray(const List<Values::value>& vals, const List<std::int64_t>& dims) {
  if (vals.empty()) {
    dimensions::Builder ds;
    for (std::int64_t d : dims) ds.push_back(ExpressionUtil::intDimension(d));
    return DAE::ARRAY{ExpressionUtil::createArrayType({}, ExpressionUtil::plainUnknown(), ds.finish()), {}};
  }
  if (dims.empty()) internalError("Expression.valueExpArray", "Out of dimensions.");
  const Values::ARRAY* first = vals.head().get<Values::ARRAY>();
  std::int64_t d = dims.head();
  if (first && !first->valueLst.empty() && !first->valueLst.head().is<Values::ARRAY>()) {
    List<exp>::Builder rowB;
    for (const Values::value& x : first->valueLst) rowB.push_back(valueExp(x));
    List<exp> row = rowB.finish();
    if (vals.tail().empty()) {
      if (d != 1)
        internalError("Expression.valueExpArray", "Expected first dimension to be 1:: " + Numbers::intString(d));
      type_ el = ExpressionUtil::simplifyType(ExpressionUtil::typeof(row.head()));
      std::int64_t n = static_cast<std::int64_t>(row.size());
      type_ ty = T_ARRAY{T_ARRAY{el, DIM_INTEGER{n}, {}}, DIM_INTEGER{1}, {}};
      return MATRIX{ty, 1, List<List<exp>>{row}};
    }
    exp r = valueExpArray(vals.tail(), cons(static_cast<std::int64_t>(static_cast<std::uint64_t>(d) - 1), dims.tail()));
    if (const MATRIX* m = r.get<MATRIX>()) {
      if (const T_ARRAY* t = m->ty.get<T_ARRAY>())
        return MATRIX{T_ARRAY{t->ty, DIM_INTEGER{d}, t->source}, d, cons(row, m->matrix)};
    } else if (const DAE::ARRAY* a = r.get<DAE::ARRAY>()) {
      if (const T_ARRAY* t = a->ty.get<T_ARRAY>())
        return DAE::ARRAY{T_ARRAY{t->ty, DIM_INTEGER{d}, t->source}, cons(exp(DAE::ARRAY{t->ty, row}), a->array)};
    }
    internalError("Expression.valueExpArray", "Unexpected result from valueExpArray: " + DAEDump::printExpStr(r));
  }
  List<exp>::Builder b;
  for (const Values::value& x : vals) b.push_back(valueExp(x));
  List<exp> elems = b.finish();
  type_ el = ExpressionUtil::simplifyType(ExpressionUtil::typeof(elems.head()));
  return DAE::ARRAY{T_ARRAY{el, DIM_INTEGER{d}, {}}, elems};
}

namespace types {

type_ typeOfValue(const Values::value& v) {
  using namespace Values;
  switch (v.index()) {
    case value::index_of<INTEGER>: return ExpressionUtil::plainInteger();
    case value::index_of<REAL>: return ExpressionUtil::plainReal();
    case value::index_of<STRING>: return ExpressionUtil::plainString();
    case value::index_of<BOOL>: return ExpressionUtil::plainBool();
    case value::index_of<TERNARY>: return ExpressionUtil::plainTernary();
    case value::index_of<Values::ENUM_LITERAL>: {
      const Values::ENUM_LITERAL& l = v.as<Values::ENUM_LITERAL>();
      std::optional<Absyn::path> p = AbsynUtil::pathStripLast(l.name);
      if (!p) internalError("Expression.types__typeOfValue", "Invalid enumeration literal.");
      T_ENUMERATION e;
      e.index = l.index;
      e.path = *p;
      return e;
    }
    case value::index_of<Values::ARRAY>: {
      const Values::ARRAY& a = v.as<Values::ARRAY>();
      if (a.valueLst.empty()) return T_ARRAY{ExpressionUtil::plainUnknown(), DIM_INTEGER{0}, {}};
      return T_ARRAY{typeOfValue(a.valueLst.head()), DIM_INTEGER{static_cast<std::int64_t>(a.valueLst.size())}, {}};
    }
    case value::index_of<Values::TUPLE>: {
      List<type_>::Builder b;
      for (const value& x : v.as<Values::TUPLE>().valueLst) b.push_back(typeOfValue(x));
      return T_TUPLE{b.finish(), {}};
    }
    case value::index_of<Values::RECORD>: {
      const Values::RECORD& r = v.as<Values::RECORD>();
      return T_COMPLEX{ClassInf::RECORD{r.record_}, valuesToVars(r.orderd, r.comp), std::nullopt, {r.record_}};
    }
    case value::index_of<Values::CODE>: {
      const Absyn::codeNode& c = v.as<Values::CODE>().A;
      if (c.is<Absyn::C_TYPENAME>()) return T_CODE{codeType::C_TYPENAME, {}};
      if (c.is<Absyn::C_VARIABLENAME>()) return T_CODE{codeType::C_VARIABLENAME, {}};
      if (c.is<Absyn::C_EXPRESSION>()) return T_CODE{codeType::C_EXPRESSION, {}};
      internalError("Expression.types__typeOfValue", "Unexpected code data.");
    }
    case value::index_of<Values::EMPTY>: return typeOfValue(v.as<Values::EMPTY>().ty);
    default: return ExpressionUtil::plainNoretcall();
  }
}

List<var> valuesToVars(const List<Values::value>& vals, const List<std::string>& names) {
  List<var>::Builder b;
  auto n = names.begin();
  auto x = vals.begin();
  for (; x != vals.end() && n != names.end(); ++x, ++n) {
    var v = ExpressionUtil::makeVar(*n, typeOfValue(*x));
    b.push_back(v);
  }
  if (x != vals.end() || n != names.end()) {
    MDebug::fprint(Flags::FAILTRACE, Lazy<std::string>::ready("-values_to_vars failed\n"));
    fail("-values_to_vars failed\n");
  }
  return b.finish();
}

// ---- default values ------------------------------------------------------------------

std::optional<Values::value> typeToValue(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return Values::value(Values::INTEGER{0});
    case type_::index_of<T_REAL>: return Values::value(Values::REAL{0.0});
    case type_::index_of<T_STRING>: return Values::value(Values::STRING{"<EMPTY>"});
    case type_::index_of<T_BOOL>: return Values::value(Values::BOOL{false});
    case type_::index_of<T_TERNARY>: return Values::value(Values::TERNARY{std::nullopt});
    case type_::index_of<T_ENUMERATION>: {
      const T_ENUMERATION& e = ty.as<T_ENUMERATION>();
      return Values::value(Values::ENUM_LITERAL{e.path, optInteger(e.index)});
    }
    case type_::index_of<T_ARRAY>: {
      const T_ARRAY& a = ty.as<T_ARRAY>();
      std::optional<Values::value> el = typeToValue(a.ty);
      if (!el) return std::nullopt;
      std::int64_t n;
      switch (a.dim.index()) {
        case dimension::index_of<DIM_INTEGER>: n = a.dim.as<DIM_INTEGER>().integer; break;
        case dimension::index_of<DIM_BOOLEAN>: n = 2; break;
        case dimension::index_of<DIM_TERNARY>: n = 3; break;
        case dimension::index_of<DIM_ENUM>: n = a.dim.as<DIM_ENUM>().size; break;
        default: return std::nullopt;
      }
      if (n < 0) throw InvalidArgument("ListZo.make");
      ExpressionLimits::checkArraySize(n, "Expression.types__typeToValue");
      List<Values::value>::Builder b;
      for (std::int64_t i = 0; i < n; ++i) b.push_back(*el);
      return Values::value(Values::ARRAY{b.finish(), {n}});
    }
    case type_::index_of<T_COMPLEX>: {
      const T_COMPLEX& c = ty.as<T_COMPLEX>();
      auto vv = varsToValues(c.varLst);
      if (!vv) return std::nullopt;
      const Absyn::path& p = c.complexClassType.visit([](const auto& s) -> const Absyn::path& { return s.path; });
      return Values::value(Values::RECORD{p, vv->first, vv->second});
    }
    case type_::index_of<T_SUBTYPE_BASIC>: return typeToValue(ty.as<T_SUBTYPE_BASIC>().complexType);
    case type_::index_of<T_TUPLE>: {
      List<Values::value>::Builder b;
      for (const type_& t : ty.as<T_TUPLE>().types) {
        std::optional<Values::value> v = typeToValue(t);
        if (!v) return std::nullopt;
        b.push_back(*v);
      }
      return Values::value(Values::TUPLE{b.finish()});
    }
    default: return std::nullopt;
  }
}

std::optional<std::pair<List<Values::value>, List<std::string>>> varsToValues(const List<var>& vars) {
  List<Values::value>::Builder vals;
  List<std::string>::Builder names;
  for (const var& v : vars) {
    std::optional<Values::value> x = typeToValue(v.ty);
    if (!x) return std::nullopt;
    vals.push_back(*x);
    names.push_back(v.name);
  }
  return std::pair{vals.finish(), names.finish()};
}

// ---- bindings ----------------------------------------------------------------------------

bool hasBinding(const var& v) { return !v.binding.is<UNBOUND>(); }

bool allHaveBindings(const List<var>& vars) {
  for (const var& v : vars)
    if (!hasBinding(v)) return false;
  return true;
}

std::optional<exp> bindingExp(const binding& b) {
  if (const VALBOUND* v = b.get<VALBOUND>()) return valueExpFail(v->valBound);
  if (const EQBOUND* e = b.get<EQBOUND>()) {
    if (e->evaluatedExp)
      if (std::optional<exp> x = valueExpFail(*e->evaluatedExp)) return x;
    return e->exp_;
  }
  return std::nullopt;
}

exp getBindingExp(const Absyn::path& recordPath, const var& v) {
  if (const EQBOUND* e = v.binding.get<EQBOUND>()) return e->exp_;
  if (const VALBOUND* b = v.binding.get<VALBOUND>()) return valueExp(b->valBound);
  ErrorUtil::addCompilerWarning("Record '" + pathText(recordPath) + "' member '" + v.name +
                                "' has no default value and is not modifiable by a constructor function.");
  return ICONST{0};
}

funcArg clearDefaultBinding(const funcArg& a) {
  funcArg r = a;
  r.defaultBinding.reset();
  return r;
}

std::string polymorphicBindingStr(const std::pair<std::string, List<type_>>& binding) {
  std::string r = "    " + binding.first + ":\n";
  bool first = true;
  for (const type_& t : binding.second) {
    if (!first) r += "\n";
    first = false;
    r += "      " + DAEDump::types_unparseType(t);
  }
  return r;
}

// ---- variables --------------------------------------------------------------------------------

var setVarDefaultInput(const var& v) {
  var r = v;
  r.attributes.connectorType = SCode::connectorType::POTENTIAL;
  r.attributes.variability = Absyn::variability::VAR;
  r.attributes.direction = INPUT{std::nullopt};
  r.attributes.innerOuter = Absyn::innerOuter::NOT_INNER_OUTER;
  r.attributes.visibility = SCode::visibility::PUBLIC;
  return r;
}

var setVarProtected(const var& v) {
  var r = v;
  r.attributes.visibility = SCode::visibility::PROTECTED;
  return r;
}

List<var> getInputVars(const List<var>& vars) {
  List<var>::Builder b;
  for (const var& v : vars)
    if (isInputVar(v)) b.push_back(v);
  return b.finish();
}

List<var> getOutputVars(const List<var>& vars) {
  List<var>::Builder b;
  for (const var& v : vars)
    if (isOutputVar(v)) b.push_back(v);
  return b.finish();
}

List<var> getConnectorVars(const type_& ty) {
  const T_COMPLEX* c = ty.get<T_COMPLEX>();
  if (c && c->complexClassType.is<ClassInf::CONNECTOR>()) return c->varLst;
  return {};
}

std::pair<type_, bool> setIsFunctionPointer(const std::pair<type_, bool>& arg) {
  const T_FUNCTION* f = arg.first.get<T_FUNCTION>();
  if (!f || f->funcType.attr.isFunctionPointer) return arg;
  T_FUNCTION g = *f;
  g.funcType.attr.isFunctionPointer = true;
  return {type_(g), true};
}

bool allowedInRecord(const type_& ty) {
  type_ el = arrayElementType(ty);
  return expTypeSimple(el) || isRecord(el) || el.is<T_SUBTYPE_BASIC>();
}

List<var> filterRecordComponents(const List<var>& vars, const Absyn::info& info) {
  List<var>::Builder b;
  for (const var& v : vars) {
    if (allowedInRecord(v.ty)) {
      b.push_back(v);
      continue;
    }
    std::string text = DAEDump::types_unparseType(v.ty) + " " + v.name;
    ErrorUtil::addSourceMessage(Error::MSG_549, List<std::string>{text}, info);
  }
  return b.finish();
}

// ---- type sources ----------------------------------------------------------------------------

type_ setTypeSource(const type_& ty, const typeSource& src) {
  // A clock type takes the source like every other type (rather than
  // keeping its old one with a line on standard output).
  if (const T_FUNCTION* f = ty.get<T_FUNCTION>()) {
    T_FUNCTION g = *f;
    g.funcType.source = src;
    return g;
  }
  return ty.visit([&](const auto& c) -> type_ {
    auto copy = c;
    if constexpr (requires { copy.source; }) copy.source = src;
    return copy;
  });
}

typeSource mkTypeSource(const std::optional<Absyn::path>& p) {
  if (p) return {*p};
  return {};
}

std::optional<Absyn::path> getClassnameOpt(const type_& ty) {
  const typeSource& src = ExpressionUtil::getTypeSource(ty);
  if (src.empty() || !src.tail().empty()) return std::nullopt;
  return src.head();
}

// ---- attribute variables ------------------------------------------------------------------

std::pair<type_, List<var>> stripTypeVars(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return {T_INTEGER{{}, ty.as<T_INTEGER>().source}, ty.as<T_INTEGER>().varLst};
    case type_::index_of<T_REAL>: return {T_REAL{{}, ty.as<T_REAL>().source}, ty.as<T_REAL>().varLst};
    case type_::index_of<T_STRING>: return {T_STRING{{}, ty.as<T_STRING>().source}, ty.as<T_STRING>().varLst};
    case type_::index_of<T_BOOL>: return {T_BOOL{{}, ty.as<T_BOOL>().source}, ty.as<T_BOOL>().varLst};
    case type_::index_of<T_TERNARY>: return {T_TERNARY{{}, ty.as<T_TERNARY>().source}, ty.as<T_TERNARY>().varLst};
    case type_::index_of<T_ARRAY>: {
      const T_ARRAY& a = ty.as<T_ARRAY>();
      auto [el, vars] = stripTypeVars(a.ty);
      return {T_ARRAY{el, a.dim, a.source}, vars};
    }
    case type_::index_of<T_SUBTYPE_BASIC>: {
      T_SUBTYPE_BASIC s = ty.as<T_SUBTYPE_BASIC>();
      auto [el, vars] = stripTypeVars(s.complexType);
      s.complexType = el;
      return {type_(s), vars};
    }
    default: return {ty, {}};
  }
}

std::optional<type_> setTypeVars(const type_& ty, const List<var>& vars) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return type_(T_INTEGER{vars, ty.as<T_INTEGER>().source});
    case type_::index_of<T_REAL>: return type_(T_REAL{vars, ty.as<T_REAL>().source});
    case type_::index_of<T_STRING>: return type_(T_STRING{vars, ty.as<T_STRING>().source});
    case type_::index_of<T_BOOL>: return type_(T_BOOL{vars, ty.as<T_BOOL>().source});
    case type_::index_of<T_TERNARY>: return type_(T_TERNARY{vars, ty.as<T_TERNARY>().source});
    case type_::index_of<T_CLOCK>: return type_(T_CLOCK{vars, ty.as<T_CLOCK>().source});
    case type_::index_of<T_ENUMERATION>: {
      T_ENUMERATION e = ty.as<T_ENUMERATION>();
      e.attributeLst = vars;
      return type_(e);
    }
    case type_::index_of<T_ARRAY>: {
      const T_ARRAY& a = ty.as<T_ARRAY>();
      std::optional<type_> el = setTypeVars(a.ty, vars);
      if (!el) return std::nullopt;
      return type_(T_ARRAY{*el, a.dim, a.source});
    }
    case type_::index_of<T_SUBTYPE_BASIC>: {
      T_SUBTYPE_BASIC s = ty.as<T_SUBTYPE_BASIC>();
      std::optional<type_> el = setTypeVars(s.complexType, vars);
      if (!el) return std::nullopt;
      s.complexType = *el;
      return type_(s);
    }
    default: return std::nullopt;
  }
}

std::string unparseTypeNoAttr(const type_& ty) { return DAEDump::types_unparseType(stripTypeVars(ty).first); }

// ---- enumerations ---------------------------------------------------------------------------

std::optional<type_> makeEnumerationType(const Absyn::path& classPath, const type_& ty) {
  const type_* t = &ty;
  while (const T_ARRAY* a = t->get<T_ARRAY>()) t = &a->ty;
  const T_ENUMERATION* e = t->get<T_ENUMERATION>();
  if (!e || e->index) {
    MDebug::fprintln(Flags::FAILTRACE, Lazy<std::string>([&] {
                       return "- Types.makeEnumerationType failed on " + DAEDump::types_unparseType(ty);
                     }));
    return std::nullopt;
  }
  List<var> literals = makeEnumerationType1(e->path, e->literalVarLst, e->names, 1);
  List<std::string>::Builder names;
  for (const var& v : literals) names.push_back(v.name);
  List<var> attributes = makeEnumerationType1(e->path, e->attributeLst, names.finish(), 1);
  T_ENUMERATION r;
  r.path = e->path;
  r.names = e->names;
  r.literalVarLst = literals;
  r.attributeLst = attributes;
  r.source = {classPath};
  return type_(r);
}

List<var> makeEnumerationType1(const Absyn::path& path, const List<var>& vars, const List<std::string>& names,
                               std::int64_t first) {
  List<var>::Builder b;
  std::int64_t i = first;
  for (const var& v : vars) {
    var r = v;
    T_ENUMERATION t;
    t.index = i++;
    t.path = path;
    t.names = names;
    t.source = {path};
    r.ty = t;
    b.push_back(r);
  }
  return b.finish();
}

std::int64_t optInteger(const std::optional<std::int64_t>& i) { return i ? *i : -1; }

}  // namespace types

}  // namespace Expression
