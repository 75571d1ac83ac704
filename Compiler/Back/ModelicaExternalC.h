#pragma once
// The kernel's bindings of the Modelica external C functions that constant
// evaluation calls at translation time. Each stub converts the arguments,
// calls the external function, copies its results into kernel values and
// releases the strings the function allocated; an error raised inside the
// function becomes a kernel failure carrying its message.

#include <cstdint>
#include <string>
#include <tuple>

// The stubs (no sandbox check: callers pass approved, plain paths).
std::tuple<std::string, bool> ModelicaExternalC_streams_readline(const std::string& fileName, int64_t lineNumber);
int64_t ModelicaExternalC_streams_countLines(const std::string& fileName);
int64_t ModelicaExternalC_file_stat(const std::string& name);
std::string ModelicaExternalC_file_fullPathName(const std::string& name);
int64_t ModelicaExternalC_strings_advanced_skipWhiteSpace(const std::string& text, int64_t index);
std::tuple<int64_t, double> ModelicaExternalC_strings_advanced_scanReal(const std::string& text, int64_t startIndex,
                                                                        bool unsignedNumber);
std::tuple<int64_t, int64_t> ModelicaExternalC_strings_advanced_scanInteger(const std::string& text, int64_t startIndex,
                                                                            bool unsignedNumber);
std::tuple<int64_t, std::string> ModelicaExternalC_strings_advanced_scanIdentifier(const std::string& text,
                                                                                   int64_t startIndex);
std::tuple<int64_t, std::string> ModelicaExternalC_strings_advanced_scanString(const std::string& text,
                                                                               int64_t startIndex);
int64_t ModelicaExternalC_strings_compare(const std::string& text1, const std::string& text2, bool caseSensitive);
int64_t ModelicaExternalC_hashString(const std::string& text);

namespace Sandbox {
class approved_path;
}

// The operations constant evaluation calls. File operations first have the
// path approved by the path sandbox for reading (relative paths are refused in
// sandbox mode); the _approved forms take a path approved already. In sandbox
// mode files are opened and looked at from their approved location, never
// through a symbolic link put in place after the approval.
namespace ModelicaExternalC {
std::tuple<std::string, bool> streams_readLine(const std::string& fileName, int64_t lineNumber);
std::tuple<std::string, bool> streams_readLine_approved(const Sandbox::approved_path& fileName, int64_t lineNumber);
int64_t streams_countLines(const std::string& fileName);
int64_t streams_countLines_approved(const Sandbox::approved_path& fileName);
int64_t file_stat(const std::string& name);
int64_t file_stat_approved(const Sandbox::approved_path& name);
// Refused in sandbox mode (message 15161).
std::string file_fullPathName(const std::string& name);
int64_t strings_advanced_skipWhiteSpace(const std::string& text, int64_t index);
std::tuple<int64_t, double> strings_advanced_scanReal(const std::string& text, int64_t startIndex, bool unsignedNumber);
std::tuple<int64_t, int64_t> strings_advanced_scanInteger(const std::string& text, int64_t startIndex,
                                                          bool unsignedNumber);
std::tuple<int64_t, std::string> strings_advanced_scanIdentifier(const std::string& text, int64_t startIndex);
std::tuple<int64_t, std::string> strings_advanced_scanString(const std::string& text, int64_t startIndex);
int64_t strings_compare(const std::string& text1, const std::string& text2, bool caseSensitive);
int64_t hashString(const std::string& text);
}  // namespace ModelicaExternalC
