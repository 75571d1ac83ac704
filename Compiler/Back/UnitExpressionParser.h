#pragma once
// UnitExpressionParser: the grammar of unit strings.
//
//   unit_expression : unit_exp EOF
//   unit_exp        : numerator | numerator "/" denominator
//   numerator       : INTEGER (the text "1" only) | factors | "(" unit_exp ")"
//   denominator     : factor | "(" unit_exp ")"
//   factors         : factor | factor "." factors
//   factor          : UNIT_SYMBOL | UNIT_SYMBOL [EXPONENT_SIGN] INTEGER
//
// A syntax error is found at the first token that cannot continue a sentence,
// after that token has been read; a numerator number is checked once the token
// after it has been read and found to fit.

#include <functional>

#include "Back/UnitExpression.h"
#include "Back/UnitLexer.h"
#include "Util/Failure.h"

namespace UnitExpressionParser {

// The token sequence is not a sentence of the grammar.
class Error : public KernelFailure {
public:
  Error() : KernelFailure("unit syntax error") {}
};

// Parentheses nest at most this deep; deeper nesting is a syntax error.
inline constexpr int maxNesting = 256;

using tokenFunction = std::function<UnitLexer::token(UnitLexer::lexerState&)>;

UnitExpression::unitExpression unit_expression(const tokenFunction& read, UnitLexer::lexerState& state);

}  // namespace UnitExpressionParser
