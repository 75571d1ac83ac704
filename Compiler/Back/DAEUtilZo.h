#pragma once
// DAEUtilZo: small utilities of the flat DAE used by the back end.

#include <functional>
#include <optional>
#include <tuple>
#include <string>

#include "Front/DAE.h"

namespace DAEUtilZo {

// "component: a.b" for a source with an instance, else the first class the
// element is part of, else "unspecified".
std::string getElementSourceInstanceString(const DAE::elementSource& source);

}  // namespace DAEUtilZo

namespace DAEUtilZo {

bool getFinalAttr(const std::optional<DAE::variableAttributes>& a);
bool getIsProtectedAttr(const std::optional<DAE::variableAttributes>& a);
std::optional<DAE::stateSelect> getStateSelectAttr(const std::optional<DAE::variableAttributes>& a);
std::optional<DAE::exp> getQuantityAttrOpt(const std::optional<DAE::variableAttributes>& a);
// Parameters and constants are fixed by default; a fixed attribute that is
// no Boolean constant raises message 15104.
bool getFixed(Absyn::variability v, const std::optional<DAE::variableAttributes>& a);
// Fails for an expression that is no string constant.
const std::string& stringConstantToString(const DAE::exp& e);

}  // namespace DAEUtilZo

namespace DAEUtilZo {

// The last part of a reference (identifier, type, subscripts) and a function
// that rebuilds the reference with another last part. Fails for WILD.
using crefRebuild = std::function<DAE::componentRef(const std::string&, const DAE::type_&, const DAE::subscripts&)>;
std::tuple<crefRebuild, std::string, DAE::type_, DAE::subscripts> crefSplitLast(const DAE::componentRef& cr);

}  // namespace DAEUtilZo
