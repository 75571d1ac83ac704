// The source printer writes straight into a string the very text that the
// template writers give through the template run time: the whole program and
// every fragment, for parsed library-style fixtures and for built trees that
// reach the layout's corner cases (items that write nothing, line breaks
// inside names and texts, blocks in the middle of a line).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "AbsynTestSupport.h"
#include "Front/Absyn.h"
#include "Front/Dump.h"
#include "Parser/Parser.h"
#include "Template/AbsynDumpTpl.h"

using namespace Absyn;
using namespace AbsynTest;
namespace T = AbsynDumpTpl;

namespace {

// The template writer run through the template run time.
template <class F>
std::string viaTemplate(F f) {
  return T::tplString([&](const Tpl::text& t) { return f(t); });
}

// Collects a program's pieces and compares each piece's two texts.
class Comparer {
public:
  void program(const Absyn::program& p) {
    EXPECT_EQ(Dump::unparseStr(p), viaTemplate([&](const Tpl::text& t) { return T::dump(t, p); }));
    EXPECT_EQ(Dump::unparseWithin(p.within_),
              viaTemplate([&](const Tpl::text& t) { return T::dumpWithin(t, p.within_); }));
    for (const class_& c : p.classes) cls(c);
  }

  void cls(const class_& c) {
    ++pieces;
    EXPECT_EQ(Dump::unparseClassStr(c), viaTemplate([&](const Tpl::text& t) { return T::dumpClass(t, c); })) << c.name;
    EXPECT_EQ(Dump::unparseRestrictionStr(c.restriction),
              viaTemplate([&](const Tpl::text& t) { return T::dumpRestriction(t, c.restriction); }));
    const List<classPart>* parts = nullptr;
    std::optional<annotation> ann;
    if (const PARTS* p = c.body.get<PARTS>()) {
      parts = &p->classParts;
      ann = p->ann;
    } else if (const CLASS_EXTENDS* e = c.body.get<CLASS_EXTENDS>()) {
      parts = &e->parts;
      ann = e->ann;
      for (const elementArg& a : e->modifications) arg(a);
    } else if (const DERIVED* d = c.body.get<DERIVED>()) {
      for (const elementArg& a : d->arguments) arg(a);
      comment(d->comment);
    }
    if (ann) annotationOf(*ann);
    if (!parts) return;
    for (const classPart& part : *parts) {
      switch (part.index()) {
        case classPart::index_of<PUBLIC>: elements(part.as<PUBLIC>().contents); break;
        case classPart::index_of<PROTECTED>: elements(part.as<PROTECTED>().contents); break;
        case classPart::index_of<EQUATIONS>: equations(part.as<EQUATIONS>().contents); break;
        case classPart::index_of<INITIALEQUATIONS>: equations(part.as<INITIALEQUATIONS>().contents); break;
        case classPart::index_of<ALGORITHMS>: statements(part.as<ALGORITHMS>().contents); break;
        case classPart::index_of<INITIALALGORITHMS>: statements(part.as<INITIALALGORITHMS>().contents); break;
        default: break;
      }
    }
  }

  void elements(const List<elementItem>& items) {
    for (const elementItem& item : items) {
      ++pieces;
      EXPECT_EQ(Dump::unparseElementItemStr(item),
                viaTemplate([&](const Tpl::text& t) { return T::dumpElementItem(t, item); }));
      const ELEMENTITEM* ei = item.get<ELEMENTITEM>();
      const ELEMENT* el = ei ? ei->element.get<ELEMENT>() : nullptr;
      if (!el) continue;
      if (const CLASSDEF* cd = el->specification.get<CLASSDEF>()) cls(cd->class_);
      if (const COMPONENTS* cs = el->specification.get<COMPONENTS>()) {
        EXPECT_EQ(Dump::unparseTypeSpec(cs->typeSpec),
                  viaTemplate([&](const Tpl::text& t) { return T::dumpTypeSpec(t, cs->typeSpec); }));
        for (const componentItem& ci : cs->components) {
          if (ci.component.modification) modification(*ci.component.modification);
          comment(ci.comment);
        }
      }
      if (const EXTENDS* x = el->specification.get<EXTENDS>())
        for (const elementArg& a : x->elementArg) arg(a);
    }
  }

  void arg(const elementArg& a) {
    ++pieces;
    EXPECT_EQ(Dump::unparseElementArgStr(a), viaTemplate([&](const Tpl::text& t) { return T::dumpElementArg(t, a); }));
    if (const MODIFICATION* m = a.get<MODIFICATION>())
      if (m->modification) modification(*m->modification);
  }

  void modification(const Absyn::modification& m) {
    EXPECT_EQ(Dump::printModificationStr(m), viaTemplate([&](const Tpl::text& t) {
                return T::dumpEqMod(T::dumpElementArgsMaybe(t, m.elementArgLst), m.eqMod);
              }));
    for (const elementArg& a : m.elementArgLst) arg(a);
    if (const EQMOD* e = m.eqMod.get<EQMOD>()) expression(e->exp);
  }

  void comment(const std::optional<Absyn::comment>& c) {
    if (!c) return;
    EXPECT_EQ(Dump::unparseCommentOption(c), viaTemplate([&](const Tpl::text& t) { return T::dumpComment(t, *c); }));
    if (c->annotation) annotationOf(*c->annotation);
  }

  void annotationOf(const annotation& a) {
    EXPECT_EQ(Dump::unparseAnnotationStr(a), viaTemplate([&](const Tpl::text& t) { return T::dumpAnnotation(t, a); }));
  }

  void equations(const List<equationItem>& items) {
    for (const equationItem& item : items) {
      ++pieces;
      EXPECT_EQ(Dump::unparseEquationItemStr(item),
                viaTemplate([&](const Tpl::text& t) { return T::dumpEquationItem(t, item); }));
      const EQUATIONITEM* e = item.get<EQUATIONITEM>();
      if (!e) continue;
      EXPECT_EQ(Dump::unparseEquationStr(e->equation),
                viaTemplate([&](const Tpl::text& t) { return T::dumpEquation(t, e->equation); }));
      if (const EQ_EQUALS* x = e->equation.get<EQ_EQUALS>()) {
        expression(x->left);
        expression(x->right);
      }
    }
  }

  void statements(const List<algorithmItem>& items) {
    for (const algorithmItem& item : items) {
      ++pieces;
      EXPECT_EQ(Dump::unparseAlgorithmStr(item),
                viaTemplate([&](const Tpl::text& t) { return T::dumpAlgorithmItem(t, item); }));
      const ALGORITHMITEM* a = item.get<ALGORITHMITEM>();
      if (!a) continue;
      if (const ALG_ASSIGN* x = a->statement.get<ALG_ASSIGN>()) expression(x->expression);
    }
  }

  void expression(const exp& e) {
    ++pieces;
    EXPECT_EQ(Dump::printExpStr(e), viaTemplate([&](const Tpl::text& t) { return T::dumpExp(t, e); }));
    if (const CODE* c = e.get<CODE>()) {
      EXPECT_EQ(Dump::printCodeStr(c->code),
                viaTemplate([&](const Tpl::text& t) { return T::dumpCodeNode(t, c->code); }));
    }
  }

  int pieces = 0;
};

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builders for the built trees.
equationItem eqItem(equation e, std::optional<comment> c = std::nullopt) { return EQUATIONITEM{e, c, at(1)}; }
algorithmItem algItem(algorithm a) { return ALGORITHMITEM{a, std::nullopt, at(1)}; }
elementAttributes plain() { return elementAttributes{false, false, variability::VAR, direction::BIDIR, {}}; }
modification bindTo(exp e) { return modification{{}, EQMOD{e, at(1)}}; }
elementArg modArg(const std::string& name, std::optional<modification> m, std::optional<std::string> descr = {}) {
  return MODIFICATION{false, each::NON_EACH, id(name), m, descr, at(1)};
}
element comp(const std::string& type, const std::string& name, std::optional<modification> m = {},
             std::optional<exp> condition = {}, std::optional<comment> cmt = {}) {
  COMPONENTS cs{
      plain(), typeSpec{id(type), std::nullopt}, {componentItem{Absyn::component{name, {}, m}, condition, cmt}}};
  return ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, cs, at(1), std::nullopt};
}
elementItem item(element e) { return ELEMENTITEM{e}; }
class_ klass(const std::string& name, classDef body, restriction r = R_MODEL{}) {
  return class_{name, false, false, false, r, body, at(1)};
}
classDef parts(List<classPart> ps, std::optional<annotation> ann = std::nullopt,
               std::optional<std::string> descr = {}) {
  return PARTS{{}, ps, ann, descr};
}
element local(class_ c) {
  return ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, CLASSDEF{false, c}, at(1), std::nullopt};
}
exp call(const std::string& f, List<exp> args, List<namedArg> named = {}) {
  return CALL{crefId(f), FUNCTIONARGS{{args, named}}};
}

}  // namespace

// Every Modelica file among the test data and the examples.
TEST(UnparseSameText, LibraryFixtures) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path data(QOR_TEST_DATA_DIR);
  for (const auto& dir : {data, data.parent_path().parent_path() / "examples"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
      if (e.path().extension() == ".mo") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 9u);
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    auto p = Parser::parsestring(readFile(f));
    ASSERT_TRUE(p);
    Comparer c;
    c.program(*p);
    EXPECT_GT(c.pieces, 10);
    // And the printed text printed again.
    auto q = Parser::parsestring(Dump::unparseStr(*p));
    ASSERT_TRUE(q);
    c.program(*q);
  }
}

TEST(UnparseSameText, LayoutCornerCases) {
  const exp a = C("a"), b = C("b");
  const exp wild = CREF{WILD{}};
  const exp nameless = CREF{crefId("")};
  const exp blankReal = r("");
  const exp ifExp = IFEXP{a, I(1), I(2), {{b, I(3)}, {C("d"), I(4)}}};
  const annotation deepAnn{
      modArg("Dialog", modification{{modArg("group", bindTo(ifExp))}, NOMOD{}}),
      Absyn::REDECLARATION{false, redeclare::REDECLARE, each::EACH,
                           CLASSDEF{true, klass("Inner", parts({PUBLIC{{item(comp("Real", "z"))}, at(1)}}))},
                           std::nullopt, at(1)}};
  const comment withAnn{deepAnn, std::string("line one\nline two")};
  const equationItem blankComment = EQUATIONITEMCOMMENT{"  \t\n "};
  const algorithmItem blankStatement = ALGORITHMITEMCOMMENT{"\n\n"};

  std::vector<class_> classes;
  // Items that write nothing between items that do.
  classes.push_back(
      klass("Empties",
            parts({PUBLIC{{}, at(1)},
                   PROTECTED{{LEXER_COMMENT{"   "}, item(comp("Real", "x", bindTo(TUPLE{{wild, b, wild}}))),
                              LEXER_COMMENT{"\n"}, item(comp("Real", "y", bindTo(ARRAY{{nameless, I(1), nameless}})))},
                             at(1)},
                   PUBLIC{{}, at(1)},
                   EQUATIONS{{blankComment, eqItem(EQ_EQUALS{a, call("f", {blankReal}, {namedArg{"k", I(1)}})}),
                              blankComment, eqItem(EQ_IF{a, {blankComment}, {{b, {blankComment}}}, {blankComment}}),
                              eqItem(EQ_EQUALS{a, MATRIX{{{}, {I(1)}, {}}}})},
                             at(1)},
                   EQUATIONS{{blankComment}, at(1)},
                   ALGORITHMS{{blankStatement, algItem(ALG_IF{a, {}, {}, {blankStatement}}),
                               algItem(ALG_WHEN_A{a, {blankStatement}, {{b, {}}}})},
                              at(1)}},
                  std::nullopt, std::string(""))));
  // Line breaks inside names, descriptions and stored texts.
  classes.push_back(
      klass("Odd\nName",
            parts({PUBLIC{{item(comp("Real\n", "x\n\ny", std::nullopt, std::nullopt, comment{std::nullopt, "a\nb"})),
                           item(Absyn::TEXT{std::string("n*/\nm"), "text */ with\nbreak", at(3)}),
                           item(DEFINEUNIT{"m\n", {namedArg{"exp", r("1\n")}, namedArg{"scale", I(2)}}})},
                          at(1)}},
                  deepAnn, std::string("descr\n"))));
  // Blocks opened in the middle of a line, and annotations that break lines.
  element guarded = comp("Real", "g", bindTo(call("sum", {}, {})), b, withAnn);
  element constrained = ELEMENT{
      true,
      redeclare::REDECLARE_REPLACEABLE,
      innerOuter::INNER_OUTER,
      COMPONENTS{plain(),
                 typeSpec{id("Real"), arrayDim{NOSUB{}}},
                 {componentItem{Absyn::component{"k", {SUBSCRIPT{I(2)}}, std::nullopt}, std::nullopt, std::nullopt}}},
      at(1),
      constrainClass{EXTENDS{id("Real"), {modArg("unit", bindTo(STRING{"m"}))}, std::nullopt}, withAnn}};
  exp reduction =
      CALL{crefId("sum"),
           FOR_ITER_FARG{a,
                         reductionIterType::THREAD,
                         {forIterator{"i", b, RANGE{I(1), I(2), I(9)}}, forIterator{"j", std::nullopt, std::nullopt}}}};
  classes.push_back(klass(
      "Blocks",
      parts({PUBLIC{{item(guarded), item(constrained), item(local(klass("L1", parts({})))),
                     item(local(klass("L2", parts({}, deepAnn)))), item(comp("Real", "after", bindTo(reduction))),
                     item(local(klass(
                         "E", CLASS_EXTENDS{"Base", {modArg("k", bindTo(I(1)))}, std::string("d"), {}, deepAnn}))),
                     item(local(klass(
                         "E2",
                         CLASS_EXTENDS{
                             "Base",
                             {},
                             std::nullopt,
                             {PUBLIC{{item(comp("Real", "v"))}, at(1)}, EQUATIONS{{eqItem(EQ_EQUALS{a, b})}, at(1)}},
                             std::nullopt}))),
                     item(ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, EXTENDS{id("B"), {}, deepAnn},
                                  at(1), std::nullopt}),
                     item(ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER,
                                  IMPORT{GROUP_IMPORT{qual("A", id("B")),
                                                      {GROUP_IMPORT_NAME{"c"}, GROUP_IMPORT_RENAME{"d", "e"}}},
                                         withAnn, at(1)},
                                  at(1), std::nullopt})},
                    at(1)},
             CONSTRAINTS{{a, ifExp}},
             EQUATIONS{
                 {eqItem(EQ_EQUALS{ifExp, ifExp}, withAnn), eqItem(EQ_FOR{{forIterator{"i", std::nullopt, ifExp}}, {}}),
                  eqItem(EQ_WHEN_E{a, {}, {{b, {eqItem(EQ_NORETCALL{crefId("f"), FUNCTIONARGS{{{}, {}}}})}}}})},
                 at(1)},
             INITIALALGORITHMS{{algItem(ALG_ASSIGN{ifExp, CODE{C_EXPRESSION{ifExp}}}),
                                algItem(ALG_FOR{{forIterator{"i", std::nullopt, a}}, {algItem(ALG_RETURN{})}}),
                                algItem(ALG_WHILE{a, {}})},
                               at(1)},
             EXTERNAL{externalDecl{std::nullopt, std::nullopt, std::nullopt, {}, deepAnn, at(1)}, deepAnn}},
            deepAnn)));
  classes.push_back(
      klass("F", parts({EXTERNAL{externalDecl{"g", "C", crefId("y"), {a, b}, std::nullopt, at(1)}, std::nullopt}}),
            R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::IMPURE}}));
  classes.push_back(
      klass("En", ENUMERATION{ENUMLITERALS{{enumLiteral{"x", withAnn}, enumLiteral{"y", std::nullopt}}}, std::nullopt},
            R_TYPE{}));
  classes.push_back(klass("D", PDER{id("f"), {"x", "y"}, withAnn}, R_FUNCTION{FR_OPERATOR_FUNCTION{}}));
  classes.push_back(
      klass("O", OVERLOAD{{id("f"), fq(qual("A", id("g")))}, std::nullopt}, R_FUNCTION{FR_OPERATOR_FUNCTION{}}));

  for (const within& w : {within(TOP{}), within(WITHIN{qual("A", id("B"))})}) {
    Comparer cmp;
    cmp.program(program{List<class_>::fromVector(classes), w, 0.0});
    EXPECT_GT(cmp.pieces, 40);
  }
  // Each class alone, and the empty program.
  for (const class_& k : classes) {
    Comparer cmp;
    cmp.program(program{{k}, TOP{}, 0.0});
  }
  Comparer().program(program{{}, WITHIN{id("A")}, 0.0});
}
