#include "Front/ClassInf.h"

#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace ClassInf {

void pp_state(PrettyFormat::Formatter& f, const state& v) { DerivedPp::ppDefault(f, v, "ClassInf."); }
std::string show_state(const state& v) {
  return DerivedPp::show(v, [](PrettyFormat::Formatter& f, const state& x) { pp_state(f, x); });
}
bool equal_state(const state& a, const state& b) { return Derived::equalDefault(a, b); }
int compare_state(const state& a, const state& b) { return Derived::compareDefault(a, b); }

}  // namespace ClassInf
