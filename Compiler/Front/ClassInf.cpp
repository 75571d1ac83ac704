#include "Front/ClassInf.h"

#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace ClassInf {

using PrettyFormat::Formatter;

namespace {
constexpr std::string_view prefix = "ClassInf.";
}

void pp_event(Formatter& f, const event& v) { DerivedPp::ppDefault(f, v, prefix); }
std::string show_event(const event& v) { return DerivedPp::show(v, pp_event); }
bool equal_event(const event& a, const event& b) { return Derived::equalDefault(a, b); }
int compare_event(const event& a, const event& b) { return Derived::compareDefault(a, b); }

void pp_state(Formatter& f, const state& v) { DerivedPp::ppDefault(f, v, prefix); }
std::string show_state(const state& v) { return DerivedPp::show(v, pp_state); }
bool equal_state(const state& a, const state& b) { return Derived::equalDefault(a, b); }
int compare_state(const state& a, const state& b) { return Derived::compareDefault(a, b); }

std::optional<Absyn::path> match_RECORD(const state& s) {
  if (const RECORD* r = s.get<RECORD>()) return r->path;
  return std::nullopt;
}

}  // namespace ClassInf
