// Derived operations of flat DAE types, variables, subscripts, element
// sources, statements, reductions and variable declarations.

#include "Front/DAE.h"
#include "Front/DAEGeneric.h"
#include "Front/DAEInternal.h"

namespace DAE {

QOR_DAE_DEFINE(type_)
QOR_DAE_DEFINE(var)
QOR_DAE_DEFINE(function_type)
QOR_DAE_DEFINE(subscript)
QOR_DAE_DEFINE_ALIAS(subscripts)
QOR_DAE_DEFINE(elementSource)
QOR_DAE_DEFINE(statement)
QOR_DAE_DEFINE(else_)
QOR_DAE_DEFINE_ALIAS(reinitStatement)
QOR_DAE_DEFINE(forStatement)
QOR_DAE_DEFINE(whenStmt)
QOR_DAE_DEFINE(reductionInfo)
QOR_DAE_DEFINE(reductionIterator)
QOR_DAE_DEFINE_ALIAS(reductionIterators)
QOR_DAE_DEFINE(distribution)

QOR_DAE_BOX(whenStmt)

const elementSource& emptyElementSource() {
  static const elementSource source{};
  return source;
}

// The instances over DAE.exp of the generic records.
namespace {
void ppExp(PrettyFormat::Formatter& f, const exp& e) { pp_exp(f, e); }
}  // namespace

void pp_variableAttributes(PrettyFormat::Formatter& f, const variableAttributes& v) {
  pp_variableAttributesBase<exp>(ppExp, f, v);
}
std::string show_variableAttributes(const variableAttributes& v) { return show_variableAttributesBase<exp>(ppExp, v); }
bool equal_variableAttributes(const variableAttributes& a, const variableAttributes& b) {
  return equal_variableAttributesBase<exp>(equal_exp, a, b);
}
int compare_variableAttributes(const variableAttributes& a, const variableAttributes& b) {
  return compare_variableAttributesBase<exp>(compare_exp, a, b);
}

void pp_variable(PrettyFormat::Formatter& f, const variable& v) { pp_variableBase<exp>(ppExp, f, v); }
std::string show_variable(const variable& v) { return show_variableBase<exp>(ppExp, v); }
bool equal_variable(const variable& a, const variable& b) { return equal_variableBase<exp>(equal_exp, a, b); }
int compare_variable(const variable& a, const variable& b) {
  return Internal::sign(compare_variableBase<exp>(compare_exp, a, b));
}

}  // namespace DAE
