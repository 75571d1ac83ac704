#include <gtest/gtest.h>

#include "Parser/LexTokenVersions.h"
#include "Parser/Markup.h"
#include "Parser/ModelicaLexer.h"
#include "Parser/ModelicaLexerStand.h"
#include "Parser/ParserError.h"
#include "Parser/UglyInfo.h"

using LexTokenBase::Kind;
using LexTokenBase::token;
using ModelicaLexer::lex_unit;
using ModelicaLexer::markup_item;

namespace {

std::string describe(const lex_unit& u) {
  if (const token* t = std::get_if<token>(&u)) {
    std::string s(LexTokenBase::kindName(t->kind));
    if (!t->text.empty()) s += "(" + t->text + ")";
    return s;
  }
  const markup_item& m = std::get<markup_item>(u);
  std::string s(ModelicaLexer::markupKindName(m.kind));
  if (ModelicaLexer::is_comment_markup(m)) s += "(" + m.text + ")";
  return s;
}

// All units of a text, or the lexical error as "error: <message> <region>".
std::string units(const std::string& text) {
  ModelicaLexer::Stream s(LexToken_3_3_1::ops(), {std::nullopt, text});
  std::string out;
  try {
    for (;;) {
      lex_unit u = s.read_unit();
      if (!out.empty()) out += " ";
      out += describe(u);
      if (const token* t = std::get_if<token>(&u); t && t->kind == Kind::EOF_) return out;
    }
  } catch (const ParserError::Error& e) {
    return "error: " + e.e.message + " " + Loc::to_string(e.e.region.first) + "-" + Loc::to_string(e.e.region.second);
  }
}

}  // namespace

TEST(Lexer, UnitsInSourceOrder) {
  struct Case {
    std::string text, units;
  } cases[] = {
      {"", "EOF"},
      {"x = 1;", "Ident(x) Space EQUAL Space Int(1) SEMI EOF"},
      {"end if;", "VIRT_End_If Space SEMI EOF"},
      {"end\nif;", "VIRT_End_If Newline SEMI EOF"},
      {"end /*c*/ if", "End Space BlockCom(/*c*/) Space If EOF"},
      {"end 'x'", "VIRT_End_Ident('x') Space EOF"},
      {"end end if", "End Space VIRT_End_If Space EOF"},
      {"initial (", "VIRT_Initial Space LPAR EOF"},
      {"initial equation", "Initial Space Equation EOF"},
      {"'a b'", "Ident('a b') EOF"},
      {"\"a\\\"b\"", "String(a\\\"b) EOF"},
      {"\"a\r\nb\rc\"", "String(a\nb\nc) EOF"},
      {"1.*x", "Float(1.) STAR Ident(x) EOF"},
      {"1e", "Int(1) Ident(e) EOF"},
      {"1e+x", "Int(1) Ident(e) PLUS Ident(x) EOF"},
      {"1.2.3", "Float(1.2) Float(.3) EOF"},
      {"1.e3 1E+5 .5 007", "Float(1.e3) Space Float(1E+5) Space Float(.5) Space Int(007) EOF"},
      {"a.b .+ ./ <> <= => := ==",
       "Ident(a) DOT Ident(b) Space ELTPLUS Space ELTDIV Space NE Space LEQ Space EQUAL GT Space ASGMNT Space EQ EOF"},
      {"$x _ a$1", "Ident($x) Space Ident(_) Space Ident(a$1) EOF"},
      {"a // c\nb", "Ident(a) Space LineCom(// c) Newline Ident(b) EOF"},
      {"a // c", "Ident(a) Space LineCom(// c) EOF"},
      {"\xEF\xBB\xBFx\xEF\xBB\xBF", "BOM Ident(x) BOM EOF"},
      {"\t\tx", "Tabs Ident(x) EOF"},
  };
  for (const auto& c : cases) EXPECT_EQ(units(c.text), c.units) << c.text;
}

TEST(Lexer, ErrorsWithRegions) {
  struct Case {
    std::string text, error;
  } cases[] = {
      {"a \x01", "error: Invalid character '\x01' {line=1;column=3}-{line=1;column=4}"},
      {"\"abc", "error: Open string {line=1;column=1}-{line=1;column=5}"},
      {"x 'ab", "error: Open quote {line=1;column=3}-{line=1;column=6}"},
      {"'a\nb'", "error: Newline in quote {line=1;column=1}-{line=1;column=4}"},
      {"/* x", "error: Open comment {line=1;column=1}-{line=1;column=5}"},
      {"a*/*c*/b", "error: Nesting comment? {line=1;column=2}-{line=1;column=4}"},
      {"/* a /* b */ c */", "error: Nesting comment? {line=1;column=16}-{line=1;column=18}"},
      {"\xC3\xA9", "error: Invalid character '\xC3\xA9' {line=1;column=1}-{line=1;column=3}"},
      {"\x80", "error: Invalid character {line=1;column=1}-{line=1;column=2}"},
      {"x\xE2\x82", "error: Invalid character {line=1;column=2}-{line=1;column=4}"},
      {"\xEF\x41\x42", "error: Invalid character '\xEF\x41\x42' {line=1;column=1}-{line=1;column=4}"},
      {"'a\tb'", "error: Invalid character '\t' {line=1;column=1}-{line=1;column=4}"},
      {"'a\\qb'", "error: Invalid character '\\' {line=1;column=1}-{line=1;column=4}"},
      {"!", "error: Invalid character '!' {line=1;column=1}-{line=1;column=2}"},
  };
  for (const auto& c : cases) EXPECT_EQ(units(c.text), c.error) << c.text;
}

TEST(Lexer, LineBreaksAndSegments) {
  // CR LF is one line, a lone CR one, LF CR two.
  ModelicaLexer::Stream s(LexToken_3_3_1::ops(), {std::nullopt, "a\r\nb\rc\n\rd"});
  std::vector<std::int64_t> lines;
  for (;;) {
    token t = s.read_token();
    if (t.kind == Kind::EOF_) break;
    lines.push_back(t.seg.first.line);
  }
  EXPECT_EQ(lines, (std::vector<std::int64_t>{1, 2, 3, 5}));
  // A line comment stops at the start of the next line; its newline is empty.
  ModelicaLexer::Stream c(LexToken_3_3_1::ops(), {std::nullopt, "// x\ny"});
  lex_unit com = c.read_unit(), nl = c.read_unit();
  EXPECT_EQ(Pos::seg_to_string(std::get<markup_item>(com).seg), "({line=1;column=1}, {line=2;column=1})");
  EXPECT_EQ(Pos::seg_to_string(std::get<markup_item>(nl).seg), "({line=2;column=1}, {line=2;column=1})");
  // Positions of interactive text carry "<interactive>"; the read-only flag is false.
  EXPECT_EQ(com.index(), 1u);
  EXPECT_EQ(std::get<markup_item>(com).seg.first.pos_file(), "<interactive>");
  EXPECT_FALSE(UglyInfo::readonly());
}

TEST(Lexer, MarkupRendering) {
  ModelicaLexer::Stream s(LexToken_3_3_1::ops(), {std::nullopt, "  \t/*c*/"});
  markup_item sp = std::get<markup_item>(s.read_unit());
  markup_item tab = std::get<markup_item>(s.read_unit());
  markup_item blk = std::get<markup_item>(s.read_unit());
  EXPECT_EQ(ModelicaLexer::string_of_markup(false, false, sp), "  ");
  EXPECT_EQ(ModelicaLexer::string_of_markup(false, true, sp), "Space (({line=1;column=1}, {line=1;column=3}), \"  \")");
  EXPECT_EQ(ModelicaLexer::string_of_markup(true, true, sp), "Space (({line=1;column=0}, {line=1;column=2}), \"  \")");
  EXPECT_EQ(ModelicaLexer::string_of_markup(false, true, tab),
            "Tabs (({line=1;column=3}, {line=1;column=4}), \"\\t\")");
  EXPECT_EQ(ModelicaLexer::string_of_markup(false, true, blk),
            "BlockCom (({line=1;column=4}, {line=1;column=9}), /*c*/)");
  EXPECT_EQ(ModelicaLexer::mk_str(3, ModelicaLexer::explode("abc", {})), "abc");
  EXPECT_THROW(ModelicaLexer::mk_str(2, ModelicaLexer::explode("abc", {})), InternalFailure);
  EXPECT_EQ(ModelicaLexer::getUTF8Size(0xC0), 2);
  EXPECT_EQ(ModelicaLexer::getUTF8Size(0xF7), 4);
  EXPECT_EQ(ModelicaLexer::getUTF8Size(0xBF), -1);
}

namespace {
struct Supplied {
  std::string kind;
  std::string start, end;
};
std::vector<Supplied> supply(const std::string& text, std::size_t n) {
  auto h = ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::nullopt, text}, ModelicaLexerStand::noEmit);
  std::vector<Supplied> r;
  for (std::size_t i = 0; i < n; ++i) {
    auto [t, s, e] = h->supplier();
    r.push_back({std::string(LexTokenBase::kindName(t.kind)), Pos::to_string(s), Pos::to_string(e)});
  }
  return r;
}
}  // namespace

TEST(TokenSupply, EndsStretchOverFollowingLayout) {
  auto plain = supply("a+b", 3);
  EXPECT_EQ(plain[0].end, "{line=1;column=2}");
  EXPECT_EQ(plain[1].end, "{line=1;column=3}");
  auto spaced = supply("a /*c*/\n  b", 2);
  EXPECT_EQ(spaced[0].end, "{line=2;column=3}");
  EXPECT_EQ(spaced[1].start, "{line=2;column=3}");
  auto store = Markup::get();
  ASSERT_EQ(store.size(), 1u);
  EXPECT_EQ(store.head().text, "/*c*/");
  // The merged "end if" keeps the segment of "end", stretched over the blank.
  auto endIf = supply("end if;", 2);
  EXPECT_EQ(endIf[0].kind, "VIRT_End_If");
  EXPECT_EQ(endIf[0].end, "{line=1;column=5}");
  // Layout after the last token stretches it to the end of the text.
  auto last = supply("x  \n", 2);
  EXPECT_EQ(last[0].end, "{line=2;column=1}");
  EXPECT_EQ(last[1].kind, "EOF");
}

// The supplier's positions agree with the unit stream read item by item: each
// end is the stop of the last layout item before the next token, when later.
TEST(TokenSupply, PositionsAgreeWithTheUnitStream) {
  const std::string text = "model M\r\n\t\tReal x; // c\r  \n  end M;\n\n\t /* b */\r\nend  if ;  \t";
  std::vector<std::pair<std::string, std::string>> expected;  // (start, end) per token
  {
    ModelicaLexer::Stream units(LexToken_3_3_1::ops(), {std::nullopt, text});
    std::optional<LexTokenBase::token> pendingToken;
    std::optional<Pos::position> lastLayoutStop;
    auto close = [&] {
      Pos::position end = pendingToken->seg.second;
      if (lastLayoutStop && lastLayoutStop->cnum > end.cnum) end = *lastLayoutStop;
      expected.emplace_back(Pos::to_string(pendingToken->seg.first), Pos::to_string(end));
    };
    for (;;) {
      ModelicaLexer::lex_unit u = units.read_unit();
      if (auto* m = std::get_if<ModelicaLexer::markup_item>(&u)) {
        lastLayoutStop = m->seg.second;
        continue;
      }
      if (pendingToken) close();
      pendingToken = std::get<LexTokenBase::token>(u);
      lastLayoutStop.reset();
      if (pendingToken->kind == LexTokenBase::Kind::EOF_) break;
    }
    close();
  }
  auto h = ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::nullopt, text}, ModelicaLexerStand::noEmit);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto [t, s, e] = h->supplier();
    EXPECT_EQ(Pos::to_string(s), expected[i].first) << i;
    EXPECT_EQ(Pos::to_string(e), expected[i].second) << i;
  }
  EXPECT_EQ(expected.size(), 10u);  // model M Real x ; "end M" ; "end if" ; EOF
}

TEST(TokenSupply, WindowKeepsTheLastTwoTokens) {
  auto h = ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::nullopt, "a b c"}, ModelicaLexerStand::noEmit);
  EXPECT_EQ(h->window().count, 0);
  h->supplier();
  EXPECT_EQ(h->window().count, 1);
  h->supplier();
  h->supplier();
  EXPECT_EQ(h->window().count, 2);
  EXPECT_EQ(h->window().current.text, "c");
  EXPECT_EQ(h->window().previous.text, "b");
  // Creating a handle empties the store.
  Markup::add(ModelicaLexer::markup_item{ModelicaLexer::markup_kind::LineCom, {}, "// x"});
  ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::nullopt, ""}, ModelicaLexerStand::noEmit);
  EXPECT_TRUE(Markup::get().empty());
}

TEST(TokenDump, CopyReproducesTheTextAndTokensListOnePerLine) {
  std::string text = "model M /* c */\n  Real x; // d\nend M;\n";
  std::string path = ::testing::TempDir() + "/copy.txt";
  ModelicaLexerStand::print_copy(LexToken_3_3_1::ops(), false, {std::nullopt, text}, path, ModelicaLexerStand::scan);
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_TRUE(f);
  std::string back;
  for (int c; (c = std::fgetc(f)) != EOF;) back += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(back, text);
  std::string listing = ::testing::TempDir() + "/tokens.txt";
  ModelicaLexerStand::print_tokens(LexToken_3_3_1::ops(), false, {std::nullopt, "end if;"}, listing,
                                   ModelicaLexerStand::scan);
  f = std::fopen(listing.c_str(), "r");
  ASSERT_TRUE(f);
  back.clear();
  for (int c; (c = std::fgetc(f)) != EOF;) back += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(back,
            "VIRT_End_If (({line=1;column=1}, {line=1;column=4}), ({line=1;column=5}, {line=1;column=7}))\n"
            "SEMI ({line=1;column=7}, {line=1;column=8})\nEOF ({line=1;column=8}, {line=1;column=8})\n");
  // A lexical error reaches the caller of the dump instead of ending the process.
  EXPECT_THROW(
      ModelicaLexerStand::no_print(LexToken_3_3_1::ops(), false, {std::nullopt, "a ! b"}, ModelicaLexerStand::scan),
      ParserError::Error);
}
