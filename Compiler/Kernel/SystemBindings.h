#pragma once
// Bindings of the kernel to files, directories, the environment and child
// processes, mapped onto Qt Core. No binding consults the path sandbox: the
// kernel's file, path and process modules approve every path before calling.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Util/List.h"
#include "Util/Union.h"

class QFile;
class QProcess;

namespace SystemBindings {

// A file handle owns one QFile; the file is closed and released with the last reference.
using fileHandle = std::shared_ptr<QFile>;
// A process handle owns one QProcess whose error output is merged into its output.
using processHandle = std::shared_ptr<QProcess>;

struct NoSpace;
struct OpenFailed;
struct Opened;
struct OpenResult : Union<OpenResult, NoSpace, OpenFailed, Opened> {
  using Union::Union;
};
struct NoSpace {
  QOR_FIELDS(NoSpace)
};
struct OpenFailed {
  QOR_FIELDS(OpenFailed)
};
struct Opened {
  fileHandle handle;
  QOR_FIELDS(Opened, handle)
};

enum class PathKind { File, Directory, None };

struct TimedOut;
struct FailedToStart;
struct StartTimedOut;
struct Exited;
struct Crashed;
struct ExecuteResult : Union<ExecuteResult, TimedOut, FailedToStart, StartTimedOut, Exited, Crashed> {
  using Union::Union;
};
struct TimedOut {
  QOR_FIELDS(TimedOut)
};
struct FailedToStart {
  QOR_FIELDS(FailedToStart)
};
struct StartTimedOut {
  QOR_FIELDS(StartTimedOut)
};
struct Exited {
  int64_t code;
  QOR_FIELDS(Exited, code)
};
struct Crashed {
  int64_t code;
  QOR_FIELDS(Crashed, code)
};

// Free space below which a file is not opened for writing.
inline constexpr int64_t minimumFreeBytes = 20971520;

// Files. Modes: 0 read, 1 write (truncates), 2 read and write, 3 append; others read.
// Modes: 0 read, 1 write (truncating), 2 read and write, 3 append. With a
// descriptor `fd` (opened to match the mode) the handle takes it over,
// closing it on failure, instead of opening the path; the path still names
// the file.
OpenResult QFile_openFile(const std::string& path, int mode, int fd = -1);
// The open decision for a volume with the given free space (valid and ready).
bool hasTooLittleSpace(int64_t bytesAvailable);
void QFile_close(const fileHandle& f);
std::string QFile_readAll(const fileHandle& f);
std::string QFile_readMax(const fileHandle& f, int64_t count);
std::string QFile_readLine(const fileHandle& f);
List<std::string> QFile_readAllLines(const fileHandle& f);
int QFile_readChar(const fileHandle& f);
bool QFile_atEnd(const fileHandle& f);
bool QFile_writeString(const fileHandle& f, const std::string& bytes);
bool QFile_writeChar(const fileHandle& f, int byte);
void QFile_flush(const fileHandle& f);
// Removes one trailing line feed and then one trailing carriage return.
void chopNewLine(std::string& line);

// Paths.
std::string QPath_append(const std::string& directory, const std::string& name);
PathKind QPath_pathKind(const std::string& path);
bool QPath_fileExists(const std::string& path);
int64_t QPath_fileSize(const std::string& path);
bool QPath_fileRemove(const std::string& path);
bool QPath_fileRename(const std::string& source, const std::string& target);
bool QPath_fileCopy(const std::string& source, const std::string& target);
bool QPath_fileIsWritable(const std::string& path);
bool QPath_fileEqualFileInfo(const std::string& a, const std::string& b);
bool QPath_directoryExists(const std::string& path);
bool QPath_directoryNew(const std::string& path);
bool QPath_directoryRemove(const std::string& path);
List<std::pair<std::string, PathKind>> QPath_directoryEntries(const std::string& directory,
                                                              const List<std::string>& patterns);
bool QPath_cd(const std::string& directory);
std::string QPath_cwd();
std::string QSystem_tempPath();

// Processes.
processHandle QProcess_create();
ExecuteResult QProcess_execute(const processHandle& p, int64_t timeoutMs, const std::string& program,
                               const List<std::string>& arguments);
void QProcess_start(const processHandle& p, const std::string& program, const List<std::string>& arguments);
bool QProcess_waitForStarted(const processHandle& p, int64_t timeoutMs);
void QProcess_kill(const processHandle& p);
void QProcess_setProcessEnvironment(const processHandle& p, const List<std::pair<std::string, std::string>>& variables);
void QProcess_setWorkingDirectory(const processHandle& p, const std::string& directory);
// With a descriptor (opened for writing, taken over) the output goes to the
// file it refers to, which the program's start reaches through the
// descriptor, not by the path; the descriptor stays open with the process.
// A negative one stands for a file that could not be opened: the program
// then fails to start, as when its output file cannot be opened.
void QProcess_setStandardOutputFile(const processHandle& p, const std::string& path,
                                    std::optional<int> fd = std::nullopt);
std::string QProcess_getStandardOutput(const processHandle& p);

// Environment and platform paths.
std::string pathDelimiter_ext();
std::string nativePath_ext(const std::string& path);
std::string fromNativeSeparators_ext(const std::string& path);
// 0 documents, 1 local application data, 2 roaming application data, 3 program data.
std::string getKnownFolderPath(int folder);
// Sets the variable for the kernel and the programs it starts unless it
// already has a non-empty value; a failed set queues warning 15062 and gives false.
bool SystemZo_provideEnvironmentVariable(const std::string& name, const std::string& value);

}  // namespace SystemBindings
