#include "Parser/Loc.h"

#include <cstdio>

#include "Parser/ModelicaLexer.h"
#include "Util/Failure.h"

namespace Loc {

location make(std::int64_t line, std::int64_t column) {
  if (line < 1) throw InternalFailure("Loc.make: line " + std::to_string(line) + " is below 1");
  if (column < 1) throw InternalFailure("Loc.make: column " + std::to_string(column) + " is below 1");
  return location{line, column};
}

location from_pos(const Pos::position& p) { return make(p.line, p.cnum - p.bol + 1); }

region pos_to_reg(const Pos::position& a, const Pos::position& b) { return mk_region(from_pos(a), from_pos(b)); }

location convert(bool offsets, const location& l) { return offsets ? location{l.line, l.column - 1} : l; }

std::string to_string(const location& l, bool offsets) {
  location c = convert(offsets, l);
  return "{line=" + std::to_string(c.line) + ";column=" + std::to_string(c.column) + "}";
}

void print_pos(const Pos::position& p) {
  std::printf("pos.pos_cnum=%lld, pos.pos_bol=%lld, line=%lld, col=%lld\n", (long long)p.cnum, (long long)p.bol,
              (long long)p.line, (long long)(p.cnum - p.bol + 1));
}

location incr_col(const location& l) { return {l.line, l.column + 1}; }
location shift_col(const location& l, std::int64_t n) { return {l.line, l.column + n}; }
location incr_line(const location& l) { return {l.line + 1, l.column}; }
location decr_line(const location& l) { return l.line > 1 ? location{l.line - 1, l.column} : l; }
bool eq(const location& a, const location& b) { return a.line == b.line && a.column == b.column; }
bool lt(const location& a, const location& b) { return a.line < b.line || (a.line == b.line && a.column < b.column); }
bool leq(const location& a, const location& b) { return a.line < b.line || (a.line == b.line && a.column <= b.column); }

region mk_region(const location& start, const location& stop) {
  if (!leq(start, stop))
    throw InternalFailure("Loc.mk_region: start " + to_string(start) + " lies after stop " + to_string(stop));
  return {start, stop};
}

location sync(const location& l, ModelicaLexer::lex_buffer& buffer) {
  std::int64_t start = buffer.lexStart.cnum;
  std::int64_t length = static_cast<std::int64_t>(buffer.cur) - start;
  std::string_view lexeme(buffer.text.data() + start, static_cast<std::size_t>(length));
  if (lexeme == "\r\n" || lexeme == "\n" || lexeme == "\r") {
    buffer.line += 1;
    buffer.bol = static_cast<std::int64_t>(buffer.cur);
    return {l.line + 1, 1};
  }
  return {l.line, l.column + length};
}

}  // namespace Loc
