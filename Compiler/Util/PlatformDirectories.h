#pragma once
// PlatformDirectories: paths below the product's installation root, the
// user's library-archive directory and the FMU schema validator.

#include <optional>
#include <string>

#include "shared/Sandbox.h"

namespace PlatformDirectories {

Sandbox::approved_path getQorRootPath(const std::string& relative);
Sandbox::approved_path getQorModelicaLibraryPath();
Sandbox::approved_path getQorScriptPath();
Sandbox::approved_path getQorMSLSupportPath();
std::string getFMUValidatorBinPath();
// The user's library-archive directory, created on demand; absent when the
// user has no product folder (no home directory).
std::optional<std::string> getQorLibraryArchivePathOpt();

}  // namespace PlatformDirectories
