#include "Back/FMIZo.h"

namespace FMIZo {

std::string targetArchToFMUDirSuffix(Platform::architecture arch) {
  switch (arch) {
    case Platform::architecture::x86: return "32";
    case Platform::architecture::x86_64: return "64";
    case Platform::architecture::arm: return "-arm";
  }
  return "64";
}

std::string platformToFMUDirName(const CompilerConf::targetPlatform& platform) {
  std::string system;
  switch (platform.kind) {
    case System::platform::Win: system = "win"; break;
    case System::platform::Linux: system = "linux"; break;
    case System::platform::Osx: system = "darwin"; break;
  }
  return system + targetArchToFMUDirSuffix(platform.arch);
}

std::string getFMIBinariesDirName(const CompilerConf::configuration& conf) { return platformToFMUDirName(conf.target); }

}  // namespace FMIZo
