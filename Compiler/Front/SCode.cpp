#include "Front/SCode.h"

#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace SCode {

using PrettyFormat::Formatter;

namespace {
constexpr std::string_view prefix = "SCode.";

template <class E, std::size_t N>
std::string_view nameOf(E v, const std::string_view (&names)[N]) {
  auto i = static_cast<std::size_t>(v);
  return i < N ? names[i] : std::string_view("?");
}
}  // namespace

std::string_view qorEnumName(visibility v) {
  static constexpr std::string_view n[] = {"PUBLIC", "PROTECTED"};
  return nameOf(v, n);
}
std::string_view qorEnumName(connectorType v) {
  static constexpr std::string_view n[] = {"POTENTIAL", "FLOW", "STREAM", "NON_CONNECTOR"};
  return nameOf(v, n);
}
std::string_view qorEnumName(final v) {
  static constexpr std::string_view n[] = {"FINAL", "NOT_FINAL"};
  return nameOf(v, n);
}
std::string_view qorEnumName(each v) {
  static constexpr std::string_view n[] = {"EACH", "NOT_EACH"};
  return nameOf(v, n);
}

#define QOR_SCODE_DEFINE(T)                                                                 \
  void pp_##T(Formatter& f, const T& v) { DerivedPp::ppDefault(f, v, prefix); }           \
  std::string show_##T(const T& v) {                                                        \
    return DerivedPp::show(v, [](Formatter& f, const T& x) { pp_##T(f, x); });              \
  }                                                                                         \
  bool equal_##T(const T& a, const T& b) { return Derived::equalDefault(a, b); }            \
  int compare_##T(const T& a, const T& b) { return Derived::compareDefault(a, b); }

QOR_SCODE_DEFINE(visibility)
QOR_SCODE_DEFINE(connectorType)
QOR_SCODE_DEFINE(final)
QOR_SCODE_DEFINE(each)
QOR_SCODE_DEFINE(mod_)
QOR_SCODE_DEFINE(comment)
QOR_SCODE_DEFINE(element)

#undef QOR_SCODE_DEFINE

}  // namespace SCode
