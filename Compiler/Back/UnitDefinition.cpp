#include "Back/UnitDefinition.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "Back/UnitParser.h"

namespace UnitDefinition {

const unitDefinition unitOne{};

namespace {

std::unordered_map<std::string, unitDefinition>& table() {
  static std::unordered_map<std::string, unitDefinition> t(40);
  return t;
}

// The known units are registered once, before the first lookup.
void ensureKnownUnits() {
  static bool started = false;
  if (started) return;
  started = true;
  UnitParser::initialiezKnownUnits();
}

struct prefix {
  char c;
  double factor;
};
constexpr std::array<prefix, 20> prefixes{{{'Y', 1e24},  {'Z', 1e21},  {'E', 1e18},  {'P', 1e15},  {'T', 1e12},
                                           {'G', 1e9},   {'M', 1e6},   {'k', 1e3},   {'h', 1e2},   {'d', 1e-1},
                                           {'c', 1e-2},  {'m', 1e-3},  {'u', 1e-6},  {'n', 1e-9},  {'p', 1e-12},
                                           {'f', 1e-15}, {'a', 1e-18}, {'z', 1e-21}, {'y', 1e-24}, {'\0', 0}}};

// printf-style formatting of one double in the C locale.
std::string formatDouble(const char* fmt, double v) {
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  locale_t old = uselocale(c);
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  uselocale(old);
  return buf;
}

// Exponent arithmetic that records an overflow instead of wrapping.
std::int64_t exponentOp(std::int64_t a, std::int64_t b, bool add, bool& overflow) {
  std::int64_t r = 0;
  overflow |= add ? __builtin_add_overflow(a, b, &r) : __builtin_sub_overflow(a, b, &r);
  return r;
}

std::int64_t exponentMul(std::int64_t a, std::int64_t n, bool& overflow) {
  std::int64_t r = 0;
  overflow |= __builtin_mul_overflow(a, n, &r);
  return r;
}

}  // namespace

void addUnit(const std::string& symbol, const unitDefinition& def) { table()[symbol] = def; }

std::optional<unitDefinition> parseUnitSymbol(const std::string& text) {
  ensureKnownUnits();
  auto it = table().find(text);
  if (it == table().end()) return std::nullopt;
  return it->second;
}

std::optional<std::pair<double, std::string>> parseUnitPrefix(const std::string& text) {
  if (text.size() >= 3 && text.compare(0, 2, "da") == 0) return std::make_pair(10.0, text.substr(2));
  if (text.size() >= 2)
    for (const prefix& p : prefixes)
      if (p.c != '\0' && p.c == text[0]) return std::make_pair(p.factor, text.substr(1));
  return std::nullopt;
}

unitDefinition parseUnitOperand(const std::string& operand) {
  if (auto d = parseUnitSymbol(operand)) return *d;
  auto p = parseUnitPrefix(operand);
  if (!p) throw UnknownUnit(operand);
  auto d = parseUnitSymbol(p->second);
  if (!d) throw UnknownUnit(operand);
  return unitScale(*d, p->first);
}

unitDefinition unitScale(const unitDefinition& def, double factor) {
  unitDefinition r = def;
  r.scale = def.scale * factor;
  return r;
}

unitDefinition unitOp(const unitDefinition& a, const unitDefinition& b, unitOperation op) {
  if (a.offset != 0.0) throw InvalidUnitOperation(printUnitOpErrorMessage(a, b, op, a));
  if (b.offset != 0.0) throw InvalidUnitOperation(printUnitOpErrorMessage(a, b, op, b));
  bool mul = op == unitOperation::UNIT_MUL;
  bool overflow = false;
  unitDefinition r;
  r.s = exponentOp(a.s, b.s, mul, overflow);
  r.m = exponentOp(a.m, b.m, mul, overflow);
  r.kg = exponentOp(a.kg, b.kg, mul, overflow);
  r.K = exponentOp(a.K, b.K, mul, overflow);
  r.A = exponentOp(a.A, b.A, mul, overflow);
  r.mol = exponentOp(a.mol, b.mol, mul, overflow);
  r.cd = exponentOp(a.cd, b.cd, mul, overflow);
  r.rad = exponentOp(a.rad, b.rad, mul, overflow);
  if (overflow)
    throw InvalidUnitOperation("Unit exponent out of range in (" + unitToSymbolOrString(a) + ")" +
                               string_of_unitOperation(op) + "(" + unitToSymbolOrString(b) + ").");
  r.scale = mul ? a.scale * b.scale : a.scale / b.scale;
  return r;
}

unitDefinition unitMul(const unitDefinition& a, const unitDefinition& b) {
  return unitOp(a, b, unitOperation::UNIT_MUL);
}
unitDefinition unitDiv(const unitDefinition& a, const unitDefinition& b) {
  return unitOp(a, b, unitOperation::UNIT_DIV);
}

unitDefinition unitPow(const unitDefinition& u, std::int64_t n) {
  if (u.offset != 0.0) throw InvalidUnitOperation(offsetScaleErrorMessage(u, "offset", u.offset, 0.0));
  if (u.scale != 1.0) throw InvalidUnitOperation(offsetScaleErrorMessage(u, "scale", u.scale, 1.0));
  bool overflow = false;
  unitDefinition r;
  r.s = exponentMul(u.s, n, overflow);
  r.m = exponentMul(u.m, n, overflow);
  r.kg = exponentMul(u.kg, n, overflow);
  r.K = exponentMul(u.K, n, overflow);
  r.A = exponentMul(u.A, n, overflow);
  r.mol = exponentMul(u.mol, n, overflow);
  r.cd = exponentMul(u.cd, n, overflow);
  r.rad = exponentMul(u.rad, n, overflow);
  if (overflow) throw InvalidUnitOperation("Unit exponent out of range in " + unitToSymbolOrString(u) + ".");
  return r;
}

unitDefinition from_unitExpression(const UnitExpression::unitExpression& e) {
  if (auto* n = e.get<UnitExpression::NumeratorOnly>()) return from_unitNumerator(n->numerator);
  const auto& f = e.as<UnitExpression::Fraction>();
  unitDefinition num = from_unitNumerator(f.numerator);
  unitDefinition den = from_unitDenominator(f.denominator);
  return unitOp(num, den, unitOperation::UNIT_DIV);
}

unitDefinition from_unitNumerator(const UnitExpression::unitNumerator& n) {
  if (n.is<UnitExpression::One>()) return unitOne;
  if (auto* f = n.get<UnitExpression::NumeratorFactors>()) return from_unitFactors(f->factors);
  return from_unitExpression(n.as<UnitExpression::NumeratorParen>().exp);
}

unitDefinition from_unitDenominator(const UnitExpression::unitDenominator& d) {
  if (auto* f = d.get<UnitExpression::DenominatorFactor>()) return from_unitFactor(f->factor);
  return from_unitExpression(d.as<UnitExpression::DenominatorParen>().exp);
}

// All factors first, left to right; then the products from the end of the
// chain towards its start (a.b.c is a.(b.c)).
unitDefinition from_unitFactors(const UnitExpression::unitFactors& c) {
  std::vector<unitDefinition> defs;
  for (const UnitExpression::unitFactors* p = &c; p; p = p->rest.get()) defs.push_back(from_unitFactor(p->factor));
  unitDefinition acc = defs.back();
  for (std::size_t i = defs.size() - 1; i > 0; --i) acc = unitOp(defs[i - 1], acc, unitOperation::UNIT_MUL);
  return acc;
}

unitDefinition from_unitFactor(const UnitExpression::unitFactor& f) {
  unitDefinition d = parseUnitOperand(f.operand.symbol);
  std::int64_t n = UnitExpression::int_of_unitExponentOption(f.exponent);
  if (n == 1) return d;
  return unitPow(d, n);
}

std::string string_of_unitDefinition(const unitDefinition& def) {
  std::vector<std::string> parts;
  if (def.scale != 1.0) {
    std::string t = formatDouble("%.12g", def.scale);
    if (t.find_first_not_of("-0123456789") == std::string::npos) t += '.';
    parts.push_back(t);
  }
  const std::pair<const char*, std::int64_t> exps[] = {{"s", def.s},   {"m", def.m},    {"kg", def.kg},
                                                       {"A", def.A},   {"K", def.K},    {"mol", def.mol},
                                                       {"cd", def.cd}, {"rad", def.rad}};
  for (const auto& [name, e] : exps) {
    if (e == 0) continue;
    parts.push_back(e == 1 ? std::string(name) : std::string(name) + std::to_string(e));
  }
  std::string r;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) r += '.';
    r += parts[i];
  }
  return r;
}

std::string unitToSymbolOrString(const unitDefinition& def) {
  return def.symbol ? *def.symbol : string_of_unitDefinition(def);
}

std::string string_of_unitOperation(unitOperation op) { return op == unitOperation::UNIT_MUL ? "." : "/"; }

std::string printUnitOpErrorMessage(const unitDefinition& a, const unitDefinition& b, unitOperation op,
                                    const unitDefinition& offending) {
  std::string o = string_of_unitOperation(op);
  return "'" + o + "' not allowed for units with offset, in (" + unitToSymbolOrString(a) + ")" + o + "(" +
         unitToSymbolOrString(b) + ") " + unitToSymbolOrString(offending) + " has offset " +
         formatDouble("%g", offending.offset);
}

std::string offsetScaleErrorMessage(const unitDefinition& u, const std::string& name, double actual, double neutral) {
  return "Unit exponent != 1 is not allowed for units with " + name + " != " + formatDouble("%g", neutral) + ", " +
         unitToSymbolOrString(u) + " has " + name + " = " + formatDouble("%g", actual) + ".";
}

}  // namespace UnitDefinition
