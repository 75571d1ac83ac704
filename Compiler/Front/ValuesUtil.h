#pragma once
// ValuesUtil: constant values built, read, converted, subscripted and printed
// as literals; arithmetic on scalars and arrays of values. Integer arithmetic
// wraps around modulo 2^64; reals follow IEEE arithmetic. An operation that
// does not apply answers absent without a message.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Front/DAE.h"
#include "Front/Values.h"

namespace ValuesUtil {

using Values::value;
using valueList = List<value>;

// ---- construction --------------------------------------------------------------
// Dimensions: the count, then the first element's dimensions when it is an array.
value makeArray(const valueList& vals);
value makeReal(double r);
value makeRealArray(const List<double>& rs);
value makeRealMatrix(const List<List<double>>& rows);
value makeString(const std::string& s);
value makeInteger(std::int64_t i);
value makeIntArray(const List<std::int64_t>& is);
value intlistToValue(const List<std::int64_t>& is);

// ---- access --------------------------------------------------------------------------
std::optional<std::int64_t> valueInteger(const value& v);
std::optional<double> valueReal(const value& v);
std::optional<bool> valueBool(const value& v);
bool isZero(const value& v);
bool isArray(const value& v);
std::optional<value> arrayScalar(const value& v);
List<std::int64_t> valueDimensions(const value& v);
// Fails when n lies outside 1..number of elements.
std::optional<value> nthArrayelt(const value& v, std::int64_t n);
std::optional<valueList> arrayValues_opt(const value& v);
valueList arrayValues(const value& v);
std::optional<valueList> tupleValues_opt(const value& v);
valueList tupleValues(const value& v);
List<double> valueReals(const valueList& vals);
List<bool> valueBools(const valueList& vals);
std::optional<List<double>> arrayValueReals(const value& v);
std::optional<List<bool>> arrayValueBools(const value& v);
std::optional<List<std::int64_t>> arrayValueInts(const value& v);
std::optional<List<List<double>>> matrixValueReals(const value& v);
std::optional<value> containsEmpty(const valueList& vals);

// ---- conversion -------------------------------------------------------------------
std::optional<value> expValue(const DAE::exp& e);
std::optional<valueList> expValueList(const List<DAE::exp>& es);
// Integer to Real, or Real to Integer by truncation (a NaN, an infinity or a
// real outside the Integer range gives no value).
std::optional<valueList> typeConvert(const DAE::type_& from, const DAE::type_& to, const valueList& vals);
std::optional<value> applySubs(const valueList& subs, const value& v);
std::optional<valueList> matrixStripFirstColumn(const valueList& rows);
value reverseMatrix(const value& v);
// Fails for a negative size; a size above the array-element cap raises
// Error::ErrorMessage 15104.
std::optional<value> fillValueArray(const DAE::type_& ty, const value& v);
std::optional<value> valueFromEach(SCode::each each, const DAE::type_& ty, const value& v);

// ---- text ------------------------------------------------------------------------------
// A scalar as a literal of generated C code.
std::string valueCPPStr(const value& v);
// The text of an XML attribute; escaping is the caller's task.
std::string valueOptionToXMLStr(const std::optional<value>& v);

// ---- arithmetic -------------------------------------------------------------------
// Integer division by zero throws DivisionByZero (no message).
std::optional<value> safeIntRealOp(const value& a, const value& b, Values::intRealOp op);
std::optional<bool> safeLessEq(const value& a, const value& b);
// Fails for values that are neither numbers nor arrays of numbers.
value valueNeg(const value& v);

std::optional<valueList> addElementwiseArrayelt(const valueList& xs, const valueList& ys);
std::optional<valueList> subElementwiseArrayelt(const valueList& xs, const valueList& ys);
std::optional<valueList> mulElementwiseArrayelt(const valueList& xs, const valueList& ys);
std::optional<valueList> divElementwiseArrayelt(const valueList& xs, const valueList& ys);
std::optional<valueList> powElementwiseArrayelt(const valueList& xs, const valueList& ys);

std::optional<valueList> multScalarArrayelt(const value& s, const valueList& xs);
std::optional<valueList> addScalarArrayelt(const value& s, const valueList& xs);
std::optional<valueList> subScalarArrayelt(const value& s, const valueList& xs);
// Queues "Division by zero" (15) for the first zero element.
std::optional<valueList> divScalarArrayelt(const value& s, const valueList& xs);
std::optional<valueList> powScalarArrayelt(const value& s, const valueList& xs);
// x / s for each element; a zero s queues "Division by zero" (15).
std::optional<valueList> divArrayeltScalar(const value& s, const valueList& xs);
std::optional<valueList> powArrayeltScalar(const value& s, const valueList& xs);

// ---- products and sums ---------------------------------------------------------
std::optional<value> multScalarProduct(const valueList& xs, const valueList& ys);
std::optional<valueList> multMatrix(const valueList& rowsA, const valueList& rowsB);
// Queues "Internal error" (63) and fails unless both are 3-vectors of one kind.
value crossProduct(const valueList& xs, const valueList& ys);
std::optional<value> sum(const value& v, const DAE::type_& elementType);

}  // namespace ValuesUtil
