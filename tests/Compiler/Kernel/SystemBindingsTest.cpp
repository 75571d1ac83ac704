#include "Kernel/SystemBindings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "Back/ErrorExt.h"
#include "Util/Failure.h"

using namespace SystemBindings;

namespace {

class SystemBindingsTest : public ::testing::Test {
protected:
  QTemporaryDir tmp;
  std::string dir() const { return tmp.path().toStdString(); }
  std::string path(const std::string& name) const { return dir() + "/" + name; }
  void writeRaw(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  std::string readRaw(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fileHandle open(const std::string& name, int mode) const {
    OpenResult r = QFile_openFile(path(name), mode);
    EXPECT_TRUE(r.is<Opened>());
    return r.as<Opened>().handle;
  }
};

}  // namespace

TEST_F(SystemBindingsTest, ReadingLinesBytesAndCharacters) {
  writeRaw("lines.txt", "a\r\nb\n\nc\r");
  EXPECT_EQ(QFile_readAllLines(open("lines.txt", 0)).toVector(), (std::vector<std::string>{"a", "b", "", "c"}));
  fileHandle f = open("lines.txt", 0);
  EXPECT_EQ(QFile_readMax(f, 3), "a\r\n");
  EXPECT_EQ(QFile_readLine(f), "b");
  EXPECT_EQ(QFile_readAll(f), "\nc\r");
  EXPECT_TRUE(QFile_atEnd(f));
  EXPECT_TRUE(QFile_readAllLines(f).empty());
  EXPECT_EQ(QFile_readChar(f), 0);

  writeRaw("e9.bin", "\xE9");
  EXPECT_EQ(QFile_readChar(open("e9.bin", 0)), 233);
  EXPECT_TRUE(QFile_openFile(path("missing/x"), 0).is<OpenFailed>());
  EXPECT_TRUE(QFile_openFile(path("missing/x"), 1).is<OpenFailed>());
}

TEST_F(SystemBindingsTest, WritingTruncatingAndAppending) {
  writeRaw("w.bin", "old content");
  fileHandle w = open("w.bin", 1);
  EXPECT_TRUE(QFile_writeString(w, std::string("a\0b", 3)));
  EXPECT_TRUE(QFile_writeChar(w, 0x141));  // low 8 bits
  QFile_close(w);
  QFile_close(w);  // closing twice is harmless
  EXPECT_EQ(readRaw("w.bin"), std::string("a\0bA", 4));
  fileHandle a = open("w.bin", 3);
  EXPECT_TRUE(QFile_writeString(a, "z"));
  QFile_flush(a);
  EXPECT_EQ(readRaw("w.bin"), std::string("a\0bAz", 5));
  EXPECT_TRUE(hasTooLittleSpace(minimumFreeBytes - 1));
  EXPECT_FALSE(hasTooLittleSpace(minimumFreeBytes));
}

TEST_F(SystemBindingsTest, PathQueriesAndActions) {
  EXPECT_EQ(QPath_pathKind(""), PathKind::None);
  EXPECT_EQ(QPath_pathKind(dir()), PathKind::Directory);
  EXPECT_EQ(QPath_fileSize(path("nothing")), 0);
  writeRaw("a.txt", "AAA");
  writeRaw("b.txt", "B");
  EXPECT_EQ(QPath_fileSize(path("a.txt")), 3);
  EXPECT_TRUE(QPath_fileExists(path("a.txt")));
  EXPECT_FALSE(QPath_fileCopy(path("a.txt"), path("b.txt")));
  EXPECT_FALSE(QPath_fileRename(path("a.txt"), path("b.txt")));
  EXPECT_EQ(readRaw("a.txt"), "AAA");
  EXPECT_EQ(readRaw("b.txt"), "B");
  EXPECT_TRUE(QPath_fileCopy(path("a.txt"), path("c.txt")));
  EXPECT_TRUE(QPath_fileRename(path("c.txt"), path("d.txt")));
  EXPECT_TRUE(QPath_fileEqualFileInfo(path("d.txt"), dir() + "/./d.txt"));
  EXPECT_FALSE(QPath_fileEqualFileInfo(path("d.txt"), path("a.txt")));
  EXPECT_TRUE(QPath_fileRemove(path("d.txt")));
  EXPECT_FALSE(QPath_fileRemove(path("d.txt")));

  EXPECT_TRUE(QPath_directoryNew(dir()));
  EXPECT_TRUE(QPath_directoryNew(path("x/y/z")));
  EXPECT_TRUE(QPath_directoryExists(path("x/y/z")));
  EXPECT_FALSE(QPath_directoryRemove(path("x")));  // not empty
  EXPECT_TRUE(QPath_directoryRemove(path("x/y/z")));

  EXPECT_EQ(QPath_append("/a/b", "c"), "/a/b/c");
  EXPECT_EQ(QPath_append("/a/b/", "c"), "/a/b/c");
  EXPECT_EQ(QPath_append("/a/b", "/abs"), "/abs");
  EXPECT_EQ(QPath_append("a/b", "../c"), "a/b/../c");
}

TEST_F(SystemBindingsTest, DirectoryEntriesIncludeHiddenAndKinds) {
  writeRaw(".hidden", "");
  writeRaw("m.mo", "");
  QPath_directoryNew(path("sub"));
  auto all = QPath_directoryEntries(dir(), {}).toVector();
  std::set<std::pair<std::string, PathKind>> got(all.begin(), all.end());
  EXPECT_EQ(got, (std::set<std::pair<std::string, PathKind>>{
                     {".hidden", PathKind::File}, {"m.mo", PathKind::File}, {"sub", PathKind::Directory}}));
  writeRaw("UP.MO", "");
  auto mo = QPath_directoryEntries(dir(), {"*.mo"}).toVector();
  std::set<std::string> moNames;
  for (const auto& e : mo) moNames.insert(e.first);
  EXPECT_EQ(moNames, (std::set<std::string>{"m.mo", "UP.MO"}));  // letter case ignored
  EXPECT_TRUE(QPath_directoryEntries(path("none"), {}).empty());
}

TEST_F(SystemBindingsTest, WorkingDirectory) {
  std::string before = QPath_cwd();
  EXPECT_TRUE(QPath_cd(dir()));
  EXPECT_EQ(QPath_cwd(), QDir(tmp.path()).canonicalPath().toStdString());
  EXPECT_FALSE(QPath_cd(path("none")));
  EXPECT_TRUE(QPath_cd(before));
  EXPECT_FALSE(QSystem_tempPath().empty());
  EXPECT_NE(QSystem_tempPath().back(), '/');
}

TEST_F(SystemBindingsTest, ExecuteOutcomes) {
  processHandle p = QProcess_create();
  ExecuteResult r = QProcess_execute(p, -1, "/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
  ASSERT_TRUE(r.is<Exited>());
  EXPECT_EQ(r.as<Exited>().code, 3);
  EXPECT_EQ(QProcess_getStandardOutput(p), "out\nerr\n");

  EXPECT_TRUE(QProcess_execute(QProcess_create(), 1000, path("no-such-program"), {}).is<FailedToStart>());

  auto start = std::chrono::steady_clock::now();
  processHandle slow = QProcess_create();
  EXPECT_TRUE(QProcess_execute(slow, 300, "/bin/sleep", {"5"}).is<TimedOut>());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));

  processHandle crash = QProcess_create();
  EXPECT_TRUE(QProcess_execute(crash, -1, "/bin/sh", {"-c", "kill -9 $$"}).is<Crashed>());
}

TEST_F(SystemBindingsTest, EnvironmentWorkingDirectoryAndOutputFile) {
  processHandle p = QProcess_create();
  QProcess_setProcessEnvironment(p, {{"QOR_A", "1"}, {"QOR_A", "2"}, {"QOR_B", "b"}});
  QProcess_setWorkingDirectory(p, dir());
  QProcess_setStandardOutputFile(p, path("out.txt"));
  writeRaw("out.txt", "stale stale stale");
  ExecuteResult r = QProcess_execute(p, 5000, "/bin/sh", {"-c", "echo $QOR_A$QOR_B; pwd; echo e >&2"});
  ASSERT_TRUE(r.is<Exited>());
  std::string out = readRaw("out.txt");
  EXPECT_EQ(out.substr(0, 3), "2b\n");
  EXPECT_NE(out.find(QDir(tmp.path()).canonicalPath().toStdString()), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 2), "e\n");

  processHandle bg = QProcess_create();
  QProcess_start(bg, "/bin/sleep", {"5"});
  EXPECT_TRUE(QProcess_waitForStarted(bg, 5000));
  QProcess_kill(bg);
}

TEST(SystemBindingsPaths, NativeFormsAndKnownFolders) {
  unsetenv("RUNNING_MSYS");
  EXPECT_EQ(nativePath_ext("/a/b/"), "/a/b");
  EXPECT_EQ(nativePath_ext("/"), "/");
  EXPECT_EQ(pathDelimiter_ext(), "/");
  setenv("RUNNING_MSYS", "true", 1);
  EXPECT_EQ(nativePath_ext("C:\\a\\b/"), "C:/a/b/");
  unsetenv("RUNNING_MSYS");
  EXPECT_EQ(fromNativeSeparators_ext("a\\b\\c"), "a/b/c");
  EXPECT_EQ(getKnownFolderPath(4), "");
  EXPECT_EQ(getKnownFolderPath(-1), "");
  EXPECT_FALSE(getKnownFolderPath(2).empty());
}

TEST(SystemBindingsEnvironment, ProvideKeepsExistingValues) {
  ErrorExt::registerCallbacks();  // the failure reaches the queue through its registered entry
  ErrorExt::reset();
  unsetenv("QOR_PROVIDE_TEST");
  EXPECT_TRUE(SystemZo_provideEnvironmentVariable("QOR_PROVIDE_TEST", "first"));
  EXPECT_STREQ(getenv("QOR_PROVIDE_TEST"), "first");
  EXPECT_TRUE(SystemZo_provideEnvironmentVariable("QOR_PROVIDE_TEST", "second"));
  EXPECT_STREQ(getenv("QOR_PROVIDE_TEST"), "first");
  setenv("QOR_PROVIDE_TEST", "", 1);
  EXPECT_TRUE(SystemZo_provideEnvironmentVariable("QOR_PROVIDE_TEST", "third"));
  EXPECT_STREQ(getenv("QOR_PROVIDE_TEST"), "third");
  unsetenv("QOR_PROVIDE_TEST");
  EXPECT_FALSE(SystemZo_provideEnvironmentVariable("BAD=NAME", "x"));
  EXPECT_NE(ErrorExt::getMessagesStr().find("Failed to set environment variable: BAD=NAME"), std::string::npos);
  ErrorExt::reset();
}
