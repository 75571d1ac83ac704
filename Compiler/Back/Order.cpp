#include "Back/Order.h"

namespace Order {

namespace {
int int_of_ternary(std::optional<bool> t) { return !t ? 0 : (*t ? 1 : -1); }
}  // namespace

int compareBoolean(bool a, bool b) { return (a > b) - (a < b); }
int compareBooleanFalseFirst(bool a, bool b) { return compareBoolean(a, b); }
int compareBooleanTrueFirst(bool a, bool b) { return compareBoolean(b, a); }
int compareTernary(std::optional<bool> a, std::optional<bool> b) { return int_of_ternary(b) - int_of_ternary(a); }
std::int64_t compareInteger(std::int64_t a, std::int64_t b) { return a - b; }

int compareFloat(double a, double b) { return (a > b ? 1 : 0) - (a < b ? 1 : 0) + (a == a ? 1 : 0) - (b == b ? 1 : 0); }

int compareString(std::string_view a, std::string_view b) {
  int r = a.compare(b);
  return (r > 0) - (r < 0);
}

}  // namespace Order
