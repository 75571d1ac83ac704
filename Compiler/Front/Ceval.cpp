#include "Front/Ceval.h"

#include <cmath>
#include <string>
#include <initializer_list>
#include <variant>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Back/SettingsZo.h"
#include "Front/ExpressionLimits.h"
#include "Front/AbsynUtil.h"
#include "Front/DAEDump.h"
#include "Front/Dump.h"
#include "Front/ExpressionUtil.h"
#include "Front/FCoreUtil.h"
#include "Front/Expression.h"
#include "Front/ValuesUtil.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace Ceval {

using Values::value;
using valueList = List<value>;

namespace {

Hooks& hookStore() {
  static Hooks h;
  return h;
}

// The state an evaluation starts from; every alternative of one expression
// starts from the same one.
struct Ctx {
  const FCore::cache& cache;
  const FCore::graph& env;
  bool impl;
  const symbolTableOpt& st;
  const Absyn::msg& msg;
  std::int64_t depth;
};

OptResult sub(const Ctx& c, const FCore::cache& cache, const symbolTableOpt& st, const DAE::exp& e,
              std::int64_t depth) {
  return cevalWork1(cache, c.env, e, c.impl, st, c.msg, depth, depth > maxRecursionDepth);
}

// An operand evaluated at most once from the incoming state and reused by
// every alternative that needs it (its value or its failure).
class Operand {
public:
  Operand(const Ctx& c, const DAE::exp& e, std::int64_t depth) : c_(c), e_(e), depth_(depth) {}
  const OptResult& get() {
    if (!done_) {
      r_ = sub(c_, c_.cache, c_.st, e_, depth_);
      done_ = true;
    }
    return r_;
  }

private:
  const Ctx& c_;
  const DAE::exp& e_;
  std::int64_t depth_;
  bool done_ = false;
  OptResult r_;
};

// The second operand, evaluated from the state after the first.
OptResult then(const Ctx& c, const Result& first, const DAE::exp& e, std::int64_t depth) {
  return sub(c, first.cache, first.symbolTable, e, depth);
}

Result withValue(const Result& r, value v) { return Result{r.cache, std::move(v), r.symbolTable}; }

// ---- iterator bindings ------------------------------------------------------------
// The names that reductions bind while their guards, bodies and fold
// expressions are evaluated, innermost last. A hook (a function call, a
// lookup in the environment) starts a new barrier: code it evaluates sees no
// iterator of the caller.
struct IteratorFrame {
  // Names point into the reduction being evaluated, which outlives them.
  std::vector<std::pair<const std::string*, value>> vars;
  std::vector<std::size_t> barriers;
};
IteratorFrame& iterators() {
  static IteratorFrame f;
  return f;
}

const value* boundIterator(const std::string& name) {
  IteratorFrame& f = iterators();
  std::size_t low = f.barriers.empty() ? 0 : f.barriers.back();
  for (std::size_t i = f.vars.size(); i > low; --i)
    if (*f.vars[i - 1].first == name) return &f.vars[i - 1].second;
  return nullptr;
}

// Binds names for its lifetime; the values are set in place per combination.
class IteratorBinding {
public:
  explicit IteratorBinding(std::initializer_list<const std::string*> names) : start_(iterators().vars.size()) {
    for (const std::string* n : names) iterators().vars.emplace_back(n, value());
  }
  explicit IteratorBinding(const std::vector<const std::string*>& names) : start_(iterators().vars.size()) {
    for (const std::string* n : names) iterators().vars.emplace_back(n, value());
  }
  ~IteratorBinding() { iterators().vars.resize(start_); }
  IteratorBinding(const IteratorBinding&) = delete;
  IteratorBinding& operator=(const IteratorBinding&) = delete;
  void set(std::size_t i, const value& v) { iterators().vars[start_ + i].second = v; }

private:
  std::size_t start_;
};

std::string scopeText(const FCore::graph& env) { return FCoreUtil::fGraph__printGraphPathStr(env); }

const Absyn::info* msgInfo(const Absyn::msg& m) {
  const Absyn::MSG* p = m.get<Absyn::MSG>();
  return p ? &p->info : nullptr;
}

// ---- literals and aggregates --------------------------------------------------------

OptResult cevalArray(const Ctx& c, const DAE::ARRAY& a) {
  const DAE::T_ARRAY* t = a.ty.get<DAE::T_ARRAY>();
  if (!t) return std::nullopt;
  std::optional<ListResult> l = cevalList(c.cache, c.env, a.array, c.impl, c.st, c.msg, c.depth);
  if (!l) return std::nullopt;
  if (std::optional<std::int64_t> n = Expression::dimensionSizeFail(t->dim))
    return Result{l->cache, Values::ARRAY{l->values, List<std::int64_t>{*n}}, l->symbolTable};
  return Result{l->cache, ValuesUtil::makeArray(l->values), l->symbolTable};
}

OptResult cevalMatrix(const Ctx& c, const DAE::MATRIX& m) {
  DAE::dimensions dims = DAEDump::flattenArrayType(m.ty).second;
  auto rows = cevalMatrixElt(c.cache, c.env, m.matrix, c.impl, c.msg, c.depth + 1);
  if (!rows) return std::nullopt;
  List<std::int64_t>::Builder sizes;
  for (const DAE::dimension& d : dims) sizes.push_back(Expression::dimensionSize(d));
  return Result{rows->first, Values::ARRAY{rows->second, sizes.finish()}, c.st};
}

// ---- scalar and array operators -----------------------------------------------------

std::optional<std::pair<valueList, List<std::int64_t>>> arrayParts(const value& v) {
  if (const Values::ARRAY* a = v.get<Values::ARRAY>()) return std::make_pair(a->valueLst, a->dimLst);
  return std::nullopt;
}

Values::intRealOp scalarOp(const DAE::operator_& op) {
  if (op.is<DAE::ADD>()) return Values::intRealOp::ADDOP;
  if (op.is<DAE::SUB>()) return Values::intRealOp::SUBOP;
  if (op.is<DAE::MUL>()) return Values::intRealOp::MULOP;
  if (op.is<DAE::DIV>()) return Values::intRealOp::DIVOP;
  return Values::intRealOp::POWOP;
}

bool isIntZero(const value& v) {
  const Values::INTEGER* i = v.get<Values::INTEGER>();
  return i && i->integer == 0;
}

OptResult cevalBinary(const Ctx& c, const DAE::BINARY& b) {
  const DAE::operator_& op = b.op;
  Operand lhs(c, b.exp1, c.depth);
  auto both = [&](std::int64_t rdepth) -> std::optional<std::pair<Result, value>> {
    const OptResult& l = lhs.get();
    if (!l) return std::nullopt;
    OptResult r = then(c, *l, b.exp2, rdepth);
    if (!r) return std::nullopt;
    return std::make_pair(*r, l->value);
  };

  // String concatenation.
  if (op.is<DAE::ADD>() && op.as<DAE::ADD>().ty.is<DAE::T_STRING>()) {
    if (auto p = both(c.depth)) {
      const Values::STRING* s1 = p->second.get<Values::STRING>();
      const Values::STRING* s2 = p->first.value.get<Values::STRING>();
      if (s1 && s2) return withValue(p->first, Values::STRING{s1->string + s2->string});
    }
  }

  switch (op.index()) {
    case DAE::operator_::index_of<DAE::ADD>:
    case DAE::operator_::index_of<DAE::SUB>:
    case DAE::operator_::index_of<DAE::MUL>:
    case DAE::operator_::index_of<DAE::POW>: {
      auto p = both(c.depth);
      if (!p) return std::nullopt;
      std::optional<value> v = ValuesUtil::safeIntRealOp(p->second, p->first.value, scalarOp(op));
      if (!v) return std::nullopt;
      return withValue(p->first, *v);
    }
    case DAE::operator_::index_of<DAE::DIV>: {
      auto p = both(c.depth);
      if (p && !isIntZero(p->first.value)) {
        if (std::optional<value> v = ValuesUtil::safeIntRealOp(p->second, p->first.value, Values::intRealOp::DIVOP))
          return withValue(p->first, *v);
      }
      // The division cannot be computed: report a zero divisor.
      if (const Absyn::info* info = msgInfo(c.msg)) {
        OptResult d = p ? OptResult(p->first) : sub(c, c.cache, c.st, b.exp2, c.depth);
        if (d && ValuesUtil::isZero(d->value))
          ErrorUtil::addSourceMessage(Error::MSG_15, {DAEDump::printExpStr(b.exp1), DAEDump::printExpStr(b.exp2)},
                                      *info);
      }
      return std::nullopt;
    }
    default: break;
  }

  // Array operators: both operands evaluated once, then the operation.
  bool arrayScalar = op.is<DAE::MUL_ARRAY_SCALAR>() || op.is<DAE::ADD_ARRAY_SCALAR>() ||
                     op.is<DAE::POW_ARRAY_SCALAR>() || op.is<DAE::DIV_ARRAY_SCALAR>();
  auto p = both(op.is<DAE::DIV_ARRAY_SCALAR>() ? c.depth + 1 : c.depth);
  if (!p) return std::nullopt;
  const value& v1 = p->second;
  const value& v2 = p->first.value;
  auto a1 = arrayParts(v1);
  auto a2 = arrayParts(v2);
  std::optional<valueList> res;
  List<std::int64_t> dims;
  if (op.is<DAE::ADD_ARR>() || op.is<DAE::SUB_ARR>() || op.is<DAE::MUL_ARR>() || op.is<DAE::DIV_ARR>() ||
      op.is<DAE::POW_ARR2>()) {
    if (!a1 || !a2) return std::nullopt;
    dims = a1->second;
    if (op.is<DAE::ADD_ARR>())
      res = ValuesUtil::addElementwiseArrayelt(a1->first, a2->first);
    else if (op.is<DAE::SUB_ARR>())
      res = ValuesUtil::subElementwiseArrayelt(a1->first, a2->first);
    else if (op.is<DAE::MUL_ARR>())
      res = ValuesUtil::mulElementwiseArrayelt(a1->first, a2->first);
    else if (op.is<DAE::DIV_ARR>())
      res = ValuesUtil::divElementwiseArrayelt(a1->first, a2->first);
    else
      res = ValuesUtil::powElementwiseArrayelt(a1->first, a2->first);
  } else if (arrayScalar) {
    if (!a1 || a2) return std::nullopt;
    dims = a1->second;
    if (op.is<DAE::MUL_ARRAY_SCALAR>())
      res = ValuesUtil::multScalarArrayelt(v2, a1->first);
    else if (op.is<DAE::ADD_ARRAY_SCALAR>())
      res = ValuesUtil::addScalarArrayelt(v2, a1->first);
    else if (op.is<DAE::POW_ARRAY_SCALAR>())
      res = ValuesUtil::powArrayeltScalar(v2, a1->first);
    else
      res = ValuesUtil::divArrayeltScalar(v2, a1->first);
  } else if (op.is<DAE::SUB_SCALAR_ARRAY>() || op.is<DAE::POW_SCALAR_ARRAY>() || op.is<DAE::DIV_SCALAR_ARRAY>()) {
    if (a1 || !a2) return std::nullopt;
    dims = a2->second;
    if (op.is<DAE::SUB_SCALAR_ARRAY>())
      res = ValuesUtil::subScalarArrayelt(v1, a2->first);
    else if (op.is<DAE::POW_SCALAR_ARRAY>())
      res = ValuesUtil::powScalarArrayelt(v1, a2->first);
    else
      res = ValuesUtil::divScalarArrayelt(v1, a2->first);
  } else if (op.is<DAE::MUL_SCALAR_PRODUCT>()) {
    if (!a1 || !a2) return std::nullopt;
    std::optional<value> s = ValuesUtil::multScalarProduct(a1->first, a2->first);
    if (!s) return std::nullopt;
    return withValue(p->first, *s);
  } else if (op.is<DAE::MUL_MATRIX_PRODUCT>()) {
    if (!a1 || !a2) return std::nullopt;
    res = ValuesUtil::multMatrix(a1->first, a2->first);
    if (!res) return std::nullopt;
    return withValue(p->first, ValuesUtil::makeArray(*res));
  } else {
    return std::nullopt;
  }
  if (!res) return std::nullopt;
  return withValue(p->first, Values::ARRAY{*res, dims});
}

OptResult cevalUnary(const Ctx& c, const DAE::UNARY& u) {
  if (!u.op.is<DAE::UMINUS>() && !u.op.is<DAE::UMINUS_ARR>()) return std::nullopt;
  OptResult r = sub(c, c.cache, c.st, u.exp_, c.depth + 1);
  if (!r) return std::nullopt;
  if (u.op.is<DAE::UMINUS_ARR>()) {
    auto a = arrayParts(r->value);
    if (!a) return std::nullopt;
    valueList::Builder b;
    for (const value& v : a->first) b.push_back(ValuesUtil::valueNeg(v));
    return withValue(*r, Values::ARRAY{b.finish(), a->second});
  }
  return withValue(*r, ValuesUtil::valueNeg(r->value));
}

std::optional<bool> boolOf(const OptResult& r) {
  if (!r) return std::nullopt;
  return Values::match_BOOL(r->value);
}

OptResult cevalLBinary(const Ctx& c, const DAE::LBINARY& l) {
  bool isAnd = l.op.is<DAE::AND>();
  if (!isAnd && !l.op.is<DAE::OR>()) return std::nullopt;
  Operand lhs(c, l.exp1, c.depth);
  std::optional<bool> b1 = boolOf(lhs.get());
  if (!b1) return std::nullopt;
  // Short circuit: false and _, true or _.
  if (*b1 != isAnd) return withValue(*lhs.get(), Values::BOOL{*b1});
  OptResult r = then(c, *lhs.get(), l.exp2, c.depth);
  if (!r) {
    // An "or" whose right operand cannot be evaluated has the left value.
    if (!isAnd) return lhs.get();
    return std::nullopt;
  }
  std::optional<bool> b2 = Values::match_BOOL(r->value);
  if (!b2) return std::nullopt;
  return withValue(*r, Values::BOOL{*b2});
}

OptResult cevalRelation(const Ctx& c, const DAE::RELATION& rel) {
  OptResult l = sub(c, c.cache, c.st, rel.exp1, c.depth);
  if (!l) return std::nullopt;
  OptResult r = then(c, *l, rel.exp2, c.depth);
  if (!r) return std::nullopt;
  return withValue(*r, Values::BOOL{cevalRelation_dispatch(l->value, rel.operator__, r->value)});
}

OptResult cevalIf(const Ctx& c, const DAE::IFEXP& e) {
  OptResult cond = sub(c, c.cache, c.st, e.expCond, c.depth + 1);
  std::optional<bool> b = boolOf(cond);
  if (!b) return std::nullopt;
  return then(c, *cond, *b ? e.expThen : e.expElse, c.depth);
}

// ---- ranges and casts ---------------------------------------------------------------

OptResult cevalRange(const Ctx& c, const DAE::RANGE& r) {
  std::int64_t d = c.depth + 1;
  OptResult start = sub(c, c.cache, c.st, r.start, d);
  if (!start) return std::nullopt;
  OptResult step;
  if (r.step) {
    step = then(c, *start, *r.step, d);
    if (!step) return std::nullopt;
  }
  OptResult stop = then(c, step ? *step : *start, r.stop, d);
  if (!stop) return std::nullopt;
  const value& a = start->value;
  const value& b = stop->value;
  valueList::Builder out;
  if (r.ty.is<DAE::T_BOOL>() && !r.step) {
    auto x = Values::match_BOOL(a), y = Values::match_BOOL(b);
    if (!x || !y) return std::nullopt;
    for (bool v : Expression::expressionSimplify::simplifyRangeBool(*x, *y)) out.push_back(Values::BOOL{v});
  } else if (r.ty.is<DAE::T_TERNARY>() && !r.step) {
    auto x = Values::match_TERNARY_or_BOOL(a), y = Values::match_TERNARY_or_BOOL(b);
    if (!x || !y) return std::nullopt;
    for (const DAE::ternary& v : Expression::expressionSimplify::simplifyRangeTernary(*x, *y))
      out.push_back(Values::TERNARY{v});
  } else if (r.ty.is<DAE::T_INTEGER>()) {
    auto x = Values::match_INTEGER(a), y = Values::match_INTEGER(b);
    std::optional<std::int64_t> s = step ? Values::match_INTEGER(step->value) : std::optional<std::int64_t>(1);
    if (!x || !y || !s) return std::nullopt;
    for (std::int64_t v : Expression::expressionSimplify::simplifyRange(*x, *s, *y)) out.push_back(Values::INTEGER{v});
  } else if (r.ty.is<DAE::T_ENUMERATION>() && !r.step) {
    auto x = Values::match_ENUM_LITERAL(a), y = Values::match_ENUM_LITERAL(b);
    if (!x || !y) return std::nullopt;
    std::int64_t i1 = std::get<1>(*x), i2 = std::get<1>(*y);
    if (i1 > i2) return std::nullopt;
    const DAE::T_ENUMERATION& t = r.ty.as<DAE::T_ENUMERATION>();
    std::int64_t i = 1;
    for (const std::string& name : t.names) {
      if (i >= i1 && i <= i2) out.push_back(Values::ENUM_LITERAL{AbsynUtil::joinPaths(t.path, Absyn::IDENT{name}), i});
      ++i;
    }
    if (i <= i2) return std::nullopt;
  } else if (r.ty.is<DAE::T_REAL>()) {
    auto x = Values::match_REAL(a), y = Values::match_REAL(b);
    std::optional<double> s = step ? Values::match_REAL(step->value) : std::optional<double>(1.0);
    if (!x || !y || !s) return std::nullopt;
    for (double v : Expression::expressionSimplify::simplifyRangeReal(*x, *s, *y)) out.push_back(Values::REAL{v});
  } else {
    return std::nullopt;
  }
  return withValue(*stop, ValuesUtil::makeArray(out.finish()));
}

// Integer elements, at any depth, to Real; absent at the first other element.
std::optional<value> intArrayToReal(const value& v) {
  if (const Values::INTEGER* i = v.get<Values::INTEGER>()) return Values::REAL{static_cast<double>(i->integer)};
  const Values::ARRAY* a = v.get<Values::ARRAY>();
  if (!a) return std::nullopt;
  valueList::Builder b;
  for (const value& e : a->valueLst) {
    std::optional<value> r = intArrayToReal(e);
    if (!r) return std::nullopt;
    b.push_back(*r);
  }
  return Values::ARRAY{b.finish(), a->dimLst};
}

OptResult cevalCast(const Ctx& c, const DAE::CAST& k) {
  const DAE::type_& ty = k.ty;
  if (!Expression::isRecordType(ty) && !ty.is<DAE::T_REAL>() && !ty.is<DAE::T_INTEGER>() &&
      !ty.is<DAE::T_ENUMERATION>() && !ty.is<DAE::T_ARRAY>())
    return std::nullopt;
  OptResult r = sub(c, c.cache, c.st, k.exp_, c.depth + 1);
  if (!r) return std::nullopt;
  if (Expression::isRecordType(ty)) return r;
  if (ty.is<DAE::T_REAL>()) {
    auto i = Values::match_INTEGER(r->value);
    if (!i) return std::nullopt;
    return withValue(*r, Values::REAL{static_cast<double>(*i)});
  }
  if (ty.is<DAE::T_INTEGER>()) {
    auto x = Values::match_REAL(r->value);
    // NaN, infinities and reals outside the Integer range give no value.
    if (!x || !std::isfinite(*x) || *x >= 9223372036854775808.0 || *x < -9223372036854775808.0) return std::nullopt;
    return withValue(*r, Values::INTEGER{static_cast<std::int64_t>(*x)});
  }
  if (ty.is<DAE::T_ENUMERATION>()) {
    auto i = Values::match_INTEGER(r->value);
    if (!i || *i < 1) return std::nullopt;
    const DAE::T_ENUMERATION& t = ty.as<DAE::T_ENUMERATION>();
    std::int64_t n = 1;
    for (const std::string& name : t.names) {
      if (n == *i) return withValue(*r, Values::ENUM_LITERAL{AbsynUtil::joinPaths(t.path, Absyn::IDENT{name}), n});
      ++n;
    }
    return std::nullopt;
  }
  const DAE::T_ARRAY& at = ty.as<DAE::T_ARRAY>();
  if (!DAEDump::flattenArrayType(at.ty).first.is<DAE::T_REAL>() || !r->value.is<Values::ARRAY>()) return std::nullopt;
  std::optional<value> v = intArrayToReal(r->value);
  if (!v) return std::nullopt;
  return withValue(*r, *v);
}

// ---- subscripts and tuples -----------------------------------------------------------

OptResult cevalAsub(const Ctx& c, const DAE::ASUB& a) {
  OptResult r = sub(c, c.cache, c.st, a.exp_, c.depth + 1);
  if (!r) return std::nullopt;
  Result cur = *r;
  value v = r->value;
  for (const DAE::exp& s : a.sub) {
    OptResult i = then(c, cur, s, c.depth + 1);
    if (!i) return std::nullopt;
    cur = *i;
    std::optional<std::int64_t> n = Values::match_INTEGER(i->value);
    if (!n) {
      if (auto e = Values::match_ENUM_LITERAL(i->value))
        n = std::get<1>(*e);
      else if (auto bv = Values::match_BOOL(i->value))
        n = *bv ? 2 : 1;
    }
    const Values::ARRAY* av = v.get<Values::ARRAY>();
    if (!n || !av || *n < 1 || *n > static_cast<std::int64_t>(av->valueLst.size())) return std::nullopt;
    std::optional<value> el = ValuesUtil::nthArrayelt(v, *n);
    if (!el) return std::nullopt;
    v = *el;
  }
  return withValue(cur, v);
}

OptResult cevalTsub(const Ctx& c, const DAE::TSUB& t) {
  OptResult r = sub(c, c.cache, c.st, t.exp_, c.depth + 1);
  if (!r) return std::nullopt;
  // The index counts from 0.
  std::optional<valueList> vs = ValuesUtil::tupleValues_opt(r->value);
  if (!vs || t.ix < 0 || t.ix >= static_cast<std::int64_t>(vs->size())) return std::nullopt;
  std::int64_t i = 0;
  for (const value& v : *vs)
    if (i++ == t.ix) return withValue(*r, v);
  return std::nullopt;
}

// ---- reductions ---------------------------------------------------------------------

std::int64_t iterationCap() {
  const auto& table = SettingsZo::getSettings().first.table;
  auto it = table.find(maxEvalIterationsKey);
  if (it != table.end())
    if (const std::int64_t* v = std::get_if<std::int64_t>(&it->second)) return *v < 0 ? 0 : *v;
  return defaultMaxEvalIterations;
}

[[noreturn]] void reductionError(const std::string& text) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"InstModule.ceval__cevalWork2", text});
}

struct IteratorValues {
  std::string id;
  std::vector<value> values;
};

// The values of each iterator's range that pass its guard, ranges and guards
// evaluated without the other iterators bound.
std::optional<std::pair<Result, std::vector<IteratorValues>>> cevalReductionIterators(
    const Ctx& c, const DAE::reductionIterators& its) {
  Result cur{c.cache, Values::INTEGER{0}, c.st};
  std::vector<IteratorValues> out;
  for (const DAE::reductionIterator& it : its) {
    OptResult r = sub(c, cur.cache, cur.symbolTable, it.exp_, c.depth + 2);
    if (!r) return std::nullopt;
    cur = *r;
    IteratorValues iv{it.id, {}};
    List<value> all = ValuesUtil::arrayValues(r->value);
    if (!it.guardExp) {
      iv.values = all.toVector();
    } else {
      IteratorBinding bind({&it.id});
      for (const value& v : all) {
        bind.set(0, v);
        OptResult g = sub(c, cur.cache, cur.symbolTable, *it.guardExp, c.depth + 2);
        std::optional<bool> keep = g ? Values::match_BOOL(g->value) : std::nullopt;
        if (!keep) return std::nullopt;
        cur = *g;
        if (*keep) iv.values.push_back(v);
      }
    }
    out.push_back(std::move(iv));
  }
  return std::make_pair(cur, std::move(out));
}

// Nested arrays with one dimension per iterator from the flat results, first
// iterator outermost.
value backpatch(const std::vector<value>& flat, std::size_t& pos, const std::vector<std::int64_t>& sizes,
                std::size_t level) {
  List<value>::Builder b;
  for (std::int64_t k = 0; k < sizes[level]; ++k)
    b.push_back(level + 1 == sizes.size() ? flat[pos++] : backpatch(flat, pos, sizes, level + 1));
  return ValuesUtil::makeArray(b.finish());
}

OptResult cevalReductionExp(const Ctx& c, const DAE::REDUCTION& red) {
  const DAE::reductionInfo& info = red.reductionInfo_;
  auto its = cevalReductionIterators(c, red.iterators);
  if (!its) return std::nullopt;
  Result state = its->first;
  std::vector<IteratorValues>& ivs = its->second;
  bool isArray = info.path.is<Absyn::IDENT>() && info.path.as<Absyn::IDENT>().name == "array";
  bool thread = info.iterType == Absyn::reductionIterType::THREAD;

  // The number of combinations, checked before any is evaluated.
  std::vector<std::int64_t> sizes;
  __int128 total = ivs.empty() ? 0 : 1;
  for (const IteratorValues& iv : ivs) {
    std::int64_t n = static_cast<std::int64_t>(iv.values.size());
    sizes.push_back(n);
    if (thread) {
      if (n != sizes.front()) return std::nullopt;
      total = n;
    } else {
      total *= n;
    }
    if (total > iterationCap())
      reductionError("The reduction exceeds the limit of " + std::to_string(iterationCap()) +
                     " iterations in one evaluation.");
  }
  if (isArray) ExpressionLimits::checkArraySize(static_cast<std::int64_t>(total), "Ceval.cevalReduction");

  std::vector<const std::string*> names;
  for (const IteratorValues& iv : ivs) names.push_back(&iv.id);
  IteratorBinding bind(names);
  std::optional<value> acc = info.defaultValue;
  std::vector<value> elems;  // array constructor: the body values in order
  std::int64_t body = c.depth + 3;
  std::vector<std::size_t> index(ivs.size(), 0);
  for (std::int64_t k = 0; k < static_cast<std::int64_t>(total); ++k) {
    // The combination: threaded in step, or the last iterator fastest.
    for (std::size_t i = 0; i < ivs.size(); ++i)
      bind.set(i, ivs[i].values[thread ? static_cast<std::size_t>(k) : index[i]]);
    if (!thread)
      for (std::size_t i = ivs.size(); i-- > 0;) {
        if (++index[i] < ivs[i].values.size()) break;
        index[i] = 0;
      }
    OptResult v = sub(c, state.cache, state.symbolTable, red.expr, body);
    if (!v) return std::nullopt;
    state = *v;
    if (isArray && acc) {
      elems.push_back(v->value);
    } else if (!acc) {
      acc = v->value;
    } else {
      if (!info.foldExp) return std::nullopt;
      IteratorBinding fold({&info.foldName, &info.resultName});
      fold.set(0, v->value);
      fold.set(1, *acc);
      OptResult f = sub(c, state.cache, state.symbolTable, *info.foldExp, body);
      if (!f) return std::nullopt;
      state = *f;
      acc = f->value;
    }
  }
  if (isArray && acc) {
    if (const Values::ARRAY* a = acc->get<Values::ARRAY>()) {
      // Each element is put in front of the accumulator and the whole is
      // reversed at the end: the default's elements reversed, then the new
      // elements in evaluation order.
      List<value>::Builder b;
      for (const value& x : a->valueLst.reverse()) b.push_back(x);
      for (const value& x : elems) b.push_back(x);
      List<value> all = b.finish();
      std::int64_t n = static_cast<std::int64_t>(elems.size());
      List<std::int64_t> dims =
          a->dimLst.empty() ? List<std::int64_t>{n} : cons(a->dimLst.head() + n, a->dimLst.tail());
      if (!elems.empty() && ivs.size() > 1 && !thread && a->valueLst.empty()) {
        std::size_t pos = 0;
        acc = backpatch(elems, pos, sizes, 0);
      } else {
        acc = value(Values::ARRAY{all, dims});
      }
    } else if (!elems.empty()) {
      return std::nullopt;
    }
  }
  if (!acc) reductionError("Failed to evaluate array reduction.");
  return Result{state.cache, *acc, state.symbolTable};
}

// ---- references and calls -----------------------------------------------------------

OptResult cevalCrefExp(const Ctx& c, const DAE::CREF& cr) {
  if (const Absyn::info* info = msgInfo(c.msg)) {
    if (cr.ty.is<DAE::T_FUNCTION_REFERENCE_VAR>() || cr.ty.is<DAE::T_FUNCTION_REFERENCE_FUNC>())
      ErrorUtil::addSourceMessage(Error::MSG_5008,
                                  {Expression::componentReference::crefToStr("", cr.componentRef, ".")}, *info);
  }
  if (const DAE::CREF_IDENT* id = cr.componentRef.get<DAE::CREF_IDENT>(); id && id->subscriptLst.empty())
    if (const value* v = boundIterator(id->ident_)) return Result{c.cache, *v, c.st};
  const CrefHook& h = hookStore().cref;
  if (!h) return std::nullopt;
  HookBarrier barrier;
  // With a symbol table and no implicit instantiation, then as given; the
  // reference is looked up once when both forms are the same request.
  if (!c.impl && c.st) {
    if (auto r = h(c.cache, c.env, cr.componentRef, false, c.msg, c.depth + 1))
      return Result{r->first, r->second, c.st};
    return std::nullopt;
  }
  if (auto r = h(c.cache, c.env, cr.componentRef, c.impl, c.msg, c.depth + 1)) return Result{r->first, r->second, c.st};
  return std::nullopt;
}

bool isPath(const Absyn::path& p, const char* name) {
  const Absyn::IDENT* i = p.get<Absyn::IDENT>();
  return i && i->name == name;
}

OptResult cevalCall(const Ctx& c, const DAE::CALL& call, const DAE::exp& whole) {
  const Hooks& h = hookStore();
  if (OptResult r = cevalBuiltin(c.cache, c.env, whole, c.impl, c.st, c.msg, c.depth + 1)) return r;
  bool pure = !call.attr.isImpure;
  std::vector<DAE::exp> args = call.expLst.toVector();
  if (pure && isPath(call.path, "smooth") && args.size() == 2 && args[0].is<DAE::ICONST>() &&
      args[0].as<DAE::ICONST>().integer == 0) {
    if (OptResult r = sub(c, c.cache, c.st, args[1], c.depth + 1)) return r;
  }
  if (pure && isPath(call.path, "sum") && args.size() == 1) {
    if (OptResult r = sub(c, c.cache, c.st, args[0], c.depth)) {
      if (std::optional<value> s =
              ValuesUtil::sum(r->value, DAEDump::flattenArrayType(ExpressionUtil::typeof(args[0])).first))
        return withValue(*r, *s);
    }
  }
  if (pure && h.functionCall &&
      !(call.path.is<Absyn::QUALIFIED>() && Dump::pathString(call.path) == "Connection.isRoot")) {
    std::optional<ListResult> l = cevalList(c.cache, c.env, call.expLst, c.impl, c.st, c.msg, c.depth);
    if (l) {
      HookBarrier barrier;
      if (OptResult r = h.functionCall(l->cache, c.env, call.path, l->values, c.impl, l->symbolTable, c.msg, c.depth))
        return r;
    }
  }
  // Interactive functions only on the command line's behalf.
  if (c.impl && c.st && h.interactiveCall) {
    if (OptResult r = h.interactiveCall(c.cache, c.env, whole, c.impl, c.st, c.msg, c.depth + 1)) return r;
  }
  if (Flags::isSet(Flags::FAILTRACE)) MDebug::traceln("- Ceval.ceval DAE.CALL failed: " + DAEDump::printExpStr(whole));
  return std::nullopt;
}

OptResult alternatives(const Ctx& c, const DAE::exp& e) {
  switch (e.index()) {
    case DAE::exp::index_of<DAE::ICONST>: return Result{c.cache, Values::INTEGER{e.as<DAE::ICONST>().integer}, c.st};
    case DAE::exp::index_of<DAE::RCONST>: return Result{c.cache, Values::REAL{e.as<DAE::RCONST>().real}, c.st};
    case DAE::exp::index_of<DAE::SCONST>: return Result{c.cache, Values::STRING{e.as<DAE::SCONST>().string}, c.st};
    case DAE::exp::index_of<DAE::BCONST>: return Result{c.cache, Values::BOOL{e.as<DAE::BCONST>().bool_}, c.st};
    case DAE::exp::index_of<DAE::TCONST>:
      return Result{c.cache, Values::TERNARY{e.as<DAE::TCONST>().ternaryValue}, c.st};
    case DAE::exp::index_of<DAE::ENUM_LITERAL>: {
      const DAE::ENUM_LITERAL& l = e.as<DAE::ENUM_LITERAL>();
      return Result{c.cache, Values::ENUM_LITERAL{l.name, l.index}, c.st};
    }
    case DAE::exp::index_of<DAE::CODE>: return Result{c.cache, Values::CODE{e.as<DAE::CODE>().code}, c.st};
    case DAE::exp::index_of<DAE::ARRAY>: return cevalArray(c, e.as<DAE::ARRAY>());
    case DAE::exp::index_of<DAE::MATRIX>: return cevalMatrix(c, e.as<DAE::MATRIX>());
    case DAE::exp::index_of<DAE::BOX>: return sub(c, c.cache, c.st, e.as<DAE::BOX>().exp_, c.depth + 1);
    case DAE::exp::index_of<DAE::NOEVENT>: return sub(c, c.cache, c.st, e.as<DAE::NOEVENT>().exp_, c.depth + 1);
    case DAE::exp::index_of<DAE::TUPLE>: {
      auto l = cevalList(c.cache, c.env, e.as<DAE::TUPLE>().PR, c.impl, c.st, c.msg, c.depth);
      if (!l) return std::nullopt;
      return Result{l->cache, Values::TUPLE{l->values}, l->symbolTable};
    }
    case DAE::exp::index_of<DAE::RECORD>: {
      const DAE::RECORD& r = e.as<DAE::RECORD>();
      auto l = cevalList(c.cache, c.env, r.exps, c.impl, c.st, c.msg, c.depth);
      if (!l) return std::nullopt;
      return Result{l->cache, Values::RECORD{r.path, l->values, r.comp}, l->symbolTable};
    }
    case DAE::exp::index_of<DAE::CREF>: return cevalCrefExp(c, e.as<DAE::CREF>());
    case DAE::exp::index_of<DAE::CALL>: return cevalCall(c, e.as<DAE::CALL>(), e);
    case DAE::exp::index_of<DAE::BINARY>: return cevalBinary(c, e.as<DAE::BINARY>());
    case DAE::exp::index_of<DAE::UNARY>: return cevalUnary(c, e.as<DAE::UNARY>());
    case DAE::exp::index_of<DAE::LBINARY>: return cevalLBinary(c, e.as<DAE::LBINARY>());
    case DAE::exp::index_of<DAE::LUNARY>: {
      const DAE::LUNARY& u = e.as<DAE::LUNARY>();
      if (!u.op.is<DAE::NOT>()) return std::nullopt;
      OptResult r = sub(c, c.cache, c.st, u.exp_, c.depth + 1);
      std::optional<bool> b = boolOf(r);
      if (!b) return std::nullopt;
      return withValue(*r, Values::BOOL{!*b});
    }
    case DAE::exp::index_of<DAE::RELATION>: return cevalRelation(c, e.as<DAE::RELATION>());
    case DAE::exp::index_of<DAE::IFEXP>: return cevalIf(c, e.as<DAE::IFEXP>());
    case DAE::exp::index_of<DAE::RANGE>: return cevalRange(c, e.as<DAE::RANGE>());
    case DAE::exp::index_of<DAE::CAST>: return cevalCast(c, e.as<DAE::CAST>());
    case DAE::exp::index_of<DAE::ASUB>: return cevalAsub(c, e.as<DAE::ASUB>());
    case DAE::exp::index_of<DAE::TSUB>: return cevalTsub(c, e.as<DAE::TSUB>());
    case DAE::exp::index_of<DAE::REDUCTION>: return cevalReductionExp(c, e.as<DAE::REDUCTION>());
    case DAE::exp::index_of<DAE::SIZE>: return cevalBuiltin(c.cache, c.env, e, c.impl, c.st, c.msg, c.depth + 1);
    default: return std::nullopt;
  }
}

}  // namespace

HookBarrier::HookBarrier() { iterators().barriers.push_back(iterators().vars.size()); }
HookBarrier::~HookBarrier() { iterators().barriers.pop_back(); }

Hooks& hooks() { return hookStore(); }
void resetHooks() { hookStore() = Hooks{}; }

OptResult ceval(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth) {
  return cevalWork1(cache, env, e, impl, st, msg, depth, depth > maxRecursionDepth);
}

OptResult cevalWork1(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                     const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth, bool limitReached) {
  if (!limitReached) return cevalWork2(cache, env, e, impl, st, msg, depth);
  if (const Absyn::info* info = msgInfo(msg))
    ErrorUtil::addSourceMessage(Error::MSG_533,
                                {std::to_string(maxRecursionDepth), DAEDump::printExpStr(e), scopeText(env)}, *info);
  return std::nullopt;
}

OptResult cevalWork2(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                     const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth) {
  Ctx c{cache, env, impl, st, msg, depth};
  if (OptResult r = alternatives(c, e)) return r;
  if (Flags::isSet(Flags::CEVAL)) {
    MDebug::traceln("- Ceval.ceval failed: " + DAEDump::printExpStr(e));
    MDebug::traceln("  Scope: " + scopeText(env));
  }
  return std::nullopt;
}

std::optional<ListResult> cevalList(const FCore::cache& cache, const FCore::graph& env, const List<DAE::exp>& es,
                                    bool impl, const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth) {
  FCore::cache cur = cache;
  symbolTableOpt curSt = st;
  valueList::Builder b;
  for (const DAE::exp& e : es) {
    OptResult r = cevalWork1(cur, env, e, impl, curSt, msg, depth + 1, depth + 1 > maxRecursionDepth);
    if (!r) return std::nullopt;
    cur = r->cache;
    curSt = r->symbolTable;
    b.push_back(r->value);
  }
  return ListResult{cur, b.finish(), curSt};
}

namespace {
template <class T>
int cmp3(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

bool cevalRelation_dispatch(const value& a, const DAE::operator_& op, const value& b) {
  // Whole numbers: Integers and enumeration indices; never an Integer with a Real.
  auto whole = [](const value& v) -> std::optional<std::int64_t> {
    if (auto i = Values::match_INTEGER(v)) return i;
    if (const Values::ENUM_LITERAL* e = v.get<Values::ENUM_LITERAL>()) return e->index;
    return std::nullopt;
  };
  std::optional<int> order;
  bool unordered = false;
  auto wa = whole(a), wb = whole(b);
  if (wa && wb) {
    order = cmp3(*wa, *wb);
  } else if (a.is<Values::REAL>() && b.is<Values::REAL>()) {
    double x = a.as<Values::REAL>().real, y = b.as<Values::REAL>().real;
    if (std::isnan(x) || std::isnan(y))
      unordered = true;
    else
      order = cmp3(x, y);
  } else if (a.is<Values::STRING>() && b.is<Values::STRING>()) {
    int r = a.as<Values::STRING>().string.compare(b.as<Values::STRING>().string);
    order = r < 0 ? -1 : (r > 0 ? 1 : 0);
  } else if (a.is<Values::BOOL>() && b.is<Values::BOOL>()) {
    order = cmp3(a.as<Values::BOOL>().boolean, b.as<Values::BOOL>().boolean);
  }
  bool relation = op.is<DAE::LESS>() || op.is<DAE::LESSEQ>() || op.is<DAE::GREATER>() || op.is<DAE::GREATEREQ>() ||
                  op.is<DAE::EQUAL>() || op.is<DAE::NEQUAL>();
  if ((!order && !unordered) || !relation) {
    if (Flags::isSet(Flags::FAILTRACE))
      MDebug::traceln("- Ceval.cevalRelation failed on: " + Dump::valString(2, a) +
                      DAEDump::expressionDump::binopSymbol(op) + Dump::valString(2, b));
    fail("Ceval.cevalRelation_dispatch: invalid relation\n");
  }
  // NaN: every relation but <> is false.
  if (unordered) return op.is<DAE::NEQUAL>();
  int o = *order;
  if (op.is<DAE::LESS>()) return o < 0;
  if (op.is<DAE::LESSEQ>()) return o <= 0;
  if (op.is<DAE::GREATER>()) return o > 0;
  if (op.is<DAE::GREATEREQ>()) return o >= 0;
  if (op.is<DAE::EQUAL>()) return o == 0;
  return o != 0;
}

}  // namespace Ceval
