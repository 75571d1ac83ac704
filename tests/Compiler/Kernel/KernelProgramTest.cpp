// The kernel program TessaryX run as a process: command line, exit codes and
// the interactive command server.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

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
  std::unique_ptr<Client> startInteractive(QProcess& p, const QStringList& extra = {},
                                           const QString& mode = QStringLiteral("+i")) {
    sessionFile = runtime.filePath("sess");
    p.setProcessEnvironment(env);
    p.start(kernel, QStringList{mode, "+c=" + sessionFile} + extra);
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

  // quit() is answered with "Ok" and ends the kernel normally.
  static void quitAndWait(QProcess& p, Client& c) {
    c.send("quit()");
    EXPECT_EQ(c.receive(), "Ok\n");
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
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
  // Paths that exist but are no regular files are named as what they are.
  ASSERT_TRUE(QDir().mkdir(runtime.filePath("dir.mos")));
  Outcome directory = run({runtime.filePath("dir.mos")});
  EXPECT_EQ(directory.code, 10);
  EXPECT_EQ(directory.err, "File is a directory: " + runtime.filePath("dir.mos") + "\n");
  ASSERT_EQ(::mkfifo(QFile::encodeName(runtime.filePath("pipe.mos")).constData(), 0600), 0);
  Outcome fifo = run({runtime.filePath("pipe.mos")});
  EXPECT_EQ(fifo.code, 10);
  EXPECT_EQ(fifo.err, "File is not a regular file: " + runtime.filePath("pipe.mos") + "\n");

  Outcome twice = run({"+c=a", "+c=b", "--version"});
  EXPECT_EQ(twice.code, 10);
  EXPECT_TRUE(
      twice.out.contains("Illegal attempt to call this function a second time.  Kernel session file already set to: a"))
      << twice.out.toStdString();

  Outcome extra = run({"+front-run=s", "f.mo"});
  EXPECT_EQ(extra.code, 10);
  EXPECT_EQ(extra.err, "Expected exactly one non-flag command line argument, got 1 in addition to s: f.mo\n");

  // Stage runs are refused with a message naming what was asked for.
  Outcome stage = run({"+back-run=state.bin"});
  EXPECT_EQ(stage.code, 10);
  EXPECT_EQ(stage.err,
            "Cannot resume the translation from the stage input file state.bin: stage runs are not available in this "
            "kernel yet\n");
  Outcome flagged = run({"+d=runFrontend", "f.mo"});
  EXPECT_EQ(flagged.code, 10);
  EXPECT_EQ(flagged.err,
            "Cannot run the translation stage asked for with +d=runFrontend on f.mo: stage runs are not available in "
            "this kernel yet\n");
}

TEST_F(KernelProgram, InteractiveTokenNamesOnlyTheSocketInterface) {
  // "+i=" with another name is no interface: it is reported, and the flag
  // reader takes it as the short form of the class to instantiate.
  QFile f(runtime.filePath("p.mo"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("package P\n  model M\n  end M;\nend P;\nmodel Last\nend Last;\n");
  f.close();
  Outcome r = run({"+i=P.M", runtime.filePath("p.mo")});
  EXPECT_EQ(r.code, 30);
  EXPECT_EQ(r.err, "Invalid interactive mode interface: P.M\n");
  EXPECT_TRUE(r.out.startsWith("Warning: Possibly a front end flag: '+i=P.M'\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Cannot translate P.M")) << r.out.toStdString();

  // "+i=socket" is the same as "+i".
  QProcess p;
  auto c = startInteractive(p, {}, "+i=socket");
  ASSERT_TRUE(c);
  c->send("42");
  EXPECT_EQ(c->receive(), "42\n");
  quitAndWait(p, *c);
}

TEST_F(KernelProgram, BatchScriptsAndModelFiles) {
  auto write = [&](const char* name, const char* text) {
    QFile f(runtime.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return runtime.filePath(name);
  };
  const QString ok = write("ok.mos", "getVersion();\n");
  const QString stops = write("stops.mos", "getVersion();\nnoSuchFunction();\ngetVersion();\n");
  const QString bad = write("bad.mos", "getVersion(;\n");
  const QString model = write("m.mo", "model M\n  Real x;\nend M;\n");
  const QString lib = write("lib.mo", "package L\nend L;\n");
  const QString brokenLib = write("broken.mo", "package P\n");
  const QString notes = write("notes.txt", "");

  Outcome r = run({ok, lib, notes});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "\"13.1.0.4\"\n");
  EXPECT_EQ(r.err, "Ignoring non-Modelica file (command line argument): " + notes + "\n");

  r = run({stops});
  EXPECT_EQ(r.code, 31);
  EXPECT_TRUE(r.out.endsWith("\nScript aborted due to errors in statement:\n    noSuchFunction()\n"))
      << r.out.toStdString();
  EXPECT_LT(r.out.indexOf("noSuchFunction"), r.out.indexOf("13.1.0.4"));  // messages come first

  r = run({"+skipchecks", stops});
  EXPECT_EQ(r.code, 0);  // the error count is compared after the queue was emptied
  EXPECT_TRUE(r.out.endsWith("\"13.1.0.4\"\nerror\n\"13.1.0.4\"\n")) << r.out.toStdString();

  r = run({bad});
  EXPECT_EQ(r.code, 32);
  EXPECT_TRUE(r.out.contains("Syntax error")) << r.out.toStdString();

  r = run({model, brokenLib});
  EXPECT_EQ(r.code, 30);
  EXPECT_TRUE(r.out.contains("Cannot translate M")) << r.out.toStdString();
  EXPECT_TRUE(r.err.contains("Failed to load library (command line argument), ignored: " + brokenLib))
      << r.err.toStdString();

  // Flat model files are rewritten before the build; a loop without a flat
  // form ends the run.
  const QString flat =
      write("f.mof", "model F\n  Real x[2];\nequation\n  for i in 1:2 loop x[i] = i; end for;\nend F;\n");
  r = run({flat});
  EXPECT_EQ(r.code, 30);
  EXPECT_TRUE(r.out.contains("Cannot translate F")) << r.out.toStdString();
  const QString weird = write("w.mof", "model W\nequation\n  for i in 1:2, j in 1:2 loop end for;\nend W;\n");
  r = run({weird});
  EXPECT_EQ(r.code, 10);
  EXPECT_TRUE(r.out.contains("InteractiveZo.transformFlatEquation: weird for-statement")) << r.out.toStdString();

  r = run({"+sandbox", ok});
  EXPECT_EQ(r.code, 10);
  EXPECT_TRUE(r.out.contains("Sandbox violation")) << r.out.toStdString();
}

TEST_F(KernelProgram, InteractiveQuitEndsTheKernelAndRemovesTheSessionFile) {
  QProcess p;
  auto c = startInteractive(p);
  ASSERT_TRUE(c);
  c->send("42");
  EXPECT_EQ(c->receive(), "42\n");
  c->send("1+2*3");
  EXPECT_EQ(c->receive(), "7\n");
  c->send("model M end M;");
  EXPECT_EQ(c->receive(), "{M}");
  c->send("1+");
  EXPECT_EQ(c->receive(), "Error occurred building AST\nSyntax Error\n");
  c->send(QByteArray("7\0junk", 6));  // the text ends at a zero byte
  EXPECT_EQ(c->receive(), "7\n");
  c->send(" quit()");  // a blank first: an ordinary command, and no known function
  EXPECT_EQ(c->receive(), "error\n");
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
  c->send("getVersion(); clear()");  // two statements
  EXPECT_EQ(c->receive(), "sandbox\n");
  c->send("getVersion() + readFile(\"/etc/passwd\")");  // a forbidden call inside
  EXPECT_EQ(c->receive(), "sandbox\n");
  c->send("x := clear()");
  EXPECT_EQ(c->receive(), "sandbox\n");
  c->send("getVersion()");
  EXPECT_EQ(c->receive(), "\"13.1.0.4\"\n");
  c->send("model M end M;");
  EXPECT_EQ(c->receive(), "{M}");
  quitAndWait(p, *c);
}

TEST_F(KernelProgram, UnsafeTemporaryDirectoryStopsTheServer) {
  const QString dir = runtime.filePath("VantrelCorvanta-13.1");
  ASSERT_TRUE(QDir().mkdir(dir));
  QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));  // open to everyone
  Outcome r = run({"+i", "+c=sess"});
  EXPECT_EQ(r.code, 62);
  EXPECT_TRUE(r.out.contains("cannot be used safely")) << r.out.toStdString();
  EXPECT_EQ(r.err, "Failed to initialize Sockets! Is another kernel already running?\n");
  EXPECT_FALSE(QFile::exists(dir + "/sess"));

  // A session file that cannot be written.
  QFile blocker(runtime.filePath("plainfile"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  r = run({"+i", "+c=" + runtime.filePath("plainfile/sess")});
  EXPECT_EQ(r.code, 62);
  EXPECT_TRUE(r.out.contains("Failed to open socket id file: " + runtime.filePath("plainfile/sess") + "\n"))
      << r.out.toStdString();
}

TEST_F(KernelProgram, DetachedKernelStartsFromAnExportedSnapshot) {
  const QString snapshot = runtime.filePath("session.snap");
  {
    QProcess p;
    auto c = startInteractive(p);
    ASSERT_TRUE(c);
    c->send("model M end M;");
    EXPECT_EQ(c->receive(), "{M}");
    c->send(("exportDetachedKernelInput(\"" + snapshot + "\")").toUtf8());
    EXPECT_EQ(c->receive(), "true\n");
    quitAndWait(p, *c);
  }
  {
    QProcess p;
    auto c = startInteractive(p, {"+detached-mode=" + snapshot});
    ASSERT_TRUE(c);
    c->send("42");
    EXPECT_EQ(c->receive(), "42\n");
    quitAndWait(p, *c);
  }
  // A damaged snapshot is refused with a message, before any server starts.
  QFile f(snapshot);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(f.size() / 2);
  f.close();
  Outcome r = run({"+i", "+c=other", "+detached-mode=" + snapshot});
  EXPECT_EQ(r.code, 10);
  EXPECT_TRUE(r.out.contains("Malformed kernel snapshot")) << r.out.toStdString();
}

TEST_F(KernelProgram, ZeroBytesInTextsAreShownInMessages) {
  QFile lib(runtime.filePath("z.mo"));
  ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
  lib.write(QByteArray("model M\n  Real x\0 y;\nend M;\n", 26));
  lib.close();
  QFile script(runtime.filePath("v.mos"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("getVersion();\n");
  script.close();
  Outcome r = run({runtime.filePath("v.mos"), runtime.filePath("z.mo")});
  // The message goes on after the zero byte, to its end.
  EXPECT_TRUE(r.out.contains("Invalid character '\\0'\n")) << r.out.toStdString();
}

TEST_F(KernelProgram, TerminatingSignalsCloseTheServerAndRemoveTheSessionFile) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    QProcess p;
    auto c = startInteractive(p);
    ASSERT_TRUE(c);
    c->send("42");
    ASSERT_EQ(c->receive(), "42\n");
    QFile f(sessionFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const int port = QString::fromUtf8(f.readAll()).split('\n').value(1).toInt();
    ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), sig), 0);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);  // ended by the signal, as usual
    EXPECT_FALSE(QFile::exists(sessionFile));
    EXPECT_TRUE(c->closedByPeer());
    EXPECT_FALSE(Client(port).connected());
  }
}

TEST_F(KernelProgram, SessionFileDirectoryMustBePrivate) {
  // A directory others may write to is refused, as the default one is.
  const QString open = runtime.filePath("open");
  ASSERT_TRUE(QDir().mkdir(open));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
  Outcome r = run({"+i", "+c=" + open + "/sess"});
  EXPECT_EQ(r.code, 62);
  EXPECT_TRUE(r.out.contains("The directory of the session file cannot be used safely: " + open +
                             " is writable by other users"))
      << r.out.toStdString();
  EXPECT_FALSE(QFile::exists(open + "/sess"));

  // Directories made for it are private.
  QProcess p;
  sessionFile = runtime.filePath("made/deeper/sess");
  p.setProcessEnvironment(env);
  p.start(kernel, {"+i", "+c=" + sessionFile});
  for (int i = 0; i < 200 && !QFile::exists(sessionFile); ++i) QThread::msleep(25);
  ASSERT_TRUE(QFile::exists(sessionFile));
  for (const char* d : {"made", "made/deeper"}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(runtime.filePath(d)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
  }
  p.terminate();
  EXPECT_TRUE(p.waitForFinished(10000));
  EXPECT_FALSE(QFile::exists(sessionFile));
}
