// Printing a flat model as flat Modelica text: one component with n variables
// (with attributes) and n equations over array elements, plus a function.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Front/DAEDump.h"

namespace {

DAE::type_ realT() { return DAE::T_REAL{}; }

DAE::callAttributes attrs() {
  DAE::callAttributes a;
  a.ty = realT();
  return a;
}

DAE::componentRef xref(const std::string& name, std::int64_t i) {
  return DAE::CREF_IDENT{name, realT(), {DAE::INDEX{DAE::ICONST{i}}}};
}

DAE::exp sinOf(const DAE::exp& x) {
  DAE::CALL c;
  c.path = Absyn::IDENT{"sin"};
  c.expLst = List<DAE::exp>{x};
  c.attr = attrs();
  return c;
}

DAE::dAElist flatModel(int n) {
  std::vector<DAE::element> els;
  els.reserve(2 * n);
  for (int i = 1; i <= n; ++i) {
    DAE::variable v;
    v.componentRef = xref("x", i);
    v.ty = realT();
    v.direction = DAE::NEITHER{};
    DAE::variableAttributes a;
    a.start = DAE::RCONST{0.5 * i};
    a.fixed = DAE::BCONST{true};
    v.variableAttributesOption = a;
    els.push_back(DAE::VAR{v});
  }
  for (int i = 1; i <= n; ++i) {
    DAE::exp x = DAE::CREF{xref("x", i), realT()};
    DAE::exp rhs =
        DAE::BINARY{DAE::BINARY{DAE::RCONST{2.0}, DAE::MUL{realT()}, DAE::CREF{xref("x", i % n + 1), realT()}},
                    DAE::ADD{realT()}, sinOf(DAE::CREF{xref("x", (i + 7) % n + 1), realT()})};
    els.push_back(DAE::EQUATION{x, rhs, DAE::emptyElementSource()});
  }
  return DAE::dAElist{{DAE::COMP{"M", List<DAE::element>::fromVector(els), DAE::emptyElementSource(), std::nullopt}}};
}

void BM_DumpFlatModel(benchmark::State& state) {
  DAE::dAElist dae = flatModel(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string s = DAEDump::dumpDAEStr(dae, {});
    bytes = s.size();
    benchmark::DoNotOptimize(s);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpFlatModel)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PrintExpStr(benchmark::State& state) {
  DAE::exp e = DAE::CREF{xref("x", 0), realT()};
  for (int i = 1; i < 50; ++i) e = DAE::BINARY{e, DAE::ADD{realT()}, DAE::CREF{xref("x", i), realT()}};
  for (auto _ : state) benchmark::DoNotOptimize(DAEDump::printExpStr(e));
}
BENCHMARK(BM_PrintExpStr);

}  // namespace

BENCHMARK_MAIN();
