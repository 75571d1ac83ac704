#pragma once
// Running other programs: to completion with a time-out, or started and
// watched. Programs, working directories and output files pass the sandbox;
// the environment cannot be changed in sandbox mode.
//
// The namespace is QProcessZo because Qt's class QProcess holds the plain name.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Kernel/SystemBindings.h"
#include "Util/List.h"
#include "Util/Union.h"
#include "shared/Sandbox.h"

namespace QProcessZo {

using Sandbox::approved_path;
using handle = SystemBindings::processHandle;

struct Exited;
struct Crashed;
struct Timeout;
struct StartupFailure;
struct StartupTimeout;
struct executeResult : Union<executeResult, Exited, Crashed, Timeout, StartupFailure, StartupTimeout> {
  using Union::Union;
};
struct Exited {
  int64_t code;
  QOR_FIELDS(Exited, code)
};
struct Crashed {
  int64_t code;
  QOR_FIELDS(Crashed, code)
};
struct Timeout {
  QOR_FIELDS(Timeout)
};
struct StartupFailure {
  QOR_FIELDS(StartupFailure)
};
struct StartupTimeout {
  QOR_FIELDS(StartupTimeout)
};

using environmentMap = std::map<std::string, std::string>;

handle create();
executeResult execute_approved(const handle& h, const approved_path& program, const List<std::string>& args,
                               std::optional<int64_t> timeoutMs = std::nullopt);
void start_approved(const handle& h, const approved_path& program, const List<std::string>& args);
// Left out: 10000 ms; given as nullopt: no limit.
bool waitForStarted(const handle& h, std::optional<std::optional<int64_t>> timeoutMs = std::nullopt);
void kill(const handle& h);
void setProcessEnvironment(const handle& h, const List<std::pair<std::string, std::string>>& variables);
void extendProcessEnvironment(const handle& h, const List<std::pair<std::string, std::string>>& variables);
void setWorkingDirectory_approved(const handle& h, const approved_path& dir);
void setWorkingDirectory(const handle& h, const std::string& dir);
void setStandardOutputFile_approved(const handle& h, const approved_path& file);
void setStandardOutputFile(const handle& h, const std::string& file);
std::string getStandardOutput(const handle& h);
bool waitForStandardOutput(const handle& h, const std::string& expected, double timeoutSeconds);
environmentMap extend(environmentMap map, const std::string& name, const std::string& value);
// Names in decreasing order.
List<std::pair<std::string, std::string>> getlist(const environmentMap& map);
// The separator of values that extend joins; ":" on this platform.
const char* valueSeparator();

}  // namespace QProcessZo
