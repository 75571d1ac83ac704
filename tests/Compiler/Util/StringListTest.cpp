#include "Util/StringList.h"

#include <gtest/gtest.h>

#include "Util/Failure.h"

TEST(StringList, EmptyPiecesCountForLastStringOnly) {
  StringList::t b = StringList::empty();
  EXPECT_EQ(StringList::to_string(b), "");
  StringList::append(b, "a");
  StringList::append(b, "");
  StringList::append(b, "b");
  StringList::append(b, "");
  EXPECT_EQ(StringList::length(b), 2);
  EXPECT_EQ(StringList::lastString(b), "");
  EXPECT_THROW(StringList::lastChar(b), IndexOutOfBounds);
  EXPECT_EQ(StringList::to_string(b), "ab");
  EXPECT_EQ(StringList::lastChar(b), 'b');
  EXPECT_EQ(StringList::lastString(b), "ab");  // joined into one piece
  StringList::t e;
  EXPECT_THROW(StringList::lastString(e), InvalidArgument);
}

TEST(StringList, AppendListSkipsEmptyStrings) {
  StringList::t b;
  StringList::appendList(b, {"", ""});
  EXPECT_TRUE(b.pieces.empty());
  StringList::appendList(b, {"x", "", "yz"});
  EXPECT_EQ(StringList::to_string(b), "xyz");
}

TEST(StringList, TrimTrailingWhitespaceCrossesPiecesAndKeepsLineBreaks) {
  StringList::t b;
  StringList::append(b, "word");
  StringList::append(b, " ");
  StringList::append(b, "\t");
  StringList::trimTrailingWhitespace(b);
  EXPECT_EQ(StringList::length(b), 4);
  EXPECT_EQ(StringList::lastString(b), "word");

  StringList::t c;
  StringList::append(c, "a\n  ");
  StringList::append(c, " \t");
  StringList::trimTrailingWhitespace(c);
  EXPECT_EQ(StringList::length(c), 2);
  EXPECT_EQ(StringList::to_string(c), "a\n");
}

TEST(StringList, NthBounds) {
  StringList::t b;
  StringList::append(b, "");
  StringList::append(b, "ab");
  StringList::append(b, "cd");
  EXPECT_EQ(StringList::nth(b, 0), 'a');
  EXPECT_EQ(StringList::nth(b, 2), 'c');
  EXPECT_EQ(StringList::nth(b, 3), 'd');
  try {
    StringList::nth(b, 4);
    FAIL();
  } catch (const InvalidArgument& e) {
    EXPECT_STREQ(e.what(), "StringList.nth: Out of bounds.");
  }
  EXPECT_THROW(StringList::nth(b, -1), InvalidArgument);
}

TEST(StringList, MergeAndCloneShareButDoNotAlias) {
  StringList::t a;
  StringList::append(a, "ab");
  StringList::append(a, "c");
  StringList::t m = StringList::merge(a, a);
  EXPECT_EQ(StringList::length(m), 6);
  EXPECT_EQ(StringList::to_string(m), "abcabc");
  EXPECT_EQ(StringList::length(a), 3);
  StringList::t c = StringList::clone(a);
  StringList::append(c, "d");
  EXPECT_EQ(StringList::to_string(a), "abc");
  EXPECT_EQ(StringList::to_string(c), "abcd");
}
