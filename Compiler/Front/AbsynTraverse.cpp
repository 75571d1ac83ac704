#include "Front/AbsynTraverse.h"

#include <exception>

#include "Front/AbsynUtil.h"
#include "Back/SettingsZo.h"
#include "shared/MList.h"

namespace AbsynTraverse::Core {

using namespace Absyn;

namespace {

// Lists are rebuilt front to back, the callback order being the list order.
List<subscript> subscripts(const List<subscript>& s, const Fns& f) {
  return MList::map([&](const subscript& x) { return walkSubscript(x, f); }, s);
}

List<forIterator> iterators(const List<forIterator>& its, const Fns& f) {
  return MList::map([&](const forIterator& x) { return walkIterator(x, f); }, its);
}

// Holds the named-argument setting while one argument's value is traversed.
// On success the key is removed; when a callback fails, the value the key had
// before is put back so no stale name outlives the traversal.
class NamedArgSetting {
public:
  explicit NamedArgSetting(const std::string& name)
      : previous_(SettingsZo::getStringOption(namedArgKey)), exceptions_(std::uncaught_exceptions()) {
    SettingsZo::setStringValue(namedArgKey, name);
  }
  ~NamedArgSetting() {
    if (std::uncaught_exceptions() > exceptions_ && previous_) {
      SettingsZo::setStringValue(namedArgKey, *previous_);
    } else {
      SettingsZo::removeValue(namedArgKey);
    }
  }
  NamedArgSetting(const NamedArgSetting&) = delete;
  NamedArgSetting& operator=(const NamedArgSetting&) = delete;

private:
  std::optional<std::string> previous_;
  int exceptions_;
};

}  // namespace

exp walkExp(const Absyn::exp& e, const Fns& f) {
  Absyn::exp e1 = f.enter(e);
  Absyn::exp e2 = walkSubExps(e1, f);
  return f.exit(e2);
}

exp walkSubExps(const Absyn::exp& e, const Fns& f) {
  switch (e.index()) {
    case exp::index_of<CREF>: return CREF{walkCref(e.as<CREF>().componentRef, f)};
    case exp::index_of<BINARY>: {
      const auto& b = e.as<BINARY>();
      Absyn::exp l = walkExp(b.left, f);
      return BINARY{l, b.op, walkExp(b.right, f)};
    }
    case exp::index_of<LBINARY>: {
      const auto& b = e.as<LBINARY>();
      Absyn::exp l = walkExp(b.left, f);
      return LBINARY{l, b.op, walkExp(b.right, f)};
    }
    case exp::index_of<RELATION>: {
      const auto& b = e.as<RELATION>();
      Absyn::exp l = walkExp(b.left, f);
      return RELATION{l, b.op, walkExp(b.right, f)};
    }
    case exp::index_of<UNARY>: return UNARY{e.as<UNARY>().op, walkExp(e.as<UNARY>().operand, f)};
    case exp::index_of<LUNARY>: return LUNARY{e.as<LUNARY>().op, walkExp(e.as<LUNARY>().operand, f)};
    case exp::index_of<IFEXP>: {
      const auto& i = e.as<IFEXP>();
      Absyn::exp c = walkExp(i.condition, f);
      Absyn::exp t = walkExp(i.thenValue, f);
      Absyn::exp el = walkExp(i.elseValue, f);
      auto branches =
          MList::map([&](const std::pair<Absyn::exp, Absyn::exp>& p) { return walkElseIf(p, f); }, i.elseIfBranches);
      return IFEXP{c, t, el, branches};
    }
    case exp::index_of<CALL>: return CALL{e.as<CALL>().callee, walkFunctionArgs(e.as<CALL>().arguments, f)};
    case exp::index_of<PARTEVALFUNCTION>:
      return PARTEVALFUNCTION{e.as<PARTEVALFUNCTION>().callee, walkFunctionArgs(e.as<PARTEVALFUNCTION>().arguments, f)};
    case exp::index_of<ARRAY>: return ARRAY{walkExpList(e.as<ARRAY>().elements, f)};
    case exp::index_of<TUPLE>: return TUPLE{walkExpList(e.as<TUPLE>().elements, f)};
    case exp::index_of<MATRIX>:
      return MATRIX{MList::map([&](const List<Absyn::exp>& row) { return walkExpList(row, f); }, e.as<MATRIX>().rows)};
    case exp::index_of<RANGE>: {
      const auto& r = e.as<RANGE>();
      Absyn::exp start = walkExp(r.start, f);
      std::optional<Absyn::exp> step = walkExpOpt(r.step, f);
      return RANGE{start, step, walkExp(r.stop, f)};
    }
    default: return e;  // literals, END, CODE
  }
}

List<Absyn::exp> walkExpList(const List<Absyn::exp>& es, const Fns& f) {
  return MList::map([&](const Absyn::exp& x) { return walkExp(x, f); }, es);
}

std::optional<Absyn::exp> walkExpOpt(const std::optional<Absyn::exp>& e, const Fns& f) {
  if (!e) return std::nullopt;
  return walkExp(*e, f);
}

componentRef walkCref(const componentRef& c, const Fns& f) {
  switch (c.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const auto& i = c.as<CREF_IDENT>();
      return CREF_IDENT{i.name, subscripts(i.subscripts, f)};
    }
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      List<Absyn::subscript> s = subscripts(q.subscripts, f);
      return CREF_QUAL{q.name, s, walkCref(q.componentRef, f)};
    }
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      return AbsynUtil::crefMakeFullyQualified(walkCref(c.as<CREF_FULLYQUALIFIED>().componentRef, f));
    default: return c;
  }
}

subscript walkSubscript(const Absyn::subscript& s, const Fns& f) {
  if (auto* x = s.get<SUBSCRIPT>()) return SUBSCRIPT{walkExp(x->subscript, f)};
  return s;
}

functionArgs walkFunctionArgs(const Absyn::functionArgs& a, const Fns& f) {
  if (auto* fa = a.get<FUNCTIONARGS>()) {
    List<Absyn::exp> pos = walkExpList(fa->arguments.first, f);
    List<Absyn::namedArg> named =
        MList::map([&](const Absyn::namedArg& n) { return walkNamedArg(n, f); }, fa->arguments.second);
    return FUNCTIONARGS{{pos, named}};
  }
  const auto& fi = a.as<FOR_ITER_FARG>();
  Absyn::exp body = walkExp(fi.expression, f);
  return FOR_ITER_FARG{body, fi.iterationKind, iterators(fi.iterators, f)};
}

namedArg walkNamedArg(const Absyn::namedArg& n, const Fns& f) {
  NamedArgSetting setting(n.argName);
  return Absyn::namedArg{n.argName, walkExp(n.argValue, f)};
}

forIterator walkIterator(const forIterator& it, const Fns& f) {
  std::optional<Absyn::exp> guard = walkExpOpt(it.guardExp, f);
  return forIterator{it.name, guard, walkExpOpt(it.range, f)};
}

std::pair<Absyn::exp, Absyn::exp> walkElseIf(const std::pair<Absyn::exp, Absyn::exp>& p, const Fns& f) {
  Absyn::exp c = walkExp(p.first, f);
  return {c, walkExp(p.second, f)};
}

equation walkEquation(const Absyn::equation& e, const Fns& f) {
  switch (e.index()) {
    case equation::index_of<EQ_IF>: {
      const auto& i = e.as<EQ_IF>();
      Absyn::exp c = walkExp(i.condition, f);
      auto thenItems = walkEquationItems(i.thenEquations, f);
      auto branches = MList::map([&](const EquationBranch& b) { return walkEquationElse(b, f); }, i.elseIfBranches);
      return EQ_IF{c, thenItems, branches, walkEquationItems(i.elseEquations, f)};
    }
    case equation::index_of<EQ_EQUALS>: {
      Absyn::exp l = walkExp(e.as<EQ_EQUALS>().left, f);
      return EQ_EQUALS{l, walkExp(e.as<EQ_EQUALS>().right, f)};
    }
    case equation::index_of<EQ_CONNECT>: {
      componentRef a = walkCref(e.as<EQ_CONNECT>().connectorA, f);
      return EQ_CONNECT{a, walkCref(e.as<EQ_CONNECT>().connectorB, f)};
    }
    case equation::index_of<EQ_FOR>: {
      auto its = iterators(e.as<EQ_FOR>().loopIterators, f);
      return EQ_FOR{its, walkEquationItems(e.as<EQ_FOR>().body, f)};
    }
    case equation::index_of<EQ_WHEN_E>: {
      const auto& w = e.as<EQ_WHEN_E>();
      Absyn::exp c = walkExp(w.condition, f);
      auto body = walkEquationItems(w.body, f);
      return EQ_WHEN_E{c, body,
                       MList::map([&](const EquationBranch& b) { return walkEquationElse(b, f); }, w.elseWhenBranches)};
    }
    default: {
      const auto& n = e.as<EQ_NORETCALL>();
      componentRef name = walkCref(n.callee, f);
      return EQ_NORETCALL{name, walkFunctionArgs(n.arguments, f)};
    }
  }
}

std::pair<Absyn::exp, List<Absyn::equationItem>> walkEquationElse(const EquationBranch& p, const Fns& f) {
  Absyn::exp c = walkExp(p.first, f);
  return {c, walkEquationItems(p.second, f)};
}

equationItem walkEquationItem(const Absyn::equationItem& i, const Fns& f) {
  if (auto* ei = i.get<EQUATIONITEM>()) return EQUATIONITEM{walkEquation(ei->equation, f), ei->comment, ei->info};
  return i;
}

List<Absyn::equationItem> walkEquationItems(const List<Absyn::equationItem>& is, const Fns& f) {
  return MList::map([&](const Absyn::equationItem& x) { return walkEquationItem(x, f); }, is);
}

algorithm walkAlgorithm(const Absyn::algorithm& a, const Fns& f) {
  switch (a.index()) {
    case algorithm::index_of<ALG_ASSIGN>: {
      Absyn::exp t = walkExp(a.as<ALG_ASSIGN>().target, f);
      return ALG_ASSIGN{t, walkExp(a.as<ALG_ASSIGN>().expression, f)};
    }
    case algorithm::index_of<ALG_IF>: {
      const auto& i = a.as<ALG_IF>();
      Absyn::exp c = walkExp(i.condition, f);
      auto thenItems = walkAlgorithmItems(i.thenStatements, f);
      auto branches = MList::map([&](const AlgorithmBranch& b) { return walkAlgorithmElse(b, f); }, i.elseIfBranches);
      return ALG_IF{c, thenItems, branches, walkAlgorithmItems(i.elseStatements, f)};
    }
    case algorithm::index_of<ALG_FOR>: {
      auto its = iterators(a.as<ALG_FOR>().loopIterators, f);
      return ALG_FOR{its, walkAlgorithmItems(a.as<ALG_FOR>().body, f)};
    }
    case algorithm::index_of<ALG_WHILE>: {
      Absyn::exp c = walkExp(a.as<ALG_WHILE>().condition, f);
      return ALG_WHILE{c, walkAlgorithmItems(a.as<ALG_WHILE>().body, f)};
    }
    case algorithm::index_of<ALG_WHEN_A>: {
      const auto& w = a.as<ALG_WHEN_A>();
      Absyn::exp c = walkExp(w.condition, f);
      auto body = walkAlgorithmItems(w.body, f);
      return ALG_WHEN_A{
          c, body, MList::map([&](const AlgorithmBranch& b) { return walkAlgorithmElse(b, f); }, w.elseWhenBranches)};
    }
    case algorithm::index_of<ALG_NORETCALL>: {
      const auto& n = a.as<ALG_NORETCALL>();
      componentRef name = walkCref(n.callee, f);
      return ALG_NORETCALL{name, walkFunctionArgs(n.arguments, f)};
    }
    default: return a;  // return, break
  }
}

std::pair<Absyn::exp, List<Absyn::algorithmItem>> walkAlgorithmElse(const AlgorithmBranch& p, const Fns& f) {
  Absyn::exp c = walkExp(p.first, f);
  return {c, walkAlgorithmItems(p.second, f)};
}

algorithmItem walkAlgorithmItem(const Absyn::algorithmItem& i, const Fns& f) {
  if (auto* ai = i.get<ALGORITHMITEM>()) return ALGORITHMITEM{walkAlgorithm(ai->statement, f), ai->comment, ai->info};
  return i;
}

List<Absyn::algorithmItem> walkAlgorithmItems(const List<Absyn::algorithmItem>& is, const Fns& f) {
  return MList::map([&](const Absyn::algorithmItem& x) { return walkAlgorithmItem(x, f); }, is);
}

classPart walkClassPart(const Absyn::classPart& p, const Fns& f) {
  switch (p.index()) {
    case classPart::index_of<EQUATIONS>:
      return EQUATIONS{walkEquationItems(p.as<EQUATIONS>().contents, f), p.as<EQUATIONS>().info};
    case classPart::index_of<INITIALEQUATIONS>:
      return INITIALEQUATIONS{walkEquationItems(p.as<INITIALEQUATIONS>().contents, f), p.as<INITIALEQUATIONS>().info};
    case classPart::index_of<ALGORITHMS>:
      return ALGORITHMS{walkAlgorithmItems(p.as<ALGORITHMS>().contents, f), p.as<ALGORITHMS>().info};
    case classPart::index_of<INITIALALGORITHMS>:
      return INITIALALGORITHMS{walkAlgorithmItems(p.as<INITIALALGORITHMS>().contents, f),
                               p.as<INITIALALGORITHMS>().info};
    default: return p;
  }
}

}  // namespace AbsynTraverse::Core
