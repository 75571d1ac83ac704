#pragma once
// How the kernel's class-based code reaches back into the kernel's modules:
// modules register functions under fixed names during start-up; the functions
// below look their callback up once and keep it.

#include <QString>
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Util/List.h"

namespace KernelCallbacks {
// The signatures of the named callbacks.
using AddMessage =
    std::function<void(int id, int kind, int severity, const std::string& message, const List<std::string>& tokens)>;
using AddSourceMessage = std::function<void(int id, int kind, int severity, int startLine, int startColumn, int endLine,
                                            int endColumn, bool readOnly, const std::string& fileName,
                                            const std::string& message, const List<std::string>& tokens)>;
using GetNumErrorMessages = std::function<int()>;
using GetMessagePresent = std::function<bool(int id)>;
using Absolute = std::function<std::string(const std::string&)>;
using SetApplicationPath = std::function<void(const Absolute& absolute, const std::string& directory)>;
using GetKernelSessionFilename = std::function<std::optional<std::string>()>;

// Registers (or replaces) the callback under `name`. Callers that already
// looked a name up keep the function they found.
void registerCallback(const std::string& name, std::any function);
// The callback registered under `name`; InternalFailure when none was.
const std::any& lookup(const std::string& name);
}  // namespace KernelCallbacks

void c_add_message(int id, int kind, int severity, const char* message, const char** tokens, int nTokens);
void c_add_source_message(void* ignored, int id, int kind, int severity, const char* message, const char** tokens,
                          int nTokens, int startLine, int startColumn, int endLine, int endColumn, int isReadOnly,
                          const char* fileName);
int num_error_messages();
int error_message_id_present(int id);

void Sandbox_kernel_setApplicationPath(const QString& directory);
QString Sandbox_kernel_getKernelSessionFilename();
