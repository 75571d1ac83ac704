#include "Front/Expression.h"

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/DAEDump.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace Expression;

namespace {

DAE::exp rel(DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::RELATION{a, op, b}; }
DAE::operator_ GT() { return DAE::GREATER{intT()}; }
DAE::operator_ LT() { return DAE::LESS{intT()}; }
DAE::operator_ GE() { return DAE::GREATEREQ{intT()}; }
DAE::operator_ LE() { return DAE::LESSEQ{realT()}; }
DAE::operator_ EQ() { return DAE::EQUAL{intT()}; }
DAE::operator_ NE() { return DAE::NEQUAL{intT()}; }
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }

std::string intervalOf(const DAE::exp& cond) {
  auto r = getInterval(cond);
  if (!r) return "absent";
  return str(r->first) + " in " + Numeric::string_of_interval(r->second);
}

DAE::exp callT(const std::string& f, DAE::type_ ty, std::vector<DAE::exp> args = {}) {
  return DAE::CALL{id(f), List<DAE::exp>::fromVector(args), attrs(ty, false)};
}

}  // namespace

TEST(ExpressionTest, IntervalsOfRelations) {
  DAE::exp x = cref("x", intT()), y = cref("y");
  struct Case {
    DAE::exp cond;
    std::string result;
  } cases[] = {
      {rel(x, GT(), ic(2)), "x in (2, inf)"},
      {rel(ic(2), GT(), x), "x in (-inf, 2)"},
      {rel(rc(1.5), LE(), y), "y in [1.5, inf)"},
      {rel(x, EQ(), ic(3)), "x in 3"},
      {rel(ic(3), EQ(), x), "x in 3"},
      {rel(x, NE(), ic(3)), "absent"},
      {rel(x, LT(), y), "absent"},
      {cref("b", boolT()), "absent"},
      {rel(ic(2), LT(), ic(3)), "3 in (2, inf)"},
      {rel(x, GT(), DAE::UNARY{DAE::UMINUS{intT()}, ic(2)}), "absent"},
  };
  for (const Case& c : cases) EXPECT_EQ(intervalOf(c.cond), c.result) << str(c.cond);
  try {
    getInterval(rel(ic(1), DAE::ADD{intT()}, ic(2)));
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.toVector(),
              (std::vector<std::string>{"Expression.simplifySatisfiabilityConditions", "Unexpected relation:  ADD "}));
  }
  EXPECT_EQ(intervalOf(rel(x, DAE::ADD{intT()}, y)), "absent");
}

TEST(ExpressionTest, ConditionsFromIntervals) {
  DAE::exp x = cref("x", intT());
  using namespace Numeric;
  EXPECT_TRUE(makeIntervalExp(x, unbounded).as<DAE::BCONST>().bool_);
  EXPECT_FALSE(makeIntervalExp(x, Empty{}).as<DAE::BCONST>().bool_);
  DAE::exp eq = makeIntervalExp(x, Point{Real(2.5)});
  EXPECT_EQ(str(eq), "x == 2.5");
  EXPECT_TRUE(eq.as<DAE::RELATION>().operator__.as<DAE::EQUAL>().ty.is<DAE::T_REAL>());
  EXPECT_EQ(str(makeIntervalExp(x, Interval{bound{Int(1), false}, bound{Int(5), true}})), "1 <= x and x < 5");
  // Reading a condition and building it back puts the number on the left of a lower end.
  auto r = getInterval(rel(x, GT(), ic(2)));
  EXPECT_EQ(str(makeIntervalExp(r->first, r->second)), "2 < x");
  r = getInterval(rel(ic(2), GE(), x));
  EXPECT_EQ(str(makeIntervalExp(r->first, r->second)), "x <= 2");
}

TEST(ExpressionTest, SearchingForCalls) {
  DAE::type_ r3 = DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{3}, {}};
  DAE::exp a = cref("a"), x = cref("x");
  DAE::exp sinb = callT("sin", realT(), {cref("b")});
  struct Case {
    DAE::exp e;
    bool any, vector;
  } cases[] = {
      {add(a, sinb), true, false},
      {add(callT("pre", realT(), {x}), callT("der", realT(), {x})), false, false},
      {add(a, callT("f", realT(), {callT("g", r3, {x})})), true, false},
      {DAE::NOEVENT{sinb}, false, false},
      {DAE::ASUB{callT("f", r3), {ic(1)}}, false, false},
      {callT("f", r3), true, true},
      {callT("inStream", r3), true, false},
      {DAE::CALL{Absyn::QUALIFIED{"M", id("der")}, {x}, attrs(r3, false)}, true, true},
      {DAE::RANGE{intT(), ic(1), callT("f", intT()), ic(10)}, true, false},
      {DAE::SIZE{a, callT("f", intT())}, true, false},
      {DAE::RECORD{id("R"), {sinb}, {"s"}, realT()}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(containFunctioncall(c.e), c.any) << str(c.e);
    EXPECT_EQ(containVectorFunctioncall(c.e), c.vector) << str(c.e);
  }
  DAE::callAttributes tail = attrs();
  tail.tailCall = DAE::TAIL{{}};
  EXPECT_TRUE(isTailCall(DAE::CALL{id("f"), {}, tail}));
  EXPECT_FALSE(isTailCall(sinb));
  DAE::exp ref = DAE::CREF{crefId("sin"), DAE::T_FUNCTION_REFERENCE_FUNC{true, realT(), {}}};
  EXPECT_TRUE(isBuiltinFunctionReference(ref));
}

TEST(ExpressionTest, NestedIfs) {
  DAE::exp c1 = cref("c1", boolT()), c2 = cref("c2", boolT());
  EXPECT_EQ(str(makeNestedIf({c1, c2}, {ic(1), ic(2)}, ic(3))), "if c1 then 1 else if c2 then 2 else 3");
  EXPECT_EQ(str(makeNestedIf({c1}, {ic(1)}, ic(3))), "if c1 then 1 else 3");
  EXPECT_THROW(makeNestedIf({}, {}, ic(3)), KernelFailure);
  EXPECT_THROW(makeNestedIf({c1}, {}, ic(3)), KernelFailure);
  EXPECT_THROW(makeNestedIf({c1, c2}, {ic(1)}, ic(3)), KernelFailure);
}

TEST(ExpressionTest, NoEventMarking) {
  DAE::exp x = cref("x"), a = cref("a"), b = cref("b");
  DAE::exp gt = rel(x, DAE::GREATER{realT()}, rc(0));
  EXPECT_EQ(str(addNoEventToRelationsAndConds(DAE::IFEXP{gt, a, b})), "if noEvent(x > 0.0) then a else b");
  DAE::exp both = DAE::LBINARY{gt, DAE::AND{boolT()}, rel(cref("y"), DAE::LESS{realT()}, rc(1))};
  EXPECT_EQ(str(addNoEventToRelationsAndConds(DAE::IFEXP{both, a, b})),
            "if noEvent(noEvent(x > 0.0) and noEvent(y < 1.0)) then a else b");
  DAE::exp plain = DAE::IFEXP{cref("c", boolT()), a, b};
  EXPECT_TRUE(addNoEventToRelationsAndConds(plain).same(plain));
  DAE::exp sum = add(x, DAE::CALL{id("f"), {a}, attrs()});
  EXPECT_TRUE(addNoEventToRelationsAndConds(sum).same(sum));
}
