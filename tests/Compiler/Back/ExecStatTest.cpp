// Execution statistics: phases, parts, tail recursion, external time, the
// text lines, the JSON document and the level-gated wrappers.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Back/DebugZo.h"
#include "Back/DebugZoExt.h"
#include "Back/SettingsZo.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

using DebugZoExt::Measurement;

namespace {

Measurement at(double t, std::int64_t bytes = 0) { return Measurement{t, bytes, 0, 0}; }

TestingScripts::testFiles files(const std::string& path) {
  return {Sandbox::approve(Sandbox::Permissions::read_write, path), path};
}

// The JSON array of a document (before its run information).
std::string contents(const std::string& doc) {
  auto end = doc.find(", \"info\":");
  return doc.substr(std::string("{\"contents\":").size(), end - std::string("{\"contents\":").size());
}

}  // namespace

TEST(ExecStat, MemoryAndMeasurementTexts) {
  const std::pair<std::int64_t, std::string> cases[] = {
      {5119, "5119 B"},   {5120, "5 KiB"},       {5242879, "5119 KiB"},
      {5242880, "5 MiB"}, {5368709120, "5 GiB"}, {-2048, "-2048 B"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(DebugZoExt::memoryString(n), text);
  EXPECT_EQ(DebugZoExt::measurementString(at(1.5), std::nullopt), " -- at time 1.500000s");
  EXPECT_EQ(DebugZoExt::measurementString(Measurement{3.0, 6000, 2, 1}, at(1.0)),
            " -- took 2.000000s - memory allocated: 5 KiB, minor collections: 2, major collections 1");
}

TEST(ExecStat, PhasesPrintIndentedLinesAndNestedJSON) {
  DebugZoExt::ExecStats s;
  DebugZoExt::setEnableJSON(s, true);
  testing::internal::CaptureStdout();
  DebugZoExt::enter(s, "A", at(1.0));
  DebugZoExt::part(s, "A", at(2.0), "p");
  DebugZoExt::enter(s, "B \"quoted\"", at(2.5));
  DebugZoExt::exit(s, "A", at(4.0), true);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "[execstat] | Enter A -- at time 1.000000s.\n"
            "[execstat] | > Finished subtask A / p -- took 1.000000s - memory allocated: 0 B, minor collections: 0, "
            "major collections 0\n"
            "[execstat] | | Enter B \"quoted\" -- at time 2.500000s.\n"
            "[execstat] | | Missed exit in B \"quoted\" -- discarded\n"
            "[execstat] | Exit A -- took 3.000000s - memory allocated: 0 B, minor collections: 0, major "
            "collections 0\n");
  DebugZoExt::setLogFile(s, std::nullopt);
  std::string doc = DebugZoExt::getJSON(files("/tmp/t.mos"), s);
  const std::string took = "\"timeTaken\":%s, \"bytesAllocated\":0, \"minorCollections\":0, \"majorCollections\":0";
  auto t = [&](const char* v) {
    std::string r = took;
    return r.replace(r.find("%s"), 2, v);
  };
  EXPECT_EQ(contents(doc),
            "[{\"type\":\"call\", \"name\":\"A\",  \"timeEnter\":1.000000, \"contents\":[{\"type\":"
            "\"part\", \"name\":\"p\",  " +
                t("1.000000") +
                "}, {\"type\":\"call\", \"name\":\"B \\\"quoted\\\"\",  \"timeEnter\":2.500000, "
                "\"contents\":[], \"status\":\"missed\", \"timeTaken\":-1.0}], \"status\":\"ok\",  " +
                t("3.000000") + "}]");
  EXPECT_NE(doc.find("\"info\":{\"file\":\"/tmp/t.mos\", \"test\":"), std::string::npos) << doc;
  // A second call gives only what came after the first.
  EXPECT_EQ(contents(DebugZoExt::getJSON(files("/tmp/t.mos"), s)), "[]");
}

TEST(ExecStat, LookupFailuresAndExternalTime) {
  DebugZoExt::ExecStats s;
  DebugZoExt::setEnableJSON(s, true);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DebugZoExt::part(s, "X", at(1.0), "p");
  DebugZoExt::enter(s, "A", at(1.0));
  DebugZoExt::enter(s, "B", at(1.0));
  DebugZoExt::exit(s, "Z", at(2.0), true);
  DebugZoExt::addExternal(s, "Z", "ext", -3.0);
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(err,
            "Error: Empty stack when looking for X.\n"
            "Error: Could not find Z on the stack, leaving stack empty.\n"
            "Error: Empty stack when looking for Z.\n");
  EXPECT_EQ(out,
            "[execstat] ?"
            "?"
            "?> Finished subtask X / p -- at time 1.000000s\n"
            "[execstat] | Enter A -- at time 1.000000s.\n"
            "[execstat] | | Enter B -- at time 1.000000s.\n"
            "[execstat] | | Missed exit in B -- discarded\n"
            "[execstat] | Missed exit in A -- discarded\n"
            "[execstat] ?"
            "?"
            "?> External measurement Z / ext: -3.000000s\n");
  EXPECT_EQ(DebugZoExt::externalTime(s), 0.0);
  EXPECT_NE(s.jsonBuffer.find("\"tag\":\"ext\", \"timeTaken\":null}"), std::string::npos);

  // JSON mode cannot change while a phase is open.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DebugZoExt::enter(s, "C", at(1.0));
  DebugZoExt::setEnableJSON(s, false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: The execution statistics JSON mode cannot be changed since the stack is non-empty.\n");
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(s.jsonEnabled);
}

TEST(ExecStat, TailRecursion) {
  DebugZoExt::ExecStats s;
  testing::internal::CaptureStdout();
  DebugZoExt::enter(s, "F", at(1.0));
  DebugZoExt::exitTailRecursion(s, "F", at(2.0), true);
  DebugZoExt::enter(s, "F", at(2.5));
  EXPECT_EQ(s.nameStack.size(), 1u);
  DebugZoExt::exitTailRecursion(s, "F", at(3.0), true);
  DebugZoExt::enter(s, "G", at(3.5));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[execstat] | Tail recursive call in F -- iteration  -- took 1.000000s"), std::string::npos)
      << out;
  EXPECT_NE(out.find("[execstat] | Tail recursive entry in F -- at time 2.500000s.\n"), std::string::npos);
  EXPECT_NE(out.find("[execstat] | > Bad instrumentation of tail recursion, expected tail recursive entry of G.\n"
                     "[execstat] | | Enter G"),
            std::string::npos)
      << out;
  EXPECT_EQ(s.nameStack.size(), 2u);
}

TEST(ExecStat, LogFileAndItsClosing) {
  const std::string path = ::testing::TempDir() + "execstat_test.log";
  DebugZoExt::ExecStats s;
  DebugZoExt::setLogFile(s, Sandbox::approve(Sandbox::Permissions::read_write, path));
  DebugZoExt::enter(s, "A", at(1.0));
  DebugZoExt::closeLogFile(s);
  testing::internal::CaptureStdout();
  DebugZoExt::exit(s, "A", at(2.0), true);  // goes nowhere once the file is closed
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "[execstat] | Enter A -- at time 1.000000s.\n");
  std::remove(path.c_str());
  EXPECT_THROW(DebugZoExt::setLogFile(s, Sandbox::approve(Sandbox::Permissions::read_write, "/nonexistent/dir/x.log")),
               KernelFailure);
}

TEST(ExecStat, LevelGatedWrappersAndDebugHelpers) {
  SettingsZo::reset();
  DebugZoExt::resetForTests();
  SettingsZo::handleArg(ArgLex::token::withInt(ArgLex::tokenKind::EXECSTAT, 2));
  testing::internal::CaptureStdout();
  DebugZo::execstatEnter(3, "Deep");
  EXPECT_TRUE(DebugZoExt::theExecStats().nameStack.empty());
  DebugZo::execstatEnter(2, "Stage");
  DebugZo::execstatError(1, "Stage");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[execstat] | Abnormal exit in Stage -- discarded.\n"), std::string::npos) << out;
  EXPECT_TRUE(DebugZoExt::theExecStats().nameStack.empty());

  int calls = 0;
  auto add = [&](int a, int b) {
    ++calls;
    return a + b;
  };
  EXPECT_EQ(DebugZo::fcall2ret1(Flags::DUMP, add, 1, 2, -1), -1);
  SettingsZo::setDebugFlag("dump", true);
  EXPECT_EQ(DebugZo::fcall2ret1(Flags::DUMP, add, 1, 2, -1), 3);
  DebugZo::fcallIter(
      Flags::DUMP, [&](int) { ++calls; }, List<int>{1, 2});
  EXPECT_EQ(calls, 3);
  DebugZo::fbcall(
      Flags::DUMP, false, [&](int) { ++calls; }, 0);
  EXPECT_EQ(calls, 3);
  SettingsZo::reset();
  DebugZoExt::resetForTests();
}

TEST(ExecStat, RecordOfOperationsWorksOnFreshStates) {
  const DebugZoExt::Operations& ops = DebugZoExt::operations();
  auto a = ops.create();
  auto b = ops.create();
  ASSERT_NE(a.get(), b.get());
  EXPECT_EQ(a->jsonBuffer, "[");
  EXPECT_EQ(a->logTarget, DebugZoExt::LogTarget::StandardOutput);
  ops.setLogFile(*a, std::nullopt);
  ops.setEnableJSON(*a, true);
  ops.enter(*a, "A", at(1.0));
  ops.addExternal(*a, "A", "ext", 2.0);
  ops.exit(*a, "A", at(4.0), false);
  EXPECT_EQ(ops.externalTime(*a), 2.0);
  EXPECT_EQ(ops.externalTime(*b), 0.0);
  EXPECT_EQ(contents(ops.getJSON(files("/tmp/t.mos"), *a)),
            "[{\"type\":\"call\", \"name\":\"A\",  \"timeEnter\":1.000000, \"contents\":[{\"type\":\"external\", "
            "\"tag\":\"ext\", \"timeTaken\":2.000000}], \"status\":\"error\", \"timeTaken\":-1.0}]");
  // The other state saw none of it.
  EXPECT_TRUE(b->nameStack.empty());
  EXPECT_EQ(b->jsonBuffer, "[");
}

// The version file is read through its approval: in sandbox mode a directory
// swapped for a link to outside is not followed.
TEST(ExecStat, BuildIsReadWithoutFollowingALinkSwappedIn) {
  QTemporaryDir tmp;
  const std::string root = QDir(tmp.path()).canonicalPath().toStdString();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/ok/dir")));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/outside")));
  std::ofstream(root + "/ok/dir/version") << "1.2.3\r\nrest\n";
  std::ofstream(root + "/outside/version") << "outside\n";
  for (bool sandbox : {false, true}) {
    Sandbox::reset();
    if (sandbox) {
      Sandbox::setApprovedReadPaths({root + "/ok"});
      Sandbox::enable();
    }
    const Sandbox::approved_path version = Sandbox::approve(Sandbox::Permissions::readOnly, root + "/ok/dir/version");
    EXPECT_EQ(DebugZoExt::readBuild(version), "1.2.3");
    EXPECT_EQ(DebugZoExt::readBuild(Sandbox::approve(Sandbox::Permissions::readOnly, root + "/ok/none")), "N/A");
    ASSERT_EQ(::rename((root + "/ok/dir").c_str(), (root + "/ok/moved").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/outside").c_str(), (root + "/ok/dir").c_str()), 0);
    EXPECT_EQ(DebugZoExt::readBuild(version), sandbox ? "N/A" : "outside");  // as the path says without the sandbox
    ASSERT_EQ(::unlink((root + "/ok/dir").c_str()), 0);
    ASSERT_EQ(::rename((root + "/ok/moved").c_str(), (root + "/ok/dir").c_str()), 0);
  }
  Sandbox::reset();
}
