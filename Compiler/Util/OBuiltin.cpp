#include "Util/OBuiltin.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace OBuiltin {

std::pair<std::string, bool> realStringIsNum(double x, bool fullPrecision) {
  if (x == 0.0) return {"0.0", true};
  if (std::isinf(x)) return {x > 0 ? "inf" : "-inf", false};
  if (std::isnan(x)) return {"NaN", false};
  double a = std::fabs(x);
  if (a < 2.0 * DBL_EPSILON || a > 0.5 * DBL_MAX) return {Numbers::sprintfC("%.17g", x), true};
  std::string s = Numbers::sprintfC(fullPrecision ? "%.17g" : "%.15g", x);
  if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s = Numbers::sprintfC("%.1f", x);
  return {s, true};
}

std::string realString(double x, bool fullPrecision) { return realStringIsNum(x, fullPrecision).first; }

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A hexadecimal constant after "0x": digits with at most one point, then an
// optional binary exponent running to the end.
std::optional<double> parseHex(const std::string& s, std::size_t i, bool negative) {
  double mantissa = 0;
  int fractionDigits = 0;
  bool point = false;
  int digits = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    int d = hexDigit(c);
    if (d < 0) break;
    mantissa = mantissa * 16 + d;
    if (point) ++fractionDigits;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (i < s.size()) {
    if (s[i] != 'p' && s[i] != 'P') return std::nullopt;
    std::optional<int64_t> e = Numbers::parseInt(std::string_view(s).substr(i + 1));
    if (!e) return std::nullopt;
    exponent = static_cast<long>(*e);
  }
  double v = std::ldexp(mantissa, static_cast<int>(exponent - 4L * fractionDigits));
  return negative ? -v : v;
}

}  // namespace

double stringReal(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != '_') s += c;
  auto failure = [&]() { return KernelFailure("stringReal: Failed to convert '" + text + "' to float."); };
  if (s.empty()) throw failure();
  std::size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    std::optional<double> v = parseHex(s, i + 2, negative);
    if (!v) throw failure();
    return *v;
  }
  char* end = nullptr;
  double v = Numbers::strtodC(s.c_str(), &end);
  if (end == s.c_str() || static_cast<std::size_t>(end - s.c_str()) != s.size()) throw failure();
  return v;
}

bool float_is_int(double x) {
  double ip;
  return std::modf(x, &ip) == 0.0;
}

int64_t stringHashDjb2(const std::string& str) {
  auto rotl = [](uint32_t v, int r) { return (v << r) | (v >> (32 - r)); };
  uint32_t h = 0;
  auto mix = [&](uint32_t w) {
    w *= 0xCC9E2D51u;
    w = rotl(w, 15);
    w *= 0x1B873593u;
    h ^= w;
    h = rotl(h, 13);
    h = h * 5 + 0xE6546B64u;
  };
  const unsigned char* b = reinterpret_cast<const unsigned char*>(str.data());
  const std::size_t n = str.size();
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4)
    mix(uint32_t(b[k]) | uint32_t(b[k + 1]) << 8 | uint32_t(b[k + 2]) << 16 | uint32_t(b[k + 3]) << 24);
  if (n % 4 != 0) {
    uint32_t w = 0;
    for (std::size_t j = 0; k + j < n; ++j) w |= uint32_t(b[k + j]) << (8 * j);
    mix(w);
  }
  h ^= static_cast<uint32_t>(n);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<int64_t>(h & 0x3FFFFFFFu);
}

int64_t stringHashDjb2Mod(const std::string& s, int64_t m) {
  if (m == 0) throw DivisionByZero("stringHashDjb2Mod: modulus 0");
  return stringHashDjb2(s) % m;
}

int64_t simpleMixHash(int64_t a, int64_t b) {
  uint64_t ub = static_cast<uint64_t>(b);
  uint64_t mixed = static_cast<uint64_t>(a) ^ ((ub << 13) | (ub >> 19));
  return static_cast<int64_t>(mixed & 0x3FFFFFFFu);
}

int64_t nextUniqueNumber() {
  static int64_t counter = 0;
  return counter++;
}

}  // namespace OBuiltin
