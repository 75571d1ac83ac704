#pragma once
// SCode: the simplified-code form of classes. So far the class restrictions,
// which the class-restriction states start from, and the prefixes, comments,
// annotations and elements that flat DAE values hold.

#include <optional>
#include <string>
#include <string_view>

#include "Util/Union.h"

namespace PrettyFormat {
class Formatter;
}

namespace SCode {

// ---- prefixes (constructors in declaration order) ---------------------------

enum class visibility { PUBLIC, PROTECTED };
enum class connectorType { POTENTIAL, FLOW, STREAM, NON_CONNECTOR };
enum class final { FINAL, NOT_FINAL };
enum class each { EACH, NOT_EACH };

std::string_view qorEnumName(visibility v);
std::string_view qorEnumName(connectorType v);
std::string_view qorEnumName(final v);
std::string_view qorEnumName(each v);

// ---- modifications, annotations, comments, elements ---------------------------
// So far only the forms that carry no content.

struct NOMOD;
struct mod_ : Union<mod_, NOMOD> { using Union::Union; };
struct NOMOD { QOR_FIELDS(NOMOD) };

// An annotation is held as the modification that its arguments form.
using annotation = mod_;

struct comment {
  std::optional<annotation> annotation_;
  std::optional<std::string> comment;
  static constexpr std::string_view fieldLabels = "annotation, comment";
  QOR_FIELDS(comment, annotation_, comment)
};

struct DEFINEUNIT;
struct element : Union<element, DEFINEUNIT> { using Union::Union; };
struct DEFINEUNIT {
  std::string name;
  std::optional<std::string> exp;
  std::optional<double> weight;
  QOR_FIELDS(DEFINEUNIT, name, exp, weight)
};

#define QOR_SCODE_OPS(T)                                                                  \
  void pp_##T(PrettyFormat::Formatter& f, const T& v);                                    \
  std::string show_##T(const T& v);                                                       \
  bool equal_##T(const T& a, const T& b);                                                 \
  int compare_##T(const T& a, const T& b);                                                \
  inline void qorPp(PrettyFormat::Formatter& f, const T& v) { pp_##T(f, v); }             \
  inline bool qorEqual(const T& a, const T& b) { return equal_##T(a, b); }                \
  inline int qorCompare(const T& a, const T& b) { return compare_##T(a, b); }

QOR_SCODE_OPS(visibility)
QOR_SCODE_OPS(connectorType)
QOR_SCODE_OPS(final)
QOR_SCODE_OPS(each)
QOR_SCODE_OPS(mod_)
QOR_SCODE_OPS(comment)
QOR_SCODE_OPS(element)

#undef QOR_SCODE_OPS

// The annotation's operations are those of the modification it holds.
inline void pp_annotation(PrettyFormat::Formatter& f, const annotation& v) { pp_mod_(f, v); }
inline std::string show_annotation(const annotation& v) { return show_mod_(v); }
inline bool equal_annotation(const annotation& a, const annotation& b) { return equal_mod_(a, b); }
inline int compare_annotation(const annotation& a, const annotation& b) { return compare_mod_(a, b); }

struct FR_NORMAL_FUNCTION; struct FR_EXTERNAL_FUNCTION; struct FR_OPERATOR_FUNCTION; struct FR_RECORD_CONSTRUCTOR;
struct functionRestriction : Union<functionRestriction, FR_NORMAL_FUNCTION, FR_EXTERNAL_FUNCTION,
                                   FR_OPERATOR_FUNCTION, FR_RECORD_CONSTRUCTOR> {
  using Union::Union;
};
// impure: the source declared the function impure.
struct FR_NORMAL_FUNCTION { bool impure = false; QOR_FIELDS(FR_NORMAL_FUNCTION, impure) };
struct FR_EXTERNAL_FUNCTION { bool impure = false; QOR_FIELDS(FR_EXTERNAL_FUNCTION, impure) };
struct FR_OPERATOR_FUNCTION { QOR_FIELDS(FR_OPERATOR_FUNCTION) };
struct FR_RECORD_CONSTRUCTOR { QOR_FIELDS(FR_RECORD_CONSTRUCTOR) };

struct R_CLASS; struct R_OPTIMIZATION; struct R_MODEL; struct R_RECORD; struct R_BLOCK; struct R_CONNECTOR;
struct R_OPERATOR; struct R_TYPE; struct R_PACKAGE; struct R_FUNCTION; struct R_ENUMERATION;
struct R_PREDEFINED_INTEGER; struct R_PREDEFINED_REAL; struct R_PREDEFINED_STRING; struct R_PREDEFINED_BOOLEAN;
struct R_PREDEFINED_TERNARY; struct R_PREDEFINED_ENUMERATION; struct R_PREDEFINED_CLOCK;
struct restriction
    : Union<restriction, R_CLASS, R_OPTIMIZATION, R_MODEL, R_RECORD, R_BLOCK, R_CONNECTOR, R_OPERATOR, R_TYPE,
            R_PACKAGE, R_FUNCTION, R_ENUMERATION, R_PREDEFINED_INTEGER, R_PREDEFINED_REAL, R_PREDEFINED_STRING,
            R_PREDEFINED_BOOLEAN, R_PREDEFINED_TERNARY, R_PREDEFINED_ENUMERATION, R_PREDEFINED_CLOCK> {
  using Union::Union;
};
struct R_CLASS { QOR_FIELDS(R_CLASS) };
struct R_OPTIMIZATION { QOR_FIELDS(R_OPTIMIZATION) };
struct R_MODEL { QOR_FIELDS(R_MODEL) };
struct R_RECORD { bool operatorRecord = false; QOR_FIELDS(R_RECORD, operatorRecord) };
struct R_BLOCK { QOR_FIELDS(R_BLOCK) };
struct R_CONNECTOR { bool expandable = false; QOR_FIELDS(R_CONNECTOR, expandable) };
struct R_OPERATOR { QOR_FIELDS(R_OPERATOR) };
struct R_TYPE { QOR_FIELDS(R_TYPE) };
struct R_PACKAGE { QOR_FIELDS(R_PACKAGE) };
struct R_FUNCTION { SCode::functionRestriction functionKind; QOR_FIELDS(R_FUNCTION, functionKind) };
struct R_ENUMERATION { QOR_FIELDS(R_ENUMERATION) };
struct R_PREDEFINED_INTEGER { QOR_FIELDS(R_PREDEFINED_INTEGER) };
struct R_PREDEFINED_REAL { QOR_FIELDS(R_PREDEFINED_REAL) };
struct R_PREDEFINED_STRING { QOR_FIELDS(R_PREDEFINED_STRING) };
struct R_PREDEFINED_BOOLEAN { QOR_FIELDS(R_PREDEFINED_BOOLEAN) };
struct R_PREDEFINED_TERNARY { QOR_FIELDS(R_PREDEFINED_TERNARY) };
struct R_PREDEFINED_ENUMERATION { QOR_FIELDS(R_PREDEFINED_ENUMERATION) };
struct R_PREDEFINED_CLOCK { QOR_FIELDS(R_PREDEFINED_CLOCK) };

}  // namespace SCode
