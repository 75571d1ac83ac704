// Environment variables, the home directory, "${NAME}" expansion and the
// user's library-archive directory.

#include "shared/PlatformEnvironment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Util/PlatformDirectories.h"

namespace {

// Sets or unsets a variable for the scope of a test.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(PlatformEnvironment, VariablesAndExpansion) {
  EnvVar a("QOR_TEST_A", "1");
  EnvVar b("QOR_TEST_B", nullptr);
  EnvVar ab("QOR_TEST_A_B1", "ab");
  EnvVar t("QOR_TEST_T", "\\1 %s ${QOR_TEST_A} \\");
  EnvVar msys("MSYSTEM", nullptr);
  EXPECT_EQ(PlatformEnvironment::getVar("", "MSYSTEM"), "");
  EXPECT_EQ(PlatformEnvironment::getVar("d", "QOR_TEST_A"), "1");
  EXPECT_EQ(PlatformEnvironment::expandVars("x${QOR_TEST_A}y${QOR_TEST_B}z${QOR_TEST_A}"), "x1yz1");
  EXPECT_EQ(PlatformEnvironment::expandVars("${QOR_TEST_A_B1} ${QOR_TEST_A $QOR_TEST_A ${} ${A-B}"),
            "ab ${QOR_TEST_A $QOR_TEST_A ${} ${A-B}");
  // Values are inserted as they are, never read as templates.
  EXPECT_EQ(PlatformEnvironment::expandVars("[${QOR_TEST_T}]"), "[\\1 %s ${QOR_TEST_A} \\]");
}

TEST(PlatformDirectories, LibraryArchivesBelowHome) {
  {
    EnvVar home("HOME", nullptr);
    EXPECT_FALSE(PlatformEnvironment::getHome().has_value());
    EXPECT_FALSE(PlatformDirectories::getQorLibraryArchivePathOpt().has_value());
  }
  std::string dir = ::testing::TempDir() + "qor_home_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  EnvVar home("HOME", dir.c_str());
  EXPECT_EQ(PlatformEnvironment::getHome(), std::optional<std::string>(dir));
  auto archives = PlatformDirectories::getQorLibraryArchivePathOpt();
  ASSERT_TRUE(archives.has_value());
  EXPECT_EQ(*archives, dir + "/.corvanta/LibraryArchives");
  EXPECT_TRUE(std::filesystem::is_directory(*archives));
  std::filesystem::remove_all(dir);
}
