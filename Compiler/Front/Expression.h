#pragma once
// Expression: builders, tests and small services over flat expressions.

#include <optional>
#include <utility>

#include "Back/Numeric.h"
#include "Front/DAE.h"

namespace Expression {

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

}  // namespace Expression
