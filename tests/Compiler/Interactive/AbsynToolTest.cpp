#include "Interactive/AbsynTool.h"

#include <gtest/gtest.h>

#include "../Front/AbsynTestSupport.h"

namespace {

using namespace AbsynTest;
using namespace AbsynTool;

std::optional<Absyn::comment> cmt(const std::string& text) { return Absyn::comment{std::nullopt, text}; }

componentItem item(const std::string& name, const std::string& comment = "") {
  return componentItem{Absyn::component{name, {}, std::nullopt}, std::nullopt,
                       comment.empty() ? std::nullopt : cmt(comment)};
}

elementItem decl(List<componentItem> items, std::optional<constrainClass> cc = std::nullopt) {
  return ELEMENTITEM{ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER,
                             COMPONENTS{elementAttributes{}, typeSpec{P("Real"), std::nullopt}, items}, dummyInfo(),
                             cc}};
}

class_ cls(const std::string& name, List<classPart> parts, restriction r = R_MODEL{}) {
  return class_{name, false, false, false, r, PARTS{{}, parts, std::nullopt, std::nullopt}, dummyInfo()};
}

elementItem classElt(const class_& c, bool replaceable = false, innerOuter io = innerOuter::NOT_INNER_OUTER) {
  return ELEMENTITEM{ELEMENT{false, std::nullopt, io, CLASSDEF{replaceable, c}, dummyInfo(), std::nullopt}};
}

equationItem connect(const std::string& a, const std::string& b) {
  return EQUATIONITEM{EQ_CONNECT{R(a), R(b)}, std::nullopt, dummyInfo()};
}

// The names and comments of the component declarations of a section list,
// declarations separated by "; ".
std::string decls(const Parts& parts) {
  std::string s;
  for (const classPart& p : parts) {
    s += std::string(p.ctorName()) + "{";
    if (p.is<PUBLIC>() || p.is<PROTECTED>()) {
      for (const elementItem& i : p.is<PUBLIC>() ? p.as<PUBLIC>().contents : p.as<PROTECTED>().contents) {
        auto* e = i.get<ELEMENTITEM>() ? i.as<ELEMENTITEM>().element.get<ELEMENT>() : nullptr;
        if (!e || !e->specification.is<COMPONENTS>()) {
          s += "other; ";
          continue;
        }
        for (const componentItem& ci : e->specification.as<COMPONENTS>().components)
          s += ci.component.name + (ci.comment ? "/" + *ci.comment->comment_ : "") + " ";
        if (e->constrainClass)
          s += "cb" + (e->constrainClass->comment ? "/" + *e->constrainClass->comment->comment_ : "") + " ";
        s += "; ";
      }
    }
    s += "}";
  }
  return s;
}

struct Fixture : ::testing::Test {
  class_ m = cls("M", {PUBLIC{{decl({item("a", "A"), item("b", "B"), item("c", "C")})}, dummyInfo()},
                       EQUATIONS{{connect("x", "y")}, dummyInfo()}});
  class_ p = cls("P", {PUBLIC{{classElt(m)}, dummyInfo()}}, R_PACKAGE{});
  class_ q = cls("Q", {});
  program prog{{p, q}, TOP{}, 0.0};
};

TEST_F(Fixture, LookupByNameAndPath) {
  EXPECT_EQ(getClassInProgram(prog, "Q")->name, "Q");
  EXPECT_FALSE(getClassInProgram(prog, "M"));
  auto found = getPathedClassInProgram(prog, P(".P.M"));
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->body.same(m.body));
  EXPECT_TRUE(getPathedClassInProgram(prog, P("P.M"))->body.same(m.body));
  EXPECT_FALSE(getPathedClassInProgram(prog, P("P.X")));
  EXPECT_FALSE(getPathedClassInProgram(program{{}, TOP{}, 0.0}, P("A")));

  auto elt = getPathedClassElementInProgram(P("P.M"), prog);
  ASSERT_TRUE(elt);
  EXPECT_TRUE(elt->as<ELEMENT>().specification.as<CLASSDEF>().class_.body.same(m.body));
  EXPECT_FALSE(getPathedClassElementInProgram(P("P"), prog));

  auto enclosing = getPathedEnclosingClassInProgram(P(".P.M"), prog);
  ASSERT_TRUE(enclosing);
  EXPECT_EQ(str(enclosing->first), ".P");
  EXPECT_EQ(enclosing->second.name, "P");
  EXPECT_EQ(str(getPathedEnclosingClassInProgram(P("Q"), prog)->first), "Q");
  EXPECT_EQ(getPathedEnclosingClassInProgram(P("P.Nothing"), prog)->second.name, "P");

  program within{{q}, WITHIN{P("L.S")}, 0.0};
  EXPECT_EQ(getPathedClassInProgramRespectWithin(P("L.S.Q"), within)->name, "Q");
  EXPECT_FALSE(getPathedClassInProgramRespectWithin(P("Q"), within));
  EXPECT_FALSE(getPathedClassInProgramRespectWithin(P("L.S"), within));
}

TEST_F(Fixture, FirstOfTwoAndSectionRules) {
  class_ b1 = cls("B", {}, R_BLOCK{});
  class_ b2 = cls("B", {}, R_RECORD{});
  class_ derived{"D",        false,    false,
                 false,      R_TYPE{}, DERIVED{typeSpec{P("Real"), std::nullopt}, {}, {}, std::nullopt},
                 dummyInfo()};
  class_ inner = cls("In", {});
  class_ ext{
      "X",        false,
      false,      false,
      R_MODEL{},  CLASS_EXTENDS{"Base", {}, std::nullopt, {PUBLIC{{classElt(inner)}, dummyInfo()}}, std::nullopt},
      dummyInfo()};
  class_ a =
      cls("A", {PUBLIC{{LEXER_COMMENT{"//"}, classElt(b1, true, innerOuter::INNER), classElt(derived), classElt(ext)},
                       dummyInfo()},
                PROTECTED{{classElt(b2), classElt(b2)}, dummyInfo()}});
  program two{{a, cls("A", {})}, TOP{}, 0.0};
  EXPECT_TRUE(getPathedClassInProgram(two, P("A.B"))->restriction.is<R_BLOCK>());
  EXPECT_FALSE(getPathedClassElementInProgram(P("A.B"), two));  // declared three times
  EXPECT_FALSE(getPathedClassInProgram(two, P("A.D.E")));
  EXPECT_EQ(getPathedClassInProgram(two, P("A.X.In"))->name, "In");

  Parts parts = getClassPartsInClass(a);
  EXPECT_TRUE(getClassFromProtectedParts("B", parts)->restriction.is<R_RECORD>());
  EXPECT_TRUE(getReplaceableClassFromParts("B", parts)->restriction.is<R_BLOCK>());
  EXPECT_TRUE(getInnerOrOuterClassFromParts("B", parts)->restriction.is<R_BLOCK>());
  EXPECT_EQ(strList(getClassNamesFromProtectedParts(parts)), "B B");
  EXPECT_EQ(strList(getReplaceableClassNamesFromParts(parts)), "B");
  EXPECT_EQ(strList(getInnerOrOuterClassNamesFromParts(parts)), "B");
  EXPECT_FALSE(getClassFromParts("a", getClassPartsInClass(m)));  // components are skipped
  EXPECT_FALSE(setClassPartsInClass(derived, {}));
  auto newExt = setClassPartsInClass(ext, {});
  ASSERT_TRUE(newExt);
  EXPECT_EQ(newExt->body.as<CLASS_EXTENDS>().baseClassName, "Base");
}

TEST_F(Fixture, RemovingOneComponentKeepsItsNeighbours) {
  Parts parts = getClassPartsInClass(m);
  Parts edited = removeComponentItemFromParts("b", parts);
  EXPECT_EQ(decls(edited), "PUBLIC{a/A c/C ; }EQUATIONS{}");
  auto newM = setClassPartsInClass(m, edited);
  ASSERT_TRUE(newM);
  // The equation section is the very one the class had.
  EXPECT_TRUE(edited.tail().head().same(parts.tail().head()));

  Parts none = removeConnectEquationItemInParts(R("x"), R("y"), parts);
  EXPECT_EQ(none.size(), 1u);
  EXPECT_TRUE(none.head().is<PUBLIC>());
  EXPECT_EQ(removeConnectEquationItemInParts(R("y"), R("x"), parts).size(), 2u);

  // Removing the whole declaration that holds b drops a and c too.
  Parts whole =
      mapElementItemsInParts([](const elementItem& i) { return removeElementWithComponentItemNamed("b", i); }, parts);
  EXPECT_EQ(decls(whole), "EQUATIONS{}");
  // An empty section that an edit leaves empty stays.
  Parts emptyPub{PUBLIC{{}, dummyInfo()}};
  EXPECT_EQ(removeComponentItemFromParts("a", emptyPub).size(), 1u);
}

TEST_F(Fixture, SplittingMovesCommentsAsExpected) {
  constrainClass k{EXTENDS{P("Real"), {}, std::nullopt}, cmt("K")};
  struct Case {
    const char* name;
    bool clause;
    std::string want;
  } cases[] = {
      {"b", false, "PUBLIC{x ; a/A c/C ; b/B ; y ; }"},        {"a", false, "PUBLIC{x ; b/B c/C ; a/A ; y ; }"},
      {"c", false, "PUBLIC{x ; a/A b/B ; c/C ; y ; }"},        {"b", true, "PUBLIC{x ; a/A c/C cb/K ; b cb/B ; y ; }"},
      {"c", true, "PUBLIC{x ; a/A b cb/B ; c/C cb/K ; y ; }"},
  };
  for (const Case& c : cases) {
    elementItem abc = decl({item("a", "A"), item("b", "B"), item("c", "C")},
                           c.clause ? std::optional<constrainClass>(k) : std::nullopt);
    Parts parts{PUBLIC{{decl({item("x")}), abc, decl({item("y")})}, dummyInfo()}};
    EXPECT_EQ(decls(breakoutComponentItemInParts(c.name, parts)), c.want) << c.name << c.clause;
  }
  // The first declaration already stands alone: nothing changes.
  List<elementItem> items{decl({item("b")}), decl({item("a"), item("b")})};
  EXPECT_TRUE(breakoutComponentItemInEltItems("b", items).same(items));

  auto [taken, index, rest] = takeComponentItem("b", {item("a"), item("b"), item("c")}, {item("z")});
  EXPECT_EQ(taken->component.name, "b");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(rest.size(), 3u);
  auto [none, minus, all] = takeComponentItem("q", {item("a")}, {});
  EXPECT_FALSE(none);
  EXPECT_EQ(minus, -1);
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(Fixture, ConstrainedByClauses) {
  Parts parts{PUBLIC{{decl({item("a", "A"), item("b", "B")})}, dummyInfo()}};
  Parts set = setConstrainedByTypeInComponentItemFromParts("b", P("Base"), false, parts);
  EXPECT_EQ(decls(set), "PUBLIC{a/A ; b cb/B ; }");
  Parts removed = removeConstrainedByTypeInComponentItemFromParts("b", set);
  EXPECT_EQ(decls(removed), "PUBLIC{a/A ; b/B ; }");

  elementArg mod = MODIFICATION{false, each::NON_EACH, P("x"), std::nullopt, std::nullopt, dummyInfo()};
  constrainClass withMods{EXTENDS{P("Old"), {mod}, std::nullopt}, cmt("K")};
  elementItem single = decl({item("b", "B")}, withMods);
  auto clauseOf = [](const elementItem& i) { return *i.as<ELEMENTITEM>().element.as<ELEMENT>().constrainClass; };
  constrainClass kept = clauseOf(setConstrainedByTypeInElementWithComponentItemNamed("b", P("New"), false, single));
  EXPECT_EQ(str(kept.elementSpec.as<EXTENDS>().path), "New");
  EXPECT_EQ(kept.elementSpec.as<EXTENDS>().elementArg.size(), 1u);
  EXPECT_EQ(*kept.comment->comment_, "K");
  EXPECT_TRUE(clauseOf(setConstrainedByTypeInElementWithComponentItemNamed("b", P("New"), true, single))
                  .elementSpec.as<EXTENDS>()
                  .elementArg.empty());
  elementItem noComment = decl({item("b", "B")}, constrainClass{EXTENDS{P("Old"), {}, std::nullopt}, std::nullopt});
  EXPECT_EQ(decls({PUBLIC{{removeConstrainedByTypeInElementWithComponentItemNamed("b", noComment)}, dummyInfo()}}),
            "PUBLIC{b ; }");
  // Other items come back as they were.
  elementItem other = decl({item("a"), item("b")});
  EXPECT_TRUE(setConstrainedByTypeInElementWithComponentItemNamed("b", P("New"), false, other).same(other));
}

TEST_F(Fixture, ComponentGettersAndEdits) {
  Parts parts{PUBLIC{{classElt(q), decl({item("a"), item("a", "second")})}, dummyInfo()},
              PROTECTED{{decl({item("h", "hidden")})}, dummyInfo()}};
  EXPECT_FALSE(getComponentItemNamed("a", parts.head().as<PUBLIC>().contents.head()));
  EXPECT_FALSE(getComponentItemList(LEXER_COMMENT{"//"}));
  EXPECT_FALSE(getComponentItemNamed("a", decl({item("a")})).value().comment);
  EXPECT_EQ(*getComponentItemFromParts("h", parts)->comment->comment_, "hidden");
  EXPECT_FALSE(getComponentItemFromParts("a", parts)->comment);
  EXPECT_TRUE(getProtectedElementWithComponentItemFromParts("h", parts));
  EXPECT_FALSE(getPublicElementWithComponentItemFromParts("h", parts));
  EXPECT_TRUE(getComponentItemList(decl({}))->empty());

  Parts replaced = replaceComponentItemInParts("a", item("z"), parts);
  EXPECT_EQ(decls(replaced), "PUBLIC{other; z z ; }PROTECTED{h/hidden ; }");
  Parts emptied = emptyClassElementInParts("Q", parts);
  const auto& cd =
      emptied.head().as<PUBLIC>().contents.head().as<ELEMENTITEM>().element.as<ELEMENT>().specification.as<CLASSDEF>();
  EXPECT_TRUE(cd.class_.body.as<PARTS>().classParts.empty());
  EXPECT_EQ(removeClassElementFromParts("Q", parts).head().as<PUBLIC>().contents.size(), 1u);
}

TEST_F(Fixture, ConnectEquations) {
  equationItem nested = EQUATIONITEM{EQ_FOR{{}, {connect("a", "b")}}, std::nullopt, dummyInfo()};
  Parts parts{EQUATIONS{{connect("a", "b"), EQUATIONITEMCOMMENT{"//"}, connect("a", "b"), nested}, dummyInfo()},
              INITIALEQUATIONS{{connect("a[1]", "b")}, dummyInfo()}, EQUATIONS{{}, dummyInfo()}};
  EXPECT_EQ(getConnectEquationItemsFromParts(parts).size(), 3u);
  EXPECT_FALSE(getConnectEquationItemFromParts(R("a"), R("c"), parts));
  EXPECT_TRUE(getConnectEquationItemFromParts(R("a[1]"), R("b"), parts));
  EXPECT_EQ(extractAndMapEquationItemsInEquationParts<equationItem>(getConnectEquationItem, parts).size(), 2u);

  Parts removed = removeConnectEquationItemInParts(R("a"), R("b"), parts);
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed.head().as<EQUATIONS>().contents.size(), 2u);  // the comment and the for-equation stay
  Parts replaced = replaceConnectEquationItemInParts(R("a"), R("b"), connect("p", "q"), parts);
  EXPECT_EQ(getConnectEquationItemsFromParts(replaced).size(), 3u);
  EXPECT_TRUE(getConnectEquationItemFromParts(R("p"), R("q"), replaced));
  EXPECT_EQ(removeConnectEquationItemInParts(R("a[1]"), R("b"), parts).size(), 2u);
  EXPECT_FALSE(getAssignmentItem(ALGORITHMITEM{ALG_RETURN{}, std::nullopt, dummyInfo()}));
}

}  // namespace
