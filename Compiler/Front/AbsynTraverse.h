#pragma once
// AbsynTraverse: the bidirectional rewriting walk over expressions and over
// the equations, statements and sections that hold them. Every expression is
// handed to `enter` before its sub-expressions are visited and to `exit`
// after; both may replace it. A traversal argument of the caller's type is
// threaded through every call in visiting order and returned at the end.
//
// A traversal function has the shape
//   std::pair<Absyn::exp, A> f(const Absyn::exp& e, A arg)
// and every operation takes (syntax value, enter, exit, argument) and returns
// (new syntax value, final argument).
//
// While the value of a named function argument is traversed, the session
// setting namedArgKey holds that argument's name.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Util/List.h"

namespace AbsynTraverse {

inline constexpr const char* namedArgKey = "traverseExpBidirNamedArg argName";

// The walk itself works on argument-free callbacks; the templates below keep
// the caller's argument in a local and thread it through them.
using ExpFn = std::function<Absyn::exp(const Absyn::exp&)>;
struct Fns {
  ExpFn enter;
  ExpFn exit;
};

namespace Core {
Absyn::exp walkExp(const Absyn::exp& e, const Fns& f);
Absyn::exp walkSubExps(const Absyn::exp& e, const Fns& f);
List<Absyn::exp> walkExpList(const List<Absyn::exp>& es, const Fns& f);
std::optional<Absyn::exp> walkExpOpt(const std::optional<Absyn::exp>& e, const Fns& f);
Absyn::componentRef walkCref(const Absyn::componentRef& c, const Fns& f);
Absyn::subscript walkSubscript(const Absyn::subscript& s, const Fns& f);
Absyn::functionArgs walkFunctionArgs(const Absyn::functionArgs& a, const Fns& f);
Absyn::namedArg walkNamedArg(const Absyn::namedArg& n, const Fns& f);
Absyn::forIterator walkIterator(const Absyn::forIterator& it, const Fns& f);
std::pair<Absyn::exp, Absyn::exp> walkElseIf(const std::pair<Absyn::exp, Absyn::exp>& p, const Fns& f);
Absyn::equation walkEquation(const Absyn::equation& e, const Fns& f);
std::pair<Absyn::exp, List<Absyn::equationItem>> walkEquationElse(
    const std::pair<Absyn::exp, List<Absyn::equationItem>>& p, const Fns& f);
Absyn::equationItem walkEquationItem(const Absyn::equationItem& i, const Fns& f);
List<Absyn::equationItem> walkEquationItems(const List<Absyn::equationItem>& is, const Fns& f);
Absyn::algorithm walkAlgorithm(const Absyn::algorithm& a, const Fns& f);
std::pair<Absyn::exp, List<Absyn::algorithmItem>> walkAlgorithmElse(
    const std::pair<Absyn::exp, List<Absyn::algorithmItem>>& p, const Fns& f);
Absyn::algorithmItem walkAlgorithmItem(const Absyn::algorithmItem& i, const Fns& f);
List<Absyn::algorithmItem> walkAlgorithmItems(const List<Absyn::algorithmItem>& is, const Fns& f);
Absyn::classPart walkClassPart(const Absyn::classPart& p, const Fns& f);
}  // namespace Core

// Runs `walk` with callbacks that thread `arg` through enter and exit.
template <class T, class A, class En, class Ex, class Walk>
std::pair<T, A> runWith(const Walk& walk, En&& enter, Ex&& exit, A arg) {
  Fns f{[&](const Absyn::exp& e) {
          auto r = enter(e, std::move(arg));
          arg = std::move(r.second);
          return std::move(r.first);
        },
        [&](const Absyn::exp& e) {
          auto r = exit(e, std::move(arg));
          arg = std::move(r.second);
          return std::move(r.first);
        }};
  T result = walk(f);
  return {std::move(result), std::move(arg)};
}

#define QOR_TRAVERSE_OP(Name, T, CoreFn)                                                              \
  template <class A, class En, class Ex>                                                              \
  std::pair<T, A> Name(const T& v, En&& enter, Ex&& exit, A arg) {                                    \
    return runWith<T>([&](const Fns& f) { return Core::CoreFn(v, f); }, enter, exit, std::move(arg)); \
  }

QOR_TRAVERSE_OP(traverseExpBidir, Absyn::exp, walkExp)
QOR_TRAVERSE_OP(traverseExpBidirSubExps, Absyn::exp, walkSubExps)
QOR_TRAVERSE_OP(traverseExpListBidir, List<Absyn::exp>, walkExpList)
QOR_TRAVERSE_OP(traverseExpOptBidir, std::optional<Absyn::exp>, walkExpOpt)
QOR_TRAVERSE_OP(traverseExpBidirCref, Absyn::componentRef, walkCref)
QOR_TRAVERSE_OP(traverseExpBidirSubs, Absyn::subscript, walkSubscript)
QOR_TRAVERSE_OP(traverseExpBidirFunctionArgs, Absyn::functionArgs, walkFunctionArgs)
QOR_TRAVERSE_OP(traverseExpBidirNamedArg, Absyn::namedArg, walkNamedArg)
QOR_TRAVERSE_OP(traverseExpBidirIterator, Absyn::forIterator, walkIterator)
using ExpPair = std::pair<Absyn::exp, Absyn::exp>;
QOR_TRAVERSE_OP(traverseExpBidirElseIf, ExpPair, walkElseIf)
QOR_TRAVERSE_OP(traverseEquationBidir, Absyn::equation, walkEquation)
using EquationBranch = std::pair<Absyn::exp, List<Absyn::equationItem>>;
QOR_TRAVERSE_OP(traverseEquationBidirElse, EquationBranch, walkEquationElse)
QOR_TRAVERSE_OP(traverseEquationItemBidir, Absyn::equationItem, walkEquationItem)
QOR_TRAVERSE_OP(traverseEquationItemListBidir, List<Absyn::equationItem>, walkEquationItems)
QOR_TRAVERSE_OP(traverseAlgorithmBidir, Absyn::algorithm, walkAlgorithm)
using AlgorithmBranch = std::pair<Absyn::exp, List<Absyn::algorithmItem>>;
QOR_TRAVERSE_OP(traverseAlgorithmBidirElse, AlgorithmBranch, walkAlgorithmElse)
QOR_TRAVERSE_OP(traverseAlgorithmItemBidir, Absyn::algorithmItem, walkAlgorithmItem)
QOR_TRAVERSE_OP(traverseAlgorithmItemListBidir, List<Absyn::algorithmItem>, walkAlgorithmItems)
QOR_TRAVERSE_OP(traverseClassPartBidir, Absyn::classPart, walkClassPart)

#undef QOR_TRAVERSE_OP

// The enter function of the one-directional forms: changes nothing.
template <class A>
std::pair<Absyn::exp, A> dummyTraverseExp(const Absyn::exp& e, A arg) {
  return {e, std::move(arg)};
}

// Applies `fn` to every expression after its sub-expressions (bottom-up).
template <class A, class F>
std::pair<Absyn::exp, A> traverseExp(const Absyn::exp& e, F&& fn, A arg) {
  return traverseExpBidir(e, dummyTraverseExp<A>, fn, std::move(arg));
}

template <class A, class F>
std::pair<List<Absyn::exp>, A> traverseExpList(const List<Absyn::exp>& es, F&& fn, A arg) {
  return traverseExpListBidir(es, dummyTraverseExp<A>, fn, std::move(arg));
}

}  // namespace AbsynTraverse
