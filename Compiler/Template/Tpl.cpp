#include "Template/Tpl.h"

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Util/Derived.h"
#include "Util/Failure.h"

namespace Tpl {

const text emptyText{};

bool qorEqual(const token& a, const token& b) { return Derived::equalDefault(a, b); }
bool qorEqual(const blockKind& a, const blockKind& b) { return Derived::equalDefault(a, b); }
void qorPrint(std::string& out, const token& t) { Derived::printDefault(out, t); }
void qorPrint(std::string& out, const blockKind& k) { Derived::printDefault(out, k); }

namespace {

const char* const kSource = "Compiler/Template/Tpl";

[[noreturn]] void tplFailure(const char* function, int line, const char* msg) {
  internalFailureAt(kSource, function, line, msg);
}

const token& newLineToken() {
  static const token t = NEW_LINE{};
  return t;
}

void writeSpaces(StringList::t& buf, int64_t n) {
  if (n > 0) StringList::append(buf, std::string(static_cast<std::size_t>(n), ' '));
}

text withTokens(const text& txt, List<token> tokens) { return text{std::move(tokens), txt.blockStack}; }

text addToken(const text& txt, token tok) { return withTokens(txt, cons(std::move(tok), txt.tokens)); }

// The text cut at every "\n"; each line break is a piece of its own and no piece is empty.
List<std::string> splitAtLineBreaks(const std::string& s) {
  List<std::string>::Builder b;
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t nl = s.find('\n', start);
    if (nl == std::string::npos) {
      b.push_back(s.substr(start));
      break;
    }
    if (nl > start) b.push_back(s.substr(start, nl - start));
    b.push_back("\n");
    start = nl + 1;
  }
  return b.finish();
}

}  // namespace

text writeTok(const token& tok, const text& txt) {
  if (const STRING* s = tok.get<STRING>(); s && s->value.empty()) return txt;
  if (const BLOCK* b = tok.get<BLOCK>(); b && b->tokens.empty()) return txt;
  return addToken(txt, tok);
}

text writeStr(const std::string& str, const text& txt) {
  if (str.empty()) return txt;
  if (str.find('\n') == std::string::npos) return addToken(txt, STRING{str});
  return writeChars(splitAtLineBreaks(str), txt);
}

text writeStrDoNotTouchLinebreaks(const std::string& str, const text& txt) {
  if (str.empty()) return txt;
  return addToken(txt, STRING{str});
}

text writeChars(const List<std::string>& pieces, const text& txt) {
  text result = txt;
  List<std::string> rest = pieces;
  while (!rest.empty()) {
    const std::string& piece = rest.head();
    if (piece == "\n") {
      result = addToken(result, newLineToken());
      List<std::string> next = rest.tail();
      rest = std::move(next);
      continue;
    }
    auto [taken, remaining, found] = takeLineOrString(rest.tail());
    std::string joined = piece;
    for (const std::string& p : taken) joined += p;
    result = writeLineOrStr(joined, found, result);
    rest = std::move(remaining);
  }
  return result;
}

text writeLineOrStr(const std::string& str, bool isLine, const text& txt) {
  if (str.empty()) return txt;
  if (isLine) return addToken(txt, LINE{str});
  return addToken(txt, STRING{str});
}

std::tuple<List<std::string>, List<std::string>, bool> takeLineOrString(const List<std::string>& pieces) {
  List<std::string>::Builder taken;
  for (List<std::string> rest = pieces; !rest.empty();) {
    taken.push_back(rest.head());
    if (rest.head() == "\n") return {taken.finish(), rest.tail(), true};
    List<std::string> next = rest.tail();
    rest = std::move(next);
  }
  return {pieces, List<std::string>(), false};
}

text newLine(const text& txt) { return addToken(txt, newLineToken()); }

text softNewLine(const text& txt) {
  if (txt.tokens.empty() || isAtStartOfLine(txt.tokens.head())) return txt;
  return newLine(txt);
}

bool isAtStartOfLine(const token& tok) {
  const token* t = &tok;
  for (;;) {
    switch (t->index()) {
      case token::index_of<NEW_LINE>: return true;
      case token::index_of<EMPTY>: return false;
      case token::index_of<STRING>: return false;
      case token::index_of<LINE>: return true;
      case token::index_of<STRING_LIST>: return t->as<STRING_LIST>().endsWithLineBreak;
      default: {
        const List<token>& inner = t->as<BLOCK>().tokens;
        if (inner.empty()) return true;
        t = &inner.head();
      }
    }
  }
}

text writeText(const text& source, const text& txt) {
  if (source.tokens.empty()) return txt;
  if (!source.blockStack.empty())
    tplFailure("writeText", 359, "-!!!Tpl.writeText failed - incomplete text was passed to be written\n");
  return addToken(txt, BLOCK{source.tokens, TEXT{}});
}

text pushBlock(const blockKind& kind, const text& txt) {
  return text{List<token>(), cons(blockEntry{txt.tokens, kind}, txt.blockStack)};
}

text popBlock(const text& txt) {
  if (txt.blockStack.empty())
    tplFailure("popBlock", 407, "-!!!Tpl.popBlock failed - probably pushBlock and popBlock are not well balanced !\n");
  const auto& [saved, kind] = txt.blockStack.head();
  if (txt.tokens.empty()) return text{saved, txt.blockStack.tail()};
  return text{cons(token(BLOCK{txt.tokens, kind}), saved), txt.blockStack.tail()};
}

text pushIter(const iterOptions& options, const text& txt) {
  List<blockEntry> stack = cons(blockEntry{txt.tokens, TEXT{}}, txt.blockStack);
  stack = cons(blockEntry{List<token>(), ITERATION{options, options.startIndex}}, std::move(stack));
  return text{List<token>(), std::move(stack)};
}

text nextIter(const text& txt) {
  const ITERATION* it = txt.blockStack.empty() ? nullptr : txt.blockStack.head().second.get<ITERATION>();
  if (!it) tplFailure("nextIter", 505, "-!!!Tpl.nextIter failed - nextIter was called in a non-iteration context ? \n");
  if (txt.tokens.empty()) return txt;
  token item = txt.tokens.tail().empty() ? txt.tokens.head() : token(BLOCK{txt.tokens, TEXT{}});
  const List<token>& items = txt.blockStack.head().first;
  blockEntry top{cons(std::move(item), items), ITERATION{it->options, it->index + 1}};
  return text{List<token>(), cons(std::move(top), txt.blockStack.tail())};
}

int64_t getIteri_i0(const text& txt) {
  const ITERATION* it = txt.blockStack.empty() ? nullptr : txt.blockStack.head().second.get<ITERATION>();
  if (!it)
    tplFailure("getIteri_i0", 424, "-!!!Tpl.getIter_i0 failed - getIter_i0 was called in a non-iteration context ? \n");
  return it->index;
}

text popIter(const text& txt) {
  const char* msg =
      "-!!!Tpl.popIter failed - probably pushIter and popIter are not well balanced or something was written "
      "between the last nextIter and popIter ?\n";
  if (!txt.tokens.empty() || txt.blockStack.empty() || txt.blockStack.tail().empty()) tplFailure("popIter", 487, msg);
  const auto& [items, kind] = txt.blockStack.head();
  const ITERATION* it = kind.get<ITERATION>();
  if (!it) tplFailure("popIter", 487, msg);
  const List<blockEntry>& below = txt.blockStack.tail();
  const List<token>& enclosing = below.head().first;
  if (items.empty()) return text{enclosing, below.tail()};
  return text{cons(token(BLOCK{items, kind}), enclosing), below.tail()};
}

// ---------------------------------------------------------------------------
// Rendering

std::string textString(const text& txt) {
  StringList::t buf;
  textStringBuf(buf, txt);
  return StringList::to_string(buf);
}

void textStringBuf(StringList::t& buf, const text& txt) {
  if (!txt.blockStack.empty()) tplFailure("textStringBuf", 331, "-!!!Tpl.textString failed.\n");
  tokensString(buf, txt.tokens.reverse(), 0, true, 0);
}

std::pair<int64_t, bool> tokensString(StringList::t& buf, const List<token>& tokens, int64_t column, bool atLineStart,
                                      int64_t indent) {
  for (const token& tok : tokens) {
    renderState st = tokString(buf, tok, column, atLineStart, indent);
    column = st.column;
    atLineStart = st.atLineStart;
  }
  return {column, atLineStart};
}

renderState tokString(StringList::t& buf, const token& tok, int64_t column, bool atLineStart, int64_t indent) {
  switch (tok.index()) {
    case token::index_of<NEW_LINE>:
      StringList::trimTrailingWhitespace(buf);
      StringList::append(buf, "\n");
      return {indent, true, indent};
    case token::index_of<EMPTY>: return {column, atLineStart, indent};
    case token::index_of<STRING>: {
      const std::string& v = tok.as<STRING>().value;
      if (atLineStart) writeSpaces(buf, column);
      StringList::append(buf, v);
      return {column + static_cast<int64_t>(v.size()), false, indent};
    }
    case token::index_of<LINE>:
      if (atLineStart) writeSpaces(buf, column);
      StringList::append(buf, tok.as<LINE>().value);
      return {indent, true, indent};
    case token::index_of<STRING_LIST>:
      return stringListString(buf, tok.as<STRING_LIST>().strings, column, atLineStart, indent);
    default: {
      const BLOCK& b = tok.as<BLOCK>();
      return blockString(buf, b.kind, b.tokens.reverse(), column, atLineStart, indent);
    }
  }
}

renderState stringListString(StringList::t& buf, const List<std::string>& strings, int64_t column, bool atLineStart,
                             int64_t indent) {
  for (const std::string& s : strings) {
    if (s.empty()) continue;
    if (atLineStart) writeSpaces(buf, column);
    StringList::append(buf, s);
    if (s.back() == '\n') {
      column = indent;
      atLineStart = true;
    } else {
      // The true column: the pending indentation (now written) plus the string.
      column += static_cast<int64_t>(s.size());
      atLineStart = false;
    }
  }
  return {column, atLineStart, indent};
}

namespace {

std::pair<int64_t, bool> iterationString(StringList::t& buf, const ITERATION& it, const List<token>& items,
                                         int64_t column, bool atLineStart, int64_t indent) {
  if (items.empty()) return {column, atLineStart};
  const iterOptions& o = it.options;
  bool align = o.alignCount != 0;
  bool wrap = o.wrapWidth > 0;
  if (!align && !wrap) {
    if (o.separator) {
      renderState st = tokString(buf, items.head(), column, atLineStart, indent);
      return iterSeparatorString(buf, items.tail(), *o.separator, st.column, st.atLineStart, indent);
    }
    return tokensString(buf, items, column, atLineStart, indent);
  }
  if (o.separator) {
    renderState st = tokString(buf, items.head(), column, atLineStart, indent);
    return iterSeparatorAlignWrapString(buf, items.tail(), *o.separator, o.alignOffset + 1, o.alignCount,
                                        o.alignSeparator, o.wrapWidth, o.wrapSeparator, st.column, st.atLineStart,
                                        indent);
  }
  return iterAlignWrapString(buf, items, o.alignOffset, o.alignCount, o.alignSeparator, o.wrapWidth, o.wrapSeparator,
                             column, atLineStart, indent);
}

}  // namespace

renderState blockString(StringList::t& buf, const blockKind& kind, const List<token>& tokens, int64_t column,
                        bool atLineStart, int64_t indent) {
  const int64_t c = column;
  const int64_t a = indent;
  const bool s = atLineStart;
  const int64_t lengthBefore = StringList::length(buf);
  // Column after a block that changes the indentation (ABSOLUTE_INDENT,
  // RELATIVE_INDENT, ANCHOR), given the inner result: unchanged when the
  // block started a line and wrote nothing.
  auto columnAfter = [&](int64_t c1, bool s1) -> int64_t {
    if (s && StringList::length(buf) == lengthBefore) return c;
    return s1 ? a : c1;
  };
  switch (kind.index()) {
    case blockKind::index_of<TEXT>: {
      auto [c1, s1] = tokensString(buf, tokens, c, s, a);
      return {c1, s1, a};
    }
    case blockKind::index_of<INDENT>: {
      int64_t w = kind.as<INDENT>().width;
      if (s) {
        auto [c1, s1] = tokensString(buf, tokens, c + w, true, a + w);
        return {s1 ? c : c1, s1, a};
      }
      writeSpaces(buf, w);
      auto [c1, s1] = tokensString(buf, tokens, c + w, false, a + w);
      return {s1 ? a : c1, s1, a};
    }
    case blockKind::index_of<ABSOLUTE_INDENT>: {
      int64_t w = kind.as<ABSOLUTE_INDENT>().width;
      auto [c1, s1] = s ? tokensString(buf, tokens, 0, true, w) : tokensString(buf, tokens, c, false, w);
      return {columnAfter(c1, s1), s1, a};
    }
    case blockKind::index_of<RELATIVE_INDENT>: {
      int64_t w = kind.as<RELATIVE_INDENT>().width;
      auto [c1, s1] = tokensString(buf, tokens, c, s, a + w);
      return {columnAfter(c1, s1), s1, a};
    }
    case blockKind::index_of<ANCHOR>: {
      int64_t w = kind.as<ANCHOR>().width;
      auto [c1, s1] = tokensString(buf, tokens, c, s, c + w);
      return {columnAfter(c1, s1), s1, a};
    }
    default: {
      auto [c1, s1] = iterationString(buf, kind.as<ITERATION>(), tokens, c, s, a);
      return {c1, s1, a};
    }
  }
}

std::pair<int64_t, bool> iterSeparatorString(StringList::t& buf, const List<token>& items, const token& separator,
                                             int64_t column, bool atLineStart, int64_t indent) {
  for (const token& item : items) {
    renderState st = tokString(buf, separator, column, atLineStart, indent);
    st = tokString(buf, item, st.column, st.atLineStart, indent);
    column = st.column;
    atLineStart = st.atLineStart;
  }
  return {column, atLineStart};
}

std::pair<int64_t, bool> iterSeparatorAlignWrapString(StringList::t& buf, const List<token>& items,
                                                      const token& separator, int64_t counter, int64_t alignCount,
                                                      const token& alignSeparator, int64_t wrapWidth,
                                                      const token& wrapSeparator, int64_t column, bool atLineStart,
                                                      int64_t indent) {
  for (const token& item : items) {
    bool aligned = alignCount != 0 && counter > 0 && counter % alignCount == 0;
    renderState st = tokString(buf, aligned ? alignSeparator : separator, column, atLineStart, indent);
    st = tryWrapString(buf, wrapWidth, wrapSeparator, st.column, st.atLineStart, indent);
    st = tokString(buf, item, st.column, st.atLineStart, indent);
    column = st.column;
    atLineStart = st.atLineStart;
    ++counter;
  }
  return {column, atLineStart};
}

std::pair<int64_t, bool> iterAlignWrapString(StringList::t& buf, const List<token>& items, int64_t counter,
                                             int64_t alignCount, const token& alignSeparator, int64_t wrapWidth,
                                             const token& wrapSeparator, int64_t column, bool atLineStart,
                                             int64_t indent) {
  for (const token& item : items) {
    renderState st{column, atLineStart, indent};
    if (alignCount != 0 && counter > 0 && counter % alignCount == 0)
      st = tokString(buf, alignSeparator, st.column, st.atLineStart, indent);
    st = tryWrapString(buf, wrapWidth, wrapSeparator, st.column, st.atLineStart, indent);
    st = tokString(buf, item, st.column, st.atLineStart, indent);
    column = st.column;
    atLineStart = st.atLineStart;
    ++counter;
  }
  return {column, atLineStart};
}

renderState tryWrapString(StringList::t& buf, int64_t wrapWidth, const token& wrapSeparator, int64_t column,
                          bool atLineStart, int64_t indent) {
  if (wrapWidth > 0 && column >= wrapWidth) return tokString(buf, wrapSeparator, column, atLineStart, indent);
  return {column, atLineStart, indent};
}

// ---------------------------------------------------------------------------
// Entry points

std::string tplString(const std::function<text(const text&)>& tpl) {
  const int64_t before = ErrorExt::getNumErrorMessages();
  text result = tpl(emptyText);
  failIfTrue(ErrorExt::getNumErrorMessages() > before);
  return textString(result);
}

void addTemplateError(const std::string& message) {
  const ErrorTypes::message& m = Error::MSG_7001;
  ErrorExt::addMessage(m.id, m.kind, m.severity, m.templateText(), List<std::string>{message});
}

void failIfTrue(bool condition) {
  if (condition) tplFailure("failIfTrue", 385, "Tpl.failIfTrue: Error when dumping a template.");
}

std::string booleanString(bool b) { return b ? "true" : "false"; }

std::string ternaryString(const std::optional<bool>& b) {
  if (!b) return "__Vantrel_unknown";
  return booleanString(*b);
}

}  // namespace Tpl
