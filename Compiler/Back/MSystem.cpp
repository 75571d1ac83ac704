#include "Back/MSystem.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <vector>

#include "Back/SettingsZo.h"
#include "RunTestScript/Log.h"
#include "Kernel/ServiceBindings.h"
#include "Util/Array.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/System.h"

namespace MSystem {

using Sandbox::Permissions;

void channelCloseFailure() { fail("closing the output channel failed"); }

void writeFile_approved(const approved_path& path, const std::string& text) {
  with_file_out_approved(path, [&](const File::handle& h) {
    File::writeString(h, text);
    return 0;
  });
}
void writeFile(const std::string& path, const std::string& text) {
  writeFile_approved(Sandbox::approve(Permissions::writeOnly, path), text);
}
void appendFile_approved(const approved_path& path, const std::string& text) {
  with_file_out_approved(
      path,
      [&](const File::handle& h) {
        File::writeString(h, text);
        return 0;
      },
      true);
}
void appendFile(const std::string& path, const std::string& text) {
  appendFile_approved(Sandbox::approve(Permissions::writeOnly, path), text);
}
std::string readFile_approved(const approved_path& path) {
  return with_file_in_approved(path, [](const File::handle& h) { return File::readAll(h); });
}
std::string readFile(const std::string& path) {
  return readFile_approved(Sandbox::approve(Permissions::readOnly, path));
}
List<std::string> readAllLines_approved(const approved_path& path) {
  return with_file_in_approved(path, [](const File::handle& h) { return File::readAllLines(h); });
}
List<std::string> readAllLines(const std::string& path) {
  return readAllLines_approved(Sandbox::approve(Permissions::readOnly, path));
}

std::string readFileTruncated_approved(const approved_path& path) {
  constexpr int limit = 10000;
  return with_file_in_approved(path, [](const File::handle& h) {
    std::string buffer;
    buffer.reserve(1000);
    int count = 0;
    bool truncated = false;
    for (;;) {
      if (count > limit) {
        truncated = true;
        break;
      }
      std::optional<std::string> line = File::input_line_opt(h);
      if (!line) break;
      buffer += *line;
      buffer += '\n';
      ++count;
    }
    if (truncated)
      buffer += "The output has more than " + std::to_string(limit) + " lines, remaining lines are ignored.\n";
    return buffer;
  });
}

// ---------------------------------------------------------------------------
// Value dumps: "QORVALUE 1 <kind> <length> <crc32>\n" followed by the bytes.

namespace {
const char* const kDumpMagic = "QORVALUE";
constexpr int kDumpVersion = 1;

// The SHA-256 of every byte of the payload, zero bytes included.
std::string crcOf(const std::string& bytes) { return ServiceBindings::stringChecksum(bytes); }
}  // namespace

bool valueToFile(const approved_path& path, const std::string& kind, const std::string& encodedValue) {
  try {
    if (kind.empty() || kind.find_first_of(" \n") != std::string::npos) return false;
    std::string header = std::string(kDumpMagic) + " " + std::to_string(kDumpVersion) + " " + kind + " " +
                         std::to_string(encodedValue.size()) + " " + crcOf(encodedValue) + "\n";
    writeFile_approved(path, header + encodedValue);
    return true;
  } catch (...) {
    return false;
  }
}

std::optional<std::string> valueFromFile(const approved_path& path, const std::string& kind) {
  std::string all;
  try {
    all = readFile_approved(path);
  } catch (const KernelFailure&) {
    return std::nullopt;
  }
  std::size_t nl = all.find('\n');
  if (nl == std::string::npos) return std::nullopt;
  std::vector<std::string> fields;
  std::size_t start = 0;
  std::string header = all.substr(0, nl);
  while (start <= header.size()) {
    std::size_t sp = header.find(' ', start);
    if (sp == std::string::npos) sp = header.size();
    fields.push_back(header.substr(start, sp - start));
    start = sp + 1;
  }
  if (fields.size() != 5 || fields[0] != kDumpMagic || fields[1] != std::to_string(kDumpVersion) || fields[2] != kind)
    return std::nullopt;
  std::optional<int64_t> length = Numbers::parseInt(fields[3]);
  std::string payload = all.substr(nl + 1);
  if (!length || *length != static_cast<int64_t>(payload.size()) || crcOf(payload) != fields[4]) return std::nullopt;
  return payload;
}

// ---------------------------------------------------------------------------
// Counters, time, line endings

namespace {
Array<int64_t>& ticks() {
  static Array<int64_t> t = Array<int64_t>::filled(64, 0);
  return t;
}
}  // namespace

int64_t tmpTickIndex(int64_t slot) {
  if (slot < 0) ticks().at(static_cast<std::size_t>(-1));  // out of bounds
  int64_t v = ticks().at(static_cast<std::size_t>(slot)) + 1;
  ticks().set(static_cast<std::size_t>(slot), v);
  return v;
}

void tmpTickResetIndex(int64_t slot, int64_t value) {
  if (slot < 0) ticks().at(static_cast<std::size_t>(-1));
  ticks().set(static_cast<std::size_t>(slot), value);
}

std::string getCurrentTimeStr() {
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  if (t.tm_mon > 11) fail("MSystem.getCurrentTimeStr: Bad month number: " + std::to_string(t.tm_mon));
  if (t.tm_wday > 6) fail("MSystem.getCurrentTimeStr: Bad weekday number: " + std::to_string(t.tm_wday));
  return Numbers::sprintfC("%s %s %d %.2d:%.2d:%.2d %d", days[t.tm_wday], months[t.tm_mon], t.tm_mday, t.tm_hour,
                           t.tm_min, t.tm_sec, t.tm_year + 1900);
}

Absyn::lineEnding defaultLineEnding() {
  return System::qor_platform() == System::platform::Win ? Absyn::lineEnding::Windows : Absyn::lineEnding::Unix;
}

Absyn::lineEnding lineEndingsInString(const std::string& text) {
  bool crlf = text.find("\r\n") != std::string::npos;
  bool lf = false;
  for (std::size_t i = 1; i < text.size() && !lf; ++i)
    if (text[i] == '\n' && text[i - 1] != '\r') lf = true;
  if (crlf && !lf) return Absyn::lineEnding::Windows;
  if (lf && !crlf) return Absyn::lineEnding::Unix;
  return defaultLineEnding();
}

// ---------------------------------------------------------------------------
// External commands

void debugDumpSystemCall(const approved_path& program, const List<std::string>& args,
                         const std::optional<List<std::pair<std::string, std::string>>>& env, int64_t timeoutMs) {
  std::string joined;
  for (const std::string& a : args) joined += " " + a;
  std::string out = "systemCallWithArgsOutputFile:\n\t" + Sandbox::strip_approval(program) + joined + "\n";
  out += "\tTimeout: " + Numbers::sprintfC("%g", static_cast<double>(timeoutMs) / 1000.0) + " s\n";
  if (env)
    for (const auto& [name, value] : *env) out += "\t${" + name + "}: " + value + "\n";
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

QProcessZo::executeResult systemCallWithArgsOutputFile(
    const std::optional<List<std::pair<std::string, std::string>>>& env, std::optional<int64_t> timeoutSeconds,
    const std::optional<approved_path>& workingDirectory, const approved_path& program, const List<std::string>& args,
    const approved_path& outputFile) {
  int64_t ms = timeoutSeconds ? *timeoutSeconds * 1000 : -1;
  if (SettingsZo::getBoolValue("debugModel")) debugDumpSystemCall(program, args, env, ms);
  QProcessZo::handle h = QProcessZo::create();
  if (env) QProcessZo::extendProcessEnvironment(h, *env);
  if (workingDirectory) QProcessZo::setWorkingDirectory_approved(h, *workingDirectory);
  QProcessZo::setStandardOutputFile_approved(h, outputFile);
  std::optional<int64_t> timeout;
  if (ms >= 0) timeout = ms;
  return QProcessZo::execute_approved(h, program, args, timeout);
}

int64_t exec(const std::string& program, const List<std::string>& args, const std::string& outputFile, bool verbose) {
  if (verbose) {
    std::string line = "exec: " + echoProtect(program);
    for (const std::string& a : args) line += " " + echoProtect(a);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) fail("MSystem.exec: cannot create a pipe");
  File::channel out = nullptr;
  int64_t pid = 0;
  try {
    out = File::pervasives_open_out(outputFile);
    std::vector<std::string> argv{program};
    for (const std::string& a : args) argv.push_back(a);
    pid = System::create_process(program, argv, 0, fds[1], fds[1]);
  } catch (...) {
    if (out) std::fclose(out);
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  std::FILE* in = nullptr;
  try {
    in = System::in_channel_of_descr(fds[0]);
  } catch (...) {
    close(fds[0]);
    std::fclose(out);
    int status = 0;
    waitpid(static_cast<pid_t>(pid), &status, 0);
    throw;
  }
  try {
    std::string line;
    int c;
    auto copy = [&]() {
      Log::print(line + "\n");
      std::fputs((line + "\n").c_str(), out);
      line.clear();
    };
    while ((c = std::fgetc(in)) != EOF) {
      if (c == '\n')
        copy();
      else
        line += static_cast<char>(c);
    }
    if (!line.empty()) copy();
  } catch (...) {
    // Reading and copying end quietly; the exit status decides the result.
  }
  if (in) std::fclose(in);
  std::fclose(out);
  int status = 0;
  waitpid(static_cast<pid_t>(pid), &status, 0);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

std::string echoProtect(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (c == ' ') r += '\\';
    r += c;
  }
  return r;
}

List<std::pair<int64_t, std::string>> egrep(const std::string& pattern, const std::string& file) {
  // An argument vector with "-e" before the pattern and "--" before the file,
  // so neither is read as an option.
  std::vector<std::string> argv{"grep", "-n", "-E", "-e", pattern, "--", file};
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) fail("MSystem.egrep: cannot create a pipe");
  approved_path grep = Sandbox::approve(Permissions::executeOnly, "grep");
  int64_t pid = 0;
  try {
    pid = System::create_process_approved(grep, argv, 0, fds[1], fds[1]);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  std::FILE* in = fdopen(fds[0], "r");
  std::vector<std::string> lines;
  std::string line;
  int c;
  while ((c = std::fgetc(in)) != EOF) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  std::fclose(in);
  int status = 0;
  waitpid(static_cast<pid_t>(pid), &status, 0);

  List<std::pair<int64_t, std::string>>::Builder results;
  bool any = false;
  for (const std::string& l : lines) {
    std::size_t d = 0;
    while (d < l.size() && l[d] >= '0' && l[d] <= '9') ++d;
    if (d == 0 || d >= l.size() || l[d] != ':') fail("Unable to parse grep result line: " + l);
    std::optional<int64_t> n = Numbers::parseInt(l.substr(0, d));
    if (!n) fail("Malformed line number in grep result line: " + l);
    results.push_back({*n, l.substr(d + 1)});
    any = true;
  }
  if (!WIFEXITED(status)) fail("grep didn't return with an exit code.");
  int code = WEXITSTATUS(status);
  if (code == 0 && !any) fail("Inconsistent exit code from grep with non-empty result.");
  if (code == 1 && any) fail("Inconsistent exit code from grep with empty result.");
  if (code != 0 && code != 1) fail("grep returned with error exit code: " + std::to_string(code));
  return results.finish();
}

}  // namespace MSystem
