#pragma once
// MRozo: exact rational numbers as (numerator, denominator) pairs, reduced by
// a truncating gcd; the sign may sit in either part, zero is (0, 1).
// Products wrap around on overflow.

#include <cstdint>

namespace MRozo {

struct rational {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
};

// Euclid with the truncating remainder; may be negative; gcd(0, 0) = 0.
std::int64_t gcd(std::int64_t a, std::int64_t b);
rational normalizeZero(const rational& r);
// Each fails with DivisionByZero when numerator and denominator both come out 0.
rational addRational(const rational& a, const rational& b);
rational subRational(const rational& a, const rational& b);
rational multRational(const rational& a, const rational& b);
rational divRational(const rational& a, const rational& b);

}  // namespace MRozo
