// Printed form, equality and order of flat DAE names, expressions, types,
// statements and variables.

#include "Front/DAE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "DAETestSupport.h"
#include "Front/DAEGeneric.h"
#include "Util/LargeStack.h"

using namespace DAETest;
using DAE::componentRef;
using Exp = DAE::exp;
using ExpList = List<DAE::exp>;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct TextCase {
  const char* what;
  std::function<std::string()> show;
  std::string expected;
};

TEST(DAEPrint, OneLineForms) {
  const TextCase cases[] = {
      {"tuple",
       [] {
         return DAE::show_exp(DAE::TUPLE{ExpList{ic(1), bc(false)}});
       },
       "(DAE.TUPLE [(DAE.ICONST 1L); (DAE.BCONST false)])"},
      {"if",
       [] {
         return DAE::show_exp(DAE::IFEXP{bc(true), ic(1), ic(2)});
       },
       "(DAE.IFEXP ((DAE.BCONST true), (DAE.ICONST 1L), (DAE.ICONST 2L)))"},
      {"real", [] { return DAE::show_exp(rc(1.0)); }, "(DAE.RCONST 1.)"},
      {"negative int", [] { return DAE::show_exp(ic(-7)); }, "(DAE.ICONST -7L)"},
      {"int64 min", [] { return DAE::show_exp(ic(std::numeric_limits<std::int64_t>::min())); },
       "(DAE.ICONST -9223372036854775808L)"},
      {"int64 max", [] { return DAE::show_exp(ic(std::numeric_limits<std::int64_t>::max())); },
       "(DAE.ICONST 9223372036854775807L)"},
      {"reals",
       [] {
         std::string s;
         for (double d : {2.0, 0.1, -0.0, 1e20, 1e-07, 1.0 / 3.0, 1e11, 1e12, nan, inf, -inf})
           s += DAE::show_exp(rc(d)) + " ";
         return s;
       },
       "(DAE.RCONST 2.) (DAE.RCONST 0.1) (DAE.RCONST -0.) (DAE.RCONST 1e+20) (DAE.RCONST 1e-07) "
       "(DAE.RCONST 0.333333333333) (DAE.RCONST 100000000000.) (DAE.RCONST 1e+12) (DAE.RCONST nan) "
       "(DAE.RCONST infinity) (DAE.RCONST neg_infinity) "},
      {"string escapes", [] { return DAE::show_exp(sc(std::string("\"\\\n\a\xc3\xa9'", 7))); },
       "(DAE.SCONST \"\\\"\\\\\\n\\007\\195\\169'\")"},
      {"empty string", [] { return DAE::show_ident(""); }, "\"\""},
      {"tail", [] { return DAE::show_tailCall(DAE::TAIL{}); }, "(DAE.TAIL [])"},
      {"tail names",
       [] {
         return DAE::show_tailCall(DAE::TAIL{List<std::string>{"x", "y"}});
       },
       "(DAE.TAIL [\"x\"; \"y\"])"},
      {"no tail", [] { return DAE::show_tailCall(DAE::NO_TAIL{}); }, "DAE.NO_TAIL"},
      {"builtin", [] { return DAE::show_functionBuiltin(DAE::FUNCTION_BUILTIN{std::string("abs")}); },
       "(DAE.FUNCTION_BUILTIN (Some \"abs\"))"},
      {"builtin unnamed", [] { return DAE::show_functionBuiltin(DAE::FUNCTION_BUILTIN{}); },
       "(DAE.FUNCTION_BUILTIN None)"},
      {"unbound", [] { return DAE::show_binding(DAE::UNBOUND{}); }, "DAE.UNBOUND"},
      {"eqbound",
       [] {
         return DAE::show_binding(DAE::EQBOUND{ic(1), Values::value(Values::INTEGER{1}), DAE::const_::C_CONST,
                                               DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE});
       },
       "(DAE.EQBOUND ((DAE.ICONST 1L), (Some (Values.INTEGER 1L)), DAE.C_CONST,\n"
       "   DAE.BINDING_FROM_DEFAULT_VALUE))"},
      {"valbound",
       [] {
         return DAE::show_binding(DAE::VALBOUND{Values::BOOL{true}, DAE::bindingSource::BINDING_FROM_START_VALUE});
       },
       "(DAE.VALBOUND ((Values.BOOL true), DAE.BINDING_FROM_START_VALUE))"},
      {"wild", [] { return DAE::show_componentRef(DAE::WILD{}); }, "DAE.WILD"},
      {"no dimensions", [] { return DAE::show_dimensions({}); }, "[]"},
      {"dimensions",
       [] {
         return DAE::show_dimensions(DAE::dimensions{DAE::DIM_INTEGER{2}, DAE::DIM_BOOLEAN{}, DAE::DIM_UNKNOWN{},
                                                     DAE::DIM_ENUM{id("E"), List<std::string>{"a", "b"}, 2}});
       },
       "[(DAE.DIM_INTEGER 2); DAE.DIM_BOOLEAN; DAE.DIM_UNKNOWN;\n"
       "  (DAE.DIM_ENUM ((Absyn.IDENT \"E\"), [\"a\"; \"b\"], 2))]"},
      {"direction",
       [] {
         return DAE::show_direction(DAE::INPUT{}) + " " + DAE::show_direction(DAE::OUTPUT{2}) + " " +
                DAE::show_direction(DAE::NEITHER{});
       },
       "(DAE.INPUT None) (DAE.OUTPUT (Some 2)) DAE.NEITHER"},
      {"ternary",
       [] {
         return DAE::show_ternary(std::nullopt) + " " + DAE::show_ternary(false) + " " +
                DAE::show_exp(DAE::TCONST{true});
       },
       "None (Some false) (DAE.TCONST (Some true))"},
      {"constraint",
       [] {
         return DAE::show_equalityConstraint(std::tuple{id("P"), std::int64_t{3}, DAE::inlineType::NO_INLINE});
       },
       "(Some ((Absyn.IDENT \"P\"), 3, DAE.NO_INLINE))"},
      {"avlKey",
       [] {
         return DAE::show_avlKey(Absyn::QUALIFIED{"A", id("B")});
       },
       "(Absyn.QUALIFIED (\"A\", (Absyn.IDENT \"B\")))"},
      {"algorithm", [] { return DAE::show_algorithm({}); }, "{ DAE.statementLst = [] }"},
      {"clocks",
       [] {
         return DAE::show_clockKind(DAE::INFERRED_CLOCK{}) + " " +
                DAE::show_clockKind(DAE::INTEGER_CLOCK{ic(1), UInt64Zo::of_int(1)}) + " " +
                DAE::show_clockKind(DAE::BOOLEAN_CLOCK{bc(true), 0.0}) + " " +
                DAE::show_clockKind(DAE::SOLVER_CLOCK{DAE::INFERRED_CLOCK{}, "euler"});
       },
       "DAE.INFERRED_CLOCK (DAE.INTEGER_CLOCK ((DAE.ICONST 1L), 1L)) (DAE.BOOLEAN_CLOCK ((DAE.BCONST true), 0.))"
       " (DAE.SOLVER_CLOCK (DAE.INFERRED_CLOCK, \"euler\"))"},
      {"operator", [] { return DAE::show_operator(DAE::MUL_MATRIX_PRODUCT{intT()}); },
       "(DAE.MUL_MATRIX_PRODUCT (DAE.T_INTEGER ([], [])))"},
      {"empty lists",
       [] {
         return DAE::show_exp(DAE::ARRAY{intT(), {}}) + DAE::show_exp(DAE::MATRIX{intT(), 1, List<ExpList>{ExpList{}}});
       },
       "(DAE.ARRAY ((DAE.T_INTEGER ([], [])), []))(DAE.MATRIX ((DAE.T_INTEGER ([], [])), 1, [[]]))"},
      {"range",
       [] {
         return DAE::show_exp(DAE::RANGE{intT(), ic(1), std::nullopt, ic(3)});
       },
       "(DAE.RANGE ((DAE.T_INTEGER ([], [])), (DAE.ICONST 1L), None, (DAE.ICONST 3L)\n   ))"},
      {"size",
       [] {
         return DAE::show_exp(DAE::SIZE{ic(1), ic(2)});
       },
       "(DAE.SIZE ((DAE.ICONST 1L), (Some (DAE.ICONST 2L))))"},
      {"ternary ops",
       [] {
         return DAE::show_ternary_relation(DAE::ternary_relation::TGREATEREQ) + " " +
                DAE::show_ternary_unary(DAE::ternary_unary::TNOT);
       },
       "DAE.TGREATEREQ DAE.TNOT"},
      {"real type", [] { return DAE::show_type_(realT()); }, "(DAE.T_REAL ([], []))"},
      {"tuple type",
       [] {
         return DAE::show_type_(DAE::T_TUPLE{List<DAE::type_>{intT(), boolT()}, {}});
       },
       "(DAE.T_TUPLE ([(DAE.T_INTEGER ([], [])); (DAE.T_BOOL ([], []))], []))"},
      {"unknown type", [] { return DAE::show_type_(DAE::T_UNKNOWN{}); }, "(DAE.T_UNKNOWN [])"},
      {"any type", [] { return DAE::show_type_(DAE::T_ANYTYPE{}); }, "(DAE.T_ANYTYPE (None, []))"},
      {"code type",
       [] {
         return DAE::show_type_(DAE::T_CODE{DAE::codeType::C_EXPRESSION, {}});
       },
       "(DAE.T_CODE (DAE.C_EXPRESSION, []))"},
      {"record type",
       [] {
         return DAE::show_type_(DAE::T_COMPLEX{ClassInf::RECORD{id("R")}, {}, std::nullopt, {}});
       },
       "(DAE.T_COMPLEX ((ClassInf.RECORD (Absyn.IDENT \"R\")), [], None, []))"},
      {"literal type",
       [] {
         return DAE::show_type_(DAE::T_ENUMERATION{2, id("E"), {}, {}, {}, {}});
       },
       "DAE.T_ENUMERATION {index = (Some 2); path = (Absyn.IDENT \"E\"); names = [];\n"
       "  literalVarLst = []; attributeLst = []; source = []}"},
      {"subscripts",
       [] {
         return DAE::show_subscripts(DAE::subscripts{DAE::WHOLEDIM{}, DAE::INDEX{ic(2)}});
       },
       "[DAE.WHOLEDIM; (DAE.INDEX (DAE.ICONST 2L))]"},
      {"else chain",
       [] {
         DAE::else_ e = DAE::ELSEIF{bc(true), {}, DAE::ELSEIF{bc(false), {}, DAE::ELSE{}}};
         return DAE::show_else_(e);
       },
       "(DAE.ELSEIF ((DAE.BCONST true), [],\n"
       "   (DAE.ELSEIF ((DAE.BCONST false), [], (DAE.ELSE [])))))"},
      {"no else", [] { return DAE::show_else_(DAE::NOELSE{}); }, "DAE.NOELSE"},
      {"func arg",
       [] {
         return DAE::show_funcArg(DAE::funcArg{"u", intT(), DAE::const_::C_VAR, std::nullopt});
       },
       "{ DAE.name = \"u\"; ty = (DAE.T_INTEGER ([], [])); const = DAE.C_VAR;\n  defaultBinding = None }"},
      {"expression ref",
       [] {
         return DAE::show_expression_ref(DAE::expression_ref{ic(1), "x", intT()});
       },
       "{ DAE.exp = (DAE.ICONST 1L); ident = \"x\"; ty = (DAE.T_INTEGER ([], [])) }"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.show(), c.expected) << c.what;
}

// Texts wider than the margin, as the box rules lay them out.
TEST(DAEPrint, Layout) {
  const TextCase cases[] = {
      {"cref", [] { return DAE::show_exp(cref("x")); },
       "(DAE.CREF ((DAE.CREF_IDENT (\"x\", (DAE.T_REAL ([], [])), [])),\n"
       "   (DAE.T_REAL ([], []))))"},
      {"binary", [] { return DAE::show_exp(add(cref("x"), rc(1.0))); },
       "(DAE.BINARY (\n"
       "   (DAE.CREF ((DAE.CREF_IDENT (\"x\", (DAE.T_REAL ([], [])), [])),\n"
       "      (DAE.T_REAL ([], [])))),\n"
       "   (DAE.ADD (DAE.T_REAL ([], []))), (DAE.RCONST 1.)))"},
      {"call", [] { return DAE::show_exp(call("sin", {cref("x")})); },
       "(DAE.CALL ((Absyn.IDENT \"sin\"),\n"
       "   [(DAE.CREF ((DAE.CREF_IDENT (\"x\", (DAE.T_REAL ([], [])), [])),\n"
       "       (DAE.T_REAL ([], []))))\n"
       "     ],\n"
       "   { DAE.ty = (DAE.T_REAL ([], [])); tuple_ = false; builtin = true;\n"
       "     isExternal = false; isImpure = false; isFunctionPointerCall = false;\n"
       "     inlineType = DAE.NO_INLINE; tailCall = DAE.NO_TAIL;\n"
       "     accessedValue = None; integratedCall = None }\n"
       "   ))"},
      {"relation",
       [] {
         return DAE::show_exp(DAE::RELATION{cref("x"), DAE::LESS{realT()}, rc(1.0)});
       },
       "DAE.RELATION {\n"
       "  exp1 =\n"
       "  (DAE.CREF ((DAE.CREF_IDENT (\"x\", (DAE.T_REAL ([], [])), [])),\n"
       "     (DAE.T_REAL ([], []))));\n"
       "  operator = (DAE.LESS (DAE.T_REAL ([], []))); exp2 = (DAE.RCONST 1.)}"},
      {"function attributes",
       [] {
         DAE::functionAttributes fa;
         fa.is_builtin = DAE::FUNCTION_NOT_BUILTIN{};
         return DAE::show_functionAttributes(fa);
       },
       "{ DAE.inline = DAE.NORM_INLINE; isOsmarionPure = false; isImpure = false;\n"
       "  isExternal = false; isFunctionPointer = false; isAccessingFunction = false;\n"
       "  is_builtin = DAE.FUNCTION_NOT_BUILTIN }"},
      {"77 columns",
       [] {
         return DAE::show_expression_ref(DAE::expression_ref{ic(1), "xxxxx", intT()});
       },
       "{ DAE.exp = (DAE.ICONST 1L); ident = \"xxxxx\"; ty = (DAE.T_INTEGER ([], [])) }"},
      {"78 columns",
       [] {
         return DAE::show_expression_ref(DAE::expression_ref{ic(1), "xxxxxx", intT()});
       },
       "{ DAE.exp = (DAE.ICONST 1L); ident = \"xxxxxx\"; ty = (DAE.T_INTEGER ([], []))\n  }"},
      {"integrated call",
       [] {
         DAE::callAttributes inner = attrs(intT(), false);
         DAE::callAttributes outer = attrs(intT(), false);
         outer.integratedCall = DAE::integratedCall{id("f"), ExpList{ic(1)}, inner, {}, true};
         return DAE::show_callAttributes(outer);
       },
       "{ DAE.ty = (DAE.T_INTEGER ([], [])); tuple_ = false; builtin = false;\n"
       "  isExternal = false; isImpure = false; isFunctionPointerCall = false;\n"
       "  inlineType = DAE.NO_INLINE; tailCall = DAE.NO_TAIL; accessedValue = None;\n"
       "  integratedCall =\n"
       "  (Some ((Absyn.IDENT \"f\"), [(DAE.ICONST 1L)],\n"
       "         { DAE.ty = (DAE.T_INTEGER ([], [])); tuple_ = false;\n"
       "           builtin = false; isExternal = false; isImpure = false;\n"
       "           isFunctionPointerCall = false; inlineType = DAE.NO_INLINE;\n"
       "           tailCall = DAE.NO_TAIL; accessedValue = None;\n"
       "           integratedCall = None },\n"
       "         [], true))\n  }"},
      {"array type",
       [] {
         return DAE::show_type_(DAE::T_ARRAY{DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{3}, {}}, DAE::DIM_INTEGER{2}, {}});
       },
       "(DAE.T_ARRAY ((DAE.T_ARRAY ((DAE.T_REAL ([], [])), (DAE.DIM_INTEGER 3), [])),\n"
       "   (DAE.DIM_INTEGER 2), []))"},
      {"empty source", [] { return DAE::show_elementSource(DAE::emptyElementSource()); },
       "{ DAE.info = <info>; partOfLst = []; instanceOpt = None;\n"
       "  connectEquationOptLst = []; typeLst = []; comment = [] }"},
      {"assignment",
       [] {
         return DAE::show_statement(DAE::STMT_ASSIGN{realT(), cref("x"), rc(1.0), DAE::emptyElementSource()});
       },
       "(DAE.STMT_ASSIGN ((DAE.T_REAL ([], [])),\n"
       "   (DAE.CREF ((DAE.CREF_IDENT (\"x\", (DAE.T_REAL ([], [])), [])),\n"
       "      (DAE.T_REAL ([], [])))),\n"
       "   (DAE.RCONST 1.),\n"
       "   { DAE.info = <info>; partOfLst = []; instanceOpt = None;\n"
       "     connectEquationOptLst = []; typeLst = []; comment = [] }\n"
       "   ))"},
      {"variable", [] { return DAE::show_variable(realVariable("x")); },
       "{ DAE.componentRef = (DAE.CREF_IDENT (\"x\", (DAE.T_REAL ([], [])), []));\n"
       "  variability = Absyn.VAR; direction = DAE.NEITHER;\n"
       "  visibility = SCode.PUBLIC; ty = (DAE.T_REAL ([], [])); binding = None;\n"
       "  dims = []; connectorType = SCode.NON_CONNECTOR; source = <opaque>;\n"
       "  variableAttributesOption = None; comment = None;\n"
       "  innerOuter = Absyn.NOT_INNER_OUTER }"},
      {"attributes", [] { return DAE::show_variableAttributes({}); },
       "{ DAE.quantity = None; unit_ = None; displayUnit = None; min = None;\n"
       "  max = None; start = None; fixed = None; nominal = None;\n"
       "  stateSelectOption = None; uncertainOption = None;\n"
       "  distributionOption = None; equationBound = None; isProtected = None;\n"
       "  final = None; startOrigin = None }"},
      {"var",
       [] {
         return DAE::show_var(DAE::var{"x", plainAttributes(), intT(), DAE::UNBOUND{}, DAE::const_::C_CONST});
       },
       "{ DAE.name = \"x\";\n"
       "  attributes =\n"
       "  { DAE.connectorType = SCode.NON_CONNECTOR; variability = Absyn.VAR;\n"
       "    direction = DAE.NEITHER; innerOuter = Absyn.NOT_INNER_OUTER;\n"
       "    visibility = SCode.PUBLIC };\n"
       "  ty = (DAE.T_INTEGER ([], [])); binding = DAE.UNBOUND;\n"
       "  constOfForIteratorRange = (Some DAE.C_CONST) }"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.show(), c.expected) << c.what;
}

// The printer of expressions walks them with its own stack: each form must
// give the same tokens as the generic printer of every other type.
TEST(DAEPrint, ExpressionsPrintLikeTheGenericRules) {
  Exp x = cref("x");
  DAE::reductionInfo info{id("sum"), Absyn::reductionIterType::COMBINE, intT(), std::nullopt, "f", "r", std::nullopt};
  const Exp exps[] = {
      DAE::CLKCONST{DAE::REAL_CLOCK{rc(0.1)}},
      DAE::ENUM_LITERAL{id("E.a"), 1},
      DAE::EXP_REF{DAE::expression_ref{x, "x", realT()}},
      DAE::UNARY{DAE::UMINUS{realT()}, x},
      DAE::LBINARY{bc(true), DAE::AND{boolT()}, bc(false)},
      DAE::LUNARY{DAE::NOT{boolT()}, bc(true)},
      DAE::TBINARY{DAE::TCONST{std::nullopt}, DAE::ternary_binary::TAND, DAE::TCONST{true}, DAE::T_TERNARY{}},
      DAE::TUNARY{DAE::ternary_unary::TNOT, DAE::TCONST{false}, DAE::T_TERNARY{}},
      DAE::TRELATION{x, DAE::ternary_relation::TLESS, x, DAE::T_TERNARY{}},
      DAE::RECORD{id("R"), ExpList{ic(1)}, List<std::string>{"a"}, realT()},
      DAE::PARTEVALFUNCTION{id("f"), ExpList{x}, realT(), realT()},
      DAE::MATRIX{realT(), 2, List<ExpList>{ExpList{x, x}, ExpList{x}}},
      DAE::CAST{realT(), ic(1)},
      DAE::ASUB{x, ExpList{ic(1), ic(2)}},
      DAE::TSUB{x, 2, intT()},
      DAE::CODE{Absyn::C_TYPENAME{id("A")}, DAE::T_CODE{DAE::codeType::C_TYPENAME, {}}},
      DAE::EMPTY{"scope", crefId("y"), realT(), "Real"},
      DAE::REDUCTION{info, x, DAE::reductionIterators{DAE::reductionIterator{"i", x, bc(true), intT()}}},
      DAE::NOEVENT{x},
      DAE::BOX{x},
      DAE::UNBOX{x, realT()},
  };
  for (const Exp& e : exps) {
    std::string generic =
        DerivedPp::show(e, [](PrettyFormat::Formatter& f, const Exp& v) { DerivedPp::ppDefault(f, v, "DAE."); });
    EXPECT_EQ(DAE::show_exp(e), generic);
  }
}

struct OrderCase {
  const char* what;
  std::function<int()> compare;
  int expected;
};

// compare_T results, first operand first.
TEST(DAEOrder, Table) {
  Exp a = cref("a"), b = cref("b");
  auto sub = [](std::int64_t i) { return DAE::subscripts{DAE::INDEX{ic(i)}}; };
  const OrderCase cases[] = {
      {"NaN, NaN", [] { return DAE::compare_exp(rc(nan), rc(nan)); }, 0},
      {"NaN, -inf", [] { return DAE::compare_exp(rc(nan), rc(-inf)); }, -1},
      {"-inf, NaN", [] { return DAE::compare_exp(rc(-inf), rc(nan)); }, 1},
      {"0, -0", [] { return DAE::compare_exp(rc(0.0), rc(-0.0)); }, 0},
      {"int max, any real", [] { return DAE::compare_exp(ic(INT64_MAX), rc(-inf)); }, -1},
      {"int min, -1", [] { return DAE::compare_exp(ic(INT64_MIN), ic(-1)); }, -1},
      {"true, ternary", [] { return DAE::compare_exp(bc(true), DAE::TCONST{std::nullopt}); }, -1},
      {"false, true", [] { return DAE::compare_exp(bc(false), bc(true)); }, -1},
      {"Z, a", [] { return DAE::compare_exp(sc("Z"), sc("a")); }, -1},
      {"a, ab", [] { return DAE::compare_exp(sc("a"), sc("ab")); }, -1},
      {"0x80, 0x7f", [] { return DAE::compare_exp(sc("\x80"), sc("\x7f")); }, 1},
      {"empty string first", [] { return DAE::compare_exp(sc(""), sc(" ")); }, -1},
      {"call [], [e]", [&] { return DAE::compare_exp(call("f", {}), call("f", {a})); }, -1},
      {"call [e], [e; e]",
       [&] {
         return DAE::compare_exp(call("f", {a, b}), call("f", {a}));
       },
       1},
      {"range without step first",
       [] {
         return DAE::compare_exp(DAE::RANGE{intT(), ic(1), std::nullopt, ic(9)},
                                 DAE::RANGE{intT(), ic(1), ic(0), ic(0)});
       },
       -1},
      {"size without dimension first",
       [&] {
         return DAE::compare_exp(DAE::SIZE{a, std::nullopt}, DAE::SIZE{a, ic(1)});
       },
       -1},
      {"matrix rows",
       [&] {
         return DAE::compare_exp(DAE::MATRIX{realT(), 1, List<ExpList>{ExpList{a}}},
                                 DAE::MATRIX{realT(), 1, List<ExpList>{ExpList{a}, ExpList{}}});
       },
       -1},
      {"record names before type",
       [] {
         return DAE::compare_exp(DAE::RECORD{id("R"), {}, List<std::string>{"b"}, intT()},
                                 DAE::RECORD{id("R"), {}, List<std::string>{"a"}, realT()});
       },
       1},
      {"enum path first",
       [] {
         return DAE::compare_exp(DAE::ENUM_LITERAL{id("A"), 9}, DAE::ENUM_LITERAL{id("B"), 1});
       },
       -1},
      {"binary left first", [&] { return DAE::compare_exp(add(a, b), add(b, a)); }, -1},
      {"unary operator first",
       [&] {
         return DAE::compare_exp(DAE::UNARY{DAE::UMINUS{realT()}, b}, DAE::UNARY{DAE::UMINUS_ARR{realT()}, a});
       },
       -1},
      {"cref type decides", [] { return DAE::compare_exp(cref("x", intT()), cref("x", realT())); }, -1},
      {"unbox last",
       [&] {
         return DAE::compare_exp(DAE::UNBOX{a, realT()}, DAE::NOEVENT{a});
       },
       1},
      {"z before a.b", [] { return DAE::compare_componentRef(crefId("z"), crefQual("a", crefId("b"))); }, -1},
      {"a[2].x, a[1].y",
       [&] {
         return DAE::compare_componentRef(crefQual("a", crefId("x"), sub(2)), crefQual("a", crefId("y"), sub(1)));
       },
       1},
      {"wild last",
       [] {
         return DAE::compare_componentRef(DAE::WILD{}, DAE::CREF_ITER{"i", 1, intT(), {}});
       },
       1},
      {"iter index before type",
       [] {
         return DAE::compare_componentRef(DAE::CREF_ITER{"i", 1, realT(), {}}, DAE::CREF_ITER{"i", 2, intT(), {}});
       },
       -1},
      {"x before x1", [] { return DAE::compare_componentRef(crefId("x"), crefId("x1")); }, -1},
      {"add Integer, add Real", [] { return DAE::compare_operator(DAE::ADD{intT()}, DAE::ADD{realT()}); }, -1},
      {"and before not", [] { return DAE::compare_operator(DAE::AND{realT()}, DAE::NOT{boolT()}); }, -1},
      {"uminus before add_arr", [] { return DAE::compare_operator(DAE::UMINUS{realT()}, DAE::ADD_ARR{intT()}); }, -1},
      {"TEQUAL, TGREATEREQ",
       [] { return DAE::compare_ternary_relation(DAE::ternary_relation::TEQUAL, DAE::ternary_relation::TGREATEREQ); },
       1},
      {"eqbound without value first",
       [&] {
         return DAE::compare_binding(
             DAE::EQBOUND{a, std::nullopt, DAE::const_::C_VAR, DAE::bindingSource::BINDING_FROM_START_VALUE},
             DAE::EQBOUND{a, Values::value(Values::INTEGER{0}), DAE::const_::C_CONST,
                          DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE});
       },
       -1},
      {"valbound after eqbound",
       [&] {
         return DAE::compare_binding(
             DAE::VALBOUND{Values::INTEGER{0}, DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE},
             DAE::EQBOUND{a, std::nullopt, DAE::const_::C_VAR, DAE::bindingSource::BINDING_FROM_START_VALUE});
       },
       1},
      {"unbound first",
       [] {
         return DAE::compare_binding(DAE::UNBOUND{}, DAE::VALBOUND{Values::NORETCALL{}, {}});
       },
       -1},
      {"INPUT None, INPUT 0", [] { return DAE::compare_direction(DAE::INPUT{}, DAE::INPUT{0}); }, -1},
      {"INPUT 5, OUTPUT None", [] { return DAE::compare_direction(DAE::INPUT{5}, DAE::OUTPUT{}); }, -1},
      {"neither last", [] { return DAE::compare_direction(DAE::NEITHER{}, DAE::OUTPUT{9}); }, 1},
      {"builtin ranks",
       [] {
         return DAE::compare_functionBuiltin(DAE::FUNCTION_BUILTIN{std::string("z")}, DAE::FUNCTION_BUILTIN_PTR{}) *
                    10 +
                DAE::compare_functionBuiltin(DAE::FUNCTION_NOT_BUILTIN{}, DAE::FUNCTION_BUILTIN{});
       },
       -11},
      {"tail",
       [] {
         return DAE::compare_tailCall(DAE::TAIL{List<std::string>{"x"}}, DAE::TAIL{List<std::string>{"x", "y"}});
       },
       -1},
      {"inline",
       [] { return DAE::compare_inlineType(DAE::inlineType::NORM_INLINE, DAE::inlineType::AUTOMATIC_INLINE); }, 1},
      {"constraint",
       [] {
         return DAE::compare_equalityConstraint(std::nullopt,
                                                std::tuple{id("A"), std::int64_t{0}, DAE::inlineType::NO_INLINE});
       },
       -1},
      {"dim integer, dim exp", [] { return DAE::compare_dimension(DAE::DIM_INTEGER{3}, DAE::DIM_EXP{ic(3)}); }, -1},
      {"dim unknown last", [] { return DAE::compare_dimension(DAE::DIM_UNKNOWN{}, DAE::DIM_EXP{ic(3)}); }, 1},
      {"dimension list prefix",
       [] {
         return DAE::compare_dimensions(DAE::dimensions{DAE::DIM_INTEGER{2}},
                                        DAE::dimensions{DAE::DIM_INTEGER{2}, DAE::DIM_BOOLEAN{}});
       },
       -1},
      {"func arg without default first",
       [] {
         return DAE::compare_funcArg(DAE::funcArg{"x", intT(), DAE::const_::C_VAR, std::nullopt},
                                     DAE::funcArg{"x", intT(), DAE::const_::C_VAR, ic(0)});
       },
       -1},
      {"clock kinds",
       [] {
         return DAE::compare_clockKind(DAE::SOLVER_CLOCK{DAE::INFERRED_CLOCK{}, "z"},
                                       DAE::SOLVER_CLOCK{DAE::INTEGER_CLOCK{ic(1), UInt64Zo::one}, "a"});
       },
       -1},
      {"integer before real type",
       [] {
         return DAE::compare_type_(intT(), DAE::T_REAL{List<DAE::var>{}, List<Absyn::path>{id("A")}});
       },
       -1},
      {"type source decides",
       [] {
         return DAE::compare_type_(intT(), DAE::T_INTEGER{{}, List<Absyn::path>{id("A")}});
       },
       -1},
      {"metatype last",
       [] {
         return DAE::compare_type_(DAE::T_METATYPE{intT(), {}}, DAE::T_METABOXED{realT(), {}});
       },
       1},
      {"array element type first",
       [] {
         return DAE::compare_type_(DAE::T_ARRAY{intT(), DAE::DIM_INTEGER{9}, {}},
                                   DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{1}, {}});
       },
       -1},
      {"enumeration before literal",
       [] {
         return DAE::compare_type_(DAE::T_ENUMERATION{std::nullopt, id("E"), {}, {}, {}, {}},
                                   DAE::T_ENUMERATION{1, id("E"), {}, {}, {}, {}});
       },
       -1},
      {"function reference flag",
       [] {
         return DAE::compare_type_(DAE::T_FUNCTION_REFERENCE_FUNC{false, intT(), {}},
                                   DAE::T_FUNCTION_REFERENCE_FUNC{true, intT(), {}});
       },
       -1},
      {"subscript ranks",
       [] {
         return DAE::compare_subscript(DAE::WHOLEDIM{}, DAE::SLICE{ic(1)}) * 100 +
                DAE::compare_subscript(DAE::SLICE{ic(9)}, DAE::INDEX{ic(1)}) * 10 +
                DAE::compare_subscript(DAE::WHOLE_NONEXP{ic(1)}, DAE::INDEX{ic(9)});
       },
       -111 + 2},
      {"INDEX NaN itself",
       [] {
         DAE::subscript s = DAE::INDEX{rc(nan)};
         return DAE::compare_subscript(s, s);
       },
       0},
      {"statement positions only",
       [] {
         DAE::elementSource moved;
         moved.info.lineNumberStart = 9;
         return DAE::compare_statement(DAE::STMT_RETURN{DAE::emptyElementSource()}, DAE::STMT_RETURN{moved});
       },
       0},
      {"subscript prefix",
       [] {
         return DAE::compare_subscripts(DAE::subscripts{DAE::INDEX{ic(1)}},
                                        DAE::subscripts{DAE::INDEX{ic(1)}, DAE::INDEX{ic(2)}});
       },
       -1},
      {"return before break",
       [] {
         return DAE::compare_statement(DAE::STMT_RETURN{DAE::emptyElementSource()},
                                       DAE::STMT_BREAK{DAE::emptyElementSource()});
       },
       -1},
      {"else ranks",
       [] {
         return DAE::compare_else_(DAE::NOELSE{}, DAE::ELSEIF{bc(true), {}, DAE::NOELSE{}}) * 10 +
                DAE::compare_else_(DAE::ELSE{}, DAE::ELSEIF{bc(true), {}, DAE::NOELSE{}});
       },
       -10 + 1},
      {"for-iterator range",
       [] {
         return DAE::compare_var(DAE::var{"x", plainAttributes(), intT(), DAE::UNBOUND{}, std::nullopt},
                                 DAE::var{"x", plainAttributes(), intT(), DAE::UNBOUND{}, DAE::const_::C_UNKNOWN});
       },
       -1},
      {"variable names",
       [] {
         return DAE::compare_var(DAE::var{"ab", plainAttributes(), realT(), DAE::UNBOUND{}, std::nullopt},
                                 DAE::var{"b", plainAttributes(), intT(), DAE::UNBOUND{}, std::nullopt});
       },
       -1},
      {"attributes by variability",
       [] {
         DAE::attributes x = plainAttributes(), y = plainAttributes();
         x.variability = Absyn::variability::PARAM;
         y.visibility = SCode::visibility::PROTECTED;
         return DAE::compare_attributes(x, y);
       },
       1},
      {"isProtected None before Some false",
       [] {
         DAE::variableAttributes x, y;
         y.isProtected = false;
         return DAE::compare_variableAttributes(x, y);
       },
       -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.compare(), c.expected) << c.what;
}

struct EqualCase {
  const char* what;
  std::function<bool()> equal;
  bool expected;
};

TEST(DAEEqual, Table) {
  Exp a = cref("a"), b = cref("b"), c = cref("c"), d = cref("d");
  Exp nanExp = rc(nan);
  const EqualCase cases[] = {
      {"NaN itself", [&] { return DAE::equal_exp(nanExp, nanExp); }, false},
      {"NaN inside a sum",
       [&] {
         Exp s = add(a, nanExp);
         return DAE::equal_exp(s, s);
       },
       false},
      {"0, -0", [] { return DAE::equal_exp(rc(0.0), rc(-0.0)); }, true},
      {"1, 1.0", [] { return DAE::equal_exp(ic(1), rc(1.0)); }, false},
      {"true, 1", [] { return DAE::equal_exp(bc(true), ic(1)); }, false},
      {"a+b, b+a", [&] { return DAE::equal_exp(add(a, b), add(b, a)); }, false},
      {"binary, lbinary",
       [&] {
         return DAE::equal_exp(DAE::BINARY{a, DAE::AND{boolT()}, b}, DAE::LBINARY{a, DAE::AND{boolT()}, b});
       },
       false},
      {"noevent wrapper", [&] { return DAE::equal_exp(DAE::NOEVENT{a}, a); }, false},
      {"matrix rows",
       [&] {
         return DAE::equal_exp(DAE::MATRIX{realT(), 1, List<ExpList>{ExpList{a, b, c, d}}},
                               DAE::MATRIX{realT(), 1, List<ExpList>{ExpList{a, b}, ExpList{c, d}}});
       },
       false},
      {"matrix int",
       [&] {
         return DAE::equal_exp(DAE::MATRIX{realT(), 1, List<ExpList>{ExpList{a}}},
                               DAE::MATRIX{realT(), 2, List<ExpList>{ExpList{a}}});
       },
       false},
      {"array prefix",
       [&] {
         return DAE::equal_exp(DAE::ARRAY{realT(), ExpList{a}}, DAE::ARRAY{realT(), ExpList{a, b}});
       },
       false},
      {"empty arrays",
       [] {
         return DAE::equal_exp(DAE::ARRAY{realT(), {}}, DAE::ARRAY{realT(), {}});
       },
       true},
      {"ranges without step",
       [] {
         return DAE::equal_exp(DAE::RANGE{intT(), ic(1), std::nullopt, ic(3)},
                               DAE::RANGE{intT(), ic(1), std::nullopt, ic(3)});
       },
       true},
      {"record names case",
       [] {
         return DAE::equal_exp(DAE::RECORD{id("R"), {}, List<std::string>{"a"}, realT()},
                               DAE::RECORD{id("R"), {}, List<std::string>{"A"}, realT()});
       },
       false},
      {"add Integer, add Real", [] { return DAE::equal_operator(DAE::ADD{intT()}, DAE::ADD{realT()}); }, false},
      {"accessed value",
       [&] {
         DAE::callAttributes x = attrs(), y = attrs();
         y.accessedValue = a;
         return DAE::equal_callAttributes(x, y);
       },
       false},
      {"boolean clocks NaN",
       [&] {
         return DAE::equal_clockKind(DAE::BOOLEAN_CLOCK{a, nan}, DAE::BOOLEAN_CLOCK{a, nan});
       },
       false},
      {"boolean clocks 0, -0",
       [&] {
         return DAE::equal_clockKind(DAE::BOOLEAN_CLOCK{a, 0.0}, DAE::BOOLEAN_CLOCK{a, -0.0});
       },
       true},
      {"output None, output 0", [] { return DAE::equal_direction(DAE::OUTPUT{}, DAE::OUTPUT{0}); }, false},
      {"wild", [] { return DAE::equal_componentRef(DAE::WILD{}, DAE::WILD{}); }, true},
      {"iter and ident",
       [] {
         return DAE::equal_componentRef(DAE::CREF_ITER{"x", 0, realT(), {}}, crefId("x"));
       },
       false},
      {"cref types",
       [] { return DAE::equal_componentRef(crefQual("a", crefId("b", intT())), crefQual("a", crefId("b"))); }, false},
      {"dim enum literal order",
       [] {
         return DAE::equal_dimension(DAE::DIM_ENUM{id("E"), List<std::string>{"a", "b"}, 2},
                                     DAE::DIM_ENUM{id("E"), List<std::string>{"b", "a"}, 2});
       },
       false},
      {"INDEX NaN",
       [] {
         DAE::subscript s = DAE::INDEX{rc(nan)};
         return DAE::equal_subscript(s, s);
       },
       false},
      {"statement positions differ",
       [&] {
         DAE::elementSource s1, s2;
         s2.info.lineNumberStart = 7;
         return DAE::equal_statement(DAE::STMT_ASSIGN{realT(), a, b, s1}, DAE::STMT_ASSIGN{realT(), a, b, s2});
       },
       true},
      {"statement partOf differs",
       [&] {
         DAE::elementSource s2;
         s2.partOfLst = List<Absyn::within>{Absyn::TOP{}};
         return DAE::equal_statement(DAE::STMT_ASSIGN{realT(), a, b, DAE::emptyElementSource()},
                                     DAE::STMT_ASSIGN{realT(), a, b, s2});
       },
       false},
      {"variable source typeLst",
       [] {
         DAE::variable x = realVariable("x"), y = realVariable("x");
         y.source.typeLst = List<Absyn::path>{id("T")};
         return DAE::show_variable(x) == DAE::show_variable(y) && !DAE::equal_variable(x, y);
       },
       true},
      {"when chains",
       [&] {
         DAE::whenStmt w1{a, {}, false, {}, std::nullopt, {}};
         DAE::whenStmt w2 = w1;
         w2.elseWhen = DAE::Box<DAE::whenStmt>(w1);
         return DAE::equal_whenStmt(w1, w2);
       },
       false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.equal(), c.expected) << c.what;
}

// ---- depth and size -------------------------------------------------------------------

// Chains share their operator and operands: each link is one new node.
Exp rightChain(int n, double leaf) {
  DAE::operator_ op = DAE::ADD{realT()};
  Exp one = ic(1);
  Exp e = rc(leaf);
  for (int i = 0; i < n; ++i) e = DAE::BINARY{one, op, e};
  return e;
}
Exp leftChain(int n, double leaf) {
  DAE::operator_ op = DAE::ADD{realT()};
  Exp e = rc(leaf);
  for (int i = 0; i < n; ++i) e = DAE::BINARY{e, op, i == n - 1 ? ic(i) : ic(1)};
  return e;
}

// Expressions are walked with an explicit stack: deep chains in either
// direction need no more of the default stack than a shallow one.
TEST(DAEDepth, RightNestedChainsOnTheDefaultStack) {
  const int deep = 1000000;
  Exp r1 = rightChain(deep, 1.0), r2 = rightChain(deep, 2.0);
  EXPECT_TRUE(DAE::equal_exp(r1, r1));  // equality walks a value compared with itself
  EXPECT_FALSE(DAE::equal_exp(r1, r2));
  EXPECT_EQ(DAE::compare_exp(r1, r2), -1);
  EXPECT_EQ(DAE::compare_exp(r2, r1), 1);
}

TEST(DAEDepth, LeftNestedChainsOnTheDefaultStack) {
  const int wide = 100000;
  Exp l1 = leftChain(wide, 1.0), l2 = leftChain(wide, 1.0), l3 = leftChain(wide, nan);
  EXPECT_TRUE(DAE::equal_exp(l1, l2));
  EXPECT_EQ(DAE::compare_exp(l1, l2), 0);
  EXPECT_EQ(DAE::compare_exp(l3, l1), -1);
  EXPECT_FALSE(DAE::equal_exp(l3, l3));
  EXPECT_EQ(DAE::compare_exp(l3, l3), 0);
  std::string text = DAE::show_exp(l1);
  EXPECT_EQ(text.rfind("(DAE.BINARY (", 0), 0u);
  EXPECT_NE(text.find("(DAE.ICONST 99999L)"), std::string::npos);
}

TEST(DAEDepth, LongListsOnTheDefaultStack) {
  const int wide = 100000;

  // Long argument lists and long lists of statements (the printer's walk of
  // long lists is shown with a whole flat model).
  std::vector<Exp> args(wide, ic(3));
  Exp c1 = call("f", args), c2 = call("f", args);
  EXPECT_TRUE(DAE::equal_exp(c1, c2));
  EXPECT_EQ(DAE::compare_exp(c1, c2), 0);
  List<DAE::statement>::Builder stmts;
  for (int i = 0; i < wide; ++i) stmts.push_back(DAE::STMT_BREAK{DAE::emptyElementSource()});
  DAE::algorithm alg{stmts.finish()};
  EXPECT_TRUE(DAE::equal_algorithm(alg, alg));
  EXPECT_EQ(DAE::compare_algorithm(alg, DAE::algorithm{alg.statementLst.tail()}), 1);
}

// Else-if chains and nested statements recurse once per level: they run on the
// kernel's large-stack evaluation thread.
TEST(DAEDepth, StatementChainsOnTheEvaluationThread) {
  const int depth = 10000;
  LargeStack::run([&] {
    DAE::else_ chain = DAE::ELSE{};
    DAE::statement nested = DAE::STMT_BREAK{DAE::emptyElementSource()};
    for (int i = 0; i < depth; ++i) {
      chain = DAE::ELSEIF{bc(true), {}, chain};
      nested = DAE::STMT_IF{bc(true), List<DAE::statement>{nested}, DAE::NOELSE{}, DAE::emptyElementSource()};
    }
    DAE::else_ other = DAE::ELSEIF{bc(true), {}, DAE::NOELSE{}};
    for (int i = 1; i < depth; ++i) other = DAE::ELSEIF{bc(true), {}, other};
    EXPECT_TRUE(DAE::equal_else_(chain, chain));
    EXPECT_EQ(DAE::compare_else_(chain, other), 1);  // ELSE after NOELSE at the end of the chain
    std::string text = DAE::show_else_(chain);
    std::size_t links = 0;
    for (std::size_t p = text.find("DAE.ELSEIF"); p != std::string::npos; p = text.find("DAE.ELSEIF", p + 1)) ++links;
    EXPECT_EQ(links, static_cast<std::size_t>(depth));
    EXPECT_TRUE(DAE::equal_statement(nested, nested));
    EXPECT_EQ(DAE::compare_statement(nested, nested), 0);
    EXPECT_GT(DAE::show_statement(nested).size(), static_cast<std::size_t>(depth) * 20);

    // Else-when chains of statements and of equations.
    DAE::whenStmt ws{bc(true), {}, false, {}, std::nullopt, DAE::emptyElementSource()};
    DAE::whenEquation we{bc(true), {}, std::nullopt, DAE::emptyElementSource()};
    DAE::element comp = DAE::COMP{"c", {}, DAE::emptyElementSource(), std::nullopt};
    for (int i = 0; i < depth; ++i) {
      ws = DAE::whenStmt{ic(i), {}, false, {}, DAE::Box<DAE::whenStmt>(ws), DAE::emptyElementSource()};
      we = DAE::whenEquation{ic(i), {}, DAE::Box<DAE::whenEquation>(we), DAE::emptyElementSource()};
      comp = DAE::COMP{"c", List<DAE::element>{comp}, DAE::emptyElementSource(), std::nullopt};
    }
    DAE::whenStmt ws2 = ws;
    EXPECT_TRUE(DAE::equal_whenStmt(ws, ws2));
    EXPECT_EQ(DAE::compare_statement(DAE::STMT_WHEN{ws}, DAE::STMT_WHEN{**(*ws.elseWhen)->elseWhen}), 1);
    EXPECT_GT(DAE::show_whenStmt(ws).size(), static_cast<std::size_t>(depth) * 20);
    EXPECT_TRUE(DAE::equal_whenEquation(we, we));
    EXPECT_EQ(DAE::compare_element(DAE::WHEN_EQUATION{we}, DAE::WHEN_EQUATION{**we.elseWhen}), 1);
    EXPECT_GT(DAE::show_whenEquation(we).size(), static_cast<std::size_t>(depth) * 20);
    EXPECT_TRUE(DAE::equal_element(comp, comp));
    EXPECT_GT(DAE::show_element(comp).size(), static_cast<std::size_t>(depth) * 20);
  });
}

// ---- order laws -------------------------------------------------------------------------

Exp randomExp(std::mt19937& g, int depth) {
  std::uniform_int_distribution<int> pick(0, depth > 0 ? 9 : 4);
  std::uniform_int_distribution<int> small(0, 2);
  switch (pick(g)) {
    case 0: return ic(small(g));
    case 1: return rc(small(g) * 0.5);
    case 2: return sc(std::string(small(g), 'a'));
    case 3: return bc(small(g) == 1);
    case 4: return cref(small(g) ? "x" : "y", small(g) ? realT() : intT());
    case 5: return add(randomExp(g, depth - 1), randomExp(g, depth - 1), small(g) ? realT() : intT());
    case 6: return DAE::UNARY{DAE::UMINUS{realT()}, randomExp(g, depth - 1)};
    case 7: return DAE::IFEXP{randomExp(g, depth - 1), randomExp(g, depth - 1), randomExp(g, depth - 1)};
    case 8: {
      std::vector<Exp> args;
      for (int i = small(g); i > 0; --i) args.push_back(randomExp(g, depth - 1));
      return call(small(g) ? "f" : "g", args);
    }
    default:
      return DAE::RANGE{intT(), randomExp(g, depth - 1),
                        small(g) ? std::optional<Exp>() : std::optional<Exp>(randomExp(g, depth - 1)),
                        randomExp(g, depth - 1)};
  }
}

TEST(DAEOrder, LawsOnRandomExpressions) {
  std::mt19937 g(17);
  std::vector<Exp> es;
  for (int i = 0; i < 600; ++i) es.push_back(randomExp(g, 3));
  for (std::size_t i = 0; i < es.size(); ++i) {
    for (std::size_t j = 0; j < es.size(); j += 7) {
      int ij = DAE::compare_exp(es[i], es[j]);
      ASSERT_TRUE(ij >= -1 && ij <= 1);
      ASSERT_EQ(ij, -DAE::compare_exp(es[j], es[i]));
      ASSERT_EQ(ij == 0, DAE::equal_exp(es[i], es[j]));
    }
  }
  std::vector<Exp> sorted = es;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Exp& x, const Exp& y) { return DAE::compare_exp(x, y) < 0; });
  for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_LE(DAE::compare_exp(sorted[i - 1], sorted[i]), 0);
  for (std::size_t i = 2; i < sorted.size(); ++i) ASSERT_LE(DAE::compare_exp(sorted[i - 2], sorted[i]), 0);
}

// ---- generic records ------------------------------------------------------------------------

// The generic records take their unit type's operations from the caller.
TEST(DAEGeneric, VariableOverAnotherUnitType) {
  using Attrs = DAE::variableAttributesBase<std::string>;
  using Var = DAE::variableBase<std::string>;
  Attrs a;
  a.unit_ = "m";
  Var v;
  v.componentRef = crefId("x");
  v.direction = DAE::NEITHER{};
  v.ty = realT();
  v.variableAttributesOption = a;
  auto ppUnit = [](PrettyFormat::Formatter& f, const std::string& s) { f.text("<" + s + ">"); };
  std::string text = DAE::show_variableBase<std::string>(ppUnit, v);
  EXPECT_NE(text.find("unit_ = (Some <m>)"), std::string::npos) << text;
  EXPECT_NE(text.find("source = <opaque>"), std::string::npos);

  Var w = v;
  Attrs b;
  b.unit_ = "M";
  w.variableAttributesOption = b;
  auto caseless = [](const std::string& x, const std::string& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](char p, char q) { return std::tolower(p) == std::tolower(q); });
  };
  EXPECT_TRUE(DAE::equal_variableBase<std::string>(caseless, v, w));
  EXPECT_FALSE(DAE::equal_variableBase<std::string>(std::equal_to<std::string>(), v, w));
  auto reversed = [](const std::string& x, const std::string& y) { return y.compare(x); };
  EXPECT_EQ(DAE::compare_variableBase<std::string>(reversed, v, w), -1);
}

}  // namespace
