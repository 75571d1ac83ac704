#pragma once
// The binding through which the kernel's SAT module hands a formula to the
// CaDiCaL solver.

#include <cstdint>
#include <string>

#include "Util/List.h"
#include "Util/Union.h"

// SAT problems in conjunctive normal form: variables 1..n, a literal v means
// variable v is true, -v that it is false.
namespace SatResultDetail {
struct Unsatisfiable;
struct Unknown;
struct Satisfiable;
}  // namespace SatResultDetail
struct SatResult
    : Union<SatResult, SatResultDetail::Unsatisfiable, SatResultDetail::Unknown, SatResultDetail::Satisfiable> {
  using Union::Union;
};
namespace SatResultDetail {
struct Unsatisfiable {
  QOR_FIELDS(Unsatisfiable)
};
struct Unknown {
  std::string reason;
  QOR_FIELDS(Unknown, reason)
};
struct Satisfiable {
  // Element i-1 is the value of variable i. A list rather than an array:
  // Array<bool> would sit on std::vector<bool>, whose elements are proxies.
  List<bool> model;
  QOR_FIELDS(Satisfiable, model)
};
}  // namespace SatResultDetail

SatResult CaDiCaL_solve(int n, const List<List<int64_t>>& clauses);

namespace CaDiCaL {
class Solver;
}
// The clause-adding steps on a given solver: one clause (its literals, then
// 0), or every clause of a list.
void CaDiCaL_addClause(CaDiCaL::Solver& solver, const List<int64_t>& clause);
void CaDiCaL_addClauses(CaDiCaL::Solver& solver, const List<List<int64_t>>& clauses);
