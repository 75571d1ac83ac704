#include "Parser/ModelicaLexer.h"

#include <algorithm>
#include <array>
#include <limits>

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

using LexTokenBase::Kind;

namespace {

// Byte classes: the bytes that start a word and those that continue one. The
// text's terminating NUL belongs to neither, so scans of words, digits and
// blanks stop at the end of the text without a bounds test.
enum : std::uint8_t { WordStart = 1, WordChar = 2, Digit = 4 };

constexpr std::array<std::uint8_t, 256> byteClasses() {
  std::array<std::uint8_t, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c) t[c] = WordStart | WordChar;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = WordStart | WordChar;
  t['_'] = t['$'] = WordStart | WordChar;
  for (int c = '0'; c <= '9'; ++c) t[c] = WordChar | Digit;
  return t;
}
constexpr std::array<std::uint8_t, 256> classes = byteClasses();

inline std::uint8_t classOf(char c) { return classes[static_cast<unsigned char>(c)]; }

// The symbols of one byte that never start a longer symbol, as their kind
// plus one (zero for the other bytes): found by a look-up rather than a jump.
constexpr std::array<std::uint8_t, 256> singleSymbols() {
  std::array<std::uint8_t, 256> t{};
  auto set = [&t](char c, Kind k) {
    t[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(static_cast<int>(k) + 1);
  };
  set('(', Kind::LPAR);
  set(')', Kind::RPAR);
  set('{', Kind::LBRACE);
  set('}', Kind::RBRACE);
  set('[', Kind::LBRACK);
  set(']', Kind::RBRACK);
  set('+', Kind::PLUS);
  set('-', Kind::MINUS);
  set('^', Kind::EXP);
  set(';', Kind::SEMI);
  set(',', Kind::COMMA);
  return t;
}
constexpr std::array<std::uint8_t, 256> singles = singleSymbols();
inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The index after the line end at i ("\r\n" counts as one); the text's
// terminating NUL stops the look at the byte after a CR.
std::size_t afterLineEnd(const char* s, std::size_t i) { return s[i] == '\r' && s[i + 1] == '\n' ? i + 2 : i + 1; }
std::size_t afterLineEnd(const std::string& s, std::size_t i) { return afterLineEnd(s.data(), i); }

bool isMerged(Kind k) { return k >= Kind::VIRT_End_If && k <= Kind::VIRT_End_Ident; }

}  // namespace

Stream::Stream(const TokenOps& ops, lex_input input) : ops_(ops), keywords_(ops.keywords()) {
  std::string name;
  if (input.file) {
    bool readonly = MPath::fileIsReadOnly(*input.file);
    UglyInfo::setInfo(*input.file, System::getCurrentTime(), readonly);
    name = *input.file;
  } else {
    UglyInfo::setInfo(std::nullopt, System::getCurrentTime(), false);
    name = "<interactive>";
  }
  Pos::position start = Pos::min(name);
  buf_.text = std::move(input.text);
  buf_.file = start.file;
  buf_.lexStart = start;
}

void Stream::restart() {
  buf_.cur = 0;
  buf_.line = 1;
  buf_.bol = 0;
  buf_.lexStart = Pos::position{buf_.file, 1, 0, 0};
  pending_.clear();
  tokens_.clear();
  supply_ = false;
  head_ = tail_ = 0;
  layoutSince_ = false;
  carried_ = false;
  carriedStop_ = Pos::position();
  error_ = nullptr;
  firstComment_ = std::numeric_limits<std::int64_t>::max();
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

void Stream::addMark(markup_kind k) {
  layoutSince_ = true;
  if (supply_) return;
  const std::size_t from = static_cast<std::size_t>(buf_.lexStart.cnum);
  pending_.push_back(markup_item{k, {buf_.lexStart, buf_.position()}, buf_.text.substr(from, buf_.cur - from)});
}

void Stream::addComment(markup_kind k, std::string text) {
  layoutSince_ = true;
  pending_.push_back(markup_item{k, {buf_.lexStart, buf_.position()}, std::move(text)});
  if (pending_.size() == 1) firstComment_ = buf_.lexStart.cnum;
}

void Stream::fail(const std::string& message) {
  const Pos::position& from = buf_.lexStart;
  Pos::position here = buf_.position();
  if (!Pos::leq(from, here)) throw InternalFailure("ModelicaLexer.fail: state lies after the buffer");
  throw ParserError::Error(ParserError::error{from.pos_file(), Loc::pos_to_reg(from, here), message});
}

void Stream::scan() {
  words_.clear();
  for (;;) {
    rest_.clear();
    rest_.emplace_back();
    Cursor c = cursor(false);
    Step s = scanOne(rest_.back(), c);
    syncBuffer(c);
    if (s == Step::Comment) rest_.clear();
    if (s == Step::Word) {
      words_.push_back(std::move(rest_.front()));
      continue;
    }
    break;
  }
  // Merging starts only at the words "end" and "initial": without them the
  // tokens stay as they were read.
  bool merges = false;
  for (const token& w : words_) merges = merges || w.kind == Kind::End || w.kind == Kind::Initial;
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

void Stream::refill(void (*onComment)(const markup_item&)) {
  supply_ = true;
  while (tail_ - head_ < 2) {
    if (error_) {
      // The unit stream hands out the layout before a run before it scans it.
      flushPending(std::numeric_limits<std::int64_t>::max(), onComment);
      std::exception_ptr e = std::move(error_);
      error_ = nullptr;
      std::rethrow_exception(e);
    }
    scanBatch();
  }
}

// Scans whole runs as scan() reads them (the words up to the first token that
// is no word, or up to a comment) until enough tokens wait or the text has
// ended. Each token is merged with the word before it as soon as it is read
// (merges never chain, so this pairs the same tokens as resolve folding from
// the innermost word), and the layout before each token is noted. A lexical
// error drops the tokens of its run and is kept.
void Stream::scanBatch() {
  constexpr std::size_t batch = 32;
  // The ring's state in locals: only growRing changes it behind our back.
  std::size_t tail = tail_;
  std::size_t runStart = tail;
  if (ringSize_ == 0) growRing();
  supplied* ring = ring_.data();
  supplied* ringEnd = ring + ringSize_;
  supplied* slot = &ring[tail & mask_];      // the slot of index tail
  std::size_t room = head_ + ringSize_ - 2;  // tail must stay below
  const std::size_t enough = head_ + batch;  // the batch ends at the first run end from here
  supplied* prev = tail > 0 ? &ring[(tail - 1) & mask_] : nullptr;
  // Merges start only at the words "end" and "initial".
  bool mergeable = false;
  bool carried = carried_;
  Pos::position carriedStop = carriedStop_;
  Cursor c = cursor(layoutSince_);
  // The cursor carries the layout met so far; the buffer's flag now only
  // records layout that scanOther passes.
  layoutSince_ = false;
  try {
    for (;;) {
      if (tail >= room) {
        tail_ = tail;
        growRing();
        ring = ring_.data();
        ringEnd = ring + ringSize_;
        slot = &ring[tail & mask_];
        room = head_ + ringSize_ - 2;
        prev = tail > 0 ? &ring[(tail - 1) & mask_] : nullptr;
      }
      supplied& e = *slot;
      const Step step = scanOne(e.tok, c);
      if (step != Step::Comment) {
        const bool layout = c.layout;
        c.layout = false;
        if (mergeable && ops_.merge(prev->tok, e.tok) == 2) {
          // The layout before the absorbed word counts for the token after it.
          carried = layout;
          if (layout) carriedStop = e.tok.seg.first;
          mergeable = false;
        } else {
          // Layout items cover the text between tokens, so the last one
          // before this token stops where it starts.
          if (layout) {
            e.layout = supplied::UpToToken;
          } else if (carried) {
            e.layout = supplied::UpToStop;
            e.stop = carriedStop;
          } else {
            e.layout = supplied::None;
          }
          carried = false;
          ++tail;
          prev = &e;
          slot = slot + 1 == ringEnd ? ring : slot + 1;
          if (step == Step::Word) {
            mergeable = e.tok.kind == Kind::End || e.tok.kind == Kind::Initial;
            continue;
          }
          if (e.tok.kind == Kind::EOF_) break;
        }
        if (step == Step::Word) continue;
      }
      // The run has ended.
      mergeable = false;
      runStart = tail;
      if (tail >= enough) break;
    }
  } catch (const ParserError::Error&) {
    // The buffer stands where the error was met.
    tail_ = runStart;
    error_ = std::current_exception();
    return;
  }
  tail_ = tail;
  carried_ = carried;
  carriedStop_ = carriedStop;
  syncBuffer(c);
  layoutSince_ = c.layout;
}

void Stream::flushPending(std::int64_t before, void (*onComment)(const markup_item&)) {
  while (!pending_.empty() && pending_.front().seg.first.cnum < before) {
    onComment(pending_.front());
    pending_.pop_front();
  }
  firstComment_ = pending_.empty() ? std::numeric_limits<std::int64_t>::max() : pending_.front().seg.first.cnum;
}

void Stream::growRing() {
  // Double the ring, keeping every slot at its index modulo the new size. The
  // two tokens taken last stay (the token window reads them).
  const std::size_t kept = head_ < 2 ? head_ : 2;
  std::vector<supplied> bigger(ring_.empty() ? 64 : 2 * ring_.size());
  const std::size_t mask = bigger.size() - 1;
  for (std::size_t i = head_ - kept; i < tail_; ++i) bigger[i & mask] = std::move(ring_[i & mask_]);
  ring_ = std::move(bigger);
  ringSize_ = ring_.size();
  mask_ = mask;
}

namespace {

// Fills t with a token from i to j on one line. Only a merged token has a
// second segment, so only such a token needs it reset.
inline void fill(token& t, Kind k, const std::string* file, std::int64_t line, std::int64_t bol, std::size_t i,
                 std::size_t j) {
  if (isMerged(t.kind)) t.seg2 = Pos::segment();
  t.kind = k;
  t.seg.first = Pos::position{file, line, bol, static_cast<std::int64_t>(i)};
  t.seg.second = Pos::position{file, line, bol, static_cast<std::int64_t>(j)};
  t.text.clear();
}

}  // namespace

void Stream::pushLayout(markup_kind k, std::size_t from, std::int64_t fromLine, std::int64_t fromBol) {
  pending_.push_back(
      markup_item{k,
                  {Pos::position{buf_.file, fromLine, fromBol, static_cast<std::int64_t>(from)}, buf_.position()},
                  buf_.text.substr(from, buf_.cur - from)});
}

inline void Stream::blankRun(Cursor& c, std::size_t i, markup_kind k) {
  const char blank = c.text[i];
  std::size_t j = i + 1;
  while (c.text[j] == blank) ++j;
  const std::int64_t line = c.line, bol = c.bol;
  c.cur = j;
  c.layout = true;
  if (!supply_) {
    syncBuffer(c);
    pushLayout(k, i, line, bol);
  }
}

// The common lexemes are scanned with the buffer's state in the caller's
// cursor; the others go through the buffer (scanOther).
inline Stream::Step Stream::scanOne(token& t, Cursor& c) {
  const char* const s = c.text;
  const std::size_t n = c.size;
  const std::string* const file = c.file;
  std::size_t& cur = c.cur;
  std::int64_t& line = c.line;
  std::int64_t& bol = c.bol;
  for (;;) {
    const std::size_t i = cur;
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (classOf(s[i]) & WordStart) {
      std::size_t j = i + 1;
      while (classOf(s[j]) & WordChar) ++j;
      const Kind k = i + 16 <= n && j - i <= 16 ? keywords_.kindInText(s + i, j - i, Kind::Ident)
                                                : keywords_.kind(std::string_view(s + i, j - i), Kind::Ident);
      fill(t, k, file, line, bol, i, j);
      if (k == Kind::Ident) t.text.append(s + i, j - i);
      cur = j;
      return Step::Word;
    }
    // A blank, then the symbols of one byte: the most frequent bytes after
    // the letters.
    if (b == ' ') {
      blankRun(c, i, markup_kind::Space);
      continue;
    }
    if (const std::uint8_t single = singles[b]) {
      cur = i + 1;
      fill(t, static_cast<Kind>(single - 1), file, line, bol, i, cur);
      return Step::Done;
    }
    // At the end of the text b is its terminating NUL, so s[i + 1] is only
    // read inside the string.
    std::size_t len = 1;
    Kind k;
    switch (b) {
      case '\t': blankRun(c, i, markup_kind::Tabs); continue;
      case '\n':
      case '\r': {
        const std::int64_t fromLine = line, fromBol = bol;
        cur = afterLineEnd(s, i);
        line += 1;
        bol = static_cast<std::int64_t>(cur);
        c.layout = true;
        if (!supply_) {
          syncBuffer(c);
          pushLayout(markup_kind::Newline, i, fromLine, fromBol);
        }
        continue;
      }
      case '<':
        k = s[i + 1] == '=' ? Kind::LEQ : s[i + 1] == '>' ? Kind::NE : Kind::LT;
        len = k == Kind::LT ? 1 : 2;
        break;
      case '>':
        k = s[i + 1] == '=' ? Kind::GE : Kind::GT;
        len = k == Kind::GT ? 1 : 2;
        break;
      case '=':
        k = s[i + 1] == '=' ? Kind::EQ : Kind::EQUAL;
        len = k == Kind::EQUAL ? 1 : 2;
        break;
      case ':':
        k = s[i + 1] == '=' ? Kind::ASGMNT : Kind::COLON;
        len = k == Kind::COLON ? 1 : 2;
        break;
      case '*':
        if (s[i + 1] == '/') goto other;
        k = Kind::STAR;
        break;
      case '/':
        if (s[i + 1] == '/' || s[i + 1] == '*') goto other;
        k = Kind::DIV;
        break;
      case '.':
        len = 2;
        switch (s[i + 1]) {
          case '+': k = Kind::ELTPLUS; break;
          case '-': k = Kind::ELTMINUS; break;
          case '*': k = Kind::ELTMUL; break;
          case '/': k = Kind::ELTDIV; break;
          case '^': k = Kind::ELTEXP; break;
          default:
            if (classOf(s[i + 1]) & Digit) goto number;
            k = Kind::DOT;
            len = 1;
        }
        break;
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9': goto number;
      default: goto other;
    }
    cur = i + len;
    fill(t, k, file, line, bol, i, cur);
    return Step::Done;
  number : {
    // Digits ["." [Digits]] [Exponent] | "." Digits [Exponent]; an exponent
    // needs a digit.
    std::size_t j = i;
    bool real = false;
    while (classOf(s[j]) & Digit) ++j;
    if (s[j] == '.') {
      real = true;
      ++j;
      while (classOf(s[j]) & Digit) ++j;
    }
    if (s[j] == 'e' || s[j] == 'E') {
      std::size_t e = j + 1;
      if (s[e] == '+' || s[e] == '-') ++e;
      if (classOf(s[e]) & Digit) {
        while (classOf(s[e]) & Digit) ++e;
        j = e;
        real = true;
      }
    }
    fill(t, real ? Kind::Float : Kind::Int, file, line, bol, i, j);
    t.text.append(s + i, j - i);
    cur = j;
    return Step::Done;
  }
  other:
    cur = i;
    syncBuffer(c);
    beginLexeme();
    const Step step = scanOther(t);
    cur = buf_.cur;
    line = buf_.line;
    bol = buf_.bol;
    if (layoutSince_) {
      c.layout = true;
      layoutSince_ = false;
    }
    if (step != Step::Layout) return step;
  }
}

// The buffer stands at the start of the lexeme.
Stream::Step Stream::scanOther(token& t) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  const std::size_t i = buf_.cur;
  if (i >= n) {
    setToken(t, Kind::EOF_);
    return Step::Done;
  }
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const char d = s[i + 1];
  switch (c) {
    case 0xEF:
      if (static_cast<unsigned char>(d) == 0xBB && i + 2 < n && static_cast<unsigned char>(s[i + 2]) == 0xBF) {
        buf_.cur = i + 3;
        addMark(markup_kind::BOM);
        return Step::Layout;
      }
      break;
    case '*':  // followed by "/"
      buf_.cur = i + 2;
      fail("Nesting comment?");
    case '/':
      buf_.cur = i + 2;
      if (d == '/') return lineComment(t);
      blockComment();
      return Step::Comment;
    case '"':
      buf_.cur = i + 1;
      stringLiteral(t);
      return Step::Done;
    case '\'':
      buf_.cur = i + 1;
      quotedIdent(t);
      return Step::Done;
    default: break;
  }
  buf_.cur = i + 1;
  invalidCharacter();
}

void Stream::stringLiteral(token& t) {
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
  setToken(t, Kind::String);
  t.text = std::move(text);
}

static bool quoteChar(unsigned char c) {
  if (isLetter(c) || isDigit(c)) return true;
  switch (c) {
    case ' ':
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '@':
    case '[':
    case ']':
    case '^':
    case '_':
    case '{':
    case '|':
    case '}':
    case '~': return true;
    default: return false;
  }
}

void Stream::quotedIdent(token& t) {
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
      if (e == '"' || e == '\'' || e == '?' || e == '\\' || e == 'a' || e == 'b' || e == 'f' || e == 'n' || e == 'r' ||
          e == 't' || e == 'v') {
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
  setToken(t, Kind::Ident, s.data() + start, buf_.cur - start);
}

// A line comment up to the line end (which becomes a line-end item of its
// own) or up to the end of the text, where the end-of-file token follows it.
Stream::Step Stream::lineComment(token& t) {
  const std::string& s = buf_.text;
  const std::size_t n = s.size();
  std::size_t start = buf_.cur - 2;
  std::size_t j = buf_.cur;
  while (j < n && s[j] != '\n' && s[j] != '\r') ++j;
  std::string text = s.substr(start, j - start);
  if (j >= n) {
    buf_.cur = j;
    addComment(markup_kind::LineCom, std::move(text));
    beginLexeme();
    setToken(t, Kind::EOF_);
    return Step::Done;
  }
  std::size_t after = afterLineEnd(s, j);
  buf_.cur = after;
  newLine();
  addComment(markup_kind::LineCom, std::move(text));
  // The line end follows as an empty item at the start of the next line.
  beginLexeme();
  if (!supply_)
    pending_.push_back(markup_item{markup_kind::Newline, {buf_.lexStart, buf_.lexStart}, s.substr(j, after - j)});
  return Step::Comment;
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
  addComment(markup_kind::BlockCom, std::move(text));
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
