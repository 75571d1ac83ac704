#pragma once
// The Modelica lexer: byte-level rules, layout markup between tokens, and token
// and unit streams over one text. Generic over a token operation set (the
// keyword set of one language version).

#include <cstdint>
#include <deque>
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

// An open stream over one text. Opening records the parse information
// (UglyInfo) of the text.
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
  // The next token of a unit stream with the layout before it consumed:
  // `lastLayout` becomes the segment of the last layout item passed over (it is
  // left alone when the token follows directly) and every comment item is
  // handed to `onComment`. The same units as read_unit, without building them.
  token next_token_after_layout(Pos::segment& lastLayout, void (*onComment)(const markup_item&));
  // Layout recorded and not handed out yet.
  const std::deque<markup_item>& pending() const { return pending_; }
  // The stop of the last token or item consumed.
  const Pos::position& pos() const { return pos_; }

private:
  // Consumes blanks, tabs and line ends as next_token_after_layout would,
  // without building their layout items.
  void skipBlanks(Pos::segment& lastLayout);
  // Scans the next tokens into tokens_ (none after a comment).
  void scan();
  enum class Step { Word, Done, Comment };
  Step scanOne(std::vector<token>& out);
  void scanWordTail(std::vector<token>& out);
  void readWord(std::vector<token>& out);
  void number(std::vector<token>& out);
  void stringLiteral(std::vector<token>& out);
  void quotedIdent(std::vector<token>& out);
  void lineComment(std::vector<token>& out);
  void blockComment();
  [[noreturn]] void invalidCharacter();
  [[noreturn]] void fail(const std::string& message);

  Pos::segment lexSeg() const { return {buf_.lexStart, buf_.position()}; }
  void beginLexeme() { buf_.lexStart = buf_.position(); }
  void newLine() {
    buf_.line += 1;
    buf_.bol = static_cast<std::int64_t>(buf_.cur);
  }
  void addMark(markup_kind k, std::string text);
  void update() { pos_ = buf_.position(); }

  const TokenOps& ops_;
  lex_buffer buf_;
  Pos::position pos_;
  std::deque<markup_item> pending_;
  std::deque<token> tokens_;
  std::vector<token> words_, rest_, rev_;  // scratch space of scan()
};

}  // namespace ModelicaLexer
