#pragma once
// DAETraverseExp: the depth-first walk of flat DAE expressions and of the
// references, operators, types, dimensions, clocks, iterators and attributes
// inside them. A walk threads an accumulator through pre-visits (and the
// post-visits they install) in a fixed order and rebuilds a node only when
// one of its parts came back as another object: a walk that changes nothing
// returns the very object it was given.
//
// The walk itself is written once, over a small callback interface
// (TraverseHooks); the templates below adapt the caller's accumulator and
// visitor functions to it. The accumulator lives in the adapter, so a
// visitor's exception leaves the caller's value untouched.

#include <functional>
#include <memory>
#include <tuple>
#include <optional>
#include <utility>
#include <vector>

#include "Back/DAETraverse.h"
#include "Front/DAE.h"

namespace DAETraverseExp {

using DAETraverse::descend;
using DAETraverse::order;

template <class Acc, class T>
using postVisitFn = std::function<std::pair<Acc, T>(const DAE::elementSource&, Acc, const T&)>;

template <class Acc, class T>
struct visitResult {
  Acc acc;
  T value;
  descend descend_ = descend::DESCEND;
  std::optional<postVisitFn<Acc, T>> postVisit;
};

template <class Acc, class T>
using preVisitFn = std::function<visitResult<Acc, T>(const DAE::elementSource&, Acc, const T&)>;

template <class Acc>
struct expVisitors {
  preVisitFn<Acc, DAE::exp> expPreVisit;
  preVisitFn<Acc, DAE::type_> typePreVisit;
};

// ---- the engine's callback interface ---------------------------------------------

// A pre-visit reports whether to descend and whether it installed a
// post-visit; an installed post-visit is run (and dropped) by the matching
// post call, so installed post-visits form a stack.
struct TraverseHooks {
  virtual ~TraverseHooks() = default;
  virtual DAE::exp preExp(const DAE::elementSource& src, const DAE::exp& e, bool& descendInto, bool& hasPost) = 0;
  virtual DAE::exp postExp(const DAE::elementSource& src, const DAE::exp& e) = 0;
  virtual DAE::type_ preType(const DAE::elementSource& src, const DAE::type_& t, bool& descendInto, bool& hasPost) = 0;
  virtual DAE::type_ postType(const DAE::elementSource& src, const DAE::type_& t) = 0;
};

namespace engine {
// Each walk sets changed when its result is not the given object.
DAE::exp walkExp(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::exp& e);
DAE::type_ walkType(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::type_& t);
DAE::componentRef walkCref(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::componentRef& cr);
DAE::subscript walkSubscript(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::subscript& s);
DAE::operator_ walkOperator(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::operator_& op);
DAE::dimension walkDimension(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::dimension& d);
DAE::clockKind walkClockKind(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::clockKind& k);
DAE::reductionIterator walkReductionIterator(TraverseHooks& h, const DAE::elementSource& src, bool& changed,
                                             const DAE::reductionIterator& it);
DAE::funcArg walkFuncArg(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::funcArg& a);
DAE::var walkVar(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const DAE::var& v);
DAE::distribution walkDistribution(TraverseHooks& h, const DAE::elementSource& src, bool& changed,
                                   const DAE::distribution& d);
DAE::variableAttributes walkVariableAttributes(TraverseHooks& h, const DAE::elementSource& src, bool& changed,
                                               const DAE::variableAttributes& a);
List<DAE::exp> walkExpList(TraverseHooks& h, const DAE::elementSource& src, bool& changed, const List<DAE::exp>& l);
std::optional<DAE::exp> walkExpOption(TraverseHooks& h, const DAE::elementSource& src, bool& changed,
                                      const std::optional<DAE::exp>& o);
List<DAE::dimension> walkDimensionList(TraverseHooks& h, const DAE::elementSource& src, bool& changed,
                                       const List<DAE::dimension>& l);
}  // namespace engine

// Adapts an expression visitor record and an accumulator to the engine.
template <class Acc, class Base = TraverseHooks>
class BasicExpHooks : public Base {
public:
  BasicExpHooks(const expVisitors<Acc>& v, Acc acc) : acc(std::move(acc)), v_(v) {}
  DAE::exp preExp(const DAE::elementSource& src, const DAE::exp& e, bool& d, bool& hasPost) override {
    return pre(v_.expPreVisit, expPosts_, src, e, d, hasPost);
  }
  DAE::exp postExp(const DAE::elementSource& src, const DAE::exp& e) override { return post(expPosts_, src, e); }
  DAE::type_ preType(const DAE::elementSource& src, const DAE::type_& t, bool& d, bool& hasPost) override {
    return pre(v_.typePreVisit, typePosts_, src, t, d, hasPost);
  }
  DAE::type_ postType(const DAE::elementSource& src, const DAE::type_& t) override { return post(typePosts_, src, t); }

  Acc acc;

protected:
  template <class T>
  T pre(const preVisitFn<Acc, T>& f, std::vector<postVisitFn<Acc, T>>& posts, const DAE::elementSource& src, const T& x,
        bool& d, bool& hasPost) {
    visitResult<Acc, T> r = f(src, std::move(acc), x);
    acc = std::move(r.acc);
    d = r.descend_ == descend::DESCEND;
    hasPost = r.postVisit.has_value();
    if (hasPost) posts.push_back(std::move(*r.postVisit));
    return std::move(r.value);
  }
  template <class T>
  T post(std::vector<postVisitFn<Acc, T>>& posts, const DAE::elementSource& src, const T& x) {
    postVisitFn<Acc, T> p = std::move(posts.back());
    posts.pop_back();
    auto [a, y] = p(src, std::move(acc), x);
    acc = std::move(a);
    return std::move(y);
  }

private:
  const expVisitors<Acc>& v_;
  std::vector<postVisitFn<Acc, DAE::exp>> expPosts_;
  std::vector<postVisitFn<Acc, DAE::type_>> typePosts_;
};
template <class Acc>
using ExpHooks = BasicExpHooks<Acc>;

// ---- the walks in their two forms ---------------------------------------------------
// X(visitors, source, acc, x) -> (acc, x'); XC(..., changed, acc, x) ->
// (changed || x' is not x, acc, x').

#define QOR_DAE_TRAVERSE_FORMS(Name, T, Walk)                                                                       \
  template <class Acc>                                                                                              \
  std::tuple<bool, Acc, T> Name##C(const expVisitors<Acc>& v, const DAE::elementSource& src, bool changed, Acc acc, \
                                   const T& x) {                                                                    \
    ExpHooks<Acc> h(v, std::move(acc));                                                                             \
    T y = engine::Walk(h, src, changed, x);                                                                         \
    return {changed, std::move(h.acc), std::move(y)};                                                               \
  }                                                                                                                 \
  template <class Acc>                                                                                              \
  std::pair<Acc, T> Name(const expVisitors<Acc>& v, const DAE::elementSource& src, Acc acc, const T& x) {           \
    auto [c, a, y] = Name##C(v, src, false, std::move(acc), x);                                                     \
    (void)c;                                                                                                        \
    return {std::move(a), std::move(y)};                                                                            \
  }

QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEExp, DAE::exp, walkExp)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEType, DAE::type_, walkType)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEComponentRef, DAE::componentRef, walkCref)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAESubscript, DAE::subscript, walkSubscript)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEOperator, DAE::operator_, walkOperator)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEDimension, DAE::dimension, walkDimension)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEClockKind, DAE::clockKind, walkClockKind)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEReductionIterator, DAE::reductionIterator, walkReductionIterator)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEFuncArg, DAE::funcArg, walkFuncArg)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEVar, DAE::var, walkVar)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEDistribution, DAE::distribution, walkDistribution)
QOR_DAE_TRAVERSE_FORMS(depthFirstTraverseDAEVariableAttributes, DAE::variableAttributes, walkVariableAttributes)
#undef QOR_DAE_TRAVERSE_FORMS

// ---- container walks ------------------------------------------------------------------
// f(visitors, source, acc, x) -> (acc, x'). Unchanged containers come back as
// the given objects; a changed list keeps its unchanged elements.

template <class V, class Acc, class T, class F>
std::pair<Acc, List<T>> depthFirstTraverseList(F&& f, const V& v, const DAE::elementSource& src, Acc acc,
                                               const List<T>& l) {
  std::vector<T> out;
  bool changed = false;
  for (const T& x : l) {
    auto [a, y] = f(v, src, std::move(acc), x);
    acc = std::move(a);
    if (!y.same(x)) changed = true;
    out.push_back(std::move(y));
  }
  if (!changed) return {std::move(acc), l};
  return {std::move(acc), List<T>::fromVector(out)};
}
template <class V, class Acc, class T, class F>
std::tuple<bool, Acc, List<T>> depthFirstTraverseListC(F&& f, const V& v, const DAE::elementSource& src, bool changed,
                                                       Acc acc, const List<T>& l) {
  auto [a, r] = depthFirstTraverseList(f, v, src, std::move(acc), l);
  return {changed || !r.same(l), std::move(a), std::move(r)};
}
template <class V, class Acc, class T, class F>
std::pair<Acc, std::optional<T>> depthFirstTraverseOption(F&& f, const V& v, const DAE::elementSource& src, Acc acc,
                                                          const std::optional<T>& o) {
  if (!o) return {std::move(acc), o};
  auto [a, y] = f(v, src, std::move(acc), *o);
  if (y.same(*o)) return {std::move(a), o};
  return {std::move(a), std::optional<T>(std::move(y))};
}
template <class V, class Acc, class T, class F>
std::tuple<bool, Acc, std::optional<T>> depthFirstTraverseOptionC(F&& f, const V& v, const DAE::elementSource& src,
                                                                  bool changed, Acc acc, const std::optional<T>& o) {
  auto [a, r] = depthFirstTraverseOption(f, v, src, std::move(acc), o);
  bool c = changed || (o && !r->same(*o));
  return {c, std::move(a), std::move(r)};
}
template <class V, class Acc, class T, class F>
std::pair<Acc, List<List<T>>> depthFirstTraverseListList(F&& f, const V& v, const DAE::elementSource& src, Acc acc,
                                                         const List<List<T>>& ll) {
  std::vector<List<T>> out;
  bool changed = false;
  for (const List<T>& l : ll) {
    auto [a, r] = depthFirstTraverseList(f, v, src, std::move(acc), l);
    acc = std::move(a);
    if (!r.same(l)) changed = true;
    out.push_back(std::move(r));
  }
  if (!changed) return {std::move(acc), ll};
  return {std::move(acc), List<List<T>>::fromVector(out)};
}

// ---- ready-made pre-visits and the entry points --------------------------------------

template <class Acc>
visitResult<Acc, DAE::exp> ignoreExp(const DAE::elementSource&, Acc acc, const DAE::exp& e) {
  return {std::move(acc), e, descend::IGNORE, std::nullopt};
}
template <class Acc>
visitResult<Acc, DAE::exp> descendExp(const DAE::elementSource&, Acc acc, const DAE::exp& e) {
  return {std::move(acc), e, descend::DESCEND, std::nullopt};
}
template <class Acc>
visitResult<Acc, DAE::exp> postVisitExp(postVisitFn<Acc, DAE::exp> p, const DAE::elementSource&, Acc acc,
                                        const DAE::exp& e) {
  return {std::move(acc), e, descend::DESCEND, std::move(p)};
}
template <class Acc>
visitResult<Acc, DAE::type_> ignoreType(const DAE::elementSource&, Acc acc, const DAE::type_& t) {
  return {std::move(acc), t, descend::IGNORE, std::nullopt};
}
template <class Acc>
visitResult<Acc, DAE::type_> descendType(const DAE::elementSource&, Acc acc, const DAE::type_& t) {
  return {std::move(acc), t, descend::DESCEND, std::nullopt};
}

// The family pre-visits: traverse f(acc, e) -> (acc, e); map f(e) -> e;
// iterate f(e); fold f(e, acc) -> acc.
template <class Acc>
preVisitFn<Acc, DAE::exp> traversePreVisit(order o, std::function<std::pair<Acc, DAE::exp>(Acc, const DAE::exp&)> f) {
  if (o == order::TOP_DOWN)
    return [f](const DAE::elementSource&, Acc acc, const DAE::exp& e) -> visitResult<Acc, DAE::exp> {
      auto [a, y] = f(std::move(acc), e);
      return {std::move(a), std::move(y), descend::IGNORE, std::nullopt};
    };
  postVisitFn<Acc, DAE::exp> p = [f](const DAE::elementSource&, Acc acc, const DAE::exp& e) {
    return f(std::move(acc), e);
  };
  return [p](const DAE::elementSource& s, Acc acc, const DAE::exp& e) {
    return postVisitExp<Acc>(p, s, std::move(acc), e);
  };
}
template <class Acc>
preVisitFn<Acc, DAE::exp> mapPreVisit(order o, std::function<DAE::exp(const DAE::exp&)> f) {
  if (o == order::TOP_DOWN)
    return [f](const DAE::elementSource&, Acc acc, const DAE::exp& e) -> visitResult<Acc, DAE::exp> {
      return {std::move(acc), f(e), descend::DESCEND, std::nullopt};
    };
  postVisitFn<Acc, DAE::exp> p = [f](const DAE::elementSource&, Acc acc, const DAE::exp& e) {
    return std::pair<Acc, DAE::exp>(std::move(acc), f(e));
  };
  return [p](const DAE::elementSource& s, Acc acc, const DAE::exp& e) {
    return postVisitExp<Acc>(p, s, std::move(acc), e);
  };
}
template <class Acc>
preVisitFn<Acc, DAE::exp> foldPreVisit(order o, std::function<Acc(const DAE::exp&, Acc)> f) {
  if (o == order::TOP_DOWN)
    return [f](const DAE::elementSource&, Acc acc, const DAE::exp& e) -> visitResult<Acc, DAE::exp> {
      return {f(e, std::move(acc)), e, descend::DESCEND, std::nullopt};
    };
  postVisitFn<Acc, DAE::exp> p = [f](const DAE::elementSource&, Acc acc, const DAE::exp& e) {
    return std::pair<Acc, DAE::exp>(f(e, std::move(acc)), e);
  };
  return [p](const DAE::elementSource& s, Acc acc, const DAE::exp& e) {
    return postVisitExp<Acc>(p, s, std::move(acc), e);
  };
}

// The accumulator of the walks that need none.
struct noAcc {};

template <class Acc>
expVisitors<Acc> withIgnoreType(preVisitFn<Acc, DAE::exp> pre) {
  return expVisitors<Acc>{std::move(pre), &ignoreType<Acc>};
}

template <class Acc>
std::pair<Acc, DAE::exp> traverseExp(order o, std::function<std::pair<Acc, DAE::exp>(Acc, const DAE::exp&)> f, Acc acc,
                                     const DAE::exp& e) {
  return depthFirstTraverseDAEExp(withIgnoreType<Acc>(traversePreVisit<Acc>(o, std::move(f))),
                                  DAE::emptyElementSource(), std::move(acc), e);
}
template <class Acc>
std::pair<Acc, DAE::componentRef> traverseCref(order o, std::function<std::pair<Acc, DAE::exp>(Acc, const DAE::exp&)> f,
                                               Acc acc, const DAE::componentRef& cr) {
  return depthFirstTraverseDAEComponentRef(withIgnoreType<Acc>(traversePreVisit<Acc>(o, std::move(f))),
                                           DAE::emptyElementSource(), std::move(acc), cr);
}
template <class Acc>
Acc foldExp(order o, std::function<Acc(const DAE::exp&, Acc)> f, const DAE::exp& e, Acc acc) {
  return depthFirstTraverseDAEExp(withIgnoreType<Acc>(foldPreVisit<Acc>(o, std::move(f))), DAE::emptyElementSource(),
                                  std::move(acc), e)
      .first;
}
DAE::exp mapExp(order o, const std::function<DAE::exp(const DAE::exp&)>& f, const DAE::exp& e);
void iterExp(order o, const std::function<void(const DAE::exp&)>& f, const DAE::exp& e);

template <class Acc>
using descendFn = std::function<std::tuple<Acc, DAE::exp, descend>(Acc, const DAE::exp&)>;
template <class Acc>
preVisitFn<Acc, DAE::exp> topDownDescendPreVisit(descendFn<Acc> f) {
  return [f](const DAE::elementSource&, Acc acc, const DAE::exp& e) -> visitResult<Acc, DAE::exp> {
    auto [a, y, d] = f(std::move(acc), e);
    return {std::move(a), std::move(y), d, std::nullopt};
  };
}
template <class Acc>
std::pair<Acc, DAE::exp> traverseExpTopDownDescend(descendFn<Acc> f, Acc acc, const DAE::exp& e) {
  return depthFirstTraverseDAEExp(withIgnoreType<Acc>(topDownDescendPreVisit<Acc>(std::move(f))),
                                  DAE::emptyElementSource(), std::move(acc), e);
}
template <class Acc>
std::pair<Acc, DAE::componentRef> traverseCrefTopDownDescend(descendFn<Acc> f, Acc acc, const DAE::componentRef& cr) {
  return depthFirstTraverseDAEComponentRef(withIgnoreType<Acc>(topDownDescendPreVisit<Acc>(std::move(f))),
                                           DAE::emptyElementSource(), std::move(acc), cr);
}

using expFilter = std::function<bool(const DAE::exp&)>;
// True when the predicate holds for an expression node, tested in pre-order;
// a filter that is false for a node keeps it and its subexpressions untested.
bool existsExp(const std::optional<expFilter>& filter, const std::function<bool(const DAE::exp&)>& predicate,
               const DAE::exp& e);
template <class T>
std::optional<T> find_mapExp(const std::optional<expFilter>& filter,
                             const std::function<std::optional<T>(const DAE::exp&)>& f, const DAE::exp& e) {
  using Acc = std::optional<T>;
  expVisitors<Acc> v{[&](const DAE::elementSource&, Acc found, const DAE::exp& x) -> visitResult<Acc, DAE::exp> {
                       if (found) return {std::move(found), x, descend::IGNORE, std::nullopt};
                       if (filter && !(*filter)(x)) return {std::nullopt, x, descend::IGNORE, std::nullopt};
                       Acc r = f(x);
                       descend d = r ? descend::IGNORE : descend::DESCEND;
                       return {std::move(r), x, d, std::nullopt};
                     },
                     &ignoreType<Acc>};
  return depthFirstTraverseDAEExp(v, DAE::emptyElementSource(), Acc{}, e).first;
}

// A visitor record whose expression pre-visit walks the expression with the
// given visitors and simplifies the result once when it changed.
template <class Acc>
expVisitors<Acc> injectSimplification(std::function<DAE::exp(const DAE::exp&)> simplify, expVisitors<Acc> v) {
  auto inner = std::make_shared<const expVisitors<Acc>>(v);
  return expVisitors<Acc>{
      [simplify, inner](const DAE::elementSource& src, Acc acc, const DAE::exp& e) -> visitResult<Acc, DAE::exp> {
        auto [c, a, y] = depthFirstTraverseDAEExpC(*inner, src, false, std::move(acc), e);
        (void)c;
        DAE::exp z = y.same(e) ? y : simplify(y);
        return {std::move(a), std::move(z), descend::IGNORE, std::nullopt};
      },
      v.typePreVisit};
}

}  // namespace DAETraverseExp
