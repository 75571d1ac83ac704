#pragma once
// ExpressionSimplify: the local stage of the expression simplifier. One step
// (simplifyWork) rewrites a single node whose children are already simplified;
// simplify1 maps the step bottom-up over a tree and repeats until a pass
// returns the very node it was given. Every rule returns its input node
// itself when it changes nothing, so a pass over an unchanged tree rebuilds
// nothing and the fixpoint test is one pointer comparison.

#include <cstdint>
#include <optional>
#include <utility>

#include "Front/DAE.h"

namespace Expression {
namespace expressionSimplify {

enum class simplifyMode { SIMPLIFY_FULL, SIMPLIFY_LOCAL };

// The expression rewritten to its fixpoint and whether any pass changed it.
// At most 101 passes run; the last one queues warning 209.
std::pair<DAE::exp, bool> simplify1(const DAE::exp& e);
std::pair<bool, DAE::exp> simplify1FixP(int budget, bool changed, const DAE::exp& e);

// The driver: the local stage, and whether the result differs from e.
std::pair<DAE::exp, bool> simplifyWithOptions(simplifyMode mode, const DAE::exp& e);
std::pair<DAE::exp, bool> condsimplify(bool cond, const DAE::exp& e);
// The reversed accumulator followed by every expression simplified by simplify1.
List<DAE::exp> simplifyList(const List<DAE::exp>& es, const List<DAE::exp>& acc = {});

// One step on one node.
DAE::exp simplifyWork(const DAE::exp& e);
DAE::exp simplifyIfExp(const DAE::exp& e, const DAE::exp& cond, const DAE::exp& tb, const DAE::exp& fb);
DAE::exp simplifyUnary(const DAE::exp& node, const DAE::operator_& op, const DAE::exp& e);
DAE::exp simplifyBinary(const DAE::exp& e, const DAE::operator_& op, const DAE::exp& l, const DAE::exp& r);
// Sums, products and quotients rewritten with the operands in their order,
// then swapped; none when neither order gives a result.
std::optional<DAE::exp> simplifyBinaryCommutative(const DAE::operator_& op, const DAE::exp& l, const DAE::exp& r);
// The ordered binary rule list; none when no rule applies.
std::optional<DAE::exp> simplifyBinary2(const DAE::operator_& op, const DAE::exp& l, const DAE::exp& r, bool cl,
                                        bool cr);
// A call of a built-in function with literal arguments folded; the node itself otherwise.
DAE::exp simplifyCall(const DAE::exp& e);

// size(a, i) of a known dimension; a tuple element; box(unbox(x)) and
// unbox(box(x)). The node itself otherwise.
DAE::exp simplifySize(const DAE::exp& e, const DAE::exp& a, const std::optional<DAE::exp>& dim);
DAE::exp simplifyTSub(const DAE::exp& e);
DAE::exp simplifyUnbox(const DAE::exp& e);

// ---- casts and noEvent ----
// A cast performed on a literal, pushed into its operand, or dropped when
// it keeps the element type; the node itself otherwise.
DAE::exp simplifyCast(const DAE::exp& e, const DAE::exp& x, const DAE::type_& ty);
// x with noEvent moved onto its relations and event-triggering calls.
DAE::exp simplifyNoEvent(const DAE::exp& x);
DAE::exp addNoEventToRelations(const DAE::exp& e);

// ---- relations and Boolean logic ----
// A relation decided when both operands are constant values, a sign proves
// a >= b, or both are the same reference; the node itself otherwise.
DAE::exp simplifyRelation(const DAE::exp& e, const DAE::operator_& op, const DAE::exp& e1, const DAE::exp& e2);
std::optional<bool> simplifyRelationConst(const DAE::operator_& op, const DAE::exp& e1, const DAE::exp& e2);
DAE::exp simplifyLBinary(const DAE::exp& e, const DAE::operator_& op, const DAE::exp& e1, const DAE::exp& e2);

// Three-valued logic: not, and, or, and relations of three-valued values.
std::optional<DAE::exp> simplifyTNot(const DAE::exp& x);
DAE::exp simplifyTAnd(const DAE::exp& e, const DAE::exp& e1, const DAE::exp& e2);
DAE::exp simplifyTOr(const DAE::exp& e, const DAE::exp& e1, const DAE::exp& e2);
DAE::exp simplifyTRelation(const DAE::exp& e, DAE::ternary_relation op, const DAE::exp& e1, const DAE::exp& e2);

// ---- subscripts moved inwards; none when a subscript cannot be moved ----
std::optional<DAE::exp> simplifyAsubExp(const DAE::exp& e, const List<DAE::exp>& subs);
std::optional<DAE::exp> simplifyAsubExpFold(const List<DAE::exp>& subs, const DAE::exp& e);
// e[{1,2},{3,4}] written out as {e[1,3], e[2,3], e[1,4], e[2,4]}.
std::optional<DAE::exp> simplifyAsubSlicing(const DAE::exp& e, const List<DAE::exp>& subs);
std::optional<DAE::exp> simplifyAsub(const DAE::exp& e, const DAE::exp& sub);
// Element i (the value of sub) of a literal, a constant range, a reference
// or an if-expression; an index outside the values gives none.
std::optional<DAE::exp> simplifyAsub0(const DAE::exp& e, std::int64_t i, const DAE::exp& sub);
// None for a wildcard or an iterator reference.
std::optional<DAE::componentRef> simplifyAsubCref(const DAE::componentRef& cr, const DAE::exp& sub);
std::optional<DAE::exp> simplifyAsubArrayReduction(const DAE::reductionIterator& it, const DAE::exp& sub,
                                                   const DAE::exp& body);
std::optional<DAE::exp> simplifyAsubArrayReductionFold(const DAE::reductionIterators& its, const DAE::exp& sub,
                                                       const DAE::exp& body);
DAE::componentRef unliftArrayTypesOnSubsequentCrefs(const DAE::componentRef& cr);

}  // namespace expressionSimplify

// True when e >= 0 (or e <= 0) holds for all values of its variables; false when not proved.
bool isPositiveOrZero(const DAE::exp& e);
bool isNegativeOrZero(const DAE::exp& e);

// smooth(p1, x1) op smooth(p2, x2) as smooth(p1, x1 op x2) when the orders agree.
std::optional<DAE::exp> trySimplifyBinarySmooth(const DAE::operator_& op, std::int64_t p1, std::int64_t p2,
                                                const Absyn::path& path, const DAE::exp& x1, const DAE::exp& x2,
                                                const DAE::callAttributes& attr);
// other op (if cond then tb else fb), or the mirror when ifOnLeft, distributed
// over the branches when the binary step simplifies a non-zero branch.
std::optional<DAE::exp> trySimplifyBinaryIfExp(bool ifOnLeft, const DAE::operator_& op, const DAE::exp& other,
                                               const DAE::exp& cond, const DAE::exp& tb, const DAE::exp& fb);

// e with every occurrence of target replaced (not inside the replacement),
// simplified when anything was replaced; e itself otherwise.
DAE::exp replaceExp(const DAE::exp& target, const DAE::exp& replacement, const DAE::exp& e);
// e > 0 for all values of its variables.
bool expIsPositive(const DAE::exp& e);

// simplifyWithOptions(SIMPLIFY_FULL, e) without the flag.
DAE::exp simplify(const DAE::exp& e);

}  // namespace Expression
