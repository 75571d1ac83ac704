#pragma once
// UnitExpression: the parsed form of a unit string ("kg.m2/(s3.A)"): a
// numerator, optionally "/" and a denominator; factors joined by "."; each
// factor an operand (prefix and symbol as written) with an optional integer
// exponent that keeps its written sign and digits. Writes an expression back
// as the exact text it was read from, and divides a unit by a power of
// seconds (the unit of a time derivative).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Util/Failure.h"
#include "Util/Union.h"

namespace UnitExpression {

enum class exponentSign { Plus, Minus };

struct unitOperand {
  std::string symbol;
  QOR_FIELDS(unitOperand, symbol)
};

struct unitExponent {
  std::optional<exponentSign> sign;
  // The magnitude and the digit text it was read from.
  std::pair<std::int64_t, std::string> value;
  QOR_FIELDS(unitExponent, sign, value)
};

struct unitFactor {
  unitOperand operand;
  std::optional<unitExponent> exponent;
  QOR_FIELDS(unitFactor, operand, exponent)
};

// A non-empty chain of factors in written order; `rest` is absent after the
// last factor. Chains of any length are freed without recursion.
struct unitFactors {
  unitFactor factor;
  std::shared_ptr<const unitFactors> rest;
  unitFactors(unitFactor f, std::shared_ptr<const unitFactors> r = nullptr)
      : factor(std::move(f)), rest(std::move(r)) {}
  unitFactors(const unitFactors&) = default;
  unitFactors(unitFactors&&) = default;
  unitFactors& operator=(const unitFactors&) = default;
  unitFactors& operator=(unitFactors&&) = default;
  ~unitFactors();
};

struct NumeratorOnly;
struct Fraction;
struct unitExpression : Union<unitExpression, NumeratorOnly, Fraction> {
  using Union::Union;
};

struct One;
struct NumeratorFactors;
struct NumeratorParen;
struct unitNumerator : Union<unitNumerator, One, NumeratorFactors, NumeratorParen> {
  using Union::Union;
};

struct DenominatorFactor;
struct DenominatorParen;
struct unitDenominator : Union<unitDenominator, DenominatorFactor, DenominatorParen> {
  using Union::Union;
};

struct One {
  QOR_FIELDS(One)
};
struct NumeratorFactors {
  unitFactors factors;
  QOR_FIELDS(NumeratorFactors, factors)
};
struct NumeratorParen {
  unitExpression exp;
  QOR_FIELDS(NumeratorParen, exp)
};
struct DenominatorFactor {
  unitFactor factor;
  QOR_FIELDS(DenominatorFactor, factor)
};
struct DenominatorParen {
  unitExpression exp;
  QOR_FIELDS(DenominatorParen, exp)
};
struct NumeratorOnly {
  unitNumerator numerator;
  QOR_FIELDS(NumeratorOnly, numerator)
};
struct Fraction {
  unitNumerator numerator;
  unitDenominator denominator;
  QOR_FIELDS(Fraction, numerator, denominator)
};

// Raised by the unit lexer (one unexpected character) and the unit parser (a
// numerator number other than "1"), carrying the offending text.
class SyntaxError : public KernelFailure {
public:
  explicit SyntaxError(std::string text) : KernelFailure(text), text(std::move(text)) {}
  std::string text;
};

std::string string_of_unitExpression(const unitExpression& e);
// 1 when absent; the magnitude, negated for Minus.
std::int64_t int_of_unitExponentOption(const std::optional<unitExponent>& x);
// None for 1; no sign for k > 1; Minus with -k for k < 1.
std::optional<unitExponent> unitExponentOption_of_int(std::int64_t k);
std::int64_t applyExponentSign(const std::optional<exponentSign>& s, std::int64_t k);
// e divided by s to the power n.
unitExpression divide_unit_by_seconds(std::int64_t n, const unitExpression& e);
// c with f after its last factor.
unitFactors appendFactor(const unitFactor& f, const unitFactors& c);

}  // namespace UnitExpression
