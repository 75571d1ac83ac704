#include "shared/StringZo.h"

#include <optional>

namespace StringZo {

namespace {
bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
}  // namespace

std::string trimLeadingWhitespace(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isWhite(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string trimTrailingWhitespace(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && isWhite(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string trimTrailingHorizontalSpace(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
  return std::string(s.substr(0, n));
}

List<std::string> split(std::string_view sep, std::string_view s) {
  List<std::string>::Builder b;
  std::size_t pos = 0;
  if (s.substr(0, sep.size()) == sep) pos = sep.size();
  while (pos < s.size()) {
    std::size_t from = pos;
    std::size_t m = s.find(sep, from);
    if (m != std::string_view::npos && sep.empty() && m == pos) m = s.find(sep, from + 1);
    if (m == std::string_view::npos || m >= s.size()) {
      b.push_back(std::string(s.substr(pos)));
      break;
    }
    b.push_back(std::string(s.substr(pos, m - pos)));
    pos = m + sep.size();
  }
  return b.finish();
}

std::string append(const List<std::string>& texts) {
  std::size_t n = 0;
  for (const auto& t : texts) n += t.size();
  std::string r;
  r.reserve(n);
  for (const auto& t : texts) r += t;
  return r;
}

std::string escapedReplacement(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    if (c == '\\') r += '\\';
    r += c;
  }
  return r;
}

std::string unescaped(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') return std::string(s);
    if (c != '\\') {
      r += c;
      ++i;
      continue;
    }
    if (i + 1 >= s.size()) return std::string(s);
    char e = s[i + 1];
    switch (e) {
      case '\\': case '"': case '\'': r += e; i += 2; break;
      case 'n': r += '\n'; i += 2; break;
      case 't': r += '\t'; i += 2; break;
      case 'b': r += '\b'; i += 2; break;
      case 'r': r += '\r'; i += 2; break;
      case 'x': {
        if (i + 3 >= s.size()) return std::string(s);
        int h1 = hex(s[i + 2]), h2 = hex(s[i + 3]);
        if (h1 < 0 || h2 < 0) return std::string(s);
        r += static_cast<char>(h1 * 16 + h2);
        i += 4;
        break;
      }
      case '\n':
      case '\r': {
        std::size_t j = i + 1;
        if (s[j] == '\r') {
          if (j + 1 < s.size() && s[j + 1] == '\n') {
            j += 2;
          } else {
            // A backslash before a lone carriage return goes; the return stays.
            i = j;
            break;
          }
        } else {
          j += 1;
        }
        while (j < s.size() && s[j] == ' ') ++j;
        i = j;
        break;
      }
      default:
        if (digit(e)) {
          if (i + 3 >= s.size() || !digit(s[i + 2]) || !digit(s[i + 3])) return std::string(s);
          int v = (e - '0') * 100 + (s[i + 2] - '0') * 10 + (s[i + 3] - '0');
          if (v > 255) return std::string(s);
          r += static_cast<char>(v);
          i += 4;
          break;
        }
        return std::string(s);
    }
  }
  return r;
}

}  // namespace StringZo
