#include "Back/FMIZo.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FMIZo, BinariesFolderNamesJoinSystemAndArchitecture) {
  using A = Platform::architecture;
  using P = System::platform;
  struct Case {
    P system;
    A arch;
    const char* folder;
  };
  const std::vector<Case> cases = {
      {P::Win, A::x86_64, "win64"},    {P::Win, A::x86, "win32"},       {P::Linux, A::x86_64, "linux64"},
      {P::Linux, A::arm, "linux-arm"}, {P::Osx, A::x86_64, "darwin64"}, {P::Osx, A::arm, "darwin-arm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FMIZo::platformToFMUDirName(CompilerConf::targetPlatform{c.system, c.arch}), c.folder) << c.folder;
    CompilerConf::configuration conf;
    conf.target = {c.system, c.arch};
    EXPECT_EQ(FMIZo::getFMIBinariesDirName(conf), c.folder);
  }
}
