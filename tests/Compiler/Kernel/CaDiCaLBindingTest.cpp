#include "Kernel/CaDiCaLBinding.h"

#include <gtest/gtest.h>

#include <vector>

#include "Util/Failure.h"

namespace {
std::vector<bool> modelOf(const SatResult& r) {
  std::vector<bool> out;
  for (bool b : r.as<SatResultDetail::Satisfiable>().model) out.push_back(b);
  return out;
}
}  // namespace

TEST(CaDiCaL, SolvesSatisfiableAndUnsatisfiableFormulas) {
  SatResult r = CaDiCaL_solve(3, {{1, 2}, {-1}, {-2, 3}});
  ASSERT_TRUE(r.is<SatResultDetail::Satisfiable>());
  EXPECT_EQ(modelOf(r), (std::vector<bool>{false, true, true}));

  EXPECT_TRUE(CaDiCaL_solve(2, {{1}, {-1}}).is<SatResultDetail::Unsatisfiable>());
  EXPECT_TRUE(CaDiCaL_solve(2, {{1, 2}, {}}).is<SatResultDetail::Unsatisfiable>());  // the empty clause

  EXPECT_THROW(CaDiCaL_solve(2, {{1, 3}}), InvalidArgument);
  EXPECT_THROW(CaDiCaL_solve(2, {{0}}), InvalidArgument);

  SatResult none = CaDiCaL_solve(0, {});
  ASSERT_TRUE(none.is<SatResultDetail::Satisfiable>());
  EXPECT_TRUE(modelOf(none).empty());
}
