// Cost of the kernel's value core: lists and union-type trees.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "Util/Derived.h"
#include "Util/LargeStack.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace {

struct LEAF;
struct NODE;
struct Tree : Union<Tree, LEAF, NODE> {
  using Union::Union;
};
struct LEAF {
  std::int64_t value;
  QOR_FIELDS(LEAF, value)
};
struct NODE {
  Tree left;
  Tree right;
  QOR_FIELDS(NODE, left, right)
};

bool qorEqual(const Tree& a, const Tree& b) { return Derived::equalDefault(a, b); }
int qorCompare(const Tree& a, const Tree& b) { return Derived::compareDefault(a, b); }

Tree build(std::int64_t lo, std::int64_t n) {
  if (n == 1) return LEAF{lo};
  std::int64_t half = n / 2;
  return NODE{build(lo, half), build(lo + half, n - half)};
}

void BM_ListConsIterateDestroy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    List<std::int64_t> l;
    for (int i = 0; i < n; ++i) l = cons<std::int64_t>(i, std::move(l));
    std::int64_t sum = 0;
    for (std::int64_t x : l) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListConsIterateDestroy)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void BM_TreeBuildCompare(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    LargeStack::run([&] {
      Tree a = build(0, n / 2), b = build(0, n / 2);  // two trees of n/2 leaves: ~n nodes each
      benchmark::DoNotOptimize(Derived::equal(a, b));
      benchmark::DoNotOptimize(Derived::compare(a, b));
    });
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TreeBuildCompare)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeepChainBuildCompare(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    LargeStack::run([&] {
      Tree a = LEAF{0}, b = LEAF{0};
      for (std::int64_t i = 0; i < n; ++i) {
        a = NODE{a, LEAF{i}};
        b = NODE{b, LEAF{i}};
      }
      benchmark::DoNotOptimize(Derived::equal(a, b));
    });
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DeepChainBuildCompare)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parser's pattern: a tree is built on the large-stack worker and freed by
// the caller, so its memory crosses threads on every round.
void BM_TreeBuiltOnWorkerFreedByCaller(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    Tree t;
    LargeStack::run([&] { t = build(0, n / 2); });
    t = LEAF{0};
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TreeBuiltOnWorkerFreedByCaller)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
