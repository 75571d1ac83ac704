// Parsing a large generated Modelica package: bytes per second including the
// syntax tree, and the peak memory per megabyte of source.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "Back/ErrorExt.h"
#include "Parser/LexTokenVersions.h"
#include "Parser/ModelicaLexerStand.h"
#include "Parser/Parser.h"

namespace {

std::string model(int p, int m) {
  std::string s;
  std::string name = "M" + std::to_string(m);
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
       "255})}), Documentation(info = \"<html>model " + name + "</html>\"));\n";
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
  static const std::string s = generatedPackage(std::getenv("QOR_PARSER_BENCH_MB") ? std::stoul(std::getenv("QOR_PARSER_BENCH_MB")) : 12);
  return s;
}

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void ParseLargePackage(benchmark::State& state) {
  const std::string& text = source();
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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["source_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["peak_KB_per_MB"] = static_cast<double>(after - before) / (static_cast<double>(text.size()) / 1e6);
  if (ErrorExt::getNumMessages()) state.SkipWithError(ErrorExt::getMessagesStr().c_str());
}
BENCHMARK(ParseLargePackage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The token supply alone: lexing, layout and end-stretching.
void SupplyTokens(benchmark::State& state) {
  const std::string& text = source();
  for (auto _ : state) {
    auto h = ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::string("Big.mo"), text},
                                       ModelicaLexerStand::noEmit);
    std::size_t n = 0;
    while (std::get<0>(h->supplier()).kind != LexTokenBase::Kind::EOF_) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(SupplyTokens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
#include "Parser/ModelicaParserDirect.h"
#include "Parser/RestoreComments.h"
#include "Parser/Markup.h"
namespace {
void TmpDirectOnly(benchmark::State& state) {
  const std::string& text = source();
  for (auto _ : state) {
    auto h = ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::string("Big.mo"), text}, ModelicaLexerStand::noEmit);
    auto p = ModelicaParserDirect::parse(*h);
    if (!p) state.SkipWithError("no");
    state.PauseTiming();
    p.reset();
    Markup::reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(TmpDirectOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
}
namespace {
void TmpRestore(benchmark::State& state) {
  const std::string& text = source();
  for (auto _ : state) {
    state.PauseTiming();
    auto h = ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::string("Big.mo"), text}, ModelicaLexerStand::noEmit);
    auto p = ModelicaParserDirect::parse(*h);
    state.ResumeTiming();
    auto r = RestoreComments::do_program(Markup::get(), *p).second;
    state.PauseTiming();
    p.reset();
    {auto x = std::move(r);}
    Markup::reset();
    state.ResumeTiming();
  }
}
BENCHMARK(TmpRestore)->Unit(benchmark::kMillisecond)->Iterations(3);
void TmpCopy(benchmark::State& state) {
  const std::string& text = source();
  for (auto _ : state) {
    Parser::parseInput in{std::string("Big.mo"), text};
    benchmark::DoNotOptimize(in);
  }
}
BENCHMARK(TmpCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
}
#include <chrono>
#include <cstdio>
namespace {
void TmpEach(benchmark::State& state) {
  const std::string& text = source();
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      rusage r0{}, r1{};
      getrusage(RUSAGE_SELF, &r0);
      auto t0 = std::chrono::steady_clock::now();
      auto p = Parser::parse_program({std::string("Big.mo"), text});
      auto t1 = std::chrono::steady_clock::now();
      getrusage(RUSAGE_SELF, &r1);
      std::printf("sys %.1f ms user %.1f ms faults %ld\n", (r1.ru_stime.tv_sec - r0.ru_stime.tv_sec) * 1e3 + (r1.ru_stime.tv_usec - r0.ru_stime.tv_usec) / 1e3, (r1.ru_utime.tv_sec - r0.ru_utime.tv_sec) * 1e3 + (r1.ru_utime.tv_usec - r0.ru_utime.tv_usec) / 1e3, r1.ru_minflt - r0.ru_minflt);
      p.reset();
      auto t2 = std::chrono::steady_clock::now();
      std::printf("parse %.1f ms free %.1f ms\n", std::chrono::duration<double, std::milli>(t1 - t0).count(), std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
  }
}
BENCHMARK(TmpEach)->Unit(benchmark::kMillisecond)->Iterations(1);
}
#include "Parser/ModelicaParserGen.h"
#include "Front/Absyn.h"
#include "Util/Derived.h"
namespace {
void TmpCompare(benchmark::State& state) {
  const std::string& text = source();
  for (auto _ : state) {
    auto h = ModelicaLexerStand::lexer(LexToken_3_3_1::ops(), {std::string("Big.mo"), text}, ModelicaLexerStand::noEmit);
    auto d = ModelicaParserDirect::parse(*h);
    if (d) d = RestoreComments::do_program(Markup::get(), *d).second;
    Markup::reset();
    h->restart();
    ModelicaParserGen::setDirectParser(false);
    auto g = ModelicaParserGen::parse(false, *h);
    ModelicaParserGen::setDirectParser(true);
    Absyn::enable_compare_info.store(true);
    bool same = d && Derived::equal(*d, g);
    Absyn::enable_compare_info.store(false);
    std::printf("direct %s, same %d\n", d ? "taken" : "not taken", same);
  }
}
BENCHMARK(TmpCompare)->Iterations(1);
}
namespace {
void TmpSizes(benchmark::State& state) {
  for (auto _ : state) {
#define SZ(T) std::printf("%-20s %zu\n", #T, sizeof(UnionDetail::Cell<Absyn::T>));
    SZ(EQUATIONITEM) SZ(EQ_EQUALS) SZ(CREF) SZ(CREF_IDENT) SZ(CREF_QUAL) SZ(INTEGER) SZ(REAL) SZ(BINARY) SZ(CALL) SZ(FUNCTIONARGS) SZ(SUBSCRIPT) SZ(ELEMENT) SZ(COMPONENTS) SZ(MODIFICATION) SZ(EQ_FOR) SZ(EQ_IF) SZ(IDENT) SZ(QUALIFIED)
    std::printf("info %zu comment %zu componentItem %zu listcell exp %zu\n", sizeof(Absyn::info), sizeof(Absyn::comment), sizeof(Absyn::componentItem), sizeof(List<Absyn::exp>::Cell));
  }
}
BENCHMARK(TmpSizes)->Iterations(1);
}
