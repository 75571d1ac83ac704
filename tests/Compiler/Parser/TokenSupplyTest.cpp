// The parser's token supply: tokens with their stretched ends, merged tokens,
// comments handed to the markup store, lexical errors and the token window.

#include <gtest/gtest.h>

#include <random>

#include "Parser/LexTokenVersions.h"
#include "Parser/Markup.h"
#include "Parser/ModelicaLexer.h"
#include "Parser/ModelicaLexerStand.h"
#include "Parser/ParserError.h"

using LexTokenBase::Kind;
using LexTokenBase::token;
using ModelicaLexer::markup_item;

namespace {

std::string at(const Pos::position& p) { return std::to_string(p.line) + "." + std::to_string(p.column()); }

bool merged(Kind k) { return k >= Kind::VIRT_End_If && k <= Kind::VIRT_End_Ident; }

std::string describe(const token& t) {
  std::string s(LexTokenBase::kindName(t.kind));
  if (!t.text.empty()) s.append("(").append(t.text).append(")");
  if (merged(t.kind)) s.append("[").append(at(t.seg2.first)).append("-").append(at(t.seg2.second)).append("]");
  return s;
}

// Every token the supply hands out up to the end of the text (and two calls
// more), then the comments in the store and the token window. A lexical error
// ends the trace with its message and region.
std::string trace(const LexTokenBase::TokenOps& ops, const std::string& text) {
  auto h = ModelicaLexerStand::lexer(ops, {std::nullopt, text}, ModelicaLexerStand::noEmit);
  std::string out;
  try {
    int after = 0;
    while (after < 3) {
      Pos::position s, e;
      const token& t = h->next(s, e);
      out.append(describe(t)).append(" ").append(at(s)).append("-").append(at(t.seg.second));
      if (e.cnum != t.seg.second.cnum) out.append("~").append(at(e));
      out += "; ";
      if (t.kind == Kind::EOF_) ++after;
    }
  } catch (const ParserError::Error& e) {
    out += "error: " + e.e.message + " " + Loc::to_string(e.e.region.first) + "-" + Loc::to_string(e.e.region.second) +
           "; ";
  }
  out += "comments:";
  for (const markup_item& m : Markup::get().reverse())
    out += " " + m.text + "@" + at(m.seg.first) + "-" + at(m.seg.second);
  const auto& w = h->window();
  out += "; window " + std::to_string(w.count);
  if (w.count > 0) out.append(" ").append(describe(w.current));
  if (w.count > 1) out.append(" ").append(describe(w.previous));
  return out;
}

}  // namespace

// Each line: the tokens as "Kind(text)[absorbed word] start-stop~stretched end".
TEST(TokenSupply, TokensEndsCommentsAndWindow) {
  struct Case {
    bool baseSet;  // the keyword set without the version words
    std::string text, expected;
  } cases[] = {
      {false, "a+b",
       "Ident(a) 1.1-1.2; PLUS 1.2-1.3; Ident(b) 1.3-1.4; EOF 1.4-1.4; EOF 1.4-1.4; EOF 1.4-1.4; comments:; window 2 "
       "EOF EOF"},
      {false, "model M /* c */\n  Real x; // d\nend M;\n",
       "Model 1.1-1.6~1.7; Ident(M) 1.7-1.8~2.3; Ident(Real) 2.3-2.7~2.8; Ident(x) 2.8-2.9; SEMI 2.9-2.10~3.1; "
       "VIRT_End_Ident(M)[3.5-3.6] 3.1-3.4~3.5; SEMI 3.6-3.7~4.1; EOF 4.1-4.1; EOF 4.1-4.1; EOF 4.1-4.1; comments: /* "
       "c */@1.9-1.16 // d@2.11-3.1; window 2 EOF EOF"},
      {false, "end if;",
       "VIRT_End_If[1.5-1.7] 1.1-1.4~1.5; SEMI 1.7-1.8; EOF 1.8-1.8; EOF 1.8-1.8; EOF 1.8-1.8; comments:; window 2 EOF "
       "EOF"},
      {false, "end\r\nif ;",
       "VIRT_End_If[2.1-2.3] 1.1-1.4~2.4; SEMI 2.4-2.5; EOF 2.5-2.5; EOF 2.5-2.5; EOF 2.5-2.5; comments:; window 2 EOF "
       "EOF"},
      {false, "end  X  ;",
       "VIRT_End_Ident(X)[1.6-1.7] 1.1-1.4~1.9; SEMI 1.9-1.10; EOF 1.10-1.10; EOF 1.10-1.10; EOF 1.10-1.10; comments:; "
       "window 2 EOF EOF"},
      {false, "end X;",
       "VIRT_End_Ident(X)[1.5-1.6] 1.1-1.4~1.5; SEMI 1.6-1.7; EOF 1.7-1.7; EOF 1.7-1.7; EOF 1.7-1.7; comments:; window "
       "2 EOF EOF"},
      {false, "end /*c*/ X;",
       "End 1.1-1.4~1.11; Ident(X) 1.11-1.12; SEMI 1.12-1.13; EOF 1.13-1.13; EOF 1.13-1.13; EOF 1.13-1.13; comments: "
       "/*c*/@1.5-1.10; window 2 EOF EOF"},
      {false, "end // c\nX;",
       "End 1.1-1.4~2.1; Ident(X) 2.1-2.2; SEMI 2.2-2.3; EOF 2.3-2.3; EOF 2.3-2.3; EOF 2.3-2.3; comments: // "
       "c@1.5-2.1; window 2 EOF EOF"},
      {false, "end end if",
       "End 1.1-1.4~1.5; VIRT_End_If[1.9-1.11] 1.5-1.8~1.9; EOF 1.11-1.11; EOF 1.11-1.11; EOF 1.11-1.11; comments:; "
       "window 2 EOF EOF"},
      {false, "end 'q' ;",
       "VIRT_End_Ident('q')[1.5-1.8] 1.1-1.4~1.9; SEMI 1.9-1.10; EOF 1.10-1.10; EOF 1.10-1.10; EOF 1.10-1.10; "
       "comments:; window 2 EOF EOF"},
      {false, "end\tfor\n",
       "VIRT_End_For[1.5-1.8] 1.1-1.4~2.1; EOF 2.1-2.1; EOF 2.1-2.1; EOF 2.1-2.1; comments:; window 2 EOF EOF"},
      {false, "initial (x)",
       "VIRT_Initial 1.1-1.8~1.9; LPAR 1.9-1.10; Ident(x) 1.10-1.11; RPAR 1.11-1.12; EOF 1.12-1.12; EOF 1.12-1.12; EOF "
       "1.12-1.12; comments:; window 2 EOF EOF"},
      {false, "initial  (",
       "VIRT_Initial 1.1-1.8~1.10; LPAR 1.10-1.11; EOF 1.11-1.11; EOF 1.11-1.11; EOF 1.11-1.11; comments:; window 2 "
       "EOF EOF"},
      {false, "initial /*c*/ (",
       "Initial 1.1-1.8~1.15; LPAR 1.15-1.16; EOF 1.16-1.16; EOF 1.16-1.16; EOF 1.16-1.16; comments: /*c*/@1.9-1.14; "
       "window 2 EOF EOF"},
      {false, "initial equation",
       "Initial 1.1-1.8~1.9; Equation 1.9-1.17; EOF 1.17-1.17; EOF 1.17-1.17; EOF 1.17-1.17; comments:; window 2 EOF "
       "EOF"},
      {true, "initial (",
       "Ident(initial) 1.1-1.8~1.9; LPAR 1.9-1.10; EOF 1.10-1.10; EOF 1.10-1.10; EOF 1.10-1.10; comments:; window 2 "
       "EOF EOF"},
      {true, "end if der(x)",
       "VIRT_End_If[1.5-1.7] 1.1-1.4~1.8; Ident(der) 1.8-1.11; LPAR 1.11-1.12; Ident(x) 1.12-1.13; RPAR 1.13-1.14; EOF "
       "1.14-1.14; EOF 1.14-1.14; EOF 1.14-1.14; comments:; window 2 EOF EOF"},
      {false, "a\r\n\r\nb\rc\n\rd",
       "Ident(a) 1.1-1.2~3.1; Ident(b) 3.1-3.2~4.1; Ident(c) 4.1-4.2~6.1; Ident(d) 6.1-6.2; EOF 6.2-6.2; EOF 6.2-6.2; "
       "EOF 6.2-6.2; comments:; window 2 EOF EOF"},
      {false, "x \xC3", "error: Invalid character {line=1;column=3}-{line=1;column=4}; comments:; window 0"},
      {false,
       "a b \xE2"
       "\x82",
       "error: Invalid character {line=1;column=5}-{line=1;column=7}; comments:; window 0"},
      {false,
       "x\xC3"
       "\xA9",
       "error: Invalid character '\xC3"
       "\xA9"
       "' {line=1;column=2}-{line=1;column=4}; comments:; window 0"},
      {false, "a b c !", "error: Invalid character '!' {line=1;column=7}-{line=1;column=8}; comments:; window 0"},
      {false, "a; b c !",
       "Ident(a) 1.1-1.2; error: Invalid character '!' {line=1;column=8}-{line=1;column=9}; comments:; window 1 "
       "Ident(a)"},
      {false, "x = 1; y \"open",
       "Ident(x) 1.1-1.2~1.3; EQUAL 1.3-1.4~1.5; Int(1) 1.5-1.6; error: Open string "
       "{line=1;column=10}-{line=1;column=15}; comments:; window 2 Int(1) EQUAL"},
      {false, "a /* open", "error: Open comment {line=1;column=3}-{line=1;column=10}; comments:; window 0"},
      {false, "a // c",
       "Ident(a) 1.1-1.2~1.7; EOF 1.7-1.7; EOF 1.7-1.7; EOF 1.7-1.7; comments: // c@1.3-1.7; window 2 EOF EOF"},
      {false, "a // c\n",
       "Ident(a) 1.1-1.2~2.1; EOF 2.1-2.1; EOF 2.1-2.1; EOF 2.1-2.1; comments: // c@1.3-2.1; window 2 EOF EOF"},
      {false, "/* one */ /* two */ // three\n  x /* four */",
       "Ident(x) 2.3-2.4~2.15; EOF 2.15-2.15; EOF 2.15-2.15; EOF 2.15-2.15; comments: /* one */@1.1-1.10 /* two "
       "*/@1.11-1.20 // three@1.21-2.1 /* four */@2.5-2.15; window 2 EOF EOF"},
      {false,
       "\xEF"
       "\xBB"
       "\xBF"
       "model",
       "Model 1.4-1.9; EOF 1.9-1.9; EOF 1.9-1.9; EOF 1.9-1.9; comments:; window 2 EOF EOF"},
      {false, "x  \n", "Ident(x) 1.1-1.2~2.1; EOF 2.1-2.1; EOF 2.1-2.1; EOF 2.1-2.1; comments:; window 2 EOF EOF"},
      {false, "end", "End 1.1-1.4; EOF 1.4-1.4; EOF 1.4-1.4; EOF 1.4-1.4; comments:; window 2 EOF EOF"},
      {false, " ", "EOF 1.2-1.2; EOF 1.2-1.2; EOF 1.2-1.2; comments:; window 2 EOF EOF"},

      {false, "/* c */ a b !",
       "error: Invalid character '!' {line=1;column=13}-{line=1;column=14}; comments: /* c */@1.1-1.8; window 0"},
      {false, "a /* c */ b c !",
       "error: Invalid character '!' {line=1;column=15}-{line=1;column=16}; comments: /* c */@1.3-1.10; window 0"},
      {false, "a // c\n b !",
       "error: Invalid character '!' {line=2;column=4}-{line=2;column=5}; comments: // c@1.3-2.1; window 0"},
      {false, "a\r\n  /* x\r\n y */ b",
       "Ident(a) 1.1-1.2~3.7; Ident(b) 3.7-3.8; EOF 3.8-3.8; EOF 3.8-3.8; EOF 3.8-3.8; comments: /* x\n y */@2.3-3.6; "
       "window 2 EOF EOF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(trace(c.baseSet ? LexTokenBase::ops() : LexToken_3_3_1::ops(), c.text), c.expected) << c.text;
}

namespace {

struct Supplied {
  token tok;
  Pos::position start, end;
};

// What the supply must hand out, read off the unit stream: the tokens in order,
// each end stretched to the stop of the last layout item before the next token
// when that lies later; and every comment, in order.
std::pair<std::vector<Supplied>, std::vector<markup_item>> fromUnits(const LexTokenBase::TokenOps& ops,
                                                                     const std::string& text) {
  ModelicaLexer::Stream units(ops, {std::nullopt, text});
  std::vector<Supplied> tokens;
  std::vector<markup_item> comments;
  std::optional<Pos::position> lastLayoutStop;
  for (;;) {
    ModelicaLexer::lex_unit u = units.read_unit();
    if (auto* m = std::get_if<markup_item>(&u)) {
      lastLayoutStop = m->seg.second;
      if (ModelicaLexer::is_comment_markup(*m)) comments.push_back(*m);
      continue;
    }
    if (!tokens.empty() && lastLayoutStop && lastLayoutStop->cnum > tokens.back().end.cnum)
      tokens.back().end = *lastLayoutStop;
    const token& t = std::get<token>(u);
    tokens.push_back({t, t.seg.first, t.seg.second});
    lastLayoutStop.reset();
    if (t.kind == Kind::EOF_) return {tokens, comments};
  }
}

bool samePos(const Pos::position& a, const Pos::position& b) {
  return a.file == b.file && a.line == b.line && a.bol == b.bol && a.cnum == b.cnum;
}

void expectSupplyAgreesWithUnits(const LexTokenBase::TokenOps& ops, const std::string& text) {
  auto [expected, comments] = fromUnits(ops, text);
  auto h = ModelicaLexerStand::lexer(ops, {std::nullopt, text}, ModelicaLexerStand::noEmit);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Pos::position s, e;
    const token& t = h->next(s, e);
    const Supplied& x = expected[i];
    ASSERT_EQ(describe(t), describe(x.tok)) << i << " in " << text;
    ASSERT_TRUE(samePos(t.seg.first, x.tok.seg.first) && samePos(t.seg.second, x.tok.seg.second))
        << i << " in " << text;
    ASSERT_TRUE(samePos(t.seg2.first, x.tok.seg2.first) && samePos(t.seg2.second, x.tok.seg2.second))
        << i << " in " << text;
    ASSERT_TRUE(samePos(s, x.start)) << i << " in " << text;
    ASSERT_TRUE(samePos(e, x.end)) << i << ": " << at(e) << " for " << at(x.end) << " in " << text;
    ASSERT_EQ(h->window().count, i == 0 ? 1 : 2);
    if (i > 0) {
      ASSERT_EQ(describe(h->window().previous), describe(expected[i - 1].tok));
    }
  }
  std::vector<markup_item> stored;
  for (const markup_item& m : Markup::get().reverse()) stored.push_back(m);
  ASSERT_EQ(stored.size(), comments.size()) << text;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i].text, comments[i].text) << text;
    EXPECT_EQ(stored[i].kind, comments[i].kind) << text;
    EXPECT_TRUE(samePos(stored[i].seg.first, comments[i].seg.first) &&
                samePos(stored[i].seg.second, comments[i].seg.second))
        << text;
  }
}

}  // namespace

// Random texts of words, merged-token openers, literals, symbols, comments and
// every kind of layout, including runs of words far longer than usual.
TEST(TokenSupply, AgreesWithTheUnitStream) {
  const std::vector<std::string> pieces = {"end",
                                           "end",
                                           "if",
                                           "for",
                                           "while",
                                           "when",
                                           "initial",
                                           "(",
                                           ")",
                                           "x",
                                           "y1",
                                           "'q r'",
                                           "der",
                                           "pure",
                                           "1",
                                           "2.5e3",
                                           ".5",
                                           "\"s\\\"t\"",
                                           "\"a\r\nb\"",
                                           ";",
                                           "=",
                                           ":=",
                                           ".+",
                                           "<>",
                                           "<=",
                                           "+",
                                           "/*c*/",
                                           "/*a\r\nb*/",
                                           "// l\n",
                                           "// m\r\n",
                                           "\xEF\xBB\xBF",
                                           "__Vantrel_unknown",
                                           "constrainedby",
                                           "encapsulatedX",
                                           "endif",
                                           "a_very_long_identifier_name"};
  const std::vector<std::string> gaps = {" ", " ", "  ", "\t", "\n", "\r\n", "\r", ""};
  std::mt19937 rng(12345);
  auto pick = [&rng](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
  for (int n = 0; n < 400; ++n) {
    std::string text;
    std::size_t count = n % 50 == 0 ? 600 : rng() % 40;
    bool wordsOnly = n % 50 == 0;
    for (std::size_t i = 0; i < count; ++i) {
      text += wordsOnly ? (i % 7 == 6 ? std::string("end") : std::string("w").append(std::to_string(i))) : pick(pieces);
      text += wordsOnly ? std::string(1 + i % 2, ' ') : pick(gaps);
    }
    if (rng() % 2) text += "end if";
    expectSupplyAgreesWithUnits(n % 3 == 0 ? LexTokenBase::ops() : LexToken_3_3_1::ops(), text);
    if (testing::Test::HasFatalFailure()) return;
  }
}

// The supply scans ahead in batches; merged tokens, the layout they carry and
// lexical errors come out the same wherever a batch happens to end.
TEST(TokenSupply, BatchBoundariesChangeNothing) {
  for (int k = 0; k < 80; ++k) {
    std::string prefix;
    for (int i = 0; i < k; ++i) prefix += i % 3 ? "x; " : "y\t;\r\n";
    expectSupplyAgreesWithUnits(LexToken_3_3_1::ops(), prefix + "end 'q'  /*c*/ ;");
    expectSupplyAgreesWithUnits(LexToken_3_3_1::ops(), prefix + "end 'q';initial (");
    // A batch that ends with a comment leaves no layout behind for the token
    // after the next one.
    expectSupplyAgreesWithUnits(LexToken_3_3_1::ops(), prefix + "w /*c*/ end if");
    expectSupplyAgreesWithUnits(LexToken_3_3_1::ops(), prefix + "v w // c\nend for\"s\"");
    if (testing::Test::HasFatalFailure()) return;
    // The token before the run that holds the error is never handed out: its
    // end depends on the token after it.
    auto h =
        ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::nullopt, prefix + "b c !"}, ModelicaLexerStand::noEmit);
    int handed = 0;
    try {
      for (;;) {
        Pos::position s, e;
        h->next(s, e);
        ++handed;
      }
    } catch (const ParserError::Error& e) {
      EXPECT_EQ(e.e.message, "Invalid character '!'");
    }
    EXPECT_EQ(handed, k == 0 ? 0 : 2 * k - 1) << k;
  }
}
