// Randomly generated Modelica texts, valid by construction, and mutations of
// them give the same outcome with the hand-written parser on and off. The
// generator is seeded: a failure names the seed, the case and the text, and a
// shrunken text that still shows the difference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DirectParserHarness.h"
#include "Front/Absyn.h"
#include "Front/Dump.h"
#include "Parser/ModelicaParserGen.h"
#include "Parser/Parser.h"
#include "Template/AbsynDumpTpl.h"

using dptest::Entry;

namespace {

// splitmix64: the same sequence on every platform.
class Rng {
public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(static_cast<int>(N))];
  }

private:
  std::uint64_t s_;
};

// Emits the tokens of one valid construct of the grammar at a time. Depth
// bounds the nesting of expressions, sections and classes.
class Generator {
public:
  // Past `limit` tokens, constructs take their shortest forms.
  Generator(Rng& rng, std::size_t limit) : r(rng), limit_(limit) {}

  std::vector<std::string> toks;
  // Only the keywords of the built-in environment's files.
  bool builtin = false;

  void program() {
    if (r.chance(30)) {
      t("within");
      if (r.chance(80)) name();
      t(";");
    }
    for (int n = r.below(3); n >= 0; --n) {
      if (r.chance(10)) t("final");
      classDefinition(2, false);
      t(";");
    }
  }

  // One package holding elements until the text has about `size` tokens.
  void largeProgram(std::size_t size) {
    t("package");
    t("Big");
    while (toks.size() < size) {
      element(3);
      t(";");
    }
    t("end");
    t("Big");
    t(";");
  }

  void expression(int d) {
    if (d > 0 && r.chance(8)) {
      t("if");
      expression(d - 1);
      t("then");
      expression(d - 1);
      for (int n = r.chance(30) ? r.below(2) + 1 : 0; n > 0; --n) {
        t("elseif");
        expression(d - 1);
        t("then");
        expression(d - 1);
      }
      t("else");
      expression(d - 1);
      return;
    }
    simpleExpression(d);
  }

  void interactiveStatements(int d) {
    for (int n = r.below(3); n >= 0; --n) {
      statement(d, true);
      if (n > 0 || r.chance(50)) t(";");
    }
  }

  void singleElement() {
    element(2);
    t(";");
  }

  void singleEquation() {
    equation(2);
    t(";");
  }

  void modification(int d) {
    switch (r.below(5)) {
      case 0:
        t(r.chance(80) ? "=" : ":=");
        expression(d);
        break;
      case 1:
        classModification(d);
        t("=");
        expression(d);
        break;
      default: classModification(d); break;
    }
  }

  void name() {
    if (r.chance(10)) t(".");
    ident();
    for (int n = r.chance(40) ? r.below(3) : 0; n > 0; --n) {
      t(".");
      ident();
    }
  }

private:
  Rng& r;
  std::size_t limit_;

  void t(const std::string& s) { toks.push_back(s); }
  bool full() const { return toks.size() > limit_; }

  void ident() {
    static const char* const names[] = {"x",   "y",     "z", "a1", "b_2", "k",       "_u",
                                        "Abc", "'q x'", "n", "m",  "v",   "'\\'x y'"};
    t(r.pick(names));
  }

  void integer() {
    static const char* const ints[] = {"0", "1", "2", "10", "007", "42", "9223372036854775807"};
    t(r.pick(ints));
  }

  void real() {
    static const char* const reals[] = {"1.0", "0.5", "1e3", "2.5E-3", ".5", "3.", "1e+2"};
    t(r.pick(reals));
  }

  void string() {
    static const char* const strings[] = {"\"\"",       "\"s\"",    "\"a \\\"b\\\" c\"",        "\"line\nbreak\"",
                                          "\"tab\\t\"", "\"\\\\\"", "\"\xc3\xa4\xe2\x82\xac\"", "\"cr\r\nlf\""};
    t(r.pick(strings));
  }

  void stringComment() {
    string();
    for (int n = r.chance(20) ? r.below(2) + 1 : 0; n > 0; --n) {
      t("+");
      string();
    }
  }

  void annotation(int d) {
    t("annotation");
    classModification(d);
  }

  // string_comment and annotation, each optional.
  void comment(int d) {
    if (r.chance(20)) stringComment();
    if (r.chance(10)) annotation(d);
  }

  void componentReference(int d) {
    if (r.chance(8)) t(".");
    for (int n = r.chance(30) ? r.below(2) + 1 : 0;; --n) {
      ident();
      if (d > 0 && r.chance(15)) subscripts(d - 1);
      if (n == 0) break;
      t(".");
    }
  }

  void subscripts(int d) {
    t("[");
    for (int n = r.below(2);; --n) {
      if (r.chance(20))
        t(":");
      else if (r.chance(15))
        t("end");
      else
        expression(d);
      if (n == 0) break;
      t(",");
    }
    t("]");
  }

  void simpleExpression(int d) {
    logical(d);
    if (r.chance(8)) {
      t(":");
      logical(d);
      if (r.chance(40)) {
        t(":");
        logical(d);
      }
    }
  }

  // A chain of n operands at one precedence level, with short chains likely.
  int chainLength() { return full() || r.chance(75) ? 0 : r.below(3) + 1; }

  void logical(int d) {
    logicalTerm(d);
    for (int n = chainLength(); n > 0; --n) {
      t("or");
      logicalTerm(d);
    }
  }

  void logicalTerm(int d) {
    logicalFactor(d);
    for (int n = chainLength(); n > 0; --n) {
      t("and");
      logicalFactor(d);
    }
  }

  void logicalFactor(int d) {
    if (r.chance(8)) t("not");
    relation(d);
  }

  void relation(int d) {
    arithmetic(d);
    if (r.chance(10)) {
      static const char* const ops[] = {"<", "<=", ">", ">=", "==", "<>"};
      t(r.pick(ops));
      arithmetic(d);
    }
  }

  void arithmetic(int d) {
    static const char* const ops[] = {"+", "-", ".+", ".-"};
    if (r.chance(10)) t(r.pick(ops));
    term(d);
    for (int n = chainLength(); n > 0; --n) {
      t(r.pick(ops));
      term(d);
    }
  }

  void term(int d) {
    static const char* const ops[] = {"*", "/", ".*", "./"};
    factor(d);
    for (int n = chainLength(); n > 0; --n) {
      t(r.pick(ops));
      factor(d);
    }
  }

  void factor(int d) {
    primary(d);
    if (r.chance(8)) {
      t(r.chance(70) ? "^" : ".^");
      primary(d);
    }
  }

  void primary(int d) {
    if (full()) d = 0;
    int choice = d > 0 ? r.below(20) : r.below(8);
    switch (choice) {
      case 0: integer(); break;
      case 1: real(); break;
      case 2: string(); break;
      case 3: t(r.chance(45) ? "true" : r.chance(90) ? "false" : "__Vantrel_unknown"); break;
      case 4:
      case 5:
      case 6: componentReference(d); break;
      case 7:
        // "end" followed by a word would merge with it into one token
        t("(");
        t("end");
        t(")");
        break;
      case 8:
      case 9:
      case 10:
        componentReference(d - 1);
        callArguments(d - 1);
        break;
      case 11:
        t("der");
        callArguments(d - 1);
        break;
      case 12:
        t(r.chance(50) ? "initial" : "pure");
        callArguments(d - 1);
        break;
      case 13:
      case 14:
        t("(");
        outputExpressions(d - 1);
        t(")");
        break;
      case 15:
        t("[");
        for (int rows = r.below(3);; --rows) {
          expressionList(d - 1);
          if (rows == 0) break;
          t(";");
        }
        t("]");
        break;
      case 16:
      case 17:
        t("{");
        if (r.chance(25)) {
          expression(d - 1);
          t("for");
          forIndices(d - 1);
        } else {
          for (int n = r.below(3);; --n) {
            functionArgument(d - 1);
            if (n == 0) break;
            t(",");
          }
        }
        t("}");
        break;
      case 18:
        t("$Code");
        t("(");
        expression(d - 1);
        t(")");
        break;
      default: componentReference(d); break;
    }
  }

  void outputExpressions(int d) {
    int n = r.chance(60) ? 0 : r.below(3) + 1;
    for (;; --n) {
      if (n == 0 || r.chance(80)) expression(d);
      if (n == 0) break;
      t(",");
    }
  }

  void expressionList(int d) {
    for (int n = r.below(3);; --n) {
      expression(d);
      if (n == 0) break;
      t(",");
    }
  }

  void forIndices(int d) {
    for (int n = r.chance(70) ? 0 : 1;; --n) {
      ident();
      if (r.chance(85)) {
        t("in");
        expression(d);
      }
      if (n == 0) break;
      t(",");
    }
  }

  void functionArgument(int d) {
    if (r.chance(5)) {
      t("function");
      name();
      t("(");
      if (r.chance(60)) namedArguments(d);
      t(")");
    } else {
      expression(d);
    }
  }

  void namedArguments(int d) {
    for (int n = r.below(2);; --n) {
      ident();
      t("=");
      functionArgument(d);
      if (n == 0) break;
      t(",");
    }
  }

  void callArguments(int d) {
    t("(");
    int form = r.below(10);
    if (form == 0) {
      expression(d);
      t("for");
      forIndices(d);
    } else if (form > 1) {
      int positional = r.below(3), named = r.chance(30) ? r.below(2) + 1 : 0;
      if (positional + named == 0) positional = 1;
      for (int k = 0; k < positional; ++k) {
        if (k) t(",");
        functionArgument(d);
      }
      if (named) {
        if (positional) t(",");
        namedArguments(d);
      }
    }
    t(")");
  }

  // ---- statements and equations ----

  void statement(int d, bool interactive) {
    if (full()) d = 0;
    int choice = r.below(interactive ? 7 : 10);
    if (d <= 0 && choice >= 3 && choice <= 6) choice = 0;
    switch (choice) {
      case 0:
      case 1:
        componentReference(1);
        t(":=");
        expression(2);
        comment(1);
        break;
      case 2:
        componentReference(1);
        callArguments(2);
        comment(1);
        break;
      case 3:
        t("if");
        expression(2);
        t("then");
        statements(d - 1);
        for (int n = r.chance(30) ? r.below(2) + 1 : 0; n > 0; --n) {
          t("elseif");
          expression(2);
          t("then");
          statements(d - 1);
        }
        if (r.chance(50)) {
          t("else");
          statements(d - 1);
        }
        t("end");
        t("if");
        comment(1);
        break;
      case 4:
        t("for");
        forIndices(2);
        t("loop");
        statements(d - 1);
        t("end");
        t("for");
        comment(1);
        break;
      case 5:
        t("while");
        expression(2);
        t("loop");
        statements(d - 1);
        t("end");
        t("while");
        comment(1);
        break;
      case 6:
        t("when");
        expression(2);
        t("then");
        statements(d - 1);
        for (int n = r.chance(30) ? r.below(2) + 1 : 0; n > 0; --n) {
          t("elsewhen");
          expression(2);
          t("then");
          statements(d - 1);
        }
        t("end");
        t("when");
        comment(1);
        break;
      case 7:
        t("(");
        outputExpressions(1);
        t(")");
        t(":=");
        componentReference(1);
        callArguments(2);
        comment(1);
        break;
      case 8:
        t(r.chance(50) ? "break" : "return");
        comment(1);
        break;
      default:
        componentReference(1);
        t(":=");
        expression(2);
        break;
    }
  }

  void statements(int d) {
    for (int n = r.chance(20) ? 0 : r.below(3) + 1; n > 0; --n) {
      statement(d, false);
      t(";");
    }
  }

  void equation(int d) {
    if (full()) d = 0;
    int choice = r.below(8);
    if (d <= 0 && choice >= 4 && choice <= 6) choice = 0;
    switch (choice) {
      case 0:
      case 1:
        simpleExpression(2);
        t("=");
        expression(2);
        comment(1);
        break;
      case 2:
        t("connect");
        t("(");
        componentReference(1);
        t(",");
        componentReference(1);
        t(")");
        comment(1);
        break;
      case 3:
        componentReference(1);
        callArguments(2);
        comment(1);
        break;
      case 4:
        t("if");
        expression(2);
        t("then");
        equations(d - 1);
        for (int n = r.chance(30) ? r.below(2) + 1 : 0; n > 0; --n) {
          t("elseif");
          expression(2);
          t("then");
          equations(d - 1);
        }
        if (r.chance(50)) {
          t("else");
          equations(d - 1);
        }
        t("end");
        t("if");
        comment(1);
        break;
      case 5:
        t("for");
        forIndices(2);
        t("loop");
        equations(d - 1);
        t("end");
        t("for");
        comment(1);
        break;
      case 6:
        t("when");
        expression(2);
        t("then");
        equations(d - 1);
        for (int n = r.chance(30) ? r.below(2) + 1 : 0; n > 0; --n) {
          t("elsewhen");
          expression(2);
          t("then");
          equations(d - 1);
        }
        t("end");
        t("when");
        comment(1);
        break;
      default:
        componentReference(1);
        t("=");
        expression(2);
        break;
    }
  }

  void equations(int d) {
    for (int n = r.chance(20) ? 0 : r.below(3) + 1; n > 0; --n) {
      equation(d);
      t(";");
    }
  }

  // ---- classes and elements ----

  void classRestriction() {
    static const std::vector<std::vector<const char*>> kinds = {{"class"},
                                                                {"model"},
                                                                {"block"},
                                                                {"record"},
                                                                {"type"},
                                                                {"package"},
                                                                {"connector"},
                                                                {"expandable", "connector"},
                                                                {"function"},
                                                                // newer than the built-in environment's keywords
                                                                {"operator", "record"},
                                                                {"operator"},
                                                                {"pure", "function"},
                                                                {"impure", "function"},
                                                                {"operator", "function"},
                                                                {"impure", "operator", "function"}};
    const int older = 9;
    for (const char* k : kinds[r.below(builtin ? older : static_cast<int>(kinds.size()))]) t(k);
  }

  // type_prefix in its required order: flow|stream, variability, direction.
  void typePrefix(int percent) {
    if (r.chance(percent)) t(r.chance(50) || builtin ? "flow" : "stream");
    if (r.chance(percent)) {
      static const char* const v[] = {"discrete", "parameter", "constant"};
      t(r.pick(v));
    }
    if (r.chance(percent)) t(r.chance(50) ? "input" : "output");
  }

  void shortClassBody(int d) {
    if (r.chance(15)) {
      t("enumeration");
      t("(");
      if (r.chance(15)) {
        t(":");
      } else if (r.chance(85)) {
        for (int n = r.below(3);; --n) {
          ident();
          comment(0);
          if (n == 0) break;
          t(",");
        }
      }
      t(")");
    } else {
      typePrefix(4);
      name();
      if (r.chance(20)) subscripts(d);
      if (r.chance(30)) classModification(d);
    }
    comment(d);
  }

  void composition(int d) {
    elementList(d);
    for (int n = r.chance(50) ? 0 : r.below(3) + 1; n > 0; --n) {
      switch (r.below(builtin ? 4 : 6)) {  // "initial" is newer than the built-in keywords
        case 0:
          t("public");
          elementList(d);
          break;
        case 1:
          t("protected");
          elementList(d);
          break;
        case 2:
          t("equation");
          equationSection(d);
          break;
        case 3:
          t("algorithm");
          algorithmSection(d);
          break;
        case 4:
          t("initial");
          t("equation");
          equationSection(d);
          break;
        default:
          t("initial");
          t("algorithm");
          algorithmSection(d);
          break;
      }
    }
    if (r.chance(10)) {
      t("external");
      if (r.chance(60)) t(r.chance(50) ? "\"C\"" : "\"FORTRAN 77\"");
      if (r.chance(60)) {
        if (r.chance(40)) {
          componentReference(1);
          t("=");
        }
        ident();
        t("(");
        if (r.chance(70)) expressionList(1);
        t(")");
      }
      if (r.chance(30)) annotation(1);
      t(";");
      if (r.chance(30)) {
        annotation(1);
        t(";");
      }
    }
  }

  // Items of a section (none with the given odds, else up to `most`), each
  // now and then an annotation instead.
  template <class Item>
  void section(int noneOdds, int most, Item item) {
    for (int n = r.chance(noneOdds) ? 0 : r.below(most) + 1; n > 0; --n) {
      if (r.chance(8))
        annotation(1);
      else
        item();
      t(";");
    }
  }
  void elementList(int d) {
    section(30, 4, [&] { element(d); });
  }
  void equationSection(int d) {
    section(15, 3, [&] { equation(d); });
  }
  void algorithmSection(int d) {
    section(15, 3, [&] { statement(d, false); });
  }

  void classDefinition(int d, bool replaceable) {
    if (r.chance(10)) t("encapsulated");
    if (r.chance(10)) t("partial");
    classRestriction();
    int form = r.below(10);
    if (d <= 0 && form < 5) form = 5;
    if (replaceable && form < 3) form = 5;  // keep a constraining clause after a short class
    if (form < 4) {
      bool extends = form == 0;
      if (extends) t("extends");
      ident();
      std::string nameTok = toks.back();
      if (extends && r.chance(40)) classModification(1);
      if (r.chance(20)) stringComment();
      composition(d - 1);
      t("end");
      t(nameTok);
    } else if (form < 8) {
      ident();
      t("=");
      shortClassBody(1);
    } else if (form == 8) {
      ident();
      t("=");
      t("der");
      t("(");
      name();
      for (int n = r.below(2);; --n) {
        t(",");
        ident();
        if (n == 0) break;
      }
      t(")");
      comment(1);
    } else {
      ident();
      t("=");
      t("$overload");
      t("(");
      for (int n = r.below(2);; --n) {
        name();
        if (n == 0) break;
        t(",");
      }
      t(")");
      comment(1);
    }
  }

  void constrainingClause(int d) {
    t("constrainedby");
    name();
    if (r.chance(30)) classModification(d);
    comment(d);
  }

  void componentDeclaration(int d) {
    ident();
    if (r.chance(15)) subscripts(1);
    if (r.chance(35)) modification(d);
  }

  void element(int d) {
    if (full()) d = 0;
    int choice = r.below(20);
    if (choice == 0) {
      t("import");
      switch (r.below(5)) {
        case 0:
          ident();
          t("=");
          name();
          break;
        case 1: name(); break;
        case 2:
          name();
          t(r.chance(50) ? ".*" : ".");
          if (toks.back() == ".") t("*");
          break;
        default:
          name();
          t(".");
          t("{");
          for (int n = r.below(3);; --n) {
            ident();
            if (n == 0) break;
            t(",");
          }
          t("}");
          break;
      }
      comment(1);
      return;
    }
    if (choice == 1) {
      t("extends");
      name();
      if (r.chance(40)) classModification(1);
      if (r.chance(20)) annotation(1);
      return;
    }
    if (choice == 2) {
      t("defineunit");
      ident();
      if (r.chance(60)) {
        t("(");
        t("exp");
        t("=");
        t("\"m.s\"");
        if (r.chance(50)) {
          t(",");
          t("weight");
          t("=");
          real();
        }
        t(")");
      }
      return;
    }
    bool replaceable = false;
    if (r.chance(5)) t("redeclare");
    if (r.chance(5)) t("final");
    if (r.chance(5)) t("inner");
    if (r.chance(5)) t("outer");
    if (r.chance(8)) {
      t("replaceable");
      replaceable = true;
    }
    if (d > 0 && choice < 6) {
      classDefinition(d, replaceable);
    } else {
      typePrefix(10);
      name();
      if (r.chance(10)) subscripts(1);
      for (int n = r.chance(80) ? 0 : r.below(2) + 1;; --n) {
        componentDeclaration(1);
        if (r.chance(8)) {
          t("if");
          expression(1);
        }
        comment(1);
        if (n == 0) break;
        t(",");
      }
    }
    if (replaceable && r.chance(50)) constrainingClause(1);
  }

  void classModification(int d) {
    t("(");
    if (r.chance(85)) {
      for (int n = r.chance(60) ? 0 : r.below(3);; --n) {
        argument(d);
        if (n == 0) break;
        t(",");
      }
    }
    t(")");
  }

  void shortClassOrComponent(int d) {
    if (r.chance(40)) {
      if (r.chance(10)) t("partial");
      classRestriction();
      ident();
      t("=");
      shortClassBody(d);
    } else {
      typePrefix(5);
      name();
      componentDeclaration(d);
      comment(d);
    }
  }

  void argument(int d) {
    if (full()) d = 0;
    int choice = d > 0 ? r.below(10) : 0;
    if (choice < 7) {
      if (r.chance(10)) t("each");
      if (r.chance(10)) t("final");
      name();
      if (d > 0 && r.chance(50)) modification(d - 1);
      if (r.chance(15)) stringComment();
    } else if (choice == 7) {
      if (r.chance(10)) t("each");
      if (r.chance(10)) t("final");
      t("replaceable");
      shortClassOrComponent(d - 1);
      if (r.chance(40)) {
        t("constrainedby");
        name();
        if (r.chance(30)) classModification(d - 1);
      }
    } else {
      t("redeclare");
      if (r.chance(10)) t("each");
      if (r.chance(10)) t("final");
      if (r.chance(30)) {
        t("replaceable");
        shortClassOrComponent(d - 1);
        if (r.chance(40)) {
          t("constrainedby");
          name();
        }
      } else {
        shortClassOrComponent(d - 1);
      }
    }
  }
};

// Joins tokens with varied layout: blanks, line breaks, tabs and comments.
std::string layout(const std::vector<std::string>& toks, Rng& r) {
  static const char* const gaps[] = {" ",
                                     " ",
                                     " ",
                                     " ",
                                     " ",
                                     "\n",
                                     "\n  ",
                                     "\t",
                                     "  ",
                                     "\r\n",
                                     "\r",
                                     " /* c */ ",
                                     " // line\n",
                                     " /* \xc3\xa4\xe2\x82\xac */ ",
                                     " // \xc3\xbc\n",
                                     "\n\n\n"};
  std::string s = r.chance(3) ? "\xEF\xBB\xBF" : "";
  for (std::size_t k = 0; k < toks.size(); ++k) {
    // "end" and "initial" join the next keyword or "(" only across blanks.
    if (k) s += toks[k - 1] == "end" || toks[k - 1] == "initial" ? " " : r.pick(gaps);
    s += toks[k];
  }
  if (r.chance(20)) s += r.chance(50) ? "\n" : " // end\n";
  return s;
}

// Words and symbols of the language, for mutations that put a token where
// another kind belongs.
const char* const vocabulary[] = {"algorithm",
                                  "and",
                                  "annotation",
                                  "block",
                                  "break",
                                  "class",
                                  "connect",
                                  "connector",
                                  "constant",
                                  "constrainedby",
                                  "der",
                                  "discrete",
                                  "each",
                                  "else",
                                  "elseif",
                                  "elsewhen",
                                  "encapsulated",
                                  "end",
                                  "enumeration",
                                  "equation",
                                  "expandable",
                                  "extends",
                                  "external",
                                  "false",
                                  "final",
                                  "flow",
                                  "for",
                                  "function",
                                  "if",
                                  "import",
                                  "impure",
                                  "in",
                                  "initial",
                                  "inner",
                                  "input",
                                  "loop",
                                  "model",
                                  "not",
                                  "operator",
                                  "or",
                                  "outer",
                                  "output",
                                  "package",
                                  "parameter",
                                  "partial",
                                  "protected",
                                  "public",
                                  "pure",
                                  "record",
                                  "redeclare",
                                  "replaceable",
                                  "return",
                                  "stream",
                                  "then",
                                  "true",
                                  "type",
                                  "when",
                                  "while",
                                  "within",
                                  "$overload",
                                  "__Vantrel_unknown",
                                  "(",
                                  ")",
                                  "{",
                                  "}",
                                  "[",
                                  "]",
                                  "<",
                                  "<=",
                                  ">",
                                  ">=",
                                  "==",
                                  "<>",
                                  "+",
                                  "-",
                                  "*",
                                  "/",
                                  "^",
                                  ".+",
                                  ".-",
                                  "./",
                                  ".*",
                                  ".^",
                                  ";",
                                  ",",
                                  ":",
                                  ".",
                                  "=",
                                  ":=",
                                  "x",
                                  "\"s\"",
                                  "1",
                                  "2.5",
                                  "9223372036854775808",
                                  "end x",
                                  "end if",
                                  "end for",
                                  "end when",
                                  "end while"};

std::vector<std::string> mutate(std::vector<std::string> toks, Rng& r) {
  if (toks.empty()) return toks;
  std::size_t at = static_cast<std::size_t>(r.below(static_cast<int>(toks.size())));
  auto where = toks.begin() + static_cast<std::ptrdiff_t>(at);
  switch (r.below(6)) {
    case 0: toks.erase(where); break;
    case 1: toks.insert(where, toks[at]); break;
    case 2: std::swap(toks[at], toks[static_cast<std::size_t>(r.below(static_cast<int>(toks.size())))]); break;
    case 3: toks[at] = r.pick(vocabulary); break;
    case 4: toks.insert(where, r.pick(vocabulary)); break;
    default: toks.resize(at); break;
  }
  return toks;
}

// Drops layout-separated pieces of the text while the difference remains.
std::string shrink(Entry e, const std::string& text) {
  std::vector<std::string> pieces;
  std::string cur;
  for (char c : text) {
    cur += c;
    if (c == ' ' || c == '\n') {
      pieces.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) pieces.push_back(cur);
  auto join = [](const std::vector<std::string>& p) {
    std::string s;
    for (const auto& x : p) s += x;
    return s;
  };
  int budget = 3000;  // comparisons
  for (bool progress = true; progress && budget > 0;) {
    progress = false;
    for (std::size_t k = 0; k < pieces.size() && --budget > 0; ++k) {
      std::vector<std::string> fewer = pieces;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
      if (!dptest::difference(e, join(fewer)).empty()) {
        pieces = std::move(fewer);
        progress = true;
        --k;
      }
    }
  }
  return join(pieces);
}

// QOR_PARSER_DIFF_SEED picks another seed, QOR_PARSER_DIFF_SCALE multiplies
// the number of texts (for longer runs by hand).
std::uint64_t baseSeed() {
  if (const char* s = std::getenv("QOR_PARSER_DIFF_SEED")) return std::strtoull(s, nullptr, 0);
  return 20261218;
}

int scaled(int count) {
  if (const char* s = std::getenv("QOR_PARSER_DIFF_SCALE")) return count * std::max(1, std::atoi(s));
  return count;
}

struct Tally {
  int generated = 0, validByGeneratedParser = 0, failures = 0;
};

// Compares one text; reports the first few failures in full. Gives the
// generated parser's outcome.
// An error-free text (one the generated parser accepts) must be read by the
// hand-written parser: a command text tries an expression first and may
// leave that attempt to the generated parser legitimately.
std::string check(Entry e, const std::string& text, std::uint64_t seed, int index, const char* what, Tally& tally) {
  std::string generated;
  std::uint64_t declined = 0;
  std::string diff = dptest::difference(e, text, &generated, &declined);
  const bool accepted = generated.rfind("ok ", 0) == 0 && generated.rfind("ok NONE", 0) != 0;
  if (accepted && declined && e != Entry::Script)
    diff += "the hand-written parser left an error-free text to the generated parser\n";
  if (diff.empty()) return generated;
  if (++tally.failures > 5) return generated;
  ADD_FAILURE() << "seed " << seed << ", case " << index << " (" << what << ") via " << dptest::entryName(e)
                << "\ntext:\n"
                << text << "\n"
                << diff << "shrunk text:\n"
                << shrink(e, text);
  return generated;
}

void runEntry(Entry e, int count, int depth, std::size_t limit = 80) {
  dptest::DirectParserOn on;
  std::uint64_t seed = baseSeed() + static_cast<std::uint64_t>(e) * 1000003;
  Rng r(seed);
  Tally tally;
  for (int i = 0, n = scaled(count); i < n; ++i) {
    Generator g(r, limit);
    switch (e) {
      case Entry::Program:
        if (limit > 1000) {
          g.largeProgram(limit);
          break;
        }
        g.program();
        break;
      case Entry::ProgramInFile: g.program(); break;
      case Entry::Builtin:
        g.builtin = true;
        g.program();
        break;
      case Entry::Exp: g.expression(depth); break;
      case Entry::Stmt:
      case Entry::ScriptFile: g.interactiveStatements(depth); break;
      case Entry::Element: g.singleElement(); break;
      case Entry::Equation: g.singleEquation(); break;
      case Entry::Modification: g.modification(depth); break;
      case Entry::Path: g.name(); break;
      case Entry::Script:
        if (r.chance(50))
          g.expression(depth);
        else
          g.interactiveStatements(depth);
        break;
    }
    std::string text = layout(g.toks, r);
    ++tally.generated;
    std::string plain = check(e, text, seed, i, "generated", tally);
    if (plain.rfind("ok ", 0) == 0 && plain.rfind("ok NONE", 0) != 0) {
      ++tally.validByGeneratedParser;
      // The program printed back as source, in the printer's layout.
      if (e == Entry::Program) {
        dptest::DirectParserOn restore;
        ModelicaParserGen::setDirectParser(false);
        std::optional<Absyn::program> p = Parser::parsestring(text);
        ModelicaParserGen::setDirectParser(true);
        if (p) {
          const std::string printed = Dump::unparseStr(*p);
          check(e, printed, seed, i, "printed", tally);
          // The printer writes what the template writers give.
          const std::string viaTemplate =
              AbsynDumpTpl::tplString([&](const Tpl::text& t) { return AbsynDumpTpl::dump(t, *p); });
          if (printed != viaTemplate && ++tally.failures <= 5)
            ADD_FAILURE() << "seed " << seed << ", case " << i << ": the printer differs from the template writers\n"
                          << printed << "\n---\n"
                          << viaTemplate;
        }
      }
    }
    for (int m = 0; m < 2; ++m) {
      std::string mutated = layout(mutate(g.toks, r), r);
      check(e, mutated, seed, i, "mutated", tally);
    }
    // A stray character anywhere, also inside tokens, strings and comments.
    static const char* const strays[] = {"\"", "'", "/*", "*/", "//", "#", "\xff", "\xc3", "\n", "\\", "\t", "0"};
    std::string stray = text;
    stray.insert(static_cast<std::size_t>(r.below(static_cast<int>(text.size()) + 1)), r.pick(strays));
    check(e, stray, seed, i, "stray character", tally);
    std::string cut = text.substr(0, static_cast<std::size_t>(r.below(static_cast<int>(text.size()) + 1)));
    check(e, cut, seed, i, "cut off", tally);
  }
  EXPECT_EQ(tally.failures, 0) << "seed " << seed;
  // The generator writes valid texts: nearly all of them parse.
  EXPECT_GE(tally.validByGeneratedParser * 100, tally.generated * 90)
      << tally.validByGeneratedParser << " of " << tally.generated << " generated texts parse";
}

}  // namespace

TEST(DirectParserRandom, ProgramsAndTheirMutations) { runEntry(Entry::Program, 40, 3, 250); }
TEST(DirectParserRandom, LargePrograms) { runEntry(Entry::Program, 1, 3, 3000); }
TEST(DirectParserRandom, ProgramsInAFile) { runEntry(Entry::ProgramInFile, 10, 3, 250); }
TEST(DirectParserRandom, BuiltinPrograms) { runEntry(Entry::Builtin, 10, 3, 250); }
TEST(DirectParserRandom, Expressions) { runEntry(Entry::Exp, 70, 4); }
TEST(DirectParserRandom, Statements) { runEntry(Entry::Stmt, 20, 2); }
TEST(DirectParserRandom, Elements) { runEntry(Entry::Element, 35, 2); }
TEST(DirectParserRandom, Equations) { runEntry(Entry::Equation, 20, 2); }
TEST(DirectParserRandom, Modifications) { runEntry(Entry::Modification, 30, 2); }
TEST(DirectParserRandom, Paths) { runEntry(Entry::Path, 20, 1); }
TEST(DirectParserRandom, Scripts) { runEntry(Entry::Script, 20, 3); }
TEST(DirectParserRandom, ScriptFiles) { runEntry(Entry::ScriptFile, 10, 2); }
