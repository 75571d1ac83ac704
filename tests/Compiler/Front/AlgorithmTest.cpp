#include "Front/Algorithm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "DAETestSupport.h"
#include "Front/DAEDump.h"
#include "Util/Failure.h"

using namespace DAE;
using namespace DAETest;

namespace {

properties prop(type_ t, const_ c = const_::C_VAR) { return PROP{t, c}; }
type_ arrT(type_ t, std::int64_t n) { return T_ARRAY{t, DIM_INTEGER{n}, {}}; }
type_ tupleT(std::vector<type_> ts) { return T_TUPLE{List<type_>::fromVector(ts), {}}; }
exp wild() { return CREF{WILD{}, T_UNKNOWN{}}; }
exp intCref(const std::string& n) { return cref(n, intT()); }

// The message and tokens of the error an operation fails with.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error::ErrorMessageInfo& e) {
    std::string r = std::to_string(e.message.id);
    for (const std::string& t : e.tokens) r += "|" + t;
    return r;
  }
  return "no error";
}

const attributes varAttr = plainAttributes();
const elementSource src = emptyElementSource();

}  // namespace

TEST(AlgorithmAssignment, StatementForms) {
  // A wildcard target makes a call statement, whatever its properties.
  statement s = Algorithm::makeAssignment(wild(), prop(realT(), const_::C_CONST), call("f", {cref("x")}),
                                          prop(realT()), varAttr, SCode::initial::NON_INITIAL, src);
  ASSERT_TRUE(s.is<STMT_NORETCALL>());

  // An Integer value for a Real target is converted.
  s = Algorithm::makeAssignment(cref("x"), prop(realT()), ic(1), prop(intT(), const_::C_CONST), varAttr,
                                SCode::initial::NON_INITIAL, src);
  ASSERT_TRUE(s.is<STMT_ASSIGN>());
  EXPECT_TRUE(s.as<STMT_ASSIGN>().exp_.is<CAST>());
  EXPECT_TRUE(s.as<STMT_ASSIGN>().type_.is<T_REAL>());

  // A whole array target assigns by reference; an element by expression.
  type_ a3 = arrT(realT(), 3);
  s = Algorithm::makeAssignment(cref("v", a3), prop(a3), cref("w", a3), prop(a3), varAttr,
                                SCode::initial::NON_INITIAL, src);
  ASSERT_TRUE(s.is<STMT_ASSIGN_ARR>());
  EXPECT_EQ(DAEDump::printComponentRefStr(s.as<STMT_ASSIGN_ARR>().lhs), "v");
  exp elem = ASUB{cref("v", a3), {ic(2)}};
  s = Algorithm::makeAssignment(elem, prop(realT()), rc(1), prop(realT()), varAttr, SCode::initial::NON_INITIAL,
                                src);
  EXPECT_TRUE(s.is<STMT_ASSIGN>());

  // A parameter may be assigned in an initial algorithm only.
  s = Algorithm::makeAssignment(intCref("p"), prop(intT(), const_::C_PARAM), ic(1), prop(intT(), const_::C_CONST),
                                varAttr, SCode::initial::INITIAL, src);
  EXPECT_TRUE(s.is<STMT_ASSIGN>());
}

TEST(AlgorithmAssignment, Errors) {
  auto assign = [](exp l, properties lp, exp r, properties rp, attributes a, SCode::initial i) {
    return [=] { Algorithm::makeAssignment(l, lp, r, rp, a, i, src); };
  };
  attributes constAttr = varAttr;
  constAttr.variability = Absyn::variability::CONST;
  struct Case {
    std::function<void()> f;
    std::string expected;
  } cases[] = {
      {assign(intCref("p"), prop(intT(), const_::C_PARAM), ic(1), prop(intT(), const_::C_CONST), varAttr,
              SCode::initial::NON_INITIAL),
       "7|p|1"},
      {assign(intCref("c"), prop(intT()), ic(1), prop(intT()), constAttr, SCode::initial::NON_INITIAL),
       "8|constant|c"},
      {assign(intCref("k"), prop(intT(), const_::C_CONST), ic(1), prop(intT()), varAttr,
              SCode::initial::NON_INITIAL),
       "243|k|1"},
      {assign(call("g", {}), prop(realT()), rc(1), prop(realT()), varAttr, SCode::initial::NON_INITIAL),
       "243|g()|1.0"},
      // The type match comes before the target's form.
      {assign(call("g", {}), prop(intT()), sc("s"), prop(T_STRING{}), varAttr, SCode::initial::NON_INITIAL),
       "9|g()|\"s\"|Integer|String"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.f), c.expected);

  // A parameter of record type is assigned in a normal section too.
  type_ rec = T_COMPLEX{ClassInf::RECORD{id("R")}, {}, std::nullopt, {}};
  exp r = CREF{crefId("r", rec), rec};
  EXPECT_EQ(errorOf([&] {
              Algorithm::makeAssignment(r, prop(rec, const_::C_PARAM), cref("q", rec), prop(rec), varAttr,
                                        SCode::initial::NON_INITIAL, src);
            }),
            "no error");
}

TEST(AlgorithmAssignment, Lists) {
  List<properties> two{prop(realT()), prop(realT())};
  List<statement> ss = Algorithm::makeAssignmentsList({cref("a"), cref("b")}, two, {cref("x"), cref("y"), cref("z")},
                                                      {prop(realT()), prop(realT()), prop(realT())}, varAttr,
                                                      SCode::initial::NON_INITIAL, src);
  EXPECT_EQ(ss.size(), 2u);
  ss = Algorithm::makeAssignmentsList({wild(), cref("b")}, two, {cref("x"), cref("y")}, two, varAttr,
                                      SCode::initial::NON_INITIAL, src);
  EXPECT_EQ(ss.size(), 1u);
  EXPECT_EQ(errorOf([&] {
              Algorithm::makeAssignmentsList({cref("a"), cref("b")}, two, {cref("x")}, {prop(realT())}, varAttr,
                                             SCode::initial::NON_INITIAL, src);
            }),
            "558|1|2");
}

TEST(AlgorithmAssignment, Tuples) {
  type_ rt = tupleT({realT(), intT()});
  exp f = call("f", {cref("x")});
  properties fp = prop(rt);
  auto tuple = [&](List<exp> l, List<properties> lp, SCode::initial i = SCode::initial::NON_INITIAL) {
    return Algorithm::makeTupleAssignment(l, lp, f, fp, i, src);
  };
  std::optional<statement> s = tuple({cref("a"), wild()}, {prop(realT()), prop(T_UNKNOWN{})});
  ASSERT_TRUE(s && s->is<STMT_ASSIGN>());
  EXPECT_EQ(DAEDump::printExpStr(s->as<STMT_ASSIGN>().exp_), "f(x).(0)");
  EXPECT_TRUE(s->as<STMT_ASSIGN>().type_.is<T_REAL>());
  s = Algorithm::makeTupleAssignmentNoTypeCheck(rt, {wild(), wild()}, f, src);
  EXPECT_TRUE(s->is<STMT_NORETCALL>());
  s = tuple({cref("a"), intCref("b")}, {prop(realT()), prop(intT())});
  EXPECT_TRUE(s && s->is<STMT_TUPLE_ASSIGN>());

  // Parameters: a queued message in a normal section, an internal error in
  // an initial one; so too for more targets than results.
  ErrorUtil::clearMessages();
  List<properties> params{prop(realT(), const_::C_PARAM), prop(intT(), const_::C_PARAM)};
  EXPECT_FALSE(tuple({cref("a"), intCref("b")}, params));
  EXPECT_TRUE(ErrorUtil::getMessagePresent(Error::MSG_7));
  ErrorUtil::clearMessages();
  try {
    tuple({cref("a"), intCref("b")}, params, SCode::initial::INITIAL);
    ADD_FAILURE();
  } catch (const Error::ErrorMessageInfo& e) {
    EXPECT_EQ(e.message.id, ErrorZo::MSG_15104.id);
    EXPECT_EQ(e.tokens.head(), "Algorithm.makeTupleAssignment");
    EXPECT_NE(e.tokens.tail().head().find("\nIn initial section."), std::string::npos);
  }
  EXPECT_EQ(errorOf([&] {
              tuple({cref("a"), intCref("b"), cref("c")}, {prop(realT()), prop(intT()), prop(realT())});
            }).substr(0, 5),
            std::to_string(ErrorZo::MSG_15104.id));
}

TEST(AlgorithmAssignment, Reinit) {
  List<statement> ss = Algorithm::makeReinit(cref("x"), ic(1), prop(realT()), prop(intT(), const_::C_CONST), src);
  ASSERT_EQ(ss.size(), 1u);
  EXPECT_TRUE(std::get<1>(ss.head().as<STMT_REINIT>().reinit).is<CAST>());

  type_ a3 = arrT(realT(), 3), a2 = arrT(realT(), 2);
  exp vars = ARRAY{a3, {cref("x"), cref("y"), cref("z")}};
  EXPECT_EQ(Algorithm::makeReinit(vars, ARRAY{a3, {rc(1), rc(2), rc(3)}}, prop(a3), prop(a3), src).size(), 3u);
  ErrorUtil::clearMessages();
  EXPECT_THROW(Algorithm::makeReinit(vars, ARRAY{a2, {rc(1), rc(2)}}, prop(a3), prop(a2), src), KernelFailure);
  EXPECT_TRUE(ErrorUtil::getMessagePresent(Error::MSG_63));
  ErrorUtil::clearMessages();
}
