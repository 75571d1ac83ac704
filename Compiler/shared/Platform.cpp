#include "shared/Platform.h"

#include <cstdlib>

#include "Back/ErrorZo.h"
#include "Back/SettingsZo.h"
#include "Util/Failure.h"
#include "Util/QProcess.h"
#include "Util/System.h"
#include "shared/Sandbox.h"

namespace Platform {

std::string string_of_architecture(architecture a) {
  switch (a) {
    case architecture::x86: return "x86";
    case architecture::x86_64: return "x86_64";
    default: return "arm";
  }
}

architecture architecture_of_string(const std::string& text) {
  if (text == "x86") return architecture::x86;
  if (text == "x86_64") return architecture::x86_64;
  if (text == "arm") return architecture::arm;
  throw InvalidArgument("Platform.architecture_of_string");
}

std::string getDefaultCompileCommand() {
  if (const char* v = std::getenv("ZO_DEFAULT_COMPILE_CMD")) return v;
  switch (System::qor_platform()) {
    case System::platform::Win: return "cl";
    case System::platform::Linux: return "g++";
    default: return "clang++";
  }
}

std::string getDefaultCompilerPath() {
  const char* v = std::getenv("ZO_DEFAULT_COMPILE_PATH");
  return v ? v : "";
}

architecture getDefaultCompilerArch() {
  const char* v = std::getenv("ZO_DEFAULT_COMPILE_ARCH");
  if (!v) return System::qor_platform() == System::platform::Win ? architecture::x86 : architecture::x86_64;
  try {
    return architecture_of_string(v);
  } catch (const InvalidArgument&) {
    throw Error::ErrorMessage(ErrorZo::MSG_15104,
                              List<std::string>{"Platform.getDefaultCompilerArch",
                                                std::string("Unrecognized value of ${ZO_DEFAULT_COMPILE_ARCH}: ") + v});
  }
}

namespace {
std::string trimmed(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

std::string getDefaultCompilerVersion() {
  const char* v = std::getenv("ZO_DEFAULT_COMPILE_VERSION");
  if (v && *v) return v;
  System::platform host = System::qor_platform();
  if (host == System::platform::Win) return "VS2013";
  std::string command = getDefaultCompileCommand();
  List<std::string> args;
  if (command == "clang++")
    args = {host == System::platform::Osx ? "--version" : "-dumpversion"};
  else if (command == "g++")
    args = {"-dumpversion"};
  QProcessZo::handle h = QProcessZo::create();
  QProcessZo::executeResult r =
      QProcessZo::execute_approved(h, Sandbox::bypass_sandbox(Sandbox::Permissions::executeOnly, command, true), args);
  std::string out = QProcessZo::getStandardOutput(h);
  const QProcessZo::Exited* e = r.get<QProcessZo::Exited>();
  if (!e || e->code != 0) return "unknown";
  if (host == System::platform::Osx) {
    const std::string marker = "Apple LLVM version ";
    std::size_t p = out.find(marker);
    if (p == std::string::npos) return "unknown";
    p += marker.size();
    std::size_t end = out.find_first_not_of("0123456789.", p);
    std::string version = out.substr(p, end == std::string::npos ? std::string::npos : end - p);
    return version.empty() ? "unknown" : version;
  }
  // The version text without its line break.
  return trimmed(out);
}

}  // namespace Platform
