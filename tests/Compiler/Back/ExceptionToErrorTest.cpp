#include "Back/ExceptionToError.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/MListOld.h"
#include "Back/SettingsZo.h"
#include "LFrontend/LError.h"
#include "Util/Failure.h"

namespace {

class ExceptionToErrorTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::reset(); }
  void TearDown() override {
    ErrorExt::reset();
    SettingsZo::setCatchExceptions(true);
  }

  // Converts the exception; returns what it wrote to standard output.
  template <class E>
  std::string convert(const E& e) {
    testing::internal::CaptureStdout();
    ExceptionToError::make(std::make_exception_ptr(e));
    return testing::internal::GetCapturedStdout();
  }
};

Absyn::info at(std::int64_t line) {
  Absyn::info in;
  in.lineNumberStart = in.lineNumberEnd = line;
  in.columnNumberStart = 1;
  in.columnNumberEnd = 2;
  return in;
}

TEST_F(ExceptionToErrorTest, FailuresBecomeInternalError15028AndAnOutputLine) {
  const struct {
    std::exception_ptr e;
    const char* text;
  } cases[] = {
      {std::make_exception_ptr(KernelFailure("x")), "Fatal failure: x"},
      {std::make_exception_ptr(InternalFailure("File: F, Function: g, Line: 3, Msg: m")),
       "Fatal failure: File: F, Function: g, Line: 3, Msg: m"},
      {std::make_exception_ptr(MatchFailure("Compiler/Front/M.mo", 12, 4)),
       "Pattern matching failure in file Compiler/Front/M.mo line 12 column 4"},
      {std::make_exception_ptr(MListOld::MListException("last: Got empty list.")),
       "Fatal failure in backend list module. last: Got empty list."},
      {std::make_exception_ptr(std::out_of_range("index 7")), "std::out_of_range: index 7"},
      {std::make_exception_ptr(42), "unknown exception"},
  };
  for (const auto& c : cases) {
    ErrorExt::reset();
    testing::internal::CaptureStdout();
    ExceptionToError::make(c.e);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.text) + "\n");
    ASSERT_EQ(ErrorExt::getNumMessages(), 1) << c.text;
    ErrorExt::queuedMessage m = ErrorExt::popMessageSingle();
    EXPECT_EQ(ErrorExt::getErrorId(m), 15028);
    EXPECT_EQ(ErrorExt::getErrorKind(m), ErrorTypes::messageType::SYMBOLIC);
    EXPECT_EQ(ErrorExt::getErrorLevel(m), ErrorTypes::severity::INTERNAL);
    EXPECT_EQ(ErrorExt::getMessageStr(m), std::string(c.text) + "\n");  // queued texts end in a line break
  }
}

TEST_F(ExceptionToErrorTest, MessageExceptionsAreQueuedAsTheyAre) {
  EXPECT_EQ(convert(Error::ErrorMessage(Error::MSG_146, {"assert"})), "");
  ErrorExt::queuedMessage m = ErrorExt::popMessageSingle();
  EXPECT_EQ(ErrorExt::getErrorId(m), 146);
  EXPECT_EQ(ErrorExt::getMessageStr(m), "Wrong number of arguments to assert.\n");
  EXPECT_FALSE(ErrorExt::getFileInfo(m));

  EXPECT_EQ(convert(Error::ErrorMessageInfo(Error::MSG_1225, {}, at(9))), "");
  m = ErrorExt::popMessageSingle();
  EXPECT_EQ(ErrorExt::getErrorId(m), 1225);
  EXPECT_EQ(ErrorExt::getErrorLevel(m), ErrorTypes::severity::ERROR);
  ASSERT_TRUE(ErrorExt::getFileInfo(m));
  EXPECT_EQ(ErrorExt::getFileInfo(m)->lineNumberStart, 9);
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
}

TEST_F(ExceptionToErrorTest, CollectedErrorsAreQueuedLastFirst) {
  LError::Errors errors(
      {{Error::MSG_146, {"a"}, at(1)}, {Error::MSG_146, {"b"}, at(2)}, {Error::MSG_146, {"c"}, at(3)}});
  EXPECT_EQ(convert(errors), "");
  ASSERT_EQ(ErrorExt::getNumMessages(), 3);
  // The most recent message is the first of the list.
  for (const char* token : {"a", "b", "c"})
    EXPECT_EQ(ErrorExt::getMessageStr(ErrorExt::popMessageSingle()),
              std::string("Wrong number of arguments to ") + token + ".\n");
}

TEST_F(ExceptionToErrorTest, WrapTryEvalAnswersErrorWithTheStateBefore) {
  auto ok = [](int x, const std::string& s) { return std::pair<std::string, std::string>(std::to_string(x), s + "!"); };
  EXPECT_EQ(ExceptionToError::wrapTryEval(ok, 3, std::string("s")),
            std::make_pair(std::string("3"), std::string("s!")));

  auto failing = [](int, const std::string&) -> std::pair<std::string, std::string> {
    throw Error::ErrorMessage(Error::MSG_146, {"f"});
  };
  EXPECT_EQ(ExceptionToError::wrapTryEval(failing, 3, std::string("s")),
            std::make_pair(std::string("error"), std::string("s")));
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);

  ErrorExt::reset();
  SettingsZo::setCatchExceptions(false);
  EXPECT_THROW(ExceptionToError::wrapTryEval(failing, 3, std::string("s")), Error::ErrorMessage);
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
}

}  // namespace
