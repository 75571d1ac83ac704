#include "shared/MPath.h"

#include <gtest/gtest.h>

#include "support/Raised.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

#include "Back/Error.h"
#include "Util/Failure.h"
#include "Util/System.h"

using namespace MPath;

namespace {

std::string raised(const std::function<void()>& f) { return TestSupport::raised(f, TestSupport::TokenStyle::Piped); }

class MPathTest : public ::testing::Test {
protected:
  QTemporaryDir tmp;
  std::string root;
  std::string savedCwd;
  void SetUp() override {
    Sandbox::reset();
    MPath::reset();
    root = QDir(tmp.path()).canonicalPath().toStdString();
    savedCwd = QDir::currentPath().toStdString();
  }
  void TearDown() override {
    QDir::setCurrent(QString::fromStdString(savedCwd));
    Sandbox::reset();
    MPath::reset();
  }
  std::string p(const std::string& rel) const { return root + "/" + rel; }
  void write(const std::string& rel, const std::string& content = "x") const { std::ofstream(p(rel)) << content; }
  std::string read(const std::string& rel) const {
    std::ostringstream out;
    out << std::ifstream(p(rel)).rdbuf();
    return out.str();
  }
  bool exists(const std::string& rel) const { return std::filesystem::exists(std::filesystem::symlink_status(p(rel))); }
  // Every path below a directory with the contents of its files.
  std::string tree(const std::string& rel) const {
    std::set<std::string> lines;
    for (const auto& e : std::filesystem::recursive_directory_iterator(p(rel))) {
      std::string line = e.path().string().substr(p(rel).size());
      if (e.is_regular_file()) line += "=" + read(rel + line);
      lines.insert(line);
    }
    std::string r;
    for (const std::string& l : lines) r += l + "\n";
    return r;
  }
  void link(const std::string& target, const std::string& rel) const {
    ASSERT_EQ(::symlink(target.c_str(), p(rel).c_str()), 0) << rel;
  }
};

}  // namespace

TEST(MPathTexts, DirnameBasenameAndExtensions) {
  struct Case {
    const char* path;
    const char* dir;
    const char* base;
  } cases[] = {{"/a/b", "/a", "b"}, {"a/b/", "a", "b"}, {"/x", "/", "x"},  {"name", ".", "name"},
               {"", ".", "."},      {"//", "/", "/"},   {"a//b", "a", "b"}};
  for (const Case& c : cases) {
    EXPECT_EQ(MPath::dirname(c.path), c.dir) << c.path;
    EXPECT_EQ(MPath::basename(c.path), c.base) << c.path;
  }
  EXPECT_EQ(getExtension("archive.tar.gz"), "gz");
  for (const char* none : {".profile", "name.", "dir.old/file", "..x"}) EXPECT_EQ(getExtension(none), "") << none;
  EXPECT_EQ(chop_extension("name."), "name");
  EXPECT_EQ(raised([] { chop_extension("dir.old/file"); }),
            "15104: MPath.chop_extension | Failed to remove the extension of path: dir.old/file |");
  EXPECT_TRUE(hasExtension("MO", "a.mo"));
  EXPECT_TRUE(hasExtension("moe", "pathmoe"));
  EXPECT_EQ(append_extension("mo", "a"), "a.mo");
  EXPECT_EQ(concat({}), "");
  EXPECT_EQ(concat({"a"}), "a");
  EXPECT_EQ(concat({"a", "b", "c"}), "a/b/c");
  EXPECT_EQ(append("a", "/abs"), "/abs");
  EXPECT_TRUE(is_relative("C:foo"));  // POSIX rules
}

TEST(MPathTexts, Normalize) {
  EXPECT_EQ(normalize("a/./b/../c"), "a/c");
  EXPECT_EQ(normalize(""), "");
  EXPECT_EQ(normalize("."), "");
  EXPECT_EQ(normalize("a//b/"), "a//b/");
  EXPECT_EQ(normalize("//server/share/x"), "//server/share/x");
  EXPECT_EQ(raised([] { normalize("/.."); }), "MPath.normalize: Non-relative path became relative: /..");
  EXPECT_EQ(raised([] { normalize("a/../.."); }),
            "MPath.normalize: Attempt to normalize file path that goes outside itself: a/../..");
  EXPECT_EQ(pathSegmentsOfAbsolutePath("/a/./b").toVector(), (std::vector<std::string>{"", "a", "b"}));
}

TEST_F(MPathTest, FileQueriesAndActions) {
  write("f.txt", "abc");
  QDir().mkpath(QString::fromStdString(p("d")));
  EXPECT_FALSE(fileExists(p("d")));
  EXPECT_EQ(pathKind(p("d")), pathType::Directory);
  EXPECT_EQ(pathKind(p("none")), pathType::Missing);
  EXPECT_EQ(fileSize(p("none")), 0);
  EXPECT_EQ(fileSize(p("f.txt")), 3);
  EXPECT_FALSE(fileRemove(""));
  EXPECT_FALSE(fileOrDirRemove(""));

  write("g.txt", "g");
  EXPECT_FALSE(fileCopy(p("f.txt"), p("g.txt"), false));
  EXPECT_EQ(fileSize(p("g.txt")), 1);
  EXPECT_TRUE(fileCopy(p("f.txt"), p("g.txt"), true));
  EXPECT_EQ(fileSize(p("g.txt")), 3);
  EXPECT_TRUE(filesEqual(p("f.txt"), p("d/../f.txt")));
  EXPECT_FALSE(filesEqual(p("f.txt"), p("g.txt")));
  EXPECT_TRUE(filesEqual(p("n1"), p("n1")));
  EXPECT_FALSE(filesEqual(p("n1"), p("./n1")));
  EXPECT_TRUE(fileRename(p("g.txt"), p("h.txt")));
  EXPECT_TRUE(fileOrDirRemove(p("h.txt")));
}

TEST_F(MPathTest, DirectoryListingsRemovalAndCopies) {
  EXPECT_TRUE(directoryIsEmpty(p("missing")));
  QDir().mkpath(QString::fromStdString(p("t/sub.mo/deep")));
  write("t/.hidden");
  EXPECT_FALSE(directoryIsEmpty(p("t")));
  write("t/a.mo");
  write("t/sub.mo/b.mo");
  write("t/sub.mo/deep/c.txt");
  auto set = [](const List<std::string>& l) { return std::set<std::string>(l.begin(), l.end()); };
  EXPECT_EQ(set(directoryFiles(false, {"*.mo"}, p("t"))), (std::set<std::string>{"a.mo", "sub.mo"}));
  List<std::string> rec = directoryFiles(true, {"*.mo"}, p("t"));
  EXPECT_EQ(set(rec), (std::set<std::string>{"a.mo", "sub.mo", "sub.mo/b.mo"}));
  EXPECT_EQ(rec.toVector().back(), "sub.mo/b.mo");
  EXPECT_EQ(directorySubdirectories({}, p("t")).toVector(), (std::vector<std::string>{"sub.mo"}));

  directoryCopyFiles(p("t"), p("t/copy"));
  EXPECT_TRUE(fileExists(p("t/copy/sub.mo/deep/c.txt")));
  EXPECT_FALSE(directoryExists(p("t/copy/copy")));

  EXPECT_FALSE(directoryRemove(p("t"), false));
  EXPECT_TRUE(fileExists(p("t/a.mo")));
  EXPECT_TRUE(directoryRemove(p("t")));
  EXPECT_FALSE(directoryExists(p("t")));
}

TEST_F(MPathTest, SandboxedDirectoryOperations) {
  QDir().mkpath(QString::fromStdString(p("ro")));
  Sandbox::setApprovedReadPaths({p("ro")});
  Sandbox::enable();
  EXPECT_EQ(raised([&] { directorySubdirectories({}, p("ro/x")); }).substr(0, 11), "15158: rw- ");
  EXPECT_TRUE(directorySubdirectories_approved({}, Sandbox::approve(Sandbox::Permissions::readOnly, p("ro"))).empty());
  QDir::setCurrent(QString::fromStdString(root));
  EXPECT_EQ(raised([] { cwd(); }), "15158: r-- | <current working directory> |");
  EXPECT_EQ(raised([] { getKnownFolderPath(knownFolder::Documents); }),
            "15157: Attempt to use forbidden function: MPath.getKnownFolderPath |");
  EXPECT_EQ(raised([] { getTempDirectory(); }),
            "MPath.getTempDirectory: Hubrix failed to dictate temporary directory.");
}

TEST_F(MPathTest, MainDirectoryNamedPathsAndTemp) {
  QDir::setCurrent(QString::fromStdString(root));
  EXPECT_EQ(Sandbox::strip_approval(getMainFileDirectory()), root);
  EXPECT_EQ(absolute("x/../y"), root + "/y");
  QDir().mkpath(QString::fromStdString(p("m")));
  QDir::setCurrent(QString::fromStdString(p("m")));
  EXPECT_EQ(Sandbox::strip_approval(getMainFileDirectory()), p("m"));  // follows the working directory
  setMainDirectory(root);
  EXPECT_EQ(raised([&] { setMainDirectory("/elsewhere"); }),
            "15104: MPath.setMainDirectory | Main directory already set to: " + root + " |");
  EXPECT_EQ(Sandbox::strip_approval(absolute_wrt_main_file("a/b.mo")), root + "/a/b.mo");
  EXPECT_EQ(getDirectoryAndFile("q.mo"), std::make_pair(p("m"), std::string("q.mo")));

  EXPECT_FALSE(getNamedPath_opt("log").has_value());
  EXPECT_EQ(raised([] { getNamedPath("log"); }), "15104: MPath.getNamedPath | No entry for: log |");
  setNamedPath("log", Sandbox::approve(Sandbox::Permissions::writeOnly, "/a"));
  setNamedPath("log", Sandbox::approve(Sandbox::Permissions::writeOnly, "/b"));
  EXPECT_EQ(Sandbox::strip_approval(getNamedPath("log")), "/b");

  setenv("ZO_TEMP_DIRECTORY_PATH", "", 1);
  EXPECT_EQ(getTempDirectory(), QDir::tempPath().toStdString());
  setenv("ZO_TEMP_DIRECTORY_PATH", "/given", 1);
  EXPECT_EQ(getTempDirectory(), "/given");
  unsetenv("ZO_TEMP_DIRECTORY_PATH");
  Sandbox::setTempDirectoryPath("/sandbox-temp");
  EXPECT_EQ(getTempDirectory(), "/sandbox-temp");
}

TEST_F(MPathTest, RandomNamesLeaveTheGeneratorAlone) {
  System::randomSeed(42);
  std::vector<int64_t> plain;
  for (int i = 0; i < 5; ++i) plain.push_back(System::randomInt(1000));
  System::randomSeed(42);
  std::vector<int64_t> interleaved;
  for (int i = 0; i < 5; ++i) {
    std::string name = mkRandomName("base");
    EXPECT_TRUE(looksLikeRandomName(name)) << name;
    interleaved.push_back(System::randomInt(1000));
  }
  EXPECT_EQ(plain, interleaved);
  EXPECT_TRUE(looksLikeRandomName("a_1_b_2"));
  EXPECT_TRUE(looksLikeRandomName("a_1_b_2\nrest"));
  EXPECT_FALSE(looksLikeRandomName("model_12_x"));
  EXPECT_FALSE(looksLikeRandomName("a_1_2"));
  EXPECT_EQ(gen_random_string(12).size(), 12u);

  QDir::setCurrent(QString::fromStdString(root));
  std::string dir = mkRandomDirectory("build");
  EXPECT_TRUE(directoryExists(dir));
  EXPECT_EQ(MPath::dirname(dir), root);
}

// In sandbox mode every file and directory operation acts from the approved
// location: once a directory of an approved path is swapped for a link to
// outside, the operation fails and nothing outside changes.
TEST_F(MPathTest, SandboxedOperationsNeverFollowALinkSwappedIn) {
  using P = Sandbox::Permissions;
  using Action = std::function<bool()>;
  struct Case {
    const char* what;
    std::function<Action()> prepare;  // approves, before any swap
    std::function<bool()> done;       // the effect inside, without a swap
  };
  auto A = [&](const Sandbox::Permissions& kind, const std::string& rel) { return Sandbox::approve(kind, p(rel)); };
  const Case cases[] = {
      {"remove a file", [&] { return [f = A(P::writeOnly, "ok/dir/f.txt")] { return fileRemove_approved(f); }; },
       [&] { return !exists("ok/dir/f.txt"); }},
      {"rename out of it",
       [&] {
         return [f = A(P::writeOnly, "ok/dir/f.txt"), t = A(P::writeOnly, "ok/renamed.txt")] {
           return fileRename_approved(f, t);
         };
       },
       [&] { return read("ok/renamed.txt") == "in"; }},
      {"rename into it",
       [&] {
         return [f = A(P::writeOnly, "ok/top.txt"), t = A(P::writeOnly, "ok/dir/new.txt")] {
           return fileRename_approved(f, t);
         };
       },
       [&] { return read("ok/dir/new.txt") == "top"; }},
      {"copy out of it",
       [&] {
         return [f = A(P::readOnly, "ok/dir/f.txt"), t = A(P::writeOnly, "ok/copied.txt")] {
           return fileCopy_approved(f, t, false);
         };
       },
       [&] { return read("ok/copied.txt") == "in"; }},
      {"copy into it",
       [&] {
         return [f = A(P::readOnly, "ok/top.txt"), t = A(P::writeOnly, "ok/dir/new.txt")] {
           return fileCopy_approved(f, t, true);
         };
       },
       [&] { return read("ok/dir/new.txt") == "top"; }},
      {"make directories", [&] { return [d = A(P::writeOnly, "ok/dir/a/b")] { return directoryNew_approved(d); }; },
       [&] { return directoryExists(p("ok/dir/a/b")); }},
      {"list", [&] { return [d = A(P::readOnly, "ok/dir")] { return !directoryEntries_approved({}, d).empty(); }; },
       [&] { return true; }},
      {"remove a tree", [&] { return [d = A(P::writeOnly, "ok/dir/sub")] { return directoryRemove_approved(d); }; },
       [&] { return !exists("ok/dir/sub"); }},
      {"remove the directory", [&] { return [d = A(P::writeOnly, "ok/dir")] { return directoryRemove_approved(d); }; },
       [&] { return !exists("ok/dir"); }},
      {"remove an empty directory",
       [&] { return [d = A(P::writeOnly, "ok/dir/empty")] { return directoryRemove_approved(d, false); }; },
       [&] { return !exists("ok/dir/empty"); }},
      {"copy a tree out of it",
       [&] {
         return [f = A(P::readOnly, "ok/dir"), t = A(P::writeOnly, "ok/copy"), this] {
           directoryCopyFiles_approved(f, t);
           return std::filesystem::exists(p("ok/copy/sub/s.txt"));
         };
       },
       [&] { return read("ok/copy/f.txt") == "in"; }},
      {"copy a tree into it",
       [&] {
         return [f = A(P::readOnly, "ok/src"), t = A(P::writeOnly, "ok/dir/dst"), this] {
           directoryCopyFiles_approved(f, t);
           return std::filesystem::exists(p("ok/dir/dst/x.txt"));
         };
       },
       [&] { return true; }},
      {"change directory", [&] { return [d = A(P::readOnly, "ok/dir/sub")] { return cd_approved(d); }; },
       [&] { return QDir::currentPath().toStdString() == p("ok/dir/sub"); }},
  };
  for (const Case& c : cases) {
    for (bool swap : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (swap ? ", swapped" : ""));
      Sandbox::reset();
      QDir::setCurrent(QString::fromStdString(root));
      std::filesystem::remove_all(p("ok"));
      std::filesystem::remove_all(p("outside"));
      for (const char* d : {"ok/dir/sub", "ok/dir/empty", "ok/src", "outside/sub", "outside/empty"})
        std::filesystem::create_directories(p(d));
      write("ok/dir/f.txt", "in");
      write("ok/dir/sub/s.txt", "in");
      write("ok/top.txt", "top");
      write("ok/src/x.txt", "x");
      write("outside/f.txt", "out");
      write("outside/sub/s.txt", "out");
      const std::string outside = tree("outside");
      Sandbox::setApprovedReadPaths({p("ok")});
      Sandbox::setApprovedWritePaths({p("ok")});
      Sandbox::enable();
      Action action = c.prepare();
      if (!swap) {
        EXPECT_TRUE(action());
        EXPECT_TRUE(c.done());
        continue;
      }
      ASSERT_EQ(::rename(p("ok/dir").c_str(), p("ok/moved").c_str()), 0);
      link(p("outside"), "ok/dir");
      EXPECT_FALSE(action());
      EXPECT_EQ(tree("outside"), outside);
      EXPECT_EQ(QDir::currentPath().toStdString(), root);
      EXPECT_FALSE(exists("ok/renamed.txt") || exists("ok/copied.txt") || exists("ok/copy/f.txt"));
    }
  }
}

// Recursive removal and copying never follow a symbolic link below the
// directory they are given, in either mode; a listing in sandbox mode counts a
// link by where it leads only when that is inside.
TEST_F(MPathTest, TreesAreRemovedAndCopiedWithoutFollowingLinks) {
  for (bool sandbox : {false, true}) {
    SCOPED_TRACE(sandbox ? "sandbox" : "no sandbox");
    Sandbox::reset();
    std::filesystem::remove_all(p("ok"));
    std::filesystem::remove_all(p("outside"));
    std::filesystem::create_directories(p("ok/t/a"));
    std::filesystem::create_directories(p("outside/d"));
    write("ok/t/a/file", "in");
    write("outside/f.txt", "out");
    write("outside/d/g.txt", "out");
    link(p("outside/d"), "ok/t/toDir");
    link(p("outside/f.txt"), "ok/t/toFile");
    link("a", "ok/t/toA");
    link(p("ok/t/gone"), "ok/t/dangling");
    const std::string outside = tree("outside");
    if (sandbox) {
      Sandbox::setApprovedReadPaths({p("ok")});
      Sandbox::setApprovedWritePaths({p("ok")});
      Sandbox::enable();
    }
    std::map<std::string, pathType> kinds;
    for (const auto& [name, kind] : directoryEntries({}, p("ok/t"))) kinds[name] = kind;
    const pathType outsideDir = sandbox ? pathType::Missing : pathType::Directory;
    const pathType outsideFile = sandbox ? pathType::Missing : pathType::RegularFile;
    EXPECT_EQ(kinds, (std::map<std::string, pathType>{{"a", pathType::Directory},
                                                      {"toDir", outsideDir},
                                                      {"toFile", outsideFile},
                                                      {"toA", pathType::Directory},
                                                      {"dangling", pathType::Missing}}));
    EXPECT_EQ(directoryFiles(false, {"to*"}, p("ok/t")).size(), 3u);

    if (sandbox) {
      // A link leading back up ends a recursive listing where links nest too
      // deep, as without the sandbox.
      std::filesystem::create_directories(p("ok/loop/x"));
      link(p("ok/loop"), "ok/loop/x/up");
      EXPECT_EQ(directoryFiles(true, {}, p("ok/loop")).size(), 82u);
    }
    directoryCopyFiles(p("ok/t"), p("ok/t/copy"));
    EXPECT_EQ(tree("ok/t/copy"), "/a\n/a/file=in\n");
    EXPECT_TRUE(directoryRemove(p("ok/t")));
    EXPECT_FALSE(exists("ok/t"));
    EXPECT_EQ(tree("outside"), outside);
  }
}
