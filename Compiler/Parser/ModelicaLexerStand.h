#pragma once
// Token supply for the parser: reads the unit stream one token ahead, stretches
// each token's end over the layout after it, sends comments to the markup store
// and keeps the last two tokens for error reports. Also a token-dump facility.

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "Parser/Markup.h"
#include "Parser/ModelicaLexer.h"

namespace ModelicaLexerStand {

using LexTokenBase::token;
using ModelicaLexer::lex_input;
using ModelicaLexer::lex_unit;

struct token_window {
  int count = 0;  // 0 Nil, 1 One, 2 Two
  token current;
  token previous;
};

token_window slide(const token& t, const token_window& w);

using Emit = std::function<List<token>(const lex_unit&)>;

class lexer_handle {
public:
  lexer_handle(const LexTokenBase::TokenOps& ops, lex_input input, Emit emit);
  // The next token for the parser with its start and (stretched) end position.
  std::tuple<token, Pos::position, Pos::position> supplier() {
    Pos::position start, end;
    const token& t = next(start, end);
    return {t, start, end};
  }
  // The same without copying the token: it is the current token of window().
  // Comments before the token after it go to the markup store.
  const token& next(Pos::position& start, Pos::position& end) {
    windowStale_ = true;
    return stream_.next(start, end, &Markup::add);
  }
  // The token that next() hands out after the current one. Looking ahead may
  // move the current token: read it again with current().
  const token& peek() { return stream_.peek(&Markup::add); }
  const token& current() const { return stream_.taken(1); }
  // The current token's text, moved out (see ModelicaLexer::Stream::takeText).
  std::string takeText() { return stream_.takeText(); }
  // Back to the start of the text for another parse (the markup store is left alone).
  void restart() {
    stream_.restart();
    window_ = token_window();
    windowStale_ = false;
    queued_.clear();
    held_.reset();
  }
  // The dump reader: the next token of the stream, every unit passed to emit.
  token get_token();
  const ModelicaLexer::lex_buffer& buffer() const { return stream_.buffer(); }
  // The initial position of a parse (the start of the text).
  Pos::position initialPosition() const { return Pos::min(stream_.buffer().file ? *stream_.buffer().file : ""); }
  const token_window& window() const {
    if (windowStale_) refreshWindow();
    return window_;
  }
  void close() { stream_.close(); }
  const LexTokenBase::TokenOps& ops() const { return stream_.ops(); }

private:
  // Copies the tokens taken last from the stream into the window.
  void refreshWindow() const;

  ModelicaLexer::Stream stream_;
  // next() leaves the window to be read off the stream when asked for.
  mutable token_window window_;
  mutable bool windowStale_ = false;
  std::deque<token> queued_;
  std::optional<lex_unit> held_;
  Emit emit_;
};

// Empties the markup store and opens a handle on the input.
std::unique_ptr<lexer_handle> lexer(const LexTokenBase::TokenOps& ops, lex_input input, Emit emit);
// An emit that expands nothing.
List<token> noEmit(const lex_unit&);

// Reads the handle to its end; a lexical error propagates (ParserError::Error).
void scan(bool offsets, lexer_handle& h);

// Output channel of the dump modes: "-" and "" are standard output; another
// name is approved for writing and created or truncated (a failure when it
// cannot be opened).
std::shared_ptr<std::FILE> open_cout(const std::string& name);
List<token> print_unit(const std::function<std::pair<List<token>, std::string>(const token&)>& tokenText,
                       const std::function<std::string(const ModelicaLexer::markup_item&)>& markupText, std::FILE* out,
                       const lex_unit& u);

using Consumer = std::function<void(bool offsets, lexer_handle& h)>;
void no_print(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const Consumer& consumer);
// The text back out: every token in its normal form and the layout as written.
void print_copy(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const std::string& output,
                const Consumer& consumer);
// One line per token in the verbose form.
void print_tokens(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const std::string& output,
                  const Consumer& consumer);
// One line per token and per layout item in the verbose form.
void print_units(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const std::string& output,
                 const Consumer& consumer);

}  // namespace ModelicaLexerStand
