#include "Front/Absyn.h"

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

#define QOR_ABSYN_DEFINE(T)                                                                 \
  void pp_##T(Formatter& f, const T& v) { DerivedPp::ppDefault(f, v, prefix); }           \
  std::string show_##T(const T& v) {                                                        \
    return DerivedPp::show(v, [](Formatter& f, const T& x) { pp_##T(f, x); });              \
  }

QOR_ABSYN_DEFINE(redeclare)
QOR_ABSYN_DEFINE(flowStream)
QOR_ABSYN_DEFINE(each)
QOR_ABSYN_DEFINE(lineEnding)
QOR_ABSYN_DEFINE(fileInfo)
QOR_ABSYN_DEFINE(ident)
QOR_ABSYN_DEFINE(reductionIterType)
QOR_ABSYN_DEFINE(innerOuter)
QOR_ABSYN_DEFINE(path)
QOR_ABSYN_DEFINE(operator_)
QOR_ABSYN_DEFINE(direction)
QOR_ABSYN_DEFINE(variability)
QOR_ABSYN_DEFINE(functionPurity)
QOR_ABSYN_DEFINE(functionRestriction)
QOR_ABSYN_DEFINE(restriction)
QOR_ABSYN_DEFINE(groupImport)
QOR_ABSYN_DEFINE(import)
QOR_ABSYN_DEFINE(algorithm)
QOR_ABSYN_DEFINE(algorithmItem)
QOR_ABSYN_DEFINE(annotation)
QOR_ABSYN_DEFINE(arrayDim)
QOR_ABSYN_DEFINE(classDef)
QOR_ABSYN_DEFINE(classPart)
QOR_ABSYN_DEFINE(class_)
QOR_ABSYN_DEFINE(codeNode)
QOR_ABSYN_DEFINE(comment)
QOR_ABSYN_DEFINE(component)
QOR_ABSYN_DEFINE(componentItem)
QOR_ABSYN_DEFINE(componentRef)
QOR_ABSYN_DEFINE(constrainClass)
QOR_ABSYN_DEFINE(element)
QOR_ABSYN_DEFINE(elementArg)
QOR_ABSYN_DEFINE(elementAttributes)
QOR_ABSYN_DEFINE(elementItem)
QOR_ABSYN_DEFINE(elementSpec)
QOR_ABSYN_DEFINE(enumDef)
QOR_ABSYN_DEFINE(enumLiteral)
QOR_ABSYN_DEFINE(eqMod)
QOR_ABSYN_DEFINE(equation)
QOR_ABSYN_DEFINE(equationItem)
QOR_ABSYN_DEFINE(exp)
QOR_ABSYN_DEFINE(externalDecl)
QOR_ABSYN_DEFINE(forIterator)
QOR_ABSYN_DEFINE(forIterators)
QOR_ABSYN_DEFINE(positionalAndNamedArgs)
QOR_ABSYN_DEFINE(functionArgs)
QOR_ABSYN_DEFINE(modification)
QOR_ABSYN_DEFINE(namedArg)
QOR_ABSYN_DEFINE(subscript)
QOR_ABSYN_DEFINE(typeSpec)
QOR_ABSYN_DEFINE(ref_)
QOR_ABSYN_DEFINE(within)
QOR_ABSYN_DEFINE(program)
QOR_ABSYN_DEFINE(msg)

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
