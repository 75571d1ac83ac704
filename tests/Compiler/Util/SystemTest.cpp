#include "Util/System.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Back/Error.h"
#include "Util/Failure.h"
#include "shared/Sandbox.h"

TEST(System, PlatformTexts) {
  for (auto p : {System::platform::Win, System::platform::Linux, System::platform::Osx})
    EXPECT_EQ(System::platform_of_string(System::string_of_platform(p)), p);
  for (const char* bad : {"Win", "windows", ""}) {
    try {
      System::platform_of_string(bad);
      FAIL() << bad;
    } catch (const InvalidArgument& e) {
      EXPECT_STREQ(e.what(), "System.platform_of_string");
    }
  }
  EXPECT_EQ(System::qor_platform(), System::platform::Linux);
}

TEST(System, EnvironmentAndClocks) {
  setenv("QOR_SYSTEM_TEST", "", 1);
  EXPECT_EQ(System::getenv("QOR_SYSTEM_TEST"), "");
  unsetenv("QOR_SYSTEM_TEST");
  EXPECT_THROW(System::getenv("QOR_SYSTEM_TEST"), NotFound);
  double t0 = System::getCurrentTime();
  volatile double x = 0;
  for (int i = 0; i < 30000000; ++i) x = x + i;
  EXPECT_GT(System::getCurrentTime(), t0);
}

TEST(System, ChildProcessesPassTheSandbox) {
  Sandbox::reset();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int64_t pid = System::create_process("/bin/echo", {"echo", "hi"}, 0, fds[1], 2);
  close(fds[1]);
  char buf[16] = {0};
  ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  int status = 0;
  waitpid(static_cast<pid_t>(pid), &status, 0);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "hi\n");

  Sandbox::setApprovedExecutePaths({"/usr/local/bin"});
  Sandbox::enable();
  EXPECT_THROW(System::create_process("/bin/echo", {"echo"}, 0, 1, 2), Error::ErrorMessage);
  EXPECT_THROW(System::in_channel_of_descr(0), Error::ErrorMessage);
  Sandbox::reset();
}
