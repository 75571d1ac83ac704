#include "Front/PrefixUtil.h"

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Back/MListOld.h"
#include "Back/SettingsZo.h"
#include "shared/MList.h"
#include "Front/DAEDump.h"
#include "Front/Expression.h"
#include "Util/Failure.h"

namespace PrefixUtil {

namespace {

using Expression::componentReference::implode_reverse;

// The type of a prefix element as a part of a reference: its class state,
// lifted by its dimensions (the first outermost).
DAE::type_ componentType(const Prefix::PRE& p) {
  DAE::T_COMPLEX c;
  c.complexClassType = p.ci_state;
  DAE::type_ ty = c;
  std::vector<DAE::dimension> dims = p.dimensions.toVector();
  for (auto it = dims.rbegin(); it != dims.rend(); ++it) ty = DAE::T_ARRAY{ty, *it, {}};
  return ty;
}

DAE::type_ defaultComplexType() {
  DAE::T_COMPLEX c;
  c.complexClassType = ClassInf::UNKNOWN{Absyn::IDENT{""}};
  return c;
}

// The first component of a prefix, or null for NOPRE and a prefix without components.
const Prefix::PRE* firstPre(const Prefix::prefix& pre) {
  const auto* p = pre.get<Prefix::PREFIX>();
  return p ? p->compPre.get<Prefix::PRE>() : nullptr;
}

Prefix::prefix rest(const Prefix::prefix& pre, const Prefix::PRE& first) {
  return Prefix::PREFIX{first.next, pre.as<Prefix::PREFIX>().classPre};
}

isIteratorFn& iteratorCell() {
  static isIteratorFn f = [](const cache&, const graph&,
                             const DAE::componentRef&) -> std::pair<std::optional<bool>, cache> {
    fail("The function instModule_lookup__isIterator has not been bound");
  };
  return f;
}

bool innerOuterFlag() { return SettingsZo::programFacts().hasInnerOuterDefinitions; }

}  // namespace

// ---- references and paths ----------------------------------------------------------------

std::optional<std::pair<cache, DAE::componentRef>> prefixToCref2(const cache& c, const graph& g, const ih& h,
                                                                 const Prefix::prefix& pre,
                                                                 const std::optional<DAE::componentRef>& cr) {
  cache k = c;
  std::optional<DAE::componentRef> r = cr;
  Prefix::prefix p = pre;
  while (const Prefix::PRE* first = firstPre(p)) {
    DAE::type_ ty = componentType(*first);
    if (!r) {
      r = DAE::CREF_IDENT{first->prefix, ty, first->subscripts};
    } else {
      auto [k2, r2] = prefixSubscriptsInCrefWork(k, g, h, p, *r, {});
      k = k2;
      r = DAE::CREF_QUAL{first->prefix, ty, first->subscripts, r2};
    }
    p = rest(p, *first);
  }
  if (!r) return std::nullopt;
  return std::pair<cache, DAE::componentRef>{k, *r};
}

std::optional<std::pair<cache, DAE::componentRef>> prefixCref(const cache& c, const graph& g, const ih& h,
                                                              const Prefix::prefix& pre, const DAE::componentRef& cr) {
  return prefixToCref2(c, g, h, pre, cr);
}

std::optional<DAE::componentRef> prefixToCref(const Prefix::prefix& pre) {
  auto r = prefixToCref2(FCore::emptyCache(), FCore::empty(), InnerOuter::emptyInstHierarchy(), pre, std::nullopt);
  if (!r) return std::nullopt;
  return r->second;
}

std::optional<DAE::componentRef> prefixCrefNoContext(const Prefix::prefix& pre, const DAE::componentRef& cr) {
  return prefixToCref2(FCore::emptyCache(), FCore::empty(), InnerOuter::emptyInstHierarchy(), pre, cr)->second;
}

std::optional<DAE::componentRef> prefixToCrefOpt2(const Prefix::prefix& pre,
                                                  const std::optional<DAE::componentRef>& cr) {
  std::optional<DAE::componentRef> r = cr;
  Prefix::prefix p = pre;
  while (true) {
    if (p.get<Prefix::NOPRE>()) return r;
    const Prefix::PRE* first = firstPre(p);
    if (!first) {
      if (r) return r;
      fail("PrefixUtil.prefixToCrefOpt2: invalid input");
    }
    if (!r)
      r = DAE::CREF_IDENT{first->prefix, defaultComplexType(), first->subscripts};
    else
      r = DAE::CREF_QUAL{first->prefix, defaultComplexType(), first->subscripts, *r};
    p = rest(p, *first);
  }
}

std::optional<DAE::componentRef> prefixToCrefOpt(const Prefix::prefix& pre) {
  return prefixToCrefOpt2(pre, std::nullopt);
}

Absyn::path prefixPath(const Absyn::path& path, const Prefix::prefix& pre) {
  if (pre.get<Prefix::NOPRE>()) return path;
  if (!firstPre(pre)) fail("PrefixUtil.prefixPath: invalid input");
  Absyn::path out = path;
  for (const Prefix::PRE* first = firstPre(pre); first; first = first->next.get<Prefix::PRE>())
    out = Absyn::QUALIFIED{first->prefix, out};
  return out;
}

std::optional<DAE::componentRef> prefixFirstCref(const Prefix::prefix& pre) {
  const Prefix::PRE* first = firstPre(pre);
  if (!first) return std::nullopt;
  return DAE::CREF_IDENT{first->prefix, DAE::T_UNKNOWN{}, first->subscripts};
}

Prefix::prefix prefixStripLast(const Prefix::prefix& pre) {
  const Prefix::PRE* first = firstPre(pre);
  return first ? rest(pre, *first) : pre;
}

Prefix::componentPrefix compPreStripLast(const Prefix::componentPrefix& cp) {
  if (const auto* p = cp.get<Prefix::PRE>()) return p->next;
  return cp;
}

std::string printPrefixStr(const Prefix::prefix& pre) {
  if (pre.get<Prefix::NOPRE>()) return "<Prefix.NOPRE()>";
  if (!firstPre(pre)) return "<Prefix.PREFIX(Prefix.NOCOMPPRE())>";
  // Outermost first: collect the chain, then print it from its far end.
  std::vector<const Prefix::PRE*> chain;
  for (const Prefix::PRE* p = firstPre(pre); p; p = p->next.get<Prefix::PRE>()) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) out += ".";
    out += (*it)->prefix;
    if (!(*it)->subscripts.empty()) {
      out += "[";
      bool firstSub = true;
      for (const DAE::subscript& s : (*it)->subscripts) {
        out += (firstSub ? "" : ", ") + DAEDump::expressionDump::subscriptString(s);
        firstSub = false;
      }
      out += "]";
    }
  }
  return out;
}

std::string printPrefixStr2(const Prefix::prefix& pre) { return firstPre(pre) ? printPrefixStr(pre) + "." : ""; }
std::string printPrefixStr3(const Prefix::prefix& pre) {
  return firstPre(pre) ? printPrefixStr(pre) : "<NO COMPONENT>";
}
std::string printPrefixStrIgnoreNoPre(const Prefix::prefix& pre) { return firstPre(pre) ? printPrefixStr(pre) : ""; }

// ---- expressions -------------------------------------------------------------------------------

void setIsIterator(isIteratorFn f) { iteratorCell() = std::move(f); }

std::pair<cache, List<DAE::exp>> prefixExpList(const cache& c, const graph& g, const ih& h, const List<DAE::exp>& es,
                                               const Prefix::prefix& pre) {
  cache k = c;
  List<DAE::exp>::Builder b;
  for (const DAE::exp& e : es) {
    auto [k2, e2] = prefixExp(k, g, h, e, pre);
    k = std::move(k2);
    b.push_back(std::move(e2));
  }
  return {k, b.finish()};
}

std::pair<cache, DAE::exp> prefixExp(const cache& c, const graph& g, const ih& h, const DAE::exp& e,
                                     const Prefix::prefix& pre) {
  const bool noPre = pre.get<Prefix::NOPRE>() != nullptr;
  if (noPre && !innerOuterFlag()) return {c, e};
  auto sub = [&](const cache& k, const DAE::exp& x) { return prefixExp(k, g, h, x, pre); };

  if (e.get<DAE::ICONST>() || e.get<DAE::RCONST>() || e.get<DAE::SCONST>() || e.get<DAE::BCONST>() ||
      e.get<DAE::TCONST>() || e.get<DAE::ENUM_LITERAL>())
    return {c, e};
  if (const auto* x = e.get<DAE::CREF>()) {
    if (innerOuterFlag())
      if (auto r = prefixOuterCrefWithTheInnerPrefix(h, x->componentRef, pre)) {
        auto [k, ty] = prefixExpressionsInType(c, g, h, pre, x->ty);
        return {k, DAE::CREF{*r, ty}};
      }
    return *prefixExpCref(c, g, h, e, pre);
  }
  if (const auto* x = e.get<DAE::BINARY>()) {
    auto [k1, a] = sub(c, x->exp1);
    auto [k2, b] = sub(k1, x->exp2);
    return {k2, DAE::BINARY{a, x->op, b}};
  }
  if (const auto* x = e.get<DAE::LBINARY>()) {
    auto [k1, a] = sub(c, x->exp1);
    auto [k2, b] = sub(k1, x->exp2);
    return {k2, DAE::LBINARY{a, x->op, b}};
  }
  if (const auto* x = e.get<DAE::RELATION>()) {
    auto [k1, a] = sub(c, x->exp1);
    auto [k2, b] = sub(k1, x->exp2);
    DAE::RELATION r = *x;
    r.exp1 = a;
    r.exp2 = b;
    return {k2, r};
  }
  if (const auto* x = e.get<DAE::TBINARY>()) {
    auto [k1, a] = sub(c, x->exp1);
    auto [k2, b] = sub(k1, x->exp2);
    return {k2, DAE::TBINARY{a, x->op, b, x->ty}};
  }
  if (const auto* x = e.get<DAE::TRELATION>()) {
    auto [k1, a] = sub(c, x->exp1);
    auto [k2, b] = sub(k1, x->exp2);
    return {k2, DAE::TRELATION{a, x->op, b, x->ty}};
  }
  if (const auto* x = e.get<DAE::UNARY>()) {
    auto [k, a] = sub(c, x->exp_);
    return {k, DAE::UNARY{x->op, a}};
  }
  if (const auto* x = e.get<DAE::LUNARY>()) {
    auto [k, a] = sub(c, x->exp_);
    return {k, DAE::LUNARY{x->op, a}};
  }
  if (const auto* x = e.get<DAE::TUNARY>()) {
    auto [k, a] = sub(c, x->exp_);
    return {k, DAE::TUNARY{x->op, a, x->ty}};
  }
  if (const auto* x = e.get<DAE::IFEXP>()) {
    auto [k1, a] = sub(c, x->expCond);
    auto [k2, b] = sub(k1, x->expThen);
    auto [k3, d] = sub(k2, x->expElse);
    return {k3, DAE::IFEXP{a, b, d}};
  }
  if (const auto* x = e.get<DAE::CALL>()) {
    auto [k, as] = prefixExpList(c, g, h, x->expLst, pre);
    return {k, DAE::CALL{x->path, as, x->attr}};
  }
  if (const auto* x = e.get<DAE::RECORD>()) {
    auto [k, as] = prefixExpList(c, g, h, x->exps, pre);
    return {k, DAE::RECORD{x->path, as, x->comp, x->ty}};
  }
  if (const auto* x = e.get<DAE::ARRAY>()) {
    auto [k, as] = prefixExpList(c, g, h, x->array, pre);
    return {k, DAE::ARRAY{x->ty, as}};
  }
  if (const auto* x = e.get<DAE::MATRIX>()) {
    cache k = c;
    List<List<DAE::exp>>::Builder rows;
    for (const List<DAE::exp>& row : x->matrix) {
      auto [k2, r] = prefixExpList(k, g, h, row, pre);
      k = std::move(k2);
      rows.push_back(std::move(r));
    }
    return {k, DAE::MATRIX{x->ty, x->integer, rows.finish()}};
  }
  if (const auto* x = e.get<DAE::RANGE>()) {
    auto [k1, s] = sub(c, x->start);
    std::optional<DAE::exp> step;
    cache k2 = k1;
    if (x->step) {
      auto [k, st] = sub(k1, *x->step);
      k2 = std::move(k);
      step = std::move(st);
    }
    auto [k3, stop] = sub(k2, x->stop);
    return {k3, DAE::RANGE{x->ty, s, step, stop}};
  }
  if (const auto* x = e.get<DAE::TUPLE>()) {
    auto [k, as] = prefixExpList(c, g, h, x->PR, pre);
    return {k, DAE::TUPLE{as}};
  }
  if (const auto* x = e.get<DAE::CAST>()) {
    auto [k, a] = sub(c, x->exp_);
    return {k, DAE::CAST{x->ty, a}};
  }
  if (const auto* x = e.get<DAE::ASUB>()) {
    auto [k1, subs] = prefixExpList(c, g, h, x->sub, pre);
    auto [k2, a] = sub(k1, x->exp_);
    return {k2, Expression::makeASUB(a, subs)};
  }
  if (const auto* x = e.get<DAE::TSUB>()) {
    auto [k, a] = sub(c, x->exp_);
    return {k, DAE::TSUB{a, x->ix, x->ty}};
  }
  if (const auto* x = e.get<DAE::SIZE>()) {
    auto [k1, a] = sub(c, x->exp_);
    std::optional<DAE::exp> sz;
    cache k2 = k1;
    if (x->sz) {
      auto [k, s] = sub(k1, *x->sz);
      k2 = std::move(k);
      sz = std::move(s);
    }
    return {k2, DAE::SIZE{a, sz}};
  }
  if (const auto* x = e.get<DAE::REDUCTION>()) {
    auto [k1, body] = sub(c, x->expr);
    auto [k2, its] = prefixIterators(k1, g, h, x->iterators, pre);
    return {k2, DAE::REDUCTION{x->reductionInfo_, body, its}};
  }
  if (const auto* x = e.get<DAE::NOEVENT>()) {
    auto [k, a] = sub(c, x->exp_);
    return {k, DAE::NOEVENT{a}};
  }
  if (const auto* x = e.get<DAE::CLKCONST>()) {
    if (noPre) return {c, e};
    auto [k, ck] = prefixClockKind(c, g, h, x->clk, pre);
    return {k, DAE::CLKCONST{ck}};
  }
  if (noPre) return {c, e};
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"PrefixUtil.prefixExp",
                                                                  "Case not implemented: " + DAEDump::printExpStr(e)});
}

std::optional<std::pair<cache, DAE::exp>> prefixExpCref(const cache& c, const graph& g, const ih& h, const DAE::exp& e,
                                                        const Prefix::prefix& pre) {
  const auto* x = e.get<DAE::CREF>();
  if (!x) return std::nullopt;
  auto [answer, c1] = iteratorCell()(c, g, x->componentRef);
  return prefixExpCref2(c1, g, h, answer, e, pre);
}

std::optional<std::pair<cache, DAE::exp>> prefixExpCref2(const cache& c, const graph& g, const ih& h,
                                                         const std::optional<bool>& isIter, const DAE::exp& e,
                                                         const Prefix::prefix& pre) {
  if (isIter && *isIter) return std::pair<cache, DAE::exp>{c, e};
  const auto* x = e.get<DAE::CREF>();
  if (!x) fail("PrefixUtil.prefixExpCref2: invalid input");
  std::pair<cache, DAE::componentRef> r;
  if (isIter) {
    auto q = prefixToCref2(c, g, h, pre, x->componentRef);
    if (!q) return std::nullopt;
    r = *q;
  } else {
    r = prefixSubscriptsInCref(c, g, h, pre, x->componentRef);
  }
  auto [k, ty] = prefixExpressionsInType(r.first, g, h, pre, x->ty);
  return std::pair<cache, DAE::exp>{k, DAE::CREF{r.second, ty}};
}

std::pair<cache, DAE::type_> prefixExpressionsInType(const cache& c, const graph& g, const ih& h,
                                                     const Prefix::prefix& pre, const DAE::type_& ty) {
  // The traversal threads an integer; the cache travels in the closure.
  cache k = c;
  Expression::types::typeVisitor<std::int64_t> visit = [&](const std::pair<DAE::type_, std::int64_t>& arg) {
    const auto* a = arg.first.get<DAE::T_ARRAY>();
    if (!a) return arg;
    auto [k2, d] = prefixDimension(k, g, h, pre, a->dim);
    k = std::move(k2);
    return std::pair<DAE::type_, std::int64_t>{DAE::T_ARRAY{a->ty, d, a->source}, arg.second};
  };
  DAE::type_ out = Expression::types::traverseType({ty, 0}, visit).first;
  return {k, out};
}

std::pair<cache, DAE::dimension> prefixDimension(const cache& c, const graph& g, const ih& h, const Prefix::prefix& pre,
                                                 const DAE::dimension& d) {
  if (const auto* x = d.get<DAE::DIM_EXP>()) {
    auto [k, e] = prefixExp(c, g, h, x->exp_, pre);
    return {k, DAE::DIM_EXP{e}};
  }
  return {c, d};
}

std::pair<cache, List<DAE::dimension>> prefixDimensions(const cache& c, const graph& g, const ih& h,
                                                        const Prefix::prefix& pre, const List<DAE::dimension>& ds) {
  cache k = c;
  List<DAE::dimension>::Builder b;
  for (const DAE::dimension& d : ds) {
    auto [k2, d2] = prefixDimension(k, g, h, pre, d);
    k = std::move(k2);
    b.push_back(std::move(d2));
  }
  return {k, b.finish()};
}

std::pair<cache, List<DAE::reductionIterator>> prefixIterators(const cache& c, const graph& g, const ih& h,
                                                               const List<DAE::reductionIterator>& its,
                                                               const Prefix::prefix& pre) {
  cache k = c;
  List<DAE::reductionIterator>::Builder b;
  for (const DAE::reductionIterator& it : its) {
    DAE::reductionIterator out = it;
    auto [k1, e] = prefixExp(k, g, h, it.exp_, pre);
    k = std::move(k1);
    out.exp_ = std::move(e);
    if (it.guardExp) {
      auto [k2, ge] = prefixExp(k, g, h, *it.guardExp, pre);
      k = std::move(k2);
      out.guardExp = std::move(ge);
    }
    b.push_back(std::move(out));
  }
  return {k, b.finish()};
}

std::pair<cache, DAE::clockKind> prefixClockKind(const cache& c, const graph& g, const ih& h,
                                                 const DAE::clockKind& kind, const Prefix::prefix& pre) {
  if (const auto* x = kind.get<DAE::INTEGER_CLOCK>()) {
    auto [k, e] = prefixExp(c, g, h, x->intervalCounter, pre);
    return {k, DAE::INTEGER_CLOCK{e, x->resolution}};
  }
  if (const auto* x = kind.get<DAE::REAL_CLOCK>()) {
    auto [k, e] = prefixExp(c, g, h, x->interval, pre);
    return {k, DAE::REAL_CLOCK{e}};
  }
  if (const auto* x = kind.get<DAE::BOOLEAN_CLOCK>()) {
    auto [k, e] = prefixExp(c, g, h, x->condition, pre);
    return {k, DAE::BOOLEAN_CLOCK{e, x->startInterval}};
  }
  if (const auto* x = kind.get<DAE::SOLVER_CLOCK>()) {
    auto [k, inner] = prefixClockKind(c, g, h, x->c, pre);
    return {k, DAE::SOLVER_CLOCK{inner, x->solverMethod}};
  }
  return {c, kind};
}

std::pair<cache, DAE::subscript> prefixSubscript(const cache& c, const graph& g, const ih& h, const Prefix::prefix& pre,
                                                 const DAE::subscript& s) {
  if (const auto* x = s.get<DAE::SLICE>()) {
    auto [k, e] = prefixExp(c, g, h, x->exp_, pre);
    return {k, DAE::SLICE{e}};
  }
  if (const auto* x = s.get<DAE::INDEX>()) {
    auto [k, e] = prefixExp(c, g, h, x->exp_, pre);
    return {k, DAE::INDEX{e}};
  }
  if (const auto* x = s.get<DAE::WHOLE_NONEXP>()) {
    auto [k, e] = prefixExp(c, g, h, x->exp_, pre);
    return {k, DAE::WHOLE_NONEXP{e}};
  }
  return {c, s};
}

std::pair<cache, List<DAE::subscript>> prefixSubscripts(const cache& c, const graph& g, const ih& h,
                                                        const Prefix::prefix& pre, const List<DAE::subscript>& ss) {
  cache k = c;
  List<DAE::subscript>::Builder b;
  for (const DAE::subscript& s : ss) {
    auto [k2, s2] = prefixSubscript(k, g, h, pre, s);
    k = std::move(k2);
    b.push_back(std::move(s2));
  }
  return {k, b.finish()};
}

std::pair<cache, DAE::componentRef> prefixSubscriptsInCrefWork(const cache& c, const graph& g, const ih& h,
                                                               const Prefix::prefix& pre, const DAE::componentRef& cr,
                                                               List<DAE::componentRef> acc) {
  cache k = c;
  DAE::componentRef r = cr;
  while (true) {
    if (r.get<DAE::WILD>()) return {k, r};
    if (const auto* q = r.get<DAE::CREF_QUAL>()) {
      auto [k2, ss] = prefixSubscripts(k, g, h, pre, q->subscriptLst);
      k = std::move(k2);
      acc = List<DAE::componentRef>::cons(DAE::CREF_IDENT{q->ident_, q->identType, ss}, std::move(acc));
      DAE::componentRef next = q->componentRef;
      r = std::move(next);
      continue;
    }
    DAE::componentRef last = r;
    if (const auto* i = r.get<DAE::CREF_IDENT>()) {
      auto [k2, ss] = prefixSubscripts(k, g, h, pre, i->subscriptLst);
      k = std::move(k2);
      last = DAE::CREF_IDENT{i->ident_, i->identType, ss};
    } else if (const auto* it = r.get<DAE::CREF_ITER>()) {
      auto [k2, ss] = prefixSubscripts(k, g, h, pre, it->subscriptLst);
      k = std::move(k2);
      last = DAE::CREF_ITER{it->ident_, it->index, it->identType, ss};
    }
    return {k, implode_reverse(List<DAE::componentRef>::cons(last, acc))};
  }
}

std::pair<cache, DAE::componentRef> prefixSubscriptsInCref(const cache& c, const graph& g, const ih& h,
                                                           const Prefix::prefix& pre, const DAE::componentRef& cr) {
  return prefixSubscriptsInCrefWork(c, g, h, pre, cr, {});
}

// ---- inner and outer ------------------------------------------------------------------------

std::optional<DAE::componentRef> prefixOuterCrefWithTheInnerPrefix(const ih& h, const DAE::componentRef& cr,
                                                                   const Prefix::prefix& pre) {
  if (h.size() != 1 || h.head().outerPrefixes_.empty()) return std::nullopt;
  auto full = prefixToCref2(FCore::emptyCache(), FCore::empty(), InnerOuter::emptyInstHierarchy(), pre, cr);
  if (!full) return std::nullopt;
  std::optional<InnerOuter::OUTER> op = searchForInnerPrefix(full->second, h.head().outerPrefixes_);
  if (!op) return std::nullopt;
  return changeOuterReferenceToInnerReference(full->second, op->outerComponentRef, op->innerComponentRef);
}

std::optional<InnerOuter::OUTER> searchForInnerPrefix(const DAE::componentRef& full,
                                                      const InnerOuter::outerPrefixes& ops) {
  for (const InnerOuter::OUTER& op : ops)
    if (Expression::componentReference::crefPrefixOf(op.outerComponentRef, full)) return op;
  return std::nullopt;
}

DAE::componentRef changeOuterReferenceToInnerReference(const DAE::componentRef& full, const DAE::componentRef& outer,
                                                       const DAE::componentRef& inner) {
  namespace CR = Expression::componentReference;
  List<DAE::componentRef> f = CR::explode(full);
  List<DAE::componentRef> i = CR::explode(inner);
  std::int64_t n = CR::identifierCount_tail(outer, 0);
  auto [head, restParts] = MListOld::cut(n, f);
  auto [p, h2] = MListOld::splitEqualPrefix(head, i, CR::crefFirstIdentEqual);
  List<DAE::componentRef> i2 = i;
  for (std::size_t k = 0; k < p.size() && !i2.empty(); ++k) i2 = i2.tail();
  auto [qRev, unused] = MListOld::splitEqualPrefix(h2.reverse(), i2.reverse(), CR::crefFirstIdentEqual);
  (void)unused;
  List<DAE::componentRef> q = qRev.reverse();
  // P, then Q, then the rest, rebuilt with the last part innermost.
  List<DAE::componentRef> all = MList::append(MList::append(p, q), restParts);
  return implode_reverse(all.reverse());
}

}  // namespace PrefixUtil
