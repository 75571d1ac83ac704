// Printing simplified code as Modelica text: a generated library of nested
// packages, models with modified components, equations and annotations.
#include <benchmark/benchmark.h>

#include <string>

#include "Front/SCodeDump.h"

namespace {

Absyn::exp cref(const std::string& n) { return Absyn::CREF{Absyn::CREF_IDENT{n, {}}}; }
Absyn::exp num(std::int64_t v) { return Absyn::INTEGER{v}; }

SCode::mod_ binding(Absyn::exp e, List<SCode::subMod> subs = {}) {
  return SCode::MOD{SCode::final::NOT_FINAL, SCode::each::NOT_EACH, std::move(subs), std::move(e), Absyn::info{}};
}

SCode::element model(int index, int size) {
  List<SCode::element>::Builder elems;
  List<SCode::equation>::Builder eqns;
  for (int k = 0; k < size; ++k) {
    std::string x = "x" + std::to_string(k);
    SCode::attributes a{Absyn::arrayDim(), SCode::connectorType::POTENTIAL,
                        k % 3 ? Absyn::variability::VAR : Absyn::variability::PARAM, Absyn::direction::BIDIR};
    elems.push_back(SCode::COMPONENT{x, SCode::plainPrefixes, a, Absyn::typeSpec{Absyn::IDENT{"Real"}, std::nullopt},
                                     binding(num(k), {SCode::subMod{"start", binding(num(1))}}),
                                     SCode::comment{std::nullopt, "component " + x}, std::nullopt, Absyn::info{}});
    eqns.push_back(SCode::EQ_EQUALS{cref(x), Absyn::BINARY{cref(x), Absyn::operator_::ADD, num(k)}, SCode::emptyComment,
                                    Absyn::info{}});
  }
  SCode::equation when = SCode::EQ_WHEN{cref("b"), eqns.finish(), {}, SCode::emptyComment, Absyn::info{}};
  SCode::parts p;
  p.elems = elems.finish();
  p.eqns = List<SCode::equation>{when};
  SCode::mod_ ann =
      binding(num(0), {SCode::subMod{"experiment", binding(num(1))}, SCode::subMod{"Icon", binding(num(2))}});
  return SCode::CLASS{"M" + std::to_string(index),
                      SCode::plainPrefixes,
                      SCode::encapsulated::NOT_ENCAPSULATED,
                      SCode::partial::NOT_PARTIAL,
                      SCode::R_MODEL{},
                      SCode::PARTS{p},
                      SCode::comment{ann, "model " + std::to_string(index)},
                      Absyn::info{}};
}

SCode::element package(const std::string& name, List<SCode::element> elems) {
  SCode::parts p;
  p.elems = std::move(elems);
  return SCode::CLASS{name,
                      SCode::plainPrefixes,
                      SCode::encapsulated::NOT_ENCAPSULATED,
                      SCode::partial::NOT_PARTIAL,
                      SCode::R_PACKAGE{},
                      SCode::PARTS{p},
                      SCode::emptyComment,
                      Absyn::info{}};
}

// Three levels of packages around the models.
SCode::program library(int packages, int models, int size) {
  List<SCode::element>::Builder top;
  for (int i = 0; i < packages; ++i) {
    List<SCode::element>::Builder ms;
    for (int j = 0; j < models; ++j) ms.push_back(model(j, size));
    top.push_back(package("P" + std::to_string(i), List<SCode::element>{package("Inner", ms.finish())}));
  }
  return List<SCode::element>{package("Lib", top.finish())};
}

void BM_SCodeDumpProgram(benchmark::State& state) {
  SCode::program prog = library(static_cast<int>(state.range(0)), 20, 20);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string s = SCodeDump::programStr(prog);
    bytes = s.size();
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SCodeDumpProgram)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
