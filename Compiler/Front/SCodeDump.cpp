#include "Front/SCodeDump.h"

#include <array>
#include <string_view>

#include "Front/Dump.h"
#include "Template/AbsynDumpTpl.h"
#include "Util/Config.h"
#include "Util/OBuiltin.h"
#include "shared/StringZo.h"

namespace SCodeDump {

using namespace SCode;
using Tpl::text;

namespace {

const text& empty() { return Tpl::emptyText; }
text str(const std::string& s, const text& txt) { return Tpl::writeStr(s, txt); }
text nl(const text& txt) { return Tpl::newLine(txt); }
text soft(const text& txt) { return Tpl::softNewLine(txt); }
text pushIndent(std::int64_t width, const text& txt) { return Tpl::pushBlock(Tpl::INDENT{width}, txt); }
text pop(const text& txt) { return Tpl::popBlock(txt); }

Tpl::iterOptions separatedBy(Tpl::token separator) {
  return Tpl::iterOptions{0, std::move(separator), 0, 0, Tpl::EMPTY{}, 0, Tpl::EMPTY{}};
}
const Tpl::iterOptions& lineSep() {
  static const Tpl::iterOptions o = separatedBy(Tpl::NEW_LINE{});
  return o;
}
const Tpl::iterOptions& commaSep() {
  static const Tpl::iterOptions o = separatedBy(Tpl::STRING{", "});
  return o;
}

// An iteration over a list; f(text, item) writes one item.
template <class T, class F>
text iterate(const Tpl::iterOptions& o, const List<T>& items, const text& txt, F&& f) {
  return Tpl::iter(
      o, [&](const T& x, const text& t) { return f(t, x); }, items, txt);
}

text lineListEq(const text& txt, const List<equation>& eqs, const printOptions& options) {
  return iterate(lineSep(), eqs, txt,
                 [&](const text& t, const equation& e) { return sCodeDumpTpl::dumpEquation(options, e, t); });
}
text lineListStmt(const text& txt, const List<statement>& stmts, const printOptions& options) {
  return iterate(lineSep(), stmts, txt,
                 [&](const text& t, const statement& s) { return sCodeDumpTpl::dumpStatement(options, s, t); });
}
// A block of 2 around a line list, ended by a soft break when something was written.
template <class F>
text indented(const text& txt, F&& body) {
  return pop(soft(body(pushIndent(2, txt))));
}

bool isLongClass(const element& e) {
  if (auto* c = e.get<CLASS>()) return c->classDef.is<PARTS>() || c->classDef.is<CLASS_EXTENDS>();
  return false;
}

visibility visibilityOf(const element& e) {
  switch (e.index()) {
    case element::index_of<IMPORT>: return e.as<IMPORT>().visibility;
    case element::index_of<EXTENDS>: return e.as<EXTENDS>().visibility;
    case element::index_of<CLASS>: return e.as<CLASS>().prefixes.visibility;
    case element::index_of<COMPONENT>: return e.as<COMPONENT>().prefixes.visibility;
    default: return e.as<DEFINEUNIT>().visibility;
  }
}

// Graphical and documentation annotations, left out unless "showAnnotations" is set.
bool isHiddenAnnotation(const std::string& name) {
  static constexpr std::array<std::string_view, 12> names = {
      "Diagram",       "choices",    "Dialog",    "Line",       "Icon",          "uses",
      "preferredView", "conversion", "Placement", "revisionId", "Documentation", "defaultComponentName"};
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

text dumpParts(const printOptions& options, const parts& p, const text& txt) {
  using namespace sCodeDumpTpl;
  text t = soft(dumpElements(txt, p.elems, true, options));
  t = soft(dumpEquations(t, p.ieqns, "initial equation", options));
  if (!options.omitAlgorithmSections) t = dumpAlgorithmSections(t, p.ialgs, "initial algorithm", options);
  t = soft(t);
  t = soft(dumpEquations(t, p.eqns, "equation", options));
  if (!options.omitAlgorithmSections) t = dumpAlgorithmSections(t, p.algs, "algorithm", options);
  t = soft(t);
  return pop(dumpExternalDeclOpt(pushIndent(2, t), p.ext, options));
}

text dexp(const text& txt, const Absyn::exp& e) { return AbsynDumpTpl::dumpExp(txt, e); }

}  // namespace

bool filterElement(const printOptions& options, const element& e) {
  switch (e.index()) {
    case element::index_of<IMPORT>:
      return e.as<IMPORT>().visibility == visibility::PUBLIC || !options.omitProtectedImports;
    case element::index_of<CLASS>:
      return e.as<CLASS>().prefixes.visibility == visibility::PUBLIC || !options.omitProtectedClasses;
    case element::index_of<COMPONENT>:
      return e.as<COMPONENT>().prefixes.visibility == visibility::PUBLIC || !options.omitProtectedComponents;
    default: return true;
  }
}

namespace sCodeDumpTpl {

// ---- classes, prefixes, components ----------------------------------------------

text dumpClass(const printOptions& options, const std::string& eachText, const element& e, const text& txt) {
  const CLASS* c = e.get<CLASS>();
  if (!c) return txt;
  text t = dumpPrefixes(txt, c->prefixes, eachText);
  t = dumpEncapsulated(t, c->encapsulated);
  t = dumpPartial(t, c->partial);
  t = dumpRestriction(c->restriction)(t);
  // The pieces are rendered first and written as strings, so the lines of a
  // nested body take the indentation of the place they are written at.
  std::string body = Tpl::textString(dumpClassDef(options, c->classDef, empty()));
  std::string cmt = Tpl::textString(dumpCommentStr(c->cmt.comment_, empty()));
  std::string ann = Tpl::textString(dumpClassAnnotation(empty(), c->cmt, options));
  std::string cc = Tpl::textString(dumpReplaceableConstrainClass(empty(), c->prefixes, options));
  t = dumpClassHeader(str(" ", t), c->classDef, c->name, cmt, options);
  return dumpClassFooter(str(" ", t), c->classDef, body, c->name, cmt, ann, cc);
}

text dumpClassHeader(const text& txt, const classDef& cd, const std::string& name, const std::string& cmtStr,
                     const printOptions& options) {
  switch (cd.index()) {
    case classDef::index_of<PARTS>: return str(cmtStr, str(" ", str(name, txt)));
    case classDef::index_of<CLASS_EXTENDS>: {
      text t = str(name, str("extends ", txt));
      t = dumpModifier(options, cd.as<CLASS_EXTENDS>().modification, t);
      return str(cmtStr, str(" ", t));
    }
    default: return str(name, txt);
  }
}

text dumpClassDef(const printOptions& options, const classDef& cd, const text& txt) {
  switch (cd.index()) {
    case classDef::index_of<PARTS>: return dumpParts(options, cd.as<PARTS>().parts, txt);
    case classDef::index_of<CLASS_EXTENDS>: return dumpParts(options, cd.as<CLASS_EXTENDS>().parts, txt);
    case classDef::index_of<DERIVED>: {
      const DERIVED& d = cd.as<DERIVED>();
      text t = dumpAttributes(str("= ", txt), d.attributes);
      t = AbsynDumpTpl::dumpTypeSpec(t, d.typeSpec);
      return dumpModifier(options, d.modification, t);
    }
    case classDef::index_of<ENUMERATION>:
      return str(")", dumpEnumLiterals(str("= enumeration(", txt), cd.as<ENUMERATION>().literals, options));
    case classDef::index_of<OVERLOAD>: {
      text t = iterate(commaSep(), cd.as<OVERLOAD>().functionPaths, str("= overload(", txt),
                       [](const text& x, const Absyn::path& p) { return AbsynDumpTpl::dumpPath(x, p); });
      return str(")", t);
    }
    default: {
      const PDER& d = cd.as<PDER>();
      text t = str(", ", AbsynDumpTpl::dumpPath(str("= der(", txt), d.functionPath));
      t = iterate(commaSep(), d.variables, t, [](const text& x, const std::string& v) { return str(v, x); });
      return str(")", t);
    }
  }
}

text dumpClassFooter(const text& txt, const classDef& cd, const std::string& bodyStr, const std::string& name,
                     const std::string& cmtStr, const std::string& annStr, const std::string& ccStr) {
  switch (cd.index()) {
    case classDef::index_of<PDER>: return str(bodyStr, txt);
    case classDef::index_of<DERIVED>:
    case classDef::index_of<ENUMERATION>: return str(ccStr, str(annStr, str(cmtStr, str(bodyStr, txt))));
    default: {
      std::string ann = annStr.empty() ? std::string() : annStr + "; ";
      if (bodyStr.empty()) return str(ccStr, str(name, str("end ", str(ann, txt))));
      text t = soft(str(bodyStr, nl(txt)));
      if (!ann.empty()) t = str(ann, str(" ", t));
      t = str("end ", soft(t));
      return str(ccStr, str(name, t));
    }
  }
}

writer dumpRestriction(const restriction& r) {
  std::string keyword(restrictionKeyword(r));
  return [keyword](const text& txt) { return str(keyword, txt); };
}

writer dumpFunctionRestriction(const functionRestriction& fr) {
  std::string keyword(functionKeyword(fr));
  return [keyword](const text& txt) { return str(keyword, txt); };
}

text dumpPrefixes(const text& txt, const prefixes& p, const std::string& eachText) {
  text t = dumpRedeclare(txt, p.redeclare);
  t = str(eachText, t);
  t = dumpFinal(t, p.final);
  t = dumpInnerOuter(t, p.innerOuter);
  return dumpReplaceable(t, p.replaceable);
}

text dumpEncapsulated(const text& txt, encapsulated e) {
  return e == encapsulated::ENCAPSULATED ? str("encapsulated ", txt) : txt;
}
text dumpPartial(const text& txt, partial p) { return p == partial::PARTIAL ? str("partial ", txt) : txt; }
text dumpRedeclare(const text& txt, redeclare r) { return r == redeclare::REDECLARE ? str("redeclare ", txt) : txt; }
text dumpReplaceable(const text& txt, const replaceable& r) {
  return r.is<REPLACEABLE>() ? str("replaceable ", txt) : txt;
}
text dumpEach(const text& txt, each e) { return e == each::EACH ? str("each ", txt) : txt; }
text dumpFinal(const text& txt, final f) { return f == final::FINAL ? str("final ", txt) : txt; }

text dumpInnerOuter(const text& txt, Absyn::innerOuter io) {
  switch (io) {
    case Absyn::innerOuter::INNER: return str("inner ", txt);
    case Absyn::innerOuter::OUTER: return str("outer ", txt);
    case Absyn::innerOuter::INNER_OUTER: return str("inner outer ", txt);
    default: return txt;
  }
}

text dumpComponent(const printOptions& options, const std::string& eachText, const element& e, const text& txt) {
  const COMPONENT* c = e.get<COMPONENT>();
  if (!c) return txt;
  text t = dumpPrefixes(txt, c->prefixes, eachText);
  t = dumpAttributes(t, c->attributes);
  t = AbsynDumpTpl::dumpTypeSpec(t, c->typeSpec);
  t = AbsynDumpTpl::dumpSubscripts(t, c->attributes.arrayDims);
  t = str(c->name, str(" ", t));
  t = dumpModifier(options, c->modifications, t);
  if (c->condition) t = pop(dexp(str("if ", pushIndent(1, t)), *c->condition));
  t = dumpReplaceableConstrainClass(t, c->prefixes, options);
  return dumpComment(options, c->comment, t);
}

text dumpAttributes(const text& txt, const attributes& a) {
  return dumpConnectorType(dumpDirection(dumpVariability(txt, a.variability), a.direction), a.connectorType);
}

text dumpAttributeDim(const text& txt, const attributes& a) { return AbsynDumpTpl::dumpSubscripts(txt, a.arrayDims); }

text dumpVariability(const text& txt, Absyn::variability v) {
  switch (v) {
    case Absyn::variability::DISCRETE: return str("discrete ", txt);
    case Absyn::variability::PARAM: return str("parameter ", txt);
    case Absyn::variability::CONST: return str("constant ", txt);
    default: return txt;
  }
}

text dumpDirection(const text& txt, Absyn::direction d) {
  switch (d) {
    case Absyn::direction::INPUT: return str("input ", txt);
    case Absyn::direction::OUTPUT: return str("output ", txt);
    default: return txt;
  }
}

text dumpConnectorType(const text& txt, connectorType c) {
  switch (c) {
    case connectorType::FLOW: return str("flow ", txt);
    case connectorType::STREAM: return str("stream ", txt);
    default: return txt;
  }
}

text dumpImport(const element& e, const text& txt) {
  const IMPORT* c = e.get<IMPORT>();
  if (!c) return txt;
  text t = c->visibility == visibility::PROTECTED ? str("protected ", txt) : txt;
  switch (c->imp.index()) {
    case Absyn::import::index_of<Absyn::NAMED_IMPORT>: {
      const auto& i = c->imp.as<Absyn::NAMED_IMPORT>();
      return AbsynDumpTpl::dumpPath(str(" = ", str(i.name, str("import ", t))), i.path);
    }
    case Absyn::import::index_of<Absyn::QUAL_IMPORT>:
      return AbsynDumpTpl::dumpPath(str("import ", t), c->imp.as<Absyn::QUAL_IMPORT>().path);
    case Absyn::import::index_of<Absyn::UNQUAL_IMPORT>:
      return str(".*", AbsynDumpTpl::dumpPath(str("import ", t), c->imp.as<Absyn::UNQUAL_IMPORT>().path));
    default: return errorMsg("SCodeDump.dumpImport: Unknown import.")(t);
  }
}

text dumpDefineUnit(const element& e, const text& txt) {
  const DEFINEUNIT* c = e.get<DEFINEUNIT>();
  if (!c) return txt;
  std::string args;
  if (c->exp) args = "exp = \"" + *c->exp + "\"";
  if (c->weight) {
    if (!args.empty()) args += ", ";
    args += "weight = " + OBuiltin::realString(*c->weight, false);
  }
  text t = str(c->name, str("defineunit ", txt));
  return args.empty() ? t : str(")", str(args, str("(", t)));
}

writer errorMsg(const std::string& message) {
  Tpl::addTemplateError(message);
  return [message](const text& txt) { return str(message, txt); };
}

// ---- equations ------------------------------------------------------------------------

text dumpEquation(const printOptions& options, const equation& eq, const text& txt) {
  switch (eq.index()) {
    case equation::index_of<EQ_IF>: return dumpIfEEquation(txt, eq, options);
    case equation::index_of<EQ_EQUALS>: {
      const EQ_EQUALS& e = eq.as<EQ_EQUALS>();
      text t = dexp(str(" = ", AbsynDumpTpl::dumpLhsExp(txt, e.lhs)), e.rhs);
      return str(";", dumpComment(options, e.comment, t));
    }
    case equation::index_of<EQ_CONNECT>: {
      const EQ_CONNECT& e = eq.as<EQ_CONNECT>();
      text t = AbsynDumpTpl::dumpCref(str("connect(", txt), e.connector1);
      t = str(")", AbsynDumpTpl::dumpCref(str(", ", t), e.connector2));
      return str(";", dumpComment(options, e.comment, t));
    }
    case equation::index_of<EQ_FOR>: return dumpForEEquation(txt, eq, options);
    case equation::index_of<EQ_WHEN>: return dumpWhenEEquation(txt, eq, options);
    case equation::index_of<EQ_ASSERT>: {
      const EQ_ASSERT& e = eq.as<EQ_ASSERT>();
      text t = str(")", dexp(str(", ", dexp(str("assert(", txt), e.condition)), e.message));
      return str(";", dumpComment(options, e.comment, t));
    }
    case equation::index_of<EQ_TERMINATE>: {
      const EQ_TERMINATE& e = eq.as<EQ_TERMINATE>();
      return str(";", dumpComment(options, e.comment, str(")", dexp(str("terminate(", txt), e.message))));
    }
    case equation::index_of<EQ_REINIT>: {
      const EQ_REINIT& e = eq.as<EQ_REINIT>();
      text t = AbsynDumpTpl::dumpCref(str("reinit(", txt), e.state);
      t = str(")", dexp(str(", ", t), e.value));
      return str(";", dumpComment(options, e.comment, t));
    }
    default: {
      const EQ_NORETCALL& e = eq.as<EQ_NORETCALL>();
      return str(";", dumpComment(options, e.comment, dexp(txt, e.call)));
    }
  }
}

text dumpEquations(const text& txt, const List<equation>& eqs, const std::string& keyword,
                   const printOptions& options) {
  if (eqs.empty()) return txt;
  text t = soft(str(keyword, txt));
  return pop(lineListEq(pushIndent(2, t), eqs, options));
}

text dumpIfEEquation(const text& txt, const equation& eq, const printOptions& options) {
  const EQ_IF* e = eq.get<EQ_IF>();
  if (!e || e->condition.empty() || e->thenBranch.empty()) return txt;
  text t = nl(str(" then", dexp(str("if ", txt), e->condition.head())));
  t = indented(t, [&](const text& x) { return lineListEq(x, e->thenBranch.head(), options); });
  t = soft(dumpElseIfEEquation(t, e->condition.tail(), e->thenBranch.tail(), options));
  if (!e->elseBranch.empty()) t = pop(lineListEq(pushIndent(2, nl(str("else", t))), e->elseBranch, options));
  return str("end if;", soft(t));
}

text dumpElseIfEEquation(const text& txt, const List<Absyn::exp>& conditions, const List<List<equation>>& branches,
                         const printOptions& options) {
  text t = txt;
  auto b = branches.begin();
  for (auto c = conditions.begin(); c != conditions.end() && b != branches.end(); ++c, ++b) {
    t = nl(str(" then", dexp(str("elseif ", t), *c)));
    t = indented(t, [&](const text& x) { return lineListEq(x, *b, options); });
  }
  return t;
}

text dumpForEEquation(const text& txt, const equation& eq, const printOptions& options) {
  const EQ_FOR* e = eq.get<EQ_FOR>();
  if (!e) return txt;
  text t = str(e->index, str("for ", txt));
  if (e->range) t = dexp(str(" in ", t), *e->range);
  t = soft(dumpComment(options, e->comment, str(" loop", t)));
  t = indented(t, [&](const text& x) { return lineListEq(x, e->equationLst, options); });
  return str("end for;", t);
}

text dumpWhenEEquation(const text& txt, const equation& eq, const printOptions& options) {
  const EQ_WHEN* e = eq.get<EQ_WHEN>();
  if (!e) return txt;
  text t = str(" then", dexp(str("when ", txt), e->condition));
  t = soft(dumpComment(options, e->comment, t));
  t = indented(t, [&](const text& x) { return lineListEq(x, e->equationLst, options); });
  t = iterate(lineSep(), e->elseBranches, t, [&](const text& x, const std::pair<Absyn::exp, List<equation>>& br) {
    text y = nl(str(" then", dexp(str("elsewhen ", x), br.first)));
    return pop(lineListEq(pushIndent(2, y), br.second, options));
  });
  return str("end when;", soft(t));
}

// ---- statements -----------------------------------------------------------------------

text dumpStatement(const printOptions& options, const statement& stmt, const text& txt) {
  switch (stmt.index()) {
    case statement::index_of<ALG_ASSIGN>: {
      const ALG_ASSIGN& s = stmt.as<ALG_ASSIGN>();
      text t = dexp(str(" := ", AbsynDumpTpl::dumpLhsExp(txt, s.target)), s.value);
      return str(";", dumpComment(options, s.comment, t));
    }
    case statement::index_of<ALG_IF>: return dumpIfStatement(txt, stmt, options);
    case statement::index_of<ALG_FOR>: return dumpForStatement(txt, stmt, options);
    case statement::index_of<ALG_WHILE>: return dumpWhileStatement(txt, stmt, options);
    case statement::index_of<ALG_WHEN_A>: return dumpWhenStatement(txt, stmt, options);
    case statement::index_of<ALG_NORETCALL>: {
      const ALG_NORETCALL& s = stmt.as<ALG_NORETCALL>();
      return str(";", dumpComment(options, s.comment, dexp(txt, s.call)));
    }
    case statement::index_of<ALG_RETURN>:
      return str(";", dumpComment(options, stmt.as<ALG_RETURN>().comment, str("return", txt)));
    default: return str(";", dumpComment(options, stmt.as<ALG_BREAK>().comment, str("break", txt)));
  }
}

writer dumpStatements(const printOptions& options, const List<statement>& stmts) {
  return [options, stmts](const text& txt) { return lineListStmt(txt, stmts, options); };
}

text dumpIfStatement(const text& txt, const statement& stmt, const printOptions& options) {
  const ALG_IF* s = stmt.get<ALG_IF>();
  if (!s) return txt;
  text t = str(" then", dexp(str("if ", txt), s->boolExpr));
  t = soft(dumpComment(options, s->comment, t));
  t = indented(t, [&](const text& x) { return lineListStmt(x, s->trueBranch, options); });
  t = soft(dumpElseIfStatements(t, s->elseIfBranch, options));
  t = nl(str("else", t));
  t = indented(t, [&](const text& x) { return lineListStmt(x, s->elseBranch, options); });
  return str("end if;", t);
}

text dumpElseIfStatements(const text& txt, const List<std::pair<Absyn::exp, List<statement>>>& branches,
                          const printOptions& options) {
  return iterate(lineSep(), branches, txt, [&](const text& x, const std::pair<Absyn::exp, List<statement>>& br) {
    text y = nl(str(" then", dexp(str("elseif ", x), br.first)));
    return pop(lineListStmt(pushIndent(2, y), br.second, options));
  });
}

text dumpForStatement(const text& txt, const statement& stmt, const printOptions& options) {
  const ALG_FOR* s = stmt.get<ALG_FOR>();
  if (!s) return txt;
  text t = str(s->index, str("for ", txt));
  if (s->range) t = dexp(str(" in ", t), *s->range);
  t = soft(dumpComment(options, s->comment, str(" loop", t)));
  t = indented(t, [&](const text& x) { return lineListStmt(x, s->forBody, options); });
  return str("end for;", t);
}

text dumpWhileStatement(const text& txt, const statement& stmt, const printOptions& options) {
  const ALG_WHILE* s = stmt.get<ALG_WHILE>();
  if (!s) return txt;
  text t = nl(str(" loop", dexp(str("while ", txt), s->condition)));
  t = indented(t, [&](const text& x) { return lineListStmt(x, s->body, options); });
  return str("end while;", t);
}

text dumpWhenStatement(const text& txt, const statement& stmt, const printOptions& options) {
  const ALG_WHEN_A* s = stmt.get<ALG_WHEN_A>();
  if (!s || s->branches.empty()) return txt;
  const auto& first = s->branches.head();
  text t = str(" then", dexp(str("when ", txt), first.first));
  t = soft(dumpComment(options, s->comment, t));
  t = indented(t, [&](const text& x) { return lineListStmt(x, first.second, options); });
  t = iterate(lineSep(), s->branches.tail(), t, [&](const text& x, const std::pair<Absyn::exp, List<statement>>& br) {
    text y = nl(str(" then", dexp(str("elsewhen ", x), br.first)));
    return pop(lineListStmt(pushIndent(2, y), br.second, options));
  });
  return str("end when;", soft(t));
}

// ---- elements -------------------------------------------------------------------------

writer dumpElement(const printOptions& options, const std::string& eachText, const element& e) {
  return [options, eachText, e](const text& txt) {
    switch (e.index()) {
      case element::index_of<IMPORT>: return dumpImport(e, txt);
      case element::index_of<EXTENDS>: return dumpExtends(options, e, txt);
      case element::index_of<CLASS>: return dumpClass(options, eachText, e, txt);
      case element::index_of<COMPONENT>: return dumpComponent(options, eachText, e, txt);
      default: return dumpDefineUnit(e, txt);
    }
  };
}

text dumpElements(const text& txt, const List<element>& elements, bool indent, const printOptions& options) {
  typename List<element>::Builder kept;
  for (const element& e : elements)
    if (filterElement(options, e)) kept.push_back(e);
  return dumpElements2(txt, kept.finish(), "", indent, true, true, options);
}

// One element per line, each ended by ";"; a "public" or "protected" line
// where the visibility changes; a long class set apart by one empty line from
// its neighbours. Written in one loop, front to back.
text dumpElements2(const text& txt, const List<element>& elements, const std::string& prevSpacing, bool indent,
                   bool first, bool isPublic, const printOptions& options) {
  text t = txt;
  bool prevEmpty = prevSpacing.empty();
  for (auto it = elements.begin(); it != elements.end(); ++it) {
    const element& e = *it;
    auto next = it;
    bool more = ++next != elements.end();
    bool spacing = isLongClass(e);
    if (!first && prevEmpty && spacing) t = dumpElementSpacing(t, e);
    visibility v = visibilityOf(e);
    bool wroteVisibility = (v == visibility::PUBLIC) != isPublic;
    t = dumpElementVisibility(t, e, isPublic);
    if (indent) t = pushIndent(2, t);
    t = str(";", dumpElement(options, "", e)(t));
    if (more) t = dumpElementSpacing(t, e);
    t = nl(t);
    if (indent) t = pop(t);
    prevEmpty = !spacing;
    first = false;
    if (wroteVisibility) isPublic = !isPublic;
  }
  return t;
}

text dumpEnumLiteral(const text& txt, const enum_& lit, const printOptions& options) {
  return dumpComment(options, lit.comment, str(lit.literal, txt));
}

text dumpEnumLiterals(const text& txt, const List<enum_>& lits, const printOptions& options) {
  if (lits.empty()) return str(":", txt);
  return iterate(commaSep(), lits, txt, [&](const text& x, const enum_& l) { return dumpEnumLiteral(x, l, options); });
}

text dumpExtends(const printOptions& options, const element& e, const text& txt) {
  const EXTENDS* c = e.get<EXTENDS>();
  if (!c) return txt;
  text t = c->visibility == visibility::PROTECTED ? str("protected ", txt) : txt;
  t = AbsynDumpTpl::dumpPath(str("extends ", t), c->base_class);
  t = dumpModifier(options, c->modifications, t);
  return dumpAnnotationOpt(options, c->ann, t);
}

// ---- modifications ----------------------------------------------------------------------

text dumpModifier(const printOptions& options, const mod_& mod, const text& txt) {
  switch (mod.index()) {
    case mod_::index_of<MOD>: {
      const MOD& m = mod.as<MOD>();
      text t = txt;
      if (!m.submods.empty()) {
        t = iterate(commaSep(), m.submods, str("(", t),
                    [&](const text& x, const subMod& s) { return dumpSubModifier(x, s, options); });
        t = str(")", t);
      }
      return dumpModifierBinding(t, m.binding);
    }
    case mod_::index_of<REDECL>:
      // A redeclaration stands as an element list of its one element, under
      // the default options.
      return dumpElements(txt, List<element>{mod.as<REDECL>().redeclaration.element}, false, defaultPrintOptions);
    default: return txt;
  }
}

text dumpSubModifier(const text& txt, const subMod& sub, const printOptions& options) {
  switch (sub.mod_.index()) {
    case mod_::index_of<MOD>: return dumpModifier(options, sub.mod_, str(sub.ident, dumpModifierPrefix(sub.mod_, txt)));
    case mod_::index_of<REDECL>: return dumpRedeclModifier(options, sub.mod_.as<REDECL>().redeclaration, txt);
    default: return txt;
  }
}

text dumpRedeclModifier(const printOptions& options, const redeclareMod& redecl, const text& txt) {
  return dumpElement(options, redecl.each == each::EACH ? "each " : "", redecl.element)(txt);
}

text dumpReplaceableConstrainClass(const text& txt, const prefixes& p, const printOptions& options) {
  const REPLACEABLE* r = p.replaceable.get<REPLACEABLE>();
  if (!r || !r->constrainClass) return txt;
  text t = AbsynDumpTpl::dumpPath(str("constrainedby ", pushIndent(1, txt)), r->constrainClass->path);
  return pop(dumpModifier(options, r->constrainClass->modifier, t));
}

text dumpExternalDecl(const text& txt, const externalDecl& ext, const printOptions& options) {
  text t = str("external", txt);
  if (ext.lang) t = pop(str("\"" + *ext.lang + "\"", pushIndent(1, t)));
  if (ext.output) t = pop(str(" =", AbsynDumpTpl::dumpCref(pushIndent(1, t), *ext.output)));
  if (ext.funcName && !ext.funcName->empty()) {
    text f = str("(", str(*ext.funcName, pushIndent(1, t)));
    f = iterate(commaSep(), ext.args, f, [](const text& x, const Absyn::exp& a) { return dexp(x, a); });
    t = pop(str(")", f));
  }
  t = dumpAnnotationOpt(options, ext.annotation, t);
  return str(";", t);
}

text dumpExternalDeclOpt(const text& txt, const std::optional<externalDecl>& ext, const printOptions& options) {
  return ext ? dumpExternalDecl(txt, *ext, options) : txt;
}

// ---- comments, annotations, algorithm sections, layout ------------------------------------

text dumpCommentStr(const std::optional<std::string>& cmt, const text& txt) {
  if (!cmt) return txt;
  return str(StringZo::modelicaQuote(false, *cmt), str(" ", txt));
}

text dumpClassComment(const text& txt, const comment& cmt) { return dumpCommentStr(cmt.comment_, txt); }

text dumpComment(const printOptions& options, const comment& cmt, const text& txt) {
  text t = dumpCommentStr(cmt.comment_, txt);
  return cmt.annotation ? dumpAnnotation(options, *cmt.annotation, t) : t;
}

text dumpModifierPrefix(const mod_& mod, const text& txt) {
  if (const MOD* m = mod.get<MOD>()) return dumpFinal(dumpEach(txt, m->each), m->final);
  if (const REDECL* r = mod.get<REDECL>())
    return dumpFinal(dumpEach(txt, r->redeclaration.each), r->redeclaration.final);
  return txt;
}

text dumpModifierBinding(const text& txt, const std::optional<Absyn::exp>& binding) {
  return binding ? dexp(str("= ", str(" ", txt)), *binding) : txt;
}

text dumpAnnotation(const printOptions& options, const annotation& ann, const text& txt) {
  text x = dumpAnnotationModifier(options, ann, empty());
  if (x.tokens.empty()) return txt;
  return Tpl::writeText(x, str("annotation", str(" ", txt)));
}

text dumpAnnotationOpt(const printOptions& options, const std::optional<annotation>& ann, const text& txt) {
  return ann ? dumpAnnotation(options, *ann, txt) : txt;
}

text dumpClassAnnotation(const text& txt, const comment& cmt, const printOptions& options) {
  return dumpAnnotationOpt(options, cmt.annotation, txt);
}

text dumpAnnotationModifier(const printOptions& options, const mod_& mod, const text& txt) {
  const MOD* m = mod.get<MOD>();
  if (!m) return txt;
  text list = iterate(commaSep(), m->submods, empty(),
                      [&](const text& x, const subMod& s) { return dumpAnnotationSubModifier(x, s, options); });
  text t = list.tokens.empty() ? txt : str(")", Tpl::writeText(list, str("(", txt)));
  return dumpModifierBinding(t, m->binding);
}

text dumpAnnotationSubModifier(const text& txt, const subMod& sub, const printOptions& options) {
  switch (sub.mod_.index()) {
    case mod_::index_of<MOD>:
      if (!Config::showAnnotations() && isHiddenAnnotation(sub.ident)) return txt;
      return dumpAnnotationModifier(options, sub.mod_, str(sub.ident, dumpModifierPrefix(sub.mod_, txt)));
    case mod_::index_of<REDECL>: return dumpRedeclModifier(options, sub.mod_.as<REDECL>().redeclaration, txt);
    default: return txt;
  }
}

text dumpAnnotationElement(const text& txt, const annotation& ann, const printOptions& options) {
  text x = dumpAnnotation(options, ann, empty());
  if (x.tokens.empty()) return txt;
  return str(";", Tpl::writeText(x, str(" ", txt)));
}

text dumpAlgorithmSections(const text& txt, const List<algorithmSection>& algs, const std::string& keyword,
                           const printOptions& options) {
  if (algs.empty()) return txt;
  text t = pushIndent(2, soft(str(keyword, txt)));
  t = iterate(lineSep(), algs, t,
              [&](const text& x, const algorithmSection& s) { return dumpAlgorithmSection(options, s)(x); });
  return pop(t);
}

writer dumpAlgorithmSection(const printOptions& options, const algorithmSection& stmts) {
  return dumpStatements(options, stmts);
}

text dumpClassDefSpacing(const text& txt, const classDef& cd) {
  return cd.is<PARTS>() || cd.is<CLASS_EXTENDS>() ? nl(txt) : txt;
}

text dumpElementSpacing(const text& txt, const element& e) {
  if (const CLASS* c = e.get<CLASS>()) return dumpClassDefSpacing(txt, c->classDef);
  return txt;
}

text dumpPreElementSpacing(const text& txt, const std::string& spacing, const std::string& prevSpacing) {
  return prevSpacing.empty() ? str(spacing, txt) : txt;
}

text dumpElementVisibility(const text& txt, const element& e, bool isPublic) {
  return dumpSectionVisibility(txt, visibilityOf(e), isPublic);
}

text dumpSectionVisibility(const text& txt, visibility v, bool isPublic) {
  if (v == visibility::PUBLIC && !isPublic) return nl(str("public", txt));
  if (v == visibility::PROTECTED && isPublic) return nl(str("protected", txt));
  return txt;
}

text dumpVisibility(visibility v, const text& txt) { return v == visibility::PROTECTED ? str("protected ", txt) : txt; }

text dumpProgram(const printOptions& options, const program& prog, const text& txt) {
  return dumpElements(txt, prog, false, options);
}

}  // namespace sCodeDumpTpl

// ---- entry points -------------------------------------------------------------------

using namespace sCodeDumpTpl;

std::string equationStr(const printOptions& options, const equation& eq) {
  return Tpl::tplString([&](const text& t) { return dumpEquation(options, eq, t); });
}

std::string statementStr(const statement& stmt, const printOptions& options) {
  return Tpl::tplString([&](const text& t) { return dumpStatement(options, stmt, t); });
}

std::string classDefStr(const classDef& cd, const printOptions& options) {
  return Tpl::tplString([&](const text& t) { return dumpClassDef(options, cd, t); });
}

std::string printModStr(const mod_& mod, const printOptions& options) {
  return Tpl::tplString([&](const text& t) { return dumpModifier(options, mod, t); });
}

std::string printAnnotationStr(const comment& cmt, const printOptions& options) {
  if (!cmt.annotation) return "";
  return Tpl::tplString([&](const text& t) { return dumpAnnotation(options, *cmt.annotation, t); });
}

std::string printCommentAndAnnotationStr(const comment& cmt, const printOptions& options) {
  return Tpl::tplString([&](const text& t) { return dumpComment(options, cmt, t); });
}

std::string printCommentStr(const comment& cmt) {
  return Tpl::tplString([&](const text& t) { return dumpCommentStr(cmt.comment_, t); });
}

std::string programStr(const program& prog, const printOptions& options) {
  return Tpl::tplString([&](const text& t) { return dumpProgram(options, prog, t); });
}

std::string dumpElements(const List<element>& elements) {
  return Tpl::tplString(
      [&](const text& t) { return sCodeDumpTpl::dumpElements(t, elements, false, defaultPrintOptions); });
}

std::string dumpAlgorithmSection(const algorithmSection& stmts) {
  return Tpl::tplString(dumpStatements(defaultPrintOptions, stmts));
}

std::string unparseElementStr(const printOptions& options, const element& e) {
  return Tpl::tplString(dumpElement(options, "", e));
}

std::string restrictionStringPP(const restriction& r) { return Tpl::tplString(dumpRestriction(r)); }

// ---- short forms ----------------------------------------------------------------------

std::string restrString(const restriction& r) {
  switch (r.index()) {
    case restriction::index_of<R_FUNCTION>: {
      const functionRestriction& fr = r.as<R_FUNCTION>().functionKind;
      switch (fr.index()) {
        case functionRestriction::index_of<FR_NORMAL_FUNCTION>:
          return fr.as<FR_NORMAL_FUNCTION>().impure ? "impure function" : "pure function";
        case functionRestriction::index_of<FR_EXTERNAL_FUNCTION>:
          return fr.as<FR_EXTERNAL_FUNCTION>().impure ? "impure external function" : "pure external function";
        case functionRestriction::index_of<FR_OPERATOR_FUNCTION>: return "operator function";
        default: return "record constructor";
      }
    }
    case restriction::index_of<R_PREDEFINED_INTEGER>: return "Integer";
    case restriction::index_of<R_PREDEFINED_REAL>: return "Real";
    case restriction::index_of<R_PREDEFINED_STRING>: return "String";
    case restriction::index_of<R_PREDEFINED_BOOLEAN>: return "Boolean";
    case restriction::index_of<R_PREDEFINED_TERNARY>: return std::string(Absyn::ternaryTypeName);
    case restriction::index_of<R_PREDEFINED_ENUMERATION>: return "enumeration";
    case restriction::index_of<R_PREDEFINED_CLOCK>: return "Clock";
    default: return std::string(restrictionKeyword(r));
  }
}

std::string partialStr(partial p) { return p == partial::PARTIAL ? "partial " : ""; }
std::string finalStr(final f) { return f == final::FINAL ? "final " : ""; }
std::string redeclareStr(redeclare r) { return r == redeclare::REDECLARE ? "redeclare " : ""; }
std::string eachStr(each e) { return e == each::EACH ? "each " : ""; }
std::string encapsulatedStr(encapsulated e) { return e == encapsulated::ENCAPSULATED ? "encapsulated " : ""; }
std::string visibilityStr(visibility v) { return v == visibility::PUBLIC ? "public " : "protected "; }
std::string replaceablePrefixStr(const replaceable& r) { return r.is<REPLACEABLE>() ? "replaceable " : ""; }
std::string printInitialStr(initial i) { return i == initial::INITIAL ? "initial" : "non initial"; }

std::string innerouterString(Absyn::innerOuter io) {
  switch (io) {
    case Absyn::innerOuter::INNER: return "INNER";
    case Absyn::innerOuter::OUTER: return "OUTER";
    case Absyn::innerOuter::INNER_OUTER: return "INNER/OUTER";
    default: return "";
  }
}

std::string unparseVariability(Absyn::variability v) {
  switch (v) {
    case Absyn::variability::DISCRETE: return "discrete";
    case Absyn::variability::PARAM: return "parameter";
    case Absyn::variability::CONST: return "constant";
    default: return "";
  }
}

std::string variabilityString(Absyn::variability v) {
  switch (v) {
    case Absyn::variability::DISCRETE: return "DISCRETE";
    case Absyn::variability::PARAM: return "PARAM";
    case Absyn::variability::CONST: return "CONST";
    default: return "VAR";
  }
}

std::string connectorTypeStr(connectorType c) {
  switch (c) {
    case connectorType::FLOW: return "flow";
    case connectorType::STREAM: return "stream";
    default: return "";
  }
}

std::string printEnumStr(const enum_& e) { return e.literal; }

std::string prefixesStr(const prefixes& p) {
  std::string s = visibilityStr(p.visibility) + redeclareStr(p.redeclare) + finalStr(p.final);
  switch (p.innerOuter) {
    case Absyn::innerOuter::INNER: s += "inner "; break;
    case Absyn::innerOuter::OUTER: s += "outer "; break;
    case Absyn::innerOuter::INNER_OUTER: s += "inner outer "; break;
    default: break;
  }
  return s + replaceablePrefixStr(p.replaceable);
}

std::pair<std::string, std::string> replaceableStr(const replaceable& r) {
  const REPLACEABLE* rep = r.get<REPLACEABLE>();
  if (!rep) return {"", ""};
  if (!rep->constrainClass) return {"replaceable ", ""};
  std::string buf;
  std::string path = Dump::pathString2(buf, '.', rep->constrainClass->path);
  return {"replaceable ", path + "(" + printModStr(rep->constrainClass->modifier, defaultPrintOptions) + ")"};
}

std::string replaceableConstrainClassStr(const replaceable& r) { return replaceableStr(r).second; }

std::string shortElementStr(const element& e) {
  switch (e.index()) {
    case element::index_of<IMPORT>: return "import " + Dump::printImportString(e.as<IMPORT>().imp) + ";";
    case element::index_of<EXTENDS>: {
      const EXTENDS& x = e.as<EXTENDS>();
      return "extends " + Dump::pathString(x.base_class) + printModStr(x.modifications, defaultPrintOptions) + ";";
    }
    case element::index_of<CLASS>: {
      const CLASS& c = e.as<CLASS>();
      if (c.classDef.is<DERIVED>()) return unparseElementStr(defaultPrintOptions, e);
      std::string pre;
      switch (c.prefixes.innerOuter) {
        case Absyn::innerOuter::INNER: pre = "inner "; break;
        case Absyn::innerOuter::OUTER: pre = "outer "; break;
        case Absyn::innerOuter::INNER_OUTER: pre = "inner outer "; break;
        default: break;
      }
      pre += redeclareStr(c.prefixes.redeclare) + replaceablePrefixStr(c.prefixes.replaceable) + partialStr(c.partial);
      if (const CLASS_EXTENDS* ce = c.classDef.get<CLASS_EXTENDS>())
        return pre + "class " + c.name + " extends " + ce->baseName + ";";
      if (c.classDef.is<ENUMERATION>()) return pre + "class " + c.name + " enumeration;";
      return pre + "class " + c.name + ";";
    }
    case element::index_of<COMPONENT>: return unparseElementStr(defaultPrintOptions, e);
    default: return "unit " + e.as<DEFINEUNIT>().name + ";";
  }
}

}  // namespace SCodeDump
