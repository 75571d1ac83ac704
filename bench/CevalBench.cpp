// Cost of translation-time evaluation: reductions over many elements and long
// operator chains. Time must grow linearly with the element count.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "Front/Ceval.h"
#include "Front/DAE.h"

namespace {

DAE::type_ intT() { return DAE::T_INTEGER{}; }
DAE::exp ic(std::int64_t i) { return DAE::ICONST{i}; }
DAE::exp ref(const std::string& n) { return DAE::CREF{DAE::CREF_IDENT{n, intT(), {}}, intT()}; }

// sum(i * 2 for i in 1:n), folded with the reduction's fold expression.
DAE::exp sumReduction(std::int64_t n) {
  DAE::reductionInfo info;
  info.path = Absyn::IDENT{"sum"};
  info.exprType = intT();
  info.defaultValue = Values::value(Values::INTEGER{0});
  info.foldName = "$fold";
  info.resultName = "$res";
  info.foldExp = DAE::exp(DAE::BINARY{ref("$res"), DAE::ADD{intT()}, ref("$fold")});
  DAE::exp body = DAE::BINARY{ref("i"), DAE::MUL{intT()}, ic(2)};
  DAE::reductionIterator it{"i", DAE::RANGE{intT(), ic(1), std::nullopt, ic(n)}, std::nullopt, intT()};
  return DAE::REDUCTION{info, body, {it}};
}

// {i for i in 1:n}
DAE::exp arrayReduction(std::int64_t n) {
  DAE::reductionInfo info;
  info.path = Absyn::IDENT{"array"};
  info.exprType = intT();
  info.defaultValue = Values::value(Values::ARRAY{{}, {0}});
  DAE::reductionIterator it{"i", DAE::RANGE{intT(), ic(1), std::nullopt, ic(n)}, std::nullopt, intT()};
  return DAE::REDUCTION{info, ref("i"), {it}};
}

void run(benchmark::State& state, const DAE::exp& e) {
  FCore::cache cache = FCore::emptyCache();
  for (auto _ : state) {
    Ceval::OptResult r = Ceval::ceval(cache, FCore::empty(), e, false, nullptr, Absyn::NO_MSG{}, 0);
    if (!r) state.SkipWithError("no value");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SumReduction(benchmark::State& state) { run(state, sumReduction(state.range(0))); }
void BM_ArrayReduction(benchmark::State& state) { run(state, arrayReduction(state.range(0))); }

void BM_LeftNestedSum(benchmark::State& state) {
  DAE::exp e = ic(0);
  for (std::int64_t i = 0; i < state.range(0); ++i) e = DAE::BINARY{e, DAE::ADD{intT()}, ic(1)};
  run(state, e);
}

}  // namespace

BENCHMARK(BM_SumReduction)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayReduction)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeftNestedSum)->RangeMultiplier(10)->Range(100, 1'000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
