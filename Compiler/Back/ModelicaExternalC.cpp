#include "Back/ModelicaExternalC.h"

#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Back/Error.h"
#include "Util/Failure.h"
#include "shared/Sandbox.h"
#include "runtime/ModelicaExternalFunctions.h"
#include "runtime/ModelicaUtilities_kernel.h"

namespace {

int i32(int64_t v) { return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v); }

// Runs one external call under the binding protocol: the strings it allocated
// are released on every path; its errors become kernel failures.
template <class F>
auto guarded(F&& call) -> decltype(call()) {
  try {
    auto result = call();
    releaseModelicaExternalCStrings();
    return result;
  } catch (const ExternalFunctionTrap& trap) {
    releaseModelicaExternalCStrings();
    switch (trap.code) {
      case 2: fail("External function raised exit code " + std::to_string(terminate_simulation_status) + ".");
      case 3: {
        char buf[4096];
        std::strncpy(buf, external_function_msg ? external_function_msg : "", sizeof buf - 1);
        buf[sizeof buf - 1] = '\0';
        fail(buf);
      }
      case 4: fail("External function triggered FMI discard.");
      default: fail("Unexpected longjmp value.");
    }
  } catch (const KernelFailure&) {
    releaseModelicaExternalCStrings();
    throw;
  } catch (...) {
    releaseModelicaExternalCStrings();
    fail("External function threw an exception.");
  }
}

}  // namespace

std::tuple<std::string, bool> ModelicaExternalC_streams_readline(const std::string& fileName, int64_t lineNumber) {
  return guarded([&] {
    int eof = 0;
    std::string line = ModelicaInternal_readLine(fileName.c_str(), i32(lineNumber), &eof);
    return std::tuple<std::string, bool>(line, eof != 0);
  });
}

int64_t ModelicaExternalC_streams_countLines(const std::string& fileName) {
  return guarded([&] { return int64_t(ModelicaInternal_countLines(fileName.c_str())); });
}

int64_t ModelicaExternalC_file_stat(const std::string& name) {
  return guarded([&] { return int64_t(ModelicaInternal_stat(name.c_str())); });
}

std::string ModelicaExternalC_file_fullPathName(const std::string& name) {
  return guarded([&] { return std::string(ModelicaInternal_fullPathName(name.c_str())); });
}

int64_t ModelicaExternalC_strings_advanced_skipWhiteSpace(const std::string& text, int64_t index) {
  return guarded([&] { return int64_t(ModelicaStrings_skipWhiteSpace(text.c_str(), i32(index))); });
}

std::tuple<int64_t, double> ModelicaExternalC_strings_advanced_scanReal(const std::string& text, int64_t startIndex,
                                                                        bool unsignedNumber) {
  return guarded([&] {
    int next = 0;
    double value = 0.0;
    ModelicaStrings_scanReal(text.c_str(), i32(startIndex), unsignedNumber ? 1 : 0, &next, &value);
    return std::tuple<int64_t, double>(next, value);
  });
}

std::tuple<int64_t, int64_t> ModelicaExternalC_strings_advanced_scanInteger(const std::string& text, int64_t startIndex,
                                                                            bool unsignedNumber) {
  return guarded([&] {
    int next = 0, value = 0;
    ModelicaStrings_scanInteger(text.c_str(), i32(startIndex), unsignedNumber ? 1 : 0, &next, &value);
    return std::tuple<int64_t, int64_t>(next, value);
  });
}

std::tuple<int64_t, std::string> ModelicaExternalC_strings_advanced_scanIdentifier(const std::string& text,
                                                                                   int64_t startIndex) {
  return guarded([&] {
    int next = 0;
    const char* ident = "";
    ModelicaStrings_scanIdentifier(text.c_str(), i32(startIndex), &next, &ident);
    return std::tuple<int64_t, std::string>(next, ident);
  });
}

std::tuple<int64_t, std::string> ModelicaExternalC_strings_advanced_scanString(const std::string& text,
                                                                               int64_t startIndex) {
  return guarded([&] {
    int next = 0;
    const char* s = "";
    ModelicaStrings_scanString(text.c_str(), i32(startIndex), &next, &s);
    return std::tuple<int64_t, std::string>(next, s);
  });
}

int64_t ModelicaExternalC_strings_compare(const std::string& text1, const std::string& text2, bool caseSensitive) {
  return guarded([&] { return int64_t(ModelicaStrings_compare(text1.c_str(), text2.c_str(), caseSensitive ? 1 : 0)); });
}

int64_t ModelicaExternalC_hashString(const std::string& text) {
  return guarded([&] { return int64_t(ModelicaStrings_hashString(text.c_str())); });
}

namespace ModelicaExternalC {

namespace {
Sandbox::approved_path approveRead(const std::string& path) {
  return Sandbox::approve(Sandbox::Permissions::readOnly, path);
}
const std::string& plainRead(const Sandbox::approved_path& path) {
  return Sandbox::strip_granted(Sandbox::Permissions::readOnly, path);
}

// Files of sandboxed paths are opened from their approved location, never
// through a symbolic link put in place after the approval.
int openApproved(const char*, const void* path) {
  return Sandbox::open_granted(Sandbox::Permissions::readOnly, *static_cast<const Sandbox::approved_path*>(path),
                               O_RDONLY);
}
}  // namespace

std::tuple<std::string, bool> streams_readLine(const std::string& fileName, int64_t lineNumber) {
  return streams_readLine_approved(approveRead(fileName), lineNumber);
}
std::tuple<std::string, bool> streams_readLine_approved(const Sandbox::approved_path& fileName, int64_t lineNumber) {
  const std::string& name = plainRead(fileName);
  if (!Sandbox::confined(fileName)) return ModelicaExternalC_streams_readline(name, lineNumber);
  return guarded([&] {
    int eof = 0;
    std::string line = ModelicaInternal_readLineOpened(name.c_str(), i32(lineNumber), &eof, openApproved, &fileName);
    return std::tuple<std::string, bool>(line, eof != 0);
  });
}
int64_t streams_countLines(const std::string& fileName) { return streams_countLines_approved(approveRead(fileName)); }
int64_t streams_countLines_approved(const Sandbox::approved_path& fileName) {
  const std::string& name = plainRead(fileName);
  if (!Sandbox::confined(fileName)) return ModelicaExternalC_streams_countLines(name);
  return guarded([&] { return int64_t(ModelicaInternal_countLinesOpened(name.c_str(), openApproved, &fileName)); });
}
int64_t file_stat(const std::string& name) { return file_stat_approved(approveRead(name)); }
int64_t file_stat_approved(const Sandbox::approved_path& name) {
  const std::string& text = plainRead(name);
  if (!Sandbox::confined(name)) return ModelicaExternalC_file_stat(text);
  // Looked at from the approved location; a symbolic link found there was
  // put in place after the approval and is not followed.
  std::string last;
  const int dir = Sandbox::open_parent_granted(Sandbox::Permissions::readOnly, name, last);
  struct stat st;
  const bool found = dir >= 0 && ::fstatat(dir, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (dir >= 0) ::close(dir);
  if (!found || S_ISLNK(st.st_mode)) return NoFile;
  return S_ISREG(st.st_mode) ? RegularFile : S_ISDIR(st.st_mode) ? Directory : SpecialFile;
}

std::string file_fullPathName(const std::string& name) {
  if (Sandbox::sandboxMode())
    throw Error::ErrorMessage(ErrorZo::MSG_15161,
                              List<std::string>{"Attempt to use forbidden function: ModelicaExternalC.exec"});
  return ModelicaExternalC_file_fullPathName(name);
}

int64_t strings_advanced_skipWhiteSpace(const std::string& text, int64_t index) {
  return ModelicaExternalC_strings_advanced_skipWhiteSpace(text, index);
}
std::tuple<int64_t, double> strings_advanced_scanReal(const std::string& text, int64_t startIndex,
                                                      bool unsignedNumber) {
  return ModelicaExternalC_strings_advanced_scanReal(text, startIndex, unsignedNumber);
}
std::tuple<int64_t, int64_t> strings_advanced_scanInteger(const std::string& text, int64_t startIndex,
                                                          bool unsignedNumber) {
  return ModelicaExternalC_strings_advanced_scanInteger(text, startIndex, unsignedNumber);
}
std::tuple<int64_t, std::string> strings_advanced_scanIdentifier(const std::string& text, int64_t startIndex) {
  return ModelicaExternalC_strings_advanced_scanIdentifier(text, startIndex);
}
std::tuple<int64_t, std::string> strings_advanced_scanString(const std::string& text, int64_t startIndex) {
  return ModelicaExternalC_strings_advanced_scanString(text, startIndex);
}
int64_t strings_compare(const std::string& text1, const std::string& text2, bool caseSensitive) {
  return ModelicaExternalC_strings_compare(text1, text2, caseSensitive);
}
int64_t hashString(const std::string& text) { return ModelicaExternalC_hashString(text); }

}  // namespace ModelicaExternalC
