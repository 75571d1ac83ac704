#include <gtest/gtest.h>

#include "Back/Error.h"
#include "DAETestSupport.h"
#include "Front/DAEDump.h"
#include "Front/DAEUtil.h"
#include "Util/Flags.h"

using namespace DAE;
using namespace DAETest;
using DExp = DAE::exp;

namespace {

element var_(const std::string& name, type_ ty, Absyn::variability vy = Absyn::variability::VAR,
             direction dir = NEITHER{}, std::optional<DExp> binding = std::nullopt) {
  variable v = realVariable(name);
  v.componentRef = crefId(name, ty);
  v.ty = ty;
  v.variability = vy;
  v.direction = dir;
  v.binding = binding;
  return VAR{v};
}

element comp(const std::string& name, std::vector<element> els, std::optional<std::string> cmt = std::nullopt) {
  std::optional<SCode::comment> c;
  if (cmt) c = SCode::comment{std::nullopt, *cmt};
  return COMP{name, List<element>::fromVector(els), emptyElementSource(), c};
}

function_ fnWithBody(const std::string& name, std::vector<element> body, inlineType it = inlineType::NO_INLINE) {
  modelicaFunction m;
  m.path = Absyn::IDENT{name};
  m.type_ = T_UNKNOWN{};
  m.inlineType = it;
  m.functions = {FUNCTION_DEF{List<element>::fromVector(body)}};
  return FUNCTION{m};
}

function_ simpleF(const std::string& name, inlineType it = inlineType::NO_INLINE) {
  return fnWithBody(
      name,
      {var_("x", realT(), Absyn::variability::VAR, INPUT{}), var_("y", realT(), Absyn::variability::VAR, OUTPUT{}),
       ALGORITHM{
           algorithm{{STMT_ASSIGN{realT(), cref("y"), BINARY{rc(2), MUL{realT()}, cref("x")}, emptyElementSource()}}},
           emptyElementSource()}},
      it);
}

}  // namespace

TEST(DAEDumpModel, FlatModelText) {
  dAElist dae{{comp("M",
                    {EQUATION{cref("x"), call("f", {cref("p")}), emptyElementSource()},
                     var_("p", realT(), Absyn::variability::PARAM, NEITHER{}, rc(1)), var_("x", realT())},
                    "A model")}};
  std::string text = DAEDump::dumpDAEStr(dae, {simpleF("f")});
  EXPECT_EQ(text,
            "function f\n"
            "  input Real x;\n"
            "  output Real y;\n"
            "algorithm\n"
            "  y := 2.0 * x;\n"
            "end f;\n"
            "\n"
            "class M \"A model\"\n"
            "  parameter Real p = 1.0;\n"
            "  Real x;\n"
            "equation\n"
            "  x = f(p);\n"
            "end M;\n");
}

TEST(DAEDumpModel, SectionsAndComponents) {
  element alg =
      ALGORITHM{algorithm{{STMT_ASSIGN{realT(), cref("a"), rc(1), emptyElementSource()}}}, emptyElementSource()};
  element nested =
      comp("n", {var_("a", realT()), var_("b", realT()), EQUATION{cref("a"), rc(0), emptyElementSource()}});
  dAElist dae{{comp("A", {var_("x", realT()), nested, var_("y", realT()), alg,
                          INITIALEQUATION{cref("x"), rc(0), emptyElementSource()},
                          INITIALALGORITHM{algorithm{}, emptyElementSource()},
                          INITIALALGORITHM{algorithm{}, emptyElementSource()},
                          EXTOBJECTCLASS{Absyn::IDENT{"E"}, emptyElementSource()}, alg}),
               comp("B", {})}};
  EXPECT_EQ(DAEDump::dumpDAEStr(dae, {}),
            "class A\n"
            "  Real x;\n"
            "  Real b;\n"
            "  Real a;\n"
            "  Real y;\n"
            "initial equation\n"
            "  x = 0.0;\n"
            "initial algorithm\n"
            "\n"
            "initial algorithm\n"
            "algorithm\n"
            "  a := 1.0;\n"
            "algorithm\n"
            "  a := 1.0;\n"
            "end A;\n"
            "\n"
            "class B\n"
            "end B;\n");
  EXPECT_THROW(DAEDump::dumpDAEStr(dAElist{{var_("v", realT())}}, {}), Error::ErrorMessage);
}

TEST(DAEDumpModel, VariableLines) {
  variable v = realVariable("p");
  v.visibility = SCode::visibility::PROTECTED;
  v.variability = Absyn::variability::PARAM;
  v.direction = INPUT{};
  v.binding = BINARY{cref("a"), ADD{realT()}, rc(1)};
  variableAttributes attrs;
  attrs.final = true;
  attrs.start = rc(1);
  attrs.fixed = bc(true);
  attrs.unit_ = sc("m");
  attrs.stateSelectOption = stateSelect::PREFER;
  attrs.isProtected = true;
  v.variableAttributesOption = attrs;
  v.connectorType = SCode::connectorType::FLOW;
  auto line = [](const element& e, bool dims) {
    return Tpl::tplString([&](const Tpl::text& t) { return DAEDump::dAEDumpTpl::dumpVar(t, dims, e); });
  };
  EXPECT_EQ(line(VAR{v}, false),
            "  protected final parameter input Real p(unit = \"m\", start = 1.0, fixed = true, "
            "stateSelect = StateSelect.prefer) = a + 1.0;");
  variable w = realVariable("w");
  w.ty = T_ARRAY{T_ARRAY{realT(), DIM_INTEGER{3}, {}}, DIM_INTEGER{2}, {}};
  w.dims = {DIM_INTEGER{2}, DIM_INTEGER{3}};
  w.direction = OUTPUT{3};
  w.variableAttributesOption = variableAttributes{};
  EXPECT_EQ(line(VAR{w}, true), "  output 3 Real[2, 3][2, 3] w;");
  EXPECT_EQ(line(VAR{w}, false), "  output 3 Real[2, 3] w;");
  EXPECT_EQ(line(EQUATION{cref("x"), rc(0), emptyElementSource()}, false), "");
}

TEST(DAEDumpModel, FunctionSelectionAndForms) {
  function_ hidden = simpleF("h", inlineType::BUILTIN_INLINE);
  modelicaFunction ext;
  ext.path = Absyn::IDENT{"e"};
  ext.type_ = T_UNKNOWN{};
  externalDecl decl;
  decl.name = "c_e";
  decl.language = "C";
  decl.args = {EXTARG_CREF{extArgCref{crefId("x"), plainAttributes(), realT()}},
               EXTARG_SIZE{crefId("a"), plainAttributes(), realT(), 2}, EXTARG_CONST{EXTARG_ICONST{4}}};
  decl.returnArg = extArgCref{crefId("y"), plainAttributes(), realT()};
  ext.functions = {FUNCTION_EXT{{var_("x", realT(), Absyn::variability::VAR, INPUT{})}, decl}};
  ext.isImpure = true;
  ext.inlineType = inlineType::NORM_INLINE;
  ext.comment = SCode::comment{std::nullopt, std::string("ext")};
  modelicaFunction builtin = ext;
  builtin.path = Absyn::IDENT{"bi"};
  externalDecl bdecl = decl;
  bdecl.language = "builtin";
  builtin.functions = {FUNCTION_EXT{{}, bdecl}};
  type_ recT =
      T_COMPLEX{ClassInf::RECORD{Absyn::IDENT{"R"}},
                {var{"x", plainAttributes(), realT(), UNBOUND{}, std::nullopt},
                 var{"k",
                     attributes{SCode::connectorType::NON_CONNECTOR, Absyn::variability::CONST, NEITHER{},
                                Absyn::innerOuter::NOT_INNER_OUTER, SCode::visibility::PUBLIC},
                     intT(), EQBOUND{ic(2), std::nullopt, const_::C_CONST, bindingSource::BINDING_FROM_DEFAULT_VALUE},
                     std::nullopt}},
                std::nullopt,
                {Absyn::IDENT{"R"}}};
  function_ rec = RECORD_CONSTRUCTOR{
      recordConstructor{Absyn::QUALIFIED{"P", Absyn::IDENT{"R"}}, recT, emptyElementSource(), Absyn::variability::VAR}};
  List<function_> fs{simpleF("b.f"), simpleF("B.g"), FUNCTION{ext}, FUNCTION{builtin}, hidden, rec};
  auto names = [](const DAEDump::visibleFunctions& v) {
    std::string s;
    for (const function_& f : v.functions) s += DAEDump::functionNameStr(f) + " ";
    return s;
  };
  EXPECT_EQ(names(DAEDump::dumpFunctionListAlt(fs)), "B.g P.R b.f e ");
  Flags::setDebugFlag2("inlineFunctions", false, Flags::loadFlags().debugFlags);
  EXPECT_EQ(names(DAEDump::dumpFunctionListAlt(fs)), "B.g P.R b.f e h ");
  Flags::resetToDefaults();

  // From a function tree: the same selection; an entry without a function fails.
  DAEUtilAvlTree::tree t;
  for (const function_& f : fs) t = DAEUtilAvlTree::avlTreeAdd(t, DAEUtil::functionName(f), f);
  EXPECT_EQ(names(DAEDump::dumpFunctionList(t)), "B.g P.R b.f e ");
  EXPECT_THROW(DAEDump::dumpFunctionList(DAEUtilAvlTree::avlTreeAdd(t, Absyn::IDENT{"pending"}, std::nullopt)),
               Error::ErrorMessage);

  auto fnText = [](const function_& f) {
    return Tpl::tplString([&](const Tpl::text& t) { return DAEDump::dAEDumpTpl::dumpFunction(t, f); });
  };
  EXPECT_EQ(fnText(FUNCTION{ext}),
            "impure function e \"Inline before index reduction\" \"ext\"\n"
            "  input Real x;\n"
            "\n"
            "  external \"C\" y = c_e(x, size(a, 2), 4);\n"
            "end e;");
  EXPECT_EQ(fnText(rec),
            "function P.R \"Automatically generated record constructor for P.R\"\n"
            "  input Real x;\n"
            "  constant Integer k = 2;\n"
            "  output R res;\n"
            "end P.R;");
  EXPECT_EQ(fnText(PARTIAL_DERIVATIVE{Absyn::IDENT{"df"}, Absyn::IDENT{"f"}, {"x", "y"}}),
            "partial derivative df\n  der(f(x, y));");
  EXPECT_EQ(fnText(fnWithBody("g", {})), "function g\nend g;");
  EXPECT_EQ(fnText(fnWithBody("g", {EQUATION{cref("x"), rc(0), emptyElementSource()}})),
            "function g\nElement not found\nend g;");
}
