#pragma once
// The kernel's own ModelicaUtilities layer: error reporting and string
// allocation for the Modelica external C functions evaluated at translation
// time. An error does not return: it is thrown as ExternalFunctionTrap, which
// the calling binding catches (the trap codes are those of the binding
// protocol: 2 error with exit code, 3 error with message, 4 discard).

#include <cstdarg>
#include <cstddef>

struct ExternalFunctionTrap {
  int code;
};

// The message of the last error raised with code 2 or 3 (owned here).
extern char* external_function_msg;
// The exit code of the last error raised with code 2.
extern int terminate_simulation_status;

extern "C" {
void ModelicaMessage(const char* string);
void ModelicaFormatMessage(const char* format, ...);
void ModelicaVFormatMessage(const char* format, va_list args);
void ModelicaWarning(const char* string);
void ModelicaFormatWarning(const char* format, ...);
void ModelicaVFormatWarning(const char* format, va_list args);
[[noreturn]] void ModelicaError(const char* string);
[[noreturn]] void ModelicaFormatError(const char* format, ...);
[[noreturn]] void ModelicaVFormatError(const char* format, va_list args);
[[noreturn]] void QorFormatError(int exitCode, const char* format, ...);
[[noreturn]] void QorVFormatError(int exitCode, const char* format, va_list args);
char* ModelicaAllocateString(size_t len);
char* ModelicaAllocateStringWithErrorReturn(size_t len);
char* ModelicaDuplicateString(const char* str);
char* ModelicaDuplicateStringWithErrorReturn(const char* str);
}

// Frees every string handed out since the last release, newest first.
void releaseModelicaExternalCStrings();
// Number of strings currently owned (for checks).
size_t modelicaExternalCStringCount();
