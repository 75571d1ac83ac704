#include <gtest/gtest.h>

#include "Front/Absyn.h"
#include "Parser/Parser.h"
#include "Parser/ParserError.h"
#include "ParserHelpers.h"

using namespace ptest;

namespace {
std::string expError(const std::string& text) {
  try {
    Parser::parse_exp_string(text);
  } catch (const ParserError::Point& p) {
    return ParserError::pointText(p, "");
  } catch (const ParserError::Error& e) {
    return ParserError::makeErrorMessage(e.e.region, e.e.message);
  }
  return "parsed";
}
}  // namespace

TEST(Grammar, ExpressionTrees) {
  using O = operator_;
  struct Case {
    std::string text;
    exp expected;
  } cases[] = {
      {"a-b+c", bin(bin(cref("a"), O::SUB, cref("b")), O::ADD, cref("c"))},
      {"-a + b", bin(un(O::UMINUS, cref("a")), O::ADD, cref("b"))},
      {"-a * b + c", bin(un(O::UMINUS, bin(cref("a"), O::MUL, cref("b"))), O::ADD, cref("c"))},
      {".-a", un(O::UMINUS_EW, cref("a"))},
      {"-x^2", un(O::UMINUS, bin(cref("x"), O::POW, integer(2)))},
      {"x * (-1)", bin(cref("x"), O::MUL, un(O::UMINUS, integer(1)))},
      {"2 ^ (-1)", bin(integer(2), O::POW, un(O::UMINUS, integer(1)))},
      {"a / b * c", bin(bin(cref("a"), O::DIV, cref("b")), O::MUL, cref("c"))},
      {"a and b or c and d", lbin(lbin(cref("a"), O::AND, cref("b")), O::OR, lbin(cref("c"), O::AND, cref("d")))},
      {"not a and b", lbin(LUNARY{O::NOT, cref("a")}, O::AND, cref("b"))},
      {"a <> b", RELATION{cref("a"), O::NEQUAL, cref("b")}},
      {"1:2:10", RANGE{integer(1), integer(2), integer(10)}},
      {"if a then b elseif c then d else e", IFEXP{cref("a"), cref("b"), cref("e"), {{cref("c"), cref("d")}}}},
      {"(a)", cref("a")},
      {"()", CREF{WILD{}}},
      {"(a, )", TUPLE{{cref("a"), CREF{WILD{}}}}},
      {"[1, 2; 3]", MATRIX{{{integer(1), integer(2)}, {integer(3)}}}},
      {"{x}", ARRAY{{cref("x")}}},
      {"{i for i in 1:3}",
       CALL{CREF_IDENT{"array", {}},
            FOR_ITER_FARG{cref("i"),
                          reductionIterType::COMBINE,
                          {forIterator{"i", std::nullopt, RANGE{integer(1), std::nullopt, integer(3)}}}}}},
      {"f(1, b = 2)", call("f", {integer(1)}, {namedArg{"b", integer(2)}})},
      {"f(function g(a = 1))",
       call("f", {PARTEVALFUNCTION{CREF_IDENT{"g", {}}, FUNCTIONARGS{{{}, {namedArg{"a", integer(1)}}}}}})},
      {"der(x) + initial() + pure(y)",
       bin(bin(call("der", {cref("x")}), O::ADD, call("initial", {})), O::ADD, call("pure", {cref("y")}))},
      {"$Code(x + 1)", CODE{C_EXPRESSION{bin(cref("x"), O::ADD, integer(1))}}},
      {"$CodeEquation(\"x = 1;\")", CODE{C_STR_EQUATION{"x = 1;"}}},
      {"$Code(a, b)", call("$Code", {cref("a"), cref("b")})},
      {"a[end, :].b", CREF{CREF_QUAL{"a", {SUBSCRIPT{END{}}, NOSUB{}}, CREF_IDENT{"b", {}}}}},
      {".x", CREF{CREF_FULLYQUALIFIED{CREF_IDENT{"x", {}}}}},
      {"9223372036854775807", integer(9223372036854775807LL)},
      {"007 + 1e30 + \"s\\\"\"", bin(bin(integer(7), O::ADD, REAL{"1e30"}), O::ADD, STRING{"s\\\""})},
      {"true ^ 2", bin(BOOL{true}, O::POW, integer(2))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    exp got = Parser::parse_exp_string(c.text);
    EXPECT_TRUE(equal_exp(got, c.expected)) << show_exp(got);
  }
}

TEST(Grammar, ExpressionsTheGrammarRejects) {
  for (const char* text : {"a + -b", "2*-3", "--a", "not not a", "a<b<c", "1 + if c then 1 else 2", "x^-1", "1:2:3:4",
                           "{}", "f(b = 2, 1)", "f(x for i in 1:3, 4)", "f(,)"}) {
    std::string r = expError(text);
    EXPECT_NE(r, "parsed") << text;
    EXPECT_NE(r.find("File \"<interactive>\""), std::string::npos) << text << ": " << r;
  }
}

TEST(Grammar, FactorChecks) {
  EXPECT_EQ(expError("2^3^4"),
            "Syntax error from location {line=1;column=1} to {line=1;column=6}: Invalid use of non-associative "
            "operator ^.  Consider using parentheses to determine the operands of each operator.\n");
  EXPECT_NE(expError("a^b.^c").find("operator .^."), std::string::npos);
  for (const char* text : {"9223372036854775808", "-9223372036854775808", "2^9223372036854775808"}) {
    std::string r = expError(text);
    EXPECT_NE(r.find("Integer literal is out of range, values 2^63 and higher cannot be represented.  Consider "
                     "using a Real literal instead."),
              std::string::npos)
        << text << ": " << r;
    EXPECT_EQ(r.find("following"), std::string::npos) << r;
  }
}

TEST(Grammar, StatementsAndEquations) {
  auto items = Parser::parse_stmt({std::nullopt, "x := 1; f(x); y := 2;"});
  ASSERT_EQ(items.size(), 3u);
  const ALGORITHMITEM& first = items.head().as<ALGORITHMITEM>();
  EXPECT_TRUE(equal_algorithm(first.statement, ALG_ASSIGN{cref("x"), integer(1)}));
  EXPECT_EQ(first.info.columnNumberEnd, 7);  // ends before the ";"
  EXPECT_TRUE(items.tail().head().as<ALGORITHMITEM>().statement.is<ALG_NORETCALL>());
  // The command language has no multiple assignment; algorithm sections do.
  EXPECT_THROW(Parser::parse_stmt({std::nullopt, "(a, b) := f(x)"}), ParserError::Point);
  auto p = Parser::parsestring("function g algorithm (a, , b) := f(x); break; end g;");
  ASSERT_TRUE(p);
  const ALGORITHMS& alg = p->classes.head().body.as<PARTS>().classParts.tail().head().as<ALGORITHMS>();
  const ALG_ASSIGN& multi = alg.contents.head().as<ALGORITHMITEM>().statement.as<ALG_ASSIGN>();
  EXPECT_TRUE(equal_exp(multi.target, TUPLE{{cref("a"), CREF{WILD{}}, cref("b")}}));
  EXPECT_TRUE(alg.contents.tail().head().as<ALGORITHMITEM>().statement.is<ALG_BREAK>());

  equationItem eq = Parser::parse_equation_string("x = 1 \"a\" + \"b\" annotation(k = 2);");
  const EQUATIONITEM& e = eq.as<EQUATIONITEM>();
  ASSERT_TRUE(e.comment && e.comment->comment_ && e.comment->annotation);
  EXPECT_EQ(*e.comment->comment_, "ab");
  EXPECT_EQ(e.info.columnNumberStart, 1);
  EXPECT_EQ(e.info.columnNumberEnd, 35);  // the end of the input

  equationItem conn = Parser::parse_equation_string("connect(a.p, b[1].n);");
  EXPECT_TRUE(conn.as<EQUATIONITEM>().equation.is<EQ_CONNECT>());
}

TEST(Grammar, ElementsModificationsAndImports) {
  element defunit = Parser::parse_element_string("defineunit m(scale = 1000);");
  ASSERT_TRUE(defunit.is<ELEMENT>());  // single elements are not converted
  auto imports = [](const std::string& text) {
    return Parser::parse_element_string(text).as<ELEMENT>().specification.as<IMPORT>().import_;
  };
  EXPECT_TRUE(equal_import(imports("import A.B.C;"), QUAL_IMPORT{QUALIFIED{"A", QUALIFIED{"B", IDENT{"C"}}}}));
  EXPECT_TRUE(equal_import(imports("import A.B.*;"), UNQUAL_IMPORT{QUALIFIED{"A", IDENT{"B"}}}));
  EXPECT_TRUE(equal_import(imports("import A.B. *;"), UNQUAL_IMPORT{QUALIFIED{"A", IDENT{"B"}}}));
  EXPECT_TRUE(equal_import(imports("import A.{c, d};"),
                           GROUP_IMPORT{IDENT{"A"}, {GROUP_IMPORT_NAME{"c"}, GROUP_IMPORT_NAME{"d"}}}));
  EXPECT_TRUE(equal_import(imports("import .A.B;"), QUAL_IMPORT{FULLYQUALIFIED{QUALIFIED{"A", IDENT{"B"}}}}));
  EXPECT_TRUE(equal_import(imports("import D = A.B;"), NAMED_IMPORT{"D", QUALIFIED{"A", IDENT{"B"}}}));

  modification m = Parser::parse_modification_string(
      "(each final k = 1 \"c\", redeclare replaceable Real x "
      "constrainedby Real) = 3");
  ASSERT_EQ(m.elementArgLst.size(), 2u);
  const MODIFICATION& k = m.elementArgLst.head().as<MODIFICATION>();
  EXPECT_TRUE(k.final);
  EXPECT_EQ(k.each, each::EACH);
  EXPECT_EQ(*k.comment, "c");
  EXPECT_EQ(k.info.columnNumberStart, 2);  // starts at "each"
  const REDECLARATION& r = m.elementArgLst.tail().head().as<REDECLARATION>();
  EXPECT_EQ(r.redeclare, redeclare::REDECLARE_REPLACEABLE);
  ASSERT_TRUE(r.constrainClass);
  EXPECT_FALSE(r.constrainClass->comment);
  const EQMOD& binding = m.eqMod.as<EQMOD>();
  EXPECT_EQ(binding.info.columnNumberStart, 1);  // from the "("

  element rep = Parser::parse_element_string("replaceable Real x \"a\", y \"b\" constrainedby Real;");
  const ELEMENT& re = rep.as<ELEMENT>();
  const COMPONENTS& comps = re.specification.as<COMPONENTS>();
  EXPECT_TRUE(comps.components.head().comment);          // x keeps its comment
  EXPECT_FALSE(comps.components.tail().head().comment);  // y's moves to the clause
  EXPECT_EQ(*re.constrainClass->comment->comment_, "b");

  EXPECT_TRUE(equal_path(Parser::parse_path_string(".A.B"), FULLYQUALIFIED{QUALIFIED{"A", IDENT{"B"}}}));
}

TEST(Grammar, ProgramsAndClasses) {
  auto p = Parser::parsestring(
      "within P;\n"
      "model M \"doc\" + \"s\"\n"
      "  Real x; annotation(a = 1); Real y; annotation(b = 2);\n"
      "  defineunit m(scale = 1000);\n"
      "equation\n"
      "  annotation(c = 1); x = 1; annotation(d = 2);\n"
      "end M;\n"
      "type E = enumeration(a \"first\", b);\n"
      "function f = der(g, x, y);\n"
      "function h = $overload(a.g, k) \"d\";\n"
      "operator record R end R;\n"
      "impure function q end q;\n"
      "model extends B(k = 1) end B;\n");
  ASSERT_TRUE(p);
  EXPECT_TRUE(equal_within(p->within_, WITHIN{IDENT{"P"}}));
  auto classes = p->classes.toVector();
  ASSERT_EQ(classes.size(), 7u);
  const PARTS& m = classes[0].body.as<PARTS>();
  EXPECT_EQ(*m.comment, "docs");
  // Element-list annotations latest first, then the equation section's in source order.
  std::vector<std::string> names;
  for (const elementArg& a : *m.ann) names.push_back(a.as<MODIFICATION>().path.as<IDENT>().name);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "d"}));
  auto publicItems = m.classParts.head().as<PUBLIC>().contents.toVector();
  ASSERT_EQ(publicItems.size(), 3u);
  EXPECT_TRUE(publicItems[2].as<ELEMENTITEM>().element.is<DEFINEUNIT>());
  EXPECT_TRUE(classes[1].body.is<ENUMERATION>());
  EXPECT_TRUE(equal_classDef(classes[2].body, PDER{IDENT{"g"}, {"x", "y"}, std::nullopt}));
  EXPECT_TRUE(classes[3].body.is<OVERLOAD>());
  EXPECT_TRUE(equal_restriction(classes[4].restriction, R_OPERATOR_RECORD{}));
  EXPECT_TRUE(equal_restriction(classes[5].restriction, R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::IMPURE}}));
  EXPECT_TRUE(classes[6].body.is<CLASS_EXTENDS>());
  // The empty text is a program without classes.
  auto empty = Parser::parsestring("  // nothing\n");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->classes.empty());
  EXPECT_TRUE(empty->within_.is<TOP>());
}

TEST(Grammar, KeywordSetsOfTheTwoConfigurations) {
  const char* text = "function der input Real x; end der;";
  EXPECT_TRUE(Parser::parseBuiltinString(text));
  EXPECT_FALSE(Parser::parsestring(text));
}

// Deep and long inputs are parsed without recursion on the machine stack.
TEST(Grammar, DeepNestingAndLongChains) {
  std::string nested, sum = "x";
  for (int i = 0; i < 20000; ++i) nested += "f(";
  nested += "x";
  nested += std::string(20000, ')');
  for (int i = 0; i < 100000; ++i) sum += " + x";
  exp deep = Parser::parse_exp_string(nested);
  EXPECT_TRUE(deep.is<CALL>());
  exp chain = Parser::parse_exp_string(sum);
  const BINARY& top = chain.as<BINARY>();
  EXPECT_TRUE(equal_exp(top.right, cref("x")));
  EXPECT_TRUE(top.left.is<BINARY>());
}
