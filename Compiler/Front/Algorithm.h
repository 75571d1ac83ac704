#pragma once
// Algorithm: typed statements of algorithm sections from elaborated
// expressions: the targets are checked, the values matched and converted.

#include <optional>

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
// Throws std::invalid_argument("the list are different") on a length mismatch.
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

}  // namespace Algorithm
