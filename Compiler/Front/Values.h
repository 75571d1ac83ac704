#pragma once
// Values: the constant values that evaluation and the script interpreter
// produce (constructors in declaration order).

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "Front/Absyn.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace Values {

struct INTEGER;
struct REAL;
struct STRING;
struct BOOL;
struct TERNARY;
struct ENUM_LITERAL;
struct ARRAY;
struct TUPLE;
struct RECORD;
struct CODE;
struct NORETCALL;
struct EMPTY;
struct value
    : Union<value, INTEGER, REAL, STRING, BOOL, TERNARY, ENUM_LITERAL, ARRAY, TUPLE, RECORD, CODE, NORETCALL, EMPTY> {
  using Union::Union;
};

struct INTEGER {
  std::int64_t integer;
  QOR_FIELDS(INTEGER, integer)
};
struct REAL {
  double real;
  QOR_FIELDS(REAL, real)
};
struct STRING {
  std::string string;
  QOR_FIELDS(STRING, string)
};
struct BOOL {
  bool boolean;
  QOR_FIELDS(BOOL, boolean)
};
// Absent for the unknown value.
struct TERNARY {
  std::optional<bool> ternary;
  QOR_FIELDS(TERNARY, ternary)
};
struct ENUM_LITERAL {
  Absyn::path name;
  std::int64_t index;
  QOR_FIELDS(ENUM_LITERAL, name, index)
};
// Elements of the outermost dimension; dimension sizes, outermost first.
struct ARRAY {
  List<value> valueLst;
  List<std::int64_t> dimLst;
  QOR_FIELDS(ARRAY, valueLst, dimLst)
};
struct TUPLE {
  List<value> valueLst;
  QOR_FIELDS(TUPLE, valueLst)
};
// The record's path, its field values and field names in the same order.
struct RECORD {
  Absyn::path record_;
  List<value> orderd;
  List<std::string> comp;
  QOR_FIELDS(RECORD, record_, orderd, comp)
};
struct CODE {
  Absyn::codeNode A;
  QOR_FIELDS(CODE, A)
};
struct NORETCALL {
  QOR_FIELDS(NORETCALL)
};
// A constant without binding: scope, name, the type's default value, the type as text.
struct EMPTY {
  std::string scope;
  std::string name;
  value ty;
  std::string tyStr;
  QOR_FIELDS(EMPTY, scope, name, ty, tyStr)
};

// The scalar operation that a checked integer/real operation performs.
enum class intRealOp { MULOP, DIVOP, ADDOP, SUBOP, POWOP, LESSEQOP };
std::string_view qorEnumName(intRealOp v);

// Derived operations: printer in constructor form ("Values." names, the
// Integer as "%LdL"), its text (78 columns), structural equality (a NaN real
// equals nothing) and total order (-1/0/1; NaN equals NaN and sorts first).
void pp_value(PrettyFormat::Formatter& f, const value& v);
std::string show_value(const value& v);
bool equal_value(const value& a, const value& b);
int compare_value(const value& a, const value& b);
void pp_intRealOp(PrettyFormat::Formatter& f, intRealOp v);
std::string show_intRealOp(intRealOp v);
bool equal_intRealOp(intRealOp a, intRealOp b);
int compare_intRealOp(intRealOp a, intRealOp b);

inline void qorPp(PrettyFormat::Formatter& f, const value& v) { pp_value(f, v); }
inline bool qorEqual(const value& a, const value& b) { return equal_value(a, b); }
inline int qorCompare(const value& a, const value& b) { return compare_value(a, b); }

// Matchers: the constructor's fields when the value has that constructor,
// nothing otherwise. match_TERNARY_or_BOOL also takes a Boolean as a
// determined truth value.
std::optional<std::int64_t> match_INTEGER(const value& v);
std::optional<double> match_REAL(const value& v);
std::optional<std::string> match_STRING(const value& v);
std::optional<bool> match_BOOL(const value& v);
std::optional<std::optional<bool>> match_TERNARY_or_BOOL(const value& v);
std::optional<std::tuple<Absyn::path, std::int64_t>> match_ENUM_LITERAL(const value& v);
std::optional<std::tuple<List<value>, List<std::int64_t>>> match_ARRAY(const value& v);
std::optional<List<value>> match_TUPLE(const value& v);
std::optional<std::tuple<Absyn::path, List<value>, List<std::string>>> match_RECORD(const value& v);

}  // namespace Values
