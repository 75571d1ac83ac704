// DAEDump.expressionDump: the one-line text of expressions that the code
// generators and the debug output use, with its own operator symbols and
// priorities.

#include <charconv>

#include "Front/DAEDump.h"
#include "Util/Numbers.h"
#include "Front/Dump.h"
#include "Template/AbsynDumpTpl.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/OBuiltin.h"
#include "shared/StringZo.h"

namespace DAEDump::expressionDump {

using namespace DAE;

namespace {
const type_& opType(const operator_& op) {
  return op.visit([](const auto& o) -> const type_& { return o.ty; });
}
}  // namespace

std::string binopSymbol1(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<ADD>:
    case operator_::index_of<ADD_ARR>:
    case operator_::index_of<ADD_ARRAY_SCALAR>: return " + ";
    case operator_::index_of<SUB>:
    case operator_::index_of<SUB_ARR>:
    case operator_::index_of<SUB_SCALAR_ARRAY>: return " - ";
    case operator_::index_of<MUL>:
    case operator_::index_of<MUL_ARR>:
    case operator_::index_of<MUL_ARRAY_SCALAR>:
    case operator_::index_of<MUL_SCALAR_PRODUCT>:
    case operator_::index_of<MUL_MATRIX_PRODUCT>: return " * ";
    case operator_::index_of<DIV>:
    case operator_::index_of<DIV_ARR>:
    case operator_::index_of<DIV_ARRAY_SCALAR>:
    case operator_::index_of<DIV_SCALAR_ARRAY>: return " / ";
    case operator_::index_of<POW>:
    case operator_::index_of<POW_ARRAY_SCALAR>:
    case operator_::index_of<POW_SCALAR_ARRAY>:
    case operator_::index_of<POW_ARR>:
    case operator_::index_of<POW_ARR2>: return " ^ ";
    default: return " <UNKNOWN_SYMBOL> ";
  }
}

std::string binopSymbol2(const operator_& op) {
  auto typed = [&op](const char* s) { return std::string(s) + "<" + types_unparseType(opType(op)) + "> "; };
  switch (op.index()) {
    case operator_::index_of<ADD>: return typed(" +");
    case operator_::index_of<SUB>: return typed(" -");
    case operator_::index_of<MUL>: return typed(" *");
    case operator_::index_of<DIV>: return typed(" /");
    case operator_::index_of<POW>: return " ^ ";
    case operator_::index_of<ADD_ARR>: return typed(" +<ADD_ARR>");
    case operator_::index_of<SUB_ARR>: return typed(" -<SUB_ARR>");
    case operator_::index_of<MUL_ARR>: return " *<MUL_ARRAY> ";
    case operator_::index_of<DIV_ARR>: return typed(" /<DIV_ARR>");
    case operator_::index_of<MUL_ARRAY_SCALAR>: return " *<MUL_ARRAY_SCALAR> ";
    case operator_::index_of<ADD_ARRAY_SCALAR>: return " +<ADD_ARRAY_SCALAR> ";
    case operator_::index_of<SUB_SCALAR_ARRAY>: return " -<SUB_SCALAR_ARRAY> ";
    case operator_::index_of<MUL_SCALAR_PRODUCT>: return " *<MUL_SCALAR_PRODUCT> ";
    case operator_::index_of<MUL_MATRIX_PRODUCT>: return " *<MUL_MATRIX_PRODUCT> ";
    case operator_::index_of<DIV_ARRAY_SCALAR>: return " /<DIV_ARRAY_SCALAR> ";
    case operator_::index_of<DIV_SCALAR_ARRAY>: return " /<DIV_SCALAR_ARRAY> ";
    case operator_::index_of<POW_ARRAY_SCALAR>: return " ^<POW_ARRAY_SCALAR> ";
    case operator_::index_of<POW_SCALAR_ARRAY>: return " ^<POW_SCALAR_ARRAY> ";
    case operator_::index_of<POW_ARR>: return " ^<POW_ARR> ";
    case operator_::index_of<POW_ARR2>: return " ^<POW_ARR2> ";
    default: throw KernelFailure("ExpressionDump.binopSymbol2: invalid input");
  }
}

std::string binopSymbol(const operator_& op) {
  return Flags::getConfigBool(Flags::TYPEINFO) ? binopSymbol2(op) : binopSymbol1(op);
}

std::string unaryopSymbol(const operator_& op) {
  bool typed = Flags::getConfigBool(Flags::TYPEINFO);
  if (op.is<UMINUS>()) return typed ? "-<UMINUS>" : "-";
  if (op.is<UMINUS_ARR>()) return typed ? "-<UMINUS_ARR>" : "-";
  throw KernelFailure("ExpressionDump.unaryopSymbol: not a unary operator");
}

std::string lbinopSymbol(const operator_& op) {
  if (op.is<AND>()) return " and ";
  if (op.is<OR>()) return " or ";
  throw KernelFailure("ExpressionDump.lbinopSymbol: invalid input");
}

std::string lunaryopSymbol(const operator_& op) {
  if (op.is<NOT>()) return "not ";
  throw KernelFailure("ExpressionDump.lunaryopSymbol: invalid input");
}

std::string relopSymbol(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<LESS>: return " < ";
    case operator_::index_of<LESSEQ>: return " <= ";
    case operator_::index_of<GREATER>: return " > ";
    case operator_::index_of<GREATEREQ>: return " >= ";
    case operator_::index_of<EQUAL>: return " == ";
    case operator_::index_of<NEQUAL>: return " <> ";
    default: throw KernelFailure("ExpressionDump.relopSymbol: invalid input");
  }
}

std::int64_t expPriority(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>:
    case exp::index_of<RCONST>:
    case exp::index_of<SCONST>:
    case exp::index_of<BCONST>:
    case exp::index_of<TCONST>:
    case exp::index_of<ENUM_LITERAL>:
    case exp::index_of<CREF>:
    case exp::index_of<CALL>:
    case exp::index_of<PARTEVALFUNCTION>:
    case exp::index_of<ARRAY>:
    case exp::index_of<MATRIX>:
    case exp::index_of<CAST>:
    case exp::index_of<ASUB>: return 0;
    case exp::index_of<BINARY>: {
      const operator_& op = e.as<BINARY>().op;
      switch (op.index()) {
        case operator_::index_of<POW>:
        case operator_::index_of<POW_ARRAY_SCALAR>:
        case operator_::index_of<POW_SCALAR_ARRAY>:
        case operator_::index_of<POW_ARR>:
        case operator_::index_of<POW_ARR2>: return 3;
        case operator_::index_of<DIV>:
        case operator_::index_of<DIV_ARR>:
        case operator_::index_of<DIV_ARRAY_SCALAR>:
        case operator_::index_of<DIV_SCALAR_ARRAY>: return 5;
        case operator_::index_of<MUL>:
        case operator_::index_of<MUL_ARR>:
        case operator_::index_of<MUL_ARRAY_SCALAR>:
        case operator_::index_of<MUL_SCALAR_PRODUCT>:
        case operator_::index_of<MUL_MATRIX_PRODUCT>: return 7;
        case operator_::index_of<ADD>:
        case operator_::index_of<SUB>:
        case operator_::index_of<ADD_ARR>:
        case operator_::index_of<SUB_ARR>:
        case operator_::index_of<ADD_ARRAY_SCALAR>:
        case operator_::index_of<SUB_SCALAR_ARRAY>: return 9;
        default: return 25;
      }
    }
    case exp::index_of<UNARY>: {
      const operator_& op = e.as<UNARY>().op;
      return op.is<UMINUS>() || op.is<UMINUS_ARR>() ? 8 : 25;
    }
    case exp::index_of<RELATION>: {
      int i = e.as<RELATION>().operator__.index();
      return i >= operator_::index_of<LESS> && i <= operator_::index_of<NEQUAL> ? 11 : 25;
    }
    case exp::index_of<TRELATION>: return 11;
    case exp::index_of<LUNARY>: return e.as<LUNARY>().op.is<NOT>() ? 13 : 25;
    case exp::index_of<TUNARY>: return 13;
    case exp::index_of<LBINARY>: {
      const operator_& op = e.as<LBINARY>().op;
      return op.is<AND>() ? 15 : (op.is<OR>() ? 17 : 25);
    }
    case exp::index_of<TBINARY>: return e.as<TBINARY>().op == ternary_binary::TAND ? 15 : 17;
    case exp::index_of<RANGE>: return 19;
    case exp::index_of<IFEXP>: return 21;
    case exp::index_of<TUPLE>: return 23;
    default: return 25;
  }
}

std::string parenthesize_inner(bool ordinaryEquality, const std::string& text, std::int64_t child, std::int64_t parent,
                               bool isRightOperand) {
  if (child > parent || (child == parent && (isRightOperand || !ordinaryEquality))) return "(" + text + ")";
  return text;
}

std::string printExpTypeStr(const exp& e) { return std::string(e.ctorName()); }

std::string reductionIteratorStr(const reductionIterator& it) {
  if (it.guardExp) return it.id + " guard " + printExpStr(*it.guardExp) + " in " + printExpStr(it.exp_);
  return it.id + " in " + printExpStr(it.exp_);
}

namespace {

struct Printer {
  const std::optional<crefPrinter>& crefs;
  const std::optional<callPrinter>& calls;

  std::string text(const exp& e) const { return printExp2Str(e, crefs, calls); }
  std::string side(const exp& parent, const exp& e, bool right, bool ordinary = true) const {
    return parenthesize_inner(ordinary, text(e), expPriority(e), expPriority(parent), right);
  }
  std::string join(const List<exp>& l, const char* sep) const {
    std::string s;
    bool first = true;
    for (const exp& x : l) {
      if (!first) s += sep;
      first = false;
      s += text(x);
    }
    return s;
  }
};

}  // namespace

std::string printRowStr(const List<exp>& row) {
  std::string s = "{";
  bool first = true;
  for (const exp& x : row) {
    if (!first) s += ", ";
    first = false;
    s += printExp2Str(x);
  }
  return s + "}";
}

std::string printExp2Str(const exp& e, const std::optional<crefPrinter>& crefs,
                         const std::optional<callPrinter>& calls) {
  Printer p{crefs, calls};
  switch (e.index()) {
    case exp::index_of<ICONST>: return Numbers::intString(e.as<ICONST>().integer);
    case exp::index_of<RCONST>: return OBuiltin::realString(e.as<RCONST>().real, false);
    case exp::index_of<SCONST>: return StringZo::modelicaQuote(false, e.as<SCONST>().string);
    case exp::index_of<BCONST>: return e.as<BCONST>().bool_ ? "true" : "false";
    case exp::index_of<TCONST>: {
      const auto& v = e.as<TCONST>().ternaryValue;
      return !v ? "__Vantrel_unknown" : (*v ? "true" : "false");
    }
    case exp::index_of<ENUM_LITERAL>: {
      std::string buf;
      return Dump::pathString2(buf, '.', e.as<ENUM_LITERAL>().name);
    }
    case exp::index_of<CREF>: {
      const componentRef& cr = e.as<CREF>().componentRef;
      return crefs ? (*crefs)(cr) : printComponentRefStr(cr);
    }
    case exp::index_of<BINARY>: {
      const auto& b = e.as<BINARY>();
      std::string sym = binopSymbol(b.op);
      return p.side(e, b.exp1, false) + sym + p.side(e, b.exp2, true);
    }
    case exp::index_of<UNARY>: {
      const auto& u = e.as<UNARY>();
      std::string sym = unaryopSymbol(u.op);
      return sym + p.side(e, u.exp_, true);
    }
    case exp::index_of<LBINARY>: {
      const auto& b = e.as<LBINARY>();
      std::string sym = lbinopSymbol(b.op);
      return p.side(e, b.exp1, false) + sym + p.side(e, b.exp2, true);
    }
    case exp::index_of<LUNARY>: {
      const auto& u = e.as<LUNARY>();
      std::string sym = lunaryopSymbol(u.op);
      return sym + p.side(e, u.exp_, false);
    }
    case exp::index_of<RELATION>: {
      const auto& r = e.as<RELATION>();
      std::string sym = relopSymbol(r.operator__);
      return p.side(e, r.exp1, false, false) + sym + p.side(e, r.exp2, true, false);
    }
    case exp::index_of<IFEXP>: {
      const auto& i = e.as<IFEXP>();
      return "if " + p.side(e, i.expCond, false) + " then " + p.side(e, i.expThen, false) + " else " +
             p.side(e, i.expElse, false);
    }
    case exp::index_of<CALL>: {
      if (calls) return (*calls)(e, crefs);
      const auto& c = e.as<CALL>();
      return Dump::pathStringNoQual(c.path) + "(" + p.join(c.expLst, ",") + ")";
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const auto& c = e.as<PARTEVALFUNCTION>();
      return "function " + Dump::pathStringNoQual(c.path) + "(" + p.join(c.expList, ",") + ")";
    }
    case exp::index_of<ARRAY>: return "{" + p.join(e.as<ARRAY>().array, ",") + "}";
    case exp::index_of<MATRIX>: {
      std::string s = "{";
      bool first = true;
      for (const List<exp>& row : e.as<MATRIX>().matrix) {
        if (!first) s += ", ";
        first = false;
        s += printRowStr(row);
      }
      return s + "}";
    }
    case exp::index_of<RANGE>: {
      const auto& r = e.as<RANGE>();
      std::string s = p.side(e, r.start, false) + ":";
      if (r.step) s += p.side(e, *r.step, false) + ":";
      return s + p.side(e, r.stop, false);
    }
    case exp::index_of<TUPLE>: return "(" + p.join(e.as<TUPLE>().PR, ",") + ")";
    case exp::index_of<CAST>: {
      const auto& c = e.as<CAST>();
      return "DAE.CAST(" + types_unparseType(c.ty) + ", " + p.text(c.exp_) + ")";
    }
    case exp::index_of<ASUB>: {
      const auto& a = e.as<ASUB>();
      return p.side(e, a.exp_, false) + "[" + p.join(a.sub, ",") + "]";
    }
    case exp::index_of<SIZE>: {
      const auto& s = e.as<SIZE>();
      if (s.sz) return "size(" + p.text(s.exp_) + "," + p.text(*s.sz) + ")";
      return "size(" + p.text(s.exp_) + ")";
    }
    case exp::index_of<CODE>:
      return "$Code(" +
             Tpl::tplString([&](const Tpl::text& t) { return AbsynDumpTpl::dumpCodeNode(t, e.as<CODE>().code); }) + ")";
    case exp::index_of<EMPTY>: {
      const auto& m = e.as<EMPTY>();
      return "<EMPTY(scope: " + m.scope + ", name: " + printComponentRefStr(m.name) + ", ty: " + m.tyStr + ")>";
    }
    case exp::index_of<REDUCTION>: {
      const auto& r = e.as<REDUCTION>();
      std::string its;
      bool first = true;
      for (const reductionIterator& it : r.iterators) {
        if (!first) its += ",";
        first = false;
        its += reductionIteratorStr(it);
      }
      return "<reduction>" + Dump::pathStringNoQual(r.reductionInfo_.path) + "(" + p.text(r.expr) + " for " + its + ")";
    }
    case exp::index_of<BOX>: return "#(" + p.text(e.as<BOX>().exp_) + ")";
    case exp::index_of<UNBOX>: return "unbox(" + p.text(e.as<UNBOX>().exp_) + ")";
    default: return printExpTypeStr(e);
  }
}

void printExp(std::string& buf, const exp& e) { buf += printExpStr(e); }

void printSubscript(std::string& buf, const subscript& s) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: buf += ':'; return;
    case subscript::index_of<SLICE>: printExp(buf, s.as<SLICE>().exp_); return;
    case subscript::index_of<INDEX>: printExp(buf, s.as<INDEX>().exp_); return;
    default: buf += "1:"; printExp(buf, s.as<WHOLE_NONEXP>().exp_);
  }
}

std::string subscriptString(const subscript& s) {
  if (const auto* i = s.get<INDEX>()) {
    if (const auto* c = i->exp_.get<ICONST>()) return Numbers::intString(c->integer);
    if (const auto* l = i->exp_.get<ENUM_LITERAL>()) {
      std::string buf;
      return Dump::pathString2(buf, '.', l->name);
    }
  }
  throw KernelFailure("ExpressionDump.subscriptString: invalid input");
}

std::string dimensionsString(const dimensions& ds) {
  std::string s;
  bool first = true;
  for (const dimension& d : ds) {
    if (!first) s += ",";
    first = false;
    s += dimensionString(d);
  }
  return s;
}

std::string printExpStrEnumLit(const exp& e) {
  if (const auto* l = e.get<ENUM_LITERAL>()) return printExpStr(ICONST{l->index});
  return printExpStr(e);
}

std::string printExpListStr(const List<exp>& es) {
  std::string s;
  bool first = true;
  for (const exp& x : es) {
    if (!first) s += ", ";
    first = false;
    s += printExpStr(x);
  }
  return s;
}

}  // namespace DAEDump::expressionDump
