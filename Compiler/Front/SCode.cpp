#include "Front/SCode.h"

namespace SCode {

namespace {
template <class E, std::size_t N>
std::string_view nameOf(E v, const std::string_view (&names)[N]) {
  auto i = static_cast<std::size_t>(v);
  return i < N ? names[i] : std::string_view("?");
}
}  // namespace

std::string_view qorEnumName(each v) {
  static constexpr std::string_view n[] = {"EACH", "NOT_EACH"};
  return nameOf(v, n);
}
std::string_view qorEnumName(connectorType v) {
  static constexpr std::string_view n[] = {"POTENTIAL", "FLOW", "STREAM", "NON_CONNECTOR"};
  return nameOf(v, n);
}
std::string_view qorEnumName(extends_type v) {
  static constexpr std::string_view n[] = {"Derived", "NormalExtends", "RedeclareExtends"};
  return nameOf(v, n);
}
std::string_view qorEnumName(encapsulated v) {
  static constexpr std::string_view n[] = {"ENCAPSULATED", "NOT_ENCAPSULATED"};
  return nameOf(v, n);
}
std::string_view qorEnumName(partial v) {
  static constexpr std::string_view n[] = {"PARTIAL", "NOT_PARTIAL"};
  return nameOf(v, n);
}
std::string_view qorEnumName(final v) {
  static constexpr std::string_view n[] = {"FINAL", "NOT_FINAL"};
  return nameOf(v, n);
}
std::string_view qorEnumName(redeclare v) {
  static constexpr std::string_view n[] = {"REDECLARE", "NOT_REDECLARE"};
  return nameOf(v, n);
}
std::string_view qorEnumName(visibility v) {
  static constexpr std::string_view n[] = {"PUBLIC", "PROTECTED"};
  return nameOf(v, n);
}
std::string_view qorEnumName(initial v) {
  static constexpr std::string_view n[] = {"INITIAL", "NON_INITIAL"};
  return nameOf(v, n);
}

}  // namespace SCode
