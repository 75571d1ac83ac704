#include "Front/Expression.h"

#include <functional>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/DAEDump.h"
#include "Back/ExpressionCompare.h"
#include "Back/MListOld.h"
#include "Front/AbsynUtil.h"
#include "Util/AbsynCompare.h"
#include "Front/Dump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ExpressionUtil.h"
#include "Util/Numbers.h"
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
                                                  "Unexpected relation: " + DAEDump::dumpOperatorString(op)});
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
subscripts mapSubs(const subscripts& subs, const F& f);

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
subscripts mapSubs(const subscripts& subs, const F& f) {
  std::vector<subscript> out;
  bool changed = false;
  for (const subscript& s : subs) {
    subscript n = s;
    if (const SLICE* x = s.get<SLICE>()) {
      exp m = mapBottomUp(x->exp_, f);
      if (!m.same(x->exp_)) n = SLICE{m};
    } else if (const INDEX* x = s.get<INDEX>()) {
      exp m = mapBottomUp(x->exp_, f);
      if (!m.same(x->exp_)) n = INDEX{m};
    } else if (const WHOLE_NONEXP* x = s.get<WHOLE_NONEXP>()) {
      exp m = mapBottomUp(x->exp_, f);
      if (!m.same(x->exp_)) n = WHOLE_NONEXP{m};
    }
    changed = changed || !n.same(s);
    out.push_back(n);
  }
  return changed ? subscripts::fromVector(std::move(out)) : subs;
}

template <class F>
componentRef mapCrefSubs(const componentRef& cr, const F& f) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& c = cr.as<CREF_IDENT>();
      subscripts s = mapSubs(c.subscriptLst, f);
      return s.same(c.subscriptLst) ? cr : componentRef(CREF_IDENT{c.ident_, c.identType, s});
    }
    case componentRef::index_of<CREF_ITER>: {
      const CREF_ITER& c = cr.as<CREF_ITER>();
      subscripts s = mapSubs(c.subscriptLst, f);
      return s.same(c.subscriptLst) ? cr : componentRef(CREF_ITER{c.ident_, c.index, c.identType, s});
    }
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& c = cr.as<CREF_QUAL>();
      subscripts s = mapSubs(c.subscriptLst, f);
      componentRef rest = mapCrefSubs(c.componentRef, f);
      if (s.same(c.subscriptLst) && rest.same(c.componentRef)) return cr;
      return CREF_QUAL{c.ident_, c.identType, s, rest};
    }
    default: return cr;
  }
}

template <class F>
exp mapBottomUp(const exp& e, const F& f) {
  auto same = [](const exp& a, const exp& b) { return a.same(b); };
  exp r = e;
  switch (e.index()) {
    case exp::index_of<CREF>: {
      const CREF& c = e.as<CREF>();
      componentRef m = mapCrefSubs(c.componentRef, f);
      if (!m.same(c.componentRef)) r = CREF{m, c.ty};
      break;
    }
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

// ---- component references -------------------------------------------------------

namespace {

const type_& unknownType() { return ExpressionUtil::plainUnknown(); }

// The nodes of a reference, first first.
std::vector<const componentRef*> chain(const componentRef& cr) {
  std::vector<const componentRef*> v;
  const componentRef* c = &cr;
  while (true) {
    v.push_back(c);
    const CREF_QUAL* q = c->get<CREF_QUAL>();
    if (!q) return v;
    c = &q->componentRef;
  }
}

// The reference with its last node replaced; every CREF_QUAL on the way is
// copied unchanged.
componentRef rebuild(const componentRef& cr, const componentRef& last) {
  std::vector<const componentRef*> nodes = chain(cr);
  componentRef r = last;
  for (std::size_t i = nodes.size() - 1; i-- > 0;) {
    const CREF_QUAL& q = nodes[i]->as<CREF_QUAL>();
    r = CREF_QUAL{q.ident_, q.identType, q.subscriptLst, r};
  }
  return r;
}

const subscripts* subsOf(const componentRef& c) {
  if (const CREF_IDENT* i = c.get<CREF_IDENT>()) return &i->subscriptLst;
  if (const CREF_QUAL* q = c.get<CREF_QUAL>()) return &q->subscriptLst;
  if (const CREF_ITER* t = c.get<CREF_ITER>()) return &t->subscriptLst;
  return nullptr;
}

const std::string* identOf(const componentRef& c) {
  if (const CREF_IDENT* i = c.get<CREF_IDENT>()) return &i->ident_;
  if (const CREF_QUAL* q = c.get<CREF_QUAL>()) return &q->ident_;
  if (const CREF_ITER* t = c.get<CREF_ITER>()) return &t->ident_;
  return nullptr;
}

bool subsEqual(const subscripts& a, const subscripts& b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!ExpressionCompare::subscriptEqual(*i, *j)) return false;
  return i == a.end() && j == b.end();
}

}  // namespace

namespace componentReference {

componentRef crefFirstCref(const componentRef& cr) {
  if (cr.is<CREF_IDENT>()) return cr;
  if (const CREF_QUAL* q = cr.get<CREF_QUAL>()) return CREF_IDENT{q->ident_, q->identType, q->subscriptLst};
  throw InvalidArgument("Expression.componentReference__crefFirstCref: Unexpected iterator or wildcard.");
}

componentRef joinCrefs(const componentRef& a, const componentRef& b) {
  if (a.is<WILD>() || b.is<WILD>()) fail("ComponentReference.joinCrefs: cannot join wild '_'\n");
  std::vector<const componentRef*> nodes = chain(a);
  const componentRef& last = *nodes.back();
  if (last.is<WILD>()) fail("ComponentReference.joinCrefs: cannot join wild '_'\n");
  if (last.is<CREF_ITER>()) fail("ComponentReference.joinCrefs: cannot join iterators '_'\n");
  const CREF_IDENT& i = last.as<CREF_IDENT>();
  return rebuild(a, CREF_QUAL{i.ident_, i.identType, i.subscriptLst, b});
}

componentRef crefStripLastSubs(const componentRef& cr) { return splitCrefAtTrailingSubscripts(cr).first; }
subscripts crefLastSubs(const componentRef& cr) { return splitCrefAtTrailingSubscripts(cr).second; }

componentRef subscriptCref(const componentRef& cr, const subscripts& subs) {
  const componentRef& last = crefLastCref(cr);
  auto append = [&](const subscripts& own) {
    subscripts::Builder b;
    for (const subscript& s : own) b.push_back(s);
    return b.finish(subs);
  };
  if (const CREF_IDENT* i = last.get<CREF_IDENT>())
    return rebuild(cr, CREF_IDENT{i->ident_, i->identType, append(i->subscriptLst)});
  if (const CREF_ITER* t = last.get<CREF_ITER>())
    return rebuild(cr, CREF_ITER{t->ident_, t->index, t->identType, append(t->subscriptLst)});
  return cr;
}

componentRef pathToCref(const Absyn::path& p) {
  switch (p.index()) {
    case Absyn::path::index_of<Absyn::QUALIFIED>: {
      const Absyn::QUALIFIED& q = p.as<Absyn::QUALIFIED>();
      return CREF_QUAL{q.name, unknownType(), {}, pathToCref(q.path)};
    }
    case Absyn::path::index_of<Absyn::IDENT>: return CREF_IDENT{p.as<Absyn::IDENT>().name, unknownType(), {}};
    default: return pathToCref(p.as<Absyn::FULLYQUALIFIED>().path);
  }
}

componentRef crefLastCref(const componentRef& cr) { return *chain(cr).back(); }

std::optional<std::string> crefLastIdent(const componentRef& cr) {
  if (const std::string* id = identOf(*chain(cr).back())) return *id;
  return std::nullopt;
}

std::optional<Absyn::path> crefLastPath(const componentRef& cr) {
  for (const componentRef* c : chain(cr)) {
    const subscripts* s = subsOf(*c);
    if (!s || !s->empty()) return std::nullopt;
  }
  return Absyn::path(Absyn::IDENT{*identOf(*chain(cr).back())});
}

bool crefIsIdent(const componentRef& cr) { return cr.is<CREF_IDENT>(); }

bool isRecord(const componentRef& cr) {
  const CREF_IDENT* i = chain(cr).back()->get<CREF_IDENT>();
  if (!i) return false;
  const T_COMPLEX* c = i->identType.get<T_COMPLEX>();
  return c && c->complexClassType.is<ClassInf::RECORD>();
}

std::int64_t identifierCount(const componentRef& cr) { return static_cast<std::int64_t>(chain(cr).size()); }
std::int64_t identifierCount_tail(const componentRef& cr, std::int64_t n) { return n + identifierCount(cr); }

List<componentRef> explode(const componentRef& cr) {
  List<componentRef>::Builder b;
  for (const componentRef* c : chain(cr)) b.push_back(c->is<CREF_QUAL>() ? crefFirstCref(*c) : *c);
  return b.finish();
}

type_ crefType(const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: return cr.as<CREF_IDENT>().identType;
    case componentRef::index_of<CREF_QUAL>: return cr.as<CREF_QUAL>().identType;
    case componentRef::index_of<CREF_ITER>: return cr.as<CREF_ITER>().identType;
    default: throw InvalidArgument("Expression.componentReference__crefType: WILD has unknown type.");
  }
}

componentRef crefSetLastSubs(const componentRef& cr, const subscripts& subs) {
  const componentRef& last = *chain(cr).back();
  if (const CREF_IDENT* i = last.get<CREF_IDENT>()) return rebuild(cr, CREF_IDENT{i->ident_, i->identType, subs});
  if (const CREF_ITER* t = last.get<CREF_ITER>())
    return rebuild(cr, CREF_ITER{t->ident_, t->index, t->identType, subs});
  failLocated("Compiler/Front/Expression", "componentReference__crefSetLastSubs", 10506,
              "ComponentReference.crefSetLastSubs: invalid input\n");
}

componentRef crefSetLastType(const componentRef& cr, const type_& ty) {
  const componentRef& last = *chain(cr).back();
  if (const CREF_IDENT* i = last.get<CREF_IDENT>()) return rebuild(cr, CREF_IDENT{i->ident_, ty, i->subscriptLst});
  if (const CREF_ITER* t = last.get<CREF_ITER>())
    return rebuild(cr, CREF_ITER{t->ident_, t->index, ty, t->subscriptLst});
  return cr;
}

componentRef replaceLast(const componentRef& cr, const componentRef& last) { return rebuild(cr, last); }

componentRef stripCrefIdentSliceSubs(const componentRef& cr) {
  const componentRef& last = *chain(cr).back();
  if (const CREF_IDENT* i = last.get<CREF_IDENT>())
    return rebuild(cr, CREF_IDENT{i->ident_, i->identType, removeSliceSubs(i->subscriptLst)});
  if (const CREF_ITER* t = last.get<CREF_ITER>())
    return rebuild(cr, CREF_ITER{t->ident_, t->index, t->identType, removeSliceSubs(t->subscriptLst)});
  return cr;
}

std::optional<componentRef> crefStripLastIdent(const componentRef& cr) {
  std::vector<const componentRef*> nodes = chain(cr);
  if (nodes.size() < 2 || !nodes.back()->is<CREF_IDENT>()) return std::nullopt;
  const CREF_QUAL& q = nodes[nodes.size() - 2]->as<CREF_QUAL>();
  componentRef r = CREF_IDENT{q.ident_, q.identType, q.subscriptLst};
  for (std::size_t i = nodes.size() - 2; i-- > 0;) {
    const CREF_QUAL& p = nodes[i]->as<CREF_QUAL>();
    r = CREF_QUAL{p.ident_, p.identType, p.subscriptLst, r};
  }
  return r;
}

componentRef appendStringCref(const std::string& name, const componentRef& cr) {
  return joinCrefs(cr, CREF_IDENT{name, unknownType(), {}});
}

bool crefPrefixOf(const componentRef& prefix0, const componentRef& cr0) {
  const componentRef* prefix = &prefix0;
  const componentRef* cr = &cr0;
  while (true) {
    if (const CREF_IDENT* p = prefix->get<CREF_IDENT>()) {
      if (!cr->is<CREF_IDENT>() && !cr->is<CREF_QUAL>()) return false;
      if (*identOf(*cr) != p->ident_) return false;
      return p->subscriptLst.empty() || subsEqual(p->subscriptLst, *subsOf(*cr));
    }
    const CREF_QUAL* p = prefix->get<CREF_QUAL>();
    const CREF_QUAL* q = cr->get<CREF_QUAL>();
    if (!p || !q || p->ident_ != q->ident_ || !subsEqual(p->subscriptLst, q->subscriptLst)) return false;
    prefix = &p->componentRef;
    cr = &q->componentRef;
  }
}

std::optional<componentRef> crefStripPrefix(const componentRef& cr0, const componentRef& prefix0) {
  const componentRef* cr = &cr0;
  const componentRef* prefix = &prefix0;
  while (true) {
    const CREF_QUAL* q = cr->get<CREF_QUAL>();
    if (!q) return std::nullopt;
    if (!prefix->is<CREF_IDENT>() && !prefix->is<CREF_QUAL>()) return std::nullopt;
    if (*identOf(*prefix) != q->ident_ || !subsEqual(*subsOf(*prefix), q->subscriptLst)) return std::nullopt;
    if (prefix->is<CREF_IDENT>()) return q->componentRef;
    cr = &q->componentRef;
    prefix = &prefix->as<CREF_QUAL>().componentRef;
  }
}

bool crefFirstIdentEqual(const componentRef& a, const componentRef& b) {
  if (a.is<WILD>() || b.is<WILD>()) return a.is<WILD>() && b.is<WILD>();
  return *identOf(a) == *identOf(b);
}

bool crefEqualWithoutLastSubs(const componentRef& a, const componentRef& b) {
  return ExpressionCompare::crefEqual(splitCrefAtTrailingSubscripts(a).first, splitCrefAtTrailingSubscripts(b).first);
}

bool crefFirstCrefLastCrefEqual(const componentRef& a, const componentRef& b) {
  return ExpressionCompare::crefEqual(crefFirstCref(a), crefLastCref(b));
}

int crefSortFunc(const componentRef& a, const componentRef& b) {
  int c = DAEDump::printComponentRefStr(a).compare(DAEDump::printComponentRefStr(b));
  return (c > 0) - (c < 0);
}

Absyn::path crefToPath(const componentRef& cr) {
  std::vector<std::string> names;
  for (const componentRef* c : chain(cr)) {
    if (c->is<WILD>()) throw InvalidArgument("Expression.componentReference__crefToPath: Unexpected WILD.");
    if (!subsOf(*c)->empty()) throw InvalidArgument("Expression.componentReference__crefToPath: Non-empty subscripts.");
    names.push_back(*identOf(*c));
  }
  Absyn::path p = Absyn::IDENT{names.back()};
  for (std::size_t i = names.size() - 1; i-- > 0;) p = Absyn::QUALIFIED{names[i], p};
  return p;
}

std::optional<Absyn::path> crefToPathOpt(const componentRef& cr) {
  try {
    return crefToPath(cr);
  } catch (const InvalidArgument&) {
    return std::nullopt;
  }
}

subscripts removeSliceSubs(const subscripts& subs) {
  subscripts::Builder b;
  bool dropped = false;
  for (const subscript& s : subs) {
    if (s.is<SLICE>())
      dropped = true;
    else
      b.push_back(s);
  }
  return dropped ? b.finish() : subs;
}

std::optional<subscripts> replaceWholeDimSubscript2(const subscripts& subs, std::int64_t i) {
  subscripts::Builder b;
  for (const subscripts* l = &subs; !l->empty(); l = &l->tail()) {
    if (l->head().is<WHOLEDIM>()) {
      b.push_back(INDEX{ICONST{i}});
      return b.finish(l->tail());  // the rest of the list stays shared
    }
    b.push_back(l->head());
  }
  return std::nullopt;
}

std::optional<componentRef> replaceWholeDimSubscript(const componentRef& cr, std::int64_t i) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& c = cr.as<CREF_IDENT>();
      if (auto s = replaceWholeDimSubscript2(c.subscriptLst, i))
        return componentRef(CREF_IDENT{c.ident_, c.identType, *s});
      return std::nullopt;
    }
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& c = cr.as<CREF_QUAL>();
      if (auto s = replaceWholeDimSubscript2(c.subscriptLst, i))
        return componentRef(CREF_QUAL{c.ident_, c.identType, *s, c.componentRef});
      if (auto r = replaceWholeDimSubscript(c.componentRef, i))
        return componentRef(CREF_QUAL{c.ident_, c.identType, c.subscriptLst, *r});
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

bool crefHasScalarSubscripts(const componentRef& cr) {
  subscripts subs = splitCrefAtTrailingSubscripts(cr).second;
  if (subs.empty()) return true;
  for (const subscript& s : subs)
    if (!subscriptConstantScalar(s)) return false;
  std::size_t dims = ExpressionUtil::flattenArrayType(crefType_disregardSubscripts(cr)).second.size();
  return subs.size() >= dims;
}

List<componentRef> expandArrayCref(const componentRef& cr, const dimensions& dims) {
  subscripts::Builder whole;
  for (std::size_t i = 0, n = dims.size(); i < n; ++i) whole.push_back(WHOLEDIM{});
  std::vector<std::vector<subscript>> perDim;
  for (const subscripts& l : expandSubscriptList(whole.finish(), dims)) perDim.push_back(l.toVector());
  for (const auto& d : perDim)
    if (d.empty()) return {};
  // Combinations, the first subscript varying fastest.
  __int128 total = 1;
  for (const auto& d : perDim) {
    total *= static_cast<__int128>(d.size());
    if (total > ExpressionLimits::maxArrayElements())
      ExpressionLimits::checkArraySize(total > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(total),
                                       "Expression.componentReference__expandArrayCref");
  }
  std::vector<std::size_t> idx(perDim.size(), 0);
  List<componentRef>::Builder out;
  while (true) {
    subscripts::Builder combo;
    for (std::size_t k = 0; k < perDim.size(); ++k) combo.push_back(perDim[k][idx[k]]);
    out.push_back(crefSetLastSubs(cr, combo.finish()));
    std::size_t k = 0;
    while (k < perDim.size() && ++idx[k] == perDim[k].size()) idx[k++] = 0;
    if (k == perDim.size()) break;
  }
  return out.finish();
}

namespace {
subscript toExpSub(const Absyn::subscript& s) {
  if (s.is<Absyn::NOSUB>()) return WHOLEDIM{};
  const Absyn::exp& e = s.as<Absyn::SUBSCRIPT>().subscript;
  if (const Absyn::INTEGER* i = e.get<Absyn::INTEGER>()) return INDEX{ICONST{i->value}};
  if (const Absyn::CREF* c = e.get<Absyn::CREF>())
    return INDEX{CREF{toExpCref(c->componentRef), ExpressionUtil::plainInteger()}};
  fail("#Error converting subscript: " + Dump::printSubscriptsStr(List<Absyn::subscript>{s}) + " to Expression.");
}
}  // namespace

componentRef toExpCref(const Absyn::componentRef& cr) {
  switch (cr.index()) {
    case Absyn::componentRef::index_of<Absyn::CREF_FULLYQUALIFIED>:
      return toExpCref(cr.as<Absyn::CREF_FULLYQUALIFIED>().componentRef);
    case Absyn::componentRef::index_of<Absyn::CREF_QUAL>: {
      const Absyn::CREF_QUAL& q = cr.as<Absyn::CREF_QUAL>();
      return CREF_QUAL{q.name, unknownType(), toExpCrefSubs(q.subscripts), toExpCref(q.componentRef)};
    }
    case Absyn::componentRef::index_of<Absyn::CREF_IDENT>: {
      const Absyn::CREF_IDENT& i = cr.as<Absyn::CREF_IDENT>();
      return CREF_IDENT{i.name, unknownType(), toExpCrefSubs(i.subscripts)};
    }
    default: return WILD{};
  }
}

subscripts toExpCrefSubs(const List<Absyn::subscript>& subs) {
  subscripts::Builder b;
  for (const Absyn::subscript& s : subs) b.push_back(toExpSub(s));
  return b.finish();
}

componentRef stringifyComponentRef(const componentRef& cr) {
  auto [stripped, subs] = splitCrefAtTrailingSubscripts(cr);
  return CREF_IDENT{DAEDump::printComponentRefStr(stripped), crefType_disregardSubscripts(cr), subs};
}

}  // namespace componentReference

std::pair<componentRef, subscripts> splitCrefAtTrailingSubscripts(const componentRef& cr) {
  const componentRef& last = *chain(cr).back();
  if (const CREF_IDENT* i = last.get<CREF_IDENT>())
    return {i->subscriptLst.empty() ? cr : rebuild(cr, CREF_IDENT{i->ident_, i->identType, {}}), i->subscriptLst};
  if (const CREF_ITER* t = last.get<CREF_ITER>())
    return {t->subscriptLst.empty() ? cr : rebuild(cr, CREF_ITER{t->ident_, t->index, t->identType, {}}),
            t->subscriptLst};
  return {cr, {}};
}

type_ crefType_disregardSubscripts(const componentRef& cr) {
  const componentRef& last = *chain(cr).back();
  if (const CREF_IDENT* i = last.get<CREF_IDENT>()) return i->identType;
  if (const CREF_ITER* t = last.get<CREF_ITER>()) return t->identType;
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"Expression.crefType_disregardSubscripts",
                                                                  "Unexpected wildcard component reference."});
}

std::int64_t dimensionSizeRaise(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return d.as<DIM_INTEGER>().integer;
    case dimension::index_of<DIM_BOOLEAN>: return 2;
    case dimension::index_of<DIM_TERNARY>: return 3;
    case dimension::index_of<DIM_ENUM>: return static_cast<std::int64_t>(d.as<DIM_ENUM>().literals.size());
    case dimension::index_of<DIM_EXP>: {
      const DAE::exp& e = d.as<DIM_EXP>().exp_;
      if (const ICONST* i = e.get<ICONST>()) return i->integer;
      throw InvalidArgument("Unable to evaluate dimension expression: " + DAEDump::printExpStr(e));
    }
    default: throw InvalidArgument("Dimension is unknown.");
  }
}

std::optional<std::int64_t> dimensionSizeFail(const dimension& d) {
  try {
    return dimensionSizeRaise(d);
  } catch (const InvalidArgument&) {
    return std::nullopt;
  }
}

std::int64_t dimensionSize(const dimension& d) {
  try {
    return dimensionSizeRaise(d);
  } catch (const InvalidArgument& e) {
    throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"Expression.dimensionSize", e.message()});
  }
}

bool subscriptConstantScalar(const subscript& s) {
  const INDEX* i = s.get<INDEX>();
  return i && (i->exp_.is<ICONST>() || i->exp_.is<BCONST>() || i->exp_.is<ENUM_LITERAL>());
}

List<subscript> expandDimension(const dimension& d) {
  subscripts::Builder b;
  switch (d.index()) {
    case dimension::index_of<DIM_BOOLEAN>:
      b.push_back(INDEX{BCONST{false}});
      b.push_back(INDEX{BCONST{true}});
      break;
    case dimension::index_of<DIM_ENUM>: {
      const DIM_ENUM& en = d.as<DIM_ENUM>();
      ExpressionLimits::checkArraySize(static_cast<std::int64_t>(en.literals.size()), "Expression.expandDimension");
      std::int64_t k = 1;
      for (const std::string& lit : en.literals)
        b.push_back(INDEX{ENUM_LITERAL{AbsynUtil::joinPaths(en.enumTypeName, Absyn::IDENT{lit}), k++}});
      break;
    }
    case dimension::index_of<DIM_INTEGER>: {
      std::int64_t n = d.as<DIM_INTEGER>().integer;
      ExpressionLimits::checkArraySize(n, "Expression.expandDimension");
      for (std::int64_t i = 1; i <= n; ++i) b.push_back(INDEX{ICONST{i}});
      break;
    }
    case dimension::index_of<DIM_TERNARY>:
      b.push_back(INDEX{TCONST{false}});
      b.push_back(INDEX{TCONST{std::nullopt}});
      b.push_back(INDEX{TCONST{true}});
      break;
    default: break;  // an unknown or expression dimension cannot be enumerated
  }
  return b.finish();
}

subscript intSubscript(std::int64_t i) { return INDEX{ICONST{i}}; }

subscripts getRangeContents(const DAE::exp& e) {
  const RANGE* r = e.get<RANGE>();
  if (!r || !r->ty.is<T_INTEGER>() || !r->start.is<ICONST>() || !r->stop.is<ICONST>() ||
      (r->step && !r->step->is<ICONST>()))
    fail("Expression.getRangeContents: invalid range\n");
  std::int64_t start = r->start.as<ICONST>().integer, stop = r->stop.as<ICONST>().integer;
  std::int64_t step = r->step ? r->step->as<ICONST>().integer : 1;
  if (step == 0) fail("Expression.getRangeContents: invalid range\n");
  __int128 count = step > 0
                       ? (stop >= start ? (static_cast<__int128>(stop) - start) / step + 1 : 0)
                       : (stop <= start ? (static_cast<__int128>(start) - stop) / -static_cast<__int128>(step) + 1 : 0);
  ExpressionLimits::checkArraySize(count > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(count),
                                   "Expression.getRangeContents");
  subscripts::Builder b;
  __int128 v = start;
  for (__int128 i = 0; i < count; ++i, v += step) b.push_back(intSubscript(static_cast<std::int64_t>(v)));
  return b.finish();
}

subscripts expandSlice(const DAE::exp& e) {
  const ARRAY* a = e.get<ARRAY>();
  if (!a) throw InvalidArgument("Expression.expandSlice: Expected array expression: " + DAEDump::printExpStr(e));
  subscripts::Builder b;
  for (const DAE::exp& x : a->array) b.push_back(ExpressionUtil::makeIndexSubscript(x));
  return b.finish();
}

subscripts expandSubscript(const subscript& s, const dimension& d) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: return expandDimension(d);
    case subscript::index_of<SLICE>: return expandSlice(s.as<SLICE>().exp_);
    case subscript::index_of<INDEX>: {
      const DAE::exp& e = s.as<INDEX>().exp_;
      if (e.is<RANGE>()) return getRangeContents(e);
      return subscripts{s};
    }
    default: throw InvalidArgument("Expression.expandSubscript: Unexpected WHOLE_NONEXP.");
  }
}

bool isRangeSlice(const subscript& s) {
  const SLICE* x = s.get<SLICE>();
  return x && x->exp_.is<RANGE>();
}

List<subscripts> expandSubscriptList(const subscripts& subs, const dimensions& dims) {
  std::size_t ns = subs.size(), nd = dims.size();
  if (ns > nd)
    throw InvalidArgument("Expression.expandSubscriptList: Number of subscripts (" + std::to_string(ns) +
                          ") exceeds number of dimensions (" + std::to_string(nd) + ").");
  List<subscripts>::Builder out;
  auto d = dims.begin();
  for (const subscript& s : subs) out.push_back(expandSubscript(s, *d++));
  return out.finish();
}

namespace componentReference {

namespace {

// Every choice of one subscript per list, the first list varying fastest.
List<componentRef> combine(const std::function<componentRef(const subscripts&)>& make,
                           const std::vector<std::vector<subscript>>& lists) {
  for (const auto& l : lists)
    if (l.empty()) return {};
  __int128 total = 1;
  for (const auto& l : lists) {
    total *= static_cast<__int128>(l.size());
    if (total > ExpressionLimits::maxArrayElements())
      ExpressionLimits::checkArraySize(total > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(total),
                                       "Expression.componentReference__expandCref");
  }
  std::vector<std::size_t> idx(lists.size(), 0);
  List<componentRef>::Builder out;
  while (true) {
    subscripts::Builder combo;
    for (std::size_t k = 0; k < lists.size(); ++k) combo.push_back(lists[k][idx[k]]);
    out.push_back(make(combo.finish()));
    std::size_t k = 0;
    while (k < lists.size() && ++idx[k] == lists[k].size()) idx[k++] = 0;
    if (k == lists.size()) break;
  }
  return out.finish();
}

List<componentRef> concat(const std::vector<List<componentRef>>& parts) {
  List<componentRef>::Builder b;
  for (const auto& l : parts)
    for (const componentRef& c : l) b.push_back(c);
  return b.finish();
}

}  // namespace

List<componentRef> expandCref2(const componentRef& cr, const std::string& id, const type_& ty, const subscripts& subs,
                               const dimensions& dims) {
  for (const subscript& s : subs)
    if (isRangeSlice(s)) return {cr};
  std::vector<std::vector<subscript>> lists;
  for (const subscripts& l : expandSubscriptList(subs, dims)) lists.push_back(l.toVector());
  return combine([&](const subscripts& chosen) { return componentRef(CREF_IDENT{id, ty, chosen}); }, lists);
}

componentRef crefSetType(const type_& ty, const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& c = cr.as<CREF_IDENT>();
      return CREF_IDENT{c.ident_, ty, c.subscriptLst};
    }
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& c = cr.as<CREF_QUAL>();
      return CREF_QUAL{c.ident_, ty, c.subscriptLst, c.componentRef};
    }
    case componentRef::index_of<CREF_ITER>: {
      const CREF_ITER& c = cr.as<CREF_ITER>();
      return CREF_ITER{c.ident_, c.index, ty, c.subscriptLst};
    }
    default: return cr;
  }
}

componentRef creffromVar(const var& v) { return CREF_IDENT{v.name, v.ty, {}}; }

componentRef crefPrependIdent(const componentRef& cr, const std::string& ident, const subscripts& subs,
                              const type_& ty) {
  const componentRef& last = crefLastCref(cr);
  const CREF_IDENT* i = last.get<CREF_IDENT>();
  if (!i)
    failLocated("Compiler/Front/Expression", "componentReference__crefPrependIdent", 900,
                "ComponentReference.crefPrependIdent: invalid input\n");
  return rebuild(cr, CREF_QUAL{i->ident_, i->identType, i->subscriptLst, CREF_IDENT{ident, ty, subs}});
}

List<componentRef> expandCref(bool expandRecords, const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& c = cr.as<CREF_IDENT>();
      dimensions dims = ExpressionUtil::flattenArrayType(c.identType).second;
      if (!dims.empty()) {
        subscripts subs = c.subscriptLst;
        if (subs.empty()) {
          subscripts::Builder w;
          for (std::size_t i = 0, n = dims.size(); i < n; ++i) w.push_back(WHOLEDIM{});
          subs = w.finish();
        }
        List<componentRef> elems = expandCref2(cr, c.ident_, c.identType, subs, dims);
        type_ el = types::arrayElementType(c.identType);
        if (expandRecords && types::isRecord(el)) {
          // Arrays of records: the groups of the elements, the last element's first.
          std::vector<List<componentRef>> groups;
          for (const componentRef& e : elems) {
            std::vector<List<componentRef>> group;
            for (const var& v : el.as<T_COMPLEX>().varLst)
              group.push_back(expandCref(true, joinCrefs(e, CREF_IDENT{v.name, v.ty, {}})));
            groups.insert(groups.begin(), concat(group));
          }
          return concat(groups);
        }
        return elems;
      }
      if (expandRecords && c.subscriptLst.empty() && types::isRecord(c.identType)) {
        std::vector<List<componentRef>> parts;
        for (const var& v : c.identType.as<T_COMPLEX>().varLst)
          parts.push_back(expandCref(true, joinCrefs(cr, CREF_IDENT{v.name, v.ty, {}})));
        return concat(parts);
      }
      return {cr};
    }
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& c = cr.as<CREF_QUAL>();
      List<componentRef> tails = expandCref(expandRecords, c.componentRef);
      if (ExpressionUtil::flattenArrayType(c.identType).second.empty()) {
        List<componentRef>::Builder b;
        for (const componentRef& t : tails) b.push_back(CREF_QUAL{c.ident_, c.identType, c.subscriptLst, t});
        return b.finish();
      }
      List<componentRef> heads = expandCref(false, CREF_IDENT{c.ident_, c.identType, c.subscriptLst});
      List<componentRef>::Builder b;
      for (const componentRef& h : heads) {
        componentRef head = crefSetType(c.identType, h);
        for (const componentRef& t : tails) b.push_back(joinCrefs(head, t));
      }
      return b.finish();
    }
    default: return {cr};
  }
}

}  // namespace componentReference

DAE::exp stringifyCrefs(const DAE::exp& e) {
  return mapBottomUp(e, [](const DAE::exp& x) -> DAE::exp {
    const CREF* c = x.get<CREF>();
    if (!c || c->ty.is<T_FUNCTION_REFERENCE_VAR>() || c->ty.is<T_FUNCTION_REFERENCE_FUNC>()) return x;
    return CREF{componentReference::stringifyComponentRef(c->componentRef), c->ty};
  });
}

namespace {

// Calls f(node) for e and every subexpression, children before parents when
// bottomUp, else parents first; f returns false to stop descending below a
// node (top-down only). The subscripts of references are visited too.
template <class F>
void walk(const DAE::exp& e, bool bottomUp, const F& f) {
  if (!bottomUp && !f(e)) return;
  auto each = [&](const List<DAE::exp>& l) {
    for (const DAE::exp& x : l) walk(x, bottomUp, f);
  };
  auto sub = [&](const subscript& s) {
    if (const SLICE* x = s.get<SLICE>()) walk(x->exp_, bottomUp, f);
    if (const INDEX* x = s.get<INDEX>()) walk(x->exp_, bottomUp, f);
    if (const WHOLE_NONEXP* x = s.get<WHOLE_NONEXP>()) walk(x->exp_, bottomUp, f);
  };
  switch (e.index()) {
    case DAE::exp::index_of<CREF>:
      for (const componentRef* c : chain(e.as<CREF>().componentRef))
        if (const subscripts* ss = subsOf(*c))
          for (const subscript& s : *ss) sub(s);
      break;
    case DAE::exp::index_of<BINARY>:
      walk(e.as<BINARY>().exp1, bottomUp, f);
      walk(e.as<BINARY>().exp2, bottomUp, f);
      break;
    case DAE::exp::index_of<LBINARY>:
      walk(e.as<LBINARY>().exp1, bottomUp, f);
      walk(e.as<LBINARY>().exp2, bottomUp, f);
      break;
    case DAE::exp::index_of<RELATION>:
      walk(e.as<RELATION>().exp1, bottomUp, f);
      walk(e.as<RELATION>().exp2, bottomUp, f);
      break;
    case DAE::exp::index_of<TBINARY>:
      walk(e.as<TBINARY>().exp1, bottomUp, f);
      walk(e.as<TBINARY>().exp2, bottomUp, f);
      break;
    case DAE::exp::index_of<TRELATION>:
      walk(e.as<TRELATION>().exp1, bottomUp, f);
      walk(e.as<TRELATION>().exp2, bottomUp, f);
      break;
    case DAE::exp::index_of<UNARY>: walk(e.as<UNARY>().exp_, bottomUp, f); break;
    case DAE::exp::index_of<LUNARY>: walk(e.as<LUNARY>().exp_, bottomUp, f); break;
    case DAE::exp::index_of<TUNARY>: walk(e.as<TUNARY>().exp_, bottomUp, f); break;
    case DAE::exp::index_of<EXP_REF>: walk(e.as<EXP_REF>().ref.exp_, bottomUp, f); break;
    case DAE::exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      walk(i.expCond, bottomUp, f);
      walk(i.expThen, bottomUp, f);
      walk(i.expElse, bottomUp, f);
      break;
    }
    case DAE::exp::index_of<CALL>: each(e.as<CALL>().expLst); break;
    case DAE::exp::index_of<RECORD>: each(e.as<RECORD>().exps); break;
    case DAE::exp::index_of<PARTEVALFUNCTION>: each(e.as<PARTEVALFUNCTION>().expList); break;
    case DAE::exp::index_of<ARRAY>: each(e.as<ARRAY>().array); break;
    case DAE::exp::index_of<MATRIX>:
      for (const List<DAE::exp>& row : e.as<MATRIX>().matrix) each(row);
      break;
    case DAE::exp::index_of<RANGE>: {
      const RANGE& r = e.as<RANGE>();
      walk(r.start, bottomUp, f);
      if (r.step) walk(*r.step, bottomUp, f);
      walk(r.stop, bottomUp, f);
      break;
    }
    case DAE::exp::index_of<TUPLE>: each(e.as<TUPLE>().PR); break;
    case DAE::exp::index_of<CAST>: walk(e.as<CAST>().exp_, bottomUp, f); break;
    case DAE::exp::index_of<ASUB>:
      walk(e.as<ASUB>().exp_, bottomUp, f);
      each(e.as<ASUB>().sub);
      break;
    case DAE::exp::index_of<TSUB>: walk(e.as<TSUB>().exp_, bottomUp, f); break;
    case DAE::exp::index_of<SIZE>: {
      const SIZE& s = e.as<SIZE>();
      walk(s.exp_, bottomUp, f);
      if (s.sz) walk(*s.sz, bottomUp, f);
      break;
    }
    case DAE::exp::index_of<REDUCTION>: {
      const REDUCTION& r = e.as<REDUCTION>();
      walk(r.expr, bottomUp, f);
      for (const reductionIterator& it : r.iterators) {
        walk(it.exp_, bottomUp, f);
        if (it.guardExp) walk(*it.guardExp, bottomUp, f);
      }
      break;
    }
    case DAE::exp::index_of<NOEVENT>: walk(e.as<NOEVENT>().exp_, bottomUp, f); break;
    case DAE::exp::index_of<BOX>: walk(e.as<BOX>().exp_, bottomUp, f); break;
    case DAE::exp::index_of<UNBOX>: walk(e.as<UNBOX>().exp_, bottomUp, f); break;
    default: break;
  }
  if (bottomUp) f(e);
}

}  // namespace

bool expHasCref(const DAE::exp& e, const componentRef& cr) {
  bool found = false;
  walk(e, false, [&](const DAE::exp& x) {
    if (found) return false;
    if (const CREF* c = x.get<CREF>()) found = ExpressionCompare::crefEqual(cr, c->componentRef);
    return !found;
  });
  return found;
}

List<componentRef> extractCrefsFromExp(const DAE::exp& e) {
  std::vector<componentRef> seen;
  walk(e, true, [&](const DAE::exp& x) {
    if (const CREF* c = x.get<CREF>()) {
      for (const componentRef& s : seen)
        if (ExpressionCompare::crefEqual(s, c->componentRef)) return true;
      seen.push_back(c->componentRef);
    }
    return true;
  });
  List<componentRef> r;
  for (const componentRef& c : seen) r = cons(c, std::move(r));
  return r;
}

std::optional<componentRef> getCrefFromCrefOrAsub(const DAE::exp& e) {
  if (const CREF* c = e.get<CREF>()) return c->componentRef;
  if (const ASUB* a = e.get<ASUB>())
    if (const CREF* c = a->exp_.get<CREF>()) return c->componentRef;
  return std::nullopt;
}

std::optional<std::string> simpleCrefName(const DAE::exp& e) {
  const CREF* c = e.get<CREF>();
  if (!c) return std::nullopt;
  const CREF_IDENT* i = c->componentRef.get<CREF_IDENT>();
  if (!i || !i->subscriptLst.empty()) return std::nullopt;
  return i->ident_;
}

bool isCrefScalar(const DAE::exp& e) {
  const CREF* c = e.get<CREF>();
  if (!c) return false;
  if (!c->ty.is<T_ARRAY>()) return true;
  // An array reference without subscripts names the whole array.
  if (splitCrefAtTrailingSubscripts(c->componentRef).second.empty()) return false;
  return componentReference::crefHasScalarSubscripts(c->componentRef);
}

std::optional<List<componentRef>> expCrefList(const List<DAE::exp>& es) {
  List<componentRef>::Builder b;
  for (const DAE::exp& e : es) {
    const CREF* c = e.get<CREF>();
    if (!c) return std::nullopt;
    b.push_back(c->componentRef);
  }
  return b.finish();
}

// ---- records, each-modifications, external arguments ------------------------------

namespace {
const Absyn::path* recordPath(const type_& ty) {
  const T_COMPLEX* c = ty.get<T_COMPLEX>();
  if (!c) return nullptr;
  const ClassInf::RECORD* r = c->complexClassType.get<ClassInf::RECORD>();
  return r ? &r->path : nullptr;
}
}  // namespace

std::optional<List<DAE::exp>> splitRecord(const DAE::exp& e, const type_& ty) {
  switch (e.index()) {
    case DAE::exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      const Absyn::path* p = recordPath(c.attr.ty);
      if (p && AbsynCompare::pathEqualIgnoreFQ(c.path, *p)) return c.expLst;
      return std::nullopt;
    }
    case DAE::exp::index_of<RECORD>: return e.as<RECORD>().exps;
    case DAE::exp::index_of<CAST>: return splitRecord(e.as<CAST>().exp_, ty);
    case DAE::exp::index_of<CREF>: {
      const T_COMPLEX* c = ty.get<T_COMPLEX>();
      if (!c) return std::nullopt;
      List<DAE::exp>::Builder b;
      for (const var& v : c->varLst) b.push_back(splitRecord2(e.as<CREF>().componentRef, v));
      return b.finish();
    }
    default: return std::nullopt;
  }
}

DAE::exp splitRecord2(const componentRef& cr, const var& v) {
  type_ t = ExpressionUtil::simplifyType(v.ty);
  return CREF{componentReference::crefPrependIdent(cr, v.name, {}, t), t};
}

bool isRecordType(const type_& ty) { return recordPath(ty) != nullptr; }

bool isRecordConstructor(const Absyn::path& path, const type_& ty) {
  const Absyn::path* p = recordPath(ty);
  return p && AbsynCompare::pathEqualIgnoreFQ(path, *p);
}

type_ typeFromEach(SCode::each each, const DAE::exp& e, const type_& expected, const type_& actual) {
  if (auto m = types::matchType(e, actual, expected)) return m->second;
  return each == SCode::each::EACH ? ExpressionUtil::unliftArray(actual) : actual;
}

std::optional<DAE::exp> expressionFromEach(SCode::each each, const type_& ty, const DAE::exp& e) {
  if (each == SCode::each::EACH) return fillExpressionArray(ty, e);
  return e;
}

extArgConst makeConstantScalarExtArg(const DAE::exp& e) {
  switch (e.index()) {
    case DAE::exp::index_of<ICONST>: return EXTARG_ICONST{e.as<ICONST>().integer};
    case DAE::exp::index_of<RCONST>: return EXTARG_RCONST{e.as<RCONST>().real};
    case DAE::exp::index_of<SCONST>: return EXTARG_SCONST{e.as<SCONST>().string};
    case DAE::exp::index_of<BCONST>: return EXTARG_BCONST{e.as<BCONST>().bool_};
    case DAE::exp::index_of<TCONST>: return EXTARG_TCONST{e.as<TCONST>().ternaryValue};
    case DAE::exp::index_of<ENUM_LITERAL>:
      return EXTARG_ENUM_LITERAL{e.as<ENUM_LITERAL>().name, e.as<ENUM_LITERAL>().index};
    default:
      throw Error::ErrorMessage(ErrorZo::MSG_15104,
                                List<std::string>{"Expression.makeConstantScalarExtArg",
                                                  "Unexpected expression: " + DAEDump::printExpStr(e)});
  }
}

DAE::exp expOfExtArgConst(const extArgConst& c) {
  switch (c.index()) {
    case extArgConst::index_of<EXTARG_BCONST>: return BCONST{c.as<EXTARG_BCONST>().value};
    case extArgConst::index_of<EXTARG_TCONST>: return TCONST{c.as<EXTARG_TCONST>().value};
    case extArgConst::index_of<EXTARG_ICONST>: return ICONST{c.as<EXTARG_ICONST>().value};
    case extArgConst::index_of<EXTARG_ENUM_LITERAL>:
      return ENUM_LITERAL{c.as<EXTARG_ENUM_LITERAL>().name, c.as<EXTARG_ENUM_LITERAL>().index};
    case extArgConst::index_of<EXTARG_RCONST>: return RCONST{c.as<EXTARG_RCONST>().value};
    default: return SCONST{c.as<EXTARG_SCONST>().value};
  }
}

std::pair<std::string, DAE::exp> build_type(const std::string& acc, const DAE::exp& e) {
  if (const SCONST* s = e.get<SCONST>()) return {acc + s->string, e};
  return {acc, e};
}

DAE::exp stripNonLiteralFromString(const DAE::exp& e) {
  std::string acc;
  walk(e, true, [&](const DAE::exp& x) {
    acc = build_type(acc, x).first;
    return true;
  });
  if (acc.empty()) return e;
  return SCONST{acc};
}

// ---- reference basics --------------------------------------------------------------

bool isWholeDim(const subscript& s) { return s.is<WHOLEDIM>(); }

bool crefHasOnlyWholeDimSubscripts(const componentRef& cr) {
  for (const componentRef* c : chain(cr))
    if (const subscripts* ss = subsOf(*c))
      for (const subscript& s : *ss)
        if (!s.is<WHOLEDIM>()) return false;
  return true;
}

subscripts crefAllLevelSubscripts(const componentRef& cr) {
  subscripts::Builder b;
  for (const componentRef* c : chain(cr))
    if (const subscripts* ss = subsOf(*c))
      for (const subscript& s : *ss) b.push_back(s);
  return b.finish();
}

DAE::exp makeCrefExp(const componentRef& cr, const type_& ty) { return CREF{cr, ty}; }

bool isWild(const DAE::exp& e) {
  const CREF* c = e.get<CREF>();
  return c && c->componentRef.is<WILD>();
}

subscripts dimensionSizeSubscripts(std::int64_t n) {
  ExpressionLimits::checkArraySize(n, "Expression.dimensionSizeSubscripts");
  subscripts::Builder b;
  for (std::int64_t i = 1; i <= n; ++i) b.push_back(INDEX{ICONST{i}});  // a negative size gives none
  return b.finish();
}

std::pair<DAE::exp, std::int64_t> makeEnumLiteral(const Absyn::path& p, std::int64_t index) {
  return {ENUM_LITERAL{p, index}, index + 1};
}

List<DAE::exp> makeEnumLiterals(const Absyn::path& typePath, const List<std::string>& names) {
  List<DAE::exp>::Builder b;
  std::int64_t k = 1;
  for (const std::string& n : names) b.push_back(ENUM_LITERAL{AbsynUtil::joinPaths(typePath, Absyn::IDENT{n}), k++});
  return b.finish();
}

// ---- last types, derivative references, implode, finder -------------------------

namespace componentReference {

type_ crefLastType_raise(const componentRef& cr) {
  const componentRef& last = *chain(cr).back();
  if (const CREF_IDENT* i = last.get<CREF_IDENT>()) return i->identType;
  if (const CREF_ITER* t = last.get<CREF_ITER>()) return t->identType;
  throw InvalidArgument("Expression.componentReference__crefLastType_raise");
}

std::optional<type_> crefLastTypeOpt(const componentRef& cr) {
  try {
    return crefLastType_raise(cr);
  } catch (const InvalidArgument&) {
    return std::nullopt;
  }
}

componentRef crefPrefixDer(const componentRef& cr) { return CREF_QUAL{"$DER", ExpressionUtil::plainReal(), {}, cr}; }

componentRef implode_tail(const List<componentRef>& parts, componentRef acc) {
  for (const componentRef& p : parts) {
    const CREF_IDENT* i = p.get<CREF_IDENT>();
    if (!i) fail("ComponentReference.implode_reverse: invalid input");
    acc = CREF_QUAL{i->ident_, i->identType, i->subscriptLst, acc};
  }
  return acc;
}

componentRef implode_reverse(const List<componentRef>& reversed) {
  if (reversed.empty()) fail("ComponentReference.implode_reverse: invalid input");
  return implode_tail(reversed.tail(), reversed.head());
}

componentRef implode(const List<componentRef>& parts) { return implode_reverse(parts.reverse()); }

}  // namespace componentReference

std::pair<List<componentRef>, DAE::exp> traversingComponentRefFinder(const List<componentRef>& found,
                                                                     const DAE::exp& e) {
  const CREF* c = e.get<CREF>();
  if (!c) return {found, e};
  for (const componentRef& f : found)
    if (ExpressionCompare::crefEqual(f, c->componentRef)) return {found, e};
  return {cons(c->componentRef, found), e};
}

// ---- subscripting expressions, replacing iterators --------------------------------

std::optional<DAE::exp> subscriptExp(const DAE::exp& e, const subscripts& subs) {
  if (subs.empty()) return e;
  switch (e.index()) {
    case DAE::exp::index_of<ARRAY>: {
      std::optional<std::int64_t> k = subscriptInt(subs.head());
      if (!k) return std::nullopt;
      const List<DAE::exp>& elems = e.as<ARRAY>().array;
      std::int64_t i = 1;
      for (const DAE::exp& x : elems)
        if (i++ == *k) return subscriptExp(x, subs.tail());
      throw IndexOutOfBounds("Expression.subscriptExp: index " + Numbers::intString(*k) + " out of bounds");
    }
    case DAE::exp::index_of<CREF>: {
      const CREF& c = e.as<CREF>();
      return DAE::exp(CREF{componentReference::subscriptCref(c.componentRef, subs), c.ty});
    }
    case DAE::exp::index_of<BINARY>: {
      const BINARY& b = e.as<BINARY>();
      std::optional<DAE::exp> a = subscriptExp(b.exp1, subs);
      if (!a) return std::nullopt;
      std::optional<DAE::exp> c = subscriptExp(b.exp2, subs);
      if (!c) return std::nullopt;
      return DAE::exp(BINARY{*a, b.op, *c});
    }
    case DAE::exp::index_of<CAST>: {
      const CAST& c = e.as<CAST>();
      std::optional<DAE::exp> x = subscriptExp(c.exp_, subs);
      if (!x) return std::nullopt;
      return DAE::exp(CAST{types::arrayElementType(c.ty), *x});
    }
    default: return std::nullopt;
  }
}

std::optional<subscripts> subscriptsReplaceSlice(const subscripts& subs, const subscript& sub) {
  subscripts::Builder b;
  for (const subscripts* l = &subs; !l->empty(); l = &l->tail()) {
    if (l->head().is<WHOLEDIM>() || l->head().is<SLICE>()) {
      b.push_back(sub);
      return b.finish(l->tail());
    }
    b.push_back(l->head());
  }
  return std::nullopt;
}

namespace expressionSimplify {

std::pair<bool, DAE::exp> replaceIteratorWithExpTraverser(const std::string& name, const DAE::exp& iterExp, bool status,
                                                          const DAE::exp& e) {
  if (!status) return {false, e};
  const CREF* c = e.get<CREF>();
  if (!c || c->componentRef.is<WILD>()) return {status, e};
  const componentRef& cr = c->componentRef;
  const std::string* first = identOf(cr);
  if (!first || *first != name) return {status, e};
  if (!cr.is<CREF_QUAL>()) {
    const subscripts& subs = *subsOf(cr);
    if (subs.empty()) return {status, iterExp};
    if (std::optional<DAE::exp> x = subscriptExp(iterExp, subs)) return {status, *x};
    return {false, e};
  }
  const CREF_QUAL& q = cr.as<CREF_QUAL>();
  if (const CREF* ic = iterExp.get<CREF>()) {
    if (const CREF_IDENT* m = ic->componentRef.get<CREF_IDENT>()) {
      if (m->subscriptLst.empty())
        return {status, DAE::exp(CREF{CREF_QUAL{m->ident_, q.identType, q.subscriptLst, q.componentRef}, c->ty})};
      if (q.subscriptLst.empty())
        return {status, DAE::exp(CREF{CREF_QUAL{m->ident_, q.identType, m->subscriptLst, q.componentRef}, c->ty})};
    }
    return {false, e};
  }
  const CREF_IDENT* field = q.componentRef.get<CREF_IDENT>();
  const CALL* call = iterExp.get<CALL>();
  if (q.subscriptLst.empty() && field && field->subscriptLst.empty() && call) {
    const T_COMPLEX* t = call->attr.ty.get<T_COMPLEX>();
    const ClassInf::RECORD* rec = t ? t->complexClassType.get<ClassInf::RECORD>() : nullptr;
    if (rec && AbsynCompare::pathEqualIgnoreFQ(call->path, rec->path) && call->expLst.size() == t->varLst.size()) {
      std::size_t pos = 0;
      for (const var& v : t->varLst) {
        if (v.name == field->ident_) {
          auto arg = call->expLst.begin();
          for (std::size_t i = 0; i < pos; ++i) ++arg;
          return {status, *arg};
        }
        ++pos;
      }
      throw MListOld::MListException("positionOnTrue: Could not find element.");
    }
  }
  return {false, e};
}

std::optional<DAE::exp> replaceIteratorWithExp(const std::string& name, const DAE::exp& e, const DAE::exp& iterExp) {
  bool status = true;
  DAE::exp r = mapBottomUp(e, [&](const DAE::exp& x) {
    auto [s, y] = replaceIteratorWithExpTraverser(name, iterExp, status, x);
    status = s;
    return y;
  });
  if (!status) return std::nullopt;
  return r;
}

}  // namespace expressionSimplify

// ---- subscript bounds -----------------------------------------------------------------

namespace componentReference {

bool subscriptExpOutOfBounds(std::int64_t size, const DAE::exp& e) {
  const ICONST* i = e.get<ICONST>();
  return i && (i->integer < 1 || i->integer > size);
}

namespace {

bool boundsError(const DAE::exp& e, std::int64_t position, const dimension& d, const componentRef& whole,
                 const Absyn::info& info) {
  ErrorUtil::addSourceMessage(
      Error::MSG_99,
      List<std::string>{DAEDump::printExpStr(e), Numbers::intString(position),
                        DAEDump::expressionDump::dimensionString(d), DAEDump::printComponentRefStr(whole)},
      info);
  return false;
}

bool checkSubscript(const subscript& s, const dimension& d, std::int64_t position, const componentRef& whole,
                    const Absyn::info& info) {
  const DIM_INTEGER* n = d.get<DIM_INTEGER>();
  if (!n) return true;
  if (const INDEX* x = s.get<INDEX>()) {
    if (subscriptExpOutOfBounds(n->integer, x->exp_)) return boundsError(x->exp_, position, d, whole, info);
    return true;
  }
  if (const SLICE* x = s.get<SLICE>())
    if (const ARRAY* a = x->exp_.get<ARRAY>())
      for (const DAE::exp& el : a->array)
        if (subscriptExpOutOfBounds(n->integer, el)) return boundsError(el, position, d, whole, info);
  return true;
}

bool checkIdent(const type_& ty, const subscripts& subs, const componentRef& whole, const Absyn::info& info) {
  std::vector<dimension> dims = ExpressionUtil::flattenArrayType(ty).second.toVector();
  std::vector<subscript> ss = subs.toVector();
  std::int64_t position = 1;
  auto d = dims.rbegin();
  for (auto s = ss.rbegin(); s != ss.rend() && d != dims.rend(); ++s, ++d, ++position)
    if (!checkSubscript(*s, *d, position, whole, info)) return false;
  return true;
}

}  // namespace

bool checkCrefSubscriptsBounds2(const componentRef& part, const componentRef& whole, const Absyn::info& info) {
  const componentRef* c = &part;
  while (true) {
    switch (c->index()) {
      case componentRef::index_of<CREF_IDENT>: {
        const CREF_IDENT& i = c->as<CREF_IDENT>();
        return checkIdent(i.identType, i.subscriptLst, whole, info);
      }
      case componentRef::index_of<CREF_ITER>: {
        const CREF_ITER& i = c->as<CREF_ITER>();
        return checkIdent(i.identType, i.subscriptLst, whole, info);
      }
      case componentRef::index_of<CREF_QUAL>: {
        const CREF_QUAL& q = c->as<CREF_QUAL>();
        if (!checkIdent(q.identType, q.subscriptLst, whole, info)) return false;
        c = &q.componentRef;
        break;
      }
      default: return false;
    }
  }
}

bool checkCrefSubscriptsBounds(const componentRef& cr, const Absyn::info& info) {
  return checkCrefSubscriptsBounds2(cr, cr, info);
}

}  // namespace componentReference

}  // namespace Expression
