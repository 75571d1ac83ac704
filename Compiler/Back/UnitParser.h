#pragma once
// UnitParser: a unit string to its parsed form, a parsed unit to its
// definition, and the table of known units (SI base units and the named
// derived units). Failures are reported as UnitError carrying a complete
// message; nothing is written to the error queue.

#include <optional>
#include <string>

#include "Back/UnitDefinition.h"
#include "Back/UnitExpression.h"
#include "Back/UnitLexer.h"
#include "Util/Failure.h"

namespace UnitParser {

class UnitError : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};

// "unexpected input '%s' at position %d" or "unit syntax error at position %d".
UnitExpression::unitExpression parseExpression(const std::string& text);
// The 1-based position just after the characters consumed so far.
std::int64_t getStringPosition(const UnitLexer::lexerState& state);
// "Unit \"%s\" contains unknown unit symbol '%s'." or the message of a
// rejected operation.
UnitDefinition::unitDefinition buildDefinitionAnMapErrors(const UnitExpression::unitExpression& e);
// Registers `symbol` as the unit that `expression` defines, with the given
// scale and the expression's offset plus `offset`; a unit string that cannot
// be parsed or built registers nothing.
void addDerivedUnitExpression(std::optional<double> scale, std::optional<double> offset, const std::string& symbol,
                              const std::string& expression);
// Registers the base units and the derived units; run once, before the first
// unit is looked up.
void initialiezKnownUnits();

}  // namespace UnitParser
