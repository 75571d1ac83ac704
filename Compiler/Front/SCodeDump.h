#pragma once
// SCodeDump: writes simplified code back as Modelica source text.
//
// The templates (namespace sCodeDumpTpl) extend a template text and return
// it; the entry points run one template on the empty text and return the
// rendered string, failing when a template reported an error meanwhile. The
// short forms build small texts (prefix words, restriction names, one-line
// element summaries) directly.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/SCode.h"
#include "Template/Tpl.h"

namespace SCodeDump {

// What the element lists and class bodies leave out.
struct printOptions {
  bool omitAlgorithmSections = false;
  bool omitProtectedImports = false;
  bool omitProtectedClasses = false;
  bool omitProtectedComponents = false;
  // Carried along with the options; no printer reads them.
  bool extra1 = true;
  bool extra2 = true;
};

inline const printOptions defaultPrintOptions{};

// true when an element list under these options prints the element.
bool filterElement(const printOptions& options, const SCode::element& e);

// ---- entry points -----------------------------------------------------------------

std::string equationStr(const printOptions& options, const SCode::equation& eq);
std::string statementStr(const SCode::statement& stmt, const printOptions& options = defaultPrintOptions);
std::string classDefStr(const SCode::classDef& cd, const printOptions& options = defaultPrintOptions);
std::string printModStr(const SCode::mod_& mod, const printOptions& options = defaultPrintOptions);
std::string printAnnotationStr(const SCode::comment& cmt, const printOptions& options = defaultPrintOptions);
std::string printCommentAndAnnotationStr(const SCode::comment& cmt, const printOptions& options = defaultPrintOptions);
std::string printCommentStr(const SCode::comment& cmt);
std::string programStr(const SCode::program& prog, const printOptions& options = defaultPrintOptions);
std::string dumpElements(const List<SCode::element>& elements);
std::string dumpAlgorithmSection(const SCode::algorithmSection& stmts);
std::string unparseElementStr(const printOptions& options, const SCode::element& e);
// The keyword as the class printer writes it ("IntegerType", "function").
std::string restrictionStringPP(const SCode::restriction& r);

// ---- short forms --------------------------------------------------------------------

// The restriction in words ("pure function", "Integer", "record constructor").
std::string restrString(const SCode::restriction& r);
std::string partialStr(SCode::partial p);
std::string finalStr(SCode::final f);
std::string redeclareStr(SCode::redeclare r);
std::string eachStr(SCode::each e);
std::string encapsulatedStr(SCode::encapsulated e);
std::string visibilityStr(SCode::visibility v);
std::string replaceablePrefixStr(const SCode::replaceable& r);
std::string printInitialStr(SCode::initial i);
std::string innerouterString(Absyn::innerOuter io);
std::string unparseVariability(Absyn::variability v);
std::string variabilityString(Absyn::variability v);
std::string connectorTypeStr(SCode::connectorType c);
std::string printEnumStr(const SCode::enum_& e);
std::string prefixesStr(const SCode::prefixes& p);
// (prefix word, constraining class text "A.B(mod)")
std::pair<std::string, std::string> replaceableStr(const SCode::replaceable& r);
std::string replaceableConstrainClassStr(const SCode::replaceable& r);
// A one-line summary of an element ("extends A;", "replaceable partial class C;").
std::string shortElementStr(const SCode::element& e);

// ---- templates ------------------------------------------------------------------------

namespace sCodeDumpTpl {

using Tpl::text;
// A template that takes its value first and writes afterwards.
using writer = std::function<text(const text&)>;

// Classes, prefixes, components.
text dumpClass(const printOptions& options, const std::string& eachText, const SCode::element& e, const text& txt);
text dumpClassHeader(const text& txt, const SCode::classDef& cd, const std::string& name, const std::string& cmtStr,
                     const printOptions& options = defaultPrintOptions);
text dumpClassDef(const printOptions& options, const SCode::classDef& cd, const text& txt);
text dumpClassFooter(const text& txt, const SCode::classDef& cd, const std::string& bodyStr, const std::string& name,
                     const std::string& cmtStr, const std::string& annStr, const std::string& ccStr);
writer dumpRestriction(const SCode::restriction& r);
writer dumpFunctionRestriction(const SCode::functionRestriction& fr);
text dumpPrefixes(const text& txt, const SCode::prefixes& p, const std::string& eachText);
text dumpEncapsulated(const text& txt, SCode::encapsulated e);
text dumpPartial(const text& txt, SCode::partial p);
text dumpRedeclare(const text& txt, SCode::redeclare r);
text dumpReplaceable(const text& txt, const SCode::replaceable& r);
text dumpEach(const text& txt, SCode::each e);
text dumpFinal(const text& txt, SCode::final f);
text dumpInnerOuter(const text& txt, Absyn::innerOuter io);
text dumpComponent(const printOptions& options, const std::string& eachText, const SCode::element& e, const text& txt);
text dumpAttributes(const text& txt, const SCode::attributes& a);
text dumpAttributeDim(const text& txt, const SCode::attributes& a);
text dumpVariability(const text& txt, Absyn::variability v);
text dumpDirection(const text& txt, Absyn::direction d);
text dumpConnectorType(const text& txt, SCode::connectorType c);
text dumpImport(const SCode::element& e, const text& txt);
text dumpDefineUnit(const SCode::element& e, const text& txt);
// Reports a template error and writes its message.
writer errorMsg(const std::string& message);

// Equations and statements.
text dumpEquation(const printOptions& options, const SCode::equation& eq, const text& txt);
text dumpEquations(const text& txt, const List<SCode::equation>& eqs, const std::string& keyword,
                   const printOptions& options);
text dumpIfEEquation(const text& txt, const SCode::equation& eq, const printOptions& options);
text dumpElseIfEEquation(const text& txt, const List<Absyn::exp>& conditions,
                         const List<List<SCode::equation>>& branches, const printOptions& options);
text dumpForEEquation(const text& txt, const SCode::equation& eq, const printOptions& options);
text dumpWhenEEquation(const text& txt, const SCode::equation& eq, const printOptions& options);
text dumpStatement(const printOptions& options, const SCode::statement& stmt, const text& txt);
writer dumpStatements(const printOptions& options, const List<SCode::statement>& stmts);
text dumpIfStatement(const text& txt, const SCode::statement& stmt, const printOptions& options);
text dumpElseIfStatements(const text& txt, const List<std::pair<Absyn::exp, List<SCode::statement>>>& branches,
                          const printOptions& options);
text dumpForStatement(const text& txt, const SCode::statement& stmt, const printOptions& options);
text dumpWhileStatement(const text& txt, const SCode::statement& stmt, const printOptions& options);
text dumpWhenStatement(const text& txt, const SCode::statement& stmt, const printOptions& options);

// Elements, modifications, external declarations.
writer dumpElement(const printOptions& options, const std::string& eachText, const SCode::element& e);
text dumpElements(const text& txt, const List<SCode::element>& elements, bool indent, const printOptions& options);
text dumpElements2(const text& txt, const List<SCode::element>& elements, const std::string& prevSpacing, bool indent,
                   bool first, bool isPublic, const printOptions& options);
text dumpEnumLiteral(const text& txt, const SCode::enum_& lit, const printOptions& options);
text dumpEnumLiterals(const text& txt, const List<SCode::enum_>& lits, const printOptions& options);
text dumpExtends(const printOptions& options, const SCode::element& e, const text& txt);
text dumpModifier(const printOptions& options, const SCode::mod_& mod, const text& txt);
text dumpSubModifier(const text& txt, const SCode::subMod& sub, const printOptions& options);
text dumpRedeclModifier(const printOptions& options, const SCode::redeclareMod& redecl, const text& txt);
text dumpReplaceableConstrainClass(const text& txt, const SCode::prefixes& p, const printOptions& options);
text dumpExternalDecl(const text& txt, const SCode::externalDecl& ext, const printOptions& options);
text dumpExternalDeclOpt(const text& txt, const std::optional<SCode::externalDecl>& ext, const printOptions& options);

// Comments, annotations, algorithm sections, layout.
text dumpCommentStr(const std::optional<std::string>& cmt, const text& txt);
text dumpClassComment(const text& txt, const SCode::comment& cmt);
text dumpComment(const printOptions& options, const SCode::comment& cmt, const text& txt);
text dumpModifierPrefix(const SCode::mod_& mod, const text& txt);
text dumpModifierBinding(const text& txt, const std::optional<Absyn::exp>& binding);
text dumpAnnotation(const printOptions& options, const SCode::annotation& ann, const text& txt);
text dumpAnnotationOpt(const printOptions& options, const std::optional<SCode::annotation>& ann, const text& txt);
text dumpClassAnnotation(const text& txt, const SCode::comment& cmt, const printOptions& options);
text dumpAnnotationModifier(const printOptions& options, const SCode::mod_& mod, const text& txt);
text dumpAnnotationSubModifier(const text& txt, const SCode::subMod& sub, const printOptions& options);
// " annotation(...);" after a text, or nothing when the annotation prints nothing.
text dumpAnnotationElement(const text& txt, const SCode::annotation& ann, const printOptions& options);
text dumpAlgorithmSections(const text& txt, const List<SCode::algorithmSection>& algs, const std::string& keyword,
                           const printOptions& options);
writer dumpAlgorithmSection(const printOptions& options, const SCode::algorithmSection& stmts);
text dumpClassDefSpacing(const text& txt, const SCode::classDef& cd);
text dumpElementSpacing(const text& txt, const SCode::element& e);
text dumpPreElementSpacing(const text& txt, const std::string& spacing, const std::string& prevSpacing);
text dumpElementVisibility(const text& txt, const SCode::element& e, bool isPublic);
text dumpSectionVisibility(const text& txt, SCode::visibility v, bool isPublic);
text dumpVisibility(SCode::visibility v, const text& txt);
text dumpProgram(const printOptions& options, const SCode::program& prog, const text& txt);

}  // namespace sCodeDumpTpl

}  // namespace SCodeDump
