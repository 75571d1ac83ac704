#include "Kernel/CaDiCaLBinding.h"

#include <cadical.hpp>

#include "Util/Failure.h"

void CaDiCaL_addClause(CaDiCaL::Solver& solver, const List<int64_t>& clause) {
  for (int64_t lit : clause) solver.add(static_cast<int>(lit));
  solver.add(0);
}
void CaDiCaL_addClauses(CaDiCaL::Solver& solver, const List<List<int64_t>>& clauses) {
  for (const List<int64_t>& c : clauses) CaDiCaL_addClause(solver, c);
}

SatResult CaDiCaL_solve(int n, const List<List<int64_t>>& clauses) {
  // The solver stops the process on a literal it cannot take: check first.
  for (const List<int64_t>& clause : clauses)
    for (int64_t lit : clause)
      if (lit == 0 || lit > n || lit < -int64_t(n))
        throw InvalidArgument("CaDiCaL_solve: literal " + std::to_string(lit) + " outside the variables 1.." +
                              std::to_string(n));
  CaDiCaL::Solver solver;
  if (n > 0) solver.reserve(n);
  CaDiCaL_addClauses(solver, clauses);
  switch (solver.solve()) {
    case 10: {
      List<bool>::Builder model;
      for (int i = 1; i <= n; ++i) {
        int v = solver.val(i);
        if (v == 0) fail("CaDiCaL returned invalid value of assignment.");
        model.push_back(v > 0);
      }
      return SatResultDetail::Satisfiable{model.finish()};
    }
    case 20: return SatResultDetail::Unsatisfiable{};
    default: return SatResultDetail::Unknown{"Unknown reason."};
  }
}
