#include "shared/MPath.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "Back/ErrorZo.h"
#include "Kernel/KernelCallbacks.h"
#include "Kernel/ServiceBindings.h"
#include "Kernel/SystemBindings.h"
#include "Util/Failure.h"
#include "Util/System.h"

namespace MPath {

using Sandbox::Permissions;
namespace SB = SystemBindings;

namespace {

const std::string& textOf(const approved_path& p) { return Sandbox::strip_approval(p); }
const std::string& readable(const approved_path& p) { return Sandbox::strip_granted(Permissions::readOnly, p); }
const std::string& writable(const approved_path& p) { return Sandbox::strip_granted(Permissions::writeOnly, p); }
approved_path forRead(const std::string& p) { return Sandbox::approve(Permissions::readOnly, p); }
approved_path forWrite(const std::string& p) { return Sandbox::approve(Permissions::writeOnly, p); }

pathType kindOf(SB::PathKind k) {
  switch (k) {
    case SB::PathKind::File: return pathType::RegularFile;
    case SB::PathKind::Directory: return pathType::Directory;
    default: return pathType::Missing;
  }
}

// Position of the extension's dot, or npos (POSIX: "/" separates components).
std::size_t extensionDot(const std::string& path) {
  std::size_t start = path.rfind('/');
  start = start == std::string::npos ? 0 : start + 1;
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return std::string::npos;
  for (std::size_t i = start; i < dot; ++i)
    if (path[i] != '.') return dot;
  return std::string::npos;
}

struct State {
  std::unordered_map<std::string, approved_path> namedPaths;
  std::optional<approved_path> mainDirectory;
  State() { namedPaths.reserve(100); }
};
State& state() {
  static State s;
  return s;
}

[[noreturn]] void internalError(const std::string& function, const std::string& text) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{function, text});
}

// ---- Operations relative to directory descriptors --------------------------
// Paths approved in sandbox mode are acted on from their approved location
// (Sandbox::open_parent_granted), so that a symbolic link put in place after
// the approval is never followed out of it. Recursive removal and copying
// work on descriptors in every mode and never follow a link below the
// directory they are given.

// Closes a descriptor, keeping errno.
void closeKeepingErrno(int fd) {
  if (fd < 0) return;
  const int err = errno;
  ::close(fd);
  errno = err;
}

// An open descriptor, closed when it goes.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { closeKeepingErrno(fd); }
  bool ok() const { return fd >= 0; }
};

// The directory holding an approved path, and its last name.
struct Parent {
  std::string name;
  Fd dir;
  Parent(const Permissions& needed, const approved_path& p, bool create = false)
      : dir(Sandbox::open_parent_granted(needed, p, name, create)) {}
};

int openBelow(int dir, const std::string& name, int flags) {
  return ::openat(dir, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
}

bool isDirectoryAt(int dir, const std::string& name) {
  struct stat st;
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

bool existsAt(int dir, const std::string& name) {
  struct stat st;
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The names in a directory, "." and ".." left out; false when it cannot be read.
bool namesIn(int dir, std::vector<std::string>& names) {
  const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    closeKeepingErrno(fd);
    return false;
  }
  errno = 0;
  while (const struct dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const bool ok = errno == 0;
  ::closedir(d);
  return ok;
}

// Copies the regular file `fromName` to the new file `toName` (never over an
// existing one), with the source's permission bits; a partial copy is removed.
bool copyFileAt(int fromDir, const std::string& fromName, int toDir, const std::string& toName) {
  Fd in(openBelow(fromDir, fromName, O_RDONLY));
  struct stat st;
  if (!in.ok() || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  Fd out(openBelow(toDir, toName, O_WRONLY | O_CREAT | O_EXCL));
  if (!out.ok()) return false;
  bool ok = true;
  std::vector<char> buffer(65536);
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out.fd, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
    }
    if (!ok) break;
  }
  ok = ok && ::fchmod(out.fd, st.st_mode & 0777) == 0;
  if (!ok) ::unlinkat(toDir, toName.c_str(), 0);
  return ok;
}

// Renames without replacing an existing target; a regular file is copied and
// removed when the target lies on another file system.
bool renameAt(int fromDir, const std::string& fromName, int toDir, const std::string& toName) {
  if (!existsAt(fromDir, fromName)) return false;
  if (::renameat2(fromDir, fromName.c_str(), toDir, toName.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL && !existsAt(toDir, toName)) {
    // The file system has no atomic form.
    if (::renameat(fromDir, fromName.c_str(), toDir, toName.c_str()) == 0) return true;
  }
  if (errno != EXDEV) return false;
  return copyFileAt(fromDir, fromName, toDir, toName) && ::unlinkat(fromDir, fromName.c_str(), 0) == 0;
}

// Removes everything in a directory; a symbolic link is removed, never followed.
bool clearDirectory(int dir) {
  std::vector<std::string> names;
  if (!namesIn(dir, names)) return false;
  for (const std::string& name : names) {
    if (isDirectoryAt(dir, name)) {
      Fd sub(openBelow(dir, name, O_PATH | O_DIRECTORY));
      if (!sub.ok() || !clearDirectory(sub.fd) || ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0) return false;
    } else if (::unlinkat(dir, name.c_str(), 0) != 0) {
      return false;
    }
  }
  return true;
}

// Copies the entries `names` of `fromDir` into `toDir`: regular files, and with
// `recursive` directories; symbolic links and special files are left out, and
// so is the directory copied into (`target`), when it lies below the source.
void copyEntries(int fromDir, const std::vector<std::string>& names, int toDir, const struct stat& target,
                 bool recursive, bool replace) {
  for (const std::string& name : names) {
    struct stat st;
    if (::fstatat(fromDir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      if (replace) ::unlinkat(toDir, name.c_str(), 0);
      copyFileAt(fromDir, name, toDir, name);
    } else if (S_ISDIR(st.st_mode) && recursive && !(st.st_dev == target.st_dev && st.st_ino == target.st_ino)) {
      Fd from(openBelow(fromDir, name, O_PATH | O_DIRECTORY));
      std::vector<std::string> inner;
      if (!from.ok() || !namesIn(from.fd, inner)) continue;
      if (::mkdirat(toDir, name.c_str(), 0777) != 0 && errno != EEXIST) continue;
      Fd to(openBelow(toDir, name, O_PATH | O_DIRECTORY));
      if (to.ok()) copyEntries(from.fd, inner, to.fd, target, recursive, replace);
    }
  }
}

// Whether a name matches one of the wildcard patterns (all names when there are none).
bool matchesAny(const List<std::string>& patterns, const std::string& name) {
  if (patterns.empty()) return true;
  for (const std::string& p : patterns)
    if (::fnmatch(p.c_str(), name.c_str(), 0) == 0) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Path texts

std::string append(const std::string& a, const std::string& b) { return SB::QPath_append(a, b); }

std::string concat(const List<std::string>& parts) {
  if (parts.empty()) return std::string();
  std::string r = parts.head();
  for (const std::string& p : parts.tail()) r = append(r, p);
  return r;
}

std::string dirname(const std::string& path) {
  std::string p = path;
  if (p.empty()) return ".";
  std::size_t end = p.find_last_not_of('/');
  if (end == std::string::npos) return p.substr(0, 1);  // only separators
  std::size_t slash = p.rfind('/', end);
  if (slash == std::string::npos) return ".";
  std::size_t dirEnd = p.find_last_not_of('/', slash);
  if (dirEnd == std::string::npos) return p.substr(0, 1);
  return p.substr(0, dirEnd + 1);
}

std::string basename(const std::string& path) {
  if (path.empty()) return ".";
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return path.substr(0, 1);
  std::size_t slash = path.rfind('/', end);
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(start, end + 1 - start);
}

bool is_relative(const std::string& path) { return path.empty() || path[0] != '/'; }

bool hasExtension(const std::string& extension, const std::string& path) {
  if (extension.size() > path.size()) return false;
  return std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool hasExtension_approved(const std::string& extension, const approved_path& path) {
  return hasExtension(extension, textOf(path));
}

std::string append_extension(const std::string& extension, const std::string& path) { return path + "." + extension; }

std::string chop_extension(const std::string& path) {
  std::size_t dot = extensionDot(path);
  if (dot == std::string::npos)
    internalError("MPath.chop_extension", "Failed to remove the extension of path: " + path);
  return path.substr(0, dot);
}

std::string getExtension(const std::string& path) {
  std::size_t dot = extensionDot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// ---------------------------------------------------------------------------
// Files

pathType pathKind_approved(const approved_path& p) { return kindOf(SB::QPath_pathKind(readable(p))); }
pathType pathKind(const std::string& p) { return pathKind_approved(forRead(p)); }
bool fileExists_approved(const approved_path& p) { return SB::QPath_fileExists(readable(p)); }
bool fileExists(const std::string& p) { return fileExists_approved(forRead(p)); }
int64_t fileSize_approved(const approved_path& p) { return SB::QPath_fileSize(readable(p)); }
int64_t fileSize(const std::string& p) { return fileSize_approved(forRead(p)); }
bool fileIsWritable_approved(const approved_path& p) { return SB::QPath_fileIsWritable(readable(p)); }
bool fileIsWritable(const std::string& p) { return fileIsWritable_approved(forRead(p)); }
bool fileIsReadOnly_approved(const approved_path& p) { return !fileIsWritable(readable(p)); }
bool fileIsReadOnly(const std::string& p) { return fileIsReadOnly_approved(forRead(p)); }

bool fileRemove_approved(const approved_path& p) {
  if (!Sandbox::confined(p)) return SB::QPath_fileRemove(writable(p));
  Parent at(Permissions::writeOnly, p);
  return at.dir.ok() && ::unlinkat(at.dir.fd, at.name.c_str(), 0) == 0;
}
bool fileRemove(const std::string& p) {
  if (p.empty()) return false;
  return fileRemove_approved(forWrite(p));
}

bool fileRename_approved(const approved_path& from, const approved_path& to) {
  if (!Sandbox::confined(from) && !Sandbox::confined(to)) return SB::QPath_fileRename(writable(from), writable(to));
  Parent source(Permissions::writeOnly, from);
  Parent target(Permissions::writeOnly, to);
  return source.dir.ok() && target.dir.ok() && renameAt(source.dir.fd, source.name, target.dir.fd, target.name);
}
bool fileRename(const std::string& from, const std::string& to) {
  approved_path t = forWrite(to);
  return fileRename_approved(forWrite(from), t);
}

bool fileCopy_approved(const approved_path& from, const approved_path& to, bool replace) {
  const std::string& source = readable(from);
  const std::string& target = writable(to);
  if (replace) fileRemove_approved(to);
  if (!Sandbox::confined(from) && !Sandbox::confined(to)) return SB::QPath_fileCopy(source, target);
  Parent in(Permissions::readOnly, from);
  Parent out(Permissions::writeOnly, to);
  return in.dir.ok() && out.dir.ok() && copyFileAt(in.dir.fd, in.name, out.dir.fd, out.name);
}
bool fileCopy(const std::string& from, const std::string& to, bool replace) {
  approved_path t = forWrite(to);
  return fileCopy_approved(forRead(from), t, replace);
}

bool fileEqualFileInfo_approved(const approved_path& a, const approved_path& b) {
  return SB::QPath_fileEqualFileInfo(readable(a), readable(b));
}
bool fileEqualFileInfo(const std::string& a, const std::string& b) {
  approved_path pb = forRead(b);
  return fileEqualFileInfo_approved(forRead(a), pb);
}

bool filesEqual_approved(const approved_path& a, const approved_path& b) {
  if (fileExists_approved(a) && fileExists_approved(b)) return fileEqualFileInfo_approved(a, b);
  return readable(a) == readable(b);
}
bool filesEqual(const std::string& a, const std::string& b) {
  approved_path pb = forRead(b);
  return filesEqual_approved(forRead(a), pb);
}

bool fileOrDirRemove_approved(const approved_path& p) {
  if (fileRemove_approved(p)) return true;
  return directoryRemove_approved(p, true);
}
bool fileOrDirRemove(const std::string& p) {
  if (p.empty()) return false;
  return fileOrDirRemove_approved(forWrite(p));
}

// ---------------------------------------------------------------------------
// Directories

bool directoryExists_approved(const approved_path& p) { return SB::QPath_directoryExists(readable(p)); }
bool directoryExists(const std::string& p) { return directoryExists_approved(forRead(p)); }
bool directoryNew_approved(const approved_path& p) {
  if (!Sandbox::confined(p)) return SB::QPath_directoryNew(writable(p));
  Parent at(Permissions::writeOnly, p, true);
  if (!at.dir.ok()) return false;
  if (::mkdirat(at.dir.fd, at.name.c_str(), 0777) == 0) return true;
  return errno == EEXIST && isDirectoryAt(at.dir.fd, at.name);
}
bool directoryNew(const std::string& p) { return directoryNew_approved(forWrite(p)); }

namespace {
List<entry> listing(const List<std::string>& filters, const std::string& dir) {
  List<entry>::Builder b;
  for (const auto& [name, kind] : SB::QPath_directoryEntries(dir, filters)) b.push_back({name, kindOf(kind)});
  return b.finish();
}

// The kind of an entry of a confined directory. A symbolic link counts by
// where it leads when that lies inside the approved location, and as missing
// otherwise.
pathType kindBelow(const approved_path& dir, int fd, const std::string& name) {
  struct stat st;
  if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return pathType::Missing;
  if (S_ISLNK(st.st_mode)) {
    try {
      const approved_path target = Sandbox::append_approved(dir, name);
      Fd reached(Sandbox::open_granted(Permissions::create(), target, O_PATH));
      if (!reached.ok() || ::fstat(reached.fd, &st) != 0) return pathType::Missing;
    } catch (const Error::ErrorMessage&) {
      return pathType::Missing;
    }
  }
  return S_ISREG(st.st_mode) ? pathType::RegularFile : pathType::Directory;
}
}  // namespace

List<entry> directoryEntries_approved(const List<std::string>& filters, const approved_path& dir) {
  if (!Sandbox::confined(dir)) return listing(filters, readable(dir));
  Fd fd(Sandbox::open_granted(Permissions::readOnly, dir, O_PATH | O_DIRECTORY));
  std::vector<std::string> names;
  if (!fd.ok() || !namesIn(fd.fd, names)) return {};
  List<entry>::Builder b;
  for (const std::string& name : names)
    if (matchesAny(filters, name)) b.push_back({name, kindBelow(dir, fd.fd, name)});
  return b.finish();
}
List<entry> directoryEntries(const List<std::string>& filters, const std::string& dir) {
  return directoryEntries_approved(filters, forRead(dir));
}

bool directoryIsEmpty_approved(const approved_path& dir) { return directoryEntries_approved({}, dir).empty(); }
bool directoryIsEmpty(const std::string& dir) { return directoryIsEmpty_approved(forRead(dir)); }

List<std::string> directorySubdirectories_approved(const List<std::string>& filters, const approved_path& dir) {
  List<std::string>::Builder b;
  for (const auto& [name, kind] : directoryEntries_approved(filters, dir))
    if (kind == pathType::Directory) b.push_back(name);
  return b.finish();
}
List<std::string> directorySubdirectories(const List<std::string>& filters, const std::string& dir) {
  return directorySubdirectories_approved(filters, Sandbox::approve(Permissions::read_write, dir));
}

List<std::string> directoryFiles_approved(bool recursive, const List<std::string>& filters, const approved_path& dir) {
  List<std::string>::Builder b;
  for (const auto& e : directoryEntries_approved(filters, dir)) b.push_back(e.first);
  if (recursive) {
    for (const std::string& sub : directorySubdirectories_approved({}, dir))
      for (const std::string& name : directoryFiles_approved(true, filters, Sandbox::append_approved(dir, sub)))
        b.push_back(SB::QPath_append(sub, name));
  }
  return b.finish();
}
List<std::string> directoryFiles(bool recursive, const List<std::string>& filters, const std::string& dir) {
  return directoryFiles_approved(recursive, filters, forRead(dir));
}

bool directoryRemove_approved(const approved_path& dir, bool recursive) {
  const std::string& text = writable(dir);
  if (!Sandbox::confined(dir)) {
    if (recursive) {
      // The directory named is followed as its text says; nothing below it is.
      Fd fd(::open(text.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!fd.ok() || !clearDirectory(fd.fd)) return false;
    }
    return SB::QPath_directoryRemove(text);
  }
  Parent at(Permissions::writeOnly, dir);
  if (!at.dir.ok()) return false;
  if (recursive) {
    Fd fd(openBelow(at.dir.fd, at.name, O_PATH | O_DIRECTORY));
    if (!fd.ok() || !clearDirectory(fd.fd)) return false;
  }
  return ::unlinkat(at.dir.fd, at.name.c_str(), AT_REMOVEDIR) == 0;
}
bool directoryRemove(const std::string& dir, bool recursive) {
  return directoryRemove_approved(forWrite(dir), recursive);
}

void directoryCopyFiles_approved(const approved_path& source, const approved_path& target, bool recursive,
                                 bool replace) {
  Fd from(Sandbox::open_granted(Permissions::readOnly, source, O_PATH | O_DIRECTORY));
  std::vector<std::string> names;
  if (from.ok() && !namesIn(from.fd, names)) names.clear();
  directoryNew_approved(target);
  Fd to(Sandbox::open_granted(Permissions::writeOnly, target, O_PATH | O_DIRECTORY));
  struct stat st;
  if (!from.ok() || !to.ok() || ::fstat(to.fd, &st) != 0) return;
  copyEntries(from.fd, names, to.fd, st, recursive, replace);
}
void directoryCopyFiles(const std::string& source, const std::string& target, bool recursive, bool replace) {
  approved_path t = forWrite(target);
  directoryCopyFiles_approved(forRead(source), t, recursive, replace);
}

// ---------------------------------------------------------------------------
// Working directory

bool cd_approved(const approved_path& dir) {
  if (!Sandbox::confined(dir)) return SB::QPath_cd(readable(dir));
  Fd fd(Sandbox::open_granted(Permissions::readOnly, dir, O_PATH | O_DIRECTORY));
  return fd.ok() && ::fchdir(fd.fd) == 0;
}
bool cd(const std::string& dir) { return cd_approved(forRead(dir)); }

approved_path cwd() {
  try {
    return forRead(SB::QPath_cwd());
  } catch (const Error::ErrorMessage&) {
    throw Error::ErrorMessage(
        ErrorZo::MSG_15158,
        List<std::string>{Sandbox::string_of_permissions(Permissions::readOnly), "<current working directory>"});
  }
}

// ---------------------------------------------------------------------------
// Path forms

std::string normalize(const std::string& path) {
  std::vector<std::string> stack;
  std::size_t i = 0;
  for (;;) {
    std::size_t j = path.find('/', i);
    std::string seg = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (seg == "..") {
      if (stack.empty())
        throw KernelFailure("MPath.normalize: Attempt to normalize file path that goes outside itself: " + path);
      stack.pop_back();
    } else if (seg != ".") {
      stack.push_back(seg);
    }
    if (j == std::string::npos) break;
    i = j + 1;
  }
  std::string r;
  for (std::size_t k = 0; k < stack.size(); ++k) {
    if (k) r += '/';
    r += stack[k];
  }
  if (!is_relative(path) && is_relative(r))
    throw KernelFailure("MPath.normalize: Non-relative path became relative: " + path);
  return r;
}

std::string absolute(const std::string& path) {
  if (is_relative(path)) return normalize(SB::QPath_append(textOf(cwd()), path));
  return normalize(path);
}

approved_path absolute_wrt_main_file(const std::string& path) {
  std::string p = is_relative(path) ? SB::QPath_append(textOf(getMainFileDirectory()), path) : path;
  return forRead(normalize(p));
}

std::pair<std::string, std::string> getDirectoryAndFile(const std::string& path) {
  std::string a = absolute(path);
  return {dirname(a), basename(a)};
}

List<std::string> pathSegmentsOfAbsolutePath(const std::string& path) {
  std::string n = normalize(path);
  List<std::string>::Builder b;
  std::size_t i = 0;
  for (;;) {
    std::size_t j = n.find('/', i);
    b.push_back(n.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return b.finish();
}

void setMainDirectory(const std::string& path) {
  State& s = state();
  if (s.mainDirectory)
    internalError("MPath.setMainDirectory", "Main directory already set to: " + textOf(*s.mainDirectory));
  s.mainDirectory = forRead(absolute(path));
}

approved_path getMainFileDirectory() {
  if (state().mainDirectory) return *state().mainDirectory;
  return cwd();
}

void setNamedPath(const std::string& name, const approved_path& path) {
  state().namedPaths.insert_or_assign(name, path);
}

std::optional<approved_path> getNamedPath_opt(const std::string& name) {
  auto it = state().namedPaths.find(name);
  if (it == state().namedPaths.end()) return std::nullopt;
  return it->second;
}

approved_path getNamedPath(const std::string& name) {
  std::optional<approved_path> p = getNamedPath_opt(name);
  if (!p) internalError("MPath.getNamedPath", "No entry for: " + name);
  return *p;
}

std::string getTempDirectory() {
  if (std::optional<std::string> t = Sandbox::getTempDirectoryPathOpt()) return *t;
  if (Sandbox::sandboxMode())
    throw KernelFailure("MPath.getTempDirectory: Hubrix failed to dictate temporary directory.");
  try {
    std::string v = System::getenv("ZO_TEMP_DIRECTORY_PATH");
    if (!v.empty()) return v;
  } catch (const NotFound&) {}
  return SB::QSystem_tempPath();
}

std::string gen_random_string(int count) {
  std::string r;
  for (int i = 0; i < count; ++i) {
    int64_t n = System::randomInt(62);
    if (n < 26)
      r += static_cast<char>('a' + n);
    else if (n < 52)
      r += static_cast<char>('A' + (n - 26));
    else
      r += static_cast<char>('0' + (n - 52));
  }
  return r;
}

std::string mkRandomName(const std::string& base) {
  int64_t pid = System::getpid();
  System::randomState saved = System::randomSave();
  System::randomSeedFromSystem();
  std::string chars = gen_random_string(9);
  System::randomRestore(saved);
  // 64-bit milliseconds: the epoch time in milliseconds does not fit 32 bits.
  int64_t ms = static_cast<int64_t>(std::trunc(System::gettimeofday() * 1000.0));
  return base + "_" + std::to_string(pid) + "_" + chars + "_" + std::to_string(ms);
}

bool looksLikeRandomName(const std::string& text) {
  // ".*_[0-9]+_.*_[0-9]+$" anchored at the start; "." excludes a line feed and
  // "$" also matches before one.
  std::string line = text.substr(0, text.find('\n'));
  // The last "_" must be followed by digits only, up to the end of the line.
  std::size_t last = line.rfind('_');
  if (last == std::string::npos || last + 1 >= line.size()) return false;
  for (std::size_t i = last + 1; i < line.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  // Before it: ".*_[0-9]+_.*" — some "_" followed by digits and another "_".
  std::string head = line.substr(0, last);
  for (std::size_t u = head.find('_'); u != std::string::npos; u = head.find('_', u + 1)) {
    std::size_t k = u + 1;
    while (k < head.size() && std::isdigit(static_cast<unsigned char>(head[k]))) ++k;
    if (k > u + 1 && k < head.size() && head[k] == '_') return true;
  }
  return false;
}

std::string mkRandomDirectory(const std::string& base) {
  std::string dir = SB::QPath_append(textOf(cwd()), mkRandomName(base));
  if (!directoryNew(dir))
    internalFailureAt("Compiler/shared/MPath", "mkRandomDirectory", 0,
                      "MPath.mkRandomDirectory: failed to create directory");
  return dir;
}

std::string getKnownFolderPath(knownFolder folder) {
  if (Sandbox::sandboxMode())
    throw Error::ErrorMessage(ErrorZo::MSG_15157,
                              List<std::string>{"Attempt to use forbidden function: MPath.getKnownFolderPath"});
  return SB::getKnownFolderPath(static_cast<int>(folder));
}

std::string getQorUserSettingsPath(const std::optional<std::string>& subfolder) {
  return ServiceBindings::getQorUserSettingsPath_ext(Sandbox::sandboxMode() ? 1 : 0, subfolder);
}

std::string nativePath(const std::string& path) { return SB::nativePath_ext(path); }
std::string fromNativeSeparators(const std::string& path) { return SB::fromNativeSeparators_ext(path); }

void reset() { state() = State(); }

void registerCallbacks() { KernelCallbacks::registerCallback("MPath.absolute", KernelCallbacks::Absolute(&absolute)); }

}  // namespace MPath
