#pragma once
// ExpressionDump: short Modelica-like texts of flat expressions, references,
// subscripts, operators and types, as the messages of the expression library
// quote them.

#include <string>

#include "Front/DAE.h"

namespace ExpressionDump {

std::string printExpStr(const DAE::exp& e);
std::string printComponentRefStr(const DAE::componentRef& cr);
std::string subscriptString(const DAE::subscript& s);
// The constructor name between two blanks: " ADD ".
std::string dumpOperatorString(const DAE::operator_& op);
std::string dimensionString(const DAE::dimension& d);
// Real[2, 3]; Integer; Boolean[:].
std::string unparseType(const DAE::type_& ty);
// The empty string for an empty source, else " origin: " and the paths.
std::string printTypeSourceStr(const DAE::typeSource& src);

}  // namespace ExpressionDump
