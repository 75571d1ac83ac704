#include "Back/Numeric.h"

#include <cmath>

#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace Numeric {

namespace {

std::int64_t wrap(std::uint64_t v) { return static_cast<std::int64_t>(v); }

// -1, 0 or 1 by the order of numbers.
int order(const t& a, const t& b) {
  if (isInt(a) && isInt(b)) {
    std::int64_t x = std::get<0>(a), y = std::get<0>(b);
    return (x > y) - (x < y);
  }
  double x = to_float(a), y = to_float(b);
  return (x > y) - (x < y) + (!std::isnan(x)) - (!std::isnan(y));
}

// The value of an equal pair: a's own when both are Int, else a as a real.
t equalValue(const t& a, const t& b) { return isInt(a) && isInt(b) ? a : Real(to_float(a)); }

std::optional<bound> upperOf(const interval& i) {
  if (const Point* p = std::get_if<Point>(&i)) return bound{p->value, false};
  return std::get<Interval>(i).upper;
}
std::optional<bound> lowerOf(const interval& i) {
  if (const Point* p = std::get_if<Point>(&i)) return bound{p->value, false};
  return std::get<Interval>(i).lower;
}

bool checkLo(const end& lo, const t& x) {
  if (!lo) return true;
  int c = order(lo->value, x);
  return c < 0 || (c == 0 && !lo->exclusive);
}
bool checkHi(const end& hi, const t& x) {
  if (!hi) return true;
  int c = order(hi->value, x);
  return c > 0 || (c == 0 && !hi->exclusive);
}

}  // namespace

double to_float(const t& x) {
  if (isInt(x)) return static_cast<double>(std::get<0>(x));
  return std::get<1>(x);
}

int compare(const t&, const t&) { fail("Numeric.compare"); }

std::string string_of_t(const t& x) {
  if (isInt(x)) return Numbers::intString(std::get<0>(x));
  double r = std::get<1>(x);
  if (std::isnan(r)) return "nan";
  if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
  std::string s = Numbers::sprintfC("%.12g", r);
  if (s.find_first_not_of("-0123456789") == std::string::npos) s += ".";
  return s;
}

std::string string_of_interval(const interval& i) {
  if (std::holds_alternative<Empty>(i)) return "<empty-interval>";
  if (const Point* p = std::get_if<Point>(&i)) return string_of_t(p->value);
  const Interval& v = std::get<Interval>(i);
  std::string lo = v.lower ? (v.lower->exclusive ? "(" : "[") + string_of_t(v.lower->value) : "(-inf";
  std::string hi = v.upper ? string_of_t(v.upper->value) + (v.upper->exclusive ? ")" : "]") : "inf)";
  return lo + ", " + hi;
}

t min(const t& a, const t& b) {
  if (isInt(a) && isInt(b)) return std::get<0>(a) <= std::get<0>(b) ? a : b;
  double x = to_float(a), y = to_float(b);
  return Real(x <= y ? x : y);
}
t max(const t& a, const t& b) {
  if (isInt(a) && isInt(b)) return std::get<0>(a) >= std::get<0>(b) ? a : b;
  double x = to_float(a), y = to_float(b);
  return Real(x >= y ? x : y);
}
t negate(const t& a) {
  if (isInt(a)) return Int(wrap(0 - static_cast<std::uint64_t>(std::get<0>(a))));
  return Real(-std::get<1>(a));
}
t add(const t& a, const t& b) {
  if (isInt(a) && isInt(b))
    return Int(wrap(static_cast<std::uint64_t>(std::get<0>(a)) + static_cast<std::uint64_t>(std::get<0>(b))));
  return Real(to_float(a) + to_float(b));
}
t sub(const t& a, const t& b) {
  if (isInt(a) && isInt(b))
    return Int(wrap(static_cast<std::uint64_t>(std::get<0>(a)) - static_cast<std::uint64_t>(std::get<0>(b))));
  return Real(to_float(a) - to_float(b));
}
t mul(const t& a, const t& b) {
  if (isInt(a) && isInt(b))
    return Int(wrap(static_cast<std::uint64_t>(std::get<0>(a)) * static_cast<std::uint64_t>(std::get<0>(b))));
  return Real(to_float(a) * to_float(b));
}

end max_lower(const end& a, const end& b) {
  if (!b) return a;
  if (!a) return b;
  int c = order(a->value, b->value);
  if (c < 0) return b;
  if (c > 0) return a;
  return bound{equalValue(a->value, b->value), a->exclusive || b->exclusive};
}

end min_upper(const end& a, const end& b) {
  if (!b) return a;
  if (!a) return b;
  int c = order(a->value, b->value);
  if (c < 0) return a;
  if (c > 0) return b;
  return bound{equalValue(a->value, b->value), a->exclusive || b->exclusive};
}

bool less(const interval& a, const interval& b) {
  if (std::holds_alternative<Empty>(a) || std::holds_alternative<Empty>(b)) return true;
  end hi = upperOf(a);
  if (!hi) return false;
  end lo = lowerOf(b);
  if (!lo) return false;
  int c = order(hi->value, lo->value);
  if (c != 0) return c < 0;
  return hi->exclusive || lo->exclusive;
}

bool lesseq(const interval& a, const interval& b) {
  if (std::holds_alternative<Empty>(a) || std::holds_alternative<Empty>(b)) return true;
  end hi = upperOf(a);
  if (!hi) return false;
  end lo = lowerOf(b);
  if (!lo) return false;
  return order(hi->value, lo->value) <= 0;
}

bool greater(const interval& a, const interval& b) { return less(b, a); }
bool greatereq(const interval& a, const interval& b) { return lesseq(b, a); }

std::optional<interval> complement(const interval& i) {
  if (std::holds_alternative<Empty>(i)) return unbounded;
  const Interval* v = std::get_if<Interval>(&i);
  if (!v) return std::nullopt;
  if (!v->lower && !v->upper) return interval(Empty{});
  if (!v->lower) return interval(Interval{bound{v->upper->value, !v->upper->exclusive}, std::nullopt});
  if (!v->upper) return interval(Interval{std::nullopt, bound{v->lower->value, !v->lower->exclusive}});
  return std::nullopt;
}

bool member(const interval& i, const t& x) {
  if (std::holds_alternative<Empty>(i)) return false;
  if (const Point* p = std::get_if<Point>(&i)) {
    if (isInt(p->value) && isInt(x)) return std::get<0>(p->value) == std::get<0>(x);
    return to_float(p->value) == to_float(x);
  }
  const Interval& v = std::get<Interval>(i);
  return checkLo(v.lower, x) && checkHi(v.upper, x);
}

bool includes(const interval& outer, const interval& inner) {
  if (std::holds_alternative<Empty>(inner)) return true;
  if (const Point* p = std::get_if<Point>(&inner)) return member(outer, p->value);
  const Interval* o = std::get_if<Interval>(&outer);
  if (!o) return false;
  const Interval& in = std::get<Interval>(inner);
  if (o->lower) {
    if (!in.lower) return false;
    bool ok = in.lower->exclusive ? order(o->lower->value, in.lower->value) <= 0 : member(outer, in.lower->value);
    if (!ok) return false;
  }
  if (!o->upper) return true;
  if (!in.upper) return false;
  if (in.upper->exclusive) return order(o->upper->value, in.upper->value) >= 0;
  return member(outer, in.upper->value);
}

interval intersection(const interval& a, const interval& b) {
  if (std::holds_alternative<Empty>(a) || std::holds_alternative<Empty>(b)) return Empty{};
  const Point* pa = std::get_if<Point>(&a);
  const Point* pb = std::get_if<Point>(&b);
  if (!pa && pb) return member(a, pb->value) ? b : interval(Empty{});
  if (pa && !pb) return member(b, pa->value) ? a : interval(Empty{});
  if (pa && pb) {
    if (isInt(pa->value) && isInt(pb->value))
      return std::get<0>(pa->value) == std::get<0>(pb->value) ? a : interval(Empty{});
    if (to_float(pa->value) == to_float(pb->value)) return Point{Real(to_float(pa->value))};
    return Empty{};
  }
  const Interval& x = std::get<Interval>(a);
  const Interval& y = std::get<Interval>(b);
  end lo = max_lower(x.lower, y.lower);
  end hi = min_upper(x.upper, y.upper);
  if (!lo || !hi) return Interval{lo, hi};
  int c = order(lo->value, hi->value);
  if (c < 0) return Interval{lo, hi};
  if (c > 0) return Empty{};
  if (lo->exclusive || hi->exclusive) return Empty{};
  return Point{equalValue(lo->value, hi->value)};
}

bool equalNumber(const t& a, const t& b) { return a.index() == b.index() && order(a, b) == 0; }

bool equalInterval(const interval& a, const interval& b) {
  if (a.index() != b.index()) return false;
  if (const Point* p = std::get_if<Point>(&a)) return equalNumber(p->value, std::get<Point>(b).value);
  if (const Interval* x = std::get_if<Interval>(&a)) {
    const Interval& y = std::get<Interval>(b);
    auto eqEnd = [](const end& u, const end& v) {
      if (u.has_value() != v.has_value()) return false;
      return !u || (u->exclusive == v->exclusive && equalNumber(u->value, v->value));
    };
    return eqEnd(x->lower, y.lower) && eqEnd(x->upper, y.upper);
  }
  return true;
}

}  // namespace Numeric
