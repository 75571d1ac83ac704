#include "Util/Numbers.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Numbers {

namespace {
locale_t cLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Switches the calling thread to the C locale for the scope.
class CLocaleScope {
public:
  CLocaleScope() : old_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(old_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
  locale_t old_;
};

std::string vformatC(const char* format, va_list ap) {
  CLocaleScope scope;
  va_list copy;
  va_copy(copy, ap);
  char buf[256];
  int n = std::vsnprintf(buf, sizeof buf, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  std::string s(static_cast<size_t>(n), '\0');
  std::vsnprintf(s.data(), s.size() + 1, format, ap);
  return s;
}
}  // namespace

std::string intString(long long i) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, i);
  return std::string(buf, r.ptr);
}

std::string realString(double r) {
  if (std::isnan(r)) return "nan";
  if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, r);
  return std::string(buf, res.ptr);
}

std::string sprintfC(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string s = vformatC(format, ap);
  va_end(ap);
  return s;
}

std::string formatG(double r, int precision) { return sprintfC("%.*g", precision, r); }
std::string formatFixed(double r, int precision) { return sprintfC("%.*f", precision, r); }
std::string formatExp(double r, int precision) { return sprintfC("%.*e", precision, r); }

std::optional<std::int64_t> parseInt(std::string_view s, int base) {
  if (s.empty()) return std::nullopt;
  bool neg = false;
  if (s.front() == '+' || s.front() == '-') {
    neg = s.front() == '-';
    s.remove_prefix(1);
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  }
  std::uint64_t v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  if (neg) {
    if (v > std::uint64_t{1} << 63) return std::nullopt;
    return static_cast<std::int64_t>(0 - v);
  }
  if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

std::optional<double> parseReal(std::string_view s) {
  if (s.empty() || s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r')) return std::nullopt;
  std::string copy(s);
  char* end = nullptr;
  errno = 0;
  double d = strtod_l(copy.c_str(), &end, cLocale());
  if (end != copy.c_str() + copy.size() || end == copy.c_str()) return std::nullopt;
  if (errno == ERANGE && std::isinf(d)) return std::nullopt;
  return d;
}

double strtodC(const char* s, char** end) { return strtod_l(s, end, cLocale()); }
long long strtollC(const char* s, char** end, int base) { return strtoll_l(s, end, base, cLocale()); }

}  // namespace Numbers
