#include "Back/UnitLexer.h"

namespace UnitLexer {

namespace {
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

token read(lexerState& state) {
  const std::string& s = state.text;
  token t;
  if (state.pos >= s.size()) return t;
  std::size_t start = state.pos;
  char c = s[start];
  if (isLetter(c)) {
    while (state.pos < s.size() && isLetter(s[state.pos])) ++state.pos;
    t.kind = tokenKind::UNIT_SYMBOL;
    t.text = s.substr(start, state.pos - start);
    return t;
  }
  if (isDigit(c)) {
    std::int64_t v = 0;
    bool overflow = false;
    while (state.pos < s.size() && isDigit(s[state.pos])) {
      if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, s[state.pos] - '0', &v)) overflow = true;
      ++state.pos;
    }
    t.kind = tokenKind::INTEGER;
    t.text = s.substr(start, state.pos - start);
    if (overflow) throw UnitExpression::SyntaxError(t.text);
    t.value = v;
    return t;
  }
  ++state.pos;
  switch (c) {
    case '+':
      t.kind = tokenKind::EXPONENT_SIGN;
      t.sign = UnitExpression::exponentSign::Plus;
      return t;
    case '-':
      t.kind = tokenKind::EXPONENT_SIGN;
      t.sign = UnitExpression::exponentSign::Minus;
      return t;
    case '.': t.kind = tokenKind::MUL; return t;
    case '/': t.kind = tokenKind::DIV; return t;
    case '(': t.kind = tokenKind::LPAR; return t;
    case ')': t.kind = tokenKind::RPAR; return t;
    default: throw UnitExpression::SyntaxError(std::string(1, c));
  }
}

}  // namespace UnitLexer
