// The built-in dispatcher and the handlers of the arithmetic and elementary
// built-in functions. Each argument is evaluated once from the state its
// alternatives start from; its value or failure serves every alternative.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>
#include <string>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/Ceval.h"
#include "Front/AbsynUtil.h"
#include "Front/DAEDump.h"
#include "Front/Dump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ValuesUtil.h"
#include "Util/Failure.h"

namespace Ceval {

using Values::value;

namespace {

struct Args {
  const FCore::cache& cache;
  const FCore::graph& env;
  bool impl;
  const symbolTableOpt& st;
  const Absyn::msg& msg;
  std::int64_t depth;
};

OptResult arg(const Args& a, const FCore::cache& cache, const DAE::exp& e) {
  std::int64_t d = a.depth + 1;
  return cevalWork1(cache, a.env, e, a.impl, a.st, a.msg, d, d > maxRecursionDepth);
}

BuiltinResult none(const Args& a) { return BuiltinResult{a.cache, std::nullopt, a.st}; }

const Absyn::info* msgInfo(const Absyn::msg& m) {
  const Absyn::MSG* p = m.get<Absyn::MSG>();
  return p ? &p->info : nullptr;
}

// Two arguments: x from the incoming state, y after x (or alone when x has
// no value).
struct Pair {
  OptResult x, y;
};
std::optional<Pair> evalPair(const Args& a, const List<DAE::exp>& args) {
  if (args.size() != 2) return std::nullopt;
  Pair p;
  p.x = arg(a, a.cache, args.head());
  p.y = arg(a, p.x ? p.x->cache : a.cache, args.tail().head());
  return p;
}

bool isZeroNumber(const OptResult& r) {
  if (!r) return false;
  if (auto i = Values::match_INTEGER(r->value)) return *i == 0;
  if (auto d = Values::match_REAL(r->value)) return *d == 0.0;
  return false;
}

std::int64_t wrapSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// Quotient truncated toward zero; -1 negates with wrap-around.
std::int64_t intDiv(std::int64_t i, std::int64_t j) { return j == -1 ? wrapSub(0, i) : i / j; }
// Remainder of the quotient rounded down, exact over the whole range.
std::int64_t intMod(std::int64_t i, std::int64_t j) {
  if (j == -1) return 0;
  std::int64_t r = i % j;
  if (r != 0 && ((r < 0) != (j < 0))) r += j;
  return r;
}
double realDiv(double a, double b) {
  double q = a / b;
  return q < 0 ? std::ceil(q) : std::floor(q);
}

// The quotient of div for two numbers: Real when either is Real (mixed kinds
// queue the internal error), Integer for two Integers with a nonzero divisor.
std::optional<value> divValues(const value& x, const value& y) {
  auto xi = Values::match_INTEGER(x), yi = Values::match_INTEGER(y);
  auto xr = Values::match_REAL(x), yr = Values::match_REAL(y);
  if (xr && yr) return Values::REAL{realDiv(*xr, *yr)};
  if (xi && yr) {
    ErrorUtil::addInternalError("cevalBuiltinDiv got Integer and Real (type error)\n");
    return Values::REAL{realDiv(static_cast<double>(*xi), *yr)};
  }
  if (xr && yi) {
    ErrorUtil::addInternalError("cevalBuiltinDiv got Real and Integer (type error)\n");
    return Values::REAL{realDiv(*xr, static_cast<double>(*yi))};
  }
  if (xi && yi && *yi != 0) return Values::INTEGER{intDiv(*xi, *yi)};
  return std::nullopt;
}

std::optional<value> modValues(const value& x, const value& y) {
  auto xi = Values::match_INTEGER(x), yi = Values::match_INTEGER(y);
  auto xr = Values::match_REAL(x), yr = Values::match_REAL(y);
  if (xi && yi) {
    if (*yi == 0) return std::nullopt;
    return Values::INTEGER{intMod(*xi, *yi)};
  }
  std::optional<double> a = xr ? xr : (xi ? std::optional<double>(static_cast<double>(*xi)) : std::nullopt);
  std::optional<double> b = yr ? yr : (yi ? std::optional<double>(static_cast<double>(*yi)) : std::nullopt);
  if (!a || !b) return std::nullopt;
  return Values::REAL{*a - std::floor(*a / *b) * *b};
}

// The zero-divisor alternatives: under messages, report when y is zero.
BuiltinResult zeroDivisor(const Args& a, const Pair& p, const List<DAE::exp>& args, const ErrorTypes::message& m) {
  if (const Absyn::info* info = msgInfo(a.msg)) {
    OptResult y = p.x ? arg(a, a.cache, args.tail().head()) : p.y;
    if (isZeroNumber(y)) {
      ErrorUtil::addSourceMessage(m, {DAEDump::printExpStr(args.head()), DAEDump::printExpStr(args.tail().head())},
                                  *info);
      return BuiltinResult{y->cache, std::nullopt, a.st};
    }
  }
  return none(a);
}

using RealFn = double (*)(double);

BuiltinResult realFunction(const Args& a, const List<DAE::exp>& args, RealFn f) {
  if (args.size() != 1) return none(a);
  OptResult x = arg(a, a.cache, args.head());
  if (!x) return none(a);
  auto r = Values::match_REAL(x->value);
  if (!r) return none(a);
  return BuiltinResult{x->cache, value(Values::REAL{f(*r)}), a.st};
}

double sinFn(double x) { return std::sin(x); }
double acosFn(double x) { return std::acos(x); }
double asinFn(double x) { return std::asin(x); }
double atanFn(double x) { return std::atan(x); }
double cosFn(double x) { return std::cos(x); }
double coshFn(double x) { return std::cosh(x); }
double expFn(double x) { return std::exp(x); }
double logFn(double x) { return std::log(x); }
double log10Fn(double x) { return std::log10(x); }

// One argument of the accepted kinds, mapped to a value; no value otherwise.
template <class F>
BuiltinResult oneArgument(const Args& a, const List<DAE::exp>& args, F&& rule) {
  if (args.size() != 1) return none(a);
  OptResult x = arg(a, a.cache, args.head());
  if (!x) return none(a);
  std::optional<value> v = rule(x->value);
  if (!v) return none(a);
  return BuiltinResult{x->cache, v, a.st};
}
double sinhFn(double x) { return std::sinh(x); }
double tanFn(double x) { return std::tan(x); }
double tanhFn(double x) { return std::tanh(x); }

// Refuses a padded length above the array-element cap before allocating.
void checkTextLength(std::int64_t n) {
  std::int64_t cap = ExpressionLimits::maxArrayElements();
  if (n > cap)
    throw Error::ErrorMessage(
        ErrorZo::MSG_15104,
        List<std::string>{"String", "A minimum length of " + std::to_string(n) + " exceeds the limit of " +
                                        std::to_string(cap) + " characters."});
}

// The text padded with spaces to at least n bytes, after it when left
// justified, in front otherwise; never shortened.
std::string padText(const std::string& text, std::int64_t n, bool left) {
  if (n <= static_cast<std::int64_t>(text.size())) return text;
  checkTextLength(n);
  std::string pad(static_cast<std::size_t>(n) - text.size(), ' ');
  return left ? text + pad : pad + text;
}

// A Real as the %g conversion writes it with the given significant digits.
// The precision and width never reach a format string: a negative precision
// counts as the default 6, one beyond 800 digits (more than any double has)
// gives the same text as 800, and a negative width justifies to the left.
std::string realText(double r, std::int64_t width, bool left, std::int64_t digits) {
  int p = digits < 0 ? 6 : static_cast<int>(std::min<std::int64_t>(digits, 800));
  char buf[1100];
  int n = std::snprintf(buf, sizeof buf, "%.*g", p, r);
  std::string text(buf, n > 0 ? static_cast<std::size_t>(std::min<int>(n, sizeof buf - 1)) : 0);
  if (width < 0) {
    left = true;
    width = width == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -width;
  }
  return padText(text, width, left);
}

#define QOR_CEVAL_ARGS                                                                                                \
  const FCore::cache &cache, const FCore::graph &env, const List<DAE::exp>&args, bool impl, const symbolTableOpt &st, \
      const Absyn::msg &msg, std::int64_t depth

}  // namespace

BuiltinResult cevalBuiltinDiv(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  std::optional<Pair> p = evalPair(a, args);
  if (!p) return none(a);
  if (p->x && p->y)
    if (std::optional<value> q = divValues(p->x->value, p->y->value)) return BuiltinResult{p->y->cache, q, st};
  return zeroDivisor(a, *p, args, Error::MSG_15);
}

BuiltinResult cevalBuiltinMod(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  std::optional<Pair> p = evalPair(a, args);
  if (!p) return none(a);
  if (p->x && p->y)
    if (std::optional<value> m = modValues(p->x->value, p->y->value)) return BuiltinResult{p->y->cache, m, st};
  return zeroDivisor(a, *p, args, Error::MSG_16);
}

BuiltinResult cevalBuiltinRem(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  std::optional<Pair> p = evalPair(a, args);
  if (!p) return none(a);
  if (p->x && p->y && !isZeroNumber(p->y)) {
    const value& x = p->x->value;
    const value& y = p->y->value;
    auto xi = Values::match_INTEGER(x), yi = Values::match_INTEGER(y);
    if (xi && yi)
      return BuiltinResult{p->y->cache, value(Values::INTEGER{wrapSub(*xi, wrapMul(*yi, intDiv(*xi, *yi)))}), st};
    std::optional<value> q = divValues(x, y);
    auto qr = q ? Values::match_REAL(*q) : std::nullopt;
    auto xr = xi ? std::optional<double>(static_cast<double>(*xi)) : Values::match_REAL(x);
    auto yr = yi ? std::optional<double>(static_cast<double>(*yi)) : Values::match_REAL(y);
    if (qr && xr && yr) {
      double prod = *yr * *qr;
      return BuiltinResult{p->y->cache, value(Values::REAL{*xr - prod}), st};
    }
  }
  return zeroDivisor(a, *p, args, Error::MSG_17);
}

BuiltinResult cevalBuiltinSign(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 1) return none(a);
  OptResult x = arg(a, cache, args.head());
  if (!x) return none(a);
  if (auto r = Values::match_REAL(x->value)) {
    if (std::isnan(*r)) return none(a);
    return BuiltinResult{x->cache, value(Values::INTEGER{*r > 0.0 ? 1 : (*r < 0.0 ? -1 : 0)}), st};
  }
  if (auto i = Values::match_INTEGER(x->value))
    return BuiltinResult{x->cache, value(Values::INTEGER{*i > 0 ? 1 : (*i < 0 ? -1 : 0)}), st};
  return none(a);
}

BuiltinResult cevalBuiltinRooted(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 1) return none(a);
  OptResult x = arg(a, cache, args.head());
  if (!x) return none(a);
  return BuiltinResult{x->cache, value(Values::BOOL{true}), st};
}

BuiltinResult cevalBuiltinSqrt(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 1) return none(a);
  OptResult x = arg(a, cache, args.head());
  if (!x) return none(a);
  auto r = Values::match_REAL(x->value);
  if (!r) return none(a);
  if (const Absyn::info* info = msgInfo(msg); info && *r < 0.0) {
    ErrorUtil::addSourceMessage(Error::MSG_25, {}, *info);
    return BuiltinResult{x->cache, std::nullopt, st};
  }
  return BuiltinResult{x->cache, value(Values::REAL{std::sqrt(*r)}), st};
}

BuiltinResult cevalBuiltinSin(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, sinFn);
}
BuiltinResult cevalBuiltinSinh(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, sinhFn);
}
BuiltinResult cevalBuiltinTan(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, tanFn);
}
BuiltinResult cevalBuiltinTanh(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, tanhFn);
}

BuiltinResult cevalBuiltinString(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  std::vector<DAE::exp> xs = args.toVector();
  if (xs.size() != 3 && xs.size() != 4) return none(a);
  OptResult x = arg(a, cache, xs[0]);
  if (!x) return none(a);
  OptResult m = arg(a, x->cache, xs[1]);
  std::optional<std::int64_t> w = m ? Values::match_INTEGER(m->value) : std::nullopt;
  if (!w) return none(a);
  OptResult j = arg(a, m->cache, xs[2]);
  std::optional<bool> left = j ? Values::match_BOOL(j->value) : std::nullopt;
  if (!left) return none(a);
  if (xs.size() == 4) {
    auto r = Values::match_REAL(x->value);
    if (!r) return none(a);
    OptResult p = arg(a, j->cache, xs[3]);
    std::optional<std::int64_t> q = p ? Values::match_INTEGER(p->value) : std::nullopt;
    if (!q) return none(a);
    return BuiltinResult{p->cache, value(Values::STRING{realText(*r, *w, *left, *q)}), st};
  }
  std::string text;
  if (auto i = Values::match_INTEGER(x->value))
    text = std::to_string(*i);
  else if (auto b = Values::match_BOOL(x->value))
    text = *b ? "true" : "false";
  else if (auto e = Values::match_ENUM_LITERAL(x->value))
    text = AbsynUtil::pathLastIdent(std::get<0>(*e));
  else
    return none(a);
  return BuiltinResult{j->cache, value(Values::STRING{padText(text, *w, *left)}), st};
}

BuiltinResult cevalBuiltinSubstring(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 3) return none(a);
  std::vector<DAE::exp> xs = args.toVector();
  OptResult s = arg(a, cache, xs[0]);
  std::optional<std::string> text = s ? Values::match_STRING(s->value) : std::nullopt;
  if (!text) return none(a);
  OptResult from = arg(a, s->cache, xs[1]);
  std::optional<std::int64_t> i = from ? Values::match_INTEGER(from->value) : std::nullopt;
  if (!i) return none(a);
  OptResult to = arg(a, from->cache, xs[2]);
  std::optional<std::int64_t> k = to ? Values::match_INTEGER(to->value) : std::nullopt;
  if (!k) return none(a);
  // Positions outside the text give no value.
  std::int64_t len = static_cast<std::int64_t>(text->size());
  if (*i < 1 || *k > len || *k < *i - 1) return none(a);
  return BuiltinResult{
      to->cache,
      value(Values::STRING{text->substr(static_cast<std::size_t>(*i - 1), static_cast<std::size_t>(*k - *i + 1))}), st};
}

BuiltinResult cevalBuiltinAcos(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, acosFn);
}
BuiltinResult cevalBuiltinAsin(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, asinFn);
}
BuiltinResult cevalBuiltinAtan(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, atanFn);
}
BuiltinResult cevalBuiltinCos(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, cosFn);
}
BuiltinResult cevalBuiltinCosh(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, coshFn);
}
BuiltinResult cevalBuiltinExp(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, expFn);
}
BuiltinResult cevalBuiltinLog(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, logFn);
}
BuiltinResult cevalBuiltinLog10(QOR_CEVAL_ARGS) {
  return realFunction(Args{cache, env, impl, st, msg, depth}, args, log10Fn);
}

BuiltinResult cevalBuiltinAtan2(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 2) return none(a);
  OptResult y = arg(a, cache, args.head());
  auto yr = y ? Values::match_REAL(y->value) : std::nullopt;
  if (!yr) return none(a);
  OptResult x = arg(a, y->cache, args.tail().head());
  auto xr = x ? Values::match_REAL(x->value) : std::nullopt;
  if (!xr) return none(a);
  return BuiltinResult{x->cache, value(Values::REAL{std::atan2(*yr, *xr)}), st};
}

BuiltinResult cevalBuiltinAbs(QOR_CEVAL_ARGS) {
  return oneArgument(Args{cache, env, impl, st, msg, depth}, args, [](const value& v) -> std::optional<value> {
    if (auto r = Values::match_REAL(v)) return Values::REAL{std::fabs(*r)};
    if (auto i = Values::match_INTEGER(v)) return Values::INTEGER{*i >= 0 ? *i : wrapSub(0, *i)};
    return std::nullopt;
  });
}
BuiltinResult cevalBuiltinCeil(QOR_CEVAL_ARGS) {
  return oneArgument(Args{cache, env, impl, st, msg, depth}, args, [](const value& v) -> std::optional<value> {
    if (auto r = Values::match_REAL(v)) return Values::REAL{std::ceil(*r)};
    return std::nullopt;
  });
}
BuiltinResult cevalBuiltinFloor(QOR_CEVAL_ARGS) {
  return oneArgument(Args{cache, env, impl, st, msg, depth}, args, [](const value& v) -> std::optional<value> {
    if (auto r = Values::match_REAL(v)) return Values::REAL{std::floor(*r)};
    return std::nullopt;
  });
}
BuiltinResult cevalBuiltinInteger(QOR_CEVAL_ARGS) {
  return oneArgument(Args{cache, env, impl, st, msg, depth}, args, [](const value& v) -> std::optional<value> {
    auto r = Values::match_REAL(v);
    // NaN, infinities and reals outside the Integer range give no value.
    if (!r || !(*r >= -9223372036854775808.0 && *r < 9223372036854775808.0)) return std::nullopt;
    return Values::INTEGER{static_cast<std::int64_t>(*r)};
  });
}
BuiltinResult cevalBuiltinIntegerEnumeration(QOR_CEVAL_ARGS) {
  return oneArgument(Args{cache, env, impl, st, msg, depth}, args, [](const value& v) -> std::optional<value> {
    if (auto e = Values::match_ENUM_LITERAL(v)) return Values::INTEGER{std::get<1>(*e)};
    return std::nullopt;
  });
}
BuiltinResult cevalBuiltinBoolean(QOR_CEVAL_ARGS) {
  return oneArgument(Args{cache, env, impl, st, msg, depth}, args, [](const value& v) -> std::optional<value> {
    if (auto r = Values::match_REAL(v)) return Values::BOOL{!(*r == 0.0)};
    if (auto i = Values::match_INTEGER(v)) return Values::BOOL{*i != 0};
    if (auto b = Values::match_BOOL(v)) return Values::BOOL{*b};
    return std::nullopt;
  });
}

BuiltinResult cevalBuiltinFill(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.empty()) return none(a);
  std::vector<DAE::exp> xs = args.toVector();
  OptResult cur = arg(a, cache, xs[0]);
  if (!cur) return none(a);
  value v = cur->value;
  // Sizes from the last to the first; the count of elements passes the cap
  // before anything is built.
  __int128 total = 1;
  for (const std::int64_t d : ValuesUtil::valueDimensions(v)) total *= d;
  std::vector<std::int64_t> sizes(xs.size() - 1);
  for (std::size_t k = xs.size() - 1; k >= 1; --k) {
    Args next{cur->cache, env, impl, cur->symbolTable, msg, depth};
    OptResult w = arg(next, cur->cache, xs[k]);
    std::optional<std::int64_t> m = w ? Values::match_INTEGER(w->value) : std::nullopt;
    if (!m) return none(a);
    if (*m < 0) fail("ListZo.make");
    sizes[k - 1] = *m;
    total *= *m;
    if (total > ExpressionLimits::maxArrayElements()) total = ExpressionLimits::maxArrayElements() + __int128{1};
    cur = w;
  }
  ExpressionLimits::checkArraySize(static_cast<std::int64_t>(total), "Ceval.cevalBuiltinFill");
  for (std::size_t k = sizes.size(); k-- > 0;) {
    List<value>::Builder b;
    for (std::int64_t i = 0; i < sizes[k]; ++i) b.push_back(v);
    List<std::int64_t> inner = ValuesUtil::valueDimensions(v);
    bool isArr = v.is<Values::ARRAY>();
    v = Values::ARRAY{b.finish(), isArr ? cons(sizes[k], inner) : List<std::int64_t>{sizes[k]}};
  }
  return BuiltinResult{cur->cache, v, cur->symbolTable};
}

BuiltinResult cevalBuiltinIdentity(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 1) return none(a);
  OptResult w = arg(a, cache, args.head());
  std::optional<std::int64_t> k = w ? Values::match_INTEGER(w->value) : std::nullopt;
  // A negative order gives no value.
  if (!k || *k < 0) return none(a);
  ExpressionLimits::checkArraySize(*k > 3037000499 ? std::numeric_limits<std::int64_t>::max() : *k * *k,
                                   "Ceval.cevalBuiltinIdentity");
  List<value>::Builder rows;
  for (std::int64_t i = 0; i < *k; ++i) {
    List<value>::Builder row;
    for (std::int64_t j = 0; j < *k; ++j) row.push_back(Values::INTEGER{i == j ? 1 : 0});
    rows.push_back(ValuesUtil::makeArray(row.finish()));
  }
  return BuiltinResult{w->cache, ValuesUtil::makeArray(rows.finish()), st};
}

namespace {

// The maximum (or minimum) of two scalars of one kind: the first when it is
// greater (less) than or equal to the second, else the second.
std::optional<value> choose2(const value& x, const value& y, bool isMax) {
  if (auto a = Values::match_INTEGER(x))
    if (auto b = Values::match_INTEGER(y)) return Values::INTEGER{(isMax ? *a >= *b : *a <= *b) ? *a : *b};
  if (auto a = Values::match_REAL(x))
    if (auto b = Values::match_REAL(y)) return Values::REAL{(isMax ? *a >= *b : *a <= *b) ? *a : *b};
  if (auto a = Values::match_BOOL(x))
    if (auto b = Values::match_BOOL(y)) return Values::BOOL{isMax ? (*a || *b) : (*a && *b)};
  return std::nullopt;
}

// The maximum (minimum) over every scalar element at any depth, all Integers
// or all Reals, chosen from the last element backwards. Iterative, so large
// arrays need no deep stack.
value extremeOfArray(const value& v, bool isMax) {
  const char* failure =
      isMax ? "Ceval.cevalBuiltinMaxArr: failed to evaluate\n" : "Ceval.cevalBuiltinMinArr: failed to evaluate\n";
  std::vector<value> scalars;
  std::vector<const value*> todo{&v};
  while (!todo.empty()) {
    const value* x = todo.back();
    todo.pop_back();
    if (x->is<Values::INTEGER>() || x->is<Values::REAL>()) {
      scalars.push_back(*x);
    } else if (const Values::ARRAY* a = x->get<Values::ARRAY>()) {
      if (a->valueLst.empty()) fail(failure);
      std::size_t mark = todo.size();
      for (const value& e : a->valueLst) todo.push_back(&e);
      std::reverse(todo.begin() + static_cast<std::ptrdiff_t>(mark), todo.end());
    } else {
      fail(failure);
    }
  }
  bool ints = scalars.front().is<Values::INTEGER>();
  for (const value& x : scalars)
    if (x.is<Values::INTEGER>() != ints) fail(failure);
  value acc = scalars.back();
  for (std::size_t i = scalars.size() - 1; i-- > 0;) acc = *choose2(scalars[i], acc, isMax);
  return acc;
}

BuiltinResult maxOrMin(const Args& a, const List<DAE::exp>& args, bool isMax) {
  if (args.size() == 1) {
    OptResult x = arg(a, a.cache, args.head());
    if (!x) return none(a);
    return BuiltinResult{x->cache, extremeOfArray(x->value, isMax), a.st};
  }
  if (args.size() != 2) return none(a);
  OptResult x = arg(a, a.cache, args.head());
  if (!x) return none(a);
  OptResult y = arg(a, x->cache, args.tail().head());
  if (!y) return none(a);
  if (std::optional<value> r = choose2(x->value, y->value, isMax)) return BuiltinResult{y->cache, r, a.st};
  if (isMax) return none(a);
  if (const Absyn::info* info = msgInfo(a.msg)) {
    ErrorUtil::addSourceMessage(
        Error::MSG_63,
        {"cevalBuiltinMin2 failed: min(" + Dump::valString(2, x->value) + ", " + Dump::valString(2, y->value) + ")"},
        *info);
    fail("File: Compiler/Front/InstModule, Function: ceval__cevalBuiltinMin2, Line: 2054, Msg: error");
  }
  fail(
      "File: Compiler/Front/InstModule, Function: ceval__cevalBuiltinMin2, Line: 2056, Msg: "
      "Ceval.cevalBuiltinMin2: failed to evaluate\n");
}

}  // namespace

BuiltinResult cevalBuiltinMax(QOR_CEVAL_ARGS) { return maxOrMin(Args{cache, env, impl, st, msg, depth}, args, true); }
BuiltinResult cevalBuiltinMin(QOR_CEVAL_ARGS) { return maxOrMin(Args{cache, env, impl, st, msg, depth}, args, false); }
BuiltinResult cevalIntegerMax(QOR_CEVAL_ARGS) {
  (void)env, (void)impl, (void)msg, (void)depth;
  if (!args.empty()) return BuiltinResult{cache, std::nullopt, st};
  return BuiltinResult{cache, value(Values::INTEGER{std::numeric_limits<std::int64_t>::max()}), st};
}

BuiltinResult cevalBuiltinCross(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  auto threeVector = [](const OptResult& r) -> const Values::ARRAY* {
    const Values::ARRAY* v = r ? r->value.get<Values::ARRAY>() : nullptr;
    return v && v->dimLst.size() == 1 && v->dimLst.head() == 3 ? v : nullptr;
  };
  if (args.size() == 2) {
    OptResult x = arg(a, cache, args.head());
    if (const Values::ARRAY* xs = threeVector(x)) {
      OptResult y = arg(a, x->cache, args.tail().head());
      if (const Values::ARRAY* ys = threeVector(y))
        return BuiltinResult{y->cache, ValuesUtil::crossProduct(xs->valueLst, ys->valueLst), st};
    }
  }
  if (const Absyn::info* info = msgInfo(msg)) {
    std::string text = "cross(";
    bool first = true;
    for (const DAE::exp& e : args) {
      if (!first) text += ", ";
      first = false;
      text += DAEDump::printExpStr(e);
    }
    ErrorUtil::addSourceMessage(Error::MSG_522, {text + ")"}, *info);
  }
  return none(a);
}

BuiltinResult cevalBuiltinDiagonal(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  auto fallback = [&] {
    if (const Absyn::info* info = msgInfo(msg))
      ErrorUtil::addSourceMessage(Error::MSG_5999, {"Could not evaluate diagonal. Ceval.cevalBuiltinDiagonal failed."},
                                  *info);
    else
      std::fputs("Ceval.cevalBuiltinDiagonal: failed to evaluate\n", stdout);
    return none(a);
  };
  if (args.size() != 1) return fallback();
  OptResult v = arg(a, cache, args.head());
  const Values::ARRAY* arr = v ? v->value.get<Values::ARRAY>() : nullptr;
  if (!arr || arr->dimLst.size() != 1) return fallback();
  std::int64_t k = arr->dimLst.head();
  if (k < 0 || static_cast<std::int64_t>(arr->valueLst.size()) != k) return fallback();
  ExpressionLimits::checkArraySize(k > 3037000499 ? std::numeric_limits<std::int64_t>::max() : k * k,
                                   "Ceval.cevalBuiltinDiagonal");
  // The rows from the evaluated elements; each row's zeros take the kind of
  // its diagonal element.
  List<value>::Builder rows;
  std::int64_t i = 0;
  for (const value& d : arr->valueLst) {
    value zero;
    if (d.is<Values::REAL>())
      zero = Values::REAL{0.0};
    else if (d.is<Values::INTEGER>())
      zero = Values::INTEGER{0};
    else
      return fallback();
    List<value>::Builder row;
    for (std::int64_t j = 0; j < k; ++j) row.push_back(j == i ? d : zero);
    rows.push_back(ValuesUtil::makeArray(row.finish()));
    ++i;
  }
  return BuiltinResult{v->cache, value(Values::ARRAY{rows.finish(), List<std::int64_t>{k, k}}), st};
}

namespace {

// The value with one dimension of size 1 inserted at nesting depth k.
value promote2(const value& v, std::int64_t k) {
  if (k == 0) return ValuesUtil::makeArray(List<value>{v});
  const Values::ARRAY* a = v.get<Values::ARRAY>();
  if (k < 0 || !a || a->valueLst.empty()) fail("- Ceval.cevalBuiltinPromote2 failed");
  List<value>::Builder b;
  for (const value& e : a->valueLst) b.push_back(promote2(e, k - 1));
  List<std::int64_t>::Builder dims;
  std::int64_t i = 0;
  bool inserted = false;
  for (std::int64_t d : a->dimLst) {
    if (i++ == k) {
      dims.push_back(1);
      inserted = true;
    }
    dims.push_back(d);
  }
  if (!inserted) dims.push_back(1);
  return Values::ARRAY{b.finish(), dims.finish()};
}

}  // namespace

BuiltinResult cevalBuiltinPrint(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 1) return none(a);
  OptResult s = arg(a, cache, args.head());
  std::optional<std::string> text = s ? Values::match_STRING(s->value) : std::nullopt;
  if (!text) return none(a);
  std::fwrite(text->data(), 1, text->size(), stdout);
  return BuiltinResult{s->cache, value(Values::NORETCALL{}), s->symbolTable};
}

BuiltinResult cevalBuiltinPromote(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.size() != 2) return none(a);
  OptResult x = arg(a, cache, args.head());
  if (!x) return none(a);
  OptResult n = arg(a, x->cache, args.tail().head());
  std::optional<std::int64_t> k = n ? Values::match_INTEGER(n->value) : std::nullopt;
  if (!k) return none(a);
  return BuiltinResult{n->cache, promote2(x->value, *k), st};
}

namespace {

// The elements of the values joined along dimension k (from 1); every value
// must be an array. Along an inner dimension the arguments' rows are joined
// row by row, all arguments with the same number m >= 1 of rows, every joined
// row of the same length p >= 1.
std::optional<std::vector<value>> catDimension(const std::vector<value>& values, std::int64_t k) {
  std::vector<List<value>> lists;
  for (const value& v : values) {
    const Values::ARRAY* a = v.get<Values::ARRAY>();
    if (!a) return std::nullopt;
    lists.push_back(a->valueLst);
  }
  std::vector<value> out;
  if (k == 1) {
    for (const List<value>& l : lists)
      for (const value& e : l) out.push_back(e);
    return out;
  }
  if (lists.empty()) return std::nullopt;
  std::size_t m = lists.front().size();
  for (const List<value>& l : lists)
    if (l.size() != m) return std::nullopt;
  if (m == 0) return std::nullopt;
  std::vector<std::vector<value>> columns(lists.size());
  for (std::size_t j = 0; j < lists.size(); ++j) columns[j] = lists[j].toVector();
  std::optional<std::size_t> p;
  for (std::size_t i = 0; i < m; ++i) {
    std::vector<value> group;
    for (const auto& c : columns) group.push_back(c[i]);
    std::optional<std::vector<value>> row = catDimension(group, k - 1);
    if (!row || (p && *p != row->size())) return std::nullopt;
    p = row->size();
    out.push_back(ValuesUtil::makeArray(List<value>::fromVector(*row)));
  }
  if (*p == 0) return std::nullopt;
  return out;
}

}  // namespace

BuiltinResult cevalBuiltinCat(QOR_CEVAL_ARGS) {
  Args a{cache, env, impl, st, msg, depth};
  if (args.empty()) return none(a);
  OptResult d = arg(a, cache, args.head());
  std::optional<std::int64_t> k = d ? Values::match_INTEGER(d->value) : std::nullopt;
  if (!k) return none(a);
  std::optional<ListResult> l = cevalList(d->cache, env, args.tail(), impl, st, msg, depth);
  if (!l) return none(a);
  std::optional<std::vector<value>> joined = catDimension(l->values.toVector(), *k);
  if (!joined) return none(a);
  return BuiltinResult{l->cache, ValuesUtil::makeArray(List<value>::fromVector(*joined)), l->symbolTable};
}

#undef QOR_CEVAL_ARGS

std::optional<builtinHandler> cevalBuiltinHandler(const Absyn::path& name) {
  struct Row {
    const char* name;
    builtinHandler handler;
  };
  static const Row table[] = {
      {"abs", cevalBuiltinAbs},
      {"acos", cevalBuiltinAcos},
      {"asin", cevalBuiltinAsin},
      {"atan", cevalBuiltinAtan},
      {"atan2", cevalBuiltinAtan2},
      {"boolean", cevalBuiltinBoolean},
      {"cat", cevalBuiltinCat},
      {"ceil", cevalBuiltinCeil},
      {"Connections.rooted", cevalBuiltinRooted},
      {"cos", cevalBuiltinCos},
      {"cross", cevalBuiltinCross},
      {"diagonal", cevalBuiltinDiagonal},
      {"cosh", cevalBuiltinCosh},
      {"exp", cevalBuiltinExp},
      {"fill", cevalBuiltinFill},
      {"floor", cevalBuiltinFloor},
      {"identity", cevalBuiltinIdentity},
      {"integer", cevalBuiltinInteger},
      {"integerMax", cevalIntegerMax},
      {"Integer", cevalBuiltinIntegerEnumeration},
      {"log", cevalBuiltinLog},
      {"log10", cevalBuiltinLog10},
      {"max", cevalBuiltinMax},
      {"min", cevalBuiltinMin},
      {"Modelica.Utilities.Strings.substring", cevalBuiltinSubstring},
      {"String", cevalBuiltinString},
      {"div", cevalBuiltinDiv},
      {"mod", cevalBuiltinMod},
      {"print", cevalBuiltinPrint},
      {"promote", cevalBuiltinPromote},
      {"rem", cevalBuiltinRem},
      {"rooted", cevalBuiltinRooted},
      {"sign", cevalBuiltinSign},
      {"sin", cevalBuiltinSin},
      {"sinh", cevalBuiltinSinh},
      {"sqrt", cevalBuiltinSqrt},
      {"tan", cevalBuiltinTan},
      {"tanh", cevalBuiltinTanh},
  };
  // The dotted spelling of a chain of QUALIFIED ending in IDENT.
  std::string text;
  const Absyn::path* p = &name;
  while (const Absyn::QUALIFIED* q = p->get<Absyn::QUALIFIED>()) {
    text += q->name;
    text += '.';
    p = &q->path;
  }
  const Absyn::IDENT* last = p->get<Absyn::IDENT>();
  if (!last) return std::nullopt;
  text += last->name;
  for (const Row& r : table)
    if (text == r.name) return r.handler;
  return std::nullopt;
}

OptResult cevalBuiltin(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                       const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth) {
  const Hooks& h = hooks();
  if (!h.size && !e.is<DAE::CALL>()) return std::nullopt;
  if (e.is<DAE::SIZE>()) {
    if (!h.size) return std::nullopt;
    return h.size(cache, env, e, impl, st, msg, depth + 1);
  }
  const DAE::CALL* call = e.get<DAE::CALL>();
  if (!call || !call->attr.builtin) return std::nullopt;
  if (std::optional<builtinHandler> handler = cevalBuiltinHandler(call->path)) {
    BuiltinResult r = (*handler)(cache, env, call->expLst, impl, st, msg, depth + 1);
    if (r.value) return Result{r.cache, *r.value, r.symbolTable};
  } else if (h.builtin) {
    if (OptResult r = h.builtin(cache, env, e, impl, st, msg, depth + 1)) return r;
  }
  if (st || !h.functionCall) return std::nullopt;
  std::optional<ListResult> l = cevalList(cache, env, call->expLst, impl, st, msg, depth);
  if (!l) return std::nullopt;
  HookBarrier barrier;
  return h.functionCall(l->cache, env, call->path, l->values, impl, l->symbolTable, msg, depth + 1);
}

}  // namespace Ceval
