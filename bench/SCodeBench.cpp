// Translating a large generated library into simplified code, against the
// time its parse takes. The library is written in the style of component
// libraries: unit types, records, connectors, partial base models extended
// with modifiers, replaceable and redeclared components, arrays of
// components, functions with algorithms and external functions.
//
// Arguments: the size of the library in megabytes (4 and 17); the time per
// megabyte of the translation should not grow with the size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Back/ErrorExt.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"

namespace {

std::string units(int p) {
  std::string s = "  package Units" + std::to_string(p) + "\n";
  const char* q[][2] = {{"Voltage", "V"},     {"Current", "A"},      {"Resistance", "Ohm"},
                        {"Temperature", "K"}, {"HeatFlowRate", "W"}, {"Mass", "kg"}};
  for (auto& u : q)
    s += std::string("    type ") + u[0] + " = Real(final quantity = \"" + u[0] + "\", final unit = \"" + u[1] +
         "\", min = 0, nominal = 1);\n";
  s += "    type Mode = enumeration(off \"Off\", on \"On\", auto \"Automatic\");\n";
  return s + "  end Units" + std::to_string(p) + ";\n";
}

std::string component(int p, int m) {
  std::string n = "C";
  n += std::to_string(m);
  std::string u = "Units";
  u += std::to_string(p);
  std::string s;
  s += "    model " + n + " \"component " + std::to_string(m) + "\"\n";
  s += "      extends Interfaces.TwoPin(v(start = 0, nominal = 10), final i(each min = -100));\n";
  s += "      import SI = " + u + ";\n";
  s += "      replaceable parameter Data data constrainedby Data(R = 1) \"Data\" annotation(choicesAllMatching = "
       "true);\n";
  for (int k = 0; k < 12; ++k) {
    std::string ks = std::to_string(k);
    s += "      parameter SI.Resistance R" + ks + "[3](each min = 0) = {1, 2, " + ks + "} \"resistance " + ks +
         "\" annotation(Dialog(group = \"Parameters\", tab = \"General\"));\n";
    s += "      SI.Temperature T" + ks + "(start = 293.15, fixed = true), Q" + ks + "[2];\n";
  }
  s += "      Interfaces.Pin pins[4](each v(start = 0)) annotation(Placement(transformation(extent = {{-10, -10}, {10, "
       "10}})));\n";
  s += "    protected\n      Real aux[12];\n";
  s += "    equation\n";
  for (int k = 0; k < 12; ++k) {
    std::string ks = std::to_string(k);
    s += "      der(T" + ks + ") = (R" + ks + "[1] * i^2 - (T" + ks + " - 293.15) / data.R) / data.C;\n";
    s += "      Q" + ks + " = {R" + ks + "[2] * i, R" + ks + "[3] * aux[" + std::to_string(k + 1) + "]};\n";
  }
  s += "      for j in 1:12 loop\n        aux[j] = if j > 6 then v * j else -v * j;\n      end for;\n";
  s += "      for j in 1:3 loop\n        connect(pins[j], pins[j + 1]);\n      end for;\n";
  s += "      when T0 > 400 then\n        reinit(T0, 293.15);\n      elsewhen T1 > 400 then\n        reinit(T1, "
       "293.15);\n      end when;\n";
  s += "      assert(T0 < 1000, \"overheated\", AssertionLevel.warning);\n";
  s += "    algorithm\n      for j in 1:3 loop\n        if pins[j].v > 0 then\n          aux[j] := 0;\n        end "
       "if;\n      end for;\n";
  s += "    annotation(Icon(graphics = {Rectangle(extent = {{-100, -40}, {100, 40}}, lineColor = {0, 0, 255})}), "
       "Documentation(info = \"<html>" +
       n + "</html>\"));\n";
  return s + "    end " + n + ";\n";
}

std::string package(int p) {
  std::string s = units(p);
  std::string ps = std::to_string(p);
  s += "  package Lib" + ps + " \"library part " + ps + "\"\n";
  s += "    import SI = Units" + ps + ";\n";
  s += "    record Data \"material\"\n      parameter SI.Resistance R = 1;\n      parameter Real C(unit = \"J/K\") = "
       "10;\n      parameter Real table[3, 2] = [0, 1; 1, 2; 2, 4];\n    end Data;\n";
  s += "    package Interfaces\n";
  s += "      connector Pin \"pin\"\n        SI.Voltage v;\n        flow SI.Current i;\n      end Pin;\n";
  s += "      partial model TwoPin\n        SI.Voltage v;\n        SI.Current i;\n        Pin p, n;\n"
       "      equation\n        v = p.v - n.v;\n        0 = p.i + n.i;\n        i = p.i;\n      end TwoPin;\n";
  s += "    end Interfaces;\n";
  s += "    function interpolate \"table look-up\"\n      input Real table[:, 2];\n      input Real x;\n"
       "      output Real y;\n    protected\n      Integer k = 1;\n    algorithm\n"
       "      while k < size(table, 1) and table[k + 1, 1] < x loop\n        k := k + 1;\n      end while;\n"
       "      y := table[k, 2] + (x - table[k, 1]) * (table[k + 1, 2] - table[k, 2]) / (table[k + 1, 1] - table[k, "
       "1]);\n      annotation(Inline = true);\n    end interpolate;\n";
  s += "    impure function readValue\n      input String name;\n      output Real y;\n"
       "    external \"C\" y = readValue(name) annotation(Library = \"values\");\n    end readValue;\n";
  for (int m = 0; m < 8; ++m) s += component(p, m);
  s += "    model System\n      replaceable model Part = C0(data(R = 2)) constrainedby Interfaces.TwoPin;\n"
       "      Part parts[10](redeclare Data data(C = 5));\n      C1 c1(final data(R = 3));\n"
       "    equation\n      connect(parts[1].p, c1.n);\n      annotation(experiment(StopTime = 10));\n"
       "    end System;\n";
  return s + "  end Lib" + ps + ";\n";
}

std::string library(std::size_t megabytes) {
  std::string s = "within;\npackage Big \"generated library\"\n";
  for (int p = 0; s.size() < megabytes * 1000000; ++p) s += package(p);
  return s + "end Big;\n";
}

const Absyn::program& parsed(std::size_t megabytes) {
  static std::map<std::size_t, Absyn::program> cache;
  auto it = cache.find(megabytes);
  if (it == cache.end()) {
    std::optional<Absyn::program> p = Parser::parsestring(library(megabytes));
    if (!p) {
      std::fputs(ErrorExt::getMessagesStr().c_str(), stderr);
      std::abort();
    }
    it = cache.emplace(megabytes, *p).first;
  }
  return it->second;
}

void BM_ParseLibrary(benchmark::State& state) {
  std::string text = library(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::optional<Absyn::program> p = Parser::parsestring(text);
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLibrary)->Arg(17)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TranslateLibrary(benchmark::State& state) {
  const Absyn::program& p = parsed(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    SCode::program s = SCodeUtil::translateAbsyn2SCode(p);
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0) * 1000000));
}
BENCHMARK(BM_TranslateLibrary)->Arg(4)->Arg(17)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
