#include <gtest/gtest.h>

#include "Front/AbsynInfo.h"
#include "Util/Derived.h"

using Absyn::sharedName;

TEST(SharedName, OneStringPerNameReadAsText) {
  std::string path = "/some/library/path/of/a/package/package.mo";
  sharedName a(path), b{std::string_view(path)}, c("other.mo");
  EXPECT_EQ(&a.str(), &b.str());  // the name is stored once
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(a, path);
  EXPECT_EQ(sharedName(), sharedName(""));
  EXPECT_TRUE(sharedName().empty());
  const std::string& asText = a;
  EXPECT_EQ(asText, path);
  EXPECT_EQ("at " + c + ":", "at other.mo:");
  // The derived operations see the text.
  EXPECT_TRUE(Derived::equal(a, b));
  EXPECT_LT(Derived::compare(a, c), 0);  // "/" sorts before "o"
  EXPECT_GT(Derived::compare(c, a), 0);
  EXPECT_EQ(Derived::toString(c), Derived::toString(std::string("other.mo")));
  Absyn::fileInfo f{"x.mo", Absyn::lineEnding::Unix, false};
  EXPECT_EQ(Derived::toString(f), "fileInfo(\"x.mo\", 0, false)");
}
