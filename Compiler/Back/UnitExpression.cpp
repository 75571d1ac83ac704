#include "Back/UnitExpression.h"

#include <limits>
#include <vector>

namespace UnitExpression {

unitFactors::~unitFactors() {
  // Unlink a long chain node by node instead of recursing through `rest`.
  // Nodes are made non-const (make_shared<unitFactors>), so taking the `rest`
  // of a node this chain owns alone is sound.
  std::shared_ptr<const unitFactors> next = std::move(rest);
  while (next && next.use_count() == 1) {
    std::shared_ptr<const unitFactors> after = std::move(const_cast<unitFactors&>(*next).rest);
    next = std::move(after);
  }
}

namespace {

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw InvalidArgument("unit exponent out of range");
  return r;
}

void write_unitExpression(std::string& buf, const unitExpression& e);

void write_parenthesized(std::string& buf, const unitExpression& e) {
  buf += '(';
  write_unitExpression(buf, e);
  buf += ')';
}

void write_unitExponent(std::string& buf, const unitExponent& x) {
  if (x.sign) buf += *x.sign == exponentSign::Plus ? "+" : "-";
  buf += x.value.second;
}

void write_unitFactor(std::string& buf, const unitFactor& f) {
  buf += f.operand.symbol;
  if (f.exponent) write_unitExponent(buf, *f.exponent);
}

void write_unitFactors(std::string& buf, const unitFactors& c) {
  const unitFactors* p = &c;
  write_unitFactor(buf, p->factor);
  for (p = p->rest.get(); p; p = p->rest.get()) {
    buf += '.';
    write_unitFactor(buf, p->factor);
  }
}

void write_unitNumerator(std::string& buf, const unitNumerator& n) {
  if (n.is<One>()) {
    buf += '1';
  } else if (auto* f = n.get<NumeratorFactors>()) {
    write_unitFactors(buf, f->factors);
  } else {
    write_parenthesized(buf, n.as<NumeratorParen>().exp);
  }
}

void write_unitDenominator(std::string& buf, const unitDenominator& d) {
  if (auto* f = d.get<DenominatorFactor>()) {
    write_unitFactor(buf, f->factor);
  } else {
    write_parenthesized(buf, d.as<DenominatorParen>().exp);
  }
}

void write_unitExpression(std::string& buf, const unitExpression& e) {
  if (auto* n = e.get<NumeratorOnly>()) {
    write_unitNumerator(buf, n->numerator);
  } else {
    const Fraction& f = e.as<Fraction>();
    write_unitNumerator(buf, f.numerator);
    buf += '/';
    write_unitDenominator(buf, f.denominator);
  }
}

// The outcome of changing the exponent of seconds in a part of an expression.
template <class T>
struct exponentChange {
  enum Kind { NotFound, Removed, Changed } kind = NotFound;
  std::optional<T> value;
  static exponentChange notFound() { return {NotFound, std::nullopt}; }
  static exponentChange removed() { return {Removed, std::nullopt}; }
  static exponentChange changed(T v) { return {Changed, std::move(v)}; }
};

exponentChange<unitExpression> change_unit_exponent_of_second(std::int64_t d, const unitExpression& e);

exponentChange<unitFactor> change_factor_exponent_of_second(std::int64_t d, const unitFactor& f) {
  if (f.operand.symbol != "s") return exponentChange<unitFactor>::notFound();
  std::int64_t k = checkedAdd(int_of_unitExponentOption(f.exponent), d);
  std::optional<unitExponent> x = unitExponentOption_of_int(k);
  if (x && x->value.first == 0) return exponentChange<unitFactor>::removed();
  return exponentChange<unitFactor>::changed(unitFactor{f.operand, std::move(x)});
}

// Only the first factor "s" in written order changes; the factors after it
// are shared, those before it rebuilt.
exponentChange<unitFactors> change_factors_exponent_of_second(std::int64_t d, const unitFactors& c) {
  std::vector<const unitFactor*> before;
  const unitFactors* p = &c;
  exponentChange<unitFactor> r = exponentChange<unitFactor>::notFound();
  for (; p; p = p->rest.get()) {
    r = change_factor_exponent_of_second(d, p->factor);
    if (r.kind != exponentChange<unitFactor>::NotFound) break;
    before.push_back(&p->factor);
  }
  if (!p) return exponentChange<unitFactors>::notFound();
  std::shared_ptr<const unitFactors> tail;
  if (r.kind == exponentChange<unitFactor>::Changed) {
    tail = std::make_shared<unitFactors>(*r.value, p->rest);
  } else {
    tail = p->rest;
    if (!tail && before.empty()) return exponentChange<unitFactors>::removed();
  }
  for (auto it = before.rbegin(); it != before.rend(); ++it) tail = std::make_shared<unitFactors>(**it, tail);
  return exponentChange<unitFactors>::changed(*tail);
}

exponentChange<unitNumerator> change_numerator_exponent_of_second(std::int64_t d, const unitNumerator& n) {
  using C = exponentChange<unitNumerator>;
  if (n.is<One>()) return C::notFound();
  if (auto* f = n.get<NumeratorFactors>()) {
    auto r = change_factors_exponent_of_second(d, f->factors);
    if (r.kind == decltype(r)::Changed) return C::changed(NumeratorFactors{*r.value});
    return r.kind == decltype(r)::Removed ? C::removed() : C::notFound();
  }
  auto r = change_unit_exponent_of_second(d, n.as<NumeratorParen>().exp);
  if (r.kind == decltype(r)::Changed) return C::changed(NumeratorParen{*r.value});
  return r.kind == decltype(r)::Removed ? C::removed() : C::notFound();
}

exponentChange<unitDenominator> change_denominator_exponent_of_second(std::int64_t d, const unitDenominator& den) {
  using C = exponentChange<unitDenominator>;
  if (auto* f = den.get<DenominatorFactor>()) {
    auto r = change_factor_exponent_of_second(d, f->factor);
    if (r.kind == decltype(r)::Changed) return C::changed(DenominatorFactor{*r.value});
    return r.kind == decltype(r)::Removed ? C::removed() : C::notFound();
  }
  auto r = change_unit_exponent_of_second(d, den.as<DenominatorParen>().exp);
  if (r.kind == decltype(r)::Changed) {
    const unitExpression& e = *r.value;
    if (auto* no = e.get<NumeratorOnly>())
      if (auto* nf = no->numerator.get<NumeratorFactors>())
        if (!nf->factors.rest) return C::changed(DenominatorFactor{nf->factors.factor});
    return C::changed(DenominatorParen{e});
  }
  return r.kind == decltype(r)::Removed ? C::removed() : C::notFound();
}

std::int64_t negate(std::int64_t d) {
  if (d == std::numeric_limits<std::int64_t>::min()) throw InvalidArgument("unit exponent out of range");
  return -d;
}

exponentChange<unitExpression> change_unit_exponent_of_second(std::int64_t d, const unitExpression& e) {
  using C = exponentChange<unitExpression>;
  if (auto* no = e.get<NumeratorOnly>()) {
    auto r = change_numerator_exponent_of_second(d, no->numerator);
    if (r.kind == decltype(r)::Changed) return C::changed(NumeratorOnly{*r.value});
    return r.kind == decltype(r)::Removed ? C::removed() : C::notFound();
  }
  const Fraction& f = e.as<Fraction>();
  auto tryDenominator = [&]() -> std::optional<C> {
    auto r = change_denominator_exponent_of_second(negate(d), f.denominator);
    if (r.kind == decltype(r)::Changed) return C::changed(Fraction{f.numerator, *r.value});
    if (r.kind == decltype(r)::Removed) return C::changed(NumeratorOnly{f.numerator});
    return std::nullopt;
  };
  auto tryNumerator = [&]() -> std::optional<C> {
    auto r = change_numerator_exponent_of_second(d, f.numerator);
    if (r.kind == decltype(r)::Changed) return C::changed(Fraction{*r.value, f.denominator});
    if (r.kind == decltype(r)::Removed) return C::changed(Fraction{One{}, f.denominator});
    return std::nullopt;
  };
  if (d < 0) {
    if (auto r = tryDenominator()) return *r;
    if (auto r = tryNumerator()) return *r;
  } else {
    if (auto r = tryNumerator()) return *r;
    if (auto r = tryDenominator()) return *r;
  }
  return C::notFound();
}

}  // namespace

std::string string_of_unitExpression(const unitExpression& e) {
  std::string buf;
  buf.reserve(64);
  write_unitExpression(buf, e);
  return buf;
}

std::int64_t int_of_unitExponentOption(const std::optional<unitExponent>& x) {
  if (!x) return 1;
  return applyExponentSign(x->sign, x->value.first);
}

std::optional<unitExponent> unitExponentOption_of_int(std::int64_t k) {
  if (k == 1) return std::nullopt;
  if (k > 1) return unitExponent{std::nullopt, {k, std::to_string(k)}};
  std::int64_t m = negate(k);
  return unitExponent{exponentSign::Minus, {m, std::to_string(m)}};
}

std::int64_t applyExponentSign(const std::optional<exponentSign>& s, std::int64_t k) {
  return s && *s == exponentSign::Minus ? negate(k) : k;
}

unitFactors appendFactor(const unitFactor& f, const unitFactors& c) {
  std::vector<const unitFactor*> all;
  for (const unitFactors* p = &c; p; p = p->rest.get()) all.push_back(&p->factor);
  auto tail = std::make_shared<unitFactors>(f);
  for (auto it = all.rbegin(); it + 1 != all.rend(); ++it) tail = std::make_shared<unitFactors>(**it, tail);
  return unitFactors(*all.front(), tail);
}

unitExpression divide_unit_by_seconds(std::int64_t n, const unitExpression& e) {
  unitFactor S{unitOperand{"s"}, unitExponentOption_of_int(n)};
  if (auto* no = e.get<NumeratorOnly>()) {
    auto r = change_numerator_exponent_of_second(negate(n), no->numerator);
    if (r.kind == decltype(r)::Changed) return NumeratorOnly{*r.value};
    if (r.kind == decltype(r)::Removed) return NumeratorOnly{One{}};
    return Fraction{no->numerator, DenominatorFactor{S}};
  }
  const Fraction& f = e.as<Fraction>();
  auto rd = change_denominator_exponent_of_second(n, f.denominator);
  if (rd.kind == decltype(rd)::Changed) return Fraction{f.numerator, *rd.value};
  if (rd.kind == decltype(rd)::Removed) return NumeratorOnly{f.numerator};
  auto rn = change_numerator_exponent_of_second(negate(n), f.numerator);
  if (rn.kind == decltype(rn)::Changed) return Fraction{*rn.value, f.denominator};
  if (rn.kind == decltype(rn)::Removed) return Fraction{One{}, f.denominator};
  if (auto* df = f.denominator.get<DenominatorFactor>()) {
    unitFactors chain(df->factor, std::make_shared<unitFactors>(S));
    return Fraction{f.numerator, DenominatorParen{NumeratorOnly{NumeratorFactors{chain}}}};
  }
  const unitExpression& inner = f.denominator.as<DenominatorParen>().exp;
  if (auto* no = inner.get<NumeratorOnly>())
    if (auto* nf = no->numerator.get<NumeratorFactors>())
      return Fraction{f.numerator, DenominatorParen{NumeratorOnly{NumeratorFactors{appendFactor(S, nf->factors)}}}};
  return Fraction{NumeratorParen{e}, DenominatorFactor{S}};
}

}  // namespace UnitExpression
