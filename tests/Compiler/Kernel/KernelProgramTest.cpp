// The kernel program TessaryX run as a process: command line, exit codes and
// the interactive command server.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "KernelTestMain.h"
#include "LoopbackClient.h"

namespace {

const QString kernel = QStringLiteral(QOR_BINARY_DIR "/bin/TessaryX");

struct Outcome {
  int code;
  QString out, err;
};

class KernelProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ensureQtApp();
    ASSERT_TRUE(runtime.isValid());
    env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
  }

  Outcome run(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(runtime.path());
    p.start(kernel, args);
    EXPECT_TRUE(p.waitForFinished(20000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }

  // Starts the kernel in interactive mode and connects an authenticated client.
  std::unique_ptr<Client> startInteractive(QProcess& p, const QStringList& extra = {}) {
    sessionFile = runtime.filePath("sess");
    p.setProcessEnvironment(env);
    p.start(kernel, QStringList{"+i", "+c=" + sessionFile} + extra);
    EXPECT_TRUE(p.waitForStarted(10000));
    for (int i = 0; i < 200 && !QFile::exists(sessionFile); ++i) QThread::msleep(25);
    QFile f(sessionFile);
    if (!f.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "no session file";
      return nullptr;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    EXPECT_EQ(lines.value(0), "127.0.0.1");
    auto c = std::make_unique<Client>(lines.value(1).toInt());
    c->send(lines.value(2).toUtf8());
    return c;
  }

  QTemporaryDir runtime;
  QProcessEnvironment env;
  QString sessionFile;
};

}  // namespace

TEST_F(KernelProgram, CommandLineOutcomes) {
  Outcome version = run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "13.1.0.4\n");

  Outcome none = run({});
  EXPECT_EQ(none.code, 10);
  EXPECT_EQ(none.err, "Missing command line file argument.\n");

  Outcome stages = run({"+front-run=a", "+back-run=b"});
  EXPECT_EQ(stages.code, 10);
  EXPECT_EQ(stages.err, "Only one binary intermediate stage input file may me used at a time: a b\n");

  QFile txt(runtime.filePath("x.txt"));
  ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
  txt.close();
  Outcome text = run({runtime.filePath("x.txt")});
  EXPECT_EQ(text.code, 10);
  EXPECT_EQ(text.err, "Unrecognized file type: " + runtime.filePath("x.txt") + "\n");

  Outcome missing = run({runtime.filePath("none.mos")});
  EXPECT_EQ(missing.code, 10);
  EXPECT_EQ(missing.err, "File does not exist: " + runtime.filePath("none.mos") + "\n");

  Outcome twice = run({"+c=a", "+c=b", "--version"});
  EXPECT_EQ(twice.code, 10);
  EXPECT_TRUE(twice.out.contains("Illegal attempt to call this function a second time.  Kernel session file already set to: a"))
      << twice.out.toStdString();

  Outcome extra = run({"+front-run=s", "f.mo"});
  EXPECT_EQ(extra.code, 10);
  EXPECT_EQ(extra.err, "Expected exactly one non-flag command line argument, got 1 in addition to s: f.mo\n");

}

TEST_F(KernelProgram, InteractiveQuitEndsTheKernelAndRemovesTheSessionFile) {
  QProcess p;
  auto c = startInteractive(p);
  ASSERT_TRUE(c);
  c->send(" quit()");  // a blank first: an ordinary command
  EXPECT_EQ(c->receive(), "Error occurred building AST\nSyntax Error\n");
  c->send("quit() and more");
  EXPECT_EQ(c->receive(), "Ok\n");
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(sessionFile));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(out.contains("Server is initialized\n")) << out.toStdString();
}

TEST_F(KernelProgram, NoquitKeepsTheKernelRunning) {
  QProcess p;
  auto c = startInteractive(p, {"+d=noquit"});
  ASSERT_TRUE(c);
  c->send("quit()");
  EXPECT_EQ(c->receive(), "StayingAlive\n");
  p.kill();
  p.waitForFinished(5000);
}

TEST_F(KernelProgram, SandboxRefusesForbiddenCommands) {
  QProcess p;
  auto c = startInteractive(p, {"+sandbox"});
  ASSERT_TRUE(c);
  c->send("loadFile(\"x\")");
  EXPECT_EQ(c->receive(), "sandbox\n");
  c->send("quit()");
  EXPECT_EQ(c->receive(), "Ok\n");
  EXPECT_TRUE(p.waitForFinished(10000));
}
