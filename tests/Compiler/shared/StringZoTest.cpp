// String search, replacement, splitting, trimming, quoting and number words.

#include "shared/StringZo.h"

#include <gtest/gtest.h>

#include "Util/Failure.h"

namespace {

std::vector<std::string> v(const List<std::string>& l) { return l.toVector(); }
using VS = std::vector<std::string>;

}  // namespace

TEST(StringZoRegexp, DialectAndMatchingRules) {
  struct Case {
    std::string pattern, text;
    std::optional<std::string> match;
  };
  const Case cases[] = {
      {"a.c", "xa\ncabc", "abc"},
      {"*a", "x*a", "*a"},  // a leading star is literal
      {"\\(*a\\)", "*a", "*a"},
      {"b\\|*c", "*c", "*c"},
      {"[]a]+", "x]a]", "]a]"},
      {"[^a-c]+", "abcdef", "def"},
      {"[a-]+", "x-a-", "-a-"},
      {"[\\]+", "a\\\\b", "\\\\"},  // a backslash in a set is an ordinary member
      {"^b", "a\nb", "b"},
      {"a$", "a\nb", "a"},
      {"\\(a\\|ab\\)c", "abc", "abc"},
      {"a\\|ab", "ab", "a"},  // first success, not the longest
      {"\\(ab*\\)\\1", "abbabb", "abbabb"},
      {"\\bfoo\\b", "a foo_ foo.", "foo"},
      {"x*", "abc", ""},
      {"\\$\\{\\([A-Za-z0-9_]+\\)\\}", "x${A}", "${A}"},
      {"\\.", "a.b", "."},
      {"a?b+", "bb", "bb"},
      {"\\(a*\\)*b", "aaab", "aaab"},
      {"[0-9]+", "no digits", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringZo::getMatchedRegexp(StringZo::makeRegexp(c.pattern), c.text), c.match)
        << c.pattern << " on " << c.text;

  // \b counts bytes 0xC0..0xFF (but 0xD7 and 0xF7) as word bytes.
  EXPECT_FALSE(
      StringZo::regexpHasMatch("\xe9"
                               "foo",
                               "\\bfoo"));
  EXPECT_TRUE(
      StringZo::regexpHasMatch("\xf7"
                               "foo",
                               "\\bfoo"));

  for (const char* bad : {"[abc", "\\(a", "a\\)"}) EXPECT_THROW(StringZo::makeRegexp(bad), KernelFailure) << bad;
  EXPECT_THROW(StringZo::regexpHasMatch("x", "[x"), KernelFailure);

  // Long runs do not exhaust the stack.
  std::string big(200000, 'a');
  EXPECT_TRUE(StringZo::regexpHasMatch(big + "b", "a*b"));
}

TEST(StringZo, SearchingAndFinding) {
  auto all = StringZo::findAll("\\$\\{\\([A-Za-z0-9_]+\\)\\}", "x${A}y${B_1}");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(v(all.head()), (VS{"${A}", "A"}));
  EXPECT_EQ(v(all.tail().head()), (VS{"${B_1}", "B_1"}));
  // A group without text ends the entry.
  EXPECT_EQ(v(StringZo::findAll("\\(x\\)?\\(y\\)", "y").head()), (VS{"y"}));
  // A pattern that matches the empty text still ends.
  EXPECT_EQ(StringZo::findAll("a*", "ba").size(), 3u);

  EXPECT_EQ(StringZo::stringFind("", "abc"), 0);
  EXPECT_EQ(StringZo::stringFind("c", "abc"), 2);
  EXPECT_EQ(StringZo::stringFind("d", "abc"), -1);
  EXPECT_EQ(StringZo::count("aa", "aaaa"), 2);
  EXPECT_EQ(StringZo::count("aa", "aaa"), 1);
  EXPECT_EQ(StringZo::count("", "ab"), 3);
  EXPECT_TRUE(StringZo::contains_string(false, "ABC")("xabcx"));
  EXPECT_FALSE(StringZo::contains_string(std::nullopt, "ABC")("xabcx"));
  EXPECT_TRUE(StringZo::startsWith("", "a"));
  EXPECT_FALSE(StringZo::startsWith("abc", "ab"));
  EXPECT_TRUE(StringZo::endsWith("bc", "abc"));
}

TEST(StringZo, Replacing) {
  struct Case {
    std::optional<bool> cs;
    std::string pattern, replacement, text, expected;
  };
  const Case cases[] = {
      {std::nullopt, "", "x", "ab", "xaxbx"},
      {std::nullopt, "b", "[\\0]", "abc", "a[b]c"},
      {std::nullopt, "t", "C:\\temp\\", "t", "C:\\temp\\"},
      {std::nullopt, "t", "a\\1", "t", "a\\1"},
      {std::nullopt, "t", "q\"\\1", "t", "q\\\"\\1"},
      {std::nullopt, "b", "\\\\", "abc", "a\\c"},
      {false, "abc", "<\\0>", "Abc aBC", "<Abc> <aBC>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringZo::replace(c.cs, c.pattern, c.replacement, c.text), c.expected) << c.replacement;

  try {
    StringZo::replace("t", "\xc3\xa9\\", "t");
    ADD_FAILURE();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(), "StringZo.replace: Failed to replace the string 't' with '\\195\\169\\\\' in 't'");
  }
  EXPECT_EQ(StringZo::replaceOnce("a", "b", "aaa"), "baa");
  EXPECT_EQ(StringZo::replaceOnce("x", "b", "aaa"), "aaa");
  EXPECT_EQ(StringZo::remove(false, "A", "aAb"), "b");
  EXPECT_EQ(StringZo::replaceRegexp(StringZo::makeRegexp("\\([a-z]\\)\\([0-9]\\)"), "\\2\\1", "a1 b2"), "1a 2b");
  EXPECT_THROW(StringZo::replaceRegexp(StringZo::makeRegexp("a"), "\\3", "a"), KernelFailure);
  EXPECT_EQ(StringZo::escapedReplacement("a\\1\\\\"), "a\\\\1\\\\\\\\");
  EXPECT_EQ(StringZo::removeCComments("a /* b */ c /* d */ e"), "a  e");
  EXPECT_EQ(StringZo::removeCComments("a /* b\n */ c"), "a /* b\n */ c");
  EXPECT_EQ(StringZo::canonicalizeLineEndings("a\r\n\rb\n\rc\rd"), "a\nb\nc\nd");
}

TEST(StringZo, SplittingAndJoining) {
  const std::pair<std::string, VS> cases[] = {
      {"a,,b,", {"a", "", "b"}}, {",a", {"a"}}, {",,a", {"", "a"}}, {"", {}}, {"abc", {"abc"}},
  };
  for (const auto& [text, pieces] : cases) EXPECT_EQ(v(StringZo::split(",", text)), pieces) << text;
  EXPECT_EQ(v(StringZo::full_split(",", ",a,,b")), (VS{",", "a", ",", ",", "b"}));
  EXPECT_EQ(v(StringZo::splitRegexp(StringZo::makeRegexp(" +"), "a  b c")), (VS{"a", "b", "c"}));
  EXPECT_EQ(StringZo::append({"a", "b", "c"}), "abc");
  EXPECT_EQ(StringZo::concat_not_empty(", ", {"a", "", "b"}), "a, b");
  EXPECT_EQ(StringZo::selectFirstNonEmptyString({"", "x", "y"}), "x");
  EXPECT_EQ(StringZo::map_concat(
                "-", [](int i) { return std::to_string(i); }, List<int>{1, 2, 3}),
            "1-2-3");
}

TEST(StringZo, TrimmingAndCutting) {
  EXPECT_EQ(StringZo::trimLeadingWhitespace("\v a"), "\v a");
  EXPECT_EQ(StringZo::trimLeadingWhitespace(" \t\r\n\fa "), "a ");
  EXPECT_EQ(StringZo::trimTrailingHorizontalSpace("a\n \t"), "a\n");
  EXPECT_EQ(StringZo::trim_chars("\"", "\"abc\""), "abc");
  EXPECT_EQ(StringZo::trim_chars("\"", "abc"), "abc");
  EXPECT_EQ(StringZo::trim_chars("\"", "a\"\nb\""), "a\nb\"");
  EXPECT_EQ(StringZo::trimDoubleQuotes("\""), "\"");
  EXPECT_EQ(StringZo::trimDoubleQuotes("\"\""), "");
  EXPECT_EQ(StringZo::trimDoubleQuotes("\"a\"\nxyz"), "a\"\nxy");
  EXPECT_EQ(StringZo::trimSingleQuotes("'a'"), "a");
  EXPECT_EQ(StringZo::chop(2, "abc"), "a");
  EXPECT_EQ(StringZo::chop(5, "abc"), "");
  EXPECT_EQ(StringZo::chop(-1, "abc"), "abc");
  EXPECT_EQ(StringZo::subFromTo("abcd", 1, 2), "bc");
  EXPECT_EQ(StringZo::subFromTo("abcd", 2, 1), "");
  EXPECT_THROW(StringZo::subFromTo("abcd", 2, 4), InvalidArgument);
  EXPECT_THROW(StringZo::subFromTo("abcd", -1, 1), InvalidArgument);
}

TEST(StringZo, Quoting) {
  EXPECT_EQ(StringZo::cQuote("\\\"\r\n\t"), "\"\\\\\\\"\\r\\n\t\"");
  EXPECT_EQ(StringZo::cQuote(""), "\"\"");
  // JSON strings hold no raw control characters; other bytes pass unchanged.
  EXPECT_EQ(StringZo::jsonQuote("\\\"\r\n\t\x01\x1f \xc3\xa9"), "\"\\\\\\\"\\r\\n\\u0009\\u0001\\u001f \xc3\xa9\"");
  EXPECT_EQ(StringZo::modelicaQuote(false, "a\n\t'"), "\"a\n\\t\\'\"");
  EXPECT_EQ(StringZo::modelicaQuote(true, "a\n"), "\"a\\n\"");
  EXPECT_EQ(StringZo::json5Quote("'\""), "'\\'\"'");
  EXPECT_EQ(StringZo::iapiQuote("\\\"\n"), "\"\\\\\\\"\n\"");
  EXPECT_EQ(StringZo::xmlQuote("<&\"\"&lt;"), "\"&lt;&#38;&#34;&#34;&#38;lt;\"");
  EXPECT_THROW(StringZo::pythonRawQuote("C:\\dir\\"), InvalidArgument);
  EXPECT_THROW(StringZo::pythonRawQuote("a\\\nb"), InvalidArgument);
  EXPECT_EQ(StringZo::pythonRawQuote("C:\\dir'"), "r'C:\\dir''");

  EXPECT_FALSE(StringZo::modelicaDownQuote("abc").has_value());
  EXPECT_FALSE(StringZo::modelicaDownQuote("\"a\\q\"").has_value());
  EXPECT_EQ(StringZo::modelicaDownQuote("\"a\nb\""), std::optional<std::string>("a\nb"));
  EXPECT_EQ(StringZo::modelicaDownQuote("\"a\\tb\\\"\"\nmore"), std::optional<std::string>("a\tb\""));

  EXPECT_EQ(StringZo::unescaped("a\\nb"), "a\nb");
  EXPECT_EQ(StringZo::unescaped("\\065\\x41"), "AA");
  EXPECT_EQ(StringZo::unescaped("say \"x\"\\n"), "say \"x\"\\n");
  EXPECT_EQ(StringZo::unescaped("\\q"), "\\q");
  EXPECT_EQ(StringZo::unescaped("\\256"), "\\256");
  EXPECT_EQ(StringZo::unescaped("a\\\n   b"), "ab");
  EXPECT_EQ(StringZo::unescaped("a\\"), "a\\");
}

TEST(StringZo, NumberWords) {
  const std::pair<std::int64_t, std::string> ordinals[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"},   {12, "12th"}, {13, "13th"},
      {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {0, "0th"},   {-1, "-1th"}};
  for (const auto& [n, text] : ordinals) EXPECT_EQ(StringZo::ordinalString(n), text);
  EXPECT_EQ(StringZo::count_string(1, "variable"), "1 variable");
  EXPECT_EQ(StringZo::count_string(0, "variable"), "0 variables");
  EXPECT_EQ(StringZo::count_string_l(List<int>{1, 2, 3}, "variable"), "3 variables");
  EXPECT_EQ(StringZo::be_string_l(List<int>{1}), "is");
  EXPECT_EQ(StringZo::have_string(2), "have");
  EXPECT_EQ(StringZo::cleanEngineeringExponent("1.5e+007"), "1.5e+7");
  EXPECT_EQ(StringZo::cleanEngineeringExponent("2E-000"), "2E-0");
  EXPECT_EQ(StringZo::cleanEngineeringExponent("1e5"), "1e5");
  EXPECT_EQ(StringZo::cleanEngineeringExponent("1.0e+10"), "1.0e+10");
}
