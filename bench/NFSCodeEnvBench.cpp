// The dependency pass over a generated library in the style of component
// libraries (unit types, connectors, partial bases extended with modifiers,
// replaceable components redeclared, imports, constants): building the
// environment, qualifying it, marking what one model needs and pruning the
// program to it. Arguments: the number of packages; the time per package
// should not grow with the size.

#include <benchmark/benchmark.h>

#include <string>

#include "Back/ErrorExt.h"
#include "Front/AbsynUtil.h"
#include "Front/NFSCodeFlatten.h"
#include "Front/NFSCodeLookup.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"

namespace {

std::string package(int p) {
  std::string n = "Pkg" + std::to_string(p);
  std::string s = "package " + n + "\n";
  s += "  import SI = Units;\n";
  s += "  constant Real gain = " + std::to_string(p) + ";\n";
  s += "  connector Pin SI.Voltage v; flow SI.Current i; end Pin;\n";
  s += "  partial model TwoPin Pin p; Pin n; SI.Voltage v; equation v = p.v - n.v; end TwoPin;\n";
  for (int m = 0; m < 20; ++m) {
    std::string c = "R" + std::to_string(m);
    s += "  model " + c + " extends TwoPin(v(start = 0)); parameter SI.Resistance r = gain * " + std::to_string(m) +
         "; replaceable model Law = Linear; Law law; equation v = r * p.i; end " + c + ";\n";
  }
  s += "  model Linear Real k = 1; end Linear;\n";
  s += "  model Quadratic Real k = 2; end Quadratic;\n";
  s += "  model Circuit R0 a(redeclare model Law = Quadratic); R1 b[3]; equation connect(a.n, b[1].p); end Circuit;\n";
  return s + "end " + n + ";\n";
}

SCode::program library(int packages) {
  std::string text =
      "package Units type Voltage = Real(unit = \"V\"); type Current = Real(unit = \"A\"); type "
      "Resistance = Real(unit = \"Ohm\"); end Units;\n";
  for (int p = 0; p < packages; ++p) text += package(p);
  std::optional<Absyn::program> ast = Parser::parsestring(text);
  if (!ast) std::abort();
  return SCodeUtil::translateAbsyn2SCode(*ast);
}

void BM_PruneToOneModel(benchmark::State& state) {
  SCode::program prog = library(static_cast<int>(state.range(0)));
  Absyn::path cls = AbsynUtil::buildPathFromString("Pkg0.Circuit");
  for (auto _ : state) {
    auto r = NFSCodeFlatten::flattenClassInProgram(cls, prog);
    if (!r) state.SkipWithError("the pass failed");
    benchmark::DoNotOptimize(r);
  }
  ErrorExt::clearMessages();
  state.counters["packages"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PruneToOneModel)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WholeProgram(benchmark::State& state) {
  SCode::program prog = library(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto r = NFSCodeFlatten::flattenCompleteProgram(prog);
    benchmark::DoNotOptimize(r);
  }
  ErrorExt::clearMessages();
}
BENCHMARK(BM_WholeProgram)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The initial environment every run starts from: placeholders and the
// built-in declarations.
void BM_InitialEnv(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(NFSCodeEnv::buildInitialEnv());
}
BENCHMARK(BM_InitialEnv)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
