#include "Back/MRozo.h"

#include "Util/Failure.h"

namespace MRozo {

namespace {
std::int64_t wrap(std::uint64_t v) { return static_cast<std::int64_t>(v); }
std::int64_t mul(std::int64_t a, std::int64_t b) {
  return wrap(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
std::int64_t add(std::int64_t a, std::int64_t b) {
  return wrap(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t sub(std::int64_t a, std::int64_t b) {
  return wrap(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
// Truncating quotient and remainder, defined also for INT64_MIN by -1.
std::int64_t quot(std::int64_t a, std::int64_t b) { return b == -1 ? sub(0, a) : a / b; }
std::int64_t rem(std::int64_t a, std::int64_t b) { return b == -1 ? 0 : a % b; }

rational reduce(std::int64_t p, std::int64_t q) {
  std::int64_t g = gcd(p, q);
  if (g == 0) throw DivisionByZero("Division_by_zero");
  std::int64_t n = quot(p, g), d = quot(q, g);
  if (n == 0) return {0, 1};
  return {n, d};
}
}  // namespace

std::int64_t gcd(std::int64_t a, std::int64_t b) {
  while (b != 0) {
    std::int64_t r = rem(a, b);
    a = b;
    b = r;
  }
  return a;
}

rational normalizeZero(const rational& r) { return r.numerator == 0 ? rational{0, 1} : r; }

rational addRational(const rational& a, const rational& b) {
  return reduce(add(mul(a.numerator, b.denominator), mul(b.numerator, a.denominator)),
                mul(a.denominator, b.denominator));
}
rational subRational(const rational& a, const rational& b) {
  return reduce(sub(mul(a.numerator, b.denominator), mul(b.numerator, a.denominator)),
                mul(a.denominator, b.denominator));
}
rational multRational(const rational& a, const rational& b) {
  return reduce(mul(a.numerator, b.numerator), mul(a.denominator, b.denominator));
}
rational divRational(const rational& a, const rational& b) {
  return reduce(mul(a.numerator, b.denominator), mul(b.numerator, a.denominator));
}

}  // namespace MRozo
