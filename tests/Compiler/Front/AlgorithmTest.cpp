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
  statement s = Algorithm::makeAssignment(wild(), prop(realT(), const_::C_CONST), call("f", {cref("x")}), prop(realT()),
                                          varAttr, SCode::initial::NON_INITIAL, src);
  ASSERT_TRUE(s.is<STMT_NORETCALL>());

  // An Integer value for a Real target is converted.
  s = Algorithm::makeAssignment(cref("x"), prop(realT()), ic(1), prop(intT(), const_::C_CONST), varAttr,
                                SCode::initial::NON_INITIAL, src);
  ASSERT_TRUE(s.is<STMT_ASSIGN>());
  EXPECT_TRUE(s.as<STMT_ASSIGN>().exp_.is<CAST>());
  EXPECT_TRUE(s.as<STMT_ASSIGN>().type_.is<T_REAL>());

  // A whole array target assigns by reference; an element by expression.
  type_ a3 = arrT(realT(), 3);
  s = Algorithm::makeAssignment(cref("v", a3), prop(a3), cref("w", a3), prop(a3), varAttr, SCode::initial::NON_INITIAL,
                                src);
  ASSERT_TRUE(s.is<STMT_ASSIGN_ARR>());
  EXPECT_EQ(DAEDump::printComponentRefStr(s.as<STMT_ASSIGN_ARR>().lhs), "v");
  exp elem = ASUB{cref("v", a3), {ic(2)}};
  s = Algorithm::makeAssignment(elem, prop(realT()), rc(1), prop(realT()), varAttr, SCode::initial::NON_INITIAL, src);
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
      {assign(intCref("c"), prop(intT()), ic(1), prop(intT()), constAttr, SCode::initial::NON_INITIAL), "8|constant|c"},
      {assign(intCref("k"), prop(intT(), const_::C_CONST), ic(1), prop(intT()), varAttr, SCode::initial::NON_INITIAL),
       "243|k|1"},
      {assign(call("g", {}), prop(realT()), rc(1), prop(realT()), varAttr, SCode::initial::NON_INITIAL), "243|g()|1.0"},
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

namespace {

statement assign(const std::string& v) { return STMT_ASSIGN{realT(), cref(v), rc(1), src}; }
List<statement> body(const std::string& v) { return {assign(v)}; }
Algorithm::elseIfBranch branch(exp c, const std::string& v) { return {c, prop(boolT()), body(v)}; }
// The statements as text: assigned names, and if/elseif/else shapes.
std::string shape(const std::optional<List<statement>>& ss) {
  if (!ss) return "<absent>";
  std::string r;
  std::function<void(const List<statement>&)> stmts;
  std::function<void(const else_&)> els = [&](const else_& e) {
    if (const auto* x = e.get<ELSEIF>()) {
      r += " elseif " + DAEDump::printExpStr(x->exp_) + ":";
      stmts(x->statementLst);
      els(x->else__);
    } else if (const auto* x = e.get<ELSE>()) {
      r += " else:";
      stmts(x->statementLst);
    }
  };
  stmts = [&](const List<statement>& l) {
    for (const statement& s : l) {
      if (const auto* a = s.get<STMT_ASSIGN>()) r += " " + DAEDump::printExpStr(a->exp1);
      if (const auto* i = s.get<STMT_IF>()) {
        r += "if " + DAEDump::printExpStr(i->exp_) + ":";
        stmts(i->statementLst);
        els(i->else__);
      }
    }
  };
  stmts(*ss);
  return r;
}

}  // namespace

TEST(AlgorithmControl, IfFoldsLiteralConditions) {
  exp c = cref("c", boolT());
  struct Case {
    exp cond;
    std::vector<Algorithm::elseIfBranch> branches;
    List<statement> elseStmts;
    std::string expected;
  } cases[] = {
      {bc(true), {}, body("B"), " A"},
      {bc(false), {branch(c, "B")}, body("C"), "if c: B else: C"},
      {bc(false), {}, body("C"), " C"},
      {c, {branch(bc(false), "B")}, {}, "if c: A"},
      {c, {branch(bc(true), "B"), branch(cref("d", boolT()), "D")}, body("C"), "if c: A else: B"},
      {c, {branch(cref("d", boolT()), "D")}, body("C"), "if c: A elseif d: D else: C"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(shape(Algorithm::makeIf(k.cond, prop(boolT()), body("A"),
                                      List<Algorithm::elseIfBranch>::fromVector(k.branches), k.elseStmts, src)),
              k.expected)
        << DAEDump::printExpStr(k.cond);

  // A String condition: message 10 once; the elseif conditions are not examined.
  ErrorUtil::clearMessages();
  EXPECT_FALSE(
      Algorithm::makeIf(sc("s"), prop(T_STRING{}), body("A"), {{sc("t"), prop(T_STRING{}), body("B")}}, {}, src));
  EXPECT_EQ(ErrorUtil::getNumMessages(), 1);
  EXPECT_TRUE(ErrorUtil::getMessagePresent(Error::MSG_10));
  ErrorUtil::clearMessages();
}

TEST(AlgorithmControl, LoopsWhenAssertTerminate) {
  ErrorUtil::clearMessages();
  type_ a3 = arrT(intT(), 3);
  auto f = Algorithm::makeFor("i", RANGE{a3, ic(1), std::nullopt, ic(3)}, prop(a3), {}, src);
  ASSERT_TRUE(f);
  const forStatement& fs = f->as<STMT_FOR>().for_;
  EXPECT_TRUE(fs.type_.is<T_INTEGER>());
  EXPECT_FALSE(fs.iterIsArray);
  EXPECT_EQ(fs.index, -1);
  type_ m = arrT(arrT(realT(), 2), 2);
  EXPECT_TRUE(Algorithm::makeFor("r", cref("m", m), prop(m), {}, src)->as<STMT_FOR>().for_.iterIsArray);

  struct Absent {
    std::function<std::optional<statement>()> f;
    ErrorTypes::message message;
  } absent[] = {
      {[] { return Algorithm::makeFor("i", ic(3), prop(intT()), {}, src); }, Error::MSG_11},
      {[] {
         type_ sub = T_SUBTYPE_BASIC{ClassInf::TYPE_BOOL{id("B")}, {}, boolT(), std::nullopt, {}};
         return Algorithm::makeWhile(cref("b", sub), prop(sub), {}, src);
       },
       Error::MSG_13},
      {[] { return Algorithm::makeWhenA(cref("clk"), prop(T_CLOCK{}), {}, std::nullopt, src); }, ErrorZo::MSG_15186},
      {[] {
         type_ bm = arrT(arrT(boolT(), 2), 2);
         return Algorithm::makeWhenA(cref("bm", bm), prop(bm), {}, std::nullopt, src);
       },
       Error::MSG_12},
      {[] { return Algorithm::makeWhenA(intCref("n"), prop(intT()), {}, std::nullopt, src); }, Error::MSG_12},
  };
  for (const Absent& a : absent) {
    ErrorUtil::clearMessages();
    EXPECT_FALSE(a.f());
    EXPECT_TRUE(ErrorUtil::getMessagePresent(a.message)) << a.message.id;
  }
  ErrorUtil::clearMessages();

  type_ bv = arrT(boolT(), 2);
  auto w = Algorithm::makeWhenA(ARRAY{bv, {cref("a", boolT()), cref("b", boolT())}}, prop(bv), {}, std::nullopt, src);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->as<STMT_WHEN>().when.conditions.empty());
  EXPECT_FALSE(w->as<STMT_WHEN>().when.initialCall);
  auto w2 = Algorithm::makeWhenA(cref("c", boolT()), prop(boolT()), {}, w, src);
  EXPECT_TRUE(w2->as<STMT_WHEN>().when.elseWhen.has_value());
  try {
    Algorithm::makeWhenA(cref("clk"), prop(T_CLOCK{}), {}, assign("x"), src);
    ADD_FAILURE();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.tail().head(), "Wrong type in elsewhen branch.");
  }

  type_ level =
      T_ENUMERATION{std::nullopt, Absyn::FULLYQUALIFIED{id("AssertionLevel")}, {"error", "warning"}, {}, {}, {}};
  exp lv = ENUM_LITERAL{Absyn::QUALIFIED{"AssertionLevel", id("error")}, 1};
  EXPECT_EQ(Algorithm::makeAssert(bc(true), sc("m"), lv, prop(boolT()), prop(T_STRING{}), prop(level), src)->size(),
            0u);
  exp gt = RELATION{cref("x"), GREATER{realT()}, rc(0)};
  EXPECT_EQ(Algorithm::makeAssert(gt, sc("m"), lv, prop(boolT()), prop(T_STRING{}), prop(level), src)->size(), 1u);
  EXPECT_EQ(errorOf([&] { Algorithm::makeAssert(gt, ic(5), lv, prop(boolT()), prop(intT()), prop(level), src); }),
            "245|5|String|Integer");
  EXPECT_EQ(
      errorOf([&] { Algorithm::makeAssert(gt, sc("m"), ic(1), prop(boolT()), prop(T_STRING{}), prop(intT()), src); }),
      "245|1|AssertionLevel|Integer");
  ErrorUtil::clearMessages();
  EXPECT_FALSE(Algorithm::makeAssert(gt, sc("m"), lv, PROP_TUPLE{boolT(), SINGLE_CONST{const_::C_VAR}},
                                     prop(T_STRING{}), prop(level), src));
  EXPECT_TRUE(ErrorUtil::getMessagePresent(Error::MSG_245));
  ErrorUtil::clearMessages();
  // The unqualified assertion level type is accepted as well.
  type_ plainLevel = T_ENUMERATION{std::nullopt, id("AssertionLevel"), {"error", "warning"}, {}, {}, {}};
  EXPECT_EQ(Algorithm::makeAssert(gt, sc("m"), lv, prop(boolT()), prop(T_STRING{}), prop(plainLevel), src)->size(), 1u);

  EXPECT_TRUE(Algorithm::makeTerminate(sc("stop"), prop(T_STRING{}), src).is<STMT_TERMINATE>());
  EXPECT_THROW(Algorithm::makeTerminate(ic(1), prop(intT()), src), KernelFailure);
}
