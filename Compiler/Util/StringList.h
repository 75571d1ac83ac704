#pragma once
// StringList: the kernel's growable text buffer. Pieces are collected in
// constant time each and joined into one string only on request.

#include <cstdint>
#include <memory>
#include <string>

#include "Util/List.h"

class QFile;

namespace StringList {

// A mutable buffer: its text is the pieces in the reverse of their stored order.
struct t {
  int64_t length = 0;        // total bytes of all pieces
  List<std::string> pieces;  // most recent first
};

t empty();
void reset(t& buf);
// A new record sharing the piece list; later changes to either are independent.
t clone(const t& buf);
int64_t length(const t& buf);
// Adds the string (also an empty one) as the newest piece.
void append(t& buf, std::string s);
// Removes spaces and tabs at the end of the text, across piece boundaries.
void trimTrailingWhitespace(t& buf);
// a's text followed by b's; both are left unchanged.
t merge(const t& a, const t& b);
// Appends the non-empty strings of the list in order.
void appendList(t& buf, const List<std::string>& strings);
// The joined text; afterwards the buffer holds it as its only piece.
std::string to_string(t& buf);
char nth(const t& buf, int64_t position);
const std::string& lastString(const t& buf);
char lastChar(const t& buf);
// Writes the pieces to the open file in text order, one write per piece.
void output_list(const std::shared_ptr<QFile>& file, const t& buf);

}  // namespace StringList
