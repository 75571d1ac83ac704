#pragma once
// Sandbox: the single gate through which every file, directory and program
// access of the kernel passes. A component asks for an approved path with the
// kinds of access it needs; services take the raw text back out only after
// checking the grant. In sandbox mode approvals succeed only inside the
// locations the client approved.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Util/ArgLex.h"
#include "Util/List.h"

namespace Sandbox {

// The kinds of access: read, write, execute.
struct Permissions {
  bool read = false;
  bool write = false;
  bool execute = false;
  static Permissions create(bool read = false, bool write = false, bool execute = false) {
    return Permissions{read, write, execute};
  }
  static const Permissions readOnly;
  static const Permissions writeOnly;
  static const Permissions executeOnly;
  static const Permissions read_write;
  static const Permissions read_write_execute;
};

// A path with the kinds of access granted for it. Only this module makes them.
class approved_path {
public:
  const Permissions& permissions() const { return permissions_; }
  bool insideApproved() const { return insideApproved_; }

private:
  approved_path(Permissions p, bool inside, std::string path)
      : permissions_(p), insideApproved_(inside), path_(std::move(path)) {}
  friend struct Maker;
  Permissions permissions_;
  bool insideApproved_;
  std::string path_;
  // In sandbox mode: the approved location the path lies in, and the path
  // below it with symbolic links resolved (empty for the location itself).
  // Files are opened through these, never through a link.
  std::string root_;
  std::string relative_;
};

using resource_limit = std::optional<int64_t>;
struct simulation_resource_limits {
  resource_limit limit1, limit2, limit3, limit4;
};

// The process-wide sandbox state.
struct settings {
  bool sandboxMode = false;
  std::optional<approved_path> qorRootPath;
  std::optional<std::string> kernelSessionFilename;
  std::optional<std::string> tempDirectoryPath;
  std::optional<List<std::string>> approvedReadPaths;
  std::optional<List<std::string>> approvedWritePaths;
  std::optional<List<std::string>> approvedExecutePaths;
  List<std::string> approvedReadWritePaths;
  std::optional<simulation_resource_limits> simulationResourceLimits;
};

settings& global_settings();
// Back to the start values (tests).
void reset();

bool sandboxMode();
approved_path approve(const Permissions& permissions, const std::string& path);
approved_path bypass_sandbox(const Permissions& permissions, const std::string& path, bool relative = false);
approved_path bypass_sandbox_in_temp(const Permissions& permissions, const std::string& path);
bool granted(const Permissions& needed, const approved_path& ap);
const std::string& strip_granted(const Permissions& needed, const approved_path& ap);
// Opens the path as open(2) does (O_CLOEXEC added) after checking the grant;
// -1 with errno set on failure. A path approved in sandbox mode is opened
// from its approved location one component at a time without following a
// symbolic link, so a link put in place after the approval is refused
// (ELOOP or ENOTDIR).
int open_granted(const Permissions& needed, const approved_path& ap, int flags, unsigned mode = 0666);
// Whether the path was approved in sandbox mode below or at an approved
// location: its file operations then act from that location (the functions
// here), never through the path's text.
bool confined(const approved_path& ap);
// The directory that holds the path, after checking the grant, as an O_PATH
// descriptor usable with the *at() calls; `name` receives the path's last
// component. A confined path's directory is reached from its approved
// location one component at a time without following a symbolic link (with
// `create`, missing directories on the way are made, mode 0777 before the
// umask); another path's directory is opened by its text. -1 with errno set
// on failure.
int open_parent_granted(const Permissions& needed, const approved_path& ap, std::string& name, bool create = false);
const std::string& strip_approval(const approved_path& ap);
std::string string_of_permissions(const Permissions& p);
std::string string_of_approved_path(const approved_path& ap);

// Derived approved paths.
approved_path dirname_approved(const approved_path& ap);
approved_path append_approved(const approved_path& ap, const std::string& name);
approved_path append_extension_approved(const std::string& extension, const approved_path& ap);
approved_path append_double_extension_approved(const std::string& suffix, const std::string& extension,
                                               const approved_path& ap);
approved_path chop_extension_approved(const approved_path& ap);
approved_path prepend_prefix_approved(const std::string& prefix, const approved_path& ap);
approved_path prepend_dot_approved(const approved_path& ap);
// One or more letters, digits, "-" or "_".
bool isSafeExtension(const std::string& text);

// Mode switch.
void enable();
bool handleArg(const ArgLex::token& token);
List<ArgLex::token> args(const List<ArgLex::token>& tokens);

// Approved locations, each settable once.
bool setApprovedReadPaths(const List<std::string>& paths);
bool setApprovedWritePaths(const List<std::string>& paths);
bool setApprovedExecutePaths(const List<std::string>& paths);
List<std::string> getApprovedReadPaths();
List<std::string> getApprovedWritePaths();
List<std::string> getApprovedExecutePaths();

// Simulation resource limits.
resource_limit resource_limit_of_int64(int64_t n);
std::string string_of_resource_limit(const resource_limit& limit);
bool setSimulationResourceLimits(const simulation_resource_limits& limits);
simulation_resource_limits getSimulationResourceLimits();
// "{l1,l2,l3,l4}" as the API command answers.
std::string string_of_simulation_resource_limits(const simulation_resource_limits& limits);

// Temporary directory.
bool setTempDirectoryPath(const std::string& path);
std::optional<std::string> getTempDirectoryPathOpt();

// Installation root: the executable's directory joined with the platform's up-path.
void setApplicationPath(const std::function<std::string(const std::string&)>& absolutize,
                        const std::string& executableDirectory);
const approved_path& getQorRootPath();
// The relative path from the kernel executable's directory to the installation root.
std::string rootUpPath();

// Kernel session file name, set once.
void setKernelSessionFilename(const std::string& name);
std::optional<std::string> getKernelSessionFilename();

// Transfer of settings. setSettings obeys the set-once rules above: it can
// switch sandbox mode on but never off, and it sets an approved list, the
// resource limits or the root only where none is set yet.
settings& getSettings();
void setSettings(const settings& record);

// Refused in sandbox mode; otherwise sets the variable unless it has a value.
bool provideEnvironmentVariable(const std::string& name, const std::string& value);

// Command lists.
const List<std::string>& whiteCommands();
const List<std::string>& blackCommands();
bool isAllowedCommand(const std::string& text);
bool isForbiddenCommand(const std::string& text);

// Registers the module's callbacks for the kernel's native code.
void registerCallbacks();

}  // namespace Sandbox
