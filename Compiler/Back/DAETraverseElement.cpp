#include "Back/DAETraverseElement.h"

#include <vector>

#include "Back/ErrorZo.h"
#include "Front/DAEDump.h"

namespace DAETraverseElement {

using namespace DAE;
namespace X = DAETraverseExp::engine;

namespace engine {

namespace {

#define PART(var, walk, ...) auto var = walk(h, __VA_ARGS__)

exp expPart(ElementHooks& h, const elementSource& src, bool& c, const exp& e) { return X::walkExp(h, src, c, e); }

// Walks a list; the new elements are collected only from the first change on,
// so an unchanged list costs no allocation.
template <class T, class F>
List<T> walkListWith(bool& changed, const List<T>& l, F&& f) {
  std::vector<T> out;
  bool c = false;
  std::size_t i = 0;
  for (const T& x : l) {
    bool xc = false;
    T y = f(xc, x);
    if (xc && !c) {
      c = true;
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

List<statement> walkStatements(ElementHooks& h, const elementSource& src, bool& changed, const List<statement>& l) {
  std::vector<statement> out;
  bool c = false;
  for (const statement& s : l) {
    bool d = true, hasPost = false;
    List<statement> r = h.preStmt(src, s, d, hasPost);
    std::size_t before = out.size();
    if (d) {
      for (const statement& t : r)
        for (const statement& u : walkStatementDescend(h, hasPost, t)) out.push_back(u);
    } else if (hasPost) {
      for (const statement& t : r)
        for (const statement& u : h.postStmt(src, t)) out.push_back(u);
    } else {
      for (const statement& t : r) out.push_back(t);
    }
    if (hasPost) h.popStmtPost();
    if (!(out.size() == before + 1 && out.back().same(s))) c = true;
  }
  if (!c) return l;
  changed = true;
  return List<statement>::fromVector(out);
}

List<statement> walkStatementDescend(ElementHooks& h, bool hasPost, const statement& s) {
  bool c = false;
  statement r = s;
  const elementSource* src = &emptyElementSource();
  switch (s.index()) {
    case statement::index_of<STMT_ASSIGN>: {
      const auto& n = s.as<STMT_ASSIGN>();
      src = &n.source;
      PART(a, expPart, n.source, c, n.exp1);
      PART(b, expPart, n.source, c, n.exp_);
      if (c) r = STMT_ASSIGN{n.type_, a, b, n.source};
      break;
    }
    case statement::index_of<STMT_TUPLE_ASSIGN>: {
      const auto& n = s.as<STMT_TUPLE_ASSIGN>();
      src = &n.source;
      PART(b, expPart, n.source, c, n.exp_);
      PART(ts, X::walkExpList, n.source, c, n.expExpLst);
      if (c) r = STMT_TUPLE_ASSIGN{n.type_, ts, b, n.source};
      break;
    }
    case statement::index_of<STMT_ASSIGN_ARR>: {
      const auto& n = s.as<STMT_ASSIGN_ARR>();
      src = &n.source;
      PART(cr, X::walkCref, n.source, c, n.lhs);
      PART(b, expPart, n.source, c, n.exp_);
      if (c) r = STMT_ASSIGN_ARR{n.type_, cr, b, n.source};
      break;
    }
    case statement::index_of<STMT_IF>: {
      const auto& n = s.as<STMT_IF>();
      src = &n.source;
      PART(cond, expPart, n.source, c, n.exp_);
      PART(body, walkStatements, n.source, c, n.statementLst);
      PART(el, walkElse, n.source, c, n.else__);
      if (c) r = STMT_IF{cond, body, el, n.source};
      break;
    }
    case statement::index_of<STMT_FOR>: {
      const auto& f = s.as<STMT_FOR>().for_;
      src = &f.source;
      PART(ty, X::walkType, f.source, c, f.type_);
      PART(range, expPart, f.source, c, f.range);
      PART(body, walkStatements, f.source, c, f.statementLst);
      if (c) r = STMT_FOR{forStatement{ty, f.iterIsArray, f.iter, f.index, range, body, f.source}};
      break;
    }
    case statement::index_of<STMT_WHILE>: {
      const auto& n = s.as<STMT_WHILE>();
      src = &n.source;
      PART(cond, expPart, n.source, c, n.exp_);
      PART(body, walkStatements, n.source, c, n.statementLst);
      if (c) r = STMT_WHILE{cond, body, n.source};
      break;
    }
    case statement::index_of<STMT_WHEN>: {
      const auto& w = s.as<STMT_WHEN>().when;
      src = &w.source;
      PART(nw, walkWhen, c, w);
      if (c) r = STMT_WHEN{nw};
      break;
    }
    case statement::index_of<STMT_ASSERT>: {
      const auto& n = s.as<STMT_ASSERT>();
      src = &n.source;
      PART(a, expPart, n.source, c, n.cond);
      PART(b, expPart, n.source, c, n.msg);
      PART(l, expPart, n.source, c, n.level);
      if (c) r = STMT_ASSERT{a, b, l, n.source};
      break;
    }
    case statement::index_of<STMT_TERMINATE>: {
      const auto& n = s.as<STMT_TERMINATE>();
      src = &n.source;
      PART(m, expPart, n.source, c, n.msg);
      if (c) r = STMT_TERMINATE{m, n.source};
      break;
    }
    case statement::index_of<STMT_REINIT>: {
      const auto& [v, value, source] = s.as<STMT_REINIT>().reinit;
      src = &source;
      PART(a, expPart, source, c, v);
      PART(b, expPart, source, c, value);
      if (c) r = STMT_REINIT{reinitStatement{a, b, source}};
      break;
    }
    case statement::index_of<STMT_NORETCALL>: {
      const auto& n = s.as<STMT_NORETCALL>();
      src = &n.source;
      PART(a, expPart, n.source, c, n.exp_);
      if (c) r = STMT_NORETCALL{a, n.source};
      break;
    }
    case statement::index_of<STMT_RETURN>: src = &s.as<STMT_RETURN>().source; break;
    default: src = &s.as<STMT_BREAK>().source; break;
  }
  if (!hasPost) return List<statement>{r};
  // r may be a new statement: its source is the same object's field value.
  return h.postStmt(*src, r);
}

else_ walkElse(ElementHooks& h, const elementSource& src, bool& changed, const else_& e) {
  bool c = false;
  if (const auto* n = e.get<ELSEIF>()) {
    PART(cond, expPart, src, c, n->exp_);
    PART(body, walkStatements, src, c, n->statementLst);
    PART(rest, walkElse, src, c, n->else__);
    if (!c) return e;
    changed = true;
    return ELSEIF{cond, body, rest};
  }
  if (const auto* n = e.get<ELSE>()) {
    PART(body, walkStatements, src, c, n->statementLst);
    if (!c) return e;
    changed = true;
    return ELSE{body};
  }
  return e;
}

whenStmt walkWhen(ElementHooks& h, bool& changed, const whenStmt& w) {
  bool c = false;
  PART(cond, expPart, w.source, c, w.exp_);
  List<componentRef> conds =
      walkListWith(c, w.conditions, [&](bool& cc, const componentRef& cr) { return X::walkCref(h, w.source, cc, cr); });
  PART(body, walkStatements, w.source, c, w.statementLst);
  std::optional<Box<whenStmt>> ew = w.elseWhen;
  if (w.elseWhen) {
    bool ec = false;
    whenStmt inner = walkWhen(h, ec, **w.elseWhen);
    if (ec) {
      ew = Box<whenStmt>(inner);
      c = true;
    }
  }
  if (!c) return w;
  changed = true;
  return whenStmt{cond, conds, w.initialCall, body, ew, w.source};
}

algorithm walkAlgorithm(ElementHooks& h, const elementSource& src, bool& changed, const algorithm& a) {
  bool c = false;
  PART(body, walkStatements, src, c, a.statementLst);
  if (!c) return a;
  changed = true;
  return algorithm{body};
}

List<element> walkElements(ElementHooks& h, bool& changed, const List<element>& l) {
  return walkListWith(changed, l, [&](bool& c, const element& e) { return walkElement(h, c, e); });
}

namespace {

List<List<element>> walkElementLists(ElementHooks& h, bool& changed, const List<List<element>>& ll) {
  std::vector<List<element>> out;
  bool c = false;
  for (const List<element>& l : ll) out.push_back(walkElements(h, c, l));
  if (!c) return ll;
  changed = true;
  return List<List<element>>::fromVector(out);
}

}  // namespace

element walkElement(ElementHooks& h, bool& changed, const element& e) {
  bool c = false;
  element r = e;
  switch (e.index()) {
    case element::index_of<VAR>: {
      const variable& v = e.as<VAR>().variable_;
      const elementSource& src = v.source;
      PART(cr, X::walkCref, src, c, v.componentRef);
      PART(ty, X::walkType, src, c, v.ty);
      PART(b, X::walkExpOption, src, c, v.binding);
      PART(dims, X::walkDimensionList, src, c, v.dims);
      std::optional<variableAttributes> attrs = v.variableAttributesOption;
      if (attrs) {
        bool ac = false;
        variableAttributes na = X::walkVariableAttributes(h, src, ac, *attrs);
        if (ac) {
          attrs = na;
          c = true;
        }
      }
      if (c) {
        variable nv = v;
        nv.componentRef = cr;
        nv.ty = ty;
        nv.binding = b;
        nv.dims = dims;
        nv.variableAttributesOption = attrs;
        r = VAR{nv};
      }
      break;
    }
    case element::index_of<DEFINE>: {
      const auto& n = e.as<DEFINE>();
      PART(cr, X::walkCref, n.source, c, n.componentRef_);
      PART(x, expPart, n.source, c, n.exp_);
      if (c) r = DEFINE{cr, x, n.source};
      break;
    }
    case element::index_of<INITIALDEFINE>: {
      const auto& n = e.as<INITIALDEFINE>();
      PART(cr, X::walkCref, n.source, c, n.componentRef_);
      PART(x, expPart, n.source, c, n.exp_);
      if (c) r = INITIALDEFINE{cr, x, n.source};
      break;
    }
    case element::index_of<EQUATION>: {
      const auto& n = e.as<EQUATION>();
      PART(a, expPart, n.source, c, n.exp_);
      PART(b, expPart, n.source, c, n.scalar);
      if (c) r = EQUATION{a, b, n.source};
      break;
    }
    case element::index_of<INITIALEQUATION>: {
      const auto& n = e.as<INITIALEQUATION>();
      PART(a, expPart, n.source, c, n.exp1);
      PART(b, expPart, n.source, c, n.exp2);
      if (c) r = INITIALEQUATION{a, b, n.source};
      break;
    }
    case element::index_of<EQUEQUATION>: {
      const auto& n = e.as<EQUEQUATION>();
      PART(a, X::walkCref, n.source, c, n.cr1);
      PART(b, X::walkCref, n.source, c, n.cr2);
      if (c) r = EQUEQUATION{a, b, n.source};
      break;
    }
    case element::index_of<ARRAY_EQUATION>: {
      const auto& n = e.as<ARRAY_EQUATION>();
      PART(d, X::walkDimensionList, n.source, c, n.dimension);
      PART(a, expPart, n.source, c, n.exp_);
      PART(b, expPart, n.source, c, n.array);
      if (c) r = ARRAY_EQUATION{d, a, b, n.source};
      break;
    }
    case element::index_of<INITIAL_ARRAY_EQUATION>: {
      const auto& n = e.as<INITIAL_ARRAY_EQUATION>();
      PART(d, X::walkDimensionList, n.source, c, n.dimension);
      PART(a, expPart, n.source, c, n.exp_);
      PART(b, expPart, n.source, c, n.array);
      if (c) r = INITIAL_ARRAY_EQUATION{d, a, b, n.source};
      break;
    }
    case element::index_of<COMPLEX_EQUATION>: {
      const auto& n = e.as<COMPLEX_EQUATION>();
      PART(a, expPart, n.source, c, n.lhs);
      PART(b, expPart, n.source, c, n.rhs);
      if (c) r = COMPLEX_EQUATION{a, b, n.source};
      break;
    }
    case element::index_of<INITIAL_COMPLEX_EQUATION>: {
      const auto& n = e.as<INITIAL_COMPLEX_EQUATION>();
      PART(a, expPart, n.source, c, n.lhs);
      PART(b, expPart, n.source, c, n.rhs);
      if (c) r = INITIAL_COMPLEX_EQUATION{a, b, n.source};
      break;
    }
    case element::index_of<WHEN_EQUATION>: {
      PART(w, walkWhenEquation, c, e.as<WHEN_EQUATION>().when);
      if (c) r = WHEN_EQUATION{w};
      break;
    }
    case element::index_of<IF_EQUATION>: {
      const auto& n = e.as<IF_EQUATION>();
      PART(conds, X::walkExpList, n.source, c, n.condition1);
      PART(branches, walkElementLists, c, n.equations2);
      PART(els, walkElements, c, n.equations3);
      if (c) r = IF_EQUATION{conds, branches, els, n.source};
      break;
    }
    case element::index_of<INITIAL_IF_EQUATION>: {
      const auto& n = e.as<INITIAL_IF_EQUATION>();
      PART(conds, X::walkExpList, n.source, c, n.condition1);
      PART(branches, walkElementLists, c, n.equations2);
      PART(els, walkElements, c, n.equations3);
      if (c) r = INITIAL_IF_EQUATION{conds, branches, els, n.source};
      break;
    }
    case element::index_of<ALGORITHM>: {
      const auto& n = e.as<ALGORITHM>();
      PART(a, walkAlgorithm, n.source, c, n.algorithm_);
      if (c) r = ALGORITHM{a, n.source};
      break;
    }
    case element::index_of<INITIALALGORITHM>: {
      const auto& n = e.as<INITIALALGORITHM>();
      PART(a, walkAlgorithm, n.source, c, n.algorithm_);
      if (c) r = INITIALALGORITHM{a, n.source};
      break;
    }
    case element::index_of<COMP>: {
      const auto& n = e.as<COMP>();
      PART(els, walkElements, c, n.dAElist);
      if (c) {
        COMP nc = n;
        nc.dAElist = els;
        r = nc;
      }
      break;
    }
    case element::index_of<ASSERT>: {
      const auto& n = e.as<ASSERT>();
      PART(a, expPart, n.source, c, n.condition);
      PART(b, expPart, n.source, c, n.message);
      PART(l, expPart, n.source, c, n.level);
      if (c) r = ASSERT{a, b, l, n.source};
      break;
    }
    case element::index_of<TERMINATE>: {
      const auto& n = e.as<TERMINATE>();
      PART(m, expPart, n.source, c, n.message);
      if (c) r = TERMINATE{m, n.source};
      break;
    }
    case element::index_of<REINIT>: {
      const auto& [cr0, x0, source] = e.as<REINIT>().reinit;
      PART(cr, X::walkCref, source, c, cr0);
      PART(x, expPart, source, c, x0);
      if (c) r = REINIT{reinitEquation{cr, x, source}};
      break;
    }
    case element::index_of<NORETCALL>: {
      const auto& n = e.as<NORETCALL>();
      PART(x, expPart, n.source, c, n.exp_);
      if (c) r = NORETCALL{x, n.source};
      break;
    }
    case element::index_of<INITIAL_NORETCALL>: {
      const auto& n = e.as<INITIAL_NORETCALL>();
      PART(x, expPart, n.source, c, n.exp_);
      if (c) r = INITIAL_NORETCALL{x, n.source};
      break;
    }
    default:  // EXTOBJECTCLASS
      break;
  }
  if (c) changed = true;
  return r;
}

whenEquation walkWhenEquation(ElementHooks& h, bool& changed, const whenEquation& w) {
  bool c = false;
  PART(cond, expPart, w.source, c, w.cond);
  PART(els, walkElements, c, w.elems);
  std::optional<Box<whenEquation>> ew = w.elseWhen;
  if (w.elseWhen) {
    bool ec = false;
    whenEquation inner = walkWhenEquation(h, ec, **w.elseWhen);
    if (ec) {
      ew = Box<whenEquation>(inner);
      c = true;
    }
  }
  if (!c) return w;
  changed = true;
  return whenEquation{cond, els, ew, w.source};
}

extArgCref walkExtArgCref(ElementHooks& h, const elementSource& src, bool& changed, const extArgCref& x) {
  bool c = false;
  PART(cr, X::walkCref, src, c, std::get<0>(x));
  if (!c) return x;
  changed = true;
  return extArgCref{cr, std::get<1>(x), std::get<2>(x)};
}

namespace {

exp expOfExtArgConst(const extArgConst& k) {
  switch (k.index()) {
    case extArgConst::index_of<EXTARG_BCONST>: return BCONST{k.as<EXTARG_BCONST>().value};
    case extArgConst::index_of<EXTARG_TCONST>: return TCONST{k.as<EXTARG_TCONST>().value};
    case extArgConst::index_of<EXTARG_ICONST>: return ICONST{k.as<EXTARG_ICONST>().value};
    case extArgConst::index_of<EXTARG_ENUM_LITERAL>: {
      const auto& l = k.as<EXTARG_ENUM_LITERAL>();
      return ENUM_LITERAL{l.name, l.index};
    }
    case extArgConst::index_of<EXTARG_RCONST>: return RCONST{k.as<EXTARG_RCONST>().value};
    default: return SCONST{k.as<EXTARG_SCONST>().value};
  }
}

}  // namespace

extArg walkExtArg(ElementHooks& h, const elementSource& src, bool& changed, const extArg& a) {
  bool c = false;
  switch (a.index()) {
    case extArg::index_of<EXTARG_CREF>: {
      PART(x, walkExtArgCref, src, c, a.as<EXTARG_CREF>().cref);
      if (!c) return a;
      changed = true;
      return EXTARG_CREF{x};
    }
    case extArg::index_of<EXTARG_SIZE>: {
      const auto& n = a.as<EXTARG_SIZE>();
      PART(cr, X::walkCref, src, c, n.componentRef_);
      if (!c) return a;
      changed = true;
      return EXTARG_SIZE{cr, n.attributes, n.type_, n.dim};
    }
    case extArg::index_of<EXTARG_CONST>: {
      exp e = expOfExtArgConst(a.as<EXTARG_CONST>().value);
      exp y = X::walkExp(h, src, c, e);
      if (!c) return a;
      changed = true;
      switch (y.index()) {
        case exp::index_of<ICONST>: return EXTARG_CONST{EXTARG_ICONST{y.as<ICONST>().integer}};
        case exp::index_of<RCONST>: return EXTARG_CONST{EXTARG_RCONST{y.as<RCONST>().real}};
        case exp::index_of<SCONST>: return EXTARG_CONST{EXTARG_SCONST{y.as<SCONST>().string}};
        case exp::index_of<BCONST>: return EXTARG_CONST{EXTARG_BCONST{y.as<BCONST>().bool_}};
        case exp::index_of<TCONST>: return EXTARG_CONST{EXTARG_TCONST{y.as<TCONST>().ternaryValue}};
        case exp::index_of<ENUM_LITERAL>: {
          const auto& l = y.as<ENUM_LITERAL>();
          return EXTARG_CONST{EXTARG_ENUM_LITERAL{l.name, l.index}};
        }
        default:
          throw Error::ErrorMessage(
              ErrorZo::MSG_15104,
              List<std::string>{"DAETraverseElement.depthFirstTraverseDAEExtArg",
                                "Unexpected mapping of scalar constant: " + DAEDump::printExpStr(y)});
      }
    }
    default: return a;
  }
}

externalDecl walkExternalDecl(ElementHooks& h, bool& changed, const externalDecl& d) {
  bool c = false;
  List<extArg> args =
      walkListWith(c, d.args, [&](bool& cc, const extArg& a) { return walkExtArg(h, d.source, cc, a); });
  std::optional<extArgCref> ret = d.returnArg;
  if (d.returnArg) {
    bool rc = false;
    extArgCref r = walkExtArgCref(h, d.source, rc, *d.returnArg);
    if (rc) {
      ret = r;
      c = true;
    }
  }
  if (!c) return d;
  changed = true;
  externalDecl nd = d;
  nd.args = args;
  nd.returnArg = ret;
  return nd;
}

functionDefinition walkFunctionDefinition(ElementHooks& h, bool& changed, const functionDefinition& d) {
  bool c = false;
  if (const auto* n = d.get<FUNCTION_DEF>()) {
    PART(body, walkElements, c, n->body);
    if (!c) return d;
    changed = true;
    return FUNCTION_DEF{body};
  }
  if (const auto* n = d.get<FUNCTION_EXT>()) {
    PART(body, walkElements, c, n->body);
    PART(ext, walkExternalDecl, c, n->externalDecl);
    if (!c) return d;
    changed = true;
    return FUNCTION_EXT{body, ext};
  }
  return d;
}

function_ walkFunction(ElementHooks& h, bool& changed, const function_& f) {
  const auto* fn = f.get<FUNCTION>();
  if (!fn) return f;
  const modelicaFunction& m = fn->function;
  bool c = false;
  List<functionDefinition> defs = walkListWith(
      c, m.functions, [&](bool& cc, const functionDefinition& d) { return walkFunctionDefinition(h, cc, d); });
  std::vector<std::pair<Absyn::ident, exp>> inv;
  bool ic = false;
  for (const auto& [name, x] : m.inverses) {
    bool xc = false;
    exp y = X::walkExp(h, m.source, xc, x);
    ic = ic || xc;
    inv.emplace_back(name, y);
  }
  if (!c && !ic) return f;
  changed = true;
  modelicaFunction nm = m;
  nm.functions = defs;
  if (ic) nm.inverses = List<std::pair<Absyn::ident, exp>>::fromVector(inv);
  return FUNCTION{nm};
}

DAEUtilAvlTree::tree walkAvlTree(ElementHooks& h, bool& changed, const DAEUtilAvlTree::tree& t) {
  if (t.empty()) return t;
  const DAEUtilAvlTree::AVLTREENODE& n = *t.node;
  bool c = false;
  std::optional<function_> v = n.value;
  if (n.value) {
    bool vc = false;
    function_ f = walkFunction(h, vc, *n.value);
    if (vc) {
      v = f;
      c = true;
    }
  }
  PART(l, walkAvlTree, c, n.left);
  PART(r, walkAvlTree, c, n.right);
  if (!c) return t;
  changed = true;
  return DAEUtilAvlTree::makeNode(n.key, v, n.height, l, r);
}

#undef PART

}  // namespace engine

namespace {
template <class Acc>
elementVisitors<Acc> mapVisitors(order o, const std::function<exp(const exp&)>& f) {
  return familyVisitors<Acc>(DAETraverseExp::mapPreVisit<Acc>(o, f));
}
}  // namespace

element mapDAEElementExpressions(order o, const std::function<exp(const exp&)>& f, const element& e) {
  using A = DAETraverseExp::noAcc;
  return depthFirstTraverseDAEElement(mapVisitors<A>(o, f), A{}, e).second;
}

statement mapStatement(order o, const std::function<exp(const exp&)>& f, const statement& s) {
  using A = DAETraverseExp::noAcc;
  auto [c, a, l] =
      depthFirstTraverseDAEStatementsC(mapVisitors<A>(o, f), emptyElementSource(), false, A{}, List<statement>{s});
  (void)c;
  (void)a;
  return l.head();
}

algorithm mapAlgorithm(order o, const std::function<exp(const exp&)>& f, const algorithm& alg) {
  using A = DAETraverseExp::noAcc;
  return depthFirstTraverseDAEAlgorithm(mapVisitors<A>(o, f), emptyElementSource(), A{}, alg).second;
}

}  // namespace DAETraverseElement
