#pragma once
// ExpressionCompare: when two flat expressions, component references,
// subscripts or operators are the same, and hashes over the same values.
//
// The equality ignores the types that expressions, references and operators
// carry and the attributes of calls; an Integer and a Real literal of the same
// value are equal, and so are a literal and the negation of its opposite. The
// hashes agree with the equality: equal values always hash alike (literals
// hash by their numeric value, a negated literal as the negative literal, and
// no field that the equality ignores enters a hash).

#include <cstdint>
#include <functional>

#include "Front/DAE.h"

namespace ExpressionCompare {

bool operatorEqual(const DAE::operator_& a, const DAE::operator_& b);
bool crefEqual(const DAE::componentRef& a, const DAE::componentRef& b);
// Throws InvalidArgument "exp_equal: CODE" when the first argument is a CODE
// and the second neither the same node nor an Integer, Real or String literal.
bool expEqual(const DAE::exp& a, const DAE::exp& b);
bool subscriptEqual(const DAE::subscript& a, const DAE::subscript& b);
bool crefEqualWithoutSubs(const DAE::componentRef& a, const DAE::componentRef& b);
bool crefEqualWithoutSubs2(const DAE::componentRef& a, const DAE::componentRef& b);

// The mixer (OBuiltin::simpleMixHash): accumulated hash on the left.
std::int64_t mix(std::int64_t h, std::int64_t v);

// Bounded hashes of plain values, in [0, 2^30).
std::int64_t genericHashInt(std::int64_t v);
std::int64_t genericHashReal(double r);
std::int64_t genericHashString(const std::string& s);

template <class T, class F>
std::int64_t hashList(F&& f, const List<T>& l) {
  std::int64_t acc = 0;
  for (const T& x : l) acc = mix(acc, f(x));
  return acc;
}
std::int64_t hashOp(const DAE::operator_& op);
std::int64_t hashReductionInfo(const DAE::reductionInfo& info);
std::int64_t hashReductionIter(const DAE::reductionIterator& it);
std::int64_t hashSubscript(const DAE::subscript& s);
std::int64_t hashSubscripts(const DAE::subscripts& subs);
std::int64_t hashComponentRef(const DAE::componentRef& cr);
std::int64_t hashExp(const DAE::exp& e);
// The hash's low 30 bits modulo n, in [0, |n|); n = 0 throws DivisionByZero.
std::int64_t hashComponentRefMod(const DAE::componentRef& cr, std::int64_t n);
std::int64_t hashExpMod(const DAE::exp& e, std::int64_t n);

}  // namespace ExpressionCompare
