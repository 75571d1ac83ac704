#include "Front/ValuesUtil.h"

#include <cmath>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/Dump.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/OBuiltin.h"

namespace ValuesUtil {

using namespace Values;

namespace {

using Builder = valueList::Builder;

std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t wrapSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
// Truncating quotient; b = -1 negates with wrap-around. b must not be 0.
std::int64_t intDiv(std::int64_t a, std::int64_t b) {
  if (b == -1) return wrapSub(0, a);
  return a / b;
}

const std::int64_t* asInt(const value& v) {
  const INTEGER* i = v.get<INTEGER>();
  return i ? &i->integer : nullptr;
}
const double* asReal(const value& v) {
  const REAL* r = v.get<REAL>();
  return r ? &r->real : nullptr;
}
std::optional<double> numberAsReal(const value& v) {
  if (const std::int64_t* i = asInt(v)) return static_cast<double>(*i);
  if (const double* r = asReal(v)) return *r;
  return std::nullopt;
}

value arrayOf(valueList elems, List<std::int64_t> dims) { return ARRAY{std::move(elems), std::move(dims)}; }

[[noreturn]] void internalError(const std::string& function, const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, detail});
}

}  // namespace

// ---- construction ----------------------------------------------------------------

value makeArray(const valueList& vals) {
  std::int64_t n = static_cast<std::int64_t>(vals.size());
  if (!vals.empty())
    if (const ARRAY* a = vals.head().get<ARRAY>()) return arrayOf(vals, cons(n, a->dimLst));
  return arrayOf(vals, {n});
}
value makeReal(double r) { return REAL{r}; }
value makeRealArray(const List<double>& rs) {
  Builder b;
  for (double r : rs) b.push_back(REAL{r});
  return makeArray(b.finish());
}
value makeRealMatrix(const List<List<double>>& rows) {
  Builder b;
  for (const List<double>& row : rows) b.push_back(makeRealArray(row));
  return makeArray(b.finish());
}
value makeString(const std::string& s) { return STRING{s}; }
value makeInteger(std::int64_t i) { return INTEGER{i}; }
value makeIntArray(const List<std::int64_t>& is) {
  Builder b;
  for (std::int64_t i : is) b.push_back(INTEGER{i});
  return makeArray(b.finish());
}
value intlistToValue(const List<std::int64_t>& is) {
  Builder b;
  for (std::int64_t i : is) b.push_back(INTEGER{i});
  return arrayOf(b.finish(), {static_cast<std::int64_t>(is.size())});
}

// ---- access ------------------------------------------------------------------------

std::optional<std::int64_t> valueInteger(const value& v) {
  switch (v.index()) {
    case value::index_of<INTEGER>: return v.as<INTEGER>().integer;
    case value::index_of<BOOL>: return v.as<BOOL>().boolean ? 1 : 0;
    case value::index_of<ENUM_LITERAL>: return v.as<ENUM_LITERAL>().index;
    default: return std::nullopt;
  }
}

std::optional<double> valueReal(const value& v) { return numberAsReal(v); }

std::optional<bool> valueBool(const value& v) {
  if (const BOOL* b = v.get<BOOL>()) return b->boolean;
  if (const EMPTY* e = v.get<EMPTY>()) return valueBool(e->ty);
  return std::nullopt;
}

bool isZero(const value& v) {
  if (const std::int64_t* i = asInt(v)) return *i == 0;
  if (const double* r = asReal(v)) return *r == 0.0;
  return false;
}

bool isArray(const value& v) { return v.is<ARRAY>(); }

std::optional<value> arrayScalar(const value& v) {
  const ARRAY* a = v.get<ARRAY>();
  if (a && !a->valueLst.empty() && a->valueLst.tail().empty()) return a->valueLst.head();
  return std::nullopt;
}

List<std::int64_t> valueDimensions(const value& v) {
  if (const ARRAY* a = v.get<ARRAY>()) return a->dimLst;
  return {};
}

namespace {
const value& nth(const valueList& l, std::int64_t n) {
  if (n < 1) fail();
  std::int64_t i = 1;
  for (const value& x : l)
    if (i++ == n) return x;
  fail();
}
}  // namespace

std::optional<value> nthArrayelt(const value& v, std::int64_t n) {
  const ARRAY* a = v.get<ARRAY>();
  if (!a) return std::nullopt;
  return nth(a->valueLst, n);
}

std::optional<valueList> arrayValues_opt(const value& v) {
  if (const ARRAY* a = v.get<ARRAY>()) return a->valueLst;
  return std::nullopt;
}
valueList arrayValues(const value& v) {
  if (const ARRAY* a = v.get<ARRAY>()) return a->valueLst;
  internalError("ValuesUtil.arrayValues", "Expected array: " + Dump::valString(1, v));
}
std::optional<valueList> tupleValues_opt(const value& v) {
  if (const TUPLE* t = v.get<TUPLE>()) return t->valueLst;
  return std::nullopt;
}
valueList tupleValues(const value& v) {
  if (const TUPLE* t = v.get<TUPLE>()) return t->valueLst;
  internalError("ValuesUtil.tupleValues", "Expected tuple: " + Dump::valString(1, v));
}

List<double> valueReals(const valueList& vals) {
  List<double>::Builder b;
  for (const value& v : vals)
    if (std::optional<double> r = numberAsReal(v)) b.push_back(*r);
  return b.finish();
}
List<bool> valueBools(const valueList& vals) {
  List<bool>::Builder b;
  for (const value& v : vals)
    if (const BOOL* x = v.get<BOOL>()) b.push_back(x->boolean);
  return b.finish();
}
std::optional<List<double>> arrayValueReals(const value& v) {
  if (const ARRAY* a = v.get<ARRAY>()) return valueReals(a->valueLst);
  return std::nullopt;
}
std::optional<List<bool>> arrayValueBools(const value& v) {
  if (const ARRAY* a = v.get<ARRAY>()) return valueBools(a->valueLst);
  return std::nullopt;
}
std::optional<List<std::int64_t>> arrayValueInts(const value& v) {
  const ARRAY* a = v.get<ARRAY>();
  if (!a) return std::nullopt;
  List<std::int64_t>::Builder b;
  for (const value& x : a->valueLst) {
    std::optional<std::int64_t> i = valueInteger(x);
    if (!i) return std::nullopt;
    b.push_back(*i);
  }
  return b.finish();
}

std::optional<List<List<double>>> matrixValueReals(const value& v) {
  const ARRAY* a = v.get<ARRAY>();
  if (!a) return std::nullopt;
  List<List<double>>::Builder b;
  bool allRows = true;
  for (const value& x : a->valueLst)
    if (!x.is<ARRAY>()) allRows = false;
  if (allRows) {
    for (const value& x : a->valueLst) b.push_back(valueReals(x.as<ARRAY>().valueLst));
  } else {
    for (double r : valueReals(a->valueLst)) b.push_back(List<double>{r});
  }
  return b.finish();
}

std::optional<value> containsEmpty(const valueList& vals) {
  for (const value& v : vals) {
    switch (v.index()) {
      case value::index_of<EMPTY>: return v;
      case value::index_of<ARRAY>:
        if (auto r = containsEmpty(v.as<ARRAY>().valueLst)) return r;
        break;
      case value::index_of<TUPLE>:
        if (auto r = containsEmpty(v.as<TUPLE>().valueLst)) return r;
        break;
      case value::index_of<RECORD>:
        if (auto r = containsEmpty(v.as<RECORD>().orderd)) return r;
        break;
      default: break;
    }
  }
  return std::nullopt;
}

// ---- conversion ----------------------------------------------------------------------

std::optional<value> expValue(const DAE::exp& e) {
  switch (e.index()) {
    case DAE::exp::index_of<DAE::ICONST>: return value(INTEGER{e.as<DAE::ICONST>().integer});
    case DAE::exp::index_of<DAE::RCONST>: return value(REAL{e.as<DAE::RCONST>().real});
    case DAE::exp::index_of<DAE::SCONST>: return value(STRING{e.as<DAE::SCONST>().string});
    case DAE::exp::index_of<DAE::BCONST>: return value(BOOL{e.as<DAE::BCONST>().bool_});
    case DAE::exp::index_of<DAE::TCONST>: return value(TERNARY{e.as<DAE::TCONST>().ternaryValue});
    default: return std::nullopt;
  }
}

std::optional<valueList> expValueList(const List<DAE::exp>& es) {
  Builder b;
  for (const DAE::exp& e : es) {
    std::optional<value> v = expValue(e);
    if (!v) return std::nullopt;
    b.push_back(std::move(*v));
  }
  return b.finish();
}

std::optional<valueList> typeConvert(const DAE::type_& from, const DAE::type_& to, const valueList& vals) {
  bool intToReal = from.is<DAE::T_INTEGER>() && to.is<DAE::T_REAL>();
  bool realToInt = from.is<DAE::T_REAL>() && to.is<DAE::T_INTEGER>();
  Builder b;
  for (const value& v : vals) {
    if (const ARRAY* a = v.get<ARRAY>()) {
      std::optional<valueList> inner = typeConvert(from, to, a->valueLst);
      if (!inner) return std::nullopt;
      b.push_back(arrayOf(std::move(*inner), a->dimLst));
    } else if (const std::int64_t* i = asInt(v); i && intToReal) {
      b.push_back(REAL{static_cast<double>(*i)});
    } else if (const double* r = asReal(v); r && realToInt) {
      // Truncation toward zero; no value for NaN, infinities and reals
      // outside the Integer range.
      if (!(*r > -9223372036854775809.0 && *r < 9223372036854775808.0)) return std::nullopt;
      b.push_back(INTEGER{static_cast<std::int64_t>(*r)});
    } else {
      return std::nullopt;
    }
  }
  return b.finish();
}

std::optional<value> applySubs(const valueList& subs, const value& v) {
  if (subs.empty()) return v;
  const ARRAY* a = v.get<ARRAY>();
  if (!a) return std::nullopt;
  Builder conv;
  for (const value& x : a->valueLst) {
    std::optional<value> r = applySubs(subs.tail(), x);
    if (!r) return std::nullopt;
    conv.push_back(std::move(*r));
  }
  valueList elems = conv.finish();
  const value& s = subs.head();
  if (const std::int64_t* i = asInt(s)) return nth(elems, *i);
  if (const ARRAY* idx = s.get<ARRAY>()) {
    Builder sel;
    std::int64_t m = 0;
    for (const value& e : idx->valueLst) {
      const std::int64_t* i = asInt(e);
      if (!i) return std::nullopt;
      sel.push_back(nth(elems, *i));
      ++m;
    }
    valueList picked = sel.finish();
    if (m == 1) return picked.head();
    if (m > 1) return arrayOf(picked, {m});
    for (std::int64_t d : idx->dimLst)
      if (d == 0) return s;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<valueList> matrixStripFirstColumn(const valueList& rows) {
  Builder column, rest;
  std::int64_t n = 0;
  for (const value& row : rows) {
    const ARRAY* a = row.get<ARRAY>();
    if (!a || a->valueLst.empty() || a->dimLst.empty() || !a->dimLst.tail().empty()) return std::nullopt;
    column.push_back(a->valueLst.head());
    rest.push_back(arrayOf(a->valueLst.tail(), {a->dimLst.head() - 1}));
    ++n;
  }
  return cons(arrayOf(column.finish(), {n}), rest.finish());
}

value reverseMatrix(const value& v) {
  const ARRAY* a = v.get<ARRAY>();
  if (!a) return v;
  valueList r;
  for (const value& x : a->valueLst) r = cons(reverseMatrix(x), std::move(r));
  return arrayOf(std::move(r), a->dimLst);
}

std::optional<value> fillValueArray(const DAE::type_& ty, const value& v) {
  const DAE::T_ARRAY* a = ty.get<DAE::T_ARRAY>();
  if (!a) return v;
  std::int64_t n;
  switch (a->dim.index()) {
    case DAE::dimension::index_of<DAE::DIM_INTEGER>: n = a->dim.as<DAE::DIM_INTEGER>().integer; break;
    case DAE::dimension::index_of<DAE::DIM_ENUM>:
      n = static_cast<std::int64_t>(a->dim.as<DAE::DIM_ENUM>().literals.size());
      break;
    case DAE::dimension::index_of<DAE::DIM_BOOLEAN>: n = 2; break;
    case DAE::dimension::index_of<DAE::DIM_TERNARY>: n = 3; break;
    default: return v;
  }
  if (n < 0) fail();
  ExpressionLimits::checkArraySize(n, "ValuesUtil.fillValueArray");
  Builder b;
  for (std::int64_t i = 0; i < n; ++i) b.push_back(v);
  return arrayOf(b.finish(), {n});
}

std::optional<value> valueFromEach(SCode::each each, const DAE::type_& ty, const value& v) {
  if (each == SCode::each::EACH) return fillValueArray(ty, v);
  return v;
}

// ---- text ------------------------------------------------------------------------------

namespace {
// A C string literal: backslash, quote, CR and LF as two-character escapes,
// every other control byte as a three-digit octal escape.
std::string cLiteral(const std::string& s) {
  std::string r = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '\\': r += "\\\\"; break;
      case '"': r += "\\\""; break;
      case '\r': r += "\\r"; break;
      case '\n': r += "\\n"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[5] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                         static_cast<char>('0' + (c & 7)), 0};
          r += buf;
        } else {
          r += static_cast<char>(c);
        }
    }
  }
  return r + "\"";
}
}  // namespace

std::string valueCPPStr(const value& v) {
  switch (v.index()) {
    case value::index_of<INTEGER>: return Numbers::intString(v.as<INTEGER>().integer);
    case value::index_of<REAL>: {
      auto [text, isNum] = OBuiltin::realStringIsNum(v.as<REAL>().real, true);
      if (!isNum) internalError("Values.valueCPPStr", "Expected real value to be numeric: " + text);
      return text;
    }
    case value::index_of<STRING>: return cLiteral(v.as<STRING>().string);
    case value::index_of<BOOL>: return v.as<BOOL>().boolean ? "1" : "0";
    case value::index_of<TERNARY>: {
      const std::optional<bool>& t = v.as<TERNARY>().ternary;
      return t ? (*t ? "1" : "-1") : "0";
    }
    case value::index_of<ENUM_LITERAL>: return Numbers::intString(v.as<ENUM_LITERAL>().index);
    default: internalError("Values.valueCPPStr", "Expected scalar value: " + show_value(v));
  }
}

std::string valueOptionToXMLStr(const std::optional<value>& v) {
  if (!v) return "";
  if (const STRING* s = v->get<STRING>()) return s->string;
  if (const ENUM_LITERAL* e = v->get<ENUM_LITERAL>()) return Numbers::intString(e->index);
  return Dump::valString(2, *v);
}

// ---- arithmetic ----------------------------------------------------------------------

std::optional<value> safeIntRealOp(const value& a, const value& b, intRealOp op) {
  const std::int64_t* ia = asInt(a);
  const std::int64_t* ib = asInt(b);
  std::optional<double> ra = numberAsReal(a), rb = numberAsReal(b);
  if (!ra || !rb || op == intRealOp::LESSEQOP) return std::nullopt;
  bool ints = ia && ib;
  switch (op) {
    case intRealOp::MULOP: return ints ? value(INTEGER{wrapMul(*ia, *ib)}) : value(REAL{*ra * *rb});
    case intRealOp::ADDOP: return ints ? value(INTEGER{wrapAdd(*ia, *ib)}) : value(REAL{*ra + *rb});
    case intRealOp::SUBOP: return ints ? value(INTEGER{wrapSub(*ia, *ib)}) : value(REAL{*ra - *rb});
    case intRealOp::DIVOP:
      if (!ints) return value(REAL{*ra / *rb});
      if (*ib == 0) throw DivisionByZero("Division by zero");
      return value(INTEGER{intDiv(*ia, *ib)});
    default: return value(REAL{std::pow(*ra, *rb)});
  }
}

std::optional<bool> safeLessEq(const value& a, const value& b) {
  const double* ra = asReal(a);
  const double* rb = asReal(b);
  if (ra && rb) return *ra <= *rb;
  if (ra) {
    std::optional<std::int64_t> ib = valueInteger(b);
    if (!ib) return std::nullopt;
    return *ra <= static_cast<double>(*ib);
  }
  if (rb) {
    std::optional<std::int64_t> ia = valueInteger(a);
    if (!ia) return std::nullopt;
    return static_cast<double>(*ia) <= *rb;
  }
  std::optional<std::int64_t> ia = valueInteger(a);
  if (!ia) return std::nullopt;
  std::optional<std::int64_t> ib = valueInteger(b);
  if (!ib) return std::nullopt;
  return *ia <= *ib;
}

value valueNeg(const value& v) {
  if (const std::int64_t* i = asInt(v)) return INTEGER{wrapSub(0, *i)};
  if (const double* r = asReal(v)) return REAL{-*r};
  if (const ARRAY* a = v.get<ARRAY>()) {
    Builder b;
    for (const value& x : a->valueLst) b.push_back(valueNeg(x));
    return arrayOf(b.finish(), a->dimLst);
  }
  failLocated("Compiler/Front/ValuesUtil", "valueNeg", 517, "ValuesUtil.valueNeg: Cannot negate the value.");
}

namespace {

enum class Op { Add, Sub, Mul, Div, Pow };

// Element-wise: two integers, two reals, or (addition only) two strings.
std::optional<value> elementwise(Op op, const value& x, const value& y);

std::optional<valueList> elementwiseList(Op op, const valueList& xs, const valueList& ys) {
  Builder b;
  auto i = xs.begin(), j = ys.begin();
  for (; i != xs.end() && j != ys.end(); ++i, ++j) {
    std::optional<value> r = elementwise(op, *i, *j);
    if (!r) return std::nullopt;
    b.push_back(std::move(*r));
  }
  if (i != xs.end() || j != ys.end()) return std::nullopt;
  return b.finish();
}

std::optional<value> elementwise(Op op, const value& x, const value& y) {
  switch (x.index()) {
    case value::index_of<INTEGER>: {
      const std::int64_t* b = asInt(y);
      if (!b) return std::nullopt;
      std::int64_t a = x.as<INTEGER>().integer;
      switch (op) {
        case Op::Add: return value(INTEGER{wrapAdd(a, *b)});
        case Op::Sub: return value(INTEGER{wrapSub(a, *b)});
        case Op::Mul: return value(INTEGER{wrapMul(a, *b)});
        case Op::Div: return value(REAL{static_cast<double>(a) / static_cast<double>(*b)});
        default: return value(REAL{std::pow(static_cast<double>(a), static_cast<double>(*b))});
      }
    }
    case value::index_of<REAL>: {
      const double* b = asReal(y);
      if (!b) return std::nullopt;
      double a = x.as<REAL>().real;
      switch (op) {
        case Op::Add: return value(REAL{a + *b});
        case Op::Sub: return value(REAL{a - *b});
        case Op::Mul: return value(REAL{a * *b});
        case Op::Div: return value(REAL{a / *b});
        default: return value(REAL{std::pow(a, *b)});
      }
    }
    case value::index_of<STRING>: {
      const STRING* b = y.get<STRING>();
      if (!b || op != Op::Add) return std::nullopt;
      return value(STRING{x.as<STRING>().string + b->string});
    }
    case value::index_of<ARRAY>: {
      const ARRAY* b = y.get<ARRAY>();
      if (!b) return std::nullopt;
      const ARRAY& a = x.as<ARRAY>();
      std::optional<valueList> r = elementwiseList(op, a.valueLst, b->valueLst);
      if (!r) return std::nullopt;
      return arrayOf(std::move(*r), a.dimLst);
    }
    default: return std::nullopt;
  }
}

// Scalar with each element: s op x, or x op s when swapped.
enum class SOp { Mul, Add, Sub, DivScalarByElem, DivElemByScalar, PowScalarElem, PowElemScalar };

std::optional<value> scalarElement(SOp op, const value& s, const value& x) {
  if (op == SOp::Add) {
    const STRING* ss = s.get<STRING>();
    const STRING* xs = x.get<STRING>();
    if (ss || xs) {
      if (!ss || !xs) return std::nullopt;
      return value(STRING{ss->string + xs->string});
    }
  }
  const std::int64_t* is = asInt(s);
  const std::int64_t* ix = asInt(x);
  std::optional<double> rs = numberAsReal(s), rx = numberAsReal(x);
  if (!rs || !rx) return std::nullopt;
  bool ints = is && ix;
  switch (op) {
    case SOp::Mul: return ints ? value(INTEGER{wrapMul(*is, *ix)}) : value(REAL{*rs * *rx});
    case SOp::Add: return ints ? value(INTEGER{wrapAdd(*is, *ix)}) : value(REAL{*rs + *rx});
    case SOp::Sub: return ints ? value(INTEGER{wrapSub(*is, *ix)}) : value(REAL{*rs - *rx});
    case SOp::DivScalarByElem: return value(REAL{*rs / *rx});
    case SOp::DivElemByScalar: return ints ? value(INTEGER{intDiv(*ix, *is)}) : value(REAL{*rx / *rs});
    case SOp::PowScalarElem: return value(REAL{std::pow(*rs, *rx)});
    default: return value(REAL{std::pow(*rx, *rs)});
  }
}

// The zero a divisor is, as message text: "0", "0.0" or none.
const char* zeroText(const value& v) {
  if (const std::int64_t* i = asInt(v)) return *i == 0 ? "0" : nullptr;
  if (const double* r = asReal(v)) return *r == 0.0 ? "0.0" : nullptr;
  return nullptr;
}

void divisionByZero(const std::string& dividend, const char* zero) {
  ErrorUtil::addMessage(Error::MSG_15, List<std::string>{dividend, zero});
}

std::optional<valueList> scalarList(SOp op, const value& s, const valueList& xs) {
  Builder b;
  for (const value& x : xs) {
    if (const ARRAY* a = x.get<ARRAY>()) {
      std::optional<valueList> r = scalarList(op, s, a->valueLst);
      if (!r) return std::nullopt;
      b.push_back(arrayOf(std::move(*r), a->dimLst));
      continue;
    }
    if (op == SOp::DivScalarByElem)
      if (const char* z = zeroText(x)) {
        divisionByZero(Dump::valString(2, s), z);
        return std::nullopt;
      }
    std::optional<value> r = scalarElement(op, s, x);
    if (!r) return std::nullopt;
    b.push_back(std::move(*r));
  }
  return b.finish();
}

}  // namespace

std::optional<valueList> addElementwiseArrayelt(const valueList& xs, const valueList& ys) {
  return elementwiseList(Op::Add, xs, ys);
}
std::optional<valueList> subElementwiseArrayelt(const valueList& xs, const valueList& ys) {
  return elementwiseList(Op::Sub, xs, ys);
}
std::optional<valueList> mulElementwiseArrayelt(const valueList& xs, const valueList& ys) {
  return elementwiseList(Op::Mul, xs, ys);
}
std::optional<valueList> divElementwiseArrayelt(const valueList& xs, const valueList& ys) {
  return elementwiseList(Op::Div, xs, ys);
}
std::optional<valueList> powElementwiseArrayelt(const valueList& xs, const valueList& ys) {
  return elementwiseList(Op::Pow, xs, ys);
}

std::optional<valueList> multScalarArrayelt(const value& s, const valueList& xs) { return scalarList(SOp::Mul, s, xs); }
std::optional<valueList> addScalarArrayelt(const value& s, const valueList& xs) { return scalarList(SOp::Add, s, xs); }
std::optional<valueList> subScalarArrayelt(const value& s, const valueList& xs) { return scalarList(SOp::Sub, s, xs); }
std::optional<valueList> divScalarArrayelt(const value& s, const valueList& xs) {
  return scalarList(SOp::DivScalarByElem, s, xs);
}
std::optional<valueList> powScalarArrayelt(const value& s, const valueList& xs) {
  return scalarList(SOp::PowScalarElem, s, xs);
}
std::optional<valueList> divArrayeltScalar(const value& s, const valueList& xs) {
  if (const char* z = zeroText(s)) {
    divisionByZero(DAEDump::unparseValues(xs), z);
    return std::nullopt;
  }
  return scalarList(SOp::DivElemByScalar, s, xs);
}
std::optional<valueList> powArrayeltScalar(const value& s, const valueList& xs) {
  return scalarList(SOp::PowElemScalar, s, xs);
}

// ---- products and sums ---------------------------------------------------------

namespace {

// x1*y1 + (x2*y2 + (... + xn*yn)), all integers or all reals like the first pair.
std::optional<value> dotProduct(const valueList& xs, const valueList& ys) {
  std::vector<std::pair<const value*, const value*>> pairs;
  auto i = xs.begin(), j = ys.begin();
  for (; i != xs.end() && j != ys.end(); ++i, ++j) pairs.emplace_back(&*i, &*j);
  if (i != xs.end() || j != ys.end() || pairs.empty()) return std::nullopt;
  if (asInt(*pairs[0].first)) {
    std::int64_t acc = 0;
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
      const std::int64_t* a = asInt(*it->first);
      const std::int64_t* b = asInt(*it->second);
      if (!a || !b) return std::nullopt;
      acc = wrapAdd(wrapMul(*a, *b), acc);
    }
    return value(INTEGER{acc});
  }
  double acc = 0.0;
  bool first = true;
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    const double* a = asReal(*it->first);
    const double* b = asReal(*it->second);
    if (!a || !b) return std::nullopt;
    acc = first ? *a * *b : *a * *b + acc;
    first = false;
  }
  return value(REAL{acc});
}

bool isNumber(const value& v) { return v.is<INTEGER>() || v.is<REAL>(); }

// Vector times matrix: one scalar product per column.
std::optional<value> vectorTimesMatrix(const valueList& xs, const valueList& rows) {
  const ARRAY* first = rows.head().get<ARRAY>();
  if (!first || first->valueLst.empty()) return std::nullopt;
  std::int64_t columns = static_cast<std::int64_t>(first->valueLst.size());
  bool wantInt = xs.head().is<INTEGER>();
  // Cursors into each row; a row must be one-dimensional and long enough.
  std::vector<valueList> rest;
  for (const value& row : rows) {
    const ARRAY* a = row.get<ARRAY>();
    if (!a || a->dimLst.empty() || !a->dimLst.tail().empty()) return std::nullopt;
    if (static_cast<std::int64_t>(a->valueLst.size()) < columns) return std::nullopt;
    rest.push_back(a->valueLst);
  }
  Builder out;
  std::optional<value> last;
  for (std::int64_t c = 0; c < columns; ++c) {
    Builder column;
    for (valueList& r : rest) {
      column.push_back(r.head());
      valueList t = r.tail();
      r = std::move(t);
    }
    last = dotProduct(xs, column.finish());
    if (!last) return std::nullopt;
    out.push_back(*last);
  }
  if (wantInt != last->is<INTEGER>()) return std::nullopt;
  return arrayOf(out.finish(), {columns});
}

}  // namespace

std::optional<value> multScalarProduct(const valueList& xs, const valueList& ys) {
  if (xs.empty()) {
    if (!ys.empty() && isNumber(ys.head())) return makeArray({});
    return std::nullopt;
  }
  if (ys.empty()) return std::nullopt;
  const value& x = xs.head();
  const value& y = ys.head();
  if ((x.is<INTEGER>() && y.is<INTEGER>()) || (x.is<REAL>() && y.is<REAL>())) return dotProduct(xs, ys);
  if (isNumber(x) && y.is<ARRAY>()) return vectorTimesMatrix(xs, ys);
  if (x.is<ARRAY>() && isNumber(y)) {
    Builder b;
    std::int64_t n = 0;
    for (const value& row : xs) {
      const ARRAY* a = row.get<ARRAY>();
      if (!a) return std::nullopt;
      std::optional<value> r = multScalarProduct(a->valueLst, ys);
      if (!r) return std::nullopt;
      b.push_back(std::move(*r));
      ++n;
    }
    return arrayOf(b.finish(), {n});
  }
  return std::nullopt;
}

std::optional<valueList> multMatrix(const valueList& rowsA, const valueList& rowsB) {
  if (rowsA.empty()) return valueList();
  if (rowsB.empty() || !rowsB.head().is<ARRAY>()) return std::nullopt;
  Builder b;
  for (const value& row : rowsA) {
    const ARRAY* a = row.get<ARRAY>();
    if (!a || a->valueLst.empty() || !isNumber(a->valueLst.head())) return std::nullopt;
    std::optional<value> r = vectorTimesMatrix(a->valueLst, rowsB);
    if (!r) return std::nullopt;
    b.push_back(std::move(*r));
  }
  return b.finish();
}

value crossProduct(const valueList& xs, const valueList& ys) {
  std::vector<value> x = xs.toVector(), y = ys.toVector();
  if (x.size() == 3 && y.size() == 3) {
    bool ints = true, reals = true;
    for (const auto* v : {&x, &y})
      for (const value& e : *v) {
        ints = ints && e.is<INTEGER>();
        reals = reals && e.is<REAL>();
      }
    if (ints && x[0].is<INTEGER>()) {
      auto i = [](const value& v) { return v.as<INTEGER>().integer; };
      return makeArray({INTEGER{wrapSub(wrapMul(i(x[1]), i(y[2])), wrapMul(i(x[2]), i(y[1])))},
                        INTEGER{wrapSub(wrapMul(i(x[2]), i(y[0])), wrapMul(i(x[0]), i(y[2])))},
                        INTEGER{wrapSub(wrapMul(i(x[0]), i(y[1])), wrapMul(i(x[1]), i(y[0])))}});
    }
    if (reals && x[0].is<REAL>()) {
      auto r = [](const value& v) { return v.as<REAL>().real; };
      return makeArray({REAL{r(x[1]) * r(y[2]) - r(x[2]) * r(y[1])}, REAL{r(x[2]) * r(y[0]) - r(x[0]) * r(y[2])},
                        REAL{r(x[0]) * r(y[1]) - r(x[1]) * r(y[0])}});
    }
  }
  ErrorUtil::addMessage(Error::MSG_63, List<std::string>{"ValuesUtil.crossProduct failed"});
  failLocated("Compiler/Front/ValuesUtil", "crossProduct", 823, "error");
}

std::optional<value> sum(const value& v, const DAE::type_& elementType) {
  if (elementType.is<DAE::T_INTEGER>()) {
    std::optional<List<std::int64_t>> is = arrayValueInts(v);
    if (!is) return std::nullopt;
    std::int64_t acc = 0;
    for (std::int64_t i : *is) acc = wrapAdd(acc, i);
    return value(INTEGER{acc});
  }
  if (elementType.is<DAE::T_REAL>()) {
    const ARRAY* a = v.get<ARRAY>();
    if (!a) return std::nullopt;
    // A nested array (a matrix) gives no value rather than a sum without its rows.
    for (const value& x : a->valueLst)
      if (x.is<ARRAY>()) return std::nullopt;
    double acc = 0.0;
    for (double r : valueReals(a->valueLst)) acc = acc + r;
    return value(REAL{acc});
  }
  return std::nullopt;
}

}  // namespace ValuesUtil
