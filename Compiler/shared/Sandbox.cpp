#include "shared/Sandbox.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "Back/ErrorZo.h"
#include "Kernel/KernelCallbacks.h"
#include "Kernel/SystemBindings.h"
#include "Util/Failure.h"

namespace Sandbox {

const Permissions Permissions::readOnly = Permissions::create(true);
const Permissions Permissions::writeOnly = Permissions::create(false, true);
const Permissions Permissions::executeOnly = Permissions::create(false, false, true);
const Permissions Permissions::read_write = Permissions::create(true, true);
const Permissions Permissions::read_write_execute = Permissions::create(true, true, true);

struct Maker {
  static approved_path make(const Permissions& p, bool inside, std::string path, std::string root = {},
                            std::string relative = {}) {
    approved_path ap(p, inside, std::move(path));
    ap.root_ = std::move(root);
    ap.relative_ = std::move(relative);
    return ap;
  }
  static const std::string& path(const approved_path& ap) { return ap.path_; }
  static const std::string& root(const approved_path& ap) { return ap.root_; }
  static const std::string& relative(const approved_path& ap) { return ap.relative_; }
};

namespace {

[[noreturn]] void internalError(const std::string& function, const std::string& text) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, text});
}

[[noreturn]] void violation(const Permissions& p, const std::string& path) {
  throw Error::ErrorMessage(ErrorZo::MSG_15158, List<std::string>{string_of_permissions(p), path});
}

bool isRelative(const std::string& path) { return path.empty() || path[0] != '/'; }

// Lexical cleaning: "." and empty components go, ".." removes the component
// before it (and is dropped directly after the root).
std::string cleanPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string c = path.substr(i, j - i);
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!c.empty() && c != ".") {
      parts.push_back(c);
    }
    i = j + 1;
  }
  std::string r;
  for (const std::string& c : parts) r += "/" + c;
  return r.empty() ? "/" : r;
}

// The directory name by POSIX rules: trailing separators are ignored.
std::string dirnameOf(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  std::string d = p.substr(0, slash);
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  return d;
}

std::string basenameOf(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::vector<std::string> componentsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string r;
  for (const std::string& c : parts) r += "/" + c;
  return r.empty() ? "/" : r;
}

// The canonical form of an absolute, cleaned path: every symbolic link on it
// resolved, dangling ones included (so a link is judged by where it leads,
// even before its target exists), followed by the components that do not
// exist yet. Nothing when links nest too deep.
std::optional<std::string> canonicalForm(const std::string& cleaned) {
  std::vector<std::string> done;  // resolved components: none is a link
  std::vector<std::string> todo = componentsOf(cleaned);
  std::reverse(todo.begin(), todo.end());  // the next component is at the back
  int links = 0;
  bool missing = false;
  while (!todo.empty()) {
    std::string c = std::move(todo.back());
    todo.pop_back();
    if (c == ".") continue;
    if (c == "..") {
      if (!done.empty()) done.pop_back();
      continue;
    }
    done.push_back(std::move(c));
    if (missing) continue;
    const std::string path = joined(done);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      missing = true;
      continue;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    if (++links > 40) return std::nullopt;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    done.pop_back();
    if (!target.empty() && target[0] == '/') done.clear();
    std::vector<std::string> more = componentsOf(target);
    for (auto it = more.rbegin(); it != more.rend(); ++it) todo.push_back(std::move(*it));
  }
  return joined(done);
}

// The part of `path` below `root`; nothing when it is not below it.
std::optional<std::string> below(const std::string& path, const std::string& root) {
  if (root == "/") return path == "/" ? std::nullopt : std::optional<std::string>(path.substr(1));
  if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
    return std::nullopt;
  return path.substr(root.size() + 1);
}

// Whether a candidate and a root name the same place.
struct Roots {
  std::vector<std::string> canonical;
  explicit Roots(const List<std::string>& roots) {
    for (const std::string& r : roots)
      if (!isRelative(r))
        if (std::optional<std::string> c = canonicalForm(cleanPath(r))) canonical.push_back(*c);
  }
  bool matches(const std::string& canonicalCandidate) const {
    return std::find(canonical.begin(), canonical.end(), canonicalCandidate) != canonical.end();
  }
};

List<std::string> intersection(const List<std::string>& a, const List<std::string>& b) {
  List<std::string>::Builder r;
  for (const std::string& x : a)
    if (std::find(b.begin(), b.end(), x) != b.end()) r.push_back(x);
  return r.finish();
}

List<std::string> orEmpty(const std::optional<List<std::string>>& l) { return l ? *l : List<std::string>(); }

List<std::string> rootsFor(const Permissions& p) {
  const settings& s = global_settings();
  List<std::string> base;
  if (p.read && p.write)
    base = s.approvedReadWritePaths;
  else if (p.read)
    base = orEmpty(s.approvedReadPaths);
  else if (p.write)
    base = orEmpty(s.approvedWritePaths);
  else
    return orEmpty(s.approvedExecutePaths);
  if (p.execute) return intersection(base, orEmpty(s.approvedExecutePaths));
  return base;
}

bool anyKind(const Permissions& p) { return p.read || p.write || p.execute; }

// Where a path lies among the roots: whether it is a root itself, whether it
// lies below one, and then that root and the path below it (both canonical).
struct Placement {
  bool self = false;
  bool ancestor = false;
  std::string root;
  std::string relative;
};

// Walks the canonical path upwards.
Placement walk(const std::string& cleaned, const Roots& roots, bool stopAtFirst) {
  Placement r;
  std::optional<std::string> canonical = canonicalForm(cleaned);
  if (!canonical) return r;
  std::string candidate = *canonical;
  r.self = roots.matches(candidate);
  if (r.self) r.root = candidate;
  if (r.self && stopAtFirst) return r;
  for (;;) {
    std::string parent = dirnameOf(candidate);
    if (parent == candidate) return r;
    if (roots.matches(parent)) {
      r.ancestor = true;
      r.root = parent;
      r.relative = *below(*canonical, parent);
      return r;
    }
    candidate = parent;
  }
}

void recomputeReadWrite() {
  settings& s = global_settings();
  if (s.approvedReadPaths && s.approvedWritePaths)
    s.approvedReadWritePaths = intersection(*s.approvedReadPaths, *s.approvedWritePaths);
}

// The text placed below (or, with `self`, also at) the root of a path
// approved in sandbox mode: its links are resolved again, since a component
// added to an inside path may be a link that leads out.
approved_path placeUnderRoot(const approved_path& ap, bool inside, const std::string& text, bool self) {
  const std::string& root = Maker::root(ap);
  const std::string cleaned = cleanPath(text);
  std::optional<std::string> canonical = canonicalForm(cleaned);
  if (canonical && self && *canonical == root) return Maker::make(ap.permissions(), inside, text, root);
  std::optional<std::string> relative = canonical ? below(*canonical, root) : std::nullopt;
  if (!relative) violation(ap.permissions(), cleaned);
  return Maker::make(ap.permissions(), inside, text, root, *relative);
}

// Keeps the grant of an inside path, else approves the new text afresh.
approved_path derive(const approved_path& ap, bool keep, const std::string& text) {
  if (!keep) return approve(ap.permissions(), text);
  if (Maker::root(ap).empty()) return Maker::make(ap.permissions(), true, text);
  return placeUnderRoot(ap, true, text, false);
}

}  // namespace

settings& global_settings() {
  static settings s;
  return s;
}

void reset() { global_settings() = settings{}; }

bool sandboxMode() { return global_settings().sandboxMode; }

approved_path approve(const Permissions& permissions, const std::string& path) {
  if (!sandboxMode()) return Maker::make(permissions, true, path);
  List<std::string> roots = rootsFor(permissions);
  if (!anyKind(permissions)) return Maker::make(permissions, true, path);
  if (isRelative(path)) internalError("Sandbox.approve", "Approval cannot be granted for relative location: " + path);
  std::string cleaned = cleanPath(path);
  Placement at = walk(cleaned, Roots(roots), false);
  if (at.ancestor) return Maker::make(permissions, true, cleaned, at.root, at.relative);
  if (at.self) return Maker::make(permissions, false, cleaned, at.root);
  violation(permissions, cleaned);
}

approved_path bypass_sandbox(const Permissions& permissions, const std::string& path, bool relative) {
  if (isRelative(path)) {
    if (sandboxMode())
      internalError("Sandbox.bypass_sandbox",
                    "Illegal attempt to bypass sandbox security with relative location: " + path);
    if (!relative)
      internalError("Sandbox.bypass_sandbox",
                    "Illegal attempt to use relative location without setting the ~relative flag: " + path);
  }
  return Maker::make(permissions, false, path);
}

approved_path bypass_sandbox_in_temp(const Permissions& permissions, const std::string& path) {
  const std::optional<std::string>& temp = global_settings().tempDirectoryPath;
  if (!temp) internalError("Sandbox.bypass_sandbox_in_temp", "The temporary directory is not defined.");
  if (isRelative(path))
    internalError("Sandbox.bypass_sandbox_in_temp", "Approval cannot be granted for relative location: " + path);
  if (!sandboxMode()) return Maker::make(permissions, true, path);
  std::string cleaned = cleanPath(path);
  Placement at = walk(cleaned, Roots(List<std::string>{*temp}), true);
  if (at.self) return Maker::make(permissions, false, cleaned, at.root);
  if (at.ancestor) return Maker::make(permissions, true, cleaned, at.root, at.relative);
  violation(permissions, cleaned);
}

bool granted(const Permissions& needed, const approved_path& ap) {
  const Permissions& have = ap.permissions();
  return (!needed.read || have.read) && (!needed.write || have.write) && (!needed.execute || have.execute);
}

const std::string& strip_granted(const Permissions& needed, const approved_path& ap) {
  if (!granted(needed, ap))
    throw InvalidArgument("strip_granted: Attempted to strip " + string_of_permissions(needed) + " from " +
                          string_of_approved_path(ap));
  return Maker::path(ap);
}

const std::string& strip_approval(const approved_path& ap) { return Maker::path(ap); }

bool confined(const approved_path& ap) { return !Maker::root(ap).empty(); }

namespace {

// Opens the directory `parts` lead to from `dir` (which it takes over), one
// component at a time without following a symbolic link; with `create`,
// missing components are made.
int walkDown(int dir, const std::vector<std::string>& parts, std::size_t count, bool create) {
  for (std::size_t i = 0; dir >= 0 && i < count; ++i) {
    const char* c = parts[i].c_str();
    int next = ::openat(dir, c, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && errno == ENOENT && create && (::mkdirat(dir, c, 0777) == 0 || errno == EEXIST))
      next = ::openat(dir, c, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    ::close(dir);
    errno = err;
    dir = next;
  }
  return dir;
}

}  // namespace

int open_parent_granted(const Permissions& needed, const approved_path& ap, std::string& name, bool create) {
  const std::string& path = strip_granted(needed, ap);
  const std::string& root = Maker::root(ap);
  // The approved location itself, or a path opened by its text: from the
  // directory its text names.
  const std::string& whole = root.empty() ? path : root;
  std::vector<std::string> parts = componentsOf(Maker::relative(ap));
  if (root.empty() || parts.empty()) {
    name = basenameOf(whole);
    return ::open(dirnameOf(whole).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  name = parts.back();
  return walkDown(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), parts, parts.size() - 1, create);
}

int open_granted(const Permissions& needed, const approved_path& ap, int flags, unsigned mode) {
  const std::string& path = strip_granted(needed, ap);
  if (!confined(ap)) return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
  std::string name;
  const int dir = open_parent_granted(needed, ap, name);
  if (dir < 0) return -1;
  const int fd = ::openat(dir, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
  const int err = errno;
  ::close(dir);
  errno = err;
  return fd;
}

std::string string_of_permissions(const Permissions& p) {
  return std::string{p.read ? 'r' : '-', p.write ? 'w' : '-', p.execute ? 'e' : '-'};
}

std::string string_of_approved_path(const approved_path& ap) {
  return Maker::path(ap) + " " + string_of_permissions(ap.permissions());
}

bool isSafeExtension(const std::string& text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

approved_path dirname_approved(const approved_path& ap) {
  std::string d = dirnameOf(Maker::path(ap));
  if (!ap.insideApproved()) return approve(ap.permissions(), d);
  if (Maker::root(ap).empty()) return Maker::make(ap.permissions(), false, d);
  return placeUnderRoot(ap, false, d, true);
}

approved_path append_approved(const approved_path& ap, const std::string& name) {
  std::string text = SystemBindings::QPath_append(Maker::path(ap), name);
  if (name.find("..") != std::string::npos) violation(ap.permissions(), text);
  return derive(ap, ap.insideApproved() && isRelative(name), text);
}

approved_path append_extension_approved(const std::string& extension, const approved_path& ap) {
  std::string text = Maker::path(ap) + "." + extension;
  if (!isSafeExtension(extension)) violation(ap.permissions(), text);
  return derive(ap, ap.insideApproved(), text);
}

approved_path append_double_extension_approved(const std::string& suffix, const std::string& extension,
                                               const approved_path& ap) {
  std::string text = Maker::path(ap) + "_" + suffix + "." + extension;
  if (!isSafeExtension(suffix) || !isSafeExtension(extension)) violation(ap.permissions(), text);
  return derive(ap, ap.insideApproved(), text);
}

approved_path chop_extension_approved(const approved_path& ap) {
  const std::string& path = Maker::path(ap);
  std::size_t componentStart = path.rfind('/');
  componentStart = componentStart == std::string::npos ? 0 : componentStart + 1;
  std::size_t dot = path.rfind('.');
  bool ok = dot != std::string::npos && dot > componentStart;
  if (ok) {
    ok = false;
    for (std::size_t i = componentStart; i < dot; ++i)
      if (path[i] != '.') ok = true;
  }
  if (!ok) internalError("Sandbox.chop_extension_approved", "Failed to remove the extension of path: " + path);
  return derive(ap, ap.insideApproved(), path.substr(0, dot));
}

approved_path prepend_prefix_approved(const std::string& prefix, const approved_path& ap) {
  const std::string& path = Maker::path(ap);
  std::string text = SystemBindings::QPath_append(dirnameOf(path), prefix + basenameOf(path));
  if (prefix.find("..") != std::string::npos) violation(ap.permissions(), text);
  return derive(ap, ap.insideApproved(), text);
}

approved_path prepend_dot_approved(const approved_path& ap) {
  const std::string& path = Maker::path(ap);
  if (!isRelative(path)) return ap;
  return derive(ap, ap.insideApproved(), SystemBindings::QPath_append(".", path));
}

// ---------------------------------------------------------------------------
// Settings and session values

void enable() { global_settings().sandboxMode = true; }

bool handleArg(const ArgLex::token& token) {
  if (token.kind != ArgLex::tokenKind::SANDBOX) return false;
  enable();
  return true;
}

List<ArgLex::token> args(const List<ArgLex::token>& tokens) {
  List<ArgLex::token>::Builder b;
  for (const ArgLex::token& t : tokens)
    if (!handleArg(t)) b.push_back(t);
  return b.finish();
}

bool setApprovedReadPaths(const List<std::string>& paths) {
  settings& s = global_settings();
  if (s.approvedReadPaths) return false;
  s.approvedReadPaths = paths;
  recomputeReadWrite();
  return true;
}

bool setApprovedWritePaths(const List<std::string>& paths) {
  settings& s = global_settings();
  if (s.approvedWritePaths) return false;
  s.approvedWritePaths = paths;
  recomputeReadWrite();
  return true;
}

bool setApprovedExecutePaths(const List<std::string>& paths) {
  settings& s = global_settings();
  if (s.approvedExecutePaths) return false;
  s.approvedExecutePaths = paths;
  return true;
}

List<std::string> getApprovedReadPaths() { return orEmpty(global_settings().approvedReadPaths); }
List<std::string> getApprovedWritePaths() { return orEmpty(global_settings().approvedWritePaths); }
List<std::string> getApprovedExecutePaths() { return orEmpty(global_settings().approvedExecutePaths); }

resource_limit resource_limit_of_int64(int64_t n) {
  if (n < 0) return std::nullopt;
  return n;
}

std::string string_of_resource_limit(const resource_limit& limit) {
  return limit ? std::to_string(*limit) : std::string("-1");
}

bool setSimulationResourceLimits(const simulation_resource_limits& limits) {
  settings& s = global_settings();
  if (s.simulationResourceLimits) return false;
  s.simulationResourceLimits = limits;
  return true;
}

simulation_resource_limits getSimulationResourceLimits() {
  const settings& s = global_settings();
  if (s.simulationResourceLimits) return *s.simulationResourceLimits;
  return simulation_resource_limits{0, 0, 0, 0};
}

std::string string_of_simulation_resource_limits(const simulation_resource_limits& l) {
  return "{" + string_of_resource_limit(l.limit1) + "," + string_of_resource_limit(l.limit2) + "," +
         string_of_resource_limit(l.limit3) + "," + string_of_resource_limit(l.limit4) + "}";
}

bool setTempDirectoryPath(const std::string& path) {
  settings& s = global_settings();
  if (s.sandboxMode && s.tempDirectoryPath) return false;
  s.tempDirectoryPath = path;
  return true;
}

std::optional<std::string> getTempDirectoryPathOpt() { return global_settings().tempDirectoryPath; }

std::string rootUpPath() { return ".."; }

void setApplicationPath(const std::function<std::string(const std::string&)>& absolutize,
                        const std::string& executableDirectory) {
  settings& s = global_settings();
  if (s.qorRootPath)
    internalError("Sandbox.setApplicationPath",
                  "Illegal attempt to call this function a second time.  Qor root path already set to: " +
                      Maker::path(*s.qorRootPath));
  std::string root = absolutize(SystemBindings::QPath_append(executableDirectory, rootUpPath()));
  s.qorRootPath = Maker::make(Permissions::readOnly, true, root);
}

const approved_path& getQorRootPath() {
  const settings& s = global_settings();
  if (!s.qorRootPath)
    internalError("Sandbox.getQorRootPath",
                  "The application directory hasn't been initialized.  It should have been initialized using "
                  "Sandbox.setApplicationPath.");
  return *s.qorRootPath;
}

void setKernelSessionFilename(const std::string& name) {
  settings& s = global_settings();
  if (s.kernelSessionFilename)
    internalError("Sandbox.setKernelSessionFilename",
                  "Illegal attempt to call this function a second time.  Kernel session file already set to: " +
                      *s.kernelSessionFilename);
  s.kernelSessionFilename = name;
}

std::optional<std::string> getKernelSessionFilename() { return global_settings().kernelSessionFilename; }

settings& getSettings() { return global_settings(); }

// Takes the given record field by field through the same set-once rules as
// the individual setters, so that no record can switch sandbox mode off or
// replace approved locations, limits or the root once they are set. The
// kernel session file name always stays.
void setSettings(const settings& record) {
  const settings given = record;  // the record may be the live one
  settings& s = global_settings();
  if (given.sandboxMode) enable();
  if (given.qorRootPath && !s.qorRootPath) s.qorRootPath = given.qorRootPath;
  if (given.tempDirectoryPath) setTempDirectoryPath(*given.tempDirectoryPath);
  if (given.approvedReadPaths) setApprovedReadPaths(*given.approvedReadPaths);
  if (given.approvedWritePaths) setApprovedWritePaths(*given.approvedWritePaths);
  if (given.approvedExecutePaths) setApprovedExecutePaths(*given.approvedExecutePaths);
  if (given.simulationResourceLimits) setSimulationResourceLimits(*given.simulationResourceLimits);
}

bool provideEnvironmentVariable(const std::string& name, const std::string& value) {
  if (sandboxMode())
    throw Error::ErrorMessage(
        ErrorZo::MSG_15157, List<std::string>{"Attempt to use forbidden function: Sandbox.provideEnvironmentVariable"});
  return SystemBindings::SystemZo_provideEnvironmentVariable(name, value);
}

// ---------------------------------------------------------------------------
// Command lists

const List<std::string>& whiteCommands() {
  static const List<std::string> names{"checkModel",
                                       "clear",
                                       "clearMessages",
                                       "getBuildRevisions",
                                       "getCompilerConf",
                                       "getCompilerSetupScriptUserArgs",
                                       "getCompilerUserFlags",
                                       "getCreationDate",
                                       "getDefaultFlagsForCompiler",
                                       "getDefaultSetupScriptArgsForCompiler",
                                       "getDynamicStateSelection",
                                       "getHostTriplet",
                                       "getTargetTriplet",
                                       "getKernelRootDirectoryPath",
                                       "getSettings",
                                       "getTempDirectoryPath",
                                       "getVersion",
                                       "zoe_addClient",
                                       "zoe_addComponent",
                                       "zoe_addComponentDeclaration",
                                       "zoe_addConnectClause",
                                       "zoe_addConnection",
                                       "zoe_addInheritance",
                                       "zoe_clearClientCount",
                                       "zoe_clearDirtyFlag",
                                       "zoe_clearInheritance",
                                       "zoe_copyClass",
                                       "zoe_deleteClass",
                                       "zoe_deleteComponent",
                                       "zoe_deleteConnection",
                                       "zoe_existClass",
                                       "zoe_existClasses",
                                       "zoe_getAbsoluteValueAnnotation",
                                       "zoe_getAssignmentCount",
                                       "zoe_getBaseClasses",
                                       "zoe_getBaseClassesRecursive",
                                       "zoe_getChoicesAnnotation",
                                       "zoe_getClassesWithBaseClass",
                                       "zoe_getClassesWithComponentsOfType",
                                       "zoe_getClassAnnotation",
                                       "zoe_getClassInformation",
                                       "zoe_getClassNames",
                                       "zoe_getClassNamesForSimulation",
                                       "zoe_getClassNamesRecursive",
                                       "zoe_getClassRestriction",
                                       "zoe_getClientCount",
                                       "zoe_getComponentAnnotation",
                                       "zoe_getComponentAbsoluteValueAnnotations",
                                       "zoe_getComponentChoicesAnnotations",
                                       "zoe_getComponentCondition",
                                       "zoe_getComponentDeclaration",
                                       "zoe_getComponentDialogAnnotations",
                                       "zoe_getComponentLocation",
                                       "zoe_getComponentModifierNames",
                                       "zoe_getComponentModifierValue",
                                       "zoe_getComponentPlacementAnnotations",
                                       "zoe_getComponentReferencesInExpression",
                                       "zoe_getComponents",
                                       "zoe_getComponentVendorAnnotation",
                                       "zoe_getConnectClause",
                                       "zoe_getConnectionAnnotations",
                                       "zoe_getConnections",
                                       "zoe_getConnectionVendorAnnotation",
                                       "zoe_getConnectorInformation",
                                       "zoe_getConstrainedByModifierNames",
                                       "zoe_getConstrainedByModifierValue",
                                       "zoe_getConstrainedByType",
                                       "zoe_getCrefInfo",
                                       "zoe_getDAELowStatistics",
                                       "zoe_getDAEInSymbrix",
                                       "zoe_getDAELowInSymbrix",
                                       "zoe_getSimplifiedEquationsInSymbrix",
                                       "zoe_getDateModifiedAnnotation",
                                       "zoe_getDefaultComponentName",
                                       "zoe_getDefaultComponentPrefixes",
                                       "zoe_getDiagramAnnotation",
                                       "zoe_getDiagramAnnotationAsModelica",
                                       "zoe_getDialogAnnotation",
                                       "zoe_getDirtyClasses",
                                       "zoe_getDirtyFlag",
                                       "zoe_getDocumentationAnnotations",
                                       "zoe_getEffectiveExperimentAnnotation",
                                       "zoe_getElementNames",
                                       "zoe_getElementsInfo",
                                       "zoe_getEnumerators",
                                       "zoe_getEquationCount",
                                       "zoe_getErrorStringVector",
                                       "zoe_getErrorVerbosity",
                                       "zoe_getExperimentAnnotation",
                                       "zoe_getExtendsModification",
                                       "zoe_getExtendsModifierNames",
                                       "zoe_getExtendsModifierValue",
                                       "zoe_getGlobalEditTimeStamp",
                                       "zoe_getIconAnnotation",
                                       "zoe_getIconAnnotationAsModelica",
                                       "zoe_getModification",
                                       "zoe_getNthAssignment",
                                       "zoe_getNthAssignmentInSBMLFormat",
                                       "zoe_getNthEquation",
                                       "zoe_getNthEquationInSBMLFormat",
                                       "zoe_getNthWhenEqBodyEqCount",
                                       "zoe_getNthWhenEqNthBodyEqInSBMLFormat",
                                       "zoe_getNthWhenEquationConditionInSBMLFormat",
                                       "zoe_getPackageNamesRecursive",
                                       "zoe_getPackageNamesWithConstantsRecursive",
                                       "zoe_getPreferredView",
                                       "zoe_getRevisionIdAnnotation",
                                       "zoe_getSaveType",
                                       "zoe_getSourceFile",
                                       "zoe_getTimeStamp",
                                       "zoe_getTimeStampWithDependencies",
                                       "zoe_getTopLevelDependencies",
                                       "zoe_getUsesAnnotation",
                                       "zoe_getUnitConversionAnnotation",
                                       "zoe_getUnitConversionAnnotations",
                                       "zoe_getVendorClassAnnotation",
                                       "zoe_getVersionAnnotation",
                                       "zoe_getVersionBuildAnnotation",
                                       "zoe_getVersionDateAnnotation",
                                       "zoe_getWhenEquationCount",
                                       "zoe_getVantrelAnimationAnnotation",
                                       "zoe_getVantrelPlotSetAnnotation",
                                       "zoe_getVantrelReliabilityDistributionAnnotation",
                                       "zoe_hasComponentBeenDisabled",
                                       "zoe_hasEffectiveExperimentAnnotation",
                                       "zoe_hasProtectionAnnotationRecursive",
                                       "zoe_isDocumentationClass",
                                       "zoe_isLegalComponentReference",
                                       "zoe_isLegalExpression",
                                       "zoe_list",
                                       "zoe_loadModelicaServicesHiddenLibraries",
                                       "zoe_lookupClass",
                                       "zoe_prefixCrefsInExp",
                                       "zoe_removeClient",
                                       "zoe_renameComponent",
                                       "zoe_removeComponentCondition",
                                       "zoe_removeConstrainedByType",
                                       "zoe_removeInheritance",
                                       "zoe_resolveClass",
                                       "zoe_resolveURI",
                                       "zoe_setClassAnnotation",
                                       "zoe_setClassComment",
                                       "zoe_setClassNamesForSimulation",
                                       "zoe_setClassProperties",
                                       "zoe_setClassRestriction",
                                       "zoe_setComponentCondition",
                                       "zoe_setComponentDisabled",
                                       "zoe_setComponentModifierValue",
                                       "zoe_setComponentProperties",
                                       "zoe_setComponentType",
                                       "zoe_setComponentArrayDimensions",
                                       "zoe_setConstrainedByType",
                                       "zoe_setEnumerators",
                                       "zoe_setErrorVerbosity",
                                       "zoe_setExtendsModification",
                                       "zoe_setExtendsModifierValue",
                                       "zoe_getDocumentationAnnotationFigures",
                                       "setTempDirectoryPath",
                                       "zoe_simplifyClassName",
                                       "zoe_splitExpressionList",
                                       "zoe_setComponentAnnotation",
                                       "zoe_setComponentComment",
                                       "zoe_isLegalModification",
                                       "zoe_updateConnection",
                                       "zoe_updateInheritance",
                                       "zoe_validateConnection",
                                       "setDeveloperMode",
                                       "setLFrontendErrorsToWarnings",
                                       "setCompilerWarningsAsErrors",
                                       "setDynamicStateSelection",
                                       "zoe_getOption",
                                       "zoe_forceOrder",
                                       "setCompileCommand",
                                       "setCompilerPath",
                                       "setCompilerSDKPath",
                                       "setCompilerSetupScriptUserArgs",
                                       "setCompilerTargetArch",
                                       "setCompilerTargetOS",
                                       "setCompilerUserFlags",
                                       "setCompilerVersion",
                                       "zoe_setOption",
                                       "zoe_loadFileInteractive",
                                       "zoe_getLibraryInformationFromFile",
                                       "zoe_getFileNamesRecursively",
                                       "save",
                                       "saveRecursively",
                                       "zoe_renameClass",
                                       "zoe_joinIntoSingleFile",
                                       "zoe_setSourceLocation",
                                       "zoe_splitIntoPackageStructure",
                                       "buildModel",
                                       "buildModelFMU",
                                       "exportDetachedKernelInput",
                                       "cd",
                                       "zoe_enableSandbox",
                                       "zoe_setSandboxApprovedWritePaths",
                                       "zoe_setSandboxApprovedReadPaths",
                                       "zoe_setSandboxApprovedExecutePaths",
                                       "zoe_setSandboxSimulationResourceLimits",
                                       "zoe_getSandboxApprovedPaths",
                                       "zoe_getSandboxSimulationResourceLimits",
                                       "zoe_isApprovedWriteLocation",
                                       "zoe_isApprovedReadLocation",
                                       "zoe_isApprovedExecuteLocation"};
  return names;
}

const List<std::string>& blackCommands() {
  static const List<std::string> names{"buildModelFMUTest",
                                       "buildModelTest",
                                       "checkInputOutput",
                                       "checkModelTest",
                                       "checkStringResult",
                                       "echo",
                                       "exportFMUTest",
                                       "importFMUTest",
                                       "instantiateModelTest",
                                       "list",
                                       "manualBaseline",
                                       "zoe_createModel",
                                       "zoe_getClassInformationForTesting",
                                       "zoe_getErrorIdVector",
                                       "zoe_getSourceFileForTesting",
                                       "zoe_loadFileAsIfCommitted",
                                       "zoe_lookupClassInstantiate",
                                       "messageTest",
                                       "resolveLibrary",
                                       "setOPCUASetupScript",
                                       "setStopOnError",
                                       "simTest",
                                       "simulateTest",
                                       "simulateTestFMU",
                                       "importFMU",
                                       "copyDirectoryForTesting",
                                       "copyFile",
                                       "loadFile",
                                       "loadLibrary",
                                       "mkdir",
                                       "readFile",
                                       "removeDirectory",
                                       "removeDirectoryRecursive",
                                       "removeFile",
                                       "saveModelForTesting",
                                       "pathExists",
                                       "checkPackages",
                                       "clearCache",
                                       "clearVariables",
                                       "dirname",
                                       "dumpdaelow",
                                       "exportAbsyn",
                                       "exportBackendInput",
                                       "exportDAE",
                                       "exportFrontendInput",
                                       "exportLFrontendInput",
                                       "exportBuildModelInput",
                                       "exportParsedFile",
                                       "zoe_setLFrontendLevel",
                                       "getEquationSystemBranching",
                                       "setEquationSystemBranching",
                                       "get_env_var",
                                       "instantiateModel",
                                       "listVariables",
                                       "zoe_getDAELowWithBLTInfoInSymbrix",
                                       "zoe_getInitEqnsWithBLTInfoInSymbrix",
                                       "zoe_setDebugFlag",
                                       "zoe_updateClassDiagrams",
                                       "zoe_updateClassIcons",
                                       "zoe_updateVantrelAnnotations",
                                       "readSimulationResult",
                                       "readSimulationResultSize",
                                       "runScript",
                                       "setDebugFlags",
                                       "timing",
                                       "trim",
                                       "typeOf",
                                       "zoe_evalExpressionInClass",
                                       "verifyCompiler"};
  return names;
}

namespace {

using NameSet = std::unordered_set<std::string>;

NameSet setOf(const List<std::string>& names) { return NameSet(names.begin(), names.end()); }

// The leading identifier of the text after its white space, when it is
// followed by "(" or by the end of the text.
std::optional<std::string> leadingCallName(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\f' || text[i] == '\r'))
    ++i;
  std::size_t start = i;
  auto ident = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  while (i < text.size() && ident(text[i])) ++i;
  if (i == start) return std::nullopt;
  if (i < text.size() && text[i] != '(') return std::nullopt;
  return text.substr(start, i - start);
}

}  // namespace

bool isAllowedCommand(const std::string& text) {
  static const NameSet white = setOf(whiteCommands());
  std::optional<std::string> name = leadingCallName(text);
  return name && white.count(*name) > 0;
}

bool isForbiddenCommand(const std::string& text) {
  static const NameSet black = setOf(blackCommands());
  std::optional<std::string> name = leadingCallName(text);
  return name && black.count(*name) > 0;
}

void registerCallbacks() {
  KernelCallbacks::registerCallback(
      "Sandbox.setApplicationPath",
      KernelCallbacks::SetApplicationPath([](const KernelCallbacks::Absolute& absolute, const std::string& dir) {
        setApplicationPath(absolute, dir);
      }));
  KernelCallbacks::registerCallback("Sandbox.getKernelSessionFilename",
                                    KernelCallbacks::GetKernelSessionFilename(&getKernelSessionFilename));
}

}  // namespace Sandbox
