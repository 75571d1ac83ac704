#pragma once
// A hand-written recursive-descent parser of the Modelica grammar for texts
// that parse without error. It builds the same syntax tree, positions and
// warnings as the generated parser, and gives up (an absent result) on the
// first token, value or check that does not fit, without reporting anything:
// the caller then parses the text again with the generated parser, which
// alone explains syntax errors. The handle must be fresh; after a result is
// absent it stands anywhere in the text (restart it).

#include <optional>

#include "Front/Absyn.h"
#include "Parser/ModelicaLexerStand.h"
#include "Util/List.h"

namespace ModelicaParserDirect {

using ModelicaLexerStand::lexer_handle;

std::optional<Absyn::program> parse(lexer_handle& h);
std::optional<List<Absyn::algorithmItem>> parse_stmt(lexer_handle& h);
std::optional<Absyn::exp> parse_exp(lexer_handle& h);
std::optional<Absyn::element> parse_element(lexer_handle& h);
std::optional<Absyn::equationItem> parse_equation(lexer_handle& h);
std::optional<Absyn::modification> parse_modification(lexer_handle& h);
std::optional<Absyn::path> parse_path(lexer_handle& h);

}  // namespace ModelicaParserDirect
