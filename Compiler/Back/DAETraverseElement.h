#pragma once
// DAETraverseElement: the depth-first walk of algorithm statements, flat DAE
// elements, external declarations, functions and the function tree, built on
// the expression walk of DAETraverseExp. A statement pre-visit may delete,
// replace or expand the statement it visits; elements have no visit of their
// own and are rebuilt only when a part inside them changed. A walk that
// changes nothing returns the very objects it was given.

#include "Back/DAETraverseExp.h"
#include "Front/DAEUtilAvlTree.h"

namespace DAETraverseElement {

using DAETraverse::descend;
using DAETraverse::order;
using DAETraverseExp::expVisitors;
using DAETraverseExp::postVisitFn;
using DAETraverseExp::preVisitFn;
using DAETraverseExp::visitResult;

template <class Acc>
using stmtPostVisitFn =
    std::function<std::pair<Acc, List<DAE::statement>>(const DAE::elementSource&, Acc, const DAE::statement&)>;

template <class Acc>
struct stmtVisitResult {
  Acc acc;
  List<DAE::statement> stmts;
  descend descend_ = descend::DESCEND;
  std::optional<stmtPostVisitFn<Acc>> postVisit;
};

template <class Acc>
using stmtPreVisitFn = std::function<stmtVisitResult<Acc>(const DAE::elementSource&, Acc, const DAE::statement&)>;

template <class Acc>
struct elementVisitors {
  stmtPreVisitFn<Acc> stmtPreVisit;
  preVisitFn<Acc, DAE::exp> expPreVisit;
  preVisitFn<Acc, DAE::type_> typePreVisit;
};

template <class Acc>
expVisitors<Acc> extractExpVisitors(const elementVisitors<Acc>& v) {
  return expVisitors<Acc>{v.expPreVisit, v.typePreVisit};
}

template <class Acc>
stmtVisitResult<Acc> ignoreStatement(const DAE::elementSource&, Acc acc, const DAE::statement& s) {
  return {std::move(acc), List<DAE::statement>{s}, descend::IGNORE, std::nullopt};
}
template <class Acc>
stmtVisitResult<Acc> descendStatement(const DAE::elementSource&, Acc acc, const DAE::statement& s) {
  return {std::move(acc), List<DAE::statement>{s}, descend::DESCEND, std::nullopt};
}

// ---- the engine's callback interface ---------------------------------------------

// A statement pre-visit's post-visit applies to every statement it returned;
// the engine drops it with popStmtPost once they are done.
struct ElementHooks : DAETraverseExp::TraverseHooks {
  virtual List<DAE::statement> preStmt(const DAE::elementSource& src, const DAE::statement& s, bool& descendInto,
                                       bool& hasPost) = 0;
  virtual List<DAE::statement> postStmt(const DAE::elementSource& src, const DAE::statement& s) = 0;
  virtual void popStmtPost() = 0;
};

namespace engine {
List<DAE::statement> walkStatements(ElementHooks& h, const DAE::elementSource& src, bool& changed,
                                    const List<DAE::statement>& l);
// The parts of one statement, then its post-visit when one is given.
List<DAE::statement> walkStatementDescend(ElementHooks& h, bool hasPost, const DAE::statement& s);
DAE::else_ walkElse(ElementHooks& h, const DAE::elementSource& src, bool& changed, const DAE::else_& e);
DAE::whenStmt walkWhen(ElementHooks& h, bool& changed, const DAE::whenStmt& w);
DAE::algorithm walkAlgorithm(ElementHooks& h, const DAE::elementSource& src, bool& changed, const DAE::algorithm& a);
DAE::element walkElement(ElementHooks& h, bool& changed, const DAE::element& e);
List<DAE::element> walkElements(ElementHooks& h, bool& changed, const List<DAE::element>& l);
DAE::whenEquation walkWhenEquation(ElementHooks& h, bool& changed, const DAE::whenEquation& w);
DAE::extArgCref walkExtArgCref(ElementHooks& h, const DAE::elementSource& src, bool& changed, const DAE::extArgCref& c);
DAE::extArg walkExtArg(ElementHooks& h, const DAE::elementSource& src, bool& changed, const DAE::extArg& a);
DAE::externalDecl walkExternalDecl(ElementHooks& h, bool& changed, const DAE::externalDecl& d);
DAE::functionDefinition walkFunctionDefinition(ElementHooks& h, bool& changed, const DAE::functionDefinition& d);
DAE::function_ walkFunction(ElementHooks& h, bool& changed, const DAE::function_& f);
DAEUtilAvlTree::tree walkAvlTree(ElementHooks& h, bool& changed, const DAEUtilAvlTree::tree& t);
}  // namespace engine

template <class Acc>
class ElemHooks : public DAETraverseExp::BasicExpHooks<Acc, ElementHooks> {
public:
  ElemHooks(const elementVisitors<Acc>& v, const expVisitors<Acc>& ev, Acc acc)
      : DAETraverseExp::BasicExpHooks<Acc, ElementHooks>(ev, std::move(acc)), sv_(v.stmtPreVisit) {}
  List<DAE::statement> preStmt(const DAE::elementSource& src, const DAE::statement& s, bool& d,
                               bool& hasPost) override {
    stmtVisitResult<Acc> r = sv_(src, std::move(this->acc), s);
    this->acc = std::move(r.acc);
    d = r.descend_ == descend::DESCEND;
    hasPost = r.postVisit.has_value();
    if (hasPost) posts_.push_back(std::move(*r.postVisit));
    return std::move(r.stmts);
  }
  List<DAE::statement> postStmt(const DAE::elementSource& src, const DAE::statement& s) override {
    auto [a, l] = posts_.back()(src, std::move(this->acc), s);
    this->acc = std::move(a);
    return std::move(l);
  }
  void popStmtPost() override { posts_.pop_back(); }

private:
  const stmtPreVisitFn<Acc>& sv_;
  std::vector<stmtPostVisitFn<Acc>> posts_;
};

// ---- the walks in their two forms ---------------------------------------------------

#define QOR_DAE_ELEMENT_FORMS(Name, T, Call)                                                                   \
  template <class Acc>                                                                                         \
  std::tuple<bool, Acc, T> Name##C(const elementVisitors<Acc>& v, const DAE::elementSource& src, bool changed, \
                                   Acc acc, const T& x) {                                                      \
    (void)src;                                                                                                 \
    expVisitors<Acc> ev = extractExpVisitors(v);                                                               \
    ElemHooks<Acc> h(v, ev, std::move(acc));                                                                   \
    T y = Call;                                                                                                \
    return {changed, std::move(h.acc), std::move(y)};                                                          \
  }                                                                                                            \
  template <class Acc>                                                                                         \
  std::pair<Acc, T> Name(const elementVisitors<Acc>& v, const DAE::elementSource& src, Acc acc, const T& x) {  \
    auto [c, a, y] = Name##C(v, src, false, std::move(acc), x);                                                \
    (void)c;                                                                                                   \
    return {std::move(a), std::move(y)};                                                                       \
  }

QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEStatements, List<DAE::statement>, engine::walkStatements(h, src, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEElse, DAE::else_, engine::walkElse(h, src, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEWhen, DAE::whenStmt, engine::walkWhen(h, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEAlgorithm, DAE::algorithm, engine::walkAlgorithm(h, src, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEElementDummySource, DAE::element, engine::walkElement(h, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEWhenEquation, DAE::whenEquation, engine::walkWhenEquation(h, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEExtArgCref, DAE::extArgCref, engine::walkExtArgCref(h, src, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEExtArg, DAE::extArg, engine::walkExtArg(h, src, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEExternalDecl, DAE::externalDecl, engine::walkExternalDecl(h, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEFunctionDefinition, DAE::functionDefinition,
                      engine::walkFunctionDefinition(h, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEFunction, DAE::function_, engine::walkFunction(h, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEAvlTree, DAEUtilAvlTree::tree, engine::walkAvlTree(h, changed, x))
QOR_DAE_ELEMENT_FORMS(depthFirstTraverseDAEElementList, List<DAE::element>, engine::walkElements(h, changed, x))
#undef QOR_DAE_ELEMENT_FORMS

// The parts of one statement (and the post-visit, when given), with a
// visitor record of the caller's own.
template <class Acc>
std::pair<Acc, List<DAE::statement>> depthFirstTraverseDAEStatementsDescend(
    const elementVisitors<Acc>& v, const std::optional<stmtPostVisitFn<Acc>>& postVisit, const DAE::elementSource&,
    Acc acc, const DAE::statement& s) {
  expVisitors<Acc> ev = extractExpVisitors(v);
  elementVisitors<Acc> vis = v;
  if (postVisit)
    vis.stmtPreVisit = [p = *postVisit](const DAE::elementSource&, Acc a, const DAE::statement& x) {
      return stmtVisitResult<Acc>{std::move(a), List<DAE::statement>{x}, descend::DESCEND, p};
    };
  ElemHooks<Acc> h(vis, ev, std::move(acc));
  bool d = false, hasPost = false;
  if (postVisit) h.preStmt(DAE::emptyElementSource(), s, d, hasPost);
  List<DAE::statement> r = engine::walkStatementDescend(h, hasPost, s);
  if (hasPost) h.popStmtPost();
  return {std::move(h.acc), std::move(r)};
}

template <class Acc>
std::tuple<bool, Acc, DAE::element> depthFirstTraverseDAEElementC(const elementVisitors<Acc>& v, bool changed, Acc acc,
                                                                  const DAE::element& e) {
  return depthFirstTraverseDAEElementDummySourceC(v, DAE::emptyElementSource(), changed, std::move(acc), e);
}
template <class Acc>
std::pair<Acc, DAE::element> depthFirstTraverseDAEElement(const elementVisitors<Acc>& v, Acc acc,
                                                          const DAE::element& e) {
  return depthFirstTraverseDAEElementDummySource(v, DAE::emptyElementSource(), std::move(acc), e);
}

// ---- entry points ---------------------------------------------------------------------

template <class Acc>
elementVisitors<Acc> familyVisitors(preVisitFn<Acc, DAE::exp> pre) {
  return elementVisitors<Acc>{&descendStatement<Acc>, std::move(pre), &DAETraverseExp::ignoreType<Acc>};
}

DAE::element mapDAEElementExpressions(order o, const std::function<DAE::exp(const DAE::exp&)>& f,
                                      const DAE::element& e);
DAE::statement mapStatement(order o, const std::function<DAE::exp(const DAE::exp&)>& f, const DAE::statement& s);
DAE::algorithm mapAlgorithm(order o, const std::function<DAE::exp(const DAE::exp&)>& f, const DAE::algorithm& a);

template <class Acc>
Acc foldAlgorithm(order o, std::function<Acc(const DAE::exp&, Acc)> f, const DAE::algorithm& a, Acc acc) {
  return depthFirstTraverseDAEAlgorithm(familyVisitors<Acc>(DAETraverseExp::foldPreVisit<Acc>(o, std::move(f))),
                                        DAE::emptyElementSource(), std::move(acc), a)
      .first;
}
template <class Acc>
std::pair<Acc, List<DAE::element>> traverseDAEElementListExpressions(
    order o, std::function<std::pair<Acc, DAE::exp>(Acc, const DAE::exp&)> f, Acc acc, const List<DAE::element>& l) {
  return depthFirstTraverseDAEElementList(familyVisitors<Acc>(DAETraverseExp::traversePreVisit<Acc>(o, std::move(f))),
                                          DAE::emptyElementSource(), std::move(acc), l);
}
template <class Acc>
std::pair<Acc, DAEUtilAvlTree::tree> traverseDAEAvlTreeExpressions(
    order o, std::function<std::pair<Acc, DAE::exp>(Acc, const DAE::exp&)> f, Acc acc, const DAEUtilAvlTree::tree& t) {
  return depthFirstTraverseDAEAvlTree(familyVisitors<Acc>(DAETraverseExp::traversePreVisit<Acc>(o, std::move(f))),
                                      DAE::emptyElementSource(), std::move(acc), t);
}
template <class Acc>
elementVisitors<Acc> injectSimplification(std::function<DAE::exp(const DAE::exp&)> simplify,
                                          const elementVisitors<Acc>& v) {
  expVisitors<Acc> ev = DAETraverseExp::injectSimplification<Acc>(std::move(simplify), extractExpVisitors(v));
  return elementVisitors<Acc>{v.stmtPreVisit, ev.expPreVisit, ev.typePreVisit};
}

}  // namespace DAETraverseElement
