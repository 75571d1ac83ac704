#include "Front/UnitAbsyn.h"

#include "Util/Failure.h"

namespace UnitAbsyn {

namespace {

using i128 = __int128;

i128 gcd(i128 x, i128 y) {
  while (y != 0) {
    i128 r = x % y;
    x = y;
    y = r;
  }
  return x;
}

std::int64_t narrow(i128 v) {
  if (v > INT64_MAX || v < INT64_MIN) throw InvalidArgument("rational number out of range");
  return static_cast<std::int64_t>(v);
}

// n/d divided by gcd(d, n).
rational reduce(i128 n, i128 d) {
  i128 g = gcd(d, n);
  if (g == 0) throw DivisionByZero("division by zero");
  return rational{narrow(n / g), narrow(d / g)};
}

}  // namespace

rational addRational(const rational& a, const rational& b) {
  return reduce(i128(a.num) * b.den + i128(b.num) * a.den, i128(a.den) * b.den);
}
rational subRational(const rational& a, const rational& b) {
  return reduce(i128(a.num) * b.den - i128(b.num) * a.den, i128(a.den) * b.den);
}
rational multRational(const rational& a, const rational& b) {
  return reduce(i128(a.num) * b.num, i128(a.den) * b.den);
}
rational divRational(const rational& a, const rational& b) {
  return reduce(i128(a.num) * b.den, i128(a.den) * b.num);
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
