#include "Back/BuildLog.h"

#include "Back/MSystem.h"
#include "shared/MPath.h"

namespace BuildLog {

namespace {
const char* const kName = "kernel build log";
}

void setBuildLogFile(const Sandbox::approved_path& base) {
  if (std::optional<Sandbox::approved_path> old = MPath::getNamedPath_opt(kName)) MPath::fileRemove_approved(*old);
  Sandbox::approved_path log = Sandbox::append_double_extension_approved("build", "log", base);
  MPath::setNamedPath(kName, log);
  MSystem::writeFile_approved(log, "");
}

void writeBuildLogFile(const std::string& text) {
  if (std::optional<Sandbox::approved_path> log = MPath::getNamedPath_opt(kName))
    MSystem::appendFile_approved(*log, text + "\n");
}

}  // namespace BuildLog
