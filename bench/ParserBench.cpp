// Parsing a large generated Modelica package: bytes per second including the
// syntax tree, and the peak memory per megabyte of source; the same with the
// reparse pass (parse, print back as source, parse the printed source); the
// printer alone; the token supply alone. QOR_PARSER_BENCH_MB sets the size
// (12 MB by default). Measure in the Release build.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "Back/ErrorExt.h"
#include "Back/SettingsZo.h"
#include "Front/Dump.h"
#include "Parser/LexTokenVersions.h"
#include "Parser/ModelicaLexerStand.h"
#include "Parser/Parser.h"

namespace {

std::string model(int p, int m) {
  std::string s;
  const std::string name = std::string("M").append(std::to_string(m));
  s += "    model " + name + " \"generated model " + std::to_string(p) + "." + std::to_string(m) + "\"\n";
  s += "      import Modelica.Units.SI;\n";
  for (int k = 0; k < 20; ++k) {
    std::string n = std::to_string(k);
    s += "      parameter Real k" + n + " = " + n + ".5 \"gain " + n + "\" annotation(Evaluate = true);\n";
    s += "      Real x" + n + "[10](each start = 0, each fixed = true) \"state " + n + "\";\n";
  }
  s += "      Sub.Pin a, b;\n";
  s += "    equation\n";
  for (int k = 0; k < 20; ++k) {
    std::string n = std::to_string(k);
    s += "      der(x" + n + "[1]) = -k" + n + " * x" + n + "[1] + sin(time) * 2.0 - x" + n + "[2] / (1 + k" + n +
         "^2); // equation " + n + "\n";
    s += "      for i in 2:10 loop\n        der(x" + n + "[i]) = x" + n + "[i - 1] - x" + n + "[i];\n      end for;\n";
    s += "      if time > " + n + " then\n        k" + n + " * x" + n + "[10] = 0;\n      else\n        x" + n +
         "[10] = 1e-3;\n      end if;\n";
  }
  s += "      connect(a.p, b.n) annotation(Line(points = {{0, 0}, {10, 10}, {20, -5}}, color = {0, 0, 255}));\n";
  s += "    /* block comment\n       over two lines */\n";
  s += "    annotation(Icon(graphics = {Rectangle(extent = {{-100, -100}, {100, 100}}, fillColor = {255, 255, "
       "255})}), Documentation(info = \"<html>model " +
       name + "</html>\"));\n";
  s += "    end " + name + ";\n";
  return s;
}

std::string matrix(int p) {
  std::string s = "    constant Real table[200, 4] = [";
  for (int r = 0; r < 200; ++r) {
    if (r) s += ";\n      ";
    for (int c = 0; c < 4; ++c) {
      if (c) s += ", ";
      s += std::to_string(r * 4 + c + p) + ".25e-1";
    }
  }
  return s + "];\n";
}

// A package of nested packages, about `megabytes` large.
std::string generatedPackage(std::size_t megabytes) {
  std::string s = "within;\npackage Big \"generated\"\n";
  for (int p = 0; s.size() < megabytes * 1000000; ++p) {
    s += "  package Sub" + std::to_string(p) + "\n";
    s += "    connector Pin\n      Real v;\n      flow Real i;\n    end Pin;\n";
    for (int m = 0; m < 10; ++m) s += model(p, m);
    s += matrix(p);
    s += "  end Sub" + std::to_string(p) + ";\n";
  }
  s += "end Big;\n";
  return s;
}

const std::string& source() {
  static const std::string s =
      generatedPackage(std::getenv("QOR_PARSER_BENCH_MB") ? std::stoul(std::getenv("QOR_PARSER_BENCH_MB")) : 12);
  return s;
}

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Parses the package with the reparse pass off (parse only) or on (parse,
// print back as source, parse the printed source).
void parseLargePackage(benchmark::State& state, bool reparse) {
  const std::string& text = source();
  SettingsZo::setBoolValue("Reparse", reparse);
  long before = maxRssKb();
  for (auto _ : state) {
    auto p = Parser::parse_program({std::string("Big.mo"), text});
    if (!p) state.SkipWithError("the generated package does not parse");
    benchmark::DoNotOptimize(p);
    state.PauseTiming();  // freeing the tree is not part of parsing
    p.reset();
    state.ResumeTiming();
  }
  long after = maxRssKb();
  SettingsZo::setBoolValue("Reparse", false);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["source_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["peak_KB_per_MB"] = static_cast<double>(after - before) / (static_cast<double>(text.size()) / 1e6);
  if (ErrorExt::getNumMessages()) state.SkipWithError(ErrorExt::getMessagesStr().c_str());
}
void ParseLargePackage(benchmark::State& state) { parseLargePackage(state, false); }
BENCHMARK(ParseLargePackage)->Unit(benchmark::kMillisecond)->Iterations(3);
void ParseLargePackageReparse(benchmark::State& state) { parseLargePackage(state, true); }
BENCHMARK(ParseLargePackageReparse)->Unit(benchmark::kMillisecond)->Iterations(3);

// Printing the parsed package back as source (the middle of the reparse pass).
void UnparseLargePackage(benchmark::State& state) {
  auto p = Parser::parse_program({std::string("Big.mo"), source()});
  if (!p) {
    state.SkipWithError("the generated package does not parse");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string printed = Dump::unparseStr(*p);
    bytes = printed.size();
    benchmark::DoNotOptimize(printed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(UnparseLargePackage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The token supply alone: lexing, layout and end-stretching.
void SupplyTokens(benchmark::State& state) {
  const std::string& text = source();
  for (auto _ : state) {
    auto h =
        ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::string("Big.mo"), text}, ModelicaLexerStand::noEmit);
    std::size_t n = 0;
    while (std::get<0>(h->supplier()).kind != LexTokenBase::Kind::EOF_) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(SupplyTokens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
