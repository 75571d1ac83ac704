#pragma once
// AbsynDumpTpl: writes abstract syntax back as Modelica source text, built on
// the text-template run time. Every writer extends a template text and
// returns it; the text becomes a string once, when it is rendered.

#include <functional>
#include <optional>
#include <string>

#include "Front/Absyn.h"
#include "Template/Tpl.h"

namespace AbsynDumpTpl {

using Tpl::text;

// Runs a writer on the empty text and renders it; fails as a template run
// does when the error queue grew meanwhile.
template <class F>
std::string tplString(F&& writer);
std::string renderChecked(const std::function<text(const text&)>& writer);

// ---- programs, classes, class parts ---------------------------------------------
text dump(const text& txt, const Absyn::program& p);
text dumpWithin(const text& txt, const Absyn::within& w);
text dumpClass(const text& txt, const Absyn::class_& c);
text dumpClassElement(const text& txt, const Absyn::class_& c, const std::string& finalStr,
                      const std::string& redeclareStr, const std::string& replaceableStr,
                      const std::string& innerOuterStr);
text dumpClassPrefixes(const text& txt, const Absyn::class_& c, const std::string& redeclareStr,
                       const std::string& replaceableStr, const std::string& innerOuterStr);
text dumpRestriction(const text& txt, const Absyn::restriction& r);
text dumpFunctionWithRestriction(const text& txt, const Absyn::functionRestriction& r);
text dumpFunctionRestriction(const text& txt, const Absyn::functionRestriction& r);
text dumpClassDef(const text& txt, const Absyn::classDef& d, const std::string& name);
text dumpClassPart(const text& txt, std::int64_t index, const Absyn::classPart& part);
text dumpElementItems(const text& txt, const List<Absyn::elementItem>& items, const std::string& prevSpacing,
                      bool first);
text dumpElementItem(const text& txt, const Absyn::elementItem& item);
text dumpElementItemSpacing(const text& txt, const Absyn::elementItem& item);
text dumpExternalCall(const text& txt, const Absyn::externalDecl& d, const std::optional<Absyn::annotation>& ann);
text dumpExternalLanguage(const text& txt, const std::optional<std::string>& lang);
text dumpExternalCallArguments(const text& txt, const List<Absyn::exp>& args,
                               const std::optional<Absyn::ident>& funcName);
text dumpEnumDef(const text& txt, const Absyn::enumDef& d);
text dumpEnumLiteral(const text& txt, const Absyn::enumLiteral& l);
text dumpTypeVarsMaybe(const text& txt, const List<std::string>& typeVars);
text dumpStringCommentOption(const text& txt, const std::optional<std::string>& cmt);
text spaceString(const text& txt, const text& finished);
text dumpInfo(const text& txt, const Absyn::info& info);
text dumpReadOnly(const text& txt, bool readOnly);
text dumpPathNoQual(const text& txt, const Absyn::path& p);

// ---- elements, modifications, comments, annotations ----------------------------
text dumpElement(const text& txt, const Absyn::element& e);
text dumpElementSpec(const text& txt, const Absyn::elementSpec& spec, const std::string& finalStr,
                     const std::string& redeclareStr, const std::string& replaceableStr,
                     const std::string& innerOuterStr);
text dumpElementAttr(const text& txt, const Absyn::elementAttributes& attr);
text dumpComponentItem(const text& txt, const Absyn::componentItem& item);
text dumpComponent(const text& txt, const Absyn::component& c);
text dumpComponentCondition(const text& txt, const std::optional<Absyn::exp>& cond);
text dumpImport(const text& txt, const Absyn::import& imp);
text dumpGroupImport(const text& txt, const Absyn::groupImport& g);
text dumpModification(const text& txt, const Absyn::modification& m);
text dumpModificationOpt(const text& txt, const std::optional<Absyn::modification>& m);
text dumpEqMod(const text& txt, const Absyn::eqMod& m);
text dumpElementArg(const text& txt, const Absyn::elementArg& arg);
text dumpElementArgsAlways(const text& txt, const List<Absyn::elementArg>& args);
text dumpElementArgsMaybe(const text& txt, const List<Absyn::elementArg>& args);
text dumpConstrainClass(const text& txt, const Absyn::constrainClass& cc);
text dumpConstrainClassOpt(const text& txt, const std::optional<Absyn::constrainClass>& cc);
text dumpComment(const text& txt, const Absyn::comment& c);
text dumpCommentOpt(const text& txt, const std::optional<Absyn::comment>& c);
text dumpAnnotation(const text& txt, const Absyn::annotation& a);
text dumpAnnotationOpt(const text& txt, const std::optional<Absyn::annotation>& a);
text dumpNameArgs(const text& txt, const List<Absyn::namedArg>& args);
text dumpParenthesizedMaybe(const text& txt, const text& finished);
text dumpInnerOuter(const text& txt, Absyn::innerOuter io);
text dumpVariability(const text& txt, Absyn::variability v);
text dumpDirection(const text& txt, Absyn::direction d);
text dumpEach(const text& txt, Absyn::each e);
text dumpFinal(const text& txt, bool final);
text dumpFlowPrefix(const text& txt, bool flow);
text dumpStreamPrefix(const text& txt, bool stream);
text dumpRedeclare(const text& txt, Absyn::redeclare r);
text dumpReplaceable(const text& txt, Absyn::redeclare r);
text dumpRedeclareOpt(const text& txt, const std::optional<Absyn::redeclare>& r);
text dumpReplaceableOpt(const text& txt, const std::optional<Absyn::redeclare>& r);
text dumpIdentOpt(const text& txt, const std::optional<Absyn::ident>& id);

// ---- equations and statements ---------------------------------------------------
text dumpEquation(const text& txt, const Absyn::equation& eq);
text dumpEquationItem(const text& txt, const Absyn::equationItem& item);
text dumpEquationItems(const text& txt, const List<Absyn::equationItem>& items);
text dumpEquationBranch(const text& txt, const std::string& keyword,
                        const std::pair<Absyn::exp, List<Absyn::equationItem>>& branch);
text dumpAlgorithm(const text& txt, const Absyn::algorithm& alg);
text dumpAlgorithmItem(const text& txt, const Absyn::algorithmItem& item);
text dumpAlgorithmItems(const text& txt, const List<Absyn::algorithmItem>& items);
text dumpAlgorithmBranch(const text& txt, const std::string& keyword, const std::string& closing,
                         const std::pair<Absyn::exp, List<Absyn::algorithmItem>>& branch);
text dumpElseBranchMaybe(const text& txt, const text& finished);
text dumpLhsExp(const text& txt, const Absyn::exp& e);

// ---- expressions, names, types --------------------------------------------------
enum class Side { Left };  // associativity of an operator or expression
text dumpExp(const text& txt, const Absyn::exp& e);
text dumpOperator(const text& txt, Absyn::operator_ op);
text dumpOperand(const text& txt, const Absyn::exp& parent, const Absyn::exp& operand, bool isRight);
bool shouldParenthesize(const Absyn::exp& parent, bool isRight, const Absyn::exp& operand);
int operatorPriority(Absyn::operator_ op);
int expPriority(const Absyn::exp& e);
std::optional<Side> operatorAssociativity(Absyn::operator_ op);
std::optional<Side> expAssociativity(const Absyn::exp& e);
text dumpIfExp(const text& txt, const Absyn::exp& e);
text dumpElseIfBranches(const text& txt, const List<std::pair<Absyn::exp, Absyn::exp>>& branches);
text dumpElseIfBranch(const text& txt, const std::pair<Absyn::exp, Absyn::exp>& branch);
text dumpCodeNode(const text& txt, const Absyn::codeNode& code);
text dumpCref(const text& txt, const Absyn::componentRef& cr);
text dumpSubscripts(const text& txt, const List<Absyn::subscript>& subs);
text dumpSubscript(const text& txt, const Absyn::subscript& s);
text dumpFunctionArgs(const text& txt, const Absyn::functionArgs& args);
text dumpNamedArg(const text& txt, const Absyn::namedArg& arg);
text dumpForIterator(const text& txt, const Absyn::forIterator& it);
text dumpForIterators(const text& txt, const Absyn::forIterators& its);
text dumpForIteratorGuard(const text& txt, const std::optional<Absyn::exp>& guard);
text dumpForIteratorRange(const text& txt, const std::optional<Absyn::exp>& range);
text dumpReductionIteratorType(const text& txt, Absyn::reductionIterType t);
text dumpExps(const text& txt, const List<Absyn::exp>& exps, const std::string& separator);
text dumpPath(const text& txt, const Absyn::path& p);
text dumpTypeSpec(const text& txt, const Absyn::typeSpec& ts);
text dumpArrayDimOpt(const text& txt, const std::optional<Absyn::arrayDim>& dims);
text dumpElementAttrDim(const text& txt, const Absyn::elementAttributes& attr);

// ---- the same texts written straight into a string ------------------------------
// Each gives, byte for byte, what tplString over the writer of the same name
// gives, laying the text out while it is written into one growing string
// instead of building the template text first.
namespace Direct {
// Room for expectedSize bytes is made at once (for instance the size of the
// text the program was read from): a large text then grows without copies.
std::string dump(const Absyn::program& p, std::size_t expectedSize = 0);
std::string dumpClass(const Absyn::class_& c);
std::string dumpWithin(const Absyn::within& w);
std::string dumpRestriction(const Absyn::restriction& r);
std::string dumpElementItem(const Absyn::elementItem& item);
std::string dumpElementArg(const Absyn::elementArg& arg);
std::string dumpModification(const Absyn::modification& m);
std::string dumpAnnotation(const Absyn::annotation& a);
std::string dumpComment(const Absyn::comment& c);
std::string dumpEquation(const Absyn::equation& eq);
std::string dumpEquationItem(const Absyn::equationItem& item);
std::string dumpAlgorithmItem(const Absyn::algorithmItem& item);
std::string dumpTypeSpec(const Absyn::typeSpec& ts);
std::string dumpCodeNode(const Absyn::codeNode& code);
std::string dumpExp(const Absyn::exp& e);
std::string dumpOperator(Absyn::operator_ op);
}  // namespace Direct

template <class F>
std::string tplString(F&& writer) {
  return renderChecked(std::function<text(const text&)>(std::forward<F>(writer)));
}

}  // namespace AbsynDumpTpl
