#include <gtest/gtest.h>

#include "Parser/LexToken.h"
#include "Parser/LexTokenBase.h"
#include "Parser/LexTokenVersions.h"
#include "Util/Failure.h"

using LexTokenBase::Kind;
using LexTokenBase::token;

namespace {
Pos::position at(std::int64_t col0) { return Pos::position{Pos::internFile("t"), 1, 0, col0}; }
Pos::segment seg(std::int64_t from0, std::int64_t to0) { return {at(from0), at(to0)}; }
}  // namespace

TEST(TokenText, NormalAndVerboseForms) {
  Pos::segment s{{Pos::internFile("t"), 3, 0, 0}, {Pos::internFile("t"), 3, 0, 9}};
  EXPECT_EQ(LexToken::keyword(false, false, "algorithm", s), "algorithm");
  EXPECT_EQ(LexToken::keyword(false, true, "algorithm", s), "Algorithm ({line=3;column=1}, {line=3;column=10})");
  EXPECT_EQ(LexToken::keyword(false, true, "$overload", s).substr(0, 10), "$overload ");
  EXPECT_EQ(LexToken::vtoken(false, false, "EOF", s), "");
  EXPECT_EQ(LexToken::string(false, false, "a\"b", s), "\"a\"b\"");
}

TEST(TokenText, PrintingTokensOfEveryCategory) {
  struct Case {
    token t;
    std::string normal;
    std::string verbose;
  } cases[] = {
      {LexTokenBase::mk_kwd(seg(0, 3), "end"), "end", "End ({line=1;column=1}, {line=1;column=4})"},
      {LexTokenBase::mk_kwd(seg(0, 3), "__Vantrel_unknown"), "__Vantrel_unknown",
       "__Vantrel_unknown ({line=1;column=1}, {line=1;column=4})"},
      {LexTokenBase::mk_sym(seg(0, 1), "("), "(", "LPAR ({line=1;column=1}, {line=1;column=2})"},
      {LexTokenBase::mk_Int(seg(0, 3), "007"), "007", "Int (({line=1;column=1}, {line=1;column=4}), \"007\")"},
      {LexTokenBase::mk_String(seg(0, 5), "abc"), "\"abc\"",
       "String (({line=1;column=1}, {line=1;column=6}), \"abc\")"},
      {LexTokenBase::mk_EOF(seg(0, 0)), "", "EOF ({line=1;column=1}, {line=1;column=1})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LexTokenBase::to_string(false, false, c.t).second, c.normal);
    EXPECT_EQ(LexTokenBase::to_string(false, true, c.t).second, c.verbose);
  }
  EXPECT_EQ(LexTokenBase::to_string(true, true, cases[0].t).second, "End ({line=1;column=0}, {line=1;column=3})");
}

TEST(TokenText, MergedTokensExpandInTheNormalForm) {
  auto merged = LexTokenBase::resolve({LexTokenBase::mk_kwd(seg(0, 3), "end"), LexTokenBase::mk_kwd(seg(4, 6), "if")});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged.head().kind, Kind::VIRT_End_If);
  auto [rest, text] = LexTokenBase::to_string(false, false, merged.head());
  EXPECT_EQ(text, "end");
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest.head().kind, Kind::If);
  EXPECT_EQ(Pos::seg_to_string(rest.head().seg), "({line=1;column=5}, {line=1;column=7})");
  EXPECT_EQ(Pos::seg_to_string(LexTokenBase::to_seg(merged.head())), "({line=1;column=1}, {line=1;column=4})");

  auto ident = LexTokenBase::resolve({LexTokenBase::mk_kwd(seg(0, 3), "end"), LexTokenBase::mk_Ident(seg(4, 7), "Foo"),
                                      LexTokenBase::mk_sym(seg(7, 8), ";")});
  ASSERT_EQ(ident.size(), 2u);
  EXPECT_EQ(
      LexTokenBase::to_string(false, true, ident.head()).second,
      "VIRT_End_Ident (({line=1;column=1}, {line=1;column=4}), (({line=1;column=5}, {line=1;column=8}),\"Foo\"))");
}

TEST(TokenConstruction, ResolveLeavesOtherListsUnchanged) {
  auto end = LexTokenBase::mk_kwd(seg(0, 3), "end");
  for (const List<token>& l : {List<token>(), List<token>{end}, List<token>{end, LexTokenBase::mk_sym(seg(3, 4), ";")},
                               List<token>{end, LexTokenBase::mk_kwd(seg(4, 10), "elseif")},
                               List<token>{LexTokenBase::mk_kwd(seg(0, 2), "if"), end}})
    EXPECT_TRUE(LexTokenBase::resolve(l).same(l));
}

TEST(KeywordSets, VersionWordsPerSet) {
  struct Case {
    const char* word;
    Kind base, v30, v31, v331;
  } cases[] = {
      {"der", Kind::Ident, Kind::Der, Kind::Der, Kind::Der},
      {"initial", Kind::Ident, Kind::Initial, Kind::Initial, Kind::Initial},
      {"operator", Kind::Ident, Kind::Ident, Kind::Operator, Kind::Operator},
      {"stream", Kind::Ident, Kind::Ident, Kind::Stream, Kind::Stream},
      {"pure", Kind::Ident, Kind::Ident, Kind::Ident, Kind::Pure},
      {"impure", Kind::Ident, Kind::Ident, Kind::Ident, Kind::Impure},
      {"Der", Kind::Ident, Kind::Ident, Kind::Ident, Kind::Ident},
      {"end", Kind::End, Kind::End, Kind::End, Kind::End},
      {"End", Kind::Ident, Kind::Ident, Kind::Ident, Kind::Ident},
      {"$overload", Kind::Overload, Kind::Overload, Kind::Overload, Kind::Overload},
      {"$x", Kind::Ident, Kind::Ident, Kind::Ident, Kind::Ident},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(LexTokenBase::mk_kwd_or_id(seg(0, 1), c.word).kind, c.base);
    EXPECT_EQ(LexToken_3_0::mk_kwd_or_id(seg(0, 1), c.word).kind, c.v30);
    EXPECT_EQ(LexToken_3_1::mk_kwd_or_id(seg(0, 1), c.word).kind, c.v31);
    EXPECT_EQ(LexToken_3_2_2::mk_kwd_or_id(seg(0, 1), c.word).kind, c.v31);
    EXPECT_EQ(LexToken_3_3_1::mk_kwd_or_id(seg(0, 1), c.word).kind, c.v331);
  }
  EXPECT_EQ(LexTokenBase::kwd_map().size(), 55u);
  EXPECT_EQ(LexToken_3_3_1::kwd_map().size(), 61u);
  EXPECT_EQ(LexTokenBase::sym_map().size(), 28u);
}

TEST(KeywordSets, VersionPrintersAndTheChain) {
  token pure = LexToken_3_3::mk_kwd_or_id(seg(0, 4), "pure");
  EXPECT_EQ(LexToken_3_3_1::to_string(false, false, pure).second, "pure");
  EXPECT_EQ(LexToken_3_3::to_string(false, true, pure).second.substr(0, 5), "Pure ");
  EXPECT_THROW(LexToken_3_1::to_string(false, false, pure), InternalFailure);
  EXPECT_THROW(LexTokenBase::to_seg(pure), InternalFailure);
  token op = LexToken_3_1::mk_kwd_or_id(seg(0, 8), "operator");
  EXPECT_EQ(Pos::seg_to_string(LexToken_3_3::to_seg(op)), Pos::seg_to_string(seg(0, 8)));
}

TEST(KeywordSets, InitialFollowedByParenthesis) {
  token ini = LexToken_3_0::mk_kwd_or_id(seg(0, 7), "initial");
  auto r = LexToken_3_3_1::resolve({ini, LexTokenBase::mk_sym(seg(8, 9), "(")});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.head().kind, Kind::VIRT_Initial);
  EXPECT_EQ(Pos::seg_to_string(r.head().seg), Pos::seg_to_string(seg(0, 7)));
  EXPECT_EQ(LexToken_3_3_1::to_string(false, false, r.head()).second, "initial");
  EXPECT_EQ(LexToken_3_3_1::resolve({ini}).head().kind, Kind::Initial);
  EXPECT_EQ(LexToken_3_3_1::resolve({ini, LexToken_3_3_1::mk_kwd_or_id(seg(8, 16), "equation")}).head().kind,
            Kind::Initial);
}
