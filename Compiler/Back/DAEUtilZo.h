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

// Absent for UNBOUND; the expression of EQBOUND; the value of VALBOUND as an expression.
std::optional<DAE::exp> getBinding(const DAE::binding& b);
// The attribute record with the field that the variable's name selects set
// to its binding ("quantity", "unit", "displayUnit", "min", "max", "start",
// "nominal"; exact names); any other name leaves the record as it is.
DAE::variableAttributes parseVarAttribtue(const DAE::variableAttributes& a, const DAE::var& v);
// parseVarAttribtue over the variables in order, from protectedVarAttr.
DAE::variableAttributes parseVarListToVariableAttributes(const List<DAE::var>& vars);

}  // namespace DAEUtilZo

namespace DAEUtilZo {

// The last part of a reference (identifier, type, subscripts) and a function
// that rebuilds the reference with another last part. Fails for WILD.
using crefRebuild = std::function<DAE::componentRef(const std::string&, const DAE::type_&, const DAE::subscripts&)>;
std::tuple<crefRebuild, std::string, DAE::type_, DAE::subscripts> crefSplitLast(const DAE::componentRef& cr);

// Applies subscripts to array and matrix literals element by element, to a
// reference by appending them to its last part; any other expression becomes
// a subscripted expression. Absent when a subscript cannot be applied (a
// whole dimension on a non-literal, an index past the end of an element list).
// A constant index below 1 or past the rows of a matrix fails.
std::optional<DAE::exp> applySubscriptsToArray(const DAE::exp& e, const DAE::subscripts& subs);

}  // namespace DAEUtilZo
