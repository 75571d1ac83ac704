#include "shared/PlatformEnvironment.h"

#include "Util/Failure.h"
#include "Util/System.h"
#include "shared/MPath.h"
#include "shared/StringZo.h"

namespace PlatformEnvironment {

std::string getVar(const std::string& defaultValue, const std::string& name) {
  try {
    return System::getenv(name);
  } catch (const NotFound&) {
    return defaultValue;
  }
}

std::optional<std::string> getHome() {
  std::string home;
  try {
    home = System::getenv("HOME");
  } catch (const NotFound&) {
    return std::nullopt;
  }
  if (!MPath::directoryExists(home)) return std::nullopt;
  return home;
}

std::string expandVars(const std::string& text) {
  std::string result = text;
  for (const auto& match : StringZo::findAll("\\$\\{\\([A-Za-z0-9_]+\\)\\}", text)) {
    const std::string& whole = match.head();
    std::string name = whole.substr(2, whole.size() - 3);
    // The value is inserted literally, never read as a replacement template.
    result = StringZo::replace(whole, StringZo::escapedReplacement(getVar("", name)), result);
  }
  return result;
}

}  // namespace PlatformEnvironment
