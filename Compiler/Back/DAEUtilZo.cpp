#include "Back/DAEUtilZo.h"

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
