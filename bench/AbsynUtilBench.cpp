// Hot paths of the abstract-syntax utilities: the generic-tree round trip of a
// large class, the bidirectional traversal and the class walk of a program.
#include <benchmark/benchmark.h>

#include <string>

#include "Front/Absyn.h"
#include "Front/AbsynTraverse.h"
#include "Front/AbsynTree.h"
#include "Script/GlobalScriptTraverse.h"

namespace {

using namespace Absyn;

// A model with n equations x_i = x_{i-1} + 2 * y[i].
class_ bigModel(int n, const std::string& name = "M") {
  List<equationItem>::Builder eqs;
  for (int i = 1; i <= n; ++i) {
    exp rhs = BINARY{CREF{CREF_IDENT{"x" + std::to_string(i - 1), {}}}, operator_::ADD,
                     BINARY{INTEGER{2}, operator_::MUL, CREF{CREF_IDENT{"y", {SUBSCRIPT{INTEGER{i}}}}}}};
    eqs.push_back(
        EQUATIONITEM{EQ_EQUALS{CREF{CREF_IDENT{"x" + std::to_string(i), {}}}, rhs}, std::nullopt, dummyInfo()});
  }
  return class_{name,       false,     false,
                false,      R_MODEL{}, PARTS{{}, {EQUATIONS{eqs.finish(), dummyInfo()}}, std::nullopt, std::nullopt},
                dummyInfo()};
}

void TreeRoundTrip(benchmark::State& state) {
  class_ c = bigModel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    class_ back = AbsynTree::class__of_tree(AbsynTree::class__to_tree(c));
    benchmark::DoNotOptimize(back);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TreeRoundTrip)->Arg(10000);

void TraverseEquations(benchmark::State& state) {
  List<classPart> parts = bigModel(static_cast<int>(state.range(0))).body.as<PARTS>().classParts;
  auto count = [](const exp& e, std::int64_t n) { return std::pair<exp, std::int64_t>(e, n + 1); };
  for (auto _ : state) {
    auto r = AbsynTraverse::traverseClassPartBidir(parts.head(), count, AbsynTraverse::dummyTraverseExp<std::int64_t>,
                                                   std::int64_t{0});
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TraverseEquations)->Arg(10000);

void WalkClasses(benchmark::State& state) {
  List<class_>::Builder b;
  for (int i = 0; i < state.range(0); ++i) b.push_back(bigModel(1, "C" + std::to_string(i)));
  program p{b.finish(), TOP{}, 0.0};
  using Triple = std::tuple<class_, std::optional<path>, int>;
  auto keep = [](const Triple& t) -> std::optional<Triple> {
    return Triple{std::get<0>(t), std::get<1>(t), std::get<2>(t) + 1};
  };
  for (auto _ : state) {
    auto r = GlobalScriptTraverse::traverseClasses(p, std::nullopt, keep, 0, true);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WalkClasses)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
