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
std::string to_string(t v) { return Numbers::intString(static_cast<long long>(v.word())); }
void pp(PrettyFormat::Formatter& f, t v) { f.text(PrettyFormat::int64L(v.word())); }
std::string show(t v) { return PrettyFormat::int64L(v.word()); }

}  // namespace UInt64Zo
