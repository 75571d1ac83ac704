#include "Kernel/KernelCallbacks.h"

#include <map>
#include <mutex>

#include "Kernel/KernelConversions.h"
#include "Util/Failure.h"

namespace KernelCallbacks {
namespace {
std::map<std::string, std::any>& registry() {
  static std::map<std::string, std::any> r;
  return r;
}
std::mutex registryMutex;
}  // namespace

void registerCallback(const std::string& name, std::any function) {
  std::lock_guard<std::mutex> lock(registryMutex);
  registry()[name] = std::move(function);
}

const std::any& lookup(const std::string& name) {
  std::lock_guard<std::mutex> lock(registryMutex);
  auto it = registry().find(name);
  if (it == registry().end()) throw InternalFailure("No kernel callback registered as " + name);
  return it->second;  // map nodes are stable: the reference stays valid
}
}  // namespace KernelCallbacks

using namespace KernelCallbacks;

void c_add_message(int id, int kind, int severity, const char* message, const char** tokens, int nTokens) {
  static const AddMessage f = std::any_cast<AddMessage>(lookup("ErrorExt.addMessage"));
  f(id, kind, severity, message ? message : "", charpp_to_kernel_string_list(tokens, nTokens));
}

void c_add_source_message(void*, int id, int kind, int severity, const char* message, const char** tokens, int nTokens,
                          int startLine, int startColumn, int endLine, int endColumn, int isReadOnly,
                          const char* fileName) {
  static const AddSourceMessage f = std::any_cast<AddSourceMessage>(lookup("ErrorExt.addSourceMessage"));
  f(id, kind, severity, startLine, startColumn, endLine, endColumn, isReadOnly != 0, fileName ? fileName : "",
    message ? message : "", charpp_to_kernel_string_list(tokens, nTokens));
}

int num_error_messages() {
  static const GetNumErrorMessages f = std::any_cast<GetNumErrorMessages>(lookup("ErrorExt.getNumErrorMessages"));
  int n = f();
  return n < 0 ? -1 : n;
}

int error_message_id_present(int id) {
  static const GetMessagePresent f = std::any_cast<GetMessagePresent>(lookup("ErrorExt.getMessagePresent"));
  return f(id) ? 1 : 0;
}

void Sandbox_kernel_setApplicationPath(const QString& directory) {
  static const SetApplicationPath f = std::any_cast<SetApplicationPath>(lookup("Sandbox.setApplicationPath"));
  static const Absolute absolute = std::any_cast<Absolute>(lookup("MPath.absolute"));
  f(absolute, QStringToKernelString(directory));
}

QString Sandbox_kernel_getKernelSessionFilename() {
  static const GetKernelSessionFilename f =
      std::any_cast<GetKernelSessionFilename>(lookup("Sandbox.getKernelSessionFilename"));
  std::optional<std::string> name = f();
  return name ? kernelStringToQString(*name) : QString();
}
