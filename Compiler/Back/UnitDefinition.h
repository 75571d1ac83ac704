#pragma once
// UnitDefinition: what a unit is in coherent SI units: the integer exponents
// of eight base dimensions, a scale and an offset (a value v in the unit is
// v*scale + offset in the coherent unit). The table of known units, the SI
// prefixes, products, quotients and powers of definitions, and the
// conversion of a parsed unit string into one definition.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Back/UnitExpression.h"
#include "Util/Failure.h"

namespace UnitDefinition {

struct unitDefinition {
  std::int64_t s = 0;
  std::int64_t m = 0;
  std::int64_t kg = 0;
  std::int64_t K = 0;
  std::int64_t A = 0;
  std::int64_t mol = 0;
  std::int64_t cd = 0;
  std::int64_t rad = 0;
  std::optional<std::string> symbol;
  double scale = 1.0;
  double offset = 0.0;
};

// The dimensionless definition: no symbol, scale 1, offset 0.
extern const unitDefinition unitOne;

enum class unitOperation { UNIT_MUL, UNIT_DIV };

// An operand that is no known unit (carries the operand's text).
class UnknownUnit : public KernelFailure {
public:
  explicit UnknownUnit(std::string operand) : KernelFailure(operand), operand(std::move(operand)) {}
  std::string operand;
};
// A rejected operation (carries the complete message).
class InvalidUnitOperation : public KernelFailure {
public:
  using KernelFailure::KernelFailure;
};

// Enters (or replaces) the definition of a symbol in the table of known units.
void addUnit(const std::string& symbol, const unitDefinition& def);
std::optional<unitDefinition> parseUnitSymbol(const std::string& text);
// (prefix factor, rest of the text); "da" and the one-character SI prefixes.
std::optional<std::pair<double, std::string>> parseUnitPrefix(const std::string& text);
unitDefinition parseUnitOperand(const std::string& operand);
unitDefinition unitScale(const unitDefinition& def, double factor);
unitDefinition unitOp(const unitDefinition& a, const unitDefinition& b, unitOperation op);
unitDefinition unitMul(const unitDefinition& a, const unitDefinition& b);
unitDefinition unitDiv(const unitDefinition& a, const unitDefinition& b);
unitDefinition unitPow(const unitDefinition& u, std::int64_t n);

unitDefinition from_unitExpression(const UnitExpression::unitExpression& e);
unitDefinition from_unitNumerator(const UnitExpression::unitNumerator& n);
unitDefinition from_unitDenominator(const UnitExpression::unitDenominator& d);
unitDefinition from_unitFactors(const UnitExpression::unitFactors& c);
unitDefinition from_unitFactor(const UnitExpression::unitFactor& f);

std::string string_of_unitDefinition(const unitDefinition& def);
std::string unitToSymbolOrString(const unitDefinition& def);
std::string string_of_unitOperation(unitOperation op);
std::string printUnitOpErrorMessage(const unitDefinition& a, const unitDefinition& b, unitOperation op,
                                    const unitDefinition& offending);
std::string offsetScaleErrorMessage(const unitDefinition& u, const std::string& name, double actual, double neutral);

}  // namespace UnitDefinition
