#include "Kernel/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(Exception, MessagesOfTheFamily) {
  struct Case {
    std::function<void()> raise;
    std::string what;
  };
  const Case cases[] = {
      {[] { throw Exception(); }, "An exception occurred"},
      {[] { throw WriteError(); }, "A WriteError exception occurred."},
      {[] { throw RenameError("cannot rename"); }, "cannot rename"},
      {[] { throw IllegalIdentifier("1a"); }, "An IllegalIdentifier exception occurred. Identifier: 1a"},
      {[] { throw IllegalReference("a..b"); }, "An IllegalReference exception occurred. Identifier: a..b"},
      {[] { throw InvalidParameter("A", "f", "p", "why"); },
       "An InvalidParameter exception occurred. Function: A::f. Parameter: p"},
      {[] { throw UnresolvedReference("M.x"); },
       "An UnresolvedReference exception occurred. Unresolved reference: M.x"},
      {[] { throw ReferenceInUse(""); }, "A ReferenceInUse exception occurred. Reference: "},
      {[] { throw NoSuchItem(); }, "A NoSuchItem exception occurred."},
      {[] { throw VLCommunicationError("d"); }, "An error occurred communicating with the VL kernel: d"},
      {[] { throw VLCommunicationNoVLError("d"); }, "No VL kernel was found when communicating with the VL kernel: d"},
      {[] { throw LibraryBuildError(); }, "An exception occurred"},
      {[] { throw KernelError("f(x)", "error", "msg"); },
       "An external function call to the kernel failed. Function call: f(x)"},
      {[] { throw KernelBusy("g()"); },
       "An external function call to the kernel failed due to kernel being busy. Function call: g()"},
      {[] { throw KernelSocketError("sock"); }, "sock"},
      {[] { throw SyntaxError("syn"); }, "syn"},
      {[] { throw NoValue("none"); }, "none"},
      {[] { throw MissingResultVariable("x", "no x"); }, "no x"},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "nothing thrown for " << c.what;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.what);
    }
  }
}

TEST(Exception, AccessorsKeepTheirTexts) {
  KernelError k("f(x)", "error", "msg");
  EXPECT_EQ(k.getFunctionCall(), "f(x)");
  EXPECT_EQ(k.getReturnValue(), "error");
  EXPECT_EQ(k.getErrorString(), "msg");
  InvalidParameter p("A", "f", "p", "why");
  EXPECT_EQ(p.getMessage(), "why");
  MissingResultVariable m("x", "no x");
  EXPECT_EQ(m.getVarName(), "x");
  EXPECT_EQ(m.getMessage(), "no x");
}

TEST(Exception, NonLatin1CharactersShowAsQuestionMarks) {
  SyntaxError e(
      QString::fromUtf8("a\xE2\x82\xAC"
                        "b\xC3\xA9"));  // euro sign, e acute
  EXPECT_EQ(std::string(e.what()), "a?b\xE9");
  EXPECT_EQ(e.getMessage(), QString::fromUtf8("a\xE2\x82\xAC"
                                              "b\xC3\xA9"));
}

TEST(Exception, ConnectionLostIsOutsideTheFamily) {
  bool caughtByFamily = false, caughtByStd = false;
  try {
    throw KernelConnectionLost();
  } catch (const Exception&) {
    caughtByFamily = true;
  } catch (const std::exception& e) {
    caughtByStd = true;
    EXPECT_STREQ(e.what(), "Lost connection to the kernel.");
  }
  EXPECT_FALSE(caughtByFamily);
  EXPECT_TRUE(caughtByStd);
}
