#include "Front/DAEUtil.h"

#include <gtest/gtest.h>

#include "Back/DAEUtilZo.h"
#include "DAETestSupport.h"
#include "Front/Dump.h"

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
