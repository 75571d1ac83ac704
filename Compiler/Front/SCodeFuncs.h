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

// ---- equality, merging and prefix propagation ---------------------------------------
// Semantic comparisons: comments and source positions never take part,
// expressions compare with AbsynCompare.expEqual, paths ignore a leading dot.

bool elementEqual(const element& a, const element& b);
bool classDefEqual(const SCode::classDef& a, const SCode::classDef& b);
bool modEqual(const SCode::mod_& a, const SCode::mod_& b);
bool subModsEqual(const List<SCode::subMod>& a, const List<SCode::subMod>& b);
bool prefixesEqual(const SCode::prefixes& a, const SCode::prefixes& b);
bool replaceableEqual(const SCode::replaceable& a, const SCode::replaceable& b);
bool restrictionEqual(const SCode::restriction& a, const SCode::restriction& b);
bool funcRestrictionEqual(const SCode::functionRestriction& a, const SCode::functionRestriction& b);
bool attributesEqual(const SCode::attributes& a, const SCode::attributes& b);
bool arrayDimEqual(const Absyn::arrayDim& a, const Absyn::arrayDim& b);
bool variabilityEqual(Absyn::variability a, Absyn::variability b);
bool eachEqual(SCode::each a, SCode::each b);
bool finalEqual(SCode::final a, SCode::final b);
// NON_CONNECTOR equals no connector type, itself included.
bool connectorTypeEqual(SCode::connectorType a, SCode::connectorType b);
bool enumEqual(const SCode::enum_& a, const SCode::enum_& b);
bool externalDeclEqual(const std::optional<SCode::externalDecl>& a, const std::optional<SCode::externalDecl>& b);
bool equationEqual(const SCode::equation& a, const SCode::equation& b);
bool equationEqual2(const SCode::equation& a, const SCode::equation& b);
bool equationEqual22(const List<List<SCode::equation>>& a, const List<List<SCode::equation>>& b);
bool algorithmEqual(const SCode::algorithmSection& a, const SCode::algorithmSection& b);
bool algorithmEqual2(const SCode::statement& a, const SCode::statement& b);

// Outer over inner: an outer sub-modification displaces the first inner one
// of its name; the outer binding wins when present.
SCode::mod_ mergeModifiers(const SCode::mod_& outer, const SCode::mod_& inner);
List<SCode::subMod> mergeSubMods(const List<SCode::subMod>& outer, const List<SCode::subMod>& inner);
List<SCode::subMod> removeSub(const SCode::subMod& sub, const List<SCode::subMod>& subs);
std::optional<Absyn::exp> mergeBindings(const std::optional<Absyn::exp>& outer, const std::optional<Absyn::exp>& inner);
SCode::mod_ stripSubmod(const SCode::mod_& m);
// Both must be short class definitions, else no result.
std::optional<SCode::classDef> mergeClassDef(const SCode::classDef& newDef, const SCode::classDef& oldDef,
                                             const SCode::mod_& newConstraint, const SCode::mod_& oldConstraint);
// A redeclaring short class merged with the class it replaces; anything else
// is the new element unchanged.
element mergeWithOriginal(const element& newElement, const element& original);
std::optional<SCode::attributes> mergeAttributes(const SCode::attributes& decl,
                                                 const std::optional<SCode::attributes>& type);
SCode::attributes mergeAttributesFromClass(const SCode::attributes& decl, const element& typeClass);
Absyn::variability variabilityOr(Absyn::variability a, Absyn::variability b);

// The second value wherever it is not the default of its field.
Absyn::arrayDim propagateArrayDimensions(const Absyn::arrayDim& a, const Absyn::arrayDim& b);
SCode::connectorType propagateConnectorType(SCode::connectorType a, SCode::connectorType b);
Absyn::variability propagateVariability(Absyn::variability a, Absyn::variability b);
Absyn::direction propagateDirection(Absyn::direction a, Absyn::direction b);
SCode::attributes propagateAttributes(const SCode::attributes& a, const SCode::attributes& b);
Absyn::innerOuter propagatePrefixInnerOuter(Absyn::innerOuter a, Absyn::innerOuter b);
SCode::prefixes propagatePrefixes(const SCode::prefixes& a, const SCode::prefixes& b);

// ---- traversal of equations and statements ------------------------------------------
// Structure walkers visit an equation or statement, then (pre-order, depth
// first) the ones nested in what the visitor returned. Expression walkers
// hand the expressions of one equation or statement to a visitor and do not
// descend. The extra value is threaded through every visitor call.

using EquationVisit = std::function<SCode::equation(const SCode::equation&)>;
using StatementVisit = std::function<SCode::statement(const SCode::statement&)>;
using ExpVisit = std::function<Absyn::exp(const Absyn::exp&)>;

namespace detail {
SCode::equation traverseEEquations(const SCode::equation& eq, const EquationVisit& visit);
SCode::statement traverseStatements(const SCode::statement& st, const StatementVisit& visit);
SCode::equation traverseEEquationExps(const SCode::equation& eq, const ExpVisit& visit);
SCode::statement traverseStatementExps(const SCode::statement& st, const ExpVisit& visit);
Absyn::componentRef traverseComponentRefExps(const Absyn::componentRef& cr, const ExpVisit& visit);
Absyn::subscript traverseSubscriptExps(const Absyn::subscript& s, const ExpVisit& visit);
}  // namespace detail

// visitor: (pair (equation, X)) -> pair (equation, X)
template <class X, class F>
std::pair<SCode::equation, X> traverseEEquations(const SCode::equation& eq, std::pair<F, X> arg) {
  X x = std::move(arg.second);
  SCode::equation r = detail::traverseEEquations(eq, [&](const SCode::equation& e) {
    auto out = arg.first(std::pair<SCode::equation, X>(e, std::move(x)));
    x = std::move(out.second);
    return out.first;
  });
  return {r, std::move(x)};
}

// visitor: (pair (statement, X)) -> pair (statement, X)
template <class X, class F>
std::pair<SCode::statement, X> traverseStatements(const SCode::statement& st, std::pair<F, X> arg) {
  X x = std::move(arg.second);
  SCode::statement r = detail::traverseStatements(st, [&](const SCode::statement& s) {
    auto out = arg.first(std::pair<SCode::statement, X>(s, std::move(x)));
    x = std::move(out.second);
    return out.first;
  });
  return {r, std::move(x)};
}

namespace detail {
template <class X, class F>
ExpVisit threadExp(F& f, X& x) {
  return [&f, &x](const Absyn::exp& e) {
    auto out = f(e, std::move(x));
    x = std::move(out.second);
    return out.first;
  };
}
}  // namespace detail

// expression visitor: (exp, X) -> pair (exp, X)
template <class X, class F>
std::pair<SCode::equation, X> traverseEEquationExps(const SCode::equation& eq, F f, X x) {
  SCode::equation r = detail::traverseEEquationExps(eq, detail::threadExp(f, x));
  return {r, std::move(x)};
}
template <class X, class F>
std::pair<SCode::statement, X> traverseStatementExps(const SCode::statement& st, F f, X x) {
  SCode::statement r = detail::traverseStatementExps(st, detail::threadExp(f, x));
  return {r, std::move(x)};
}
template <class X, class F>
std::pair<Absyn::componentRef, X> traverseComponentRefExps(const Absyn::componentRef& cr, F f, X x) {
  Absyn::componentRef r = detail::traverseComponentRefExps(cr, detail::threadExp(f, x));
  return {r, std::move(x)};
}
template <class X, class F>
std::pair<Absyn::subscript, X> traverseSubscriptExps(const Absyn::subscript& s, F f, X x) {
  Absyn::subscript r = detail::traverseSubscriptExps(s, detail::threadExp(f, x));
  return {r, std::move(x)};
}
template <class X, class F>
std::pair<std::pair<Absyn::exp, List<SCode::equation>>, X> traverseElseWhenExps(
    const std::pair<Absyn::exp, List<SCode::equation>>& branch, F f, X x) {
  auto out = f(branch.first, std::move(x));
  return {{out.first, branch.second}, std::move(out.second)};
}
template <class X, class F>
std::pair<std::pair<Absyn::exp, List<SCode::statement>>, X> traverseBranchExps(
    const std::pair<Absyn::exp, List<SCode::statement>>& branch, F f, X x) {
  auto out = f(branch.first, std::move(x));
  return {{out.first, branch.second}, std::move(out.second)};
}

// The statement as an algorithm item, without its comment.
Absyn::algorithmItem statementToAlgorithmItem(const SCode::statement& st);

// ---- iterator search and reinit detection ------------------------------------------

// (reference up to the part that holds the subscript, 1-based subscript position)
using IteratorUse = std::pair<Absyn::componentRef, std::int64_t>;

List<IteratorUse> findIteratorInStatements(const std::string& it, const List<SCode::statement>& sts);
List<IteratorUse> findIteratorInStatement(const std::string& it, const SCode::statement& st);
List<IteratorUse> findIteratorInElseIfBranch(const std::string& it,
                                             const List<std::pair<Absyn::exp, List<SCode::statement>>>& branches);
List<IteratorUse> findIteratorInEEquationLst(const std::string& it, const List<SCode::equation>& eqs);
List<IteratorUse> findIteratorInEEquationLstLst(const std::string& it, const List<List<SCode::equation>>& eqs);
List<IteratorUse> findIteratorInEEquation(const std::string& it, const SCode::equation& eq);
List<IteratorUse> findIteratorInElsewhen(const std::string& it,
                                         const List<std::pair<Absyn::exp, List<SCode::equation>>>& branches);

bool equationContainReinit(const SCode::equation& eq);
bool equationsContainReinit(const List<SCode::equation>& eqs);
bool algorithmContainReinit(const SCode::statement& st);
bool algorithmsContainReinit(const List<SCode::statement>& sts);

// The name under which an external function is built in, or no result.
std::optional<std::string> isBuiltinFunction(const element& cls, const List<std::string>& inVars,
                                             const List<std::string>& outVars);

}  // namespace sCode

// ---- iterator search in expressions ----------------------------------------------------

using sCode::IteratorUse;

List<IteratorUse> findIteratorInExp(const std::string& it, const Absyn::exp& e);
List<IteratorUse> findIteratorInExpLst(const std::string& it, const List<Absyn::exp>& es);
List<IteratorUse> findIteratorInExpLstLst(const std::string& it, const List<List<Absyn::exp>>& es);
List<IteratorUse> findIteratorInExpOpt(const std::string& it, const std::optional<Absyn::exp>& e);
List<IteratorUse> findIteratorInElseIfExpBranch(const std::string& it,
                                                const List<std::pair<Absyn::exp, Absyn::exp>>& branches);
List<IteratorUse> findIteratorInFunctionArgs(const std::string& it, const Absyn::functionArgs& args);
List<IteratorUse> findIteratorInNamedArgs(const std::string& it, const List<Absyn::namedArg>& args);
List<IteratorUse> findIteratorInCRef(const std::string& it, const Absyn::componentRef& cr);
List<std::int64_t> findIteratorInSubscripts(const std::string& it, const List<Absyn::subscript>& subs,
                                            std::int64_t start);
List<IteratorUse> combineCRefAndIntLst(const Absyn::componentRef& cr, const List<std::int64_t>& positions);
List<IteratorUse> qualifyCRefIntLst(const std::string& name, const List<Absyn::subscript>& subs,
                                    const List<IteratorUse>& uses);
// (shadowed, uses in the ranges before the iterator that shadows the name)
std::pair<bool, List<IteratorUse>> findIteratorInForIteratorsBounds2(const std::string& it,
                                                                     const Absyn::forIterators& iterators);

// The constraining-class path of a replaceable component rewritten by f:
// (X, path) -> pair (X, path). Every other element comes back unchanged.
template <class X, class F>
std::pair<X, sCode::element> modifyEveryPaths(F f, X x, const sCode::element& e) {
  const SCode::COMPONENT* c = e.get<SCode::COMPONENT>();
  if (!c) return {std::move(x), e};
  const SCode::REPLACEABLE* r = c->prefixes.replaceable.get<SCode::REPLACEABLE>();
  if (!r || !r->constrainClass) return {std::move(x), e};
  auto out = f(std::move(x), r->constrainClass->path);
  SCode::COMPONENT copy = *c;
  SCode::constrainClass cc = *r->constrainClass;
  cc.path = out.second;
  copy.prefixes.replaceable = SCode::REPLACEABLE{cc};
  return {std::move(out.first), sCode::element(std::move(copy))};
}

}  // namespace SCodeFuncs
