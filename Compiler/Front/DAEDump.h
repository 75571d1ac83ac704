#pragma once
// DAEDump: writes the flat DAE as flat Modelica text through the text
// templates: operators and small values, component references, subscripts,
// dimensions, clocks, expressions, types (short, long and declaration
// forms), statements and equations. Every writer extends a template text and
// returns it; the string forms run a writer on the empty text.
//
// Expressions nest without bound in generated models; the writers recurse
// along the nesting, so deep expressions are printed on the kernel's
// large-stack evaluation thread.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Front/DAE.h"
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

namespace expressionDump {
std::string dimensionString(const DAE::dimension& d);
}

}  // namespace DAEDump
