#pragma once
// SCodeUtil: translation of the abstract syntax of a loaded program into
// simplified code (classes, elements, modifications, comments, equations and
// algorithms), and the rewriting of simplified modifications for
// instantiation.
//
// The translation raises rather than yields no result: the standard failure
// (KernelFailure with a "File: ..., Function: ..." text) or a kernel message
// (Error::ErrorMessageInfo). A raise ends the translation of the whole
// program. The only state it writes is the instantiation cache (replaced by
// an empty one at each entry) and three program facts of the settings
// (hasStreamConnectors, hasInnerOuterDefinitions, hasExpandableConnectors).

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Front/SCode.h"
#include "Util/List.h"

namespace SCodeUtil {

// ---- programs and classes ---------------------------------------------------------

// With reparse, a class whose position is marked dirty (unsaved edits) is
// printed and parsed again before it is translated.
SCode::program translateAbsyn2SCode(const Absyn::program& program);
SCode::program translateAbsyn2SCode(bool reparse, const Absyn::program& program);
SCode::program translateAbsyn2SCode_inner(bool reparse, const Absyn::program& program);
// The list with the translated class in front.
List<SCode::element> translate2(bool reparse, const List<SCode::element>& acc, const Absyn::class_& c);
SCode::element translateClass2(bool reparse, const Absyn::class_& c);
SCode::element translateClass(bool reparse, const Absyn::class_& c);

// Installs an empty instantiation cache of 257 buckets. The cache belongs to
// instantiation, which registers how an empty one is installed.
void initInstHashTable();
void setInstHashTableInitializer(std::function<void(int size)> init);

Absyn::class_ reparseClass(const Absyn::class_& c);
SCode::restriction translateRestriction(const Absyn::class_& c, const Absyn::restriction& r);
bool translatePurity(Absyn::functionPurity purity);
bool containsExternalFuncDecl(const Absyn::class_& c);
std::pair<SCode::classDef, SCode::comment> translateClassdef(bool reparse, const Absyn::classDef& body,
                                                             const Absyn::info& info);
List<SCode::element> translateClassdefElements(bool reparse, const List<Absyn::classPart>& parts);
std::optional<SCode::externalDecl> translateClassdefExternaldecls(const List<Absyn::classPart>& parts);
std::optional<SCode::externalDecl> translateAlternativeExternalAnnotation(const std::optional<SCode::externalDecl>& ext,
                                                                          const SCode::comment& cmt);
std::pair<SCode::classDef, SCode::comment> translateOperatorDef(bool reparse, const Absyn::classDef& body,
                                                                const Absyn::info& info);
std::optional<Absyn::path> getOperatorQualName(const std::string& operatorName, const SCode::element& e);
std::optional<List<Absyn::path>> getListofQualOperatorFuncsfromOperator(const SCode::element& e);

// ---- elements ------------------------------------------------------------------------

List<SCode::element> translateElement(bool reparse, const Absyn::element& e, SCode::visibility vis);
List<SCode::element> translateElementspec(bool reparse, const std::optional<Absyn::constrainClass>& cc,
                                          bool finalPrefix, Absyn::innerOuter io,
                                          const std::optional<Absyn::redeclare>& redecl, SCode::visibility vis,
                                          const Absyn::elementSpec& spec, const Absyn::info& info);
// The attributes with the given leading dimensions before the clause's own.
SCode::attributes translateAttributes(const Absyn::elementAttributes& attr, const Absyn::arrayDim& dims);
SCode::connectorType translateConnectorType(bool flowPrefix, bool streamPrefix);
Absyn::variability translateVariability(Absyn::variability v);
// (replaceable, redeclare)
std::pair<bool, bool> translateRedeclarekeywords(const std::optional<Absyn::redeclare>& r);
std::optional<SCode::constrainClass> translateConstrainClass(const std::optional<Absyn::constrainClass>& cc);
List<SCode::element> translateImports(const Absyn::import& imp, SCode::visibility vis, const Absyn::info& info);
SCode::element translateGroupImport(const Absyn::path& prefix, SCode::visibility vis, const Absyn::info& info,
                                    const Absyn::groupImport& group);
std::optional<std::string> translateDefineunitParam(const List<Absyn::namedArg>& args, const std::string& name);
std::optional<double> translateDefineunitParam2(const List<Absyn::namedArg>& args, const std::string& name);
// The position a file-information annotation in the comment names, else the default.
Absyn::info getInfoAnnotationOrDefault(const SCode::comment& cmt, const Absyn::info& dflt);
Absyn::info getInfoAnnotationOrDefault2(const List<SCode::subMod>& submods, const Absyn::info& dflt);
void setHasInnerOuterDefinitionsHandler(Absyn::innerOuter io);
void setHasStreamConnectorsHandler(bool streamPrefix);
SCode::element makeTypeVarElement(const std::string& name, const Absyn::info& info);
List<SCode::enum_> translateEnumlist(const List<Absyn::enumLiteral>& literals);
std::optional<List<SCode::element>> makeEnumComponents(const List<SCode::enum_>& literals, const Absyn::info& info);
std::optional<SCode::element> expandEnumeration(const std::string& name, const List<SCode::enum_>& literals,
                                                const SCode::comment& cmt, const Absyn::info& info);
std::optional<SCode::element> expandEnumerationClass(const SCode::element& e);

// ---- equations and algorithms ----------------------------------------------------------

// Equation sections are joined last section first; algorithm sections keep
// their order, one entry each.
List<SCode::equation> translateClassdefEquations(const List<Absyn::classPart>& parts);
List<SCode::equation> translateClassdefInitialequations(const List<Absyn::classPart>& parts);
List<SCode::algorithmSection> translateClassdefAlgorithms(const List<Absyn::classPart>& parts);
List<SCode::algorithmSection> translateClassdefInitialalgorithms(const List<Absyn::classPart>& parts);
List<SCode::equation> translateEquations(const List<Absyn::equationItem>& items, bool initial);
List<SCode::equation> translateEEquations(const List<Absyn::equationItem>& items, bool initial);
SCode::equation translateEquation(const Absyn::equation& eq, const SCode::comment& cmt, const Absyn::info& info,
                                  bool initial);
List<std::pair<Absyn::exp, List<SCode::equation>>> translateElseWhen(
    const List<std::pair<Absyn::exp, List<Absyn::equationItem>>>& branches, bool initial);
bool isReinitAssertOrTerminate(const Absyn::componentRef& name);
List<SCode::statement> translateClassdefAlgorithmitems(const List<Absyn::algorithmItem>& items);
SCode::statement translateClassdefAlgorithmItem(const Absyn::algorithm& alg, const SCode::comment& cmt,
                                                const Absyn::info& info);
List<std::pair<Absyn::exp, List<SCode::statement>>> translateBranches(
    const List<std::pair<Absyn::exp, List<Absyn::algorithmItem>>>& branches);
List<SCode::element> translateEitemlist(bool reparse, const List<Absyn::elementItem>& items, SCode::visibility vis);
// .AssertionLevel.error: the level of an assert that gives none.
const Absyn::exp& assertionLevelError();

// ---- modifications and comments --------------------------------------------------------

SCode::mod_ translateMod(const std::optional<Absyn::modification>& m, SCode::final finalPrefix, SCode::each eachPrefix,
                         const Absyn::info& info);
List<SCode::subMod> translateArgs(const List<Absyn::elementArg>& args);
List<SCode::subMod> translateArgs_tail(const List<Absyn::elementArg>& args, const List<SCode::subMod>& acc);
SCode::subMod translateSub(const Absyn::path& p, const SCode::mod_& m, const Absyn::info& info);
SCode::each translateEach(Absyn::each e);
SCode::annotation translateAnnotation(const Absyn::annotation& ann);
SCode::comment translateComment(const std::optional<Absyn::comment>& c);
// The annotation clause and description string of a class body.
SCode::comment translateCommentList(const std::optional<Absyn::annotation>& ann,
                                    const std::optional<std::string>& description);
std::pair<SCode::comment, Absyn::info> translateCommentWithLineInfoChanges(const std::optional<Absyn::comment>& c,
                                                                           const Absyn::info& info);
// MOD with MOD: the outer prefixes, outer then inner sub-modifications, the
// outer binding or else the inner one; REDECL with NOMOD: the outer one.
// Raises for every other pair.
SCode::mod_ mergeSCodeMods(const SCode::mod_& outer, const SCode::mod_& inner);
std::optional<SCode::annotation> mergeSCodeOptAnn(const std::optional<SCode::annotation>& outer,
                                                  const std::optional<SCode::annotation>& inner);

// ---- modification rewriting for instantiation -------------------------------------------

// The binding when it mentions no component reference (nor function name).
std::optional<Absyn::exp> constantBindingOrNone(const std::optional<Absyn::exp>& binding);
// Removes the bindings that are not constant (every binding with removeAll);
// names, nesting, prefixes, positions and redeclarations stay.
SCode::mod_ removeNonConstantBindingsKeepRedeclares(const SCode::mod_& m, bool removeAll);
List<SCode::subMod> removeNonConstantBindingsKeepRedeclaresFromSubMod(const List<SCode::subMod>& subs, bool removeAll);
std::optional<Absyn::exp> removeReferenceInBinding(const std::optional<Absyn::exp>& binding,
                                                   const Absyn::componentRef& cr);
// Removes, at every depth, the bindings that refer to the component itself.
SCode::mod_ removeSelfReferenceFromMod(const SCode::mod_& m, const Absyn::componentRef& self);
List<SCode::subMod> removeSelfReferenceFromSubMod(const List<SCode::subMod>& subs, const Absyn::componentRef& self);
// The classes (not class-extends) and components declared redeclare in a class body.
List<SCode::element> getRedeclareAsElements(const List<SCode::element>& elements);
List<SCode::subMod> makeElementsIntoSubMods(SCode::final finalPrefix, SCode::each eachPrefix,
                                            const List<SCode::element>& elements);
// Every extends clause gets the redeclarations ahead of its own modification.
List<SCode::element> addRedeclareAsElementsToExtends(const List<SCode::element>& elements,
                                                     const List<SCode::element>& redeclared);
Absyn::info elementInfo(const SCode::element& e);

}  // namespace SCodeUtil
