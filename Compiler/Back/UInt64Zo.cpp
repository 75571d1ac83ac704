#include "Back/UInt64Zo.h"

#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/PrettyFormat.h"

namespace UInt64Zo {

t of_int(std::int64_t n) {
  if (n < 0) throw InvalidArgument("UInt64Zo.of_int: Out of range.");
  return t(n);
}

t of_Int64(std::int64_t x) {
  if (x < 0) throw InvalidArgument("UInt64Zo.of_Int64: Out of range.");
  return t(x);
}

std::optional<std::int64_t> to_Int64(t v) {
  if (v.word() < 0) return std::nullopt;
  return v.word();
}

int compare(t a, t b) { return (a.word() > b.word()) - (a.word() < b.word()); }
bool equal(t a, t b) { return a.word() == b.word(); }
t add(t a, t b) {
  std::int64_t s =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(a.word()) + static_cast<std::uint64_t>(b.word()));
  if (s < a.word() || s < b.word()) fail("UInt64Zo.add: Overflow.");
  return constant::make(s);
}

t sub(t a, t b) {
  if (b.word() > a.word()) fail("UInt64Zo.sub: Underflow.");
  return constant::make(a.word() - b.word());
}

t mul(t a, t b) {
  if (a.word() == 0 || b.word() == 0) return zero;
  if (b.word() > INT64_MAX / a.word()) fail("UInt64Zo.mul: Overflow.");
  return constant::make(a.word() * b.word());
}

t div(t a, t b) {
  if (b.word() == 0) throw DivisionByZero("Division_by_zero");
  return constant::make(
      static_cast<std::int64_t>(static_cast<std::uint64_t>(a.word()) / static_cast<std::uint64_t>(b.word())));
}

t rem(t a, t b) {
  t q = div(a, b);
  return constant::make(
      static_cast<std::int64_t>(static_cast<std::uint64_t>(a.word()) -
                                static_cast<std::uint64_t>(q.word()) * static_cast<std::uint64_t>(b.word())));
}

t shift_left(t a, std::int64_t n) {
  if (n < 0 || n > 63) return zero;
  return constant::make(static_cast<std::int64_t>(static_cast<std::uint64_t>(a.word()) << n));
}

std::string to_string(t v) { return Numbers::intString(static_cast<long long>(v.word())); }
void pp(PrettyFormat::Formatter& f, t v) { f.text(PrettyFormat::int64L(v.word())); }
std::string show(t v) { return PrettyFormat::int64L(v.word()); }

}  // namespace UInt64Zo
