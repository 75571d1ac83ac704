#include "Back/MListOld.h"

#include <algorithm>

#include "Util/Numbers.h"

namespace MListOld {

namespace Detail {
std::string fmt(const char* format, std::int64_t a, std::int64_t b) {
  return Numbers::sprintfC(format, static_cast<long long>(a), static_cast<long long>(b));
}
std::string fmt3(const char* format, std::int64_t a, std::int64_t b, std::int64_t c) {
  return Numbers::sprintfC(format, static_cast<long long>(a), static_cast<long long>(b), static_cast<long long>(c));
}
}  // namespace Detail

List<std::int64_t> intRange(std::optional<std::int64_t> stepOpt, std::int64_t start, std::int64_t stop) {
  std::int64_t step = stepOpt.value_or(1);
  if (step == 0)
    throw MListException(
        Detail::fmt3("intRange: Step equals 0 in array constructor [%lld : %lld : %lld].", start, step, stop));
  List<std::int64_t>::Builder b;
  if (step > 0) {
    for (std::int64_t v = start; v <= stop; v += step) {
      b.push_back(v);
      if (stop - v < step) break;  // the next value would pass stop (or overflow)
    }
  } else {
    for (std::int64_t v = start; v >= stop; v += step) {
      b.push_back(v);
      if (v - stop < -step) break;
    }
  }
  return b.finish();
}

List<std::int64_t> intRange0(std::int64_t n) { return n <= 0 ? List<std::int64_t>() : intRange(1, 0, n - 1); }
List<std::int64_t> intRange1(std::int64_t n) { return n <= 0 ? List<std::int64_t>() : intRange(1, 1, n); }

List<std::int64_t> intRangeCount(std::optional<std::int64_t> stepOpt, std::int64_t start, std::int64_t count) {
  std::int64_t step = stepOpt.value_or(1);
  List<std::int64_t>::Builder b;
  for (std::int64_t k = 0, v = start; k < count; ++k, v += step) b.push_back(v);
  return b.finish();
}

List<std::int64_t> intRange0Complement(std::int64_t n, const List<std::int64_t>& l) {
  if (n < 0) throw InvalidArgument("MListOld.intRange0Complement: negative count");
  std::vector<bool> keep(static_cast<std::size_t>(n), true);
  for (std::int64_t i : l) {
    if (i < 0 || i >= n) throw InvalidArgument("MListOld.intRange0Complement: index out of range");
    keep[static_cast<std::size_t>(i)] = false;
  }
  List<std::int64_t> out;
  for (std::int64_t i = n - 1; i >= 0; --i)
    if (keep[static_cast<std::size_t>(i)]) out = cons(i, out);
  return out;
}

List<std::int64_t> sortIntUp(const List<std::int64_t>& l) {
  std::vector<std::int64_t> v = l.toVector();
  std::stable_sort(v.begin(), v.end());
  return List<std::int64_t>::fromVector(v);
}

}  // namespace MListOld
