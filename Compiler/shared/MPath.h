#pragma once
// MPath: paths, files and directories, the working directory, path forms and
// special locations. Every operation that touches the file system passes the
// sandbox: the _approved form checks the grant of an approved path, the plain
// form approves its text first. Paths approved in sandbox mode are removed,
// renamed, copied, made, listed and entered from their approved location
// without following a symbolic link; removing or copying a directory with its
// contents never follows a link below it, in any mode.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Util/List.h"
#include "shared/Sandbox.h"

namespace MPath {

using Sandbox::approved_path;

enum class pathType { RegularFile, Directory, Missing };
using entry = std::pair<std::string, pathType>;

// Path texts (POSIX rules).
std::string append(const std::string& a, const std::string& b);
std::string concat(const List<std::string>& parts);
std::string dirname(const std::string& path);
std::string basename(const std::string& path);
bool is_relative(const std::string& path);
bool hasExtension(const std::string& extension, const std::string& path);
bool hasExtension_approved(const std::string& extension, const approved_path& path);
std::string append_extension(const std::string& extension, const std::string& path);
std::string chop_extension(const std::string& path);
std::string getExtension(const std::string& path);

// Files.
pathType pathKind(const std::string& path);
pathType pathKind_approved(const approved_path& path);
bool fileExists(const std::string& path);
bool fileExists_approved(const approved_path& path);
int64_t fileSize(const std::string& path);
int64_t fileSize_approved(const approved_path& path);
bool fileIsWritable(const std::string& path);
bool fileIsWritable_approved(const approved_path& path);
bool fileIsReadOnly(const std::string& path);
bool fileIsReadOnly_approved(const approved_path& path);
bool fileRemove(const std::string& path);
bool fileRemove_approved(const approved_path& path);
bool fileRename(const std::string& from, const std::string& to);
bool fileRename_approved(const approved_path& from, const approved_path& to);
bool fileCopy(const std::string& from, const std::string& to, bool replace);
bool fileCopy_approved(const approved_path& from, const approved_path& to, bool replace);
bool fileEqualFileInfo(const std::string& a, const std::string& b);
bool fileEqualFileInfo_approved(const approved_path& a, const approved_path& b);
bool filesEqual(const std::string& a, const std::string& b);
bool filesEqual_approved(const approved_path& a, const approved_path& b);
bool fileOrDirRemove(const std::string& path);
bool fileOrDirRemove_approved(const approved_path& path);

// Directories.
bool directoryExists(const std::string& path);
bool directoryExists_approved(const approved_path& path);
bool directoryNew(const std::string& path);
bool directoryNew_approved(const approved_path& path);
List<entry> directoryEntries(const List<std::string>& filters, const std::string& dir);
List<entry> directoryEntries_approved(const List<std::string>& filters, const approved_path& dir);
bool directoryIsEmpty(const std::string& dir);
bool directoryIsEmpty_approved(const approved_path& dir);
List<std::string> directorySubdirectories(const List<std::string>& filters, const std::string& dir);
List<std::string> directorySubdirectories_approved(const List<std::string>& filters, const approved_path& dir);
List<std::string> directoryFiles(bool recursive, const List<std::string>& filters, const std::string& dir);
List<std::string> directoryFiles_approved(bool recursive, const List<std::string>& filters, const approved_path& dir);
bool directoryRemove(const std::string& dir, bool recursive = true);
bool directoryRemove_approved(const approved_path& dir, bool recursive = true);
void directoryCopyFiles(const std::string& source, const std::string& target, bool recursive = true,
                        bool replace = true);
void directoryCopyFiles_approved(const approved_path& source, const approved_path& target, bool recursive = true,
                                 bool replace = true);

// Working directory.
bool cd(const std::string& dir);
bool cd_approved(const approved_path& dir);
approved_path cwd();

// Path forms and special locations.
std::string normalize(const std::string& path);
std::string absolute(const std::string& path);
approved_path absolute_wrt_main_file(const std::string& path);
std::pair<std::string, std::string> getDirectoryAndFile(const std::string& path);
List<std::string> pathSegmentsOfAbsolutePath(const std::string& path);
void setMainDirectory(const std::string& path);
approved_path getMainFileDirectory();
void setNamedPath(const std::string& name, const approved_path& path);
std::optional<approved_path> getNamedPath_opt(const std::string& name);
approved_path getNamedPath(const std::string& name);
std::string getTempDirectory();
std::string gen_random_string(int count);
std::string mkRandomName(const std::string& base);
bool looksLikeRandomName(const std::string& text);
std::string mkRandomDirectory(const std::string& base);

enum class knownFolder { Documents, LocalAppData, RoamingAppData, ProgramData };
std::string getKnownFolderPath(knownFolder folder);
std::string getQorUserSettingsPath(const std::optional<std::string>& subfolder = std::nullopt);
std::string nativePath(const std::string& path);
std::string fromNativeSeparators(const std::string& path);

// Back to the start state (tests): no main directory, no named paths.
void reset();
// Registers MPath.absolute for the kernel's start-up code.
void registerCallbacks();

}  // namespace MPath
