#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Dump.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

using namespace DAETest;
using namespace Expression;
using namespace Expression::types;
using C = DAE::const_;

namespace {

DAE::dimension di(std::int64_t n) { return DAE::DIM_INTEGER{n}; }
DAE::type_ arr(DAE::type_ el, std::vector<DAE::dimension> dims, DAE::typeSource src = {}) {
  return ExpressionUtil::createArrayType(src, el, DAE::dimensions::fromVector(dims));
}
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }
std::string ty(const DAE::type_& t) { return DAEDump::unparseType(t); }
std::string conv(const std::optional<std::pair<DAE::exp, DAE::type_>>& c) {
  if (!c) return "none";
  return std::string(c->first.ctorName()) + " " + str(c->first) + " : " + ty(c->second);
}
DAE::type_ tupleT(std::vector<DAE::type_> ts) { return DAE::T_TUPLE{List<DAE::type_>::fromVector(ts), {}}; }
DAE::type_ enumABC() {
  DAE::T_ENUMERATION e;
  e.path = id("E");
  e.names = {"a", "b", "c"};
  return e;
}
std::string promoteError(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error::ErrorMessage& e) {
    return e.tokens.tail().head();
  }
  return "no error";
}

class ExpressionMatchTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorUtil::clearMessages(); }
  void TearDown() override {
    ErrorUtil::clearMessages();
    Flags::resetToDefaults();
  }
};

}  // namespace

TEST_F(ExpressionMatchTest, ConversionCases) {
  DAE::exp x = cref("x", intT());
  DAE::exp lit = DAE::ARRAY{arr(intT(), {di(3)}), {ic(1), ic(2), ic(3)}};
  DAE::exp f = DAE::CALL{id("f"), {x}, attrs(tupleT({realT(), intT()}), false)};
  DAE::type_ boxedInt = DAE::T_METABOXED{intT(), {}};
  struct Case {
    const char* name;
    DAE::exp e;
    DAE::type_ actual, expected;
    std::string result;
  } cases[] = {
      {"Integer to Real", x, intT(), realT(), "CAST /*Real*/(x) : Real"},
      {"Integer stays Integer", x, intT(), intT(), "CREF x : Integer"},
      {"unknown takes the expected type", cref("u", DAE::T_UNKNOWN{}), DAE::T_UNKNOWN{}, realT(), "CREF u : Real"},
      {"literal array element-wise", lit, arr(intT(), {di(3)}), arr(realT(), {di(3)}),
       "ARRAY {/*Real*/(1), /*Real*/(2), /*Real*/(3)} : Real[3]"},
      {"reference array lifted cast", cref("v", arr(intT(), {di(3)})), arr(intT(), {di(3)}), arr(realT(), {di(3)}),
       "CAST /*Real[3]*/(v) : Real[3]"},
      {"different sizes", cref("v", arr(intT(), {di(3)})), arr(intT(), {di(3)}), arr(realT(), {di(4)}), "none"},
      {"open actual size", cref("v", arr(intT(), {DAE::DIM_EXP{cref("n", intT())}})),
       arr(intT(), {DAE::DIM_EXP{cref("n", intT())}}), arr(realT(), {di(3)}), "CAST /*Real[:]*/(v) : Real[:]"},
      {"open expected size", cref("v", arr(intT(), {di(3)})), arr(intT(), {di(3)}),
       arr(realT(), {DAE::DIM_EXP{cref("n", intT())}}), "CAST /*Real[3]*/(v) : Real[3]"},
      {"more levels expected", cref("v", arr(intT(), {di(2)})), arr(intT(), {di(2)}), arr(realT(), {di(2), di(2)}),
       "none"},
      {"first of a tuple", f, tupleT({realT(), intT()}), realT(), "TSUB f(x).(0) : Real"},
      {"second of a tuple is not taken", f, tupleT({realT(), intT()}), intT(), "none"},
      {"call tuple retyped", f, tupleT({intT(), realT()}), tupleT({realT(), realT()}), "CALL f(x) : (Real, Real)"},
      {"call tuple fails", f, tupleT({intT(), realT()}), tupleT({realT(), DAE::T_STRING{}}), "none"},
      {"tuple literal", DAE::TUPLE{{ic(1), rc(2.0)}}, tupleT({intT(), realT()}), tupleT({realT(), realT()}),
       "TUPLE (/*Real*/(1), 2.0) : (Real, Real)"},
      {"boxing", x, intT(), boxedInt, "BOX #(x) : #Integer"},
      {"box of a box not built", DAE::BOX{x}, boxedInt, boxedInt, "BOX #(x) : #Integer"},
      {"unbox a box literal", DAE::BOX{x}, boxedInt, intT(), "CREF x : Integer"},
      {"unbox", cref("b", boxedInt), boxedInt, intT(), "UNBOX unbox(b) : Integer"},
      {"String is boxed already", sc("s"), DAE::T_STRING{}, DAE::T_METABOXED{DAE::T_STRING{}, {}},
       "SCONST \"s\" : String"},
      {"Boolean to ternary", bc(true), boolT(), DAE::T_TERNARY{}, "CAST __Vantrel_Ternary(true) : __Vantrel_Ternary"},
      {"enumeration needs the flag", ic(2), intT(), enumABC(), "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(conv(matchType(c.e, c.actual, c.expected)), c.result) << c.name;
  Flags::setConfigBool(Flags::INT_ENUM_CONVERSION, true);
  EXPECT_EQ(conv(matchType(ic(2), intT(), enumABC())), "ENUM_LITERAL E.b : enumeration(a, b, c)");
  EXPECT_EQ(ErrorUtil::getMessages().head().msg.id, 541);
  ErrorUtil::clearMessages();
  EXPECT_EQ(conv(matchType(ic(4), intT(), enumABC())), "none");
  EXPECT_EQ(ErrorUtil::getMessages().head().msg.id, 542);
}

TEST_F(ExpressionMatchTest, RecordsAndBoxedRecordCalls) {
  auto rec = [](const std::string& p, std::vector<std::string> names) {
    std::vector<DAE::var> vs;
    for (const auto& n : names) vs.push_back(ExpressionUtil::makeVar(n, realT()));
    return DAE::type_(DAE::T_COMPLEX{ClassInf::RECORD{id(p)}, List<DAE::var>::fromVector(vs), std::nullopt, {}});
  };
  DAE::exp r = cref("r", rec("A", {"x", "y"}));
  EXPECT_EQ(conv(matchType(r, rec("A", {"x", "y"}), rec("B", {"x", "y"}))), "CAST /*B*/(r) : B");
  EXPECT_EQ(conv(matchType(r, rec("A", {"x", "y", "z"}), rec("B", {"x", "y"}))), "none");
  Flags::readArgs(List<std::string>{"+d=acceptTooManyFields"});
  ASSERT_TRUE(Flags::isSet(Flags::ACCEPT_TOO_MANY_FIELDS));
  EXPECT_EQ(conv(matchType(r, rec("A", {"x", "y", "z"}), rec("B", {"x", "y"}))), "CAST /*B*/(r) : B");
  EXPECT_EQ(conv(matchType(r, rec("A", {"x", "y"}), rec("B", {"x", "y", "z"}))), "none");
  DAE::exp call = DAE::CALL{id("mk"), {}, attrs(rec("A", {"x"}), false)};
  EXPECT_THROW(matchType(call, rec("A", {"x"}), DAE::T_METABOXED{rec("A", {"x"}), {}}), Error::ErrorMessage);
}

TEST_F(ExpressionMatchTest, SuperTypes) {
  EXPECT_EQ(ty(superType(intT(), realT())), "Real");
  EXPECT_EQ(ty(superType(realT(), intT())), "Real");
  EXPECT_THROW(superType(arr(intT(), {di(2)}), arr(realT(), {di(2)})), KernelFailure);
  EXPECT_EQ(ty(superType(realT(), DAE::T_UNKNOWN{})), "Real");
  EXPECT_EQ(ty(superType(tupleT({intT(), DAE::T_STRING{}}), tupleT({intT(), DAE::T_STRING{}}))), "(#Integer, String)");
  auto r = listMatchSuperType({ic(1), rc(2), ic(3)}, {intT(), realT(), intT()});
  ASSERT_TRUE(r);
  EXPECT_EQ(ty(r->second), "Real");
  EXPECT_TRUE(r->first.head().is<DAE::CAST>());
  EXPECT_EQ(ty(listMatchSuperType({}, {})->second), "<unknown>");
  EXPECT_FALSE(listMatchSuperType({ic(1), ic(2), ic(3)}, {intT(), intT()}));
  EXPECT_FALSE(listMatchSuperType2({ic(1), ic(2)}, {intT(), intT(), intT()}, intT()));
  try {
    matchTypes(realT(), {ic(1), ic(2)}, {intT()});
    FAIL();
  } catch (const InvalidArgument& e) {
    EXPECT_EQ(e.message(), "Types.types__matchTypes: Different lenght of lists.");
  }
  EXPECT_THROW(matchTypes2(DAE::T_STRING{}, ic(1), intT()), KernelFailure);
  EXPECT_EQ(ErrorUtil::getMessages().head().msg.id, 63);
}

TEST_F(ExpressionMatchTest, MatchWithPromote) {
  auto P = [](DAE::type_ t, C c = C::C_CONST) { return DAE::properties(DAE::PROP{t, c}); };
  EXPECT_EQ(printPropStr(matchWithPromote(P(intT(), C::C_CONST), P(intT(), C::C_PARAM), true)),
            "DAE.PROP(Real, C_PARAM)");
  EXPECT_EQ(printPropStr(matchWithPromote(P(intT()), P(intT()), false)), "DAE.PROP(Integer, C_CONST)");
  EXPECT_NE(promoteError([&] { matchWithPromote(P(DAE::T_INTEGER{{}, {id("A")}}), P(intT()), false); }), "no error");
  std::string t = promoteError([&] { matchWithPromote(P(intT()), P(realT()), false); });
  EXPECT_EQ(t.substr(t.size() - 15), "havereal: false");
  EXPECT_NE(promoteError([&] { matchWithPromote(P(boolT()), P(boolT()), true); }), "no error");
  DAE::typeSource vs{id("V")};
  DAE::properties v3 = matchWithPromote(P(arr(realT(), {di(3)}, vs)), P(arr(realT(), {di(3), di(1)})), true);
  EXPECT_EQ(ty(getPropType(v3)), "Real[3, 1]");
  EXPECT_EQ(ExpressionUtil::getTypeSource(getPropType(v3)).size(), 1u);
  EXPECT_EQ(promoteError([&] {
              matchWithPromote(P(arr(realT(), {di(3)})), P(arr(realT(), {di(3), di(2)})), true);
            }),
            "Real[3] vs Real[3, 2]");
  EXPECT_EQ(ty(getPropType(matchWithPromote(P(arr(realT(), {di(2)})), P(arr(realT(), {di(3)})), true))), "Real[2]");
  EXPECT_EQ(ty(getPropType(matchWithPromote(P(realT()), P(arr(realT(), {di(1)})), true))), "Real[1]");
  EXPECT_NE(promoteError([&] { matchWithPromote(P(realT()), P(arr(realT(), {di(2)})), true); }), "no error");
  DAE::T_ENUMERATION e1, e2;
  e1.path = id("E1");
  e1.names = {"a"};
  e2.path = id("E2");
  e2.names = {"b"};
  e2.source = {id("S")};
  DAE::properties pe = matchWithPromote(P(e1), P(e2), false);
  EXPECT_EQ(Dump::pathString(getPropType(pe).as<DAE::T_ENUMERATION>().path), "E1");
}

TEST_F(ExpressionMatchTest, PropertiesSuperTypesAndEquivalence) {
  DAE::exp f = DAE::CALL{id("f"), {}, attrs(tupleT({realT(), intT()}), false)};
  DAE::properties tup = DAE::PROP_TUPLE{tupleT({realT(), intT()}),
                                        DAE::TUPLE_CONST{{DAE::SINGLE_CONST{C::C_VAR}, DAE::SINGLE_CONST{C::C_VAR}}}};
  auto m = matchProp(f, tup, DAE::PROP{realT(), C::C_VAR});
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->first.is<DAE::TSUB>());
  EXPECT_EQ(m->first.as<DAE::TSUB>().ix, 0);
  EXPECT_EQ(ty(*scalarSuperType(realT(), intT())), "Real");
  EXPECT_FALSE(scalarSuperType(intT(), boolT()));
  DAE::type_ ai = arr(intT(), {di(2)}), ar = arr(realT(), {di(2)});
  EXPECT_EQ(ty(arraySuperType(Absyn::info{}, ai, ar)), "Real[2]");
  EXPECT_EQ(ty(arraySuperType(Absyn::info{}, ar, ai)), "Real[2]");
  try {
    arraySuperType(Absyn::info{}, ai, arr(DAE::T_STRING{}, {di(2)}));
    FAIL();
  } catch (const Error::ErrorMessageInfo& e) {
    EXPECT_EQ(e.message.id, 193);
    EXPECT_EQ(e.tokens.toVector(), (std::vector<std::string>{"Integer[2]", "String[2]"}));
  }
  EXPECT_TRUE(semiEquivTypes(arr(realT(), {di(2)}), arr(realT(), {di(3)})));
  EXPECT_FALSE(semiEquivTypes(arr(realT(), {di(2), di(2)}), arr(realT(), {di(4)})));
  EXPECT_FALSE(semiEquivTypes(realT(), arr(realT(), {di(1)})));
  EXPECT_TRUE(matchTypeTupleCall({realT(), intT()}, {realT()}));
  EXPECT_FALSE(matchTypeTupleCall({realT()}, {realT(), realT()}));
  EXPECT_TRUE(matchTypeTupleCall({intT()}, {realT()}));
  EXPECT_FALSE(typeErrorSanityCheck("Real", "Real", Absyn::info{}));
  EXPECT_EQ(ErrorUtil::getMessages().head().msg.id, 247);
  ErrorUtil::clearMessages();
  EXPECT_TRUE(typeErrorSanityCheck("Real", "Integer", Absyn::info{}));
  EXPECT_TRUE(ErrorUtil::getMessages().empty());
  EXPECT_FALSE(matchTypePolymorphicWithError(sc("s"), DAE::T_STRING{}, realT(), Absyn::info{}));
  EXPECT_EQ(ErrorUtil::getMessages().head().msg.id, 245);
}

TEST_F(ExpressionMatchTest, TypeTraversalOrder) {
  std::vector<std::string> seen;
  typeVisitor<std::int64_t> v = [&](const std::pair<DAE::type_, std::int64_t>& a) {
    seen.push_back(ty(a.first));
    return std::pair{a.first, a.second + 1};
  };
  auto r = traverseType({arr(realT(), {di(3)}), 0}, v);
  EXPECT_EQ(seen, (std::vector<std::string>{"Real", "Real[3]"}));
  EXPECT_EQ(r.second, 2);
  seen.clear();
  traverseType({DAE::T_METABOXED{intT(), {}}, 0}, v);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ExpressionMatchTest, FunctionTypes) {
  auto v = [](const std::string& n, DAE::type_ t, DAE::direction d, SCode::visibility vis = SCode::visibility::PUBLIC) {
    DAE::var x = ExpressionUtil::makeVar(n, t);
    x.attributes.direction = d;
    x.attributes.visibility = vis;
    return x;
  };
  DAE::var x = v("x", realT(), DAE::INPUT{}), y = v("y", intT(), DAE::INPUT{}), z = v("z", realT(), DAE::OUTPUT{});
  DAE::var w = v("w", realT(), DAE::NEITHER{}, SCode::visibility::PROTECTED);
  DAE::functionAttributes attrs;
  attrs.is_builtin = DAE::FUNCTION_BUILTIN_PTR{};
  DAE::type_ f = makeFunctionType(id("P.f"), {x, y, z, w}, attrs);
  const DAE::function_type& ft = f.as<DAE::T_FUNCTION>().funcType;
  EXPECT_EQ(ft.arguments.size(), 2u);
  EXPECT_TRUE(ft.resultType.is<DAE::T_REAL>());
  EXPECT_EQ(ft.source.size(), 1u);
  EXPECT_FALSE(ft.arguments.head().defaultBinding);
  EXPECT_TRUE(makeReturnType({}).is<DAE::T_NORETCALL>());
  EXPECT_EQ(ty(makeReturnType({x, y, z})), "(Real, Integer, Real)");
  DAE::callAttributes ca = makeCallAttr(tupleT({realT(), intT()}), attrs);
  EXPECT_TRUE(ca.tuple_);
  EXPECT_TRUE(ca.builtin);
  EXPECT_FALSE(ca.isFunctionPointerCall);
  EXPECT_TRUE(resTypeToListTypes(DAE::T_NORETCALL{}).empty());
  EXPECT_EQ(makeDummyExpAndTypeLists(3).first.size(), 3u);
  EXPECT_FALSE(makeFunctionPolymorphicReference(realT()));
  auto poly = makeFunctionPolymorphicReference(f);
  ASSERT_TRUE(poly);
  EXPECT_EQ(ty(poly->as<DAE::T_FUNCTION>().funcType.arguments.head().ty), "#Real");
  EXPECT_TRUE(fixPolymorphicRestype(DAE::T_TUPLE{{realT()}, {id("S")}}).as<DAE::T_TUPLE>().source.empty());
}

TEST_F(ExpressionMatchTest, Vectorisation) {
  auto vec = [](DAE::type_ actual, DAE::type_ expected) -> std::string {
    auto r = vectorizableType(cref("a", actual), actual, expected, std::nullopt);
    if (!r) return "none";
    std::string dims;
    for (const DAE::dimension& d : std::get<2>(*r)) dims += DAEDump::expressionDump::dimensionString(d) + ";";
    return ty(std::get<1>(*r)) + " over " + dims;
  };
  EXPECT_EQ(vec(arr(realT(), {di(3)}), realT()), "Real[3] over 3;");
  EXPECT_EQ(vec(arr(realT(), {di(2), di(3)}), arr(realT(), {di(3)})), "Real[2, 3] over 2;");
  EXPECT_EQ(vec(realT(), realT()), "Real over ");
  EXPECT_EQ(vec(DAE::T_STRING{}, realT()), "none");
  DAE::type_ r3 = arr(realT(), {di(3)}), ru = arr(realT(), {DAE::DIM_UNKNOWN{}});
  auto [a, b] = ifExpMakeDimsUnknown(r3, ru);
  EXPECT_EQ(ty(a) + " " + ty(b), "Real[:] Real[:]");
  std::tie(a, b) = ifExpMakeDimsUnknown(arr(realT(), {di(2)}), r3);
  EXPECT_EQ(ty(a) + " " + ty(b), "Real[2] Real[3]");
  std::tie(a, b) = ifExpMakeDimsUnknown(arr(realT(), {di(3), DAE::DIM_UNKNOWN{}}), arr(realT(), {di(3), di(4)}));
  EXPECT_EQ(ty(a) + " " + ty(b), "Real[3, :] Real[3, :]");
  EXPECT_EQ(getDimensionSizesZero(arr(realT(), {di(2), DAE::DIM_EXP{cref("n", intT())}})).toVector(),
            (std::vector<std::int64_t>{2, 0}));
  EXPECT_EQ(getRealOrIntegerDimensions(arr(intT(), {di(2), di(3)}))->size(), 2u);
  EXPECT_FALSE(getRealOrIntegerDimensions(arr(boolT(), {di(2)})));
  EXPECT_FALSE(getRealOrIntegerDimensions(arr(realT(), {DAE::DIM_EXP{cref("n", intT())}})));
  EXPECT_FALSE(expTypeArrayDimensions(realT()));
  EXPECT_TRUE(liftArrayListExp(realT(), {}).is<DAE::T_REAL>());
  auto u = unliftArrayOrList(arr(realT(), {di(2), di(3)}));
  EXPECT_EQ(ty(u->first), "Real[3]");
  DAE::type_ open =
      traverseType({arr(realT(), {DAE::DIM_EXP{cref("n", intT())}, di(2)}), 0}, makeExpDimensionsUnknown).first;
  EXPECT_EQ(ty(open), "Real[:, 2]");
}
