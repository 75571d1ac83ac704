#include "Parser/ModelicaLexerStand.h"

#include "Parser/Markup.h"
#include "Util/Failure.h"
#include "Util/File.h"

namespace ModelicaLexerStand {

using ModelicaLexer::markup_item;
using ModelicaLexer::markup_kind;

token_window slide(const token& t, const token_window& w) {
  token_window r;
  r.current = t;
  if (w.count == 0) {
    r.count = 1;
  } else {
    r.count = 2;
    r.previous = w.current;
  }
  return r;
}

lexer_handle::lexer_handle(const LexTokenBase::TokenOps& ops, lex_input input, Emit emit)
    : stream_(ops, std::move(input)), emit_(std::move(emit)) {}

void lexer_handle::refreshWindow() const {
  const std::size_t n = stream_.takenCount();
  window_.count = n < 2 ? static_cast<int>(n) : 2;
  if (n > 0) window_.current = stream_.taken(1);
  if (n > 1) window_.previous = stream_.taken(2);
  windowStale_ = false;
}

token lexer_handle::get_token() {
  for (;;) {
    if (queued_.empty()) {
      lex_unit u = held_ ? std::move(*held_) : stream_.read_unit();
      held_.reset();
      for (const token& t : emit_(u)) queued_.push_back(t);
      if (token* t = std::get_if<token>(&u)) {
        window_ = slide(*t, window_);
        windowStale_ = false;
        return std::move(*t);
      }
      continue;
    }
    if (!held_) {
      held_ = stream_.read_unit();
      continue;
    }
    const token h = queued_.front();
    bool expandToken = std::holds_alternative<token>(*held_) ||
                       Pos::lt(stream_.ops().to_seg(h).first, std::get<markup_item>(*held_).seg.first);
    std::deque<token> front;
    if (expandToken) {
      queued_.pop_front();
      for (const token& t : emit_(lex_unit(h))) front.push_back(t);
    } else {
      for (const token& t : emit_(*held_)) front.push_back(t);
      held_.reset();
    }
    queued_.insert(queued_.begin(), front.begin(), front.end());
  }
}

std::unique_ptr<lexer_handle> lexer(const LexTokenBase::TokenOps& ops, lex_input input, Emit emit) {
  Markup::reset();
  return std::make_unique<lexer_handle>(ops, std::move(input), std::move(emit));
}

List<token> noEmit(const lex_unit&) { return List<token>(); }

void scan(bool, lexer_handle& h) {
  for (;;) {
    token t = h.get_token();
    if (h.ops().is_EOF(t)) {
      h.close();
      return;
    }
  }
}

std::shared_ptr<std::FILE> open_cout(const std::string& name) {
  if (name.empty() || name == "-") return std::shared_ptr<std::FILE>(stdout, [](std::FILE*) {});
  // Approved for writing by the sandbox; a file that cannot be opened is a failure.
  std::FILE* f = File::pervasives_open_out(name);
  return std::shared_ptr<std::FILE>(f, [](std::FILE* p) { std::fclose(p); });
}

List<token> print_unit(const std::function<std::pair<List<token>, std::string>(const token&)>& tokenText,
                       const std::function<std::string(const markup_item&)>& markupText, std::FILE* out,
                       const lex_unit& u) {
  if (const markup_item* m = std::get_if<markup_item>(&u)) {
    std::string s = markupText(*m);
    std::fwrite(s.data(), 1, s.size(), out);
    std::fflush(out);
    return List<token>();
  }
  auto [rest, text] = tokenText(std::get<token>(u));
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
  return rest;
}

void no_print(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const Consumer& consumer) {
  auto emit = [&ops, offsets](const lex_unit& u) -> List<token> {
    if (const token* t = std::get_if<token>(&u)) return ops.to_string(offsets, false, *t).first;
    return List<token>();
  };
  auto h = lexer(ops, std::move(input), emit);
  consumer(offsets, *h);
}

static void printMode(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const std::string& output,
                      const Consumer& consumer, bool verbose, bool withMarkup) {
  std::shared_ptr<std::FILE> out = open_cout(output);
  auto tokenText = [&ops, offsets, verbose](const token& t) {
    auto r = ops.to_string(offsets, verbose, t);
    if (verbose) r.second += "\n";
    return r;
  };
  auto markupText = [offsets, verbose, withMarkup](const markup_item& m) -> std::string {
    if (!withMarkup) return std::string();
    if (!verbose) return ModelicaLexer::string_of_markup(false, false, m);
    return ModelicaLexer::string_of_markup(offsets, true, m) + "\n";
  };
  auto emit = [tokenText, markupText, out](const lex_unit& u) {
    return print_unit(tokenText, markupText, out.get(), u);
  };
  auto h = lexer(ops, std::move(input), emit);
  consumer(offsets, *h);
}

void print_copy(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const std::string& output,
                const Consumer& consumer) {
  printMode(ops, offsets, std::move(input), output, consumer, false, true);
}

void print_tokens(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const std::string& output,
                  const Consumer& consumer) {
  printMode(ops, offsets, std::move(input), output, consumer, true, false);
}

void print_units(const LexTokenBase::TokenOps& ops, bool offsets, lex_input input, const std::string& output,
                 const Consumer& consumer) {
  printMode(ops, offsets, std::move(input), output, consumer, true, true);
}

}  // namespace ModelicaLexerStand
