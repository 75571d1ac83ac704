#include "Util/QProcess.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <thread>

#include "Back/ErrorZo.h"
#include "Util/Failure.h"
#include "Util/System.h"

namespace QProcessZo {

using Sandbox::Permissions;
namespace SB = SystemBindings;

handle create() { return SB::QProcess_create(); }

executeResult execute_approved(const handle& h, const approved_path& program, const List<std::string>& args,
                               std::optional<int64_t> timeoutMs) {
  const std::string& p = Sandbox::strip_granted(Permissions::executeOnly, program);
  SB::ExecuteResult r = SB::QProcess_execute(h, timeoutMs.value_or(-1), p, args);
  switch (r.index()) {
    case SB::ExecuteResult::index_of<SB::TimedOut>: return Timeout{};
    case SB::ExecuteResult::index_of<SB::FailedToStart>: return StartupFailure{};
    case SB::ExecuteResult::index_of<SB::StartTimedOut>: return StartupTimeout{};
    case SB::ExecuteResult::index_of<SB::Exited>: return Exited{r.as<SB::Exited>().code};
    default: return Crashed{r.as<SB::Crashed>().code};
  }
}

void start_approved(const handle& h, const approved_path& program, const List<std::string>& args) {
  SB::QProcess_start(h, Sandbox::strip_granted(Permissions::executeOnly, program), args);
}

bool waitForStarted(const handle& h, std::optional<std::optional<int64_t>> timeoutMs) {
  int64_t ms = !timeoutMs ? 10000 : timeoutMs->value_or(-1);
  return SB::QProcess_waitForStarted(h, ms);
}

void kill(const handle& h) { SB::QProcess_kill(h); }

void setProcessEnvironment(const handle& h, const List<std::pair<std::string, std::string>>& variables) {
  if (Sandbox::sandboxMode())
    throw Error::ErrorMessage(ErrorZo::MSG_15157,
                              List<std::string>{"Attempt to use forbidden function: QProcess.setProcessEnvironment"});
  SB::QProcess_setProcessEnvironment(h, variables);
}

const char* valueSeparator() { return ":"; }

environmentMap extend(environmentMap map, const std::string& name, const std::string& value) {
  auto it = map.find(name);
  if (it != map.end()) {
    it->second = value + valueSeparator() + it->second;
    return map;
  }
  const char* kernelValue = std::getenv(name.c_str());
  map[name] = kernelValue ? value + valueSeparator() + kernelValue : value;
  return map;
}

List<std::pair<std::string, std::string>> getlist(const environmentMap& map) {
  List<std::pair<std::string, std::string>> r;
  // The map ascends; consing each pair gives the names in decreasing order.
  for (const auto& [name, value] : map) r = cons(std::make_pair(name, value), std::move(r));
  return r;
}

void extendProcessEnvironment(const handle& h, const List<std::pair<std::string, std::string>>& variables) {
  environmentMap map;
  for (const auto& [name, value] : variables) map = extend(std::move(map), name, value);
  setProcessEnvironment(h, getlist(map));
}

void setWorkingDirectory_approved(const handle& h, const approved_path& dir) {
  SB::QProcess_setWorkingDirectory(h, Sandbox::strip_approval(dir));
}
void setWorkingDirectory(const handle& h, const std::string& dir) {
  setWorkingDirectory_approved(h, Sandbox::approve(Permissions::readOnly, dir));
}
void setStandardOutputFile_approved(const handle& h, const approved_path& file) {
  const std::string& path = Sandbox::strip_granted(Permissions::writeOnly, file);
  if (!Sandbox::confined(file)) return SB::QProcess_setStandardOutputFile(h, path);
  // Opened now from the approved location; the program writes to that file.
  SB::QProcess_setStandardOutputFile(h, path,
                                     Sandbox::open_granted(Permissions::writeOnly, file, O_WRONLY | O_CREAT | O_TRUNC));
}
void setStandardOutputFile(const handle& h, const std::string& file) {
  setStandardOutputFile_approved(h, Sandbox::approve(Permissions::writeOnly, file));
}

std::string getStandardOutput(const handle& h) { return SB::QProcess_getStandardOutput(h); }

bool waitForStandardOutput(const handle& h, const std::string& expected, double timeoutSeconds) {
  const double start = System::gettimeofday();
  std::string seen;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    seen += SB::QProcess_getStandardOutput(h);
    if (seen.find(expected) != std::string::npos) return true;
    if (System::gettimeofday() - start > timeoutSeconds) return false;
  }
}

}  // namespace QProcessZo
