#include "Front/Ceval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/SettingsZo.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionLimits.h"
#include "Front/ValuesUtil.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/LargeStack.h"

using Values::value;
using namespace DAETest;

namespace {

const DAE::exp kBad = DAE::CREF{crefId("unbound", intT()), intT()};  // no value
const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

DAE::type_ strT() { return DAE::T_STRING{}; }
DAE::type_ arrT(DAE::type_ el, std::int64_t n) { return DAE::T_ARRAY{el, DAE::DIM_INTEGER{n}, {}}; }
DAE::type_ enumT() {
  DAE::T_ENUMERATION t;
  t.path = Absyn::QUALIFIED{"P", id("E")};
  t.names = List<std::string>{"a", "b", "c", "d"};
  return t;
}
DAE::exp bin(DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::BINARY{a, op, b}; }
DAE::exp arr(std::vector<DAE::exp> es, DAE::type_ el = intT()) {
  return DAE::ARRAY{arrT(el, static_cast<std::int64_t>(es.size())), List<DAE::exp>::fromVector(es)};
}
DAE::exp rangeE(DAE::type_ ty, DAE::exp a, std::optional<DAE::exp> s, DAE::exp b) { return DAE::RANGE{ty, a, s, b}; }
DAE::exp land(DAE::exp a, DAE::exp b) { return DAE::LBINARY{a, DAE::AND{boolT()}, b}; }
DAE::exp lor(DAE::exp a, DAE::exp b) { return DAE::LBINARY{a, DAE::OR{boolT()}, b}; }
DAE::exp rel(DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::RELATION{a, op, b}; }

Absyn::info here() {
  Absyn::info i;
  i.lineNumberStart = 3;
  return i;
}

std::vector<std::string> messages() {
  std::vector<std::string> r;
  for (const ErrorTypes::totalMessage& m : ErrorUtil::getMessages()) {
    std::string t = m.msg.templateText();
    if (!t.empty() && t.back() == '\n') t.pop_back();
    r.push_back(t);
  }
  return r;
}

class CevalTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorUtil::clearMessages();
    Ceval::resetHooks();
    // References: "x" is the Integer 5, "c" true, "n" the Integer 0; every
    // lookup is counted.
    Ceval::hooks().cref = [this](const FCore::cache& cache, const FCore::graph&, const DAE::componentRef& cr, bool,
                                 const Absyn::msg&, std::int64_t) -> std::optional<std::pair<FCore::cache, value>> {
      ++lookups;
      std::string name = cr.as<DAE::CREF_IDENT>().ident_;
      if (name == "x") return std::make_pair(cache, value(Values::INTEGER{5}));
      if (name == "c") return std::make_pair(cache, value(Values::BOOL{true}));
      if (name == "n") return std::make_pair(cache, value(Values::INTEGER{0}));
      return std::nullopt;
    };
  }
  void TearDown() override {
    Ceval::resetHooks();
    ErrorUtil::clearMessages();
    SettingsZo::reset();
  }
  std::optional<value> eval(const DAE::exp& e, bool withMsg = false, std::int64_t depth = 0) {
    Absyn::msg m = withMsg ? Absyn::msg(Absyn::MSG{here()}) : Absyn::msg(Absyn::NO_MSG{});
    Ceval::OptResult r = Ceval::ceval(cache, FCore::empty(), e, false, nullptr, m, depth);
    if (!r) return std::nullopt;
    return r->value;
  }
  std::string show(const DAE::exp& e, bool withMsg = false) {
    std::optional<value> v = eval(e, withMsg);
    return v ? Values::show_value(*v) : std::string("no value");
  }
  FCore::cache cache = FCore::emptyCache();
  int lookups = 0;
};

DAE::type_ recordT() {
  DAE::T_COMPLEX t;
  t.complexClassType = ClassInf::RECORD{Absyn::IDENT{"R"}};
  return t;
}
value I(std::int64_t i) { return Values::INTEGER{i}; }
value R(double r) { return Values::REAL{r}; }
value S(const std::string& t) { return Values::STRING{t}; }
value B(bool b) { return Values::BOOL{b}; }
value A(std::vector<value> vs) { return ValuesUtil::makeArray(List<value>::fromVector(vs)); }
value T(std::optional<bool> t) { return Values::TERNARY{t}; }
std::string txt(const value& v) { return Values::show_value(v); }
const std::string kNone = "no value";

struct Case {
  DAE::exp e;
  std::string expected;
};

}  // namespace

TEST_F(CevalTest, LiteralsAndAggregates) {
  DAE::RECORD rec{Absyn::IDENT{"R"}, {ic(1), rc(2.0)}, {"a", "b"}, DAE::T_UNKNOWN{}};
  DAE::exp nested = DAE::ARRAY{arrT(arrT(intT(), 2), 2), {arr({ic(1), ic(2)}), arr({ic(3), ic(4)})}};
  DAE::exp unknownDim = DAE::ARRAY{DAE::T_ARRAY{intT(), DAE::DIM_UNKNOWN{}, {}}, {arr({ic(1), ic(2)})}};
  std::vector<Case> cases = {
      {ic(7), txt(I(7))},
      {rc(2.5), txt(R(2.5))},
      {sc("s"), txt(S("s"))},
      {bc(true), txt(B(true))},
      {arr({ic(1), ic(2), ic(3)}), txt(A({I(1), I(2), I(3)}))},
      // The literal's own dimension only, also for nested arrays.
      {nested, Values::show_value(Values::ARRAY{{Values::ARRAY{{Values::INTEGER{1}, Values::INTEGER{2}}, {2}},
                                                 Values::ARRAY{{Values::INTEGER{3}, Values::INTEGER{4}}, {2}}},
                                                {2}})},
      // Unknown dimension: built from the values.
      {unknownDim,
       Values::show_value(Values::ARRAY{{Values::ARRAY{{Values::INTEGER{1}, Values::INTEGER{2}}, {2}}}, {1, 2}})},
      {DAE::ARRAY{arrT(intT(), 0), {}}, txt(A({}))},
      {DAE::TUPLE{{ic(1), bc(false)}}, txt(Values::TUPLE{{I(1), B(false)}})},
      {rec, Values::show_value(Values::RECORD{Absyn::IDENT{"R"}, {Values::INTEGER{1}, Values::REAL{2.0}}, {"a", "b"}})},
      {DAE::BOX{ic(3)}, txt(I(3))},
      {DAE::NOEVENT{cref("x", intT())}, txt(I(5))},
      {DAE::CAST{recordT(), rec},
       Values::show_value(Values::RECORD{Absyn::IDENT{"R"}, {Values::INTEGER{1}, Values::REAL{2.0}}, {"a", "b"}})},
      {DAE::UNBOX{ic(1), intT()}, kNone},
      {DAE::EMPTY{"", crefId("e"), intT(), "Integer"}, kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.e), c.expected) << DAEDump::printExpStr(c.e);
}

TEST_F(CevalTest, ScalarArithmetic) {
  std::vector<Case> cases = {
      {bin(ic(7), DAE::DIV{intT()}, ic(2)), txt(I(3))},
      {bin(ic(-7), DAE::DIV{intT()}, ic(2)), txt(I(-3))},
      {bin(ic(kMin), DAE::DIV{intT()}, ic(-1)), txt(I(kMin))},
      {bin(ic(kMax), DAE::ADD{intT()}, ic(1)), txt(I(kMin))},
      {bin(ic(kMin), DAE::SUB{intT()}, ic(1)), txt(I(kMax))},
      {bin(ic(2), DAE::POW{intT()}, ic(3)), txt(R(8.0))},
      {bin(ic(2), DAE::POW{intT()}, ic(-1)), txt(R(0.5))},
      {bin(ic(1), DAE::MUL{realT()}, rc(2.5)), txt(R(2.5))},
      {bin(rc(1.0), DAE::ADD{realT()}, ic(2)), txt(R(3.0))},
      {bin(sc("ab"), DAE::ADD{strT()}, sc("cd")), txt(S("abcd"))},
      {bin(bc(true), DAE::ADD{boolT()}, bc(true)), kNone},
      {DAE::UNARY{DAE::UMINUS{intT()}, ic(kMin)}, txt(I(kMin))},
      {DAE::UNARY{DAE::UMINUS{realT()}, rc(0.0)}, txt(R(-0.0))},
      {DAE::UNARY{DAE::UMINUS_ARR{arrT(intT(), 2)}, arr({ic(1), ic(-2)})}, txt(A({I(-1), I(2)}))},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.e), c.expected) << DAEDump::printExpStr(c.e);
  std::optional<value> inf = eval(bin(rc(1.0), DAE::DIV{realT()}, rc(0.0)), true);
  ASSERT_TRUE(inf);
  EXPECT_EQ(inf->as<Values::REAL>().real, std::numeric_limits<double>::infinity());
  std::optional<value> nan = eval(bin(rc(0.0), DAE::DIV{realT()}, rc(0.0)), true);
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(nan->as<Values::REAL>().real));
  EXPECT_TRUE(messages().empty());
}

TEST_F(CevalTest, DivisionByZeroIsReportedWhenTheDivisionCannotBeComputed) {
  struct DivCase {
    DAE::exp e;
    bool withMsg;
    std::vector<std::string> expected;
  };
  std::vector<DivCase> cases = {
      {bin(ic(1), DAE::DIV{intT()}, ic(0)), true, {"Division by zero in 1 / 0."}},
      {bin(ic(1), DAE::DIV{intT()}, ic(0)), false, {}},
      {bin(kBad, DAE::DIV{intT()}, ic(0)), true, {"Division by zero in unbound / 0."}},
      {bin(kBad, DAE::DIV{intT()}, ic(2)), true, {}},
      {bin(ic(7), DAE::DIV{intT()}, cref("n", intT())), true, {"Division by zero in 7 / n."}},
  };
  for (const DivCase& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_FALSE(eval(c.e, c.withMsg)) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.expected) << DAEDump::printExpStr(c.e);
  }
}

TEST_F(CevalTest, LogicRelationsAndConditionals) {
  std::vector<Case> cases = {
      {land(bc(false), kBad), txt(B(false))},
      {land(bc(true), kBad), kNone},
      {land(bc(true), bc(true)), txt(B(true))},
      {lor(bc(true), kBad), txt(B(true))},
      {lor(bc(false), kBad), txt(B(false))},
      {lor(bc(false), bc(true)), txt(B(true))},
      {lor(bc(false), ic(1)), kNone},
      {DAE::LUNARY{DAE::NOT{boolT()}, bc(true)}, txt(B(false))},
      {DAE::LUNARY{DAE::NOT{boolT()}, ic(1)}, kNone},
      {rel(ic(1), DAE::LESS{intT()}, ic(2)), txt(B(true))},
      {rel(ic(kMax), DAE::GREATER{intT()}, ic(kMax - 1)), txt(B(true))},
      {rel(rc(2.0), DAE::EQUAL{realT()}, rc(2.0)), txt(B(true))},
      {rel(rc(-0.0), DAE::EQUAL{realT()}, rc(0.0)), txt(B(true))},
      {rel(ic(2), DAE::LESS{intT()}, DAE::ENUM_LITERAL{Absyn::IDENT{"c"}, 3}), txt(B(true))},
      {rel(sc("ab"), DAE::LESS{strT()}, sc("abc")), txt(B(true))},
      {rel(sc("a"), DAE::LESS{strT()}, sc("\xc3")), txt(B(true))},
      {rel(bc(false), DAE::LESS{boolT()}, bc(true)), txt(B(true))},
      {rel(rc(std::nan("")), DAE::NEQUAL{realT()}, rc(1.0)), txt(B(true))},
      {rel(rc(std::nan("")), DAE::LESSEQ{realT()}, rc(1.0)), txt(B(false))},
      {DAE::IFEXP{bc(true), ic(1), kBad}, txt(I(1))},
      {DAE::IFEXP{bc(false), kBad, ic(2)}, txt(I(2))},
      {DAE::IFEXP{kBad, ic(1), ic(1)}, kNone},
      {DAE::IFEXP{ic(1), ic(1), ic(1)}, kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.e), c.expected) << DAEDump::printExpStr(c.e);
  // An Integer is never compared with a Real: the evaluation ends.
  try {
    eval(rel(ic(2), DAE::EQUAL{realT()}, rc(2.0)));
    ADD_FAILURE() << "no failure";
  } catch (const KernelFailure& f) {
    EXPECT_STREQ(f.what(), "Ceval.cevalRelation_dispatch: invalid relation\n");
  }
}

TEST_F(CevalTest, OperandsAreEvaluatedOncePerState) {
  // Each alternative that needs an operand reuses its value or its failure.
  std::vector<std::pair<DAE::exp, int>> cases = {
      {DAE::IFEXP{cref("c", boolT()), kBad, ic(1)}, 2},                    // condition once, then the branch
      {bin(cref("x", intT()), DAE::DIV{intT()}, ic(0)), 1},                // both division rows
      {land(cref("c", boolT()), kBad), 2},                                 // both conjunction rows
      {lor(DAE::LUNARY{DAE::NOT{boolT()}, cref("c", boolT())}, kBad), 2},  // all three disjunction rows
  };
  for (const auto& [e, expected] : cases) {
    lookups = 0;
    eval(e, true);
    EXPECT_EQ(lookups, expected) << DAEDump::printExpStr(e);
  }
}

TEST_F(CevalTest, RangesExpand) {
  auto ints = [](std::vector<std::int64_t> is) {
    List<value>::Builder b;
    for (std::int64_t i : is) b.push_back(Values::INTEGER{i});
    return Values::show_value(ValuesUtil::makeArray(b.finish()));
  };
  auto reals = [](std::vector<double> rs) {
    List<value>::Builder b;
    for (double r : rs) b.push_back(Values::REAL{r});
    return Values::show_value(ValuesUtil::makeArray(b.finish()));
  };
  DAE::exp enumB = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"P", Absyn::QUALIFIED{"E", id("b")}}, 2};
  DAE::exp enumD = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"P", Absyn::QUALIFIED{"E", id("d")}}, 4};
  std::vector<Case> cases = {
      {rangeE(intT(), ic(1), {}, ic(3)), ints({1, 2, 3})},
      {rangeE(intT(), ic(3), {}, ic(1)), ints({})},
      {rangeE(intT(), ic(1), ic(2), ic(6)), ints({1, 3, 5})},
      {rangeE(intT(), ic(5), ic(-2), ic(0)), ints({5, 3, 1})},
      {rangeE(realT(), rc(1.0), {}, rc(3.0)), reals({1.0, 2.0, 3.0})},
      {rangeE(realT(), rc(0.0), rc(0.1), rc(0.3)), reals({0.0, 0.1, 0.2, 3 * 0.1})},
      {rangeE(realT(), rc(3.0), rc(-1.0), rc(1.0)), reals({3.0, 2.0, 1.0})},
      {rangeE(realT(), rc(1.0), rc(1.0), rc(1.5)), reals({1.0})},
      {rangeE(realT(), rc(2.0), {}, rc(1.0)), reals({})},
      {rangeE(realT(), ic(1), {}, ic(3)), kNone},
      {rangeE(boolT(), bc(false), {}, bc(true)), txt(A({B(false), B(true)}))},
      {rangeE(boolT(), bc(true), {}, bc(false)), txt(A({}))},
      {rangeE(DAE::T_TERNARY{}, bc(false), {}, DAE::TCONST{true}), txt(A({T(false), T(std::nullopt), T(true)}))},
      {rangeE(enumT(), enumB, {}, enumD),
       Values::show_value(
           ValuesUtil::makeArray({Values::ENUM_LITERAL{Absyn::QUALIFIED{"P", Absyn::QUALIFIED{"E", id("b")}}, 2},
                                  Values::ENUM_LITERAL{Absyn::QUALIFIED{"P", Absyn::QUALIFIED{"E", id("c")}}, 3},
                                  Values::ENUM_LITERAL{Absyn::QUALIFIED{"P", Absyn::QUALIFIED{"E", id("d")}}, 4}}))},
      {rangeE(enumT(), enumD, {}, enumB), kNone},
      {rangeE(strT(), sc("a"), {}, sc("b")), kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.e), c.expected) << DAEDump::printExpStr(c.e);

  // A zero step ends the evaluation with its error, whatever the message mode.
  EXPECT_THROW(eval(rangeE(intT(), ic(1), ic(0), ic(5))), KernelFailure);
  try {
    eval(rangeE(realT(), rc(1.0), rc(1e-15), rc(1.0)));
    ADD_FAILURE() << "no error";
  } catch (const Error::ErrorMessage& m) {
    EXPECT_EQ(m.message.id, 152);
  }
  // A range above the array cap is refused before anything is allocated.
  SettingsZo::setIntegerValue(ExpressionLimits::maxArrayElementsKey, 1000);
  EXPECT_THROW(eval(rangeE(intT(), ic(1), {}, ic(kMax))), Error::ErrorMessage);
  EXPECT_THROW(eval(rangeE(realT(), rc(0.0), rc(1e-10), rc(1.0))), Error::ErrorMessage);
}

TEST_F(CevalTest, Casts) {
  DAE::exp matrix = DAE::ARRAY{arrT(arrT(intT(), 2), 2), {arr({ic(1), ic(2)}), arr({ic(3), ic(4)})}};
  std::vector<Case> cases = {
      {DAE::CAST{intT(), rc(2.7)}, txt(I(2))},
      {DAE::CAST{intT(), rc(-2.7)}, txt(I(-2))},
      {DAE::CAST{intT(), rc(std::nan(""))}, kNone},
      {DAE::CAST{intT(), rc(1e300)}, kNone},
      {DAE::CAST{intT(), ic(2)}, kNone},
      {DAE::CAST{realT(), ic(3)}, txt(R(3.0))},
      {DAE::CAST{realT(), rc(3.0)}, kNone},
      {DAE::CAST{enumT(), ic(2)},
       Values::show_value(Values::ENUM_LITERAL{Absyn::QUALIFIED{"P", Absyn::QUALIFIED{"E", id("b")}}, 2})},
      {DAE::CAST{enumT(), ic(5)}, kNone},
      {DAE::CAST{enumT(), ic(0)}, kNone},
      {DAE::CAST{arrT(realT(), 2), arr({ic(1), ic(2)})}, txt(A({R(1.0), R(2.0)}))},
      {DAE::CAST{arrT(arrT(realT(), 2), 2), matrix},
       Values::show_value(Values::ARRAY{{Values::ARRAY{{Values::REAL{1.0}, Values::REAL{2.0}}, {2}},
                                         Values::ARRAY{{Values::REAL{3.0}, Values::REAL{4.0}}, {2}}},
                                        {2}})},
      {DAE::CAST{arrT(realT(), 2), arr({rc(1.0), ic(2)})}, kNone},
      {DAE::CAST{arrT(intT(), 2), arr({ic(1), ic(2)})}, kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.e), c.expected) << DAEDump::printExpStr(c.e);
}

TEST_F(CevalTest, ArrayOperatorsAndSubscripts) {
  DAE::exp v12 = arr({ic(1), ic(2)});
  DAE::exp v34 = arr({ic(3), ic(4)});
  DAE::exp m = DAE::ARRAY{arrT(arrT(intT(), 2), 2), {v12, v34}};
  std::vector<Case> cases = {
      {bin(v12, DAE::ADD_ARR{arrT(intT(), 2)}, v34), txt(A({I(4), I(6)}))},
      {bin(v12, DAE::MUL_ARRAY_SCALAR{arrT(intT(), 2)}, ic(3)), txt(A({I(3), I(6)}))},
      {bin(ic(10), DAE::SUB_SCALAR_ARRAY{arrT(intT(), 2)}, v12), txt(A({I(9), I(8)}))},
      {bin(v12, DAE::MUL_SCALAR_PRODUCT{intT()}, v34), txt(I(11))},
      {bin(m, DAE::MUL_MATRIX_PRODUCT{arrT(arrT(intT(), 2), 2)}, m),
       Values::show_value(Values::ARRAY{{Values::ARRAY{{Values::INTEGER{7}, Values::INTEGER{10}}, {2}},
                                         Values::ARRAY{{Values::INTEGER{15}, Values::INTEGER{22}}, {2}}},
                                        {2, 2}})},
      {bin(v12, DAE::ADD_ARR{arrT(intT(), 2)}, ic(1)), kNone},
      {DAE::ASUB{m, {ic(2), ic(1)}}, txt(I(3))},
      {DAE::ASUB{v12, {ic(3)}}, kNone},
      {DAE::TSUB{DAE::TUPLE{{ic(1), sc("t")}}, 1, strT()}, txt(S("t"))},
      {DAE::TSUB{DAE::TUPLE{{ic(1), sc("t")}}, 2, strT()}, kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.e), c.expected) << DAEDump::printExpStr(c.e);
}

TEST_F(CevalTest, RecursionDepthIsBounded) {
  auto boxed = [](int n) {
    DAE::exp e = ic(1);
    for (int i = 0; i < n; ++i) e = DAE::BOX{e};
    return e;
  };
  EXPECT_TRUE(eval(boxed(256), true));
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(eval(boxed(257), false));
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(eval(boxed(257), true));
  std::vector<std::string> reported = messages();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].rfind("The maximum recursion depth of 256 was reached when evaluating expression ", 0), 0u)
      << reported[0];
  EXPECT_TRUE(eval(ic(1), false, 256));
  EXPECT_FALSE(eval(ic(1), false, 257));

  // Left operands stay at the same depth: a long sum evaluates (on the large
  // stack the kernel evaluates on).
  LargeStack::run([&] {
    DAE::exp sum = ic(0);
    for (int i = 0; i < 10000; ++i) sum = bin(sum, DAE::ADD{intT()}, ic(1));
    EXPECT_EQ(show(sum), txt(I(10000)));
  });
}

TEST_F(CevalTest, ReferencesAndCalls) {
  DAE::type_ fref = DAE::T_FUNCTION_REFERENCE_VAR{intT(), {}};
  EXPECT_FALSE(eval(DAE::CREF{crefId("f", fref), fref}, true));
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot evaluate function pointers (got f)."});

  EXPECT_EQ(show(call("smooth", {ic(0), cref("x", intT())})), txt(I(5)));
  EXPECT_EQ(show(call("smooth", {ic(1), cref("x", intT())})), kNone);

  // Model text carries no symbol table: the interactive hook is never asked.
  int interactive = 0;
  Ceval::hooks().interactiveCall = [&](const FCore::cache&, const FCore::graph&, const DAE::exp&, bool,
                                       const Ceval::symbolTableOpt&, const Absyn::msg&,
                                       std::int64_t) -> Ceval::OptResult {
    ++interactive;
    return std::nullopt;
  };
  EXPECT_FALSE(
      Ceval::ceval(cache, FCore::empty(), call("writeFile", {sc("f"), sc("x")}), true, nullptr, Absyn::NO_MSG{}, 0));
  EXPECT_EQ(interactive, 0);
  auto st = std::make_shared<const GlobalScript::symbolTable>();
  Ceval::ceval(cache, FCore::empty(), call("writeFile", {sc("f"), sc("x")}), true, st, Absyn::NO_MSG{}, 0);
  EXPECT_EQ(interactive, 1);

  // A Modelica function gets its evaluated arguments.
  Ceval::hooks().functionCall = [](const FCore::cache& c, const FCore::graph&, const Absyn::path&,
                                   const List<value>& args, bool, const Ceval::symbolTableOpt& s, const Absyn::msg&,
                                   std::int64_t) -> Ceval::OptResult {
    std::int64_t total = 0;
    for (const value& a : args) total += a.as<Values::INTEGER>().integer;
    return Ceval::Result{c, Values::INTEGER{total}, s};
  };
  EXPECT_EQ(show(call("P.f", {ic(1), cref("x", intT())})), txt(I(6)));
  EXPECT_EQ(show(call("P.f", {ic(1), kBad})), kNone);
}

namespace {

DAE::reductionIterator iter(const std::string& id, DAE::exp range, std::optional<DAE::exp> guard = {}) {
  return DAE::reductionIterator{id, range, guard, intT()};
}
DAE::exp reduction(const std::string& path, std::optional<value> dflt, std::optional<DAE::exp> fold, DAE::exp body,
                   std::vector<DAE::reductionIterator> its,
                   Absyn::reductionIterType kind = Absyn::reductionIterType::COMBINE) {
  DAE::reductionInfo info;
  info.path = Absyn::IDENT{path};
  info.iterType = kind;
  info.exprType = intT();
  info.defaultValue = dflt;
  info.foldName = "$fold";
  info.resultName = "$res";
  info.foldExp = fold;
  return DAE::REDUCTION{info, body, DAE::reductionIterators::fromVector(its)};
}
DAE::exp iv(const std::string& n) { return cref(n, intT()); }
DAE::exp range1(std::int64_t a, std::int64_t b) { return DAE::RANGE{intT(), ic(a), std::nullopt, ic(b)}; }

}  // namespace

TEST_F(CevalTest, Reductions) {
  const value emptyArray = A({});
  DAE::exp plus = bin(iv("$res"), DAE::ADD{intT()}, iv("$fold"));
  DAE::exp minus = bin(iv("$res"), DAE::SUB{intT()}, iv("$fold"));
  DAE::exp times10 = bin(iv("i"), DAE::MUL{intT()}, ic(10));
  DAE::exp product = bin(iv("i"), DAE::MUL{intT()}, iv("j"));
  DAE::exp guard = rel(iv("i"), DAE::GREATER{intT()}, ic(2));
  std::vector<Case> cases = {
      {reduction("array", emptyArray, {}, times10, {iter("i", range1(1, 3))}), txt(A({I(10), I(20), I(30)}))},
      {reduction("array", emptyArray, {}, times10, {iter("i", range1(1, 5), bc(false))}), txt(A({}))},
      {reduction("array", emptyArray, {}, iv("i"), {iter("i", range1(1, 5), guard)}), txt(A({I(3), I(4), I(5)}))},
      {reduction("sum", I(0), plus, iv("i"), {iter("i", range1(1, 3))}), txt(I(6))},
      {reduction("sum", I(0), plus, iv("i"), {iter("i", range1(1, 0))}), txt(I(0))},
      {reduction("f", {}, minus, iv("i"), {iter("i", arr({ic(10), ic(3), ic(2)}))}), txt(I(5))},
      // Two iterators: the first slowest, one dimension each.
      {reduction("array", emptyArray, {}, product, {iter("i", range1(1, 2)), iter("j", range1(1, 3))}),
       txt(A({A({I(1), I(2), I(3)}), A({I(2), I(4), I(6)})}))},
      {reduction("array", emptyArray, {}, product, {iter("i", range1(1, 2)), iter("j", range1(3, 4))},
                 Absyn::reductionIterType::THREAD),
       txt(A({I(3), I(8)}))},
      // The guard of one iterator does not see another.
      {reduction("array", emptyArray, {}, iv("j"),
                 {iter("i", range1(1, 2)), iter("j", range1(1, 2), rel(iv("j"), DAE::GREATER{intT()}, iv("i")))}),
       kNone},
      {reduction("sum", I(0), {}, iv("i"), {iter("i", range1(1, 2))}), kNone},
      {reduction("sum", I(0), {}, iv("i"), {iter("i", range1(1, 0))}), txt(I(0))},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.e), c.expected) << DAEDump::printExpStr(c.e);

  // No value at all ends the evaluation; so does a range that is no array.
  EXPECT_THROW(eval(reduction("f", {}, minus, iv("i"), {iter("i", range1(1, 0))})), Error::ErrorMessage);
  EXPECT_THROW(eval(reduction("f", {}, minus, iv("i"), {iter("i", ic(3))})), Error::ErrorMessage);
  // Iterations beyond the cap end with a message before any body runs.
  SettingsZo::setIntegerValue(Ceval::maxEvalIterationsKey, 1000);
  lookups = 0;
  try {
    eval(reduction("sum", I(0), plus, iv("x"), {iter("i", range1(1, 100)), iter("j", range1(1, 100))}));
    ADD_FAILURE() << "no error";
  } catch (const Error::ErrorMessage& m) {
    EXPECT_NE(m.tokens.toVector().back().find("limit of 1000 iterations"), std::string::npos);
  }
  EXPECT_EQ(lookups, 0);
}

TEST_F(CevalTest, IteratorsAreHiddenFromCalledFunctions) {
  // A function evaluated for the body sees its own scope, not the iterator.
  Ceval::hooks().functionCall = [this](const FCore::cache& c, const FCore::graph& env, const Absyn::path&,
                                       const List<value>& args, bool, const Ceval::symbolTableOpt& s,
                                       const Absyn::msg& m, std::int64_t d) -> Ceval::OptResult {
    Ceval::OptResult inner = Ceval::ceval(c, env, iv("i"), false, s, m, d);
    std::int64_t seen = inner ? inner->value.as<Values::INTEGER>().integer : -1;
    return Ceval::Result{c, Values::INTEGER{args.head().as<Values::INTEGER>().integer * 100 + seen}, s};
  };
  DAE::exp body = call("P.f", {iv("i")});
  EXPECT_EQ(show(reduction("array", A({}), {}, body, {iter("i", range1(1, 2))})), txt(A({I(99), I(199)})));
}

TEST_F(CevalTest, EntryPointsForInstantiation) {
  auto prop = [](DAE::const_ c) { return DAE::properties(DAE::PROP{intT(), c}); };
  auto tupleProp = [](DAE::const_ a, DAE::const_ b) {
    return DAE::properties(DAE::PROP_TUPLE{intT(), DAE::TUPLE_CONST{{DAE::SINGLE_CONST{a}, DAE::SINGLE_CONST{b}}}});
  };
  auto ifConstant = [&](const DAE::exp& e, const DAE::properties& p) {
    auto [c, out, outProp] = Ceval::cevalIfConstant(cache, FCore::empty(), e, p, false, Absyn::info{});
    return std::make_pair(DAEDump::printExpStr(out), outProp);
  };
  DAE::exp onePlusTwo = bin(ic(1), DAE::ADD{intT()}, ic(2));
  DAE::exp p = cref("p", intT());
  DAE::exp empty = DAE::ARRAY{arrT(intT(), 0), {}};

  EXPECT_EQ(ifConstant(onePlusTwo, prop(DAE::const_::C_CONST)).first, "3");
  EXPECT_EQ(ifConstant(onePlusTwo, prop(DAE::const_::C_VAR)).first, "3");
  EXPECT_EQ(ifConstant(bin(rc(2.0), DAE::MUL{realT()}, rc(3.0)), prop(DAE::const_::C_VAR)).first, "6.0");
  EXPECT_EQ(ifConstant(p, prop(DAE::const_::C_CONST)).first, "p");
  EXPECT_EQ(ifConstant(empty, prop(DAE::const_::C_PARAM)).first, DAEDump::printExpStr(empty));
  EXPECT_EQ(ifConstant(onePlusTwo, tupleProp(DAE::const_::C_CONST, DAE::const_::C_CONST)).first, "3");

  // With "cevalEquation" off a parameter expression becomes variable.
  Flags::setConfigBool(Flags::CEVAL_EQUATION, false);
  auto demoted = ifConstant(p, prop(DAE::const_::C_PARAM));
  EXPECT_EQ(demoted.first, "p");
  EXPECT_EQ(demoted.second.as<DAE::PROP>().constFlag, DAE::const_::C_VAR);
  EXPECT_THROW(ifConstant(p, tupleProp(DAE::const_::C_PARAM, DAE::const_::C_CONST)), KernelFailure);
  Flags::setConfigBool(Flags::CEVAL_EQUATION, true);
  EXPECT_EQ(ifConstant(p, prop(DAE::const_::C_PARAM)).second.as<DAE::PROP>().constFlag, DAE::const_::C_PARAM);

  // Ranges: both bounds judged by the range's properties, the step kept.
  DAE::exp range = DAE::RANGE{intT(), onePlusTwo, bin(ic(1), DAE::ADD{intT()}, ic(1)), cref("x", intT())};
  auto [c2, r] =
      Ceval::cevalRangeIfConstant(cache, FCore::empty(), range, prop(DAE::const_::C_CONST), false, Absyn::info{});
  EXPECT_EQ(DAEDump::printExpStr(r), "3:1 + 1:5");

  std::optional<value> simple = Ceval::cevalSimple(onePlusTwo);
  ASSERT_TRUE(simple);
  EXPECT_EQ(txt(*simple), txt(I(3)));
  EXPECT_FALSE(Ceval::cevalSimple(kBad));
  auto rows = Ceval::cevalMatrixElt(cache, FCore::empty(), {{ic(1), ic(2)}, {ic(3), ic(4)}}, false, Absyn::NO_MSG{}, 0);
  ASSERT_TRUE(rows);
  EXPECT_EQ(txt(ValuesUtil::makeArray(rows->second)), txt(A({A({I(1), I(2)}), A({I(3), I(4)})})));
}
