// The message tables, the message queue and the reporting helpers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Kernel/KernelCallbacks.h"

using ErrorTypes::messageType;
using ErrorTypes::severity;

namespace {

class ErrorQueue : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::reset(); }
  void TearDown() override { ErrorExt::reset(); }
};

Absyn::info at(const std::string& file, int l1, int c1, int l2, int c2, bool readOnly = false) {
  Absyn::info i;
  i.fileInfo = Absyn::fileInfo{file, Absyn::lineEnding::Unix, readOnly};
  i.lineNumberStart = l1;
  i.columnNumberStart = c1;
  i.lineNumberEnd = l2;
  i.columnNumberEnd = c2;
  return i;
}

}  // namespace

TEST(MessageTable, HoldsEveryRecordWithItsKindAndSeverity) {
  std::map<std::string, int> count;
  int n15146 = 0;
  for (std::size_t i = 0; i < MessageTable::size(); ++i) {
    const ErrorTypes::message& m = *MessageTable::all()[i];
    const std::string table = m.id < 15000 ? "base " : "product ";
    ++count[table + ErrorExt::string_of_messageType(m.kind)];
    ++count[table + ErrorExt::string_of_severity(m.severity)];
    ++count[table];
    if (m.id == 15146) ++n15146;
  }
  EXPECT_EQ(count["base "], 238);
  EXPECT_EQ(count["product "], 223);
  EXPECT_EQ(count["base TRANSLATION"], 217);
  EXPECT_EQ(count["base Error"], 198);
  EXPECT_EQ(count["base Internal error"], 1);
  EXPECT_EQ(count["product SYMBOLIC"], 130);
  EXPECT_EQ(count["product RUNTIME"], 2);
  EXPECT_EQ(count["product Warning"], 58);
  EXPECT_EQ(count["product Notification"], 20);
  EXPECT_EQ(n15146, 2);
  EXPECT_EQ(ErrorZo::MSG_15146.kind, messageType::SYMBOLIC);
  EXPECT_EQ(ErrorZo::MSG_15146_LINEARIZATION.kind, messageType::SCRIPTING);
  EXPECT_EQ(&ErrorZo::TOTAL_MODEL_INCOMPLETE, &ErrorZo::MSG_15055);
  EXPECT_TRUE(Error::COMPILER_ERROR.text.is<ErrorTypes::verbatim>());
  EXPECT_TRUE(Error::MSG_3.text.is<ErrorTypes::translatable>());
  // Line breaks and tabs of the table are real characters.
  EXPECT_NE(ErrorZo::MSG_15231.templateText().find('\n'), std::string::npos);
}

TEST(MessageTypes, PrintedNamesAndErrorSeverity) {
  EXPECT_TRUE(ErrorTypes::isErrorSeverity(severity::INTERNAL));
  EXPECT_TRUE(ErrorTypes::isErrorSeverity(severity::ERROR));
  EXPECT_FALSE(ErrorTypes::isErrorSeverity(severity::WARNING));
  EXPECT_FALSE(ErrorTypes::isErrorSeverity(severity::NOTIFICATION));
  EXPECT_EQ(ErrorExt::string_of_messageType(messageType::SIMULATION), "RUNTIME");
  EXPECT_EQ(ErrorUtil::messageTypeStr(messageType::SIMULATION), "ErrorTypes.SIMULATION");
  EXPECT_EQ(ErrorUtil::translateContent(ErrorTypes::verbatim{"v"}), "v");
  EXPECT_EQ(ErrorUtil::translateContent(ErrorTypes::translatable{"t"}), "t");
}

TEST(MergeTokens, FillsTemplates) {
  struct Case {
    std::string text;
    List<std::string> tokens;
    std::string expected;
  };
  const Case cases[] = {
      {"Variable %s not found in scope %s.", {"x", "A.B"}, "Variable x not found in scope A.B.\n"},
      {"Trying to redeclare %1 %2 but %1 not declared as replaceable.",
       {"a", "b"},
       "Trying to redeclare a b but a not declared as replaceable.\n"},
      {"%1 and %s, then %2", {"a", "b"}, "a and a, then b\n"},
      {"%s %s", {"only"}, "only %s\n"},
      {"%s", {"a", "b"}, "a\n"},
      // Tokens are inserted as they are: never re-read as templates or escapes.
      {"%s and %s", {"%s%2", "x"}, "%s%2 and x\n"},
      {"%s", {"C:\\temp\\n \\1 \xc3\xa9"}, "C:\\temp\\n \\1 \xc3\xa9\n"},
      // Trailing white space, tabs and continuation lines.
      {"line one\nline\ttwo  \n\n", {}, "line one\n\tline        two\n"},
      {"%s", {"a\nb"}, "a\n\tb\n"},
      // A zero byte is shown escaped and the text after it kept.
      {"Invalid character '%s' here", {std::string("\0", 1)}, "Invalid character '\\0' here\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorExt::mergeTokens(c.text, c.tokens), c.expected) << c.text;
}

TEST_F(ErrorQueue, PrintsLocatedAndPlainMessages) {
  ErrorUtil::addSourceMessage(Error::MSG_3, {"B", "A"}, at("/lib/pkg/A.mo", 1, 2, 3, 4));
  ErrorUtil::addMessage(Error::COMPILER_WARNING, {"careful"});
  ErrorUtil::addSourceMessage(ErrorZo::INTERNAL_ERROR, {"ErrorExt.lastError", "Message with error severity not found."},
                              at("r.mo", 5, 6, 7, 8, true));
  EXPECT_EQ(ErrorExt::getNumMessages(), 3);
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 2);
  EXPECT_EQ(ErrorExt::getNumWarningMessages(), 1);
  EXPECT_EQ(ErrorExt::getMessagesStr(),
            "[/lib/pkg/A.mo:1:2-3:4:writable] Error: Class B not found in scope A.\n"
            "Warning: careful\n"
            "[r.mo:5:6-7:8:readonly] Internal error: ErrorExt.lastError: Message with error severity not found.\n");
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 0);
  EXPECT_EQ(ErrorExt::getMessagesStr(), "");

  ErrorExt::setRunningTestScript(true);
  ErrorUtil::addSourceMessage(Error::COMPILER_ERROR, {"e"}, at("/lib/pkg/A.mo", 1, 2, 3, 4));
  ErrorUtil::addSourceMessage(Error::COMPILER_ERROR, {"f"}, Absyn::info{});
  EXPECT_EQ(ErrorExt::getMessagesStr(), "[A.mo:1:2-3:4:writable] Error: e\n[:0:0-0:0:writable] Error: f\n");
}

TEST_F(ErrorQueue, CollapsesOnlyConsecutiveIdenticalMessages) {
  ErrorUtil::addCompilerError("a");
  ErrorUtil::addCompilerError("a");
  EXPECT_EQ(ErrorExt::getMessagesStr(), "Error: a\n");
  ErrorUtil::addCompilerError("a");
  ErrorUtil::addCompilerWarning("b");
  ErrorUtil::addCompilerError("a");
  EXPECT_EQ(ErrorExt::getMessagesStr(), "Error: a\nWarning: b\nError: a\n");
}

TEST_F(ErrorQueue, CurrentComponentPrefixAndLocation) {
  ErrorUtil::updateCurrentComponent("a.b", at("m.mo", 2, 3, 2, 9));
  ErrorUtil::addMessage(Error::MSG_24, {"x"});
  ErrorExt::updateCurrentComponent("c", std::nullopt, 0, 0, 0, 0);
  ErrorUtil::addMessage(Error::MSG_24, {"y"});
  ErrorExt::resetCurrentComponent();
  ErrorUtil::addMessage(Error::MSG_24, {"z"});
  EXPECT_EQ(ErrorExt::getMessagesStr(),
            "[m.mo:2:3-2:9:writable] Error: In variable or component 'a.b': Variable x has no value.\n"
            "Error: In variable or component 'c': Variable y has no value.\n"
            "Error: Variable z has no value.\n");
}

TEST_F(ErrorQueue, ShowErrorMessagesPrintsErrorsAtOnce) {
  ErrorExt::setShowErrorMessages(true);
  testing::internal::CaptureStderr();
  ErrorUtil::addCompilerWarning("w");
  ErrorUtil::addCompilerError("e");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: e\n");
}

TEST_F(ErrorQueue, TakingOutMessages) {
  ErrorUtil::addCompilerWarning("w");
  ErrorUtil::addCompilerError("e");
  EXPECT_EQ(ErrorExt::getErrorsNoWarningStr(), "Error: e\n");
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);

  ErrorUtil::addCompilerWarning("w");
  ErrorUtil::addSourceMessage(Error::COMPILER_ERROR, {"e"}, at("f.mo", 1, 1, 1, 2));
  auto total = ErrorExt::getMessages().toVector();
  ASSERT_EQ(total.size(), 2u);
  EXPECT_EQ(ErrorTypes::contentText(total[0].msg.text), "w\n");
  EXPECT_TRUE(total[0].msg.text.is<ErrorTypes::verbatim>());
  EXPECT_FALSE(total[0].info.fileInfo.has_value());
  EXPECT_EQ(total[0].info.lineNumberStart, 0);
  EXPECT_EQ(total[1].info.fileInfo->fileName, "f.mo");
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);

  EXPECT_THROW(ErrorExt::popMessageSingle(), InternalFailure);
  EXPECT_FALSE(ErrorExt::getPopMessage().has_value());
  ErrorExt::decNumErrors();
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 0);
}

TEST_F(ErrorQueue, DumpShowsTopCheckpoint) {
  ErrorUtil::addCompilerError("old");
  ErrorExt::setCheckpoint("cp");
  ErrorUtil::addCompilerWarning("new");
  testing::internal::CaptureStdout();
  ErrorExt::dumpMessages();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "==== error stack dump start (from top) ===\n"
            "2: Warning: new\n"
            "--- check point 'cp' ---\n"
            "1: Error: old\n"
            "==== error stack dump end ===\n");
  EXPECT_EQ(ErrorExt::getNumMessages(), 2);
}

TEST_F(ErrorQueue, CheckpointsKeepOrDropMessages) {
  ErrorExt::setCheckpoint("A");
  ErrorUtil::addCompilerWarning("w");
  ErrorExt::rollBack("A");
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);

  ErrorExt::setCheckpoint("A");
  ErrorUtil::addCompilerError("e");
  ErrorExt::delCheckpoint("A");
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);
  EXPECT_EQ(ErrorExt::checkpointDepth(), 0u);

  ErrorExt::addToRollbackFilter(15021);
  ErrorExt::setCheckpoint("B");
  ErrorUtil::addMessage(ErrorZo::MSG_15021, {"x", "y"});
  ErrorUtil::addCompilerError("gone");
  ErrorExt::rollBack("B");
  EXPECT_EQ(ErrorExt::getNumMessages(), 2);
  EXPECT_TRUE(ErrorExt::getMessagePresent(15021));
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);
}

TEST_F(ErrorQueue, MismatchedCheckpointsAreReportedNotFatal) {
  ErrorExt::setCheckpoint("A");
  ErrorExt::setCheckpoint("B");
  ErrorUtil::addCompilerError("e");
  testing::internal::CaptureStderr();
  ErrorExt::rollBack("A");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "rollBack called with A but the top checkpoint was B, which was rollbacked instead.\n");
  EXPECT_TRUE(ErrorExt::isTopCheckpoint("A"));
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);

  testing::internal::CaptureStderr();
  ErrorExt::delCheckpoint("X");
  ErrorExt::delCheckpoint("Y");
  ErrorExt::rollBack("Z");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "delCheckPoint called with X but the top checkpoint was A, which was popped instead.\n"
            "delCheckPoint called with Y but there are no checkpoints set.\n"
            "rollBack called with Z but there are no checkpoints set.\n");
  EXPECT_FALSE(ErrorExt::isTopCheckpoint("A"));
}

TEST_F(ErrorQueue, CheckpointGuard) {
  try {
    ErrorExt::Checkpoint cp("try");
    ErrorUtil::addCompilerError("tentative");
    throw KernelFailure("attempt failed");
  } catch (const KernelFailure&) {}
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
  EXPECT_EQ(ErrorExt::checkpointDepth(), 0u);
  {
    ErrorExt::Checkpoint cp("ok");
    ErrorUtil::addCompilerError("kept");
    cp.commit();
  }
  try {
    ErrorExt::Checkpoint cp("keep", ErrorExt::Checkpoint::OnExit::keep);
    ErrorUtil::addCompilerWarning("kept too");
    throw KernelFailure();
  } catch (const KernelFailure&) {}
  EXPECT_EQ(ErrorExt::getNumMessages(), 2);
  EXPECT_EQ(ErrorExt::checkpointDepth(), 0u);

  ErrorExt::setCheckpoint("command");
  ErrorExt::setCheckpoint("left over");
  ErrorExt::truncateCheckpoints(0);
  EXPECT_EQ(ErrorExt::checkpointDepth(), 0u);
}

TEST_F(ErrorQueue, LastErrorTakesTheNewestErrorAboveTheCheckpoint) {
  auto lastErrorText = [] {
    try {
      std::rethrow_exception(ErrorExt::lastError());
    } catch (const Error::ErrorMessage& e) {
      return ErrorExt::mergeTokens(e.message.templateText(), e.tokens);
    } catch (const Error::ErrorMessageInfo& e) {
      return "at " + e.info.fileInfo->fileName + ": " + ErrorExt::mergeTokens(e.message.templateText(), e.tokens);
    }
  };
  auto internalText = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const Error::ErrorMessage& e) {
      EXPECT_EQ(e.message.id, 15104);
      return ErrorExt::mergeTokens(e.message.templateText(), e.tokens);
    }
    return std::string("no failure");
  };

  EXPECT_EQ(internalText([] { ErrorExt::lastError(); }),
            "ErrorExt.lastError: Message with error severity not found.\n");

  ErrorUtil::addSourceMessage(Error::MSG_3, {"B", "A"}, at("f.mo", 1, 1, 1, 1));
  ErrorUtil::addCompilerWarning("newer warning");
  EXPECT_EQ(lastErrorText(), "at f.mo: Class B not found in scope A.\n");
  EXPECT_EQ(ErrorExt::getMessagesStr(), "Warning: newer warning\n");

  ErrorUtil::addCompilerError("below");
  ErrorExt::setCheckpoint("cp");
  ErrorUtil::addCompilerWarning("above");
  EXPECT_EQ(internalText([] { ErrorExt::lastError(); }),
            "ErrorExt.lastError: Message with error severity not found after last check point.\n");
  // The warning set aside by the failed search is still queued.
  EXPECT_EQ(ErrorExt::getNumMessages(), 2);
  ErrorExt::delCheckpoint("cp");

  EXPECT_THROW(ErrorExt::raiseLastErrorMaybe(), Error::ErrorMessage);
  EXPECT_EQ(ErrorExt::getMessagesStr(), "Warning: above\n");
  EXPECT_NO_THROW(ErrorExt::raiseLastErrorMaybe());
  EXPECT_EQ(ErrorExt::get_raiseLastError(std::optional<int>(4)), 4);

  std::int64_t before = ErrorExt::getNumErrorMessages();
  ErrorUtil::raiseLastAddedError(before);
  ErrorUtil::addCompilerError("new");
  EXPECT_THROW(ErrorUtil::raiseLastAddedError(before), Error::ErrorMessage);
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
}

TEST_F(ErrorQueue, VerbosityAndRemovalFilters) {
  EXPECT_EQ(ErrorExt::verbosity_of_string("normal"), ErrorExt::verbosity::normal);
  EXPECT_EQ(ErrorExt::verbosity_of_string("pedantic"), ErrorExt::verbosity::pedantic);
  EXPECT_THROW(ErrorExt::verbosity_of_string("Normal"), Error::ErrorMessage);

  ErrorExt::addToVerbosityFilter(ErrorExt::verbosity::normal, 122);
  ErrorUtil::addMessage(Error::MSG_122, {"a", "b"});
  ErrorUtil::addCompilerError("x");
  ErrorExt::setErrorVerbosity(ErrorExt::verbosity::pedantic);
  ErrorExt::applyVerbosityFilter();
  EXPECT_TRUE(ErrorExt::getMessagePresent(122));
  ErrorExt::setErrorVerbosity(ErrorExt::verbosity::normal);
  ErrorExt::applyVerbosityFilter();
  EXPECT_FALSE(ErrorExt::getMessagePresent(122));
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);

  ErrorUtil::addMessage(ErrorZo::MSG_15146, {"v"});
  ErrorUtil::addMessage(ErrorZo::MSG_15146_LINEARIZATION, {});
  ErrorExt::removeMessage(ErrorZo::MSG_15146_LINEARIZATION);
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);

  ErrorExt::addToSimulationModelFilter(15033);
  ErrorUtil::addMessage(ErrorZo::MSG_15033, {"a", "b"});
  ErrorExt::removeSimulationModelMessages();
  EXPECT_FALSE(ErrorExt::getMessagePresent(15033));

  ErrorUtil::addCompilerError("y");
  EXPECT_EQ(ErrorUtil::getErrorIds().toVector(), (std::vector<std::int64_t>{5999, 5999}));
  EXPECT_TRUE(ErrorUtil::getErrorIds().empty());
}

TEST_F(ErrorQueue, MergesTotalClassMessagesPerClass) {
  const auto& m = ErrorZo::TOTAL_MODEL_INCOMPLETE;
  ErrorUtil::addMessage(m, {"P.A", "A, B"});
  ErrorUtil::addMessage(m, {"P.A", "B"});
  ErrorUtil::addMessage(m, {"P.C", "Z"});
  ErrorUtil::addMessage(m, {"P.A", "C"});
  ErrorUtil::addMessage(m, {"short"});
  ErrorExt::mergeSimilarMessagesInErrorQueue();
  auto msgs = ErrorExt::getMessages().toVector();
  ASSERT_EQ(msgs.size(), 2u);
  const std::string a = ErrorTypes::contentText(msgs[0].msg.text);
  const std::string b = ErrorTypes::contentText(msgs[1].msg.text);
  EXPECT_NE(a.find("created for P.C is"), std::string::npos) << a;
  EXPECT_NE(b.find("created for P.A is"), std::string::npos) << b;
  EXPECT_NE(b.find("were removed: A, B, C\n"), std::string::npos) << b;
}

TEST_F(ErrorQueue, ReportingHelpers) {
  ErrorUtil::addMultiSourceMessage(Error::COMPILER_ERROR, {"here"},
                                   {at("a.mo", 1, 1, 1, 1), at("b.mo", 2, 2, 2, 2), at("c.mo", 3, 3, 3, 3)});
  EXPECT_EQ(ErrorExt::getMessagesStr(),
            "[a.mo:1:1-1:1:writable] Notification: From here:\n"
            "[b.mo:2:2-2:2:writable] Notification: From here:\n"
            "[c.mo:3:3-3:3:writable] Error: here\n");

  ErrorUtil::assertWithSourceMessage(false, Error::COMPILER_WARNING, {"w"}, at("a.mo", 1, 1, 1, 1));
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);
  EXPECT_THROW(ErrorUtil::assertWithSourceMessage(false, Error::COMPILER_ERROR, {"e"}, Absyn::info{}),
               Error::ErrorMessageInfo);
  ErrorUtil::assertWithSourceMessage(true, Error::COMPILER_ERROR, {"e"}, Absyn::info{});
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);
  ErrorExt::clearMessages();

  ErrorUtil::addInternalError("oops");
  EXPECT_EQ(ErrorExt::getMessagesStr(), "Error: Internal error oops\n");

  EXPECT_EQ(ErrorUtil::numericRealString(0.0), "0.0");
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
  EXPECT_EQ(ErrorUtil::numericRealString(1.0 / 0.0), "inf");
  EXPECT_EQ(ErrorUtil::numericRealString(2.0), "2.0");
  EXPECT_FALSE(ErrorUtil::numericRealStringOpt(-1.0 / 0.0).has_value());
  EXPECT_EQ(ErrorExt::getMessagesStr(),
            "Internal error: Compile time numeric computation resulted in inf.\n"
            "Internal error: Compile time numeric computation resulted in -inf.\n");

  EXPECT_EQ(ErrorUtil::infoStr(Absyn::info{}), "[:0:0-0:0]");
  EXPECT_EQ(ErrorUtil::infoStr(at("/d/f.mo", 1, 2, 3, 4, true)), "[/d/f.mo:1:2-3:4]");
  EXPECT_EQ(ErrorUtil::changeOsmarionToCorvanta(std::string("Osmarion: ") + ErrorUtil::osmarionIssueTracker),
            std::string("Corvanta: ") + ErrorUtil::corvantaSupportAddress);
}

TEST_F(ErrorQueue, NativeCodeReachesTheQueueByName) {
  ErrorExt::registerCallbacks();
  auto add = std::any_cast<KernelCallbacks::AddMessage>(KernelCallbacks::lookup("ErrorExt.addMessage"));
  add(5999, static_cast<int>(messageType::TRANSLATION), static_cast<int>(severity::ERROR), "%s", {"native"});
  auto count = std::any_cast<std::function<std::int64_t()>>(KernelCallbacks::lookup("ErrorExt.getNumMessages"));
  EXPECT_EQ(count(), 1);
  auto print = std::any_cast<std::function<std::string()>>(KernelCallbacks::lookup("ErrorExt.printMessagesStr"));
  EXPECT_EQ(print(), "Error: native\n");
}
