#include "Parser/ModelicaLexer.h"

#include <algorithm>

#include "Parser/Loc.h"
#include "Parser/ParserError.h"
#include "Parser/UglyInfo.h"
#include "Util/Failure.h"
#include "Util/PrettyFormat.h"
#include "Util/System.h"
#include "shared/MPath.h"

namespace ModelicaLexer {

int getUTF8Size(int byte) {
  if ((byte & 0xE0) == 0xC0) return 2;
  if ((byte & 0xF0) == 0xE0) return 3;
  if ((byte & 0xF8) == 0xF0) return 4;
  return -1;
}

std::string mk_str(std::size_t length, const List<char>& chars) {
  if (chars.size() != length) throw InternalFailure("ModelicaLexer.mk_str: length does not match the characters");
  std::string s(length, ' ');
  std::size_t i = length;
  for (char c : chars) s[--i] = c;
  return s;
}

List<char> explode(std::string_view s, const List<char>& chars) {
  List<char> r = chars;
  for (char c : s) r = List<char>::cons(c, std::move(r));
  return r;
}

bool is_comment_markup(const markup_item& m) {
  return m.kind == markup_kind::LineCom || m.kind == markup_kind::BlockCom;
}

std::string_view markupKindName(markup_kind k) {
  switch (k) {
    case markup_kind::Tabs: return "Tabs";
    case markup_kind::Space: return "Space";
    case markup_kind::Newline: return "Newline";
    case markup_kind::LineCom: return "LineCom";
    case markup_kind::BlockCom: return "BlockCom";
    case markup_kind::BOM: return "BOM";
  }
  return "";
}

std::string markup(bool offsets, bool verbose, const std::string& text, std::string_view kindName,
                   const Pos::segment& seg) {
  if (!verbose) return text;
  return std::string(kindName) + " (" + Pos::seg_to_string(seg, offsets) + ", " + text + ")";
}

std::string string_of_markup(bool offsets, bool verbose, const markup_item& m) {
  std::string text;
  if (!verbose) {
    text = m.text;
  } else {
    switch (m.kind) {
      case markup_kind::Tabs:
      case markup_kind::Newline: text = PrettyFormat::quoteS(m.text); break;
      case markup_kind::Space:
      case markup_kind::LineCom: text = "\"" + m.text + "\""; break;
      case markup_kind::BlockCom:
      case markup_kind::BOM: text = m.text; break;
    }
  }
  return markup(offsets, verbose, text, markupKindName(m.kind), m.seg);
}

// ---------------------------------------------------------------------------
// Streams

// The index after the line end at i ("\r\n" counts as one).
static std::size_t afterLineEnd(const std::string& s, std::size_t i) {
  return s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? i + 2 : i + 1;
}

Stream::Stream(const TokenOps& ops, lex_input input) : ops_(ops) {
  std::string name;
  if (input.file) {
    bool readonly = MPath::fileIsReadOnly(*input.file);
    UglyInfo::setInfo(*input.file, System::getCurrentTime(), readonly);
    name = *input.file;
  } else {
    UglyInfo::setInfo(std::nullopt, System::getCurrentTime(), false);
    name = "<interactive>";
  }
  pos_ = Pos::min(name);
  buf_.text = std::move(input.text);
  buf_.file = pos_.file;
  buf_.lexStart = pos_;
}

token Stream::read_token() {
  for (;;) {
    if (!tokens_.empty()) {
      token t = std::move(tokens_.front());
      tokens_.pop_front();
      return t;
    }
    scan();
  }
}

token Stream::next_token_after_layout(Pos::segment& lastLayout, void (*onComment)(const markup_item&)) {
  for (;;) {
    if (tokens_.empty()) {
      if (pending_.empty()) {
        skipBlanks(lastLayout);
        scan();
        continue;
      }
    } else if (pending_.empty() || tokens_.front().seg.first.cnum < pending_.front().seg.first.cnum) {
      token t = std::move(tokens_.front());
      tokens_.pop_front();
      return t;
    }
    const markup_item& m = pending_.front();
    lastLayout = m.seg;
    if (is_comment_markup(m)) onComment(m);
    pending_.pop_front();
  }
}

void Stream::skipBlanks(Pos::segment& lastLayout) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  for (;;) {
    std::size_t i = buf_.cur;
    if (i >= n) return;
    char c = s[i];
    if (c == ' ' || c == '\t') {
      std::size_t j = i + 1;
      while (j < n && s[j] == c) ++j;
      buf_.cur = j;
    } else if (c == '\n' || c == '\r') {
      buf_.cur = afterLineEnd(s, i);
      newLine();
    } else {
      return;
    }
    // The segment the layout item would have (see addMark).
    Pos::position here = buf_.position();
    lastLayout = {pos_, here};
    pos_ = here;
  }
}

lex_unit Stream::read_unit() {
  for (;;) {
    if (tokens_.empty()) {
      if (pending_.empty()) {
        scan();
        continue;
      }
      markup_item m = std::move(pending_.front());
      pending_.pop_front();
      return m;
    }
    if (!pending_.empty() && !Pos::lt(ops_.to_seg(tokens_.front()).first, pending_.front().seg.first)) {
      markup_item m = std::move(pending_.front());
      pending_.pop_front();
      return m;
    }
    token t = std::move(tokens_.front());
    tokens_.pop_front();
    return t;
  }
}

void Stream::addMark(markup_kind k, std::string text) {
  Pos::position here = buf_.position();
  pending_.push_back(markup_item{k, {pos_, here}, std::move(text)});
  pos_ = here;
}

void Stream::fail(const std::string& message) {
  Pos::position here = buf_.position();
  if (!Pos::leq(pos_, here)) throw InternalFailure("ModelicaLexer.fail: state lies after the buffer");
  throw ParserError::Error(ParserError::error{pos_.pos_file(), Loc::pos_to_reg(pos_, here), message});
}

void Stream::scan() {
  words_.clear();
  for (;;) {
    rest_.clear();
    Step s = scanOne(rest_);
    if (s == Step::Word) {
      words_.push_back(std::move(rest_.front()));
      continue;
    }
    break;
  }
  // Merging starts only at the words "end" and "initial": without them the
  // tokens stay as they were read.
  bool merges = false;
  for (const token& w : words_) merges = merges || w.kind == LexTokenBase::Kind::End || w.kind == LexTokenBase::Kind::Initial;
  if (!merges) {
    for (token& t : words_) tokens_.push_back(std::move(t));
    for (token& t : rest_) tokens_.push_back(std::move(t));
    return;
  }
  // resolve folds from the innermost word outwards; the list is kept back to front.
  rev_.clear();
  for (auto it = rest_.rbegin(); it != rest_.rend(); ++it) rev_.push_back(std::move(*it));
  for (std::size_t i = words_.size(); i-- > 0;) {
    rev_.push_back(std::move(words_[i]));
    ops_.resolve(rev_);
  }
  for (auto it = rev_.rbegin(); it != rev_.rend(); ++it) tokens_.push_back(std::move(*it));
}

static inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
static inline bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static inline bool isWordStart(unsigned char c) { return isLetter(c) || c == '_' || c == '$'; }
static inline bool isWordChar(unsigned char c) { return isWordStart(c) || isDigit(c); }

Stream::Step Stream::scanOne(std::vector<token>& out) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  for (;;) {
    beginLexeme();
    std::size_t i = buf_.cur;
    if (i >= n) {
      out.push_back(ops_.mk_EOF(lexSeg()));
      update();
      return Step::Done;
    }
    unsigned char c = static_cast<unsigned char>(s[i]);
    auto sym = [&](std::size_t len) {
      buf_.cur = i + len;
      out.push_back(ops_.mk_sym(lexSeg(), std::string_view(s).substr(i, len)));
      update();
      return Step::Done;
    };
    auto next = [&](std::size_t k) -> int { return i + k < n ? static_cast<unsigned char>(s[i + k]) : -1; };
    switch (c) {
      case '\n':
      case '\r':
        buf_.cur = afterLineEnd(s, i);
        newLine();
        addMark(markup_kind::Newline, s.substr(i, buf_.cur - i));
        continue;
      case ' ': {
        std::size_t j = i;
        while (j < n && s[j] == ' ') ++j;
        buf_.cur = j;
        addMark(markup_kind::Space, s.substr(i, j - i));
        continue;
      }
      case '\t': {
        std::size_t j = i;
        while (j < n && s[j] == '\t') ++j;
        buf_.cur = j;
        addMark(markup_kind::Tabs, s.substr(i, j - i));
        continue;
      }
      case 0xEF:
        if (next(1) == 0xBB && next(2) == 0xBF) {
          buf_.cur = i + 3;
          addMark(markup_kind::BOM, "\xEF\xBB\xBF");
          continue;
        }
        buf_.cur = i + 1;
        invalidCharacter();
      case '(': return sym(1);
      case ')': return sym(1);
      case '{': return sym(1);
      case '}': return sym(1);
      case '[': return sym(1);
      case ']': return sym(1);
      case '+': return sym(1);
      case '-': return sym(1);
      case '^': return sym(1);
      case ';': return sym(1);
      case ',': return sym(1);
      case '<': return sym(next(1) == '=' || next(1) == '>' ? 2 : 1);
      case '>': return sym(next(1) == '=' ? 2 : 1);
      case '=': return sym(next(1) == '=' ? 2 : 1);
      case ':': return sym(next(1) == '=' ? 2 : 1);
      case '*':
        if (next(1) == '/') {
          buf_.cur = i + 2;
          fail("Nesting comment?");
        }
        return sym(1);
      case '/':
        if (next(1) == '/') {
          buf_.cur = i + 2;
          lineComment(out);
          return out.empty() ? Step::Comment : Step::Done;
        }
        if (next(1) == '*') {
          buf_.cur = i + 2;
          blockComment();
          return Step::Comment;
        }
        return sym(1);
      case '.': {
        int d = next(1);
        if (d >= 0 && isDigit(static_cast<unsigned char>(d))) {
          number(out);
          return Step::Done;
        }
        if (d == '+' || d == '-' || d == '*' || d == '/' || d == '^') return sym(2);
        return sym(1);
      }
      case '"':
        buf_.cur = i + 1;
        stringLiteral(out);
        return Step::Done;
      case '\'':
        buf_.cur = i + 1;
        quotedIdent(out);
        return Step::Done;
      default:
        if (isDigit(c)) {
          number(out);
          return Step::Done;
        }
        if (isWordStart(c)) {
          readWord(out);
          return Step::Word;
        }
        buf_.cur = i + 1;
        invalidCharacter();
    }
  }
}

void Stream::readWord(std::vector<token>& out) {
  const std::string& s = buf_.text;
  std::size_t j = buf_.cur + 1;
  while (j < s.size() && isWordChar(static_cast<unsigned char>(s[j]))) ++j;
  std::size_t i = buf_.cur;
  buf_.cur = j;
  out.push_back(ops_.mk_kwd_or_id(lexSeg(), std::string_view(s).substr(i, j - i)));
  update();
}

// Digits ["." [Digits]] [Exponent] | "." Digits [Exponent]; an exponent needs a digit.
void Stream::number(std::vector<token>& out) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  std::size_t i = buf_.cur, j = i;
  bool real = false;
  while (j < n && isDigit(static_cast<unsigned char>(s[j]))) ++j;
  if (j < n && s[j] == '.') {
    real = true;
    ++j;
    while (j < n && isDigit(static_cast<unsigned char>(s[j]))) ++j;
  }
  if (j < n && (s[j] == 'e' || s[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
    if (k < n && isDigit(static_cast<unsigned char>(s[k]))) {
      while (k < n && isDigit(static_cast<unsigned char>(s[k]))) ++k;
      j = k;
      real = true;
    }
  }
  buf_.cur = j;
  std::string lexeme = s.substr(i, j - i);
  out.push_back(real ? ops_.mk_Float(lexSeg(), std::move(lexeme)) : ops_.mk_Int(lexSeg(), std::move(lexeme)));
  update();
}

void Stream::stringLiteral(std::vector<token>& out) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  std::string text;
  for (;;) {
    std::size_t i = buf_.cur;
    if (i >= n) fail("Open string");
    char c = s[i];
    if (c == '\n' || c == '\r') {
      buf_.cur = afterLineEnd(s, i);
      newLine();
      text += '\n';
    } else if (c == '\\' && i + 1 < n && (s[i + 1] == '\\' || s[i + 1] == '"')) {
      text.append(s, i, 2);
      buf_.cur = i + 2;
    } else if (c == '"') {
      buf_.cur = i + 1;
      break;
    } else {
      // A run of ordinary bytes at once.
      std::size_t j = i + 1;
      while (j < n && s[j] != '"' && s[j] != '\\' && s[j] != '\n' && s[j] != '\r') ++j;
      text.append(s, i, j - i);
      buf_.cur = j;
    }
  }
  out.push_back(ops_.mk_String(lexSeg(), std::move(text)));
  update();
}

static bool quoteChar(unsigned char c) {
  if (isLetter(c) || isDigit(c)) return true;
  switch (c) {
    case ' ': case '!': case '#': case '$': case '%': case '&': case '(': case ')': case '*': case '+':
    case ',': case '-': case '.': case '/': case ':': case ';': case '<': case '=': case '>': case '?':
    case '@': case '[': case ']': case '^': case '_': case '{': case '|': case '}': case '~':
      return true;
    default: return false;
  }
}

void Stream::quotedIdent(std::vector<token>& out) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  std::size_t start = buf_.cur - 1;
  for (;;) {
    std::size_t i = buf_.cur;
    if (i >= n) fail("Open quote");
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n' || c == '\r') {
      buf_.cur = afterLineEnd(s, i);
      fail("Newline in quote");
    }
    if (quoteChar(c) || c == '"') {
      buf_.cur = i + 1;
      continue;
    }
    if (c == '\\' && i + 1 < n) {
      char e = s[i + 1];
      if (e == '"' || e == '\'' || e == '?' || e == '\\' || e == 'a' || e == 'b' || e == 'f' || e == 'n' ||
          e == 'r' || e == 't' || e == 'v') {
        buf_.cur = i + 2;
        continue;
      }
    }
    if (c == '\'') {
      buf_.cur = i + 1;
      break;
    }
    buf_.cur = i + 1;
    invalidCharacter();
  }
  out.push_back(ops_.mk_Ident(lexSeg(), s.substr(start, buf_.cur - start)));
  update();
}

void Stream::lineComment(std::vector<token>& out) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  std::size_t start = buf_.cur - 2;
  std::size_t j = buf_.cur;
  while (j < n && s[j] != '\n' && s[j] != '\r') ++j;
  std::string text = s.substr(start, j - start);
  if (j >= n) {
    buf_.cur = j;
    addMark(markup_kind::LineCom, std::move(text));
    beginLexeme();
    out.push_back(ops_.mk_EOF(lexSeg()));
    update();
    return;
  }
  std::size_t after = afterLineEnd(s, j);
  buf_.cur = after;
  newLine();
  addMark(markup_kind::LineCom, std::move(text));
  addMark(markup_kind::Newline, s.substr(j, after - j));
}

void Stream::blockComment() {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  std::string text = "/*";
  for (;;) {
    std::size_t i = buf_.cur;
    if (i >= n) fail("Open comment");
    char c = s[i];
    if (c == '\n' || c == '\r') {
      buf_.cur = afterLineEnd(s, i);
      newLine();
      text += '\n';
    } else if (c == '*' && i + 1 < n && s[i + 1] == '/') {
      buf_.cur = i + 2;
      text += "*/";
      break;
    } else {
      std::size_t j = i + 1;
      while (j < n && s[j] != '*' && s[j] != '\n' && s[j] != '\r') ++j;
      text.append(s, i, j - i);
      buf_.cur = j;
    }
  }
  addMark(markup_kind::BlockCom, std::move(text));
}

// The current lexeme's first byte is invalid (the buffer stands just after it).
void Stream::invalidCharacter() {
  const std::string& s = buf_.text;
  std::size_t i = buf_.cur - 1;
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) fail(std::string("Invalid character '") + static_cast<char>(c) + "'");
  int size = getUTF8Size(c);
  if (size < 0) fail("Invalid character");
  if (i + static_cast<std::size_t>(size) > s.size()) {
    // The text ends inside the sequence: report up to the end of the text.
    buf_.cur = s.size();
    fail("Invalid character");
  }
  buf_.cur = i + static_cast<std::size_t>(size);
  fail("Invalid character '" + s.substr(i, static_cast<std::size_t>(size)) + "'");
}

}  // namespace ModelicaLexer
