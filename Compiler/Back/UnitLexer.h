#pragma once
// UnitLexer: the tokens of a unit string. Each token is the longest match at
// the current position; nothing is skipped between tokens.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Back/UnitExpression.h"

namespace UnitLexer {

enum class tokenKind { UNIT_SYMBOL, INTEGER, EXPONENT_SIGN, MUL, DIV, LPAR, RPAR, EOF_ };

struct token {
  tokenKind kind = tokenKind::EOF_;
  std::string text;                                                        // UNIT_SYMBOL, INTEGER: the matched text
  std::int64_t value = 0;                                                  // INTEGER: its decimal value
  UnitExpression::exponentSign sign = UnitExpression::exponentSign::Plus;  // EXPONENT_SIGN
};

// The text and the number of characters consumed so far.
struct lexerState {
  std::string text;
  std::size_t pos = 0;
};

// The next token; advances past it. A character that starts no token is
// consumed and raises UnitExpression::SyntaxError with that character. Digits
// beyond the 64-bit range raise it with the digits.
token read(lexerState& state);

}  // namespace UnitLexer
