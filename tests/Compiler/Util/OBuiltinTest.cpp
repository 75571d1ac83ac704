#include "Util/OBuiltin.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "Util/Failure.h"

using namespace OBuiltin;

TEST(OBuiltin, RealTexts) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // numbers never follow the user's locale
  struct Case {
    double x;
    bool full;
    const char* text;
  } cases[] = {{1, false, "1.0"},
               {-5, false, "-5.0"},
               {0.1, false, "0.1"},
               {0.1, true, "0.10000000000000001"},
               {1.0 / 3, false, "0.333333333333333"},
               {1.0 / 3, true, "0.33333333333333331"},
               {1e14, false, "100000000000000.0"},
               {1e15, false, "1e+15"},
               {1e15, true, "1000000000000000.0"},
               {1e-5, false, "1e-05"},
               {1e-20, false, "9.9999999999999995e-21"},
               {std::ldexp(1.0, -51), false, "4.44089209850063e-16"},
               {std::ldexp(1.0, -52), false, "2.2204460492503131e-16"},
               {-0.0, false, "0.0"},
               {1e300, true, "1.0000000000000001e+300"}};
  for (const Case& c : cases) EXPECT_EQ(realString(c.x, c.full), c.text) << c.text;
  EXPECT_EQ(realStringIsNum(INFINITY), std::make_pair(std::string("inf"), false));
  EXPECT_EQ(realStringIsNum(-INFINITY), std::make_pair(std::string("-inf"), false));
  EXPECT_EQ(realStringIsNum(NAN), std::make_pair(std::string("NaN"), false));
  EXPECT_TRUE(realStringIsNum(2.5).second);
  std::setlocale(LC_ALL, "C");
}

TEST(OBuiltin, TextToReal) {
  EXPECT_EQ(stringReal("1_000.5"), 1000.5);
  EXPECT_EQ(stringReal("0x1p4"), 16.0);
  EXPECT_EQ(stringReal("-0X.8"), -0.5);
  EXPECT_EQ(stringReal(" 2e3"), 2000.0);
  EXPECT_TRUE(std::isinf(stringReal("inf")));
  for (const char* bad : {"", "_", "1.5 ", "0x", "abc", "0x1q"}) {
    try {
      stringReal(bad);
      FAIL() << bad;
    } catch (const KernelFailure& e) {
      EXPECT_EQ(std::string(e.what()), std::string("stringReal: Failed to convert '") + bad + "' to float.");
    }
  }
}

TEST(OBuiltin, IntegralTestHashesAndCounter) {
  EXPECT_TRUE(float_is_int(3.0));
  EXPECT_FALSE(float_is_int(-0.5));
  EXPECT_TRUE(float_is_int(1e300));
  EXPECT_TRUE(float_is_int(INFINITY));
  EXPECT_FALSE(float_is_int(NAN));
  EXPECT_EQ(stringHashDjb2(""), 0);
  EXPECT_EQ(stringHashDjb2("abc"), 767105082);
  EXPECT_EQ(stringHashDjb2Mod("abc", 257), 174);
  EXPECT_EQ(stringHashDjb2Mod("", 7), 0);
  EXPECT_THROW(stringHashDjb2Mod("abc", 0), DivisionByZero);
  EXPECT_EQ(simpleMixHash(1, 1), 8193);
  EXPECT_EQ(simpleMixHash(0, 1), 8192);
  int64_t a = nextUniqueNumber();
  EXPECT_EQ(nextUniqueNumber(), a + 1);
}
