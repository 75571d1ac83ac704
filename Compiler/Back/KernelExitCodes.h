#pragma once
// The outcomes of the kernel's run modes and the process exit codes they map to.

namespace KernelExitCodes {
enum class outcome {
  Success,            // 0
  ErrorsReported,     // 30
  InvalidInvocation,  // 10
  ScriptAborted,      // 31
  ParseFailed,        // 32
  TranslationFailed,  // 33
  ScriptFailed,       // 51
  ServerStartFailed   // 62
};

constexpr int to_int(outcome o) {
  switch (o) {
    case outcome::Success: return 0;
    case outcome::ErrorsReported: return 30;
    case outcome::InvalidInvocation: return 10;
    case outcome::ScriptAborted: return 31;
    case outcome::ParseFailed: return 32;
    case outcome::TranslationFailed: return 33;
    case outcome::ScriptFailed: return 51;
    case outcome::ServerStartFailed: return 62;
  }
  return 10;
}
}  // namespace KernelExitCodes
