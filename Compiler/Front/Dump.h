#pragma once
// Dump: texts of abstract syntax. Short texts of names, paths, references and
// expressions for messages and generated code; Modelica source of program
// fragments (through the source unparser); the debug form of a program or an
// expression; the text of script values.

#include <functional>
#include <optional>
#include <string>

#include "Front/Absyn.h"
#include "shared/StringZo.h"

namespace Values {
struct value;
}

namespace Dump {

// ---- paths ----------------------------------------------------------------------
// Appends the path with the given delimiter (a leading "." for a fully
// qualified path, whatever the delimiter) and returns the buffer's content.
std::string pathString2(std::string& buffer, char delimiter, const Absyn::path& p);
std::string pathString(const Absyn::path& p);
std::string pathStringNoQual(const Absyn::path& p);
Absyn::path makeNotFullyQualified(const Absyn::path& p);
// The identifiers last first, followed by acc.
List<std::string> pathToStringListWork(const Absyn::path& p, List<std::string> acc);
List<std::string> pathToStringList(const Absyn::path& p);

// ---- references, subscripts, expressions ------------------------------------------
std::string printComponentRefStr(const Absyn::componentRef& cr);
std::string crefString(const Absyn::componentRef& cr);
std::string printSubscriptsStr(const List<Absyn::subscript>& subs);
std::string printArraydimStr(const Absyn::arrayDim& dims);
std::string printSubscriptStr(const Absyn::subscript& s);
std::string printExpStr(const Absyn::exp& e);
std::string unparseExpStr(const Absyn::exp& e);
std::string printOptionExpStr(const std::optional<Absyn::exp>& e);
std::string printExpLstStr(const List<Absyn::exp>& es);
std::string printNamedArgStr(const Absyn::namedArg& a);
std::string printFunctionArgsStr(const Absyn::functionArgs& args);
std::string printIteratorsStr(const Absyn::forIterators& its);

// ---- operators and prefixes -------------------------------------------------------
std::string opSymbol(Absyn::operator_ op);
std::optional<std::string> opSymbolCompact(Absyn::operator_ op);
std::string dumpOpSymbol(Absyn::operator_ op);
std::string operatorStr(Absyn::operator_ op);
std::string directionSymbol(Absyn::direction d);
std::string directionSymbolStr(Absyn::direction d);
std::string variabilitySymbol(Absyn::variability v);
std::string unparseInnerouterStr(Absyn::innerOuter io);
std::string innerOuterStr(Absyn::innerOuter io);

// ---- imports ------------------------------------------------------------------------
std::string printImportString(const Absyn::import& imp);
std::string unparseGroupImport(const Absyn::groupImport& g);

// ---- joining helpers --------------------------------------------------------------
template <class T, class F>
std::string printListStr(const List<T>& items, F&& f, const std::string& separator) {
  return StringZo::map_concat(separator, std::forward<F>(f), items);
}
template <class T, class F>
std::string getStringList(const List<T>& items, F&& f, const std::string& separator) {
  return printListStr(items, std::forward<F>(f), separator);
}
template <class T, class F>
std::string getOptionStr(const std::optional<T>& v, F&& f) {
  return v ? std::string(f(*v)) : std::string();
}
template <class T, class F>
std::string getOptionWithConcatStr(const std::optional<T>& v, F&& f, const std::string& prefix) {
  return v ? prefix + std::string(f(*v)) : std::string();
}

// ---- Modelica source of fragments --------------------------------------------------
std::string unparseStr(const Absyn::program& p);
// The same, making room for about expectedSize bytes at once (the size of the
// text the program was read from, say).
std::string unparseStr(const Absyn::program& p, std::size_t expectedSize);
std::string unparseClassStr(const Absyn::class_& c);
std::string unparseWithin(const Absyn::within& w);
std::string unparseRestrictionStr(const Absyn::restriction& r);
std::string unparseElementItemStr(const Absyn::elementItem& item);
std::string unparseElementArgStr(const Absyn::elementArg& arg);
std::string printModificationStr(const Absyn::modification& m);
std::string unparseAnnotationStr(const Absyn::annotation& a);
std::string unparseCommentOption(const std::optional<Absyn::comment>& c);
std::string unparseEquationStr(const Absyn::equation& eq);
std::string unparseEquationItemStr(const Absyn::equationItem& item);
std::string unparseAlgorithmStr(const Absyn::algorithmItem& item);
std::string unparseTypeSpec(const Absyn::typeSpec& ts);
std::string typeSpecString(const Absyn::typeSpec& ts);
std::string printCodeStr(const Absyn::codeNode& code);

// ---- debug form (appends to the caller's buffer) -----------------------------------
void dump(std::string& buf, const Absyn::program& p);
void dumpWithin(std::string& buf, const Absyn::within& w);
void printClass(std::string& buf, const Absyn::class_& c);
void printClassRestriction(std::string& buf, const Absyn::restriction& r);
void printClassdef(std::string& buf, const Absyn::classDef& d);
void printClassPart(std::string& buf, const Absyn::classPart& part);
void printExternalDecl(std::string& buf, const Absyn::externalDecl& d);
void printInfo(std::string& buf, const Absyn::info& in);
void printElementitems(std::string& buf, const List<Absyn::elementItem>& items);
void printElementitems2(std::string& buf, const List<Absyn::elementItem>& items);
void printElement(std::string& buf, const Absyn::element& e);
void printInnerouter(std::string& buf, Absyn::innerOuter io);
void printElementspec(std::string& buf, const Absyn::elementSpec& spec);
void printElementattr(std::string& buf, const Absyn::elementAttributes& attr);
void printComponentitem(std::string& buf, const Absyn::componentItem& item);
void printComponent(std::string& buf, const Absyn::component& c);
void printElementArg(std::string& buf, const Absyn::elementArg& arg);
void printModification(std::string& buf, const Absyn::modification& m);
void printOptModification(std::string& buf, const std::optional<Absyn::modification>& m);
void printMod1(std::string& buf, const List<Absyn::elementArg>& args);
void printMod2(std::string& buf, const Absyn::eqMod& m);
void printAnnotation(std::string& buf, const Absyn::annotation& a);
void dumpAnnotationOption(std::string& buf, const std::optional<Absyn::annotation>& a);
void dumpCommentOption(std::string& buf, const std::optional<Absyn::comment>& c);
void printStringCommentOption(std::string& buf, const std::optional<std::string>& s);
void printEnumliterals(std::string& buf, const List<Absyn::enumLiteral>& ls);
void printEnumliterals2(std::string& buf, const List<Absyn::enumLiteral>& ls);
void printImport(std::string& buf, const Absyn::import& imp);
void dumpPath(std::string& buf, const Absyn::path& p);
void printPath(std::string& buf, const Absyn::path& p);
void printEquationitem(std::string& buf, const Absyn::equationItem& item);
void printEquation(std::string& buf, const Absyn::equation& eq);
void printEqElseif(std::string& buf, const std::pair<Absyn::exp, List<Absyn::equationItem>>& branch);
void printAlgorithmitem(std::string& buf, const Absyn::algorithmItem& item);
void printAlgorithm(std::string& buf, const Absyn::algorithm& alg);
void printAlgElseif(std::string& buf, const std::pair<Absyn::exp, List<Absyn::algorithmItem>>& branch);
void printExp(std::string& buf, const Absyn::exp& e);
void printComponentRef(std::string& buf, const Absyn::componentRef& cr);
void printSubscripts(std::string& buf, const List<Absyn::subscript>& subs);
void printArraydim(std::string& buf, const Absyn::arrayDim& dims);
void printSubscript(std::string& buf, const Absyn::subscript& s);
void printFunctionArgs(std::string& buf, const Absyn::functionArgs& args);
void printNamedArg(std::string& buf, const Absyn::namedArg& a);
void printIterator(std::string& buf, const Absyn::forIterator& it);
void printRow(std::string& buf, const List<Absyn::exp>& row);
void printBool(std::string& buf, bool b);
void dumpEach(std::string& buf, Absyn::each e);
std::string dumpExpStr(const Absyn::exp& e);

template <class T, class F>
void printList(std::string& buf, const List<T>& items, F&& f, const std::string& separator) {
  bool first = true;
  for (const T& x : items) {
    if (!first) buf += separator;
    first = false;
    f(buf, x);
  }
}
template <class T, class F>
void printListDebug(std::string& buf, const List<T>& items, F&& f, const std::string& separator) {
  printList(buf, items, std::forward<F>(f), separator);
}
template <class T, class F>
void printOption(std::string& buf, const std::optional<T>& v, F&& f) {
  if (!v) {
    buf += "NONE()";
    return;
  }
  buf += "SOME(";
  f(buf, *v);
  buf += ")";
}

// ---- script values ------------------------------------------------------------------
// style 0: command replies (reply quoting, ","); 1: Modelica text; 2: messages
// (reals with 15 digits). Nested values take the style of the whole value.
std::string valString(int style, const Values::value& v);
void valString2(int style, std::string& buf, const Values::value& v);
void valListString(int style, std::string& buf, const List<Values::value>& vs);
void valRecordString(int style, std::string& buf, const List<Values::value>& vals, const List<std::string>& names);
std::pair<List<Values::value>, List<std::string>> filterSimulationResults(bool filter, const List<Values::value>& vals,
                                                                          const List<std::string>& names,
                                                                          List<Values::value> accVals,
                                                                          List<std::string> accNames);

}  // namespace Dump
