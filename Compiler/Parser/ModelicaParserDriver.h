#pragma once
// The state of one run of the generated parser: the token supply, the entry
// selected by the first pseudo token, and the entry's result.

#include <cstdint>
#include <optional>
#include <vector>

#include "Front/Absyn.h"
#include "Parser/ModelicaLexerStand.h"
#include "Parser/ModelicaParser_all.h"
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

  // The compact form of a position of the text (see mark).
  mark toMark(const Pos::position& p) {
    auto line = static_cast<std::size_t>(p.line);
    if (line >= lineStarts.size()) lineStarts.resize(line + 1 + line / 2);
    lineStarts[line] = static_cast<std::uint32_t>(p.bol);
    return mark{static_cast<std::uint32_t>(p.line), static_cast<std::uint32_t>(p.cnum)};
  }
  Pos::position position(mark m) const { return Pos::position{file, m.line, lineStarts[m.line], m.cnum}; }
  span at(const place& p) const { return span{position(p.begin), position(p.end)}; }

  // The boxes of the parse's semantic values (the parser holding the values
  // is destroyed before its driver).
  SlotPool pool;

  // The text's name and the first byte of each line seen so far.
  const std::string* file = nullptr;
  std::vector<std::uint32_t> lineStarts;

  std::optional<Absyn::element> element;
  std::optional<Absyn::equationItem> equation;
  std::optional<Absyn::modification> modification;
  std::optional<Absyn::exp> expression;
  std::optional<List<Absyn::algorithmItem>> statements;
  std::optional<Absyn::program> program;
  std::optional<Absyn::path> path;
};

}  // namespace ModelicaParser_all
