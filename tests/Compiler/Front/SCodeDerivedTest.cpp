#include "Front/SCodeDerived.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SCodeTestBuilders.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace {

using namespace SCodeTestBuilders;

// The printed form on a formatter wide enough for one line.
template <class T, class F>
std::string wide(const T& v, F pp) {
  std::string s;
  PrettyFormat::Formatter f(s, 1000, 990);
  pp(f, v);
  f.flush();
  return s;
}

SCode::element unit(std::optional<std::string> e, std::optional<double> w) {
  return SCode::DEFINEUNIT{"m", SCode::visibility::PUBLIC, std::move(e), w};
}

TEST(SCodeDerived, PrintedForms) {
  EXPECT_EQ(SCode::show_comment(SCode::emptyComment), "{ SCode.annotation = None; comment = None }");
  EXPECT_EQ(SCode::show_mod_(SCode::NOMOD{}), "SCode.NOMOD");
  EXPECT_EQ(SCode::show_replaceable(SCode::NOT_REPLACEABLE{}), "SCode.NOT_REPLACEABLE");
  EXPECT_EQ(SCode::show_replaceable(SCode::REPLACEABLE{}), "(SCode.REPLACEABLE None)");
  EXPECT_EQ(SCode::show_initial(SCode::initial::INITIAL), "SCode.INITIAL");
  EXPECT_EQ(SCode::show_initial(SCode::initial::NON_INITIAL), "SCode.NON_INITIAL");
  EXPECT_EQ(SCode::show_restriction(SCode::R_CLASS{}), "SCode.R_CLASS");
  EXPECT_EQ(SCode::show_restriction(SCode::R_RECORD{true}), "(SCode.R_RECORD true)");
  EXPECT_EQ(SCode::show_restriction(SCode::R_FUNCTION{SCode::FR_EXTERNAL_FUNCTION{true}}),
            "(SCode.R_FUNCTION (SCode.FR_EXTERNAL_FUNCTION true))");
  EXPECT_EQ(SCode::show_program({}), "[]");
  EXPECT_EQ(SCode::show_subscript(Absyn::NOSUB{}), "Absyn.NOSUB");
  EXPECT_EQ(SCode::show_subscript(Absyn::SUBSCRIPT{I(1)}), "(Absyn.SUBSCRIPT (Absyn.INTEGER 1L))");
  EXPECT_EQ(SCode::show_visibility(SCode::visibility::PROTECTED), "SCode.PROTECTED");
  EXPECT_EQ(SCode::show_extends_type(SCode::extends_type::NormalExtends), "SCode.NormalExtends");

  EXPECT_EQ(wide(SCode::mod_(SCode::MOD{}), SCode::pp_mod_),
            "SCode.MOD {final = SCode.NOT_FINAL; each = SCode.NOT_EACH; submods = []; binding = None; info = <info>}");
  EXPECT_EQ(wide(SCode::plainPrefixes, SCode::pp_prefixes),
            "{ SCode.visibility = SCode.PUBLIC; redeclare = SCode.NOT_REDECLARE; final = SCode.NOT_FINAL; "
            "innerOuter = Absyn.NOT_INNER_OUTER; replaceable = SCode.NOT_REPLACEABLE }");
  EXPECT_EQ(wide(SCode::externalDecl{}, SCode::pp_externalDecl),
            "{ SCode.funcName = None; lang = None; output = None; args = []; annotation = None; info = <info> }");
  EXPECT_EQ(wide(sub("x", SCode::NOMOD{}), SCode::pp_subMod), "{ SCode.ident = \"x\"; mod_ = SCode.NOMOD }");
  EXPECT_EQ(wide(SCode::attributes{}, SCode::pp_attributes),
            "{ SCode.arrayDims = []; connectorType = SCode.POTENTIAL; variability = Absyn.VAR; "
            "direction = Absyn.BIDIR }");

  // A modification wider than the margin breaks at the hints, within 78 columns.
  std::string m = SCode::show_mod_(SCode::MOD{});
  EXPECT_NE(m.find('\n'), std::string::npos);
  EXPECT_EQ(m.back(), '}');
  for (std::size_t start = 0, nl; start < m.size(); start = nl + 1) {
    nl = m.find('\n', start);
    if (nl == std::string::npos) nl = m.size();
    EXPECT_LE(nl - start, 78u);
  }
}

TEST(SCodeDerived, EquationsStatementsAndElementsPrintTheirFields) {
  std::string e = wide(eq(C("x"), I(1)), SCode::pp_equation);
  EXPECT_EQ(e,
            "(SCode.EQ_EQUALS ((Absyn.CREF (Absyn.CREF_IDENT (\"x\", []))), (Absyn.INTEGER 1L), "
            "{ SCode.annotation = None; comment = None }, <info>))");
  SCode::equation forEq = SCode::EQ_FOR{"i", std::nullopt, {}, SCode::emptyComment, Absyn::info{}};
  EXPECT_EQ(wide(forEq, SCode::pp_equation),
            "SCode.EQ_FOR {index = \"i\"; range = None; equationLst = []; "
            "comment = { SCode.annotation = None; comment = None }; info = <info>}");
  SCode::equation when = SCode::EQ_WHEN{C("b"), {}, {{C("c"), {}}}, SCode::emptyComment, Absyn::info{}};
  EXPECT_NE(wide(when, SCode::pp_equation).find("elseBranches = [((Absyn.CREF (Absyn.CREF_IDENT (\"c\", []))), [])]"),
            std::string::npos);

  SCode::statement brk = SCode::ALG_BREAK{SCode::emptyComment, Absyn::info{}};
  EXPECT_EQ(wide(brk, SCode::pp_statement), "(SCode.ALG_BREAK ({ SCode.annotation = None; comment = None }, <info>))");
  SCode::statement ifs = SCode::ALG_IF{boolean(true), {}, {}, {}, SCode::emptyComment, Absyn::info{}};
  EXPECT_EQ(wide(ifs, SCode::pp_statement),
            "SCode.ALG_IF {boolExpr = (Absyn.BOOL true); trueBranch = []; elseIfBranch = []; elseBranch = []; "
            "comment = { SCode.annotation = None; comment = None }; info = <info>}");

  EXPECT_EQ(wide(unit(std::nullopt, 1.0), SCode::pp_element),
            "(SCode.DEFINEUNIT (\"m\", SCode.PUBLIC, None, (Some 1.)))");
  EXPECT_EQ(wide(unit("kg", std::numeric_limits<double>::quiet_NaN()), SCode::pp_element),
            "(SCode.DEFINEUNIT (\"m\", SCode.PUBLIC, (Some \"kg\"), (Some nan)))");
  EXPECT_EQ(wide(SCode::element(SCode::IMPORT{Absyn::QUAL_IMPORT{id("A")}, SCode::visibility::PUBLIC, Absyn::info{}}),
                 SCode::pp_element),
            "(SCode.IMPORT ((Absyn.QUAL_IMPORT (Absyn.IDENT \"A\")), SCode.PUBLIC, <info>))");
  // Names are quoted with escapes.
  std::string named = wide(component("a\"b", "Real"), SCode::pp_element);
  EXPECT_EQ(named.rfind("SCode.COMPONENT {name = \"a\\\"b\"; prefixes = { SCode.visibility", 0), 0u);
  EXPECT_NE(wide(SCode::enum_{"q\\", SCode::emptyComment}, SCode::pp_enum).find("SCode.literal = \"q\\\\\""),
            std::string::npos);
}

TEST(SCodeDerived, SourcePositionsNeverCount) {
  SCode::equation a = eq(C("x"), I(1), SCode::emptyComment, at(3));
  SCode::equation b = eq(C("x"), I(1), SCode::emptyComment, at(40));
  EXPECT_TRUE(SCode::equal_equation(a, b));
  EXPECT_EQ(SCode::compare_equation(a, b), 0);
  EXPECT_EQ(SCode::show_equation(a), SCode::show_equation(b));
  EXPECT_NE(SCode::show_equation(a).find("<info>"), std::string::npos);

  SCode::mod_ m1 = SCode::MOD{SCode::final::NOT_FINAL, SCode::each::NOT_EACH, {}, I(1), at(1)};
  SCode::mod_ m2 = SCode::MOD{SCode::final::NOT_FINAL, SCode::each::NOT_EACH, {}, I(1), at(9)};
  EXPECT_TRUE(SCode::equal_mod_(m1, m2));
  EXPECT_EQ(SCode::compare_mod_(m1, m2), 0);
}

// compare(a, b) and its mirror; equality agrees with a zero order except for NaN weights.
struct Ordered {
  const char* what;
  int expected;
  int got;
  int mirrored;
};

TEST(SCodeDerived, OrdersByConstructorThenFields) {
  using namespace SCode;
  const restriction rClass = R_CLASS{}, recF = R_RECORD{false}, recT = R_RECORD{true}, rBlock = R_BLOCK{};
  const mod_ aMod = MOD{}, aRedecl = REDECL{redeclareMod{final::NOT_FINAL, each::NOT_EACH, component("x", "Real")}},
             noMod = NOMOD{};
  const mod_ withBinding = bind(I(1)), finalMod = mod({}, std::nullopt, final::FINAL);
  const replaceable rep = REPLACEABLE{}, repCc = REPLACEABLE{constrainClass{id("A"), NOMOD{}, emptyComment}},
                    notRep = NOT_REPLACEABLE{};
  const comment noText = cmt(std::nullopt), emptyText = cmt(""), annOnly = cmt(std::nullopt, bind(I(1)));
  const program one{component("a", "Real")}, two{component("a", "Real"), component("b", "Real")};
  const equation ifShort = EQ_IF{{C("a")}, {{eq(C("x"), I(1))}}, {eq(C("z"), I(9))}, emptyComment, Absyn::info{}};
  const equation ifLong = EQ_IF{{C("a")}, {{eq(C("x"), I(1))}, {eq(C("y"), I(2))}}, {}, emptyComment, Absyn::info{}};
  const equation forI = EQ_FOR{"i", std::nullopt, {}, emptyComment, Absyn::info{}};
  const equation forIRange = EQ_FOR{"i", I(3), {}, emptyComment, Absyn::info{}};
  const equation forIi = EQ_FOR{"ii", std::nullopt, {eq(C("a"), I(0))}, emptyComment, Absyn::info{}};
  const equation term = EQ_TERMINATE{str("m"), emptyComment, Absyn::info{}};
  const equation reinit = EQ_REINIT{crefId("s"), I(0), emptyComment, Absyn::info{}};
  const statement ret = ALG_RETURN{emptyComment, Absyn::info{}}, brk = ALG_BREAK{emptyComment, Absyn::info{}};
  const statement when1 = ALG_WHEN_A{{{C("b"), {ret}}}, emptyComment, Absyn::info{}};
  const statement when2 = ALG_WHEN_A{{{C("b"), {ret}}, {C("d"), {}}}, emptyComment, Absyn::info{}};
  // An equation that differs three levels deep: if > when > for > equation.
  auto nested = [](std::int64_t v) -> equation {
    equation inner = EQ_FOR{"k", std::nullopt, {eq(C("x"), I(v))}, emptyComment, Absyn::info{}};
    equation when = EQ_WHEN{C("w"), {inner}, {}, emptyComment, Absyn::info{}};
    return EQ_IF{{C("a")}, {{when}}, {}, emptyComment, Absyn::info{}};
  };

  const Ordered cases[] = {
      {"R_CLASS < R_RECORD", -1, compare_restriction(rClass, recT), compare_restriction(recT, rClass)},
      {"R_RECORD false < true", -1, compare_restriction(recF, recT), compare_restriction(recT, recF)},
      {"R_RECORD < R_BLOCK", -1, compare_restriction(recT, rBlock), compare_restriction(rBlock, recT)},
      {"MOD < REDECL", -1, compare_mod_(aMod, aRedecl), compare_mod_(aRedecl, aMod)},
      {"REDECL < NOMOD", -1, compare_mod_(aRedecl, noMod), compare_mod_(noMod, aRedecl)},
      {"MOD without binding first", -1, compare_mod_(aMod, withBinding), compare_mod_(withBinding, aMod)},
      {"FINAL first", -1, compare_mod_(finalMod, withBinding), compare_mod_(withBinding, finalMod)},
      {"REPLACEABLE < NOT_REPLACEABLE", -1, compare_replaceable(repCc, notRep), compare_replaceable(notRep, repCc)},
      {"no constraining clause first", -1, compare_replaceable(rep, repCc), compare_replaceable(repCc, rep)},
      {"PUBLIC < PROTECTED", -1, compare_visibility(visibility::PUBLIC, visibility::PROTECTED),
       compare_visibility(visibility::PROTECTED, visibility::PUBLIC)},
      {"POTENTIAL < NON_CONNECTOR", -1, compare_connectorType(connectorType::POTENTIAL, connectorType::NON_CONNECTOR),
       compare_connectorType(connectorType::NON_CONNECTOR, connectorType::POTENTIAL)},
      {"INITIAL < NON_INITIAL", -1, compare_initial(initial::INITIAL, initial::NON_INITIAL),
       compare_initial(initial::NON_INITIAL, initial::INITIAL)},
      {"no description first", -1, compare_comment(noText, emptyText), compare_comment(emptyText, noText)},
      {"annotation decides before text", -1, compare_comment(emptyText, annOnly), compare_comment(annOnly, emptyText)},
      {"empty program first", -1, compare_program({}, one), compare_program(one, {})},
      {"program prefix first", -1, compare_program(one, two), compare_program(two, one)},
      {"shorter thenBranch first", -1, compare_equation(ifShort, ifLong), compare_equation(ifLong, ifShort)},
      {"absent range first", -1, compare_equation(forI, forIRange), compare_equation(forIRange, forI)},
      {"index before range", -1, compare_equation(forIRange, forIi), compare_equation(forIi, forIRange)},
      {"EQ_TERMINATE < EQ_REINIT", -1, compare_equation(term, reinit), compare_equation(reinit, term)},
      {"EQ_IF < EQ_EQUALS", -1, compare_equation(ifLong, eq(C("a"), I(0))), compare_equation(eq(C("a"), I(0)), ifLong)},
      {"nested difference", -1, compare_equation(nested(1), nested(2)), compare_equation(nested(2), nested(1))},
      {"ALG_RETURN < ALG_BREAK", -1, compare_statement(ret, brk), compare_statement(brk, ret)},
      {"fewer when branches first", -1, compare_statement(when1, when2), compare_statement(when2, when1)},
      {"IMPORT < DEFINEUNIT", -1,
       compare_element(IMPORT{Absyn::QUAL_IMPORT{id("Z")}, visibility::PUBLIC, Absyn::info{}}, unit("a", 1)),
       compare_element(unit("a", 1), IMPORT{Absyn::QUAL_IMPORT{id("Z")}, visibility::PUBLIC, Absyn::info{}})},
      {"CLASS < COMPONENT", -1, compare_element(model("a", body({})), component("a", "Real")),
       compare_element(component("a", "Real"), model("a", body({})))},
      {"name decides first", -1, compare_element(model("A", body({component("z", "Z")})), model("B", body({}))),
       compare_element(model("B", body({})), model("A", body({component("z", "Z")})))},
      {"upper case before lower case", -1, compare_element(model("Z", body({})), model("a", body({}))),
       compare_element(model("a", body({})), model("Z", body({})))},
      {"absent unit string first", -1, compare_element(unit(std::nullopt, 1), unit("", 1)),
       compare_element(unit("", 1), unit(std::nullopt, 1))},
      {"smaller weight first", -1, compare_element(unit("m", 0.5), unit("m", 1.0)),
       compare_element(unit("m", 1.0), unit("m", 0.5))},
      {"NaN weight before a number", -1,
       compare_element(unit("m", std::numeric_limits<double>::quiet_NaN()), unit("m", -1e300)),
       compare_element(unit("m", -1e300), unit("m", std::numeric_limits<double>::quiet_NaN()))},
  };
  for (const Ordered& o : cases) {
    EXPECT_EQ(o.got, o.expected) << o.what;
    EXPECT_EQ(o.mirrored, -o.expected) << o.what;
  }
}

TEST(SCodeDerived, EqualityIsStructuralWithNaNUnequal) {
  using namespace SCode;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(equal_element(unit("m", nan), unit("m", nan)));
  const element self = unit("m", nan);
  EXPECT_FALSE(equal_element(self, self));
  EXPECT_EQ(compare_element(self, self), 0);
  EXPECT_EQ(compare_element(unit("m", nan), unit("m", nan)), 0);
  EXPECT_TRUE(equal_element(unit("m", -0.0), unit("m", 0.0)));
  EXPECT_EQ(compare_element(unit("m", -0.0), unit("m", 0.0)), 0);

  EXPECT_TRUE(equal_mod_(NOMOD{}, NOMOD{}));
  EXPECT_FALSE(equal_mod_(MOD{}, bind(I(1))));
  EXPECT_FALSE(equal_comment(cmt(std::nullopt), cmt("")));
  EXPECT_FALSE(equal_equation(eq(C("a"), C("b")), eq(C("b"), C("a"))));
  EXPECT_TRUE(
      equal_program({model("M", body({component("x", "Real")}))}, {model("M", body({component("x", "Real")}))}));
  EXPECT_FALSE(equal_program({model("M", body({}))}, {model("M", body({})), model("N", body({}))}));
  EXPECT_FALSE(equal_restriction(R_RECORD{true}, R_CONNECTOR{true}));
  EXPECT_TRUE(SCode::equal_subscript(Absyn::NOSUB{}, Absyn::NOSUB{}));
  EXPECT_FALSE(SCode::equal_subscript(Absyn::NOSUB{}, Absyn::SUBSCRIPT{I(1)}));
  EXPECT_EQ(SCode::compare_subscript(Absyn::NOSUB{}, Absyn::SUBSCRIPT{I(1)}), -1);
  EXPECT_EQ(SCode::compare_subscript(Absyn::SUBSCRIPT{I(1)}, Absyn::SUBSCRIPT{I(2)}), -1);

  // The shared attribute constants order by variability alone.
  EXPECT_EQ(compare_attributes(plainVariableAttributes, plainParameterAttributes), -1);
  EXPECT_EQ(compare_attributes(plainParameterAttributes, plainConstantAttributes), -1);
  EXPECT_FALSE(equal_attributes(plainVariableAttributes, plainConstantAttributes));
}

// A type of another module that holds simplified code prints it with its own labels.
TEST(SCodeDerived, OtherModulesPrintNestedValuesThroughTheHooks) {
  std::string s;
  PrettyFormat::Formatter f(s, 1000, 990);
  DerivedPp::pp(f, std::pair<SCode::final, SCode::mod_>(SCode::final::FINAL, SCode::NOMOD{}), "DAE.");
  f.flush();
  EXPECT_EQ(s, "(SCode.FINAL, SCode.NOMOD)");
}

TEST(SCodeDerived, MatchersTakeOneConstructorApart) {
  using namespace SCode;
  EXPECT_FALSE(match_MOD(NOMOD{}));
  EXPECT_FALSE(match_MOD(REDECL{redeclareMod{final::NOT_FINAL, each::NOT_EACH, component("x", "Real")}}));
  auto m = match_MOD(MOD{final::FINAL, each::EACH, {}, I(1), at(7)});
  ASSERT_TRUE(m);
  EXPECT_EQ(std::get<0>(*m), final::FINAL);
  EXPECT_EQ(std::get<4>(*m).lineNumberStart, 7);

  EXPECT_FALSE(match_R_RECORD(R_CLASS{}));
  EXPECT_FALSE(match_R_RECORD(R_CONNECTOR{true}));
  EXPECT_EQ(match_R_RECORD(R_RECORD{true}), std::optional<bool>(true));
  EXPECT_TRUE(match_R_TYPE(R_TYPE{}));
  EXPECT_FALSE(match_R_TYPE(R_PACKAGE{}));
  EXPECT_TRUE(match_R_PACKAGE(R_PACKAGE{}));
  EXPECT_TRUE(match_R_ENUMERATION(R_ENUMERATION{}));
  EXPECT_FALSE(match_R_ENUMERATION(R_PREDEFINED_ENUMERATION{}));
  EXPECT_TRUE(match_POTENTIAL(connectorType::POTENTIAL));
  for (connectorType t : {connectorType::FLOW, connectorType::STREAM, connectorType::NON_CONNECTOR})
    EXPECT_FALSE(match_POTENTIAL(t));

  EXPECT_FALSE(match_DEFINEUNIT(model("m", body({}))));
  EXPECT_TRUE(match_DEFINEUNIT(unit("kg", std::nullopt)));
  EXPECT_FALSE(match_CLASS(component("M", "Real")));
  auto cl = match_CLASS(model("M", body({component("x", "Real")})));
  ASSERT_TRUE(cl);
  EXPECT_EQ(std::get<0>(*cl), "M");
  EXPECT_FALSE(match_COMPONENT(model("x", body({}))));
  EXPECT_EQ(std::get<0>(*match_COMPONENT(component("x", "Real"))), "x");

  element ext = EXTENDS{id("A"), visibility::PROTECTED, NOMOD{}, std::nullopt, at(5), extends_type::Derived};
  auto e = match_EXTENDS(ext);
  ASSERT_TRUE(e);
  EXPECT_EQ(std::get<4>(*e), extends_type::Derived);
  EXPECT_EQ(std::get<5>(*e).lineNumberStart, 5);

  classDef parts = PARTS{body({component("x", "Real")})};
  classDef derived = DERIVED{ts("Real"), NOMOD{}, attributes{}};
  EXPECT_FALSE(match_PARTS(derived));
  ASSERT_TRUE(match_PARTS(parts));
  EXPECT_EQ(std::get<0>(*match_PARTS(parts)).size(), 1u);
  EXPECT_FALSE(match_ENUMERATION(parts));
  EXPECT_TRUE(match_DERIVED(derived));
  EXPECT_TRUE(match_OVERLOAD(OVERLOAD{{id("f")}}));
  EXPECT_TRUE(match_CLASS_EXTENDS(CLASS_EXTENDS{"B", NOMOD{}, body({})}));

  EXPECT_EQ(std::get<3>(match_PREFIXES(plainPrefixes)), Absyn::innerOuter::NOT_INNER_OUTER);
  EXPECT_EQ(std::get<2>(match_ATTR(plainConstantAttributes)), Absyn::variability::CONST);
  EXPECT_FALSE(std::get<5>(match_parts(SCode::parts{})));
}

}  // namespace
