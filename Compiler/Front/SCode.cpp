#include "Front/SCode.h"

#include "Util/ValueTraits.h"

namespace SCode {

std::string_view qorEnumName(each v) {
  static constexpr std::string_view n[] = {"EACH", "NOT_EACH"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(connectorType v) {
  static constexpr std::string_view n[] = {"POTENTIAL", "FLOW", "STREAM", "NON_CONNECTOR"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(extends_type v) {
  static constexpr std::string_view n[] = {"Derived", "NormalExtends", "RedeclareExtends"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(encapsulated v) {
  static constexpr std::string_view n[] = {"ENCAPSULATED", "NOT_ENCAPSULATED"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(partial v) {
  static constexpr std::string_view n[] = {"PARTIAL", "NOT_PARTIAL"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(final v) {
  static constexpr std::string_view n[] = {"FINAL", "NOT_FINAL"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(redeclare v) {
  static constexpr std::string_view n[] = {"REDECLARE", "NOT_REDECLARE"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(visibility v) {
  static constexpr std::string_view n[] = {"PUBLIC", "PROTECTED"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(initial v) {
  static constexpr std::string_view n[] = {"INITIAL", "NON_INITIAL"};
  return ValueTraits::enumName(v, n);
}

std::string_view functionKeyword(const functionRestriction& fr) {
  switch (fr.index()) {
    case functionRestriction::index_of<FR_NORMAL_FUNCTION>:
      return fr.as<FR_NORMAL_FUNCTION>().impure ? "impure function" : "function";
    case functionRestriction::index_of<FR_EXTERNAL_FUNCTION>:
      return fr.as<FR_EXTERNAL_FUNCTION>().impure ? "impure function" : "function";
    case functionRestriction::index_of<FR_OPERATOR_FUNCTION>: return "operator function";
    default: return "function";
  }
}

std::string_view restrictionKeyword(const restriction& r) {
  switch (r.index()) {
    case restriction::index_of<R_CLASS>: return "class";
    case restriction::index_of<R_OPTIMIZATION>: return "optimization";
    case restriction::index_of<R_MODEL>: return "model";
    case restriction::index_of<R_RECORD>: return r.as<R_RECORD>().operatorRecord ? "operator record" : "record";
    case restriction::index_of<R_BLOCK>: return "block";
    case restriction::index_of<R_CONNECTOR>:
      return r.as<R_CONNECTOR>().expandable ? "expandable connector" : "connector";
    case restriction::index_of<R_OPERATOR>: return "operator";
    case restriction::index_of<R_TYPE>: return "type";
    case restriction::index_of<R_PACKAGE>: return "package";
    case restriction::index_of<R_FUNCTION>: return functionKeyword(r.as<R_FUNCTION>().functionKind);
    case restriction::index_of<R_ENUMERATION>: return "enumeration";
    case restriction::index_of<R_PREDEFINED_INTEGER>: return "IntegerType";
    case restriction::index_of<R_PREDEFINED_REAL>: return "RealType";
    case restriction::index_of<R_PREDEFINED_STRING>: return "StringType";
    case restriction::index_of<R_PREDEFINED_BOOLEAN>: return "BooleanType";
    case restriction::index_of<R_PREDEFINED_TERNARY>: return "TernaryType";
    case restriction::index_of<R_PREDEFINED_ENUMERATION>: return "EnumType";
    default: return "ClockType";
  }
}

}  // namespace SCode
