#include "Util/PlatformDirectories.h"

#include "Kernel/SystemBindings.h"
#include "Util/System.h"
#include "shared/MPath.h"
#include "shared/PlatformEnvironment.h"

namespace PlatformDirectories {

Sandbox::approved_path getQorRootPath(const std::string& relative) {
  return Sandbox::append_approved(Sandbox::getQorRootPath(), relative);
}
Sandbox::approved_path getQorModelicaLibraryPath() { return getQorRootPath("L"); }
Sandbox::approved_path getQorScriptPath() { return getQorRootPath("SystemFiles/Scripts"); }
Sandbox::approved_path getQorMSLSupportPath() { return getQorRootPath("SystemFiles/Resources/msl-support"); }

std::string getFMUValidatorBinPath() {
  const std::string& root = Sandbox::strip_approval(Sandbox::getQorRootPath());
  if (System::qor_platform() == System::platform::Osx)
    return root + "/../../tools/fmu_schema_validator/fmu-schema-validator";
  return root + "/../tools/fmu_schema_validator/fmu-schema-validator";
}

std::optional<std::string> getQorLibraryArchivePathOpt() {
  using SystemBindings::QPath_append;
  std::optional<std::string> folder;
  switch (System::qor_platform()) {
    case System::platform::Win:
      folder = QPath_append(MPath::getKnownFolderPath(MPath::knownFolder::RoamingAppData), "Corvanta");
      break;
    case System::platform::Linux:
      if (auto home = PlatformEnvironment::getHome()) folder = QPath_append(*home, ".corvanta");
      break;
    case System::platform::Osx:
      if (auto home = PlatformEnvironment::getHome()) {
        std::string library = QPath_append(*home, "Library");
        if (MPath::directoryExists(library)) folder = QPath_append(library, "Corvanta");
      }
      break;
  }
  if (!folder) return std::nullopt;
  MPath::directoryNew(*folder);
  std::string archives = QPath_append(*folder, "LibraryArchives");
  MPath::directoryNew(archives);
  return archives;
}

}  // namespace PlatformDirectories
