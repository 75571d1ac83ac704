#pragma once
// ExpressionDump: short Modelica-like texts of flat expressions, references,
// subscripts, operators and types, as the messages of the expression library
// quote them.

#include <string>

#include "Front/DAE.h"
#include "Front/Values.h"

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

// The numbers of values, each followed by a blank: integers in decimal, reals
// in the kernel's real text, strings as they are, arrays and tuples by their
// elements. Fails ("DAEDump.unparseValueNumbers: invalid input") for any
// other value.
std::string unparseValueNumbers(const List<Values::value>& vals);
// Each value as its description line ("# i!", "# r!", "# s! 1 <length>",
// "# <kind>[<dims> <sizes>") followed by its numbers and a line break.
std::string unparseValues(const List<Values::value>& vals);

}  // namespace ExpressionDump
