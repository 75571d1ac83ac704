// Derived printing, equality, ordering and matchers of the abstract syntax.

#include "Front/Absyn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <limits>
#include <thread>

#include "AbsynTestSupport.h"
#include "Util/PrettyFormat.h"

using namespace Absyn;
using namespace AbsynTest;

namespace {

TEST(AbsynShow, FlatForms) {
  algorithmItem ret = ALGORITHMITEM{ALG_RETURN{}, std::nullopt, at(1)};
  EXPECT_EQ(show_algorithmItem(ret), "(Absyn.ALGORITHMITEM (Absyn.ALG_RETURN, None, <info>))");
  EXPECT_EQ(show_equation(EQ_EQUALS{I(1), r("2.5")}), "(Absyn.EQ_EQUALS ((Absyn.INTEGER 1L), (Absyn.REAL \"2.5\")))");
  EXPECT_EQ(show_comment(comment{std::nullopt, "gain"}), "{ Absyn.annotation = None; comment = (Some \"gain\") }");
  EXPECT_EQ(show_equationItem(EQUATIONITEMCOMMENT{"// x"}), "(Absyn.EQUATIONITEMCOMMENT \"// x\")");
  EXPECT_EQ(show_program(emptyProgram()), "{ Absyn.classes = []; within_ = Absyn.TOP; topLevelChangedTimestamp = 0. }");
  EXPECT_EQ(show_within(WITHIN{qual("Modelica", id("Blocks"))}),
            "(Absyn.WITHIN (Absyn.QUALIFIED (\"Modelica\", (Absyn.IDENT \"Blocks\"))))");
  EXPECT_EQ(show_exp(I(-7)), "(Absyn.INTEGER -7L)");
  EXPECT_EQ(show_exp(I(std::numeric_limits<std::int64_t>::min())), "(Absyn.INTEGER -9223372036854775808L)");
  EXPECT_EQ(show_exp(TERNARY_UNKNOWN{}), "Absyn.TERNARY_UNKNOWN");
  EXPECT_EQ(show_exp(END{}), "Absyn.END");
  EXPECT_EQ(show_exp(ARRAY{{}}), "(Absyn.ARRAY [])");
  EXPECT_EQ(show_codeNode(C_STR_EQUATION{"x = 1;"}), "(Absyn.C_STR_EQUATION \"x = 1;\")");
  EXPECT_EQ(show_subscript(NOSUB{}), "Absyn.NOSUB");
  // 82 columns flat: the labelled fields break inside their box.
  EXPECT_EQ(show_exp(RANGE{I(1), std::nullopt, I(10)}),
            "Absyn.RANGE {start = (Absyn.INTEGER 1L); step = None;\n  stop = (Absyn.INTEGER 10L)}");
  EXPECT_EQ(show_exp(RANGE{I(1), I(2), I(3)}),
            "Absyn.RANGE {start = (Absyn.INTEGER 1L); step = (Some (Absyn.INTEGER 2L));\n"
            "  stop = (Absyn.INTEGER 3L)}");
  EXPECT_EQ(show_modification(modification{{}, NOMOD{}}), "{ Absyn.elementArgLst = []; eqMod = Absyn.NOMOD }");
  EXPECT_EQ(show_typeSpec(typeSpec{id("P"), arrayDim{NOSUB{}}}), "((Absyn.IDENT \"P\"), (Some [Absyn.NOSUB]))");
  EXPECT_EQ(show_componentRef(CREF_FULLYQUALIFIED{crefId("x")}),
            "(Absyn.CREF_FULLYQUALIFIED (Absyn.CREF_IDENT (\"x\", [])))");
  EXPECT_EQ(show_algorithm(ALG_WHILE{BOOL{true}, {}}), "(Absyn.ALG_WHILE ((Absyn.BOOL true), []))");
  EXPECT_EQ(show_algorithmItem(ALGORITHMITEM{ALG_BREAK{}, std::nullopt, at(1)}),
            "(Absyn.ALGORITHMITEM (Absyn.ALG_BREAK, None, <info>))");
  EXPECT_EQ(show_exp(IFEXP{C("c"), I(1), I(2), {{C("d"), I(3)}}}),
            "(Absyn.IFEXP ((Absyn.CREF (Absyn.CREF_IDENT (\"c\", []))), (Absyn.INTEGER 1L),\n"
            "   (Absyn.INTEGER 2L),\n"
            "   [((Absyn.CREF (Absyn.CREF_IDENT (\"d\", []))), (Absyn.INTEGER 3L))]))");
  element el =
      ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, IMPORT{QUAL_IMPORT{id("A")}, std::nullopt, at(1)},
              at(1), std::nullopt};
  EXPECT_EQ(show_elementItem(ELEMENTITEM{el}),
            "(Absyn.ELEMENTITEM\n"
            "   Absyn.ELEMENT {final = false; redeclare = None;\n"
            "     innerOuter = Absyn.NOT_INNER_OUTER;\n"
            "     specification =\n"
            "     (Absyn.IMPORT ((Absyn.QUAL_IMPORT (Absyn.IDENT \"A\")), None, <info>));\n"
            "     info = <info>; constrainClass = None})");
}

TEST(AbsynShow, BreaksLongValues) {
  // x := y + 1 as a statement item.
  algorithmItem item = ALGORITHMITEM{ALG_ASSIGN{C("x"), bin(C("y"), operator_::ADD, I(1))}, std::nullopt, at(3)};
  EXPECT_EQ(show_algorithmItem(item),
            "(Absyn.ALGORITHMITEM (\n"
            "   (Absyn.ALG_ASSIGN ((Absyn.CREF (Absyn.CREF_IDENT (\"x\", []))),\n"
            "      (Absyn.BINARY ((Absyn.CREF (Absyn.CREF_IDENT (\"y\", []))), Absyn.ADD,\n"
            "         (Absyn.INTEGER 1L)))\n"
            "      )),\n"
            "   None, <info>))");
}

// A list of string literals whose flat form is exactly `width` columns.
void listOfWidth(int width, List<std::string>& out) {
  // "[" + n strings of 8 columns ("xxxxxx" quoted) joined by "; " + "]".
  std::vector<std::string> v;
  int used = 2;
  while (used + 8 + (v.empty() ? 0 : 2) <= width) {
    used += 8 + (v.empty() ? 0 : 2);
    v.push_back("xxxxxx");
  }
  v.back() += std::string(static_cast<std::size_t>(width - used), 'x');
  out = List<std::string>::fromVector(v);
}

TEST(AbsynShow, MarginBoundary) {
  // A flat form of 77 columns stays on one line; one of 78 does not.
  for (int width : {77, 78}) {
    List<std::string> l;
    listOfWidth(width, l);
    std::string s;
    {
      PrettyFormat::Formatter f(s);
      f.openBox(2);
      f.text("[");
      bool first = true;
      for (const auto& x : l) {
        if (!first) {
          f.text(";");
          f.space();
        }
        first = false;
        f.text(PrettyFormat::quoteS(x));
      }
      f.cut();
      f.text("]");
      f.closeBox();
      f.flush();
    }
    if (width == 77) {
      EXPECT_EQ(s.size(), 77u);
      EXPECT_EQ(s.find('\n'), std::string::npos);
    } else {
      EXPECT_NE(s.find('\n'), std::string::npos);
      EXPECT_EQ(s.substr(s.size() - 4), "\n  ]");
    }
  }
}

TEST(AbsynShow, StringsAndReals) {
  EXPECT_EQ(show_ident(std::string("a\"b\\c\nd\xc8") + "\x07" + "\xe9"), "\"a\\\"b\\\\c\\nd\\200\\007\\233\"");
  struct Case {
    double value;
    const char* text;
  } cases[] = {{2.0, "2."},     {0.0, "0."},           {-0.0, "-0."},          {0.1, "0.1"},
               {1e20, "1e+20"}, {std::nan(""), "nan"}, {INFINITY, "infinity"}, {-INFINITY, "neg_infinity"}};
  for (const auto& k : cases) EXPECT_EQ(PrettyFormat::floatF(k.value), k.text) << k.value;
}

TEST(AbsynOrder, ConstructorsThenFields) {
  EXPECT_EQ(compare_exp(I(3), r("1.0")), -1);
  EXPECT_EQ(compare_exp(r("10.5"), r("9.5")), -1);
  EXPECT_FALSE(equal_exp(r("1.0"), r("1.00")));
  EXPECT_EQ(compare_exp(BOOL{true}, TERNARY_UNKNOWN{}), -1);
  EXPECT_EQ(compare_exp(TERNARY_UNKNOWN{}, bin(I(1), operator_::ADD, I(2))), -1);
  EXPECT_EQ(compare_exp(TUPLE{{}}, END{}), -1);
  EXPECT_EQ(compare_exp(END{}, CODE{C_TYPENAME{id("A")}}), -1);
  EXPECT_EQ(compare_componentRef(CREF_QUAL{"x", {}, crefId("y")}, crefId("a")), -1);
  EXPECT_EQ(compare_componentRef(CREF_FULLYQUALIFIED{crefId("z")}, crefId("a")), -1);
  EXPECT_EQ(compare_componentRef(WILD{}, ALLWILD{}), -1);
  EXPECT_TRUE(equal_componentRef(WILD{}, WILD{}));
  EXPECT_EQ(compare_componentRef(crefId("x"), crefId("x", {SUBSCRIPT{I(1)}})), -1);
  EXPECT_EQ(compare_functionArgs(FUNCTIONARGS{{{}, {}}}, FOR_ITER_FARG{I(1), reductionIterType::COMBINE, {}}), -1);
  EXPECT_EQ(compare_enumDef(ENUMLITERALS{{}}, ENUM_COLON{}), -1);
  EXPECT_EQ(compare_within(WITHIN{id("Z")}, TOP{}), -1);
  EXPECT_EQ(compare_within(TOP{}, WITHIN{id("A")}), 1);
  EXPECT_EQ(compare_algorithm(ALG_NORETCALL{crefId("f"), FUNCTIONARGS{{{}, {}}}}, ALG_RETURN{}), -1);
  EXPECT_EQ(compare_algorithm(ALG_BREAK{}, ALG_ASSIGN{I(1), I(2)}), 1);
  EXPECT_EQ(compare_restriction(R_PACKAGE{}, R_FUNCTION{FR_OPERATOR_FUNCTION{}}), -1);
  EXPECT_EQ(compare_restriction(R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::NO_PURITY}}, R_OPERATOR{}), -1);
  EXPECT_EQ(compare_redeclare(redeclare::REDECLARE, redeclare::REPLACEABLE), -1);
  // Lists, options and strings.
  EXPECT_EQ(compare_arrayDim({NOSUB{}}, {NOSUB{}, NOSUB{}}), -1);
  EXPECT_EQ(compare_arrayDim({}, {NOSUB{}}), -1);
  EXPECT_EQ(compare_typeSpec({id("Real"), std::nullopt}, {id("Real"), arrayDim{}}), -1);
  EXPECT_FALSE(equal_typeSpec({id("Real"), std::nullopt}, {id("Real"), arrayDim{}}));
  EXPECT_EQ(compare_ident("B", "a"), -1);
  EXPECT_EQ(compare_ident("\xc3"
                          "a",
                          "z"),
            1);
  EXPECT_EQ(compare_ident("ab", "abc"), -1);
  EXPECT_FALSE(equal_comment(comment{std::nullopt, std::nullopt}, comment{annotation{}, std::nullopt}));
  // Field order: BINARY compares its left operand before the operator.
  EXPECT_EQ(compare_exp(bin(I(1), operator_::SUB, I(9)), bin(I(2), operator_::ADD, I(0))), -1);
}

TEST(AbsynOrder, RealFieldsAndNaN) {
  program a{{}, TOP{}, std::nan("")};
  program b = a;
  EXPECT_FALSE(equal_program(a, b));
  EXPECT_EQ(compare_program(a, b), 0);
  EXPECT_EQ(compare_program(a, program{{}, TOP{}, -INFINITY}), -1);
  EXPECT_TRUE(equal_program(program{{}, TOP{}, 0.0}, program{{}, TOP{}, -0.0}));
  EXPECT_EQ(compare_program(program{{}, TOP{}, 1.0}, program{{}, TOP{}, 2.0}), -1);
}

element componentAt(std::int64_t line) {
  elementAttributes attr;
  COMPONENTS comps{attr,
                   typeSpec{id("Real"), std::nullopt},
                   {componentItem{component{"x", {}, std::nullopt}, std::nullopt, std::nullopt}}};
  return ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, comps, at(line), std::nullopt};
}

TEST(AbsynSettings, PositionsCountOnlyWhenAsked) {
  InfoSettingsGuard guard;
  element a = componentAt(2), b = componentAt(5);
  EXPECT_TRUE(equal_element(a, b));
  EXPECT_EQ(compare_element(a, b), 0);
  EXPECT_EQ(show_element(a), show_element(b));
  EXPECT_NE(show_element(a).find("info = <info>"), std::string::npos);
  EXPECT_NE(show_info(at(2)).find("lineNumberStart = 2;"), std::string::npos);
  EXPECT_EQ(show_info(at(2)),
            "{ Absyn.fileInfo = None; lineNumberStart = 2; columnNumberStart = 0;\n"
            "  lineNumberEnd = 2; columnNumberEnd = 0; lastEditTime = 0.;\n"
            "  lastParsedTime = 0.; dirty = false }");

  enable_compare_info = true;
  EXPECT_FALSE(equal_element(a, b));
  EXPECT_EQ(compare_element(a, b), -1);
  enable_compare_info = false;
  EXPECT_TRUE(equal_element(a, b));

  enable_print_info = true;
  EXPECT_NE(show_element(a).find("Absyn.fileInfo = None"), std::string::npos);
  enable_print_info = false;
  EXPECT_EQ(show_element(a).find("Absyn.fileInfo"), std::string::npos);
}

TEST(AbsynMatch, ConstructorMatchers) {
  Absyn::exp call = CALL{crefId("f"), FUNCTIONARGS{{{I(1)}, {}}}};
  EXPECT_FALSE(match_CREF(call));
  EXPECT_FALSE(match_CREF(END{}));
  EXPECT_TRUE(match_CALL(call));
  EXPECT_TRUE(match_TOP(TOP{}));
  EXPECT_FALSE(match_TOP(WITHIN{id("P")}));
  EXPECT_TRUE(equal_path(*match_WITHIN(WITHIN{id("P")}), id("P")));
  EXPECT_FALSE(match_WITHIN(TOP{}));
  EXPECT_FALSE(match_FUNCTIONARGS(FOR_ITER_FARG{I(1), reductionIterType::COMBINE, {}}));
  auto inner = match_CREF_FULLYQUALIFIED(CREF_FULLYQUALIFIED{CREF_QUAL{"a", {}, crefId("b")}});
  ASSERT_TRUE(inner);
  EXPECT_TRUE(equal_componentRef(*inner, CREF_QUAL{"a", {}, crefId("b")}));
  EXPECT_FALSE(match_CREF_IDENT(CREF_QUAL{"a", {}, crefId("b")}));
  EXPECT_TRUE(match_DISCRETE(variability::DISCRETE));
  EXPECT_FALSE(match_DISCRETE(variability::PARAM));
  auto [flow, stream, var, dir, dims] =
      match_ATTR(elementAttributes{true, false, variability::PARAM, direction::INPUT, {}});
  EXPECT_TRUE(flow);
  EXPECT_FALSE(stream);
  EXPECT_EQ(var, variability::PARAM);
  EXPECT_EQ(dir, direction::INPUT);
  EXPECT_TRUE(dims.empty());
  EXPECT_EQ(std::get<0>(match_COMPONENT(component{"x", {}, std::nullopt})), "x");
  EXPECT_EQ(to_int(Absyn::exp(END{})), 18);
  EXPECT_EQ(to_int(Absyn::exp(TERNARY_UNKNOWN{})), 5);
  EXPECT_EQ(to_int(restriction(R_FUNCTION{FR_OPERATOR_FUNCTION{}})), 9);
}

// On an ordinary thread stack: long left-nested chains print and free
// without one level of recursion per operand.
TEST(AbsynDeep, LeftNestedSumPrintsAndFrees) {
  std::thread worker([] {
    Absyn::exp e = I(0);
    for (int k = 1; k < 100000; ++k) e = bin(e, operator_::ADD, I(k));
    std::string s = show_exp(e);
    EXPECT_GT(s.size(), 100000u * 20);
    EXPECT_EQ(s.substr(s.size() - 24), "(Absyn.INTEGER 99999L)))");
  });
  worker.join();
}

}  // namespace

namespace {

// Long values of several shapes against their expected layouts.
Absyn::exp sumOf(int k) { return k == 0 ? I(0) : bin(sumOf(k - 1), operator_::ADD, C("x" + std::to_string(k))); }

TEST(AbsynShow, LayoutOfLongValues) {
  std::ifstream in(std::string(QOR_TEST_DATA_DIR) + "/absyn/show_layout.txt");
  ASSERT_TRUE(in) << "fixture missing";
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  std::vector<std::string> expected;
  for (std::size_t pos = 0, next; (next = all.find("\n====\n", pos)) != std::string::npos; pos = next + 6)
    expected.push_back(all.substr(pos, next - pos));
  ASSERT_EQ(expected.size(), 4u);

  List<Absyn::exp>::Builder ranges;
  for (int k = 0; k < 9; ++k) ranges.push_back(RANGE{I(k), k % 2 == 0 ? std::optional<Absyn::exp>() : I(2), C("n")});
  componentRef f = CREF_QUAL{"Modelica", {}, CREF_QUAL{"Math", {SUBSCRIPT{I(1)}, NOSUB{}}, crefId("sin")}};
  Absyn::exp call =
      CALL{f, FUNCTIONARGS{{{C("alpha"), bin(C("beta"), operator_::MUL, UNARY{operator_::UMINUS, C("gamma")})},
                            {namedArg{"tolerance", STRING{"a very long string value for breaking"}}}}}};
  Absyn::exp ifx = IFEXP{
      C("condition"), ARRAY{{I(1), I(2), I(3)}}, ARRAY{{}}, {{C("c2"), sumOf(3)}, {C("c3"), STRING{"s\"\\\n\xc8"}}}};
  Absyn::exp values[] = {sumOf(12), call, ARRAY{ranges.finish()}, ifx};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(show_exp(values[k]), expected[k]) << "value " << k;
}

}  // namespace
