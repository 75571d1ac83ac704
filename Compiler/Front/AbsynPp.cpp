#include "Front/Absyn.h"
#include "Front/AbsynDerivedTypes.h"

#include <vector>

#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace Absyn {

using PrettyFormat::Formatter;

namespace {
constexpr std::string_view prefix = "Absyn.";
}  // namespace

// The integer literal holds a 64-bit value: printed with "%LdL".
void qorPpCtor(Formatter& f, const INTEGER& c) {
  f.text("(");
  f.openBox(2);
  f.text("Absyn.INTEGER");
  f.space();
  f.text(PrettyFormat::int64L(c.value));
  f.closeBox();
  f.text(")");
}

// Operators nested in their left operand print along the left spine in a
// loop (same tokens as the generic form), so long left-nested chains do not
// recurse once per operand.
namespace {
template <class C>
void ppLeftSpine(Formatter& f, const C& top) {
  std::vector<const C*> spine{&top};
  while (const C* l = spine.back()->left.template get<C>()) spine.push_back(l);
  std::string open = "Absyn." + std::string(C::ctorName) + " (";
  for (std::size_t k = 0; k < spine.size(); ++k) {
    f.text("(");
    f.openBox(2);
    f.text(open);
    f.cut();
  }
  pp_exp(f, spine.back()->left);
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    f.text(",");
    f.space();
    pp_operator_(f, (*it)->op);
    f.text(",");
    f.space();
    pp_exp(f, (*it)->right);
    f.cut();
    f.text("))");
    f.closeBox();
  }
}
}  // namespace

void qorPpCtor(Formatter& f, const BINARY& c) { ppLeftSpine(f, c); }
void qorPpCtor(Formatter& f, const LBINARY& c) { ppLeftSpine(f, c); }
void qorPpCtor(Formatter& f, const RELATION& c) { ppLeftSpine(f, c); }

// ---- derived printers -------------------------------------------------------

#define QOR_ABSYN_DEFINE(T)                                                     \
  void pp_##T(Formatter& f, const T& v) { DerivedPp::ppDefault(f, v, prefix); } \
  std::string show_##T(const T& v) {                                            \
    return DerivedPp::show(v, [](Formatter& f, const T& x) { pp_##T(f, x); });  \
  }

QOR_ABSYN_DERIVED_TYPES(QOR_ABSYN_DEFINE)

#undef QOR_ABSYN_DEFINE

// Source positions: "<info>" unless the settings ask for them; show_info
// always prints the whole record.
void pp_info(Formatter& f, const info& v) {
  if (enable_print_info.load(std::memory_order_relaxed))
    DerivedPp::ppDefault(f, v, prefix);
  else
    f.text("<info>");
}
std::string show_info(const info& v) {
  return DerivedPp::show(v, [](Formatter& f, const info& x) { DerivedPp::ppDefault(f, x, prefix); });
}

}  // namespace Absyn
