#include "Front/NFSCodeFlattenImports.h"

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/MSystem.h"
#include "Front/AbsynTraverse.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/NFSCodeLookup.h"
#include "Front/SCodeFuncs.h"
#include "Util/Failure.h"
#include "Util/MDebug.h"

namespace NFSCodeFlattenImports {

using namespace NFSCodeEnv;
namespace L = NFSCodeLookup;

namespace {

template <class T, class F>
List<T> mapList(const List<T>& l, F&& f) {
  std::vector<T> v;
  for (const T& x : l) v.push_back(f(x));
  return List<T>::fromVector(std::move(v));
}

Absyn::subscript flattenSubscript(const Absyn::subscript& s, const env& e, const Absyn::info& info) {
  if (const auto* sub = s.get<Absyn::SUBSCRIPT>()) return Absyn::SUBSCRIPT{flattenExp(sub->subscript, e, info)};
  return s;
}

List<Absyn::subscript> flattenSubscripts(const List<Absyn::subscript>& subs, const env& e, const Absyn::info& info) {
  return mapList(subs, [&](const Absyn::subscript& s) { return flattenSubscript(s, e, info); });
}

env forScope(const std::string& index, const env& e) {
  return extendEnvWithIterators(List<Absyn::forIterator>{Absyn::forIterator{index, std::nullopt, std::nullopt}},
                                MSystem::tmpTickIndex(implicitScopeCounter), e);
}

Absyn::typeSpec flattenTypeSpec(const Absyn::typeSpec& ts, const env& e, const Absyn::info& info) {
  std::optional<L::lookupResult> r = L::lookupName(ts.first, e, true, info, Error::MSG_3);
  if (!r) {
    std::string buf;
    throw Error::ErrorMessageInfo(Error::MSG_557, {Dump::pathString2(buf, '.', ts.first)}, info);
  }
  return Absyn::typeSpec{r->path, ts.second};
}

SCode::mod_ flattenModifier(const SCode::mod_& m, const env& e, const Absyn::info& info);

SCode::element flattenComponent(const SCode::COMPONENT& c, const env& e) {
  SCode::COMPONENT r = c;
  r.attributes.arrayDims = flattenSubscripts(c.attributes.arrayDims, e, c.info);
  r.typeSpec = flattenTypeSpec(c.typeSpec, e, c.info);
  r.modifications = flattenModifier(c.modifications, e, c.info);
  if (c.condition) r.condition = flattenExp(*c.condition, e, c.info);
  return r;
}

std::optional<SCode::element> flattenRedeclare(const SCode::element& el, const env& e) {
  if (const auto* c = el.get<SCode::COMPONENT>()) return flattenComponent(*c, e);
  if (const auto* c = el.get<SCode::CLASS>()) {
    if (const auto* d = c->classDef.get<SCode::DERIVED>()) {
      SCode::DERIVED nd = *d;
      nd.typeSpec = flattenTypeSpec(d->typeSpec, e, c->info);
      nd.modification = flattenModifier(d->modification, e, c->info);
      SCode::CLASS r = *c;
      r.classDef = nd;
      return SCode::element(r);
    }
    if (c->classDef.is<SCode::ENUMERATION>()) return el;
  }
  ErrorUtil::addMessage(Error::MSG_63, {"Unknown redeclare in NFSCodeEnv.flattenRedeclare"});
  throw InternalFailure("error");
}

SCode::mod_ flattenModifier(const SCode::mod_& m, const env& e, const Absyn::info& info) {
  if (const auto* mod = m.get<SCode::MOD>()) {
    SCode::MOD r = *mod;
    if (mod->binding) r.binding = flattenExp(*mod->binding, e, info);
    r.submods = mapList(mod->submods, [&](const SCode::subMod& sm) {
      return SCode::subMod{sm.ident, flattenModifier(sm.mod_, e, info)};
    });
    return r;
  }
  if (const auto* rd = m.get<SCode::REDECL>()) {
    if (std::optional<SCode::element> el = flattenRedeclare(rd->redeclaration.element, e)) {
      SCode::REDECL r = *rd;
      r.redeclaration.element = *el;
      return r;
    }
  }
  return m;
}

std::optional<SCode::element> flattenExtends(const SCode::EXTENDS& x, const env& e) {
  std::optional<env> noExtends = removeExtendsFromLocalScope(e);
  if (!noExtends) return std::nullopt;
  std::optional<L::lookupResult> r = L::lookupBaseClassName(x.base_class, *noExtends, x.info);
  if (!r) return std::nullopt;
  SCode::EXTENDS out = x;
  out.base_class = r->path;
  out.modifications = flattenModifier(x.modifications, e, x.info);
  return SCode::element(out);
}

std::pair<SCode::parts, env> flattenParts(const SCode::parts& p, const env& e0) {
  env e = e0;
  std::vector<SCode::element> elems;
  for (const SCode::element& el : p.elems) {
    if (el.is<SCode::IMPORT>()) continue;
    if (const auto* c = el.get<SCode::COMPONENT>()) {
      SCode::element nc = flattenComponent(*c, e);
      if (std::optional<env> ne = updateItemInEnv(newVarItem(nc, true), e, c->name)) e = *ne;
      elems.push_back(nc);
    } else if (el.is<SCode::CLASS>()) {
      auto [nc, ne] = flattenClass(el, e);
      elems.push_back(nc);
      e = ne;
    } else if (const auto* x = el.get<SCode::EXTENDS>()) {
      elems.push_back(flattenExtends(*x, e).value_or(el));
    } else {
      elems.push_back(el);
    }
  }
  SCode::parts r = p;
  r.elems = List<SCode::element>::fromVector(std::move(elems));
  r.eqns = mapList(p.eqns, [&](const SCode::equation& q) { return flattenEquation(q, e); });
  r.ieqns = mapList(p.ieqns, [&](const SCode::equation& q) { return flattenEquation(q, e); });
  r.algs = mapList(p.algs, [&](const SCode::algorithmSection& a) { return flattenAlgorithm(a, e); });
  r.ialgs = mapList(p.ialgs, [&](const SCode::algorithmSection& a) { return flattenAlgorithm(a, e); });
  return {r, e};
}

std::optional<std::pair<SCode::classDef, env>> flattenClassDef(const SCode::classDef& def, const env& e,
                                                               const Absyn::info& info) {
  if (const auto* p = def.get<SCode::PARTS>()) {
    auto [np, ne] = flattenParts(p->parts, e);
    return std::make_pair(SCode::classDef(SCode::PARTS{np}), ne);
  }
  if (const auto* ce = def.get<SCode::CLASS_EXTENDS>()) {
    auto [np, ne] = flattenParts(ce->parts, e);
    SCode::CLASS_EXTENDS r = *ce;
    r.parts = np;
    r.modification = flattenModifier(ce->modification, ne, info);
    return std::make_pair(SCode::classDef(r), ne);
  }
  if (const auto* d = def.get<SCode::DERIVED>()) {
    SCode::DERIVED r = *d;
    r.modification = flattenModifier(d->modification, e, info);
    std::optional<env> noExtends = removeExtendsFromLocalScope(e);
    if (!noExtends) return std::nullopt;
    r.typeSpec = flattenTypeSpec(d->typeSpec, *noExtends, info);
    return std::make_pair(SCode::classDef(r), e);
  }
  return std::make_pair(def, e);
}

// ---- equations and statements ----
// A for-loop's iterator scope covers its range and body only; each equation
// or statement is rewritten once.

Absyn::componentRef flattenConnectorSubs(const Absyn::componentRef& c, const env& e, const Absyn::info& info) {
  return flattenComponentRefSubs(c, e, info);
}

SCode::equation flattenEq(const SCode::equation& eq, const env& e) {
  auto eqs = [&](const List<SCode::equation>& l, const env& in) {
    return mapList(l, [&](const SCode::equation& q) { return flattenEq(q, in); });
  };
  switch (eq.index()) {
    case SCode::equation::index_of<SCode::EQ_IF>: {
      SCode::EQ_IF q = eq.as<SCode::EQ_IF>();
      q.condition = mapList(q.condition, [&](const Absyn::exp& x) { return flattenExp(x, e, q.info); });
      q.thenBranch = mapList(q.thenBranch, [&](const List<SCode::equation>& b) { return eqs(b, e); });
      q.elseBranch = eqs(q.elseBranch, e);
      return q;
    }
    case SCode::equation::index_of<SCode::EQ_EQUALS>: {
      SCode::EQ_EQUALS q = eq.as<SCode::EQ_EQUALS>();
      q.lhs = flattenExp(q.lhs, e, q.info);
      q.rhs = flattenExp(q.rhs, e, q.info);
      return q;
    }
    case SCode::equation::index_of<SCode::EQ_CONNECT>: {
      SCode::EQ_CONNECT q = eq.as<SCode::EQ_CONNECT>();
      q.connector1 = flattenConnectorSubs(q.connector1, e, q.info);
      q.connector2 = flattenConnectorSubs(q.connector2, e, q.info);
      return q;
    }
    case SCode::equation::index_of<SCode::EQ_FOR>: {
      SCode::EQ_FOR q = eq.as<SCode::EQ_FOR>();
      env inner = forScope(q.index, e);
      if (q.range) q.range = flattenExp(*q.range, inner, q.info);
      q.equationLst = eqs(q.equationLst, inner);
      return q;
    }
    case SCode::equation::index_of<SCode::EQ_WHEN>: {
      SCode::EQ_WHEN q = eq.as<SCode::EQ_WHEN>();
      q.condition = flattenExp(q.condition, e, q.info);
      q.equationLst = eqs(q.equationLst, e);
      q.elseBranches = mapList(q.elseBranches, [&](const std::pair<Absyn::exp, List<SCode::equation>>& b) {
        return std::make_pair(flattenExp(b.first, e, q.info), eqs(b.second, e));
      });
      return q;
    }
    case SCode::equation::index_of<SCode::EQ_ASSERT>: {
      SCode::EQ_ASSERT q = eq.as<SCode::EQ_ASSERT>();
      q.condition = flattenExp(q.condition, e, q.info);
      q.message = flattenExp(q.message, e, q.info);
      q.level = flattenExp(q.level, e, q.info);
      return q;
    }
    case SCode::equation::index_of<SCode::EQ_TERMINATE>: {
      SCode::EQ_TERMINATE q = eq.as<SCode::EQ_TERMINATE>();
      q.message = flattenExp(q.message, e, q.info);
      return q;
    }
    case SCode::equation::index_of<SCode::EQ_REINIT>: {
      SCode::EQ_REINIT q = eq.as<SCode::EQ_REINIT>();
      q.state = L::lookupComponentRef(q.state, e, q.info);
      q.state = flattenComponentRefSubs(q.state, e, q.info);
      q.value = flattenExp(q.value, e, q.info);
      return q;
    }
    default: {
      SCode::EQ_NORETCALL q = eq.as<SCode::EQ_NORETCALL>();
      q.call = flattenExp(q.call, e, q.info);
      return q;
    }
  }
}

SCode::statement flattenStmt(const SCode::statement& st, const env& e) {
  Absyn::info info = SCodeFuncs::sCode::getStatementInfo(st);
  auto body = [&](const List<SCode::statement>& l, const env& in) {
    return mapList(l, [&](const SCode::statement& s) { return flattenStmt(s, in); });
  };
  using Branch = std::pair<Absyn::exp, List<SCode::statement>>;
  switch (st.index()) {
    case SCode::statement::index_of<SCode::ALG_ASSIGN>: {
      SCode::ALG_ASSIGN s = st.as<SCode::ALG_ASSIGN>();
      s.target = flattenExp(s.target, e, info);
      s.value = flattenExp(s.value, e, info);
      return s;
    }
    case SCode::statement::index_of<SCode::ALG_IF>: {
      SCode::ALG_IF s = st.as<SCode::ALG_IF>();
      s.boolExpr = flattenExp(s.boolExpr, e, info);
      s.trueBranch = body(s.trueBranch, e);
      s.elseIfBranch = mapList(
          s.elseIfBranch, [&](const Branch& b) { return Branch(flattenExp(b.first, e, info), body(b.second, e)); });
      s.elseBranch = body(s.elseBranch, e);
      return s;
    }
    case SCode::statement::index_of<SCode::ALG_FOR>: {
      SCode::ALG_FOR s = st.as<SCode::ALG_FOR>();
      env inner = forScope(s.index, e);
      if (s.range) s.range = flattenExp(*s.range, inner, info);
      s.forBody = body(s.forBody, inner);
      return s;
    }
    case SCode::statement::index_of<SCode::ALG_WHILE>: {
      SCode::ALG_WHILE s = st.as<SCode::ALG_WHILE>();
      s.condition = flattenExp(s.condition, e, info);
      s.body = body(s.body, e);
      return s;
    }
    case SCode::statement::index_of<SCode::ALG_WHEN_A>: {
      SCode::ALG_WHEN_A s = st.as<SCode::ALG_WHEN_A>();
      s.branches =
          mapList(s.branches, [&](const Branch& b) { return Branch(flattenExp(b.first, e, info), body(b.second, e)); });
      return s;
    }
    case SCode::statement::index_of<SCode::ALG_NORETCALL>: {
      SCode::ALG_NORETCALL s = st.as<SCode::ALG_NORETCALL>();
      s.call = flattenExp(s.call, e, info);
      return s;
    }
    default: return st;
  }
}

}  // namespace

SCode::equation flattenEquation(const SCode::equation& eq, const env& e) { return flattenEq(eq, e); }

SCode::algorithmSection flattenAlgorithm(const SCode::algorithmSection& alg, const env& e) {
  return mapList(alg, [&](const SCode::statement& s) { return flattenStmt(s, e); });
}

Absyn::exp flattenExp(const Absyn::exp& exp, const env& e, const Absyn::info& info) {
  auto enter = [&info](const Absyn::exp& x, env cur) -> std::pair<Absyn::exp, env> {
    if (const auto* c = x.get<Absyn::CREF>())
      return {Absyn::CREF{L::lookupComponentRef(c->componentRef, cur, info)}, cur};
    if (const auto* call = x.get<Absyn::CALL>()) {
      if (const auto* it = call->arguments.get<Absyn::FOR_ITER_FARG>())
        return {x, extendEnvWithIterators(it->iterators, MSystem::tmpTickIndex(implicitScopeCounter), cur)};
      const auto* id = call->callee.get<Absyn::CREF_IDENT>();
      if (id && id->name == "SOME") return {x, cur};
      return {Absyn::CALL{L::lookupComponentRef(call->callee, cur, info), call->arguments}, cur};
    }
    if (const auto* pe = x.get<Absyn::PARTEVALFUNCTION>())
      return {Absyn::PARTEVALFUNCTION{L::lookupComponentRef(pe->callee, cur, info), pe->arguments}, cur};
    return {x, cur};
  };
  auto exit = [](const Absyn::exp& x, env cur) -> std::pair<Absyn::exp, env> {
    if (const auto* call = x.get<Absyn::CALL>())
      if (call->arguments.is<Absyn::FOR_ITER_FARG>() && !cur.empty() && cur.head().frameType.is<IMPLICIT_SCOPE>())
        cur = cur.tail();
    return {x, cur};
  };
  return AbsynTraverse::traverseExpBidir(exp, enter, exit, e).first;
}

Absyn::componentRef flattenComponentRefSubs(const Absyn::componentRef& cref, const env& e, const Absyn::info& info) {
  switch (cref.index()) {
    case Absyn::componentRef::index_of<Absyn::CREF_FULLYQUALIFIED>:
      return AbsynUtil::crefMakeFullyQualified(
          flattenComponentRefSubs(cref.as<Absyn::CREF_FULLYQUALIFIED>().componentRef, e, info));
    case Absyn::componentRef::index_of<Absyn::CREF_QUAL>: {
      const auto& q = cref.as<Absyn::CREF_QUAL>();
      return Absyn::CREF_QUAL{q.name, flattenSubscripts(q.subscripts, e, info),
                              flattenComponentRefSubs(q.componentRef, e, info)};
    }
    case Absyn::componentRef::index_of<Absyn::CREF_IDENT>: {
      const auto& i = cref.as<Absyn::CREF_IDENT>();
      return Absyn::CREF_IDENT{i.name, flattenSubscripts(i.subscripts, e, info)};
    }
    default: throw InternalFailure("NFSCodeEnv.flattenComponentRefSubs: invalid input\n");
  }
}

std::pair<SCode::element, env> flattenClass(const SCode::element& cls, const env& e) {
  const auto* c = cls.get<SCode::CLASS>();
  auto failed = [&]() -> std::pair<SCode::element, env> {
    if (std::optional<std::string> n = SCodeFuncs::sCode::getElementName(cls);
        n && (cls.is<SCode::CLASS>() || cls.is<SCode::COMPONENT>()))
      MDebug::traceln("- NFSCodeEnv.flattenClass failed on " + *n + " in " + getEnvName(e));
    throw InternalFailure("NFSCodeEnv.flattenClass\n");
  };
  if (!c) return failed();
  std::optional<std::pair<item, env>> found = L::lookupInClass(c->name, e);
  if (!found) return failed();
  const auto* ci = found->first.get<CLASS>();
  if (!ci || ci->env.size() != 1) return failed();
  env working = env::cons(ci->env.head(), e);
  std::optional<std::pair<SCode::classDef, env>> r = flattenClassDef(c->classDef, working, c->info);
  if (!r || r->second.empty()) return failed();
  std::optional<SCode::element> el = SCodeFuncs::sCode::setElementClassDefinition(r->first, cls);
  if (!el) return failed();
  std::optional<env> out = updateItemInEnv(CLASS{*el, env{r->second.head()}, ci->classType}, r->second.tail(), c->name);
  if (!out) return failed();
  return {*el, *out};
}

std::pair<SCode::program, env> flattenProgram(const SCode::program& program, const env& e0) {
  env e = e0;
  std::vector<SCode::element> out;
  for (const SCode::element& cls : program) {
    auto [nc, ne] = flattenClass(cls, e);
    out.push_back(nc);
    e = ne;
  }
  return {SCode::program::fromVector(std::move(out)), e};
}

}  // namespace NFSCodeFlattenImports
