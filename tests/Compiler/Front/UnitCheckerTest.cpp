// The unit checker: arithmetic of specified units, unification against the
// store, the verdict and warning 517, completeness, and the check of a small
// model's flat equations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/MPrint.h"
#include "Front/UnitAbsynBuilder.h"
#include "Front/UnitChecker.h"
#include "UnitTestSupport.h"
#include "Util/Flags.h"

namespace {

using namespace UnitAbsyn;
using ::testing::HasSubstr;
using UnitChecker::paramList;
using UnitChecker::unitVec;

rational r(std::int64_t n, std::int64_t d = 1) { return rational{n, d}; }
std::pair<rational, typeParameter> tp(rational e, std::int64_t loc, std::string name = "") {
  return {e, typeParameter{std::move(name), loc}};
}
specUnit known(unitVec v) { return specUnit{{}, std::move(v)}; }
DAE::exp x() { return DAE::CREF{DAE::componentRef(DAE::CREF_IDENT{"x", DAE::T_REAL{}, {}}), DAE::T_REAL{}}; }
unitTerm loc(std::int64_t l) { return LOCATION{l, x()}; }

std::string vecStr(const unitVec& v) {
  std::string s;
  for (const rational& q : v) s += std::to_string(q.num) + "/" + std::to_string(q.den) + " ";
  return s;
}
std::string paramsStr(const paramList& ps) {
  std::string s;
  for (const auto& [e, p] : ps)
    s += "(" + std::to_string(e.num) + "/" + std::to_string(e.den) + "," + std::to_string(p.location) + p.name + ")";
  return s;
}

class UnitCheckerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Flags::resetToDefaults();
    ErrorUtil::clearMessages();
    MPrint::clearBuf();
    UnitParserExt::setImplementation({});
  }
  void TearDown() override {
    Flags::resetToDefaults();
    UnitParserExt::setImplementation({});
    ErrorUtil::clearMessages();
  }
  store storeOf(std::vector<unit> units) {
    store s = UnitAbsynBuilder::emptyStore();
    for (const unit& u : units) s = UnitAbsynBuilder::add(u, s).first;
    return s;
  }
};

TEST_F(UnitCheckerTest, RationalsAndUnitVectors) {
  EXPECT_EQ(vecStr(UnitChecker::mulUnitVec({r(1), r(2)}, {r(3)})), "4/1 2/1 ");
  EXPECT_EQ(vecStr(UnitChecker::divUnitVec({}, {r(1, 2)})), "1/-2 ");
  EXPECT_EQ(vecStr(UnitChecker::divUnitVec({r(1)}, {})), "1/1 ");
  EXPECT_EQ(vecStr(UnitChecker::powUnitVec({r(2), r(0)}, r(1, 2))), "1/1 0/1 ");
  // -1 keeps its sign in the denominator; other signs stay where the reduction leaves them.
  EXPECT_EQ(vecStr({subRational(r(1, 2), r(3, 2)), divRational(r(1), r(-1)), multRational(r(2, 3), r(3, -4)),
                    addRational(r(-1, 2), r(-1, 2))}),
            "1/-1 1/-1 1/-2 1/-1 ");
  EXPECT_THROW(divRational(r(0), r(0)), DivisionByZero);
  EXPECT_THROW(multRational(r(INT64_MAX), r(INT64_MAX)), InvalidArgument);
}

TEST_F(UnitCheckerTest, MergingParameters) {
  EXPECT_EQ(paramsStr(UnitChecker::normalizeParamsExponents({tp(r(1), 3), tp(r(2), 5), tp(r(-1), 3)})), "(2/1,5)");
  EXPECT_EQ(paramsStr(UnitChecker::normalizeParamsExponents({tp(r(1), 3, "a"), tp(r(1), 3, "b")})), "(2/1,3a)");
  specUnit a{{tp(r(1), 2)}, {}};
  specUnit b{{tp(r(1), 4), tp(r(1), 7)}, {}};
  EXPECT_EQ(paramsStr(UnitChecker::divSpecUnit(a, b).typeParameters), "(1/1,2)(1/-1,7)(1/-1,4)");
  specUnit p = UnitChecker::powSpecUnit(b, r(0));
  EXPECT_EQ(paramsStr(p.typeParameters), "(0/1,4)(0/1,7)");
  EXPECT_EQ(paramsStr(UnitChecker::mulSpecUnit(p, known({})).typeParameters), "");
  auto [found, e, rest] = UnitChecker::getParam(b.typeParameters, 7);
  EXPECT_TRUE(found);
  EXPECT_EQ(paramsStr(rest), "(1/1,4)");
  EXPECT_FALSE(std::get<0>(UnitChecker::getParam(b.typeParameters, 9)));
}

TEST_F(UnitCheckerTest, EqualityOfKnownUnits) {
  EXPECT_TRUE(UnitChecker::isSpecUnitEq(known({r(1), r(0)}), known({r(1)})));
  EXPECT_FALSE(UnitChecker::isSpecUnitEq(known({r(1)}), known({r(1), r(1)})));
  EXPECT_TRUE(UnitChecker::isSpecUnitEq(specUnit{{tp(r(1), 1)}, {r(1)}}, known({r(1)})));
  EXPECT_FALSE(UnitChecker::isSpecUnitEq(known({r(0, 5)}), known({r(0, 1)})));
  EXPECT_TRUE(UnitChecker::isSpecUnitEq(known({r(1), r(0, 5)}), known({r(1)})));
}

TEST_F(UnitCheckerTest, CheckWithoutUnitCheckingLeavesEverythingAlone) {
  instStore none = NOSTORE{};
  EXPECT_TRUE(UnitChecker::check({EQUALITY{loc(1), loc(2), x()}}, none).is<NOSTORE>());
  Flags::setConfigBool(Flags::UNIT_CHECKING, true);
  try {
    UnitChecker::check({}, none);
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "File: Compiler/Front/UnitChecker, Function: check, Line: 374, Msg: check failed\n");
  }
  instStore is = UnitAbsynBuilder::emptyInstStore();
  instStore out = UnitChecker::check({}, is);
  EXPECT_TRUE(out.as<INSTSTORE>().checkResult->is<CONSISTENT>());
}

TEST_F(UnitCheckerTest, UnificationBindsUnknowns) {
  Flags::setConfigBool(Flags::UNIT_CHECKING, true);
  UnitTest::installUnitParserDouble();
  // Known units that agree once missing entries count as 0.
  store s = storeOf({SPECIFIED{known({r(1), r(0)})}, SPECIFIED{known({r(1)})}});
  auto res = UnitChecker::checkTerm(EQUALITY{loc(1), loc(2), x()}, s);
  ASSERT_TRUE(res);
  EXPECT_TRUE(std::get<0>(*res).is<CONSISTENT>());

  // An unknown location takes the unit of a known one.
  s = storeOf({UNSPECIFIED{}, SPECIFIED{known({r(1)})}});
  res = UnitChecker::checkTerm(EQUALITY{loc(1), loc(2), x()}, s);
  EXPECT_TRUE(std::get<0>(*res).is<CONSISTENT>());
  auto u1 = UnitAbsynBuilder::find(1, s);
  ASSERT_TRUE(u1.is<SPECIFIED>());
  EXPECT_TRUE(UnitChecker::isSpecUnitEq(u1.as<SPECIFIED>().specUnit_, known({r(1)})));
  EXPECT_TRUE(u1.as<SPECIFIED>().specUnit_.typeParameters.empty());

  // Two unknowns: the right one is bound to the left one.
  s = storeOf({UNSPECIFIED{}, UNSPECIFIED{}});
  UnitChecker::checkTerm(EQUALITY{loc(1), loc(2), x()}, s);
  EXPECT_TRUE(UnitAbsynBuilder::find(1, s).is<UNSPECIFIED>());
  EXPECT_EQ(paramsStr(UnitAbsynBuilder::find(2, s).as<SPECIFIED>().specUnit_.typeParameters), "(1/1,1)");

  // Unknowns that cancel bind nothing.
  s = storeOf({UNSPECIFIED{}, SPECIFIED{known({r(1)})}, SPECIFIED{known({r(0), r(1)})}});
  res = UnitChecker::checkTerm(EQUALITY{MUL{loc(1), loc(2), x()}, MUL{loc(1), loc(3), x()}, x()}, s);
  EXPECT_TRUE(std::get<0>(*res).is<CONSISTENT>());
  EXPECT_TRUE(UnitAbsynBuilder::find(1, s).is<UNSPECIFIED>());
}

TEST_F(UnitCheckerTest, SolvingAnUnknownNeedsTheUnitParser) {
  Flags::setConfigBool(Flags::UNIT_CHECKING, true);
  store s = storeOf({UNSPECIFIED{}, SPECIFIED{known({r(1)})}});
  try {
    UnitChecker::checkTerm(EQUALITY{loc(1), loc(2), x()}, s);
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(),
              "File: Compiler/Front/UnitParserExt, Function: str2unit, Line: 8, Msg: No implementation for function "
              "'str2unit'");
  }
  // A location equated with itself needs no solving.
  Flags::readArgs({"+debug=failtrace"});
  s = storeOf({UNSPECIFIED{}});
  auto res = UnitChecker::checkTerm(EQUALITY{loc(1), loc(1), x()}, s);
  EXPECT_TRUE(std::get<0>(*res).is<CONSISTENT>());
  EXPECT_TRUE(UnitAbsynBuilder::find(1, s).is<UNSPECIFIED>());
  EXPECT_EQ(MPrint::getString(), "UnitChecker::getUnknown() failed\n");
}

TEST_F(UnitCheckerTest, FirstInconsistencyIsReportedOnce) {
  Flags::setConfigBool(Flags::UNIT_CHECKING, true);
  UnitTest::installUnitParserDouble();
  instStore is = UnitAbsynBuilder::emptyInstStore();
  store s = is.as<INSTSTORE>().store;
  s = UnitAbsynBuilder::add(SPECIFIED{known({r(1)})}, s).first;              // 1: s
  s = UnitAbsynBuilder::add(SPECIFIED{known({r(0), r(1)})}, s).first;        // 2: m
  s = UnitAbsynBuilder::add(SPECIFIED{known({r(0), r(0), r(1)})}, s).first;  // 3: kg
  is = INSTSTORE{s, is.as<INSTSTORE>().locations, std::nullopt};
  // (s + m) = kg: the inner sum's pair is reported, with the outer term's text.
  unitTerm inner = ADD{loc(1), loc(2), x()};
  unitTerm outer = ADD{inner, loc(3), DAE::BINARY{x(), DAE::ADD{DAE::T_REAL{}}, x()}};
  List<unitTerm> terms{outer, EQUALITY{loc(2), loc(3), x()}};
  instStore out = UnitChecker::check(terms, is);
  const auto& verdict = out.as<INSTSTORE>().checkResult->as<INCONSISTENT>();
  EXPECT_TRUE(UnitChecker::isSpecUnitEq(verdict.unit1, known({r(1)})));
  EXPECT_TRUE(UnitChecker::isSpecUnitEq(verdict.unit2, known({r(0), r(1)})));
  EXPECT_EQ(ErrorUtil::getNumMessages(), 1);
  EXPECT_THAT(ErrorUtil::getMessagesStr(),
              HasSubstr("The system of units is inconsistent in term {x + x} with the units s and m respectively."));
}

TEST_F(UnitCheckerTest, Completeness) {
  UnitTest::installUnitParserDouble();
  EXPECT_TRUE(UnitChecker::isComplete(UnitAbsynBuilder::emptyStore()).first);
  EXPECT_FALSE(UnitChecker::isComplete(storeOf({UNSPECIFIED{}})).first);
  store s = storeOf({SPECIFIED{specUnit{{tp(r(1), 2)}, {}}}, SPECIFIED{known({r(1)})}});
  EXPECT_TRUE(UnitChecker::isComplete(s).first);
  const specUnit& u1 = UnitAbsynBuilder::find(1, s).as<SPECIFIED>().specUnit_;
  EXPECT_TRUE(u1.typeParameters.empty());
  EXPECT_TRUE(UnitChecker::isSpecUnitEq(u1, known({r(1)})));
}

// model M
//   Real x(unit = "m"); Real v(unit = "m/s"); Real t(unit = "s"); Real y;
// equation
//   v = x / t; y = 2 * v; <second equation>
// end M;
class SmallModel : public UnitCheckerTest {
protected:
  instStore is;
  DAE::dAElist components, sections;

  static DAE::element variable(const std::string& name, const DAE::type_& ty) {
    DAE::variable v;
    v.componentRef = DAE::CREF_IDENT{name, DAE::T_REAL{}, {}};
    v.ty = ty;
    return DAE::VAR{v};
  }
  static DAE::exp c(const std::string& n) {
    return DAE::CREF{DAE::componentRef(DAE::CREF_IDENT{n, DAE::T_REAL{}, {}}), DAE::T_REAL{}};
  }
  static DAE::exp bin(DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::BINARY{a, op, b}; }
  static DAE::element eq(DAE::exp l, DAE::exp r) { return DAE::EQUATION{l, r, DAE::emptyElementSource()}; }

  instStore run(DAE::element last) {
    Flags::setConfigBool(Flags::UNIT_CHECKING, true);
    UnitTest::installUnitParserDouble();
    is = UnitAbsynBuilder::emptyInstStore();
    std::vector<DAE::element> vars;
    for (auto [name, unit] : {std::pair<const char*, const char*>{"x", "m"}, {"v", "m/s"}, {"t", "s"}, {"y", ""}}) {
      DAE::type_ ty = *unit ? UnitTest::realWithUnit(unit) : DAE::type_(DAE::T_REAL{});
      is = UnitAbsynBuilder::instAddStore(is, ty, DAE::CREF_IDENT{name, DAE::T_REAL{}, {}});
      vars.push_back(variable(name, ty));
    }
    components = DAE::dAElist{List<DAE::element>::fromVector(vars)};
    DAE::type_ R = DAE::T_REAL{};
    sections = DAE::dAElist{List<DAE::element>{eq(c("v"), bin(c("x"), DAE::DIV{R}, c("t"))),
                                               eq(c("y"), bin(DAE::ICONST{2}, DAE::MUL{R}, c("v"))), last}};
    auto [is2, terms] = UnitAbsynBuilder::instBuildUnitTerms(FCore::emptyGraph(), sections, components, is);
    return UnitChecker::check(terms, is2);
  }
};

TEST_F(SmallModel, ConsistentEquationsAreSilent) {
  DAE::type_ R = DAE::T_REAL{};
  instStore out = run(eq(c("x"), bin(c("v"), DAE::MUL{R}, c("t"))));
  EXPECT_TRUE(out.as<INSTSTORE>().checkResult->is<CONSISTENT>());
  EXPECT_EQ(ErrorUtil::getNumMessages(), 0);
  // y was inferred from 2 * v.
  auto complete = UnitChecker::isComplete(out.as<INSTSTORE>().store);
  EXPECT_TRUE(complete.first);
  auto yLoc =
      BaseHashTable::get(DAE::componentRef(DAE::CREF_IDENT{"y", DAE::T_REAL{}, {}}), out.as<INSTSTORE>().locations);
  ASSERT_TRUE(yLoc);
  EXPECT_EQ(UnitAbsynBuilder::unit2str(UnitAbsynBuilder::find(*yLoc, out.as<INSTSTORE>().store)), "s-1.m");
}

// The warning names the equation as the flat-model printer writes it.
TEST_F(SmallModel, InconsistentEquationIsReported) {
  DAE::type_ R = DAE::T_REAL{};
  const std::pair<DAE::element, const char*> cases[] = {
      {eq(c("x"), bin(c("v"), DAE::ADD{R}, c("t"))),
       "Warning: The system of units is inconsistent in term {x - (v + t)} with the units s-1.m and s "
       "respectively.\n"},
      {eq(c("x"), bin(bin(DAE::RCONST{2.5}, DAE::MUL{R}, c("v")), DAE::SUB{R}, c("x"))),
       "Warning: The system of units is inconsistent in term {x - (2.5 * v - x)} with the units s-1.m and m "
       "respectively.\n"},
  };
  for (const auto& [last, message] : cases) {
    SCOPED_TRACE(message);
    ErrorUtil::clearMessages();
    instStore out = run(last);
    EXPECT_TRUE(out.as<INSTSTORE>().checkResult->is<INCONSISTENT>());
    EXPECT_EQ(ErrorUtil::getNumMessages(), 1);
    EXPECT_EQ(ErrorUtil::getMessagesStr(), message);
  }
}

TEST_F(SmallModel, DeclaredUnitsNeedTheUnitParser) {
  Flags::setConfigBool(Flags::UNIT_CHECKING, true);
  instStore st = UnitAbsynBuilder::emptyInstStore();
  try {
    UnitAbsynBuilder::instAddStore(st, UnitTest::realWithUnit("m"), DAE::CREF_IDENT{"x", DAE::T_REAL{}, {}});
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_THAT(f.message(), HasSubstr("No implementation for function 'str2unit'"));
  }
  EXPECT_EQ(st.as<INSTSTORE>().store.count, 0);
}

}  // namespace
