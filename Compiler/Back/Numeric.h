#pragma once
// Numeric: numbers that are 64-bit Integers or reals, and intervals of them
// with open, closed or infinite ends. Integer arithmetic wraps around; as
// soon as one operand is real both are taken as reals. Numbers order
// Integers as integers and otherwise by a total order of reals (NaN equal to
// NaN and lowest, -0.0 equal to 0.0). Intervals are not normalised.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Numeric {

// Int or Real.
using t = std::variant<std::int64_t, double>;
inline t Int(std::int64_t i) { return t(std::in_place_index<0>, i); }
inline t Real(double r) { return t(std::in_place_index<1>, r); }
inline bool isInt(const t& x) { return x.index() == 0; }

// A finite end; an absent end (std::nullopt) is infinite and always open.
struct bound {
  t value;
  bool exclusive = false;
};
using end = std::optional<bound>;

struct Empty {};
struct Point {
  t value;
};
struct Interval {
  end lower;
  end upper;
};
using interval = std::variant<Empty, Point, Interval>;

inline const t minus_one = Int(-1);
inline const t zero = Int(0);
inline const t one = Int(1);
inline const t two = Int(2);
inline const interval unbounded = Interval{std::nullopt, std::nullopt};

double to_float(const t& x);
// Always fails with "Numeric.compare": numbers are ordered only through the
// operations below.
[[noreturn]] int compare(const t& a, const t& b);
// "%.12g" for reals, with "." appended to texts of digits and minus only.
std::string string_of_t(const t& x);
// "<empty-interval>", the point's number, or "[1, 5)", "(-inf, inf)".
std::string string_of_interval(const interval& i);

t min(const t& a, const t& b);
t max(const t& a, const t& b);
t negate(const t& a);
t add(const t& a, const t& b);
t sub(const t& a, const t& b);
t mul(const t& a, const t& b);

end max_lower(const end& a, const end& b);
end min_upper(const end& a, const end& b);

bool less(const interval& a, const interval& b);
bool lesseq(const interval& a, const interval& b);
bool greater(const interval& a, const interval& b);
bool greatereq(const interval& a, const interval& b);
std::optional<interval> complement(const interval& i);
bool member(const interval& i, const t& x);
bool includes(const interval& outer, const interval& inner);
interval intersection(const interval& a, const interval& b);

// Structural equality (numbers of one kind and equal by the total order).
bool equalNumber(const t& a, const t& b);
bool equalInterval(const interval& a, const interval& b);

}  // namespace Numeric
