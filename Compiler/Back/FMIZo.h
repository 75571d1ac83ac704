#pragma once
// FMIZo: names of an FMU's binaries folder: the target's system part
// ("win", "linux", "darwin") followed by its architecture part ("32", "64",
// "-arm"), so win64 or linux-arm.

#include <string>

#include "Back/CompilerConf.h"

namespace FMIZo {

std::string targetArchToFMUDirSuffix(Platform::architecture arch);
std::string platformToFMUDirName(const CompilerConf::targetPlatform& platform);
std::string getFMIBinariesDirName(const CompilerConf::configuration& conf);

}  // namespace FMIZo
