#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Back/ErrorUtil.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Ceval.h"
#include "Front/DAEDump.h"
#include "Util/Failure.h"

using namespace DAETest;
using Values::value;

namespace {

const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
const DAE::exp kUnknown = DAE::CREF{crefId("p", realT()), realT()};  // no value

DAE::exp bcall(const std::string& f, std::vector<DAE::exp> args) { return call(f, std::move(args)); }

std::vector<std::string> messages() {
  std::vector<std::string> r;
  for (const ErrorTypes::totalMessage& m : ErrorUtil::getMessages()) {
    std::string t = m.msg.templateText();
    while (!t.empty() && t.back() == '\n') t.pop_back();
    r.push_back(t);
  }
  return r;
}

std::string txt(const std::optional<value>& v) { return v ? Values::show_value(*v) : "no value"; }
std::string I(std::int64_t i) { return txt(value(Values::INTEGER{i})); }
std::string R(double r) { return txt(value(Values::REAL{r})); }

class CevalBuiltinTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorUtil::clearMessages();
    Ceval::resetHooks();
  }
  void TearDown() override {
    ErrorUtil::clearMessages();
    Ceval::resetHooks();
  }
  std::optional<value> eval(const DAE::exp& e, bool withMsg = true) {
    Absyn::msg m = withMsg ? Absyn::msg(Absyn::MSG{Absyn::info{}}) : Absyn::msg(Absyn::NO_MSG{});
    Ceval::OptResult r = Ceval::ceval(FCore::emptyCache(), FCore::empty(), e, false, nullptr, m, 0);
    if (!r) return std::nullopt;
    return r->value;
  }
};

struct Case {
  DAE::exp e;
  std::string expected;
  std::vector<std::string> reported;
};

}  // namespace

TEST_F(CevalBuiltinTest, IntegerDivisionModuloAndRemainder) {
  const std::string mixedIR = "Internal error cevalBuiltinDiv got Integer and Real (type error)";
  const std::string mixedRI = "Internal error cevalBuiltinDiv got Real and Integer (type error)";
  std::vector<Case> cases = {
      {bcall("div", {ic(7), ic(2)}), I(3), {}},
      {bcall("div", {ic(-7), ic(2)}), I(-3), {}},
      {bcall("div", {ic(7), ic(-2)}), I(-3), {}},
      {bcall("div", {ic(kMin), ic(-1)}), I(kMin), {}},
      {bcall("div", {rc(7.5), rc(2.0)}), R(3.0), {}},
      {bcall("div", {rc(-1.0), rc(3.0)}), R(-0.0), {}},
      {bcall("div", {ic(7), rc(2.0)}), R(3.0), {mixedIR}},
      {bcall("div", {rc(7.0), ic(2)}), R(3.0), {mixedRI}},
      {bcall("div", {ic(7), ic(0)}), "no value", {"Division by zero in 7 / 0."}},
      {bcall("div", {kUnknown, rc(0.0)}), "no value", {"Division by zero in p / 0.0."}},
      {bcall("div", {kUnknown, rc(2.0)}), "no value", {}},
      {bcall("div", {ic(1)}), "no value", {}},
      {bcall("div", {sc("a"), ic(2)}), "no value", {}},
      {bcall("mod", {ic(7), ic(2)}), I(1), {}},
      {bcall("mod", {ic(-7), ic(2)}), I(1), {}},
      {bcall("mod", {ic(7), ic(-2)}), I(-1), {}},
      {bcall("mod", {ic(-7), ic(-2)}), I(-1), {}},
      // Exact over the whole Integer range.
      {bcall("mod", {ic((std::int64_t{1} << 53) + 1), ic(2)}), I(1), {}},
      {bcall("mod", {ic(kMin), ic(-1)}), I(0), {}},
      {bcall("mod", {rc(5.5), rc(2.0)}), R(1.5), {}},
      {bcall("mod", {rc(-7.5), rc(2.0)}), R(0.5), {}},
      {bcall("mod", {ic(7), rc(2.0)}), R(1.0), {}},
      {bcall("mod", {ic(7), ic(0)}), "no value", {"Modulo by zero in mod(7, 0)."}},
      {bcall("rem", {ic(7), ic(2)}), I(1), {}},
      {bcall("rem", {ic(-7), ic(2)}), I(-1), {}},
      {bcall("rem", {ic(7), ic(-2)}), I(1), {}},
      {bcall("rem", {ic(kMin), ic(-1)}), I(0), {}},
      {bcall("rem", {rc(-7.5), rc(2.0)}), R(-1.5), {}},
      {bcall("rem", {ic(7), rc(2.5)}), R(2.0), {mixedIR}},
      {bcall("rem", {ic(5), ic(0)}), "no value", {"Second argument in rem is zero in rem(5, 0)."}},
      {bcall("rem", {rc(5.0), rc(-0.0)}),
       "no value",
       {"Second argument in rem is zero in rem(5.0, " + DAEDump::printExpStr(rc(-0.0)) + ")."}},
      {bcall("rem", {ic(5)}), "no value", {}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
  // Without messages a zero divisor gives no value silently.
  ErrorUtil::clearMessages();
  for (const char* f : {"div", "mod", "rem"}) EXPECT_FALSE(eval(bcall(f, {ic(7), ic(0)}), false)) << f;
  EXPECT_TRUE(messages().empty());
}

TEST_F(CevalBuiltinTest, RealDivisionByZeroFollowsIeee) {
  EXPECT_EQ(eval(bcall("div", {rc(1.0), rc(0.0)}))->as<Values::REAL>().real, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(eval(bcall("div", {rc(0.0), rc(0.0)}))->as<Values::REAL>().real));
  EXPECT_TRUE(std::isnan(eval(bcall("mod", {rc(5.5), rc(0.0)}))->as<Values::REAL>().real));
  EXPECT_TRUE(messages().empty());
}

TEST_F(CevalBuiltinTest, SignRootedAndElementaryFunctions) {
  std::vector<Case> cases = {
      {bcall("sign", {rc(-2.5)}), I(-1), {}},
      {bcall("sign", {rc(0.0)}), I(0), {}},
      {bcall("sign", {ic(9)}), I(1), {}},
      {bcall("sign", {rc(std::nan(""))}), "no value", {}},
      {bcall("rooted", {ic(1)}), txt(value(Values::BOOL{true})), {}},
      {bcall("sqrt", {rc(4.0)}), R(2.0), {}},
      {bcall("sqrt", {rc(-0.0)}), R(-0.0), {}},
      {bcall("sqrt", {rc(-1.0)}), "no value", {"Negative value as argument to sqrt."}},
      {bcall("sqrt", {ic(4)}), "no value", {}},
      {bcall("sin", {rc(0.0)}), R(0.0), {}},
      {bcall("tanh", {rc(0.0)}), R(0.0), {}},
      {bcall("sin", {rc(0.0), rc(1.0)}), "no value", {}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
  EXPECT_TRUE(std::isnan(eval(bcall("sqrt", {rc(-1.0)}), false)->as<Values::REAL>().real));
}

TEST_F(CevalBuiltinTest, HandlerTableMatchesExactNames) {
  EXPECT_TRUE(Ceval::cevalBuiltinHandler(Absyn::IDENT{"div"}));
  EXPECT_TRUE(Ceval::cevalBuiltinHandler(Absyn::QUALIFIED{"Connections", Absyn::IDENT{"rooted"}}));
  EXPECT_FALSE(Ceval::cevalBuiltinHandler(Absyn::IDENT{"Div"}));
  EXPECT_FALSE(Ceval::cevalBuiltinHandler(Absyn::FULLYQUALIFIED{Absyn::IDENT{"div"}}));
  EXPECT_FALSE(Ceval::cevalBuiltinHandler(Absyn::IDENT{"transpose"}));
}

TEST_F(CevalBuiltinTest, StringConversionsAndSubstrings) {
  auto S = [](const std::string& t) { return txt(value(Values::STRING{t})); };
  DAE::exp lit = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", Absyn::IDENT{"b"}}, 2};
  DAE::exp sub =
      DAE::CALL{Absyn::QUALIFIED{"Modelica",
                                 Absyn::QUALIFIED{"Utilities", Absyn::QUALIFIED{"Strings", Absyn::IDENT{"substring"}}}},
                {sc("abcdef"), ic(2), ic(4)},
                attrs()};
  std::vector<Case> cases = {
      {bcall("String", {ic(42), ic(0), bc(true)}), S("42"), {}},
      {bcall("String", {ic(-7), ic(5), bc(false)}), S("   -7"), {}},
      {bcall("String", {ic(-7), ic(5), bc(true)}), S("-7   "), {}},
      {bcall("String", {ic(123456), ic(3), bc(true)}), S("123456"), {}},
      {bcall("String", {bc(false), ic(7), bc(true)}), S("false  "), {}},
      {bcall("String", {lit, ic(0), bc(true)}), S("b"), {}},
      {bcall("String", {rc(3.1415927), ic(0), bc(true), ic(6)}), S("3.14159"), {}},
      {bcall("String", {rc(2.0), ic(0), bc(true), ic(6)}), S("2"), {}},
      {bcall("String", {rc(1.0e-5), ic(0), bc(true), ic(6)}), S("1e-05"), {}},
      {bcall("String", {rc(2.5e8), ic(0), bc(true), ic(6)}), S("2.5e+08"), {}},
      {bcall("String", {rc(1.5), ic(6), bc(false), ic(6)}), S("   1.5"), {}},
      {bcall("String", {rc(1.5), ic(6), bc(true), ic(6)}), S("1.5   "), {}},
      {bcall("String", {rc(1234.5), ic(0), bc(true), ic(2)}), S("1.2e+03"), {}},
      // Digits and widths from the model never reach a format string.
      {bcall("String", {rc(0.1), ic(0), bc(true), ic(-3)}), S("0.1"), {}},
      {bcall("String", {rc(0.5), ic(0), bc(true), ic(std::numeric_limits<std::int64_t>::max())}), S("0.5"), {}},
      {bcall("String", {rc(1.5), ic(-5), bc(false), ic(6)}), S("1.5  "), {}},
      {bcall("String", {ic(1), ic(0), bc(true), ic(6)}), "no value", {}},
      {bcall("String", {sc("s"), ic(0), bc(true)}), "no value", {}},
      {bcall("String", {ic(1), sc("d")}), "no value", {}},
      {sub, S("bcd"), {}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
  auto substring = [&](std::int64_t from, std::int64_t to) {
    DAE::CALL c = sub.as<DAE::CALL>();
    c.expLst = {sc("abcdef"), ic(from), ic(to)};
    return txt(eval(DAE::exp(c)));
  };
  EXPECT_EQ(substring(1, 6), S("abcdef"));
  EXPECT_EQ(substring(3, 2), S(""));
  EXPECT_EQ(substring(0, 2), "no value");
  EXPECT_EQ(substring(2, 7), "no value");
  EXPECT_EQ(substring(4, 2), "no value");
  // A minimum length above the cap is refused before any padding is built.
  EXPECT_THROW(eval(bcall("String", {ic(1), ic(std::numeric_limits<std::int64_t>::max()), bc(true)})), KernelFailure);
}

TEST_F(CevalBuiltinTest, ElementaryRoundingAndConversion) {
  auto B = [](bool b) { return txt(value(Values::BOOL{b})); };
  DAE::exp litC = DAE::ENUM_LITERAL{Absyn::QUALIFIED{"E", Absyn::IDENT{"c"}}, 3};
  std::vector<Case> cases = {
      {bcall("abs", {ic(-3)}), I(3), {}},
      {bcall("abs", {rc(-2.5)}), R(2.5), {}},
      {bcall("abs", {rc(-0.0)}), R(0.0), {}},
      {bcall("abs", {ic(kMin)}), I(kMin), {}},
      {bcall("abs", {sc("s")}), "no value", {}},
      {bcall("abs", {}), "no value", {}},
      {bcall("ceil", {rc(2.1)}), R(3.0), {}},
      {bcall("ceil", {rc(-2.1)}), R(-2.0), {}},
      {bcall("ceil", {rc(1.0e300)}), R(1.0e300), {}},
      {bcall("floor", {rc(-2.1)}), R(-3.0), {}},
      {bcall("floor", {ic(2)}), "no value", {}},
      {bcall("integer", {rc(2.9)}), I(2), {}},
      {bcall("integer", {rc(-2.9)}), I(-2), {}},
      {bcall("integer", {rc(-0.5)}), I(0), {}},
      {bcall("integer", {rc(std::nan(""))}), "no value", {}},
      {bcall("integer", {rc(std::numeric_limits<double>::infinity())}), "no value", {}},
      {bcall("integer", {rc(9223372036854775808.0)}), "no value", {}},
      {bcall("integer", {rc(-9223372036854775808.0)}), I(kMin), {}},
      {bcall("Integer", {litC}), I(3), {}},
      {bcall("Integer", {ic(2)}), "no value", {}},
      {bcall("boolean", {rc(-0.0)}), B(false), {}},
      {bcall("boolean", {rc(std::nan(""))}), B(true), {}},
      {bcall("boolean", {ic(-7)}), B(true), {}},
      {bcall("boolean", {bc(true)}), B(true), {}},
      {bcall("exp", {rc(0.0)}), R(1.0), {}},
      {bcall("log", {rc(1.0)}), R(0.0), {}},
      {bcall("log", {ic(1)}), "no value", {}},
      {bcall("log10", {rc(1000.0)}), R(3.0), {}},
      {bcall("log", {rc(0.0)}), R(-std::numeric_limits<double>::infinity()), {}},
      {bcall("atan2", {rc(0.0), rc(-1.0)}), R(std::atan2(0.0, -1.0)), {}},
      {bcall("atan2", {rc(1.0)}), "no value", {}},
      {bcall("cos", {rc(0.0), rc(1.0)}), "no value", {}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
  EXPECT_TRUE(std::isnan(eval(bcall("acos", {rc(2.0)}))->as<Values::REAL>().real));
}

TEST_F(CevalBuiltinTest, FillAndIdentity) {
  auto A = [](std::vector<value> vs, std::vector<std::int64_t> dims) {
    return value(Values::ARRAY{List<value>::fromVector(vs), List<std::int64_t>::fromVector(dims)});
  };
  value seven = Values::INTEGER{7};
  value row = A({seven, seven, seven}, {3});
  value one = Values::INTEGER{1}, zero = Values::INTEGER{0};
  std::vector<Case> cases = {
      {bcall("fill", {ic(7), ic(2), ic(3)}), txt(A({row, row}, {2, 3})), {}},
      {bcall("fill", {rc(1.0), ic(0)}), txt(A({}, {0})), {}},
      {bcall("fill", {ic(1), ic(0), ic(3)}), txt(A({}, {0, 3})), {}},
      {bcall("fill", {ic(1), ic(3), ic(0)}), txt(A({A({}, {0}), A({}, {0}), A({}, {0})}, {3, 0})), {}},
      {bcall("fill", {ic(7)}), I(7), {}},
      {bcall("fill", {ic(1), rc(2.0)}), "no value", {}},
      {bcall("fill", {}), "no value", {}},
      {bcall("identity", {ic(2)}), txt(A({A({one, zero}, {2}), A({zero, one}, {2})}, {2, 2})), {}},
      {bcall("identity", {ic(0)}), txt(A({}, {0})), {}},
      {bcall("identity", {ic(-1)}), "no value", {}},
      {bcall("identity", {rc(2.0)}), "no value", {}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
  value arr2 = A({one, Values::INTEGER{2}}, {2});
  EXPECT_EQ(
      txt(eval(bcall("fill", {DAE::ARRAY{DAE::T_ARRAY{intT(), DAE::DIM_INTEGER{2}, {}}, {ic(1), ic(2)}}, ic(3)}))),
      txt(A({arr2, arr2, arr2}, {3, 2})));
  EXPECT_THROW(eval(bcall("fill", {ic(1), ic(-1)})), KernelFailure);
  // Sizes whose product passes the cap are refused before anything is built.
  EXPECT_THROW(eval(bcall("fill", {ic(1), ic(1'000'000), ic(1'000'000), ic(1'000'000)})), KernelFailure);
  EXPECT_THROW(eval(bcall("identity", {ic(4'000'000'000)})), KernelFailure);
}

TEST_F(CevalBuiltinTest, MaximumAndMinimum) {
  auto intArr = [](std::vector<DAE::exp> es) {
    return DAE::exp(DAE::ARRAY{DAE::T_ARRAY{intT(), DAE::DIM_INTEGER{static_cast<std::int64_t>(es.size())}, {}},
                               List<DAE::exp>::fromVector(es)});
  };
  auto B = [](bool b) { return txt(value(Values::BOOL{b})); };
  const double nan = std::nan("");
  std::vector<Case> cases = {
      {bcall("max", {intArr({ic(3), ic(7), ic(5)})}), I(7), {}},
      {bcall("min", {intArr({ic(3), ic(7), ic(5)})}), I(3), {}},
      {bcall("max", {intArr({intArr({ic(1), ic(9)}), intArr({ic(4), ic(2)})})}), I(9), {}},
      {bcall("max", {ic(5)}), I(5), {}},
      {bcall("min", {rc(2.5)}), R(2.5), {}},
      {bcall("max", {bc(true), bc(false)}), B(true), {}},
      {bcall("min", {bc(true), bc(false)}), B(false), {}},
      {bcall("max", {ic(1), rc(2.0)}), "no value", {}},
      {bcall("max", {bcall("integerMax", {}), ic(-1)}), I(std::numeric_limits<std::int64_t>::max()), {}},
      {bcall("min", {bcall("integerMax", {}), ic(0)}), I(0), {}},
      {bcall("max", {rc(nan), rc(1.0)}), R(1.0), {}},
      {bcall("max", {intArr({rc(nan), rc(1.0)})}), R(1.0), {}},
      {bcall("max", {}), "no value", {}},
      {bcall("min", {ic(1), ic(2), ic(3)}), "no value", {}},
      {bcall("integerMax", {ic(1)}), "no value", {}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
  EXPECT_TRUE(std::isnan(eval(bcall("max", {rc(1.0), rc(nan)}))->as<Values::REAL>().real));
  auto failure = [&](const DAE::exp& e, bool withMsg) -> std::string {
    try {
      eval(e, withMsg);
    } catch (const KernelFailure& f) {
      return f.what();
    }
    return "";
  };
  EXPECT_EQ(failure(bcall("max", {intArr({})}), true), "Ceval.cevalBuiltinMaxArr: failed to evaluate\n");
  EXPECT_EQ(failure(bcall("min", {intArr({ic(1), rc(2.0)})}), true), "Ceval.cevalBuiltinMinArr: failed to evaluate\n");
  EXPECT_EQ(failure(bcall("max", {intArr({intArr({ic(1)}), intArr({})})}), true),
            "Ceval.cevalBuiltinMaxArr: failed to evaluate\n");
  ErrorUtil::clearMessages();
  EXPECT_NE(failure(bcall("min", {ic(1), rc(2.0)}), true), "");
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(CevalBuiltinTest, CrossAndDiagonal) {
  auto vec = [](std::vector<DAE::exp> es, DAE::type_ el) {
    return DAE::exp(DAE::ARRAY{DAE::T_ARRAY{el, DAE::DIM_INTEGER{static_cast<std::int64_t>(es.size())}, {}},
                               List<DAE::exp>::fromVector(es)});
  };
  auto A = [](std::vector<value> vs, std::vector<std::int64_t> dims) {
    return value(Values::ARRAY{List<value>::fromVector(vs), List<std::int64_t>::fromVector(dims)});
  };
  value i0 = Values::INTEGER{0}, r0 = Values::REAL{0.0};
  std::vector<Case> cases = {
      {bcall("cross", {vec({ic(1), ic(0), ic(0)}, intT()), vec({ic(0), ic(1), ic(0)}, intT())}),
       txt(A({i0, i0, Values::INTEGER{1}}, {3})),
       {}},
      {bcall("cross", {vec({ic(1), ic(2)}, intT()), vec({ic(0), ic(1), ic(0)}, intT())}),
       "no value",
       {"Could not evaluate expression: cross({1, 2}, {0, 1, 0})"}},
      {bcall("diagonal", {vec({ic(2), rc(3.0)}, intT())}),
       txt(A({A({Values::INTEGER{2}, i0}, {2}), A({r0, Values::REAL{3.0}}, {2})}, {2, 2})),
       {}},
      {bcall("diagonal", {vec({}, intT())}), txt(A({}, {0, 0})), {}},
      {bcall("diagonal", {ic(1)}), "no value", {"Could not evaluate diagonal. Ceval.cevalBuiltinDiagonal failed."}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
}

TEST_F(CevalBuiltinTest, PrintAndPromote) {
  auto vec = [](std::vector<DAE::exp> es) {
    return DAE::exp(DAE::ARRAY{DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{static_cast<std::int64_t>(es.size())}, {}},
                               List<DAE::exp>::fromVector(es)});
  };
  auto A = [](std::vector<value> vs, std::vector<std::int64_t> dims) {
    return value(Values::ARRAY{List<value>::fromVector(vs), List<std::int64_t>::fromVector(dims)});
  };
  value one = Values::REAL{1.0}, two = Values::REAL{2.0};
  EXPECT_EQ(txt(eval(bcall("promote", {vec({rc(1.0), rc(2.0)}), ic(1)}))),
            txt(A({A({one}, {1}), A({two}, {1})}, {2, 1})));
  EXPECT_EQ(txt(eval(bcall("promote", {rc(5.0), ic(0)}))), txt(A({Values::REAL{5.0}}, {1})));
  EXPECT_EQ(txt(eval(bcall("promote", {rc(5.0), rc(2.0)}))), "no value");
  EXPECT_THROW(eval(bcall("promote", {rc(5.0), ic(1)})), KernelFailure);
  EXPECT_THROW(eval(bcall("promote", {vec({rc(1.0)}), ic(-1)})), KernelFailure);

  testing::internal::CaptureStdout();
  std::optional<value> printed = eval(bcall("print", {sc("hello")}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello");
  ASSERT_TRUE(printed);
  EXPECT_TRUE(printed->is<Values::NORETCALL>());
  EXPECT_EQ(txt(eval(bcall("print", {ic(1)}))), "no value");
}

TEST_F(CevalBuiltinTest, Concatenation) {
  auto vec = [](std::vector<DAE::exp> es) {
    return DAE::exp(DAE::ARRAY{DAE::T_ARRAY{intT(), DAE::DIM_INTEGER{static_cast<std::int64_t>(es.size())}, {}},
                               List<DAE::exp>::fromVector(es)});
  };
  auto A = [](std::vector<value> vs, std::vector<std::int64_t> dims) {
    return value(Values::ARRAY{List<value>::fromVector(vs), List<std::int64_t>::fromVector(dims)});
  };
  auto i = [](std::int64_t n) { return value(Values::INTEGER{n}); };
  DAE::exp m12 = vec({vec({ic(1), ic(2)}), vec({ic(3), ic(4)})});
  DAE::exp m5 = vec({vec({ic(5)}), vec({ic(6)})});
  std::vector<Case> cases = {
      {bcall("cat", {ic(1), vec({ic(1), ic(2)}), vec({ic(3)})}), txt(A({i(1), i(2), i(3)}, {3})), {}},
      {bcall("cat", {ic(1), m12, m5}),
       txt(A({A({i(1), i(2)}, {2}), A({i(3), i(4)}, {2}), A({i(5)}, {1}), A({i(6)}, {1})}, {4, 2})),
       {}},
      {bcall("cat", {ic(2), m12, m5}), txt(A({A({i(1), i(2), i(5)}, {3}), A({i(3), i(4), i(6)}, {3})}, {2, 3})), {}},
      {bcall("cat", {ic(2), m12, vec({vec({ic(5)})})}), "no value", {}},
      {bcall("cat", {ic(3), m12, m5}), "no value", {}},
      {bcall("cat", {ic(1), ic(1)}), "no value", {}},
      {bcall("cat", {rc(1.0), m12}), "no value", {}},
      {bcall("cat", {ic(1)}), txt(A({}, {0})), {}},
      {bcall("cat", {}), "no value", {}},
  };
  for (const Case& c : cases) {
    ErrorUtil::clearMessages();
    EXPECT_EQ(txt(eval(c.e)), c.expected) << DAEDump::printExpStr(c.e);
    EXPECT_EQ(messages(), c.reported) << DAEDump::printExpStr(c.e);
  }
}
