#pragma once
// DAEDump: writes the flat DAE as flat Modelica text through the text
// templates: operators and small values, component references, subscripts,
// dimensions, clocks, expressions, types (short, long and declaration
// forms), statements, equations, declarations, functions and whole flat
// models. Every writer extends a template text and returns it; the string
// forms run a writer on the empty text. Further plain-string printers give
// the texts of references and values in messages, the one-line expression
// text of the code generators and the debugging texts of bindings and
// modifications.
//
// Expressions nest without bound in generated models; the writers recurse
// along the nesting, so deep expressions are printed on the kernel's
// large-stack evaluation thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/DAE.h"
#include "Front/DAEUtilAvlTree.h"
#include "Template/Tpl.h"

namespace DAEDump {

using Tpl::text;

// ---- operators and small values ---------------------------------------------------
// The operator's constructor name between two blanks: " ADD ".
std::string dumpOperatorString(const DAE::operator_& op);
// The binary symbol; typed forms (array operators named in a comment) under
// the flag "typeinfo".
text dumpBinOp(const text& txt, const DAE::operator_& op);
text dumpUnaryOp(const text& txt, const DAE::operator_& op);
text dumpLogicalBinOp(const text& txt, const DAE::operator_& op);
text dumpLogicalUnaryOp(const text& txt, const DAE::operator_& op);
text dumpRelationOp(const text& txt, const DAE::operator_& op);
text dumpTernaryBinaryOp(const text& txt, DAE::ternary_binary op);
text dumpTernaryUnaryOp(const text& txt, DAE::ternary_unary op);
text dumpTernaryRelationOp(const text& txt, DAE::ternary_relation op);
std::string string_of_ternary_binary(DAE::ternary_binary op);
std::string string_of_ternary_unary(DAE::ternary_unary op);
std::string string_of_ternary_relation(DAE::ternary_relation op);
std::string printCodeTypeStr(DAE::codeType ct);
std::string constStrFriendly(DAE::const_ c);
std::string connectorTypeStr(SCode::connectorType ct);
text maybeLeftParen(const text& txt, bool b);
text maybeRightParen(const text& txt, bool b);
// The string followed by two blanks.
std::string indent(const std::string& s);

namespace expressionDumpTpl {
text dumpBinOpPlain(const text& txt, const DAE::operator_& op);
text dumpBinOpTyped(const text& txt, const DAE::operator_& op);
text dumpClassState(const text& txt, const ClassInf::state& st);
text dumpFuncArg(const text& txt, const DAE::funcArg& arg);
text dumpAsubMarker(const text& txt, bool b);
text dumpThreadedPrefix(const text& txt, bool b);
text dumpPatternMarker(const text& txt, bool b);
text dumpEnumIndexComment(const text& txt, bool b, std::int64_t index);
// True for the subscripted expressions that are written in parentheses.
bool parenthesizeSubExp(const DAE::exp& e);
// Queues the template error and writes its message.
text errorMsg(const text& txt, const std::string& message);

// References, subscripts, dimensions and clocks inside expressions.
text dumpCref(const text& txt, const DAE::componentRef& cr);
text dumpSubscripts(const text& txt, const DAE::subscripts& subs);
text dumpSubscript(const text& txt, const DAE::subscript& sub);
text dumpDimension(const text& txt, const DAE::dimension& d);
text dumpDimensions(const text& txt, const DAE::dimensions& ds);
text dumpClockKind(const text& txt, const DAE::clockKind& k);
// The short form of a type: Real, Bool, Real[2][3].
text dumpType(const text& txt, const DAE::type_& ty);
}  // namespace expressionDumpTpl

namespace dAEDumpTpl {
text dumpCommentStr(const text& txt, const std::optional<std::string>& s);
text dumpComment(const text& txt, const SCode::comment& c);
// The source's comments, each a blank and the quoted text, joined by " + ".
text dumpSource(const text& txt, const DAE::elementSource& source);
text errorMsg(const text& txt, const std::string& message);

// References of statements, equations and declarations ("$DER" alone is
// written as der(...)).
text dumpCref(const text& txt, const DAE::componentRef& cr);
text dumpSubscripts(const text& txt, const DAE::subscripts& subs);
text dumpSubscript(const text& txt, const DAE::subscript& sub);

// ---- statements -------------------------------------------------------------------
text dumpStatements(const text& txt, const List<DAE::statement>& stmts);
text dumpStatement(const text& txt, const DAE::statement& stmt);
text dumpAssignLhs(const text& txt, const DAE::exp& lhs);
text dumpElseIfStatements(const text& txt, const DAE::else_& e);
text dumpWhenStatement(const text& txt, const DAE::whenStmt& w);
text dumpAssert(const text& txt, const DAE::exp& cond, const DAE::exp& msg, const DAE::exp& level,
                const DAE::elementSource& source);
text dumpTerminate(const text& txt, const DAE::exp& msg, const DAE::elementSource& source);
text dumpNoRetCall(const text& txt, const DAE::exp& call, const DAE::elementSource& source);

// ---- equations --------------------------------------------------------------------
// Elements that are no equations (VAR, ALGORITHM, COMP, ...) write nothing.
text dumpEquationElement(const text& txt, const DAE::element& el);
text dumpEquation(const text& txt, const DAE::exp& lhs, const DAE::exp& rhs, const DAE::elementSource& source);
text dumpIfEquation(const text& txt, const List<DAE::exp>& conds, const List<List<DAE::element>>& branches,
                    const List<DAE::element>& elseBranch, const DAE::elementSource& source);
text dumpWhenEquation(const text& txt, const DAE::whenEquation& w);
text dumpFunctionAlgorithm(const text& txt, const std::string& label, const DAE::algorithm& alg);
}  // namespace dAEDumpTpl

text dumpAssertionLevelWarning(const text& txt, const DAE::exp& level);

// ---- expressions ------------------------------------------------------------------
text dumpExp(const text& txt, const DAE::exp& e);
// Fails when printing queued a template error.
std::string printExpStr(const DAE::exp& e);
text dumpExpList(const text& txt, const std::string& separator, const List<DAE::exp>& exps);
text dumpOperand(const text& txt, const DAE::exp& parent, bool isRightOperand, const DAE::exp& operand);
text dumpReductionIterator(const text& txt, const DAE::reductionIterator& it);
// The direct path: appends the one-line text of the expression (or of a
// declaration-side reference) and answers true, or answers false when only
// the templates can write it (out is then unspecified).
bool directExp(std::string& out, const DAE::exp& e);
bool directDeclCref(std::string& out, const DAE::componentRef& cr);

// ---- types --------------------------------------------------------------------------
// The element type and the dimensions, outermost first (through basic
// subtypes without equality constraint).
std::pair<DAE::type_, DAE::dimensions> flattenArrayType(const DAE::type_& ty);
DAE::dimensions getDimensions(const DAE::type_& ty);
DAE::type_ arrayElementType(const DAE::type_& ty);
// The long form: Real(start = 1.0), Real[3, 2], record bodies, signatures.
std::string types_unparseType(const DAE::type_& ty);
// The declaration form: records and subtypes by name, Real[2, 3].
std::string unparseType(const DAE::type_& ty);
std::string unparseParam(const DAE::funcArg& arg);
std::string unparseVar(const DAE::var& v);
std::string unparseVarAttr(const DAE::var& v);
std::string printDimensionsStr(const DAE::dimensions& ds);
// Empty for an empty source, else " origin: " and the paths joined by ", ".
std::string printTypeSourceStr(const DAE::typeSource& src);

namespace expressionDump {
std::string dimensionString(const DAE::dimension& d);
}

}  // namespace DAEDump

// ---- declarations and whole flat models ------------------------------------------------

namespace DAEDump {

namespace dAEDumpTpl {
text dumpVarVisibility(const text& txt, SCode::visibility v);
text dumpVarKind(const text& txt, Absyn::variability v);
text dumpVarDirection(const text& txt, const DAE::direction& d);
text dumpFinalPrefixOpt(const text& txt, const std::optional<DAE::variableAttributes>& a);
text dumpTypeDimensions(const text& txt, const DAE::dimensions& dims);
// "(quantity = ..., unit = ..., ...)", or nothing when no attribute is set.
text dumpVariableAttributes(const text& txt, const DAE::variableAttributes& a);
text dumpVariableAttributesOpt(const text& txt, const std::optional<DAE::variableAttributes>& a);
text dumpExpAttrOpt(const text& txt, const std::string& name, const std::optional<DAE::exp>& e);
text dumpDistribution(const text& txt, const DAE::distribution& d);
text dumpCommentOpt(const text& txt, const std::optional<SCode::comment>& c);
text dumpCompAnnotation(const text& txt, const std::optional<SCode::comment>& c);
text dumpClassAnnotation(const text& txt, const std::optional<SCode::comment>& c);

// The declaration type and, appended to attrs, the attribute list of a
// predefined type.
std::pair<text, text> dumpType(const text& txt, const text& attrs, const DAE::type_& ty);
text dumpDimension(const text& txt, const DAE::dimension& d);
text dumpDimensions(const text& txt, const DAE::dimensions& ds);
text dumpRecordVar(const text& txt, const DAE::var& v);

// One variable line; showDimensions adds the dimension list after the type.
text dumpVar(const text& txt, bool showDimensions, const DAE::element& el);
text dumpFunction(const text& txt, const DAE::function_& f);
}  // namespace dAEDumpTpl

std::optional<SCode::annotation> getAnnotationOpt(const std::optional<SCode::comment>& c);
std::string dumpDistributionStr(const DAE::distribution& d);
DAE::exp expOfExtArgConst(const DAE::extArgConst& k);

struct elementSections {
  List<DAE::element> vars;
  List<DAE::element> initialEquations;
  List<DAE::element> initialAlgorithms;
  List<DAE::element> equations;
  List<DAE::element> algorithms;
  List<DAE::element> externalObjects;
};
struct sectionedClass {
  std::string name;
  elementSections sections;
  std::optional<SCode::comment> comment;
};
struct visibleFunctions {
  List<DAE::function_> functions;
};

elementSections splitElements(const List<DAE::element>& elements);
// Fails (message 15104) for an element that is no component.
sectionedClass dumpDAEList(const DAE::element& el);
std::string functionNameStr(const DAE::function_& f);
int funcGreaterThan(const DAE::function_& a, const DAE::function_& b);
bool isVisibleFunction(bool disableRecordConstructorOutput, bool inlineFunctions, const DAE::function_& f);
// The functions to print: taken in descending key order, filtered, stably
// sorted by name. The argument lists the functions in ascending key order.
visibleFunctions dumpFunctionListAlt(const List<DAE::function_>& functionsByKey);
// The same selection over a function tree, taken in the tree's list order;
// fails (message 15104) on an entry without a function.
visibleFunctions dumpFunctionList(const DAEUtilAvlTree::tree& t);
// The whole flat model as flat Modelica text: functions, then one class per
// component.
std::string dumpDAEStr(const DAE::dAElist& dae, const List<DAE::function_>& functionsByKey);

}  // namespace DAEDump

// ---- references and values as plain strings ----------------------------------------------

namespace DAEDump {
// The common text of a flat variable: a[1].b, x[1,:], i/* iter index 2*/.
std::string printComponentRefStr(const DAE::componentRef& cr);
void printComponentRefStrBuf(std::string& buf, const DAE::componentRef& cr);
std::string printComponentRef2Str(const std::string& ident, const DAE::subscripts& subs);
void printComponentRef2StrBuf(std::string& buf, const std::string& ident, const DAE::subscripts& subs);
void subscriptPrinter(std::string& buf, const DAE::subscripts& subs);
std::string printComponentRefListStr(const List<DAE::componentRef>& crs);
// The numbers and strings of the values, each followed by a blank; nested
// arrays and tuples flattened. Fails for any other kind of value.
std::string unparseValueNumbers(const List<Values::value>& vals);
namespace expressionDump {
std::string printSubscriptStr(const DAE::subscript& s);
}
}  // namespace DAEDump

// ---- the one-line expression text of the code generators and debug output ------------------

namespace DAEDump::expressionDump {

// A printer of component references with its extra argument.
using crefPrinter = std::function<std::string(const DAE::componentRef&)>;
using callPrinter = std::function<std::string(const DAE::exp&, const std::optional<crefPrinter>&)>;

std::string binopSymbol(const DAE::operator_& op);
std::string binopSymbol1(const DAE::operator_& op);
std::string binopSymbol2(const DAE::operator_& op);
std::string unaryopSymbol(const DAE::operator_& op);
std::string lbinopSymbol(const DAE::operator_& op);
std::string lunaryopSymbol(const DAE::operator_& op);
std::string relopSymbol(const DAE::operator_& op);
std::int64_t expPriority(const DAE::exp& e);
std::string parenthesize_inner(bool ordinaryEquality, const std::string& text, std::int64_t child, std::int64_t parent,
                               bool isRightOperand);

std::string printExp2Str(const DAE::exp& e, const std::optional<crefPrinter>& crefs = std::nullopt,
                         const std::optional<callPrinter>& calls = std::nullopt);
std::string printRowStr(const List<DAE::exp>& row);
std::string printExpTypeStr(const DAE::exp& e);
std::string reductionIteratorStr(const DAE::reductionIterator& it);
void printExp(std::string& buf, const DAE::exp& e);
void printSubscript(std::string& buf, const DAE::subscript& s);
// The index of an integer or enumeration-literal subscript; fails otherwise.
std::string subscriptString(const DAE::subscript& s);
std::string dimensionsString(const DAE::dimensions& ds);
std::string printExpStrEnumLit(const DAE::exp& e);
std::string printExpListStr(const List<DAE::exp>& es);

}  // namespace DAEDump::expressionDump

// ---- bindings, values and modifications as debugging text --------------------------------

namespace DAEDump {
std::string printBindingStr(const DAE::binding& b);
std::string printBindingSourceStr(DAE::bindingSource s);
std::string printConstStr(DAE::const_ c);
// Each value as its description line(s) and its numbers; fails (message
// 15104) for a value that has no description.
std::string unparseValues(const List<Values::value>& vals);
std::string f(const Values::value& v);
std::string unparseDescription(const List<Values::value>& vals);
std::string unparseArrayDescription(const List<Values::value>& elements);
std::string unparsePrimType(const List<Values::value>& elements);
std::int64_t unparseNumDims(const List<Values::value>& elements);
std::string unparseDimSizes(const List<Values::value>& elements);
std::string printModStr(const DAE::mod_& m);
std::string printSubModStr(const DAE::subMod& m);
std::string printRedeclareContent(const std::pair<SCode::element, DAE::mod_>& r);
}  // namespace DAEDump
