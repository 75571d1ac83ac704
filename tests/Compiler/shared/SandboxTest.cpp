#include "shared/Sandbox.h"

#include <gtest/gtest.h>

#include "support/Raised.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

#include "Back/Error.h"
#include "Util/Failure.h"

using namespace Sandbox;

namespace {

std::string raised(const std::function<void()>& f) { return TestSupport::raised(f, TestSupport::TokenStyle::Piped); }

class SandboxTest : public ::testing::Test {
protected:
  QTemporaryDir tmp;
  std::string root;
  void SetUp() override {
    Sandbox::reset();
    root = QDir(tmp.path()).canonicalPath().toStdString();
    for (const char* d : {"data/a", "database", "secret", "rw/b", "temp/build"})
      QDir().mkpath(QString::fromStdString(root + "/" + d));
  }
  void TearDown() override { Sandbox::reset(); }
  std::string p(const std::string& rel) const { return root + "/" + rel; }
};

}  // namespace

TEST_F(SandboxTest, ModeOffApprovesEverythingAsInside) {
  approved_path ap = approve(Permissions::writeOnly, "relative/x.txt");
  EXPECT_EQ(string_of_approved_path(ap), "relative/x.txt -w-");
  EXPECT_TRUE(ap.insideApproved());
  EXPECT_EQ(string_of_permissions(Permissions::executeOnly), "--e");
  EXPECT_EQ(string_of_permissions(Permissions::read_write_execute), "rwe");
}

TEST_F(SandboxTest, ApprovalInsideReadLocations) {
  ASSERT_TRUE(setApprovedReadPaths({p("data")}));
  enable();
  EXPECT_TRUE(approve(Permissions::readOnly, p("data/a/b.csv")).insideApproved());
  EXPECT_FALSE(approve(Permissions::readOnly, p("data")).insideApproved());
  EXPECT_EQ(raised([&] { approve(Permissions::readOnly, p("database/x")); }), "15158: r-- | " + p("database/x") + " |");
  EXPECT_EQ(raised([&] { approve(Permissions::readOnly, p("data/../secret/x")); }),
            "15158: r-- | " + p("secret/x") + " |");
  EXPECT_EQ(raised([&] { approve(Permissions::readOnly, "rel/x"); }),
            "15104: Sandbox.approve | Approval cannot be granted for relative location: rel/x |");
  EXPECT_EQ(strip_approval(approve(Permissions::create(), "rel/x")), "rel/x");  // no kind: no check
  EXPECT_EQ(strip_approval(approve(Permissions::readOnly, p("data/./a//c"))), p("data/a/c"));
}

TEST_F(SandboxTest, SymbolicLinkInsideApprovedLocationDoesNotLeadOutside) {
  ASSERT_TRUE(QFile::link(QString::fromStdString(p("secret")), QString::fromStdString(p("data/link"))));
  setApprovedReadPaths({p("data")});
  enable();
  EXPECT_EQ(raised([&] { approve(Permissions::readOnly, p("data/link/f")); }).substr(0, 6), "15158:");
  // A link to an approved location is as good as the location.
  QFile::link(QString::fromStdString(p("data")), QString::fromStdString(p("secret/toData")));
  EXPECT_TRUE(approve(Permissions::readOnly, p("secret/toData/a")).insideApproved());
}

TEST_F(SandboxTest, LinksAreJudgedByWhereTheyLeadEvenWhenDangling) {
  auto link = [&](const std::string& target, const std::string& at) {
    ASSERT_EQ(::symlink(target.c_str(), p(at).c_str()), 0) << at;
  };
  link(p("secret/new.txt"), "data/out");  // dangling, outside
  link("../secret/old.txt", "data/rel");  // dangling, outside, relative
  link(p("data/a/new.txt"), "data/in");   // dangling, inside
  link("loop2", "data/loop1");
  link("loop1", "data/loop2");
  setApprovedWritePaths({p("data")});
  enable();
  for (const char* refused : {"data/out", "data/rel", "data/loop1"})
    EXPECT_EQ(raised([&] { approve(Permissions::writeOnly, p(refused)); }).substr(0, 6), "15158:") << refused;
  // A link whose target is inside is as good as its target.
  approved_path in = approve(Permissions::writeOnly, p("data/in"));
  int fd = open_granted(Permissions::writeOnly, in, O_WRONLY | O_CREAT | O_TRUNC);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(p("data/a/new.txt"))));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(p("secret/new.txt"))));
  // Derived paths are checked again: an appended component may be a link.
  approved_path dir = approve(Permissions::writeOnly, p("data/a"));
  link(p("secret"), "data/a/door");
  EXPECT_EQ(raised([&] { append_approved(dir, "door/x"); }).substr(0, 6), "15158:");
  EXPECT_EQ(raised([&] { prepend_prefix_approved("../../secret/", append_approved(dir, "f")); }).substr(0, 6),
            "15158:");
  EXPECT_EQ(raised([&] { prepend_prefix_approved("x/../../", append_approved(dir, "f")); }).substr(0, 6), "15158:");
  EXPECT_EQ(strip_approval(prepend_prefix_approved("lib", append_approved(dir, "f"))), p("data/a/libf"));
}

TEST_F(SandboxTest, LinkSwappedInAfterApprovalIsNotFollowed) {
  QFile secret(QString::fromStdString(p("secret/old.txt")));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("secret");
  secret.close();
  QFile plain(QString::fromStdString(p("data/a/plain.txt")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  setApprovedReadPaths({p("data")});
  setApprovedWritePaths({p("data")});
  enable();
  const approved_path newFile = approve(Permissions::writeOnly, p("data/a/new.txt"));
  const approved_path inDir = approve(Permissions::writeOnly, p("data/a/sub.txt"));
  const approved_path readable = approve(Permissions::readOnly, p("data/a/plain.txt"));

  // The file to be made becomes a link to outside.
  ASSERT_EQ(::symlink(p("secret/planted").c_str(), p("data/a/new.txt").c_str()), 0);
  EXPECT_EQ(open_granted(Permissions::writeOnly, newFile, O_WRONLY | O_CREAT | O_TRUNC), -1);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(p("secret/planted"))));

  // A file to be read becomes a link to a file outside.
  ASSERT_EQ(::unlink(p("data/a/plain.txt").c_str()), 0);
  ASSERT_EQ(::symlink(p("secret/old.txt").c_str(), p("data/a/plain.txt").c_str()), 0);
  EXPECT_EQ(open_granted(Permissions::readOnly, readable, O_RDONLY), -1);

  // A directory on the way becomes a link to outside.
  ASSERT_EQ(::rename(p("data/a").c_str(), p("data/moved").c_str()), 0);
  ASSERT_EQ(::symlink(p("secret").c_str(), p("data/a").c_str()), 0);
  EXPECT_EQ(open_granted(Permissions::writeOnly, inDir, O_WRONLY | O_CREAT | O_TRUNC), -1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(p("secret/sub.txt"))));
  EXPECT_EQ(secret.size(), 6);
}

TEST_F(SandboxTest, ParentDirectoryIsReachedFromTheApprovedLocation) {
  setApprovedWritePaths({p("data")});
  enable();
  std::string name;
  const approved_path deep = approve(Permissions::writeOnly, p("data/a/new/deeper/f.txt"));
  EXPECT_EQ(open_parent_granted(Permissions::writeOnly, deep, name), -1);
  EXPECT_EQ(errno, ENOENT);
  int dir = open_parent_granted(Permissions::writeOnly, deep, name, true);
  ASSERT_GE(dir, 0);
  EXPECT_EQ(name, "f.txt");
  ::close(dir);
  EXPECT_TRUE(QDir(QString::fromStdString(p("data/a/new/deeper"))).exists());
  EXPECT_TRUE(confined(deep));
  // The location itself is named in the directory that holds it.
  dir = open_parent_granted(Permissions::writeOnly, approve(Permissions::writeOnly, p("data")), name);
  ASSERT_GE(dir, 0);
  EXPECT_EQ(name, "data");
  ::close(dir);
  // A directory swapped for a link is neither followed nor made anew.
  ASSERT_EQ(::rename(p("data/a").c_str(), p("data/moved").c_str()), 0);
  ASSERT_EQ(::symlink(p("secret").c_str(), p("data/a").c_str()), 0);
  EXPECT_EQ(open_parent_granted(Permissions::writeOnly, deep, name, true), -1);
  EXPECT_FALSE(QDir(QString::fromStdString(p("secret/new"))).exists());
  EXPECT_EQ(raised([&] { open_parent_granted(Permissions::readOnly, deep, name); }).substr(0, 13), "strip_granted");
}

TEST_F(SandboxTest, OpeningWithoutSandboxOpensThePath) {
  const approved_path ap = approve(Permissions::writeOnly, p("secret/free.txt"));
  int fd = open_granted(Permissions::writeOnly, ap, O_WRONLY | O_CREAT | O_TRUNC);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(p("secret/free.txt"))));
  EXPECT_EQ(raised([&] { open_granted(Permissions::readOnly, ap, O_RDONLY); }).substr(0, 13), "strip_granted");
  EXPECT_FALSE(confined(ap));
  std::string name;
  const int dir = open_parent_granted(Permissions::writeOnly, ap, name);
  ASSERT_GE(dir, 0);
  EXPECT_EQ(name, "free.txt");
  EXPECT_EQ(::faccessat(dir, name.c_str(), F_OK, 0), 0);
  ::close(dir);
}

TEST_F(SandboxTest, CombinedKindsUseTextIntersections) {
  setApprovedReadPaths({p("rw"), p("data")});
  setApprovedWritePaths({p("rw/b"), p("data")});
  enable();
  EXPECT_EQ(raised([&] { approve(Permissions::read_write, p("rw/b/f")); }).substr(0, 6), "15158:");
  EXPECT_TRUE(approve(Permissions::read_write, p("data/f")).insideApproved());
  EXPECT_EQ(raised([&] { approve(Permissions::read_write_execute, p("data/f")); }).substr(0, 6), "15158:");
  EXPECT_EQ(raised([&] { approve(Permissions::executeOnly, p("data/f")); }).substr(0, 6), "15158:");
}

TEST_F(SandboxTest, DerivedPaths) {
  setApprovedReadPaths({p("data")});
  enable();
  approved_path inside = approve(Permissions::readOnly, p("data/a"));
  EXPECT_EQ(strip_approval(append_approved(inside, "sub/file.mo")), p("data/a/sub/file.mo"));
  EXPECT_EQ(raised([&] { append_approved(inside, "a..b"); }), "15158: r-- | " + p("data/a/a..b") + " |");
  EXPECT_EQ(raised([&] { append_approved(inside, p("secret/x")); }).substr(0, 6), "15158:");
  EXPECT_EQ(strip_approval(append_extension_approved("mo", inside)), p("data/a.mo"));
  EXPECT_EQ(strip_approval(append_double_extension_approved("res", "mat", inside)), p("data/a_res.mat"));
  EXPECT_EQ(strip_approval(chop_extension_approved(append_approved(inside, "x.b.c"))), p("data/a/x.b"));
  EXPECT_EQ(raised([&] { chop_extension_approved(append_approved(inside, ".profile")); }),
            "15104: Sandbox.chop_extension_approved | Failed to remove the extension of path: " + p("data/a/.profile") +
                " |");
  EXPECT_EQ(strip_approval(prepend_prefix_approved("lib", append_approved(inside, "m.so"))), p("data/a/libm.so"));

  approved_path dir = dirname_approved(append_approved(inside, "b.csv"));
  EXPECT_EQ(strip_approval(dir), p("data/a"));
  EXPECT_FALSE(dir.insideApproved());
  // The location itself is not inside: deriving from it checks again.
  approved_path location = approve(Permissions::readOnly, p("data"));
  EXPECT_TRUE(append_approved(location, "x").insideApproved());
  EXPECT_EQ(raised([&] { dirname_approved(location); }).substr(0, 6), "15158:");

  EXPECT_EQ(raised([&] { strip_granted(Permissions::writeOnly, inside); }),
            "strip_granted: Attempted to strip -w- from " + p("data/a") + " r--");
  EXPECT_EQ(strip_granted(Permissions::create(), inside), p("data/a"));
}

TEST_F(SandboxTest, UnsafeNamesAreRefusedWithModeOff) {
  approved_path ap = approve(Permissions::writeOnly, p("out"));
  EXPECT_EQ(raised([&] { append_extension_approved("tar.gz", ap); }), "15158: -w- | " + p("out.tar.gz") + " |");
  EXPECT_EQ(raised([&] { append_approved(ap, "../x"); }).substr(0, 6), "15158:");
  EXPECT_EQ(raised([&] { append_double_extension_approved("a/b", "mat", ap); }).substr(0, 6), "15158:");
}

TEST_F(SandboxTest, Bypasses) {
  EXPECT_EQ(raised([] { bypass_sandbox_in_temp(Permissions::readOnly, "/x"); }),
            "15104: Sandbox.bypass_sandbox_in_temp | The temporary directory is not defined. |");
  EXPECT_EQ(raised([] { bypass_sandbox(Permissions::executeOnly, "gcc"); }),
            "15104: Sandbox.bypass_sandbox | Illegal attempt to use relative location without setting the ~relative "
            "flag: gcc |");
  EXPECT_FALSE(bypass_sandbox(Permissions::executeOnly, "gcc", true).insideApproved());
  setTempDirectoryPath(p("temp"));
  enable();
  EXPECT_EQ(raised([] { bypass_sandbox(Permissions::executeOnly, "gcc", true); }),
            "15104: Sandbox.bypass_sandbox | Illegal attempt to bypass sandbox security with relative location: gcc |");
  EXPECT_TRUE(bypass_sandbox_in_temp(Permissions::read_write, p("temp/build/m")).insideApproved());
  EXPECT_FALSE(bypass_sandbox_in_temp(Permissions::read_write, p("temp")).insideApproved());
  EXPECT_EQ(raised([&] { bypass_sandbox_in_temp(Permissions::read_write, p("data")); }).substr(0, 6), "15158:");
}

TEST_F(SandboxTest, SetOnceSettings) {
  EXPECT_TRUE(setApprovedWritePaths({"/b", "/c"}));
  EXPECT_TRUE(global_settings().approvedReadWritePaths.empty());
  EXPECT_TRUE(setApprovedReadPaths({"/a", "/b"}));
  EXPECT_EQ(global_settings().approvedReadWritePaths.toVector(), (std::vector<std::string>{"/b"}));
  EXPECT_FALSE(setApprovedReadPaths({"/z"}));
  EXPECT_EQ(getApprovedReadPaths().size(), 2u);

  EXPECT_EQ(string_of_simulation_resource_limits(getSimulationResourceLimits()), "{0,0,0,0}");
  EXPECT_TRUE(setSimulationResourceLimits(
      {resource_limit_of_int64(-5), resource_limit_of_int64(3600), std::nullopt, resource_limit_of_int64(0)}));
  EXPECT_EQ(string_of_simulation_resource_limits(getSimulationResourceLimits()), "{-1,3600,-1,0}");
  EXPECT_FALSE(setSimulationResourceLimits({1, 1, 1, 1}));

  EXPECT_TRUE(setTempDirectoryPath("/t1"));
  EXPECT_TRUE(setTempDirectoryPath("/t2"));
  EXPECT_EQ(*getTempDirectoryPathOpt(), "/t2");
  enable();
  EXPECT_FALSE(setTempDirectoryPath("/t3"));
  EXPECT_EQ(*getTempDirectoryPathOpt(), "/t2");

  EXPECT_EQ(raised([] { getQorRootPath(); }),
            "15104: Sandbox.getQorRootPath | The application directory hasn't been initialized.  It should have been "
            "initialized using Sandbox.setApplicationPath. |");
  setApplicationPath([](const std::string& s) { return QDir::cleanPath(QString::fromStdString(s)).toStdString(); },
                     "/opt/P/bin");
  EXPECT_EQ(string_of_approved_path(getQorRootPath()), "/opt/P r--");
  EXPECT_TRUE(getQorRootPath().insideApproved());
  EXPECT_EQ(raised([] { setApplicationPath([](const std::string& s) { return s; }, "/x"); }),
            "15104: Sandbox.setApplicationPath | Illegal attempt to call this function a second time.  Qor root path "
            "already set to: /opt/P |");

  setKernelSessionFilename("s1");
  EXPECT_EQ(raised([] { setKernelSessionFilename("s2"); }).substr(0, 42), "15104: Sandbox.setKernelSessionFilename | ");
  // A whole record keeps the set-once rules: sandbox mode stays on, set values
  // stay, and the session file name is never taken.
  settings other;
  other.kernelSessionFilename = "other";
  other.sandboxMode = false;
  other.approvedReadPaths = List<std::string>{"/"};
  other.simulationResourceLimits = simulation_resource_limits{1, 1, 1, 1};
  other.tempDirectoryPath = "/elsewhere";
  setSettings(other);
  EXPECT_EQ(*getKernelSessionFilename(), "s1");
  EXPECT_TRUE(sandboxMode());
  EXPECT_EQ(getApprovedReadPaths().toVector(), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(string_of_simulation_resource_limits(getSimulationResourceLimits()), "{-1,3600,-1,0}");
  EXPECT_EQ(*getTempDirectoryPathOpt(), "/t2");
  EXPECT_EQ(string_of_approved_path(getQorRootPath()), "/opt/P r--");

  // On a fresh sandbox the record's values are taken where none is set.
  Sandbox::reset();
  other.sandboxMode = true;
  setSettings(other);
  EXPECT_TRUE(sandboxMode());
  EXPECT_FALSE(getKernelSessionFilename().has_value());
  EXPECT_EQ(getApprovedReadPaths().toVector(), (std::vector<std::string>{"/"}));
  EXPECT_EQ(*getTempDirectoryPathOpt(), "/elsewhere");
  EXPECT_EQ(string_of_simulation_resource_limits(getSimulationResourceLimits()), "{1,1,1,1}");
}

TEST_F(SandboxTest, EnvironmentVariablesAndArguments) {
  enable();
  EXPECT_EQ(raised([] { provideEnvironmentVariable("PATH", "x"); }),
            "15157: Attempt to use forbidden function: Sandbox.provideEnvironmentVariable |");
  Sandbox::reset();
  using ArgLex::token;
  using ArgLex::tokenKind;
  List<token> rest = args({token::fixed(tokenKind::SANDBOX), token::withText(tokenKind::INTERACTIVE, "x"),
                           token::fixed(tokenKind::SANDBOX)});
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest.head().kind, tokenKind::INTERACTIVE);
  EXPECT_TRUE(sandboxMode());
}

TEST(SandboxCommands, WhiteAndBlackLists) {
  EXPECT_EQ(whiteCommands().size(), 204u);
  EXPECT_EQ(blackCommands().size(), 69u);
  struct Case {
    const char* text;
    bool allowed;
    bool forbidden;
  };
  const Case cases[] = {
      {"getVersion()", true, false},
      {"  \n\tzoe_getClassNames(Modelica)", true, false},
      {"getVersionX()", false, false},
      {"x := getVersion()", false, false},
      {"clearCache()", false, true},
      {"clearMessages()", true, false},
      {"saveModelForTesting(M)", false, true},
      {"save(M)", true, false},
      {"getVersion", true, false},
      {"buildModel", true, false},
      {"buildModelTest", false, true},
      {"readFile", false, true},
      {"model M end M;", false, false},
      {"loadFile(\"/x.mo\")", false, true},
      {"getVersion ()", false, false},
      {"", false, false},
      {"   ", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAllowedCommand(c.text), c.allowed) << c.text;
    EXPECT_EQ(isForbiddenCommand(c.text), c.forbidden) << c.text;
  }
}
