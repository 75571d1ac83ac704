#include "runtime/ModelicaUtilities_kernel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

char* external_function_msg = nullptr;
int terminate_simulation_status = 0;

namespace {
// The strings handed out to the external functions, freed by the release.
std::vector<char*>& extFunStringOwner() {
  static std::vector<char*> owner;
  return owner;
}

void setMessage(char* text) {
  std::free(external_function_msg);
  external_function_msg = text;
}

char* formatted(const char* format, va_list args) {
  char* buf = static_cast<char*>(std::malloc(4096));
  if (!buf) return nullptr;
  std::vsnprintf(buf, 4096, format, args);
  return buf;
}

[[noreturn]] void raise(int code) { throw ExternalFunctionTrap{code}; }
}  // namespace

extern "C" {

void ModelicaMessage(const char* string) { ModelicaFormatMessage("%s", string); }
void ModelicaFormatMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ModelicaVFormatMessage(format, args);
  va_end(args);
}
void ModelicaVFormatMessage(const char*, va_list) {
  ModelicaError("Internal error: No support for ModelicaMessage and friends at translation time!");
}

void ModelicaWarning(const char* string) { ModelicaFormatWarning("%s", string); }
void ModelicaFormatWarning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ModelicaVFormatWarning(format, args);
  va_end(args);
}
void ModelicaVFormatWarning(const char*, va_list) {
  ModelicaError("Internal error: No support for ModelicaWarning and friends at translation time!");
}

void ModelicaError(const char* string) {
  setMessage(strdup(string ? string : ""));
  raise(3);
}
void ModelicaFormatError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  setMessage(formatted(format, args));
  va_end(args);
  raise(3);
}
void ModelicaVFormatError(const char* format, va_list args) {
  setMessage(formatted(format, args));
  raise(3);
}
void QorFormatError(int exitCode, const char* format, ...) {
  va_list args;
  va_start(args, format);
  setMessage(formatted(format, args));
  va_end(args);
  terminate_simulation_status = exitCode;
  raise(2);
}
void QorVFormatError(int exitCode, const char* format, va_list args) {
  setMessage(formatted(format, args));
  terminate_simulation_status = exitCode;
  raise(2);
}

char* ModelicaAllocateStringWithErrorReturn(size_t len) {
  char* s = static_cast<char*>(std::malloc(len + 1));
  if (!s) return nullptr;
  s[len] = '\0';
  try {
    extFunStringOwner().push_back(s);
  } catch (const std::bad_alloc&) {
    std::free(s);
    return nullptr;
  }
  return s;
}
char* ModelicaAllocateString(size_t len) {
  char* s = ModelicaAllocateStringWithErrorReturn(len);
  if (!s) ModelicaFormatError("%s:%d: ModelicaAllocateString failed", __FILE__, __LINE__);
  return s;
}
char* ModelicaDuplicateStringWithErrorReturn(const char* str) {
  if (!str) return nullptr;
  const size_t n = std::strlen(str);
  char* s = ModelicaAllocateStringWithErrorReturn(n);
  if (s) std::memcpy(s, str, n);
  return s;
}
char* ModelicaDuplicateString(const char* str) {
  char* s = ModelicaDuplicateStringWithErrorReturn(str);
  if (!s) ModelicaFormatError("%s:%d: ModelicaDuplicateString failed", __FILE__, __LINE__);
  return s;
}
}

void releaseModelicaExternalCStrings() {
  auto& owner = extFunStringOwner();
  while (!owner.empty()) {
    std::free(owner.back());
    owner.pop_back();
  }
}

size_t modelicaExternalCStringCount() { return extFunStringOwner().size(); }
