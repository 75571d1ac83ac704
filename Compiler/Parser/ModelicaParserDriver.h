#pragma once
// The state of one run of the generated parser: the token supply, the entry
// selected by the first pseudo token, and the entry's result.

#include <optional>

#include "Front/Absyn.h"
#include "Parser/ModelicaLexerStand.h"
#include "Util/List.h"

namespace ModelicaParser_all {

class Driver {
public:
  Driver(ModelicaLexerStand::lexer_handle& h, int entryToken, bool offsets)
      : handle(h), entryToken(entryToken), offsets(offsets) {}

  ModelicaLexerStand::lexer_handle& handle;
  int entryToken;
  bool entrySent = false;
  bool offsets;

  std::optional<Absyn::element> element;
  std::optional<Absyn::equationItem> equation;
  std::optional<Absyn::modification> modification;
  std::optional<Absyn::exp> expression;
  std::optional<List<Absyn::algorithmItem>> statements;
  std::optional<Absyn::program> program;
  std::optional<Absyn::path> path;
};

}  // namespace ModelicaParser_all
