#include "Template/Tpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Back/ErrorExt.h"
#include "Util/Failure.h"

using namespace Tpl;

namespace {

iterOptions options(std::optional<token> sep, int64_t alignCount = 0, int64_t wrapWidth = 0, token wrapSep = NEW_LINE{},
                    token alignSep = NEW_LINE{}) {
  return iterOptions{0, std::move(sep), alignCount, 0, std::move(alignSep), wrapWidth, std::move(wrapSep)};
}

text writeWord(const std::string& w, const text& t) { return writeStr(w, t); }

std::string failureText(const std::function<void()>& f) {
  try {
    f();
  } catch (const InternalFailure& e) {
    return e.what();
  }
  return "<no failure>";
}

}  // namespace

TEST(Tpl, ModelWithIndentedListRendersExactly) {
  text t = writeStr("model M\n", emptyText);
  t = pushBlock(INDENT{2}, t);
  t = iter(options(token(STRING{", "})), writeWord, List<std::string>{"a", "b", "c"}, t);
  t = newLine(t);
  t = writeTok(STRING{"x  "}, t);
  t = newLine(t);
  t = popBlock(t);
  t = writeStr("end M;", t);
  EXPECT_EQ(textString(t), "model M\n  a, b, c\n  x\nend M;");
  EXPECT_EQ(textString(t), "model M\n  a, b, c\n  x\nend M;");  // rendering leaves the text valid
}

TEST(Tpl, WriteStrSplitsIntoLines) {
  text t = writeStr("one\ntwo\n\nthree", emptyText);
  std::vector<token> toks = t.tokens.reverse().toVector();
  ASSERT_EQ(toks.size(), 4u);
  EXPECT_EQ(toks[0].as<LINE>().value, "one\n");
  EXPECT_EQ(toks[1].as<LINE>().value, "two\n");
  EXPECT_TRUE(toks[2].is<NEW_LINE>());
  EXPECT_EQ(toks[3].as<STRING>().value, "three");

  // Blanks before a line break survive in a LINE, but NEW_LINE trims them.
  EXPECT_EQ(textString(writeStr("w  \nv", emptyText)), "w  \nv");
  EXPECT_EQ(textString(newLine(writeTok(STRING{"w  "}, emptyText))), "w\n");
}

TEST(Tpl, EmptyWritesLeaveTextUnchanged) {
  EXPECT_EQ(textString(emptyText), "");
  EXPECT_TRUE(writeStr("", emptyText).tokens.empty());
  EXPECT_TRUE(writeTok(STRING{""}, emptyText).tokens.empty());
  EXPECT_TRUE(writeTok(BLOCK{List<token>(), TEXT{}}, emptyText).tokens.empty());
  EXPECT_TRUE(writeStrDoNotTouchLinebreaks("", emptyText).tokens.empty());
  text kept = writeStrDoNotTouchLinebreaks("a\nb", emptyText);
  EXPECT_EQ(kept.tokens.head().as<STRING>().value, "a\nb");
}

TEST(Tpl, SoftNewLine) {
  EXPECT_TRUE(softNewLine(emptyText).tokens.empty());
  EXPECT_TRUE(softNewLine(pushBlock(TEXT{}, writeStr("x", emptyText))).tokens.empty());
  text afterLine = writeStr("x\n", emptyText);
  EXPECT_EQ(softNewLine(afterLine).tokens.size(), 1u);
  text afterString = writeStr("x", emptyText);
  EXPECT_TRUE(softNewLine(afterString).tokens.head().is<NEW_LINE>());
  EXPECT_FALSE(isAtStartOfLine(EMPTY{}));
  EXPECT_TRUE(isAtStartOfLine(BLOCK{List<token>(), TEXT{}}));
  EXPECT_TRUE(isAtStartOfLine(BLOCK{List<token>{LINE{"a\n"}}, TEXT{}}));
  EXPECT_TRUE(isAtStartOfLine(STRING_LIST{List<std::string>{"a\n"}, true}));
}

TEST(Tpl, IndentBlocks) {
  // At a line start: both lines indented; text after the block continues the line.
  text t = writeStr("a", emptyText);
  t = newLine(t);
  t = pushBlock(INDENT{2}, t);
  t = writeStr("w1", t);
  t = newLine(t);
  t = writeStr("w2", t);
  t = popBlock(t);
  t = writeStr("!", t);
  t = newLine(t);
  t = writeStr("z", t);
  EXPECT_EQ(textString(t), "a\n  w1\n  w2!\nz");

  // In the middle of a line: two spaces at once.
  text m = writeStr("x", emptyText);
  m = pushBlock(INDENT{2}, m);
  m = writeStr("y", m);
  m = newLine(m);
  m = writeStr("z", m);
  m = popBlock(m);
  EXPECT_EQ(textString(m), "x  y\n  z");
}

TEST(Tpl, AbsoluteIndentZeroInsideIndentedBlock) {
  text t = pushBlock(INDENT{4}, emptyText);
  t = writeStr("annotation(", t);
  t = pushBlock(ABSOLUTE_INDENT{0}, t);
  t = writeStr("x", t);
  t = newLine(t);
  t = writeStr("y", t);
  t = popBlock(t);
  t = writeStr(")", t);
  t = newLine(t);
  t = writeStr("next", t);
  t = popBlock(t);
  EXPECT_EQ(textString(t), "    annotation(x\ny)\n    next");
}

TEST(Tpl, AnchorAndRelativeIndent) {
  text t = writeStr("call(", emptyText);
  t = pushBlock(ANCHOR{0}, t);
  t = writeStr("a,", t);
  t = newLine(t);
  t = writeStr("b", t);
  t = popBlock(t);
  EXPECT_EQ(textString(t), "call(a,\n     b");

  text r = writeStr("x", emptyText);
  r = pushBlock(RELATIVE_INDENT{3}, r);
  r = writeStr("y", r);
  r = newLine(r);
  r = writeStr("z", r);
  r = popBlock(r);
  EXPECT_EQ(textString(r), "xy\n   z");
}

TEST(Tpl, IterationSeparatorsAndSkippedItems) {
  auto letters = List<std::string>{"a", "b", "c"};
  EXPECT_EQ(textString(iter(options(token(STRING{", "})), writeWord, letters, emptyText)), "a, b, c");

  text nl = pushBlock(INDENT{2}, writeStr("x", emptyText));
  nl = iter(options(token(NEW_LINE{})), writeWord, letters, nl);
  nl = popBlock(nl);
  EXPECT_EQ(textString(nl), "x  a\n  b\n  c");

  // Items that write nothing vanish and do not advance the index.
  auto skipEmpty = [](int64_t i, const std::string& s, const text& t) {
    return s.empty() ? t : writeStr(s + std::to_string(i), t);
  };
  text skipped = iteri(options(token(STRING{","})), skipEmpty, List<std::string>{"a", "", "b"}, emptyText);
  EXPECT_EQ(textString(skipped), "a0,b1");

  text none = iter(options(token(STRING{","})), writeWord, List<std::string>{"", ""}, writeStr("q", emptyText));
  EXPECT_EQ(none.tokens.size(), 1u);
}

TEST(Tpl, WrappingWithoutAlignment) {
  auto words = List<std::string>{"aaaa", "bbbb", "cccc", "dddd"};
  text t = iter(options(token(STRING{", "}), 0, 10), writeWord, words, emptyText);
  EXPECT_EQ(textString(t), "aaaa, bbbb,\ncccc, dddd");
}

TEST(Tpl, AlignmentSeparator) {
  auto words = List<std::string>{"1", "2", "3", "4", "5"};
  iterOptions o{0, token(STRING{","}), 2, 0, token(STRING{";"}), 0, NEW_LINE{}};
  EXPECT_EQ(textString(iter(o, writeWord, words, emptyText)), "1,2;3,4;5");
}

TEST(Tpl, StringListColumnIsTheTrueColumn) {
  // Wrapping sees the true column after a STRING_LIST written at an indented line start.
  text t = pushBlock(INDENT{2}, emptyText);
  t = writeTok(STRING_LIST{List<std::string>{"abc", "de"}, false}, t);
  t = pushBlock(ANCHOR{0}, t);
  t = writeStr("x", t);
  t = newLine(t);
  t = writeStr("y", t);
  t = popBlock(t);
  t = popBlock(t);
  EXPECT_EQ(textString(t), "  abcdex\n       y");
}

TEST(Tpl, MisuseFailsWithPositionedMessages) {
  text open = pushBlock(TEXT{}, writeStr("a", emptyText));
  EXPECT_EQ(failureText([&] { textString(open); }),
            "File: Compiler/Template/Tpl, Function: textStringBuf, Line: 331, Msg: -!!!Tpl.textString failed.\n");
  text openWithTokens = writeStr("b", open);
  EXPECT_EQ(failureText([&] { writeText(openWithTokens, emptyText); }),
            "File: Compiler/Template/Tpl, Function: writeText, Line: 359, Msg: -!!!Tpl.writeText failed - "
            "incomplete text was passed to be written\n");
  EXPECT_TRUE(writeText(open, emptyText).tokens.empty());  // nothing written: unchanged
  EXPECT_NE(failureText([] { popBlock(emptyText); }).find("Function: popBlock, Line: 407"), std::string::npos);
  EXPECT_NE(
      failureText([] { getIteri_i0(emptyText); }).find("Function: getIteri_i0, Line: 424, Msg: -!!!Tpl.getIter_i0"),
      std::string::npos);
  EXPECT_NE(failureText([] { nextIter(pushBlock(TEXT{}, emptyText)); }).find("Function: nextIter, Line: 505"),
            std::string::npos);
  text dangling = writeStr("x", pushIter(options(std::nullopt), emptyText));
  EXPECT_NE(failureText([&] { popIter(dangling); }).find("Function: popIter, Line: 487"), std::string::npos);
  EXPECT_EQ(failureText([] { failIfTrue(true); }),
            "File: Compiler/Template/Tpl, Function: failIfTrue, Line: 385, Msg: Tpl.failIfTrue: Error when dumping "
            "a template.");
  failIfTrue(false);
}

TEST(Tpl, WriteTextAndBooleans) {
  text inner = writeStr("in\n", emptyText);
  text t = pushBlock(INDENT{2}, writeStr("x\n", emptyText));
  t = popBlock(writeText(inner, t));
  EXPECT_EQ(textString(t), "x\n  in\n");
  EXPECT_EQ(ternaryString(std::nullopt), "__Vantrel_unknown");
  EXPECT_EQ(ternaryString(true), "true");
  EXPECT_EQ(booleanString(false), "false");
}

TEST(Tpl, TplStringFailsOnlyOnQueuedErrors) {
  ErrorExt::reset();
  EXPECT_EQ(tplString([](const text& t) { return writeStr("ok", t); }), "ok");
  auto withError = [](const text& t) {
    addTemplateError("t");
    return writeStr("x", t);
  };
  EXPECT_EQ(failureText([&] { tplString(withError); }),
            "File: Compiler/Template/Tpl, Function: failIfTrue, Line: 385, Msg: Tpl.failIfTrue: Error when dumping "
            "a template.");
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);
  EXPECT_NE(ErrorExt::getMessagesStr().find("Template error: t"), std::string::npos);
  ErrorExt::reset();
  auto withWarning = [](const text& t) {
    ErrorExt::addMessage(1, ErrorTypes::messageType::TRANSLATION, ErrorTypes::severity::WARNING, "w", {});
    return writeStr("y", t);
  };
  EXPECT_EQ(tplString(withWarning), "y");
  ErrorExt::reset();
}
