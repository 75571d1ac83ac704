#pragma once
// SCodeFuncs: the toolkit of the front end on simplified code. The nested
// namespace sCode holds the queries, accessors and setters, the semantic
// equalities, merges and prefix propagations, the walkers over equations and
// statements, and the iterator search and reinit detection.
//
// Setters never change their argument; where a comment says "the element
// itself", the very same value comes back when nothing changes. An absent
// optional result means "no result": the caller tries its next alternative.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Front/SCode.h"
#include "Util/List.h"

namespace SCodeFuncs {

namespace sCode {

using SCode::element;

// ---- Boolean views --------------------------------------------------------------------

bool redeclareBool(SCode::redeclare r);
bool boolRedeclare(SCode::redeclare r);
bool finalBool(SCode::final f);
bool boolFinal(SCode::final f);
bool partialBool(SCode::partial p);
bool boolPartial(SCode::partial p);
bool boolEncapsulated(SCode::encapsulated e);
bool replaceableBool(const SCode::replaceable& r);
bool flowBool(SCode::connectorType c);
bool streamBool(SCode::connectorType c);
bool potentialBool(SCode::connectorType c);
bool isConstant(Absyn::variability v);
bool isParameterOrConst(Absyn::variability v);
bool isInitial(SCode::initial i);

// ---- restrictions ---------------------------------------------------------------------

bool isFunctionRestriction(const SCode::restriction& r);
bool isFunctionOrExtFunctionRestriction(const SCode::restriction& r);
bool isExternalFunctionRestriction(const SCode::functionRestriction& fr);
bool isImpureFunctionRestriction(const SCode::functionRestriction& fr);
// Raises for a restriction that is not a function.
bool isRestrictionImpure(const SCode::restriction& r);
bool isConnector(const SCode::restriction& r);

// ---- element predicates ---------------------------------------------------------------

bool isFunction(const element& e);
bool isRecord(const element& e);
bool isOperatorRecord(const element& e);
bool isOperator(const element& e);
bool isClassNamed(const std::string& name, const element& e);
bool isElementRedeclare(const element& e);
bool isElementReplaceable(const element& e);
bool classIsExternalObject(const element& e);

// ---- accessors ------------------------------------------------------------------------

std::optional<std::string> elementName(const element& e);
std::optional<std::string> className(const element& e);
std::optional<std::string> componentName(const element& e);
// Classes and components: the name; extends: the base class as dotted text.
std::optional<std::string> getElementName(const element& e);
std::pair<std::string, Absyn::info> elementNameInfo(const element& e);
Absyn::info elementInfo(const element& e);
const SCode::prefixes& elementPrefixes(const element& e);
std::optional<SCode::comment> getElementComment(const element& e);
std::optional<SCode::restriction> getClassRestriction(const element& e);
std::optional<SCode::partial> getClassPartialPrefix(const element& e);
std::optional<Absyn::typeSpec> getComponentTypeSpec(const element& e);
SCode::visibility prefixesVisibility(const SCode::prefixes& p);
SCode::redeclare prefixesRedeclare(const SCode::prefixes& p);
Absyn::innerOuter prefixesInnerOuter(const SCode::prefixes& p);
SCode::replaceable prefixesReplaceable(const SCode::prefixes& p);
Absyn::variability attrVariability(const SCode::attributes& a);
std::optional<SCode::constrainClass> replaceableOptConstraint(const SCode::replaceable& r);
SCode::mod_ getConstrainedByModifiers(const SCode::prefixes& p);
std::string enumName(const SCode::enum_& e);
Absyn::info equationFileInfo(const SCode::equation& eq);
Absyn::info getStatementInfo(const SCode::statement& s);
Absyn::info getModifierInfo(const SCode::mod_& m);

// ---- setters --------------------------------------------------------------------------

element setClassName(const std::string& name, const element& e);
element classSetPartial(SCode::partial p, const element& e);
element setClassPartialPrefix(SCode::partial p, const element& e);
element setComponentName(const element& e, const std::string& name);
std::optional<element> setComponentMod(const element& e, const SCode::mod_& m);
std::optional<element> setElementClassDefinition(const SCode::classDef& cd, const element& e);
SCode::prefixes prefixesSetInnerOuter(const SCode::prefixes& p, Absyn::innerOuter io);
SCode::attributes setAttributesDirection(const SCode::attributes& a, Absyn::direction d);
SCode::attributes removeAttributeDimensions(const SCode::attributes& a);
element makeElementProtected(const element& e);
std::optional<SCode::classDef> addElementToCompositeClassDef(const element& e, const SCode::classDef& cd);
std::optional<element> addElementToClass(const element& e, const element& cls);

// ---- class bodies ---------------------------------------------------------------------

std::optional<element> getElementNamedFromElts(const std::string& name, const List<element>& elts);
std::optional<element> getElementNamed(const std::string& name, const element& e);
std::optional<std::pair<element, std::string>> filterComponents2(const element& e);
std::optional<std::pair<List<element>, List<std::string>>> filterComponents(const List<element>& elts);
std::optional<std::pair<List<element>, List<std::string>>> getClassComponents(const element& e);
List<std::string> componentNamesFromElts(const List<element>& elts);
List<std::string> componentNames(const element& e);

// ---- external objects -----------------------------------------------------------------

bool hasExternalObjectConstructor(const List<element>& elts);
bool hasExternalObjectDestructor(const List<element>& elts);
std::optional<element> getExternalObjectConstructor(const List<element>& elts);
std::optional<element> getExternalObjectDestructor(const List<element>& elts);
bool hasExtendsOfExternalObject(const List<element>& elts);
bool isExternalObject(const List<element>& elts);

// ---- named Boolean annotations --------------------------------------------------------

bool hasBooleanNamedAnnotation2(const std::string& name, const SCode::subMod& sub);
bool hasBooleanNamedAnnotation(const SCode::annotation& ann, const std::string& name);
bool hasBooleanNamedAnnotationInClass(const element& e, const std::string& name);
bool optCommentHasBooleanNamedAnnotation(const std::optional<SCode::comment>& c, const std::string& name);

// ---- enumeration literals -------------------------------------------------------------

// False, after message 127, for a reserved attribute name.
bool checkValidEnumLiteral(const std::string& literal, const Absyn::info& info);
// The constant component of type EnumType that stands for the literal.
std::optional<element> makeEnumType(const Absyn::info& info, const SCode::enum_& literal);

}  // namespace sCode

}  // namespace SCodeFuncs
