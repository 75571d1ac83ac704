#include "Kernel/ClassReference.h"

#include <gtest/gtest.h>

namespace {

using V = std::vector<std::string>;

TEST(ClassReference, SplitsDottedNamesRespectingQuotes) {
  struct Case {
    const char* in;
    V out;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A.B.C", {"A", "B", "C"}},
      {".A.B", {"", "A", "B"}},
      {"A..B", {"A", "", "B"}},
      {"A.B.", {"A", "B"}},
      {"A.'x.y'.C", {"A", "'x.y'", "C"}},
      {"'a\\'.b'.c", {"'a\\'.b'", "c"}},
      {"'unterminated.x", {"'unterminated.x"}},
      {".", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassReference::split(c.in), c.out) << c.in;
}

TEST(ClassReference, BindingReturnsKernelList) {
  EXPECT_EQ(splitModelicaPath_ext("P.'q.r'").toVector(), (V{"P", "'q.r'"}));
  EXPECT_TRUE(splitModelicaPath_ext("").empty());
}

}  // namespace
