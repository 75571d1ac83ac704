#pragma once
// ArgLex: the kernel's command-line lexer. Each argument becomes exactly one
// token: a fixed flag, a flag with a text, integer or Boolean value, or PLAIN
// carrying any other argument unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Util/List.h"

namespace ArgLex {

enum class tokenKind {
  SANDBOX,
  PEDANTIC,
  BLT,
  DEBUG_MODEL,
  DEVELOPER_MODE,
  NO_TEARING,
  SET_BASELINE,
  SKIP_CHECKS,
  EXECSTAT_JSON,
  QOR_TESTSUITE,
  NO_STDERR,
  VERSION,
  INTERACTIVE,  // optional text
  FRONT_RUN,    // text
  BACK_RUN,
  BUILD_RUN,
  DETACHED_MODE,
  SESSION_FILE,
  SEED,
  DEBUG_FLAGS,
  UNTORN,
  TEST_NAME,
  REFERENCE_DIR,
  VARS,
  SIM_TIMEOUT,  // integer
  SIM_VERBOSITY,
  TRUNCATE_SIM_LOG,
  EQ_SYS_BRANCHING,
  CHUNK_SIZE,
  EXECSTAT,
  FRONT_EXPORT,  // optional text
  BACK_EXPORT,
  BUILD_EXPORT,
  LFRONTEND,  // text
  REPARSE,    // Boolean
  PLAIN       // text
};

// A command-line token: its kind and the value that kind carries.
struct token {
  tokenKind kind = tokenKind::PLAIN;
  std::optional<std::string> text;  // text kinds, PLAIN, and a present optional text
  std::int64_t integer = 0;         // integer kinds
  bool boolean = false;             // REPARSE

  static token fixed(tokenKind k) { return token{k, std::nullopt, 0, false}; }
  static token withText(tokenKind k, std::string t) { return token{k, std::move(t), 0, false}; }
  static token withInt(tokenKind k, std::int64_t v) { return token{k, std::nullopt, v, false}; }
  static token plain(std::string t) { return withText(tokenKind::PLAIN, std::move(t)); }
  bool operator==(const token&) const = default;
};

// Splits argv into the program name and the tokens of the other arguments;
// "--" ends flag recognition. Fails (KernelFailure) on the first bad argument.
std::pair<std::string, List<token>> parseArgs(const std::vector<std::string>& argv);
token parse(std::string_view arg);
token parseIdent(std::string_view arg);
// The command-line text of a token.
std::string untokenize(const token& t);
// Length of the UTF-8 sequence that the byte starts, or -1.
int getUTF8Size(int byte);
// The kind's name ("SANDBOX", ...).
std::string_view kindName(tokenKind k);

}  // namespace ArgLex
