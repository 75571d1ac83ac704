#include <gtest/gtest.h>

#include "Back/ErrorExt.h"
#include "Back/SettingsZo.h"
#include "Front/Dump.h"
#include "Parser/Markup.h"
#include "Parser/Parser.h"
#include "Script/GlobalScript.h"
#include "Util/Failure.h"

using namespace Absyn;

namespace {

std::string span(const Absyn::info& i) {
  return std::to_string(i.lineNumberStart) + ":" + std::to_string(i.columnNumberStart) + "-" +
         std::to_string(i.lineNumberEnd) + ":" + std::to_string(i.columnNumberEnd);
}

std::vector<std::string> elementTexts(const List<elementItem>& items) {
  std::vector<std::string> r;
  for (const elementItem& i : items) {
    if (const LEXER_COMMENT* c = i.get<LEXER_COMMENT>())
      r.push_back(c->text);
    else
      r.push_back("<element>");
  }
  return r;
}

}  // namespace

// Every end position stretches over the layout up to the next token.
TEST(Positions, SpansOfAClass) {
  auto p = Parser::parsestring(
      "model M\n"
      "  parameter Real x = 1;\n"
      "  Real y;\n"
      "equation\n"
      "  y = x; // c\n"
      "end M;\n");
  ASSERT_TRUE(p);
  const class_& m = p->classes.head();
  EXPECT_EQ(span(m.info), "1:1-6:6");  // up to the end of the closing name
  const PARTS& parts = m.body.as<PARTS>();
  const PUBLIC& pub = parts.classParts.head().as<PUBLIC>();
  EXPECT_EQ(span(pub.info), "2:3-4:1");
  auto elems = pub.contents.toVector();
  EXPECT_EQ(span(elems[0].as<ELEMENTITEM>().element.as<ELEMENT>().info), "2:3-2:23");
  // Without prefixes the element starts where the previous token's end was stretched to.
  EXPECT_EQ(span(elems[1].as<ELEMENTITEM>().element.as<ELEMENT>().info), "3:3-3:9");
  const EQUATIONS& eqs = parts.classParts.tail().head().as<EQUATIONS>();
  EXPECT_EQ(span(eqs.info), "4:1-6:1");
  EXPECT_EQ(span(eqs.contents.head().as<EQUATIONITEM>().info), "5:3-6:1");
  const EQMOD& binding = elems[0]
                             .as<ELEMENTITEM>()
                             .element.as<ELEMENT>()
                             .specification.as<COMPONENTS>()
                             .components.head()
                             .component.modification->eqMod.as<EQMOD>();
  EXPECT_EQ(span(binding.info), "2:20-2:23");
  // An empty section covers its keyword, stretched to the next token.
  auto q = Parser::parsestring("model N\nalgorithm\nend N;");
  const ALGORITHMS& alg = q->classes.head().body.as<PARTS>().classParts.tail().head().as<ALGORITHMS>();
  EXPECT_EQ(span(alg.info), "2:1-3:1");
}

TEST(Positions, FileDataOfLocations) {
  std::string path = ::testing::TempDir() + "lines.mo";
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("model M\r\n  Real x;\r\nend M;\r\n", f);
    std::fclose(f);
  }
  auto p = Parser::parse("", path);
  ASSERT_TRUE(p);
  const Absyn::info& i = p->classes.head().info;
  ASSERT_TRUE(i.fileInfo);
  EXPECT_EQ(i.fileInfo->fileName, path);
  EXPECT_EQ(i.fileInfo->lineEnding, lineEnding::Windows);
  EXPECT_EQ(i.lastEditTime, i.lastParsedTime);
  // Text without a file has no file data, also after a file parse.
  auto s = Parser::parsestring("model N end N;");
  EXPECT_FALSE(s->classes.head().info.fileInfo);
  std::remove(path.c_str());
}

TEST(Comments, PlacedAtItemBoundaries) {
  auto p = Parser::parsestring(
      "// a\n"
      "model M\n"
      "  Real x; /* b */\n"
      "  // c\n"
      "  Real y;\n"
      "  // d\n"
      "equation\n"
      "  x = 1; // e\n"
      "  if c then\n"
      "    y = 2; /* f */\n"
      "  else\n"
      "    y = 3;\n"
      "  end if;\n"
      "end M;\n"
      "// after\n");
  ASSERT_TRUE(p);
  const PARTS& parts = p->classes.head().body.as<PARTS>();
  EXPECT_EQ(elementTexts(parts.classParts.head().as<PUBLIC>().contents),
            (std::vector<std::string>{"// a", "<element>", "/* b */", "// c", "<element>", "// d"}));
  auto eqs = parts.classParts.tail().head().as<EQUATIONS>().contents.toVector();
  ASSERT_EQ(eqs.size(), 3u);
  EXPECT_EQ(eqs[1].as<EQUATIONITEMCOMMENT>().text, "// e");
  // The last equation of the then-branch ends where "else" starts, so the
  // comment after it closes the then-branch.
  const EQ_IF& ifeq = eqs[2].as<EQUATIONITEM>().equation.as<EQ_IF>();
  EXPECT_EQ(ifeq.thenEquations.tail().head().as<EQUATIONITEMCOMMENT>().text, "/* f */");
  EXPECT_TRUE(ifeq.elseEquations.head().is<EQUATIONITEM>());
  // Comments are not kept after a fragment parse, the store is empty after a program parse.
  EXPECT_TRUE(Markup::get().empty());
  Parser::parse_exp_string("1 /* x */ + 2");
  EXPECT_EQ(Markup::get().size(), 1u);
}

TEST(Commands, ExpressionsStatementsAndScripts) {
  auto one = Parser::parsestringexp("1+2");
  ASSERT_TRUE(one);
  EXPECT_FALSE(one->suppressResult);
  ASSERT_EQ(one->statementList.size(), 1u);
  EXPECT_TRUE(one->statementList.head().is<GlobalScript::IEXP>());
  auto call = Parser::parsestringexp("f(x);");
  ASSERT_TRUE(call);
  EXPECT_TRUE(call->statementList.head().as<GlobalScript::IEXP>().exp.is<CALL>());
  auto two = Parser::parsestringexp("x := 1; y := 2");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->statementList.size(), 2u);
  EXPECT_TRUE(two->statementList.head().is<GlobalScript::IALGORITHM>());
  ErrorExt::clearMessages();
  EXPECT_FALSE(Parser::parsestringexp("1 +"));
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
  // A script file reports its syntax errors.
  EXPECT_FALSE(Parser::parse_mos_file_stmts({std::string("s.mos"), "x := ;"}));
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);
  ErrorExt::clearMessages();
}

TEST(Commands, PackageOrderListing) {
  auto lines = Parser::tokenizeIdentifiers("package.order", "A\nB C\n").toVector();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].toVector(), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(lines[2].empty());
  EXPECT_THROW(Parser::tokenizeIdentifiers("package.order", "A\nmodel\n"), KernelFailure);
}

// Printed source parses back to the same syntax tree.
TEST(RoundTrip, PrintedSourceParsesToTheSameProgram) {
  const char* models[] = {
      "model M\n  parameter Real k = 2 \"gain\";\n  Real x(start = 1), y[2];\nequation\n  der(x) = -k * x + "
      "y[1];\n  y = {x * (-1), 2 ^ (-1)};\nend M;\n",
      "package P\n  import A.B.*;\n  type T = Real(unit = \"m\") \"len\";\n  type E = enumeration(a, b \"bee\");\n"
      "  function f\n    input Real u;\n    output Real v;\n  algorithm\n    v := if u > 0 then u else -u;\n"
      "    for i in 1:3 loop\n      v := v + i;\n    end for;\n  end f;\nend P;\n",
      "model W\n  replaceable Real x constrainedby Real;\n  A a(redeclare model M = N, each final k = 1);\n"
      "equation\n  when sample(0, 1) then\n    reinit(x, 0);\n  elsewhen x > 1 then\n    x = 1;\n  end when;\n"
      "  connect(a.p, b.n) annotation(Line(points = {{0, 0}, {1, 1}}));\nend W;\n",
  };
  for (const char* text : models) {
    SCOPED_TRACE(text);
    auto p = Parser::parsestring(text);
    ASSERT_TRUE(p);
    std::string printed = Dump::unparseStr(*p);
    auto q = Parser::parsestring(printed);
    ASSERT_TRUE(q) << printed;
    EXPECT_TRUE(equal_program(*p, *q)) << printed;
  }
}

// With "Reparse" the locations refer to the printed source.
TEST(Positions, ReparsePassUsesThePrintedSource) {
  const char* text = "model M\n\n\n  Real x;\nend M;\n";
  auto plain = Parser::parsestring(text);
  SettingsZo::setBoolValue("Reparse", true);
  auto reparsed = Parser::parsestring(text);
  SettingsZo::setBoolValue("Reparse", false);
  ASSERT_TRUE(plain && reparsed);
  auto line = [](const program& p) {
    return p.classes.head()
        .body.as<PARTS>()
        .classParts.head()
        .as<PUBLIC>()
        .contents.head()
        .as<ELEMENTITEM>()
        .element.as<ELEMENT>()
        .info.lineNumberStart;
  };
  EXPECT_EQ(line(*plain), 4);  // where the end of "M" is stretched to: "Real"
  EXPECT_LT(line(*reparsed), 4);
}

// With "Reparse" each parse-time warning comes once, at the line the user wrote.
TEST(Positions, ReparsePassWarnsOnceAtTheUsersLines) {
  const char* text =
      "package P\n  // one\n  // two\n  model M\n    Real x;\n  end M;\n  type T = parameter Real;\n\n\n"
      "  connector C = flow Real;\nend P;\n";
  ErrorExt::clearMessages();
  auto plain = Parser::parsestring(text, Absyn::fileInfo{"P.mo", {}, false});
  const std::string expected = ErrorExt::getMessagesStr();
  ErrorExt::clearMessages();
  SettingsZo::setBoolValue("Reparse", true);
  auto reparsed = Parser::parsestring(text, Absyn::fileInfo{"P.mo", {}, false});
  SettingsZo::setBoolValue("Reparse", false);
  const std::string messages = ErrorExt::getMessagesStr();
  ErrorExt::clearMessages();
  ASSERT_TRUE(plain && reparsed);
  ASSERT_EQ(ErrorExt::checkpointDepth(), 0);
  EXPECT_EQ(messages, expected);
  for (const char* at : {"P.mo:7:", "P.mo:10:"}) {
    const std::size_t first = messages.find(at);
    EXPECT_NE(first, std::string::npos) << at << " in\n" << messages;
    EXPECT_EQ(messages.find(at, first + 1), std::string::npos) << at << " twice in\n" << messages;
  }
}

// Deeply nested classes are read once even with "Reparse": the indented
// printed text would grow with the square of the depth.
TEST(Positions, ReparseReadsDeeplyNestedClassesOnce) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "package P" + std::to_string(i) + "\n\n";
    for (int i = depth - 1; i >= 0; --i) text += "end P" + std::to_string(i) + ";\n";
    return text;
  };
  // The innermost class and how deep it lies.
  auto innermost = [](const program& p) {
    class_ c = p.classes.head();
    int depth = 1;
    for (;;) {
      const List<classPart>& parts = c.body.as<PARTS>().classParts;
      if (parts.empty() || parts.head().as<PUBLIC>().contents.empty()) return std::make_pair(c, depth);
      c = parts.head()
              .as<PUBLIC>()
              .contents.head()
              .as<ELEMENTITEM>()
              .element.as<ELEMENT>()
              .specification.as<CLASSDEF>()
              .class_;
      ++depth;
    }
  };
  struct Case {
    int depth;
    bool printedAgain;
  } cases[] = {{256, true}, {257, false}, {20000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const std::string text = nested(c.depth);
    auto plain = Parser::parsestring(text);
    SettingsZo::setBoolValue("Reparse", true);
    auto reparsed = Parser::parsestring(text);
    SettingsZo::setBoolValue("Reparse", false);
    ASSERT_TRUE(plain && reparsed);
    auto [inner, depth] = innermost(*reparsed);
    EXPECT_EQ(depth, c.depth);
    EXPECT_EQ(inner.name, "P" + std::to_string(c.depth - 1));
    // The original text has a blank line after each opening line; the
    // printed one has none.
    const int originalLine = innermost(*plain).first.info.lineNumberStart;
    EXPECT_EQ(originalLine, 2 * c.depth - 1);
    EXPECT_EQ(inner.info.lineNumberStart == originalLine, !c.printedAgain);
  }
}
