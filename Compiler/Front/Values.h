#pragma once
// Values: the constant values that evaluation and the script interpreter
// produce (constructors in declaration order).

#include <cstdint>
#include <optional>
#include <string>

#include "Front/Absyn.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace Values {

struct INTEGER; struct REAL; struct STRING; struct BOOL; struct TERNARY; struct ENUM_LITERAL;
struct ARRAY; struct TUPLE; struct RECORD; struct CODE; struct NORETCALL; struct EMPTY;
struct value : Union<value, INTEGER, REAL, STRING, BOOL, TERNARY, ENUM_LITERAL, ARRAY, TUPLE, RECORD, CODE,
                     NORETCALL, EMPTY> {
  using Union::Union;
};

struct INTEGER { std::int64_t integer; QOR_FIELDS(INTEGER, integer) };
struct REAL { double real; QOR_FIELDS(REAL, real) };
struct STRING { std::string string; QOR_FIELDS(STRING, string) };
struct BOOL { bool boolean; QOR_FIELDS(BOOL, boolean) };
// Absent for the unknown value.
struct TERNARY { std::optional<bool> ternary; QOR_FIELDS(TERNARY, ternary) };
struct ENUM_LITERAL { Absyn::path name; std::int64_t index; QOR_FIELDS(ENUM_LITERAL, name, index) };
// Elements of the outermost dimension; dimension sizes, outermost first.
struct ARRAY { List<value> valueLst; List<std::int64_t> dimLst; QOR_FIELDS(ARRAY, valueLst, dimLst) };
struct TUPLE { List<value> valueLst; QOR_FIELDS(TUPLE, valueLst) };
// The record's path, its field values and field names in the same order.
struct RECORD {
  Absyn::path record_;
  List<value> orderd;
  List<std::string> comp;
  QOR_FIELDS(RECORD, record_, orderd, comp)
};
struct CODE { Absyn::codeNode A; QOR_FIELDS(CODE, A) };
struct NORETCALL { QOR_FIELDS(NORETCALL) };
// A constant without binding: scope, name, the type's default value, the type as text.
struct EMPTY {
  std::string scope;
  std::string name;
  value ty;
  std::string tyStr;
  QOR_FIELDS(EMPTY, scope, name, ty, tyStr)
};

}  // namespace Values
