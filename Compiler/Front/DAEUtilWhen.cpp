// DAEUtil: unique names of outer variables, expandable connectors and the
// check of when-equation bodies.

#include <vector>

#include "Back/DAETraverseElement.h"
#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/DAEDump.h"
#include "Front/DAEUtil.h"
#include "Front/DAEUtilCref.h"
#include "Util/Failure.h"

namespace DAEUtil {

using namespace DAE;

componentRef nameInnerouterUniqueCref(const componentRef& cr) {
  if (const auto* c = cr.get<CREF_IDENT>())
    return CREF_IDENT{"$unique$outer$" + c->ident_, c->identType, c->subscriptLst};
  if (const auto* c = cr.get<CREF_QUAL>())
    return CREF_QUAL{c->ident_, c->identType, c->subscriptLst, nameInnerouterUniqueCref(c->componentRef)};
  throw KernelFailure("DAEUtil.nameInnerouterUniqueCref: invalid input");
}

dAElist nameUniqueOuterVars(const dAElist& dae) {
  using A = DAETraverseExp::noAcc;
  std::function<std::pair<A, exp>(A, const exp&)> addUnique = [](A a, const exp& e) {
    if (const auto* c = e.get<CREF>())
      return std::pair<A, exp>(a, CREF{nameInnerouterUniqueCref(c->componentRef), c->ty});
    return std::pair<A, exp>(a, e);
  };
  std::function<std::pair<A, exp>(A, const exp&)> outer = [&addUnique](A a, const exp& e) {
    return DAETraverseExp::traverseExp<A>(DAETraverse::order::BOTTOM_UP, addUnique, a, e);
  };
  return dAElist{
      DAETraverseElement::traverseDAEElementListExpressions<A>(DAETraverse::order::TOP_DOWN, outer, A{}, dae.elementLst)
          .second};
}

bool isExpandableConnectorType(const type_& ty) {
  const ClassInf::state* st = nullptr;
  if (const auto* c = ty.get<T_COMPLEX>()) st = &c->complexClassType;
  if (const auto* c = ty.get<T_SUBTYPE_BASIC>()) st = &c->complexClassType;
  if (!st) return false;
  const auto* con = st->get<ClassInf::CONNECTOR>();
  return con && con->isExpandable;
}

bool isExpandable(const componentRef& cr0) {
  const componentRef* cr = &cr0;
  for (;;) {
    if (const auto* c = cr->get<CREF_IDENT>()) return isExpandableConnectorType(c->identType);
    const auto* q = cr->get<CREF_QUAL>();
    if (!q) return false;  // WILD, iterators
    if (isExpandableConnectorType(q->identType)) return true;
    cr = &q->componentRef;
  }
}

List<componentRef> getAllExpandableCrefsFromDAE(const dAElist& dae) {
  using A = List<componentRef>;
  std::function<std::pair<A, exp>(A, const exp&)> collect = [](A a, const exp& e) {
    if (const auto* c = e.get<CREF>(); c && isExpandable(c->componentRef))
      return std::pair<A, exp>(A::cons(c->componentRef, std::move(a)), e);
    return std::pair<A, exp>(std::move(a), e);
  };
  std::function<std::pair<A, exp>(A, const exp&)> outer = [&collect](A a, const exp& e) {
    return DAETraverseExp::traverseExp<A>(DAETraverse::order::BOTTOM_UP, collect, std::move(a), e);
  };
  return DAETraverseElement::traverseDAEElementListExpressions<A>(DAETraverse::order::TOP_DOWN, outer, A{},
                                                                  dae.elementLst)
      .first;
}

namespace {

[[noreturn]] void unhandled(const element& e) {
  throw Error::ErrorMessageInfo(ErrorZo::MSG_15104,
                                List<std::string>{"DAEUtil.verifyWhenEquationStatements", "Unhandled case."},
                                getElementSource(e).info);
}

void addLhs(bool accept, const exp& lhs, const elementSource& source, std::vector<componentRef>& acc) {
  if (const auto* c = lhs.get<CREF>()) {
    acc.push_back(c->componentRef);
  } else if (const auto* t = lhs.get<TUPLE>()) {
    for (const exp& x : t->PR) addLhs(accept, x, source, acc);
  } else if (!accept) {
    throw Error::ErrorMessageInfo(Error::MSG_158, List<std::string>{DAEDump::printExpStr(lhs)}, source.info);
  }
}

// acc holds the references in order of assignment (the reverse of the
// front-growing list).
void verifyStatements(bool accept, const List<element>& elements, std::vector<componentRef>& acc) {
  for (const element& e : elements) {
    switch (e.index()) {
      case element::index_of<VAR>:
      case element::index_of<ASSERT>:
      case element::index_of<TERMINATE>:
      case element::index_of<REINIT>:
      case element::index_of<NORETCALL>: break;
      case element::index_of<DEFINE>: acc.push_back(e.as<DEFINE>().componentRef_); break;
      case element::index_of<EQUEQUATION>: acc.push_back(e.as<EQUEQUATION>().cr1); break;
      case element::index_of<EQUATION>: addLhs(accept, e.as<EQUATION>().exp_, e.as<EQUATION>().source, acc); break;
      case element::index_of<COMPLEX_EQUATION>:
        addLhs(accept, e.as<COMPLEX_EQUATION>().lhs, e.as<COMPLEX_EQUATION>().source, acc);
        break;
      case element::index_of<ARRAY_EQUATION>: {
        const auto* c = e.as<ARRAY_EQUATION>().exp_.get<CREF>();
        if (!c)
          throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"DAEUtil.verifyWhenEquationStatements",
                                                                          "Unexpected form of array equation."});
        acc.push_back(c->componentRef);
        break;
      }
      case element::index_of<WHEN_EQUATION>:
        throw Error::ErrorMessageInfo(Error::MSG_126, {}, e.as<WHEN_EQUATION>().when.source.info);
      case element::index_of<IF_EQUATION>: {
        const auto& i = e.as<IF_EQUATION>();
        std::vector<List<componentRef>> lists;
        lists.push_back(verifyWhenEquationStatements(accept, i.equations3));
        for (const List<element>& b : i.equations2) lists.push_back(verifyWhenEquationStatements(accept, b));
        auto [u, same] = compareCrefList(List<List<componentRef>>::fromVector(lists));
        if (!same)
          throw Error::ErrorMessageInfo(
              Error::MSG_158, List<std::string>{"All branches must write to the same variable"}, i.source.info);
        for (const componentRef& cr : u) acc.push_back(cr);
        break;
      }
      default: unhandled(e);
    }
  }
}

}  // namespace

List<componentRef> verifyWhenEquationStatements(bool accept, const List<element>& elements) {
  std::vector<componentRef> acc;
  verifyStatements(accept, elements, acc);
  List<componentRef> out;  // last assignment first
  for (const componentRef& cr : acc) out = List<componentRef>::cons(cr, std::move(out));
  return out;
}

List<componentRef> verifyWhenEquation(bool accept, const List<element>& elements) {
  if (elements.empty()) return {};
  const List<element>* body = &elements;
  if (const auto* w = elements.head().get<WHEN_EQUATION>()) body = &w->when.elems;
  return verifyWhenEquationStatements(accept, *body).reverse();
}

std::pair<List<componentRef>, bool> compareCrefList(const List<List<componentRef>>& lists) {
  std::vector<List<componentRef>> ls(lists.begin(), lists.end());
  if (ls.empty()) return {{}, true};
  // From the last list to the first.
  List<componentRef> u = ls.back();
  bool same = true;
  for (std::size_t k = ls.size() - 1; k-- > 0;) {
    const List<componentRef>& x = ls[k];
    if (u.empty()) {
      if (!x.empty())
        throw Error::ErrorMessage(ErrorZo::MSG_15104,
                                  List<std::string>{"DAEUtil.compareCrefList", "Different lengths."});
      u = x;
      continue;
    }
    std::vector<componentRef> nu(u.begin(), u.end());
    std::size_t before = nu.size();
    CrefSet seen(nu.begin(), nu.end());
    for (const componentRef& cr : x)
      if (seen.insert(cr).second) nu.push_back(cr);
    std::size_t lx = x.size();
    same = same && (lx % before == 0) && nu.size() <= before;
    u = List<componentRef>::fromVector(nu);
  }
  return {u, same};
}

}  // namespace DAEUtil
