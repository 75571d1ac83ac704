#include "Back/AbsynURI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../Front/AbsynTestSupport.h"
#include "Back/Error.h"
#include "shared/MPath.h"
#include "shared/Sandbox.h"

namespace {

using namespace AbsynTest;
using namespace AbsynURI;
namespace fs = std::filesystem;

class_ cls(const std::string& name, restriction r, const std::string& file, List<classPart> parts = {}) {
  info i;
  if (!file.empty()) i.fileInfo = fileInfo{file, lineEnding::Unix, false};
  return class_{name, false, false, false, r, PARTS{{}, parts, std::nullopt, std::nullopt}, i};
}

elementItem classElt(const class_& c) {
  return ELEMENTITEM{
      ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, CLASSDEF{false, c}, dummyInfo(), std::nullopt}};
}

struct AbsynURITest : ::testing::Test {
  fs::path T;
  std::optional<std::string> oldHome;

  void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "";
  }

  void SetUp() override {
    T = fs::temp_directory_path() / ("absynuri-" + std::to_string(::getpid()));
    fs::remove_all(T);
    touch(T / "root/L/Plant 9.1.0/package.mo");
    touch(T / "root/L/Plant 9.1.0/Fluid/package.mo");
    touch(T / "root/L/Plant 9.1.0/NoPkg/Deep/package.mo");
    touch(T / "root/L/2024/package.mo");
    touch(T / "root/L/Lib.mo");
    touch(T / "home/.corvanta/LibraryArchives/Plant 2/package.mo");
    touch(T / "home/.corvanta/LibraryArchives/UserLib/package.mo");
    if (const char* h = std::getenv("HOME")) oldHome = h;
    ::setenv("HOME", (T / "home").c_str(), 1);
    Sandbox::reset();
    Sandbox::setApplicationPath([](const std::string& p) { return MPath::absolute(p); }, (T / "root/bin").string());
  }
  void TearDown() override {
    if (oldHome) ::setenv("HOME", oldHome->c_str(), 1);
    Sandbox::reset();
    fs::remove_all(T);
  }

  program sample() {
    std::string lib = (T / "libs/Modelica/package.mo").string();
    class_ sources = cls("Sources", R_PACKAGE{}, (T / "libs/Modelica/Blocks/package.mo").string());
    class_ blocks = cls("Blocks", R_PACKAGE{}, (T / "libs/Modelica/Blocks/package.mo").string(),
                        {PUBLIC{{classElt(sources)}, dummyInfo()}});
    class_ fn = cls("f", R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::NO_PURITY}}, lib);
    class_ hidden = cls("Hidden", R_PACKAGE{}, lib);
    class_ modelica =
        cls("Modelica", R_PACKAGE{}, lib,
            {PUBLIC{{classElt(blocks), classElt(fn)}, dummyInfo()}, PROTECTED{{classElt(hidden)}, dummyInfo()}});
    class_ inner = cls("Inner", R_MODEL{}, (T / "models/M.mo").string());
    class_ m = cls("M", R_MODEL{}, (T / "models/M.mo").string(), {PUBLIC{{classElt(inner)}, dummyInfo()}});
    return program{{modelica, m}, TOP{}, 0.0};
  }

  std::string raiseText(const resolveModelicaURIInfo& info, const std::string& uri) {
    try {
      resolveURI_raise(info, uri);
    } catch (const Error::ErrorMessage& e) {
      std::string s = std::to_string(e.message.id);
      for (const std::string& t : e.tokens) s += "|" + t;
      return s;
    }
    return "<none>";
  }
};

TEST_F(AbsynURITest, BuildsTheTable) {
  testing::internal::CaptureStdout();
  resolveModelicaURIInfo info = generateResolveModelicaURIInfo(sample());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "topPackageDirectoryToPackageName2: could not get the name for package '2024' in directory '" +
                     (T / "root/L/2024").string() + "'\n");

  std::vector<std::string> named;
  for (const auto& n : info.first) named.push_back(n ? n->first + "=" + n->second : "-");
  EXPECT_EQ(named, (std::vector<std::string>{"MSL_DIR=" + (T / "libs").string() + "/",
                                             "USER_DIR=" + (T / "home/.corvanta/LibraryArchives").string() + "/",
                                             "QOR_DIR=" + (T / "root/L").string() + "/"}));
  std::vector<std::string> domains;
  for (const auto& d : info.second) domains.push_back(str(d.first));
  EXPECT_EQ(domains, (std::vector<std::string>{"Modelica.Blocks.Sources", "Modelica.Blocks", "Modelica", "M", "Plant",
                                               "Plant.Fluid", "Plant", "UserLib"}));
}

TEST_F(AbsynURITest, Resolves) {
  testing::internal::CaptureStdout();
  resolveModelicaURIInfo info = generateResolveModelicaURIInfo(sample());
  testing::internal::GetCapturedStdout();
  std::string libs = (T / "libs").string();
  EXPECT_EQ(resolveURI_raise(info, "modelica://Modelica/Resources/a.png"), libs + "/Modelica/Resources/a.png");
  EXPECT_EQ(resolveURI_raise(info, "modelica://Modelica"), libs + "/Modelica");
  EXPECT_EQ(resolveURI_raise(info, "modelica://Modelica.Blocks.Sources/x.txt"), libs + "/Modelica/Blocks/x.txt");
  EXPECT_EQ(resolveURI_raise(info, "modelica://Plant/Fluid/y"), (T / "root/L/Plant 9.1.0/Fluid/y").string());
  EXPECT_EQ(resolveURI_raise(info, "modelica://UserLib/z"), (T / "home/.corvanta/LibraryArchives/UserLib/z").string());
  EXPECT_EQ(resolveURI_raise(info, "modelica://Modelica/a/../b"), libs + "/Modelica/b");

  for (const char* passthrough : {"file:///a", "C:/a.txt", "Modelica://Modelica/a.txt"}) {
    EXPECT_EQ(resolveURI_raise(info, passthrough), passthrough);
    EXPECT_EQ(resolveURI_option(info, passthrough), std::optional<std::string>(passthrough));
  }

  EXPECT_EQ(raiseText(info, "modelica://modelica/x.txt"), "15025|modelica://modelica/x.txt|modelica");
  EXPECT_FALSE(resolveURI_if_found(info, "modelica://modelica/x.txt"));
  EXPECT_FALSE(resolveURI_option(info, "modelica://f/x"));  // functions have no domain
  EXPECT_FALSE(resolveURI_option(info, "modelica://Modelica.Hidden/x"));
  EXPECT_FALSE(resolveURI_option(info, "modelica://M.Inner/x"));
  for (const char* bad : {"modelica://", "modelica:///R/x"}) {
    EXPECT_EQ(raiseText(info, bad), std::string("15105|path has empty library name|") + bad);
    EXPECT_FALSE(resolveURI_option(info, bad));
    EXPECT_THROW(resolveURI_if_found(info, bad), Error::ErrorMessage);
  }
  // No URI leads out of its library's directory.
  EXPECT_EQ(raiseText(info, "modelica://Modelica/../../x"),
            "15105|path leaves the directory of library Modelica|modelica://Modelica/../../x");
  EXPECT_FALSE(resolveURI_option(info, "modelica://Modelica/../Other/x"));
  EXPECT_THROW(resolveURI_if_found(info, "modelica://Modelica/.."), Error::ErrorMessage);
}

TEST_F(AbsynURITest, NamesFromDirectories) {
  EXPECT_EQ(topPackageDirectoryToPackageName("/x/Plant 9.1.0"), std::optional<std::string>("Plant"));
  EXPECT_EQ(topPackageDirectoryToPackageName("/x/Lib2"), std::optional<std::string>("Lib"));
  EXPECT_EQ(topPackageDirectoryToPackageName("/x/_x"), std::optional<std::string>("x"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(topPackageDirectoryToPackageName("/x/2024"));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(
      generateResolveModelicaURIDomainCodeDirectory(namedDirectory{"K", (T / "missing").string() + "/"}).empty());
}

}  // namespace
