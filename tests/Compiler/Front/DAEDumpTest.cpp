#include "Front/DAEDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "DAETestSupport.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/LargeStack.h"

using namespace DAE;
using namespace DAETest;
using DExp = DAE::exp;

namespace {

struct TypeinfoGuard {
  explicit TypeinfoGuard(bool on) { Flags::setConfigBool(Flags::TYPEINFO, on); }
  ~TypeinfoGuard() { Flags::setConfigBool(Flags::TYPEINFO, false); }
};

DExp bin(DExp a, operator_ op, DExp b) { return BINARY{a, op, b}; }
DExp sub(DExp a, DExp b) { return bin(a, SUB{realT()}, b); }
DExp mul(DExp a, DExp b) { return bin(a, MUL{realT()}, b); }
DExp dv(DExp a, DExp b) { return bin(a, DIV{realT()}, b); }
DExp pw(DExp a, DExp b) { return bin(a, POW{realT()}, b); }
DExp neg(DExp a) { return UNARY{UMINUS{realT()}, a}; }
DExp land(DExp a, DExp b) { return LBINARY{a, AND{boolT()}, b}; }
DExp lor(DExp a, DExp b) { return LBINARY{a, OR{boolT()}, b}; }
DExp lnot(DExp a) { return LUNARY{NOT{boolT()}, a}; }
DExp rel(DExp a, operator_ op, DExp b) { return RELATION{a, op, b}; }
DExp ifx(DExp c, DExp a, DExp b) { return IFEXP{c, a, b}; }
DExp range(DExp a, std::optional<DExp> step, DExp b) { return RANGE{intT(), a, step, b}; }
DExp bref(const std::string& n) { return cref(n, boolT()); }
subscript idx(DExp e) { return INDEX{e}; }
type_ arr(type_ t, std::int64_t n) { return T_ARRAY{t, DIM_INTEGER{n}, {}}; }

elementSource sourceWith(std::vector<std::optional<std::string>> comments) {
  elementSource s = emptyElementSource();
  List<SCode::comment> cs;
  for (auto it = comments.rbegin(); it != comments.rend(); ++it)
    cs = List<SCode::comment>::cons(SCode::comment{std::nullopt, *it}, cs);
  s.comment = cs;
  return s;
}

std::string eqStr(const element& e) {
  return Tpl::tplString([&](const Tpl::text& t) { return DAEDump::dAEDumpTpl::dumpEquationElement(t, e); });
}
std::string stmtStr(const statement& s) {
  return Tpl::tplString([&](const Tpl::text& t) { return DAEDump::dAEDumpTpl::dumpStatement(t, s); });
}

element eq(DExp a, DExp b, elementSource src = emptyElementSource()) { return EQUATION{a, b, src}; }
var mkVar(const std::string& name, const attributes& a, const type_& ty, const binding& b) {
  var v;
  v.name = name;
  v.attributes = a;
  v.ty = ty;
  v.binding = b;
  return v;
}

statement assign(DExp a, DExp b) { return STMT_ASSIGN{realT(), a, b, emptyElementSource()}; }

}  // namespace

TEST(DAEDumpExp, Table) {
  DExp a = cref("a"), b = cref("b"), c = cref("c"), x = cref("x"), n = cref("n", intT());
  auto xi = [](DExp i) { return DExp(CREF{crefId("x", realT(), {idx(i)}), realT()}); };
  struct Case {
    DExp e;
    const char* text;
  } cases[] = {
      {rc(2.0), "2.0"},
      {rc(0.1), "0.1"},
      {rc(1.0 / 3.0), "0.333333333333333"},
      {rc(1e14), "100000000000000.0"},
      {rc(1e15), "1e+15"},
      {rc(1.5e-5), "1.5e-05"},
      {rc(1e-20), "9.9999999999999995e-21"},
      {rc(-0.0), "0.0"},
      {ic(-3), "-3"},
      {sc("a\"b\nc"), "\"a\\\"b\nc\""},
      {TCONST{std::nullopt}, "__Vantrel_unknown"},
      {add(a, mul(b, c)), "a + b * c"},
      {mul(add(a, b), c), "(a + b) * c"},
      {sub(a, sub(b, c)), "a - (b - c)"},
      {sub(sub(a, b), c), "a - b - c"},
      {dv(a, mul(b, c)), "a / (b * c)"},
      {pw(pw(a, b), c), "(a ^ b) ^ c"},
      {pw(a, pw(b, c)), "a ^ (b ^ c)"},
      {neg(add(a, b)), "-(a + b)"},
      {neg(mul(a, b)), "-a * b"},
      {add(neg(a), b), "-a + b"},
      {add(a, neg(b)), "a + (-b)"},
      {mul(a, neg(b)), "a * (-b)"},
      {neg(neg(a)), "-(-a)"},
      {neg(pw(a, rc(2))), "-a ^ 2.0"},
      {pw(neg(a), rc(2)), "(-a) ^ 2.0"},
      {lnot(land(bref("a"), bref("b"))), "not (a and b)"},
      {land(lnot(bref("a")), bref("b")), "not a and b"},
      {lor(bref("a"), land(bref("b"), bref("c"))), "a or b and c"},
      {land(lor(bref("a"), bref("b")), bref("c")), "(a or b) and c"},
      {land(rel(a, LESS{realT()}, b), rel(c, GREATER{realT()}, x)), "a < b and c > x"},
      {rel(a, EQUAL{realT()}, b), "a == b"},
      {rel(a, NEQUAL{realT()}, b), "a <> b"},
      {add(ifx(bref("c"), rc(1), rc(2)), x), "(if c then 1.0 else 2.0) + x"},
      {ifx(bref("a"), b, ifx(bref("c"), x, a)), "if a then b else if c then x else a"},
      {mul(ic(2), REDUCTION{reductionInfo{id("sum"), Absyn::reductionIterType::COMBINE, realT(), std::nullopt, "", "",
                                          std::nullopt},
                            xi(cref("i", intT())),
                            {reductionIterator{"i", range(ic(1), std::nullopt, n), std::nullopt, intT()}}}),
       "2 * (sum(x[i] for i in 1:n))"},
      {range(ic(1), std::nullopt, n), "1:n"},
      {range(ic(1), ic(2), n), "1:2:n"},
      {range(ic(1), std::nullopt, add(n, ic(1), intT())), "1:n + 1"},
      {CREF{crefId("x", realT(), {idx(cref("i", intT())), WHOLEDIM{}}), realT()}, "x[i,:]"},
      {CREF{crefId("x", realT(), {WHOLE_NONEXP{n}}), realT()}, "x[n]"},
      {CREF{CREF_ITER{"i", 2, intT(), {}}, intT()}, "i /* iter index 2 */"},
      {CREF{crefQual("a", crefId("b", realT(), {idx(ic(2))}), {idx(ic(1))}), realT()}, "a[1].b[2]"},
      {CREF{WILD{}, realT()}, "_"},
      {ASUB{xi(ic(1)), {ic(2)}}, "x[1][2]"},
      {ASUB{add(a, b), {ic(1), ic(2)}}, "(a + b)[1, 2]"},
      {ASUB{call("f", {x}), {ic(1)}}, "f(x)[1]"},
      {TSUB{call("f", {x}), 2, realT()}, "f(x).(2)"},
      {CAST{realT(), x}, "/*Real*/(x)"},
      {CAST{T_TERNARY{}, x}, "__Vantrel_Ternary(x)"},
      {call("f", {}), "f()"},
      {ARRAY{arr(realT(), 0), {}}, "{}"},
      {MATRIX{realT(), 0, {}}, "{{}}"},
      {MATRIX{realT(), 2, {{ic(1), ic(2)}, {ic(3), ic(4)}}}, "{{1, 2}, {3, 4}}"},
      {TUPLE{{}}, "()"},
      {REDUCTION{
           reductionInfo{id("sum"), Absyn::reductionIterType::THREAD, realT(), std::nullopt, "", "", std::nullopt},
           add(xi(cref("i", intT())), cref("j")),
           {reductionIterator{"i", range(ic(1), std::nullopt, n), std::nullopt, intT()},
            reductionIterator{"j", range(ic(1), std::nullopt, n), rel(cref("j"), GREATER{intT()}, ic(2)), intT()}}},
       "sum(x[i] + j for threaded i in 1:n, j guard j > 2 in 1:n)"},
      {ENUM_LITERAL{Absyn::FULLYQUALIFIED{id("E.b")}, 2}, ".E.b"},
      {CALL{Absyn::FULLYQUALIFIED{id("f")}, {x}, attrs()}, "f(x)"},
      {SIZE{x, ic(1)}, "size(x, 1)"},
      {NOEVENT{x}, "noEvent(x)"},
      {BOX{x}, "#(x)"},
      {UNBOX{x, realT()}, "unbox(x)"},
      {CLKCONST{INFERRED_CLOCK{}}, "Clock()"},
      {CLKCONST{SOLVER_CLOCK{REAL_CLOCK{rc(0.1)}, "ImplicitEuler"}}, "Clock(Clock(0.1), ImplicitEuler)"},
      {CLKCONST{BOOLEAN_CLOCK{bref("c"), 0.5}}, "Clock(c, 0.5)"},
      {PARTEVALFUNCTION{id("f"), {x}, realT(), realT()}, "function f(x)"},
  };
  for (const Case& cs : cases) EXPECT_EQ(DAEDump::printExpStr(cs.e), cs.text) << cs.text;
}

TEST(DAEDumpExp, TypeinfoForms) {
  TypeinfoGuard g(true);
  EXPECT_EQ(DAEDump::printExpStr(cref("x")), "/*Real*/ x");
  EXPECT_EQ(DAEDump::printExpStr(ENUM_LITERAL{id("E.b"), 2}), "/* 2 */E.b");
  EXPECT_EQ(DAEDump::printExpStr(ARRAY{arr(realT(), 2), {rc(1), rc(2)}}), "/* Real[2] */ {1.0, 2.0}");
  EXPECT_EQ(DAEDump::printExpStr(call("sin", {cref("y")})), "/*Real*/ sin(/*Real*/ y)");
  EXPECT_EQ(DAEDump::printExpStr(ASUB{cref("x"), {ic(1)}}), "/*Real*/ x/*ASUB*/[1]");
  EXPECT_EQ(DAEDump::printExpStr(bin(cref("x"), ADD_ARR{realT()}, cref("y"))), "/*Real*/ x + /* ADD_ARR */ /*Real*/ y");
  EXPECT_EQ(DAEDump::printExpStr(bin(ic(1), DIV_SCALAR_ARRAY{realT()}, ic(2))), "1 / /* DIV_SCA_ARR */ 2");
  EXPECT_EQ(DAEDump::printExpStr(CAST{realT(), ic(1)}), "/*Real*/(1)");
}

TEST(DAEDumpExp, OperatorOfTheWrongFamilyIsATemplateError) {
  ErrorExt::reset();
  EXPECT_EQ(DAEDump::dumpOperatorString(ADD{realT()}), " ADD ");
  Tpl::text t = DAEDump::dumpExp(Tpl::emptyText, bin(cref("a"), AND{boolT()}, cref("b")));
  EXPECT_EQ(Tpl::textString(t), "a DAEDump.expressionDumpTpl__fun_44: Unknown operator:  AND  b");
  EXPECT_EQ(ErrorExt::getNumErrorMessages(), 1);
  EXPECT_THROW(DAEDump::printExpStr(bin(cref("a"), AND{boolT()}, cref("b"))), KernelFailure);
  ErrorExt::reset();
  EXPECT_EQ(DAEDump::printExpStr(UNARY{ADD{realT()}, cref("a")}), "+a");
}

TEST(DAEDumpExp, DeepLeftNestedSumOnTheLargeStack) {
  const int n = 100000;
  std::string out;
  LargeStack::run([&] {
    DExp e = cref("x0");
    for (int i = 1; i < n; ++i) e = add(e, cref("x"));
    out = DAEDump::printExpStr(e);
  });
  EXPECT_EQ(out.size(), 2 + (n - 1) * 4u);
  EXPECT_EQ(out.substr(0, 10), "x0 + x + x");
}

TEST(DAEDumpType, ThreeForms) {
  var start = mkVar("start", plainAttributes(), realT(),
                    EQBOUND{rc(1), std::nullopt, const_::C_CONST, bindingSource::BINDING_FROM_DEFAULT_VALUE});
  var fixed = mkVar("fixed", plainAttributes(), boolT(),
                    EQBOUND{bc(true), std::nullopt, const_::C_CONST, bindingSource::BINDING_FROM_DEFAULT_VALUE});
  var unbound = mkVar("nominal", plainAttributes(), realT(), UNBOUND{});
  var valb = mkVar("start", plainAttributes(), realT(),
                   VALBOUND{Values::REAL{0.1}, bindingSource::BINDING_FROM_DEFAULT_VALUE});
  type_ realAttrs = T_REAL{{start, fixed}, {}};
  type_ a32 = arr(arr(realT(), 2), 3);
  auto shortT = [](const type_& t) { return Tpl::textString(DAEDump::expressionDumpTpl::dumpType(Tpl::emptyText, t)); };
  EXPECT_EQ(shortT(boolT()), "Bool");
  EXPECT_EQ(DAEDump::types_unparseType(boolT()), "Boolean");
  EXPECT_EQ(DAEDump::types_unparseType(realAttrs), "Real(start = 1.0, fixed = true)");
  EXPECT_EQ(DAEDump::types_unparseType(T_REAL{{start, unbound, fixed}, {}}), "Real(start = 1.0, , fixed = true)");
  EXPECT_EQ(DAEDump::types_unparseType(T_REAL{{valb}, {}}), "Real(start = 0.10000000000000001)");
  EXPECT_EQ(shortT(realAttrs), "Real");
  EXPECT_EQ(DAEDump::types_unparseType(a32), "Real[3, 2]");
  EXPECT_EQ(shortT(a32), "Real[2][3]");
  EXPECT_EQ(DAEDump::unparseType(a32), "Real[3, 2]");
  EXPECT_EQ(DAEDump::types_unparseType(T_ARRAY{realT(), DIM_UNKNOWN{}, {}}), "Real[:]");

  type_ en = T_ENUMERATION{std::nullopt, id("E"), {"a", "b", "c"}, {}, {}, {}};
  EXPECT_EQ(DAEDump::types_unparseType(en), "enumeration(a, b, c)");
  {
    TypeinfoGuard g(true);
    EXPECT_EQ(DAEDump::types_unparseType(en), "enumeration /*E*/ (a, b, c)");
  }

  attributes flowAttr = plainAttributes();
  flowAttr.connectorType = SCode::connectorType::FLOW;
  type_ rec = T_COMPLEX{ClassInf::RECORD{id("R")},
                        {mkVar("x", plainAttributes(), realT(), UNBOUND{}), mkVar("i", flowAttr, realT(), UNBOUND{})},
                        std::nullopt,
                        {id("R")}};
  EXPECT_EQ(DAEDump::types_unparseType(rec), "record R\n  Real x;\n  flow Real i;\nend R;");
  EXPECT_EQ(DAEDump::unparseType(rec), "R");
  EXPECT_EQ(DAEDump::unparseType(T_ARRAY{rec, DIM_INTEGER{2}, {}}), "R[2]");
  EXPECT_EQ(DAEDump::types_unparseType(T_COMPLEX{ClassInf::MODEL{id("M")}, {}, std::nullopt, {}}), "model M");

  type_ voltage = T_SUBTYPE_BASIC{ClassInf::TYPE{id("Voltage")}, {}, realT(), std::nullopt, {}};
  EXPECT_EQ(DAEDump::types_unparseType(voltage), "(type Voltage bc:Real)");
  EXPECT_EQ(DAEDump::unparseType(voltage), "Real");
  EXPECT_EQ(DAEDump::arrayElementType(voltage).index(), voltage.index());
  type_ vArr = T_SUBTYPE_BASIC{ClassInf::TYPE{id("V3")}, {}, arr(realT(), 3), std::nullopt, {}};
  auto [el, dims] = DAEDump::flattenArrayType(arr(vArr, 2));
  EXPECT_TRUE(el.is<T_REAL>());
  EXPECT_EQ(DAEDump::printDimensionsStr(dims), "2, 3");

  function_type ft;
  ft.arguments = {funcArg{"x", realT(), const_::C_VAR, std::nullopt}, funcArg{"n", intT(), const_::C_PARAM, ic(2)}};
  ft.resultType = realT();
  ft.source = {id("f")};
  EXPECT_EQ(DAEDump::types_unparseType(T_FUNCTION{ft}), "f<function>(Real x, Integer parameter n := 2) => Real");
  ft.source = {};
  EXPECT_EQ(DAEDump::types_unparseType(T_FUNCTION{ft}), "<function>(Real x, Integer parameter n := 2) => Real");
  EXPECT_EQ(shortT(T_FUNCTION{ft}), "<function>(x, n) => Real");
  type_ tup = T_TUPLE{{realT(), intT()}, {}};
  EXPECT_EQ(DAEDump::types_unparseType(tup), "(Real, Integer)");
  EXPECT_EQ(shortT(tup), "(Real, Integer)");
  EXPECT_EQ(DAEDump::printDimensionsStr({DIM_INTEGER{3}, DIM_UNKNOWN{}}), "3, :");
  EXPECT_EQ(DAEDump::printDimensionsStr({}), "");
}

TEST(DAEDumpEquation, Forms) {
  DExp x = cref("x");
  EXPECT_EQ(eqStr(eq(x, rc(1), sourceWith({"a", "b"}))), "x = 1.0 \"a\" +  \"b\";");
  EXPECT_EQ(eqStr(eq(x, rc(1), sourceWith({"a", std::nullopt, "c"}))), "x = 1.0 \"a\" +  \"c\";");
  EXPECT_EQ(eqStr(eq(ifx(bref("c"), x, cref("y")), ifx(bref("c"), rc(1), rc(2)))),
            "(if c then x else y) = if c then 1.0 else 2.0;");
  EXPECT_EQ(eqStr(ARRAY_EQUATION{{DIM_INTEGER{2}}, x, cref("y"), emptyElementSource()}), "x = y;");
  EXPECT_EQ(eqStr(INITIALEQUATION{x, rc(1), emptyElementSource()}), "x = 1.0;");
  EXPECT_EQ(eqStr(DEFINE{crefId("$DER", realT(), {}), x, emptyElementSource()}), "der($DER) = x;");
  EXPECT_EQ(eqStr(EQUEQUATION{crefQual("$DER", crefId("x")), CREF_ITER{"i", 2, intT(), {}}, emptyElementSource()}),
            "$DER.x = i;");
  EXPECT_EQ(
      eqStr(REINIT{{crefId("x", realT(), {WHOLE_NONEXP{cref("n", intT())}, WHOLEDIM{}}), rc(0), emptyElementSource()}}),
      "reinit(x[1:n,:], 0.0);");
  EXPECT_EQ(eqStr(ASSERT{bref("c"), sc("m"), ENUM_LITERAL{id("AssertionLevel.warning"), 1}, emptyElementSource()}),
            "assert(c, \"m\", AssertionLevel.warning);");
  EXPECT_EQ(eqStr(ASSERT{bref("c"), sc("m"), ENUM_LITERAL{id("AssertionLevel.error"), 2}, emptyElementSource()}),
            "assert(c, \"m\");");
  EXPECT_EQ(eqStr(TERMINATE{sc("t"), emptyElementSource()}), "terminate(\"t\");");
  EXPECT_EQ(eqStr(NORETCALL{call("print", {sc("s")}), emptyElementSource()}), "print(\"s\");");
  EXPECT_EQ(eqStr(VAR{realVariable("x")}), "");
}

TEST(DAEDumpEquation, IfAndWhen) {
  DExp x = cref("x");
  element e1 = eq(x, rc(1)), e2 = eq(x, rc(2)), e3 = eq(x, rc(3));
  element ifEq = IF_EQUATION{{bref("c"), bref("d")}, {{e1}, {e2}}, {e3}, emptyElementSource()};
  EXPECT_EQ(eqStr(ifEq), "if c then\n  x = 1.0;\nelseif d then\n  x = 2.0;\nelse\n  x = 3.0;\nend if;");
  EXPECT_EQ(eqStr(INITIAL_IF_EQUATION{{bref("c"), bref("d")}, {{e1}}, {}, emptyElementSource()}),
            "if c then\n  x = 1.0;\nend if;");
  EXPECT_EQ(eqStr(IF_EQUATION{{bref("c")}, {{e1}, {e2}}, {}, emptyElementSource()}), "if c then\n  x = 1.0;\nend if;");
  EXPECT_EQ(eqStr(IF_EQUATION{{bref("c")}, {}, {e3}, emptyElementSource()}), "");
  EXPECT_EQ(eqStr(IF_EQUATION{{}, {{e1}}, {e3}, emptyElementSource()}), "");
  EXPECT_EQ(eqStr(IF_EQUATION{{bref("c")}, {{}}, {VAR{realVariable("v")}, e3}, emptyElementSource()}),
            "if c then\nelse\n  x = 3.0;\nend if;");

  whenEquation inner{bref("d"), {e2}, std::nullopt, sourceWith({"last"})};
  whenEquation w{bref("c"), {e1, ifEq}, Box<whenEquation>(inner), sourceWith({"first"})};
  EXPECT_EQ(eqStr(WHEN_EQUATION{w}),
            "when c then\n  x = 1.0;\n  if c then\n    x = 1.0;\n  elseif d then\n    x = 2.0;\n  else\n"
            "    x = 3.0;\n  end if;\nelsewhen d then\n  x = 2.0;\nend when \"last\";");
}

TEST(DAEDumpStatement, Forms) {
  DExp x = cref("x"), y = cref("y");
  statement forStmt = STMT_FOR{forStatement{intT(),
                                            false,
                                            "i",
                                            0,
                                            range(ic(1), std::nullopt, ic(3)),
                                            {STMT_ASSIGN_ARR{realT(), crefId("z", realT(), {idx(cref("i", intT()))}),
                                                             cref("i", intT()), emptyElementSource()}},
                                            emptyElementSource()}};
  algorithm alg{{assign(y, mul(rc(2), x)), forStmt}};
  EXPECT_EQ(Tpl::tplString(
                [&](const Tpl::text& t) { return DAEDump::dAEDumpTpl::dumpFunctionAlgorithm(t, "algorithm", alg); }),
            "algorithm\n  y := 2.0 * x;\n  for i in 1:3 loop\n    z[i] := i;\n  end for;");
  EXPECT_EQ(Tpl::tplString([&](const Tpl::text& t) {
              return DAEDump::dAEDumpTpl::dumpFunctionAlgorithm(t, "algorithm", algorithm{});
            }),
            "algorithm\n");

  statement emptyFor =
      STMT_FOR{forStatement{intT(), false, "i", 0, range(ic(1), std::nullopt, ic(3)), {}, emptyElementSource()}};
  EXPECT_EQ(stmtStr(emptyFor), "for i in 1:3 loop\nend for;");
  statement ifs = STMT_IF{
      bref("c"), {assign(x, rc(1))}, ELSEIF{bref("d"), {emptyFor}, ELSE{{assign(x, rc(3))}}}, sourceWith({"s"})};
  EXPECT_EQ(stmtStr(ifs),
            "if c then\n  x := 1.0;\nelseif d then\n  for i in 1:3 loop\n  end for;\nelse\n  x := 3.0;\nend if \"s\";");
  whenStmt inner{bref("d"), {}, false, {assign(x, rc(2))}, std::nullopt, sourceWith({"b"})};
  whenStmt w{bref("c"), {}, false, {assign(x, rc(1))}, Box<whenStmt>(inner), sourceWith({"a"})};
  EXPECT_EQ(stmtStr(STMT_WHEN{w}), "when c then\n  x := 1.0;\nelsewhen d then\n  x := 2.0;\nend when \"b\";");
  EXPECT_EQ(stmtStr(STMT_WHILE{bref("c"), {}, emptyElementSource()}), "while c loop\nend while;");
  EXPECT_EQ(stmtStr(STMT_TUPLE_ASSIGN{realT(), {x}, call("f", {}), emptyElementSource()}), "(x) := f();");
  EXPECT_EQ(stmtStr(assign(ifx(bref("c"), x, y), rc(1))), "(if c then x else y) := 1.0;");
  EXPECT_EQ(stmtStr(STMT_RETURN{sourceWith({"r"})}), "return;");
  EXPECT_EQ(stmtStr(STMT_BREAK{sourceWith({"r"})}), "break;");
  EXPECT_EQ(stmtStr(STMT_REINIT{{x, rc(0), emptyElementSource()}}), "reinit(x, 0.0);");
  EXPECT_EQ(
      stmtStr(STMT_ASSERT{bref("c"), sc("m"), ENUM_LITERAL{id("AssertionLevel.warning"), 1}, emptyElementSource()}),
      "assert(c, \"m\", AssertionLevel.warning);");
}

TEST(DAEDumpExp, OneLineExpressionsTakeTheDirectPath) {
  // The direct path writes one token; the templates write one per piece.
  DExp plain = add(CREF{crefId("x", realT(), {idx(ic(1))}), realT()}, call("sin", {mul(rc(2), cref("y"))}));
  Tpl::text direct = DAEDump::dumpExp(Tpl::emptyText, plain);
  EXPECT_EQ(direct.tokens.size(), 1u);
  EXPECT_EQ(Tpl::textString(direct), "x[1] + sin(2.0 * y)");
  std::string s;
  EXPECT_TRUE(DAEDump::directExp(s, plain));
  EXPECT_TRUE(DAEDump::directDeclCref(s, crefQual("a", crefId("b", realT(), {WHOLE_NONEXP{ic(3)}}))));

  // A line break in a string constant leaves the whole expression to the templates.
  DExp multi = add(cref("x"), call("f", {sc("a\nb")}));
  Tpl::text tpl = DAEDump::dumpExp(Tpl::emptyText, multi);
  EXPECT_GT(tpl.tokens.size(), 1u);
  EXPECT_EQ(Tpl::textString(tpl), "x + f(\"a\nb\")");
  s.clear();
  EXPECT_FALSE(DAEDump::directExp(s, multi));
  {
    TypeinfoGuard g(true);
    s.clear();
    EXPECT_FALSE(DAEDump::directExp(s, plain));
  }
}

TEST(DAEDumpStrings, ReferencesAndValues) {
  EXPECT_EQ(DAEDump::printComponentRefStr(WILD{}), "_");
  EXPECT_EQ(DAEDump::printComponentRefStr(crefId("x")), "x");
  EXPECT_EQ(DAEDump::printComponentRefStr(crefId("x", realT(), {idx(ic(1)), WHOLEDIM{}})), "x[1,:]");
  EXPECT_EQ(DAEDump::printComponentRefStr(crefQual("a", crefId("b"), {idx(ic(1))})), "a[1].b");
  EXPECT_EQ(DAEDump::printComponentRefStr(CREF_ITER{"i", 2, intT(), {}}), "i/* iter index 2*/");
  EXPECT_EQ(DAEDump::printComponentRefStr(crefId("x", realT(), {WHOLE_NONEXP{cref("n", intT())}})), "x[1:n]");
  EXPECT_EQ(DAEDump::printComponentRefStr(crefId("x", realT(), {idx(sc("a\nb"))})), "x[\"a\nb\"]");
  EXPECT_EQ(DAEDump::printComponentRefListStr({}), "{}");
  EXPECT_EQ(DAEDump::printComponentRefListStr({crefId("a"), crefId("b")}), "{a, b}");
  using namespace Values;
  EXPECT_EQ(DAEDump::unparseValueNumbers({INTEGER{1}, INTEGER{2}}), "1 2 ");
  EXPECT_EQ(DAEDump::unparseValueNumbers({}), "");
  EXPECT_EQ(DAEDump::unparseValueNumbers({Values::ARRAY{
                {Values::ARRAY{{INTEGER{1}, INTEGER{2}}, {2}}, Values::ARRAY{{REAL{0.5}, STRING{"s"}}, {2}}}, {2, 2}}}),
            "1 2 0.5 s ");
  EXPECT_THROW(DAEDump::unparseValueNumbers({INTEGER{1}, BOOL{true}}), KernelFailure);
}

TEST(DAEDumpText, OneLineText) {
  using DAEDump::expressionDump::printExp2Str;
  DExp a = cref("a"), b = cref("b"), c = cref("c");
  struct Case {
    DExp e;
    const char* text;
  } cases[] = {
      {sub(a, sub(b, c)), "a - (b - c)"},
      {sub(sub(a, b), c), "a - b - c"},
      {neg(add(a, b)), "-(a + b)"},
      {neg(mul(a, b)), "-a * b"},
      {neg(neg(a)), "-(-a)"},
      {lnot(land(bref("a"), bref("b"))), "not (a and b)"},
      {lnot(lnot(bref("a"))), "not not a"},
      {rel(rel(a, LESS{realT()}, b), EQUAL{boolT()}, bref("c")), "(a < b) == c"},
      {rel(add(a, b), LESS{realT()}, land(bref("c"), bref("d"))), "a + b < (c and d)"},
      {mul(a, dv(b, c)), "a * b / c"},
      {ifx(bref("x"), ifx(bref("y"), a, b), TUPLE{{a, b}}), "if x then if y then a else b else ((a,b))"},
      {ARRAY{realT(), {}}, "{}"},
      {call("f", {}), "f()"},
      {CALL{Absyn::FULLYQUALIFIED{id("f")}, {a, b}, attrs()}, "f(a,b)"},
      {ENUM_LITERAL{Absyn::FULLYQUALIFIED{id("E.x")}, 1}, ".E.x"},
      {MATRIX{realT(), 2, {{ic(1), ic(2)}, {ic(3), ic(4)}}}, "{{1, 2}, {3, 4}}"},
      {ARRAY{realT(), {ARRAY{realT(), {ic(1), ic(2)}}, ARRAY{realT(), {ic(3), ic(4)}}}}, "{{1,2},{3,4}}"},
      {CAST{realT(), ic(1)}, "DAE.CAST(Real, 1)"},
      {rc(1e21), "1e+21"},
      {TCONST{std::nullopt}, "__Vantrel_unknown"},
      {NOEVENT{a}, "NOEVENT"},
      {SIZE{a, ic(1)}, "size(a,1)"},
  };
  for (const Case& cs : cases) EXPECT_EQ(printExp2Str(cs.e), cs.text) << cs.text;
  EXPECT_EQ(printExp2Str(add(a, b), DAEDump::expressionDump::crefPrinter([](const componentRef& cr) {
                           return "$" + DAEDump::printComponentRefStr(cr);
                         })),
            "$a + $b");
  EXPECT_EQ(DAEDump::expressionDump::binopSymbol(AND{boolT()}), " <UNKNOWN_SYMBOL> ");
  EXPECT_THROW(printExp2Str(UNARY{NOT{boolT()}, a}), KernelFailure);
  {
    TypeinfoGuard g(true);
    EXPECT_EQ(DAEDump::expressionDump::binopSymbol(ADD{realT()}), " +<Real> ");
    EXPECT_EQ(DAEDump::expressionDump::binopSymbol(MUL_ARR{realT()}), " *<MUL_ARRAY> ");
    EXPECT_THROW(DAEDump::expressionDump::binopSymbol(AND{boolT()}), KernelFailure);
  }
  EXPECT_EQ(DAEDump::expressionDump::printExpStrEnumLit(ENUM_LITERAL{id("E.b"), 2}), "2");
  EXPECT_EQ(DAEDump::expressionDump::subscriptString(idx(ic(3))), "3");
  EXPECT_THROW(DAEDump::expressionDump::subscriptString(WHOLEDIM{}), KernelFailure);
  std::string buf;
  DAEDump::expressionDump::printSubscript(buf, WHOLE_NONEXP{cref("n", intT())});
  EXPECT_EQ(buf, "1:n");
}

TEST(DAEDumpDebug, BindingsValuesAndModifications) {
  using namespace Values;
  EXPECT_EQ(DAEDump::printBindingStr(UNBOUND{}), "UNBOUND");
  EXPECT_EQ(DAEDump::printBindingStr(VALBOUND{INTEGER{5}, bindingSource::BINDING_FROM_DEFAULT_VALUE}),
            "DAE.VALBOUND(# i!\n5 \n, [DEFAULT VALUE])");
  EXPECT_EQ(DAEDump::printBindingStr(
                EQBOUND{cref("p"), std::nullopt, const_::C_PARAM, bindingSource::BINDING_FROM_START_VALUE}),
            "DAE.EQBOUND(p, NONE(), C_PARAM, [START VALUE])");
  EXPECT_EQ(DAEDump::unparseValues({Values::ARRAY{{INTEGER{1}, INTEGER{2}, INTEGER{3}}, {3}}}), "# i[1 3\n1 2 3 \n");
  Values::value row = Values::ARRAY{{INTEGER{1}, INTEGER{2}}, {2}};
  EXPECT_EQ(DAEDump::unparseArrayDescription({row, row}), "# i[2 2 2");
  EXPECT_EQ(DAEDump::unparseDescription({STRING{"abc"}}), "# s! 1 3\n");
  EXPECT_EQ(DAEDump::unparsePrimType({}), "{}");
  EXPECT_THROW(DAEDump::unparseValues({BOOL{true}}), Error::ErrorMessage);

  mod_ inner = NOMOD{};
  mod_ m = MOD{SCode::final::NOT_FINAL, SCode::each::NOT_EACH, {subMod{"x", inner}}, std::nullopt};
  EXPECT_EQ(DAEDump::printModStr(m), "( x(()))");
  mod_ fe = MOD{SCode::final::FINAL, SCode::each::EACH, {}, std::nullopt};
  EXPECT_EQ(DAEDump::printModStr(fe), "(final  each )");  // the blank after the final prefix always stands
  EXPECT_EQ(DAEDump::printModStr(NOMOD{}), "()");
}
