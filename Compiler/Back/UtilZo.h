#pragma once
// UtilZo: greatest common divisor and least common multiple of non-negative
// 64-bit integers (clock ratios), and the element count of a real range.

#include <cstdint>

#include "Back/UInt64Zo.h"

namespace UtilZo {

// Binary gcd; gcd(0, b) = b, gcd(a, 0) = a, gcd(0, 0) = 0.
UInt64Zo::t gcd64(UInt64Zo::t a, UInt64Zo::t b);
// (a / gcd) * b with a checked product ("UInt64Zo.mul: Overflow." when the
// result does not fit); 0 when either is 0.
UInt64Zo::t lcm64(UInt64Zo::t a, UInt64Zo::t b);
// Elements of start:step:stop: max(0, floor((stop - start) / step + 5e-15) + 1);
// 0 for a zero step or non-finite arguments, at most the largest Integer.
std::int64_t realRangeSize(double start, double step, double stop);

}  // namespace UtilZo
