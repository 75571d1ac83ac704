// The parse entries give the same outcome whether the hand-written parser
// runs first or the generated parser runs alone: hand-written inputs that
// reach every construct of the grammar, broken inputs, cut-off texts, and
// deep or long texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Back/ErrorExt.h"
#include "Back/SettingsZo.h"
#include "DirectParserHarness.h"
#include "Front/Absyn.h"
#include "Front/Dump.h"
#include "Parser/ModelicaParserGen.h"
#include "Parser/Parser.h"
#include "Script/GlobalScript.h"
#include "Util/LargeStack.h"

using dptest::Entry;

namespace {

std::string readFixture(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::filesystem::path> programFixtures() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(std::string(QOR_TEST_DATA_DIR) + "/parser-diff"))
    if (e.path().extension() == ".mo") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string withCrLf(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

struct Case {
  Entry entry;
  std::string text;
};

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int k = 0; k < n; ++k) r += s;
  return r;
}

}  // namespace

// The comparison sees every source position, every restored comment and
// every queued message: texts that differ only there give different outcomes.
TEST(DirectParser, OutcomesShowPositionsCommentsAndMessages) {
  using dptest::outcome;
  dptest::DirectParserOn on;
  EXPECT_NE(outcome(Entry::Program, "model M end M;"), outcome(Entry::Program, "model M  end M;"));
  EXPECT_NE(outcome(Entry::Program, "model M Real x; end M;"), outcome(Entry::Program, "model M Real  x; end M;"));
  EXPECT_NE(outcome(Entry::Program, "model M // a\nend M;"), outcome(Entry::Program, "model M // b\nend M;"));
  EXPECT_NE(outcome(Entry::Program, "model M end M;"), outcome(Entry::ProgramInFile, "model M end M;"));
  EXPECT_NE(outcome(Entry::Stmt, "x := 1; y := 2;"), outcome(Entry::Stmt, "x := 1;  y := 2;"));
  EXPECT_NE(outcome(Entry::Exp, "a+"), outcome(Entry::Exp, "a +"));
  std::string warned = outcome(Entry::Program, "connector Pin = flow Real;");
  EXPECT_NE(warned.find("As of Modelica version 3.4"), std::string::npos) << warned;
  EXPECT_NE(warned, outcome(Entry::Program, "connector Pin =  flow Real;"));
  std::string failed = outcome(Entry::Element, "Real x");
  EXPECT_EQ(failed.rfind("throws Point", 0), 0u) << failed;
}

TEST(DirectParser, ProgramFixturesParseTheSame) {
  auto files = programFixtures();
  ASSERT_GE(files.size(), 5u);
  for (const auto& f : files) {
    std::string text = readFixture(f);
    const std::pair<Entry, std::string> runs[] = {{Entry::Program, text},
                                                  {Entry::Program, withCrLf(text)},
                                                  {Entry::ProgramInFile, withCrLf(text)},
                                                  {Entry::Builtin, text}};
    for (const auto& [e, t] : runs) {
      SCOPED_TRACE(f.filename().string() + " via " + dptest::entryName(e));
      std::string generated;
      EXPECT_EQ(dptest::difference(e, t, &generated), "");
      // The built-in keywords lack the newer ones ("der", "pure", "operator", ...).
      if (e != Entry::Builtin) {
        EXPECT_EQ(generated.rfind("ok SOME(", 0), 0u) << generated.substr(0, 2000);
      }
    }
  }
}

// The fixtures printed back as source: the printer's own layout.
TEST(DirectParser, PrintedProgramsParseTheSame) {
  dptest::DirectParserOn on;
  for (const auto& f : programFixtures()) {
    SCOPED_TRACE(f.filename().string());
    ModelicaParserGen::setDirectParser(false);
    auto p = Parser::parsestring(readFixture(f));
    ASSERT_TRUE(p);
    std::string printed = Dump::unparseStr(*p);
    std::string generated;
    EXPECT_EQ(dptest::difference(Entry::Program, printed, &generated), "") << printed;
    EXPECT_EQ(generated.rfind("ok SOME(", 0), 0u) << printed << "\n" << generated;
  }
  // With "Reparse" every program is printed and read again on the way in.
  struct ReparseOff {
    ~ReparseOff() { SettingsZo::setBoolValue("Reparse", false); }
  } off;
  SettingsZo::setBoolValue("Reparse", true);
  for (const auto& f : programFixtures()) {
    SCOPED_TRACE(f.filename().string() + " with Reparse");
    EXPECT_EQ(dptest::difference(Entry::Program, readFixture(f)), "");
  }
}

TEST(DirectParser, FragmentsParseTheSame) {
  const Case cases[] = {
      // expressions
      {Entry::Exp, "a-b+c"},
      {Entry::Exp, "-a * b + c"},
      {Entry::Exp, ".-a .+ b"},
      {Entry::Exp, "-x^2"},
      {Entry::Exp, "x * (-1)"},
      {Entry::Exp, "a / b * c ./ d .* e"},
      {Entry::Exp, "a and b or c and d"},
      {Entry::Exp, "not a and b"},
      {Entry::Exp, "a <> b"},
      {Entry::Exp, "a == b"},
      {Entry::Exp, "1:2:10"},
      {Entry::Exp, "1 : 10"},
      {Entry::Exp, "if a then b elseif c then d else e"},
      {Entry::Exp, "(a)"},
      {Entry::Exp, "()"},
      {Entry::Exp, "(a, )"},
      {Entry::Exp, "(, a, , b)"},
      {Entry::Exp, "[1, 2; 3]"},
      {Entry::Exp, "[1, 2; 3, 4]"},
      {Entry::Exp, "{x}"},
      {Entry::Exp, "{{1, 2}, {3}}"},
      {Entry::Exp, "{i for i in 1:3}"},
      {Entry::Exp, "{i * j for i in 1:3, j in 1:2}"},
      {Entry::Exp, "f(x for x in 1:3)"},
      {Entry::Exp, "f(x for x)"},
      {Entry::Exp, "f(1, b = 2)"},
      {Entry::Exp, "f(a = 1, b = 2)"},
      {Entry::Exp, "f(function g(a = 1))"},
      {Entry::Exp, "f(function g(), 1)"},
      {Entry::Exp, "der(x) + initial() + pure(y)"},
      {Entry::Exp, "$Code(x + 1)"},
      {Entry::Exp, "$CodeEquation(\"x = 1;\")"},
      {Entry::Exp, "$CodeElement(\"Real x;\")"},
      {Entry::Exp, "$CodeModification(\"(k = 1)\")"},
      {Entry::Exp, "$CodeExpression(\"x\")"},
      {Entry::Exp, "$Code(a, b)"},
      {Entry::Exp, "a[end, :].b"},
      {Entry::Exp, ".x"},
      {Entry::Exp, ".a.b[1].c"},
      {Entry::Exp, "9223372036854775807"},
      {Entry::Exp, "007 + 1e30 + \"s\\\"\""},
      {Entry::Exp, "true ^ 2"},
      {Entry::Exp, "false or true"},
      {Entry::Exp, "end"},
      {Entry::Exp, "1.5e-3 .^ 2"},
      {Entry::Exp, "  x  // trailing\n"},
      {Entry::Exp, "/* lead */ x /* mid */ + /* x */ y"},
      {Entry::Exp, "'a b' + 'c\\'d'"},
      {Entry::Exp, "\"multi\nline\" + \"\""},
      {Entry::Exp, "x\n+\r\ny"},
      {Entry::Exp, "__Vantrel_unknown + 2 ^ __Vantrel_unknown"},
      {Entry::Exp, "1e400 + 0.0e-0 + 1.7976931348623157e308"},
      {Entry::Exp, "initial() and not initial()"},
      // programs without classes, and sections that start like an initial() call
      {Entry::Program, ""},
      {Entry::Program, "  // only a comment\n"},
      {Entry::Program, "within;"},
      {Entry::Program, "within P.Q; // c"},
      {Entry::Program, "\xEF\xBB\xBFmodel M end M;"},
      {Entry::Program,
       "model M equation initial() = x; when initial() then reinit(x, 1); end when; initial equation "
       "x = 1; initial algorithm x := initial(); end M;"},
      // comments between a token and the one a parser may look ahead to
      {Entry::Program,
       "model M /* 0 */ import A /* 1 */ = B; Real x = f(a /* 2 */ = 1, 3, b // 3\n = 2, c\n/* 4 */\n"
       "= 3); Real y = g(c /* 5 */ , d); external \"C\" f /* 6 */ (x) /* 7 */; end M; /* 8 */"},
      {Entry::Program,
       "function f external y /* 1 */ = /* 2 */ g /* 3 */ ( /* 4 */ x /* 5 */ ) /* 6 */ "
       "annotation /* 7 */ (L = 1) /* 8 */ ; end f;"},
      // statements of the command language
      {Entry::Stmt, "x := 1; f(x); y := 2;"},
      {Entry::Stmt, "x := 1"},
      {Entry::Stmt, "f(x) \"c\" annotation(a = 1);"},
      {Entry::Stmt, "if a then x := 1; elseif b then x := 2; else x := 3; end if;"},
      {Entry::Stmt, "for i in 1:3, j loop x := i; end for"},
      {Entry::Stmt, "while x > 0 loop x := x - 1; break; end while;"},
      {Entry::Stmt, "when a then x := 1; elsewhen b then x := 2; end when;"},
      {Entry::Stmt, "x := 1 \"c\"; y := 2 annotation(k = 1)"},
      {Entry::Stmt, "x := 1 \"c\" annotation(k = 1)"},
      {Entry::Stmt, "a.b[1] := {1, 2};"},
      // elements
      {Entry::Element, "defineunit m(scale = 1000);"},
      {Entry::Element, "defineunit m;"},
      {Entry::Element, "import A.B.C;"},
      {Entry::Element, "import A.B.*;"},
      {Entry::Element, "import A.B. *;"},
      {Entry::Element, "import A.{c, d};"},
      {Entry::Element, "import .A.B;"},
      {Entry::Element, "import D = A.B;"},
      {Entry::Element, "import D = A.B \"c\" annotation(x = 1);"},
      {Entry::Element, "extends A.B(k = 1) annotation(x = 2);"},
      {Entry::Element, "replaceable Real x \"a\", y \"b\" constrainedby Real;"},
      {Entry::Element, "redeclare final inner outer replaceable Real x[2](each start = 1) = {1, 2} if c \"d\";"},
      {Entry::Element, "flow parameter input Real x;"},
      {Entry::Element, "model M Real x; equation x = 1; end M;"},
      {Entry::Element, "replaceable model M = N constrainedby N(k = 1) \"c\" annotation(a = 1);"},
      {Entry::Element, "type E = enumeration(a, b \"bee\");"},
      {Entry::Element, "connector Pin = flow Real;"},
      {Entry::Element, "type K = parameter input Real;"},
      {Entry::Element, "encapsulated partial package P end P;"},
      {Entry::Element, "function f = der(g, x);"},
      {Entry::Element, "function f = $overload(g, h);"},
      {Entry::Element, "model extends M(k = 1) end M;"},
      // equations
      {Entry::Equation, "x = 1 \"a\" + \"b\" annotation(k = 2);"},
      {Entry::Equation, "connect(a.p, b[1].n);"},
      {Entry::Equation, "f(x);"},
      {Entry::Equation, "if a then x = 1; elseif b then x = 2; else x = 3; end if;"},
      {Entry::Equation, "for i in 1:3 loop x[i] = i; end for;"},
      {Entry::Equation, "when a then x = 1; elsewhen b then reinit(x, 2); end when;"},
      {Entry::Equation, "(a, b) = f(x);"},
      {Entry::Equation, "  x = 1;  // after\n"},
      // modifications
      {Entry::Modification, "(each final k = 1 \"c\", redeclare replaceable Real x constrainedby Real) = 3"},
      {Entry::Modification, "= 1"},
      {Entry::Modification, ":= 1"},
      {Entry::Modification, "()"},
      {Entry::Modification, "(a.b(c = 1) = 2, d)"},
      {Entry::Modification, "(redeclare model M = N, replaceable package P = Q constrainedby Q)"},
      {Entry::Modification, "(redeclare each final Real x = 1 \"c\" annotation(a = 1))"},
      {Entry::Modification, "(redeclare type T = enumeration(a, b))"},
      // paths
      {Entry::Path, "A"},
      {Entry::Path, "A.B.C"},
      {Entry::Path, ".A.B"},
      {Entry::Path, "'q x'.B"},
      {Entry::Path, " A . B "},
      // scripts: one expression, or else statements
      {Entry::Script, "1+2"},
      {Entry::Script, "f(x);"},
      {Entry::Script, "x := 1; y := 2"},
      {Entry::Script, "x := 1; f(y); if a then z := 1; end if;"},
      {Entry::Script, "loadModel(Modelica, {\"3.2\"}); simulate(M, stopTime = 1)"},
      {Entry::Script, ""},
      {Entry::ScriptFile, "x := 1; f(x); if a then y := 2; end if; while false loop end while;"},
      {Entry::ScriptFile, ""},
      // the built-in environment's keywords
      {Entry::Builtin, "function der input Real x; output Real y; external \"builtin\"; end der;"},
      {Entry::Builtin, "type stream = Real; type pure = Integer; record operator Real impure; end operator;"},
      {Entry::Builtin, "function f input Real x = initial(); end f;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(dptest::entryName(c.entry)) + ": " + c.text);
    std::string generated;
    EXPECT_EQ(dptest::difference(c.entry, c.text, &generated), "");
    EXPECT_EQ(generated.rfind("ok ", 0), 0u) << generated;
  }
}

TEST(DirectParser, BrokenInputsFailTheSame) {
  const Case cases[] = {
      // lexical errors
      {Entry::Program, "model M String s = \"abc; end M;"},
      {Entry::Program, "model M /* open comment end M;"},
      {Entry::Program, "model M String s = 'a\nb'; end M;"},
      {Entry::Program, "x\xE2\x82"},
      {Entry::Program, "model M Real x = 1 # 2; end M;"},
      {Entry::Program, "model M Real x = 1 ` 2; end M;"},
      {Entry::Program, "model M Real x = \xff; end M;"},
      {Entry::Exp, "\"unterminated"},
      {Entry::Exp, "1 /* unterminated"},
      {Entry::Exp, "a ? b"},
      {Entry::Stmt, "x := 'open"},
      // syntax errors of programs
      {Entry::Program, ")"},
      {Entry::Program, "model M Real x end M;"},
      {Entry::Program, "model M Real x; end M"},
      {Entry::Program, "model M Real x;"},
      {Entry::Program, "model M Real x; end N;"},
      {Entry::Program, "model M model N end M; end N;"},
      {Entry::Program, "model M equation if a then x = 1; end for; end M;"},
      {Entry::Program, "model M equation x = 1 end M;"},
      {Entry::Program, "model M equation x := 1; end M;"},
      {Entry::Program, "model M algorithm x = 1; end M;"},
      {Entry::Program, "model M Real x = a^b^c; end M;"},
      {Entry::Program, "model M Real x = x * -1; end M;"},
      {Entry::Program, "model M Real x = 9223372036854775808; end M;"},
      {Entry::Program, "model M Real x = 2 ^ 9223372036854775808; end M;"},
      {Entry::Program, "partial encapsulated model M end M;"},
      {Entry::Program, "partial partial model M end M;"},
      {Entry::Program, "model M parameter input flow Real x; end M;"},
      {Entry::Program, "model M parameter constant Real x; end M;"},
      {Entry::Program, "model M input output Real x; end M;"},
      {Entry::Program, "model M outer inner Real x; end M;"},
      {Entry::Program, "model M final inner final Real x; end M;"},
      {Entry::Program, "model M replaceable redeclare Real x; end M;"},
      {Entry::Program, "model M flow stream Real x; end M;"},
      {Entry::Program, "model M Real x constrainedby Real; end M;"},
      {Entry::Program, "model M A a(redeclare encapsulated model M = N); end M;"},
      {Entry::Program, "model M A a(redeclare partial encapsulated model M = N); end M;"},
      {Entry::Program, "model M defineunit u(a.b = 1); end M;"},
      {Entry::Program, "model M defineunit u(1); end M;"},
      {Entry::Program, "model M defineunit u(a(b = 1)); end M;"},
      {Entry::Program, "model M Real x; end M; junk"},
      {Entry::Program, "within A.B model M end M;"},
      {Entry::Program, "within A; within B; model M end M;"},
      {Entry::Program, "model M external \"C\" f(x) end M;"},
      {Entry::Program, "model M import A.*.B; end M;"},
      {Entry::Program, "model M import A.{}; end M;"},
      {Entry::Program, "type E = enumeration(a b);"},
      {Entry::Program, "function f = der(g);"},
      {Entry::Program, "function f = $overload();"},
      {Entry::Program, "model M Real x(start = ); end M;"},
      {Entry::Program, "model M equation connect(a, b, c); end M;"},
      {Entry::Program, "model M algorithm (a, b) := 3; end M;"},
      {Entry::Program, "model M algorithm for loop end for; end M;"},
      {Entry::Program, "model M algorithm when a then elseif b then end when; end M;"},
      {Entry::Program, "model M equation when a then x = 1; end if; end M;"},
      {Entry::Program, "model M equation for i in 1:3 loop end while; end M;"},
      // a warning that is queued before the text turns out to be broken
      {Entry::Program, "connector Pin = flow Real; model M end N;"},
      {Entry::Program, "type K = parameter Real; type L = discrete Real; model M Real x end M;"},
      {Entry::Program, "package P type K = constant Real; model M equation x = ; end M; end P;"},
      // fragments
      {Entry::Exp, ""},
      {Entry::Exp, ")"},
      {Entry::Exp, "a + -b"},
      {Entry::Exp, "2*-3"},
      {Entry::Exp, "--a"},
      {Entry::Exp, "not not a"},
      {Entry::Exp, "a<b<c"},
      {Entry::Exp, "1 + if c then 1 else 2"},
      {Entry::Exp, "x^-1"},
      {Entry::Exp, "1:2:3:4"},
      {Entry::Exp, "{}"},
      {Entry::Exp, "f(b = 2, 1)"},
      {Entry::Exp, "f(x for i in 1:3, 4)"},
      {Entry::Exp, "f(,)"},
      {Entry::Exp, "2^3^4"},
      {Entry::Exp, "a^b.^c"},
      {Entry::Exp, "9223372036854775808"},
      {Entry::Exp, "-9223372036854775808"},
      {Entry::Exp, "2^9223372036854775808"},
      {Entry::Exp, "if a then b"},
      {Entry::Exp, "if a then b elseif c then d"},
      {Entry::Exp, "[1, 2; ]"},
      {Entry::Exp, "a b"},
      {Entry::Exp, "a."},
      {Entry::Exp, "a[]"},
      {Entry::Exp, "f(function g(1))"},
      {Entry::Stmt, "1"},
      {Entry::Stmt, "(a, b) := f(x)"},
      {Entry::Stmt, "x := ;"},
      {Entry::Stmt, "x := 1;;"},
      {Entry::Stmt, "break;"},
      {Entry::Element, ")"},
      {Entry::Element, "Real x; Real y;"},
      {Entry::Element, "Real x"},
      {Entry::Element, "a b"},
      {Entry::Element, "a ("},
      {Entry::Element, "import a.b.{c,"},
      {Entry::Element, "function f = $overload("},
      {Entry::Element, "function f = $overload(a, )"},
      {Entry::Element, "final 1"},
      {Entry::Element, "parameter input flow Real x;"},
      {Entry::Exp, "f(x)[1]"},
      {Entry::Element, "connector Pin = flow Real"},
      {Entry::Element, "replaceable Real x constrainedby;"},
      {Entry::Equation, "x = 1;;"},
      {Entry::Equation, "x = ;"},
      {Entry::Equation, "f(x) y;"},
      {Entry::Equation, "x = 1"},
      {Entry::Equation, "x := 1;"},
      {Entry::Modification, "(start = 1);"},
      {Entry::Modification, "(redeclare encapsulated model M = N)"},
      {Entry::Modification, "(a = )"},
      {Entry::Modification, ""},
      {Entry::Path, "a b"},
      {Entry::Path, ""},
      {Entry::Path, "A."},
      {Entry::Path, "A.B[1]"},
      {Entry::Script, "1 +"},
      {Entry::Script, "x := "},
      {Entry::Script, "(a, b) := f(x)"},
      {Entry::ScriptFile, "x := ;"},
      {Entry::ScriptFile, "x := 1; y"},
      {Entry::Builtin, "pure function f end f;"},
      {Entry::Builtin, "operator record R end R;"},
      {Entry::Builtin, "model M Real x; equation der(x) = 1; end N;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(dptest::entryName(c.entry)) + ": " + c.text);
    std::string generated;
    EXPECT_EQ(dptest::difference(c.entry, c.text, &generated), "");
    if (c.entry == Entry::Program || c.entry == Entry::Builtin || c.entry == Entry::ScriptFile)
      EXPECT_NE(generated.find("\n  totalMessage("), std::string::npos) << generated;
    else if (c.entry == Entry::Script)
      EXPECT_EQ(generated.rfind("ok NONE", 0), 0u) << generated;
    else
      EXPECT_EQ(generated.rfind("throws ", 0), 0u) << generated;
  }
}

// A valid text cut off at every token boundary and inside every token but
// the identifiers: through the program entry and the fragment entries.
TEST(DirectParser, CutOffTextsFailTheSame) {
  const Case whole[] = {
      {Entry::Program,
       "within P;\n"
       "model M \"doc\" // c\n"
       "  extends B(k = 1);\n"
       "  replaceable parameter Real x[2](each start = 1) = {1, 2} if c \"d\" constrainedby Real;\n"
       "  type T = enumeration(a, b);\n"
       "equation\n"
       "  if x > 1 then y = 2; elseif b then else connect(a, b); end if;\n"
       "algorithm\n"
       "  for i in 1:3 loop (a, , b) := f(x, k = 2); end for;\n"
       "  /* b */ when a then break; end when;\n"
       "  annotation(x = 1);\n"
       "end M;\n"},
      {Entry::Program, "function f input Real x; external \"C\" y = g(x) annotation(L = 1); end f;"},
      {Entry::Exp, "if a then -b .^ 2 elseif c then f(x for x in 1:3) else {[1, 2; 3, 4]} .* .A.b[end]"},
      {Entry::Stmt, "x := 1 \"c\"; f(y) annotation(a = 1); while true loop x := 2.5e3; end while;"},
      {Entry::Element, "redeclare final replaceable model M = N(k = 1) \"c\" constrainedby N;"},
      {Entry::Modification, "(each final k = 1 \"c\", redeclare replaceable Real x = 2) = 3"},
  };
  for (const Case& c : whole) {
    for (std::size_t n = 0; n <= c.text.size(); ++n) {
      auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
      if (n > 0 && n < c.text.size() && word(c.text[n - 1]) && word(c.text[n])) continue;
      if (n > 0 && n < c.text.size() && c.text[n - 1] == ' ' && c.text[n] == ' ') continue;
      std::string cut = c.text.substr(0, n);
      SCOPED_TRACE(std::string(dptest::entryName(c.entry)) + ": " + cut);
      ASSERT_EQ(dptest::difference(c.entry, cut), "");
    }
  }
}

// Deep nesting and long runs, on the large stack the kernel parses on.
TEST(DirectParser, DeepAndLongTextsParseTheSame) {
  const Case cases[] = {
      {Entry::Exp, repeat("(", 300) + "x" + repeat(")", 300)},
      {Entry::Exp, repeat("{", 300) + "1" + repeat("}", 300)},
      {Entry::Exp, repeat("f(", 300) + "1" + repeat(")", 300)},
      {Entry::Exp, repeat("if a then b else ", 300) + "c"},
      {Entry::Exp, repeat("-(", 300) + "1" + repeat(")", 300)},
      {Entry::Exp, "x" + repeat(" + x * y", 1000)},
      {Entry::Exp, "a" + repeat(".b[1]", 1000)},
      {Entry::Exp, "\"" + std::string(20000, 'a') + "\""},
      {Entry::Exp, std::string(5000, 'x')},
      {Entry::Exp, "{" + repeat("1, ", 1500) + "1}"},
      {Entry::Exp, repeat("(", 300) + "x" + repeat(")", 299)},
      {Entry::Program, "model M\n" + repeat("  Real x; // c\n", 500) + "end M;"},
      {Entry::Program,
       "model M equation " + repeat("if a then ", 200) + "x = 1;" + repeat(" end if;", 200) + " end M;"},
      {Entry::Program, repeat("package P ", 200) + repeat("end P; ", 200)},
      {Entry::Program, "model M Real x" + repeat("(a", 500) + repeat(")", 500) + "; end M;"},
      {Entry::Program, "model M algorithm " + repeat("x := 1; ", 1000) + "end M;"},
      // long runs of each kind of list
      {Entry::Exp, "f(" + repeat("a = 1, ", 300) + "a = 1)"},
      {Entry::Exp, "[" + repeat("1; ", 300) + "1]"},
      {Entry::Exp, "(" + repeat("1, ", 300) + "1)"},
      {Entry::Exp, "x" + repeat(" or x and y", 300)},
      {Entry::Exp, "if a then b " + repeat("elseif a then b ", 300) + "else c"},
      {Entry::Exp, "a[" + repeat("1, ", 300) + "1]"},
      {Entry::Exp, "{x for " + repeat("i in 1, ", 300) + "j in 1}"},
      {Entry::Program, "model M Real x \"a\"" + repeat(" + \"b\"", 300) + "; end M;"},
      {Entry::Program, "model M Real x(" + repeat("a = 1, ", 300) + "b = 1); end M;"},
      {Entry::Program, "model M Real " + repeat("x, ", 300) + "y; end M;"},
      {Entry::Program, "within a" + repeat(".b", 300) + "; model M import a" + repeat(".b", 300) + "; end M;"},
      {Entry::Program, "model M import a.{" + repeat("b, ", 300) + "c}; end M;"},
      {Entry::Program, "function f = der(g, " + repeat("x, ", 300) + "y);"},
      {Entry::Program, "function f = $overload(" + repeat("x, ", 300) + "y);"},
      {Entry::Program, "type E = enumeration(" + repeat("x, ", 300) + "y);"},
      {Entry::Program,
       "model M equation when a then x = 1; " + repeat("elsewhen a then x = 1; ", 300) + "end when; end M;"},
      {Entry::Program,
       "model M algorithm if a then x := 1; " + repeat("elseif a then x := 1; ", 300) + "end if; end M;"},
      {Entry::Program, repeat("model M end M; ", 300)},
      {Entry::Program, "model M " + repeat("annotation(x = 1); public Real x; ", 300) + "end M;"},
  };
  LargeStack::run([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(dptest::entryName(c.entry)) + ": " + c.text.substr(0, 60));
      EXPECT_EQ(dptest::difference(c.entry, c.text), "");
    }
  });
}

// Each nesting construct, shallow and deep enough that a parser recursing on
// the thread's stack may hand the text on.
TEST(DirectParser, DeepNestingOfEachConstructParsesTheSame) {
  struct Nesting {
    Entry entry;
    std::string before, open, inner, close, after;
  } nestings[] = {
      {Entry::Exp, "", "(", "x", ")", ""},
      {Entry::Exp, "", "{", "1", "}", ""},
      {Entry::Exp, "", "f(", "1", ")", ""},
      {Entry::Exp, "", "a[", "1", "]", ""},
      {Entry::Exp, "", "f(k = ", "1", ")", ""},
      {Entry::Exp, "f(", "function g(a = ", "function h()", ")", ")"},
      {Entry::Exp, "", "if a then ", "b", " else c", ""},
      {Entry::Exp, "", "{x for x in ", "y", "}", ""},
      {Entry::Modification, "", "(a", "", ")", ""},
      {Entry::Modification, "", "(redeclare Real x", "", ")", ""},
      {Entry::Program, "", "model M ", "", " end M;", ""},
      {Entry::Program, "model M equation ", "if a then ", "x = 1;", " end if;", " end M;"},
      {Entry::Program, "model M algorithm ", "while a loop ", "x := 1;", " end while;", " end M;"},
      {Entry::Stmt, "", "if a then ", "x := 1;", " end if;", ""},
      {Entry::Element, "replaceable model Outer ", "model M ", "", " end M;", " end Outer;"},
  };
  LargeStack::run([&] {
    for (const Nesting& n : nestings) {
      for (int depth : {3, 1000}) {
        std::string text = n.before + repeat(n.open, depth) + n.inner + repeat(n.close, depth) + n.after;
        SCOPED_TRACE(std::string(dptest::entryName(n.entry)) + " " + n.open + " x " + std::to_string(depth));
        std::string generated;
        EXPECT_EQ(dptest::difference(n.entry, text, &generated), "");
        if (depth == 3) {
          EXPECT_EQ(generated.rfind("ok ", 0), 0u) << text << "\n" << generated;
        }
      }
    }
  });
}

// Messages queued before a parse, and a checkpoint the caller holds around
// it, come through the parse alike with either parser.
TEST(DirectParser, EarlierMessagesAndTheCallersCheckpointsStay) {
  auto queueAfter = [](bool direct, const std::string& text, bool rollBack) {
    dptest::DirectParserOn on;
    ModelicaParserGen::setDirectParser(direct);
    ErrorExt::clearMessages();
    ErrorExt::addMessage(1, ErrorTypes::messageType::SCRIPTING, ErrorTypes::severity::WARNING, "before", {});
    {
      ErrorExt::Checkpoint caller("caller", ErrorExt::Checkpoint::OnExit::keep);
      ErrorExt::addMessage(2, ErrorTypes::messageType::SCRIPTING, ErrorTypes::severity::WARNING, "inside", {});
      Parser::parsestring(text);
      Parser::parse_mos_file_stmts({std::string("s.mos"), text});
      if (rollBack) caller.rollBack();
    }
    std::string r = ErrorExt::getMessagesStr() + "|" + std::to_string(ErrorExt::checkpointDepth());
    ErrorExt::clearMessages();
    return r;
  };
  for (const char* text : {"connector Pin = flow Real;", "type K = parameter Real; model M end N;", "model M end M;",
                           "x := 1;", "x := ;"}) {
    for (bool rollBack : {false, true}) {
      SCOPED_TRACE(std::string(text) + (rollBack ? " (rolled back)" : ""));
      std::string generated = queueAfter(false, text, rollBack);
      EXPECT_NE(generated.find("before"), std::string::npos) << generated;
      EXPECT_EQ(queueAfter(true, text, rollBack), generated);
    }
  }
}

// Nested partial applications count against the hand-written parser's stack
// bound like the other nesting: on a thread with a small stack, a nesting too
// deep for it is left to the generated parser instead of overflowing.
TEST(DirectParser, DeepPartialApplicationsParseAsWithTheGeneratedParserAlone) {
  const int depth = 15000;
  std::string text = "f(" + repeat("function g(a = ", depth) + "function h()" + repeat(")", depth) + ")";
  // Counts the nested applications without recursion.
  auto levels = [](const Absyn::exp& e) {
    int n = 0;
    const Absyn::exp* at = &e.as<Absyn::CALL>().arguments.as<Absyn::FUNCTIONARGS>().arguments.first.head();
    while (const auto* p = at->get<Absyn::PARTEVALFUNCTION>()) {
      const auto& named = p->arguments.as<Absyn::FUNCTIONARGS>().arguments.second;
      if (named.empty()) break;
      at = &named.head().argValue;
      ++n;
    }
    return n;
  };
  dptest::DirectParserOn on;
  LargeStack::run(
      [&] {
        ModelicaParserGen::setDirectParser(false);
        EXPECT_EQ(levels(Parser::parse_exp_string(text)), depth);
        ModelicaParserGen::setDirectParser(true);
        EXPECT_EQ(levels(Parser::parse_exp_string(text)), depth);
      },
      std::size_t{3} << 19);
}

// Every error-free text goes through the hand-written parser alone: none is
// left to the generated parser, whatever the optimisation level of the build.
TEST(DirectParser, TakesEveryErrorFreeText) {
  dptest::DirectParserOn on;
  struct ReparseOff {
    ~ReparseOff() { SettingsZo::setBoolValue("Reparse", false); }
  } off;
  // (taken, declined) of the parses that f runs.
  auto counted = [](auto f) {
    ModelicaParserGen::resetDirectCounts();
    f();
    const ModelicaParserGen::directParserCounts c = ModelicaParserGen::directCounts();
    return std::make_pair(c.taken, c.declined);
  };
  using Counts = std::pair<std::uint64_t, std::uint64_t>;
  for (const auto& f : programFixtures()) {
    SCOPED_TRACE(f.filename().string());
    const std::string text = readFixture(f);
    for (bool reparse : {false, true}) {
      SettingsZo::setBoolValue("Reparse", reparse);
      // The reparse pass reads the printed text with the same parser.
      EXPECT_EQ(counted([&] { EXPECT_TRUE(Parser::parsestring(text)); }), Counts(reparse ? 2 : 1, 0));
      EXPECT_EQ(counted([&] { EXPECT_TRUE(Parser::parsestring(withCrLf(text))); }), Counts(reparse ? 2 : 1, 0));
    }
    SettingsZo::setBoolValue("Reparse", false);
  }
  ErrorExt::clearMessages();
  const std::string nested = repeat("(", 40) + "x" + repeat(")", 40);
  const std::pair<const char*, std::string> expressions[] = {
      {"sum", "a - b + c * d ^ 2"},
      {"call", "f(x, k = 1) + der(y) + initial()"},
      {"if", "if a > 1 then {1, 2} elseif b then [1, 2; 3, 4] else {i for i in 1:3}"},
      {"nested", nested},
      {"partial", "f(function g(a = 1))"},
  };
  for (const auto& [what, text] : expressions) {
    SCOPED_TRACE(what);
    EXPECT_EQ(counted([&] { Parser::parse_exp_string(text); }), Counts(1, 0));
  }
  const char* const statements[] = {
      "x := 1; f(x); y := {1, 2};",
      "if a then x := 1; elseif b then x := 2; else x := 3; end if;",
      "for i in 1:3 loop x := i; end for; while x > 0 loop x := x - 1; end while;",
      "when a then x := 1; elsewhen b then x := 2; end when;",
  };
  for (const char* text : statements) {
    SCOPED_TRACE(text);
    EXPECT_EQ(counted([&] { Parser::parse_stmt({std::nullopt, text}); }), Counts(1, 0));
    EXPECT_EQ(counted([&] {
                EXPECT_TRUE(Parser::parse_mos_file_stmts({std::string("run.mos"), text}));
              }),
              Counts(1, 0));
  }
  EXPECT_EQ(counted([&] {
              Parser::parse_element_string("replaceable parameter Real x[2](each start = 1) = {1, 2} \"c\";");
              Parser::parse_equation_string("connect(a.p, b[1].n);");
              Parser::parse_modification_string("(redeclare model M = N, k = 1) = 2");
              Parser::parse_path_string(".A.B");
            }),
            Counts(4, 0));
  // A text with a syntax error is the generated parser's to explain.
  EXPECT_EQ(counted([&] { EXPECT_FALSE(Parser::parsestring("model M Real x end M;")); }), Counts(0, 1));
  ErrorExt::clearMessages();
}

// Small integer literals, and subscripts of one such literal, are shared
// nodes in the trees the hand-written parser builds.
TEST(DirectParser, SharesSmallIntegerLiteralsAndTheirSubscripts) {
  dptest::DirectParserOn on;
  const Absyn::exp e = Parser::parse_exp_string("a[1] + b[1] * 1 + c[300] * 300");
  // ((a[1] + b[1] * 1) + c[300] * 300)
  const auto& sum = e.as<Absyn::BINARY>();
  const auto& inner = sum.left.as<Absyn::BINARY>();
  const auto& product = inner.right.as<Absyn::BINARY>();
  const auto subs = [](const Absyn::exp& x) {
    return x.as<Absyn::CREF>().componentRef.as<Absyn::CREF_IDENT>().subscripts;
  };
  const List<Absyn::subscript> a = subs(inner.left), b = subs(product.left);
  EXPECT_TRUE(a.same(b));
  EXPECT_TRUE(a.head().as<Absyn::SUBSCRIPT>().subscript.same(product.right));
  // Larger values have nodes of their own, and the tree is the same either way.
  const auto& big = sum.right.as<Absyn::BINARY>();
  EXPECT_FALSE(subs(big.left).head().as<Absyn::SUBSCRIPT>().subscript.same(big.right));
  EXPECT_EQ(dptest::difference(Entry::Exp, "a[1] + b[1] * 1 + c[300] * 300 + d[1, 2] + e[0][1]"), "");
}
