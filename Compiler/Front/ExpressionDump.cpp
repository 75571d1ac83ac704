#include "Front/ExpressionDump.h"

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/Dump.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/OBuiltin.h"

namespace ExpressionDump {

using namespace DAE;
using DAE::exp;

namespace {

std::string path(const Absyn::path& p) { return Dump::pathString(p); }

std::string quote(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

std::string expList(const List<exp>& es, const char* sep = ", ") {
  std::string r;
  bool first = true;
  for (const exp& e : es) {
    if (!first) r += sep;
    first = false;
    r += printExpStr(e);
  }
  return r;
}

std::string subsString(const subscripts& subs) {
  if (subs.empty()) return "";
  std::string r = "[";
  bool first = true;
  for (const subscript& s : subs) {
    if (!first) r += ",";
    first = false;
    r += subscriptString(s);
  }
  return r + "]";
}

// Binding strength: higher binds tighter.
int priority(const exp& e) {
  switch (e.index()) {
    case exp::index_of<BINARY>: {
      const operator_& op = e.as<BINARY>().op;
      if (op.is<ADD>() || op.is<SUB>() || op.is<ADD_ARR>() || op.is<SUB_ARR>() || op.is<ADD_ARRAY_SCALAR>() ||
          op.is<SUB_SCALAR_ARRAY>())
        return 5;
      if (op.is<POW>() || op.is<POW_ARR>() || op.is<POW_ARR2>() || op.is<POW_ARRAY_SCALAR>() ||
          op.is<POW_SCALAR_ARRAY>())
        return 8;
      return 6;
    }
    case exp::index_of<UNARY>: return 7;
    case exp::index_of<LBINARY>: return e.as<LBINARY>().op.is<AND>() ? 2 : 1;
    case exp::index_of<LUNARY>: return 3;
    case exp::index_of<RELATION>: return 4;
    case exp::index_of<IFEXP>: return 0;
    case exp::index_of<RANGE>: return 0;
    case exp::index_of<ICONST>: return e.as<ICONST>().integer < 0 ? 7 : 10;
    case exp::index_of<RCONST>: return e.as<RCONST>().real < 0 ? 7 : 10;
    default: return 10;
  }
}

std::string operand(const exp& e, int p, bool strict) {
  int q = priority(e);
  std::string s = printExpStr(e);
  return (q < p || (strict && q == p)) ? "(" + s + ")" : s;
}

std::string opSymbol(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<ADD>: case operator_::index_of<ADD_ARR>: case operator_::index_of<ADD_ARRAY_SCALAR>:
      return " + ";
    case operator_::index_of<SUB>: case operator_::index_of<SUB_ARR>: case operator_::index_of<SUB_SCALAR_ARRAY>:
    case operator_::index_of<UMINUS>: case operator_::index_of<UMINUS_ARR>:
      return " - ";
    case operator_::index_of<MUL>: case operator_::index_of<MUL_ARRAY_SCALAR>:
    case operator_::index_of<MUL_SCALAR_PRODUCT>: case operator_::index_of<MUL_MATRIX_PRODUCT>:
      return " * ";
    case operator_::index_of<MUL_ARR>: return " .* ";
    case operator_::index_of<DIV>: case operator_::index_of<DIV_ARRAY_SCALAR>: return " / ";
    case operator_::index_of<DIV_ARR>: case operator_::index_of<DIV_SCALAR_ARRAY>: return " ./ ";
    case operator_::index_of<POW>: case operator_::index_of<POW_ARR>: return " ^ ";
    case operator_::index_of<POW_ARR2>: case operator_::index_of<POW_ARRAY_SCALAR>:
    case operator_::index_of<POW_SCALAR_ARRAY>:
      return " .^ ";
    case operator_::index_of<AND>: return " and ";
    case operator_::index_of<OR>: return " or ";
    case operator_::index_of<NOT>: return "not ";
    case operator_::index_of<LESS>: return " < ";
    case operator_::index_of<LESSEQ>: return " <= ";
    case operator_::index_of<GREATER>: return " > ";
    case operator_::index_of<GREATEREQ>: return " >= ";
    case operator_::index_of<EQUAL>: return " == ";
    default: return " <> ";
  }
}

std::string infix(const exp& a, const operator_& op, const exp& b, int p) {
  // Left-associative: a right operand of the same strength gets parentheses.
  return operand(a, p, false) + opSymbol(op) + operand(b, p, true);
}

}  // namespace

std::string printComponentRefStr(const componentRef& cr) {
  std::string r;
  const componentRef* c = &cr;
  while (true) {
    switch (c->index()) {
      case componentRef::index_of<WILD>: return r + "_";
      case componentRef::index_of<CREF_IDENT>: {
        const CREF_IDENT& x = c->as<CREF_IDENT>();
        return r + x.ident_ + subsString(x.subscriptLst);
      }
      case componentRef::index_of<CREF_ITER>: {
        const CREF_ITER& x = c->as<CREF_ITER>();
        return r + x.ident_ + subsString(x.subscriptLst);
      }
      default: {
        const CREF_QUAL& x = c->as<CREF_QUAL>();
        r += x.ident_ + subsString(x.subscriptLst) + ".";
        c = &x.componentRef;
      }
    }
  }
}

std::string subscriptString(const subscript& s) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: return ":";
    case subscript::index_of<SLICE>: return printExpStr(s.as<SLICE>().exp_);
    case subscript::index_of<INDEX>: return printExpStr(s.as<INDEX>().exp_);
    default: return printExpStr(s.as<WHOLE_NONEXP>().exp_);
  }
}

std::string dumpOperatorString(const operator_& op) { return " " + std::string(op.ctorName()) + " "; }

std::string printExpStr(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>: return Numbers::intString(e.as<ICONST>().integer);
    case exp::index_of<RCONST>: return OBuiltin::realString(e.as<RCONST>().real);
    case exp::index_of<SCONST>: return quote(e.as<SCONST>().string);
    case exp::index_of<BCONST>: return e.as<BCONST>().bool_ ? "true" : "false";
    case exp::index_of<TCONST>: {
      const ternary& t = e.as<TCONST>().ternaryValue;
      return t ? (*t ? "true" : "false") : "unknown";
    }
    case exp::index_of<ENUM_LITERAL>: return path(e.as<ENUM_LITERAL>().name);
    case exp::index_of<CREF>: return printComponentRefStr(e.as<CREF>().componentRef);
    case exp::index_of<BINARY>: {
      const BINARY& b = e.as<BINARY>();
      return infix(b.exp1, b.op, b.exp2, priority(e));
    }
    case exp::index_of<UNARY>: return "-" + operand(e.as<UNARY>().exp_, 7, true);
    case exp::index_of<LBINARY>: {
      const LBINARY& b = e.as<LBINARY>();
      return infix(b.exp1, b.op, b.exp2, priority(e));
    }
    case exp::index_of<LUNARY>: return "not " + operand(e.as<LUNARY>().exp_, 3, false);
    case exp::index_of<RELATION>: {
      const RELATION& r = e.as<RELATION>();
      return infix(r.exp1, r.operator__, r.exp2, 4);
    }
    case exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      return "if " + printExpStr(i.expCond) + " then " + printExpStr(i.expThen) + " else " +
             printExpStr(i.expElse);
    }
    case exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      return path(c.path) + "(" + expList(c.expLst) + ")";
    }
    case exp::index_of<RECORD>: {
      const RECORD& c = e.as<RECORD>();
      return path(c.path) + "(" + expList(c.exps) + ")";
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const PARTEVALFUNCTION& c = e.as<PARTEVALFUNCTION>();
      return "function " + path(c.path) + "(" + expList(c.expList) + ")";
    }
    case exp::index_of<ARRAY>: return "{" + expList(e.as<ARRAY>().array) + "}";
    case exp::index_of<MATRIX>: {
      std::string r = "[";
      bool first = true;
      for (const List<exp>& row : e.as<MATRIX>().matrix) {
        if (!first) r += "; ";
        first = false;
        r += expList(row);
      }
      return r + "]";
    }
    case exp::index_of<RANGE>: {
      const RANGE& r = e.as<RANGE>();
      std::string s = operand(r.start, 1, false) + ":";
      if (r.step) s += operand(*r.step, 1, false) + ":";
      return s + operand(r.stop, 1, false);
    }
    case exp::index_of<TUPLE>: return "(" + expList(e.as<TUPLE>().PR) + ")";
    case exp::index_of<CAST>: return printExpStr(e.as<CAST>().exp_);
    case exp::index_of<ASUB>: {
      const ASUB& a = e.as<ASUB>();
      return operand(a.exp_, 10, false) + "[" + expList(a.sub) + "]";
    }
    case exp::index_of<TSUB>: {
      const TSUB& t = e.as<TSUB>();
      return "(" + printExpStr(t.exp_) + ")[" + Numbers::intString(t.ix + 1) + "]";
    }
    case exp::index_of<SIZE>: {
      const SIZE& s = e.as<SIZE>();
      return "size(" + printExpStr(s.exp_) + (s.sz ? ", " + printExpStr(*s.sz) : std::string()) + ")";
    }
    case exp::index_of<EMPTY>: return "<EMPTY>";
    case exp::index_of<REDUCTION>: {
      const REDUCTION& r = e.as<REDUCTION>();
      std::string s = path(r.reductionInfo_.path) + "(" + printExpStr(r.expr) + " for ";
      bool first = true;
      for (const reductionIterator& it : r.iterators) {
        if (!first) s += ", ";
        first = false;
        s += it.id + " in " + printExpStr(it.exp_);
      }
      return s + ")";
    }
    case exp::index_of<NOEVENT>: return "noEvent(" + printExpStr(e.as<NOEVENT>().exp_) + ")";
    case exp::index_of<BOX>: return "#(" + printExpStr(e.as<BOX>().exp_) + ")";
    case exp::index_of<UNBOX>: return "unbox(" + printExpStr(e.as<UNBOX>().exp_) + ")";
    case exp::index_of<EXP_REF>: return printExpStr(e.as<EXP_REF>().ref.exp_);
    default: return std::string(e.ctorName());
  }
}

std::string dimensionString(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return Numbers::intString(d.as<DIM_INTEGER>().integer);
    case dimension::index_of<DIM_BOOLEAN>: return "Boolean";
    case dimension::index_of<DIM_TERNARY>: return "Ternary";
    case dimension::index_of<DIM_ENUM>: return path(d.as<DIM_ENUM>().enumTypeName);
    case dimension::index_of<DIM_EXP>: return printExpStr(d.as<DIM_EXP>().exp_);
    default: return ":";
  }
}

std::string unparseType(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return "Integer";
    case type_::index_of<T_REAL>: return "Real";
    case type_::index_of<T_STRING>: return "String";
    case type_::index_of<T_BOOL>: return "Boolean";
    case type_::index_of<T_TERNARY>: return "Ternary";
    case type_::index_of<T_CLOCK>: return "Clock";
    case type_::index_of<T_ENUMERATION>: {
      const T_ENUMERATION& t = ty.as<T_ENUMERATION>();
      std::string r = "enumeration " + path(t.path) + "(";
      bool first = true;
      for (const std::string& n : t.names) {
        if (!first) r += ", ";
        first = false;
        r += n;
      }
      return r + ")";
    }
    case type_::index_of<T_ARRAY>: {
      std::string dims;
      const type_* t = &ty;
      while (const T_ARRAY* a = t->get<T_ARRAY>()) {
        if (!dims.empty()) dims += ", ";
        dims += dimensionString(a->dim);
        t = &a->ty;
      }
      return unparseType(*t) + "[" + dims + "]";
    }
    case type_::index_of<T_NORETCALL>: return "#NORETCALL#";
    case type_::index_of<T_UNKNOWN>: return "#T_UNKNOWN#";
    case type_::index_of<T_COMPLEX>:
      return path(ty.as<T_COMPLEX>().complexClassType.visit(
          [](const auto& s) -> const Absyn::path& { return s.path; }));
    case type_::index_of<T_SUBTYPE_BASIC>: return unparseType(ty.as<T_SUBTYPE_BASIC>().complexType);
    case type_::index_of<T_FUNCTION>: {
      const function_type& f = ty.as<T_FUNCTION>().funcType;
      std::string r = "function(";
      bool first = true;
      for (const funcArg& a : f.arguments) {
        if (!first) r += ", ";
        first = false;
        r += unparseType(a.ty) + " " + a.name;
      }
      return r + ") => " + unparseType(f.resultType);
    }
    case type_::index_of<T_TUPLE>: {
      std::string r = "(";
      bool first = true;
      for (const type_& t : ty.as<T_TUPLE>().types) {
        if (!first) r += ", ";
        first = false;
        r += unparseType(t);
      }
      return r + ")";
    }
    case type_::index_of<T_ANYTYPE>: return "#ANYTYPE#";
    case type_::index_of<T_METABOXED>: return "#" + unparseType(ty.as<T_METABOXED>().ty);
    case type_::index_of<T_METATYPE>: return unparseType(ty.as<T_METATYPE>().ty);
    case type_::index_of<T_CODE>: return "$Code";
    default: return "#function reference#";
  }
}

std::string printTypeSourceStr(const typeSource& src) {
  if (src.empty()) return "";
  std::string r = " origin: ";
  bool first = true;
  for (const Absyn::path& p : src) {
    if (!first) r += ", ";
    first = false;
    r += path(p);
  }
  return r;
}

namespace {

void valueNumbers(std::string& out, const List<Values::value>& vals) {
  for (const Values::value& v : vals) {
    switch (v.index()) {
      case Values::value::index_of<Values::INTEGER>: out += Numbers::intString(v.as<Values::INTEGER>().integer); break;
      case Values::value::index_of<Values::REAL>: out += OBuiltin::realString(v.as<Values::REAL>().real); break;
      case Values::value::index_of<Values::STRING>: out += v.as<Values::STRING>().string; break;
      case Values::value::index_of<Values::ARRAY>: valueNumbers(out, v.as<Values::ARRAY>().valueLst); continue;
      case Values::value::index_of<Values::TUPLE>: valueNumbers(out, v.as<Values::TUPLE>().valueLst); continue;
      default: fail("DAEDump.unparseValueNumbers: invalid input");
    }
    out += " ";
  }
}

const List<Values::value>* elementsOf(const Values::value& v) {
  if (const Values::ARRAY* a = v.get<Values::ARRAY>()) return &a->valueLst;
  return nullptr;
}

std::string primType(const List<Values::value>& l) {
  if (l.empty()) return "{}";
  const Values::value& v = l.head();
  switch (v.index()) {
    case Values::value::index_of<Values::INTEGER>: return "i";
    case Values::value::index_of<Values::REAL>: return "r";
    case Values::value::index_of<Values::STRING>: return "s";
    case Values::value::index_of<Values::BOOL>: return "b";
    case Values::value::index_of<Values::ARRAY>: return primType(v.as<Values::ARRAY>().valueLst);
    default: return "error";
  }
}

std::int64_t numDims(const List<Values::value>& l) {
  std::int64_t n = 1;
  for (const List<Values::value>* p = &l; !p->empty(); ++n) {
    p = elementsOf(p->head());
    if (!p) break;
  }
  return n;
}

std::string dimSizes(const List<Values::value>& l) {
  std::string r = Numbers::intString(static_cast<long long>(l.size()));
  if (!l.empty())
    if (const List<Values::value>* inner = elementsOf(l.head())) r += " " + dimSizes(*inner);
  return r;
}

std::string arrayDescription(const List<Values::value>& l) {
  return "# " + primType(l) + "[" + Numbers::intString(numDims(l)) + " " + dimSizes(l);
}

std::string description(const Values::value& v) {
  switch (v.index()) {
    case Values::value::index_of<Values::INTEGER>: return "# i!\n";
    case Values::value::index_of<Values::REAL>: return "# r!\n";
    case Values::value::index_of<Values::STRING>:
      return "# s! 1 " + Numbers::intString(static_cast<long long>(v.as<Values::STRING>().string.size())) + "\n";
    case Values::value::index_of<Values::ARRAY>: return arrayDescription(v.as<Values::ARRAY>().valueLst) + "\n";
    case Values::value::index_of<Values::TUPLE>: return arrayDescription(v.as<Values::TUPLE>().valueLst) + "\n";
    default:
      throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"DAEDump.unparseDescription",
                                                                       "Unexpected value: " + Dump::valString(1, v)});
  }
}

}  // namespace

std::string unparseValueNumbers(const List<Values::value>& vals) {
  std::string out;
  valueNumbers(out, vals);
  return out;
}

std::string unparseValues(const List<Values::value>& vals) {
  std::string out;
  for (const Values::value& v : vals) out += description(v) + unparseValueNumbers({v}) + "\n";
  return out;
}

}  // namespace ExpressionDump
