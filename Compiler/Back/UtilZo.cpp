#include "Back/UtilZo.h"

#include <cmath>

namespace UtilZo {

using namespace UInt64Zo;

namespace {
bool even(t a) { return rem(a, two).word() == 0; }
}  // namespace

t gcd64(t a, t b) {
  // The binary reduction never ends on a zero operand: gcd(0, b) is b.
  if (a.word() == 0) return b;
  if (b.word() == 0) return a;
  std::int64_t k = 0;
  while (even(a) && even(b)) {
    a = div(a, two);
    b = div(b, two);
    ++k;
  }
  while (!equal(a, b)) {
    if (even(a))
      a = div(a, two);
    else if (even(b))
      b = div(b, two);
    else if (compare(a, b) > 0)
      a = div(sub(a, b), two);
    else
      b = div(sub(b, a), two);
  }
  return shift_left(a, k);
}

t lcm64(t a, t b) {
  if (a.word() == 0 || b.word() == 0) return zero;
  return mul(div(a, gcd64(a, b)), b);
}

std::int64_t realRangeSize(double start, double step, double stop) {
  if (step == 0.0 || !std::isfinite(start) || !std::isfinite(step) || !std::isfinite(stop)) return 0;
  double q = (stop - start) / step;
  double n = std::floor(q + 5e-15);
  if (std::isnan(n) || n + 1 <= 0) return 0;
  if (n + 1 >= 9223372036854775807.0) return INT64_MAX;
  return static_cast<std::int64_t>(n) + 1;
}

}  // namespace UtilZo
