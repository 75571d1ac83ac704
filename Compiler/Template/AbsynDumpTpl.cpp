#include "Template/AbsynDumpTpl.h"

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
Tpl::iterOptions sepClasses() {
  return sep(Tpl::token(Tpl::STRING_LIST{List<std::string>{";\n", "\n"}, true}));
}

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
  return Tpl::iter(o, [&](const T& x, const text& t) { return f(t, x); }, items, txt);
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
  t = iterSep(sepClasses(), [](const text& x, const class_& c) { return dumpClass(x, c); }, p.classes, t);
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
      t = Tpl::iteri(sepStr(""), [](std::int64_t i, const classPart& part, const text& x) {
        return dumpClassPart(x, i, part);
      }, p.classParts, t);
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
      t = iterSep(sepStr(", "), [](const text& x, const path& f) { return dumpPath(x, f); }, p.functionNames, t);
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
      t = Tpl::iteri(sepNewLine(), [](std::int64_t i, const classPart& part, const text& x) {
        return dumpClassPart(x, i, part);
      }, p.parts, t);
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
      t = iterSep(sepStr(", "), [](const text& x, const ident& v) { return str(v, x); }, p.vars, t);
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
    case classPart::index_of<PROTECTED>:
      return elementSection(line("protected\n", txt), part.as<PROTECTED>().contents);
    case classPart::index_of<CONSTRAINTS>: {
      // Each constraint ends with ";" and the section with a line break, so
      // that a following section starts on a line of its own.
      text t = line("constraint\n", txt);
      t = indent(2, t);
      t = iterSep(sepStr(" "), [](const text& x, const Absyn::exp& e) { return str(";", dumpExp(x, e)); },
                  part.as<CONSTRAINTS>().contents, t);
      t = Tpl::newLine(t);
      return Tpl::popBlock(t);
    }
    case classPart::index_of<EQUATIONS>:
      return equationSection(txt, "equation", part.as<EQUATIONS>().contents);
    case classPart::index_of<INITIALEQUATIONS>:
      return equationSection(txt, "initial equation", part.as<INITIALEQUATIONS>().contents);
    case classPart::index_of<ALGORITHMS>:
      return algorithmSection(txt, "algorithm", part.as<ALGORITHMS>().contents);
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
text dumpElementItems(const text& txt, const List<elementItem>& items, const std::string& prevSpacing,
                      bool first) {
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
    return iterSep(sepStr(", "), [](const text& x, const enumLiteral& e) { return dumpEnumLiteral(x, e); },
                   l->literals, txt);
  return str(":", txt);
}

text dumpEnumLiteral(const text& txt, const enumLiteral& l) {
  text t = str(l.literal, txt);
  return dumpCommentOpt(t, l.comment);
}

text dumpTypeVarsMaybe(const text& txt, const List<std::string>& typeVars) {
  if (typeVars.empty()) return txt;
  text t = str("<", txt);
  t = iterSep(sepStr(", "), [](const text& x, const std::string& v) { return str(v, x); }, typeVars, t);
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
      return dumpClassElement(txt, spec.as<CLASSDEF>().class_, finalStr, redeclareStr, replaceableStr,
                              innerOuterStr);
    case elementSpec::index_of<EXTENDS>: {
      const EXTENDS& x = spec.as<EXTENDS>();
      text t = str("extends ", txt);
      t = dumpPath(t, x.path);
      text args = iterSep(sepStr(", "), [](const text& y, const elementArg& a) { return dumpElementArg(y, a); },
                          x.elementArg, Tpl::emptyText);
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
      return iterSep(sepStr(", "), [](const text& y, const componentItem& c) { return dumpComponentItem(y, c); },
                     x.components, t);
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
      t = iterSep(sepStr(","), [](const text& y, const groupImport& g) { return dumpGroupImport(y, g); },
                  x.groups, t);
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
  t = iterSep(sepStr(", "), [](const text& y, const elementArg& a) { return dumpElementArg(y, a); }, args, t);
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
  t = iterSep(sepStr(", "), [](const text& y, const elementArg& e) { return dumpElementArg(y, e); }, a, t);
  t = Tpl::popBlock(t);
  return str(")", t);
}

text dumpAnnotationOpt(const text& txt, const std::optional<annotation>& a) { return a ? dumpAnnotation(txt, *a) : txt; }

text dumpNameArgs(const text& txt, const List<namedArg>& args) {
  if (args.empty()) return txt;
  text t = str("(", txt);
  t = iterSep(sepStr(","), [](const text& y, const namedArg& a) { return dumpNamedArg(y, a); }, args, t);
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
  return iterSep(sepNewLine(), [](const text& y, const equationItem& e) { return dumpEquationItem(y, e); }, items,
                 txt);
}

text dumpEquationBranch(const text& txt, const std::string& keyword,
                        const std::pair<exp, List<equationItem>>& branch) {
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
  t = iterSep(sepNewLine(), [&](const text& y, const std::pair<exp, List<Item>>& b) { return branchFn(y, keyword, b); },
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
  return iterSep(sepNewLine(), [](const text& y, const algorithmItem& a) { return dumpAlgorithmItem(y, a); }, items,
                 txt);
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
std::string symbolOf(operator_ op) {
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

text dumpOperator(const text& txt, operator_ op) { return str(symbolOf(op), txt); }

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
      t = iterSep(sepStr("; "), [](const text& y, const List<exp>& row) { return dumpExps(y, row, ", "); },
                  e.as<MATRIX>().rows, t);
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
  return iterSep(sepNewLine(), [](const text& y, const std::pair<exp, exp>& b) { return dumpElseIfBranch(y, b); },
                 branches, txt);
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
  t = iterSep(sepStr(", "), [](const text& y, const subscript& s) { return dumpSubscript(y, s); }, subs, t);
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
    return iterSep(sepStr(", "), [](const text& y, const namedArg& a) { return dumpNamedArg(y, a); },
                   f->arguments.second, t);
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
  return iterSep(sepStr(", "), [](const text& y, const forIterator& i) { return dumpForIterator(y, i); }, its, txt);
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
  return iterSep(sepStr(separator), [](const text& y, const exp& e) { return dumpExp(y, e); }, exps, txt);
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

}  // namespace AbsynDumpTpl
