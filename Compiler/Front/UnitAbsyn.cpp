#include "Front/UnitAbsyn.h"

#include "Back/MRozo.h"
#include "Util/Failure.h"

namespace UnitAbsyn {

namespace {

// The unreduced numerator and denominator must fit 64 bits with room to
// change sign, which the rational arithmetic does not check: a value beyond
// is refused rather than wrapped around.
std::int64_t checked(bool overflow, std::int64_t v) {
  if (overflow || v == INT64_MIN) throw InvalidArgument("rational number out of range");
  return v;
}
std::int64_t mul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  bool overflow = __builtin_mul_overflow(a, b, &r);
  return checked(overflow, r);
}
std::int64_t add(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  bool overflow = __builtin_add_overflow(a, b, &r);
  return checked(overflow, r);
}
std::int64_t sub(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  bool overflow = __builtin_sub_overflow(a, b, &r);
  return checked(overflow, r);
}

// The unit exponents reduce n/d by gcd(d, n), the rational arithmetic by
// gcd(n, d). The two differ only where n = -d: the exponents keep -1 as 1/-1,
// where the arithmetic gives -1/1.
rational fromMRozo(const MRozo::rational& r) {
  if (r.numerator == -1 && r.denominator == 1) return rational{1, -1};
  return rational{r.numerator, r.denominator};
}
MRozo::rational toMRozo(const rational& r) { return MRozo::rational{r.num, r.den}; }

}  // namespace

rational addRational(const rational& a, const rational& b) {
  add(mul(a.num, b.den), mul(b.num, a.den));
  mul(a.den, b.den);
  return fromMRozo(MRozo::addRational(toMRozo(a), toMRozo(b)));
}
rational subRational(const rational& a, const rational& b) {
  sub(mul(a.num, b.den), mul(b.num, a.den));
  mul(a.den, b.den);
  return fromMRozo(MRozo::subRational(toMRozo(a), toMRozo(b)));
}
rational multRational(const rational& a, const rational& b) {
  mul(a.num, b.num);
  mul(a.den, b.den);
  return fromMRozo(MRozo::multRational(toMRozo(a), toMRozo(b)));
}
rational divRational(const rational& a, const rational& b) {
  mul(a.num, b.den);
  mul(b.num, a.den);
  return fromMRozo(MRozo::divRational(toMRozo(a), toMRozo(b)));
}
bool rationalEqual(const rational& a, const rational& b) { return a.num == b.num && a.den == b.den; }

std::optional<matched> match_UNSPECIFIED(const unit& u) {
  if (u.is<UNSPECIFIED>()) return matched{};
  return std::nullopt;
}
std::optional<specUnit> match_SPECIFIED(const unit& u) {
  if (auto* s = u.get<SPECIFIED>()) return s->specUnit_;
  return std::nullopt;
}
std::pair<std::vector<std::pair<rational, typeParameter>>, std::vector<rational>> match_SPECUNIT(const specUnit& s) {
  return {s.typeParameters, s.units};
}

}  // namespace UnitAbsyn
