// Unit strings: parsing, printing back, definitions, known units and the
// unit of a time derivative.
#include <gtest/gtest.h>

#include <fstream>

#include "Back/UnitDefinition.h"
#include "Back/UnitParser.h"

namespace {

using namespace UnitExpression;

std::string parseError(const std::string& text) {
  try {
    UnitParser::parseExpression(text);
  } catch (const UnitParser::UnitError& e) {
    return e.message();
  }
  return "accepted";
}

std::string definitionError(const std::string& text) {
  try {
    UnitParser::buildDefinitionAnMapErrors(UnitParser::parseExpression(text));
  } catch (const UnitParser::UnitError& e) {
    return e.message();
  }
  return "accepted";
}

UnitDefinition::unitDefinition def(const std::string& text) {
  return UnitParser::buildDefinitionAnMapErrors(UnitParser::parseExpression(text));
}

TEST(UnitParser, AcceptedStringsPrintBackUnchanged) {
  for (const char* text : {"m/s2", "kg.m2", "N.m", "1/s", "degC", "m.kg.s-2", "J/kg", "(m)", "((m))", "m/((s))",
                           "m/(s.kg)", "s+2", "s02", "kg.m2/(s3.A)", "1", "m/(kg/s)", "_x"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(string_of_unitExpression(UnitParser::parseExpression(text)), text);
  }
}

TEST(UnitParser, TreesOfTheGrammar) {
  unitExpression e = UnitParser::parseExpression("m.kg.s-2");
  const unitFactors& c = e.as<NumeratorOnly>().numerator.as<NumeratorFactors>().factors;
  EXPECT_EQ(c.factor.operand.symbol, "m");
  EXPECT_EQ(c.rest->factor.operand.symbol, "kg");
  const unitFactor& s = c.rest->rest->factor;
  EXPECT_EQ(s.operand.symbol, "s");
  ASSERT_TRUE(s.exponent);
  EXPECT_EQ(s.exponent->sign, exponentSign::Minus);
  EXPECT_EQ(s.exponent->value, (std::pair<std::int64_t, std::string>{2, "2"}));
  EXPECT_EQ(c.rest->rest->rest, nullptr);

  unitExpression f = UnitParser::parseExpression("1/s");
  EXPECT_TRUE(f.as<Fraction>().numerator.is<One>());
  EXPECT_EQ(f.as<Fraction>().denominator.as<DenominatorFactor>().factor.operand.symbol, "s");

  unitExpression g = UnitParser::parseExpression("m/((s))");
  const unitExpression& inner = g.as<Fraction>().denominator.as<DenominatorParen>().exp;
  EXPECT_TRUE(inner.as<NumeratorOnly>()
                  .numerator.as<NumeratorParen>()
                  .exp.as<NumeratorOnly>()
                  .numerator.is<NumeratorFactors>());

  auto exponentOf = [](const char* text) {
    return UnitParser::parseExpression(text)
        .as<NumeratorOnly>()
        .numerator.as<NumeratorFactors>()
        .factors.factor.exponent;
  };
  EXPECT_EQ(exponentOf("s+2")->sign, exponentSign::Plus);
  EXPECT_FALSE(exponentOf("s2")->sign);
  EXPECT_EQ(exponentOf("s02")->value, (std::pair<std::int64_t, std::string>{2, "02"}));
}

TEST(UnitParser, MalformedStringsNameThePosition) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "unit syntax error at position 1"},
      {"m/", "unit syntax error at position 3"},
      {"m.", "unit syntax error at position 3"},
      {"m/s/s", "unit syntax error at position 5"},
      {"(m", "unit syntax error at position 3"},
      {"m/1", "unit syntax error at position 4"},
      {"m/s.kg", "unit syntax error at position 5"},
      {"1.m", "unit syntax error at position 3"},
      {"(m.s)2", "unit syntax error at position 7"},
      {"m--2", "unit syntax error at position 4"},
      {"m+", "unit syntax error at position 3"},
      {"kg(m)", "unit syntax error at position 4"},
      {"2m", "unit syntax error at position 3"},
      {"kg2m", "unit syntax error at position 5"},
      {"kg m", "unexpected input ' ' at position 3"},
      {"m*s", "unexpected input '*' at position 2"},
      {"2/s", "unexpected input '2' at position 1"},
      {"m/(10/s)", "unexpected input '10' at position 4"},
      {"01", "unexpected input '01' at position 1"},
      {"\xC2\xB5m", "unexpected input '\xC2' at position 1"},
      {"m99999999999999999999", "unexpected input '99999999999999999999' at position 2"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseError(text), message);
  }
}

TEST(UnitParser, DeepNestingIsASyntaxErrorNotACrash) {
  std::string text(100000, '(');
  EXPECT_EQ(parseError(text).rfind("unit syntax error at position ", 0), 0u);
  std::string ok = std::string(200, '(') + "m" + std::string(200, ')');
  EXPECT_EQ(string_of_unitExpression(UnitParser::parseExpression(ok)), ok);
}

TEST(UnitParser, LongFactorChainsAreHandledWithoutRecursion) {
  std::string text = "m";
  for (int i = 0; i < 200000; ++i) text += ".m";
  unitExpression e = UnitParser::parseExpression(text);
  EXPECT_EQ(string_of_unitExpression(e).size(), text.size());
}

struct Dims {
  std::int64_t s, m, kg, K, A, mol, cd, rad;
  double scale, offset;
};

void expectDims(const UnitDefinition::unitDefinition& d, const Dims& x) {
  EXPECT_EQ(d.s, x.s);
  EXPECT_EQ(d.m, x.m);
  EXPECT_EQ(d.kg, x.kg);
  EXPECT_EQ(d.K, x.K);
  EXPECT_EQ(d.A, x.A);
  EXPECT_EQ(d.mol, x.mol);
  EXPECT_EQ(d.cd, x.cd);
  EXPECT_EQ(d.rad, x.rad);
  EXPECT_DOUBLE_EQ(d.scale, x.scale);
  EXPECT_DOUBLE_EQ(d.offset, x.offset);
}

TEST(UnitDefinition, DefinitionsOfUnitStrings) {
  const std::pair<const char*, Dims> cases[] = {
      {"Pa", {-2, -1, 1, 0, 0, 0, 0, 0, 1, 0}},      {"bar", {-2, -1, 1, 0, 0, 0, 0, 0, 1e5, 0}},
      {"degC", {0, 0, 0, 1, 0, 0, 0, 0, 1, 273.15}}, {"g", {0, 0, 1, 0, 0, 0, 0, 0, 0.001, 0}},
      {"sr", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},        {"lm", {0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      {"N2", {-4, 2, 2, 0, 0, 0, 0, 0, 1, 0}},       {"Hz-1", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"m0", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},        {"m2/m2", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"mm", {0, 1, 0, 0, 0, 0, 0, 0, 0.001, 0}},    {"kPa", {-2, -1, 1, 0, 0, 0, 0, 0, 1000, 0}},
      {"dam", {0, 1, 0, 0, 0, 0, 0, 0, 10, 0}},      {"dm", {0, 1, 0, 0, 0, 0, 0, 0, 0.1, 0}},
      {"mg", {0, 0, 1, 0, 0, 0, 0, 0, 1e-6, 0}},     {"km.g", {0, 1, 1, 0, 0, 0, 0, 0, 1, 0}},
      {"kN.m", {-2, 2, 1, 0, 0, 0, 0, 0, 1000, 0}},  {"mbar", {-2, -1, 1, 0, 0, 0, 0, 0, 100, 0}},
      {"Mg", {0, 0, 1, 0, 0, 0, 0, 0, 1000, 0}},     {"kg2", {0, 0, 2, 0, 0, 0, 0, 0, 1, 0}},
      {"m/s2", {-2, 1, 0, 0, 0, 0, 0, 0, 1, 0}},     {"F", {4, -2, -1, 0, 2, 0, 0, 0, 1, 0}},
      {"kat", {-1, 0, 0, 0, 0, 1, 0, 0, 1, 0}},      {"T", {-2, 0, 1, 0, -1, 0, 0, 0, 1, 0}},
  };
  for (const auto& [text, dims] : cases) {
    SCOPED_TRACE(text);
    expectDims(def(text), dims);
  }
  EXPECT_EQ(def("degC").symbol, "degC");
  EXPECT_EQ(def("km1").symbol, "m");
  EXPECT_EQ(def("cd").symbol, "cd");
}

TEST(UnitDefinition, RejectedUnits) {
  const std::pair<const char*, const char*> cases[] = {
      {"degC.m", "'.' not allowed for units with offset, in (degC).(m) degC has offset 273.15"},
      {"m.degC", "'.' not allowed for units with offset, in (m).(degC) degC has offset 273.15"},
      {"1/degC", "'/' not allowed for units with offset, in ()/(degC) degC has offset 273.15"},
      {"m.degC.s", "'.' not allowed for units with offset, in (degC).(s) degC has offset 273.15"},
      {"degC.m.s", "'.' not allowed for units with offset, in (degC).(s.m) degC has offset 273.15"},
      {"m.degC.s.degC", "'.' not allowed for units with offset, in (s).(degC) degC has offset 273.15"},
      {"degC.m/xyz", "'.' not allowed for units with offset, in (degC).(m) degC has offset 273.15"},
      {"degC.s", "'.' not allowed for units with offset, in (degC).(s) degC has offset 273.15"},
      {"degC.xyz", "Unit \"degC.xyz\" contains unknown unit symbol 'xyz'."},
      {"kg.xyz", "Unit \"kg.xyz\" contains unknown unit symbol 'xyz'."},
      {"min", "Unit \"min\" contains unknown unit symbol 'min'."},
      {"mmm", "Unit \"mmm\" contains unknown unit symbol 'mmm'."},
      {"da", "Unit \"da\" contains unknown unit symbol 'da'."},
      {"cm2", "Unit exponent != 1 is not allowed for units with scale != 1, m has scale = 0.01."},
      {"g2", "Unit exponent != 1 is not allowed for units with scale != 1, g has scale = 0.001."},
      {"degC2", "Unit exponent != 1 is not allowed for units with offset != 0, degC has offset = 273.15."},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(definitionError(text), message);
  }
}

TEST(UnitDefinition, ExponentOverflowIsRejected) {
  EXPECT_EQ(definitionError("m9223372036854775807.m"), "Unit exponent out of range in (m9223372036854775807).(m).");
  EXPECT_NE(definitionError("N9223372036854775807"), "accepted");
}

TEST(UnitDefinition, TextOfDefinitions) {
  EXPECT_EQ(UnitDefinition::string_of_unitDefinition(def("1/s")), "s-1");
  EXPECT_EQ(UnitDefinition::string_of_unitDefinition(def("kg.m.s-2")), "s-2.m.kg");
  EXPECT_EQ(UnitDefinition::string_of_unitDefinition(UnitDefinition::unitScale(def("m"), 1000)), "1000..m");
  EXPECT_EQ(UnitDefinition::string_of_unitDefinition(UnitDefinition::unitOne), "");
  EXPECT_EQ(UnitDefinition::string_of_unitDefinition(def("K.A")), "A.K");
}

TEST(UnitParser, UnparsableDerivedUnitIsLeftOut) {
  UnitParser::addDerivedUnitExpression(std::nullopt, std::nullopt, "qorBad", "");
  UnitParser::addDerivedUnitExpression(std::nullopt, std::nullopt, "qorBad", "xyz");
  EXPECT_FALSE(UnitDefinition::parseUnitSymbol("qorBad"));
}

TEST(UnitExpression, DividingBySeconds) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"m", 1, "m/s"},
      {"1", 1, "1/s"},
      {"s", 1, "1"},
      {"s2", 1, "s"},
      {"m.s", 1, "m"},
      {"s.s", 1, "s"},
      {"s-1", 1, "s-2"},
      {"m/s", 1, "m/s2"},
      {"m/s+2", 1, "m/s3"},
      {"1/s", 1, "1/s2"},
      {"s/m", 1, "1/m"},
      {"m/s-1", 1, "m"},
      {"kg/m3", 1, "kg/(m3.s)"},
      {"N.m/(kg.K)", 1, "N.m/(kg.K.s)"},
      {"kg.m2/(s3.A)", 1, "kg.m2/(s4.A)"},
      {"m/(kg/s)", 1, "m/kg"},
      {"m/(s/kg)", 1, "m/(s2/kg)"},
      {"W/(m2/K)", 1, "(W/(m2/K))/s"},
      {"ms", 1, "ms/s"},
      {"(m/s)", 1, "(m/s2)"},
      {"m", 2, "m/s2"},
      {"m/s", 2, "m/s3"},
      {"m.s.kg", 1, "m.kg"},
      {"kg.s", 1, "kg"},
  };
  for (const auto& [text, n, result] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(string_of_unitExpression(divide_unit_by_seconds(n, UnitParser::parseExpression(text))), result);
  }
}

TEST(UnitExpression, ExponentConversions) {
  EXPECT_EQ(int_of_unitExponentOption(std::nullopt), 1);
  EXPECT_FALSE(unitExponentOption_of_int(1));
  auto x = unitExponentOption_of_int(-3);
  ASSERT_TRUE(x);
  EXPECT_EQ(x->sign, exponentSign::Minus);
  EXPECT_EQ(x->value, (std::pair<std::int64_t, std::string>{3, "3"}));
  EXPECT_EQ(int_of_unitExponentOption(x), -3);
  EXPECT_EQ(applyExponentSign(exponentSign::Plus, 4), 4);
}

}  // namespace

namespace {

TEST(UnitParser, UnitsOfAnSIUnitsPackage) {
  std::ifstream in(std::string(QOR_TEST_DATA_DIR) + "/units/si-units.tsv");
  ASSERT_TRUE(in);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string text = line.substr(0, tab), expected = line.substr(tab + 1);
    SCOPED_TRACE(text);
    std::string got;
    try {
      got = UnitDefinition::string_of_unitDefinition(
          UnitParser::buildDefinitionAnMapErrors(UnitParser::parseExpression(text)));
    } catch (const UnitParser::UnitError& e) {
      got = e.message();
    }
    EXPECT_EQ(got, expected);
    ++count;
  }
  EXPECT_GT(count, 20);
}

}  // namespace
