// Text of script values in replies, Modelica text and messages.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AbsynTestSupport.h"
#include "Front/Dump.h"
#include "Front/Values.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

using namespace AbsynTest;
namespace V = Values;

namespace {

V::value vi(std::int64_t k) { return V::INTEGER{k}; }
V::value vr(double d) { return V::REAL{d}; }
V::value vs(std::string s) { return V::STRING{std::move(s)}; }

TEST(ValString, Scalars) {
  struct Case {
    int style;
    V::value v;
    const char* text;
  } cases[] = {
      {0, vi(-5), "-5"},
      {0, vi(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
      {0, vr(2), "2.0"},
      {0, vr(0.1), "0.10000000000000001"},
      {1, vr(0.1), "0.10000000000000001"},
      {2, vr(0.1), "0.1"},
      {1, vr(1e300), "1.0000000000000001e+300"},
      {1, vr(1e16), "10000000000000000.0"},
      {1, vr(-0.0), "0.0"},
      {1, vr(INFINITY), "inf"},
      {1, vr(-INFINITY), "-inf"},
      {1, vr(std::nan("")), "NaN"},
      {0, vs("a\"b"), "\"a\\\"b\""},
      {1, vs("a\"b"), "\"a\\\"b\""},
      {0, vs("a\tb"), "\"a\tb\""},
      {1, vs("a\tb"), "\"a\\tb\""},
      {1, vs("a\nb"), "\"a\nb\""},
      {0, V::BOOL{true}, "true"},
      {0, V::TERNARY{std::nullopt}, "__Vantrel_unknown"},
      {0, V::ENUM_LITERAL{qual("E", id("a")), 1}, "E.a"},
      {0, V::ENUM_LITERAL{fq(qual("E", id("a"))), 1}, ".E.a"},
      {0, V::NORETCALL{}, ""},
      {0, V::EMPTY{"M", "x", vi(0), "Real"}, "/* <EMPTY(scope: M, name: x, ty: Real)> */"},
      {0, V::CODE{Absyn::C_TYPENAME{qual("A", id("B"))}}, "A.B"},
      {0, V::CODE{Absyn::C_EXPRESSION{bin(C("x"), Absyn::operator_::ADD, I(1))}}, "Code(x + 1)"},
  };
  for (const auto& k : cases) EXPECT_EQ(Dump::valString(k.style, k.v), k.text) << k.text;
}

TEST(ValString, ArraysAndTuples) {
  V::value arr = V::ARRAY{{vi(1), vi(2), vi(3)}, {3}};
  EXPECT_EQ(Dump::valString(0, arr), "{1,2,3}");
  EXPECT_EQ(Dump::valString(1, arr), "{1, 2, 3}");
  EXPECT_EQ(Dump::valString(1, V::ARRAY{{V::ARRAY{{vi(1), vi(2)}, {2}}, V::ARRAY{{vi(3), vi(4)}, {2}}}, {2, 2}}),
            "{{1, 2}, {3, 4}}");
  EXPECT_EQ(Dump::valString(0, V::ARRAY{{}, {0}}), "{}");
  EXPECT_EQ(Dump::valString(0, V::TUPLE{{}}), "");
  EXPECT_EQ(Dump::valString(0, V::TUPLE{{vi(1), vi(2)}}), "(1,2)");
  EXPECT_EQ(Dump::valString(1, V::TUPLE{{vi(1), vi(2)}}), "(1, 2)");
}

TEST(ValString, Records) {
  EXPECT_EQ(Dump::valString(1, V::RECORD{id("R"), {vi(1), vs("a")}, {"x", "s"}}),
            "record R\n    x = 1,\n    s = \"a\"\nend R;");
  EXPECT_EQ(Dump::valString(1, V::RECORD{fq(qual("P", id("R"))), {}, {}}), "record P.R\nend P.R;");
  EXPECT_EQ(Dump::valString(0, V::RECORD{id("R"), {V::RECORD{id("S"), {vi(1)}, {"y"}}}, {"s"}}),
            "record R\n    s = record S\n    y = 1\nend S;\nend R;");
  try {
    Dump::valString(1, V::RECORD{id("R"), {vi(1), vi(2)}, {"a", "b", "c"}});
    ADD_FAILURE() << "the field lists do not pair up";
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "ValuesUtil.valRecordString failed:\nids: c\nvals: \n");
  }
  try {
    Dump::valString(1, V::RECORD{id("R"), {vi(1), vi(2)}, {"a"}});
    ADD_FAILURE() << "the field lists do not pair up";
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "ValuesUtil.valRecordString failed:\nids: \nvals: 2\n");
  }
}

TEST(ValString, SimulationResults) {
  List<V::value> vals{vs("C:/work/M_res.mat"), vs("opts"), vs(""), vr(1.5)};
  List<std::string> names{"resultFile", "simulationOptions", "messages", "timeTotal"};
  auto [kv, kn] = Dump::filterSimulationResults(true, vals, names, {}, {});
  EXPECT_EQ(kn.toVector(), (std::vector<std::string>{"resultFile", "messages"}));
  std::string buf;
  Dump::valRecordString(1, buf, kv, kn);
  EXPECT_EQ(buf, "    resultFile = \"M_res.mat\",\n    messages = \"\"\n");
  auto [all, allNames] = Dump::filterSimulationResults(false, vals, names, {}, {});
  EXPECT_EQ(allNames.size(), 4u);
  EXPECT_THROW(Dump::filterSimulationResults(true, vals, {"resultFile"}, {}, {}), InternalFailure);
  // Without the short-output flag every field is written.
  std::string full = Dump::valString(1, V::RECORD{id("SimulationResult"), vals, names});
  EXPECT_NE(full.find("simulationOptions"), std::string::npos);
  EXPECT_EQ(full.substr(0, 24), "record SimulationResult\n");
}

}  // namespace
