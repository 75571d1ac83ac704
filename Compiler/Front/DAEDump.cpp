#include "Front/DAEDump.h"
#include "Util/Numbers.h"
#include "Front/DAEDumpTplSupport.h"

#include <charconv>

#include "Front/ClassInfUtil.h"
#include "Front/Dump.h"
#include "Front/ExpressionDumpUtil.h"
#include "Template/AbsynDumpTpl.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/OBuiltin.h"
#include "shared/StringZo.h"

namespace DAEDump {

using namespace DAE;
using namespace tplSupport;
#define LIT QOR_DAEDUMP_LIT

namespace {

const Tpl::iterOptions& sepCommaTight() {
  static const Tpl::iterOptions o = sepOptions(Tpl::STRING{","});
  return o;
}
const Tpl::iterOptions& sepPlus() {
  static const Tpl::iterOptions o = sepOptions(Tpl::STRING{" + "});
  return o;
}
const Tpl::iterOptions& sepRow() {
  static const Tpl::iterOptions o = sepOptions(Tpl::STRING{"}, {"});
  return o;
}

bool typeinfo() { return Flags::getConfigBool(Flags::TYPEINFO); }

std::string joinStrings(const List<std::string>& xs, std::string_view sep) {
  std::string out;
  bool first = true;
  for (const std::string& s : xs) {
    if (!first) out += sep;
    first = false;
    out += s;
  }
  return out;
}

}  // namespace

// ---- operators and small values ---------------------------------------------------

std::string dumpOperatorString(const operator_& op) {
  std::string s = " ";
  s += op.ctorName();
  s += ' ';
  return s;
}

namespace expressionDumpTpl {

text errorMsg(const text& txt, const std::string& message) {
  Tpl::addTemplateError(message);
  return Tpl::writeStr(message, txt);
}

text dumpBinOpPlain(const text& txt, const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<ADD>: return LIT(txt, "+");
    case operator_::index_of<SUB>: return LIT(txt, "-");
    case operator_::index_of<MUL>: return LIT(txt, "*");
    case operator_::index_of<DIV>: return LIT(txt, "/");
    case operator_::index_of<POW>: return LIT(txt, "^");
    case operator_::index_of<ADD_ARR>: return LIT(txt, "+");
    case operator_::index_of<SUB_ARR>: return LIT(txt, "-");
    case operator_::index_of<MUL_ARR>: return LIT(txt, ".*");
    case operator_::index_of<DIV_ARR>: return LIT(txt, "./");
    case operator_::index_of<MUL_ARRAY_SCALAR>: return LIT(txt, "*");
    case operator_::index_of<ADD_ARRAY_SCALAR>: return LIT(txt, ".+");
    case operator_::index_of<SUB_SCALAR_ARRAY>: return LIT(txt, ".-");
    case operator_::index_of<MUL_SCALAR_PRODUCT>: return LIT(txt, "*");
    case operator_::index_of<MUL_MATRIX_PRODUCT>: return LIT(txt, "*");
    case operator_::index_of<DIV_ARRAY_SCALAR>: return LIT(txt, "/");
    case operator_::index_of<DIV_SCALAR_ARRAY>: return LIT(txt, "./");
    case operator_::index_of<POW_ARRAY_SCALAR>: return LIT(txt, ".^");
    case operator_::index_of<POW_SCALAR_ARRAY>: return LIT(txt, ".^");
    case operator_::index_of<POW_ARR>: return LIT(txt, "^");
    case operator_::index_of<POW_ARR2>: return LIT(txt, ".^");
    default: return errorMsg(txt, "DAEDump.expressionDumpTpl__fun_44: Unknown operator: " + dumpOperatorString(op));
  }
}

text dumpBinOpTyped(const text& txt, const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<ADD>: return LIT(txt, "+");
    case operator_::index_of<SUB>: return LIT(txt, "-");
    case operator_::index_of<MUL>: return LIT(txt, "*");
    case operator_::index_of<DIV>: return LIT(txt, "/");
    case operator_::index_of<POW>: return LIT(txt, "^");
    case operator_::index_of<ADD_ARR>: return LIT(txt, "+ /* ADD_ARR */");
    case operator_::index_of<SUB_ARR>: return LIT(txt, "- /* SUB_ARR */");
    case operator_::index_of<MUL_ARR>: return LIT(txt, ".* /* MUL_ARR */");
    case operator_::index_of<DIV_ARR>: return LIT(txt, "./ /* DIV_ARR */");
    case operator_::index_of<MUL_ARRAY_SCALAR>: return LIT(txt, "* /* MUL_ARR_SCA */");
    case operator_::index_of<ADD_ARRAY_SCALAR>: return LIT(txt, ".+ /* ADD_ARR_SCA */");
    case operator_::index_of<SUB_SCALAR_ARRAY>: return LIT(txt, ".- /* SUB_SCA_ARR */");
    case operator_::index_of<MUL_SCALAR_PRODUCT>: return LIT(txt, "* /* MUL_SCA_PRO */");
    case operator_::index_of<MUL_MATRIX_PRODUCT>: return LIT(txt, "* /* MUL_MAT_PRO */");
    case operator_::index_of<DIV_ARRAY_SCALAR>: return LIT(txt, "/ /* DIV_ARR_SCA */");
    case operator_::index_of<DIV_SCALAR_ARRAY>: return LIT(txt, "/ /* DIV_SCA_ARR */");
    case operator_::index_of<POW_ARRAY_SCALAR>: return LIT(txt, ".^ /* POW_ARR_SCA */");
    case operator_::index_of<POW_SCALAR_ARRAY>: return LIT(txt, ".^ /* POW_SCA_ARR */");
    case operator_::index_of<POW_ARR>: return LIT(txt, "^ /* POW_ARR */");
    case operator_::index_of<POW_ARR2>: return LIT(txt, ".^ /* POW_ARR2 */");
    default: return errorMsg(txt, "DAEDump.expressionDumpTpl__fun_45: Unknown operator: " + dumpOperatorString(op));
  }
}

text dumpClassState(const text& txt, const ClassInf::state& st) {
  return AbsynDumpTpl::dumpPath(txt, ClassInfUtil::getStateName(st));
}

text dumpFuncArg(const text& txt, const funcArg& arg) { return Tpl::writeStr(arg.name, txt); }

text dumpAsubMarker(const text& txt, bool b) { return b ? LIT(txt, "/*ASUB*/") : txt; }
text dumpThreadedPrefix(const text& txt, bool b) { return b ? LIT(txt, "threaded ") : txt; }
text dumpPatternMarker(const text& txt, bool b) { return b ? LIT(txt, "/*pattern*/") : txt; }
text dumpEnumIndexComment(const text& txt, bool b, std::int64_t index) {
  if (!b) return txt;
  text t = LIT(txt, "/* ");
  t = tokStr(t, Numbers::intString(index));
  return LIT(t, " */");
}

bool parenthesizeSubExp(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>:
    case exp::index_of<RCONST>:
    case exp::index_of<SCONST>:
    case exp::index_of<BCONST>:
    case exp::index_of<TCONST>:
    case exp::index_of<ENUM_LITERAL>:
    case exp::index_of<CREF>:
    case exp::index_of<CALL>:
    case exp::index_of<ARRAY>:
    case exp::index_of<MATRIX>:
    case exp::index_of<TUPLE>:
    case exp::index_of<CAST>:
    case exp::index_of<SIZE>:
    case exp::index_of<REDUCTION>: return false;
    default: return true;
  }
}

}  // namespace expressionDumpTpl

text dumpBinOp(const text& txt, const operator_& op) {
  return typeinfo() ? expressionDumpTpl::dumpBinOpTyped(txt, op) : expressionDumpTpl::dumpBinOpPlain(txt, op);
}

text dumpUnaryOp(const text& txt, const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<NOT>: return LIT(txt, "not ");
    case operator_::index_of<ADD>: return LIT(txt, "+");
    case operator_::index_of<UMINUS>: return LIT(txt, "-");
    case operator_::index_of<UMINUS_ARR>: return LIT(txt, "-");
    default:
      return expressionDumpTpl::errorMsg(txt, "DAEDump.dumpUnaryOp: Unknown operator: " + dumpOperatorString(op));
  }
}

text dumpLogicalBinOp(const text& txt, const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<AND>: return LIT(txt, "and");
    case operator_::index_of<OR>: return LIT(txt, "or");
    default:
      return expressionDumpTpl::errorMsg(txt, "DAEDump.dumpLogicalBinOp: Unknown operator: " + dumpOperatorString(op));
  }
}

text dumpLogicalUnaryOp(const text& txt, const operator_& op) {
  if (op.is<NOT>()) return LIT(txt, "not");
  return expressionDumpTpl::errorMsg(txt, "DAEDump.dumpLogicalUnaryOp: Unknown operator: " + dumpOperatorString(op));
}

text dumpRelationOp(const text& txt, const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<LESS>: return LIT(txt, "<");
    case operator_::index_of<LESSEQ>: return LIT(txt, "<=");
    case operator_::index_of<GREATER>: return LIT(txt, ">");
    case operator_::index_of<GREATEREQ>: return LIT(txt, ">=");
    case operator_::index_of<EQUAL>: return LIT(txt, "==");
    case operator_::index_of<NEQUAL>: return LIT(txt, "<>");
    default:
      return expressionDumpTpl::errorMsg(txt, "DAEDump.dumpRelationOp: Unknown operator: " + dumpOperatorString(op));
  }
}

std::string string_of_ternary_binary(ternary_binary op) { return op == ternary_binary::TAND ? "and" : "or"; }
std::string string_of_ternary_unary(ternary_unary) { return "not"; }
std::string string_of_ternary_relation(ternary_relation op) {
  switch (op) {
    case ternary_relation::TLESS: return "<";
    case ternary_relation::TLESSEQ: return "<=";
    case ternary_relation::TGREATER: return ">";
    case ternary_relation::TGREATEREQ: return ">=";
    case ternary_relation::TEQUAL: return "==";
    case ternary_relation::TNEQUAL: return "<>";
  }
  return "<>";
}
text dumpTernaryBinaryOp(const text& txt, ternary_binary op) { return tokStr(txt, string_of_ternary_binary(op)); }
text dumpTernaryUnaryOp(const text& txt, ternary_unary op) { return tokStr(txt, string_of_ternary_unary(op)); }
text dumpTernaryRelationOp(const text& txt, ternary_relation op) { return tokStr(txt, string_of_ternary_relation(op)); }

std::string printCodeTypeStr(codeType ct) {
  switch (ct) {
    case codeType::C_EXPRESSION: return "Osmarion.Code.Expression";
    case codeType::C_TYPENAME: return "Osmarion.Code.TypeName";
    case codeType::C_VARIABLENAME: return "Osmarion.Code.VariableName";
    case codeType::C_VARIABLENAMES: return "Osmarion.Code.VariableNames";
  }
  return "";
}

std::string constStrFriendly(const_ c) {
  switch (c) {
    case const_::C_CONST: return "constant ";
    case const_::C_PARAM: return "parameter ";
    case const_::C_VAR: return "";
    case const_::C_UNKNOWN: return "unknown ";
  }
  return "";
}

std::string connectorTypeStr(SCode::connectorType ct) {
  switch (ct) {
    case SCode::connectorType::FLOW: return "flow ";
    case SCode::connectorType::STREAM: return "stream ";
    default: return "";
  }
}

text maybeLeftParen(const text& txt, bool b) { return b ? LIT(txt, "(") : txt; }
text maybeRightParen(const text& txt, bool b) { return b ? LIT(txt, ")") : txt; }
std::string indent(const std::string& s) { return s + "  "; }

namespace dAEDumpTpl {

text errorMsg(const text& txt, const std::string& message) {
  Tpl::addTemplateError(message);
  return Tpl::writeStr(message, txt);
}

text dumpCommentStr(const text& txt, const std::optional<std::string>& s) {
  if (!s) return txt;
  text t = LIT(txt, " ");
  return Tpl::writeStr(StringZo::modelicaQuote(false, *s), t);
}

text dumpComment(const text& txt, const SCode::comment& c) { return dumpCommentStr(txt, c.comment_); }

text dumpSource(const text& txt, const elementSource& source) {
  if (source.comment.empty()) return txt;
  return iterSep(txt, sepPlus(), source.comment,
                 [](const text& t, const SCode::comment& c) { return dumpComment(t, c); });
}

}  // namespace dAEDumpTpl

// ---- references, subscripts, dimensions, clocks ------------------------------------

namespace dAEDumpTpl {

text dumpSubscript(const text& txt, const subscript& sub) {
  switch (sub.index()) {
    case subscript::index_of<WHOLEDIM>: return LIT(txt, ":");
    case subscript::index_of<SLICE>: return dumpExp(txt, sub.as<SLICE>().exp_);
    case subscript::index_of<INDEX>: return dumpExp(txt, sub.as<INDEX>().exp_);
    default: return dumpExp(LIT(txt, "1:"), sub.as<WHOLE_NONEXP>().exp_);
  }
}

text dumpSubscripts(const text& txt, const subscripts& subs) {
  if (subs.empty()) return txt;
  text t = LIT(txt, "[");
  t = iterSep(t, sepCommaTight(), subs, [](const text& x, const subscript& s) { return dumpSubscript(x, s); });
  return LIT(t, "]");
}

text dumpCref(const text& txt, const componentRef& cr0) {
  if (std::string s; directDeclCref(s, cr0)) return tokStr(txt, std::move(s));
  // Qualified references are walked in a loop: long chains need no stack.
  text t = txt;
  const componentRef* cr = &cr0;
  for (;;) {
    switch (cr->index()) {
      case componentRef::index_of<WILD>: return LIT(t, "_");
      case componentRef::index_of<CREF_IDENT>: {
        const auto& c = cr->as<CREF_IDENT>();
        if (c.ident_ == "$DER") {
          t = LIT(t, "der(");
          t = Tpl::writeStr(c.ident_, t);
          t = dumpSubscripts(t, c.subscriptLst);
          return LIT(t, ")");
        }
        t = Tpl::writeStr(c.ident_, t);
        return dumpSubscripts(t, c.subscriptLst);
      }
      case componentRef::index_of<CREF_ITER>: {
        const auto& c = cr->as<CREF_ITER>();
        t = Tpl::writeStr(c.ident_, t);
        return dumpSubscripts(t, c.subscriptLst);
      }
      default: {
        const auto& c = cr->as<CREF_QUAL>();
        t = Tpl::writeStr(c.ident_, t);
        t = dumpSubscripts(t, c.subscriptLst);
        t = LIT(t, ".");
        cr = &c.componentRef;
      }
    }
  }
}

}  // namespace dAEDumpTpl

namespace expressionDumpTpl {

text dumpSubscript(const text& txt, const subscript& sub) {
  switch (sub.index()) {
    case subscript::index_of<WHOLEDIM>: return LIT(txt, ":");
    case subscript::index_of<SLICE>: return dumpExp(txt, sub.as<SLICE>().exp_);
    case subscript::index_of<INDEX>: return dumpExp(txt, sub.as<INDEX>().exp_);
    default: return dumpExp(txt, sub.as<WHOLE_NONEXP>().exp_);
  }
}

text dumpSubscripts(const text& txt, const subscripts& subs) {
  if (subs.empty()) return txt;
  text t = LIT(txt, "[");
  t = iterSep(t, sepCommaTight(), subs, [](const text& x, const subscript& s) { return dumpSubscript(x, s); });
  return LIT(t, "]");
}

text dumpCref(const text& txt, const componentRef& cr0) {
  text t = txt;
  const componentRef* cr = &cr0;
  for (;;) {
    switch (cr->index()) {
      case componentRef::index_of<WILD>: return LIT(t, "_");
      case componentRef::index_of<CREF_IDENT>: {
        const auto& c = cr->as<CREF_IDENT>();
        t = tokStr(t, c.ident_);
        return dumpSubscripts(t, c.subscriptLst);
      }
      case componentRef::index_of<CREF_ITER>: {
        const auto& c = cr->as<CREF_ITER>();
        t = tokStr(t, c.ident_);
        t = dumpSubscripts(t, c.subscriptLst);
        t = LIT(t, " /* iter index ");
        t = tokStr(t, Numbers::intString(c.index));
        return LIT(t, " */");
      }
      default: {
        const auto& c = cr->as<CREF_QUAL>();
        t = tokStr(t, c.ident_);
        t = dumpSubscripts(t, c.subscriptLst);
        t = LIT(t, ".");
        cr = &c.componentRef;
      }
    }
  }
}

text dumpDimension(const text& txt, const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return tokStr(txt, Numbers::intString(d.as<DIM_INTEGER>().integer));
    // The dimension string's words for Boolean and three-valued dimensions.
    case dimension::index_of<DIM_BOOLEAN>: return LIT(txt, "Boolean");
    case dimension::index_of<DIM_TERNARY>: return LIT(txt, "__Vantrel_Ternary");
    case dimension::index_of<DIM_ENUM>: return AbsynDumpTpl::dumpPath(txt, d.as<DIM_ENUM>().enumTypeName);
    case dimension::index_of<DIM_EXP>: return dumpExp(txt, d.as<DIM_EXP>().exp_);
    default: return LIT(txt, ":");
  }
}

text dumpDimensions(const text& txt, const dimensions& ds) {
  return iterSep(txt, sepComma(), ds, [](const text& t, const dimension& d) { return dumpDimension(t, d); });
}

text dumpClockKind(const text& txt, const clockKind& k) {
  switch (k.index()) {
    case clockKind::index_of<INFERRED_CLOCK>: return LIT(txt, "Clock()");
    case clockKind::index_of<INTEGER_CLOCK>: {
      const auto& c = k.as<INTEGER_CLOCK>();
      text t = dumpExp(LIT(txt, "Clock("), c.intervalCounter);
      t = tokStr(LIT(t, ", "), Numbers::intString(c.resolution.word()));
      return LIT(t, ")");
    }
    case clockKind::index_of<REAL_CLOCK>: return LIT(dumpExp(LIT(txt, "Clock("), k.as<REAL_CLOCK>().interval), ")");
    case clockKind::index_of<BOOLEAN_CLOCK>: {
      const auto& c = k.as<BOOLEAN_CLOCK>();
      text t = dumpExp(LIT(txt, "Clock("), c.condition);
      t = tokStr(LIT(t, ", "), OBuiltin::realString(c.startInterval, false));
      return LIT(t, ")");
    }
    default: {
      const auto& c = k.as<SOLVER_CLOCK>();
      text t = dumpClockKind(LIT(txt, "Clock("), c.c);
      t = Tpl::writeStr(c.solverMethod, LIT(t, ", "));
      return LIT(t, ")");
    }
  }
}

text dumpType(const text& txt, const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return LIT(txt, "Integer");
    case type_::index_of<T_REAL>: return LIT(txt, "Real");
    case type_::index_of<T_STRING>: return LIT(txt, "String");
    case type_::index_of<T_BOOL>: return LIT(txt, "Bool");
    case type_::index_of<T_TERNARY>: return LIT(txt, "__Vantrel_Ternary");
    case type_::index_of<T_CLOCK>: return LIT(txt, "Clock");
    case type_::index_of<T_ENUMERATION>: return AbsynDumpTpl::dumpPath(txt, ty.as<T_ENUMERATION>().path);
    case type_::index_of<T_ARRAY>: {
      const auto& a = ty.as<T_ARRAY>();
      text t = dumpType(txt, a.ty);
      t = dumpDimensions(LIT(t, "["), dimensions{a.dim});
      return LIT(t, "]");
    }
    case type_::index_of<T_NORETCALL>: return LIT(txt, "<void-call>");
    case type_::index_of<T_UNKNOWN>: return LIT(txt, "<unknown>");
    case type_::index_of<T_COMPLEX>: return dumpClassState(txt, ty.as<T_COMPLEX>().complexClassType);
    case type_::index_of<T_SUBTYPE_BASIC>: return dumpClassState(txt, ty.as<T_SUBTYPE_BASIC>().complexClassType);
    case type_::index_of<T_FUNCTION>: {
      const auto& f = ty.as<T_FUNCTION>().funcType;
      text t = LIT(txt, "<function>(");
      t = iterSep(t, sepComma(), f.arguments, [](const text& x, const funcArg& a) { return dumpFuncArg(x, a); });
      t = LIT(t, ") => ");
      return dumpType(t, f.resultType);
    }
    case type_::index_of<T_FUNCTION_REFERENCE_VAR>:
      return dumpType(txt, ty.as<T_FUNCTION_REFERENCE_VAR>().functionType);
    case type_::index_of<T_FUNCTION_REFERENCE_FUNC>:
      return dumpType(txt, ty.as<T_FUNCTION_REFERENCE_FUNC>().functionType);
    case type_::index_of<T_TUPLE>: {
      text t = LIT(txt, "(");
      t = iterSep(t, sepComma(), ty.as<T_TUPLE>().types, [](const text& x, const type_& e) { return dumpType(x, e); });
      return LIT(t, ")");
    }
    case type_::index_of<T_CODE>: return LIT(txt, "<code>");
    case type_::index_of<T_ANYTYPE>: return LIT(txt, "<any>");
    case type_::index_of<T_METABOXED>: return dumpType(txt, ty.as<T_METABOXED>().ty);
    default: return dumpType(txt, ty.as<T_METATYPE>().ty);
  }
}

}  // namespace expressionDumpTpl

// ---- expressions ------------------------------------------------------------------

text dumpExpList(const text& txt, const std::string& separator, const List<exp>& exps) {
  if (separator == ", ")
    return iterSep(txt, sepComma(), exps, [](const text& t, const exp& e) { return dumpExp(t, e); });
  return iterSep(txt, sepOptions(Tpl::STRING{separator}), exps,
                 [](const text& t, const exp& e) { return dumpExp(t, e); });
}

text dumpOperand(const text& txt, const exp& parent, bool isRightOperand, const exp& operand) {
  if (ExpressionDumpUtil::shouldParenthesize(parent, isRightOperand, operand))
    return LIT(dumpExp(LIT(txt, "("), operand), ")");
  return dumpExp(txt, operand);
}

text dumpReductionIterator(const text& txt, const reductionIterator& it) {
  text t = tokStr(txt, it.id);
  if (it.guardExp) t = dumpExp(LIT(t, " guard "), *it.guardExp);
  return dumpExp(LIT(t, " in "), it.exp_);
}

namespace {

text dumpSubExp(const text& txt, const exp& e) {
  if (expressionDumpTpl::parenthesizeSubExp(e)) return LIT(dumpExp(LIT(txt, "("), e), ")");
  return dumpExp(txt, e);
}

text typeComment(const text& txt, const type_& ty) {
  text t = LIT(txt, "/*");
  t = Tpl::writeStr(types_unparseType(ty), t);
  return LIT(t, "*/ ");
}

text commaList(const text& txt, const List<exp>& exps) {
  return iterSep(txt, sepComma(), exps, [](const text& t, const exp& e) { return dumpExp(t, e); });
}

// ---- the direct path -------------------------------------------------------------------
// Most expressions of a flat model are written as one line of plain pieces.
// For them the text is built directly into one string and written as one
// token, which gives the same output as the templates at a fraction of the
// cost. Anything the templates treat specially (line breaks in strings,
// operators of the wrong family, type comments, rare constructors) makes
// the direct path give up, and the templates write the whole subtree.

bool fastExp(std::string& out, const exp& e);

bool fastOperand(std::string& out, const exp& parent, bool right, const exp& operand) {
  if (ExpressionDumpUtil::shouldParenthesize(parent, right, operand)) {
    out += '(';
    if (!fastExp(out, operand)) return false;
    out += ')';
    return true;
  }
  return fastExp(out, operand);
}

bool fastList(std::string& out, const List<exp>& l) {
  bool first = true;
  for (const exp& x : l) {
    if (!first) out += ", ";
    first = false;
    if (!fastExp(out, x)) return false;
  }
  return true;
}

bool fastSubscripts(std::string& out, const subscripts& subs) {
  if (subs.empty()) return true;
  out += '[';
  bool first = true;
  for (const subscript& s : subs) {
    if (!first) out += ',';
    first = false;
    switch (s.index()) {
      case subscript::index_of<WHOLEDIM>: out += ':'; break;
      case subscript::index_of<SLICE>:
        if (!fastExp(out, s.as<SLICE>().exp_)) return false;
        break;
      case subscript::index_of<INDEX>:
        if (!fastExp(out, s.as<INDEX>().exp_)) return false;
        break;
      default:
        if (!fastExp(out, s.as<WHOLE_NONEXP>().exp_)) return false;
        break;
    }
  }
  out += ']';
  return true;
}

bool fastCref(std::string& out, const componentRef& cr0) {
  const componentRef* cr = &cr0;
  for (;;) {
    switch (cr->index()) {
      case componentRef::index_of<WILD>: out += '_'; return true;
      case componentRef::index_of<CREF_IDENT>: {
        const auto& c = cr->as<CREF_IDENT>();
        out += c.ident_;
        return fastSubscripts(out, c.subscriptLst);
      }
      case componentRef::index_of<CREF_ITER>: {
        const auto& c = cr->as<CREF_ITER>();
        out += c.ident_;
        if (!fastSubscripts(out, c.subscriptLst)) return false;
        out += " /* iter index ";
        out += Numbers::intString(c.index);
        out += " */";
        return true;
      }
      default: {
        const auto& c = cr->as<CREF_QUAL>();
        out += c.ident_;
        if (!fastSubscripts(out, c.subscriptLst)) return false;
        out += '.';
        cr = &c.componentRef;
      }
    }
  }
}

const char* fastBinOp(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<ADD>:
    case operator_::index_of<ADD_ARR>: return "+";
    case operator_::index_of<SUB>:
    case operator_::index_of<SUB_ARR>: return "-";
    case operator_::index_of<MUL>:
    case operator_::index_of<MUL_ARRAY_SCALAR>:
    case operator_::index_of<MUL_SCALAR_PRODUCT>:
    case operator_::index_of<MUL_MATRIX_PRODUCT>: return "*";
    case operator_::index_of<DIV>:
    case operator_::index_of<DIV_ARRAY_SCALAR>: return "/";
    case operator_::index_of<POW>:
    case operator_::index_of<POW_ARR>: return "^";
    case operator_::index_of<MUL_ARR>: return ".*";
    case operator_::index_of<DIV_ARR>:
    case operator_::index_of<DIV_SCALAR_ARRAY>: return "./";
    case operator_::index_of<ADD_ARRAY_SCALAR>: return ".+";
    case operator_::index_of<SUB_SCALAR_ARRAY>: return ".-";
    case operator_::index_of<POW_ARRAY_SCALAR>:
    case operator_::index_of<POW_SCALAR_ARRAY>:
    case operator_::index_of<POW_ARR2>: return ".^";
    default: return nullptr;
  }
}

const char* fastUnaryOp(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<NOT>: return "not ";
    case operator_::index_of<ADD>: return "+";
    case operator_::index_of<UMINUS>:
    case operator_::index_of<UMINUS_ARR>: return "-";
    default: return nullptr;
  }
}

const char* fastRelOp(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<LESS>: return "<";
    case operator_::index_of<LESSEQ>: return "<=";
    case operator_::index_of<GREATER>: return ">";
    case operator_::index_of<GREATEREQ>: return ">=";
    case operator_::index_of<EQUAL>: return "==";
    case operator_::index_of<NEQUAL>: return "<>";
    default: return nullptr;
  }
}

bool fastBinary(std::string& out, const exp& e, const exp& a, const char* sym, const exp& b) {
  if (!sym) return false;
  if (!fastOperand(out, e, false, a)) return false;
  out += ' ';
  out += sym;
  out += ' ';
  return fastOperand(out, e, true, b);
}

bool fastExp(std::string& out, const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>: out += Numbers::intString(e.as<ICONST>().integer); return true;
    case exp::index_of<RCONST>: out += OBuiltin::realString(e.as<RCONST>().real, false); return true;
    case exp::index_of<SCONST>: {
      std::string q = StringZo::modelicaQuote(false, e.as<SCONST>().string);
      if (q.find('\n') != std::string::npos) return false;
      out += q;
      return true;
    }
    case exp::index_of<BCONST>: out += e.as<BCONST>().bool_ ? "true" : "false"; return true;
    case exp::index_of<TCONST>: {
      const auto& v = e.as<TCONST>().ternaryValue;
      out += !v ? "__Vantrel_unknown" : (*v ? "true" : "false");
      return true;
    }
    case exp::index_of<ENUM_LITERAL>: Dump::pathString2(out, '.', e.as<ENUM_LITERAL>().name); return true;
    case exp::index_of<CREF>: return fastCref(out, e.as<CREF>().componentRef);
    case exp::index_of<BINARY>: {
      const auto& b = e.as<BINARY>();
      return fastBinary(out, e, b.exp1, fastBinOp(b.op), b.exp2);
    }
    case exp::index_of<LBINARY>: {
      const auto& b = e.as<LBINARY>();
      const char* sym = b.op.is<AND>() ? "and" : (b.op.is<OR>() ? "or" : nullptr);
      return fastBinary(out, e, b.exp1, sym, b.exp2);
    }
    case exp::index_of<RELATION>: {
      const auto& b = e.as<RELATION>();
      return fastBinary(out, e, b.exp1, fastRelOp(b.operator__), b.exp2);
    }
    case exp::index_of<UNARY>: {
      const auto& u = e.as<UNARY>();
      const char* sym = fastUnaryOp(u.op);
      if (!sym) return false;
      out += sym;
      return fastOperand(out, e, true, u.exp_);
    }
    case exp::index_of<LUNARY>: {
      const auto& u = e.as<LUNARY>();
      if (!u.op.is<NOT>()) return false;
      out += "not ";
      return fastOperand(out, e, true, u.exp_);
    }
    case exp::index_of<IFEXP>: {
      const auto& i = e.as<IFEXP>();
      out += "if ";
      if (!fastExp(out, i.expCond)) return false;
      out += " then ";
      if (!fastExp(out, i.expThen)) return false;
      out += " else ";
      return fastExp(out, i.expElse);
    }
    case exp::index_of<CALL>: {
      const auto& c = e.as<CALL>();
      out += Dump::pathStringNoQual(c.path);
      out += '(';
      if (!fastList(out, c.expLst)) return false;
      out += ')';
      return true;
    }
    case exp::index_of<ARRAY>:
      out += '{';
      if (!fastList(out, e.as<ARRAY>().array)) return false;
      out += '}';
      return true;
    case exp::index_of<TUPLE>:
      out += '(';
      if (!fastList(out, e.as<TUPLE>().PR)) return false;
      out += ')';
      return true;
    case exp::index_of<RANGE>: {
      const auto& r = e.as<RANGE>();
      if (!fastOperand(out, e, false, r.start)) return false;
      out += ':';
      if (r.step) {
        if (!fastOperand(out, e, false, *r.step)) return false;
        out += ':';
      }
      return fastOperand(out, e, true, r.stop);
    }
    case exp::index_of<NOEVENT>:
      out += "noEvent(";
      if (!fastExp(out, e.as<NOEVENT>().exp_)) return false;
      out += ')';
      return true;
    default: return false;
  }
}

// Set while the templates write a subtree the direct path gave up on.
thread_local bool templatesOnly = false;

text dumpExpTpl(const text& txt, const exp& e);

}  // namespace

bool directExp(std::string& out, const exp& e) { return !templatesOnly && !typeinfo() && fastExp(out, e); }

bool directDeclCref(std::string& out, const componentRef& cr0) {
  if (templatesOnly || typeinfo()) return false;
  const componentRef* cr = &cr0;
  auto subs = [&out](const subscripts& l) {
    if (l.empty()) return true;
    out += '[';
    bool first = true;
    for (const subscript& sub : l) {
      if (!first) out += ',';
      first = false;
      switch (sub.index()) {
        case subscript::index_of<WHOLEDIM>: out += ':'; break;
        case subscript::index_of<SLICE>:
          if (!fastExp(out, sub.as<SLICE>().exp_)) return false;
          break;
        case subscript::index_of<INDEX>:
          if (!fastExp(out, sub.as<INDEX>().exp_)) return false;
          break;
        default:
          out += "1:";
          if (!fastExp(out, sub.as<WHOLE_NONEXP>().exp_)) return false;
      }
    }
    out += ']';
    return true;
  };
  for (;;) {
    switch (cr->index()) {
      case componentRef::index_of<WILD>: out += '_'; return true;
      case componentRef::index_of<CREF_IDENT>: {
        const auto& c = cr->as<CREF_IDENT>();
        if (c.ident_ == "$DER") return false;
        out += c.ident_;
        return subs(c.subscriptLst);
      }
      case componentRef::index_of<CREF_ITER>: {
        const auto& c = cr->as<CREF_ITER>();
        out += c.ident_;
        return subs(c.subscriptLst);
      }
      default: {
        const auto& c = cr->as<CREF_QUAL>();
        out += c.ident_;
        if (!subs(c.subscriptLst)) return false;
        out += '.';
        cr = &c.componentRef;
      }
    }
  }
}

text dumpExp(const text& txt, const exp& e) {
  if (templatesOnly || typeinfo()) return dumpExpTpl(txt, e);
  std::string s;
  if (fastExp(s, e)) return tokStr(txt, std::move(s));
  struct Restore {
    ~Restore() { templatesOnly = false; }
  } restore;
  templatesOnly = true;
  return dumpExpTpl(txt, e);
}

namespace {

text dumpExpTpl(const text& txt, const exp& e) {
  // "a op b", each operand parenthesised as its priority asks.
  auto infix = [&](const exp& a, auto writeOp, const exp& b) {
    text t = LIT(dumpOperand(txt, e, false, a), " ");
    return dumpOperand(LIT(writeOp(t), " "), e, true, b);
  };
  switch (e.index()) {
    case exp::index_of<ICONST>: return tokStr(txt, Numbers::intString(e.as<ICONST>().integer));
    case exp::index_of<RCONST>: return tokStr(txt, OBuiltin::realString(e.as<RCONST>().real, false));
    case exp::index_of<SCONST>: return Tpl::writeStr(StringZo::modelicaQuote(false, e.as<SCONST>().string), txt);
    case exp::index_of<BCONST>: return e.as<BCONST>().bool_ ? LIT(txt, "true") : LIT(txt, "false");
    case exp::index_of<TCONST>: {
      const auto& v = e.as<TCONST>().ternaryValue;
      if (!v) return LIT(txt, "__Vantrel_unknown");
      return *v ? LIT(txt, "true") : LIT(txt, "false");
    }
    case exp::index_of<CLKCONST>: return expressionDumpTpl::dumpClockKind(txt, e.as<CLKCONST>().clk);
    case exp::index_of<ENUM_LITERAL>: {
      const auto& l = e.as<ENUM_LITERAL>();
      text t = expressionDumpTpl::dumpEnumIndexComment(txt, typeinfo(), l.index);
      return AbsynDumpTpl::dumpPath(t, l.name);
    }
    case exp::index_of<CREF>: {
      const auto& c = e.as<CREF>();
      text t = typeinfo() ? typeComment(txt, c.ty) : txt;
      return expressionDumpTpl::dumpCref(t, c.componentRef);
    }
    case exp::index_of<EXP_REF>: {
      const auto& r = e.as<EXP_REF>().ref;
      text t = LIT(dumpExp(LIT(txt, "("), r.exp_), ").");
      return tokStr(t, r.ident_);
    }
    case exp::index_of<BINARY>: {
      const auto& b = e.as<BINARY>();
      return infix(
          b.exp1, [&](const text& t) { return dumpBinOp(t, b.op); }, b.exp2);
    }
    case exp::index_of<UNARY>: {
      const auto& u = e.as<UNARY>();
      return dumpOperand(dumpUnaryOp(txt, u.op), e, true, u.exp_);
    }
    case exp::index_of<LBINARY>: {
      const auto& b = e.as<LBINARY>();
      return infix(
          b.exp1, [&](const text& t) { return dumpLogicalBinOp(t, b.op); }, b.exp2);
    }
    case exp::index_of<LUNARY>: {
      const auto& u = e.as<LUNARY>();
      return dumpOperand(LIT(dumpLogicalUnaryOp(txt, u.op), " "), e, true, u.exp_);
    }
    case exp::index_of<TBINARY>: {
      const auto& b = e.as<TBINARY>();
      return infix(
          b.exp1, [&](const text& t) { return dumpTernaryBinaryOp(t, b.op); }, b.exp2);
    }
    case exp::index_of<TUNARY>: {
      const auto& u = e.as<TUNARY>();
      return dumpOperand(LIT(dumpTernaryUnaryOp(txt, u.op), " "), e, true, u.exp_);
    }
    case exp::index_of<TRELATION>: {
      const auto& b = e.as<TRELATION>();
      return infix(
          b.exp1, [&](const text& t) { return dumpTernaryRelationOp(t, b.op); }, b.exp2);
    }
    case exp::index_of<RELATION>: {
      const auto& b = e.as<RELATION>();
      return infix(
          b.exp1, [&](const text& t) { return dumpRelationOp(t, b.operator__); }, b.exp2);
    }
    case exp::index_of<IFEXP>: {
      const auto& i = e.as<IFEXP>();
      text t = dumpExp(LIT(txt, "if "), i.expCond);
      t = dumpExp(LIT(t, " then "), i.expThen);
      return dumpExp(LIT(t, " else "), i.expElse);
    }
    case exp::index_of<CALL>: {
      const auto& c = e.as<CALL>();
      text t = typeinfo() ? typeComment(txt, c.attr.ty) : txt;
      t = LIT(AbsynDumpTpl::dumpPathNoQual(t, c.path), "(");
      return LIT(commaList(t, c.expLst), ")");
    }
    case exp::index_of<RECORD>: {
      const auto& r = e.as<RECORD>();
      text t = LIT(AbsynDumpTpl::dumpPathNoQual(txt, r.path), "(");
      return LIT(commaList(t, r.exps), ")");
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const auto& p = e.as<PARTEVALFUNCTION>();
      text t = LIT(AbsynDumpTpl::dumpPathNoQual(LIT(txt, "function "), p.path), "(");
      return LIT(commaList(t, p.expList), ")");
    }
    case exp::index_of<ARRAY>: {
      const auto& a = e.as<ARRAY>();
      text t = txt;
      if (typeinfo()) t = LIT(Tpl::writeStr(types_unparseType(a.ty), LIT(t, "/* ")), " */ ");
      return LIT(commaList(LIT(t, "{"), a.array), "}");
    }
    case exp::index_of<MATRIX>: {
      const auto& m = e.as<MATRIX>();
      text t = txt;
      if (typeinfo()) t = LIT(Tpl::writeStr(types_unparseType(m.ty), LIT(t, "/* matrix ")), " */ ");
      t = LIT(t, "{{");
      t = iterSep(t, sepRow(), m.matrix, [](const text& x, const List<exp>& row) { return commaList(x, row); });
      return LIT(t, "}}");
    }
    case exp::index_of<RANGE>: {
      const auto& r = e.as<RANGE>();
      text t = LIT(dumpOperand(txt, e, false, r.start), ":");
      if (r.step) t = LIT(dumpOperand(t, e, false, *r.step), ":");
      return dumpOperand(t, e, true, r.stop);
    }
    case exp::index_of<TUPLE>: return LIT(commaList(LIT(txt, "("), e.as<TUPLE>().PR), ")");
    case exp::index_of<CAST>: {
      const auto& c = e.as<CAST>();
      if (c.ty.is<T_TERNARY>()) return LIT(dumpExp(LIT(txt, "__Vantrel_Ternary("), c.exp_), ")");
      text t = LIT(expressionDumpTpl::dumpType(LIT(txt, "/*"), c.ty), "*/(");
      return LIT(dumpExp(t, c.exp_), ")");
    }
    case exp::index_of<ASUB>: {
      const auto& a = e.as<ASUB>();
      text t = expressionDumpTpl::dumpAsubMarker(dumpSubExp(txt, a.exp_), typeinfo());
      return LIT(commaList(LIT(t, "["), a.sub), "]");
    }
    case exp::index_of<TSUB>: {
      const auto& s = e.as<TSUB>();
      text t = LIT(dumpSubExp(txt, s.exp_), ".(");
      return LIT(tokStr(t, Numbers::intString(s.ix)), ")");
    }
    case exp::index_of<SIZE>: {
      const auto& s = e.as<SIZE>();
      text t = dumpExp(LIT(txt, "size("), s.exp_);
      if (s.sz) t = dumpExp(LIT(t, ", "), *s.sz);
      return LIT(t, ")");
    }
    case exp::index_of<CODE>: {
      const auto& c = e.as<CODE>();
      std::string code = Tpl::textString(AbsynDumpTpl::dumpCodeNode(Tpl::emptyText, c.code));
      return LIT(Tpl::writeStr(code, LIT(txt, "$Code(")), ")");
    }
    case exp::index_of<EMPTY>: {
      const auto& m = e.as<EMPTY>();
      text t = Tpl::writeStr(m.scope, LIT(txt, "<EMPTY(scope: "));
      t = expressionDumpTpl::dumpCref(LIT(t, ", name: "), m.name);
      t = Tpl::writeStr(m.tyStr, LIT(t, ", ty: "));
      return LIT(t, ")>");
    }
    case exp::index_of<REDUCTION>: {
      const auto& r = e.as<REDUCTION>();
      text t = LIT(AbsynDumpTpl::dumpPathNoQual(txt, r.reductionInfo_.path), "(");
      t = LIT(dumpExp(t, r.expr), " for ");
      t = expressionDumpTpl::dumpThreadedPrefix(t, r.reductionInfo_.iterType == Absyn::reductionIterType::THREAD);
      t = iterSep(t, sepComma(), r.iterators,
                  [](const text& x, const reductionIterator& it) { return dumpReductionIterator(x, it); });
      return LIT(t, ")");
    }
    case exp::index_of<NOEVENT>: return LIT(dumpExp(LIT(txt, "noEvent("), e.as<NOEVENT>().exp_), ")");
    case exp::index_of<BOX>: return LIT(dumpExp(LIT(txt, "#("), e.as<BOX>().exp_), ")");
    default: return LIT(dumpExp(LIT(txt, "unbox("), e.as<UNBOX>().exp_), ")");
  }
}

}  // namespace

std::string printExpStr(const exp& e) {
  return Tpl::tplString([&](const text& t) { return dumpExp(t, e); });
}

// ---- types ----------------------------------------------------------------------------

std::pair<type_, dimensions> flattenArrayType(const type_& ty0) {
  std::vector<dimension> dims;
  const type_* ty = &ty0;
  for (;;) {
    if (const auto* a = ty->get<T_ARRAY>()) {
      dims.push_back(a->dim);
      ty = &a->ty;
    } else if (const auto* s = ty->get<T_SUBTYPE_BASIC>(); s && !s->equalityConstraint) {
      ty = &s->complexType;
    } else {
      break;
    }
  }
  dimensions out;
  for (auto it = dims.rbegin(); it != dims.rend(); ++it) out = dimensions::cons(*it, std::move(out));
  return {*ty, std::move(out)};
}

dimensions getDimensions(const type_& ty) { return flattenArrayType(ty).second; }

type_ arrayElementType(const type_& ty0) {
  const type_* ty = &ty0;
  for (;;) {
    if (const auto* a = ty->get<T_ARRAY>()) {
      ty = &a->ty;
    } else if (const auto* s = ty->get<T_SUBTYPE_BASIC>()) {
      if (flattenArrayType(s->complexType).second.empty()) return *ty;
      ty = &s->complexType;
    } else {
      return *ty;
    }
  }
}

namespace expressionDump {
std::string dimensionString(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return Numbers::intString(d.as<DIM_INTEGER>().integer);
    case dimension::index_of<DIM_BOOLEAN>: return "Boolean";
    case dimension::index_of<DIM_TERNARY>: return "__Vantrel_Ternary";
    case dimension::index_of<DIM_ENUM>: {
      std::string buf;
      return Dump::pathString2(buf, '.', d.as<DIM_ENUM>().enumTypeName);
    }
    case dimension::index_of<DIM_EXP>: return printExpStr(d.as<DIM_EXP>().exp_);
    default: return ":";
  }
}
}  // namespace expressionDump

std::string printDimensionsStr(const dimensions& ds) {
  std::string out;
  bool first = true;
  for (const dimension& d : ds) {
    if (!first) out += ", ";
    first = false;
    out += expressionDump::dimensionString(d);
  }
  return out;
}

std::string unparseVarAttr(const var& v) {
  switch (v.binding.index()) {
    case binding::index_of<EQBOUND>: return v.name + " = " + printExpStr(v.binding.as<EQBOUND>().exp_);
    case binding::index_of<VALBOUND>: return v.name + " = " + Dump::valString(1, v.binding.as<VALBOUND>().valBound);
    default: return "";
  }
}

std::string unparseVar(const var& v) {
  return "  " + connectorTypeStr(v.attributes.connectorType) + unparseType(v.ty) + " " + v.name + ";\n";
}

std::string unparseParam(const funcArg& arg) {
  std::string s = unparseType(arg.ty) + " " + constStrFriendly(arg.const_) + arg.name;
  if (arg.defaultBinding) s += " := " + printExpStr(*arg.defaultBinding);
  return s;
}

namespace {

std::string withAttributes(std::string name, const List<var>& varLst) {
  if (varLst.empty()) return name;
  name += '(';
  bool first = true;
  for (const var& v : varLst) {
    if (!first) name += ", ";
    first = false;
    name += unparseVarAttr(v);
  }
  name += ')';
  return name;
}

std::string statePath2(const ClassInf::state& st) {
  std::string buf;
  return Dump::pathString2(buf, '.', ClassInfUtil::getStateName(st));
}

}  // namespace

std::string printTypeSourceStr(const typeSource& src) {
  if (src.empty()) return "";
  std::string r = " origin: ";
  bool first = true;
  for (const Absyn::path& p : src) {
    if (!first) r += ", ";
    first = false;
    r += Dump::pathString(p);
  }
  return r;
}

std::string types_unparseType(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return withAttributes("Integer", ty.as<T_INTEGER>().varLst);
    case type_::index_of<T_REAL>: return withAttributes("Real", ty.as<T_REAL>().varLst);
    case type_::index_of<T_STRING>: return withAttributes("String", ty.as<T_STRING>().varLst);
    case type_::index_of<T_BOOL>: return withAttributes("Boolean", ty.as<T_BOOL>().varLst);
    case type_::index_of<T_TERNARY>: return withAttributes("__Vantrel_Ternary", ty.as<T_TERNARY>().varLst);
    case type_::index_of<T_CLOCK>: return "Clock";
    case type_::index_of<T_ENUMERATION>: {
      const auto& en = ty.as<T_ENUMERATION>();
      std::string s = "enumeration";
      if (typeinfo()) {
        std::string buf;
        s += " /*" + Dump::pathString2(buf, '.', en.path) + "*/ (";
      } else {
        s += "(";
      }
      return s + joinStrings(en.names, ", ") + ")";
    }
    case type_::index_of<T_ARRAY>: {
      auto [el, dims] = flattenArrayType(ty);
      return types_unparseType(el) + "[" + printDimensionsStr(dims) + "]";
    }
    case type_::index_of<T_NORETCALL>: return "#NORETCALL#";
    case type_::index_of<T_UNKNOWN>: return "<unknown>";
    case type_::index_of<T_COMPLEX>: {
      const auto& c = ty.as<T_COMPLEX>();
      const ClassInf::state& st = c.complexClassType;
      std::string head;
      if (st.is<ClassInf::RECORD>()) {
        head = "record ";
      } else if (const auto* con = st.get<ClassInf::CONNECTOR>()) {
        head = con->isExpandable ? "expandable connector " : "connector ";
      } else {
        return ClassInfUtil::printStateStr(st) + " " + statePath2(st);
      }
      std::string p = Dump::pathStringNoQual(ClassInfUtil::getStateName(st));
      std::string s = head + p + "\n";
      for (const var& v : c.varLst) s += unparseVar(v);
      return s + "end " + p + ";";
    }
    case type_::index_of<T_SUBTYPE_BASIC>: {
      const auto& s = ty.as<T_SUBTYPE_BASIC>();
      return "(" + ClassInfUtil::printStateStr(s.complexClassType) + " " + statePath2(s.complexClassType) +
             " bc:" + types_unparseType(s.complexType) + ")";
    }
    case type_::index_of<T_FUNCTION>: {
      const auto& f = ty.as<T_FUNCTION>().funcType;
      std::string s;
      bool first = true;
      for (const Absyn::path& p : f.source) {
        if (!first) s += ", ";
        first = false;
        s += Dump::pathString(p);
      }
      s += "<function>(";
      first = true;
      for (const funcArg& a : f.arguments) {
        if (!first) s += ", ";
        first = false;
        s += unparseParam(a);
      }
      return s + ") => " + types_unparseType(f.resultType);
    }
    case type_::index_of<T_FUNCTION_REFERENCE_VAR>:
      return "#FUNCTION_REFERENCE_VAR#" + types_unparseType(ty.as<T_FUNCTION_REFERENCE_VAR>().functionType);
    case type_::index_of<T_FUNCTION_REFERENCE_FUNC>:
      return "#FUNCTION_REFERENCE_FUNC#" + types_unparseType(ty.as<T_FUNCTION_REFERENCE_FUNC>().functionType);
    case type_::index_of<T_TUPLE>: {
      std::string s = "(";
      bool first = true;
      for (const type_& t : ty.as<T_TUPLE>().types) {
        if (!first) s += ", ";
        first = false;
        s += types_unparseType(t);
      }
      return s + ")";
    }
    case type_::index_of<T_CODE>: return printCodeTypeStr(ty.as<T_CODE>().ty);
    case type_::index_of<T_ANYTYPE>: return "#ANYTYPE#";
    case type_::index_of<T_METABOXED>: return "#" + types_unparseType(ty.as<T_METABOXED>().ty);
    default: return types_unparseType(ty.as<T_METATYPE>().ty);
  }
}

std::string unparseType(const type_& ty0) {
  const type_* ty = &ty0;
  for (;;) {
    if (ty->is<T_ARRAY>()) {
      type_ el = arrayElementType(*ty);
      if (const auto* c = el.get<T_COMPLEX>();
          c && c->complexClassType.is<ClassInf::RECORD>() && c->source.size() == 1) {
        return Dump::pathStringNoQual(c->source.head()) + "[" + printDimensionsStr(getDimensions(*ty)) + "]";
      }
      return types_unparseType(*ty);
    }
    if (const auto* c = ty->get<T_COMPLEX>()) {
      if (c->complexClassType.is<ClassInf::RECORD>())
        return Dump::pathStringNoQual(ClassInfUtil::getStateName(c->complexClassType));
      return types_unparseType(*ty);
    }
    if (const auto* s = ty->get<T_SUBTYPE_BASIC>()) {
      if (s->complexType.is<T_SUBTYPE_BASIC>()) {
        ty = &s->complexType;
        continue;
      }
      return types_unparseType(s->complexType);
    }
    return types_unparseType(*ty);
  }
}

}  // namespace DAEDump

namespace DAEDump::tplSupport {

const Tpl::iterOptions& sepComma() {
  static const Tpl::iterOptions o = sepOptions(Tpl::STRING{", "});
  return o;
}
const Tpl::iterOptions& sepNewLine() {
  static const Tpl::iterOptions o = sepOptions(Tpl::NEW_LINE{});
  return o;
}

}  // namespace DAEDump::tplSupport
