#pragma once
// The Modelica lexer: byte-level rules, layout markup between tokens, and token
// and unit streams over one text. Generic over a token operation set (the
// keyword set of one language version).

#include <cstdint>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Parser/LexTokenBase.h"
#include "Parser/Pos.h"
#include "Util/List.h"

namespace ModelicaLexer {

using LexTokenBase::token;
using LexTokenBase::TokenOps;

enum class markup_kind { Tabs, Space, Newline, LineCom, BlockCom, BOM };

struct markup_item {
  markup_kind kind;
  Pos::segment seg;
  std::string text;
};

// Length of the UTF-8 sequence a lead byte starts: 2, 3 or 4; -1 otherwise.
int getUTF8Size(int byte);
// `chars` lists characters last-first; fails (InternalFailure) when length differs.
std::string mk_str(std::size_t length, const List<char>& chars);
// The characters of s, last first, in front of chars.
List<char> explode(std::string_view s, const List<char>& chars);
bool is_comment_markup(const markup_item& m);
inline const Pos::segment& seg_of_markup(const markup_item& m) { return m.seg; }
inline const std::string& str(const markup_item& m) { return m.text; }
std::string_view markupKindName(markup_kind k);
std::string markup(bool offsets, bool verbose, const std::string& text, std::string_view kindName,
                   const Pos::segment& seg);
std::string string_of_markup(bool offsets, bool verbose, const markup_item& m);

using lex_unit = std::variant<token, markup_item>;

struct lex_input {
  std::optional<std::string> file;  // absent for commands and strings
  std::string text;
};

// The lexing buffer: the text, the current position and the start of the
// current lexeme.
struct lex_buffer {
  std::string text;
  const std::string* file = nullptr;
  std::size_t cur = 0;
  std::int64_t line = 1;
  std::int64_t bol = 0;
  Pos::position lexStart;

  Pos::position position() const { return Pos::position{file, line, bol, static_cast<std::int64_t>(cur)}; }
};

// A token of the parser's supply with the layout before it, which stretches
// the end of the token before it: whether there is layout, and where its last
// item stops (the token's own start, or for the token after a merged
// "end X" with nothing between X and it, the start of X).
struct supplied {
  enum Layout : std::uint8_t { None, UpToToken, UpToStop };
  token tok;
  Layout layout = None;
  Pos::position stop;  // for UpToStop
};

// An open stream over one text. Opening records the parse information
// (UglyInfo) of the text. A stream is read either as units (read_unit,
// read_token) or as the parser's supply (next), not both.
class Stream {
public:
  Stream(const TokenOps& ops, lex_input input);
  // The next token; the layout stays pending (token streams).
  token read_token();
  // The next token or layout item, in source order (unit streams).
  lex_unit read_unit();
  const lex_buffer& buffer() const { return buf_; }
  void close() {}
  const TokenOps& ops() const { return ops_; }

  // The parser's supply: the same tokens as the unit stream, without building
  // layout items other than comments. The text is scanned in whole runs (the
  // words up to the first token that is no word, or up to a comment) so that
  // merged tokens are formed as the unit stream forms them; a lexical error is
  // kept until the supply reaches the run it ends, where the unit stream
  // would meet it.
  //
  // The next token with its start and stretched end. Each token is handed out
  // once the token after it is scanned; the comments before that one go to
  // onComment first. The reference lasts until the next call.
  const token& next(Pos::position& start, Pos::position& end, void (*onComment)(const markup_item&)) {
    if (tail_ - head_ < 2) refill(onComment);
    const supplied& a = ring_[head_ & mask_];
    const supplied& f = ring_[(head_ + 1) & mask_];
    if (firstComment_ < f.tok.seg.first.cnum) flushPending(f.tok.seg.first.cnum, onComment);
    start = a.tok.seg.first;
    // Layout between two tokens is never empty, so when it stops at f's
    // start, that lies after a's end.
    if (f.layout == supplied::UpToToken)
      end = f.tok.seg.first;
    else if (f.layout == supplied::UpToStop && f.stop.cnum > a.tok.seg.second.cnum)
      end = f.stop;
    else
      end = a.tok.seg.second;
    ++head_;
    return a.tok;
  }
  // The token after the one handed out last, as next() will hand it out
  // (scanning on until the token after it waits, so that no merge can change
  // it); a lexical error that is due then propagates.
  const token& peek(void (*onComment)(const markup_item&)) {
    if (tail_ - head_ < 2) refill(onComment);
    return ring_[head_ & mask_].tok;
  }
  // Back to the start of the text, as if just opened (the parse information
  // recorded on opening stays).
  void restart();
  // The tokens handed out by next(): taken(1) is the last one, taken(2) the
  // one before it (while takenCount() allows).
  const token& taken(std::size_t back) const { return ring_[(head_ - back) & mask_].tok; }
  std::size_t takenCount() const { return head_; }
  // Moves the text out of the token handed out last, for a reader that needs
  // the token no more (the error window then shows it without its text).
  std::string takeText() { return std::move(ring_[(head_ - 1) & mask_].tok.text); }

  // Layout recorded and not handed out yet.
  const std::deque<markup_item>& pending() const { return pending_; }

private:
  // Scans the next tokens into tokens_ (none after a comment).
  void scan();
  // Scans until two tokens wait, or throws the lexical error that is due.
  void refill(void (*onComment)(const markup_item&));
  // Scans whole runs of the supply into the ring.
  void scanBatch();
  void flushPending(std::int64_t before, void (*onComment)(const markup_item&));
  // Makes room in the ring when the tokens not taken and the two taken last
  // fill it.
  void growRing();
  enum class Step { Word, Done, Comment, Layout };
  // The buffer's position while scanning, and whether layout was passed since
  // the last token.
  struct Cursor {
    std::size_t cur;
    std::int64_t line, bol;
    bool layout;
    // The text and its name, which never change while it is scanned.
    const char* text;
    std::size_t size;
    const std::string* file;
  };
  Cursor cursor(bool layout) const {
    return Cursor{buf_.cur, buf_.line, buf_.bol, layout, buf_.text.data(), buf_.text.size(), buf_.file};
  }
  void syncBuffer(const Cursor& c) {
    buf_.cur = c.cur;
    buf_.line = c.line;
    buf_.bol = c.bol;
  }
  // Scans layout up to the next token or comment: a word or another token
  // fills t, a comment leaves it alone.
  [[gnu::always_inline]] Step scanOne(token& t, Cursor& c);
  // A run of blanks (spaces or tabs) at i; recorded as layout in unit streams.
  [[gnu::always_inline]] void blankRun(Cursor& c, std::size_t i, markup_kind k);
  // The lexemes that scanOne leaves to the buffer's own state (from lexStart):
  // everything but words, numbers, symbols, blanks, tabs and line ends.
  Step scanOther(token& t);
  void stringLiteral(token& t);
  void quotedIdent(token& t);
  Step lineComment(token& t);
  void blockComment();
  [[noreturn]] void invalidCharacter();
  // A lexical error over the current lexeme.
  [[noreturn]] void fail(const std::string& message);

  // Fills t with the current lexeme's segment and kind (and text). Only a
  // merged token has a second segment, so only such a token needs it reset.
  void setToken(token& t, LexTokenBase::Kind k) {
    if (t.kind >= LexTokenBase::Kind::VIRT_End_If && t.kind <= LexTokenBase::Kind::VIRT_End_Ident)
      t.seg2 = Pos::segment();
    t.kind = k;
    t.seg.first = buf_.lexStart;
    t.seg.second = buf_.position();
    t.text.clear();
  }
  void setToken(token& t, LexTokenBase::Kind k, const char* text, std::size_t length) {
    setToken(t, k);
    t.text.append(text, length);
  }
  void beginLexeme() { buf_.lexStart = buf_.position(); }
  void newLine() {
    buf_.line += 1;
    buf_.bol = static_cast<std::int64_t>(buf_.cur);
  }
  // A layout item over the current lexeme, with the text as written.
  void addMark(markup_kind k);
  // A layout item of the unit stream from `from` (on the given line) to the
  // buffer's position.
  void pushLayout(markup_kind k, std::size_t from, std::int64_t fromLine, std::int64_t fromBol);
  // A comment item over the current lexeme.
  void addComment(markup_kind k, std::string text);

  const TokenOps& ops_;
  const LexTokenBase::KeywordTable& keywords_;
  lex_buffer buf_;
  std::deque<markup_item> pending_;
  std::deque<token> tokens_;
  std::vector<token> words_, rest_, rev_;  // scratch space of scan()

  // The supply: a ring of tokens; head_ counts the tokens taken, tail_ the
  // tokens scanned.
  bool supply_ = false;
  std::vector<supplied> ring_;
  std::size_t ringSize_ = 0, mask_ = 0, head_ = 0, tail_ = 0;
  bool layoutSince_ = false;  // layout met since the last token scanned
  // The layout before an absorbed word, which counts for the token after it.
  bool carried_ = false;
  Pos::position carriedStop_;
  std::exception_ptr error_;  // the lexical error that ends the runs scanned
  // Where the first comment waiting in pending_ starts (the supply's pending
  // items are comments only).
  std::int64_t firstComment_ = std::numeric_limits<std::int64_t>::max();
};

}  // namespace ModelicaLexer
