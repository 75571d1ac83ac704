#pragma once
// The parse driver: runs the generated parser from one of its seven entries
// over the tokens of a lexer handle and turns the first syntax error into a
// ParserError::Point with the explanation of the parser state.

#include <cstdint>
#include <string>
#include <tuple>

#include "Front/Absyn.h"
#include "Parser/ModelicaLexerStand.h"
#include "Util/List.h"

namespace ModelicaParserGen {

using ModelicaLexerStand::lexer_handle;

// Each parse empties the comment store first; a whole-program parse puts the
// comments into the program and empties the store again. With `offsets` the
// column of a reported error counts from 0. A handle serves one parse.
Absyn::program parse(bool offsets, lexer_handle& h);
List<Absyn::algorithmItem> parse_stmt(bool offsets, lexer_handle& h);
Absyn::exp parse_exp(bool offsets, lexer_handle& h);
Absyn::element parse_element(bool offsets, lexer_handle& h);
Absyn::equationItem parse_equation(bool offsets, lexer_handle& h);
Absyn::modification parse_modification(bool offsets, lexer_handle& h);
Absyn::path parse_path(bool offsets, lexer_handle& h);

// The entries try the hand-written parser first and run the generated one
// only over a text that it does not take, so the generated parser alone
// reports syntax errors. Off: the generated parser alone (tests compare the
// two). Process-wide; on by default.
void setDirectParser(bool on);
bool directParser();

// How many texts the hand-written parser took, and how many it left to the
// generated parser, since the last reset (the switch being on).
struct directParserCounts {
  std::uint64_t taken = 0;
  std::uint64_t declined = 0;
};
directParserCounts directCounts();
void resetDirectCounts();

// (line, column, text) of a token.
std::tuple<std::int64_t, std::int64_t, std::string> explode(bool offsets, const LexTokenBase::TokenOps& ops,
                                                            const LexTokenBase::token& t);

}  // namespace ModelicaParserGen
