#include "Parser/ModelicaParserGen.h"

#include <array>
#include <limits>
#include <vector>

#include "Back/ErrorExt.h"
#include "Parser/Markup.h"
#include "Parser/ModelicaParserDirect.h"
#include "Parser/ModelicaParserDriver.h"
#include "Parser/ModelicaParser_all.tab.hh"
#include "Parser/ModelicaParser_all_msg.h"
#include "Parser/ParserError.h"
#include "Parser/RestoreComments.h"
#include "Util/Failure.h"

using LexTokenBase::Kind;
using ModelicaParser_all::Driver;
using ModelicaParser_all::Grammar;

namespace {

using T = Grammar::token;

// The grammar's terminal of each token kind, in the order of the kinds.
constexpr std::array<int, LexTokenBase::kindCount> kindToken = {T::Algorithm,
                                                                T::And,
                                                                T::Annotation,
                                                                T::Block,
                                                                T::Break,
                                                                T::Class,
                                                                T::Connect,
                                                                T::Connector,
                                                                T::Constant,
                                                                T::Constrainedby,
                                                                T::Discrete,
                                                                T::Each,
                                                                T::Else,
                                                                T::Elseif,
                                                                T::Elsewhen,
                                                                T::Encapsulated,
                                                                T::End,
                                                                T::Enumeration,
                                                                T::Equation,
                                                                T::Expandable,
                                                                T::Extends,
                                                                T::External,
                                                                T::False,
                                                                T::Final,
                                                                T::Flow,
                                                                T::For,
                                                                T::Function,
                                                                T::If,
                                                                T::Import,
                                                                T::In,
                                                                T::Inner,
                                                                T::Input,
                                                                T::Loop,
                                                                T::Model,
                                                                T::Not,
                                                                T::Or,
                                                                T::Outer,
                                                                T::Output,
                                                                T::Package,
                                                                T::Parameter,
                                                                T::Partial,
                                                                T::Protected,
                                                                T::Public,
                                                                T::Record,
                                                                T::Redeclare,
                                                                T::Replaceable,
                                                                T::Return,
                                                                T::Then,
                                                                T::True,
                                                                T::Type,
                                                                T::Unknown,
                                                                T::When,
                                                                T::While,
                                                                T::Within,
                                                                T::LPAR,
                                                                T::RPAR,
                                                                T::LBRACE,
                                                                T::RBRACE,
                                                                T::LBRACK,
                                                                T::RBRACK,
                                                                T::LT,
                                                                T::LEQ,
                                                                T::GT,
                                                                T::GE,
                                                                T::EQ,
                                                                T::NE,
                                                                T::PLUS,
                                                                T::MINUS,
                                                                T::STAR,
                                                                T::DIV,
                                                                T::EXP,
                                                                T::ELTPLUS,
                                                                T::ELTMINUS,
                                                                T::ELTDIV,
                                                                T::ELTMUL,
                                                                T::ELTEXP,
                                                                T::SEMI,
                                                                T::COMMA,
                                                                T::COLON,
                                                                T::DOT,
                                                                T::EQUAL,
                                                                T::ASGMNT,
                                                                T::Ident,
                                                                T::String,
                                                                T::Int,
                                                                T::Float,
                                                                T::VIRT_End_If,
                                                                T::VIRT_End_For,
                                                                T::VIRT_End_While,
                                                                T::VIRT_End_When,
                                                                T::VIRT_End_Ident,
                                                                T::VIRT_Initial,
                                                                T::EOF_,
                                                                T::Overload,
                                                                T::Der,
                                                                T::Initial,
                                                                T::Operator,
                                                                T::Stream,
                                                                T::Impure,
                                                                T::Pure};

// How a terminal is named in the fallback explanation.
std::string terminalName(int symbol) {
  for (int k = 0; k < LexTokenBase::kindCount; ++k) {
    if (kindToken[k] != symbol) continue;
    Kind kind = static_cast<Kind>(k);
    switch (kind) {
      case Kind::Ident: return "an identifier";
      case Kind::String: return "a string";
      case Kind::Int: return "an integer";
      case Kind::Float: return "a real number";
      case Kind::VIRT_End_If: return "\"end if\"";
      case Kind::VIRT_End_For: return "\"end for\"";
      case Kind::VIRT_End_While: return "\"end while\"";
      case Kind::VIRT_End_When: return "\"end when\"";
      case Kind::VIRT_End_Ident: return "\"end\" followed by a name";
      case Kind::VIRT_Initial: return "\"initial\"";
      case Kind::EOF_: return "the end of the input";
      default: {
        std::string quoted = "\"";
        quoted += LexTokenBase::kindText(kind);
        quoted += '"';
        return quoted;
      }
    }
  }
  return std::string();
}

bool useDirect = true;
ModelicaParserGen::directParserCounts counts;

template <class R>
R run(bool offsets, ModelicaLexerStand::lexer_handle& h, int entry, std::optional<R> Driver::*result,
      std::optional<R> (*direct)(ModelicaLexerStand::lexer_handle&)) {
  Markup::reset();
  if (h.buffer().text.size() >= std::numeric_limits<std::uint32_t>::max()) {
    std::string file = h.buffer().file ? *h.buffer().file : std::string();
    h.close();
    throw ParserError::Error(
        ParserError::error{file, Loc::region{{1, 1}, {1, 1}}, "The text is too large to parse (4 GiB or more)."});
  }
  if (useDirect) {
    // Warnings of an attempt that gives up are the generated parser's to give;
    // a failure that propagates keeps them, as from the generated parser.
    ErrorExt::Checkpoint attempt("ModelicaParserGen.direct", ErrorExt::Checkpoint::OnExit::keep);
    if (std::optional<R> r = direct(h)) {
      attempt.commit();
      ++counts.taken;
      return std::move(*r);
    }
    attempt.rollBack();
    ++counts.declined;
    Markup::reset();
    h.restart();
  }
  Driver d(h, entry, offsets);
  Grammar g(d);
  g.parse();
  if (!(d.*result)) throw InternalFailure("ModelicaParserGen: the parser accepted without a result");
  return std::move(*(d.*result));
}

}  // namespace

namespace ModelicaParser_all {

int yylex(Grammar::value_type* value, Grammar::location_type* where, Driver& drv) {
  if (!drv.entrySent) {
    drv.entrySent = true;
    Pos::position start = drv.handle.initialPosition();
    drv.file = start.file;
    where->begin = where->end = drv.toMark(start);
    return drv.entryToken;
  }
  Pos::position start, end;
  const LexTokenBase::token& tok = drv.handle.next(start, end);
  where->begin = drv.toMark(start);
  where->end = drv.toMark(end);
  switch (tok.kind) {
    case Kind::Ident:
    case Kind::String:
    case Kind::Int:
    case Kind::Float: Slot::init<std::string>(*value, &drv.pool) = tok.text; break;
    case Kind::VIRT_End_Ident:
      Slot::init<endName>(*value, &drv.pool) = endName{tok.text, tok.seg2.first, tok.seg2.second};
      break;
    default: break;
  }
  return kindToken[static_cast<int>(tok.kind)];
}

void Grammar::error(const location_type&, const std::string& message) {
  throw InternalFailure("ModelicaParser_all: " + message);
}

void Grammar::report_syntax_error(const context& ctx) const {
  // A state without its own explanation that can reduce only one production
  // explains nothing more than where that reduction leads: follow such
  // reductions on a copy of the stack to the first state with a text.
  std::vector<state_type> states;
  for (int i = static_cast<int>(yystack_.size()) - 1; i >= 0; --i) states.push_back(yystack_[i].state);
  int state = states.back();
  for (int steps = 0; steps < 1000 && !ModelicaParser_all_msg::find(state); ++steps) {
    int rule = ModelicaParser_all_msg::singleReduction(state);
    if (rule < 0) break;
    std::size_t len = static_cast<std::size_t>(yyr2_[rule + 1]);  // the tables count rules from 1
    if (len >= states.size()) break;
    states.resize(states.size() - len);
    states.push_back(yy_lr_goto_state_(states.back(), yyr1_[rule + 1]));
    state = states.back();
  }
  std::string explanation;
  if (auto text = ModelicaParser_all_msg::find(state)) {
    explanation = std::string(*text);
  } else {
    // A state without its own text: name what may follow.
    std::array<symbol_kind_type, 128> expected{};
    int n = ctx.expected_tokens(expected.data(), static_cast<int>(expected.size()));
    explanation = "Syntax error.";
    if (n > 0) {
      explanation += " At this point, one of the following is expected:";
      for (int i = 0; i < n; ++i) {
        explanation += i ? ", " : " ";
        explanation += terminalName(expected[i]);
      }
      explanation += ".";
    }
    explanation += "\n";
  }
  ModelicaLexerStand::lexer_handle& h = drv.handle;
  const ModelicaLexerStand::token_window& w = h.window();
  if (w.count == 0) throw InternalFailure("ModelicaParserGen.fail: no token read");
  auto [line, column, text] = ModelicaParserGen::explode(drv.offsets, h.ops(), w.current);
  std::optional<std::string> previous;
  if (w.count == 2) previous = h.ops().to_string(false, false, w.previous).second;
  Loc::location at{line, column};
  std::string file = h.buffer().file ? *h.buffer().file : std::string();
  h.close();
  throw ParserError::Point(ParserError::error{file, Loc::region{at, at}, explanation}, previous, text);
}

}  // namespace ModelicaParser_all

namespace ModelicaParserGen {

void setDirectParser(bool on) { useDirect = on; }
bool directParser() { return useDirect; }
directParserCounts directCounts() { return counts; }
void resetDirectCounts() { counts = directParserCounts{}; }

std::tuple<std::int64_t, std::int64_t, std::string> explode(bool offsets, const LexTokenBase::TokenOps& ops,
                                                            const LexTokenBase::token& t) {
  Pos::position s = ops.to_seg(t).first;
  std::int64_t column = s.cnum - s.bol + 1;
  return {s.line, offsets ? column - 1 : column, ops.to_string(false, false, t).second};
}

Absyn::program parse(bool offsets, lexer_handle& h) {
  Absyn::program p = run(offsets, h, T::TOK_MAIN, &Driver::program, &ModelicaParserDirect::parse);
  Absyn::program restored = RestoreComments::do_program(Markup::get(), p).second;
  Markup::reset();
  h.close();
  return restored;
}

#define QOR_ENTRY(NAME, TYPE, TOKEN, FIELD)                                          \
  TYPE NAME(bool offsets, lexer_handle& h) {                                         \
    TYPE r = run(offsets, h, T::TOKEN, &Driver::FIELD, &ModelicaParserDirect::NAME); \
    h.close();                                                                       \
    return r;                                                                        \
  }

QOR_ENTRY(parse_stmt, List<Absyn::algorithmItem>, TOK_STMT, statements)
QOR_ENTRY(parse_exp, Absyn::exp, TOK_EXPR, expression)
QOR_ENTRY(parse_element, Absyn::element, TOK_ELEMENT, element)
QOR_ENTRY(parse_equation, Absyn::equationItem, TOK_EQUATION, equation)
QOR_ENTRY(parse_modification, Absyn::modification, TOK_MODIFICATION, modification)
QOR_ENTRY(parse_path, Absyn::path, TOK_PATH, path)

#undef QOR_ENTRY

}  // namespace ModelicaParserGen
