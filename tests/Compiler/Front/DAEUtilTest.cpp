#include "Front/DAEUtil.h"

#include <gtest/gtest.h>

#include "Back/DAEUtilZo.h"
#include "DAETestSupport.h"
#include "Back/Error.h"
#include "Front/Dump.h"
#include "Util/Failure.h"

using namespace DAE;
using namespace DAETest;

namespace {
Absyn::path qual(const std::string& a, const std::string& b) { return Absyn::QUALIFIED{a, Absyn::IDENT{b}}; }
std::string paths(const List<Absyn::path>& ps) {
  std::string s;
  for (const Absyn::path& p : ps) s += Dump::pathString(p) + " ";
  return s;
}
}  // namespace

TEST(DAEUtilSources, CreateExtendMerge) {
  Absyn::info pos = emptyElementSource().info;
  elementSource fresh = DAEUtil::createElementSource(pos, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(equal_elementSource(fresh, emptyElementSource()));
  elementSource s = DAEUtil::createElementSource(pos, qual("P", "M"), std::nullopt,
                                                 DAEUtil::crefPair{crefId("a"), crefId("b")}, id("T"));
  EXPECT_EQ(s.partOfLst.size(), 1u);
  EXPECT_EQ(s.connectEquationOptLst.size(), 1u);
  EXPECT_EQ(paths(s.typeLst), "T ");
  EXPECT_EQ(DAEUtilZo::getElementSourceInstanceString(s), "P.M");
  EXPECT_EQ(DAEUtilZo::getElementSourceInstanceString(emptyElementSource()), "unspecified");
  elementSource withInst = DAEUtil::addElementSourceInstanceOpt(crefQual("a", crefId("b")), s);
  EXPECT_EQ(DAEUtilZo::getElementSourceInstanceString(withInst), "component: a.b");

  elementSource twice = DAEUtil::addAdditionalComment(DAEUtil::addAdditionalComment(s, "c"), "c");
  EXPECT_EQ(twice.comment.size(), 1u);

  elementSource s1 = DAEUtil::addElementSourceType(DAEUtil::addElementSourceType(emptyElementSource(), id("C")),
                                                   id("A"));
  elementSource s2 = DAEUtil::addElementSourceType(
      DAEUtil::addElementSourceType(DAEUtil::addElementSourceInstanceOpt(crefId("i"), emptyElementSource()), id("A")),
      id("B"));
  elementSource m = DAEUtil::mergeSources(s1, s2);
  EXPECT_EQ(paths(m.typeLst), "B A C ");
  ASSERT_TRUE(m.instanceOpt);  // s1 has none: s2's
  elementSource bb = DAEUtil::addElementSourceType(DAEUtil::addElementSourceType(emptyElementSource(), id("B")),
                                                   id("B"));
  EXPECT_EQ(paths(DAEUtil::mergeSources(emptyElementSource(), bb).typeLst), "B ");
  EXPECT_EQ(DAEUtil::mergeSources(s1, bb).connectEquationOptLst.size(), 0u);
}

TEST(DAEUtilSources, ElementsStatementsAndBindings) {
  elementSource src = DAEUtil::addAdditionalComment(emptyElementSource(), "here");
  std::vector<element> els = {
      EQUATION{cref("x"), rc(1), src},
      ARRAY_EQUATION{{}, cref("x"), cref("y"), src},
      REINIT{reinitEquation{crefId("x"), rc(0), src}},
      WHEN_EQUATION{whenEquation{bc(true), {}, std::nullopt, src}},
      NORETCALL{call("f", {}), src},
  };
  for (const element& e : els) EXPECT_TRUE(DAEUtil::getElementSource(e).comment.same(src.comment));
  statement st = STMT_WHILE{bc(true), {}, src};
  EXPECT_TRUE(DAEUtil::getStatementSource(st).comment.same(src.comment));

  binding u = UNBOUND{};
  EXPECT_TRUE(DAEUtil::setBindingSource(u, bindingSource::BINDING_FROM_START_VALUE).same(u));
  binding eb = EQBOUND{rc(1), std::nullopt, const_::C_CONST, bindingSource::BINDING_FROM_DEFAULT_VALUE};
  EXPECT_EQ(DAEUtil::setBindingSource(eb, bindingSource::BINDING_FROM_START_VALUE).as<EQBOUND>().source,
            bindingSource::BINDING_FROM_START_VALUE);

  element nested = COMP{"c", {VAR{realVariable("v")}}, emptyElementSource(), std::nullopt};
  dAElist dae{{VAR{realVariable("x")}, nested}};
  dAElist typed = DAEUtil::addComponentType(dae, id("T"));
  EXPECT_EQ(paths(DAEUtil::getClassList(typed.elementLst.head())), "T ");
  EXPECT_TRUE(typed.elementLst.tail().head().same(nested));
}

TEST(DAEUtilFunctions, TreeOrderAndDerivatives) {
  auto fn = [](const std::string& name, std::vector<functionDefinition> defs = {}) {
    modelicaFunction m;
    m.path = id(name);
    m.type_ = T_UNKNOWN{};
    m.functions = List<functionDefinition>::fromVector(defs);
    return function_(FUNCTION{m});
  };
  DAEUtilAvlTree::tree t = DAEUtil::addDaeFunction({fn("b"), fn("a"), fn("c")}, {});
  std::string order;
  for (const function_& f : DAEUtil::getFunctionList(t)) order += Dump::pathString(DAEUtil::functionName(f));
  EXPECT_EQ(order, "bac");
  EXPECT_NO_THROW(DAEUtil::checkFunctions(t));
  DAEUtilAvlTree::tree guarded = DAEUtilAvlTree::avlTreeAdd(t, qual("P", "f"), std::nullopt);
  EXPECT_THROW(DAEUtil::getFunctionList(guarded), Error::ErrorMessage);
  EXPECT_THROW(DAEUtil::checkFunctions(guarded), KernelFailure);
  EXPECT_FALSE(DAEUtil::isExtFunction(fn("e")));

  auto mapper = [](std::optional<Absyn::path> def, const std::string& d, List<Absyn::path> lower) {
    derivativeMapper m;
    m.derivedFunction = id("f");
    m.derivativeFunction = id(d);
    m.defaultDerivative = def;
    m.lowerOrderDerivatives = lower;
    return functionDefinition(FUNCTION_DER_MAPPER{m});
  };
  EXPECT_EQ(paths(DAEUtil::getDerivativePaths({mapper(std::nullopt, "D1", {}), mapper(id("D1"), "D2", {})})),
            "D1 D2 ");
  EXPECT_EQ(paths(DAEUtil::getDerivativePaths({mapper(id("D0"), "D1", {id("D2")})})), "D0 D1 D2 ");
}

TEST(DAEUtilFunctions, ParameterPositions) {
  auto v = [](const std::string& n, direction d) {
    variable x = realVariable(n);
    x.direction = d;
    return element(VAR{x});
  };
  List<element> body{v("a", INPUT{}), EQUATION{cref("a"), rc(1), emptyElementSource()}, v("b", INPUT{7}),
                     v("y", OUTPUT{}), v("z", NEITHER{})};
  List<element> ordered = DAEUtil::setElementOrder(body);
  std::vector<element> els(ordered.begin(), ordered.end());
  EXPECT_EQ(DAEUtil::getInputVarWithPosition(els[0])->first, 0);
  EXPECT_EQ(DAEUtil::getInputVarWithPosition(els[2])->first, 1);
  EXPECT_EQ(DAEUtil::getOutputVarWithPosition(els[3])->first, 0);
  EXPECT_TRUE(els[4].same(body.tail().tail().tail().tail().head()));
  EXPECT_FALSE(DAEUtil::getInputVarWithPosition(body.head()));
}
