#include "Util/QProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "Back/Error.h"

using namespace QProcessZo;

namespace {
Sandbox::approved_path program(const std::string& p) { return Sandbox::approve(Sandbox::Permissions::executeOnly, p); }
}  // namespace

TEST(QProcessZo, RunsToCompletion) {
  Sandbox::reset();
  handle h = create();
  executeResult r = execute_approved(h, program("/bin/sh"), {"-c", "echo err >&2; exit 3"});
  ASSERT_TRUE(r.is<Exited>());
  EXPECT_EQ(r.as<Exited>().code, 3);
  EXPECT_EQ(getStandardOutput(h), "err\n");
  EXPECT_TRUE(execute_approved(create(), program("/no/such/program"), {}).is<StartupFailure>());
  EXPECT_TRUE(execute_approved(create(), program("/bin/sleep"), {"5"}, 200).is<Timeout>());
  EXPECT_THROW(execute_approved(create(), Sandbox::approve(Sandbox::Permissions::readOnly, "/bin/true"), {}),
               InvalidArgument);
}

TEST(QProcessZo, ExtendingTheEnvironment) {
  setenv("QOR_EXT_A", "A", 1);
  unsetenv("QOR_EXT_X");
  environmentMap m;
  m = extend(m, "QOR_EXT_A", "V");
  m = extend(m, "QOR_EXT_X", "1");
  m = extend(m, "QOR_EXT_X", "2");
  EXPECT_EQ(m["QOR_EXT_A"], "V:A");
  EXPECT_EQ(m["QOR_EXT_X"], "2:1");
  auto list = getlist(m).toVector();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].first, "QOR_EXT_X");  // decreasing order

  handle h = create();
  extendProcessEnvironment(h, {{"QOR_EXT_A", "V"}});
  execute_approved(h, program("/bin/sh"), {"-c", "printf %s \"$QOR_EXT_A\""});
  EXPECT_EQ(getStandardOutput(h), "V:A");

  Sandbox::reset();
  Sandbox::enable();
  try {
    setProcessEnvironment(create(), {{"X", "1"}});
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15157);
    EXPECT_EQ(e.tokens.head(), "Attempt to use forbidden function: QProcess.setProcessEnvironment");
  }
  Sandbox::reset();
}

TEST(QProcessZo, WatchingOutputOfARunningProgram) {
  Sandbox::reset();
  handle h = create();
  start_approved(h, program("/bin/sh"), {"-c", "printf 'rea'; sleep 0.25; printf 'dy\\n'; sleep 5"});
  EXPECT_TRUE(waitForStarted(h));
  EXPECT_TRUE(waitForStandardOutput(h, "ready", 3.0));
  kill(h);

  handle quiet = create();
  start_approved(quiet, program("/bin/sleep"), {"5"});
  EXPECT_TRUE(waitForStarted(quiet, std::optional<int64_t>()));
  EXPECT_FALSE(waitForStandardOutput(quiet, "never", 0.05));
  kill(quiet);
}

// A sandboxed output file is opened from the approved location: once its
// directory is swapped for a link to outside, the program does not start and
// nothing is written outside.
TEST(QProcessZo, SandboxedOutputFileNeverFollowsALinkSwappedIn) {
  QTemporaryDir tmp;
  const std::string root = QDir(tmp.path()).canonicalPath().toStdString();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/ok/dir")));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/outside")));
  Sandbox::reset();
  Sandbox::setApprovedWritePaths({root + "/ok"});
  Sandbox::setApprovedExecutePaths({"/bin"});
  Sandbox::enable();
  auto run = [&](const Sandbox::approved_path& out) {
    handle h = create();
    setStandardOutputFile_approved(h, out);
    return execute_approved(h, program("/bin/echo"), {"written"}, 10000);
  };
  const Sandbox::approved_path inside = Sandbox::approve(Sandbox::Permissions::writeOnly, root + "/ok/dir/out.txt");
  const Sandbox::approved_path later = Sandbox::approve(Sandbox::Permissions::writeOnly, root + "/ok/dir/later.txt");
  EXPECT_TRUE(run(inside).is<Exited>());
  QFile written(QString::fromStdString(root + "/ok/dir/out.txt"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll().toStdString(), "written\n");

  ASSERT_EQ(::rename((root + "/ok/dir").c_str(), (root + "/ok/moved").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/outside").c_str(), (root + "/ok/dir").c_str()), 0);
  EXPECT_TRUE(run(later).is<StartupFailure>());
  EXPECT_TRUE(QDir(QString::fromStdString(root + "/outside")).isEmpty());
  Sandbox::reset();
}
