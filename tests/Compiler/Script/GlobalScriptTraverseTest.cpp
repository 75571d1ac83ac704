#include "Script/GlobalScriptTraverse.h"

#include <gtest/gtest.h>

#include "Front/Dump.h"

#include "../Front/AbsynTestSupport.h"

namespace {

using namespace AbsynTest;
using namespace GlobalScriptTraverse;
using Seen = std::vector<std::string>;
using Triple = std::tuple<class_, OptPath, Seen>;

class_ cls(const std::string& name, List<classPart> parts) {
  return class_{name, false, false, false, R_MODEL{}, PARTS{{}, parts, std::nullopt, std::nullopt}, dummyInfo()};
}

elementItem classElt(const class_& c) {
  return ELEMENTITEM{
      ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER, CLASSDEF{false, c}, dummyInfo(), std::nullopt}};
}

elementItem component(const std::string& name) {
  return ELEMENTITEM{
      ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER,
              COMPONENTS{elementAttributes{},
                         typeSpec{P("Real"), std::nullopt},
                         {componentItem{Absyn::component{name, {}, std::nullopt}, std::nullopt, std::nullopt}}},
              dummyInfo(), std::nullopt}};
}

// A { B { C }; x }, D
program sample() {
  class_ c = cls("C", {});
  class_ b = cls("B", {PUBLIC{{classElt(c)}, dummyInfo()}});
  class_ a = cls("A", {PUBLIC{{classElt(b), component("x")}, dummyInfo()}});
  return program{{a, cls("D", {})}, TOP{}, 0.0};
}

std::optional<Triple> keep(const Triple& t) {
  auto [c, p, seen] = t;
  seen.push_back(c.name + "@" + (p ? str(*p) : "-"));
  return Triple{c, p, seen};
}

std::vector<std::string> names(const List<class_>& cs) {
  std::vector<std::string> out;
  for (const class_& c : cs) out.push_back(c.name);
  return out;
}

TEST(GlobalScriptTraverse, VisitsPreOrderWithEnclosingPaths) {
  program p = sample();
  auto [r, path, seen] = traverseClasses(p, std::nullopt, keep, Seen{}, true);
  EXPECT_EQ(seen, (Seen{"A@-", "B@A", "C@A.B", "D@-"}));
  EXPECT_TRUE(r.classes.same(p.classes));  // nothing changed: the very classes
  auto seenP = std::get<2>(traverseClasses(p, P("P"), keep, Seen{}, true));
  EXPECT_EQ(seenP, (Seen{"A@P", "B@P.A", "C@P.A.B", "D@P"}));

  // A renamed class gives its new name to the paths below it.
  auto rename = [](const Triple& t) -> std::optional<Triple> {
    auto [c, p, seen] = t;
    seen.push_back(c.name + "@" + (p ? str(*p) : "-"));
    if (c.name == "A") c.name = "A2";
    return Triple{c, p, seen};
  };
  auto [renamed, _, seen2] = traverseClasses(p, std::nullopt, rename, Seen{}, true);
  EXPECT_EQ(seen2, (Seen{"A@-", "B@A2", "C@A2.B", "D@-"}));
  EXPECT_EQ(renamed.classes.head().name, "A2");
  EXPECT_TRUE(renamed.classes.tail().head().body.same(p.classes.tail().head().body));  // D untouched
}

TEST(GlobalScriptTraverse, ChangingOneClassSharesTheOthers) {
  class_ m = cls("M", {});
  class_ pkg = cls("P", {PUBLIC{{classElt(m), component("y")}, dummyInfo()}});
  class_ other = cls("Other", {});
  program p{{pkg, other}, TOP{}, 0.0};
  auto touchM = [](const Triple& t) -> std::optional<Triple> {
    auto [c, path, seen] = t;
    if (c.name == "M") c.partial = true;
    return Triple{c, path, seen};
  };
  program r = std::get<0>(traverseClasses(p, std::nullopt, touchM, Seen{}, true));
  EXPECT_FALSE(r.classes.same(p.classes));
  EXPECT_TRUE(r.classes.tail().head().body.same(other.body));
  const auto& items = r.classes.head().body.as<PARTS>().classParts.head().as<PUBLIC>().contents;
  EXPECT_TRUE(items.head().as<ELEMENTITEM>().element.as<ELEMENT>().specification.as<CLASSDEF>().class_.partial);
  EXPECT_TRUE(items.tail().head().same(pkg.body.as<PARTS>().classParts.head().as<PUBLIC>().contents.tail().head()));
}

TEST(GlobalScriptTraverse, RejectedClassesSurviveOnlyWithSurvivingLocals) {
  program p = sample();
  auto onlyC = [](const Triple& t) -> std::optional<Triple> {
    auto [c, path, seen] = t;
    seen.push_back(c.name);
    if (c.name != "C") return std::nullopt;
    return Triple{c, path, seen};
  };
  auto [r, _, seen] = traverseClasses(p, std::nullopt, onlyC, Seen{}, true);
  EXPECT_EQ(names(r.classes), (std::vector<std::string>{"A"}));
  // Only C's own visit changed the argument that survives.
  EXPECT_EQ(seen, (Seen{"C"}));
  const auto& aItems = r.classes.head().body.as<PARTS>().classParts.head().as<PUBLIC>().contents;
  EXPECT_EQ(aItems.size(), 2u);  // B and the component x stay

  // With protected sections not walked, a protected local class still keeps its enclosing class.
  class_ hidden = cls("H", {PROTECTED{{classElt(cls("In", {}))}, dummyInfo()}});
  program q{{hidden}, TOP{}, 0.0};
  auto none = [](const Triple& t) -> std::optional<Triple> {
    auto [c, path, seen] = t;
    if (c.name == "In") ADD_FAILURE() << "protected class visited";
    return std::nullopt;
  };
  program rq = std::get<0>(traverseClasses(q, std::nullopt, none, Seen{}, false));
  EXPECT_EQ(names(rq.classes), (std::vector<std::string>{"H"}));
  EXPECT_TRUE(classHasLocalClasses(hidden));
  EXPECT_FALSE(classHasLocalClasses(cls("E", {PUBLIC{{component("z"), LEXER_COMMENT{"//"}}, dummyInfo()}})));
}

TEST(GlobalScriptTraverse, Statements) {
  GlobalScript::statements ss{
      {GlobalScript::IEXP{BINARY{C("a"), operator_::ADD, C("b")}},
       GlobalScript::IALGORITHM{ALGORITHMITEM{ALG_ASSIGN{C("x"), C("y")}, std::nullopt, dummyInfo()}}},
      true};
  auto count = [](const exp& e, int n) { return std::pair<exp, int>(e, n + 1); };
  auto [out, n] = traverseStatementsBidir(ss, count, AbsynTraverse::dummyTraverseExp<int>, 0);
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(out.suppressResult);
  EXPECT_TRUE(GlobalScript::match_IEXP(out.statementList.head()));
  EXPECT_FALSE(GlobalScript::match_IEXP(out.statementList.tail().head()));

  GlobalScript::components cs;
  cs = GlobalScript::addComponent(cs, GlobalScript::EXTENDSITEM{P("A"), P("B")});
  cs = GlobalScript::addComponent(cs, GlobalScript::COMPONENTITEM{P("A"), P("Real"), R("x")});
  EXPECT_EQ(cs.count, 2);
  EXPECT_TRUE(GlobalScript::match_COMPONENTITEM(cs.componentLst.head()));
  EXPECT_FALSE(GlobalScript::match_EXTENDSITEM(cs.componentLst.head()));
  EXPECT_FALSE(GlobalScript::match_COMPONENTITEM(cs.componentLst.tail().head()));

  auto s1 = GlobalScript::initialStateWithGivenSymbolTable(GlobalScript::initialSymbolTable());
  auto s2 = GlobalScript::initialStateWithGivenSymbolTable(GlobalScript::initialSymbolTable());
  EXPECT_NE(s1.cache.functionTree, s2.cache.functionTree);
  EXPECT_EQ(Dump::pathString(s1.cache.className), "##UNDEFINED##");
  EXPECT_TRUE(s1.symbolTable.program.classes.empty());
}

}  // namespace

namespace {

TEST(GlobalScriptTraverse, SectionAndSpecificationWalks) {
  class_ in = cls("In", {});
  List<classPart> parts{PUBLIC{{classElt(in)}, dummyInfo()}, PROTECTED{{classElt(cls("Hid", {}))}, dummyInfo()}};
  auto [ps, path, seen] = traverseInnerClassMakePath(parts, P("P"), keep, Seen{}, true, "C");
  EXPECT_TRUE(ps.same(parts));
  EXPECT_EQ(seen, (Seen{"In@P.C", "Hid@P.C"}));
  EXPECT_EQ(std::get<2>(traverseInnerClassPartsWithoutProtected(parts, std::nullopt, keep, Seen{})), (Seen{"In@-"}));

  auto reject = [](const Triple&) -> std::optional<Triple> { return std::nullopt; };
  EXPECT_FALSE(traverseInnerClassElementspec(CLASSDEF{false, in}, std::nullopt, reject, Seen{}, true));
  elementSpec ext = EXTENDS{P("B"), {}, std::nullopt};
  auto kept = traverseInnerClassElementspec(ext, std::nullopt, reject, Seen{}, true);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(std::get<0>(*kept).same(ext));
  auto [items, p2, s2] =
      traverseInnerClassElements(parts.head().as<PUBLIC>().contents, std::nullopt, reject, Seen{}, true);
  EXPECT_TRUE(items.empty());
}

}  // namespace
