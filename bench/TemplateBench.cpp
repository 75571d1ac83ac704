// Text templates: building and rendering a large indented list, and the
// string hash used by the kernel's typed hash tables.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Template/Tpl.h"
#include "Util/OBuiltin.h"

namespace {

Tpl::text writeItem(const std::string& s, const Tpl::text& t) { return Tpl::writeStr(s, t); }

void BM_TplRenderList(benchmark::State& state) {
  std::vector<std::string> items;
  for (int64_t i = 0; i < state.range(0); ++i) items.push_back("item" + std::to_string(i));
  List<std::string> list = List<std::string>::fromVector(items);
  const Tpl::iterOptions options{0, Tpl::token(Tpl::STRING{", "}), 0, 0, Tpl::NEW_LINE{}, 80, Tpl::NEW_LINE{}};
  for (auto _ : state) {
    Tpl::text t = Tpl::pushBlock(Tpl::INDENT{2}, Tpl::writeStr("model M\n", Tpl::emptyText));
    t = Tpl::iter(options, writeItem, list, t);
    t = Tpl::popBlock(t);
    std::string s = Tpl::textString(t);
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TplRenderList)->Arg(1000)->Arg(100000);

void BM_StringHash(benchmark::State& state) {
  std::string key = "Modelica.Electrical.Analog.Basic.Resistor.R";
  for (auto _ : state) benchmark::DoNotOptimize(OBuiltin::stringHashDjb2Mod(key, 257));
}
BENCHMARK(BM_StringHash);

}  // namespace

BENCHMARK_MAIN();
