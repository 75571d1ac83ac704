// Instance prefixes.

#include <gtest/gtest.h>

#include "Front/Dump.h"
#include "Front/Prefix.h"
#include "Util/Failure.h"

namespace {

using namespace Prefix;

ClassInf::state model() { return ClassInf::MODEL{Absyn::IDENT{"M"}}; }

TEST(PrefixTest, ChainsAreInnermostFirst) {
  prefix a = prefixAdd("a", {}, {}, NOPRE{}, Absyn::variability::VAR, model());
  prefix ab = prefixAdd("b", {}, {}, a, Absyn::variability::PARAM, model());
  EXPECT_EQ(Dump::pathString(prefixToPath(ab)), "b.a");
  EXPECT_EQ(prefixInstanceString(ab), "a$b");
  EXPECT_EQ(prefixInstanceString(NOPRE{}), "");
  // The old chain is shared; the class prefix is the new one.
  EXPECT_TRUE(ab.as<PREFIX>().compPre.as<PRE>().next.same(a.as<PREFIX>().compPre));
  EXPECT_EQ(ab.as<PREFIX>().classPre.variability, Absyn::variability::PARAM);
  auto [name, extended] = versionName("C", "x", ab);
  EXPECT_EQ(name, "C$a$b$x");
  EXPECT_EQ(extended.as<PREFIX>().classPre.variability, Absyn::variability::CONST);
  EXPECT_EQ(Dump::pathString(prefixToPath(extended)), "x.b.a");
}

TEST(PrefixTest, PathsOfEmptyPrefixesFail) {
  try {
    prefixToPath(NOPRE{});
    ADD_FAILURE();
  } catch (const InternalFailure& f) {
    EXPECT_EQ(f.message(), "File: Compiler/Front/Prefix, Function: prefixToPath, Line: 45, Msg: prefixToPath\n");
  }
  try {
    prefixToPath(PREFIX{NOCOMPPRE{}, classPrefix{}});
    ADD_FAILURE();
  } catch (const InternalFailure& f) {
    EXPECT_EQ(
        f.message(),
        "File: Compiler/Front/Prefix, Function: prefixToPath, Line: 53, Msg: Prefix.prefixToPath: invalid input\n");
  }
}

}  // namespace
