#pragma once
// MSystem: scoped file use, whole-file reads and writes, the truncated read,
// value dumps, numbering counters, the time text, line-ending detection, and
// running external commands (system calls with an output file, grep).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "Front/AbsynInfo.h"
#include "Util/File.h"
#include "Util/List.h"
#include "Util/QProcess.h"
#include "shared/Sandbox.h"

namespace MSystem {

using Sandbox::approved_path;

namespace Detail {
// Hands h to f and closes it on every way out.
template <class H, class F, class Close>
auto useThenClose(H h, F&& f, Close close) {
  try {
    auto r = f(h);
    close(h);
    return r;
  } catch (...) {
    close(h);
    throw;
  }
}
}  // namespace Detail

// Each scope opens the file, hands it to f and closes it on every way out.
template <class F>
auto with_file_in_approved(const approved_path& path, F&& f) {
  return Detail::useThenClose(File::utf8_open_in_approved(path), std::forward<F>(f), File::close_in);
}
template <class F>
auto with_file_in(const std::string& path, F&& f) {
  return with_file_in_approved(Sandbox::approve(Sandbox::Permissions::readOnly, path), std::forward<F>(f));
}
template <class F>
auto with_file_out_approved(const approved_path& path, F&& f, bool append = false) {
  return Detail::useThenClose(File::utf8_open_out_approved(path, append), std::forward<F>(f), File::close_out);
}
template <class F>
auto with_file_out(const std::string& path, F&& f, bool append = false) {
  return with_file_out_approved(Sandbox::approve(Sandbox::Permissions::writeOnly, path), std::forward<F>(f), append);
}
template <class F>
auto with_file_in_out_approved(const approved_path& path, F&& f) {
  return Detail::useThenClose(File::utf8_open_in_out_approved(path), std::forward<F>(f), File::close_in_out);
}
template <class F>
auto with_file_in_out(const std::string& path, F&& f) {
  return with_file_in_out_approved(Sandbox::approve(Sandbox::Permissions::read_write, path), std::forward<F>(f));
}
template <class F>
auto with_pervasives_file_in_approved(const approved_path& path, F&& f) {
  return Detail::useThenClose(File::pervasives_open_in_approved(path), std::forward<F>(f),
                              [](File::channel c) { std::fclose(c); });
}
template <class F>
auto with_pervasives_file_in(const std::string& path, F&& f) {
  return with_pervasives_file_in_approved(Sandbox::approve(Sandbox::Permissions::readOnly, path), std::forward<F>(f));
}
[[noreturn]] void channelCloseFailure();
template <class F>
auto with_pervasives_file_out_approved(const approved_path& path, F&& f, bool append = false) {
  File::channel c = File::pervasives_open_out_approved(path, append);
  try {
    auto r = f(c);
    File::channel closing = c;
    c = nullptr;
    if (std::fclose(closing) != 0) channelCloseFailure();
    return r;
  } catch (...) {
    if (c) std::fclose(c);
    throw;
  }
}
template <class F>
auto with_pervasives_file_out(const std::string& path, F&& f, bool append = false) {
  return with_pervasives_file_out_approved(Sandbox::approve(Sandbox::Permissions::writeOnly, path), std::forward<F>(f),
                                           append);
}

void writeFile_approved(const approved_path& path, const std::string& text);
void writeFile(const std::string& path, const std::string& text);
void appendFile_approved(const approved_path& path, const std::string& text);
void appendFile(const std::string& path, const std::string& text);
std::string readFile_approved(const approved_path& path);
std::string readFile(const std::string& path);
List<std::string> readAllLines_approved(const approved_path& path);
List<std::string> readAllLines(const std::string& path);
// At most 10001 lines, then a note when the file has more than 10000.
std::string readFileTruncated_approved(const approved_path& path);

// Value dumps: a versioned, checked container around the value's encoded
// bytes (the caller encodes the value); never a raw memory image.
bool valueToFile(const approved_path& path, const std::string& kind, const std::string& encodedValue);
// The encoded value of a dump of that kind, or none when the file is not one.
std::optional<std::string> valueFromFile(const approved_path& path, const std::string& kind);

int64_t tmpTickIndex(int64_t slot);
void tmpTickResetIndex(int64_t slot, int64_t value);
std::string getCurrentTimeStr();
Absyn::lineEnding lineEndingsInString(const std::string& text);
Absyn::lineEnding defaultLineEnding();

// External commands.
QProcessZo::executeResult systemCallWithArgsOutputFile(
    const std::optional<List<std::pair<std::string, std::string>>>& env, std::optional<int64_t> timeoutSeconds,
    const std::optional<approved_path>& workingDirectory, const approved_path& program, const List<std::string>& args,
    const approved_path& outputFile);
void debugDumpSystemCall(const approved_path& program, const List<std::string>& args,
                         const std::optional<List<std::pair<std::string, std::string>>>& env, int64_t timeoutMs);
// Runs the program with its output copied line by line to the file and the
// test-run log; the exit code, or -1 when the program did not exit normally.
int64_t exec(const std::string& program, const List<std::string>& args, const std::string& outputFile, bool verbose);
std::string echoProtect(const std::string& text);
List<std::pair<int64_t, std::string>> egrep(const std::string& pattern, const std::string& file);

}  // namespace MSystem
