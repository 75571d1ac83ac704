#pragma once
// Lexer positions and segments. A position names its text (file path or
// "<interactive>"), its line (from 1), the byte offset of that line's first byte
// and its own byte offset. File names are interned, so a position is a few words
// and comparing names is a pointer test in the common case.

#include <cstdint>
#include <string>
#include <utility>

namespace Pos {

// The interned copy of a text name; the same name always gives the same pointer.
const std::string* internFile(const std::string& name);

struct position {
  const std::string* file = nullptr;  // interned, see internFile
  std::int64_t line = 0;
  std::int64_t bol = 0;
  std::int64_t cnum = 0;

  const std::string& pos_file() const;
  std::int64_t pos_line() const { return line; }
  std::int64_t pos_bol() const { return bol; }
  std::int64_t pos_cnum() const { return cnum; }
  std::int64_t column() const { return cnum - bol + 1; }
};

using segment = std::pair<position, position>;

// Positions of two different texts cannot be compared.
struct Undefined {};

// The first position of a text: line 1, offsets 0.
position min(const std::string& file);
bool lt(const position& a, const position& b);
bool leq(const position& a, const position& b);
std::int64_t convert(bool offsets, std::int64_t n);
// "{line=L;column=C}", columns from 1 (from 0 with offsets).
std::string to_string(const position& p, bool offsets = false);
// "(start, stop)".
std::string seg_to_string(const segment& s, bool offsets = false);

}  // namespace Pos
