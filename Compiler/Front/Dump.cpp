#include "Front/Dump.h"

#include <vector>

#include "Template/AbsynDumpTpl.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace Dump {

using namespace Absyn;
namespace T = AbsynDumpTpl;

namespace {
const char* const kSource = "Compiler/Front/Dump";
}

// ---- paths ----------------------------------------------------------------------

std::string pathString2(std::string& buffer, char delimiter, const path& p) {
  const path* cur = &p;
  while (true) {
    switch (cur->index()) {
      case path::index_of<QUALIFIED>: {
        const QUALIFIED& q = cur->as<QUALIFIED>();
        buffer += q.name;
        buffer += delimiter;
        cur = &q.path;
        break;
      }
      case path::index_of<IDENT>: buffer += cur->as<IDENT>().name; return buffer;
      default: buffer += '.'; cur = &cur->as<FULLYQUALIFIED>().path;
    }
  }
}

std::string pathString(const path& p) {
  std::string buf;
  buf.reserve(200);
  return pathString2(buf, '.', p);
}

std::string pathStringNoQual(const path& p) { return pathString(makeNotFullyQualified(p)); }

path makeNotFullyQualified(const path& p) {
  if (auto* f = p.get<FULLYQUALIFIED>()) return f->path;
  return p;
}

List<std::string> pathToStringListWork(const path& p, List<std::string> acc) {
  const path* cur = &p;
  while (true) {
    switch (cur->index()) {
      case path::index_of<QUALIFIED>: {
        const QUALIFIED& q = cur->as<QUALIFIED>();
        acc = cons(q.name, std::move(acc));
        cur = &q.path;
        break;
      }
      case path::index_of<IDENT>: return cons(cur->as<IDENT>().name, std::move(acc));
      default: cur = &cur->as<FULLYQUALIFIED>().path;
    }
  }
}

List<std::string> pathToStringList(const path& p) { return pathToStringListWork(p, {}).reverse(); }

// ---- references, subscripts, expressions ------------------------------------------

std::string printComponentRefStr(const componentRef& cr) {
  std::string r;
  const componentRef* cur = &cr;
  while (true) {
    switch (cur->index()) {
      case componentRef::index_of<CREF_IDENT>: {
        const CREF_IDENT& x = cur->as<CREF_IDENT>();
        return r + x.name + printSubscriptsStr(x.subscripts);
      }
      case componentRef::index_of<CREF_QUAL>: {
        const CREF_QUAL& x = cur->as<CREF_QUAL>();
        r += x.name + printSubscriptsStr(x.subscripts) + ".";
        cur = &x.componentRef;
        break;
      }
      case componentRef::index_of<CREF_FULLYQUALIFIED>:
        r += ".";
        cur = &cur->as<CREF_FULLYQUALIFIED>().componentRef;
        break;
      case componentRef::index_of<ALLWILD>: return r + "__";
      default: return r;  // WILD
    }
  }
}

std::string crefString(const componentRef& cr) { return printComponentRefStr(cr); }

std::string printSubscriptsStr(const List<subscript>& subs) {
  if (subs.empty()) return {};
  return "[" + printListStr(subs, printSubscriptStr, ",") + "]";
}

std::string printArraydimStr(const arrayDim& dims) { return printSubscriptsStr(dims); }

std::string printSubscriptStr(const subscript& s) {
  if (auto* x = s.get<SUBSCRIPT>()) return printExpStr(x->subscript);
  return ":";
}

std::string printExpStr(const exp& e) { return T::Direct::dumpExp(e); }
std::string unparseExpStr(const exp& e) { return printExpStr(e); }
std::string printOptionExpStr(const std::optional<exp>& e) { return e ? printExpStr(*e) : std::string(); }
std::string printExpLstStr(const List<exp>& es) { return printListStr(es, printExpStr, ", "); }
std::string printNamedArgStr(const namedArg& a) { return a.argName + " = " + printExpStr(a.argValue); }

std::string printFunctionArgsStr(const functionArgs& args) {
  if (auto* f = args.get<FUNCTIONARGS>()) {
    std::string pos = printListStr(f->arguments.first, printExpStr, ", ");
    std::string named = printListStr(f->arguments.second, printNamedArgStr, ", ");
    if (!f->arguments.first.empty() && !f->arguments.second.empty()) return pos + ", " + named;
    return pos + named;
  }
  const FOR_ITER_FARG& x = args.as<FOR_ITER_FARG>();
  return printExpStr(x.expression) + " for " + printIteratorsStr(x.iterators);
}

std::string printIteratorsStr(const forIterators& its) {
  return printListStr(
      its,
      [](const forIterator& it) {
        std::string s = it.name;
        if (it.guardExp) s += " guard " + printExpStr(*it.guardExp);
        if (it.range) s += " in " + printExpStr(*it.range);
        return s;
      },
      ", ");
}

// ---- operators and prefixes -------------------------------------------------------

std::string opSymbol(operator_ op) {
  static const char* const t[] = {" + ",  " - ",  " * ",  " / ",  " ^ ",  "+",    "-",     " .+ ",
                                  " .- ", " .* ", " ./ ", " .^ ", " .+",  " .-",  " and ", " or ",
                                  "not ", " < ",  " <= ", " > ",  " >= ", " == ", " <> "};
  return t[static_cast<int>(op)];
}

std::optional<std::string> opSymbolCompact(operator_ op) {
  static const char* const t[] = {"+",     "-", "*",   "/",  "^",   "+", "-",  "+", "-",  "*",  "/", "^",
                                  nullptr, "-", "and", "or", "not", "<", "<=", ">", ">=", "==", "<>"};
  const char* s = t[static_cast<int>(op)];
  if (!s) return std::nullopt;
  return std::string(s);
}

std::string dumpOpSymbol(operator_ op) { return "Absyn." + std::string(qorEnumName(op)); }

std::string operatorStr(operator_ op) { return T::Direct::dumpOperator(op); }

std::string directionSymbol(direction d) { return "Absyn." + std::string(qorEnumName(d)); }

std::string directionSymbolStr(direction d) {
  switch (d) {
    case direction::INPUT: return "input";
    case direction::OUTPUT: return "output";
    case direction::BIDIR: return "bidirectional";
  }
  return {};
}

std::string variabilitySymbol(variability v) { return "Absyn." + std::string(qorEnumName(v)); }

std::string unparseInnerouterStr(innerOuter io) {
  switch (io) {
    case innerOuter::INNER: return "inner ";
    case innerOuter::OUTER: return "outer ";
    case innerOuter::INNER_OUTER: return "inner outer ";
    case innerOuter::NOT_INNER_OUTER: return "";
  }
  return {};
}

std::string innerOuterStr(innerOuter io) { return unparseInnerouterStr(io); }

// ---- imports ------------------------------------------------------------------------

std::string printImportString(const import& imp) {
  switch (imp.index()) {
    case import::index_of<NAMED_IMPORT>: return imp.as<NAMED_IMPORT>().name;
    case import::index_of<QUAL_IMPORT>: return pathString(imp.as<QUAL_IMPORT>().path);
    case import::index_of<UNQUAL_IMPORT>: return pathString(imp.as<UNQUAL_IMPORT>().path);
    default: internalFailureAt(kSource, "printImportString", 1690, "Dump.printImportString: invalid input");
  }
}

std::string unparseGroupImport(const groupImport& g) {
  if (auto* n = g.get<GROUP_IMPORT_NAME>()) return n->name;
  const GROUP_IMPORT_RENAME& r = g.as<GROUP_IMPORT_RENAME>();
  return r.rename + " = " + r.name;
}

// ---- Modelica source of fragments --------------------------------------------------

std::string unparseStr(const program& p) { return T::Direct::dump(p); }
std::string unparseStr(const program& p, std::size_t expectedSize) { return T::Direct::dump(p, expectedSize); }
std::string unparseClassStr(const class_& c) { return T::Direct::dumpClass(c); }
std::string unparseWithin(const within& w) { return T::Direct::dumpWithin(w); }
std::string unparseRestrictionStr(const restriction& r) { return T::Direct::dumpRestriction(r); }
std::string unparseElementItemStr(const elementItem& item) { return T::Direct::dumpElementItem(item); }
std::string unparseElementArgStr(const elementArg& arg) { return T::Direct::dumpElementArg(arg); }
std::string printModificationStr(const modification& m) { return T::Direct::dumpModification(m); }
std::string unparseAnnotationStr(const annotation& a) { return T::Direct::dumpAnnotation(a); }
std::string unparseCommentOption(const std::optional<comment>& c) {
  if (!c) return {};
  return T::Direct::dumpComment(*c);
}
std::string unparseEquationStr(const equation& eq) { return T::Direct::dumpEquation(eq); }
std::string unparseEquationItemStr(const equationItem& item) { return T::Direct::dumpEquationItem(item); }
std::string unparseAlgorithmStr(const algorithmItem& item) { return T::Direct::dumpAlgorithmItem(item); }
std::string unparseTypeSpec(const typeSpec& ts) { return T::Direct::dumpTypeSpec(ts); }
std::string typeSpecString(const typeSpec& ts) { return unparseTypeSpec(ts); }
std::string printCodeStr(const codeNode& code) { return T::Direct::dumpCodeNode(code); }

// ---- debug form -----------------------------------------------------------------------

namespace {
const char* boolStr(bool b) { return b ? "true" : "false"; }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

void dump(std::string& buf, const program& p) {
  buf += "Absyn.PROGRAM([\n";
  printList(buf, p.classes, printClass, ", ");
  buf += "],";
  dumpWithin(buf, p.within_);
  buf += ")\n";
}

// The within form closes its own parenthesis.
void dumpWithin(std::string& buf, const within& w) {
  if (auto* x = w.get<WITHIN>()) {
    buf += "Absyn.WITHIN(";
    dumpPath(buf, x->path);
    buf += ")";
    return;
  }
  buf += "Absyn.TOP";
}

void printClass(std::string& buf, const class_& c) {
  buf += "Absyn.CLASS(" + quoted(c.name) + ", ";
  buf += boolStr(c.partial);
  buf += ", ";
  buf += boolStr(c.final);
  buf += ", ";
  buf += boolStr(c.encapsulated);
  buf += ", ";
  printClassRestriction(buf, c.restriction);
  buf += ", ";
  printClassdef(buf, c.body);
  buf += ", ";
  printInfo(buf, c.info);
  buf += ")\n";
}

void printClassRestriction(std::string& buf, const restriction& r) {
  if (auto* f = r.get<R_FUNCTION>()) {
    buf += "Absyn.R_FUNCTION(";
    if (auto* n = f->functionRestriction.get<FR_NORMAL_FUNCTION>())
      buf += "Absyn.FR_NORMAL_FUNCTION(Absyn." + std::string(qorEnumName(n->purity)) + ")";
    else
      buf += "Absyn.FR_OPERATOR_FUNCTION";
    buf += ")";
    return;
  }
  buf += "Absyn.";
  buf += r.ctorName();
}

void printClassdef(std::string& buf, const classDef& d) {
  switch (d.index()) {
    case classDef::index_of<PARTS>: {
      const PARTS& p = d.as<PARTS>();
      buf += "Absyn.PARTS([";
      printList(buf, p.classParts, printClassPart, ", ");
      buf += "], ";
      printStringCommentOption(buf, p.comment);
      buf += ")";
      return;
    }
    case classDef::index_of<DERIVED>: {
      const DERIVED& x = d.as<DERIVED>();
      buf += "Absyn.DERIVED(" + unparseTypeSpec(x.typeSpec) + ", ";
      printElementattr(buf, x.attributes);
      buf += ",[";
      printList(buf, x.arguments, printElementArg, ",");
      buf += "], " + unparseCommentOption(x.comment) + ")";
      return;
    }
    case classDef::index_of<ENUMERATION>: {
      const ENUMERATION& x = d.as<ENUMERATION>();
      if (auto* l = x.enumLiterals.get<ENUMLITERALS>()) {
        buf += "Absyn.ENUMERATION(";
        printEnumliterals(buf, l->literals);
        buf += ", ";
      } else {
        buf += "Absyn.ENUMERATION( :, ";
      }
      dumpCommentOption(buf, x.comment);
      buf += ")";
      return;
    }
    case classDef::index_of<OVERLOAD>: buf += "Absyn.OVERLOAD( fill in )"; return;
    case classDef::index_of<CLASS_EXTENDS>: {
      // Brackets balanced: the base name is not inside a list.
      const CLASS_EXTENDS& x = d.as<CLASS_EXTENDS>();
      buf += "Absyn.CLASS_EXTENDS(" + x.baseClassName + ",[";
      printList(buf, x.modifications, printElementArg, ",");
      buf += "], ";
      printStringCommentOption(buf, x.comment);
      buf += ", Absyn.PARTS([";
      printList(buf, x.parts, printClassPart, ", ");
      buf += "]))";
      return;
    }
    default: buf += "Absyn.PDER( fill in )"; return;
  }
}

void printClassPart(std::string& buf, const classPart& part) {
  switch (part.index()) {
    case classPart::index_of<PUBLIC>:
      buf += "Absyn.PUBLIC(";
      printElementitems(buf, part.as<PUBLIC>().contents);
      buf += ")";
      return;
    case classPart::index_of<PROTECTED>:
      buf += "Absyn.PROTECTED(";
      printElementitems(buf, part.as<PROTECTED>().contents);
      buf += ")";
      return;
    case classPart::index_of<CONSTRAINTS>:
      buf += "Absyn.CONSTRAINTS([";
      printList(buf, part.as<CONSTRAINTS>().contents, printExp, "; ");
      buf += "])";
      return;
    case classPart::index_of<EQUATIONS>:
      buf += "Absyn.EQUATIONS([";
      printList(buf, part.as<EQUATIONS>().contents, printEquationitem, ", ");
      buf += "])";
      return;
    case classPart::index_of<INITIALEQUATIONS>:
      buf += "Absyn.INITIALEQUATIONS([";
      printList(buf, part.as<INITIALEQUATIONS>().contents, printEquationitem, ", ");
      buf += "])";
      return;
    case classPart::index_of<ALGORITHMS>:
      buf += "Absyn.ALGORITHMS(";
      printList(buf, part.as<ALGORITHMS>().contents, printAlgorithmitem, ", ");
      buf += ")";
      return;
    case classPart::index_of<INITIALALGORITHMS>:
      buf += "Absyn.INITIALALGORITHMS([";
      printList(buf, part.as<INITIALALGORITHMS>().contents, printAlgorithmitem, ", ");
      buf += "])";
      return;
    default:
      buf += "Absyn.EXTERNAL(";
      printExternalDecl(buf, part.as<EXTERNAL>().externalDecl);
      buf += ")";
  }
}

void printExternalDecl(std::string& buf, const externalDecl& d) {
  buf += d.funcName ? *d.funcName : std::string();
  buf += ", ";
  if (d.lang) buf += quoted(*d.lang) + ", ";
  buf += d.output ? printComponentRefStr(*d.output) : std::string();
  buf += ", (" + printListStr(d.args, printExpStr, ",") + ")";
}

void printInfo(std::string& buf, const info& in) {
  buf += "Absyn.INFO(" + quoted(in.fileInfo ? in.fileInfo->fileName.str() : std::string()) + ", ";
  buf += boolStr(in.fileInfo && in.fileInfo->isReadOnly);
  for (std::int64_t n : {in.lineNumberStart, in.columnNumberStart, in.lineNumberEnd, in.columnNumberEnd})
    buf += ", " + Numbers::intString(n);
  buf += ")";
}

void printElementitems(std::string& buf, const List<elementItem>& items) {
  buf += "[";
  printElementitems2(buf, items);
  buf += "]";
}

// A lexer comment is written in a form of its own; the items after it follow.
void printElementitems2(std::string& buf, const List<elementItem>& items) {
  printList(
      buf, items,
      [](std::string& b, const elementItem& item) {
        if (auto* e = item.get<ELEMENTITEM>()) {
          b += "Absyn.ELEMENTITEM(";
          printElement(b, e->element);
          b += ")";
        } else {
          b += "Absyn.LEXER_COMMENT(" + quoted(item.as<LEXER_COMMENT>().text) + ")";
        }
      },
      ", ");
}

void printElement(std::string& buf, const element& e) {
  switch (e.index()) {
    case element::index_of<ELEMENT>: {
      const ELEMENT& x = e.as<ELEMENT>();
      buf += "Absyn.ELEMENT(";
      buf += boolStr(x.final);
      buf += ", _, ";
      printInnerouter(buf, x.innerOuter);
      buf += x.constrainClass ? "," : ", ";
      printElementspec(buf, x.specification);
      buf += ", ";
      printInfo(buf, x.info);
      buf += x.constrainClass ? ", SOME(...))" : ",NONE())";
      return;
    }
    case element::index_of<DEFINEUNIT>: buf += "Absyn.DEFINEUNIT(...)"; return;
    default: {
      const TEXT& x = e.as<TEXT>();
      buf += "Absyn.TEXT(";
      buf += x.optName ? "SOME(" + quoted(*x.optName) + "), " : std::string("NONE, ");
      buf += quoted(x.string) + ", ";
      printInfo(buf, x.info);
      buf += ")";
    }
  }
}

void printInnerouter(std::string& buf, innerOuter io) {
  switch (io) {
    case innerOuter::INNER: buf += "Absyn.INNER"; return;
    case innerOuter::OUTER: buf += "Absyn.OUTER"; return;
    case innerOuter::INNER_OUTER: buf += "Absyn.INNER_OUTER "; return;
    case innerOuter::NOT_INNER_OUTER: buf += "Absyn.NOT_INNER_OUTER "; return;
  }
}

void printElementspec(std::string& buf, const elementSpec& spec) {
  switch (spec.index()) {
    case elementSpec::index_of<CLASSDEF>: {
      const CLASSDEF& x = spec.as<CLASSDEF>();
      buf += "Absyn.CLASSDEF(";
      buf += boolStr(x.replaceable);
      buf += ", ";
      printClass(buf, x.class_);
      buf += ")";
      return;
    }
    case elementSpec::index_of<EXTENDS>: {
      const EXTENDS& x = spec.as<EXTENDS>();
      buf += "Absyn.EXTENDS(";
      dumpPath(buf, x.path);
      buf += ", [";
      printList(buf, x.elementArg, printElementArg, ",");
      if (x.annotationOpt) printAnnotation(buf, *x.annotationOpt);
      buf += "])";
      return;
    }
    case elementSpec::index_of<IMPORT>:
      buf += "Absyn.IMPORT(";
      printImport(buf, spec.as<IMPORT>().import_);
      buf += ")";
      return;
    default: {
      const COMPONENTS& x = spec.as<COMPONENTS>();
      buf += "Absyn.COMPONENTS(";
      printElementattr(buf, x.attributes);
      buf += "," + unparseTypeSpec(x.typeSpec) + ",[";
      printList(buf, x.components, printComponentitem, ",");
      buf += "])";
    }
  }
}

void printElementattr(std::string& buf, const elementAttributes& attr) {
  buf += "Absyn.ATTR(";
  buf += boolStr(attr.flowPrefix);
  buf += ", ";
  buf += boolStr(attr.streamPrefix);
  buf += ", " + variabilitySymbol(attr.variability) + ", " + directionSymbol(attr.direction) + ", ";
  printSubscripts(buf, attr.arrayDim);
  buf += ")";
}

void printComponentitem(std::string& buf, const componentItem& item) {
  buf += "Absyn.COMPONENTITEM(";
  printComponent(buf, item.component);
  buf += ", ";
  dumpCommentOption(buf, item.comment);
  buf += ")";
}

void printComponent(std::string& buf, const component& c) {
  buf += "Absyn.COMPONENT(" + quoted(c.name) + ",";
  printSubscripts(buf, c.arrayDim);
  buf += ", ";
  printOption(buf, c.modification, printModification);
  buf += ")";
}

void printElementArg(std::string& buf, const elementArg& arg) {
  if (auto* m = arg.get<MODIFICATION>()) {
    buf += "Absyn.MODIFICATION(";
    buf += boolStr(m->final);
    buf += ", ";
    dumpEach(buf, m->each);
    buf += ", " + pathString(m->path) + ", ";
    printOptModification(buf, m->modification);
    buf += ", ";
    printStringCommentOption(buf, m->comment);
    buf += ")";
    return;
  }
  const REDECLARATION& r = arg.as<REDECLARATION>();
  buf += "Absyn.REDECLARATION(";
  buf += boolStr(r.final);
  buf += ", ";
  printElementspec(buf, r.elementSpec);
  buf += ",_)";
}

void printModification(std::string& buf, const modification& m) {
  buf += "Absyn.CLASSMOD([";
  printMod1(buf, m.elementArgLst);
  buf += "], ";
  printMod2(buf, m.eqMod);
  buf += ")";
}

void printOptModification(std::string& buf, const std::optional<modification>& m) {
  if (!m) return;
  buf += "SOME(";
  printModification(buf, *m);
  buf += ")";
}

void printMod1(std::string& buf, const List<elementArg>& args) {
  if (args.empty()) return;
  buf += "(";
  printList(buf, args, printElementArg, ",");
  buf += ")";
}

void printMod2(std::string& buf, const eqMod& m) {
  if (auto* e = m.get<EQMOD>()) {
    buf += "Absyn.EQMOD([";
    printExp(buf, e->exp);
    buf += "])";
    return;
  }
  buf += "Absyn.NOMOD()";
}

void printAnnotation(std::string& buf, const annotation& a) {
  buf += "[";
  printModification(buf, modification{a, NOMOD{}});
  buf += "]";
}

void dumpAnnotationOption(std::string& buf, const std::optional<annotation>& a) {
  buf += "[";
  if (a) printMod1(buf, *a);
  buf += "]";
}

void dumpCommentOption(std::string& buf, const std::optional<comment>& c) {
  if (!c) {
    buf += "NONE()";
    return;
  }
  buf += "SOME(Absyn.COMMENT(";
  dumpAnnotationOption(buf, c->annotation);
  buf += c->comment_ ? ",SOME(" + quoted(*c->comment_) + ")))" : std::string(",NONE()))");
}

void printStringCommentOption(std::string& buf, const std::optional<std::string>& s) {
  buf += s ? "SOME(" + quoted(*s) + ")" : std::string("NONE()");
}

void printEnumliterals(std::string& buf, const List<enumLiteral>& ls) {
  buf += "[";
  printEnumliterals2(buf, ls);
  buf += "]";
}

void printEnumliterals2(std::string& buf, const List<enumLiteral>& ls) {
  for (const enumLiteral& l : ls) {
    buf += "Absyn.ENUMLITERAL(" + quoted(l.literal) + ",";
    dumpCommentOption(buf, l.comment);
    buf += "), ";
  }
}

void printImport(std::string& buf, const import& imp) {
  switch (imp.index()) {
    case import::index_of<NAMED_IMPORT>: {
      const NAMED_IMPORT& x = imp.as<NAMED_IMPORT>();
      buf += x.name + " = " + pathString(x.path);
      return;
    }
    case import::index_of<QUAL_IMPORT>: buf += pathString(imp.as<QUAL_IMPORT>().path); return;
    case import::index_of<UNQUAL_IMPORT>: buf += pathString(imp.as<UNQUAL_IMPORT>().path) + ".*"; return;
    default: {
      const GROUP_IMPORT& x = imp.as<GROUP_IMPORT>();
      buf += pathString(x.prefix) + ".{" + printListStr(x.groups, unparseGroupImport, ",") + "}";
    }
  }
}

void dumpPath(std::string& buf, const path& p) {
  switch (p.index()) {
    case path::index_of<QUALIFIED>: {
      const QUALIFIED& q = p.as<QUALIFIED>();
      buf += "Absyn.QUALIFIED(" + quoted(q.name) + ",";
      dumpPath(buf, q.path);
      buf += ")";
      return;
    }
    case path::index_of<IDENT>: buf += "Absyn.IDENT(" + quoted(p.as<IDENT>().name) + ")"; return;
    default: dumpPath(buf, p.as<FULLYQUALIFIED>().path);
  }
}

void printPath(std::string& buf, const path& p) { buf += pathString(p); }

void printEquationitem(std::string& buf, const equationItem& item) {
  if (auto* e = item.get<EQUATIONITEM>()) {
    buf += "EQUATIONITEM(";
    printEquation(buf, e->equation);
    buf += ", <comment>)\n";
    return;
  }
  buf += "EQUATIONITEMCOMMENT(" + item.as<EQUATIONITEMCOMMENT>().text + ")\n";
}

namespace {
void printIteratorList(std::string& buf, const forIterators& its) { printList(buf, its, printIterator, ", "); }
}  // namespace

void printEquation(std::string& buf, const equation& eq) {
  switch (eq.index()) {
    case equation::index_of<EQ_IF>: {
      const EQ_IF& x = eq.as<EQ_IF>();
      buf += "IF (";
      printExp(buf, x.condition);
      buf += ") THEN ";
      printList(buf, x.thenEquations, printEquationitem, ";");
      printList(buf, x.elseIfBranches, printEqElseif, " ");
      buf += " ELSE ";
      printList(buf, x.elseEquations, printEquationitem, ";");
      return;
    }
    case equation::index_of<EQ_EQUALS>: {
      const EQ_EQUALS& x = eq.as<EQ_EQUALS>();
      buf += "EQ_EQUALS(";
      printExp(buf, x.left);
      buf += ",";
      printExp(buf, x.right);
      buf += ")";
      return;
    }
    case equation::index_of<EQ_CONNECT>: {
      const EQ_CONNECT& x = eq.as<EQ_CONNECT>();
      buf += "EQ_CONNECT(";
      printComponentRef(buf, x.connectorA);
      buf += ",";
      printComponentRef(buf, x.connectorB);
      buf += ")";
      return;
    }
    case equation::index_of<EQ_FOR>: {
      const EQ_FOR& x = eq.as<EQ_FOR>();
      buf += "FOR ";
      printIteratorList(buf, x.loopIterators);
      buf += " {";
      printList(buf, x.body, printEquationitem, ";");
      buf += "}";
      return;
    }
    case equation::index_of<EQ_WHEN_E>: buf += " ** UNKNOWN EQUATION ** "; return;
    default: {
      const EQ_NORETCALL& x = eq.as<EQ_NORETCALL>();
      buf += "EQ_NORETCALL(" + printComponentRefStr(x.callee) + "(" + printFunctionArgsStr(x.arguments) + "))";
    }
  }
}

void printEqElseif(std::string& buf, const std::pair<exp, List<equationItem>>& branch) {
  buf += " ELSEIF ";
  printExp(buf, branch.first);
  buf += " THEN ";
  printList(buf, branch.second, printEquationitem, ";");
}

void printAlgorithmitem(std::string& buf, const algorithmItem& item) {
  if (auto* a = item.get<ALGORITHMITEM>()) {
    buf += "ALGORITHMITEM(";
    printAlgorithm(buf, a->statement);
    buf += ")\n";
    return;
  }
  buf += "ALGORITHMITEMCOMMENT(" + item.as<ALGORITHMITEMCOMMENT>().text + ")\n";
}

void printAlgorithm(std::string& buf, const algorithm& alg) {
  switch (alg.index()) {
    case algorithm::index_of<ALG_ASSIGN>: {
      const ALG_ASSIGN& x = alg.as<ALG_ASSIGN>();
      buf += "ALG_ASSIGN(";
      printExp(buf, x.target);
      buf += " := ";
      printExp(buf, x.expression);
      buf += ")";
      return;
    }
    case algorithm::index_of<ALG_IF>: {
      const ALG_IF& x = alg.as<ALG_IF>();
      buf += "IF (";
      printExp(buf, x.condition);
      buf += ") THEN ";
      printList(buf, x.thenStatements, printAlgorithmitem, ";");
      printList(buf, x.elseIfBranches, printAlgElseif, " ");
      buf += " ELSE ";
      printList(buf, x.elseStatements, printAlgorithmitem, ";");
      return;
    }
    case algorithm::index_of<ALG_FOR>: {
      const ALG_FOR& x = alg.as<ALG_FOR>();
      buf += "FOR ";
      printIteratorList(buf, x.loopIterators);
      buf += " {";
      printList(buf, x.body, printAlgorithmitem, ";");
      buf += "}";
      return;
    }
    case algorithm::index_of<ALG_WHILE>: {
      const ALG_WHILE& x = alg.as<ALG_WHILE>();
      buf += "WHILE ";
      printExp(buf, x.condition);
      buf += " {";
      printList(buf, x.body, printAlgorithmitem, ";");
      buf += "}";
      return;
    }
    case algorithm::index_of<ALG_WHEN_A>: {
      const ALG_WHEN_A& x = alg.as<ALG_WHEN_A>();
      buf += "WHEN_A ";
      printExp(buf, x.condition);
      buf += " {";
      printList(buf, x.body, printAlgorithmitem, ";");
      buf += "}";
      return;
    }
    case algorithm::index_of<ALG_NORETCALL>: {
      const ALG_NORETCALL& x = alg.as<ALG_NORETCALL>();
      buf += "ALG_NORETCALL(" + printComponentRefStr(x.callee) + "(" + printFunctionArgsStr(x.arguments) + "))";
      return;
    }
    case algorithm::index_of<ALG_RETURN>: buf += "RETURN()"; return;
    default: buf += "BREAK()";
  }
}

void printAlgElseif(std::string& buf, const std::pair<exp, List<algorithmItem>>& branch) {
  buf += " ELSEIF ";
  printExp(buf, branch.first);
  buf += " THEN ";
  printList(buf, branch.second, printAlgorithmitem, ";");
}

namespace {
struct Triple {
  const char* name;
  const exp* left;
  operator_ op;
  const exp* right;
};

std::optional<Triple> tripleOf(const exp& e) {
  if (auto* x = e.get<BINARY>()) return Triple{"Absyn.BINARY(", &x->left, x->op, &x->right};
  if (auto* x = e.get<LBINARY>()) return Triple{"Absyn.LBINARY(", &x->left, x->op, &x->right};
  if (auto* x = e.get<RELATION>()) return Triple{"Absyn.RELATION(", &x->left, x->op, &x->right};
  return std::nullopt;
}

// Operations nested in their left operand are written along the left spine
// in a loop, so long left-nested chains do not recurse per operand.
void printTriples(std::string& buf, const exp& e) {
  std::vector<Triple> spine{*tripleOf(e)};
  while (auto next = tripleOf(*spine.back().left)) spine.push_back(*next);
  for (const Triple& t : spine) buf += t.name;
  printExp(buf, *spine.back().left);
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    buf += "," + dumpOpSymbol(it->op) + ",";
    printExp(buf, *it->right);
    buf += ")";
  }
}
}  // namespace

void printExp(std::string& buf, const exp& e) {
  switch (e.index()) {
    case exp::index_of<INTEGER>: buf += "Absyn.INTEGER(" + Numbers::intString(e.as<INTEGER>().value) + ")"; return;
    case exp::index_of<REAL>: buf += "Absyn.REAL(" + e.as<REAL>().value + ")"; return;
    case exp::index_of<CREF>:
      buf += "Absyn.CREF(";
      printComponentRef(buf, e.as<CREF>().componentRef);
      buf += ")";
      return;
    case exp::index_of<STRING>: buf += "Absyn.STRING(" + quoted(e.as<STRING>().value) + ")"; return;
    case exp::index_of<BOOL>: buf += e.as<BOOL>().value ? "Absyn.BOOL(true)" : "Absyn.BOOL(false)"; return;
    case exp::index_of<TERNARY_UNKNOWN>: buf += "Absyn.TERNARY_UNKNOWN"; return;
    case exp::index_of<BINARY>:
    case exp::index_of<LBINARY>:
    case exp::index_of<RELATION>: printTriples(buf, e); return;
    case exp::index_of<UNARY>: {
      const UNARY& x = e.as<UNARY>();
      buf += "Absyn.UNARY(" + dumpOpSymbol(x.op) + ", ";
      printExp(buf, x.operand);
      buf += ")";
      return;
    }
    case exp::index_of<LUNARY>: {
      const LUNARY& x = e.as<LUNARY>();
      buf += "Absyn.LUNARY(" + dumpOpSymbol(x.op) + ", ";
      printExp(buf, x.operand);
      buf += ")";
      return;
    }
    case exp::index_of<IFEXP>: {
      const IFEXP& x = e.as<IFEXP>();
      buf += "Absyn.IFEXP(";
      printExp(buf, x.condition);
      buf += ", ";
      printExp(buf, x.thenValue);
      buf += ", ";
      printExp(buf, x.elseValue);
      buf += ")";
      return;
    }
    case exp::index_of<CALL>:
    case exp::index_of<PARTEVALFUNCTION>: {
      bool call = e.is<CALL>();
      const componentRef& f = call ? e.as<CALL>().callee : e.as<PARTEVALFUNCTION>().callee;
      const functionArgs& a = call ? e.as<CALL>().arguments : e.as<PARTEVALFUNCTION>().arguments;
      buf += call ? "Absyn.CALL(" : "Absyn.PARTEVALFUNCTION(";
      printComponentRef(buf, f);
      buf += ", ";
      printFunctionArgs(buf, a);
      buf += ")";
      return;
    }
    case exp::index_of<ARRAY>:
      buf += "Absyn.ARRAY([";
      printList(buf, e.as<ARRAY>().elements, printExp, ",");
      buf += "])";
      return;
    case exp::index_of<MATRIX>:
      buf += "Absyn.MATRIX([";
      printList(buf, e.as<MATRIX>().rows, printRow, ";");
      buf += "])";
      return;
    case exp::index_of<RANGE>: {
      const RANGE& x = e.as<RANGE>();
      buf += "Absyn.RANGE(";
      printExp(buf, x.start);
      if (x.step) {
        buf += ",SOME(";
        printExp(buf, *x.step);
        buf += "),";
      } else {
        buf += ",NONE(),";
      }
      printExp(buf, x.stop);
      buf += ")";
      return;
    }
    case exp::index_of<TUPLE>:
      buf += "Absyn.TUPLE([";
      printList(buf, e.as<TUPLE>().elements, printExp, ",");
      buf += "])";
      return;
    case exp::index_of<END>: buf += "Absyn.END"; return;
    default: buf += "(Absyn.CODE ...)";
  }
}

void printComponentRef(std::string& buf, const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& x = cr.as<CREF_IDENT>();
      buf += "Absyn.CREF_IDENT(" + quoted(x.name) + ", ";
      printSubscripts(buf, x.subscripts);
      buf += ")";
      return;
    }
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& x = cr.as<CREF_QUAL>();
      buf += "Absyn.CREF_QUAL(" + quoted(x.name) + ", ";
      printSubscripts(buf, x.subscripts);
      buf += ",";
      printComponentRef(buf, x.componentRef);
      buf += ")";
      return;
    }
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      printComponentRef(buf, cr.as<CREF_FULLYQUALIFIED>().componentRef);
      return;
    case componentRef::index_of<WILD>: buf += "Absyn.WILD"; return;
    default: buf += "Absyn.ALLWILD";
  }
}

void printSubscripts(std::string& buf, const List<subscript>& subs) {
  buf += "[";
  printList(buf, subs, printSubscript, ",");
  buf += "]";
}

void printArraydim(std::string& buf, const arrayDim& dims) { printSubscripts(buf, dims); }

void printSubscript(std::string& buf, const subscript& s) {
  if (auto* x = s.get<SUBSCRIPT>()) {
    buf += "Absyn.SUBSCRIPT(";
    printExp(buf, x->subscript);
    buf += ")";
    return;
  }
  buf += "Absyn.NOSUB";
}

void printFunctionArgs(std::string& buf, const functionArgs& args) {
  if (auto* f = args.get<FUNCTIONARGS>()) {
    buf += "FUNCTIONARGS(";
    printList(buf, f->arguments.first, printExp, ", ");
    buf += ", ";
    printList(buf, f->arguments.second, printNamedArg, ", ");
    buf += ")";
    return;
  }
  const FOR_ITER_FARG& x = args.as<FOR_ITER_FARG>();
  buf += "FOR_ITER_FARG(";
  printExp(buf, x.expression);
  buf += ", ";
  printIteratorList(buf, x.iterators);
  buf += ")";
}

void printNamedArg(std::string& buf, const namedArg& a) {
  buf += a.argName + " = ";
  printExp(buf, a.argValue);
}

// A guarded iterator writes its guard after the name.
void printIterator(std::string& buf, const forIterator& it) {
  buf += "(" + it.name;
  if (it.guardExp) {
    buf += ", guard ";
    printExp(buf, *it.guardExp);
  }
  if (it.range) {
    buf += ", ";
    printExp(buf, *it.range);
  }
  buf += ")";
}

void printRow(std::string& buf, const List<exp>& row) { printList(buf, row, printExp, ","); }

void printBool(std::string& buf, bool b) { buf += boolStr(b); }

void dumpEach(std::string& buf, each e) { buf += e == each::EACH ? "Absyn.EACH" : "Absyn.NON_EACH"; }

std::string dumpExpStr(const exp& e) {
  std::string buf;
  buf.reserve(200);
  printExp(buf, e);
  return buf;
}

}  // namespace Dump

// ---- script values ----------------------------------------------------------------------

#include <cfloat>
#include <cmath>

#include "Front/Values.h"
#include "Util/Flags.h"
#include "shared/StringZo.h"

namespace Dump {

namespace {

// The real text of script values: "%.17g" (or "%.15g" without full
// precision), whole numbers keep a decimal point.
std::string realText(double r, bool fullPrecision) {
  if (r == 0.0) return "0.0";
  if (std::isnan(r)) return "NaN";
  if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
  double m = std::fabs(r);
  bool extreme = m < 2.0 * DBL_EPSILON || m > 0.5 * DBL_MAX;
  std::string s = Numbers::formatG(r, extreme || fullPrecision ? 17 : 15);
  if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s = Numbers::formatFixed(r, 1);
  return s;
}

std::string quoteString(int style, const std::string& s) {
  return style == 0 ? StringZo::iapiQuote(s) : StringZo::modelicaQuote(false, s);
}

// Base name of a result file: drive prefix removed, trailing separators ignored.
std::string resultFileBaseName(const std::string& s) {
  std::string t = s;
  if (t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':') t = t.substr(2);
  auto isSep = [](char ch) { return ch == '/' || ch == '\\' || ch == ':'; };
  while (!t.empty() && isSep(t.back())) t.pop_back();
  std::size_t k = t.find_last_of("/\\:");
  if (k != std::string::npos) t = t.substr(k + 1);
  return t.empty() ? "." : t;
}

}  // namespace

std::string valString(int style, const Values::value& v) {
  std::string buf;
  buf.reserve(100);
  valString2(style, buf, v);
  return buf;
}

void valString2(int style, std::string& buf, const Values::value& v) {
  using namespace Values;
  switch (v.index()) {
    case value::index_of<Values::INTEGER>: buf += Numbers::intString(v.as<Values::INTEGER>().integer); return;
    case value::index_of<Values::REAL>: buf += realText(v.as<Values::REAL>().real, style != 2); return;
    case value::index_of<Values::STRING>: buf += quoteString(style, v.as<Values::STRING>().string); return;
    case value::index_of<Values::BOOL>: buf += v.as<Values::BOOL>().boolean ? "true" : "false"; return;
    case value::index_of<TERNARY>: {
      const auto& t = v.as<TERNARY>().ternary;
      buf += t ? (*t ? "true" : "false") : std::string(ternaryUnknownName);
      return;
    }
    case value::index_of<ENUM_LITERAL>: buf += pathString(v.as<ENUM_LITERAL>().name); return;
    case value::index_of<Values::ARRAY>:
      buf += "{";
      valListString(style, buf, v.as<Values::ARRAY>().valueLst);
      buf += "}";
      return;
    case value::index_of<Values::TUPLE>: {
      const auto& vs = v.as<Values::TUPLE>().valueLst;
      if (vs.empty()) return;
      buf += "(";
      valListString(style, buf, vs);
      buf += ")";
      return;
    }
    case value::index_of<RECORD>: {
      const RECORD& r = v.as<RECORD>();
      const IDENT* single = r.record_.get<IDENT>();
      if (single && single->name == "SimulationResult") {
        buf += "record SimulationResult\n";
        auto [vals, names] = filterSimulationResults(Flags::isSet(Flags::SHORT_OUTPUT), r.orderd, r.comp, {}, {});
        valRecordString(style, buf, vals, names);
        buf += "end SimulationResult;";
        return;
      }
      std::string name = pathStringNoQual(r.record_);
      buf += "record " + name + "\n";
      valRecordString(style, buf, r.orderd, r.comp);
      buf += "end " + name + ";";
      return;
    }
    case value::index_of<Values::CODE>: {
      const codeNode& c = v.as<Values::CODE>().A;
      if (auto* t = c.get<C_TYPENAME>())
        buf += pathString(t->path);
      else if (auto* n = c.get<C_VARIABLENAME>())
        buf += printComponentRefStr(n->componentRef);
      else
        buf += "Code(" + printCodeStr(c) + ")";
      return;
    }
    case value::index_of<NORETCALL>: return;
    default: {
      const EMPTY& e = v.as<EMPTY>();
      buf += "/* <EMPTY(scope: " + e.scope + ", name: " + e.name + ", ty: " + e.tyStr + ")> */";
    }
  }
}

void valListString(int style, std::string& buf, const List<Values::value>& vs) {
  printList(
      buf, vs, [style](std::string& b, const Values::value& x) { valString2(style, b, x); }, style == 0 ? "," : ", ");
}

void valRecordString(int style, std::string& buf, const List<Values::value>& vals, const List<std::string>& names) {
  auto v = vals.begin();
  auto n = names.begin();
  while (v != vals.end() || n != names.end()) {
    if (v == vals.end() || n == names.end()) {
      List<std::string>::Builder restNames;
      for (; n != names.end(); ++n) restNames.push_back(*n);
      List<Values::value>::Builder restVals;
      for (; v != vals.end(); ++v) restVals.push_back(*v);
      List<Values::value> rv = restVals.finish();
      fail("ValuesUtil.valRecordString failed:\nids: " +
           printListStr(
               restNames.finish(), [](const std::string& s) { return s; }, ", ") +
           "\nvals: " +
           printListStr(
               rv, [](const Values::value& x) { return valString(2, x); }, ", ") +
           "\n");
    }
    auto nextV = v;
    ++nextV;
    buf += "    " + *n + " = ";
    valString2(style, buf, *v);
    buf += nextV == vals.end() ? "\n" : ",\n";
    ++v;
    ++n;
  }
}

std::pair<List<Values::value>, List<std::string>> filterSimulationResults(bool filter, const List<Values::value>& vals,
                                                                          const List<std::string>& names,
                                                                          List<Values::value> accVals,
                                                                          List<std::string> accNames) {
  if (!filter) return {vals, names};
  List<Values::value>::Builder keptVals;
  List<std::string>::Builder keptNames;
  for (const auto& x : accVals) keptVals.push_back(x);
  for (const auto& x : accNames) keptNames.push_back(x);
  auto v = vals.begin();
  auto n = names.begin();
  for (; v != vals.end() && n != names.end(); ++v, ++n) {
    if (*n == "messages") {
      keptVals.push_back(*v);
      keptNames.push_back(*n);
    } else if (*n == "resultFile") {
      if (auto* s = v->get<Values::STRING>()) {
        keptVals.push_back(Values::STRING{resultFileBaseName(s->string)});
        keptNames.push_back(*n);
      }
    }
  }
  if (v != vals.end() || n != names.end())
    internalFailureAt(kSource, "filterSimulationResults", 1334, "Dump.filterSimulationResults: Invalid input");
  return {keptVals.finish(), keptNames.finish()};
}

}  // namespace Dump
