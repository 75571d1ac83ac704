#include "Back/UnitParser.h"

#include "Back/UnitExpressionParser.h"

namespace UnitParser {

std::int64_t getStringPosition(const UnitLexer::lexerState& state) { return static_cast<std::int64_t>(state.pos) + 1; }

UnitExpression::unitExpression parseExpression(const std::string& text) {
  UnitLexer::lexerState state{text, 0};
  try {
    return UnitExpressionParser::unit_expression(UnitLexer::read, state);
  } catch (const UnitExpression::SyntaxError& e) {
    std::int64_t pos = getStringPosition(state) - static_cast<std::int64_t>(e.text.size());
    throw UnitError("unexpected input '" + e.text + "' at position " + std::to_string(pos));
  } catch (const UnitExpressionParser::Error&) {
    throw UnitError("unit syntax error at position " + std::to_string(getStringPosition(state)));
  }
}

UnitDefinition::unitDefinition buildDefinitionAnMapErrors(const UnitExpression::unitExpression& e) {
  try {
    return UnitDefinition::from_unitExpression(e);
  } catch (const UnitDefinition::UnknownUnit& u) {
    throw UnitError("Unit \"" + UnitExpression::string_of_unitExpression(e) + "\" contains unknown unit symbol '" +
                    u.operand + "'.");
  } catch (const UnitDefinition::InvalidUnitOperation& u) {
    throw UnitError(u.message());
  }
}

void addDerivedUnitExpression(std::optional<double> scale, std::optional<double> offset, const std::string& symbol,
                              const std::string& expression) {
  UnitDefinition::unitDefinition d;
  try {
    d = buildDefinitionAnMapErrors(parseExpression(expression));
  } catch (const UnitError&) {
    return;
  }
  d.symbol = symbol;
  d.scale = scale.value_or(1.0);
  d.offset = d.offset + offset.value_or(0.0);
  UnitDefinition::addUnit(symbol, d);
}

void initialiezKnownUnits() {
  using UnitDefinition::unitDefinition;
  auto base = [](const char* symbol, auto set, double scale = 1.0) {
    unitDefinition d;
    set(d);
    d.symbol = symbol;
    d.scale = scale;
    UnitDefinition::addUnit(symbol, d);
  };
  base("m", [](unitDefinition& d) { d.m = 1; });
  base("s", [](unitDefinition& d) { d.s = 1; });
  base("kg", [](unitDefinition& d) { d.kg = 1; });
  base("A", [](unitDefinition& d) { d.A = 1; });
  base("K", [](unitDefinition& d) { d.K = 1; });
  base("mol", [](unitDefinition& d) { d.mol = 1; });
  base("cd", [](unitDefinition& d) { d.cd = 1; });
  base(
      "g", [](unitDefinition& d) { d.kg = 1; }, 0.001);
  base("rad", [](unitDefinition& d) { d.rad = 1; });

  struct derived {
    const char* symbol;
    const char* expression;
    std::optional<double> scale;
    std::optional<double> offset;
  };
  static const derived table[] = {
      {"sr", "m2/m2", {}, {}},    {"Hz", "s-1", {}, {}},       {"N", "m.kg.s-2", {}, {}}, {"Pa", "N/m2", {}, {}},
      {"J", "N.m", {}, {}},       {"W", "J/s", {}, {}},        {"C", "s.A", {}, {}},      {"V", "W/A", {}, {}},
      {"F", "C/V", {}, {}},       {"Ohm", "V/A", {}, {}},      {"S", "A/V", {}, {}},      {"Wb", "V.s", {}, {}},
      {"T", "Wb/m2", {}, {}},     {"H", "Wb/A", {}, {}},       {"degC", "K", {}, 273.15}, {"lm", "cd.sr", {}, {}},
      {"lx", "lm/m2", {}, {}},    {"Bq", "s-1", {}, {}},       {"Gy", "J/kg", {}, {}},    {"Sv", "J/kg", {}, {}},
      {"kat", "s-1.mol", {}, {}}, {"bar", "Pa", 100000.0, {}},
  };
  for (const derived& d : table) addDerivedUnitExpression(d.scale, d.offset, d.symbol, d.expression);
}

}  // namespace UnitParser
