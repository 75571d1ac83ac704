#include "Template/AbsynDumpTpl.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Back/ErrorExt.h"
#include "Util/Numbers.h"
#include "shared/StringZo.h"

namespace AbsynDumpTpl {

using namespace Absyn;

namespace {

text str(const std::string& s, const text& txt) { return Tpl::writeStr(s, txt); }
text raw(const std::string& s, const text& txt) { return Tpl::writeStrDoNotTouchLinebreaks(s, txt); }
text line(const std::string& s, const text& txt) { return Tpl::writeTok(Tpl::LINE{s}, txt); }
text indent(std::int64_t w, const text& txt) { return Tpl::pushBlock(Tpl::INDENT{w}, txt); }

Tpl::iterOptions sep(std::optional<Tpl::token> separator) {
  return Tpl::iterOptions{0, std::move(separator), 0, 0, Tpl::EMPTY{}, 0, Tpl::EMPTY{}};
}
Tpl::iterOptions sepStr(const std::string& s) { return sep(Tpl::token(Tpl::STRING{s})); }
Tpl::iterOptions sepNewLine() { return sep(Tpl::token(Tpl::NEW_LINE{})); }
Tpl::iterOptions sepClasses() { return sep(Tpl::token(Tpl::STRING_LIST{List<std::string>{";\n", "\n"}, true})); }

bool hasTokens(const text& t) { return !t.tokens.empty(); }

// Blanks, tabs, line breaks, carriage returns and form feeds at both ends removed.
std::string trimWhite(const std::string& s) {
  return StringZo::trimLeadingWhitespace(StringZo::trimTrailingWhitespace(s));
}

// A block comment must not be ended by the text it holds.
std::string commentSafe(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t k = 0; k < s.size(); ++k) {
    r += s[k];
    if (s[k] == '*' && k + 1 < s.size() && s[k + 1] == '/') r += '\\';
  }
  return r;
}

template <class T, class F>
text iterSep(const Tpl::iterOptions& o, F&& f, const List<T>& items, const text& txt) {
  return Tpl::iter(
      o, [&](const T& x, const text& t) { return f(t, x); }, items, txt);
}

}  // namespace

std::string renderChecked(const std::function<text(const text&)>& writer) {
  std::int64_t errors = ErrorExt::getNumErrorMessages();
  text t = writer(Tpl::emptyText);
  Tpl::failIfTrue(ErrorExt::getNumErrorMessages() > errors);
  return Tpl::textString(t);
}

// ---- programs, classes, class parts ---------------------------------------------

text dump(const text& txt, const program& p) {
  if (p.classes.empty()) return txt;
  text t = dumpWithin(txt, p.within_);
  t = iterSep(
      sepClasses(), [](const text& x, const class_& c) { return dumpClass(x, c); }, p.classes, t);
  t = str(";", t);
  return Tpl::newLine(t);
}

text dumpWithin(const text& txt, const within& w) {
  if (auto* c = w.get<WITHIN>()) {
    text t = str("within ", txt);
    t = dumpPath(t, c->path);
    return Tpl::writeTok(Tpl::STRING_LIST{List<std::string>{";\n", "\n"}, true}, t);
  }
  return txt;
}

text dumpClass(const text& txt, const class_& c) { return dumpClassElement(txt, c, "", "", "", ""); }

text dumpClassElement(const text& txt, const class_& c, const std::string&, const std::string& redeclareStr,
                      const std::string& replaceableStr, const std::string& innerOuterStr) {
  text t = dumpClassPrefixes(txt, c, redeclareStr, replaceableStr, innerOuterStr);
  t = dumpRestriction(t, c.restriction);
  t = str(" ", t);
  return dumpClassDef(t, c.body, c.name);
}

text dumpClassPrefixes(const text& txt, const class_& c, const std::string& redeclareStr,
                       const std::string& replaceableStr, const std::string& innerOuterStr) {
  text t = str(redeclareStr, txt);
  if (c.final) t = str("final ", t);
  t = str(innerOuterStr, t);
  t = str(replaceableStr, t);
  if (c.encapsulated) t = str("encapsulated ", t);
  if (c.partial) t = str("partial ", t);
  return t;
}

text dumpRestriction(const text& txt, const restriction& r) {
  switch (r.index()) {
    case restriction::index_of<R_CLASS>: return str("class", txt);
    case restriction::index_of<R_OPTIMIZATION>: return str("optimization", txt);
    case restriction::index_of<R_MODEL>: return str("model", txt);
    case restriction::index_of<R_RECORD>: return str("record", txt);
    case restriction::index_of<R_BLOCK>: return str("block", txt);
    case restriction::index_of<R_CONNECTOR>: return str("connector", txt);
    case restriction::index_of<R_EXP_CONNECTOR>: return str("expandable connector", txt);
    case restriction::index_of<R_TYPE>: return str("type", txt);
    case restriction::index_of<R_PACKAGE>: return str("package", txt);
    case restriction::index_of<R_FUNCTION>:
      return dumpFunctionWithRestriction(txt, r.as<R_FUNCTION>().functionRestriction);
    case restriction::index_of<R_OPERATOR>: return str("operator", txt);
    case restriction::index_of<R_OPERATOR_RECORD>: return str("operator record", txt);
    case restriction::index_of<R_ENUMERATION>: return str("enumeration", txt);
    case restriction::index_of<R_PREDEFINED_INTEGER>: return str("Integer", txt);
    case restriction::index_of<R_PREDEFINED_REAL>: return str("Real", txt);
    case restriction::index_of<R_PREDEFINED_STRING>: return str("String", txt);
    case restriction::index_of<R_PREDEFINED_BOOLEAN>: return str("Boolean", txt);
    case restriction::index_of<R_PREDEFINED_TERNARY>: return str(std::string(ternaryTypeName), txt);
    case restriction::index_of<R_PREDEFINED_ENUMERATION>: return str("enumeration(:)", txt);
    default: return Tpl::nothing(txt);  // R_PREDEFINED_CLOCK
  }
}

text dumpFunctionWithRestriction(const text& txt, const functionRestriction& r) {
  return str("function", dumpFunctionRestriction(txt, r));
}

text dumpFunctionRestriction(const text& txt, const functionRestriction& r) {
  if (auto* n = r.get<FR_NORMAL_FUNCTION>()) {
    switch (n->purity) {
      case functionPurity::PURE: return str("pure ", txt);
      case functionPurity::IMPURE: return str("impure ", txt);
      case functionPurity::NO_PURITY: return txt;
    }
    return txt;
  }
  return str("operator ", txt);
}

text dumpClassDef(const text& txt, const classDef& d, const std::string& name) {
  switch (d.index()) {
    case classDef::index_of<PARTS>: {
      const PARTS& p = d.as<PARTS>();
      text t = str(name, txt);
      t = dumpTypeVarsMaybe(t, p.typeVars);
      t = dumpStringCommentOption(t, p.comment);
      t = Tpl::newLine(t);
      t = Tpl::iteri(
          sepStr(""), [](std::int64_t i, const classPart& part, const text& x) { return dumpClassPart(x, i, part); },
          p.classParts, t);
      t = Tpl::softNewLine(t);
      t = indent(2, t);
      if (p.ann) {
        t = dumpAnnotation(t, *p.ann);
        t = str(";", t);
        t = Tpl::softNewLine(t);
      }
      t = Tpl::popBlock(t);
      return str("end " + name, t);
    }
    case classDef::index_of<DERIVED>: {
      const DERIVED& p = d.as<DERIVED>();
      text t = str(name + " = ", txt);
      t = dumpElementAttr(t, p.attributes);
      t = dumpTypeSpec(t, p.typeSpec);
      t = dumpElementArgsAlways(t, p.arguments);
      return dumpCommentOpt(t, p.comment);
    }
    case classDef::index_of<ENUMERATION>: {
      const ENUMERATION& p = d.as<ENUMERATION>();
      text t = str(name + " = enumeration(", txt);
      t = dumpEnumDef(t, p.enumLiterals);
      t = str(")", t);
      return dumpCommentOpt(t, p.comment);
    }
    case classDef::index_of<OVERLOAD>: {
      const OVERLOAD& p = d.as<OVERLOAD>();
      text t = str(name + " = $overload(", txt);
      t = iterSep(
          sepStr(", "), [](const text& x, const path& f) { return dumpPath(x, f); }, p.functionNames, t);
      t = str(")", t);
      return dumpCommentOpt(t, p.comment);
    }
    case classDef::index_of<CLASS_EXTENDS>: {
      const CLASS_EXTENDS& p = d.as<CLASS_EXTENDS>();
      text t = str("extends " + p.baseClassName, txt);
      t = dumpElementArgsMaybe(t, p.modifications);
      t = dumpStringCommentOption(t, p.comment);
      t = Tpl::softNewLine(t);
      t = indent(2, t);
      t = Tpl::iteri(
          sepNewLine(), [](std::int64_t i, const classPart& part, const text& x) { return dumpClassPart(x, i, part); },
          p.parts, t);
      t = Tpl::softNewLine(t);
      if (p.ann) {
        t = dumpAnnotation(t, *p.ann);
        t = str(";", t);
      }
      t = Tpl::softNewLine(t);
      t = Tpl::popBlock(t);
      return str("end " + name, t);
    }
    default: {  // PDER
      const PDER& p = d.as<PDER>();
      text t = str(name + " = der(", txt);
      t = dumpPath(t, p.functionName);
      t = str(", ", t);
      t = iterSep(
          sepStr(", "), [](const text& x, const ident& v) { return str(v, x); }, p.vars, t);
      t = str(")", t);
      return dumpCommentOpt(t, p.comment);
    }
  }
}

text dumpClassPart(const text& txt, std::int64_t index, const classPart& part) {
  auto elementSection = [](const text& t0, const List<elementItem>& items) {
    text t = indent(2, t0);
    t = dumpElementItems(t, items, "", true);
    return Tpl::popBlock(t);
  };
  auto equationSection = [](const text& t0, const std::string& keyword, const List<equationItem>& items) {
    text t = line(keyword + "\n", t0);
    t = indent(2, t);
    t = dumpEquationItems(t, items);
    t = Tpl::newLine(t);
    return Tpl::popBlock(t);
  };
  auto algorithmSection = [](const text& t0, const std::string& keyword, const List<algorithmItem>& items) {
    text t = line(keyword + "\n", t0);
    t = indent(2, t);
    t = dumpAlgorithmItems(t, items);
    t = Tpl::newLine(t);
    return Tpl::popBlock(t);
  };
  switch (part.index()) {
    case classPart::index_of<PUBLIC>: {
      text t = txt;
      if (index > 0) t = Tpl::softNewLine(str("public", t));
      return elementSection(t, part.as<PUBLIC>().contents);
    }
    case classPart::index_of<PROTECTED>: return elementSection(line("protected\n", txt), part.as<PROTECTED>().contents);
    case classPart::index_of<CONSTRAINTS>: {
      // Each constraint ends with ";" and the section with a line break, so
      // that a following section starts on a line of its own.
      text t = line("constraint\n", txt);
      t = indent(2, t);
      t = iterSep(
          sepStr(" "), [](const text& x, const Absyn::exp& e) { return str(";", dumpExp(x, e)); },
          part.as<CONSTRAINTS>().contents, t);
      t = Tpl::newLine(t);
      return Tpl::popBlock(t);
    }
    case classPart::index_of<EQUATIONS>: return equationSection(txt, "equation", part.as<EQUATIONS>().contents);
    case classPart::index_of<INITIALEQUATIONS>:
      return equationSection(txt, "initial equation", part.as<INITIALEQUATIONS>().contents);
    case classPart::index_of<ALGORITHMS>: return algorithmSection(txt, "algorithm", part.as<ALGORITHMS>().contents);
    case classPart::index_of<INITIALALGORITHMS>:
      return algorithmSection(txt, "initial algorithm", part.as<INITIALALGORITHMS>().contents);
    default: {
      const EXTERNAL& e = part.as<EXTERNAL>();
      return dumpExternalCall(txt, e.externalDecl, e.annotation);
    }
  }
}

namespace {
bool isLongClass(const elementItem& item) {
  const ELEMENTITEM* ei = item.get<ELEMENTITEM>();
  if (!ei) return false;
  const ELEMENT* el = ei->element.get<ELEMENT>();
  if (!el) return false;
  const CLASSDEF* cd = el->specification.get<CLASSDEF>();
  return cd && (cd->class_.body.is<PARTS>() || cd->class_.body.is<CLASS_EXTENDS>());
}
}  // namespace

// One item per line; a long local class is set apart by one empty line from
// its neighbours (none before the first item or after the last, and one only
// between two long classes in a row). Written front to back in one text.
text dumpElementItems(const text& txt, const List<elementItem>& items, const std::string& prevSpacing, bool first) {
  text t = txt;
  std::string prev = prevSpacing;
  for (auto it = items.begin(); it != items.end(); ++it) {
    std::string spacing = isLongClass(*it) ? "\n" : "";
    auto next = it;
    ++next;
    bool last = next == items.end();
    if (!first && prev.empty()) t = str(spacing, t);
    t = Tpl::softNewLine(t);
    t = dumpElementItem(t, *it);
    if (!last) t = dumpElementItemSpacing(t, *it);
    t = Tpl::newLine(t);
    prev = spacing;
    first = false;
  }
  return t;
}

text dumpElementItem(const text& txt, const elementItem& item) {
  if (auto* e = item.get<ELEMENTITEM>()) return dumpElement(txt, e->element);
  return raw(trimWhite(item.as<LEXER_COMMENT>().text), txt);
}

text dumpElementItemSpacing(const text& txt, const elementItem& item) {
  return isLongClass(item) ? Tpl::newLine(txt) : txt;
}

text dumpExternalCall(const text& txt, const externalDecl& d, const std::optional<annotation>& ann) {
  text t = Tpl::newLine(txt);
  t = indent(2, t);
  t = str("external ", t);
  t = dumpExternalLanguage(t, d.lang);
  if (d.output) t = str(" = ", dumpCref(t, *d.output));
  if (d.funcName) t = str(*d.funcName, t);
  t = dumpExternalCallArguments(t, d.args, d.funcName);
  if (d.annotation) t = spaceString(t, dumpAnnotation(Tpl::emptyText, *d.annotation));
  t = str(";", t);
  if (ann) t = str(";", dumpAnnotation(t, *ann));
  return Tpl::popBlock(t);
}

text dumpExternalLanguage(const text& txt, const std::optional<std::string>& lang) {
  if (!lang) return txt;
  return str("\"" + *lang + "\" ", txt);
}

text dumpExternalCallArguments(const text& txt, const List<exp>& args, const std::optional<ident>& funcName) {
  if (args.empty()) return funcName ? str("()", txt) : txt;
  text t = str("(", txt);
  t = dumpExps(t, args, ", ");
  return str(")", t);
}

text dumpEnumDef(const text& txt, const enumDef& d) {
  if (auto* l = d.get<ENUMLITERALS>())
    return iterSep(
        sepStr(", "), [](const text& x, const enumLiteral& e) { return dumpEnumLiteral(x, e); }, l->literals, txt);
  return str(":", txt);
}

text dumpEnumLiteral(const text& txt, const enumLiteral& l) {
  text t = str(l.literal, txt);
  return dumpCommentOpt(t, l.comment);
}

text dumpTypeVarsMaybe(const text& txt, const List<std::string>& typeVars) {
  if (typeVars.empty()) return txt;
  text t = str("<", txt);
  t = iterSep(
      sepStr(", "), [](const text& x, const std::string& v) { return str(v, x); }, typeVars, t);
  return str(">", t);
}

text dumpStringCommentOption(const text& txt, const std::optional<std::string>& cmt) {
  if (!cmt) return txt;
  return raw("\"" + *cmt + "\"", str(" ", txt));
}

text spaceString(const text& txt, const text& finished) {
  if (!hasTokens(finished)) return txt;
  return Tpl::writeText(finished, str(" ", txt));
}

text dumpInfo(const text& txt, const info& in) {
  std::string s = "Absyn.INFO(\"";
  s += in.fileInfo ? in.fileInfo->fileName.str() : std::string();
  s += "\", ";
  text t = str(s, txt);
  t = dumpReadOnly(t, in.fileInfo && in.fileInfo->isReadOnly);
  std::string rest;
  for (std::int64_t n : {in.lineNumberStart, in.columnNumberStart, in.lineNumberEnd, in.columnNumberEnd})
    rest += ", " + Numbers::intString(n);
  rest += ")\\n";
  return str(rest, t);
}

text dumpReadOnly(const text& txt, bool readOnly) { return str(readOnly ? "readonly" : "writable", txt); }

text dumpPathNoQual(const text& txt, const path& p) {
  if (auto* f = p.get<FULLYQUALIFIED>()) return dumpPath(txt, f->path);
  return dumpPath(txt, p);
}

// ---- elements, modifications, comments, annotations ----------------------------

namespace {
std::string innerOuterText(innerOuter io) {
  switch (io) {
    case innerOuter::INNER: return "inner ";
    case innerOuter::OUTER: return "outer ";
    case innerOuter::INNER_OUTER: return "inner outer ";
    case innerOuter::NOT_INNER_OUTER: return "";
  }
  return "";
}
std::string redeclareText(redeclare r) { return r == redeclare::REPLACEABLE ? "" : "redeclare "; }
std::string replaceableText(redeclare r) { return r == redeclare::REDECLARE ? "" : "replaceable "; }
}  // namespace

text dumpElement(const text& txt, const element& e) {
  switch (e.index()) {
    case element::index_of<ELEMENT>: {
      const ELEMENT& el = e.as<ELEMENT>();
      std::string io = innerOuterText(el.innerOuter);
      std::string repl = el.redeclare ? replaceableText(*el.redeclare) : "";
      std::string redecl = el.redeclare ? redeclareText(*el.redeclare) : "";
      std::string fin = el.final ? "final " : "";
      text t = dumpElementSpec(txt, el.specification, fin, redecl, repl, io);
      t = dumpConstrainClassOpt(t, el.constrainClass);
      return str(";", t);
    }
    case element::index_of<DEFINEUNIT>: {
      const DEFINEUNIT& d = e.as<DEFINEUNIT>();
      text t = str("defineunit " + d.name, txt);
      t = dumpNameArgs(t, d.args);
      return str(";", t);
    }
    default: {
      // Written inside a block comment; "*/" in the stored texts is broken up
      // so that the comment cannot end early.
      const TEXT& x = e.as<TEXT>();
      text t = str("/* Absyn.TEXT(SOME(\"", txt);
      if (x.optName) t = str(commentSafe(*x.optName), t);
      t = str("\"), \"", t);
      t = str(commentSafe(x.string), t);
      t = str("\", \"", t);
      t = dumpInfo(t, x.info);
      return str("\"); */", t);
    }
  }
}

text dumpElementSpec(const text& txt, const elementSpec& spec, const std::string& finalStr,
                     const std::string& redeclareStr, const std::string& replaceableStr,
                     const std::string& innerOuterStr) {
  switch (spec.index()) {
    case elementSpec::index_of<CLASSDEF>:
      return dumpClassElement(txt, spec.as<CLASSDEF>().class_, finalStr, redeclareStr, replaceableStr, innerOuterStr);
    case elementSpec::index_of<EXTENDS>: {
      const EXTENDS& x = spec.as<EXTENDS>();
      text t = str("extends ", txt);
      t = dumpPath(t, x.path);
      text args = iterSep(
          sepStr(", "), [](const text& y, const elementArg& a) { return dumpElementArg(y, a); }, x.elementArg,
          Tpl::emptyText);
      t = dumpParenthesizedMaybe(t, args);
      if (x.annotationOpt) t = dumpAnnotation(str(" ", t), *x.annotationOpt);
      return t;
    }
    case elementSpec::index_of<IMPORT>: {
      // The import's own comment is written like a component's.
      const IMPORT& x = spec.as<IMPORT>();
      text t = dumpImport(str("import ", txt), x.import_);
      return dumpCommentOpt(t, x.comment);
    }
    default: {
      const COMPONENTS& x = spec.as<COMPONENTS>();
      text t = str(redeclareStr, txt);
      t = str(finalStr, t);
      t = str(innerOuterStr, t);
      t = str(replaceableStr, t);
      t = dumpElementAttr(t, x.attributes);
      t = dumpTypeSpec(t, x.typeSpec);
      t = dumpElementAttrDim(t, x.attributes);
      t = str(" ", t);
      return iterSep(
          sepStr(", "), [](const text& y, const componentItem& c) { return dumpComponentItem(y, c); }, x.components, t);
    }
  }
}

text dumpElementAttr(const text& txt, const elementAttributes& attr) {
  text t = dumpFlowPrefix(txt, attr.flowPrefix);
  t = dumpStreamPrefix(t, attr.streamPrefix);
  t = dumpVariability(t, attr.variability);
  return dumpDirection(t, attr.direction);
}

text dumpComponentItem(const text& txt, const componentItem& item) {
  text t = dumpComponent(txt, item.component);
  t = dumpComponentCondition(t, item.condition);
  return dumpCommentOpt(t, item.comment);
}

text dumpComponent(const text& txt, const component& c) {
  text t = str(c.name, txt);
  t = dumpSubscripts(t, c.arrayDim);
  return dumpModificationOpt(t, c.modification);
}

text dumpComponentCondition(const text& txt, const std::optional<exp>& cond) {
  if (!cond) return txt;
  text t = indent(1, txt);
  t = dumpExp(str("if ", t), *cond);
  return Tpl::popBlock(t);
}

text dumpImport(const text& txt, const import& imp) {
  switch (imp.index()) {
    case import::index_of<NAMED_IMPORT>: {
      const NAMED_IMPORT& x = imp.as<NAMED_IMPORT>();
      return dumpPath(str(x.name + " = ", txt), x.path);
    }
    case import::index_of<QUAL_IMPORT>: return dumpPath(txt, imp.as<QUAL_IMPORT>().path);
    case import::index_of<UNQUAL_IMPORT>: return str(".*", dumpPath(txt, imp.as<UNQUAL_IMPORT>().path));
    default: {
      const GROUP_IMPORT& x = imp.as<GROUP_IMPORT>();
      text t = str(".{", dumpPath(txt, x.prefix));
      t = iterSep(
          sepStr(","), [](const text& y, const groupImport& g) { return dumpGroupImport(y, g); }, x.groups, t);
      return str("}", t);
    }
  }
}

text dumpGroupImport(const text& txt, const groupImport& g) {
  if (auto* n = g.get<GROUP_IMPORT_NAME>()) return str(n->name, txt);
  const GROUP_IMPORT_RENAME& r = g.as<GROUP_IMPORT_RENAME>();
  return str(r.rename + " = " + r.name, txt);
}

text dumpModification(const text& txt, const modification& m) {
  return dumpEqMod(dumpElementArgsMaybe(txt, m.elementArgLst), m.eqMod);
}

text dumpModificationOpt(const text& txt, const std::optional<modification>& m) {
  return m ? dumpModification(txt, *m) : txt;
}

text dumpEqMod(const text& txt, const eqMod& m) {
  if (auto* e = m.get<EQMOD>()) return dumpExp(str(" = ", txt), e->exp);
  return txt;
}

text dumpElementArg(const text& txt, const elementArg& arg) {
  if (auto* m = arg.get<MODIFICATION>()) {
    text t = dumpEach(txt, m->each);
    t = dumpFinal(t, m->final);
    t = dumpPath(t, m->path);
    t = dumpModificationOpt(t, m->modification);
    return dumpStringCommentOption(t, m->comment);
  }
  const REDECLARATION& r = arg.as<REDECLARATION>();
  std::string redecl = redeclareText(r.redeclare) + (r.each == each::EACH ? "each " : "");
  std::string fin = r.final ? "final " : "";
  text t = dumpElementSpec(txt, r.elementSpec, fin, redecl, replaceableText(r.redeclare), "");
  return dumpConstrainClassOpt(t, r.constrainClass);
}

text dumpElementArgsAlways(const text& txt, const List<elementArg>& args) {
  if (args.empty()) return txt;
  text t = str("(", txt);
  t = iterSep(
      sepStr(", "), [](const text& y, const elementArg& a) { return dumpElementArg(y, a); }, args, t);
  return str(")", t);
}

text dumpElementArgsMaybe(const text& txt, const List<elementArg>& args) { return dumpElementArgsAlways(txt, args); }

text dumpConstrainClass(const text& txt, const constrainClass& cc) {
  const EXTENDS* x = cc.elementSpec.get<EXTENDS>();
  if (!x) return txt;
  text t = indent(1, txt);
  t = dumpPath(str("constrainedby ", t), x->path);
  t = dumpElementArgsAlways(t, x->elementArg);
  t = dumpCommentOpt(t, cc.comment);
  return Tpl::popBlock(t);
}

text dumpConstrainClassOpt(const text& txt, const std::optional<constrainClass>& cc) {
  return cc ? dumpConstrainClass(txt, *cc) : txt;
}

text dumpComment(const text& txt, const comment& c) {
  text t = dumpStringCommentOption(txt, c.comment_);
  if (c.annotation) t = spaceString(t, dumpAnnotation(Tpl::emptyText, *c.annotation));
  return t;
}

text dumpCommentOpt(const text& txt, const std::optional<comment>& c) { return c ? dumpComment(txt, *c) : txt; }

text dumpAnnotation(const text& txt, const annotation& a) {
  text t = str("annotation(", txt);
  t = Tpl::pushBlock(Tpl::ABSOLUTE_INDENT{0}, t);
  t = iterSep(
      sepStr(", "), [](const text& y, const elementArg& e) { return dumpElementArg(y, e); }, a, t);
  t = Tpl::popBlock(t);
  return str(")", t);
}

text dumpAnnotationOpt(const text& txt, const std::optional<annotation>& a) {
  return a ? dumpAnnotation(txt, *a) : txt;
}

text dumpNameArgs(const text& txt, const List<namedArg>& args) {
  if (args.empty()) return txt;
  text t = str("(", txt);
  t = iterSep(
      sepStr(","), [](const text& y, const namedArg& a) { return dumpNamedArg(y, a); }, args, t);
  return str(")", t);
}

text dumpParenthesizedMaybe(const text& txt, const text& finished) {
  if (!hasTokens(finished)) return txt;
  return str(")", Tpl::writeText(finished, str("(", txt)));
}

text dumpInnerOuter(const text& txt, innerOuter io) { return str(innerOuterText(io), txt); }
text dumpVariability(const text& txt, variability v) {
  switch (v) {
    case variability::VAR: return txt;
    case variability::DISCRETE: return str("discrete ", txt);
    case variability::PARAM: return str("parameter ", txt);
    case variability::CONST: return str("constant ", txt);
  }
  return txt;
}
text dumpDirection(const text& txt, direction d) {
  switch (d) {
    case direction::INPUT: return str("input ", txt);
    case direction::OUTPUT: return str("output ", txt);
    case direction::BIDIR: return txt;
  }
  return txt;
}
text dumpEach(const text& txt, each e) { return e == each::EACH ? str("each ", txt) : txt; }
text dumpFinal(const text& txt, bool final) { return final ? str("final ", txt) : txt; }
text dumpFlowPrefix(const text& txt, bool flow) { return flow ? str("flow ", txt) : txt; }
text dumpStreamPrefix(const text& txt, bool stream) { return stream ? str("stream ", txt) : txt; }
text dumpRedeclare(const text& txt, redeclare r) { return str(redeclareText(r), txt); }
text dumpReplaceable(const text& txt, redeclare r) { return str(replaceableText(r), txt); }
text dumpRedeclareOpt(const text& txt, const std::optional<redeclare>& r) { return r ? dumpRedeclare(txt, *r) : txt; }
text dumpReplaceableOpt(const text& txt, const std::optional<redeclare>& r) {
  return r ? dumpReplaceable(txt, *r) : txt;
}
text dumpIdentOpt(const text& txt, const std::optional<ident>& id) { return id ? str(*id, txt) : txt; }

// ---- equations and statements ---------------------------------------------------

text dumpEquationItem(const text& txt, const equationItem& item) {
  if (auto* e = item.get<EQUATIONITEM>()) {
    text t = dumpEquation(txt, e->equation);
    t = dumpCommentOpt(t, e->comment);
    return str(";", t);
  }
  return raw(trimWhite(item.as<EQUATIONITEMCOMMENT>().text), txt);
}

text dumpEquationItems(const text& txt, const List<equationItem>& items) {
  return iterSep(
      sepNewLine(), [](const text& y, const equationItem& e) { return dumpEquationItem(y, e); }, items, txt);
}

text dumpEquationBranch(const text& txt, const std::string& keyword, const std::pair<exp, List<equationItem>>& branch) {
  text t = dumpExp(str(keyword + " ", txt), branch.first);
  t = line(" then\n", t);
  t = indent(2, t);
  t = dumpEquationItems(t, branch.second);
  return Tpl::popBlock(t);
}

namespace {
template <class Item, class BranchFn>
text branchesThenEnd(text t, const List<std::pair<exp, List<Item>>>& branches, const std::string& keyword,
                     BranchFn&& branchFn) {
  t = Tpl::softNewLine(t);
  t = iterSep(
      sepNewLine(), [&](const text& y, const std::pair<exp, List<Item>>& b) { return branchFn(y, keyword, b); },
      branches, t);
  return Tpl::softNewLine(t);
}
}  // namespace

text dumpEquation(const text& txt, const equation& eq) {
  switch (eq.index()) {
    case equation::index_of<EQ_IF>: {
      const EQ_IF& x = eq.as<EQ_IF>();
      text t = dumpEquationBranch(txt, "if", {x.condition, x.thenEquations});
      t = branchesThenEnd(t, x.elseIfBranches, "elseif", [](const text& y, const std::string& k, const auto& b) {
        return dumpEquationBranch(y, k, b);
      });
      t = dumpElseBranchMaybe(t, dumpEquationItems(Tpl::emptyText, x.elseEquations));
      t = Tpl::softNewLine(t);
      return str("end if", t);
    }
    case equation::index_of<EQ_EQUALS>: {
      const EQ_EQUALS& x = eq.as<EQ_EQUALS>();
      return dumpExp(str(" = ", dumpLhsExp(txt, x.left)), x.right);
    }
    case equation::index_of<EQ_CONNECT>: {
      const EQ_CONNECT& x = eq.as<EQ_CONNECT>();
      text t = dumpCref(str("connect(", txt), x.connectorA);
      t = dumpCref(str(", ", t), x.connectorB);
      return str(")", t);
    }
    case equation::index_of<EQ_FOR>: {
      const EQ_FOR& x = eq.as<EQ_FOR>();
      text t = dumpForIterators(str("for ", txt), x.loopIterators);
      t = line(" loop\n", t);
      t = indent(2, t);
      t = dumpEquationItems(t, x.body);
      t = Tpl::softNewLine(t);
      t = Tpl::popBlock(t);
      return str("end for", t);
    }
    case equation::index_of<EQ_WHEN_E>: {
      const EQ_WHEN_E& x = eq.as<EQ_WHEN_E>();
      text t = dumpEquationBranch(txt, "when", {x.condition, x.body});
      t = branchesThenEnd(t, x.elseWhenBranches, "elsewhen", [](const text& y, const std::string& k, const auto& b) {
        return dumpEquationBranch(y, k, b);
      });
      return str("end when", t);
    }
    default: {
      const EQ_NORETCALL& x = eq.as<EQ_NORETCALL>();
      text t = str("(", dumpCref(txt, x.callee));
      t = dumpFunctionArgs(t, x.arguments);
      return str(")", t);
    }
  }
}

text dumpAlgorithmItem(const text& txt, const algorithmItem& item) {
  if (auto* a = item.get<ALGORITHMITEM>()) {
    text t = dumpAlgorithm(txt, a->statement);
    t = dumpCommentOpt(t, a->comment);
    return str(";", t);
  }
  return raw(trimWhite(item.as<ALGORITHMITEMCOMMENT>().text), txt);
}

text dumpAlgorithmItems(const text& txt, const List<algorithmItem>& items) {
  return iterSep(
      sepNewLine(), [](const text& y, const algorithmItem& a) { return dumpAlgorithmItem(y, a); }, items, txt);
}

text dumpAlgorithmBranch(const text& txt, const std::string& keyword, const std::string& closing,
                         const std::pair<exp, List<algorithmItem>>& branch) {
  text t = dumpExp(str(keyword + " ", txt), branch.first);
  t = str(" " + closing, t);
  t = Tpl::softNewLine(t);
  t = indent(2, t);
  t = dumpAlgorithmItems(t, branch.second);
  return Tpl::popBlock(t);
}

text dumpElseBranchMaybe(const text& txt, const text& finished) {
  if (!hasTokens(finished)) return txt;
  text t = line("else\n", txt);
  t = indent(2, t);
  t = Tpl::writeText(finished, t);
  return Tpl::popBlock(t);
}

text dumpAlgorithm(const text& txt, const algorithm& alg) {
  auto thenBranch = [](const text& y, const std::string& k, const std::pair<exp, List<algorithmItem>>& b) {
    return dumpAlgorithmBranch(y, k, "then", b);
  };
  switch (alg.index()) {
    case algorithm::index_of<ALG_ASSIGN>: {
      const ALG_ASSIGN& x = alg.as<ALG_ASSIGN>();
      return dumpExp(str(" := ", dumpLhsExp(txt, x.target)), x.expression);
    }
    case algorithm::index_of<ALG_IF>: {
      const ALG_IF& x = alg.as<ALG_IF>();
      text t = dumpAlgorithmBranch(txt, "if", "then", {x.condition, x.thenStatements});
      t = branchesThenEnd(t, x.elseIfBranches, "elseif", thenBranch);
      t = dumpElseBranchMaybe(t, dumpAlgorithmItems(Tpl::emptyText, x.elseStatements));
      t = Tpl::softNewLine(t);
      return str("end if", t);
    }
    case algorithm::index_of<ALG_FOR>: {
      const ALG_FOR& x = alg.as<ALG_FOR>();
      text its = dumpForIterators(Tpl::emptyText, x.loopIterators);
      text t = Tpl::writeText(its, str("for ", txt));
      t = line(" loop\n", t);
      t = indent(2, t);
      t = dumpAlgorithmItems(t, x.body);
      t = Tpl::softNewLine(t);
      t = Tpl::popBlock(t);
      return str("end for", t);
    }
    case algorithm::index_of<ALG_WHILE>: {
      const ALG_WHILE& x = alg.as<ALG_WHILE>();
      text t = dumpAlgorithmBranch(txt, "while", "loop", {x.condition, x.body});
      t = Tpl::softNewLine(t);
      return str("end while", t);
    }
    case algorithm::index_of<ALG_WHEN_A>: {
      const ALG_WHEN_A& x = alg.as<ALG_WHEN_A>();
      text t = dumpAlgorithmBranch(txt, "when", "then", {x.condition, x.body});
      t = branchesThenEnd(t, x.elseWhenBranches, "elsewhen", thenBranch);
      return str("end when", t);
    }
    case algorithm::index_of<ALG_NORETCALL>: {
      const ALG_NORETCALL& x = alg.as<ALG_NORETCALL>();
      text t = str("(", dumpCref(txt, x.callee));
      t = dumpFunctionArgs(t, x.arguments);
      return str(")", t);
    }
    case algorithm::index_of<ALG_RETURN>: return str("return", txt);
    default: return str("break", txt);
  }
}

text dumpLhsExp(const text& txt, const exp& e) {
  if (e.is<IFEXP>()) return str(")", dumpExp(str("(", txt), e));
  return dumpExp(txt, e);
}

// ---- expressions, names, types --------------------------------------------------

namespace {
std::string_view symbolOf(operator_ op) {
  switch (op) {
    case operator_::ADD: return "+";
    case operator_::SUB: return "-";
    case operator_::MUL: return "*";
    case operator_::DIV: return "/";
    case operator_::POW: return "^";
    case operator_::UPLUS: return "+";
    case operator_::UMINUS: return "-";
    case operator_::ADD_EW: return ".+";
    case operator_::SUB_EW: return ".-";
    case operator_::MUL_EW: return ".*";
    case operator_::DIV_EW: return "./";
    case operator_::POW_EW: return ".^";
    case operator_::UPLUS_EW: return ".+";
    case operator_::UMINUS_EW: return ".-";
    case operator_::AND: return "and";
    case operator_::OR: return "or";
    case operator_::NOT: return "not";
    case operator_::LESS: return "<";
    case operator_::LESSEQ: return "<=";
    case operator_::GREATER: return ">";
    case operator_::GREATEREQ: return ">=";
    case operator_::EQUAL: return "==";
    case operator_::NEQUAL: return "<>";
  }
  return "";
}
}  // namespace

text dumpOperator(const text& txt, operator_ op) { return str(std::string(symbolOf(op)), txt); }

int operatorPriority(operator_ op) {
  switch (op) {
    case operator_::POW:
    case operator_::POW_EW: return 5;
    case operator_::MUL:
    case operator_::DIV:
    case operator_::MUL_EW:
    case operator_::DIV_EW: return 6;
    case operator_::ADD:
    case operator_::SUB:
    case operator_::UPLUS:
    case operator_::UMINUS:
    case operator_::ADD_EW:
    case operator_::SUB_EW:
    case operator_::UPLUS_EW:
    case operator_::UMINUS_EW: return 7;
    case operator_::AND: return 10;
    case operator_::OR: return 11;
    case operator_::NOT: return 9;
    default: return 8;  // relations
  }
}

std::optional<Side> operatorAssociativity(operator_ op) {
  switch (op) {
    case operator_::POW:
    case operator_::POW_EW:
    case operator_::NOT:
    case operator_::LESS:
    case operator_::LESSEQ:
    case operator_::GREATER:
    case operator_::GREATEREQ:
    case operator_::EQUAL:
    case operator_::NEQUAL: return std::nullopt;
    default: return Side::Left;
  }
}

namespace {
std::optional<operator_> operatorOf(const exp& e) {
  if (auto* x = e.get<BINARY>()) return x->op;
  if (auto* x = e.get<UNARY>()) return x->op;
  if (auto* x = e.get<LBINARY>()) return x->op;
  if (auto* x = e.get<LUNARY>()) return x->op;
  if (auto* x = e.get<RELATION>()) return x->op;
  return std::nullopt;
}
}  // namespace

int expPriority(const exp& e) {
  if (auto op = operatorOf(e)) return operatorPriority(*op);
  switch (e.index()) {
    case exp::index_of<CREF>: return 1;
    case exp::index_of<CALL>:
    case exp::index_of<PARTEVALFUNCTION>: return 2;
    case exp::index_of<ARRAY>:
    case exp::index_of<MATRIX>: return 3;
    case exp::index_of<RANGE>: return 12;
    case exp::index_of<IFEXP>: return 13;
    default: return 0;
  }
}

std::optional<Side> expAssociativity(const exp& e) {
  if (auto op = operatorOf(e)) return operatorAssociativity(*op);
  return std::nullopt;
}

bool shouldParenthesize(const exp& parent, bool isRight, const exp& operand) {
  int p = expPriority(parent), q = expPriority(operand);
  if (q > p) return true;
  if (q < p) return false;
  return !expAssociativity(operand) || isRight;
}

text dumpOperand(const text& txt, const exp& parent, const exp& operand, bool isRight) {
  if (shouldParenthesize(parent, isRight, operand)) return str(")", dumpExp(str("(", txt), operand));
  return dumpExp(txt, operand);
}

namespace {
struct BinaryParts {
  const exp* left;
  operator_ op;
  const exp* right;
};

std::optional<BinaryParts> binaryParts(const exp& e) {
  if (auto* x = e.get<BINARY>()) return BinaryParts{&x->left, x->op, &x->right};
  if (auto* x = e.get<LBINARY>()) return BinaryParts{&x->left, x->op, &x->right};
  if (auto* x = e.get<RELATION>()) return BinaryParts{&x->left, x->op, &x->right};
  return std::nullopt;
}

// Left operands that are themselves unparenthesised operations are followed
// down in a loop, so long left-nested chains do not recurse per operand.
text binaryLike(const text& txt, const exp& parent) {
  std::vector<std::pair<const exp*, BinaryParts>> spine{{&parent, *binaryParts(parent)}};
  while (true) {
    const auto& [node, parts] = spine.back();
    auto next = binaryParts(*parts.left);
    if (!next || shouldParenthesize(*node, false, *parts.left)) break;
    spine.push_back({parts.left, *next});
  }
  text t = dumpOperand(txt, *spine.back().first, *spine.back().second.left, false);
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    t = str(" ", t);
    t = dumpOperator(t, it->second.op);
    t = str(" ", t);
    t = dumpOperand(t, *it->first, *it->second.right, true);
  }
  return t;
}

std::string strCodeText(const codeNode& c) {
  switch (c.index()) {
    case codeNode::index_of<C_STR_EXPRESSION>: return "$CodeExpression(\"" + c.as<C_STR_EXPRESSION>().text + "\")";
    case codeNode::index_of<C_STR_EQUATION>: return "$CodeEquation(\"" + c.as<C_STR_EQUATION>().text + "\")";
    case codeNode::index_of<C_STR_ELEMENT>: return "$CodeElement(\"" + c.as<C_STR_ELEMENT>().text + "\")";
    default: return "$CodeModification(\"" + c.as<C_STR_MODIFICATION>().text + "\")";
  }
}
}  // namespace

text dumpExp(const text& txt, const exp& e) {
  switch (e.index()) {
    case exp::index_of<INTEGER>: return str(Numbers::intString(e.as<INTEGER>().value), txt);
    case exp::index_of<REAL>: return str(e.as<REAL>().value, txt);
    case exp::index_of<CREF>: return dumpCref(txt, e.as<CREF>().componentRef);
    case exp::index_of<STRING>: return raw("\"" + e.as<STRING>().value + "\"", txt);
    case exp::index_of<BOOL>: return str(e.as<BOOL>().value ? "true" : "false", txt);
    case exp::index_of<TERNARY_UNKNOWN>: return str(std::string(ternaryUnknownName), txt);
    case exp::index_of<BINARY>:
    case exp::index_of<LBINARY>:
    case exp::index_of<RELATION>: return binaryLike(txt, e);
    case exp::index_of<UNARY>: {
      const UNARY& x = e.as<UNARY>();
      return dumpOperand(dumpOperator(txt, x.op), e, x.operand, true);
    }
    case exp::index_of<LUNARY>: {
      const LUNARY& x = e.as<LUNARY>();
      return dumpOperand(str(" ", dumpOperator(txt, x.op)), e, x.operand, true);
    }
    case exp::index_of<IFEXP>: return dumpIfExp(txt, e);
    case exp::index_of<CALL>: {
      const CALL& x = e.as<CALL>();
      text t = str("(", dumpCref(txt, x.callee));
      return str(")", dumpFunctionArgs(t, x.arguments));
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const PARTEVALFUNCTION& x = e.as<PARTEVALFUNCTION>();
      text t = str("(", dumpCref(str("function ", txt), x.callee));
      return str(")", dumpFunctionArgs(t, x.arguments));
    }
    case exp::index_of<ARRAY>: return str("}", dumpExps(str("{", txt), e.as<ARRAY>().elements, ", "));
    case exp::index_of<MATRIX>: {
      text t = str("[", txt);
      t = iterSep(
          sepStr("; "), [](const text& y, const List<exp>& row) { return dumpExps(y, row, ", "); }, e.as<MATRIX>().rows,
          t);
      return str("]", t);
    }
    case exp::index_of<RANGE>: {
      const RANGE& x = e.as<RANGE>();
      text t = dumpOperand(txt, e, x.start, true);
      t = str(":", t);
      if (x.step) t = str(":", dumpOperand(t, e, *x.step, true));
      return dumpOperand(t, e, x.stop, true);
    }
    case exp::index_of<TUPLE>: return str(")", dumpExps(str("(", txt), e.as<TUPLE>().elements, ", "));
    case exp::index_of<END>: return str("end", txt);
    default: {
      const codeNode& c = e.as<CODE>().code;
      if (c.index() >= codeNode::index_of<C_STR_EXPRESSION>) return str(strCodeText(c), txt);
      return str(")", dumpCodeNode(str("$Code(", txt), c));
    }
  }
}

text dumpIfExp(const text& txt, const exp& e) {
  const IFEXP* x = e.get<IFEXP>();
  if (!x) return txt;
  text t = dumpExp(str("if ", txt), x->condition);
  t = dumpExp(str(" then ", t), x->thenValue);
  t = dumpElseIfBranches(t, x->elseIfBranches);
  return dumpExp(str(" else ", t), x->elseValue);
}

text dumpElseIfBranches(const text& txt, const List<std::pair<exp, exp>>& branches) {
  return iterSep(
      sepNewLine(), [](const text& y, const std::pair<exp, exp>& b) { return dumpElseIfBranch(y, b); }, branches, txt);
}

text dumpElseIfBranch(const text& txt, const std::pair<exp, exp>& branch) {
  text t = indent(1, txt);
  t = dumpExp(str("elseif ", t), branch.first);
  t = dumpExp(str(" then ", t), branch.second);
  return Tpl::popBlock(t);
}

text dumpCodeNode(const text& txt, const codeNode& code) {
  switch (code.index()) {
    case codeNode::index_of<C_TYPENAME>: return dumpPath(txt, code.as<C_TYPENAME>().path);
    case codeNode::index_of<C_VARIABLENAME>: return dumpCref(txt, code.as<C_VARIABLENAME>().componentRef);
    case codeNode::index_of<C_EXPRESSION>: return dumpExp(txt, code.as<C_EXPRESSION>().expression);
    case codeNode::index_of<C_MODIFICATION>: return dumpModification(txt, code.as<C_MODIFICATION>().modification);
    default: return str(strCodeText(code), txt);
  }
}

text dumpCref(const text& txt, const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& x = cr.as<CREF_IDENT>();
      return dumpSubscripts(str(x.name, txt), x.subscripts);
    }
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& x = cr.as<CREF_QUAL>();
      text t = dumpSubscripts(str(x.name, txt), x.subscripts);
      return dumpCref(str(".", t), x.componentRef);
    }
    case componentRef::index_of<CREF_FULLYQUALIFIED>:
      return dumpCref(str(".", txt), cr.as<CREF_FULLYQUALIFIED>().componentRef);
    case componentRef::index_of<ALLWILD>: return str("__", txt);
    default: return Tpl::writeTok(Tpl::EMPTY{}, txt);  // WILD: nothing, but present
  }
}

text dumpSubscripts(const text& txt, const List<subscript>& subs) {
  if (subs.empty()) return txt;
  text t = str("[", txt);
  t = iterSep(
      sepStr(", "), [](const text& y, const subscript& s) { return dumpSubscript(y, s); }, subs, t);
  return str("]", t);
}

text dumpSubscript(const text& txt, const subscript& s) {
  if (auto* x = s.get<SUBSCRIPT>()) return dumpExp(txt, x->subscript);
  return str(":", txt);
}

text dumpFunctionArgs(const text& txt, const functionArgs& args) {
  if (auto* f = args.get<FUNCTIONARGS>()) {
    text positional = dumpExps(Tpl::emptyText, f->arguments.first, ", ");
    text t = Tpl::writeText(positional, txt);
    if (hasTokens(positional) && !f->arguments.second.empty()) t = str(", ", t);
    return iterSep(
        sepStr(", "), [](const text& y, const namedArg& a) { return dumpNamedArg(y, a); }, f->arguments.second, t);
  }
  const FOR_ITER_FARG& x = args.as<FOR_ITER_FARG>();
  text t = str(" ", dumpExp(txt, x.expression));
  t = dumpReductionIteratorType(t, x.iterationKind);
  return dumpForIterators(str("for ", t), x.iterators);
}

text dumpNamedArg(const text& txt, const namedArg& arg) { return dumpExp(str(arg.argName + " = ", txt), arg.argValue); }

text dumpForIterator(const text& txt, const forIterator& it) {
  text t = str(it.name, txt);
  t = dumpForIteratorGuard(t, it.guardExp);
  return dumpForIteratorRange(t, it.range);
}

text dumpForIterators(const text& txt, const forIterators& its) {
  return iterSep(
      sepStr(", "), [](const text& y, const forIterator& i) { return dumpForIterator(y, i); }, its, txt);
}

text dumpForIteratorGuard(const text& txt, const std::optional<exp>& guard) {
  if (!guard) return txt;
  return Tpl::popBlock(dumpExp(str("guard ", indent(1, txt)), *guard));
}

text dumpForIteratorRange(const text& txt, const std::optional<exp>& range) {
  if (!range) return txt;
  return Tpl::popBlock(dumpExp(str("in ", indent(1, txt)), *range));
}

text dumpReductionIteratorType(const text& txt, reductionIterType t) {
  return t == reductionIterType::THREAD ? str("threaded ", txt) : txt;
}

text dumpExps(const text& txt, const List<exp>& exps, const std::string& separator) {
  return iterSep(
      sepStr(separator), [](const text& y, const exp& e) { return dumpExp(y, e); }, exps, txt);
}

text dumpPath(const text& txt, const path& p) {
  switch (p.index()) {
    case path::index_of<IDENT>: return str(p.as<IDENT>().name, txt);
    case path::index_of<QUALIFIED>: {
      const QUALIFIED& q = p.as<QUALIFIED>();
      return dumpPath(str(q.name + ".", txt), q.path);
    }
    default: return dumpPath(str(".", txt), p.as<FULLYQUALIFIED>().path);
  }
}

text dumpTypeSpec(const text& txt, const typeSpec& ts) { return dumpArrayDimOpt(dumpPath(txt, ts.first), ts.second); }

text dumpArrayDimOpt(const text& txt, const std::optional<arrayDim>& dims) {
  return dims ? dumpSubscripts(txt, *dims) : txt;
}

text dumpElementAttrDim(const text& txt, const elementAttributes& attr) { return dumpSubscripts(txt, attr.arrayDim); }

// ---- the same texts written straight into a string ------------------------------
//
// The writers below follow the template writers above step by step, but lay
// the text out as they go, keeping the renderer's state: the column, whether
// the output stands at the start of a line, and the indentation. What the
// template writers decide from the tokens already written is kept per open
// level (block, iteration item, finished text): whether the level wrote a
// token, and whether its last token ends a line (for soft line breaks). A
// level that ends without a token is undone: the template text would not
// hold it, so nothing of it (nor the separator or blank written before it)
// may stay in the output.

namespace {

// The text without the white space (as trimWhite removes it) at its ends.
std::string_view trimmedView(std::string_view s) {
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; };
  std::size_t b = 0, e = s.size();
  while (e > 0 && white(s[e - 1])) --e;
  while (b < e && white(s[b])) ++b;
  return s.substr(b, e - b);
}

// A separator of an iteration: a string, the new-line token, or the
// string-list token between top-level classes.
enum class SepKind { String, NewLine, Classes };
struct Sep {
  SepKind kind;
  std::string_view text = {};
};
constexpr Sep comma{SepKind::String, ", "};

// A growing string whose appends are inlined: the printer appends a few
// bytes at a time, millions of times for a large program.
class Buffer {
public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char back() const { return data_[size_ - 1]; }
  void append(std::string_view v) { copy(extend(v.size()), v.data(), v.size()); }
  void append(std::size_t n, char c) { std::memset(extend(n), c, n); }
  void push_back(char c) { *extend(1) = c; }
  void pop_back() { --size_; }
  void truncate(std::size_t n) { size_ = n; }
  std::string_view tail(std::size_t from) const { return {data_ + from, size_ - from}; }
  std::string take() {
    s_.resize(size_);
    return std::move(s_);
  }
  // Room for n bytes in all, made at once.
  void reserve(std::size_t n) {
    if (n > s_.size()) {
      s_.resize(n);
      data_ = s_.data();
    }
  }
  // Room for n more bytes at the end, to be written by the caller.
  [[gnu::always_inline]] char* extend(std::size_t n) {
    if (n > s_.size() - size_) grow(n);
    char* d = data_ + size_;
    size_ += n;
    return d;
  }
  // Most pieces are a few bytes long: they are copied in two overlapping
  // words rather than through a call.
  [[gnu::always_inline]] static void copy(char* d, const char* p, std::size_t n) {
    if (n > 16) {
      std::memcpy(d, p, n);
    } else if (n >= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, p, 8);
      std::memcpy(&b, p + n - 8, 8);
      std::memcpy(d, &a, 8);
      std::memcpy(d + n - 8, &b, 8);
    } else if (n >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      std::memcpy(d, &a, 4);
      std::memcpy(d + n - 4, &b, 4);
    } else if (n > 0) {
      d[0] = p[0];
      d[n / 2] = p[n / 2];
      d[n - 1] = p[n - 1];
    }
  }

private:
  [[gnu::noinline]] void grow(std::size_t n) {
    s_.resize(std::max({s_.size() * 2, size_ + n, std::size_t{4096}}));
    data_ = s_.data();
  }
  std::string s_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

class Writer {
public:
  Buffer out;

  // ---- tokens ----

  // Tpl.writeStr of the pieces joined: line breaks end lines.
  void str(std::string_view a) {
    if (a.empty()) return;
    if (hasBreak(a)) return splitLines(std::string(a));
    putString(a);
  }
  void str(std::string_view a, std::string_view b, std::string_view c = {}) {
    if (a.size() + b.size() + c.size() == 0) return;
    if (hasBreak(a) || hasBreak(b) || hasBreak(c)) {
      splitLines(std::string(a) + std::string(b) + std::string(c));
      return;
    }
    putString(a, b, c);
  }
  // A string token of a text without line breaks.
  void lit(std::string_view a) { putString(a); }
  // The same for a literal, copied with its size known.
  template <std::size_t N>
  [[gnu::always_inline]] void lit(const char (&a)[N]) {
    constexpr std::size_t n = N - 1;
    const std::size_t blanks = pending();
    char* d = pad(out.extend(blanks + n), blanks);
    std::memcpy(d, a, n);
    column_ += static_cast<std::int64_t>(n);
    atLineStart_ = false;
    token(false);
  }
  void lit(std::string_view a, std::string_view b, std::string_view c = {}) { putString(a, b, c); }
  // Tpl.writeStrDoNotTouchLinebreaks: one string token, line breaks and all.
  void raw(std::string_view a) {
    if (!a.empty()) putString(a);
  }
  void raw(std::string_view a, std::string_view b, std::string_view c) {
    if (a.size() + b.size() + c.size() == 0) return;
    putString(a, b, c);
  }
  // A line token (the text ends with a line break).
  void line(std::string_view v) {
    if (atLineStart_) spaces(column_);
    out.append(v);
    column_ = indent_;
    atLineStart_ = true;
    token(true);
  }
  void newLine() {
    putNewLine();
    token(true);
  }
  void softNewLine() {
    if (has_ && !endsLine_) newLine();
  }
  // A token that writes nothing but is there.
  void empty() { token(false); }
  // The string-list token of ";" and a line break, then a line break.
  void classSeparatorToken() {
    putClassSeparator();
    token(true);
  }

  // ---- levels ----

  // An indentation block of width w.
  template <class F>
  void indent(std::int64_t w, F&& f) {
    const Saved m = save();
    if (!atLineStart_) spaces(w);
    column_ += w;
    indent_ += w;
    fresh();
    f();
    if (!has_) return restore(m);
    if (m.atLineStart)
      column_ = atLineStart_ ? m.column : column_;
    else
      column_ = atLineStart_ ? m.indent : column_;
    indent_ = m.indent;
    has_ = true;
  }
  // An absolute indentation block of width w.
  template <class F>
  void absolute(std::int64_t w, F&& f) {
    const Saved m = save();
    if (atLineStart_) column_ = 0;
    indent_ = w;
    fresh();
    f();
    if (!has_) return restore(m);
    if (m.atLineStart && out.size() == m.length)
      column_ = m.column;
    else
      column_ = atLineStart_ ? m.indent : column_;
    indent_ = m.indent;
    has_ = true;
  }
  // A finished text written in place (Tpl.writeText); whether it had tokens.
  template <class F>
  bool text(F&& f) {
    const bool hadTokens = has_, endedLine = endsLine_;
    fresh();
    f();
    if (has_) return true;
    has_ = hadTokens;
    endsLine_ = endedLine;
    return false;
  }
  // `before`, a finished text and `after`; nothing at all when the finished
  // text has no tokens.
  template <class B, class F, class A>
  void around(B&& before, F&& f, A&& after) {
    const Saved m = save();
    before();
    if (!text(f)) return restore(m);
    after();
  }
  // An iteration: f(index, item) for each item, the separator between two
  // items that wrote tokens; index counts those before the item.
  template <class T, class F>
  void iter(Sep sep, const List<T>& items, F&& f) {
    const bool hadTokens = has_, endedLine = endsLine_;
    bool any = false, lastEndsLine = false;
    std::int64_t index = 0;
    for (const T& x : items) {
      const Saved m = save();
      std::string trimmed;
      if (any) separator(sep, trimmed);
      fresh();
      f(index, x);
      if (!has_) {
        // The item is dropped with its separator (whose line break may have
        // taken blanks off the end of the output).
        out.truncate(m.length - trimmed.size());
        out.append(trimmed);
        restore(m);
        continue;
      }
      any = true;
      lastEndsLine = endsLine_;
      ++index;
    }
    if (any) {
      has_ = true;
      endsLine_ = lastEndsLine;
    } else {
      has_ = hadTokens;
      endsLine_ = endedLine;
    }
  }
  template <class T, class F>
  void each(Sep sep, const List<T>& items, F&& f) {
    iter(sep, items, [&](std::int64_t, const T& x) { f(x); });
  }

private:
  struct Saved {
    std::size_t length;
    std::int64_t column, indent;
    bool atLineStart, has, endsLine;
  };
  Saved save() const { return {out.size(), column_, indent_, atLineStart_, has_, endsLine_}; }
  void restore(const Saved& m) {
    out.truncate(m.length);
    column_ = m.column;
    indent_ = m.indent;
    atLineStart_ = m.atLineStart;
    has_ = m.has;
    endsLine_ = m.endsLine;
  }
  void fresh() {
    has_ = false;
    endsLine_ = false;
  }
  void token(bool endsLine) {
    has_ = true;
    endsLine_ = endsLine;
  }

  // Whether a word has a zero byte.
  static bool zeroByte(std::uint64_t x) { return ((x - 0x0101010101010101u) & ~x & 0x8080808080808080u) != 0; }
  static bool hasBreak(std::string_view v) {
    const std::size_t n = v.size();
    const char* p = v.data();
    constexpr std::uint64_t breaks = 0x0a0a0a0a0a0a0a0au;
    if (n > 16) return std::memchr(p, '\n', n) != nullptr;
    if (n >= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, p, 8);
      std::memcpy(&b, p + n - 8, 8);
      return zeroByte(a ^ breaks) || zeroByte(b ^ breaks);
    }
    bool found = false;
    for (std::size_t i = 0; i < n; ++i) found |= p[i] == '\n';
    return found;
  }
  void spaces(std::int64_t n) {
    if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
  }
  // Blanks up to the column when the output stands at the start of a line.
  [[gnu::always_inline]] std::size_t pending() const {
    return atLineStart_ && column_ > 0 ? static_cast<std::size_t>(column_) : 0;
  }
  // Writes n blanks at d; the common short runs in two overlapping words.
  [[gnu::always_inline]] static char* pad(char* d, std::size_t n) {
    constexpr std::uint64_t blanks8 = 0x2020202020202020u;
    constexpr std::uint32_t blanks4 = 0x20202020u;
    if (n > 16) {
      std::memset(d, ' ', n);
    } else if (n >= 8) {
      std::memcpy(d, &blanks8, 8);
      std::memcpy(d + n - 8, &blanks8, 8);
    } else if (n >= 4) {
      std::memcpy(d, &blanks4, 4);
      std::memcpy(d + n - 4, &blanks4, 4);
    } else if (n > 0) {
      d[0] = d[n / 2] = d[n - 1] = ' ';
    }
    return d + n;
  }
  [[gnu::always_inline]] void putString(std::string_view a) {
    const std::size_t blanks = pending();
    char* d = pad(out.extend(blanks + a.size()), blanks);
    Buffer::copy(d, a.data(), a.size());
    column_ += static_cast<std::int64_t>(a.size());
    atLineStart_ = false;
    token(false);
  }
  void putString(std::string_view a, std::string_view b, std::string_view c) {
    if (b.empty() && c.empty()) return putString(a);
    const std::size_t blanks = pending();
    const std::size_t n = a.size() + b.size() + c.size();
    char* d = pad(out.extend(blanks + n), blanks);
    Buffer::copy(d, a.data(), a.size());
    Buffer::copy(d + a.size(), b.data(), b.size());
    Buffer::copy(d + a.size() + b.size(), c.data(), c.size());
    column_ += static_cast<std::int64_t>(n);
    atLineStart_ = false;
    token(false);
  }
  void putNewLine() {
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    out.push_back('\n');
    column_ = indent_;
    atLineStart_ = true;
  }
  void putClassSeparator() {
    if (atLineStart_) spaces(column_);
    out.append(";\n");
    column_ = indent_;
    spaces(column_);
    out.push_back('\n');
    atLineStart_ = true;
  }
  // A text with line breaks, cut as Tpl.writeStr cuts it: a line with text
  // becomes a line token, an empty one a new-line token, the rest a string.
  void splitLines(const std::string& s) {
    std::size_t start = 0;
    while (start < s.size()) {
      const std::size_t nl = s.find('\n', start);
      if (nl == std::string::npos) {
        putString(std::string_view(s).substr(start), {}, {});
        return;
      }
      if (nl > start)
        line(std::string_view(s).substr(start, nl + 1 - start));
      else
        newLine();
      start = nl + 1;
    }
  }
  // Writes an iteration's separator (not a token of any level); the blanks
  // that a line break takes off the end of the output go to `trimmed`.
  void separator(Sep sep, std::string& trimmed) {
    switch (sep.kind) {
      case SepKind::String:
        if (atLineStart_) spaces(column_);
        out.append(sep.text);
        column_ += static_cast<std::int64_t>(sep.text.size());
        atLineStart_ = false;
        return;
      case SepKind::NewLine: {
        std::size_t n = out.size();
        while (n > 0 && (out.tail(n - 1)[0] == ' ' || out.tail(n - 1)[0] == '\t')) --n;
        trimmed.assign(out.tail(n));
        putNewLine();
        return;
      }
      case SepKind::Classes: putClassSeparator(); return;
    }
  }

  std::int64_t column_ = 0;
  std::int64_t indent_ = 0;
  bool atLineStart_ = true;
  bool has_ = false;       // the current level wrote a token
  bool endsLine_ = false;  // and its last token ends a line
};

// Equation and algorithm sections, their items and their if, for and when
// constructs are written alike; a tag selects the one or the other.
struct Equations {
  using Item = equationItem;
};
struct Statements {
  using Item = algorithmItem;
};

class Unparser {
public:
  Writer w;

  // ---- programs, classes, class parts ----

  void dump(const program& p) {
    if (p.classes.empty()) return;
    dumpWithin(p.within_);
    w.each(Sep{SepKind::Classes}, p.classes, [&](const class_& c) { dumpClass(c); });
    w.lit(";");
    w.newLine();
  }

  void dumpWithin(const within& x) {
    if (auto* c = x.get<WITHIN>()) {
      w.lit("within ");
      dumpPath(c->path);
      w.classSeparatorToken();
    }
  }

  void dumpClass(const class_& c) { dumpClassElement(c, "", "", ""); }

  void dumpClassElement(const class_& c, std::string_view redeclareStr, std::string_view replaceableStr,
                        std::string_view innerOuterStr) {
    w.str(redeclareStr);
    if (c.final) w.lit("final ");
    w.str(innerOuterStr);
    w.str(replaceableStr);
    if (c.encapsulated) w.lit("encapsulated ");
    if (c.partial) w.lit("partial ");
    dumpRestriction(c.restriction);
    w.lit(" ");
    dumpClassDef(c.body, c.name);
  }

  void dumpRestriction(const restriction& r) {
    switch (r.index()) {
      case restriction::index_of<R_CLASS>: return w.lit("class");
      case restriction::index_of<R_OPTIMIZATION>: return w.lit("optimization");
      case restriction::index_of<R_MODEL>: return w.lit("model");
      case restriction::index_of<R_RECORD>: return w.lit("record");
      case restriction::index_of<R_BLOCK>: return w.lit("block");
      case restriction::index_of<R_CONNECTOR>: return w.lit("connector");
      case restriction::index_of<R_EXP_CONNECTOR>: return w.lit("expandable connector");
      case restriction::index_of<R_TYPE>: return w.lit("type");
      case restriction::index_of<R_PACKAGE>: return w.lit("package");
      case restriction::index_of<R_FUNCTION>: {
        const functionRestriction& f = r.as<R_FUNCTION>().functionRestriction;
        if (auto* n = f.get<FR_NORMAL_FUNCTION>()) {
          if (n->purity == functionPurity::PURE) w.lit("pure ");
          if (n->purity == functionPurity::IMPURE) w.lit("impure ");
        } else {
          w.lit("operator ");
        }
        return w.lit("function");
      }
      case restriction::index_of<R_OPERATOR>: return w.lit("operator");
      case restriction::index_of<R_OPERATOR_RECORD>: return w.lit("operator record");
      case restriction::index_of<R_ENUMERATION>: return w.lit("enumeration");
      case restriction::index_of<R_PREDEFINED_INTEGER>: return w.lit("Integer");
      case restriction::index_of<R_PREDEFINED_REAL>: return w.lit("Real");
      case restriction::index_of<R_PREDEFINED_STRING>: return w.lit("String");
      case restriction::index_of<R_PREDEFINED_BOOLEAN>: return w.lit("Boolean");
      case restriction::index_of<R_PREDEFINED_TERNARY>: return w.lit(ternaryTypeName);
      case restriction::index_of<R_PREDEFINED_ENUMERATION>: return w.lit("enumeration(:)");
      default: return;  // R_PREDEFINED_CLOCK
    }
  }

  void dumpClassDef(const classDef& d, const std::string& name) {
    switch (d.index()) {
      case classDef::index_of<PARTS>: {
        const PARTS& p = d.as<PARTS>();
        w.str(name);
        dumpTypeVarsMaybe(p.typeVars);
        dumpStringCommentOption(p.comment);
        w.newLine();
        w.iter(Sep{SepKind::String, ""}, p.classParts,
               [&](std::int64_t i, const classPart& part) { dumpClassPart(i, part); });
        w.softNewLine();
        w.indent(2, [&] {
          if (p.ann) {
            dumpAnnotation(*p.ann);
            w.lit(";");
            w.softNewLine();
          }
        });
        return w.str("end ", name);
      }
      case classDef::index_of<DERIVED>: {
        const DERIVED& p = d.as<DERIVED>();
        w.str(name, " = ");
        dumpElementAttr(p.attributes);
        dumpTypeSpec(p.typeSpec);
        dumpElementArgsAlways(p.arguments);
        return dumpCommentOpt(p.comment);
      }
      case classDef::index_of<ENUMERATION>: {
        const ENUMERATION& p = d.as<ENUMERATION>();
        w.str(name, " = enumeration(");
        if (auto* l = p.enumLiterals.get<ENUMLITERALS>()) {
          w.each(comma, l->literals, [&](const enumLiteral& e) {
            w.str(e.literal);
            dumpCommentOpt(e.comment);
          });
        } else {
          w.lit(":");
        }
        w.lit(")");
        return dumpCommentOpt(p.comment);
      }
      case classDef::index_of<OVERLOAD>: {
        const OVERLOAD& p = d.as<OVERLOAD>();
        w.str(name, " = $overload(");
        w.each(comma, p.functionNames, [&](const path& f) { dumpPath(f); });
        w.lit(")");
        return dumpCommentOpt(p.comment);
      }
      case classDef::index_of<CLASS_EXTENDS>: {
        const CLASS_EXTENDS& p = d.as<CLASS_EXTENDS>();
        w.str("extends ", p.baseClassName);
        dumpElementArgsAlways(p.modifications);
        dumpStringCommentOption(p.comment);
        w.softNewLine();
        w.indent(2, [&] {
          w.iter(Sep{SepKind::NewLine}, p.parts,
                 [&](std::int64_t i, const classPart& part) { dumpClassPart(i, part); });
          w.softNewLine();
          if (p.ann) {
            dumpAnnotation(*p.ann);
            w.lit(";");
          }
          w.softNewLine();
        });
        return w.str("end ", name);
      }
      default: {  // PDER
        const PDER& p = d.as<PDER>();
        w.str(name, " = der(");
        dumpPath(p.functionName);
        w.lit(", ");
        w.each(comma, p.vars, [&](const ident& v) { w.str(v); });
        w.lit(")");
        return dumpCommentOpt(p.comment);
      }
    }
  }

  void dumpClassPart(std::int64_t index, const classPart& part) {
    auto elementSection = [&](const List<elementItem>& items) { w.indent(2, [&] { dumpElementItems(items); }); };
    switch (part.index()) {
      case classPart::index_of<PUBLIC>:
        if (index > 0) {
          w.lit("public");
          w.softNewLine();
        }
        return elementSection(part.as<PUBLIC>().contents);
      case classPart::index_of<PROTECTED>: w.line("protected\n"); return elementSection(part.as<PROTECTED>().contents);
      case classPart::index_of<CONSTRAINTS>:
        w.line("constraint\n");
        return w.indent(2, [&] {
          w.each(Sep{SepKind::String, " "}, part.as<CONSTRAINTS>().contents, [&](const exp& e) {
            dumpExp(e);
            w.lit(";");
          });
          w.newLine();
        });
      case classPart::index_of<EQUATIONS>: return section(Equations{}, "equation\n", part.as<EQUATIONS>().contents);
      case classPart::index_of<INITIALEQUATIONS>:
        return section(Equations{}, "initial equation\n", part.as<INITIALEQUATIONS>().contents);
      case classPart::index_of<ALGORITHMS>: return section(Statements{}, "algorithm\n", part.as<ALGORITHMS>().contents);
      case classPart::index_of<INITIALALGORITHMS>:
        return section(Statements{}, "initial algorithm\n", part.as<INITIALALGORITHMS>().contents);
      default: {
        const EXTERNAL& e = part.as<EXTERNAL>();
        return dumpExternalCall(e.externalDecl, e.annotation);
      }
    }
  }

  // One item per line; a long local class is set apart by one empty line.
  void dumpElementItems(const List<elementItem>& items) {
    bool first = true, prevLong = false;
    for (auto it = items.begin(); it != items.end(); ++it) {
      const bool isLong = isLongClass(*it);
      auto next = it;
      ++next;
      if (!first && !prevLong && isLong) w.newLine();
      w.softNewLine();
      dumpElementItem(*it);
      if (next != items.end() && isLong) w.newLine();
      w.newLine();
      prevLong = isLong;
      first = false;
    }
  }

  void dumpElementItem(const elementItem& item) {
    if (auto* e = item.get<ELEMENTITEM>()) return dumpElement(e->element);
    w.raw(trimmedView(item.as<LEXER_COMMENT>().text));
  }

  void dumpExternalCall(const externalDecl& d, const std::optional<annotation>& ann) {
    w.newLine();
    w.indent(2, [&] {
      w.lit("external ");
      if (d.lang) w.str("\"", *d.lang, "\" ");
      if (d.output) {
        dumpCref(*d.output);
        w.lit(" = ");
      }
      if (d.funcName) w.str(*d.funcName);
      if (d.args.empty()) {
        if (d.funcName) w.lit("()");
      } else {
        w.lit("(");
        dumpExps(d.args, comma);
        w.lit(")");
      }
      if (d.annotation) spaceString([&] { dumpAnnotation(*d.annotation); });
      w.lit(";");
      if (ann) {
        dumpAnnotation(*ann);
        w.lit(";");
      }
    });
  }

  void dumpTypeVarsMaybe(const List<std::string>& typeVars) {
    if (typeVars.empty()) return;
    w.lit("<");
    w.each(comma, typeVars, [&](const std::string& v) { w.str(v); });
    w.lit(">");
  }

  void dumpStringCommentOption(const std::optional<std::string>& cmt) {
    if (!cmt) return;
    w.lit(" ");
    w.raw("\"", *cmt, "\"");
  }

  template <class F>
  void spaceString(F&& finished) {
    w.around([&] { w.lit(" "); }, finished, [] {});
  }

  void dumpInfo(const info& in) {
    w.str("Absyn.INFO(\"", in.fileInfo ? in.fileInfo->fileName.str() : std::string(), "\", ");
    w.lit(in.fileInfo && in.fileInfo->isReadOnly ? "readonly" : "writable");
    std::string rest;
    for (std::int64_t n : {in.lineNumberStart, in.columnNumberStart, in.lineNumberEnd, in.columnNumberEnd})
      rest += ", " + Numbers::intString(n);
    rest += ")\\n";
    w.str(rest);
  }

  // ---- elements, modifications, comments, annotations ----

  void dumpElement(const element& e) {
    switch (e.index()) {
      case element::index_of<ELEMENT>: {
        const ELEMENT& el = e.as<ELEMENT>();
        const std::string_view io = innerOuterWord(el.innerOuter);
        const std::string_view repl = el.redeclare ? replaceableWord(*el.redeclare) : "";
        const std::string_view redecl = el.redeclare ? redeclareWord(*el.redeclare) : "";
        const std::string_view fin = el.final ? "final " : "";
        dumpElementSpec(el.specification, fin, redecl, {}, repl, io);
        if (el.constrainClass) dumpConstrainClass(*el.constrainClass);
        return w.lit(";");
      }
      case element::index_of<DEFINEUNIT>: {
        const DEFINEUNIT& d = e.as<DEFINEUNIT>();
        w.str("defineunit ", d.name);
        if (!d.args.empty()) {
          w.lit("(");
          w.each(Sep{SepKind::String, ","}, d.args, [&](const namedArg& a) { dumpNamedArg(a); });
          w.lit(")");
        }
        return w.lit(";");
      }
      default: {
        const TEXT& x = e.as<TEXT>();
        w.lit("/* Absyn.TEXT(SOME(\"");
        if (x.optName) w.str(commentSafe(*x.optName));
        w.lit("\"), \"");
        w.str(commentSafe(x.string));
        w.lit("\", \"");
        dumpInfo(x.info);
        return w.lit("\"); */");
      }
    }
  }

  // The redeclare text may come in two pieces (a redeclaration's "each ").
  void dumpElementSpec(const elementSpec& spec, std::string_view finalStr, std::string_view redeclareStr,
                       std::string_view eachStr, std::string_view replaceableStr, std::string_view innerOuterStr) {
    switch (spec.index()) {
      case elementSpec::index_of<CLASSDEF>: {
        if (eachStr.empty())
          return dumpClassElement(spec.as<CLASSDEF>().class_, redeclareStr, replaceableStr, innerOuterStr);
        const std::string redecl = std::string(redeclareStr) + std::string(eachStr);
        return dumpClassElement(spec.as<CLASSDEF>().class_, redecl, replaceableStr, innerOuterStr);
      }
      case elementSpec::index_of<EXTENDS>: {
        const EXTENDS& x = spec.as<EXTENDS>();
        w.lit("extends ");
        dumpPath(x.path);
        w.around([&] { w.lit("("); },
                 [&] { w.each(comma, x.elementArg, [&](const elementArg& a) { dumpElementArg(a); }); },
                 [&] { w.lit(")"); });
        if (x.annotationOpt) {
          w.lit(" ");
          dumpAnnotation(*x.annotationOpt);
        }
        return;
      }
      case elementSpec::index_of<IMPORT>: {
        const IMPORT& x = spec.as<IMPORT>();
        w.lit("import ");
        dumpImport(x.import_);
        return dumpCommentOpt(x.comment);
      }
      default: {
        const COMPONENTS& x = spec.as<COMPONENTS>();
        w.str(redeclareStr, eachStr);
        w.str(finalStr);
        w.str(innerOuterStr);
        w.str(replaceableStr);
        dumpElementAttr(x.attributes);
        dumpTypeSpec(x.typeSpec);
        dumpSubscripts(x.attributes.arrayDim);
        w.lit(" ");
        w.each(comma, x.components, [&](const componentItem& c) {
          w.str(c.component.name);
          dumpSubscripts(c.component.arrayDim);
          if (c.component.modification) dumpModification(*c.component.modification);
          if (c.condition) {
            w.indent(1, [&] {
              w.lit("if ");
              dumpExp(*c.condition);
            });
          }
          dumpCommentOpt(c.comment);
        });
      }
    }
  }

  void dumpElementAttr(const elementAttributes& attr) {
    if (attr.flowPrefix) w.lit("flow ");
    if (attr.streamPrefix) w.lit("stream ");
    switch (attr.variability) {
      case variability::VAR: break;
      case variability::DISCRETE: w.lit("discrete "); break;
      case variability::PARAM: w.lit("parameter "); break;
      case variability::CONST: w.lit("constant "); break;
    }
    switch (attr.direction) {
      case direction::INPUT: w.lit("input "); break;
      case direction::OUTPUT: w.lit("output "); break;
      case direction::BIDIR: break;
    }
  }

  void dumpImport(const import& imp) {
    switch (imp.index()) {
      case import::index_of<NAMED_IMPORT>: {
        const NAMED_IMPORT& x = imp.as<NAMED_IMPORT>();
        w.str(x.name, " = ");
        return dumpPath(x.path);
      }
      case import::index_of<QUAL_IMPORT>: return dumpPath(imp.as<QUAL_IMPORT>().path);
      case import::index_of<UNQUAL_IMPORT>: dumpPath(imp.as<UNQUAL_IMPORT>().path); return w.lit(".*");
      default: {
        const GROUP_IMPORT& x = imp.as<GROUP_IMPORT>();
        dumpPath(x.prefix);
        w.lit(".{");
        w.each(Sep{SepKind::String, ","}, x.groups, [&](const groupImport& g) {
          if (auto* n = g.get<GROUP_IMPORT_NAME>()) return w.str(n->name);
          const GROUP_IMPORT_RENAME& r = g.as<GROUP_IMPORT_RENAME>();
          w.str(r.rename, " = ", r.name);
        });
        return w.lit("}");
      }
    }
  }

  void dumpModification(const modification& m) {
    dumpElementArgsAlways(m.elementArgLst);
    if (auto* e = m.eqMod.get<EQMOD>()) {
      w.lit(" = ");
      dumpExp(e->exp);
    }
  }

  void dumpElementArg(const elementArg& arg) {
    if (auto* m = arg.get<MODIFICATION>()) {
      if (m->each == each::EACH) w.lit("each ");
      if (m->final) w.lit("final ");
      dumpPath(m->path);
      if (m->modification) dumpModification(*m->modification);
      return dumpStringCommentOption(m->comment);
    }
    const REDECLARATION& r = arg.as<REDECLARATION>();
    dumpElementSpec(r.elementSpec, r.final ? "final " : "", redeclareWord(r.redeclare),
                    r.each == each::EACH ? "each " : "", replaceableWord(r.redeclare), "");
    if (r.constrainClass) dumpConstrainClass(*r.constrainClass);
  }

  void dumpElementArgsAlways(const List<elementArg>& args) {
    if (args.empty()) return;
    w.lit("(");
    w.each(comma, args, [&](const elementArg& a) { dumpElementArg(a); });
    w.lit(")");
  }

  void dumpConstrainClass(const constrainClass& cc) {
    const EXTENDS* x = cc.elementSpec.get<EXTENDS>();
    if (!x) return;
    w.indent(1, [&] {
      w.lit("constrainedby ");
      dumpPath(x->path);
      dumpElementArgsAlways(x->elementArg);
      dumpCommentOpt(cc.comment);
    });
  }

  void dumpComment(const comment& c) {
    dumpStringCommentOption(c.comment_);
    if (c.annotation) spaceString([&] { dumpAnnotation(*c.annotation); });
  }
  void dumpCommentOpt(const std::optional<comment>& c) {
    if (c) dumpComment(*c);
  }

  void dumpAnnotation(const annotation& a) {
    w.lit("annotation(");
    w.absolute(0, [&] { w.each(comma, a, [&](const elementArg& e) { dumpElementArg(e); }); });
    w.lit(")");
  }

  // ---- equations and statements ----

  void item(Equations, const equationItem& x) {
    if (auto* e = x.get<EQUATIONITEM>()) {
      dumpEquation(e->equation);
      dumpCommentOpt(e->comment);
      return w.lit(";");
    }
    w.raw(trimmedView(x.as<EQUATIONITEMCOMMENT>().text));
  }
  void item(Statements, const algorithmItem& x) {
    if (auto* a = x.get<ALGORITHMITEM>()) {
      dumpAlgorithm(a->statement);
      dumpCommentOpt(a->comment);
      return w.lit(";");
    }
    w.raw(trimmedView(x.as<ALGORITHMITEMCOMMENT>().text));
  }

  template <class S>
  void items(S s, const List<typename S::Item>& xs) {
    w.each(Sep{SepKind::NewLine}, xs, [&](const typename S::Item& x) { item(s, x); });
  }

  // A section: its keyword line and its items, indented.
  template <class S>
  void section(S s, std::string_view keywordLine, const List<typename S::Item>& xs) {
    w.line(keywordLine);
    w.indent(2, [&] {
      items(s, xs);
      w.newLine();
    });
  }

  // keyword condition closing, then the items on the following lines.
  template <class S>
  void branch(S s, std::string_view keyword, std::string_view closing, const exp& condition,
              const List<typename S::Item>& xs) {
    w.lit(keyword, " ");
    dumpExp(condition);
    w.lit(" ", closing);
    w.softNewLine();
    w.indent(2, [&] { items(s, xs); });
  }

  template <class S>
  void moreBranches(S s, std::string_view keyword, const List<std::pair<exp, List<typename S::Item>>>& branches) {
    w.softNewLine();
    w.each(Sep{SepKind::NewLine}, branches,
           [&](const std::pair<exp, List<typename S::Item>>& b) { branch(s, keyword, "then", b.first, b.second); });
    w.softNewLine();
  }

  template <class S, class If>
  void ifConstruct(S s, const If& x, const List<typename S::Item>& thenItems, const List<typename S::Item>& elseItems) {
    branch(s, "if", "then", x.condition, thenItems);
    moreBranches(s, "elseif", x.elseIfBranches);
    w.around([&] { w.line("else\n"); }, [&] { w.indent(2, [&] { items(s, elseItems); }); }, [] {});
    w.softNewLine();
    w.lit("end if");
  }

  template <class S>
  void forConstruct(S s, const forIterators& its, const List<typename S::Item>& body) {
    w.lit("for ");
    w.text([&] { dumpForIterators(its); });
    w.line(" loop\n");
    w.indent(2, [&] {
      items(s, body);
      w.softNewLine();
    });
    w.lit("end for");
  }

  template <class S, class When>
  void whenConstruct(S s, const When& x) {
    branch(s, "when", "then", x.condition, x.body);
    moreBranches(s, "elsewhen", x.elseWhenBranches);
    w.lit("end when");
  }

  void dumpEquation(const equation& eq) {
    switch (eq.index()) {
      case equation::index_of<EQ_IF>: {
        const EQ_IF& x = eq.as<EQ_IF>();
        return ifConstruct(Equations{}, x, x.thenEquations, x.elseEquations);
      }
      case equation::index_of<EQ_EQUALS>: {
        const EQ_EQUALS& x = eq.as<EQ_EQUALS>();
        dumpLhsExp(x.left);
        w.lit(" = ");
        return dumpExp(x.right);
      }
      case equation::index_of<EQ_CONNECT>: {
        const EQ_CONNECT& x = eq.as<EQ_CONNECT>();
        w.lit("connect(");
        dumpCref(x.connectorA);
        w.lit(", ");
        dumpCref(x.connectorB);
        return w.lit(")");
      }
      case equation::index_of<EQ_FOR>: {
        const EQ_FOR& x = eq.as<EQ_FOR>();
        return forConstruct(Equations{}, x.loopIterators, x.body);
      }
      case equation::index_of<EQ_WHEN_E>: return whenConstruct(Equations{}, eq.as<EQ_WHEN_E>());
      default: {
        const EQ_NORETCALL& x = eq.as<EQ_NORETCALL>();
        return call(x.callee, x.arguments);
      }
    }
  }

  void dumpAlgorithm(const algorithm& alg) {
    switch (alg.index()) {
      case algorithm::index_of<ALG_ASSIGN>: {
        const ALG_ASSIGN& x = alg.as<ALG_ASSIGN>();
        dumpLhsExp(x.target);
        w.lit(" := ");
        return dumpExp(x.expression);
      }
      case algorithm::index_of<ALG_IF>: {
        const ALG_IF& x = alg.as<ALG_IF>();
        return ifConstruct(Statements{}, x, x.thenStatements, x.elseStatements);
      }
      case algorithm::index_of<ALG_FOR>: {
        const ALG_FOR& x = alg.as<ALG_FOR>();
        return forConstruct(Statements{}, x.loopIterators, x.body);
      }
      case algorithm::index_of<ALG_WHILE>: {
        const ALG_WHILE& x = alg.as<ALG_WHILE>();
        branch(Statements{}, "while", "loop", x.condition, x.body);
        w.softNewLine();
        return w.lit("end while");
      }
      case algorithm::index_of<ALG_WHEN_A>: return whenConstruct(Statements{}, alg.as<ALG_WHEN_A>());
      case algorithm::index_of<ALG_NORETCALL>: {
        const ALG_NORETCALL& x = alg.as<ALG_NORETCALL>();
        return call(x.callee, x.arguments);
      }
      case algorithm::index_of<ALG_RETURN>: return w.lit("return");
      default: return w.lit("break");
    }
  }

  void dumpLhsExp(const exp& e) {
    if (!e.is<IFEXP>()) return dumpExp(e);
    w.lit("(");
    dumpExp(e);
    w.lit(")");
  }

  // ---- expressions, names, types ----

  void call(const componentRef& callee, const functionArgs& args) {
    dumpCref(callee);
    w.lit("(");
    dumpFunctionArgs(args);
    w.lit(")");
  }

  // operatorPriority and operatorAssociativity of each operator.
  struct OperatorTable {
    int priority[32];
    bool associative[32];
    OperatorTable() {
      for (int k = 0; k <= static_cast<int>(operator_::NEQUAL); ++k) {
        priority[k] = operatorPriority(static_cast<operator_>(k));
        associative[k] = operatorAssociativity(static_cast<operator_>(k)).has_value();
      }
    }
  };
  static inline const OperatorTable operators{};

  // expPriority and expAssociativity in one look at the constructor.
  static int priority(const exp& e, bool& associative) {
    associative = false;
    operator_ op;
    switch (e.index()) {
      case exp::index_of<BINARY>: op = e.as<BINARY>().op; break;
      case exp::index_of<UNARY>: op = e.as<UNARY>().op; break;
      case exp::index_of<LBINARY>: op = e.as<LBINARY>().op; break;
      case exp::index_of<LUNARY>: op = e.as<LUNARY>().op; break;
      case exp::index_of<RELATION>: op = e.as<RELATION>().op; break;
      case exp::index_of<CREF>: return 1;
      case exp::index_of<CALL>:
      case exp::index_of<PARTEVALFUNCTION>: return 2;
      case exp::index_of<ARRAY>:
      case exp::index_of<MATRIX>: return 3;
      case exp::index_of<RANGE>: return 12;
      case exp::index_of<IFEXP>: return 13;
      default: return 0;
    }
    associative = operators.associative[static_cast<int>(op)];
    return operators.priority[static_cast<int>(op)];
  }
  // shouldParenthesize.
  static bool parenthesized(const exp& parent, bool isRight, const exp& operand) {
    bool parentAssociative, operandAssociative;
    const int p = priority(parent, parentAssociative), q = priority(operand, operandAssociative);
    if (q != p) return q > p;
    return !operandAssociative || isRight;
  }

  void dumpOperand(const exp& parent, const exp& operand, bool isRight) {
    if (!parenthesized(parent, isRight, operand)) return dumpExp(operand);
    w.lit("(");
    dumpExp(operand);
    w.lit(")");
  }

  // Left operands that are themselves unparenthesised operations are
  // followed down in a loop, so long left-nested chains do not recurse. The
  // chain is kept on one stack that nested operations share.
  void binaryLike(const exp& parent) {
    const std::size_t base = spine_.size();
    spine_.push_back({&parent, *binaryParts(parent)});
    while (true) {
      const auto [node, parts] = spine_.back();
      auto next = binaryParts(*parts.left);
      if (!next || parenthesized(*node, false, *parts.left)) break;
      spine_.push_back({parts.left, *next});
    }
    dumpOperand(*spine_.back().first, *spine_.back().second.left, false);
    for (std::size_t k = spine_.size(); k-- > base;) {
      const auto [node, parts] = spine_[k];
      w.lit(" ", symbolOf(parts.op), " ");
      dumpOperand(*node, *parts.right, true);
    }
    spine_.resize(base);
  }

  void dumpExp(const exp& e) {
    switch (e.index()) {
      case exp::index_of<INTEGER>: {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, e.as<INTEGER>().value);
        return w.lit(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
      }
      case exp::index_of<REAL>: return w.str(e.as<REAL>().value);
      case exp::index_of<CREF>: return dumpCref(e.as<CREF>().componentRef);
      case exp::index_of<STRING>: return w.raw("\"", e.as<STRING>().value, "\"");
      case exp::index_of<BOOL>: return w.lit(e.as<BOOL>().value ? "true" : "false");
      case exp::index_of<TERNARY_UNKNOWN>: return w.lit(ternaryUnknownName);
      case exp::index_of<BINARY>:
      case exp::index_of<LBINARY>:
      case exp::index_of<RELATION>: return binaryLike(e);
      case exp::index_of<UNARY>: {
        const UNARY& x = e.as<UNARY>();
        w.lit(symbolOf(x.op));
        return dumpOperand(e, x.operand, true);
      }
      case exp::index_of<LUNARY>: {
        const LUNARY& x = e.as<LUNARY>();
        w.lit(symbolOf(x.op), " ");
        return dumpOperand(e, x.operand, true);
      }
      case exp::index_of<IFEXP>: {
        const IFEXP& x = e.as<IFEXP>();
        w.lit("if ");
        dumpExp(x.condition);
        w.lit(" then ");
        dumpExp(x.thenValue);
        w.each(Sep{SepKind::NewLine}, x.elseIfBranches, [&](const std::pair<exp, exp>& b) {
          w.indent(1, [&] {
            w.lit("elseif ");
            dumpExp(b.first);
            w.lit(" then ");
            dumpExp(b.second);
          });
        });
        w.lit(" else ");
        return dumpExp(x.elseValue);
      }
      case exp::index_of<CALL>: {
        const CALL& x = e.as<CALL>();
        return call(x.callee, x.arguments);
      }
      case exp::index_of<PARTEVALFUNCTION>: {
        const PARTEVALFUNCTION& x = e.as<PARTEVALFUNCTION>();
        w.lit("function ");
        return call(x.callee, x.arguments);
      }
      case exp::index_of<ARRAY>:
        w.lit("{");
        dumpExps(e.as<ARRAY>().elements, comma);
        return w.lit("}");
      case exp::index_of<MATRIX>:
        w.lit("[");
        w.each(Sep{SepKind::String, "; "}, e.as<MATRIX>().rows, [&](const List<exp>& row) { dumpExps(row, comma); });
        return w.lit("]");
      case exp::index_of<RANGE>: {
        const RANGE& x = e.as<RANGE>();
        dumpOperand(e, x.start, true);
        w.lit(":");
        if (x.step) {
          dumpOperand(e, *x.step, true);
          w.lit(":");
        }
        return dumpOperand(e, x.stop, true);
      }
      case exp::index_of<TUPLE>:
        w.lit("(");
        dumpExps(e.as<TUPLE>().elements, comma);
        return w.lit(")");
      case exp::index_of<END>: return w.lit("end");
      default: {
        const codeNode& c = e.as<CODE>().code;
        if (c.index() >= codeNode::index_of<C_STR_EXPRESSION>) return w.str(strCodeText(c));
        w.lit("$Code(");
        dumpCodeNode(c);
        return w.lit(")");
      }
    }
  }

  void dumpCodeNode(const codeNode& code) {
    switch (code.index()) {
      case codeNode::index_of<C_TYPENAME>: return dumpPath(code.as<C_TYPENAME>().path);
      case codeNode::index_of<C_VARIABLENAME>: return dumpCref(code.as<C_VARIABLENAME>().componentRef);
      case codeNode::index_of<C_EXPRESSION>: return dumpExp(code.as<C_EXPRESSION>().expression);
      case codeNode::index_of<C_MODIFICATION>: return dumpModification(code.as<C_MODIFICATION>().modification);
      default: return w.str(strCodeText(code));
    }
  }

  void dumpCref(const componentRef& cr) {
    const componentRef* at = &cr;
    for (;;) {
      switch (at->index()) {
        case componentRef::index_of<CREF_IDENT>: {
          const CREF_IDENT& x = at->as<CREF_IDENT>();
          w.str(x.name);
          return dumpSubscripts(x.subscripts);
        }
        case componentRef::index_of<CREF_QUAL>: {
          const CREF_QUAL& x = at->as<CREF_QUAL>();
          w.str(x.name);
          dumpSubscripts(x.subscripts);
          w.lit(".");
          at = &x.componentRef;
          break;
        }
        case componentRef::index_of<CREF_FULLYQUALIFIED>:
          w.lit(".");
          at = &at->as<CREF_FULLYQUALIFIED>().componentRef;
          break;
        case componentRef::index_of<ALLWILD>: return w.lit("__");
        default: return w.empty();  // WILD: nothing, but present
      }
    }
  }

  void dumpSubscripts(const List<subscript>& subs) {
    if (subs.empty()) return;
    w.lit("[");
    w.each(comma, subs, [&](const subscript& s) {
      if (auto* x = s.get<SUBSCRIPT>()) return dumpExp(x->subscript);
      w.lit(":");
    });
    w.lit("]");
  }

  void dumpFunctionArgs(const functionArgs& args) {
    if (auto* f = args.get<FUNCTIONARGS>()) {
      const bool positional = w.text([&] { dumpExps(f->arguments.first, comma); });
      if (positional && !f->arguments.second.empty()) w.lit(", ");
      return w.each(comma, f->arguments.second, [&](const namedArg& a) { dumpNamedArg(a); });
    }
    const FOR_ITER_FARG& x = args.as<FOR_ITER_FARG>();
    dumpExp(x.expression);
    w.lit(" ");
    if (x.iterationKind == reductionIterType::THREAD) w.lit("threaded ");
    w.lit("for ");
    dumpForIterators(x.iterators);
  }

  void dumpNamedArg(const namedArg& a) {
    w.str(a.argName, " = ");
    dumpExp(a.argValue);
  }

  void dumpForIterators(const forIterators& its) {
    w.each(comma, its, [&](const forIterator& it) {
      w.str(it.name);
      if (it.guardExp) {
        w.indent(1, [&] {
          w.lit("guard ");
          dumpExp(*it.guardExp);
        });
      }
      if (it.range) {
        w.indent(1, [&] {
          w.lit("in ");
          dumpExp(*it.range);
        });
      }
    });
  }

  void dumpExps(const List<exp>& exps, Sep sep) {
    w.each(sep, exps, [&](const exp& e) { dumpExp(e); });
  }

  void dumpPath(const path& p) {
    const path* at = &p;
    for (;;) {
      switch (at->index()) {
        case path::index_of<IDENT>: return w.str(at->as<IDENT>().name);
        case path::index_of<QUALIFIED>: {
          const QUALIFIED& q = at->as<QUALIFIED>();
          w.str(q.name, ".");
          at = &q.path;
          break;
        }
        default: w.lit("."); at = &at->as<FULLYQUALIFIED>().path;
      }
    }
  }

  void dumpTypeSpec(const typeSpec& ts) {
    dumpPath(ts.first);
    if (ts.second) dumpSubscripts(*ts.second);
  }

private:
  std::vector<std::pair<const exp*, BinaryParts>> spine_;

  static std::string_view innerOuterWord(innerOuter io) {
    switch (io) {
      case innerOuter::INNER: return "inner ";
      case innerOuter::OUTER: return "outer ";
      case innerOuter::INNER_OUTER: return "inner outer ";
      case innerOuter::NOT_INNER_OUTER: return "";
    }
    return "";
  }
  static std::string_view redeclareWord(redeclare r) { return r == redeclare::REPLACEABLE ? "" : "redeclare "; }
  static std::string_view replaceableWord(redeclare r) { return r == redeclare::REDECLARE ? "" : "replaceable "; }
};

template <class F>
std::string written(F&& f) {
  Unparser u;
  f(u);
  return u.w.out.take();
}

}  // namespace

namespace Direct {

std::string dump(const program& p, std::size_t expectedSize) {
  return written([&](Unparser& u) {
    u.w.out.reserve(expectedSize);
    u.dump(p);
  });
}
std::string dumpClass(const class_& c) {
  return written([&](Unparser& u) { u.dumpClass(c); });
}
std::string dumpWithin(const within& x) {
  return written([&](Unparser& u) { u.dumpWithin(x); });
}
std::string dumpRestriction(const restriction& r) {
  return written([&](Unparser& u) { u.dumpRestriction(r); });
}
std::string dumpElementItem(const elementItem& item) {
  return written([&](Unparser& u) { u.dumpElementItem(item); });
}
std::string dumpElementArg(const elementArg& arg) {
  return written([&](Unparser& u) { u.dumpElementArg(arg); });
}
std::string dumpModification(const modification& m) {
  return written([&](Unparser& u) { u.dumpModification(m); });
}
std::string dumpAnnotation(const annotation& a) {
  return written([&](Unparser& u) { u.dumpAnnotation(a); });
}
std::string dumpComment(const comment& c) {
  return written([&](Unparser& u) { u.dumpComment(c); });
}
std::string dumpEquation(const equation& eq) {
  return written([&](Unparser& u) { u.dumpEquation(eq); });
}
std::string dumpEquationItem(const equationItem& item) {
  return written([&](Unparser& u) { u.item(Equations{}, item); });
}
std::string dumpAlgorithmItem(const algorithmItem& item) {
  return written([&](Unparser& u) { u.item(Statements{}, item); });
}
std::string dumpTypeSpec(const typeSpec& ts) {
  return written([&](Unparser& u) { u.dumpTypeSpec(ts); });
}
std::string dumpCodeNode(const codeNode& code) {
  return written([&](Unparser& u) { u.dumpCodeNode(code); });
}
std::string dumpExp(const exp& e) {
  return written([&](Unparser& u) { u.dumpExp(e); });
}
std::string dumpOperator(operator_ op) {
  return written([&](Unparser& u) { u.w.lit(symbolOf(op)); });
}

}  // namespace Direct
}  // namespace AbsynDumpTpl
