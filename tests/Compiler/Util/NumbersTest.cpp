#include "Util/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {
// Switches the process to a locale with a decimal comma when one exists.
class CommaLocale {
public:
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_ALL, name)) break;
    active = std::localeconv()->decimal_point[0] == ',';
  }
  bool active = false;
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
};
}  // namespace

TEST(Numbers, FormatsTheSameInAnyLocale) {
  struct Case {
    std::string got, want;
  };
  auto table = [] {
    return std::vector<Case>{
        {Numbers::realString(0.1), "0.1"},
        {Numbers::realString(1.0), "1"},
        {Numbers::realString(-2.5e-300), "-2.5e-300"},
        {Numbers::realString(std::numeric_limits<double>::infinity()), "inf"},
        {Numbers::formatG(1.0 / 3.0, 6), "0.333333"},
        {Numbers::formatFixed(2.5, 3), "2.500"},
        {Numbers::formatExp(12345.678, 2), "1.23e+04"},
        {Numbers::sprintfC("%g|%d|%s", 1.5, 7, "x"), "1.5|7|x"},
        {Numbers::intString(Numbers::intMax), "4611686018427387903"},
    };
  };
  for (const Case& c : table()) EXPECT_EQ(c.got, c.want);
  CommaLocale locale;
  if (!locale.active) GTEST_SKIP() << "no locale with a decimal comma (tools/install-deps.sh makes de_DE.UTF-8)";
  EXPECT_EQ(std::localeconv()->decimal_point[0], ',');
  for (const Case& c : table()) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(Numbers::parseReal("2.5"), 2.5);
}

TEST(Numbers, ReadsWholeTextsOnly) {
  CommaLocale locale;
  if (!locale.active) GTEST_SKIP() << "no locale with a decimal comma";
  EXPECT_EQ(Numbers::parseReal("1.25"), 1.25);
  EXPECT_EQ(Numbers::parseReal("-1e3"), -1000.0);
  EXPECT_EQ(Numbers::parseReal("1,25"), std::nullopt);
  EXPECT_EQ(Numbers::parseReal(" 1"), std::nullopt);
  EXPECT_EQ(Numbers::parseReal(""), std::nullopt);
  EXPECT_EQ(Numbers::parseReal("1e999"), std::nullopt);
  EXPECT_EQ(Numbers::parseInt("-42"), -42);
  EXPECT_EQ(Numbers::parseInt("+7"), 7);
  EXPECT_EQ(Numbers::parseInt("ff", 16), 255);
  EXPECT_EQ(Numbers::parseInt("12a"), std::nullopt);
  EXPECT_EQ(Numbers::parseInt("-"), std::nullopt);
  EXPECT_EQ(Numbers::parseInt("99999999999999999999"), std::nullopt);
  EXPECT_EQ(Numbers::parseInt("-9223372036854775808"), INT64_MIN);
  char* end = nullptr;
  const char* text = "3.5rest";
  EXPECT_EQ(Numbers::strtodC(text, &end), 3.5);
  EXPECT_STREQ(end, "rest");
}
