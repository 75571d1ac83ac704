// The unit store, text conversions, unit terms of flat equations and calls,
// type-parameter locations and the registration of defined units.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Back/ErrorUtil.h"
#include "Front/Dump.h"
#include "Front/UnitAbsynBuilder.h"
#include "Back/UnitAbsynBuilderLookup.h"
#include "Front/UnitParserExt.h"
#include "UnitTestSupport.h"
#include "support/Raised.h"
#include "Util/Flags.h"
#include "Util/OBuiltin.h"

namespace {

using namespace UnitAbsyn;
using ::testing::HasSubstr;
using ::testing::StartsWith;

DAE::type_ R() { return DAE::T_REAL{}; }
DAE::componentRef cr(const std::string& n) { return DAE::CREF_IDENT{n, R(), {}}; }
DAE::exp c(const std::string& n) { return DAE::CREF{cr(n), R()}; }
DAE::exp bin(DAE::exp a, DAE::operator_ op, DAE::exp b) { return DAE::BINARY{a, op, b}; }
DAE::element eq(DAE::exp l, DAE::exp r) { return DAE::EQUATION{l, r, DAE::emptyElementSource()}; }

std::string failureOf(const std::function<void()>& f) { return TestSupport::raised(f); }

// A term as text: L<location>, E(a,b), A(a,b), M(...), D(...), S(...), P(a,n/d).
std::string termStr(const unitTerm& t) {
  auto two = [](const char* k, const unitTerm& a, const unitTerm& b) {
    return std::string(k) + "(" + termStr(a) + "," + termStr(b) + ")";
  };
  switch (t.index()) {
    case unitTerm::index_of<ADD>: return two("A", t.as<ADD>().term1, t.as<ADD>().term2);
    case unitTerm::index_of<SUB>: return two("S", t.as<SUB>().term1, t.as<SUB>().term2);
    case unitTerm::index_of<MUL>: return two("M", t.as<MUL>().term1, t.as<MUL>().term2);
    case unitTerm::index_of<DIV>: return two("D", t.as<DIV>().term1, t.as<DIV>().term2);
    case unitTerm::index_of<EQUALITY>: return two("E", t.as<EQUALITY>().term1, t.as<EQUALITY>().term2);
    case unitTerm::index_of<LOCATION>: return "L" + std::to_string(t.as<LOCATION>().location);
    default: {
      const auto& p = t.as<POW>();
      return "P(" + termStr(p.term1) + "," + std::to_string(p.exponent.num) + "/" + std::to_string(p.exponent.den) +
             ")";
    }
  }
}
std::string termsStr(const std::vector<unitTerm>& ts) {
  std::string r;
  for (const auto& t : ts) r += termStr(t) + " ";
  return r;
}

class UnitAbsynBuilderTest : public ::testing::Test {
protected:
  locationTable table;
  store st;
  void SetUp() override {
    Flags::resetToDefaults();
    ErrorUtil::clearMessages();
    UnitParserExt::setImplementation({});
    UnitAbsynBuilderLookup::reset();
    UnitAbsynBuilder::resetClassesOfProgram();
    table = UnitAbsynBuilder::emptyLocationTable();
    st = UnitAbsynBuilder::emptyStore();
    for (const char* n : {"x", "y", "a", "b", "c"}) {
      auto [s2, l] = UnitAbsynBuilder::add(UNSPECIFIED{}, st);
      st = s2;
      BaseHashTable::add(cr(n), l, table);
    }
  }
  void TearDown() override {
    Flags::resetToDefaults();
    UnitParserExt::setImplementation({});
    UnitAbsynBuilderLookup::reset();
    UnitAbsynBuilder::resetClassesOfProgram();
  }
  std::pair<std::vector<unitTerm>, store> terms(std::vector<DAE::element> els) {
    return UnitAbsynBuilder::buildTerms(FCore::emptyGraph(), DAE::dAElist{List<DAE::element>::fromVector(els)}, table,
                                        st);
  }
};

TEST_F(UnitAbsynBuilderTest, StoreGrowsAndFinds) {
  store s = UnitAbsynBuilder::emptyStore();
  EXPECT_EQ(UnitAbsynBuilder::storeSize(s), 0);
  EXPECT_EQ(s.slots->size(), 10u);
  for (int i = 1; i <= 11; ++i) {
    auto [s2, l] = UnitAbsynBuilder::add(UNSPECIFIED{}, s);
    EXPECT_EQ(l, i);
    s = s2;
  }
  EXPECT_EQ(s.slots->size(), 14u);
  for (int i = 12; i <= 15; ++i) s = UnitAbsynBuilder::add(UNSPECIFIED{}, s).first;
  EXPECT_EQ(s.slots->size(), 19u);

  // Two adds on one store value share a location.
  store e = UnitAbsynBuilder::emptyStore();
  UnitAbsynBuilder::add(UNSPECIFIED{}, e);
  auto [e2, l2] = UnitAbsynBuilder::add(SPECIFIED{specUnit{}}, e);
  EXPECT_EQ(l2, 1);
  EXPECT_TRUE(UnitAbsynBuilder::find(1, e2).is<SPECIFIED>());

  testing::internal::CaptureStdout();
  EXPECT_EQ(failureOf([] { UnitAbsynBuilder::find(1, UnitAbsynBuilder::emptyStore()); }), " failed\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " finding store at index 1");
  EXPECT_EQ(failureOf([] { UnitAbsynBuilder::find(11, UnitAbsynBuilder::emptyStore()); }),
            "1-based index out of bounds for array of size 10: 11");

  EXPECT_EQ(UnitAbsynBuilder::addUnspecifiedStores(0, s).count, 15);
  EXPECT_EQ(UnitAbsynBuilder::addUnspecifiedStores(3, s).count, 18);
  auto small = std::make_shared<std::vector<std::optional<unit>>>(2);
  EXPECT_EQ(failureOf([&] { UnitAbsynBuilder::arrayCopy_(s.slots, small); }),
            "- Util.arrayCopy failed. Can not fit elements into dest array\n");
  auto copy = UnitAbsynBuilder::arrayCopy_(small, std::make_shared<std::vector<std::optional<unit>>>(*s.slots));
  EXPECT_FALSE((*copy)[0]);
  EXPECT_TRUE((*copy)[2]);
  EXPECT_EQ(failureOf([&] { UnitAbsynBuilder::addUnspecifiedStores(-1, s); }),
            "File: Compiler/Front/UnitAbsynBuilder, Function: addUnspecifiedStores, Line: 692, Msg: "
            "addUnspecifiedStores n < 0!\n");
}

TEST_F(UnitAbsynBuilderTest, ComponentsOfTheInstantiation) {
  EXPECT_TRUE(UnitAbsynBuilder::instAddStore(NOSTORE{}, R(), cr("x")).is<NOSTORE>());
  instStore is = UnitAbsynBuilder::emptyInstStore2(true);
  is = UnitAbsynBuilder::instAddStore(is, R(), cr("p"));
  is = UnitAbsynBuilder::instAddStore(is, DAE::T_SUBTYPE_BASIC{{}, {}, R(), std::nullopt, {}}, cr("q"));
  is = UnitAbsynBuilder::instAddStore(is, DAE::T_INTEGER{}, cr("i"));
  is = UnitAbsynBuilder::instAddStore(is, R(), cr("p"));
  const auto& inst = is.as<INSTSTORE>();
  EXPECT_EQ(inst.store.count, 3);
  EXPECT_EQ(BaseHashTable::get(cr("p"), inst.locations), 3);
  EXPECT_EQ(BaseHashTable::get(cr("q"), inst.locations), 2);
  EXPECT_FALSE(BaseHashTable::get(cr("i"), inst.locations));
  EXPECT_THAT(failureOf([&] { UnitAbsynBuilder::instAddStore(is, UnitTest::realWithUnit(""), cr("z")); }),
              HasSubstr("Function: str2unit, Line: 8"));
}

TEST_F(UnitAbsynBuilderTest, TextConversions) {
  EXPECT_EQ(UnitAbsynBuilder::unit2str(UNSPECIFIED{}), "unspecified");
  EXPECT_EQ(failureOf([] { UnitAbsynBuilder::unit2str(SPECIFIED{specUnit{}}); }),
            "File: Compiler/Front/UnitParserExt, Function: unit2str, Line: 46, Msg: No implementation for function "
            "'unit2str'");
  auto tps = UnitAbsynBuilder::joinTypeParams({1}, {2}, {"p"}, 7);
  ASSERT_EQ(tps.size(), 1u);
  EXPECT_EQ(tps[0].second.name, "p7");
  EXPECT_EQ(tps[0].second.location, 0);
  EXPECT_EQ(UnitAbsynBuilder::joinTypeParams({1}, {2}, {"p"}, std::nullopt)[0].second.name, "p");
  EXPECT_THAT(failureOf([] { UnitAbsynBuilder::joinTypeParams({1}, {}, {"p"}, std::nullopt); }),
              HasSubstr("Line: 206"));
  EXPECT_THAT(failureOf([] { UnitAbsynBuilder::joinRationals({1}, {}); }), HasSubstr("Line: 192"));
  auto [n, d] = UnitAbsynBuilder::splitRationals({rational{1, 2}, rational{3, 1}});
  auto back = UnitAbsynBuilder::joinRationals(n, d);
  EXPECT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].den, 2);

  EXPECT_EQ(UnitAbsynBuilder::getUnitStr(DAE::T_INTEGER{}), "");
  EXPECT_EQ(UnitAbsynBuilder::getUnitStr(DAE::T_ARRAY{UnitTest::realWithUnit("m"), DAE::DIM_UNKNOWN{}, {}}), "m");
  EXPECT_EQ(failureOf([] { UnitAbsynBuilder::getUnitStr(DAE::T_BOOL{}); }), "getUnitStr for type Boolean failed\n");

  EXPECT_EQ(UnitAbsynBuilder::printTermsStr({}), "{}");
  EXPECT_EQ(UnitAbsynBuilder::printTermsStr({LOCATION{1, c("x")}, EQUALITY{LOCATION{1, c("x")}, LOCATION{2, c("y")},
                                                                           bin(c("x"), DAE::ADD{R()}, c("y"))}}),
            "{x,x + y}");
}

TEST_F(UnitAbsynBuilderTest, TermsOfEquations) {
  const std::pair<DAE::exp, const char*> cases[] = {
      {DAE::ICONST{2}, "E(L1,L6) "},
      {bin(c("x"), DAE::POW{R()}, DAE::ICONST{2}), "E(L1,P(L1,2/1)) "},
      {bin(c("x"), DAE::POW{R()}, DAE::RCONST{2.0}), "E(L1,P(L1,2/1)) "},
      {bin(c("x"), DAE::POW{R()}, DAE::RCONST{2.5}), ""},
      {bin(c("x"), DAE::POW{R()}, DAE::RCONST{1e300}), ""},
      {bin(c("x"), DAE::POW{R()}, c("a")), ""},
      {DAE::UNARY{DAE::UMINUS{R()}, c("a")}, "E(L1,L3) "},
      {DAE::CAST{R(), c("a")}, "E(L1,L3) "},
      {bin(c("a"), DAE::ADD{R()}, c("z")), "E(L1,L3) "},
      {bin(c("z"), DAE::SUB{R()}, c("a")), "E(L1,L3) "},
      {bin(c("a"), DAE::SUB{R()}, c("b")), "E(L1,S(L3,L4)) "},
      {bin(c("a"), DAE::ADD_ARR{R()}, c("b")), ""},
      {DAE::IFEXP{c("z"), c("a"), c("b")}, "E(L1,E(L3,L4)) "},
      {DAE::SCONST{"s"}, ""},
  };
  for (const auto& [rhs, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(termsStr(terms({eq(c("x"), rhs)}).first), expected);
  }
  // A literal in a product is dimensionless, which needs the unit parser.
  EXPECT_THAT(failureOf([&] { terms({eq(c("x"), bin(DAE::ICONST{2}, DAE::MUL{R()}, c("a")))}); }),
              HasSubstr("Function: str2unit, Line: 8"));
  // A literal gets a new location entered under a name of its own.
  auto [ts, s] = terms({eq(c("x"), DAE::ICONST{2})});
  EXPECT_EQ(s.count, 6);
  // x, y, a, b, c and a literal for each of the six runs that met one.
  EXPECT_EQ(table->entryCount, 11);
  EXPECT_TRUE(
      BaseHashTable::get(DAE::componentRef(DAE::CREF_IDENT{
                             "$" + std::to_string(OBuiltin::nextUniqueNumber() - 1) + "_2", DAE::T_UNKNOWN{}, {}}),
                         table));
  (void)ts;
}

TEST_F(UnitAbsynBuilderTest, ArraysLinkNeighbouringElements) {
  testing::internal::CaptureStdout();
  auto [ts, s] = terms({eq(c("y"), DAE::ARRAY{R(), List<DAE::exp>{c("a"), c("b"), c("c")}})});
  EXPECT_EQ(termsStr(ts), "E(L2,L5) E(L4,L5) E(L3,L4) ");
  auto empty = terms({eq(c("y"), DAE::ARRAY{R(), {}})});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "vector ={a, b, c}\nvector ={}\n");
  EXPECT_TRUE(empty.first.empty());
  EXPECT_EQ(failureOf([&] {
              terms({eq(c("y"), DAE::ARRAY{R(), List<DAE::exp>{c("a"), c("z")}})});
            }),
            "buildTermExpList failed for expz\n");
}

TEST_F(UnitAbsynBuilderTest, EntryOrdersBindingsBeforeEquations) {
  Flags::setConfigBool(Flags::UNIT_CHECKING, true);
  instStore is = INSTSTORE{st, table, std::nullopt};
  DAE::variable v;
  v.componentRef = cr("a");
  v.ty = R();
  v.binding = DAE::exp(DAE::ICONST{3});
  DAE::variable q = v;
  q.componentRef = DAE::CREF_QUAL{"r", R(), {}, cr("a")};
  DAE::dAElist comps{List<DAE::element>{DAE::VAR{v}, DAE::VAR{q}}};
  DAE::dAElist secs{List<DAE::element>{eq(c("x"), c("y"))}};
  auto [out, ts] = UnitAbsynBuilder::instBuildUnitTerms(FCore::emptyGraph(), secs, comps, is);
  EXPECT_EQ(termsStr(ts.toVector()), "E(L3,L6) E(L1,L2) ");
  EXPECT_EQ(out.as<INSTSTORE>().store.count, 6);
  auto none = UnitAbsynBuilder::instBuildUnitTerms(FCore::emptyGraph(), secs, comps, NOSTORE{});
  EXPECT_TRUE(none.first.is<NOSTORE>());
  EXPECT_TRUE(none.second.empty());
}

TEST_F(UnitAbsynBuilderTest, TermsOfCalls) {
  DAE::exp call = DAE::CALL{Absyn::IDENT{"f"}, List<DAE::exp>{c("a")}, DAE::callAttributes{}};
  // Without the lookup bound, its failure passes through.
  EXPECT_THAT(failureOf([&] { terms({eq(c("x"), call)}); }),
              HasSubstr("The function instModule_lookup__lookupType has not been bound"));
  // A function that is not found: the call has no term.
  UnitAbsynBuilderLookup::instModule_lookup__lookupType() =
      [](const FCore::cache&, const FCore::graph&, const Absyn::path&,
         std::optional<bool>) -> std::optional<std::tuple<FCore::cache, DAE::type_, FCore::graph>> {
    return std::nullopt;
  };
  EXPECT_EQ(failureOf([&] { terms({eq(c("x"), call)}); }), "buildTermDAE.CALL failed exp: f(a)\n");

  // A function found: f(u) with a Real input and a Real output.
  DAE::function_type ft;
  ft.arguments = List<DAE::funcArg>{DAE::funcArg{"u", UnitTest::realWithUnit("m"), DAE::const_::C_VAR, std::nullopt}};
  ft.resultType = UnitTest::realWithUnit("m");
  DAE::type_ fty = DAE::T_FUNCTION{ft};
  UnitAbsynBuilderLookup::instModule_lookup__lookupType() =
      [fty](const FCore::cache& cache, const FCore::graph& env, const Absyn::path&,
            std::optional<bool>) -> std::optional<std::tuple<FCore::cache, DAE::type_, FCore::graph>> {
    return std::make_tuple(cache, fty, env);
  };
  EXPECT_THAT(failureOf([&] { terms({eq(c("x"), call)}); }), HasSubstr("Function: str2unit, Line: 8"));
  UnitTest::installUnitParserDouble();
  auto [ts, s] = terms({eq(c("x"), call)});
  // formal u at 6, declared result at 7, value at 8.
  EXPECT_EQ(termsStr(ts), "E(L1,L8) E(L8,L7) E(L6,L3) ");
  EXPECT_EQ(s.count, 8);

  // The helpers' own failures.
  EXPECT_EQ(failureOf([] { UnitAbsynBuilder::buildFuncTypeStores(DAE::T_BOOL{}, 0, UnitAbsynBuilder::emptyStore()); }),
            "buildFuncTypeStores failed, tpBoolean\n");
  EXPECT_THAT(failureOf([] {
                UnitAbsynBuilder::buildResultTerms(DAE::T_BOOL{}, 0, DAE::ICONST{1}, UnitAbsynBuilder::emptyStore());
              }),
              HasSubstr("Function: buildResultTerms, Line: 262, Msg: buildResultTerms failed\n"));
  EXPECT_THAT(failureOf([] {
                UnitAbsynBuilder::buildFormal2ActualParamTerms({1, 2}, {LOCATION{1, DAE::ICONST{1}}});
              }),
              HasSubstr("Line: 161, Msg: buildFormal2ActualParamTerms failed\n"));
  EXPECT_TRUE(UnitAbsynBuilder::buildFormal2ActualParamTerms({}, {}).empty());
  auto [r, x, s2] = UnitAbsynBuilder::buildTupleResultTerms({}, 0, DAE::ICONST{1}, st);
  EXPECT_TRUE(r.empty() && x.empty());
  EXPECT_EQ(s2.count, st.count);
}

TEST_F(UnitAbsynBuilderTest, TypeParametersGetLocations) {
  auto tp = [](const char* n, std::int64_t l) { return std::make_pair(rational{1, 1}, typeParameter{n, l}); };
  store s = UnitAbsynBuilder::emptyStore();
  s = UnitAbsynBuilder::add(SPECIFIED{specUnit{{tp("p", 0), tp("q", 0)}, {}}}, s).first;
  s = UnitAbsynBuilder::add(UNSPECIFIED{}, s).first;
  s = UnitAbsynBuilder::add(SPECIFIED{specUnit{{tp("p", 0), tp("r", 2)}, {}}}, s).first;
  s = UnitAbsynBuilder::createTypeParameterLocations(s);
  EXPECT_EQ(s.count, 5);
  const auto& u1 = UnitAbsynBuilder::find(1, s).as<SPECIFIED>().specUnit_.typeParameters;
  const auto& u3 = UnitAbsynBuilder::find(3, s).as<SPECIFIED>().specUnit_.typeParameters;
  EXPECT_EQ(u1[0].second.location, 4);
  EXPECT_EQ(u1[1].second.location, 5);
  EXPECT_EQ(u3[0].second.location, 4);
  EXPECT_EQ(u3[1].second.location, 2);
  EXPECT_TRUE(UnitAbsynBuilder::find(5, s).is<UNSPECIFIED>());
  EXPECT_EQ(UnitAbsynBuilder::createTypeParameterLocations(st).count, st.count);
}

TEST_F(UnitAbsynBuilderTest, RegistrationOfDefinedUnits) {
  // Unit checking off: nothing is called.
  UnitAbsynBuilder::registerUnitWeights(FCore::emptyCache(), FCore::emptyGraph(), DAE::dAElist{});
  UnitAbsynBuilder::registerUnits(Absyn::program{});
  Flags::setConfigBool(Flags::UNIT_CHECKING, true);
  EXPECT_EQ(failureOf([] {
              UnitAbsynBuilder::registerUnitWeights(FCore::emptyCache(), FCore::emptyGraph(), DAE::dAElist{});
            }),
            "File: Compiler/Front/UnitParserExt, Function: registerWeight, Line: 23, Msg: No implementation for "
            "function 'registerWeight'");
  std::vector<std::string> weighted;
  UnitParserExt::implementation impl;
  impl.registerWeight = [&](const std::string& n, double) { weighted.push_back(n); };
  UnitParserExt::setImplementation(impl);
  UnitAbsynBuilder::registerUnitWeightDefineunits({});
  EXPECT_EQ(weighted, (std::vector<std::string>{"Hz", "Bq"}));
  weighted.clear();
  UnitAbsynBuilder::registerUnitWeightDefineunits(
      {SCode::DEFINEUNIT{"u", SCode::visibility::PUBLIC, "m", std::nullopt}});
  EXPECT_TRUE(weighted.empty());
  EXPECT_EQ(failureOf([] { UnitAbsynBuilder::registerDefineunits({}); }),
            "File: Compiler/Front/UnitParserExt, Function: addBase, Line: 18, Msg: No implementation for function "
            "'addBase'");
  EXPECT_EQ(UnitAbsynBuilder::defaultUnits().toVector().size(), 28u);
  UnitAbsynBuilder::classesOfProgram() = [](const Absyn::program&) { return List<Absyn::class_>{}; };
  UnitAbsynBuilder::registerUnits(Absyn::program{});
  EXPECT_EQ(failureOf([] {
              UnitAbsynBuilderLookup::lookupClass(FCore::emptyCache(), FCore::emptyGraph(), Absyn::IDENT{"A"},
                                                  std::nullopt);
            }),
            "File: Compiler/Back/UnitAbsynBuilderLookup, Function: instModule_lookup__lookupClass, Line: 3, Msg: The "
            "function instModule_lookup__lookupClass has not been bound");
}

// The units of a class are those its environment's innermost scope keeps
// under "$definedUnits"; a scope without them, or a class not found, has none.
TEST_F(UnitAbsynBuilderTest, UnitsDefinedInTheScopeOfAClass) {
  FCore::graph g = FCore::newGraph("g", Absyn::IDENT{"M"});
  const FCore::ref_& top = g.as<FCore::G>().top_;
  List<SCode::element> units{SCode::DEFINEUNIT{"u", SCode::visibility::PUBLIC, "m", 0.5}};
  FCore::graph found = g;
  UnitAbsynBuilderLookup::instModule_lookup__lookupClass() =
      [&found](const FCore::cache& cache, const FCore::graph&, const Absyn::path& p,
               std::optional<bool>) -> std::optional<std::tuple<FCore::cache, SCode::element, FCore::graph>> {
    if (Dump::pathString(p) != "M") return std::nullopt;
    return std::make_tuple(cache, SCode::element(SCode::DEFINEUNIT{"M", SCode::visibility::PUBLIC, {}, {}}), found);
  };
  auto retrieve = [&](const char* name) {
    return UnitAbsynBuilder::retrieveUnitsFromEnv(FCore::emptyCache(), g, Absyn::IDENT{name}).toVector().size();
  };
  EXPECT_EQ(retrieve("M"), 0u);
  FCore::node n = top.get();
  n.children_ = FCore::avlTreeAdd(n.children_, "$definedUnits",
                                  FCore::newRef(FCore::node{"$definedUnits", 99, FCore::emptyChildren(),
                                                            FCore::DU{units}, List<FCore::ref_>{top}}));
  top.set(n);
  EXPECT_EQ(retrieve("M"), 1u);
  EXPECT_EQ(retrieve("N"), 0u);
  found = FCore::emptyGraph();
  EXPECT_EQ(retrieve("M"), 0u);
}

}  // namespace

namespace {

// A binary expression whose right operand has no term stands for its left
// operand; the left operand's term is built once, not again for the fallback.
TEST_F(UnitAbsynBuilderTest, OperandTermsAreBuiltOnce) {
  std::int64_t before = OBuiltin::nextUniqueNumber();
  std::int64_t entries = table->entryCount;
  DAE::exp nested = bin(bin(DAE::ICONST{2}, DAE::ADD{R()}, c("z")), DAE::ADD{R()}, c("z"));
  auto [ts, s] = terms({eq(c("x"), nested)});
  EXPECT_EQ(termsStr(ts), "E(L1,L6) ");
  EXPECT_EQ(table->entryCount, entries + 1);
  EXPECT_EQ(OBuiltin::nextUniqueNumber(), before + 2);
}

}  // namespace
