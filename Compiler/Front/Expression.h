#pragma once
// Expression: builders, tests and small services over flat expressions.

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "Back/Numeric.h"
#include "Front/DAE.h"
#include "Front/Values.h"

namespace Flags {
struct debugFlag;
}

namespace Expression {

// ---- constants, operator typing, dimensions ------------------------------------
// Integer 0 for Integer; raises 15104 for an array type; Real 0.0 otherwise.
DAE::exp makeConstZero(const DAE::type_& ty);
// Integer 1 for Integer, Real 1.0 otherwise.
DAE::exp makeConstOne(const DAE::type_& ty);
std::pair<DAE::exp, DAE::type_> fillExpression(const DAE::exp& e, const DAE::type_& ty, const DAE::dimensions& dims);
std::pair<DAE::exp, DAE::type_> makeZeroExpression(const DAE::dimensions& dims);
DAE::exp makeExactZeroExpression(const DAE::type_& ty);
std::optional<DAE::exp> makeDummyConstant(const DAE::type_& ty);
std::optional<double> getRealConst(const DAE::exp& e);
DAE::operator_ makeScalarOpFromArrayOp(const DAE::operator_& op, const DAE::type_& ty);
DAE::operator_ setOpType(const DAE::operator_& op, const DAE::type_& ty);
DAE::operator_ unliftOperator2(const DAE::operator_& op, const DAE::type_& ty);
DAE::operator_ unliftOperator(const DAE::operator_& op);
DAE::type_ unliftArrayX(const DAE::type_& ty, std::int64_t n);
DAE::operator_ unliftOperatorX(const DAE::operator_& op, std::int64_t n);
// InvalidArgument ("Dimension is unknown.", "Unable to evaluate dimension
// expression: ...") for a dimension without a known size.
std::int64_t dimensionSizeRaise(const DAE::dimension& d);
List<DAE::exp> dimensionRange(const DAE::dimension& d);
// The completed type of a nested array literal and the literal with every
// unknown dimension filled in.
std::pair<DAE::type_, DAE::exp> fillInUnknowns(const DAE::exp& e);
// "$tmpVar<n>", a new n each call.
std::string getTempVariableIndex();

namespace expressionSimplify {
// Two array levels removed for a matrix literal, one otherwise.
DAE::operator_ unliftOperator(const DAE::exp& e, const DAE::operator_& op);
}  // namespace expressionSimplify

// ---- literal and type tests ---------------------------------------------------------
bool isZero(const DAE::exp& e);
bool isOne(const DAE::exp& e);
bool isMinusOne(const DAE::exp& e);
bool isTwo(const DAE::exp& e);
bool isConstValue(const DAE::exp& e);
bool expContains(const DAE::componentRef& cr, const DAE::exp& e);
bool isReal(const DAE::type_& ty);
bool isInt(const DAE::type_& ty);
bool typeContainsZeroDimension(const DAE::type_& ty);

// ---- negation, addition, subtraction ------------------------------------------------
// The negation with existing negations cancelled; 15104 for Booleans.
DAE::exp negate(const DAE::exp& e);
std::pair<DAE::exp, bool> extractNegations(const DAE::exp& e);
std::optional<DAE::exp> negateConstant(const DAE::exp& e);
std::optional<DAE::exp> negateConstValue(const DAE::exp& e);
std::optional<DAE::operator_> complementRelation(const DAE::operator_& op);
DAE::exp expNot(const DAE::exp& e);
std::optional<DAE::exp> expAddSimplified(const DAE::exp& e1, const DAE::exp& e2);
DAE::exp expAdd(const DAE::exp& e1, const DAE::exp& e2);
std::optional<DAE::exp> expSubSimplified(const DAE::exp& e1, const DAE::exp& e2);
DAE::exp expSub(const DAE::exp& e1, const DAE::exp& e2);
// 15104 for operand types that cannot be added.
DAE::type_ sumType(const DAE::exp& e1, const DAE::exp& e2);
DAE::type_ maxType(const DAE::exp& e1, const DAE::exp& e2);

// ---- multiplication, division, power ---------------------------------------------
std::optional<DAE::exp> expMulSimplified(const DAE::exp& e1, const DAE::exp& e2);
DAE::exp expMul(const DAE::exp& e1, const DAE::exp& e2);
// 15104 for factor types it does not cover.
DAE::type_ productType(const DAE::type_& t1, const DAE::type_& t2);
std::optional<DAE::exp> expDivSimplified(const DAE::exp& e1, const DAE::exp& e2);
DAE::exp expDiv(const DAE::exp& e1, const DAE::exp& e2);
// 15104 for 0^0. A literal power whose value is not finite is not folded.
std::optional<DAE::exp> expPowSimplified(const DAE::exp& e1, const DAE::exp& e2);
DAE::exp expPow(const DAE::exp& e1, const DAE::exp& e2);
bool isEventTriggeringFunctionExp(const DAE::exp& e);

namespace expressionSimplify {
// The literal replacing a call of a built-in function with constant
// arguments, or none. A mathematical function whose value at a finite
// argument is not finite (sqrt(-1.0), log(0.0)) is not folded.
std::optional<DAE::exp> simplifyBuiltinConstantCalls(const std::string& name, const DAE::exp& call);
// 0 for a numeric literal, zeros for a numeric array literal; InvalidArgument otherwise.
DAE::exp simplifyBuiltinConstantDer(const DAE::exp& e);
// cross and skew of literal three-element vectors; none for other lengths.
std::optional<List<DAE::exp>> elabBuiltinCross2(const List<DAE::exp>& x, const List<DAE::exp>& y);
std::optional<List<List<DAE::exp>>> elabBuiltinSkew2(const List<DAE::exp>& x);
// fill(v, d1, d2, ...) with Integer literal dimensions, and its properties;
// raises ErrorMessageInfo (15104 "Out of values." / "Expected integer.",
// 15028 for a negative dimension).
std::pair<DAE::exp, DAE::properties> elabBuiltinFill2(const DAE::exp& v, const DAE::type_& ty,
                                                      const List<DAE::exp>& dims, DAE::const_ c,
                                                      const Absyn::info& info);
// name(next, soFar), pure and built in.
DAE::exp makeNestedReduction(const std::string& name, const DAE::type_& ty, const DAE::exp& soFar,
                             const DAE::exp& next);
// (a op1 b) op (c op2 d) with a common operand factored out (the ordered
// rewrite table); none when no rule applies. The equalities, constness and
// operator sameness of the outer operands are given by the caller.
std::optional<DAE::exp> simplifyTwoBinaryExpressions(const DAE::exp& a, const DAE::operator_& op1, const DAE::exp& b,
                                                     const DAE::operator_& op, const DAE::exp& c,
                                                     const DAE::operator_& op2, const DAE::exp& d, bool aEqC, bool aEqD,
                                                     bool bEqC, bool bEqD, bool aConst, bool bConst, bool sameOp);
// Products of literal vectors and matrices expanded into literals; none for
// operands without the literal form. Vectors of unequal length throw
// InvalidArgument.
std::optional<DAE::exp> simplifyScalarProduct(const DAE::exp& u, const DAE::exp& w);
std::optional<DAE::exp> simplifyMatrixProduct(const DAE::exp& e1, const DAE::exp& e2);
std::optional<DAE::exp> simplifyMatrixProduct2(const DAE::exp& e1, const DAE::exp& e2t);
std::optional<DAE::dimensions> simplifyMatrixProduct4(const DAE::exp& e1, const DAE::exp& e2t);
// A matrix literal to a non-negative Integer literal power by repeated
// squaring; none for other operands, or when a product grows beyond the node
// cap of one simplification rule. A product that cannot be formed raises 15104.
std::optional<DAE::exp> simplifyMatrixPow(const DAE::exp& base, const DAE::type_& ty, const DAE::exp& exponent);
// The rewrite of a binary array operation (element-wise over literals, zero
// identities, products and powers of literals), or none.
std::optional<DAE::exp> simplifyBinaryArray(const DAE::exp& e1, const DAE::operator_& op, const DAE::exp& e2);
std::optional<DAE::exp> simplifyVectorBinary0(const DAE::exp& e1, const DAE::operator_& op, const DAE::exp& e2);
std::optional<DAE::exp> simplifyVectorBinary(const DAE::exp& e1, const DAE::operator_& op, const DAE::exp& e2);
std::optional<DAE::exp> simplifyVectorScalar(const DAE::exp& e1, const DAE::operator_& op, const DAE::exp& e2);
// Element-wise operations distributed over two two-dimensional literals.
std::optional<DAE::exp> simplifyMatrixBinary(const DAE::exp& e1, const DAE::operator_& op, const DAE::exp& e2);
std::optional<DAE::operator_> removeOperatorDimension(const DAE::operator_& op);
bool checkZeroLengthArrayOp(const DAE::operator_& op);
// Integer folding: +, -, * wrap; / is Real; ^ is exact or raises 15028.
Values::value safeIntOp(Values::intRealOp op, std::int64_t a, std::int64_t b);
// The literal of a binary operation on two scalar literals; raises 15104 for
// operand kinds it does not fold. A result that is not finite although both
// operands are (a division by zero, an overflowing power) is not folded:
// none.
std::optional<DAE::exp> simplifyBinaryConst(const DAE::operator_& op, const DAE::exp& e1, const DAE::exp& e2);
}  // namespace expressionSimplify

// The Real function of an arithmetic operator; fails for other operators.
using floatOperator = double (*)(double, double);
floatOperator getFloatOperator(const DAE::operator_& op);

// ---- reciprocals, sums and products of lists ------------------------------------------
std::optional<DAE::exp> inverseFactor(const DAE::exp& e);
DAE::exp reciprocal(const DAE::exp& e);
std::optional<DAE::exp> reciprocalSafe(bool allowAny, const DAE::exp& e);
// t1 + (t2 + (... + tn)); 0 for none.
DAE::exp makeSum(const List<DAE::exp>& terms);
// f1 * (f2 * (... * fn)); 1 for none, a zero when a factor is zero; raises
// 15104 ("Division by zero.") for a factor divided by a zero literal.
DAE::exp makeProduct(const List<DAE::exp>& factors);
bool isConstZeroLength(const DAE::exp& e);
bool isScalarConst(const DAE::exp& e);

// Terms in source order (zeros dropped), factors in reverse order (ones
// dropped, -1 for a negation), the denominator of a product.
List<DAE::exp> collectTerms(bool negateTerms, const DAE::exp& e, List<DAE::exp> acc = {});
List<DAE::exp> collectFactors(bool invert, const DAE::exp& e, List<DAE::exp> acc = {});
std::optional<std::pair<DAE::exp, DAE::exp>> quotient(const DAE::exp& e);
DAE::exp makeRealAdd(const DAE::exp& a, const DAE::exp& b);
DAE::exp negateReal(const DAE::exp& e);
bool operatorDivOrMul(const DAE::operator_& op);
DAE::exp expLn(const DAE::exp& e);
bool isConstTrue(const DAE::exp& e);
bool isConstFalse(const DAE::exp& e);
bool isNotConst(const DAE::exp& e);
bool isIntegerOrReal(const DAE::type_& ty);

// Three-valued conjunction and disjunction: unknown in either gives unknown.
DAE::ternary ternaryConjunction(const DAE::ternary& a, const DAE::ternary& b);
DAE::ternary ternaryDisjunction(const DAE::ternary& a, const DAE::ternary& b);

// ---- numbers and intervals of conditions -------------------------------------
// ICONST for an Int, RCONST for a Real.
DAE::exp of_numeric(const Numeric::t& n);
// The expression a relation with a numeric literal compares and the interval
// it lies in (x > 2 gives (x, (2, inf))); absent for other conditions and for
// "<>". A literal on the left is taken first. A relation with a literal and a
// non-relational operator raises Error::ErrorMessage 15104.
std::optional<std::pair<DAE::exp, Numeric::interval>> getInterval(const DAE::exp& cond);
// A Boolean condition that holds exactly when e lies in i (not simplified).
DAE::exp makeIntervalExp(const DAE::exp& e, const Numeric::interval& i);
// v < e or v <= e.
DAE::exp makeLoCond(const Numeric::bound& lo, const DAE::exp& e);
// e < v or e <= v.
DAE::exp makeHiCond(const Numeric::bound& hi, const DAE::exp& e);

// ---- calls, conditions ------------------------------------------------------------
// A call other than pre and der, searched without entering call arguments.
bool containFunctioncall(const DAE::exp& e);
// A call returning an array, other than pre, der, inStream and actualStream.
bool containVectorFunctioncall(const DAE::exp& e);
bool isCall(const DAE::exp& e);
bool isTailCall(const DAE::exp& e);
bool isBuiltinFunctionReference(const DAE::exp& e);
// if c1 then t1 else if c2 then t2 ... else e; fails on empty or unequal lists.
DAE::exp makeNestedIf(const List<DAE::exp>& conds, const List<DAE::exp>& values, const DAE::exp& elseValue);
// The expression in noEvent, except Boolean literals, references, subscripted
// references and expressions already in noEvent.
DAE::exp makeNoEvent(const DAE::exp& e);
// Relations and if-conditions wrapped in noEvent, bottom-up.
DAE::exp addNoEventToRelationsAndConds(const DAE::exp& e);

// ---- component references -------------------------------------------------------
namespace componentReference {

// The first identifier as a CREF_IDENT; InvalidArgument for an iterator or
// the wildcard.
DAE::componentRef crefFirstCref(const DAE::componentRef& cr);
// The second appended after the first's last identifier; fails ("cannot join
// wild '_'", "cannot join iterators '_'") for a wildcard or a first iterator.
DAE::componentRef joinCrefs(const DAE::componentRef& a, const DAE::componentRef& b);

DAE::componentRef crefLastCref(const DAE::componentRef& cr);
DAE::componentRef crefStripLastSubs(const DAE::componentRef& cr);
DAE::subscripts crefLastSubs(const DAE::componentRef& cr);
// The subscripts appended after those of the last identifier.
DAE::componentRef subscriptCref(const DAE::componentRef& cr, const DAE::subscripts& subs);
// One part per identifier, unknown types, no subscripts; a leading dot dropped.
DAE::componentRef pathToCref(const Absyn::path& p);
std::optional<std::string> crefLastIdent(const DAE::componentRef& cr);
std::optional<Absyn::path> crefLastPath(const DAE::componentRef& cr);
bool crefIsIdent(const DAE::componentRef& cr);
bool isRecord(const DAE::componentRef& cr);
std::int64_t identifierCount(const DAE::componentRef& cr);
std::int64_t identifierCount_tail(const DAE::componentRef& cr, std::int64_t n);
List<DAE::componentRef> explode(const DAE::componentRef& cr);
// The type of the first node; InvalidArgument for the wildcard.
DAE::type_ crefType(const DAE::componentRef& cr);

// Fails for a wildcard last node.
DAE::componentRef crefSetLastSubs(const DAE::componentRef& cr, const DAE::subscripts& subs);
DAE::componentRef crefSetLastType(const DAE::componentRef& cr, const DAE::type_& ty);
DAE::componentRef replaceLast(const DAE::componentRef& cr, const DAE::componentRef& last);
DAE::componentRef stripCrefIdentSliceSubs(const DAE::componentRef& cr);
std::optional<DAE::componentRef> crefStripLastIdent(const DAE::componentRef& cr);
DAE::componentRef appendStringCref(const std::string& name, const DAE::componentRef& cr);

bool crefPrefixOf(const DAE::componentRef& prefix, const DAE::componentRef& cr);
std::optional<DAE::componentRef> crefStripPrefix(const DAE::componentRef& cr, const DAE::componentRef& prefix);
bool crefFirstIdentEqual(const DAE::componentRef& a, const DAE::componentRef& b);
bool crefEqualWithoutLastSubs(const DAE::componentRef& a, const DAE::componentRef& b);
bool crefFirstCrefLastCrefEqual(const DAE::componentRef& a, const DAE::componentRef& b);
// -1, 0 or 1 by the texts of the references.
int crefSortFunc(const DAE::componentRef& a, const DAE::componentRef& b);

// InvalidArgument for a wildcard or subscripts.
Absyn::path crefToPath(const DAE::componentRef& cr);
std::optional<Absyn::path> crefToPathOpt(const DAE::componentRef& cr);

DAE::subscripts removeSliceSubs(const DAE::subscripts& subs);
std::optional<DAE::subscripts> replaceWholeDimSubscript2(const DAE::subscripts& subs, std::int64_t i);
std::optional<DAE::componentRef> replaceWholeDimSubscript(const DAE::componentRef& cr, std::int64_t i);
bool crefHasScalarSubscripts(const DAE::componentRef& cr);
// The element references, the first subscript varying fastest.
List<DAE::componentRef> expandArrayCref(const DAE::componentRef& cr, const DAE::dimensions& dims);

// A whole dimension (":") becomes WHOLEDIM; a subscript other than an
// Integer literal or a reference fails ("#Error converting subscript: ...").
DAE::componentRef toExpCref(const Absyn::componentRef& cr);
DAE::subscripts toExpCrefSubs(const List<Absyn::subscript>& subs);
DAE::componentRef stringifyComponentRef(const DAE::componentRef& cr);

// Constant Integer subscripts checked against Integer dimensions; an index
// out of bounds adds message 99 at info and gives false.
bool checkCrefSubscriptsBounds(const DAE::componentRef& cr, const Absyn::info& info);
bool checkCrefSubscriptsBounds2(const DAE::componentRef& part, const DAE::componentRef& whole, const Absyn::info& info);
bool subscriptExpOutOfBounds(std::int64_t size, const DAE::exp& e);

// The scalar element references of an array reference (records expanded into
// their components when asked), the first subscript varying fastest.
List<DAE::componentRef> expandCref(bool expandRecords, const DAE::componentRef& cr);
List<DAE::componentRef> expandCref2(const DAE::componentRef& cr, const std::string& id, const DAE::type_& ty,
                                    const DAE::subscripts& subs, const DAE::dimensions& dims);
DAE::componentRef crefSetType(const DAE::type_& ty, const DAE::componentRef& cr);
DAE::componentRef creffromVar(const DAE::var& v);
// The type stored with the last identifier; InvalidArgument for the wildcard.
DAE::type_ crefLastType_raise(const DAE::componentRef& cr);
std::optional<DAE::type_> crefLastTypeOpt(const DAE::componentRef& cr);
// $DER.cr
DAE::componentRef crefPrefixDer(const DAE::componentRef& cr);
// The identifiers joined by the delimiter after the prefix, no subscripts;
// "_" for the wildcard.
std::string crefToStr(const std::string& prefix, const DAE::componentRef& cr, const std::string& delimiter);
std::string crefStr(const DAE::componentRef& cr);
std::optional<std::string> crefFirstIdent(const DAE::componentRef& cr);
// p1.p2....pn from one-identifier parts (the last may be any reference).
DAE::componentRef implode(const List<DAE::componentRef>& parts);
DAE::componentRef implode_reverse(const List<DAE::componentRef>& reversed);
DAE::componentRef implode_tail(const List<DAE::componentRef>& parts, DAE::componentRef acc);
// A new last part (identifier, subscripts, type) after the current last one;
// fails for a wildcard or iterator.
DAE::componentRef crefPrependIdent(const DAE::componentRef& cr, const std::string& ident, const DAE::subscripts& subs,
                                   const DAE::type_& ty);

}  // namespace componentReference

// (the reference without the last identifier's subscripts, those subscripts).
std::pair<DAE::componentRef, DAE::subscripts> splitCrefAtTrailingSubscripts(const DAE::componentRef& cr);
// The declared type of the last identifier; 15104 for the wildcard.
DAE::type_ crefType_disregardSubscripts(const DAE::componentRef& cr);
// For each subscript the index subscripts it selects in its dimension (extra
// dimensions are ignored); InvalidArgument for more subscripts than dimensions.
List<DAE::subscripts> expandSubscriptList(const DAE::subscripts& subs, const DAE::dimensions& dims);
DAE::subscripts expandSubscript(const DAE::subscript& s, const DAE::dimension& d);
// All indices of a dimension; none for an unknown or expression dimension.
DAE::subscripts expandDimension(const DAE::dimension& d);
// InvalidArgument unless the expression is an array literal.
DAE::subscripts expandSlice(const DAE::exp& e);
// The values of an Integer range of literals; fails otherwise.
DAE::subscripts getRangeContents(const DAE::exp& e);
bool isRangeSlice(const DAE::subscript& s);
DAE::subscript intSubscript(std::int64_t i);
// An index by an Integer, Boolean or enumeration literal.
bool subscriptConstantScalar(const DAE::subscript& s);
// The size of a dimension: 15104 for one without a known size.
std::int64_t dimensionSize(const DAE::dimension& d);
std::optional<std::int64_t> dimensionSizeFail(const DAE::dimension& d);

bool isWholeDim(const DAE::subscript& s);
bool crefHasOnlyWholeDimSubscripts(const DAE::componentRef& cr);
DAE::subscripts crefAllLevelSubscripts(const DAE::componentRef& cr);
DAE::exp makeCrefExp(const DAE::componentRef& cr, const DAE::type_& ty);
bool isWild(const DAE::exp& e);
// [1], [2], ... [n]; none for n <= 0.
DAE::subscripts dimensionSizeSubscripts(std::int64_t n);
std::pair<DAE::exp, std::int64_t> makeEnumLiteral(const Absyn::path& p, std::int64_t index);
List<DAE::exp> makeEnumLiterals(const Absyn::path& typePath, const List<std::string>& names);

// Visitor: the reference of a CREF put in front unless an equal one is there.
std::pair<List<DAE::componentRef>, DAE::exp> traversingComponentRefFinder(const List<DAE::componentRef>& found,
                                                                          const DAE::exp& e);

DAE::exp stringifyCrefs(const DAE::exp& e);
bool expHasCref(const DAE::exp& e, const DAE::componentRef& cr);
// The distinct references, the one met last first.
List<DAE::componentRef> extractCrefsFromExp(const DAE::exp& e);
std::optional<DAE::componentRef> getCrefFromCrefOrAsub(const DAE::exp& e);
std::optional<std::string> simpleCrefName(const DAE::exp& e);
bool isCrefScalar(const DAE::exp& e);
std::optional<List<DAE::componentRef>> expCrefList(const List<DAE::exp>& es);

// ---- constness and dimension equality -------------------------------------
bool isConst(const DAE::exp& e);
std::int64_t dimComplexity(const DAE::dimension& d);
// Lenient: unknown and expression dimensions equal anything.
bool dimensionsEqual(const DAE::dimension& a, const DAE::dimension& b);
bool dimsEqual(const DAE::dimensions& a, const DAE::dimensions& b);
std::optional<DAE::exp> dimensionSizeExp(const DAE::dimension& d);
// Strict: both known, size expressions equal.
bool dimensionsKnownAndEqual(const DAE::dimension& a, const DAE::dimension& b);

bool isArrayType(const DAE::type_& ty);
DAE::exp boxExp(const DAE::exp& e);
const std::string& varName(const DAE::var& v);
const DAE::type_& varType(const DAE::var& v);

// ---- values as expressions -----------------------------------------------------
// Raises 15104 ("Expression.valueExp", "Failed to convert value: ... ").
DAE::exp valueExp(const Values::value& v);
// None for values without an expression form (code values, tuples and
// records holding one).
std::optional<DAE::exp> valueExpFail(const Values::value& v);
DAE::exp valueExpArray(const List<Values::value>& vals, const List<std::int64_t>& dims);

// ---- subscripts, dimensions and array expressions --------------------------
std::optional<std::int64_t> expInt(const DAE::exp& e);
// The type of the last identifier reduced by its subscripts; 15104 ("... with
// last type ...") for subscripts on a type that is not an array.
DAE::type_ crefType(const DAE::componentRef& cr);
DAE::exp crefExp(const DAE::componentRef& cr);
DAE::exp makeBuiltinCall(bool impure, const std::string& name, const List<DAE::exp>& args, const DAE::type_& ty);
DAE::exp makePureBuiltinCall(const std::string& name, const List<DAE::exp>& args, const DAE::type_& ty);
DAE::exp makeImpureBuiltinCall(const std::string& name, const List<DAE::exp>& args, const DAE::type_& ty);
std::optional<std::int64_t> subscriptInt(const DAE::subscript& s);
std::optional<List<std::int64_t>> subscriptsInt(const DAE::subscripts& subs);
// By the texts without subscripts, then the integer subscripts of all levels
// (row-major); 1 when a subscript is not an integer or enumeration literal.
int crefCompare_subsAtEnd(const DAE::componentRef& c1, const DAE::componentRef& c2);
bool isCref(const DAE::exp& e);
bool isIndexType(const DAE::type_& ty);
// An ASUB of e, merged into e's own subscripts when e already is one.
DAE::exp makeASUB(const DAE::exp& e, const List<DAE::exp>& subs);
DAE::exp makeScalarArray(const List<DAE::exp>& es, const DAE::type_& elementType);
std::optional<List<DAE::exp>> getArrayOrRangeContents(const DAE::exp& e);

bool dimension_equal(const DAE::dimension& a, const DAE::dimension& b);
// Unknown sizes count as 0 while checkModel is set.
std::optional<std::int64_t> dimensionSizeAll(const DAE::dimension& d);
std::optional<List<std::int64_t>> dimensionsSizes(const DAE::dimensions& dims);
bool dimensionIsZero(const DAE::dimension& d);
bool dimensionIsOne(const DAE::dimension& d);
bool dimensionKnownAndNonZero(const DAE::dimension& d);
bool dimensionsKnownAndNonZero(const DAE::dimensions& dims);
bool dimensionUnknownOrExp(const DAE::dimension& d);
bool arrayContainWholeDimension(const DAE::dimensions& dims);
List<DAE::exp> dimensionsToExps(const DAE::dimensions& dims, List<DAE::exp> acc = {});
DAE::subscript dimensionSubscript(const DAE::dimension& d);

// Raises 15104 for anything but an index by a literal.
bool subscriptIsFirst(const DAE::subscript& s);
bool isValidSubscript(const DAE::exp& e);
std::optional<DAE::exp> getSubscriptExp(const DAE::subscript& s);
std::optional<DAE::exp> subscriptIndexExp(const DAE::subscript& s);
std::optional<List<DAE::exp>> subscriptIndexExpList(const DAE::subscripts& subs);
DAE::dimension reinterpretSubscriptAsDimension(const DAE::subscript& s);
DAE::dimension subscriptDimension(const DAE::subscript& s);
bool subscriptContain(const DAE::subscripts& subs, const DAE::subscripts& pattern);
bool subscriptContain2(std::int64_t i, const List<DAE::exp>& es);
bool hasSubscripts(const DAE::componentRef& cr);
std::optional<DAE::componentRef> stripTrailingFirstSubscript(const DAE::componentRef& cr);

bool type_equal(const DAE::type_& a, const DAE::type_& b);
DAE::type_ makeArrayType(const DAE::dimensions& dims, const DAE::type_& ty);
bool typeBuiltin(const DAE::type_& ty);
bool isValidNumericAssign(const DAE::type_& target, const DAE::type_& source);

List<DAE::exp> makeListOfZeros(std::int64_t n);
DAE::exp makeRealArray(const List<DAE::exp>& es);
DAE::exp makeRealArrayOfZeros(std::int64_t n);
std::optional<DAE::exp> fillExpressionArray(const DAE::type_& ty, const DAE::exp& e);
std::optional<List<DAE::exp>> arrayContent(const DAE::exp& e);
List<DAE::exp> arrayElements(const DAE::exp& e);
std::optional<DAE::exp> arrayPrepend(const DAE::exp& x, const DAE::exp& a);
DAE::exp unliftExp(const DAE::exp& e);
std::optional<DAE::dimensions> expDimensions(const DAE::exp& e);
bool isWholeDimExpList(const DAE::dimension& d, const List<DAE::exp>& es);
bool iterInteger(std::int64_t k, const List<DAE::exp>& es);
bool iterEnumeration(std::int64_t k, const List<DAE::exp>& es);
bool isWholeDimArray(const DAE::dimension& d, const DAE::exp& e);
bool expIntOrder(std::int64_t k, const List<DAE::exp>& es);
DAE::exp emptyToWild(const DAE::exp& e);
bool isArray(const DAE::exp& e);
bool isRange(const DAE::exp& e);
bool isTuple(const DAE::exp& e);
bool isReduction(const DAE::exp& e);
DAE::exp unboxExp(const DAE::exp& e);
std::optional<double> expReal(const DAE::exp& e);

// ---- records, each-modifications, external arguments -------------------------------
std::optional<List<DAE::exp>> splitRecord(const DAE::exp& e, const DAE::type_& ty);
DAE::exp splitRecord2(const DAE::componentRef& cr, const DAE::var& v);
bool isRecordType(const DAE::type_& ty);
bool isRecordConstructor(const Absyn::path& path, const DAE::type_& ty);
DAE::type_ typeFromEach(SCode::each each, const DAE::exp& e, const DAE::type_& expected, const DAE::type_& actual);
std::optional<DAE::exp> expressionFromEach(SCode::each each, const DAE::type_& ty, const DAE::exp& e);
// Raises 15104 for clock literals and non-literals.
DAE::extArgConst makeConstantScalarExtArg(const DAE::exp& e);
DAE::exp expOfExtArgConst(const DAE::extArgConst& c);
DAE::exp stripNonLiteralFromString(const DAE::exp& e);
std::pair<std::string, DAE::exp> build_type(const std::string& acc, const DAE::exp& e);

// ---- unelaboration into abstract syntax -------------------------------------------
// Fails ("Expression.unelabExp failed on: ...") for expressions without a
// source form, a tuple selection other than the first included.
Absyn::exp unelabExp(const DAE::exp& e);
// Element-wise operations keep their element-wise form (.* ./ .^ .+ .-).
Absyn::operator_ unelabOperator(const DAE::operator_& op);
Absyn::componentRef unelabCref(const DAE::componentRef& cr);
List<Absyn::subscript> unelabSubscripts(const DAE::subscripts& subs);
Absyn::subscript unelabDimension(const DAE::dimension& d);
// The size of a dimension as an argument of fill: its known size.
Absyn::exp unelabDimensionToFillExp(const DAE::dimension& d);
Absyn::forIterator unelabReductionIterator(const DAE::reductionIterator& it);
Absyn::exp unleabZeroExpFromType(const DAE::type_& ty);
const std::string& reductionIterName(const DAE::reductionIterator& it);

// ---- ranges, constant values, array filling ---------------------------------------
namespace expressionSimplify {
// Fails (MListException "intRange: Step equals 0 ...") for a zero step; a
// range above the array-element cap raises 15104.
List<std::int64_t> simplifyRange(std::int64_t start, std::int64_t step, std::int64_t stop);
List<bool> simplifyRangeBool(bool start, bool stop);
List<DAE::ternary> simplifyRangeTernary(const DAE::ternary& start, const DAE::ternary& stop);
// Raises 152 for a step of magnitude at most 1e-14.
List<double> simplifyRangeReal(double start, double step, double stop);
std::optional<List<Values::value>> getConstantValueList(const List<DAE::exp>& es, List<Values::value> acc = {});
}  // namespace expressionSimplify
std::int64_t to_int(const DAE::ternary& t);
DAE::ternary of_int(std::int64_t i);
std::optional<Values::value> getConstantValue(const DAE::exp& e);
DAE::exp arrayFill(const DAE::dimensions& dims, const DAE::exp& e);

// ---- array literals: contents, transposition, formatting, promotion ---------------
DAE::exp makeArray(const DAE::type_& ty, const List<DAE::exp>& elems);
std::optional<List<DAE::exp>> getArrayOrMatrixContents(const DAE::exp& e);
std::pair<DAE::exp, bool> transposeArray(const DAE::exp& e);
// The nested literal of a row-major flat list; fails ("Invalid argument:
// makeArray1/2/3") when the list does not fit the type.
DAE::exp formatArray(const DAE::type_& elementType, std::int64_t n, const List<DAE::exp>& flat);
// e with trailing dimensions of size one up to n dimensions.
std::pair<DAE::exp, DAE::type_> promoteExp(const DAE::exp& e, const DAE::type_& ty, std::int64_t n);
std::optional<DAE::exp> dimensionSizeConstantExp(const DAE::dimension& d);
bool isVector(const DAE::exp& e);
DAE::exp makeBinaryExp(const DAE::exp& e1, const DAE::operator_& op, const DAE::exp& e2);
bool containsOpaqueArray(const DAE::exp& e);
std::optional<List<List<DAE::exp>>> get2dArrayOrMatrixContent(const DAE::exp& e);
// Fails ("Expression.getArrayContents: the input is not an array\n") for
// anything but an array literal.
List<DAE::exp> getArrayContents(const DAE::exp& e);
List<DAE::exp> splitArray(const DAE::exp& e);
bool isExpInt(const DAE::exp& e);
// The number of expression nodes of e, counting stops above limit.
std::int64_t nodeCount(const DAE::exp& e, std::int64_t limit);
// A matrix literal or an array reference of known outer size as an array
// literal of rows; anything else unchanged.
DAE::exp matrixToArray(const DAE::exp& e);

// ---- subscripting expressions, replacing iterators ---------------------------------
// Subscripts applied symbolically (array literals, references, both operands
// of a binary operation, casts); none where that cannot be done. An index
// outside an array literal throws IndexOutOfBounds.
std::optional<DAE::exp> subscriptExp(const DAE::exp& e, const DAE::subscripts& subs);
std::optional<DAE::subscripts> subscriptsReplaceSlice(const DAE::subscripts& subs, const DAE::subscript& sub);

namespace expressionSimplify {
// Every occurrence of the iterator replaced by iterExp, bottom-up; none when
// an occurrence cannot be replaced.
std::optional<DAE::exp> replaceIteratorWithExp(const std::string& name, const DAE::exp& e, const DAE::exp& iterExp);
std::pair<bool, DAE::exp> replaceIteratorWithExpTraverser(const std::string& name, const DAE::exp& iterExp, bool status,
                                                          const DAE::exp& e);
}  // namespace expressionSimplify

// ---- types ----------------------------------------------------------------------------
namespace types {

DAE::type_ typeOfValue(const Values::value& v);
List<DAE::var> valuesToVars(const List<Values::value>& vals, const List<std::string>& names);

// Default values, bindings, variables, type sources, enumerations.
std::optional<Values::value> typeToValue(const DAE::type_& ty);
std::optional<std::pair<List<Values::value>, List<std::string>>> varsToValues(const List<DAE::var>& vars);
bool hasBinding(const DAE::var& v);
bool allHaveBindings(const List<DAE::var>& vars);
std::optional<DAE::exp> bindingExp(const DAE::binding& b);
// An unbound member gives 0 and the warning "Record '...' member '...' has no
// default value and is not modifiable by a constructor function.".
DAE::exp getBindingExp(const Absyn::path& recordPath, const DAE::var& v);
DAE::funcArg clearDefaultBinding(const DAE::funcArg& a);
std::string polymorphicBindingStr(const std::pair<std::string, List<DAE::type_>>& binding);
DAE::var setVarDefaultInput(const DAE::var& v);
DAE::var setVarProtected(const DAE::var& v);
List<DAE::var> getInputVars(const List<DAE::var>& vars);
List<DAE::var> getOutputVars(const List<DAE::var>& vars);
List<DAE::var> getConnectorVars(const DAE::type_& ty);
std::pair<DAE::type_, bool> setIsFunctionPointer(const std::pair<DAE::type_, bool>& arg);
bool allowedInRecord(const DAE::type_& ty);
// Drops the components a record may not hold, with warning 549 for each.
List<DAE::var> filterRecordComponents(const List<DAE::var>& vars, const Absyn::info& info);
DAE::type_ setTypeSource(const DAE::type_& ty, const DAE::typeSource& src);
DAE::typeSource mkTypeSource(const std::optional<Absyn::path>& p);
std::optional<Absyn::path> getClassnameOpt(const DAE::type_& ty);
std::pair<DAE::type_, List<DAE::var>> stripTypeVars(const DAE::type_& ty);
std::optional<DAE::type_> setTypeVars(const DAE::type_& ty, const List<DAE::var>& vars);
std::string unparseTypeNoAttr(const DAE::type_& ty);
std::optional<DAE::type_> makeEnumerationType(const Absyn::path& classPath, const DAE::type_& ty);
List<DAE::var> makeEnumerationType1(const Absyn::path& path, const List<DAE::var>& vars, const List<std::string>& names,
                                    std::int64_t first);
std::int64_t optInteger(const std::optional<std::int64_t>& i);

// Predicates and boxing.
bool isArray(const DAE::type_& ty);
bool isTuple(const DAE::type_& ty);
bool isBoxedType(const DAE::type_& ty);
DAE::type_ boxIfUnboxedType(const DAE::type_& ty);
DAE::type_ unboxedType(const DAE::type_& ty);
DAE::type_ liftArray(const DAE::dimension& d, const DAE::type_& ty);
DAE::type_ liftArrayListDims(const DAE::dimensions& dims, const DAE::type_& ty);
DAE::exp liftExpType(const DAE::dimension& d, const DAE::exp& e);
std::optional<DAE::exp> makeDummyExpFromType(const DAE::type_& ty);
bool classTypeEqualIfRecord(const ClassInf::state& a, const ClassInf::state& b);
const DAE::type_& funcArgType(const DAE::funcArg& a);
std::optional<DAE::var> varlistLookup(const List<DAE::var>& vars, const std::string& name);
DAE::var setVarType(const DAE::var& v, const DAE::type_& ty);
DAE::funcArg setFuncArgType(const DAE::funcArg& a, const DAE::type_& ty);
DAE::type_ arrayElementType(const DAE::type_& ty);
bool isScalarInteger(const DAE::type_& ty);
bool isScalarReal(const DAE::type_& ty);
bool equivalentToReal(const DAE::type_& ty);
bool equivalentToInteger(const DAE::type_& ty);
bool isBooleanOrSubTypeBoolean(const DAE::type_& ty);
bool isZeroLengthArray(const DAE::type_& ty);
bool isZeroDim(const DAE::dimension& d);
std::int64_t numberOfDimensions(const DAE::type_& ty);
bool basicType(const DAE::type_& ty);
bool isScalarBoolean(const DAE::type_& ty);
bool isBoolean(const DAE::type_& ty);
bool isInteger(const DAE::type_& ty);
bool isReal(const DAE::type_& ty);
bool isScalarNumeric(const DAE::type_& ty);
bool isEnumeration(const DAE::type_& ty);
bool isString(const DAE::type_& ty);
bool isParameterOrConstant(DAE::const_ c);
bool equivalentToIntegerOrReal(const DAE::type_& ty);

// Subtyping: structural; with the flag set two records must also have equal
// class paths.
bool subtype(const DAE::type_& t1, const DAE::type_& t2);
bool subtype2(const DAE::type_& t1, const DAE::type_& t2, bool requireRecordNames);
bool subtypeTypelist(const List<DAE::type_>& a, const List<DAE::type_>& b, bool requireRecordNames);
bool subtypeVarlist(const List<DAE::var>& a, const List<DAE::var>& b);

// Type predicates.
bool isUnknownType(const DAE::type_& ty);
bool expTypeSimple(const DAE::type_& ty);
bool isSimpleType(const DAE::type_& ty);
bool expTypeComplex(const DAE::type_& ty);
bool isComplexType(const DAE::type_& ty);
bool extendsBasicType(const DAE::type_& ty);
bool isRecord(const DAE::type_& ty);
bool isRecordWithOnlyReals(const DAE::type_& ty);
bool isConnector(const DAE::type_& ty);
bool isExternalObject(const DAE::type_& ty);
bool externalObjectType(const DAE::type_& ty);
bool externalObjectConstructorType(const DAE::type_& ty);
bool discreteType(const DAE::type_& ty);
bool containReal(const DAE::type_& ty);
bool isEmptyArray(const DAE::type_& ty);
bool isArray1D(const DAE::type_& ty);
bool isArray2D(const DAE::type_& ty);
bool dimensionsKnown(const DAE::type_& ty);
bool isIntegerOrRealOrBooleanOrSubTypeOfEither(const DAE::type_& ty);
bool isValidFunctionVarType(const DAE::type_& ty);
bool isPropTuple(const DAE::properties& p);
bool isPropArray(const DAE::properties& p);
bool isPropTupleArray(const DAE::properties& p);
DAE::type_ expTypeElementType(const DAE::type_& ty);

// Attributes, variables and functions.
bool isInputAttr(const DAE::attributes& a);
bool isOutputAttr(const DAE::attributes& a);
bool isBidirAttr(const DAE::attributes& a);
bool isPublicAttr(const DAE::attributes& a);
bool isConstAttr(const DAE::attributes& a);
bool isInputVar(const DAE::var& v);
bool isOutputVar(const DAE::var& v);
bool isPublicVar(const DAE::var& v);
bool varIsVariable(const DAE::var& v);
bool isModifiableTypesVar(const DAE::var& v);
bool isValidFunctionVarState(const ClassInf::state& s);
bool isBuiltin(const DAE::functionBuiltin& b);

// Constness.
DAE::const_ constAnd(DAE::const_ a, DAE::const_ b);
DAE::const_ constOr(DAE::const_ a, DAE::const_ b);
bool constEqual(DAE::const_ a, DAE::const_ b);
bool constEqualOrHigher(DAE::const_ a, DAE::const_ b);
bool constIsConst(DAE::const_ c);
bool constIsVariable(DAE::const_ c);
bool isVar(DAE::const_ c);
bool isParameter(DAE::const_ c);
DAE::const_ variabilityToConst(Absyn::variability v);
DAE::const_ boolConstSize(bool b);
DAE::tupleConst constTupleAnd(const DAE::tupleConst& a, const DAE::tupleConst& b);
// These raise (a plain failure) on an empty tuple constness or an unknown part.
DAE::const_ tupleConstListToConst(const List<DAE::tupleConst>& l);
DAE::const_ propertiesListToConst2(const DAE::tupleConst& tc);
DAE::const_ propertiesListToConst(const List<DAE::properties>& props);
DAE::const_ propTupleAllConst(const DAE::tupleConst& tc);
DAE::const_ propTupleAnyConst(const DAE::tupleConst& tc);
std::optional<DAE::const_> propAllConst(const DAE::properties& p);
DAE::const_ propAnyConst(const DAE::properties& p);
std::optional<DAE::const_> getPropConst(const DAE::properties& p);

// Properties.
const DAE::type_& getPropType(const DAE::properties& p);
DAE::properties setPropType(const DAE::properties& p, const DAE::type_& ty);
std::optional<DAE::properties> propsAnd(const List<DAE::properties>& props);
std::optional<DAE::properties> propTupleFirstProp(const DAE::properties& p);
std::optional<List<DAE::properties>> propTuplePropList(const DAE::properties& p);
std::optional<List<DAE::properties>> propTuplePropList2(const List<DAE::type_>& tys,
                                                        const List<DAE::tupleConst>& consts);

// Texts.
std::string unparseConst(DAE::const_ c);
std::string printTupleConstStr(const DAE::tupleConst& tc);
std::string printPropStr(const DAE::properties& p);
std::string unparseEqMod(const DAE::eqMod& m);
std::string unparseOptionEqMod(const std::optional<DAE::eqMod>& m);
std::string printCodeTypeStr(DAE::codeType c);
std::pair<std::string, std::string> printConnectorTypeStr(const DAE::type_& ty);
// Raises 15104 (through dimensionSize) for an array of unknown size.
std::string getTypeName(const DAE::type_& ty);
std::optional<bool> getFixedVarAttribute(const DAE::type_& ty);
bool getFixedVarAttributeParameterOrConstant(const DAE::type_& ty);

// ---- type traversal --------------------------------------------------------------
// The visitor maps (type, accumulator) to (type, accumulator); nested types
// are rebuilt first, then the visitor sees the rebuilt type.
template <class A>
using typeVisitor = std::function<std::pair<DAE::type_, A>(const std::pair<DAE::type_, A>&)>;
std::pair<DAE::type_, std::int64_t> traverseType(const std::pair<DAE::type_, std::int64_t>& arg,
                                                 const typeVisitor<std::int64_t>& visitor);

// ---- type matching and conversion ------------------------------------------------
// e unchanged when the expected type is a subtype of its type, else the
// conversion case list; none when nothing converts.
std::optional<std::pair<DAE::exp, DAE::type_>> matchType(const DAE::exp& e, const DAE::type_& actual,
                                                         const DAE::type_& expected);
std::optional<std::pair<DAE::exp, DAE::type_>> typeConvert(const DAE::exp& e, const DAE::type_& actual,
                                                           const DAE::type_& expected);
std::optional<std::pair<List<DAE::exp>, List<DAE::type_>>> matchTypeTuple(const List<DAE::exp>& es,
                                                                          const List<DAE::type_>& actual,
                                                                          const List<DAE::type_>& expected);
// Error 63 and a failure when nothing converts.
std::pair<DAE::exp, DAE::type_> matchTypes2(const DAE::type_& expected, const DAE::exp& e, const DAE::type_& actual);
std::pair<List<DAE::exp>, List<DAE::type_>> matchTypes(const DAE::type_& expected, const List<DAE::exp>& es,
                                                       const List<DAE::type_>& actual);
DAE::type_ superType(const DAE::type_& t1, const DAE::type_& t2);
std::optional<std::pair<List<DAE::exp>, DAE::type_>> listMatchSuperType(const List<DAE::exp>& es,
                                                                        const List<DAE::type_>& tys);
std::optional<List<DAE::exp>> listMatchSuperType2(const List<DAE::exp>& es, const List<DAE::type_>& tys,
                                                  const DAE::type_& super);
std::optional<bool> typeConvertIntToEnumCheck(const DAE::exp& e, const DAE::type_& ty);
// Two trace lines on a failed match while the debug flag is set.
void printFailure(const Flags::debugFlag& flag, const std::string& function, const DAE::exp& e,
                  const DAE::type_& actual, const DAE::type_& expected);
std::optional<List<DAE::exp>> typeConvertArray(const List<DAE::exp>& es, const DAE::type_& t1, const DAE::type_& t2);
std::optional<List<List<DAE::exp>>> typeConvertMatrix(const List<List<DAE::exp>>& rows, const DAE::type_& t1,
                                                      const DAE::type_& t2);
std::optional<std::pair<List<DAE::exp>, List<DAE::type_>>> typeConvertList(const List<DAE::exp>& es,
                                                                           const List<DAE::type_>& ts1,
                                                                           const List<DAE::type_>& ts2);

// Matching with promotion and super types of arrays.
// Raises 15104 when the properties do not combine.
DAE::properties matchWithPromote(const DAE::properties& p1, const DAE::properties& p2, bool havereal);
std::optional<std::pair<DAE::exp, DAE::properties>> matchProp(const DAE::exp& e, const DAE::properties& actual,
                                                              const DAE::properties& expected);
std::optional<DAE::type_> scalarSuperType(const DAE::type_& t1, const DAE::type_& t2);
// Raises ErrorMessageInfo 193 (or 15029 after 247) without a common type.
DAE::type_ arraySuperType(const Absyn::info& info, const DAE::type_& t1, const DAE::type_& t2);
bool equivtypes(const DAE::type_& t1, const DAE::type_& t2);
bool equivtypesOrRecordSubtypeOf(const DAE::type_& t1, const DAE::type_& t2);
bool semiEquivTypes(const DAE::type_& t1, const DAE::type_& t2);
bool matchTypeTupleCall(const List<DAE::type_>& results, const List<DAE::type_>& targets);
// Message 245 when nothing converts.
std::optional<std::pair<DAE::exp, DAE::type_>> matchTypePolymorphicWithError(const DAE::exp& e,
                                                                             const DAE::type_& actual,
                                                                             const DAE::type_& expected,
                                                                             const Absyn::info& info);
// False (after message 247) when the two texts are equal.
bool typeErrorSanityCheck(const std::string& s1, const std::string& s2, const Absyn::info& info);
std::pair<DAE::type_, std::int64_t> replaceIntegerTypeWithReal(const std::pair<DAE::type_, std::int64_t>& arg);

// ---- function types, polymorphism, vectorisation ------------------------------------
DAE::funcArg makeFarg(const DAE::var& v);
List<DAE::funcArg> makeFargsList(const List<DAE::var>& vs);
List<DAE::type_> makeReturnTypeTuple(const List<DAE::var>& vs);
DAE::type_ makeReturnType(const List<DAE::var>& vs);
DAE::type_ makeFunctionType(const Absyn::path& path, const List<DAE::var>& vs, const DAE::functionAttributes& attrs);
DAE::callAttributes makeCallAttr(const DAE::type_& ty, const DAE::functionAttributes& attrs);
std::optional<List<DAE::funcArg>> getFuncArg(const DAE::type_& ty);
const std::string& funcArgName(const DAE::funcArg& a);
List<DAE::type_> resTypeToListTypes(const DAE::type_& ty);
bool isFunctionReferenceVar(const DAE::type_& ty);
bool integerOrReal(const DAE::type_& ty);
// The dummy expression and the boxed unknown type, once per element.
std::pair<List<DAE::exp>, List<DAE::type_>> makeDummyExpAndTypeLists(std::size_t n);
std::optional<DAE::type_> makeFunctionPolymorphicReferenceResType(const DAE::type_& ty);
std::optional<DAE::type_> makeFunctionPolymorphicReference(const DAE::type_& ty);
DAE::type_ fixPolymorphicRestype(const DAE::type_& ty);
List<DAE::var> boxVarLst(const List<DAE::var>& vs);
// (expression, type, dimensions vectorised over) of the first match of the
// expected type lifted by 0, 1, ... outer dimensions of the argument.
std::optional<std::tuple<DAE::exp, DAE::type_, DAE::dimensions>> vectorizableType(
    const DAE::exp& e, const DAE::type_& actual, const DAE::type_& expected, const std::optional<Absyn::path>& scope);
std::pair<DAE::type_, DAE::type_> ifExpMakeDimsUnknown(const DAE::type_& t1, const DAE::type_& t2);
std::pair<DAE::type_, std::int64_t> makeExpDimensionsUnknown(const std::pair<DAE::type_, std::int64_t>& arg);
DAE::type_ liftArrayListExp(const DAE::type_& ty, const List<DAE::exp>& es);
std::optional<DAE::dimensions> getRealOrIntegerDimensions(const DAE::type_& ty);
DAE::dimensions getDimensions(const DAE::type_& ty);
List<std::int64_t> getDimensionSizesZero(const DAE::type_& ty);
std::optional<DAE::dimensions> expTypeArrayDimensions(const DAE::type_& ty);
std::optional<std::pair<DAE::type_, DAE::dimension>> unliftArrayOrList(const DAE::type_& ty);

}  // namespace types

}  // namespace Expression
