#include "Back/DAEUtilZo.h"

#include <stdexcept>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/DAEDump.h"
#include "Front/Dump.h"
#include "Util/Failure.h"

namespace DAEUtilZo {

std::string getElementSourceInstanceString(const DAE::elementSource& source) {
  if (source.instanceOpt) return "component: " + DAEDump::printComponentRefStr(*source.instanceOpt);
  if (!source.partOfLst.empty()) {
    if (const auto* w = source.partOfLst.head().get<Absyn::WITHIN>()) {
      std::string buf;
      return Dump::pathString2(buf, '.', w->path);
    }
  }
  return "unspecified";
}

}  // namespace DAEUtilZo

namespace DAEUtilZo {

bool getFinalAttr(const std::optional<DAE::variableAttributes>& a) { return a && a->final && *a->final; }
bool getIsProtectedAttr(const std::optional<DAE::variableAttributes>& a) {
  return a && a->isProtected && *a->isProtected;
}
std::optional<DAE::stateSelect> getStateSelectAttr(const std::optional<DAE::variableAttributes>& a) {
  return a ? a->stateSelectOption : std::nullopt;
}
std::optional<DAE::exp> getQuantityAttrOpt(const std::optional<DAE::variableAttributes>& a) {
  return a ? a->quantity : std::nullopt;
}

bool getFixed(Absyn::variability v, const std::optional<DAE::variableAttributes>& a) {
  if (!a || !a->fixed) return v == Absyn::variability::PARAM || v == Absyn::variability::CONST;
  if (const auto* b = a->fixed->get<DAE::BCONST>()) return b->bool_;
  throw Error::ErrorMessage(ErrorZo::MSG_15104,
                            List<std::string>{"DAEUtilZo.getFixed", "Encountered un-evaluated fixed attribute: " +
                                                                        DAEDump::printExpStr(*a->fixed)});
}

const std::string& stringConstantToString(const DAE::exp& e) {
  if (const auto* s = e.get<DAE::SCONST>()) return s->string;
  throw KernelFailure("DAEUtilZo.stringConstantToString: invalid input");
}

}  // namespace DAEUtilZo

namespace DAEUtilZo {

std::tuple<crefRebuild, std::string, DAE::type_, DAE::subscripts> crefSplitLast(const DAE::componentRef& cr) {
  using namespace DAE;
  if (cr.is<WILD>()) throw std::invalid_argument("DAEUtilZo.crefSplitLast: Unexpected wildcard.");
  if (const auto* it = cr.get<CREF_ITER>()) {
    std::int64_t index = it->index;
    crefRebuild rebuild = [index](const std::string& id, const type_& t, const subscripts& s) {
      return componentRef(CREF_ITER{id, index, t, s});
    };
    return {rebuild, it->ident_, it->identType, it->subscriptLst};
  }
  // The qualifying parts, outermost first.
  std::vector<const CREF_QUAL*> quals;
  const componentRef* c = &cr;
  while (const auto* q = c->get<CREF_QUAL>()) {
    quals.push_back(q);
    c = &q->componentRef;
  }
  if (!c->is<CREF_IDENT>()) throw std::invalid_argument("DAEUtilZo.crefSplitLast: Unexpected wildcard.");
  const auto& last = c->as<CREF_IDENT>();
  std::vector<std::tuple<std::string, type_, subscripts>> prefix;
  for (const CREF_QUAL* q : quals) prefix.emplace_back(q->ident_, q->identType, q->subscriptLst);
  crefRebuild rebuild = [prefix](const std::string& id, const type_& t, const subscripts& s) {
    componentRef r = CREF_IDENT{id, t, s};
    for (auto it = prefix.rbegin(); it != prefix.rend(); ++it)
      r = CREF_QUAL{std::get<0>(*it), std::get<1>(*it), std::get<2>(*it), r};
    return r;
  };
  return {rebuild, last.ident_, last.identType, last.subscriptLst};
}

}  // namespace DAEUtilZo
