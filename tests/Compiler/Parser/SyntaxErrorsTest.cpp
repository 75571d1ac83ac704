#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Back/ErrorExt.h"
#include "Back/ErrorUtil.h"
#include "Parser/Parser.h"
#include "Parser/ParserError.h"

namespace {

enum class Entry { Exp, Stmt, Element, Equation, Modification, Path };

// The report of a fragment's syntax error: "line:column|previous|token|explanation".
std::string pointOf(Entry entry, const std::string& text) {
  try {
    switch (entry) {
      case Entry::Exp: Parser::parse_exp_string(text); break;
      case Entry::Stmt: Parser::parse_stmt({std::nullopt, text}); break;
      case Entry::Element: Parser::parse_element_string(text); break;
      case Entry::Equation: Parser::parse_equation_string(text); break;
      case Entry::Modification: Parser::parse_modification_string(text); break;
      case Entry::Path: Parser::parse_path_string(text); break;
    }
  } catch (const ParserError::Point& p) {
    return std::to_string(p.e.region.first.line) + ":" + std::to_string(p.e.region.first.column) + "|" +
           p.previous.value_or("-") + "|" + p.token + "|" + p.e.message;
  }
  return "parsed";
}

// The queued messages as "id [l:c-l:c] text", one a line; the queue is emptied.
std::string queued() {
  std::string r;
  for (const auto& m : ErrorUtil::getMessages()) {
    const Absyn::info& i = m.info;
    r += std::to_string(m.msg.id) + " [" + std::to_string(i.lineNumberStart) + ":" +
         std::to_string(i.columnNumberStart) + "-" + std::to_string(i.lineNumberEnd) + ":" +
         std::to_string(i.columnNumberEnd) + (i.fileInfo && i.fileInfo->isReadOnly ? ":readonly] " : "] ") +
         ErrorTypes::contentText(m.msg.text) + "\x1f";
  }
  ErrorExt::clearMessages();
  // The queue indents continuation lines and ends every text with a line break.
  for (std::size_t i; (i = r.find("\n\t")) != std::string::npos;) r.erase(i + 1, 1);
  for (std::size_t i; (i = r.find("\n\x1f")) != std::string::npos;) r.erase(i, 1);
  return r;
}

// Parses a program text and returns the queued messages.
std::string programMessages(const std::string& text) {
  ErrorExt::clearMessages();
  Parser::parsestring(text);
  return queued();
}

}  // namespace

TEST(SyntaxErrors, ExplanationsByParserState) {
  struct Case {
    Entry entry;
    std::string text, report;
  } cases[] = {
      {Entry::Path, "a b", "1:3|a|b|A valid identifer is expected.\n"},
      {Entry::Path, "", "1:1|-||A valid identifer is expected."},
      {Entry::Exp, "", "1:1|-||An expression is expected.\n"},
      {Entry::Exp, ")", "1:1|-|)|An expression is expected.\n"},
      {Entry::Stmt, "1", "1:1|-|1|A statement is expected.\n"},
      {Entry::Element, ")", "1:1|-|)|A single element declaration terminated by a semicolon is expected.\n"},
      {Entry::Element, "Real x; Real y;",
       "1:9|;|Real|A single element declaration terminated by a semicolon is expected.\n"},
      {Entry::Equation, "x = 1;;", "1:7|;|;|A single equation terminated by a semicolon is expected.\n"},
      {Entry::Modification, "(start = 1);", "1:12|)|;|A single modification is expected.\n"},
      {Entry::Element, "a b",
       "1:4|b||Up to this point, an element is being recognized. At this point, if the element is complete, then a "
       "semicolon is expected to terminate it.\n"},
      {Entry::Element, "a (",
       "1:3|a|(|Up to this point, a component clause is being recognized. At this point, if the type specifier is "
       "complete, one of the following is expected:\n      array subscripts between square brackets;\n      or a "
       "component declaration.\n"},
      {Entry::Element, "import a.b.{c,",
       "1:15|,||Up to this point, a list of identifiers is being recognized. At this point, another identifier is "
       "expected.\n"},
      {Entry::Equation, "x = ;",
       "1:5|=|;|Up to this point, the left-hand side of an equation has been recognized. At this point, the "
       "right-hand side expression is expected.\n"},
      {Entry::Element, "function f = $overload(", "1:24|(||<YOUR SYNTAX ERROR MESSAGE HERE>\n"},
      {Entry::Element, "function f = $overload(a, )", "1:27|,|)|<YOUR SYNTAX ERROR MESSAGE HERE>\n"},
      {Entry::Exp, "x * -1",
       "1:5|*|-|Up to this point, a multiplicative expression is being recognized. At this point, an arithmethic "
       "expression is expected.\n"},
      {Entry::Exp, "a < b < c",
       "1:7|b|<|Up to this point, an expression has been recognised. At this point, if the expression is complete, "
       "than the end of the input is pected.\n"},
      {Entry::Element, "final 1",
       "1:7|final|1|Up to this point, one or more prefixes of an element (a class definition or a component "
       "declaration) have been being recognized. At this point, the type specifier of the element is expected.\n"},
      // A state without its own explanation names what may follow.
      {Entry::Equation, "f(x) y;",
       "1:6|)|y|Syntax error. At this point, one of the following is expected: \"and\", \"annotation\", \"or\", "
       "\"<\", \"<=\", \">\", \">=\", \"==\", \"<>\", \"+\", \"-\", \"*\", \"/\", \"^\", \".+\", \".-\", "
       "\"./\", \".*\", \".^\", \";\", \":\", \"=\", a string.\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(pointOf(c.entry, c.text), c.report) << c.text;
}

TEST(SyntaxErrors, ProgramErrorsAreQueuedWithTheirLocation) {
  std::string path = ::testing::TempDir() + "bad.mo";
  {
    std::ofstream f(path);
    f << ")";
  }
  ErrorExt::clearMessages();
  EXPECT_FALSE(Parser::parse("", path));
  EXPECT_EQ(queued(),
            "15083 [1:1-1:1:readonly] File \"" + path +
                "\", line 1, column 1, at token ')':\nSyntax error: A Modelica file should start with a class "
                "definition, e.g. with the keyword \"package\" followed by the name of the package.\x1f");
  std::remove(path.c_str());
  // A file that cannot be read gives nothing and queues nothing.
  EXPECT_FALSE(Parser::parse("", path));
  EXPECT_EQ(queued(), "");
}

TEST(SyntaxErrors, ChecksOfTheGrammarActions) {
  struct Case {
    std::string text, messages;
  } cases[] = {
      {"model M end N;",
       "15083 [1:7-1:13:readonly] Syntax error from location {line=1;column=7} to {line=1;column=13}: Opening and "
       "closing identifiers do not match (M vs. N)\x1f"},
      {"partial encapsulated model M end M;",
       "15083 [1:1-1:28:readonly] File \"<interactive>\", line 1, column 1, (following 'partial') at token "
       "'encapsulated':\nSyntax error: Class definition prefixes are not in the correct order: [ encapsulated ] must "
       "go before [ partial ]\x1f"},
      {"model M parameter input flow Real x; end M;",
       "15083 [1:9-1:30:readonly] File \"<interactive>\", line 1, column 9, (following 'input') at token "
       "'flow':\nSyntax error: Component declaration prefixes are not in the correct order: [ flow | stream ] must go "
       "before [ input | output ]\x1f"},
      {"model M outer inner Real x; end M;",
       "15083 [1:9-1:21:readonly] File \"<interactive>\", line 1, column 9, (following 'outer') at token "
       "'inner':\nSyntax error: Element declaration prefixes are not in the correct order: [ inner ] must go before [ "
       "outer ]\x1f"},
      {"model M final inner final Real x; end M;",
       "15083 [1:9-1:27:readonly] File \"<interactive>\", line 1, column 9, (following 'inner') at token "
       "'final':\nSyntax error: Element declaration prefixes are not in the correct order: [ final ] must go before [ "
       "inner ]\x1f"},
      {"model M flow stream Real x; end M;",
       "15083 [1:9-1:21:readonly] File \"<interactive>\", line 1, column 9, (following 'flow') at token "
       "'stream':\nSyntax error: Multiple component declaration prefixes from the same group are not allowed: [ flow "
       "| stream ]\x1f"},
      {"model M Real x constrainedby Real; end M;",
       "15083 [1:16-1:34:readonly] File \"<interactive>\", line 1, column 16, at token 'constrainedby':\nSyntax "
       "error: The constraining class part is not allowed without the element declaration prefix [ replaceable ].\x1f"},
      {"model M A a(redeclare encapsulated model M = N); end M;",
       "15083 [1:23-1:42:readonly] File \"<interactive>\", line 1, column 23, at token 'encapsulated':\nSyntax "
       "error: A class modification cannot be encapsulated.\x1f"},
      {"model M defineunit u(a.b = 1); end M;",
       "15083 [1:9-1:32:readonly] Syntax error from location {line=1;column=9} to {line=1;column=32}: The arguments "
       "of a unit definition must have the form name = expression\x1f"},
      {"model M String s = 'a\nb'; end M;",
       "15083 [1:20-1:23:readonly] Syntax error from location {line=1;column=20} to {line=1;column=23}: Newline in "
       "quote\x1f"},
      {"model M String s = \"abc; end M;",
       "15083 [1:20-1:32:readonly] Syntax error from location {line=1;column=20} to {line=1;column=32}: Open "
       "string\x1f"},
      {"x\xE2\x82",
       "15083 [1:2-1:4:readonly] Syntax error from location {line=1;column=2} to {line=1;column=4}: Invalid "
       "character\x1f"},
  };
  for (const auto& c : cases) EXPECT_EQ(programMessages(c.text), c.messages) << c.text;
}

TEST(SyntaxErrors, ShortClassPrefixWarningsKeepTheValue) {
  ErrorExt::clearMessages();
  auto p = Parser::parsestring("connector Pin = flow Real;\ntype K = parameter input Real;\ntype L = input Real;");
  ASSERT_TRUE(p);
  const Absyn::DERIVED& d = p->classes.head().body.as<Absyn::DERIVED>();
  EXPECT_TRUE(d.attributes.flowPrefix);
  EXPECT_EQ(queued(),
            "15160 [1:17-1:22:readonly] File \"<interactive>\", line 1, column 17, at token 'flow':\nAs of Modelica "
            "version 3.4, the type prefix [ flow ] is not allowed in a short class definition.\x1f"
            "15160 [2:10-2:26:readonly] File \"<interactive>\", line 2, column 10, at token 'parameter':\nAs of "
            "Modelica version 3.4, variability type prefixes (that is, [ discrete | parameter | constant ]), are not "
            "allowed in a short class definition.\x1f");
}
