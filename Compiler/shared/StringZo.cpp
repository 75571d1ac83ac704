#include "shared/StringZo.h"

#include <array>
#include <optional>

#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/PrettyFormat.h"

namespace StringZo {

namespace {

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

struct InvalidTemplate {};

// The replacement text of one match; throws InvalidTemplate.
void substitute(std::string& out, std::string_view templ, const regexp::Match& m, std::string_view text) {
  for (std::size_t i = 0; i < templ.size(); ++i) {
    char c = templ[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= templ.size()) throw InvalidTemplate{};
    char e = templ[++i];
    if (e >= '0' && e <= '9') {
      int g = e - '0';
      if (g > m.groupCount && g != 0) throw InvalidTemplate{};
      const auto& grp = m.groups[g];
      if (!grp) throw InvalidTemplate{};
      out.append(text.substr(grp->first, grp->second - grp->first));
    } else if (e == '\\') {
      out += '\\';
    } else {
      out += '\\';
      out += e;
    }
  }
}

// Replaces every match (or the first one), left to right without overlap.
std::string replaceWith(const regexp& re, std::string_view templ, std::string_view text, bool all) {
  std::string out;
  std::size_t pos = 0, copied = 0;
  while (pos <= text.size()) {
    auto m = re.search(text, pos);
    if (!m) break;
    out.append(text.substr(copied, m->start - copied));
    substitute(out, templ, *m, text);
    copied = m->end;
    if (!all) break;
    if (m->end == m->start) {
      if (m->end < text.size()) out += text[m->end];
      copied = m->end + 1;
      pos = m->end + 1;
    } else {
      pos = m->end;
    }
  }
  if (copied < text.size()) out.append(text.substr(copied));
  return out;
}

// The conventional string-literal escaping of a replacement that was not a
// valid template: the quoted literal without its quotes.
std::string escapeLiteral(std::string_view s) {
  std::string quoted = PrettyFormat::quoteS(s);
  return quoted.substr(1, quoted.size() - 2);
}

// Splitting: one leading separator skipped; no empty last piece.
List<std::string> splitWith(const regexp& re, std::string_view text, bool full) {
  List<std::string>::Builder b;
  std::size_t pos = 0;
  if (!full) {
    if (auto m = re.matchAt(text, 0)) pos = m->end;
  }
  while (pos < text.size()) {
    auto m = re.search(text, pos);
    if (m && m->end == pos) m = re.search(text, pos + 1);
    if (!m) break;
    std::string piece(text.substr(pos, m->start - pos));
    if (!full || !piece.empty()) b.push_back(std::move(piece));
    if (full) b.push_back(std::string(text.substr(m->start, m->end - m->start)));
    pos = m->end;
  }
  if (pos < text.size()) b.push_back(std::string(text.substr(pos)));
  return b.finish();
}

std::string quoteWith(std::string_view text, char open, const char* (*esc)(unsigned char)) {
  std::string out(1, open);
  for (unsigned char b : text) {
    if (const char* e = esc(b))
      out += e;
    else
      out += static_cast<char>(b);
  }
  out += open;
  return out;
}

}  // namespace

// ---- searching and testing -----------------------------------------------------------

bool containsRegexp(const regexp& re, std::string_view text) {
  try {
    return re.search(text).has_value();
  } catch (const KernelFailure&) {
    return false;
  }
}

bool regexpHasMatch(std::string_view text, std::string_view pattern) {
  return containsRegexp(makeRegexp(pattern), text);
}

std::function<bool(std::string_view)> contains_string(std::optional<bool> caseSensitive, std::string literal) {
  bool cs = caseSensitive.value_or(true);
  return [cs, literal = std::move(literal)](std::string_view text) {
    return containsRegexp(makeStringMatch(cs, literal), text);
  };
}

bool contains_char(char c, std::string_view text) { return text.find(c) != std::string_view::npos; }

std::int64_t stringFind(std::string_view literal, std::string_view text) {
  std::size_t i = text.find(literal);
  return i == std::string_view::npos ? -1 : static_cast<std::int64_t>(i);
}

std::optional<std::string> getMatchedRegexp(const regexp& re, std::string_view text) {
  auto m = re.search(text);
  if (!m) return std::nullopt;
  return std::string(text.substr(m->start, m->end - m->start));
}

List<List<std::string>> findAll(std::string_view pattern, std::string_view text) {
  regexp re = makeRegexp(pattern);
  List<List<std::string>>::Builder out;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto m = re.search(text, pos);
    if (!m) break;
    List<std::string>::Builder entry;
    for (int g = 0; g < 10 && (g == 0 || g <= m->groupCount) && m->groups[g]; ++g)
      entry.push_back(std::string(text.substr(m->groups[g]->first, m->groups[g]->second - m->groups[g]->first)));
    out.push_back(entry.finish());
    // A match of length zero advances one byte so that the search ends.
    pos = m->end > m->start ? m->end : m->end + 1;
  }
  return out.finish();
}

bool startsWith(std::string_view prefix, std::string_view text) { return text.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view suffix, std::string_view text) {
  return suffix.size() <= text.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool not_empty(std::string_view text) { return !text.empty(); }

// ---- replacing ------------------------------------------------------------------------------

std::string replace(std::optional<bool> caseSensitive, std::string_view pattern, std::string_view replacement,
                    std::string_view text) {
  regexp re = makeStringMatch(caseSensitive.value_or(true), pattern);
  try {
    return replaceWith(re, replacement, text, true);
  } catch (const InvalidTemplate&) {}
  std::string escaped = escapeLiteral(replacement);
  try {
    return replaceWith(re, escaped, text, true);
  } catch (const InvalidTemplate&) {
    throw KernelFailure("StringZo.replace: Failed to replace the string '" + std::string(pattern) + "' with '" +
                        escaped + "' in '" + std::string(text) + "'");
  }
}

std::string replaceRegexp(const regexp& re, std::string_view replacement, std::string_view text) {
  try {
    return replaceWith(re, replacement, text, true);
  } catch (...) {
    throw KernelFailure("StringZo.replaceRegexp: Failed to replace a compiled regexp with '" +
                        std::string(replacement) + "' in '" + std::string(text) + "'");
  }
}

std::string replaceOnce(std::string_view pattern, std::string_view replacement, std::string_view text) {
  try {
    return replaceWith(makeStringMatch(true, pattern), replacement, text, false);
  } catch (...) {
    throw KernelFailure("StringZo.replaceOnce: Failed to replace the string '" + std::string(pattern) + "' with '" +
                        std::string(replacement) + "' in '" + std::string(text) + "'");
  }
}

std::string remove(bool caseSensitive, std::string_view literal, std::string_view text) {
  try {
    return replaceWith(makeStringMatch(caseSensitive, literal), "", text, true);
  } catch (...) {
    throw KernelFailure("StringZo.remove: Failed to remove the string '" + std::string(literal) + "' in '" +
                        std::string(text) + "'");
  }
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

std::string removeCComments(std::string_view text) {
  static const regexp re = makeRegexp("/\\*.*\\*/");
  return replaceRegexp(re, "", text);
}

std::string canonicalizeLineEndings(std::string_view text) {
  std::string a = replace("\r\n", "\n", text);
  std::string b = replace("\n\r", "\n", a);
  return replace("\r", "\n", b);
}

std::int64_t count(std::string_view literal, std::string_view text) {
  std::int64_t n = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t i = text.find(literal, pos);
    if (i == std::string_view::npos) break;
    ++n;
    // An empty literal advances one byte so that the count ends.
    pos = i + (literal.empty() ? 1 : literal.size());
  }
  return n;
}

// ---- splitting and joining ---------------------------------------------------------------------

List<std::string> split(std::string_view separator, std::string_view text) {
  return splitWith(makeStringMatch(true, separator), text, false);
}
List<std::string> splitRegexp(const regexp& re, std::string_view text) { return splitWith(re, text, false); }
List<std::string> full_split(std::string_view separator, std::string_view text) {
  return splitWith(makeStringMatch(true, separator), text, true);
}

std::string append(const List<std::string>& texts) {
  std::size_t n = 0;
  for (const auto& t : texts) n += t.size();
  std::string r;
  r.reserve(n);
  for (const auto& t : texts) r += t;
  return r;
}

std::string concat_not_empty(std::string_view separator, const List<std::string>& texts) {
  std::string out;
  bool first = true;
  for (const auto& t : texts) {
    if (t.empty()) continue;
    if (!first) out += separator;
    first = false;
    out += t;
  }
  return out;
}

std::string selectFirstNonEmptyString(const List<std::string>& texts) {
  for (const auto& t : texts)
    if (!t.empty()) return t;
  return "";
}

// ---- trimming and cutting ------------------------------------------------------------------------

std::string trim_chars(std::string_view set, std::string_view text) {
  std::string s(set);
  regexp lead = makeRegexp("^[" + s + "]*");
  regexp trail = makeRegexp("[" + s + "]*$");
  std::string a = replaceWith(lead, "", text, false);
  return replaceWith(trail, "", a, false);
}

std::string removeFirstAndLastChar(std::string_view text) {
  if (text.size() < 2) return "";
  return std::string(text.substr(1, text.size() - 2));
}

namespace {
std::string trimQuotes(char q, std::string_view text) {
  std::string_view firstLine = text.substr(0, text.find('\n'));
  if (!text.empty() && text[0] == q && firstLine.size() >= 2 && firstLine.back() == q)
    return removeFirstAndLastChar(text);
  return std::string(text);
}
}  // namespace

std::string trimDoubleQuotes(std::string_view text) { return trimQuotes('"', text); }
std::string trimSingleQuotes(std::string_view text) { return trimQuotes('\'', text); }

std::string chop(std::int64_t n, std::string_view text) {
  if (n <= 0) return std::string(text);
  if (static_cast<std::uint64_t>(n) >= text.size()) return "";
  return std::string(text.substr(0, text.size() - static_cast<std::size_t>(n)));
}

std::string subFromTo(std::string_view text, std::int64_t first, std::int64_t last) {
  auto len = static_cast<std::int64_t>(text.size());
  if (first < 0 || last < first - 1 || last >= len || first > len)
    throw InvalidArgument("StringZo.subFromTo: offsets " + Numbers::intString(first) + " to " +
                          Numbers::intString(last) + " lie outside a text of length " + Numbers::intString(len));
  return std::string(text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
}

// ---- quoting ----------------------------------------------------------------------------------------

const std::string cStringReplacementEscape = escapedReplacement("\\\\");
const std::string cStringReplacementQuote = escapedReplacement("\\\"");
const std::string cStringReplacementTick = escapedReplacement("\\'");
const std::string cStringReplacementLF = escapedReplacement("\\n");
const std::string cStringReplacementCR = escapedReplacement("\\r");
const std::string cStringReplacementBell = escapedReplacement("\\b");
const std::string cStringReplacementTab = escapedReplacement("\\t");

std::string modelicaQuote(bool escapeLineFeeds, std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n':
        if (escapeLineFeeds)
          out += "\\n";
        else
          out += c;
        break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

std::string cQuote(std::string_view text) {
  return quoteWith(text, '"', [](unsigned char b) -> const char* {
    switch (b) {
      case '\\': return "\\\\";
      case '"': return "\\\"";
      case '\r': return "\\r";
      case '\n': return "\\n";
      default: return nullptr;
    }
  });
}
// As cQuote; JSON allows no other control character inside a string either:
// those become \u00XX.
std::string jsonQuote(std::string_view text) {
  return quoteWith(text, '"', [](unsigned char b) -> const char* {
    static const std::array<std::string, 0x20> controls = [] {
      std::array<std::string, 0x20> a;
      for (unsigned i = 0; i < a.size(); ++i)
        a[i] = std::string("\\u00") + "0123456789abcdef"[i >> 4] + "0123456789abcdef"[i & 15];
      return a;
    }();
    switch (b) {
      case '\\': return "\\\\";
      case '"': return "\\\"";
      case '\r': return "\\r";
      case '\n': return "\\n";
      default: return b < 0x20 ? controls[b].c_str() : nullptr;
    }
  });
}
std::string vlQuote(std::string_view text) { return cQuote(text); }

std::string iapiQuote(std::string_view text) {
  return quoteWith(text, '"', [](unsigned char b) -> const char* {
    switch (b) {
      case '\\': return "\\\\";
      case '"': return "\\\"";
      default: return nullptr;
    }
  });
}

std::string json5Quote(std::string_view text) {
  return quoteWith(text, '\'', [](unsigned char b) -> const char* {
    switch (b) {
      case '\\': return "\\\\";
      case '\'': return "\\'";
      case '\r': return "\\r";
      case '\n': return "\\n";
      default: return nullptr;
    }
  });
}

std::string pythonRawQuote(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\\' && (i + 1 == text.size() || text[i + 1] == '\n'))
      throw InvalidArgument("StringZo.pythonRawQuote: Cannot quote string that ends with the escape character '\\': " +
                            std::string(text));
  return "r'" + std::string(text) + "'";
}

std::string xmlQuote(std::string_view text) {
  return quoteWith(text, '"', [](unsigned char b) -> const char* {
    switch (b) {
      case '&': return "&#38;";
      case '"': return "&#34;";
      case '\'': return "&#39;";
      case '<': return "&lt;";
      case '>': return "&gt;";
      default: return nullptr;
    }
  });
}

std::optional<std::string> modelicaDownQuote(std::string_view text) {
  // A double quote, anything, and the last double quote that ends a line.
  if (text.empty() || text[0] != '"') return std::nullopt;
  std::size_t close = std::string_view::npos;
  for (std::size_t i = text.size(); i-- > 1;) {
    if (text[i] == '"' && (i + 1 == text.size() || text[i + 1] == '\n')) {
      close = i;
      break;
    }
  }
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(1, close - 1);
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= body.size() || body[i + 1] == '\n') return std::nullopt;
    switch (body[++i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '?': out += '?'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// ---- number words ------------------------------------------------------------------------------------

std::string ordinalString(std::int64_t n) {
  std::int64_t last2 = n % 100, last = n % 10;
  const char* suffix = "th";
  if (last2 == 11 || last2 == 12 || last2 == 13)
    suffix = "th";
  else if (last == 1)
    suffix = "st";
  else if (last == 2)
    suffix = "nd";
  else if (last == 3)
    suffix = "rd";
  return Numbers::intString(n) + suffix;
}

std::string plural_form(std::int64_t n, std::string_view word) {
  return n == 1 ? std::string(word) : std::string(word) + "s";
}
std::string count_string(std::int64_t n, std::string_view word) {
  return Numbers::intString(n) + " " + plural_form(n, word);
}
std::string be_string(std::int64_t n) { return n == 1 ? "is" : "are"; }
std::string have_string(std::int64_t n) { return n == 1 ? "has" : "have"; }

std::string cleanEngineeringExponent(std::string_view text) {
  static const regexp re = makeRegexp("^\\(.*[eE][-+]\\)0*\\([0-9].*\\)$");
  auto m = re.matchAt(text, 0);
  if (!m) return std::string(text);
  auto g = [&](int i) {
    return std::string(text.substr(m->groups[i]->first, m->groups[i]->second - m->groups[i]->first));
  };
  return g(1) + g(2);
}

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
      case '\\':
      case '"':
      case '\'':
        r += e;
        i += 2;
        break;
      case 'n':
        r += '\n';
        i += 2;
        break;
      case 't':
        r += '\t';
        i += 2;
        break;
      case 'b':
        r += '\b';
        i += 2;
        break;
      case 'r':
        r += '\r';
        i += 2;
        break;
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
