// Derived operations of the small flat DAE types: names, inlining, function
// attributes, variable attribute kinds, bindings, call attributes, clock
// kinds, component references, dimensions, function arguments and operators.

#include "Front/DAE.h"

#include "Util/ValueTraits.h"
#include "Front/DAEInternal.h"

namespace DAE {

// ---- names of the enumerations -------------------------------------------------------

std::string_view qorEnumName(inlineType v) {
  static constexpr std::string_view n[] = {
      "BUILTIN_INLINE", "AUTOMATIC_INLINE",      "NORM_INLINE", "AFTER_INDEX_RED_INLINE",
      "LATE_INLINE",    "AUTOMATIC_LATE_INLINE", "NO_INLINE"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(codeType v) {
  static constexpr std::string_view n[] = {"C_EXPRESSION", "C_TYPENAME", "C_VARIABLENAME", "C_VARIABLENAMES"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(const_ v) {
  static constexpr std::string_view n[] = {"C_CONST", "C_PARAM", "C_VAR", "C_UNKNOWN"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(bindingSource v) {
  static constexpr std::string_view n[] = {"BINDING_FROM_DEFAULT_VALUE", "BINDING_FROM_START_VALUE"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(stateSelect v) {
  static constexpr std::string_view n[] = {"NEVER", "AVOID", "DEFAULT", "PREFER", "ALWAYS"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(uncertainty v) {
  static constexpr std::string_view n[] = {"GIVEN", "SOUGHT", "REFINE"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(ternary_unary v) {
  static constexpr std::string_view n[] = {"TNOT"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(ternary_binary v) {
  static constexpr std::string_view n[] = {"TAND", "TOR"};
  return ValueTraits::enumName(v, n);
}
std::string_view qorEnumName(ternary_relation v) {
  static constexpr std::string_view n[] = {"TLESS", "TLESSEQ", "TGREATER", "TGREATEREQ", "TEQUAL", "TNEQUAL"};
  return ValueTraits::enumName(v, n);
}

QOR_DAE_DEFINE_ALIAS(ident)
QOR_DAE_DEFINE_ALIAS(avlKey)
QOR_DAE_DEFINE(inlineType)
QOR_DAE_DEFINE(tailCall)
QOR_DAE_DEFINE(codeType)
QOR_DAE_DEFINE_ALIAS(equalityConstraint)
QOR_DAE_DEFINE(const_)
QOR_DAE_DEFINE(functionBuiltin)
QOR_DAE_DEFINE(functionAttributes)
QOR_DAE_DEFINE_ALIAS(typeSource)
QOR_DAE_DEFINE(direction)
QOR_DAE_DEFINE(attributes)
QOR_DAE_DEFINE(bindingSource)
QOR_DAE_DEFINE_ALIAS(ternary)
QOR_DAE_DEFINE(stateSelect)
QOR_DAE_DEFINE(uncertainty)
QOR_DAE_DEFINE(algorithm)
QOR_DAE_DEFINE(binding)
QOR_DAE_DEFINE(callAttributes)
QOR_DAE_DEFINE(clockKind)
QOR_DAE_DEFINE(expression_ref)
QOR_DAE_DEFINE(componentRef)
QOR_DAE_DEFINE(dimension)
QOR_DAE_DEFINE_ALIAS(dimensions)
QOR_DAE_DEFINE(funcArg)
QOR_DAE_DEFINE(operator_)
QOR_DAE_DEFINE(ternary_unary)
QOR_DAE_DEFINE(ternary_binary)
QOR_DAE_DEFINE(ternary_relation)

QOR_DAE_BOX(callAttributes)

}  // namespace DAE
