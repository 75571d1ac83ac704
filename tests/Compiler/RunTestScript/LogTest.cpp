// The test-run log and the flag-gated trace into the print buffers.

#include "RunTestScript/Log.h"

#include <gtest/gtest.h>

#include "Back/DebugZo.h"
#include "Back/MPrint.h"
#include "Back/SettingsZo.h"
#include "Util/MDebug.h"

TEST(Log, ConditionalAndImmediateOutput) {
  Log::reset();
  testing::internal::CaptureStdout();
  Log::print("a");
  Log::print("");
  Log::print("b");
  Log::print("c");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  Log::flush(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "abc");

  testing::internal::CaptureStdout();
  Log::print("dropped");
  Log::printAlways("now");
  Log::flush(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "now");

  testing::internal::CaptureStdout();
  Log::print("before");
  Log::setOutputConditionally(false);
  Log::print("[at once]");
  Log::flush(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[at once]before");
  Log::reset();
}

TEST(MDebug, FlagGatedTrace) {
  Flags::resetToDefaults();
  MPrint::clearBuf();
  int computed = 0;
  Lazy<std::string> text([&] { return ++computed, std::string("trace"); });
  MDebug::fprintln(Flags::FAILTRACE, text);
  EXPECT_EQ(computed, 0);
  EXPECT_EQ(MPrint::getString(), "");
  Flags::readArgs({"+debug=failtrace"});
  MDebug::fprintln(Flags::FAILTRACE, text);
  EXPECT_EQ(MPrint::getString(), "trace\n");
  EXPECT_EQ(MDebug::fcallret1(
                Flags::CEVAL, [](int x) { return x + 1; }, 1, -1),
            -1);
  EXPECT_EQ(MDebug::fcallret1(
                Flags::FAILTRACE, [](int x) { return x + 1; }, 1, -1),
            2);
  MPrint::clearBuf();
  Flags::resetToDefaults();

  // The session's own debug flags gate DebugZo's output into the error buffer.
  SettingsZo::reset();
  MPrint::clearErrorBuf();
  DebugZo::fprint(Flags::DUMP, "hidden");
  SettingsZo::setDebugFlag("dump", true);
  DebugZo::fprint(Flags::DUMP, "shown");
  DebugZo::traceln("!");
  EXPECT_EQ(MPrint::getErrorString(), "shown!\n");
  MPrint::clearErrorBuf();
  SettingsZo::reset();
}
