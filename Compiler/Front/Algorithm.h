#pragma once
// Algorithm: typed statements of algorithm sections from elaborated
// expressions: the targets are checked, the values matched and converted.

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "Front/DAE.h"

namespace Algorithm {

// Fails (messages 7, 8, 243, 9) when the target may not be assigned or the
// types do not match; a wildcard target gives a call statement.
DAE::statement makeAssignment(const DAE::exp& lhs, const DAE::properties& lprop, const DAE::exp& rhs,
                              const DAE::properties& rprop, const DAE::attributes& attr, SCode::initial initial,
                              const DAE::elementSource& source);
DAE::statement makeAssignment2(const DAE::exp& lhs, const DAE::properties& lprop, const DAE::exp& rhs,
                               const DAE::properties& rprop, const DAE::elementSource& source);
[[noreturn]] void raiseTypeMissmatchError(const DAE::exp& lhs, const DAE::properties& lprop, const DAE::exp& rhs,
                                          const DAE::properties& rprop, const DAE::elementSource& source);
// Fails with message 558 when the lists do not pair up.
List<DAE::statement> makeAssignmentsList(const List<DAE::exp>& lhs, const List<DAE::properties>& lprops,
                                         const List<DAE::exp>& rhs, const List<DAE::properties>& rprops,
                                         const DAE::attributes& attr, SCode::initial initial,
                                         const DAE::elementSource& source);
// The length mismatch of makeAssignmentsListWork ("the list are different").
struct ListLengthMismatch : std::invalid_argument {
  ListLengthMismatch() : std::invalid_argument("the list are different") {}
};
// Throws ListLengthMismatch when the lists do not pair up.
List<DAE::statement> makeAssignmentsListWork(const List<DAE::exp>& lhs, const List<DAE::properties>& lprops,
                                             const List<DAE::exp>& rhs, const List<DAE::properties>& rprops,
                                             const DAE::attributes& attr, SCode::initial initial,
                                             const DAE::elementSource& source);
// Absent after a queued message (6 or 7); fails with 15104 on what cannot be assigned.
std::optional<DAE::statement> makeTupleAssignment(const List<DAE::exp>& lhs, const List<DAE::properties>& lprops,
                                                  const DAE::exp& rhs, const DAE::properties& rprop,
                                                  SCode::initial initial, const DAE::elementSource& source);
DAE::statement makeTupleAssignmentNoTypeCheck(const DAE::type_& ty, const List<DAE::exp>& lhs, const DAE::exp& rhs,
                                              const DAE::elementSource& source);
// Queues message 63 and fails when the arguments do not fit.
List<DAE::statement> makeReinit(const DAE::exp& var, const DAE::exp& val, const DAE::properties& varProp,
                                const DAE::properties& valProp, const DAE::elementSource& source);
DAE::type_ getPropExpType(const DAE::properties& p);

// ---- control and check statements ---------------------------------------------
// A branch of an elseif list: condition, its properties, statements.
using elseIfBranch = std::tuple<DAE::exp, DAE::properties, List<DAE::statement>>;

// Branches under a literal condition are folded away. Absent after message 10.
std::optional<List<DAE::statement>> makeIf(const DAE::exp& cond, const DAE::properties& prop,
                                           const List<DAE::statement>& thenStmts, const List<elseIfBranch>& branches,
                                           const List<DAE::statement>& elseStmts, const DAE::elementSource& source);
std::optional<DAE::else_> makeElse(const List<elseIfBranch>& branches, const List<DAE::statement>& elseStmts,
                                   const DAE::elementSource& source);
// Absent after message 11 when the range is no array.
std::optional<DAE::statement> makeFor(const std::string& iter, const DAE::exp& range, const DAE::properties& prop,
                                      const List<DAE::statement>& body, const DAE::elementSource& source);
// Absent after message 13 when the condition is not exactly Boolean.
std::optional<DAE::statement> makeWhile(const DAE::exp& cond, const DAE::properties& prop,
                                        const List<DAE::statement>& body, const DAE::elementSource& source);
// Absent after message 12 or 15186; fails (15104) when the elsewhen part is
// no when statement.
std::optional<DAE::statement> makeWhenA(const DAE::exp& cond, const DAE::properties& prop,
                                        const List<DAE::statement>& body, const std::optional<DAE::statement>& elseWhen,
                                        const DAE::elementSource& source);
// An assertion that always holds gives no statement; wrong types fail with
// 245; a tuple-valued part is reported (245) and gives no statement.
std::optional<List<DAE::statement>> makeAssert(const DAE::exp& cond, const DAE::exp& msg, const DAE::exp& level,
                                               const DAE::properties& condProp, const DAE::properties& msgProp,
                                               const DAE::properties& levelProp, const DAE::elementSource& source);
bool makeAssert2(const DAE::type_& ty);
// Fails for a message that is no String.
DAE::statement makeTerminate(const DAE::exp& msg, const DAE::properties& prop, const DAE::elementSource& source);

}  // namespace Algorithm
