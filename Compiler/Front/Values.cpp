#include "Front/Values.h"

#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace Values {

using PrettyFormat::Formatter;

namespace {
constexpr std::string_view prefix = "Values.";
}  // namespace

std::string_view qorEnumName(intRealOp v) {
  static constexpr std::string_view n[] = {"MULOP", "DIVOP", "ADDOP", "SUBOP", "POWOP", "LESSEQOP"};
  auto i = static_cast<std::size_t>(v);
  return i < std::size(n) ? n[i] : std::string_view("?");
}

// The Integer holds a 64-bit value: printed with "%LdL".
void qorPpCtor(Formatter& f, const INTEGER& c) {
  f.text("(");
  f.openBox(2);
  f.text("Values.INTEGER");
  f.space();
  f.text(PrettyFormat::int64L(c.integer));
  f.closeBox();
  f.text(")");
}

void pp_value(Formatter& f, const value& v) { DerivedPp::ppDefault(f, v, prefix); }
std::string show_value(const value& v) {
  return DerivedPp::show(v, [](Formatter& f, const value& x) { pp_value(f, x); });
}
bool equal_value(const value& a, const value& b) { return Derived::equalDefault(a, b); }
int compare_value(const value& a, const value& b) { return Derived::compareDefault(a, b); }

void pp_intRealOp(Formatter& f, intRealOp v) { DerivedPp::ppDefault(f, v, prefix); }
std::string show_intRealOp(intRealOp v) {
  return DerivedPp::show(v, [](Formatter& f, intRealOp x) { pp_intRealOp(f, x); });
}
bool equal_intRealOp(intRealOp a, intRealOp b) { return a == b; }
int compare_intRealOp(intRealOp a, intRealOp b) { return Derived::compareDefault(a, b); }

std::optional<std::int64_t> match_INTEGER(const value& v) {
  if (auto* c = v.get<INTEGER>()) return c->integer;
  return std::nullopt;
}
std::optional<double> match_REAL(const value& v) {
  if (auto* c = v.get<REAL>()) return c->real;
  return std::nullopt;
}
std::optional<std::string> match_STRING(const value& v) {
  if (auto* c = v.get<STRING>()) return c->string;
  return std::nullopt;
}
std::optional<bool> match_BOOL(const value& v) {
  if (auto* c = v.get<BOOL>()) return c->boolean;
  return std::nullopt;
}
std::optional<std::optional<bool>> match_TERNARY_or_BOOL(const value& v) {
  if (auto* c = v.get<TERNARY>()) return std::optional<std::optional<bool>>(std::in_place, c->ternary);
  if (auto* c = v.get<BOOL>()) return std::optional<std::optional<bool>>(std::in_place, c->boolean);
  return std::nullopt;
}
std::optional<std::tuple<Absyn::path, std::int64_t>> match_ENUM_LITERAL(const value& v) {
  if (auto* c = v.get<ENUM_LITERAL>()) return std::tuple{c->name, c->index};
  return std::nullopt;
}
std::optional<std::tuple<List<value>, List<std::int64_t>>> match_ARRAY(const value& v) {
  if (auto* c = v.get<ARRAY>()) return std::tuple{c->valueLst, c->dimLst};
  return std::nullopt;
}
std::optional<List<value>> match_TUPLE(const value& v) {
  if (auto* c = v.get<TUPLE>()) return c->valueLst;
  return std::nullopt;
}
std::optional<std::tuple<Absyn::path, List<value>, List<std::string>>> match_RECORD(const value& v) {
  if (auto* c = v.get<RECORD>()) return std::tuple{c->record_, c->orderd, c->comp};
  return std::nullopt;
}

}  // namespace Values
