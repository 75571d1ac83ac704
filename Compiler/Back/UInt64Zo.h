#pragma once
// UInt64Zo: non-negative integers held in a signed 64-bit word, 0 to 2^63 - 1.
// Values are made only by the checked conversions below, so every value read
// as a signed integer is its numeric value.

#include <cstdint>
#include <optional>
#include <string>

namespace PrettyFormat {
class Formatter;
}

namespace UInt64Zo {

class t;
t of_int(std::int64_t n);
t of_Int64(std::int64_t x);

// Only the checked conversions and the constants below make values.
class t {
public:
  constexpr t() noexcept = default;
  constexpr std::int64_t word() const noexcept { return word_; }

private:
  constexpr explicit t(std::int64_t w) noexcept : word_(w) {}
  std::int64_t word_ = 0;
  friend t of_int(std::int64_t n);
  friend t of_Int64(std::int64_t x);
  friend struct constant;
};
struct constant {
  static constexpr t make(std::int64_t w) noexcept { return t(w); }
};

inline constexpr t zero = constant::make(0);
inline constexpr t one = constant::make(1);
inline constexpr t two = constant::make(2);
inline constexpr t max_int = constant::make(INT64_MAX);

// n as a value; a negative n throws InvalidArgument "UInt64Zo.of_int: Out of range.".
// x as a value; a negative x throws InvalidArgument "UInt64Zo.of_Int64: Out of range."
// (of_int and of_Int64, declared above).
// The stored integer, absent when it is negative.
std::optional<std::int64_t> to_Int64(t v);

// -1, 0 or 1 by signed comparison of the stored words.
int compare(t a, t b);
bool equal(t a, t b);
std::string to_string(t v);
// "%LdL": the decimal digits followed by L.
void pp(PrettyFormat::Formatter& f, t v);
std::string show(t v);

// Hooks of the generic derived operations.
inline void qorPp(PrettyFormat::Formatter& f, const t& v) { pp(f, v); }
inline bool qorEqual(const t& a, const t& b) { return equal(a, b); }
inline int qorCompare(const t& a, const t& b) { return compare(a, b); }

}  // namespace UInt64Zo
