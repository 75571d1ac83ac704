#include "Back/DAETraverseExp.h"

namespace DAETraverseExp {

using namespace DAE;

namespace engine {

namespace {

template <class T>
bool isSame(const T& a, const T& b) {
  return a.same(b);
}
template <class T>
bool isSame(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a || !b) return !a && !b;
  return a->same(*b);
}

// Walks the part and records in c whether it changed.
#define PART(var, walk, value) auto var = walk(h, src, c, value)

exp descendExp(TraverseHooks& h, const elementSource& src, const exp& x) {
  bool c = false;
  switch (x.index()) {
    case exp::index_of<CLKCONST>: {
      PART(k, walkClockKind, x.as<CLKCONST>().clk);
      return c ? exp(CLKCONST{k}) : x;
    }
    case exp::index_of<CREF>: {
      const auto& n = x.as<CREF>();
      PART(ty, walkType, n.ty);
      PART(cr, walkCref, n.componentRef);
      return c ? exp(CREF{cr, ty}) : x;
    }
    case exp::index_of<EXP_REF>: {
      const auto& n = x.as<EXP_REF>();
      PART(e, walkExp, n.ref.exp_);
      return c ? exp(EXP_REF{expression_ref{e, n.ref.ident_, n.ref.ty}}) : x;
    }
    case exp::index_of<BINARY>: {
      const auto& n = x.as<BINARY>();
      PART(op, walkOperator, n.op);
      PART(a, walkExp, n.exp1);
      PART(b, walkExp, n.exp2);
      return c ? exp(BINARY{a, op, b}) : x;
    }
    case exp::index_of<UNARY>: {
      const auto& n = x.as<UNARY>();
      PART(op, walkOperator, n.op);
      PART(a, walkExp, n.exp_);
      return c ? exp(UNARY{op, a}) : x;
    }
    case exp::index_of<LBINARY>: {
      const auto& n = x.as<LBINARY>();
      PART(op, walkOperator, n.op);
      PART(a, walkExp, n.exp1);
      PART(b, walkExp, n.exp2);
      return c ? exp(LBINARY{a, op, b}) : x;
    }
    case exp::index_of<LUNARY>: {
      const auto& n = x.as<LUNARY>();
      PART(op, walkOperator, n.op);
      PART(a, walkExp, n.exp_);
      return c ? exp(LUNARY{op, a}) : x;
    }
    case exp::index_of<TBINARY>: {
      const auto& n = x.as<TBINARY>();
      PART(a, walkExp, n.exp1);
      PART(b, walkExp, n.exp2);
      PART(ty, walkType, n.ty);
      return c ? exp(TBINARY{a, n.op, b, ty}) : x;
    }
    case exp::index_of<TUNARY>: {
      const auto& n = x.as<TUNARY>();
      PART(a, walkExp, n.exp_);
      PART(ty, walkType, n.ty);
      return c ? exp(TUNARY{n.op, a, ty}) : x;
    }
    case exp::index_of<TRELATION>: {
      const auto& n = x.as<TRELATION>();
      PART(a, walkExp, n.exp1);
      PART(b, walkExp, n.exp2);
      PART(ty, walkType, n.ty);
      return c ? exp(TRELATION{a, n.op, b, ty}) : x;
    }
    case exp::index_of<RELATION>: {
      const auto& n = x.as<RELATION>();
      PART(op, walkOperator, n.operator__);
      PART(a, walkExp, n.exp1);
      PART(b, walkExp, n.exp2);
      return c ? exp(RELATION{a, op, b}) : x;
    }
    case exp::index_of<IFEXP>: {
      const auto& n = x.as<IFEXP>();
      PART(a, walkExp, n.expCond);
      PART(b, walkExp, n.expThen);
      PART(d, walkExp, n.expElse);
      return c ? exp(IFEXP{a, b, d}) : x;
    }
    case exp::index_of<CALL>: {
      const auto& n = x.as<CALL>();
      PART(args, walkExpList, n.expLst);
      return c ? exp(CALL{n.path, args, n.attr}) : x;
    }
    case exp::index_of<RECORD>: {
      const auto& n = x.as<RECORD>();
      PART(ty, walkType, n.ty);
      PART(es, walkExpList, n.exps);
      return c ? exp(RECORD{n.path, es, n.comp, ty}) : x;
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const auto& n = x.as<PARTEVALFUNCTION>();
      PART(ty, walkType, n.ty);
      PART(ty2, walkType, n.origType);
      PART(es, walkExpList, n.expList);
      return c ? exp(PARTEVALFUNCTION{n.path, es, ty, ty2}) : x;
    }
    case exp::index_of<ARRAY>: {
      const auto& n = x.as<ARRAY>();
      PART(ty, walkType, n.ty);
      PART(es, walkExpList, n.array);
      return c ? exp(ARRAY{ty, es}) : x;
    }
    case exp::index_of<MATRIX>: {
      const auto& n = x.as<MATRIX>();
      PART(ty, walkType, n.ty);
      std::vector<List<exp>> rows;
      bool rowsChanged = false;
      for (const List<exp>& row : n.matrix) {
        bool rc = false;
        List<exp> r = walkExpList(h, src, rc, row);
        rowsChanged = rowsChanged || rc;
        rows.push_back(std::move(r));
      }
      if (!c && !rowsChanged) return x;
      return exp(MATRIX{ty, n.integer, rowsChanged ? List<List<exp>>::fromVector(rows) : n.matrix});
    }
    case exp::index_of<RANGE>: {
      const auto& n = x.as<RANGE>();
      PART(ty, walkType, n.ty);
      PART(a, walkExp, n.start);
      PART(st, walkExpOption, n.step);
      PART(b, walkExp, n.stop);
      return c ? exp(RANGE{ty, a, st, b}) : x;
    }
    case exp::index_of<TUPLE>: {
      PART(es, walkExpList, x.as<TUPLE>().PR);
      return c ? exp(TUPLE{es}) : x;
    }
    case exp::index_of<CAST>: {
      const auto& n = x.as<CAST>();
      PART(ty, walkType, n.ty);
      PART(a, walkExp, n.exp_);
      return c ? exp(CAST{ty, a}) : x;
    }
    case exp::index_of<ASUB>: {
      const auto& n = x.as<ASUB>();
      PART(a, walkExp, n.exp_);
      PART(subs, walkExpList, n.sub);
      return c ? exp(ASUB{a, subs}) : x;
    }
    case exp::index_of<TSUB>: {
      const auto& n = x.as<TSUB>();
      PART(ty, walkType, n.ty);
      PART(a, walkExp, n.exp_);
      return c ? exp(TSUB{a, n.ix, ty}) : x;
    }
    case exp::index_of<SIZE>: {
      const auto& n = x.as<SIZE>();
      PART(a, walkExp, n.exp_);
      PART(sz, walkExpOption, n.sz);
      return c ? exp(SIZE{a, sz}) : x;
    }
    case exp::index_of<REDUCTION>: {
      const auto& n = x.as<REDUCTION>();
      PART(a, walkExp, n.expr);
      std::vector<reductionIterator> its;
      bool itsChanged = false;
      for (const reductionIterator& it : n.iterators) its.push_back(walkReductionIterator(h, src, itsChanged, it));
      if (!c && !itsChanged) return x;
      return exp(REDUCTION{n.reductionInfo_, a, itsChanged ? reductionIterators::fromVector(its) : n.iterators});
    }
    case exp::index_of<NOEVENT>: {
      PART(a, walkExp, x.as<NOEVENT>().exp_);
      return c ? exp(NOEVENT{a}) : x;
    }
    case exp::index_of<BOX>: {
      PART(a, walkExp, x.as<BOX>().exp_);
      return c ? exp(BOX{a}) : x;
    }
    case exp::index_of<UNBOX>: {
      const auto& n = x.as<UNBOX>();
      PART(ty, walkType, n.ty);
      PART(a, walkExp, n.exp_);
      return c ? exp(UNBOX{a, ty}) : x;
    }
    default:  // literals, enumeration literals, code, empty
      return x;
  }
}

type_ descendType(TraverseHooks& h, const elementSource& src, const type_& x) {
  bool c = false;
  switch (x.index()) {
    case type_::index_of<T_ARRAY>: {
      const auto& n = x.as<T_ARRAY>();
      PART(ty, walkType, n.ty);
      PART(d, walkDimension, n.dim);
      return c ? type_(T_ARRAY{ty, d, n.source}) : x;
    }
    case type_::index_of<T_COMPLEX>: {
      const auto& n = x.as<T_COMPLEX>();
      std::vector<var> vs;
      for (const var& v : n.varLst) vs.push_back(walkVar(h, src, c, v));
      return c ? type_(T_COMPLEX{n.complexClassType, List<var>::fromVector(vs), n.equalityConstraint, n.source}) : x;
    }
    case type_::index_of<T_SUBTYPE_BASIC>: {
      const auto& n = x.as<T_SUBTYPE_BASIC>();
      PART(ty, walkType, n.complexType);
      return c ? type_(T_SUBTYPE_BASIC{n.complexClassType, n.varLst, ty, n.equalityConstraint, n.source}) : x;
    }
    case type_::index_of<T_FUNCTION>: {
      const auto& f = x.as<T_FUNCTION>().funcType;
      std::vector<funcArg> args;
      for (const funcArg& a : f.arguments) args.push_back(walkFuncArg(h, src, c, a));
      PART(res, walkType, f.resultType);
      if (!c) return x;
      return type_(T_FUNCTION{function_type{List<funcArg>::fromVector(args), res, f.attr, f.source}});
    }
    case type_::index_of<T_FUNCTION_REFERENCE_VAR>: {
      const auto& n = x.as<T_FUNCTION_REFERENCE_VAR>();
      PART(ty, walkType, n.functionType);
      return c ? type_(T_FUNCTION_REFERENCE_VAR{ty, n.source}) : x;
    }
    case type_::index_of<T_FUNCTION_REFERENCE_FUNC>: {
      const auto& n = x.as<T_FUNCTION_REFERENCE_FUNC>();
      PART(ty, walkType, n.functionType);
      return c ? type_(T_FUNCTION_REFERENCE_FUNC{n.builtin, ty, n.source}) : x;
    }
    case type_::index_of<T_TUPLE>: {
      const auto& n = x.as<T_TUPLE>();
      std::vector<type_> ts;
      for (const type_& t : n.types) ts.push_back(walkType(h, src, c, t));
      return c ? type_(T_TUPLE{List<type_>::fromVector(ts), n.source}) : x;
    }
    case type_::index_of<T_METABOXED>: {
      const auto& n = x.as<T_METABOXED>();
      PART(ty, walkType, n.ty);
      return c ? type_(T_METABOXED{ty, n.source}) : x;
    }
    case type_::index_of<T_METATYPE>: {
      const auto& n = x.as<T_METATYPE>();
      PART(ty, walkType, n.ty);
      return c ? type_(T_METATYPE{ty, n.source}) : x;
    }
    default: return x;
  }
}

}  // namespace

exp walkExp(TraverseHooks& h, const elementSource& src, bool& changed, const exp& e) {
  bool d = true, hasPost = false;
  exp v = h.preExp(src, e, d, hasPost);
  if (d) v = descendExp(h, src, v);
  if (hasPost) v = h.postExp(src, v);
  if (!v.same(e)) changed = true;
  return v;
}

type_ walkType(TraverseHooks& h, const elementSource& src, bool& changed, const type_& t) {
  bool d = true, hasPost = false;
  type_ v = h.preType(src, t, d, hasPost);
  if (d) v = descendType(h, src, v);
  if (hasPost) v = h.postType(src, v);
  if (!v.same(t)) changed = true;
  return v;
}

namespace {
// Walks a list; the new elements are collected only from the first change on,
// so an unchanged list costs no allocation.
template <class T, class F>
List<T> walkListLazy(bool& changed, const List<T>& l, F&& f) {
  std::vector<T> out;
  bool c = false;
  std::size_t i = 0;
  for (const T& x : l) {
    bool xc = false;
    T y = f(xc, x);
    if (xc && !c) {
      c = true;
      out.reserve(i + 1);
      std::size_t k = 0;
      for (const T& z : l) {
        if (k++ == i) break;
        out.push_back(z);
      }
    }
    if (c) out.push_back(std::move(y));
    ++i;
  }
  if (!c) return l;
  changed = true;
  return List<T>::fromVector(out);
}
}  // namespace

List<exp> walkExpList(TraverseHooks& h, const elementSource& src, bool& changed, const List<exp>& l) {
  return walkListLazy(changed, l, [&](bool& c, const exp& x) { return walkExp(h, src, c, x); });
}

std::optional<exp> walkExpOption(TraverseHooks& h, const elementSource& src, bool& changed,
                                 const std::optional<exp>& o) {
  if (!o) return o;
  bool c = false;
  exp y = walkExp(h, src, c, *o);
  if (!c) return o;
  changed = true;
  return y;
}

List<dimension> walkDimensionList(TraverseHooks& h, const elementSource& src, bool& changed, const List<dimension>& l) {
  return walkListLazy(changed, l, [&](bool& c, const dimension& x) { return walkDimension(h, src, c, x); });
}

namespace {
subscripts walkSubscripts(TraverseHooks& h, const elementSource& src, bool& changed, const subscripts& l) {
  return walkListLazy(changed, l, [&](bool& c, const subscript& x) { return walkSubscript(h, src, c, x); });
}
}  // namespace

componentRef walkCref(TraverseHooks& h, const elementSource& src, bool& changed, const componentRef& cr) {
  bool c = false;
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const auto& n = cr.as<CREF_IDENT>();
      PART(subs, walkSubscripts, n.subscriptLst);
      PART(ty, walkType, n.identType);
      if (!c) return cr;
      changed = true;
      return CREF_IDENT{n.ident_, ty, subs};
    }
    case componentRef::index_of<CREF_QUAL>: {
      const auto& n = cr.as<CREF_QUAL>();
      PART(subs, walkSubscripts, n.subscriptLst);
      PART(rest, walkCref, n.componentRef);
      PART(ty, walkType, n.identType);
      if (!c) return cr;
      changed = true;
      return CREF_QUAL{n.ident_, ty, subs, rest};
    }
    case componentRef::index_of<CREF_ITER>: {
      const auto& n = cr.as<CREF_ITER>();
      PART(subs, walkSubscripts, n.subscriptLst);
      PART(ty, walkType, n.identType);
      if (!c) return cr;
      changed = true;
      return CREF_ITER{n.ident_, n.index, ty, subs};
    }
    default: return cr;
  }
}

subscript walkSubscript(TraverseHooks& h, const elementSource& src, bool& changed, const subscript& s) {
  bool c = false;
  switch (s.index()) {
    case subscript::index_of<SLICE>: {
      PART(e, walkExp, s.as<SLICE>().exp_);
      if (!c) return s;
      changed = true;
      return SLICE{e};
    }
    case subscript::index_of<INDEX>: {
      PART(e, walkExp, s.as<INDEX>().exp_);
      if (!c) return s;
      changed = true;
      return INDEX{e};
    }
    case subscript::index_of<WHOLE_NONEXP>: {
      PART(e, walkExp, s.as<WHOLE_NONEXP>().exp_);
      if (!c) return s;
      changed = true;
      return WHOLE_NONEXP{e};
    }
    default: return s;
  }
}

namespace {
template <class Op>
operator_ rebuildOp(const type_& ty) {
  return Op{ty};
}
using OpMaker = operator_ (*)(const type_&);
template <class... Ops>
struct OpTable {
  static constexpr OpMaker makers[] = {&rebuildOp<Ops>...};
};
using AllOps = OpTable<ADD, SUB, MUL, DIV, POW, UMINUS, UMINUS_ARR, ADD_ARR, SUB_ARR, MUL_ARR, DIV_ARR,
                       MUL_ARRAY_SCALAR, ADD_ARRAY_SCALAR, SUB_SCALAR_ARRAY, MUL_SCALAR_PRODUCT, MUL_MATRIX_PRODUCT,
                       DIV_ARRAY_SCALAR, DIV_SCALAR_ARRAY, POW_ARRAY_SCALAR, POW_SCALAR_ARRAY, POW_ARR, POW_ARR2, AND,
                       OR, NOT, LESS, LESSEQ, GREATER, GREATEREQ, EQUAL, NEQUAL>;
}  // namespace

operator_ walkOperator(TraverseHooks& h, const elementSource& src, bool& changed, const operator_& op) {
  const type_& ty = op.visit([](const auto& o) -> const type_& { return o.ty; });
  bool c = false;
  type_ t = walkType(h, src, c, ty);
  if (!c) return op;
  changed = true;
  return AllOps::makers[op.index()](t);
}

dimension walkDimension(TraverseHooks& h, const elementSource& src, bool& changed, const dimension& d) {
  if (!d.is<DIM_EXP>()) return d;
  bool c = false;
  exp e = walkExp(h, src, c, d.as<DIM_EXP>().exp_);
  if (!c) return d;
  changed = true;
  return DIM_EXP{e};
}

clockKind walkClockKind(TraverseHooks& h, const elementSource& src, bool& changed, const clockKind& k) {
  bool c = false;
  clockKind r = k;
  switch (k.index()) {
    case clockKind::index_of<INTEGER_CLOCK>: {
      const auto& n = k.as<INTEGER_CLOCK>();
      PART(e, walkExp, n.intervalCounter);
      if (c) r = INTEGER_CLOCK{e, n.resolution};
      break;
    }
    case clockKind::index_of<REAL_CLOCK>: {
      PART(e, walkExp, k.as<REAL_CLOCK>().interval);
      if (c) r = REAL_CLOCK{e};
      break;
    }
    case clockKind::index_of<BOOLEAN_CLOCK>: {
      const auto& n = k.as<BOOLEAN_CLOCK>();
      PART(e, walkExp, n.condition);
      if (c) r = BOOLEAN_CLOCK{e, n.startInterval};
      break;
    }
    case clockKind::index_of<SOLVER_CLOCK>: {
      const auto& n = k.as<SOLVER_CLOCK>();
      PART(inner, walkClockKind, n.c);
      if (c) r = SOLVER_CLOCK{inner, n.solverMethod};
      break;
    }
    default: break;
  }
  if (c) changed = true;
  return r;
}

reductionIterator walkReductionIterator(TraverseHooks& h, const elementSource& src, bool& changed,
                                        const reductionIterator& it) {
  bool c = false;
  PART(e, walkExp, it.exp_);
  PART(g, walkExpOption, it.guardExp);
  if (!c) return it;
  changed = true;
  return reductionIterator{it.id, e, g, it.ty};
}

funcArg walkFuncArg(TraverseHooks& h, const elementSource& src, bool& changed, const funcArg& a) {
  bool c = false;
  PART(ty, walkType, a.ty);
  PART(d, walkExpOption, a.defaultBinding);
  if (!c) return a;
  changed = true;
  return funcArg{a.name, ty, a.const_, d};
}

var walkVar(TraverseHooks& h, const elementSource& src, bool& changed, const var& v) {
  bool c = false;
  PART(ty, walkType, v.ty);
  binding b = v.binding;
  if (const auto* eb = v.binding.get<EQBOUND>()) {
    bool bc = false;
    exp e = walkExp(h, src, bc, eb->exp_);
    if (bc) {
      b = EQBOUND{e, eb->evaluatedExp, eb->constant_, eb->source};
      c = true;
    }
  }
  if (!c) return v;
  changed = true;
  var r = v;
  r.ty = ty;
  r.binding = b;
  return r;
}

distribution walkDistribution(TraverseHooks& h, const elementSource& src, bool& changed, const distribution& d) {
  bool c = false;
  PART(n, walkExp, d.name);
  PART(p, walkExp, d.params);
  PART(pn, walkExp, d.paramNames);
  if (!c) return d;
  changed = true;
  return distribution{n, p, pn};
}

variableAttributes walkVariableAttributes(TraverseHooks& h, const elementSource& src, bool& changed,
                                          const variableAttributes& a) {
  bool c = false;
  PART(quantity, walkExpOption, a.quantity);
  PART(unit, walkExpOption, a.unit_);
  PART(displayUnit, walkExpOption, a.displayUnit);
  PART(min, walkExpOption, a.min);
  PART(max, walkExpOption, a.max);
  PART(start, walkExpOption, a.start);
  PART(fixed, walkExpOption, a.fixed);
  PART(nominal, walkExpOption, a.nominal);
  PART(equationBound, walkExpOption, a.equationBound);
  PART(startOrigin, walkExpOption, a.startOrigin);
  std::optional<distribution> dist = a.distributionOption;
  if (a.distributionOption) dist = walkDistribution(h, src, c, *a.distributionOption);
  if (!c) return a;
  changed = true;
  variableAttributes r = a;
  r.quantity = quantity;
  r.unit_ = unit;
  r.displayUnit = displayUnit;
  r.min = min;
  r.max = max;
  r.start = start;
  r.fixed = fixed;
  r.nominal = nominal;
  r.equationBound = equationBound;
  r.startOrigin = startOrigin;
  r.distributionOption = dist;
  return r;
}

#undef PART

}  // namespace engine

DAE::exp mapExp(order o, const std::function<DAE::exp(const DAE::exp&)>& f, const DAE::exp& e) {
  return depthFirstTraverseDAEExp(withIgnoreType<noAcc>(mapPreVisit<noAcc>(o, f)), DAE::emptyElementSource(), noAcc{},
                                  e)
      .second;
}

void iterExp(order o, const std::function<void(const DAE::exp&)>& f, const DAE::exp& e) {
  std::function<DAE::exp(const DAE::exp&)> g = [&f](const DAE::exp& x) {
    f(x);
    return x;
  };
  mapExp(o, g, e);
}

bool existsExp(const std::optional<expFilter>& filter, const std::function<bool(const DAE::exp&)>& predicate,
               const DAE::exp& e) {
  expVisitors<bool> v{[&](const DAE::elementSource&, bool found, const DAE::exp& x) -> visitResult<bool, DAE::exp> {
                        if (found) return {true, x, descend::IGNORE, std::nullopt};
                        if (filter && !(*filter)(x)) return {false, x, descend::IGNORE, std::nullopt};
                        bool r = predicate(x);
                        return {r, x, r ? descend::IGNORE : descend::DESCEND, std::nullopt};
                      },
                      &ignoreType<bool>};
  return depthFirstTraverseDAEExp(v, DAE::emptyElementSource(), false, e).first;
}

}  // namespace DAETraverseExp
