#pragma once
// ExpressionUtil: the type of every flat expression, the normal form of types
// inside expressions, and array types built and taken apart one dimension at
// a time.

#include <optional>
#include <string>
#include <utility>

#include "Front/DAE.h"

namespace ExpressionUtil {

// The plain types: no attribute variables, empty source; shared constants.
const DAE::type_& plainInteger();
const DAE::type_& plainReal();
const DAE::type_& plainString();
const DAE::type_& plainBool();
const DAE::type_& plainTernary();
const DAE::type_& plainClock();
const DAE::type_& plainUnknown();
const DAE::type_& plainNoretcall();

// The type of an expression. A subscripted expression whose operand is not an
// array raises Error::ErrorMessage 15104 ("ExpressionUtil.typeof", ...); too
// many subscripts fail with "ExpressionUtil.unliftArrayTypeWithSubs: Too many
// subscripts.".
DAE::type_ typeof(const DAE::exp& e);
const DAE::type_& typeofOp(const DAE::operator_& op);
// Boolean with the dimensions of the operand type.
DAE::type_ typeofRelation(const DAE::type_& ty);

DAE::type_ simplifyType(const DAE::type_& ty);
List<DAE::var> simplifyVars(const List<DAE::var>& vars, List<DAE::var> acc = {});

// (element type, dimensions outermost first), through subtypes without
// equality constraint.
std::pair<DAE::type_, DAE::dimensions> flattenArrayType(const DAE::type_& ty);
// The source of a type wherever its constructor keeps it.
const DAE::typeSource& getTypeSource(const DAE::type_& ty);
DAE::type_ createArrayType(const DAE::typeSource& src, const DAE::type_& el, const DAE::dimensions& dims);
DAE::type_ unliftArray(const DAE::type_& ty);
// Throws InvalidArgument for subscripts on a type that is not an array.
DAE::type_ unliftArrayTypeWithSubs(const DAE::subscripts& subs, const DAE::type_& ty);
DAE::type_ liftArrayLeft(const DAE::dimension& d, const DAE::type_& ty);
DAE::type_ liftArrayRight(const DAE::dimension& d, const DAE::type_& ty);
std::optional<DAE::type_> replaceArrayDimension(const DAE::type_& ty, const DAE::dimension& d);
bool dimensionKnown(const DAE::dimension& d);
DAE::subscript makeIndexSubscript(const DAE::exp& e);
DAE::dimension intDimension(std::int64_t n);
DAE::var makeVar(const std::string& name, const DAE::type_& ty);

// The size of the integer range a:b, max(0, b - a + 1), without overflow
// (clamped to the largest Integer).
std::int64_t rangeSize(std::int64_t a, std::int64_t b);

}  // namespace ExpressionUtil
