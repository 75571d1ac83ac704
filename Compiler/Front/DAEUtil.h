#pragma once
// DAEUtil: utilities of the flat DAE: element sources (where an element came
// from), binding origins and the type paths of variables, and the function
// tree's functions.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/DAE.h"
#include "Front/DAEUtilAvlTree.h"
#include "Front/PathMapSet.h"

namespace DAEUtil {

using crefPair = std::pair<DAE::componentRef, DAE::componentRef>;

// ---- element sources ----------------------------------------------------------------
DAE::elementSource createElementSource(const Absyn::info& info, const std::optional<Absyn::path>& partOf,
                                       const std::optional<DAE::componentRef>& instance,
                                       const std::optional<crefPair>& connectEquation,
                                       const std::optional<Absyn::path>& type);
DAE::elementSource addElementSourceFileInfo(const Absyn::info& info, const DAE::elementSource& source);
DAE::elementSource addElementSourcePartOf(const DAE::elementSource& source, const Absyn::within& w);
DAE::elementSource addElementSourcePartOfOpt(const std::optional<Absyn::path>& p, const DAE::elementSource& source);
DAE::elementSource addElementSourceInstanceOpt(const std::optional<DAE::componentRef>& instance,
                                               const DAE::elementSource& source);
DAE::elementSource addElementSourceConnectOpt(const std::optional<crefPair>& connectEquation,
                                              const DAE::elementSource& source);
DAE::elementSource addElementSourceType(const DAE::elementSource& source, const Absyn::path& p);
DAE::elementSource addElementSourceTypeOpt(const DAE::elementSource& source, const std::optional<Absyn::path>& p);
DAE::elementSource addCommentToSource(const std::optional<SCode::comment>& c, const DAE::elementSource& source);
// Adds {no annotation, text} in front unless an equal comment is there.
DAE::elementSource addAdditionalComment(const DAE::elementSource& source, const std::string& text);
// Position and instance of s1 (s2's instance when s1 has none); the lists
// are unions with s2's entries first, each entry once.
DAE::elementSource mergeSources(const DAE::elementSource& s1, const DAE::elementSource& s2);

const Absyn::info& getElementSourceFileInfo(const DAE::elementSource& source);
const List<Absyn::path>& getElementSourceTypes(const DAE::elementSource& source);
const DAE::elementSource& getElementSource(const DAE::element& el);
const DAE::elementSource& getStatementSource(const DAE::statement& s);
List<Absyn::path> getClassList(const DAE::element& el);
bool connectEquationOptEqual(const std::optional<crefPair>& a, const std::optional<crefPair>& b);

DAE::element addComponentType2(const DAE::element& el, const Absyn::path& p);
DAE::dAElist addComponentType(const DAE::dAElist& dae, const Absyn::path& p);
DAE::dAElist addComponentTypeOpt(const DAE::dAElist& dae, const std::optional<Absyn::path>& p);

DAE::binding setBindingSource(const DAE::binding& b, DAE::bindingSource source);

}  // namespace DAEUtil

// ---- functions and the function tree ------------------------------------------------------

namespace DAEUtil {

Absyn::path functionName(const DAE::function_& f);
bool isExtFunction(const DAE::function_& f);
DAEUtilAvlTree::tree addDaeFunction(const List<DAE::function_>& fs, const DAEUtilAvlTree::tree& t);
DAEUtilAvlTree::tree addDaeExtFunction(const List<DAE::function_>& fs, const DAEUtilAvlTree::tree& t);
// Functions by path (a leading dot ignored); a later function replaces an
// earlier one of the same path.
using functionMap = PathMapSet::PathMap<DAE::function_>;
functionMap addDaeFunctionNew(const List<DAE::function_>& fs, const functionMap& m);
// Fails (message 15104, "Not found: P.f") when the path has no function.
DAE::function_ getNamedFunction(const functionMap& m, const Absyn::path& p);
// Fails (message 15104) on the first entry without a function.
List<DAE::function_> getFunctionList(const DAEUtilAvlTree::tree& t);
DAE::function_ getActualFunction(const DAEUtilAvlTree::entry& e);
// Fails with a plain text on the first entry without a function.
void checkFunctions(const DAEUtilAvlTree::tree& t);
bool isValidFunctionEntry(const DAEUtilAvlTree::entry& e);
bool isInvalidFunctionEntry(const DAEUtilAvlTree::entry& e);
// The derivative paths the mappers name, each once, in order of first mention.
List<Absyn::path> getDerivativePaths(const List<DAE::functionDefinition>& bodies);
bool convertInlineTypeToBool(DAE::inlineType it);
// Numbers the inputs and the outputs of a function body from 0, in order.
List<DAE::element> setElementOrder(const List<DAE::element>& elements);
DAE::functionDefinition setElementOrderInFunctionDef(const DAE::functionDefinition& d);
DAE::function_ setElementOrderInFunctions(const DAE::function_& f);
std::optional<std::pair<std::int64_t, DAE::variable>> getInputVarWithPosition(const DAE::element& el);
std::optional<std::pair<std::int64_t, DAE::variable>> getOutputVarWithPosition(const DAE::element& el);

}  // namespace DAEUtil

// ---- classification, splitting and order of element lists ----------------------------------

namespace DAEUtil {

bool isVar(const DAE::element& e);
bool isNotVar(const DAE::element& e);
bool isAlgorithm(const DAE::element& e);
bool isFunctionRefVar(const DAE::element& e);
bool isInput(const DAE::element& e);
bool isInputVarElement(const DAE::element& e);
bool isOutputVarElement(const DAE::element& e);
bool isBidirVarElement(const DAE::element& e);
bool isOutputVar(const DAE::variable& v);
bool isBidirVar(const DAE::variable& v);

struct splitLists {
  List<DAE::element> variables, initialEquations, initialAlgorithms, equations, algorithms, externalObjects;
};
// A component's elements join the variables, reversed, at its place.
splitLists splitElements(const List<DAE::element>& elements);
// (variables, the rest), both in reverse input order; components keep their
// variables and give up the rest.
std::optional<std::pair<DAE::dAElist, DAE::dAElist>> splitDAEIntoVarsAndEquations(const DAE::dAElist& dae);
List<DAE::element> getAllMatchingElements(const std::function<bool(const DAE::element&)>& p,
                                          const List<DAE::element>& elements);
DAE::dAElist removeVariables(const DAE::dAElist& dae, const List<DAE::componentRef>& crefs);
DAE::dAElist joinDaes(const DAE::dAElist& a, const DAE::dAElist& b);
DAE::dAElist joinDaeLst(const List<DAE::dAElist>& daes);
DAE::dAElist sortDAE(const DAE::dAElist& dae);
// Variables, when, if, simple equations, literal equations, the rest, asserts.
List<DAE::element> sortElements(const List<DAE::element>& elements);
DAE::element sortElement(const DAE::element& e);
int compareElement(const DAE::element& a, const DAE::element& b);
int compareVarName(const DAE::componentRef& a, const DAE::componentRef& b);

using classOrder = List<std::pair<SCode::element, DAE::mod_>>;
// Variables grouped by the class component they belong to, in declaration
// order; absent for a wildcard variable.
std::optional<DAE::dAElist> sortDAEInModelicaCodeOrder(bool doSort, const classOrder& order, const DAE::dAElist& dae);
std::optional<List<DAE::element>> sortDAEElementsInModelicaCodeOrder(const classOrder& order,
                                                                     const List<DAE::element>& elements,
                                                                     const List<DAE::element>& ordered);

}  // namespace DAEUtil

// ---- unique outer names, expandable connectors, when-equation checks -----------------------

namespace DAEUtil {

// a.b.c becomes a.b.$unique$outer$c; fails for WILD and iterators.
DAE::componentRef nameInnerouterUniqueCref(const DAE::componentRef& cr);
DAE::dAElist nameUniqueOuterVars(const DAE::dAElist& dae);
bool isExpandableConnectorType(const DAE::type_& ty);
bool isExpandable(const DAE::componentRef& cr);
List<DAE::componentRef> getAllExpandableCrefsFromDAE(const DAE::dAElist& dae);
// The references a when-equation's first branch assigns, in order; raises
// messages 158, 126 or 15104 for bodies that are no valid when-equation.
List<DAE::componentRef> verifyWhenEquation(bool acceptOtherLhs, const List<DAE::element>& elements);
List<DAE::componentRef> verifyWhenEquationStatements(bool acceptOtherLhs, const List<DAE::element>& elements);
std::pair<List<DAE::componentRef>, bool> compareCrefList(const List<List<DAE::componentRef>>& lists);

}  // namespace DAEUtil

// ---- variable and declaration attributes -------------------------------------------------

namespace DAEUtil {

using optAttrs = std::optional<DAE::variableAttributes>;

const DAE::variableAttributes& emptyVarAttr();
const DAE::variableAttributes& protectedVarAttr();
optAttrs setStartAttr(const optAttrs& a, const DAE::exp& e);
optAttrs setFinalAttr(const optAttrs& a, bool b);
optAttrs setUnitAttr(const optAttrs& a, const DAE::exp& e);
// Absent attributes stay absent.
optAttrs addEquationBoundString(const DAE::exp& e, const optAttrs& a);
DAE::variableAttributes setProtectedAttr(bool b, const DAE::variableAttributes& a);
bool hasStartAttr(const optAttrs& a);
std::optional<DAE::exp> getStartAttr(const optAttrs& a);
std::optional<DAE::exp> getFixedAttrOpt(const optAttrs& a);
std::pair<std::optional<DAE::exp>, std::optional<DAE::exp>> getMinMax(const optAttrs& a);
std::optional<DAE::exp> getBoundStartEquation(const DAE::variableAttributes& a);

// Fails with an internal failure for an element that is no variable.
DAE::element setVariableAttributes(const DAE::element& e, const optAttrs& a);
DAE::element setElementVarBinding(const DAE::element& e, const std::optional<DAE::exp>& binding);
const std::string& typeVarIdent(const DAE::var& v);
const List<DAE::element>& daeElements(const DAE::dAElist& dae);

DAE::attributes translateSCodeAttrToDAEAttr(const SCode::attributes& a, const SCode::prefixes& p);
DAE::direction translateSCodeDirToDAEDir(Absyn::direction d);
DAE::attributes setAttrDirection(const DAE::attributes& a, const DAE::direction& d);
DAE::attributes setAttrVariability(const DAE::attributes& a, Absyn::variability v);
Absyn::variability getAttrVariability(const DAE::attributes& a);
const DAE::direction& getAttrDirection(const DAE::attributes& a);
SCode::connectorType toConnectorType(SCode::connectorType ct, const ClassInf::state& st);
bool varDirectionEqual(const DAE::direction& a, const DAE::direction& b);
bool boolVarVisibility(SCode::visibility v);
bool isBound(const DAE::binding& b);
bool isConstant(DAE::const_ c);
std::string constStr(DAE::const_ c);
// True for WHOLEDIM, else whether the subscript's expression is constant.
bool subscriptIsConst(const DAE::subscript& s);

}  // namespace DAEUtil
