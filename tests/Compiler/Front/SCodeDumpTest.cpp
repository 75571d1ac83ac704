#include "Front/SCodeDump.h"

#include <gtest/gtest.h>

#include "Back/ErrorExt.h"
#include "SCodeTestBuilders.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

namespace {

using namespace SCodeTestBuilders;
using SCodeDump::defaultPrintOptions;

class SCodeDumpTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorExt::reset();
    Flags::setConfigBool(Flags::SHOW_ANNOTATIONS, false);
  }
  void TearDown() override {
    ErrorExt::reset();
    Flags::setConfigBool(Flags::SHOW_ANNOTATIONS, false);
  }
};

std::string elem(const SCode::element& e) { return SCodeDump::unparseElementStr(defaultPrintOptions, e); }
std::string prog(List<SCode::element> els) { return SCodeDump::programStr(els, defaultPrintOptions); }
std::string equ(const SCode::equation& e) { return SCodeDump::equationStr(defaultPrintOptions, e); }
std::string stmt(const SCode::statement& s) { return SCodeDump::statementStr(s); }

SCode::mod_ experiment() { return mod({sub("experiment", mod({sub("StopTime", bind(I(1)))}))}); }

TEST_F(SCodeDumpTest, ModelWithSectionsAnnotationAndNestedClass) {
  SCode::element x =
      component("x", "Real", mod({sub("start", bind(I(1)))}, I(2)), cmt("len"), attrs(Absyn::variability::PARAM));
  SCode::element a = model("A", body({component("z", "Real")}));
  SCode::element y = component("y", "Real", SCode::NOMOD{}, SCode::emptyComment, attrs(), protectedPrefixes());
  SCode::mod_ ann = mod({sub("experiment", mod({sub("StopTime", bind(I(1)))})),
                         sub("Icon", mod({sub("graphics", bind(Absyn::ARRAY{{}}))}))});
  SCode::element m = model("M", body({x, a, y}, {eq(C("x"), I(1))}), cmt("doc", ann));
  EXPECT_EQ(prog({m}),
            "model M  \"doc\"\n"
            "  parameter Real x(start = 1) = 2 \"len\";\n"
            "\n"
            "  model A\n"
            "    Real z;\n"
            "  end A;\n"
            "\n"
            "protected\n"
            "  Real y;\n"
            "equation\n"
            "  x = 1;\n"
            "  annotation(experiment(StopTime = 1));\n"
            "end M;\n");

  Flags::setConfigBool(Flags::SHOW_ANNOTATIONS, true);
  EXPECT_NE(prog({m}).find("  annotation(experiment(StopTime = 1), Icon(graphics = {}));\nend M;\n"),
            std::string::npos);
}

TEST_F(SCodeDumpTest, ClassForms) {
  const struct {
    SCode::element cls;
    const char* expected;
  } cases[] = {
      {model("E", body({})), "model E  end E"},
      {model("E", body({}), cmt(std::nullopt, experiment())), "model E   annotation(experiment(StopTime = 1)); end E"},
      {model("E", body({}), cmt("d", experiment())), "model E  \"d\"  annotation(experiment(StopTime = 1)); end E"},
      {cls("T", SCode::R_TYPE{},
           SCode::DERIVED{ts("Real"), mod({sub("unit", bind(str("m")))}),
                          attrs(Absyn::variability::VAR, Absyn::direction::INPUT)},
           cmt("doc")),
       "type T = input Real(unit = \"m\") \"doc\""},
      {cls("f", SCode::R_FUNCTION{SCode::FR_NORMAL_FUNCTION{false}}, SCode::OVERLOAD{{id("g"), id("h")}}, cmt("x")),
       "function f\n= overload(g, h)\nend f"},
      {cls("C", SCode::R_TYPE{}, SCode::ENUMERATION{{}}), "type C = enumeration(:)"},
      {cls("C", SCode::R_TYPE{},
           SCode::ENUMERATION{{SCode::enum_{"a", cmt("first")}, SCode::enum_{"b", SCode::emptyComment}}}),
       "type C = enumeration(a \"first\", b)"},
      {cls("d", SCode::R_FUNCTION{SCode::FR_NORMAL_FUNCTION{false}}, SCode::PDER{id("f"), {}}, cmt("x", experiment())),
       "function d = der(f, )"},
      {cls("d", SCode::R_FUNCTION{SCode::FR_NORMAL_FUNCTION{false}}, SCode::PDER{id("f"), {"x", "y"}}),
       "function d = der(f, x, y)"},
      {cls("B", SCode::R_MODEL{},
           SCode::CLASS_EXTENDS{"B", mod({sub("k", bind(I(1)))}), body({component("w", "Real")})}),
       "model extends B(k = 1)\n  Real w;\nend B"},
  };
  for (const auto& c : cases) EXPECT_EQ(elem(c.cls), c.expected);

  // The constraining clause follows the whole short definition, and "end N" of a long one.
  SCode::prefixes rep = SCode::plainPrefixes;
  rep.replaceable = SCode::REPLACEABLE{SCode::constrainClass{id("P"), SCode::NOMOD{}, SCode::emptyComment}};
  EXPECT_EQ(elem(cls("L", SCode::R_MODEL{}, SCode::DERIVED{ts("R"), SCode::NOMOD{}, attrs()}, cmt("d"), rep)),
            "replaceable model L = R \"d\" constrainedby P");
  EXPECT_EQ(elem(cls("L", SCode::R_MODEL{}, SCode::PARTS{body({})}, SCode::emptyComment, rep)),
            "replaceable model L  end L constrainedby P");
}

TEST_F(SCodeDumpTest, SectionsStandInOrderAndAnnotationLinesEndWithSemicolon) {
  SCode::parts p = body({component("x", "Real")}, {eq(C("x"), I(1))});
  p.ieqns = {eq(C("x"), I(0))};
  p.algs = {{assign(C("y"), I(2))}, {}, {assign(C("y"), I(3))}};
  p.ialgs = {{}};
  p.ext = SCode::externalDecl{std::nullopt, "C", std::nullopt, {}, std::nullopt, Absyn::info{}};
  SCode::element f =
      cls("f", SCode::R_FUNCTION{SCode::FR_EXTERNAL_FUNCTION{true}}, SCode::PARTS{p}, cmt(std::nullopt, experiment()));
  EXPECT_EQ(elem(f),
            "impure function f\n"
            "  Real x;\n"
            "initial equation\n"
            "  x = 0;\n"
            "initial algorithm\n"
            "equation\n"
            "  x = 1;\n"
            "algorithm\n"
            "  y := 2;\n"
            "  y := 3;\n"
            "  external \"C\";\n"
            "  annotation(experiment(StopTime = 1));\n"
            "end f");

  SCodeDump::printOptions noAlgorithms;
  noAlgorithms.omitAlgorithmSections = true;
  std::string s = SCodeDump::unparseElementStr(noAlgorithms, f);
  EXPECT_EQ(s.find("algorithm"), std::string::npos);
  EXPECT_NE(s.find("initial equation"), std::string::npos);
}

TEST_F(SCodeDumpTest, RestrictionKeywordsAndNames) {
  using namespace SCode;
  const struct {
    restriction r;
    const char* keyword;
    const char* name;
  } cases[] = {
      {R_CLASS{}, "class", "class"},
      {R_RECORD{true}, "operator record", "operator record"},
      {R_RECORD{false}, "record", "record"},
      {R_CONNECTOR{true}, "expandable connector", "expandable connector"},
      {R_FUNCTION{FR_NORMAL_FUNCTION{false}}, "function", "pure function"},
      {R_FUNCTION{FR_NORMAL_FUNCTION{true}}, "impure function", "impure function"},
      {R_FUNCTION{FR_EXTERNAL_FUNCTION{false}}, "function", "pure external function"},
      {R_FUNCTION{FR_EXTERNAL_FUNCTION{true}}, "impure function", "impure external function"},
      {R_FUNCTION{FR_OPERATOR_FUNCTION{}}, "operator function", "operator function"},
      {R_FUNCTION{FR_RECORD_CONSTRUCTOR{}}, "function", "record constructor"},
      {R_PREDEFINED_INTEGER{}, "IntegerType", "Integer"},
      {R_PREDEFINED_TERNARY{}, "TernaryType", "__Vantrel_Ternary"},
      {R_PREDEFINED_ENUMERATION{}, "EnumType", "enumeration"},
      {R_ENUMERATION{}, "enumeration", "enumeration"},
      {R_PREDEFINED_CLOCK{}, "ClockType", "Clock"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SCodeDump::restrictionStringPP(c.r), c.keyword);
    EXPECT_EQ(SCodeDump::restrString(c.r), c.name);
  }
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
  // A predefined clock class prints through an entry point like any other.
  EXPECT_EQ(elem(cls("Clock", R_PREDEFINED_CLOCK{}, PARTS{body({})})), "ClockType Clock  end Clock");
}

TEST_F(SCodeDumpTest, PrefixesAttributesAndComponents) {
  SCode::prefixes p{SCode::visibility::PROTECTED, SCode::redeclare::REDECLARE, SCode::final::FINAL,
                    Absyn::innerOuter::INNER_OUTER, SCode::REPLACEABLE{}};
  SCode::element c = SCode::CLASS{"C",
                                  p,
                                  SCode::encapsulated::ENCAPSULATED,
                                  SCode::partial::PARTIAL,
                                  SCode::R_MODEL{},
                                  SCode::DERIVED{ts("B"), SCode::NOMOD{}, attrs()},
                                  SCode::emptyComment,
                                  Absyn::info{}};
  // In a modification the redeclaration carries its each; standing alone it is an element list.
  SCode::mod_ redecl = SCode::REDECL{SCode::redeclareMod{SCode::final::NOT_FINAL, SCode::each::EACH, c}};
  EXPECT_EQ(SCodeDump::printModStr(mod({sub("C", redecl)})),
            "(redeclare each final inner outer replaceable encapsulated partial model C = B)");
  EXPECT_EQ(SCodeDump::printModStr(redecl),
            "protected\nredeclare final inner outer replaceable encapsulated partial model C = B;\n");

  SCode::element flowPar =
      component("x", "Real", SCode::NOMOD{}, SCode::emptyComment,
                attrs(Absyn::variability::PARAM, Absyn::direction::OUTPUT, SCode::connectorType::FLOW));
  EXPECT_EQ(elem(flowPar), "parameter output flow Real x");

  SCode::prefixes constrained = SCode::plainPrefixes;
  constrained.replaceable =
      SCode::REPLACEABLE{SCode::constrainClass{qual("A", id("B")), mod({sub("k", bind(I(1)))}), SCode::emptyComment}};
  SCode::COMPONENT arr = component("x", "Real", bind(I(0)), cmt("d"),
                                   attrs(Absyn::variability::VAR, Absyn::direction::BIDIR, SCode::connectorType::STREAM,
                                         {Absyn::SUBSCRIPT{I(3)}}),
                                   constrained)
                             .as<SCode::COMPONENT>();
  arr.condition = AbsynTest::C("b");
  EXPECT_EQ(elem(arr), "replaceable stream Real[3] x = 0 if b constrainedby A.B(k = 1) \"d\"");
}

TEST_F(SCodeDumpTest, ImportsAndUnits) {
  using SCode::visibility;
  auto imp = [](Absyn::import i, visibility v = visibility::PUBLIC) -> SCode::element {
    return SCode::IMPORT{std::move(i), v, Absyn::info{}};
  };
  EXPECT_EQ(elem(imp(Absyn::NAMED_IMPORT{"S", qual("Modelica", id("SIunits"))})), "import S = Modelica.SIunits");
  EXPECT_EQ(elem(imp(Absyn::QUAL_IMPORT{qual("A", id("B"))}, visibility::PROTECTED)), "protected import A.B");
  EXPECT_EQ(elem(imp(Absyn::UNQUAL_IMPORT{id("A")})), "import A.*");
  // A protected import keeps its own word inside a protected section.
  EXPECT_EQ(prog({imp(Absyn::QUAL_IMPORT{id("A")}, visibility::PROTECTED)}), "protected\nprotected import A;\n");

  auto unit = [](std::optional<std::string> e, std::optional<double> w) -> SCode::element {
    return SCode::DEFINEUNIT{"m", visibility::PUBLIC, std::move(e), w};
  };
  EXPECT_EQ(elem(unit(std::nullopt, std::nullopt)), "defineunit m");
  EXPECT_EQ(elem(unit("kg", 2.0)), "defineunit m(exp = \"kg\", weight = 2.0)");
  EXPECT_EQ(elem(unit(std::nullopt, 0.5)), "defineunit m(weight = 0.5)");
}

TEST_F(SCodeDumpTest, GroupImportIsATemplateError) {
  SCode::element g = SCode::IMPORT{Absyn::GROUP_IMPORT{id("A"), {}}, SCode::visibility::PUBLIC, Absyn::info{}};
  EXPECT_THROW(elem(g), KernelFailure);
  EXPECT_TRUE(ErrorExt::getMessagePresent(7001));
  ErrorExt::reset();
  // The template itself writes the message where the import would stand.
  Tpl::text t = SCodeDump::sCodeDumpTpl::dumpImport(g, Tpl::emptyText);
  EXPECT_EQ(Tpl::textString(t), "SCodeDump.dumpImport: Unknown import.");
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);
  EXPECT_NE(ErrorExt::getMessagesStr().find("Template error: SCodeDump.dumpImport: Unknown import."),
            std::string::npos);
}

TEST_F(SCodeDumpTest, Equations) {
  using namespace SCode;
  auto ifEq = [](List<Absyn::exp> conds, List<List<equation>> branches, List<equation> els) -> equation {
    return EQ_IF{std::move(conds), std::move(branches), std::move(els), cmt("never"), Absyn::info{}};
  };
  const equation x1 = eq(C("x"), I(1)), x2 = eq(C("x"), I(2)), x3 = eq(C("x"), I(3));
  const struct {
    equation e;
    const char* expected;
  } cases[] = {
      {eq(Absyn::IFEXP{C("b"), I(1), I(2), {}}, I(0), cmt("d")), "(if b then 1 else 2) = 0 \"d\";"},
      {EQ_CONNECT{crefId("a"), crefId("b"), emptyComment, Absyn::info{}}, "connect(a, b);"},
      {EQ_ASSERT{C("c"), str("m"), C("level"), emptyComment, Absyn::info{}}, "assert(c, \"m\");"},
      {EQ_TERMINATE{str("t"), emptyComment, Absyn::info{}}, "terminate(\"t\");"},
      {EQ_REINIT{crefId("s"), I(0), emptyComment, Absyn::info{}}, "reinit(s, 0);"},
      {EQ_NORETCALL{call("f", {I(1)}), emptyComment, Absyn::info{}}, "f(1);"},
      {ifEq({C("a"), C("b")}, {{x1}, {x2}}, {x3}),
       "if a then\n  x = 1;\nelseif b then\n  x = 2;\nelse\n  x = 3;\nend if;"},
      {ifEq({C("a")}, {{}}, {}), "if a then\nend if;"},
      {ifEq({C("a"), C("b"), C("z")}, {{x1}, {x2}}, {}), "if a then\n  x = 1;\nelseif b then\n  x = 2;\nend if;"},
      {ifEq({C("a"), C("b")}, {{x1}, {}, {x3}}, {}), "if a then\n  x = 1;\nelseif b then\nend if;"},
      {ifEq({}, {{x1}}, {x2}), ""},
      {ifEq({C("a")}, {{ifEq({}, {}, {}), x1}}, {}), "if a then\n  x = 1;\nend if;"},
      {EQ_FOR{"i", std::nullopt, {x1}, emptyComment, Absyn::info{}}, "for i loop\n  x = 1;\nend for;"},
      {EQ_FOR{"i", Absyn::RANGE{I(1), std::nullopt, I(3)}, {x1, x2}, cmt("f"), Absyn::info{}},
       "for i in 1:3 loop \"f\"\n  x = 1;\n  x = 2;\nend for;"},
      {EQ_WHEN{C("a"), {x1}, {{C("b"), {}}, {C("d"), {x2}}}, emptyComment, Absyn::info{}},
       "when a then\n  x = 1;\nelsewhen b then\n\nelsewhen d then\n  x = 2;\nend when;"},
  };
  for (const auto& c : cases) EXPECT_EQ(equ(c.e), c.expected);

  // A section: the keyword, then the equations indented.
  SCode::element m = model("M", body({}, {x1, x2}));
  EXPECT_EQ(elem(m), "model M\nequation\n  x = 1;\n  x = 2;\nend M");
}

TEST_F(SCodeDumpTest, Statements) {
  using namespace SCode;
  const statement s1 = assign(C("x"), I(1)), s2 = assign(C("x"), I(2));
  const struct {
    statement s;
    const char* expected;
  } cases[] = {
      {assign(C("x"), I(1), cmt("c")), "x := 1 \"c\";"},
      {ALG_RETURN{emptyComment, Absyn::info{}}, "return;"},
      {ALG_BREAK{cmt("b"), Absyn::info{}}, "break \"b\";"},
      {ALG_NORETCALL{call("g", {}), emptyComment, Absyn::info{}}, "g();"},
      {ALG_IF{C("a"), {s1}, {}, {}, emptyComment, Absyn::info{}}, "if a then\n  x := 1;\nelse\nend if;"},
      {ALG_IF{C("a"), {s1}, {{C("b"), {}}, {C("d"), {s2}}}, {s2}, emptyComment, Absyn::info{}},
       "if a then\n  x := 1;\nelseif b then\n\nelseif d then\n  x := 2;\nelse\n  x := 2;\nend if;"},
      {ALG_FOR{"i", C("v"), {s1}, emptyComment, Absyn::info{}}, "for i in v loop\n  x := 1;\nend for;"},
      {ALG_WHILE{C("w"), {s1, s2}, cmt("never"), Absyn::info{}}, "while w loop\n  x := 1;\n  x := 2;\nend while;"},
      {ALG_WHEN_A{{{C("a"), {s1}}, {C("b"), {s2}}}, cmt("w"), Absyn::info{}},
       "when a then \"w\"\n  x := 1;\nelsewhen b then\n  x := 2;\nend when;"},
      {ALG_WHEN_A{{}, emptyComment, Absyn::info{}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(stmt(c.s), c.expected);
  EXPECT_EQ(SCodeDump::dumpAlgorithmSection({s1, s2}), "x := 1;\nx := 2;");
}

TEST_F(SCodeDumpTest, ElementListLayout) {
  SCode::element x = component("x", "Real"),
                 y = component("y", "Real", SCode::NOMOD{}, SCode::emptyComment, attrs(), protectedPrefixes());
  SCode::element z = component("z", "Real", SCode::NOMOD{}, SCode::emptyComment, attrs(), protectedPrefixes());
  SCode::element a = model("A", body({})), b = model("B", body({}));
  SCode::element t = cls("T", SCode::R_TYPE{}, SCode::DERIVED{ts("Real"), SCode::NOMOD{}, attrs()});
  const struct {
    List<SCode::element> els;
    const char* expected;
  } cases[] = {
      {{}, ""},
      {{y, z, x}, "protected\nReal y;\nReal z;\npublic\nReal x;\n"},
      {{a, b}, "model A  end A;\n\nmodel B  end B;\n"},
      {{x, a, t, b}, "Real x;\n\nmodel A  end A;\n\ntype T = Real;\n\nmodel B  end B;\n"},
      {{t, x}, "type T = Real;\nReal x;\n"},
      {{extends("E", SCode::NOMOD{}, SCode::visibility::PROTECTED)}, "protected\nprotected extends E;\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(prog(c.els), c.expected);

  // Inside a class body every element is indented.
  EXPECT_EQ(elem(model("M", body({x, a, y}))),
            "model M\n  Real x;\n\n  model A  end A;\n\nprotected\n  Real y;\nend M");

  SCodeDump::printOptions o;
  o.omitProtectedComponents = true;
  EXPECT_EQ(SCodeDump::programStr({x, y}, o), "Real x;\n");
}

TEST_F(SCodeDumpTest, FilterElement) {
  SCodeDump::printOptions o;
  o.omitProtectedComponents = true;
  SCode::element protImport = SCode::IMPORT{Absyn::QUAL_IMPORT{id("A")}, SCode::visibility::PROTECTED, Absyn::info{}};
  SCode::element protClass =
      cls("C", SCode::R_MODEL{}, SCode::PARTS{body({})}, SCode::emptyComment, protectedPrefixes());
  SCode::element protComp = component("y", "Real", SCode::NOMOD{}, SCode::emptyComment, attrs(), protectedPrefixes());
  SCode::element protExt = extends("E", SCode::NOMOD{}, SCode::visibility::PROTECTED);
  SCode::element protUnit = SCode::DEFINEUNIT{"u", SCode::visibility::PROTECTED, std::nullopt, std::nullopt};
  EXPECT_TRUE(SCodeDump::filterElement(o, protImport));
  EXPECT_TRUE(SCodeDump::filterElement(o, protClass));
  EXPECT_FALSE(SCodeDump::filterElement(o, protComp));
  EXPECT_TRUE(SCodeDump::filterElement(o, component("x", "Real")));
  SCodeDump::printOptions all{true, true, true, true, false, false};
  EXPECT_FALSE(SCodeDump::filterElement(all, protImport));
  EXPECT_FALSE(SCodeDump::filterElement(all, protClass));
  EXPECT_TRUE(SCodeDump::filterElement(all, protExt));
  EXPECT_TRUE(SCodeDump::filterElement(all, protUnit));
}

TEST_F(SCodeDumpTest, ModifiersAndExtends) {
  using SCode::each;
  SCode::mod_ m = mod({sub("start", bind(I(1))), sub("fixed", SCode::NOMOD{}),
                       sub("nominal", mod({}, I(2), SCode::final::NOT_FINAL, each::EACH))},
                      I(5));
  EXPECT_EQ(SCodeDump::printModStr(m), "(start = 1, each nominal = 2) = 5");
  EXPECT_EQ(SCodeDump::printModStr(SCode::MOD{}), "");
  EXPECT_EQ(SCodeDump::printModStr(SCode::NOMOD{}), "");
  EXPECT_EQ(SCodeDump::printModStr(mod({sub("a", SCode::NOMOD{})}, I(3))), "() = 3");
  EXPECT_EQ(SCodeDump::printModStr(mod({sub("k", mod({}, I(1), SCode::final::FINAL, each::EACH))})),
            "(each final k = 1)");
  SCode::mod_ redecl = SCode::REDECL{SCode::redeclareMod{SCode::final::FINAL, each::NOT_EACH, component("r", "Real")}};
  EXPECT_EQ(SCodeDump::printModStr(mod({sub("r", redecl), sub("q", bind(I(1)))})), "(Real r, q = 1)");
  EXPECT_EQ(SCodeDump::printModStr(redecl), "Real r;\n");

  SCode::EXTENDS e = extends("A", mod({sub("k", bind(I(1)))})).as<SCode::EXTENDS>();
  e.ann = experiment();
  EXPECT_EQ(elem(e), "extends A(k = 1) annotation(experiment(StopTime = 1))");
  EXPECT_EQ(elem(extends("A", SCode::NOMOD{}, SCode::visibility::PROTECTED)), "protected extends A");
}

TEST_F(SCodeDumpTest, ExternalDeclarations) {
  auto ext = [](std::optional<std::string> f, std::optional<std::string> lang, std::optional<Absyn::componentRef> out,
                List<Absyn::exp> args) {
    return Tpl::textString(SCodeDump::sCodeDumpTpl::dumpExternalDecl(
        Tpl::emptyText, SCode::externalDecl{f, lang, out, args, std::nullopt, Absyn::info{}}, defaultPrintOptions));
  };
  EXPECT_EQ(ext("f", "C", crefId("y"), {C("a"), C("b")}), "external \"C\" y = f(a, b);");
  EXPECT_EQ(ext(std::nullopt, "C", std::nullopt, {C("a")}), "external \"C\";");
  EXPECT_EQ(ext(std::nullopt, std::nullopt, crefId("y"), {C("a")}), "external y =;");
  EXPECT_EQ(ext("", std::nullopt, std::nullopt, {C("a")}), "external;");
  EXPECT_EQ(ext("g", std::nullopt, std::nullopt, {}), "external g();");
}

TEST_F(SCodeDumpTest, AnnotationsAreFilteredAtEveryDepth) {
  SCode::mod_ placement = mod({sub("Placement", mod({sub("visible", bind(boolean(true)))}))});
  SCode::comment onlyPlacement = cmt(std::nullopt, placement);
  EXPECT_EQ(SCodeDump::printCommentAndAnnotationStr(onlyPlacement), "");
  EXPECT_EQ(SCodeDump::printAnnotationStr(SCode::emptyComment), "");
  SCode::mod_ nested = mod({sub("a", mod({sub("Dialog", bind(I(1))), sub("b", bind(I(2)))})), sub("icon", bind(I(3))),
                            sub("x", SCode::NOMOD{})});
  EXPECT_EQ(SCodeDump::printAnnotationStr(cmt(std::nullopt, nested)), " annotation(a(b = 2), icon = 3)");
  EXPECT_EQ(SCodeDump::printCommentAndAnnotationStr(cmt("d", nested)), " \"d\" annotation(a(b = 2), icon = 3)");

  Flags::setConfigBool(Flags::SHOW_ANNOTATIONS, true);
  EXPECT_EQ(SCodeDump::printCommentAndAnnotationStr(onlyPlacement), " annotation(Placement(visible = true))");
  Flags::setConfigBool(Flags::SHOW_ANNOTATIONS, false);

  // The annotation element: two blanks before "annotation", or nothing at all.
  Tpl::text t = SCodeDump::sCodeDumpTpl::dumpAnnotationElement(Tpl::writeStr("x", Tpl::emptyText), experiment(),
                                                               defaultPrintOptions);
  EXPECT_EQ(Tpl::textString(t), "x  annotation(experiment(StopTime = 1));");
  t = SCodeDump::sCodeDumpTpl::dumpAnnotationElement(Tpl::writeStr("x", Tpl::emptyText), placement,
                                                     defaultPrintOptions);
  EXPECT_EQ(Tpl::textString(t), "x");
}

TEST_F(SCodeDumpTest, DescriptionsKeepTheirLineBreaksAtTheElementIndentation) {
  SCode::element m = model("M", body({component("x", "Real", SCode::NOMOD{}, cmt("one\ntwo \"q\""))}));
  EXPECT_EQ(elem(m), "model M\n  Real x \"one\n  two \\\"q\\\"\";\nend M");
  EXPECT_EQ(SCodeDump::printCommentStr(cmt("a\tb")), " \"a\\tb\"");
}

TEST_F(SCodeDumpTest, ShortForms) {
  using namespace SCode;
  EXPECT_EQ(SCodeDump::prefixesStr(plainPrefixes), "public ");
  prefixes p{visibility::PROTECTED, redeclare::REDECLARE, final::FINAL, Absyn::innerOuter::OUTER, REPLACEABLE{}};
  EXPECT_EQ(SCodeDump::prefixesStr(p), "protected redeclare final outer replaceable ");

  replaceable cc = REPLACEABLE{constrainClass{qual("A", id("B")), NOMOD{}, emptyComment}};
  EXPECT_EQ(SCodeDump::replaceableStr(cc), std::make_pair(std::string("replaceable "), std::string("A.B()")));
  replaceable ccMod = REPLACEABLE{constrainClass{qual("A", id("B")), mod({sub("x", bind(I(1)))}), emptyComment}};
  EXPECT_EQ(SCodeDump::replaceableConstrainClassStr(ccMod), "A.B((x = 1))");
  EXPECT_EQ(SCodeDump::replaceableStr(REPLACEABLE{}), std::make_pair(std::string("replaceable "), std::string()));
  EXPECT_EQ(SCodeDump::replaceableStr(NOT_REPLACEABLE{}), std::make_pair(std::string(), std::string()));

  prefixes rp = plainPrefixes;
  rp.replaceable = REPLACEABLE{};
  element c = SCode::CLASS{
      "C",          rp,           encapsulated::NOT_ENCAPSULATED, partial::PARTIAL, R_MODEL{}, PARTS{body({})},
      emptyComment, Absyn::info{}};
  EXPECT_EQ(SCodeDump::shortElementStr(c), "replaceable partial class C;");
  EXPECT_EQ(SCodeDump::shortElementStr(cls("E", R_TYPE{}, ENUMERATION{{}})), "class E enumeration;");
  EXPECT_EQ(SCodeDump::shortElementStr(cls("X", R_MODEL{}, CLASS_EXTENDS{"B", NOMOD{}, body({})})),
            "class X extends B;");
  EXPECT_EQ(SCodeDump::shortElementStr(DEFINEUNIT{"m", visibility::PUBLIC, std::nullopt, std::nullopt}), "unit m;");
  EXPECT_EQ(SCodeDump::shortElementStr(extends("A")), "extends A;");
  EXPECT_EQ(SCodeDump::shortElementStr(extends("A", mod({sub("k", bind(I(1)))}))), "extends A(k = 1);");
  EXPECT_EQ(
      SCodeDump::shortElementStr(IMPORT{Absyn::UNQUAL_IMPORT{qual("A", id("B"))}, visibility::PUBLIC, Absyn::info{}}),
      "import A.B;");
  EXPECT_EQ(SCodeDump::shortElementStr(component("x", "Real", bind(I(1)))), "Real x = 1");
  EXPECT_EQ(SCodeDump::shortElementStr(cls("T", R_TYPE{}, DERIVED{ts("Real"), NOMOD{}, attrs()})), "type T = Real");

  EXPECT_EQ(SCodeDump::innerouterString(Absyn::innerOuter::NOT_INNER_OUTER), "");
  EXPECT_EQ(SCodeDump::innerouterString(Absyn::innerOuter::INNER_OUTER), "INNER/OUTER");
  EXPECT_EQ(SCodeDump::unparseVariability(Absyn::variability::VAR), "");
  EXPECT_EQ(SCodeDump::unparseVariability(Absyn::variability::PARAM), "parameter");
  EXPECT_EQ(SCodeDump::variabilityString(Absyn::variability::VAR), "VAR");
  EXPECT_EQ(SCodeDump::connectorTypeStr(connectorType::STREAM), "stream");
  EXPECT_EQ(SCodeDump::connectorTypeStr(connectorType::NON_CONNECTOR), "");
  EXPECT_EQ(SCodeDump::printInitialStr(initial::NON_INITIAL), "non initial");
  EXPECT_EQ(SCodeDump::visibilityStr(visibility::PUBLIC), "public ");
  EXPECT_EQ(SCodeDump::printEnumStr(enum_{"lit", cmt("x")}), "lit");
  EXPECT_EQ(SCodeDump::classDefStr(DERIVED{ts("Real", Absyn::arrayDim{Absyn::SUBSCRIPT{I(2)}}), NOMOD{}, attrs()}),
            "= Real[2]");
}

}  // namespace
