#include "Util/StringList.h"

#include <vector>

#include "Util/Failure.h"
#include "Util/File.h"

namespace StringList {

t empty() { return t{}; }

void reset(t& buf) {
  buf.length = 0;
  buf.pieces = List<std::string>();
}

t clone(const t& buf) { return buf; }

int64_t length(const t& buf) { return buf.length; }

void append(t& buf, std::string s) {
  buf.length += static_cast<int64_t>(s.size());
  buf.pieces = cons(std::move(s), std::move(buf.pieces));
}

void trimTrailingWhitespace(t& buf) {
  while (!buf.pieces.empty()) {
    const std::string& last = buf.pieces.head();
    std::size_t n = last.size();
    while (n > 0 && (last[n - 1] == ' ' || last[n - 1] == '\t')) --n;
    buf.length -= static_cast<int64_t>(last.size() - n);
    if (n == 0) {
      List<std::string> rest = buf.pieces.tail();
      buf.pieces = std::move(rest);
      continue;
    }
    if (n != last.size()) {
      std::string trimmed = last.substr(0, n);
      List<std::string> rest = buf.pieces.tail();
      buf.pieces = cons(std::move(trimmed), std::move(rest));
    }
    return;
  }
}

t merge(const t& a, const t& b) {
  // b's pieces (newest first) followed by a's: only b's cells are rebuilt,
  // the strings themselves are shared.
  List<std::string>::Builder builder;
  for (const std::string& s : b.pieces) builder.push_back(s);
  return t{a.length + b.length, builder.finish(a.pieces)};
}

void appendList(t& buf, const List<std::string>& strings) {
  for (const std::string& s : strings)
    if (!s.empty()) append(buf, s);
}

std::string to_string(t& buf) {
  if (buf.length <= 0) return std::string();
  std::string result(static_cast<std::size_t>(buf.length), '\0');
  std::size_t end = result.size();
  for (const std::string& s : buf.pieces) {
    end -= s.size();
    s.copy(result.data() + end, s.size());
  }
  buf.pieces = List<std::string>{result};
  return result;
}

char nth(const t& buf, int64_t position) {
  if (position < 0 || position >= buf.length) throw InvalidArgument("StringList.nth: Out of bounds.");
  // Pieces are stored newest first: count the position from the end of the text.
  int64_t end = buf.length;
  for (const std::string& s : buf.pieces) {
    int64_t start = end - static_cast<int64_t>(s.size());
    if (position >= start) return s[static_cast<std::size_t>(position - start)];
    end = start;
  }
  throw InvalidArgument("StringList.nth: Out of bounds.");
}

const std::string& lastString(const t& buf) {
  if (buf.pieces.empty()) throw InvalidArgument("StringList.lastString: List is empty.");
  return buf.pieces.head();
}

char lastChar(const t& buf) {
  const std::string& s = lastString(buf);
  if (s.empty()) throw IndexOutOfBounds("StringList.lastChar: the newest piece is empty");
  return s.back();
}

void output_list(const std::shared_ptr<QFile>& file, const t& buf) {
  std::vector<const std::string*> inOrder;
  for (const std::string& s : buf.pieces) inOrder.push_back(&s);
  for (auto it = inOrder.rbegin(); it != inOrder.rend(); ++it) File::writeString(file, **it);
}

}  // namespace StringList
