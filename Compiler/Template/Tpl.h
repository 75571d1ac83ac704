#pragma once
// Tpl: the run time of the kernel's text templates. A text is an immutable
// tree of tokens and nested blocks; rendering into a StringList decides the
// layout (indentation, line starts, separators, alignment and wrapping).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "Util/List.h"
#include "Util/StringList.h"
#include "Util/Union.h"

namespace Tpl {

struct NEW_LINE;
struct EMPTY;
struct STRING;
struct LINE;
struct STRING_LIST;
struct BLOCK;
struct token : Union<token, NEW_LINE, EMPTY, STRING, LINE, STRING_LIST, BLOCK> {
  using Union::Union;
};

struct TEXT;
struct INDENT;
struct ABSOLUTE_INDENT;
struct RELATIVE_INDENT;
struct ANCHOR;
struct ITERATION;
struct blockKind : Union<blockKind, TEXT, INDENT, ABSOLUTE_INDENT, RELATIVE_INDENT, ANCHOR, ITERATION> {
  using Union::Union;
};

struct NEW_LINE {
  QOR_FIELDS(NEW_LINE)
};
struct EMPTY {
  QOR_FIELDS(EMPTY)
};
struct STRING {
  std::string value;
  QOR_FIELDS(STRING, value)
};
struct LINE {
  std::string value;  // non-empty, ends with "\n"
  QOR_FIELDS(LINE, value)
};
struct STRING_LIST {
  List<std::string> strings;
  bool endsWithLineBreak;
  QOR_FIELDS(STRING_LIST, strings, endsWithLineBreak)
};
struct BLOCK {
  List<token> tokens;  // most recent first
  blockKind kind;
  QOR_FIELDS(BLOCK, tokens, kind)
};

struct iterOptions {
  int64_t startIndex;
  std::optional<token> separator;
  int64_t alignCount;
  int64_t alignOffset;
  token alignSeparator;
  int64_t wrapWidth;
  token wrapSeparator;
  QOR_FIELDS(iterOptions, startIndex, separator, alignCount, alignOffset, alignSeparator, wrapWidth, wrapSeparator)
};

struct TEXT {
  QOR_FIELDS(TEXT)
};
struct INDENT {
  int64_t width;
  QOR_FIELDS(INDENT, width)
};
struct ABSOLUTE_INDENT {
  int64_t width;
  QOR_FIELDS(ABSOLUTE_INDENT, width)
};
struct RELATIVE_INDENT {
  int64_t width;
  QOR_FIELDS(RELATIVE_INDENT, width)
};
struct ANCHOR {
  int64_t width;
  QOR_FIELDS(ANCHOR, width)
};
struct ITERATION {
  iterOptions options;
  int64_t index;
  QOR_FIELDS(ITERATION, options, index)
};

// An open block or iteration: the enclosing level's tokens and the kind.
using blockEntry = std::pair<List<token>, blockKind>;

struct text {
  List<token> tokens;           // innermost open level, most recent first
  List<blockEntry> blockStack;  // innermost first
  QOR_FIELDS(text, tokens, blockStack)
};

// The empty text every template starts from.
extern const text emptyText;

bool qorEqual(const token& a, const token& b);
bool qorEqual(const blockKind& a, const blockKind& b);
void qorPrint(std::string& out, const token& t);
void qorPrint(std::string& out, const blockKind& k);

// Building texts.
text writeTok(const token& tok, const text& txt);
text writeStr(const std::string& str, const text& txt);
text writeStrDoNotTouchLinebreaks(const std::string& str, const text& txt);
text writeChars(const List<std::string>& pieces, const text& txt);
text writeLineOrStr(const std::string& str, bool isLine, const text& txt);
// (pieces up to and including the first "\n" piece, the rest, found)
std::tuple<List<std::string>, List<std::string>, bool> takeLineOrString(const List<std::string>& pieces);
text newLine(const text& txt);
text softNewLine(const text& txt);
bool isAtStartOfLine(const token& tok);
text writeText(const text& source, const text& txt);
text pushBlock(const blockKind& kind, const text& txt);
text popBlock(const text& txt);
text pushIter(const iterOptions& options, const text& txt);
text nextIter(const text& txt);
text popIter(const text& txt);
int64_t getIteri_i0(const text& txt);
inline text nothing(const text& txt) { return txt; }

// Iteration drivers; f is a template function.
template <class F, class T>
text iter_list(F&& f, const List<T>& items, text txt) {
  for (const T& x : items) txt = nextIter(f(x, txt));
  return txt;
}
template <class F, class T>
text iteri_list(F&& f, const List<T>& items, text txt) {
  for (const T& x : items) {
    int64_t i = getIteri_i0(txt);
    txt = nextIter(f(i, x, txt));
  }
  return txt;
}
template <class F, class T, class A>
std::pair<text, A> iter_list2(F&& f, const List<T>& items, text txt, A acc) {
  for (const T& x : items) {
    auto [t, a] = f(x, txt, std::move(acc));
    txt = nextIter(t);
    acc = std::move(a);
  }
  return {std::move(txt), std::move(acc)};
}
template <class F, class T>
text iter(const iterOptions& options, F&& f, const List<T>& items, const text& txt) {
  return popIter(iter_list(f, items, pushIter(options, txt)));
}
template <class F, class T>
text iteri(const iterOptions& options, F&& f, const List<T>& items, const text& txt) {
  return popIter(iteri_list(f, items, pushIter(options, txt)));
}
template <class F, class T, class A>
std::pair<text, A> fold(const iterOptions& options, F&& f, const List<T>& items, const text& txt, A acc) {
  auto [t, a] = iter_list2(f, items, pushIter(options, txt), std::move(acc));
  return {popIter(t), std::move(a)};
}

// Rendering.
std::string textString(const text& txt);
void textStringBuf(StringList::t& buf, const text& txt);

struct renderState {
  int64_t column;
  bool atLineStart;
  int64_t indent;
};
// Token lists passed to these are in writing order.
std::pair<int64_t, bool> tokensString(StringList::t& buf, const List<token>& tokens, int64_t column, bool atLineStart,
                                      int64_t indent);
renderState tokString(StringList::t& buf, const token& tok, int64_t column, bool atLineStart, int64_t indent);
renderState stringListString(StringList::t& buf, const List<std::string>& strings, int64_t column, bool atLineStart,
                             int64_t indent);
renderState blockString(StringList::t& buf, const blockKind& kind, const List<token>& tokens, int64_t column,
                        bool atLineStart, int64_t indent);
std::pair<int64_t, bool> iterSeparatorString(StringList::t& buf, const List<token>& items, const token& separator,
                                             int64_t column, bool atLineStart, int64_t indent);
std::pair<int64_t, bool> iterSeparatorAlignWrapString(StringList::t& buf, const List<token>& items,
                                                      const token& separator, int64_t counter, int64_t alignCount,
                                                      const token& alignSeparator, int64_t wrapWidth,
                                                      const token& wrapSeparator, int64_t column, bool atLineStart,
                                                      int64_t indent);
std::pair<int64_t, bool> iterAlignWrapString(StringList::t& buf, const List<token>& items, int64_t counter,
                                             int64_t alignCount, const token& alignSeparator, int64_t wrapWidth,
                                             const token& wrapSeparator, int64_t column, bool atLineStart,
                                             int64_t indent);
renderState tryWrapString(StringList::t& buf, int64_t wrapWidth, const token& wrapSeparator, int64_t column,
                          bool atLineStart, int64_t indent);

// Entry points.
// Runs the template on the empty text and renders it; fails when the template
// queued an error (warnings and notifications do not count).
std::string tplString(const std::function<text(const text&)>& tpl);
// Queues "Template error: <message>"; the surrounding tplString then fails.
void addTemplateError(const std::string& message);
template <class F, class A, class B, class C>
text tplCallWithFailError3(F&& tpl, const A& a, const B& b, const C& c) {
  return tpl(emptyText, a, b, c);
}
void failIfTrue(bool condition);
std::string booleanString(bool b);
std::string ternaryString(const std::optional<bool>& b);

}  // namespace Tpl
