#pragma once
// OBuiltin: the one rule by which a real becomes text in Modelica syntax, its
// reverse, the integral test, the kernel's 30-bit string hash and its bucket
// index, a hash mixer, identity and unique numbers.

#include <cstdint>
#include <string>
#include <utility>

namespace OBuiltin {

// (text, is-a-number): "0.0", "inf", "-inf", "NaN", or %.15g / %.17g with a
// point or exponent always present.
std::pair<std::string, bool> realStringIsNum(double x, bool fullPrecision = false);
std::string realString(double x, bool fullPrecision = false);
// Fails with "stringReal: Failed to convert '<text>' to float.".
double stringReal(const std::string& text);
bool float_is_int(double x);
int64_t stringHashDjb2(const std::string& s);
int64_t stringHashDjb2Mod(const std::string& s, int64_t m);
int64_t simpleMixHash(int64_t a, int64_t b);
template <class T>
bool referenceEq(const T& a, const T& b) {
  return a.same(b);
}
int64_t nextUniqueNumber();

}  // namespace OBuiltin
