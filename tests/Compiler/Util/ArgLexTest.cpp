// The kernel's command-line lexer.

#include "Util/ArgLex.h"

#include <gtest/gtest.h>

#include "Util/Failure.h"

using ArgLex::token;
using ArgLex::tokenKind;

namespace {

std::string failureOf(const std::string& arg) {
  try {
    ArgLex::parse(arg);
  } catch (const KernelFailure& e) {
    return e.message();
  }
  return "no failure";
}

}  // namespace

TEST(ArgLex, RecognisesEachFormAndPrintsItBack) {
  struct Case {
    std::string arg;
    token expected;
    std::string printed;
  };
  const Case cases[] = {
      {"+pedantic", token::fixed(tokenKind::PEDANTIC), "+pedantic"},
      {"+g", token::fixed(tokenKind::DEBUG_MODEL), "+g"},
      {"+sandbox", token::fixed(tokenKind::SANDBOX), "+sandbox"},
      {"--version", token::fixed(tokenKind::VERSION), "--version"},
      {"+i", token::fixed(tokenKind::INTERACTIVE), "+i"},
      {"+i=", token::withText(tokenKind::INTERACTIVE, ""), "+i="},
      {"+i=corba", token::withText(tokenKind::INTERACTIVE, "corba"), "+i=corba"},
      {"+front-export", token::fixed(tokenKind::FRONT_EXPORT), "+front-export"},
      {"+front-export=a=b c", token::withText(tokenKind::FRONT_EXPORT, "a=b c"), "+front-export=a=b c"},
      {"+c=", token::withText(tokenKind::SESSION_FILE, ""), "+c="},
      {"+c=my session", token::withText(tokenKind::SESSION_FILE, "my session"), "+c=my session"},
      {"+d=a,b", token::withText(tokenKind::DEBUG_FLAGS, "a,b"), "+d=a,b"},
      {"+chunksize=007", token::withInt(tokenKind::CHUNK_SIZE, 7), "+chunksize=7"},
      {"+execstat=+3", token::withInt(tokenKind::EXECSTAT, 3), "+execstat=3"},
      {"+sim-timeout=-5", token::withInt(tokenKind::SIM_TIMEOUT, -5), "+sim-timeout=-5"},
      {"+chunksize=4611686018427387903", token::withInt(tokenKind::CHUNK_SIZE, 4611686018427387903),
       "+chunksize=4611686018427387903"},
      {"+reparse=true", token{tokenKind::REPARSE, std::nullopt, 0, true}, "+reparse=true"},
      {"+reparse=false", token{tokenKind::REPARSE, std::nullopt, 0, false}, "+reparse=false"},
      {"+seed", token::plain("+seed"), "+seed"},
      {"+sandbo", token::plain("+sandbo"), "+sandbo"},
      {"-d=x", token::plain("-d=x"), "-d=x"},
      {"+std=3.3", token::plain("+std=3.3"), "+std=3.3"},
      {"model.mo", token::plain("model.mo"), "model.mo"},
      {"+", token::plain("+"), "+"},
      {"-", token::plain("-"), "-"},
      {"--other", token::plain("--other"), "--other"},
      {"\xc3\xa9t\xc3\xa9.mo", token::plain("\xc3\xa9t\xc3\xa9.mo"), "\xc3\xa9t\xc3\xa9.mo"},
  };
  for (const auto& c : cases) {
    token t = ArgLex::parse(c.arg);
    EXPECT_EQ(t, c.expected) << c.arg << " gave " << ArgLex::kindName(t.kind);
    EXPECT_EQ(ArgLex::untokenize(t), c.printed) << c.arg;
  }
}

TEST(ArgLex, RejectsMalformedArguments) {
  const std::string located = "File: Compiler/Util/ArgLex, Function: ";
  const std::pair<std::string, std::string> cases[] = {
      {"", "lexing: empty token"},
      {"--", "Illegal attempt to tokenize special end-of-flags command line argument: --"},
      {"+pedanticx", "Expected command line argument to be complete after token: +pedantic"},
      {"+blt=1", "Expected command line argument to be complete after token: +blt"},
      {"+grammar=x", "Expected command line argument to be complete after token: +g"},
      {"+ix", "Expected command line argument to be complete after token: +i"},
      {"--versionx", "Expected command line argument to be complete after token: --version"},
      {"+chunksize=", "lexing: empty token"},
      {"+chunksize=-", "Malformed integer for command line argument: +chunksize="},
      {"+chunksize=x1", "Malformed integer for command line argument: +chunksize="},
      {"+chunksize=007x", "Expected command line argument to be complete after token: +chunksize=7"},
      {"+chunksize=4611686018427387904", "int_of_string"},
      {"+chunksize=99999999999999999999", "int_of_string"},
      {"+reparse=", "lexing: empty token"},
      {"+reparse=True", "Expecting 'true' or 'false' for command line argument: +reparse="},
      {"+reparse=tru", "Expecting 'true' or 'false' for command line argument: +reparse="},
      {"+reparse=truex", "Expected command line argument to be complete after token: +reparse=true"},
      {"a\xc3", "lexing: empty token"},
      {"\x80"
       "abc",
       located + "parseArg, Line: 423, Msg: Invalid character in command line arguments"},
      {"a\xff", located + "scanIdent, Line: 162, Msg: Invalid character in command line arguments"},
      {"+c=\xbf", located + "scanIdent, Line: 162, Msg: Invalid character in command line arguments"},
  };
  for (const auto& [arg, text] : cases) EXPECT_EQ(failureOf(arg), text) << arg;
}

TEST(ArgLex, DeprecatedVersionFlagWarns) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(ArgLex::parse("+version").kind, tokenKind::VERSION);
  EXPECT_EQ(ArgLex::parse("--version").kind, tokenKind::VERSION);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: The command line flag +version has been deprecated and replaced by --version.\n");
}

TEST(ArgLex, ParseArgsSplitsAtEndOfFlags) {
  auto [name, toks] = ArgLex::parseArgs({"TessaryX"});
  EXPECT_EQ(name, "TessaryX");
  EXPECT_TRUE(toks.empty());

  auto [name2, toks2] = ArgLex::parseArgs({"k", "+pedantic", "a.mo", "--", "+pedantic", "--", ""});
  std::vector<token> expected = {token::fixed(tokenKind::PEDANTIC), token::plain("a.mo"), token::plain("+pedantic"),
                                 token::plain("--"), token::plain("")};
  EXPECT_EQ(toks2.toVector(), expected);

  EXPECT_THROW(ArgLex::parseArgs({}), KernelFailure);
  EXPECT_THROW(ArgLex::parseArgs({"k", "ok", "+g1"}), KernelFailure);
  try {
    ArgLex::parseArgs({"k", "--", "\x80"});
    ADD_FAILURE();
  } catch (const KernelFailure& e) {
    EXPECT_NE(e.message().find("Function: scanIdent"), std::string::npos);
  }
  EXPECT_EQ(ArgLex::getUTF8Size(0xC3), 2);
  EXPECT_EQ(ArgLex::getUTF8Size(0xE2), 3);
  EXPECT_EQ(ArgLex::getUTF8Size(0xF0), 4);
  EXPECT_EQ(ArgLex::getUTF8Size('a'), -1);
  EXPECT_EQ(ArgLex::getUTF8Size(0x80), -1);
}
