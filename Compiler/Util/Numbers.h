#pragma once
// Locale-independent number formatting and reading. Every number the kernel
// prints or reads goes through these (the C locale, whatever the process
// locale is).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Numbers {

// Range of the kernel's 63-bit integers.
inline constexpr std::int64_t intMax = (std::int64_t{1} << 62) - 1;
inline constexpr std::int64_t intMin = -(std::int64_t{1} << 62);

std::string intString(long long i);
// Shortest text that reads back as the same double ("1", "0.1", "1e+300",
// "inf", "-inf", "nan").
std::string realString(double r);
// As printf("%.<precision>g").
std::string formatG(double r, int precision);
// As printf("%.<precision>f") and printf("%.<precision>e").
std::string formatFixed(double r, int precision);
std::string formatExp(double r, int precision);
// printf-style formatting in the C locale.
std::string sprintfC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whole-text readers: leading/trailing garbage, empty text or overflow give
// nullopt. parseInt accepts an optional sign; parseReal follows strtod.
std::optional<std::int64_t> parseInt(std::string_view s, int base = 10);
std::optional<double> parseReal(std::string_view s);
// strtod/strtoll in the C locale (for scanners that need the end position).
double strtodC(const char* s, char** end);
long long strtollC(const char* s, char** end, int base);

}  // namespace Numbers
