// Modelica source written back from abstract syntax.

#include <gtest/gtest.h>

#include "AbsynTestSupport.h"
#include "Back/ErrorExt.h"
#include "Front/Absyn.h"
#include "Front/Dump.h"
#include "Template/AbsynDumpTpl.h"
#include "Util/Failure.h"
#include <thread>

using namespace Absyn;
using namespace AbsynTest;

namespace {

using op = operator_;

exp n(const char* name) { return C(name); }
exp rel(exp a, op o, exp b) { return RELATION{a, o, b}; }
exp un(op o, exp a) { return UNARY{o, a}; }
exp call(const char* f, List<exp> args, List<namedArg> named = {}) {
  return CALL{crefId(f), FUNCTIONARGS{{args, named}}};
}
equationItem eqItem(equation e) { return EQUATIONITEM{e, std::nullopt, at(1)}; }
algorithmItem algItem(algorithm a) { return ALGORITHMITEM{a, std::nullopt, at(1)}; }
modification bindTo(exp e) { return modification{{}, EQMOD{e, at(1)}}; }
elementArg modArg(const char* name, std::optional<modification> m) {
  return MODIFICATION{false, each::NON_EACH, id(name), m, std::nullopt, at(1)};
}
element comp(elementAttributes attr, const char* type, const char* name, std::optional<modification> m = {}) {
  COMPONENTS cs{
      attr, typeSpec{id(type), std::nullopt}, {componentItem{component{name, {}, m}, std::nullopt, std::nullopt}}};
  return ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, cs, at(1), std::nullopt};
}
elementItem item(element e) { return ELEMENTITEM{e}; }
elementAttributes attrs(variability v = variability::VAR, direction d = direction::BIDIR) {
  return elementAttributes{false, false, v, d, {}};
}
class_ cls(const char* name, restriction r, classDef body, bool partial = false) {
  return class_{name, partial, false, false, r, body, at(1)};
}
classDef parts(List<classPart> ps, std::optional<annotation> ann = std::nullopt) {
  return PARTS{{}, ps, ann, std::nullopt};
}

TEST(Unparse, Program) {
  element ext = ELEMENT{
      false, std::nullopt, innerOuter::NOT_INNER_OUTER, EXTENDS{id("Base"), {modArg("k", bindTo(I(2)))}, std::nullopt},
      at(1), std::nullopt};
  element inner =
      ELEMENT{false,
              std::nullopt,
              innerOuter::NOT_INNER_OUTER,
              CLASSDEF{false, cls("Inner", R_MODEL{}, parts({PUBLIC{{item(comp(attrs(), "Real", "y"))}, at(1)}}))},
              at(1),
              std::nullopt};
  annotation ann{modArg("experiment", modification{{modArg("StopTime", bindTo(I(1)))}, NOMOD{}})};
  class_ m = cls("M", R_MODEL{},
                 parts({PUBLIC{{item(ext), item(comp(attrs(), "Real", "x")), item(inner),
                                item(comp(attrs(variability::PARAM), "Real", "p", bindTo(I(1))))},
                               at(1)},
                        PROTECTED{{item(comp(attrs(), "Real", "z"))}, at(1)},
                        EQUATIONS{{eqItem(EQ_EQUALS{call("der", {n("z")}), un(op::UMINUS, n("z"))})}, at(1)}},
                       ann),
                 true);
  externalDecl ed{"g", std::nullopt, crefId("v"), {n("u")}, std::nullopt, at(1)};
  class_ f = cls("f", R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::NO_PURITY}},
                 parts({PUBLIC{{item(comp(attrs(variability::VAR, direction::INPUT), "Real", "u")),
                                item(comp(attrs(variability::VAR, direction::OUTPUT), "Real", "v"))},
                               at(1)},
                        EXTERNAL{ed, std::nullopt}}));
  program p{{m, f}, WITHIN{id("Lib")}, 0.0};
  EXPECT_EQ(Dump::unparseStr(p),
            "within Lib;\n"
            "\n"
            "partial model M\n"
            "  extends Base(k = 2);\n"
            "  Real x;\n"
            "\n"
            "  model Inner\n"
            "    Real y;\n"
            "  end Inner;\n"
            "\n"
            "  parameter Real p = 1;\n"
            "protected\n"
            "  Real z;\n"
            "equation\n"
            "  der(z) = -z;\n"
            "  annotation(experiment(StopTime = 1));\n"
            "end M;\n"
            "\n"
            "function f\n"
            "  input Real u;\n"
            "  output Real v;\n"
            "\n"
            "  external v = g(u);\n"
            "end f;\n");

  EXPECT_EQ(Dump::unparseStr(program{{}, WITHIN{id("Lib")}, 0.0}), "");
  EXPECT_EQ(Dump::unparseStr(program{{cls("A", R_MODEL{}, parts({}))}, TOP{}, 0.0}), "model A\nend A;\n");
  EXPECT_EQ(Dump::unparseClassStr(cls("A", R_MODEL{}, parts({}))), "model A\nend A");
  EXPECT_EQ(
      Dump::unparseClassStr(cls("T", R_TYPE{}, DERIVED{typeSpec{id("Real"), std::nullopt}, attrs(), {}, std::nullopt})),
      "type T = Real");
}

TEST(Unparse, EquationAndAlgorithmSections) {
  auto forI = forIterators{forIterator{"i", std::nullopt, RANGE{I(1), std::nullopt, I(3)}}};
  exp yi = CREF{crefId("y", {SUBSCRIPT{n("i")}})};
  equation ifEq = EQ_IF{rel(n("a"), op::GREATER, n("b")),
                        {eqItem(EQ_EQUALS{n("x"), I(1)})},
                        {{rel(n("a"), op::LESS, n("b")), {eqItem(EQ_EQUALS{n("x"), I(2)})}}},
                        {eqItem(EQ_FOR{forI, {eqItem(EQ_EQUALS{yi, n("i")})}})}};
  classPart eqs = EQUATIONS{{eqItem(ifEq), EQUATIONITEMCOMMENT{"  // a source comment\n"},
                             eqItem(EQ_CONNECT{CREF_QUAL{"a", {}, crefId("p")}, CREF_QUAL{"b", {}, crefId("n")}})},
                            at(1)};
  algorithm loop = ALG_WHILE{rel(n("k"), op::LESS, I(10)),
                             {algItem(ALG_ASSIGN{n("k"), bin(n("k"), op::ADD, I(1))}),
                              algItem(ALG_IF{rel(n("k"), op::EQUAL, I(5)), {algItem(ALG_BREAK{})}, {}, {}})}};
  classPart algs = ALGORITHMS{{algItem(loop)}, at(1)};
  EXPECT_EQ(Dump::unparseClassStr(cls("A", R_MODEL{}, parts({eqs, algs}))),
            "model A\n"
            "equation\n"
            "  if a > b then\n"
            "    x = 1;\n"
            "  elseif a < b then\n"
            "    x = 2;\n"
            "  else\n"
            "    for i in 1:3 loop\n"
            "      y[i] = i;\n"
            "    end for;\n"
            "  end if;\n"
            "  // a source comment\n"
            "  connect(a.p, b.n);\n"
            "algorithm\n"
            "  while k < 10 loop\n"
            "    k := k + 1;\n"
            "    if k == 5 then\n"
            "      break;\n"
            "    end if;\n"
            "  end while;\n"
            "end A");

  EXPECT_EQ(Dump::unparseEquationStr(EQ_IF{n("c"), {}, {}, {}}), "if c then\nend if");
  EXPECT_EQ(Dump::unparseEquationStr(EQ_IF{n("c"), {}, {}, {eqItem(EQ_EQUALS{n("x"), I(1)})}}),
            "if c then\nelse\n  x = 1;\nend if");
  // An empty elseif body followed by another branch leaves one empty line.
  EXPECT_EQ(
      Dump::unparseEquationStr(EQ_IF{
          n("c"), {eqItem(EQ_EQUALS{n("x"), I(1)})}, {{n("d"), {}}, {n("e"), {eqItem(EQ_EQUALS{n("y"), I(1)})}}}, {}}),
      "if c then\n  x = 1;\nelseif d then\n\nelseif e then\n  y = 1;\nend if");
  // A source comment of white space only takes no line in a body.
  EXPECT_EQ(Dump::unparseEquationStr(EQ_FOR{{forIterator{"i", std::nullopt, n("r")}},
                                            {EQUATIONITEMCOMMENT{" \n "}, eqItem(EQ_EQUALS{n("x"), I(1)})}}),
            "for i in r loop\n  x = 1;\nend for");
  EXPECT_EQ(Dump::unparseEquationStr(EQ_WHEN_E{
                n("c1"),
                {eqItem(EQ_EQUALS{n("x"), I(1)})},
                {{n("c2"), {eqItem(EQ_EQUALS{n("x"), I(2)})}}, {n("c3"), {eqItem(EQ_EQUALS{n("x"), I(3)})}}}}),
            "when c1 then\n  x = 1;\nelsewhen c2 then\n  x = 2;\nelsewhen c3 then\n  x = 3;\nend when");
  EXPECT_EQ(Dump::unparseAlgorithmStr(algItem(ALG_ASSIGN{n("x"), I(1)})), "x := 1;");
  EXPECT_EQ(Dump::unparseAlgorithmStr(algItem(ALG_ASSIGN{IFEXP{n("c"), n("a"), n("b"), {}}, I(1)})),
            "(if c then a else b) := 1;");
  EXPECT_EQ(Dump::unparseAlgorithmStr(algItem(ALG_ASSIGN{TUPLE{{n("a"), CREF{WILD{}}, n("b")}}, call("f", {n("x")})})),
            "(a, , b) := f(x);");
  EXPECT_EQ(Dump::unparseAlgorithmStr(algItem(ALG_FOR{{forIterator{"i", std::nullopt, std::nullopt}}, {}})),
            "for i loop\nend for;");
  EXPECT_EQ(Dump::unparseEquationItemStr(EQUATIONITEMCOMMENT{"   // c   "}), "// c");
  EXPECT_EQ(Dump::unparseEquationItemStr(EQUATIONITEM{
                EQ_EQUALS{n("x"), I(1)}, comment{annotation{modArg("HideResult", bindTo(BOOL{true}))}, "d"}, at(1)}),
            "x = 1 \"d\" annotation(HideResult = true);");
}

struct ExpCase {
  exp e;
  const char* text;
};

TEST(Unparse, ExpressionPriorities) {
  exp a = n("a"), b = n("b"), cc = n("c"), x = n("x");
  auto ifx = IFEXP{cc, I(1), I(2), {}};
  const ExpCase cases[] = {
      {bin(bin(a, op::SUB, b), op::SUB, cc), "a - b - c"},
      {bin(a, op::SUB, bin(b, op::SUB, cc)), "a - (b - c)"},
      {bin(a, op::ADD, bin(b, op::ADD, cc)), "a + (b + c)"},
      {bin(bin(a, op::POW, b), op::POW, cc), "(a ^ b) ^ c"},
      {bin(a, op::POW, bin(b, op::POW, cc)), "a ^ (b ^ c)"},
      {un(op::UMINUS, bin(a, op::ADD, b)), "-(a + b)"},
      {un(op::UMINUS, bin(a, op::MUL, b)), "-a * b"},
      {un(op::UMINUS, un(op::UMINUS, x)), "-(-x)"},
      {bin(a, op::MUL, un(op::UMINUS, b)), "a * (-b)"},
      {LUNARY{op::NOT, LUNARY{op::NOT, x}}, "not (not x)"},
      {LUNARY{op::NOT, rel(a, op::LESS, b)}, "not a < b"},
      {LUNARY{op::NOT, LBINARY{a, op::AND, b}}, "not (a and b)"},
      {rel(rel(a, op::LESS, b), op::EQUAL, cc), "(a < b) == c"},
      {LBINARY{a, op::OR, LBINARY{b, op::AND, cc}}, "a or b and c"},
      {LBINARY{LBINARY{a, op::OR, b}, op::AND, cc}, "(a or b) and c"},
      {bin(ifx, op::ADD, x), "(if c then 1 else 2) + x"},
      {RANGE{I(1), std::nullopt, bin(n("n"), op::ADD, I(1))}, "1:n + 1"},
      {RANGE{RANGE{I(1), std::nullopt, I(2)}, std::nullopt, I(3)}, "(1:2):3"},
      {RANGE{I(1), std::nullopt, ifx}, "1:(if c then 1 else 2)"},
      {RANGE{I(1), I(2), I(10)}, "1:2:10"},
      {bin(call("f", {x}), op::POW, I(2)), "f(x) ^ 2"},
      {bin(ARRAY{{I(1), I(2)}}, op::MUL, I(3)), "{1, 2} * 3"},
      {bin(I(2), op::POW, I(-1)), "2 ^ -1"},
      {TUPLE{{a, CREF{WILD{}}, b}}, "(a, , b)"},
      {TUPLE{{a, CREF{WILD{}}}}, "(a, )"},
      {TUPLE{{}}, "()"},
      {ARRAY{{}}, "{}"},
      {call("f", {}), "f()"},
      {call("f", {}, {namedArg{"x", I(1)}}), "f(x = 1)"},
      {call("f", {a, b}, {namedArg{"x", I(1)}}), "f(a, b, x = 1)"},
      {CALL{crefId("sum"), FOR_ITER_FARG{CREF{crefId("x", {SUBSCRIPT{n("i")}})},
                                         reductionIterType::COMBINE,
                                         {forIterator{"i", std::nullopt, RANGE{I(1), std::nullopt, n("n")}}}}},
       "sum(x[i] for i in 1:n)"},
      {CALL{crefId("f"),
            FOR_ITER_FARG{bin(a, op::MUL, b),
                          reductionIterType::THREAD,
                          {forIterator{"a", std::nullopt, n("x")}, forIterator{"b", std::nullopt, n("y")}}}},
       "f(a * b threaded for a in x, b in y)"},
      {CALL{crefId("f"),
            FOR_ITER_FARG{x, reductionIterType::COMBINE, {forIterator{"x", rel(x, op::GREATER, I(0)), n("xs")}}}},
       "f(x for x guard x > 0 in xs)"},
      {MATRIX{{{I(1), I(2)}, {}, {I(3)}}}, "[1, 2; 3]"},
      {r("1e-3"), "1e-3"},
      {STRING{"a\nb\\n"}, "\"a\nb\\n\""},
      {TERNARY_UNKNOWN{}, "__Vantrel_unknown"},
      {CREF{crefId("x", {SUBSCRIPT{bin(END{}, op::SUB, I(1))}})}, "x[end - 1]"},
      {CREF{CREF_FULLYQUALIFIED{CREF_QUAL{"a", {SUBSCRIPT{I(1)}, NOSUB{}}, crefId("b")}}}, ".a[1, :].b"},
      {CREF{ALLWILD{}}, "__"},
      {un(op::UMINUS_EW, x), ".-x"},
      {PARTEVALFUNCTION{crefId("f"), FUNCTIONARGS{{{}, {namedArg{"a", I(1)}}}}}, "function f(a = 1)"},
      {IFEXP{cc, a, b, {{n("d"), x}}}, "if c then a elseif d then x else b"},
      {CODE{C_TYPENAME{qual("A", id("B"))}}, "$Code(A.B)"},
      {CODE{C_MODIFICATION{modification{{modArg("x", bindTo(I(1)))}, EQMOD{I(2), at(1)}}}}, "$Code((x = 1) = 2)"},
      {CODE{C_MODIFICATION{bindTo(I(2))}}, "$Code( = 2)"},
      {CODE{C_STR_EQUATION{"x = 1;"}}, "$CodeEquation(\"x = 1;\")"},
  };
  for (const auto& k : cases) EXPECT_EQ(Dump::printExpStr(k.e), k.text);
  // Further elseif branches start new lines, one column right of the indentation.
  EXPECT_EQ(Dump::printExpStr(IFEXP{cc, a, b, {{n("d"), x}, {n("e"), x}, {n("f"), x}}}),
            "if c then a elseif d then x\n elseif e then x\n elseif f then x else b");
}

TEST(Unparse, Elements) {
  auto unparse = [](element e) { return Dump::unparseElementItemStr(item(e)); };
  elementAttributes flowInput{true, false, variability::PARAM, direction::INPUT, {}};
  COMPONENTS two{attrs(),
                 typeSpec{id("Real"), std::nullopt},
                 {componentItem{component{"x", {}, std::nullopt}, std::nullopt, std::nullopt},
                  componentItem{component{"y", {}, std::nullopt}, std::nullopt, std::nullopt}}};
  EXPECT_EQ(unparse(ELEMENT{
                true, redeclare::REDECLARE_REPLACEABLE, innerOuter::INNER,
                COMPONENTS{elementAttributes{true, false, variability::PARAM, direction::INPUT, {SUBSCRIPT{I(3)}}},
                           typeSpec{id("Real"), std::nullopt}, two.components},
                at(1), std::nullopt}),
            "redeclare final inner replaceable flow parameter input Real[3] x, y;");
  (void)flowInput;
  EXPECT_EQ(unparse(ELEMENT{false, std::nullopt, innerOuter::INNER_OUTER, two, at(1), std::nullopt}),
            "inner outer Real x, y;");
  componentItem condItem{
      component{"x",
                {SUBSCRIPT{n("n")}},
                modification{{modArg("start", bindTo(I(0)))}, EQMOD{call("zeros", {n("n")}), at(1)}}},
      n("useX"), comment{std::nullopt, "doc"}};
  EXPECT_EQ(unparse(ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER,
                            COMPONENTS{attrs(), typeSpec{id("Real"), std::nullopt}, {condItem}}, at(1), std::nullopt}),
            "Real x[n](start = 0) = zeros(n) if useX \"doc\";");
  auto importEl = [](import imp, std::optional<comment> cm = std::nullopt) {
    return ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, IMPORT{imp, cm, at(1)}, at(1), std::nullopt};
  };
  EXPECT_EQ(unparse(importEl(NAMED_IMPORT{"SI", qual("Modelica", id("SIunits"))})), "import SI = Modelica.SIunits;");
  EXPECT_EQ(unparse(importEl(UNQUAL_IMPORT{qual("M", id("R"))})), "import M.R.*;");
  EXPECT_EQ(
      unparse(importEl(GROUP_IMPORT{qual("M", id("R")), {GROUP_IMPORT_NAME{"sin"}, GROUP_IMPORT_RENAME{"c", "cos"}}})),
      "import M.R.{sin,c = cos};");
  // The import's comment is kept.
  EXPECT_EQ(unparse(importEl(QUAL_IMPORT{id("A")}, comment{std::nullopt, "why"})), "import A \"why\";");
  EXPECT_EQ(unparse(ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, EXTENDS{id("A"), {}, annotation{}}, at(1),
                            std::nullopt}),
            "extends A annotation();");
  EXPECT_EQ(unparse(DEFINEUNIT{"m", {namedArg{"exp", STRING{"m"}}, namedArg{"weight", r("1.0")}}}),
            "defineunit m(exp = \"m\",weight = 1.0);");
  EXPECT_EQ(unparse(DEFINEUNIT{"m", {}}), "defineunit m;");
  EXPECT_EQ(unparse(ELEMENT{false, redeclare::REPLACEABLE, innerOuter::NOT_INNER_OUTER,
                            COMPONENTS{attrs(),
                                       typeSpec{id("Resistor"), std::nullopt},
                                       {componentItem{component{"r", {}, std::nullopt}, std::nullopt, std::nullopt}}},
                            at(1), constrainClass{EXTENDS{id("PartialResistor"), {}, std::nullopt}, std::nullopt}}),
            "replaceable Resistor r constrainedby PartialResistor;");
  // A text element stays a comment, whatever its text holds.
  info fileAt;
  fileAt.fileInfo = fileInfo{"A.mo", lineEnding::Unix, false};
  fileAt.lineNumberStart = 3;
  fileAt.columnNumberStart = 5;
  fileAt.lineNumberEnd = 4;
  fileAt.columnNumberEnd = 10;
  EXPECT_EQ(unparse(TEXT{"n", "a */ b", fileAt}),
            "/* Absyn.TEXT(SOME(\"n\"), \"a *\\/ b\", \"Absyn.INFO(\"A.mo\", writable, 3, 5, 4, 10)\\n\"); */");
  EXPECT_EQ(Dump::unparseElementArgStr(MODIFICATION{true, each::EACH, id("x"),
                                                    modification{{modArg("start", bindTo(I(0)))}, EQMOD{I(1), at(1)}},
                                                    std::nullopt, at(1)}),
            "each final x(start = 0) = 1");
  EXPECT_EQ(Dump::unparseElementArgStr(
                REDECLARATION{true, redeclare::REDECLARE_REPLACEABLE, each::EACH,
                              COMPONENTS{attrs(),
                                         typeSpec{id("Real"), std::nullopt},
                                         {componentItem{component{"x", {}, bindTo(I(1))}, std::nullopt, std::nullopt}}},
                              constrainClass{EXTENDS{id("Real"), {}, std::nullopt}, std::nullopt}, at(1)}),
            "redeclare each final replaceable Real x = 1 constrainedby Real");
  EXPECT_EQ(Dump::printModificationStr(bindTo(I(2))), " = 2");
  EXPECT_EQ(Dump::printModificationStr(modification{{modArg("start", bindTo(I(1)))}, NOMOD{}}), "(start = 1)");
  EXPECT_EQ(Dump::unparseCommentOption(std::nullopt), "");
  // Line breaks inside annotation arguments continue at column 0.
  exp longIf = IFEXP{n("c"), I(1), I(4), {{n("d"), I(2)}, {n("e"), I(3)}}};
  element annotated =
      ELEMENT{false,
              std::nullopt,
              innerOuter::NOT_INNER_OUTER,
              COMPONENTS{attrs(),
                         typeSpec{id("Real"), std::nullopt},
                         {componentItem{component{"x", {}, std::nullopt}, std::nullopt,
                                        comment{annotation{modArg("a", bindTo(longIf))}, std::nullopt}}}},
              at(1),
              std::nullopt};
  EXPECT_EQ(Dump::unparseClassStr(cls("A", R_MODEL{}, parts({PUBLIC{{item(annotated)}, at(1)}}))),
            "model A\n  Real x annotation(a = if c then 1 elseif d then 2\n elseif e then 3 else 4);\nend A");
  EXPECT_EQ(Dump::unparseCommentOption(comment{annotation{}, std::nullopt}), " annotation()");
}

TEST(Unparse, ClassForms) {
  EXPECT_EQ(Dump::unparseRestrictionStr(R_EXP_CONNECTOR{}), "expandable connector");
  EXPECT_EQ(Dump::unparseRestrictionStr(R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::IMPURE}}), "impure function");
  EXPECT_EQ(Dump::unparseRestrictionStr(R_FUNCTION{FR_OPERATOR_FUNCTION{}}), "operator function");
  EXPECT_EQ(Dump::unparseRestrictionStr(R_PREDEFINED_CLOCK{}), "");
  EXPECT_EQ(Dump::unparseRestrictionStr(R_PREDEFINED_TERNARY{}), "__Vantrel_Ternary");
  EXPECT_EQ(
      Dump::unparseClassStr(
          cls("E", R_TYPE{},
              ENUMERATION{ENUMLITERALS{{enumLiteral{"a", std::nullopt}, enumLiteral{"b", comment{std::nullopt, "B"}}}},
                          std::nullopt})),
      "type E = enumeration(a, b \"B\")");
  EXPECT_EQ(Dump::unparseClassStr(cls("E", R_TYPE{}, ENUMERATION{ENUM_COLON{}, std::nullopt})),
            "type E = enumeration(:)");
  // A partial derivative keeps its comment.
  EXPECT_EQ(Dump::unparseClassStr(cls("df", R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::NO_PURITY}},
                                      PDER{id("f"), {"x", "y"}, comment{std::nullopt, "d"}})),
            "function df = der(f, x, y) \"d\"");
  EXPECT_EQ(Dump::unparseClassStr(cls("L", R_TYPE{},
                                      DERIVED{typeSpec{id("Real"), std::nullopt},
                                              attrs(variability::VAR, direction::INPUT),
                                              {modArg("min", bindTo(I(0)))},
                                              std::nullopt})),
            "type L = input Real(min = 0)");
  // Constraints end properly, so the next section starts on its own line.
  classDef withConstraints = parts({CONSTRAINTS{{rel(n("x"), op::GREATER, I(0)), rel(n("y"), op::LESS, I(1))}},
                                    EQUATIONS{{eqItem(EQ_EQUALS{n("x"), I(1)})}, at(1)}});
  EXPECT_EQ(Dump::unparseClassStr(cls("O", R_OPTIMIZATION{}, withConstraints)),
            "optimization O\nconstraint\n  x > 0; y < 1;\nequation\n  x = 1;\nend O");
  // Sections: public only after another part, protected always.
  classDef sections =
      parts({PROTECTED{{}, at(1)}, PUBLIC{{item(comp(attrs(), "Real", "x"))}, at(1)}, EQUATIONS{{}, at(1)}});
  EXPECT_EQ(Dump::unparseClassStr(cls("S", R_MODEL{}, sections)),
            "model S\nprotected\npublic\n  Real x;\nequation\n\nend S");
  classDef ext = CLASS_EXTENDS{
      "B",
      {modArg("k", bindTo(I(1)))},
      "doc",
      {PUBLIC{{item(comp(attrs(), "Real", "x"))}, at(1)}, EQUATIONS{{eqItem(EQ_EQUALS{n("x"), I(1)})}, at(1)}},
      annotation{}};
  EXPECT_EQ(Dump::unparseClassStr(cls("C", R_MODEL{}, ext)),
            "model extends B(k = 1) \"doc\"\n    Real x;\n\n  equation\n    x = 1;\n  annotation();\nend C");
  element shortClass = ELEMENT{
      false,
      std::nullopt,
      innerOuter::NOT_INNER_OUTER,
      CLASSDEF{false, cls("T", R_TYPE{}, DERIVED{typeSpec{id("Real"), std::nullopt}, attrs(), {}, std::nullopt})},
      at(1),
      std::nullopt};
  element longClass =
      ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, CLASSDEF{false, cls("L", R_MODEL{}, parts({}))},
              at(1), std::nullopt};
  EXPECT_EQ(Dump::unparseClassStr(cls("P", R_PACKAGE{},
                                      parts({PUBLIC{{item(longClass), item(longClass), item(shortClass),
                                                     LEXER_COMMENT{" // note \n"}, item(longClass)},
                                                    at(1)}}))),
            "package P\n  model L\n  end L;\n\n  model L\n  end L;\n\n  type T = Real;\n  // note\n\n  model L\n  end "
            "L;\nend P");
  externalDecl bare{std::nullopt, "C", std::nullopt, {}, std::nullopt, at(1)};
  EXPECT_EQ(Dump::unparseClassStr(cls("f", R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::NO_PURITY}},
                                      parts({EXTERNAL{bare, annotation{}}}))),
            "function f\n\n  external \"C\" ;annotation();\nend f");
}

TEST(Unparse, TextHelpers) {
  path ab = qual("A", id("B"));
  EXPECT_EQ(Dump::pathString(id("A")), "A");
  EXPECT_EQ(Dump::pathString(qual("A", ab)), "A.A.B");
  EXPECT_EQ(Dump::pathString(fq(ab)), ".A.B");
  EXPECT_EQ(Dump::pathStringNoQual(fq(ab)), "A.B");
  std::string buf;
  EXPECT_EQ(Dump::pathString2(buf, '_', ab), "A_B");
  buf = "";
  EXPECT_EQ(Dump::pathString2(buf, '_', fq(ab)), ".A_B");
  buf = "x";
  EXPECT_EQ(Dump::pathString2(buf, '.', id("A")), "xA");
  EXPECT_EQ(Dump::pathToStringList(fq(qual("A", ab))).toVector(), (std::vector<std::string>{"A", "A", "B"}));
  EXPECT_EQ(Dump::pathToStringListWork(ab, {"z"}).toVector(), (std::vector<std::string>{"B", "A", "z"}));
  EXPECT_TRUE(Dump::makeNotFullyQualified(ab).same(ab));
  EXPECT_TRUE(equal_path(Dump::makeNotFullyQualified(fq(ab)), ab));

  EXPECT_EQ(Dump::printComponentRefStr(CREF_QUAL{"a", {SUBSCRIPT{I(1)}, NOSUB{}}, crefId("b")}), "a[1,:].b");
  EXPECT_EQ(Dump::printComponentRefStr(CREF_FULLYQUALIFIED{CREF_QUAL{"a", {}, crefId("b")}}), ".a.b");
  EXPECT_EQ(Dump::printComponentRefStr(ALLWILD{}), "__");
  EXPECT_EQ(Dump::printComponentRefStr(WILD{}), "");
  EXPECT_EQ(Dump::printSubscriptsStr({NOSUB{}}), "[:]");
  EXPECT_EQ(Dump::printSubscriptsStr({}), "");

  exp x = n("x"), y = n("y");
  EXPECT_EQ(Dump::printFunctionArgsStr(FUNCTIONARGS{{{x, y}, {}}}), "x, y");
  EXPECT_EQ(Dump::printFunctionArgsStr(FUNCTIONARGS{{{}, {namedArg{"y", I(2)}}}}), "y = 2");
  EXPECT_EQ(Dump::printFunctionArgsStr(FUNCTIONARGS{{{x}, {namedArg{"y", I(2)}}}}), "x, y = 2");
  EXPECT_EQ(Dump::printFunctionArgsStr(FUNCTIONARGS{{{}, {}}}), "");
  EXPECT_EQ(Dump::printFunctionArgsStr(FOR_ITER_FARG{
                x, reductionIterType::THREAD, {forIterator{"i", std::nullopt, RANGE{I(1), std::nullopt, n("n")}}}}),
            "x for i in 1:n");
  EXPECT_EQ(Dump::printIteratorsStr({forIterator{"i", std::nullopt, RANGE{I(1), std::nullopt, I(3)}},
                                     forIterator{"j", std::nullopt, std::nullopt}}),
            "i in 1:3, j");
  EXPECT_EQ(Dump::printIteratorsStr({forIterator{"i", rel(n("i"), op::GREATER, I(1)), std::nullopt}}), "i guard i > 1");

  EXPECT_EQ(Dump::printImportString(NAMED_IMPORT{"D", ab}), "D");
  EXPECT_EQ(Dump::printImportString(UNQUAL_IMPORT{ab}), "A.B");
  try {
    Dump::printImportString(GROUP_IMPORT{ab, {}});
    ADD_FAILURE() << "a group import has no name";
  } catch (const InternalFailure& f) {
    EXPECT_EQ(f.message(),
              "File: Compiler/Front/Dump, Function: printImportString, Line: 1690, Msg: Dump.printImportString: "
              "invalid input");
  }
  EXPECT_EQ(Dump::unparseGroupImport(GROUP_IMPORT_RENAME{"x", "y"}), "x = y");
  EXPECT_EQ(Dump::unparseInnerouterStr(innerOuter::INNER_OUTER), "inner outer ");
  EXPECT_EQ(Dump::unparseInnerouterStr(innerOuter::NOT_INNER_OUTER), "");
  EXPECT_EQ(Dump::directionSymbolStr(direction::BIDIR), "bidirectional");
  EXPECT_EQ(Dump::opSymbolCompact(op::ADD_EW), std::optional<std::string>("+"));
  EXPECT_EQ(Dump::opSymbolCompact(op::UPLUS_EW), std::nullopt);
  EXPECT_EQ(Dump::opSymbol(op::UMINUS_EW), " .-");
  EXPECT_EQ(Dump::opSymbol(op::NOT), "not ");
  EXPECT_EQ(Dump::dumpOpSymbol(op::LESSEQ), "Absyn.LESSEQ");
  EXPECT_EQ(Dump::operatorStr(op::NEQUAL), "<>");
  EXPECT_EQ(Dump::printListStr(
                List<int>{}, [](int) -> std::string { throw 1; }, ", "),
            "");
  EXPECT_EQ(Dump::getOptionWithConcatStr(
                std::optional<int>(), [](int) { return std::string("v"); }, "p"),
            "");
  EXPECT_EQ(Dump::unparseTypeSpec(typeSpec{id("Real"), arrayDim{SUBSCRIPT{I(3)}, NOSUB{}}}), "Real[3, :]");
  EXPECT_EQ(Dump::unparseWithin(WITHIN{ab}), "within A.B;\n\n");
  EXPECT_EQ(Dump::unparseWithin(TOP{}), "");
}

TEST(Unparse, FragmentFailsWhenErrorsWereAdded) {
  ErrorExt::clearMessages();
  EXPECT_EQ(AbsynDumpTpl::tplString([](const Tpl::text& t) { return AbsynDumpTpl::dumpExp(t, I(1)); }), "1");
  try {
    AbsynDumpTpl::tplString([](const Tpl::text& t) {
      ErrorExt::addMessage(1, ErrorTypes::messageType::TRANSLATION, ErrorTypes::severity::ERROR, "boom", {});
      return AbsynDumpTpl::dumpExp(t, I(1));
    });
    ADD_FAILURE() << "a run that adds an error fails";
  } catch (const InternalFailure& f) {
    EXPECT_NE(f.message().find("Tpl.failIfTrue: Error when dumping a template."), std::string::npos);
  }
  ErrorExt::clearMessages();
}

TEST(DebugForm, ProgramAndExpressions) {
  info posM;
  posM.fileInfo = fileInfo{"M.mo", lineEnding::Unix, false};
  posM.lineNumberStart = 1;
  posM.columnNumberStart = 1;
  posM.lineNumberEnd = 3;
  posM.columnNumberEnd = 6;
  info posX = posM;
  posX.lineNumberStart = 2;
  posX.columnNumberStart = 3;
  posX.lineNumberEnd = 2;
  posX.columnNumberEnd = 9;
  element x = comp(attrs(), "Real", "x");
  element xAt =
      ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, x.as<ELEMENT>().specification, posX, std::nullopt};
  class_ m{"M",   false,     false,
           false, R_MODEL{}, parts({PUBLIC{{item(xAt)}, posM}, EQUATIONS{{eqItem(EQ_EQUALS{n("x"), I(1)})}, posM}}),
           posM};
  std::string buf;
  Dump::dump(buf, program{{m}, TOP{}, 0.0});
  EXPECT_EQ(buf,
            "Absyn.PROGRAM([\n"
            "Absyn.CLASS(\"M\", false, false, false, Absyn.R_MODEL, Absyn.PARTS([Absyn.PUBLIC([Absyn.ELEMENTITEM("
            "Absyn.ELEMENT(false, _, Absyn.NOT_INNER_OUTER , Absyn.COMPONENTS(Absyn.ATTR(false, false, Absyn.VAR, "
            "Absyn.BIDIR, []),Real,[Absyn.COMPONENTITEM(Absyn.COMPONENT(\"x\",[], NONE()), NONE())]), "
            "Absyn.INFO(\"M.mo\", false, 2, 3, 2, 9),NONE()))]), Absyn.EQUATIONS([EQUATIONITEM(EQ_EQUALS("
            "Absyn.CREF(Absyn.CREF_IDENT(\"x\", [])),Absyn.INTEGER(1)), <comment>)\n"
            "])], NONE()), Absyn.INFO(\"M.mo\", false, 1, 1, 3, 6))\n"
            "],Absyn.TOP)\n");
  buf.clear();
  Dump::dump(buf, program{{}, TOP{}, 0.0});
  EXPECT_EQ(buf, "Absyn.PROGRAM([\n],Absyn.TOP)\n");
  buf.clear();
  Dump::dump(buf, program{{}, WITHIN{id("P")}, 0.0});
  EXPECT_EQ(buf, "Absyn.PROGRAM([\n],Absyn.WITHIN(Absyn.IDENT(\"P\")))\n");

  EXPECT_EQ(Dump::dumpExpStr(I(-5)), "Absyn.INTEGER(-5)");
  EXPECT_EQ(Dump::dumpExpStr(r("1e3")), "Absyn.REAL(1e3)");
  EXPECT_EQ(Dump::dumpExpStr(STRING{"a\"b"}), "Absyn.STRING(\"a\"b\")");
  EXPECT_EQ(Dump::dumpExpStr(RANGE{I(1), std::nullopt, I(3)}), "Absyn.RANGE(Absyn.INTEGER(1),NONE(),Absyn.INTEGER(3))");
  EXPECT_EQ(Dump::dumpExpStr(MATRIX{{{I(1), I(2)}, {I(3)}}}),
            "Absyn.MATRIX([Absyn.INTEGER(1),Absyn.INTEGER(2);Absyn.INTEGER(3)])");
  EXPECT_EQ(Dump::dumpExpStr(call("f", {})), "Absyn.CALL(Absyn.CREF_IDENT(\"f\", []), FUNCTIONARGS(, ))");
  EXPECT_EQ(Dump::dumpExpStr(CREF{CREF_FULLYQUALIFIED{crefId("a", {SUBSCRIPT{I(1)}, NOSUB{}})}}),
            "Absyn.CREF(Absyn.CREF_IDENT(\"a\", [Absyn.SUBSCRIPT(Absyn.INTEGER(1)),Absyn.NOSUB]))");
  // A guarded iterator is written with its guard.
  EXPECT_EQ(Dump::dumpExpStr(
                CALL{crefId("sum"),
                     FOR_ITER_FARG{n("i"), reductionIterType::COMBINE, {forIterator{"i", BOOL{true}, std::nullopt}}}}),
            "Absyn.CALL(Absyn.CREF_IDENT(\"sum\", []), FOR_ITER_FARG(Absyn.CREF(Absyn.CREF_IDENT(\"i\", [])), "
            "(i, guard Absyn.BOOL(true))))");

  // A lexer comment does not end the element list.
  buf.clear();
  Dump::printElementitems(buf, {LEXER_COMMENT{"// c"}, item(DEFINEUNIT{"m", {}})});
  EXPECT_EQ(buf, "[Absyn.LEXER_COMMENT(\"// c\"), Absyn.ELEMENTITEM(Absyn.DEFINEUNIT(...))]");
  buf.clear();
  Dump::printEnumliterals(buf, {enumLiteral{"a", std::nullopt}});
  EXPECT_EQ(buf, "[Absyn.ENUMLITERAL(\"a\",NONE()), ]");
  buf.clear();
  Dump::printEquation(buf, EQ_IF{n("c"), {}, {}, {}});
  EXPECT_EQ(buf, "IF (Absyn.CREF(Absyn.CREF_IDENT(\"c\", []))) THEN  ELSE ");
  buf.clear();
  Dump::printClassdef(buf, CLASS_EXTENDS{"B", {}, std::nullopt, {}, std::nullopt});
  EXPECT_EQ(buf, "Absyn.CLASS_EXTENDS(B,[], NONE(), Absyn.PARTS([]))");
  buf.clear();
  Dump::printElementspec(buf, EXTENDS{id("A"), {}, annotation{}});
  EXPECT_EQ(buf, "Absyn.EXTENDS(Absyn.IDENT(\"A\"), [[Absyn.CLASSMOD([], Absyn.NOMOD())]])");
  buf.clear();
  Dump::printElementArg(buf, MODIFICATION{false, each::NON_EACH, id("x"), std::nullopt, std::nullopt, at(1)});
  EXPECT_EQ(buf, "Absyn.MODIFICATION(false, Absyn.NON_EACH, x, , NONE())");
}

// On an ordinary thread stack, as for the constructor form.
TEST(UnparseDeep, LeftNestedSum) {
  std::thread worker([] {
    Absyn::exp e = I(0);
    for (int k = 1; k < 100000; ++k) e = bin(e, op::ADD, n("x"));
    std::string s = Dump::printExpStr(e);
    EXPECT_EQ(s.size(), 1 + 99999 * 4u);
    EXPECT_EQ(s.substr(0, 9), "0 + x + x");
    std::string d = Dump::dumpExpStr(e);
    EXPECT_EQ(d.substr(0, 13), "Absyn.BINARY(");
    std::string tail = ",Absyn.ADD,Absyn.CREF(Absyn.CREF_IDENT(\"x\", [])))";
    EXPECT_EQ(d.substr(d.size() - tail.size()), tail);
  });
  worker.join();
}

}  // namespace
