#include "Front/Expression.h"

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/ExpressionDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

// ---- numbers and intervals of conditions -------------------------------------

namespace {

std::optional<Numeric::t> literal(const exp& e) {
  if (const ICONST* i = e.get<ICONST>()) return Numeric::Int(i->integer);
  if (const RCONST* r = e.get<RCONST>()) return Numeric::Real(r->real);
  return std::nullopt;
}

const type_& numberType(const Numeric::t& n) {
  return Numeric::isInt(n) ? ExpressionUtil::plainInteger() : ExpressionUtil::plainReal();
}

enum class Rel { Less, LessEq, Greater, GreaterEq, Equal, NotEqual };

Rel relationOf(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<LESS>: return Rel::Less;
    case operator_::index_of<LESSEQ>: return Rel::LessEq;
    case operator_::index_of<GREATER>: return Rel::Greater;
    case operator_::index_of<GREATEREQ>: return Rel::GreaterEq;
    case operator_::index_of<EQUAL>: return Rel::Equal;
    case operator_::index_of<NEQUAL>: return Rel::NotEqual;
    default:
      throw Error::ErrorMessage(ErrorZo::MSG_15104,
                                List<std::string>{"Expression.simplifySatisfiabilityConditions",
                                                  "Unexpected relation: " + ExpressionDump::dumpOperatorString(op)});
  }
}

Numeric::interval above(const Numeric::t& c, bool exclusive) {
  return Numeric::Interval{Numeric::bound{c, exclusive}, std::nullopt};
}
Numeric::interval below(const Numeric::t& c, bool exclusive) {
  return Numeric::Interval{std::nullopt, Numeric::bound{c, exclusive}};
}

}  // namespace

exp of_numeric(const Numeric::t& n) {
  if (Numeric::isInt(n)) return ICONST{std::get<0>(n)};
  return RCONST{std::get<1>(n)};
}

std::optional<std::pair<exp, Numeric::interval>> getInterval(const exp& cond) {
  const RELATION* r = cond.get<RELATION>();
  if (!r) return std::nullopt;
  if (std::optional<Numeric::t> c = literal(r->exp1)) {
    // c op e
    switch (relationOf(r->operator__)) {
      case Rel::Less: return std::pair{r->exp2, above(*c, true)};
      case Rel::LessEq: return std::pair{r->exp2, above(*c, false)};
      case Rel::Greater: return std::pair{r->exp2, below(*c, true)};
      case Rel::GreaterEq: return std::pair{r->exp2, below(*c, false)};
      case Rel::Equal: return std::pair{r->exp2, Numeric::interval(Numeric::Point{*c})};
      default: return std::nullopt;
    }
  }
  if (std::optional<Numeric::t> c = literal(r->exp2)) {
    // e op c
    switch (relationOf(r->operator__)) {
      case Rel::Less: return std::pair{r->exp1, below(*c, true)};
      case Rel::LessEq: return std::pair{r->exp1, below(*c, false)};
      case Rel::Greater: return std::pair{r->exp1, above(*c, true)};
      case Rel::GreaterEq: return std::pair{r->exp1, above(*c, false)};
      case Rel::Equal: return std::pair{r->exp1, Numeric::interval(Numeric::Point{*c})};
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

exp makeLoCond(const Numeric::bound& lo, const exp& e) {
  const type_& ty = numberType(lo.value);
  operator_ op = lo.exclusive ? operator_(LESS{ty}) : operator_(LESSEQ{ty});
  return RELATION{of_numeric(lo.value), op, e};
}

exp makeHiCond(const Numeric::bound& hi, const exp& e) {
  const type_& ty = numberType(hi.value);
  operator_ op = hi.exclusive ? operator_(LESS{ty}) : operator_(LESSEQ{ty});
  return RELATION{e, op, of_numeric(hi.value)};
}

exp makeIntervalExp(const exp& e, const Numeric::interval& i) {
  if (std::holds_alternative<Numeric::Empty>(i)) return BCONST{false};
  if (const Numeric::Point* p = std::get_if<Numeric::Point>(&i))
    return RELATION{e, EQUAL{numberType(p->value)}, of_numeric(p->value)};
  const Numeric::Interval& v = std::get<Numeric::Interval>(i);
  if (v.lower && v.upper) {
    exp lo = makeLoCond(*v.lower, e);
    return LBINARY{lo, AND{ExpressionUtil::plainBool()}, makeHiCond(*v.upper, e)};
  }
  if (v.lower) return makeLoCond(*v.lower, e);
  if (v.upper) return makeHiCond(*v.upper, e);
  return BCONST{true};
}

// ---- calls, conditions ------------------------------------------------------------

namespace {

bool isNamed(const Absyn::path& p, std::initializer_list<const char*> names) {
  const Absyn::IDENT* id = p.get<Absyn::IDENT>();
  if (!id) return false;
  for (const char* n : names)
    if (id->name == n) return true;
  return false;
}

// Searches e for a call that passes the test, not entering call arguments.
template <class Test>
bool containsCall(const exp& e, const Test& test) {
  auto any = [&](const List<exp>& l) {
    for (const exp& x : l)
      if (containsCall(x, test)) return true;
    return false;
  };
  switch (e.index()) {
    case exp::index_of<BINARY>: {
      const BINARY& b = e.as<BINARY>();
      return containsCall(b.exp1, test) || containsCall(b.exp2, test);
    }
    case exp::index_of<LBINARY>: {
      const LBINARY& b = e.as<LBINARY>();
      return containsCall(b.exp1, test) || containsCall(b.exp2, test);
    }
    case exp::index_of<RELATION>: {
      const RELATION& b = e.as<RELATION>();
      return containsCall(b.exp1, test) || containsCall(b.exp2, test);
    }
    case exp::index_of<UNARY>: return containsCall(e.as<UNARY>().exp_, test);
    case exp::index_of<LUNARY>: return containsCall(e.as<LUNARY>().exp_, test);
    case exp::index_of<CAST>: return containsCall(e.as<CAST>().exp_, test);
    case exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      return containsCall(i.expCond, test) || containsCall(i.expThen, test) || containsCall(i.expElse, test);
    }
    case exp::index_of<CALL>: return test(e.as<CALL>());
    case exp::index_of<PARTEVALFUNCTION>: return any(e.as<PARTEVALFUNCTION>().expList);
    case exp::index_of<ARRAY>: return any(e.as<ARRAY>().array);
    case exp::index_of<TUPLE>: return any(e.as<TUPLE>().PR);
    case exp::index_of<MATRIX>:
      for (const List<exp>& row : e.as<MATRIX>().matrix)
        if (any(row)) return true;
      return false;
    case exp::index_of<RANGE>: {
      const RANGE& r = e.as<RANGE>();
      return containsCall(r.start, test) || (r.step && containsCall(*r.step, test)) || containsCall(r.stop, test);
    }
    case exp::index_of<SIZE>: {
      const SIZE& s = e.as<SIZE>();
      return containsCall(s.exp_, test) || (s.sz && containsCall(*s.sz, test));
    }
    default: return false;
  }
}

}  // namespace

bool containFunctioncall(const exp& e) {
  return containsCall(e, [](const CALL& c) { return !isNamed(c.path, {"pre", "der"}); });
}

bool containVectorFunctioncall(const exp& e) {
  return containsCall(e, [](const CALL& c) {
    if (isNamed(c.path, {"pre", "der", "inStream", "actualStream"})) return false;
    return c.attr.ty.is<T_ARRAY>();
  });
}

bool isCall(const exp& e) { return e.is<CALL>(); }

bool isTailCall(const exp& e) {
  const CALL* c = e.get<CALL>();
  return c && c->attr.tailCall.is<TAIL>();
}

bool isBuiltinFunctionReference(const exp& e) {
  const CREF* c = e.get<CREF>();
  if (!c) return false;
  const T_FUNCTION_REFERENCE_FUNC* f = c->ty.get<T_FUNCTION_REFERENCE_FUNC>();
  return f && f->builtin;
}

exp makeNestedIf(const List<exp>& conds, const List<exp>& values, const exp& elseValue) {
  std::vector<exp> cs = conds.toVector(), vs = values.toVector();
  if (cs.empty() || cs.size() != vs.size())
    failLocated("Compiler/Front/Expression", "makeNestedIf", 10958, "Expression.makeNestedIf: invalid input\n");
  exp r = elseValue;
  for (std::size_t i = cs.size(); i-- > 0;) r = IFEXP{cs[i], vs[i], r};
  return r;
}

exp makeNoEvent(const exp& e) {
  if (e.is<BCONST>() || e.is<CREF>() || e.is<NOEVENT>()) return e;
  if (const ASUB* a = e.get<ASUB>(); a && a->exp_.is<CREF>()) return e;
  return NOEVENT{e};
}

namespace {

// Rebuilds e bottom-up, each node mapped after its subexpressions; parts the
// mapping leaves unchanged are shared, so an unchanged tree is the same node.
template <class F>
exp mapBottomUp(const exp& e, const F& f);

template <class F>
List<exp> mapList(const List<exp>& l, const F& f) {
  std::vector<exp> out;
  bool changed = false;
  for (const exp& x : l) {
    out.push_back(mapBottomUp(x, f));
    changed = changed || !out.back().same(x);
  }
  return changed ? List<exp>::fromVector(std::move(out)) : l;
}

template <class F>
std::optional<exp> mapOpt(const std::optional<exp>& o, const F& f) {
  if (!o) return o;
  return mapBottomUp(*o, f);
}

template <class F>
exp mapBottomUp(const exp& e, const F& f) {
  auto same = [](const exp& a, const exp& b) { return a.same(b); };
  exp r = e;
  switch (e.index()) {
    case exp::index_of<BINARY>: {
      const BINARY& b = e.as<BINARY>();
      exp x = mapBottomUp(b.exp1, f), y = mapBottomUp(b.exp2, f);
      if (!same(x, b.exp1) || !same(y, b.exp2)) r = BINARY{x, b.op, y};
      break;
    }
    case exp::index_of<LBINARY>: {
      const LBINARY& b = e.as<LBINARY>();
      exp x = mapBottomUp(b.exp1, f), y = mapBottomUp(b.exp2, f);
      if (!same(x, b.exp1) || !same(y, b.exp2)) r = LBINARY{x, b.op, y};
      break;
    }
    case exp::index_of<RELATION>: {
      const RELATION& b = e.as<RELATION>();
      exp x = mapBottomUp(b.exp1, f), y = mapBottomUp(b.exp2, f);
      if (!same(x, b.exp1) || !same(y, b.exp2)) r = RELATION{x, b.operator__, y};
      break;
    }
    case exp::index_of<UNARY>: {
      const UNARY& u = e.as<UNARY>();
      exp x = mapBottomUp(u.exp_, f);
      if (!same(x, u.exp_)) r = UNARY{u.op, x};
      break;
    }
    case exp::index_of<LUNARY>: {
      const LUNARY& u = e.as<LUNARY>();
      exp x = mapBottomUp(u.exp_, f);
      if (!same(x, u.exp_)) r = LUNARY{u.op, x};
      break;
    }
    case exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      exp c = mapBottomUp(i.expCond, f), t = mapBottomUp(i.expThen, f), el = mapBottomUp(i.expElse, f);
      if (!same(c, i.expCond) || !same(t, i.expThen) || !same(el, i.expElse)) r = IFEXP{c, t, el};
      break;
    }
    case exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      List<exp> args = mapList(c.expLst, f);
      if (!args.same(c.expLst)) r = CALL{c.path, args, c.attr};
      break;
    }
    case exp::index_of<RECORD>: {
      const RECORD& c = e.as<RECORD>();
      List<exp> args = mapList(c.exps, f);
      if (!args.same(c.exps)) r = RECORD{c.path, args, c.comp, c.ty};
      break;
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const PARTEVALFUNCTION& c = e.as<PARTEVALFUNCTION>();
      List<exp> args = mapList(c.expList, f);
      if (!args.same(c.expList)) r = PARTEVALFUNCTION{c.path, args, c.ty, c.origType};
      break;
    }
    case exp::index_of<ARRAY>: {
      const ARRAY& a = e.as<ARRAY>();
      List<exp> xs = mapList(a.array, f);
      if (!xs.same(a.array)) r = ARRAY{a.ty, xs};
      break;
    }
    case exp::index_of<MATRIX>: {
      const MATRIX& m = e.as<MATRIX>();
      std::vector<List<exp>> rows;
      bool changed = false;
      for (const List<exp>& row : m.matrix) {
        rows.push_back(mapList(row, f));
        changed = changed || !rows.back().same(row);
      }
      if (changed) r = MATRIX{m.ty, m.integer, List<List<exp>>::fromVector(std::move(rows))};
      break;
    }
    case exp::index_of<RANGE>: {
      const RANGE& g = e.as<RANGE>();
      exp a = mapBottomUp(g.start, f), b = mapBottomUp(g.stop, f);
      std::optional<exp> s = mapOpt(g.step, f);
      if (!same(a, g.start) || !same(b, g.stop) || (s && !s->same(*g.step))) r = RANGE{g.ty, a, s, b};
      break;
    }
    case exp::index_of<TUPLE>: {
      const TUPLE& t = e.as<TUPLE>();
      List<exp> xs = mapList(t.PR, f);
      if (!xs.same(t.PR)) r = TUPLE{xs};
      break;
    }
    case exp::index_of<CAST>: {
      const CAST& c = e.as<CAST>();
      exp x = mapBottomUp(c.exp_, f);
      if (!same(x, c.exp_)) r = CAST{c.ty, x};
      break;
    }
    case exp::index_of<ASUB>: {
      const ASUB& a = e.as<ASUB>();
      exp x = mapBottomUp(a.exp_, f);
      List<exp> subs = mapList(a.sub, f);
      if (!same(x, a.exp_) || !subs.same(a.sub)) r = ASUB{x, subs};
      break;
    }
    case exp::index_of<TSUB>: {
      const TSUB& t = e.as<TSUB>();
      exp x = mapBottomUp(t.exp_, f);
      if (!same(x, t.exp_)) r = TSUB{x, t.ix, t.ty};
      break;
    }
    case exp::index_of<SIZE>: {
      const SIZE& s = e.as<SIZE>();
      exp x = mapBottomUp(s.exp_, f);
      std::optional<exp> d = mapOpt(s.sz, f);
      if (!same(x, s.exp_) || (d && !d->same(*s.sz))) r = SIZE{x, d};
      break;
    }
    case exp::index_of<NOEVENT>: {
      exp x = mapBottomUp(e.as<NOEVENT>().exp_, f);
      if (!same(x, e.as<NOEVENT>().exp_)) r = NOEVENT{x};
      break;
    }
    case exp::index_of<BOX>: {
      exp x = mapBottomUp(e.as<BOX>().exp_, f);
      if (!same(x, e.as<BOX>().exp_)) r = BOX{x};
      break;
    }
    case exp::index_of<UNBOX>: {
      const UNBOX& u = e.as<UNBOX>();
      exp x = mapBottomUp(u.exp_, f);
      if (!same(x, u.exp_)) r = UNBOX{x, u.ty};
      break;
    }
    default: break;
  }
  return f(r);
}

}  // namespace

exp addNoEventToRelationsAndConds(const exp& e) {
  return mapBottomUp(e, [](const exp& x) -> exp {
    if (x.is<RELATION>()) return makeNoEvent(x);
    if (const IFEXP* i = x.get<IFEXP>()) {
      exp c = makeNoEvent(i->expCond);
      if (c.same(i->expCond)) return x;
      return IFEXP{c, i->expThen, i->expElse};
    }
    return x;
  });
}

}  // namespace Expression
