#pragma once
// StringZo: the kernel's string operations. Texts are byte strings; lengths
// and offsets count bytes.
//
// Patterns are written in the kernel's dialect: "." any byte but a line feed;
// "*", "+", "?" repeat the element before (literal at the start of a pattern
// or of a group or alternative); "[...]" sets with ranges and "^"; "^" and "$"
// line anchors; "\|" alternatives; "\(...\)" capturing groups; "\1".."\9"
// back references; "\b" word boundary; "\" before any other byte quotes it.
// The match reported is the first backtracking success (greedy repetitions,
// alternatives left to right), not necessarily the longest.
//
// Replacement templates: "\0" the whole match, "\1".."\9" a group, "\\" one
// backslash; a backslash before any other byte stays as it is; a trailing
// single backslash or a reference to a missing group makes a template invalid.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Util/List.h"

namespace StringZo {

namespace Detail {
struct Program;
}

// A compiled regular expression or literal matcher.
class regexp {
public:
  struct Match {
    std::size_t start = 0, end = 0;
    // Groups 0..9: (start, end), or absent when the group did not take part.
    std::optional<std::pair<std::size_t, std::size_t>> groups[10];
    int groupCount = 0;  // groups of the pattern, without group 0
  };
  // The first match of a search from offset `from`.
  std::optional<Match> search(std::string_view text, std::size_t from = 0) const;
  // A match that starts exactly at `at`.
  std::optional<Match> matchAt(std::string_view text, std::size_t at) const;

private:
  friend regexp makeRegexp(std::string_view pattern);
  friend regexp makeStringMatch(bool caseSensitive, std::string_view literal);
  std::shared_ptr<const Detail::Program> p_;
};

// ---- searching and testing -------------------------------------------------------
// A malformed pattern is a KernelFailure.
regexp makeRegexp(std::string_view pattern);
regexp makeStringMatch(bool caseSensitive, std::string_view literal);
bool containsRegexp(const regexp& re, std::string_view text);
bool regexpHasMatch(std::string_view text, std::string_view pattern);
std::function<bool(std::string_view)> contains_string(std::optional<bool> caseSensitive, std::string literal);
bool contains_char(char c, std::string_view text);
std::int64_t stringFind(std::string_view literal, std::string_view text);
std::optional<std::string> getMatchedRegexp(const regexp& re, std::string_view text);
// One entry per match: the texts of groups 0, 1, ... up to the first group
// without text.
List<List<std::string>> findAll(std::string_view pattern, std::string_view text);
bool startsWith(std::string_view prefix, std::string_view text);
bool endsWith(std::string_view suffix, std::string_view text);
bool not_empty(std::string_view text);

// ---- replacing and removing ---------------------------------------------------------
std::string replace(std::optional<bool> caseSensitive, std::string_view pattern, std::string_view replacement,
                    std::string_view text);
inline std::string replace(std::string_view pattern, std::string_view replacement, std::string_view text) {
  return replace(std::nullopt, pattern, replacement, text);
}
std::string replaceRegexp(const regexp& re, std::string_view replacement, std::string_view text);
std::string replaceOnce(std::string_view pattern, std::string_view replacement, std::string_view text);
std::string remove(bool caseSensitive, std::string_view literal, std::string_view text);
// A replacement template that inserts exactly the given text.
std::string escapedReplacement(std::string_view s);
std::string removeCComments(std::string_view text);
std::string canonicalizeLineEndings(std::string_view text);
std::int64_t count(std::string_view literal, std::string_view text);

// ---- splitting and joining -------------------------------------------------------------
// Pieces between separators; one leading separator is skipped and a trailing
// one yields no empty last piece.
List<std::string> split(std::string_view separator, std::string_view text);
List<std::string> splitRegexp(const regexp& re, std::string_view text);
// Non-empty pieces and the separators themselves, in order.
List<std::string> full_split(std::string_view separator, std::string_view text);
std::string append(const List<std::string>& texts);
template <class T, class F>
std::string map_concat(std::string_view separator, F&& f, const List<T>& list) {
  std::string out;
  bool first = true;
  for (const auto& x : list) {
    if (!first) out += separator;
    first = false;
    out += f(x);
  }
  return out;
}
std::string concat_not_empty(std::string_view separator, const List<std::string>& texts);
std::string selectFirstNonEmptyString(const List<std::string>& texts);

// ---- trimming and cutting --------------------------------------------------------------
// White space: space, tab, line feed, form feed, carriage return.
std::string trimLeadingWhitespace(std::string_view s);
std::string trimTrailingWhitespace(std::string_view s);
std::string trimTrailingHorizontalSpace(std::string_view s);
std::string trim_chars(std::string_view set, std::string_view text);
std::string removeFirstAndLastChar(std::string_view text);
std::string trimDoubleQuotes(std::string_view text);
std::string trimSingleQuotes(std::string_view text);
std::string chop(std::int64_t n, std::string_view text);
// Bytes first..last inclusive; offsets outside the text are InvalidArgument.
std::string subFromTo(std::string_view text, std::int64_t first, std::int64_t last);

// ---- quoting -------------------------------------------------------------------------------
extern const std::string cStringReplacementEscape;
extern const std::string cStringReplacementQuote;
extern const std::string cStringReplacementTick;
extern const std::string cStringReplacementLF;
extern const std::string cStringReplacementCR;
extern const std::string cStringReplacementBell;
extern const std::string cStringReplacementTab;
std::string modelicaQuote(bool escapeLineFeeds, std::string_view text);
std::string cQuote(std::string_view text);
// As cQuote, with the other control characters as \u00XX (valid JSON).
std::string jsonQuote(std::string_view text);
std::string vlQuote(std::string_view text);
std::string iapiQuote(std::string_view text);
std::string json5Quote(std::string_view text);
std::string pythonRawQuote(std::string_view text);
std::string xmlQuote(std::string_view text);
std::optional<std::string> modelicaDownQuote(std::string_view text);
// Decodes conventional backslash escapes; returns the text unchanged when it
// is not a well-formed literal body. Never fails.
std::string unescaped(std::string_view s);

// ---- number words ----------------------------------------------------------------------------
std::string ordinalString(std::int64_t n);
std::string plural_form(std::int64_t n, std::string_view word);
std::string count_string(std::int64_t n, std::string_view word);
template <class T>
std::string count_string_l(const List<T>& l, std::string_view word) {
  return count_string(static_cast<std::int64_t>(l.size()), word);
}
std::string be_string(std::int64_t n);
template <class T>
std::string be_string_l(const List<T>& l) {
  return be_string(!l.empty() && l.tail().empty() ? 1 : 2);
}
std::string have_string(std::int64_t n);
template <class T>
std::string have_string_l(const List<T>& l) {
  return have_string(!l.empty() && l.tail().empty() ? 1 : 2);
}
std::string cleanEngineeringExponent(std::string_view text);

}  // namespace StringZo

// MString: the same operations under the facade's name.
namespace MString = StringZo;
