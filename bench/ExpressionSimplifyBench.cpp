// Cost of the simplifier's local stage on large flat-model expressions: a
// left-nested sum whose terms fold, and a negated matrix literal.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Front/DAE.h"
#include "Front/ExpressionSimplify.h"
#include "Util/LargeStack.h"

namespace {

DAE::exp realRef(const std::string& name) {
  DAE::type_ t = DAE::T_REAL{};
  return DAE::CREF{DAE::CREF_IDENT{name, t, {}}, t};
}

// x1 * (1 + 1) + x2 * (2 + 1) + ...: every term has a constant that folds,
// and the outer sums stay.
DAE::exp sumOfTerms(std::int64_t n) {
  DAE::type_ t = DAE::T_REAL{}, it = DAE::T_INTEGER{};
  DAE::exp sum = DAE::RCONST{0.5};
  for (std::int64_t i = 1; i <= n; ++i) {
    DAE::exp k = DAE::BINARY{DAE::ICONST{i}, DAE::ADD{it}, DAE::ICONST{1}};
    DAE::exp term = DAE::BINARY{realRef("x" + std::to_string(i)), DAE::MUL{t}, k};
    sum = DAE::BINARY{sum, DAE::ADD{t}, term};
  }
  return sum;
}

// -.[a_ij * (2 + 3)] for an n x n matrix literal.
DAE::exp negatedMatrix(std::int64_t n) {
  DAE::type_ t = DAE::T_REAL{}, it = DAE::T_INTEGER{};
  DAE::type_ mt = DAE::T_ARRAY{DAE::T_ARRAY{t, DAE::DIM_INTEGER{n}, {}}, DAE::DIM_INTEGER{n}, {}};
  std::vector<List<DAE::exp>> rows;
  for (std::int64_t i = 0; i < n; ++i) {
    std::vector<DAE::exp> row;
    for (std::int64_t j = 0; j < n; ++j)
      row.push_back(DAE::BINARY{realRef("a_" + std::to_string(i) + "_" + std::to_string(j)), DAE::MUL{t},
                                DAE::BINARY{DAE::ICONST{2}, DAE::ADD{it}, DAE::ICONST{3}}});
    rows.push_back(List<DAE::exp>::fromVector(std::move(row)));
  }
  DAE::exp m = DAE::MATRIX{mt, n, List<List<DAE::exp>>::fromVector(std::move(rows))};
  return DAE::UNARY{DAE::UMINUS_ARR{mt}, m};
}

void BM_SimplifySum(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  DAE::exp e = sumOfTerms(n);
  for (auto _ : state) {
    LargeStack::run([&] {
      auto r = Expression::expressionSimplify::simplify1(e);
      benchmark::DoNotOptimize(r);
    });
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SimplifySum)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

void BM_SimplifyMatrix(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  DAE::exp e = negatedMatrix(n);
  for (auto _ : state) {
    auto r = Expression::expressionSimplify::simplify1(e);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_SimplifyMatrix)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
