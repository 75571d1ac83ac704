// Flat DAE elements, functions, external declarations, properties,
// modifications and whole flat models; the constructor matchers.

#include "Front/DAE.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "DAETestSupport.h"

using namespace DAETest;
using Exp = DAE::exp;
using ExpList = List<DAE::exp>;
using ElementList = List<DAE::element>;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

DAE::elementSource src() { return DAE::emptyElementSource(); }
DAE::element eq(Exp l, Exp r) { return DAE::EQUATION{l, r, src()}; }

struct TextCase {
  const char* what;
  std::function<std::string()> show;
  std::string expected;
};

TEST(DAEElement, PrintedForms) {
  const TextCase cases[] = {
      {"empty model", [] { return DAE::show_dAElist({}); }, "{ DAE.elementLst = [] }"},
      {"one equation", [] { return DAE::show_dAElist(DAE::dAElist{ElementList{eq(cref("x"), rc(1.0))}}); },
       "{ DAE.elementLst =\n"
       "  [(DAE.EQUATION (\n"
       "      (DAE.CREF ((DAE.CREF_IDENT (\"x\", (DAE.T_REAL ([], [])), [])),\n"
       "         (DAE.T_REAL ([], [])))),\n"
       "      (DAE.RCONST 1.),\n"
       "      { DAE.info = <info>; partOfLst = []; instanceOpt = None;\n"
       "        connectEquationOptLst = []; typeLst = []; comment = [] }\n"
       "      ))\n"
       "    ]\n"
       "  }"},
      {"reinit",
       [] {
         return DAE::show_element(DAE::REINIT{DAE::reinitEquation{DAE::WILD{}, ic(1), src()}});
       },
       "(DAE.REINIT\n"
       "   (DAE.WILD, (DAE.ICONST 1L),\n"
       "    { DAE.info = <info>; partOfLst = []; instanceOpt = None;\n"
       "      connectEquationOptLst = []; typeLst = []; comment = [] }))"},
      {"modifications",
       [] {
         return DAE::show_mod_(DAE::MOD{SCode::final::FINAL, SCode::each::NOT_EACH, {}, std::nullopt}) + " " +
                DAE::show_mod_(DAE::REDECL{SCode::final::NOT_FINAL, SCode::each::EACH, {}}) + " " +
                DAE::show_mod_(DAE::NOMOD{});
       },
       "(DAE.MOD (SCode.FINAL, SCode.NOT_EACH, [], None)) (DAE.REDECL (SCode.NOT_FINAL, SCode.EACH, [])) DAE.NOMOD"},
      {"sub-modification",
       [] {
         return DAE::show_subMod(
             DAE::subMod{"x", DAE::MOD{SCode::final::NOT_FINAL, SCode::each::NOT_EACH, {}, std::nullopt}});
       },
       "{ DAE.ident = \"x\";\n"
       "  mod_ = (DAE.MOD (SCode.NOT_FINAL, SCode.NOT_EACH, [], None)) }"},
      {"typed",
       [] {
         return DAE::show_eqMod(DAE::TYPED{ic(1), std::nullopt, DAE::PROP{intT(), DAE::const_::C_CONST},
                                           Absyn::INTEGER{1}, Absyn::dummyInfo()});
       },
       "DAE.TYPED {modifierAsExp = (DAE.ICONST 1L); modifierAsValue = None;\n"
       "  properties = (DAE.PROP ((DAE.T_INTEGER ([], [])), DAE.C_CONST));\n"
       "  modifierAsAbsynExp = (Absyn.INTEGER 1L); info = <info>}"},
      {"constness",
       [] {
         return DAE::show_tupleConst(DAE::SINGLE_CONST{DAE::const_::C_CONST}) + " " +
                DAE::show_tupleConst(DAE::TUPLE_CONST{}) + " " +
                DAE::show_tupleConst(DAE::TUPLE_CONST{List<DAE::tupleConst>{DAE::SINGLE_CONST{DAE::const_::C_PARAM}}});
       },
       "(DAE.SINGLE_CONST DAE.C_CONST) (DAE.TUPLE_CONST []) (DAE.TUPLE_CONST [(DAE.SINGLE_CONST DAE.C_PARAM)])"},
      {"external constants",
       [] {
         return DAE::show_extArg(DAE::EXTARG_CONST{DAE::EXTARG_RCONST{2.5}}) + " " +
                DAE::show_extArgConst(DAE::EXTARG_ICONST{-3}) + " " + DAE::show_extArgConst(DAE::EXTARG_TCONST{}) +
                " " + DAE::show_extArgConst(DAE::EXTARG_RCONST{1e11}) + " " + DAE::show_extArg(DAE::EXTARG_NULLPTR{});
       },
       "(DAE.EXTARG_CONST (DAE.EXTARG_RCONST 2.5)) (DAE.EXTARG_ICONST -3L) (DAE.EXTARG_TCONST None) "
       "(DAE.EXTARG_RCONST 100000000000.) DAE.EXTARG_NULLPTR"},
      {"function body", [] { return DAE::show_functionDefinition(DAE::FUNCTION_DEF{}); }, "(DAE.FUNCTION_DEF [])"},
      {"derivative mapper",
       [] {
         DAE::derivativeMapper m{id("f"),
                                 id("df"),
                                 1,
                                 List<std::pair<std::int64_t, DAE::derivativeCond>>{{2, DAE::ZERO_DERIVATIVE{}}},
                                 std::nullopt,
                                 {},
                                 false};
         return DAE::show_functionDefinition(DAE::FUNCTION_DER_MAPPER{m});
       },
       "(DAE.FUNCTION_DER_MAPPER\n"
       "   { DAE.derivedFunction = (Absyn.IDENT \"f\");\n"
       "     derivativeFunction = (Absyn.IDENT \"df\"); derivativeOrder = 1;\n"
       "     conditionRefs = [(2, DAE.ZERO_DERIVATIVE)]; defaultDerivative = None;\n"
       "     lowerOrderDerivatives = []; fromSmoothOrder = false })"},
      {"no derivative", [] { return DAE::show_derivativeCond(DAE::NO_DERIVATIVE{ic(0)}); },
       "(DAE.NO_DERIVATIVE (DAE.ICONST 0L))"},
      {"partial derivative",
       [] {
         return DAE::show_function_(DAE::PARTIAL_DERIVATIVE{id("p"), id("f"), List<std::string>{"x", "y"}});
       },
       "(DAE.PARTIAL_DERIVATIVE ((Absyn.IDENT \"p\"), (Absyn.IDENT \"f\"), [\"x\"; \"y\"]))"},
      {"external declaration",
       [] {
         return DAE::show_externalDecl(DAE::externalDecl{"f", {}, std::nullopt, "C", std::nullopt, src()});
       },
       "{ DAE.name = \"f\"; args = []; returnArg = None; language = \"C\"; ann = None;\n"
       "  source =\n"
       "  { DAE.info = <info>; partOfLst = []; instanceOpt = None;\n"
       "    connectEquationOptLst = []; typeLst = []; comment = [] }\n"
       "  }"},
      {"record constructor",
       [] {
         return DAE::show_recordConstructor(DAE::recordConstructor{id("R"), intT(), src(), Absyn::variability::VAR});
       },
       "((Absyn.IDENT \"R\"), (DAE.T_INTEGER ([], [])),\n"
       " { DAE.info = <info>; partOfLst = []; instanceOpt = None;\n"
       "   connectEquationOptLst = []; typeLst = []; comment = [] },\n"
       " Absyn.VAR)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.show(), c.expected) << c.what;

  // Wide lines hold the shapes of if-equations and components.
  DAE::element ifEq =
      DAE::IF_EQUATION{ExpList{bc(true), bc(false)}, List<ElementList>{ElementList{eq(ic(1), ic(2))}, ElementList{}},
                       ElementList{eq(ic(3), ic(4))}, src()};
  std::string text = DAE::show_element(ifEq);
  EXPECT_EQ(text.rfind("(DAE.IF_EQUATION ([(DAE.BCONST true); (DAE.BCONST false)],", 0), 0u) << text;
  DAE::element comp = DAE::COMP{"name\n", ElementList{ifEq}, src(), std::nullopt};
  EXPECT_EQ(DAE::show_element(comp).rfind("(DAE.COMP (\"name\\n\",", 0), 0u);

  // Simplified-code values print with their own module's names.
  SCode::comment doc;
  doc.comment_ = "doc";
  std::string commented = DAE::show_element(DAE::COMP{"c", {}, src(), doc});
  EXPECT_NE(commented.find("(Some { SCode.annotation = None; comment = (Some \"doc\") })"), std::string::npos)
      << commented;
  DAE::mod_ redecl = DAE::REDECL{SCode::final::NOT_FINAL, SCode::each::EACH,
                                 List<std::pair<SCode::element, DAE::mod_>>{{SCode::emptyClass, DAE::NOMOD{}}}};
  std::string redeclText = DAE::show_mod_(redecl);
  EXPECT_NE(redeclText.find("[(SCode.CLASS {name = \"\";"), std::string::npos) << redeclText;
  EXPECT_NE(redeclText.find("restriction = SCode.R_CLASS;"), std::string::npos);
  EXPECT_TRUE(DAE::equal_mod_(redecl, redecl));
  EXPECT_EQ(DAE::compare_mod_(DAE::REDECL{SCode::final::NOT_FINAL, SCode::each::EACH, {}}, redecl), -1);
}

struct OrderCase {
  const char* what;
  std::function<int()> compare;
  std::function<bool()> equal;
  int expectedCompare;
  bool expectedEqual;
};

TEST(DAEElement, EqualityAndOrder) {
  Exp a = cref("a"), b = cref("b");
  DAE::elementSource moved;
  moved.info.lineNumberStart = 42;
  DAE::elementSource other;
  other.typeLst = List<Absyn::path>{id("T")};
  auto both = [](auto cmp, auto eql, const auto& x, const auto& y) {
    return std::pair<std::function<int()>, std::function<bool()>>{[=] { return cmp(x, y); }, [=] { return eql(x, y); }};
  };
  auto el = [&](const DAE::element& x, const DAE::element& y) {
    return both(DAE::compare_element, DAE::equal_element, x, y);
  };
  DAE::whenEquation w1{a, {}, std::nullopt, src()};
  DAE::whenEquation w2 = w1;
  w2.elseWhen = DAE::Box<DAE::whenEquation>(w1);
  DAE::element nanEq = eq(rc(nan), a);
  auto mod = [](SCode::final f, List<DAE::subMod> subs) {
    return DAE::mod_(DAE::MOD{f, SCode::each::NOT_EACH, subs, std::nullopt});
  };
  auto typed = [&](std::optional<Values::value> v) {
    return DAE::eqMod(
        DAE::TYPED{a, v, DAE::PROP{realT(), DAE::const_::C_CONST}, Absyn::INTEGER{1}, Absyn::dummyInfo()});
  };
  struct Row {
    const char* what;
    std::pair<std::function<int()>, std::function<bool()>> ops;
    int cmp;
    bool eq;
  };
  const Row rows[] = {
      {"define, initial define", el(DAE::DEFINE{crefId("x"), a, src()}, DAE::INITIALDEFINE{crefId("x"), a, src()}), -1,
       false},
      {"var first", el(DAE::VAR{realVariable("z")}, DAE::INITIAL_NORETCALL{a, src()}), -1, false},
      {"initial noretcall last", el(DAE::INITIAL_NORETCALL{a, src()}, DAE::REINIT{{DAE::WILD{}, a, src()}}), 1, false},
      {"equation, equequation", el(eq(a, b), DAE::EQUEQUATION{crefId("a"), crefId("b"), src()}), -1, false},
      {"if conditions prefix",
       el(DAE::IF_EQUATION{ExpList{a}, {}, {}, src()}, DAE::IF_EQUATION{ExpList{a, b}, {}, {}, src()}), -1, false},
      {"if branches [] vs [[]]",
       el(DAE::IF_EQUATION{ExpList{a}, {}, {}, src()},
          DAE::IF_EQUATION{ExpList{a}, List<ElementList>{ElementList{}}, {}, src()}),
       -1, false},
      {"if branches [[]] vs [[e]]",
       el(DAE::IF_EQUATION{ExpList{a}, List<ElementList>{ElementList{}}, {}, src()},
          DAE::IF_EQUATION{ExpList{a}, List<ElementList>{ElementList{eq(a, b)}}, {}, src()}),
       -1, false},
      {"comp comment", el(DAE::COMP{"c", {}, src(), std::nullopt}, DAE::COMP{"c", {}, src(), SCode::comment{}}), -1,
       false},
      {"comp names case", el(DAE::COMP{"C", {}, src(), std::nullopt}, DAE::COMP{"c", {}, src(), std::nullopt}), -1,
       false},
      {"when chains", el(DAE::WHEN_EQUATION{w1}, DAE::WHEN_EQUATION{w2}), -1, false},
      {"positions only", el(eq(a, b), DAE::EQUATION{a, b, moved}), 0, true},
      {"source type paths", el(eq(a, b), DAE::EQUATION{a, b, other}), -1, false},
      {"NaN equation itself", el(nanEq, nanEq), 0, false},
      {"mod, redecl",
       both(DAE::compare_mod_, DAE::equal_mod_, mod(SCode::final::FINAL, {}),
            DAE::mod_(DAE::REDECL{SCode::final::FINAL, SCode::each::EACH, {}})),
       -1, false},
      {"nomod, redecl",
       both(DAE::compare_mod_, DAE::equal_mod_, DAE::mod_(DAE::NOMOD{}),
            DAE::mod_(DAE::REDECL{SCode::final::FINAL, SCode::each::EACH, {}})),
       1, false},
      {"nomod, nomod", both(DAE::compare_mod_, DAE::equal_mod_, DAE::mod_(DAE::NOMOD{}), DAE::mod_(DAE::NOMOD{})), 0,
       true},
      {"final first",
       both(DAE::compare_mod_, DAE::equal_mod_,
            mod(SCode::final::FINAL, List<DAE::subMod>{DAE::subMod{"z", DAE::NOMOD{}}}),
            mod(SCode::final::NOT_FINAL, {})),
       -1, false},
      {"submod A, a",
       both(DAE::compare_subMod, DAE::equal_subMod, DAE::subMod{"A", DAE::NOMOD{}}, DAE::subMod{"a", DAE::NOMOD{}}), -1,
       false},
      {"typed, untyped",
       both(DAE::compare_eqMod, DAE::equal_eqMod, typed(std::nullopt),
            DAE::eqMod(DAE::UNTYPED{Absyn::INTEGER{1}, Absyn::dummyInfo()})),
       -1, false},
      {"typed value",
       both(DAE::compare_eqMod, DAE::equal_eqMod, typed(std::nullopt), typed(Values::value(Values::INTEGER{1}))), -1,
       false},
      {"typed source text",
       both(DAE::compare_eqMod, DAE::equal_eqMod, typed(std::nullopt),
            DAE::eqMod(DAE::TYPED{a, std::nullopt, DAE::PROP{realT(), DAE::const_::C_CONST}, Absyn::INTEGER{2},
                                  Absyn::dummyInfo()})),
       -1, false},
      {"prop, prop_tuple",
       both(DAE::compare_properties, DAE::equal_properties, DAE::properties(DAE::PROP{intT(), DAE::const_::C_UNKNOWN}),
            DAE::properties(DAE::PROP_TUPLE{intT(), DAE::TUPLE_CONST{}})),
       -1, false},
      {"prop constness",
       both(DAE::compare_properties, DAE::equal_properties, DAE::properties(DAE::PROP{intT(), DAE::const_::C_PARAM}),
            DAE::properties(DAE::PROP{intT(), DAE::const_::C_VAR})),
       -1, false},
      {"tuple const []",
       both(DAE::compare_tupleConst, DAE::equal_tupleConst, DAE::tupleConst(DAE::TUPLE_CONST{}),
            DAE::tupleConst(DAE::TUPLE_CONST{List<DAE::tupleConst>{DAE::SINGLE_CONST{}}})),
       -1, false},
      {"reinit equations",
       both(DAE::compare_reinitEquation, DAE::equal_reinitEquation, DAE::reinitEquation{crefId("x"), a, src()},
            DAE::reinitEquation{crefId("x"), b, src()}),
       -1, false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.ops.first(), r.cmp) << r.what;
    EXPECT_EQ(r.ops.second(), r.eq) << r.what;
  }
}

// A flat model of 10^5 equations prints, compares, orders and is freed on the
// default stack.
TEST(DAEElement, LargeFlatModel) {
  const int n = 100000;
  List<DAE::element>::Builder b1, b2;
  for (int i = 0; i < n; ++i) {
    b1.push_back(eq(ic(i), ic(0)));
    b2.push_back(eq(ic(i == n - 1 ? n : i), ic(0)));
  }
  DAE::dAElist m1{b1.finish()}, m2{b2.finish()};
  DAE::dAElist copy{List<DAE::element>::fromVector(m1.elementLst.toVector())};
  EXPECT_TRUE(DAE::equal_dAElist(m1, copy));
  EXPECT_EQ(DAE::compare_dAElist(m1, copy), 0);
  EXPECT_EQ(DAE::compare_dAElist(m1, m2), -1);
  EXPECT_EQ(DAE::compare_dAElist(m2, m1), 1);
  EXPECT_FALSE(DAE::equal_dAElist(m1, m2));
  EXPECT_EQ(DAE::compare_dAElist(DAE::dAElist{m1.elementLst.tail()}, m1), 1);
  std::string text = DAE::show_dAElist(m1);
  EXPECT_GT(text.size(), 150u * n);
  EXPECT_NE(text.find("(DAE.ICONST 99999L)"), std::string::npos);
}

TEST(DAEElement, NullPointerArgumentsOnlyForFortran77) {
  EXPECT_TRUE(DAE::acceptsNullPointerArgument("FORTRAN 77"));
  for (const char* lang : {"C", "Qor", "FORTRAN77", "fortran 77", ""})
    EXPECT_FALSE(DAE::acceptsNullPointerArgument(lang)) << lang;
}

TEST(DAEMatchers, PresentAndAbsent) {
  Exp x = cref("x");
  EXPECT_FALSE(DAE::match_PROP(DAE::PROP_TUPLE{intT(), DAE::TUPLE_CONST{}}));
  EXPECT_FALSE(DAE::match_PROP_TUPLE(DAE::PROP{intT(), DAE::const_::C_VAR}));
  EXPECT_FALSE(DAE::match_MOD(DAE::NOMOD{}));
  EXPECT_FALSE(DAE::match_REDECL(DAE::NOMOD{}));
  EXPECT_FALSE(DAE::match_INDEX(DAE::WHOLEDIM{}));
  EXPECT_FALSE(DAE::match_CREF_IDENT(DAE::WILD{}));
  EXPECT_FALSE(DAE::match_CREF_IDENT(crefQual("a", crefId("b"))));
  EXPECT_FALSE(DAE::match_EQBOUND(DAE::UNBOUND{}));
  EXPECT_FALSE(DAE::match_UNBOUND(DAE::VALBOUND{Values::NORETCALL{}, {}}));
  EXPECT_TRUE(DAE::match_UNBOUND(DAE::UNBOUND{}));
  EXPECT_FALSE(DAE::match_FUNCTION_BUILTIN(DAE::FUNCTION_NOT_BUILTIN{}));
  EXPECT_FALSE(DAE::match_FUNCTION_BUILTIN(DAE::FUNCTION_BUILTIN_PTR{}));
  EXPECT_FALSE(DAE::match_RCONST(ic(1)));
  EXPECT_FALSE(DAE::match_T_ARRAY(realT()));
  for (auto c : {DAE::const_::C_CONST, DAE::const_::C_PARAM, DAE::const_::C_VAR, DAE::const_::C_UNKNOWN}) {
    EXPECT_EQ(DAE::match_C_CONST(c).has_value(), c == DAE::const_::C_CONST);
    EXPECT_EQ(DAE::match_C_PARAM(c).has_value(), c == DAE::const_::C_PARAM);
    EXPECT_EQ(DAE::match_C_VAR(c).has_value(), c == DAE::const_::C_VAR);
  }

  // A present result that holds an absent field stays distinguishable.
  auto builtin = DAE::match_FUNCTION_BUILTIN(DAE::FUNCTION_BUILTIN{});
  ASSERT_TRUE(builtin);
  EXPECT_FALSE(*builtin);
  auto size = DAE::match_SIZE(DAE::SIZE{x, std::nullopt});
  ASSERT_TRUE(size);
  EXPECT_FALSE(std::get<1>(*size));

  // Components are the argument's own fields, shared.
  DAE::type_ ty = realT();
  auto cr = DAE::match_CREF(DAE::CREF{crefId("y"), ty});
  ASSERT_TRUE(cr);
  EXPECT_TRUE(std::get<1>(*cr).same(ty));
  DAE::modelicaFunction f;
  f.path = id("f");
  f.type_ = ty;
  f.inverses = List<std::pair<Absyn::ident, Exp>>{{"y", x}};
  auto fn = DAE::match_FUNCTION(DAE::FUNCTION{f});
  ASSERT_TRUE(fn);
  static_assert(std::tuple_size_v<std::decay_t<decltype(*fn)>> == 9);
  EXPECT_TRUE(std::get<2>(*fn).same(ty));
  DAE::function_type signature;
  signature.resultType = ty;
  signature.source = List<Absyn::path>{id("f")};
  auto ft = DAE::match_T_FUNCTION(DAE::T_FUNCTION{signature});
  ASSERT_TRUE(ft);
  EXPECT_TRUE(std::get<1>(*ft).same(ty));
  auto rec = DAE::match_RECORD_CONSTRUCTOR(DAE::RECORD_CONSTRUCTOR{{id("R"), ty, src(), Absyn::variability::VAR}});
  ASSERT_TRUE(rec);
  EXPECT_EQ(std::get<3>(*rec), Absyn::variability::VAR);
  auto v = DAE::match_TYPES_VAR(DAE::var{"v", plainAttributes(), ty, DAE::UNBOUND{}, std::nullopt});
  EXPECT_EQ(std::get<0>(v), "v");
  EXPECT_TRUE(std::get<2>(v).same(ty));
  auto prop = DAE::match_PROP(DAE::PROP{ty, DAE::const_::C_PARAM});
  ASSERT_TRUE(prop);
  EXPECT_EQ(std::get<1>(*prop), DAE::const_::C_PARAM);
  auto typedMod =
      DAE::match_TYPED(DAE::TYPED{x, std::nullopt, DAE::PROP{ty, DAE::const_::C_VAR}, Absyn::INTEGER{1}, {}});
  ASSERT_TRUE(typedMod);
  EXPECT_TRUE(std::get<0>(*typedMod).same(x));
  auto body = DAE::match_FUNCTION_DEF(DAE::FUNCTION_DEF{ElementList{eq(x, x)}});
  ASSERT_TRUE(body);
  EXPECT_EQ(body->size(), 1u);
}

}  // namespace
