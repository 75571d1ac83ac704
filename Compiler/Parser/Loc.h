#pragma once
// Source locations (line, column; columns count bytes from 1) and regions.

#include <cstdint>
#include <string>
#include <utility>

#include "Parser/Pos.h"

namespace ModelicaLexer {
struct lex_buffer;
}

namespace Loc {

struct location {
  std::int64_t line = 1;
  std::int64_t column = 1;
};

using region = std::pair<location, location>;

inline constexpr location origin{1, 1};

// Fails (InternalFailure) unless line >= 1 and column >= 1.
location make(std::int64_t line, std::int64_t column);
inline std::int64_t line(const location& l) { return l.line; }
inline std::int64_t column(const location& l) { return l.column; }
location from_pos(const Pos::position& p);
region pos_to_reg(const Pos::position& a, const Pos::position& b);
location convert(bool offsets, const location& l);
std::string to_string(const location& l, bool offsets = false);
// Writes the position's offsets, line and column to standard output.
void print_pos(const Pos::position& p);
location incr_col(const location& l);
location shift_col(const location& l, std::int64_t n);
location incr_line(const location& l);
location decr_line(const location& l);
bool eq(const location& a, const location& b);
bool lt(const location& a, const location& b);
bool leq(const location& a, const location& b);
// Fails (InternalFailure) unless start <= stop.
region mk_region(const location& start, const location& stop);
inline const location& start(const region& r) { return r.first; }
inline const location& stop(const region& r) { return r.second; }

// The location after the buffer's current lexeme: a line break ("\r\n", "\n"
// or "\r") starts a new line in the buffer and gives column 1 of the next
// line; any other lexeme adds its length in bytes to the column.
location sync(const location& l, ModelicaLexer::lex_buffer& buffer);

}  // namespace Loc
