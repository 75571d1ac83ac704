#include "Front/AbsynTraverse.h"

#include <gtest/gtest.h>

#include "AbsynTestSupport.h"
#include "Back/SettingsZo.h"

namespace {

using namespace AbsynTest;
using namespace AbsynTraverse;
using Names = std::vector<std::string>;

// Records every expression handed to the enter function.
std::pair<exp, Names> record(const exp& e, Names seen) {
  seen.push_back(str(e));
  return {e, std::move(seen)};
}

TEST(AbsynTraverse, VisitingOrder) {
  exp ifexp = IFEXP{C("c"), C("t"), C("f"), {{C("c2"), C("e2")}}};
  auto [out, seen] = traverseExpBidir(ifexp, record, dummyTraverseExp<Names>, Names{});
  EXPECT_EQ(seen, (Names{"IFEXP", "c", "t", "f", "c2", "e2"}));
  EXPECT_FALSE(out.same(ifexp));  // interior nodes are rebuilt
  EXPECT_FALSE(out.as<IFEXP>().elseValue.same(ifexp.as<IFEXP>().elseValue));

  // Bottom-up: the outermost expression comes last.
  auto [_, post] = traverseExp(BINARY{C("a"), operator_::ADD, UNARY{operator_::UMINUS, C("b")}}, record, Names{});
  EXPECT_EQ(post, (Names{"a", "b", "UNARY", "BINARY"}));

  // Call names are not visited; the subscripts of a called statement name are.
  exp call = CALL{R("g[k]"), FUNCTIONARGS{{{C("x")}, {namedArg{"n", C("y")}}}}};
  EXPECT_EQ(traverseExpBidir(call, record, dummyTraverseExp<Names>, Names{}).second, (Names{"CALL", "x", "y"}));
  equation noret = EQ_NORETCALL{R("g[k]"), FUNCTIONARGS{{{C("x")}, {}}}};
  EXPECT_EQ(traverseEquationBidir(noret, record, dummyTraverseExp<Names>, Names{}).second, (Names{"k", "x"}));
  equation conn = EQ_CONNECT{R("a[i]"), R("b")};
  EXPECT_EQ(traverseEquationBidir(conn, record, dummyTraverseExp<Names>, Names{}).second, (Names{"i"}));

  equationItem e1 = EQUATIONITEM{EQ_EQUALS{C("l1"), C("r1")}, std::nullopt, dummyInfo()};
  equation eqIf =
      EQ_IF{C("c"), {e1}, {{C("c2"), {e1}}}, {EQUATIONITEM{EQ_EQUALS{C("l3"), C("r3")}, std::nullopt, dummyInfo()}}};
  EXPECT_EQ(traverseEquationBidir(eqIf, record, dummyTraverseExp<Names>, Names{}).second,
            (Names{"c", "l1", "r1", "c2", "l1", "r1", "l3", "r3"}));
  algorithmItem a1 = ALGORITHMITEM{ALG_ASSIGN{C("t"), C("v")}, std::nullopt, dummyInfo()};
  algorithm algIf = ALG_IF{C("c"), {a1}, {{C("c2"), {a1}}}, {ALGORITHMITEM{ALG_BREAK{}, std::nullopt, dummyInfo()}}};
  EXPECT_EQ(traverseAlgorithmBidir(algIf, record, dummyTraverseExp<Names>, Names{}).second,
            (Names{"c", "t", "v", "c2", "t", "v"}));

  for (exp leaf : {exp(END{}), exp(TERNARY_UNKNOWN{})}) {
    auto [r, s] = traverseExpBidir(leaf, record, record, Names{});
    EXPECT_EQ(s.size(), 2u);
    EXPECT_TRUE(r.same(leaf));
  }
}

TEST(AbsynTraverse, ReplacementsAndSections) {
  // The enter function steers the walk into its replacement.
  auto swap = [](const exp& e, int n) -> std::pair<exp, int> {
    if (e.is<CREF>() && str(e) == "a") return {BINARY{C("p"), operator_::MUL, C("q")}, n + 1};
    return {e, n + 1};
  };
  auto [r, n] = traverseExpBidir(BINARY{C("a"), operator_::ADD, C("b")}, swap, dummyTraverseExp<int>, 0);
  EXPECT_EQ(str(r.as<BINARY>().left.as<BINARY>().left), "p");
  EXPECT_EQ(n, 5);

  componentRef doubled = CREF_FULLYQUALIFIED{CREF_FULLYQUALIFIED{R("r")}};
  componentRef single = traverseExpBidirCref(doubled, dummyTraverseExp<int>, dummyTraverseExp<int>, 0).first;
  EXPECT_TRUE(single.is<CREF_FULLYQUALIFIED>());
  EXPECT_TRUE(single.as<CREF_FULLYQUALIFIED>().componentRef.is<CREF_IDENT>());

  classPart pub = PUBLIC{{}, dummyInfo()};
  classPart cons = CONSTRAINTS{{C("x")}};
  EXPECT_TRUE(traverseClassPartBidir(pub, record, record, Names{}).first.same(pub));
  auto [c2, seen] = traverseClassPartBidir(cons, record, record, Names{});
  EXPECT_TRUE(c2.same(cons));
  EXPECT_TRUE(seen.empty());
}

TEST(AbsynTraverse, NamedArgumentSetting) {
  SettingsZo::reset();
  exp call = CALL{R("f"), FUNCTIONARGS{{{C("x")}, {namedArg{"k", C("y")}}}}};
  auto look = [](const exp& e, Names seen) -> std::pair<exp, Names> {
    seen.push_back(str(e) + "=" + SettingsZo::getStringOption(namedArgKey).value_or("-"));
    return {e, std::move(seen)};
  };
  EXPECT_EQ(traverseExpBidir(call, look, dummyTraverseExp<Names>, Names{}).second, (Names{"CALL=-", "x=-", "y=k"}));
  EXPECT_FALSE(SettingsZo::getStringOption(namedArgKey));

  // A failing callback leaves no stale name behind.
  auto failing = [](const exp& e, int n) -> std::pair<exp, int> {
    if (str(e) == "y") throw KernelFailure("stop");
    return {e, n};
  };
  EXPECT_THROW(traverseExpBidir(call, dummyTraverseExp<int>, failing, 0), KernelFailure);
  EXPECT_FALSE(SettingsZo::getStringOption(namedArgKey));
  SettingsZo::setStringValue(namedArgKey, "outer");
  EXPECT_THROW(traverseExpBidir(call, failing, dummyTraverseExp<int>, 0), KernelFailure);
  EXPECT_EQ(SettingsZo::getStringOption(namedArgKey), std::optional<std::string>("outer"));
  SettingsZo::reset();
}

}  // namespace
