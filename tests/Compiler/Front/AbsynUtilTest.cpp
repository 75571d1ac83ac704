#include "Front/AbsynUtil.h"

#include <gtest/gtest.h>

#include "AbsynTestSupport.h"
#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/ClassInf.h"
#include "Front/SCode.h"

namespace {

using namespace AbsynTest;
using namespace AbsynUtil;

TEST(AbsynUtilPaths, OperationsOnOnePath) {
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"first ident", pathFirstIdent(P(".A.B")), "A"},
      {"last ident", pathLastIdent(P(".A.B")), "B"},
      {"length", std::to_string(pathLength(P(".A.B"))), "2"},
      {"join drops first dot", str(joinPaths(P(".A"), P("B"))), "A.B"},
      {"join keeps tail dot", str(joinPaths(P("A"), P(".B"))), "A..B"},
      {"append ident", str(pathAppendIdent(P(".A"), "b")), ".A.b"},
      {"strip first", str(pathStripFirst(P(".A.B"))), "B"},
      {"strip first single", str(pathStripFirst(P(".A"))), "<none>"},
      {"strip last", str(pathStripLast(P(".A.B"))), ".A"},
      {"strip last single", str(pathStripLast(P("A"))), "<none>"},
      {"replace last", str(pathReplaceLast(P(".A.B"), P("C"))), ".A.C"},
      {"replace first", str(pathReplaceFirst(P("A.B"), P(".X"))), "X.B"},
      {"replace first single", str(pathReplaceFirst(P("A"), P(".X"))), ".X"},
      {"not fq", str(makeNotFullyQualified(FULLYQUALIFIED{P(".A")})), "A"},
      {"fq of fq", str(makeFullyQualified(P(".A"))), ".A"},
      {"without leading dot", pathToStringWithoutLeadingDot(P(".A.B"), "$"), "A$B"},
      {"strip prefix", str(pathStripPrefix(P("A"), P(".A.B"))), "B"},
      {"strip fq prefix", str(pathStripPrefix(P(".A"), P("A.B"))), "<none>"},
      {"strip whole", str(pathStripPrefix(P("A.B"), P("A.B"))), "<none>"},
      {"partial prefix same", str(pathStripPartialPrefix(P("A"), P("A"))), "A"},
      {"partial prefix", str(pathStripPartialPrefix(P("P.A"), P("A.B"))), "B"},
      {"partial prefix two", str(pathStripPartialPrefix(P("Q.P.A"), P("A.B"))), "A.B"},
      {"reversed", str(stringListPathReversed({"c", "b", "a"})), "a.b.c"},
      {"reversed empty", str(stringListPathReversed({})), "<none>"},
      {"from string", str(buildPathFromString(".A.B")), "A.B"},
      {"quoted", str(buildPathFromString("A.'x.y'.C")), "A.'x.y'.C"},
      {"empty dropped", str(buildPathFromStringList({"A", "", "B"})), "A.B"},
      {"empty first", str(buildPathFromStringList({"", "A"})), "A"},
      {"empty last", str(buildPathFromStringList({"A", ""})), "A."},
      {"strip dollars", str(stripInstanceFromPath(P(".a$q.c"))), ".a.c"},
      {"strip dollar start", str(stripInstanceFromPath(P("$x"))), ""},
      {"extend scope", str(extendScope(P(".A"), "x")), "A.x"},
      {"extend none", str(extendScope(std::nullopt, "x")), "x"},
      {"of list", str(pathOfList({"a", "b", "c"})), "a.b.c"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  EXPECT_TRUE(pathToWithin(P(".P.M")).is<WITHIN>());
  EXPECT_EQ(str(pathToWithin(P(".P.M")).as<WITHIN>().path), "P");
  EXPECT_TRUE(pathToWithin(P("M")).is<TOP>());
  EXPECT_TRUE(isPathIdentIgnoreFQ(P(".A")));
  EXPECT_FALSE(isPathIdentIgnoreFQ(P(".A.B")));
  EXPECT_TRUE(isEmptyPath(FULLYQUALIFIED{IDENT{""}}));
  auto split = splitQualAndIdentPath(P(".A.B"));
  ASSERT_TRUE(split);
  EXPECT_EQ(str(split->first) + "|" + str(split->second), "A|B");
  EXPECT_FALSE(splitQualAndIdentPath(P("A")));
  EXPECT_EQ(failureText([] { pathOfList({}); }), "Invalid input");
}

TEST(AbsynUtilPaths, PrefixAndSuffixTests) {
  struct Case {
    bool got, want;
    const char* what;
  } cases[] = {
      {pathPrefixOf(P("A.B"), P("A.B")), true, "prefix equal"},
      {pathTruePrefixOf(P("A.B"), P("A.B")), false, "true prefix equal"},
      {pathTruePrefixOf(P("A"), P("A.B")), true, "true prefix"},
      {pathPrefixOf(P(".A"), P("A.B")), true, "fq prefix"},
      {pathPrefixOf(P("A.C"), P("A.B")), false, "differs"},
      {pathPrefixOfStripDollars(P("A.B"), P("A.B$1")), true, "dollar"},
      {pathPrefixOfStripDollars(P("A.B"), P("A.B$1.c")), true, "dollar deeper"},
      {pathPrefixOfStripDollars(P("A.B"), P("A.B1")), false, "no dollar"},
      {pathPrefixOfStripDollars(P("A.B"), P("A$1.B")), false, "dollar before"},
      {pathSuffixOf(P("B.C"), P(".A.B.C")), true, "suffix"},
      {pathSuffixOf(P("A.B"), P("A.B.C")), false, "not suffix"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(AbsynUtilPaths, UnchangedPartsAreTheArgumentsOwn) {
  path ab = P("A.B");
  path fq = FULLYQUALIFIED{ab};
  EXPECT_TRUE(makeNotFullyQualified(fq).same(ab));
  EXPECT_TRUE(makeFullyQualified(fq).same(fq));
  EXPECT_TRUE(pathStripFirst(fq)->same(ab.as<QUALIFIED>().path));
  EXPECT_TRUE(pathStripPrefix(P("A"), ab)->same(ab.as<QUALIFIED>().path));
  path tail = P(".T");
  EXPECT_TRUE(joinPaths(P("X"), tail).as<QUALIFIED>().path.same(tail));
}

TEST(AbsynUtilPaths, EmptyListQueuesMessageAndFails) {
  ErrorUtil::clearMessages();
  EXPECT_EQ(failureText([] { buildPathFromStringList({}); }), "error");
  EXPECT_EQ(failureText([] { buildPathFromString(""); }), "error");
  EXPECT_TRUE(ErrorUtil::getMessagePresent(Error::MSG_63));
  ErrorUtil::clearMessages();
}

TEST(AbsynUtilCrefs, Conversions) {
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"to path subs", str(crefToPath(R("a[1].b"))), "<none>"},
      {"to path fq", str(crefToPath(R(".a.b"))), ".a.b"},
      {"to path wild", str(crefToPath(R("_"))), "<none>"},
      {"ignore subs", str(crefToPathIgnoreSubscripts(R("a[1].b[2]"))), "a.b"},
      {"ignore allwild", str(crefToPathIgnoreSubscripts(R("__"))), "*"},
      {"ignore wild rest", str(crefToPathIgnoreSubscripts(CREF_QUAL{"a", {}, WILD{}})), "a.*"},
      {"string", crefToStringIgnoreSubscripts(R(".a[1].b")), "a.b"},
      {"string wild", crefToStringIgnoreSubscripts(R("_")), "*"},
      {"fq wild", str(crefMakeFullyQualified(R("_"))), "._"},
      {"not fq", str(crefMakeNotFullyQualified(CREF_FULLYQUALIFIED{R(".a")})), "a"},
      {"path to cref", str(pathToCref(P(".A.B"))), ".A.B"},
      {"with subs", str(pathToCrefWithSubs(P("A.B"), {S(I(1))})), "A.B[1]"},
      {"join", str(joinCrefs(R("a[1].b"), R("c"))), "a[1].b.c"},
      {"join fq first", str(joinCrefs(R(".a"), R("b"))), ".a.b"},
      {"join fq second", str(joinCrefs(R("a"), R(".c"))), "<none>"},
      {"join wild first", str(joinCrefs(R("_"), R("c"))), "<none>"},
      {"join wild second", str(joinCrefs(R("a"), R("_"))), "a._"},
      {"first ident", crefFirstIdent(R(".a.b")), "a"},
      {"length", std::to_string(crefLength(R(".a[1].b"))), "2"},
      {"length wild", std::to_string(crefLength(R("_"))), "0"},
      {"last", str(crefLast(R("a.b[2]"))), "b[2]"},
      {"last subs", str(crefLastSubs(R("a.b[2]"))), "[2]"},
      {"strip last", str(crefStripLast(R(".a.b"))), ".a"},
      {"strip last single", str(crefStripLast(R("a"))), "<none>"},
      {"strip last wild", str(crefStripLast(CREF_QUAL{"a", {}, WILD{}})), "<none>"},
      {"strip last subs", str(crefStripLastSubs(R("a[1].b[2]"))), "a[1].b"},
      {"add subs", str(addSubscriptsLast(R("a.b[1]"), {S(I(2))})), "a.b[1,2]"},
      {"replace first", str(crefReplaceFirstWithPath(R("x[2].y"), P("P.Q"))), "P.Q[2].y"},
      {"replace first fq path", str(crefReplaceFirstWithPath(R("x[2]"), P(".P.Q"))), ".P.Q[2]"},
      {"replace first fq cref", str(crefReplaceFirstWithPath(R(".x.y"), P("P"))), ".P.y"},
      {"replace first wild", str(crefReplaceFirstWithPath(R("_"), P("P"))), "<none>"},
      {"all subs", str(crefGetArraySubscripts(R("a[1].b[2].c[1]"))), "[1,2]"},
      {"all subs one part", str(crefGetArraySubscripts(R("a[i,i]"))), "[i,i]"},
      {"all subs distinct", str(crefGetArraySubscripts(R("a[i,i].b"))), "[i]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  auto [pre, last] = crefSplitLast(R(".a[1].b.c"));
  EXPECT_EQ(str(pre) + "|" + str(last), "a[1].b|c");
  componentRef x = R("x");
  auto [none, same] = crefSplitLast(x);
  EXPECT_FALSE(none);
  EXPECT_TRUE(same.same(x));
}

TEST(AbsynUtilCrefs, WildcardsFail) {
  componentRef wildRest = CREF_QUAL{"a", {}, WILD{}};
  struct Case {
    std::function<void()> f;
    std::string msg;
  } cases[] = {
      {[&] { crefFirstIdent(R("_")); }, "AbsynUtil.crefFirstIdent: invalid input\n"},
      {[&] { crefLast(wildRest); }, "AbsynUtil.crefLast: invalid input\n"},
      {[&] { crefLastIdent(R("__")); }, "AbsynUtil.crefLastIdent: invalid input\n"},
      {[&] { crefLastSubs(wildRest); }, "AbsynUtil.crefLastSubs: invalid input\n"},
      {[&] { crefStripLastSubs(R("_")); }, "AbsynUtil.crefStripLastSubs: invalid input\n"},
      {[&] { addSubscriptsLast(wildRest, {}); }, "AbsynUtil.addSubscriptsLast: invalid input\n"},
      {[&] { crefGetArraySubscripts(R("_")); }, "AbsynUtil.crefGetArraySubscripts: invalid input\n"},
      {[&] { crefSplitLast(R("_")); }, "Invalid input"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureMsg(c.f), c.msg);
  EXPECT_EQ(failureText([] { crefFirstIdent(R("_")); }).rfind("File: Compiler/Front/AbsynUtil, Function: ", 0), 0u);

  try {
    crefToPath_raise(R("a.b[1]"));
    FAIL() << "no error";
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15198);
    EXPECT_EQ(e.tokens.toVector(), std::vector<std::string>{"a.b[1]"});
  }
  EXPECT_EQ(str(crefToPath_raise(R(".a.b"))), ".a.b");
}

TEST(AbsynUtilPredicates, Classifiers) {
  EXPECT_TRUE(isPredefinedClass(P("Real")));
  EXPECT_TRUE(isPredefinedClass(FULLYQUALIFIED{P(".Real")}));
  for (const char* n : {"StateSelect", "ExternalObject", "__Vantrel_Ternary", "Clock"})
    EXPECT_TRUE(isPredefinedClass(P(n)));
  for (const char* n : {"Modelica.Real", "real", "enumeration"}) EXPECT_FALSE(isPredefinedClass(P(n))) << n;

  EXPECT_FALSE(isEmptyModification(modification{{}, EQMOD{I(1), dummyInfo()}}));
  elementArg mod = MODIFICATION{false, each::NON_EACH, P(".a.b"), std::nullopt, std::nullopt, dummyInfo()};
  EXPECT_FALSE(isEmptyModification(modification{{mod}, NOMOD{}}));
  EXPECT_TRUE(isEmptyModification(modification{{}, NOMOD{}}));
  EXPECT_TRUE(isElementArgWithPath(P("a.b"), mod));
  elementArg redecl = REDECLARATION{
      false, redeclare::REDECLARE, each::NON_EACH, EXTENDS{P("a.b"), {}, std::nullopt}, std::nullopt, dummyInfo()};
  EXPECT_FALSE(isElementArgWithPath(P("a.b"), redecl));

  EXPECT_FALSE(isAlgorithmAssignmentItem(ALGORITHMITEMCOMMENT{"//"}));
  EXPECT_FALSE(
      isAlgorithmAssignmentItem(ALGORITHMITEM{ALG_NORETCALL{R("f"), FUNCTIONARGS{{}}}, std::nullopt, dummyInfo()}));
  EXPECT_TRUE(isAlgorithmAssignmentItem(ALGORITHMITEM{ALG_ASSIGN{C("x"), I(1)}, std::nullopt, dummyInfo()}));
  EXPECT_TRUE(isFunctionRestriction(R_FUNCTION{FR_OPERATOR_FUNCTION{}}));
  EXPECT_FALSE(isPackageRestriction(R_OPERATOR_RECORD{}));

  const innerOuter all[] = {innerOuter::INNER, innerOuter::OUTER, innerOuter::INNER_OUTER, innerOuter::NOT_INNER_OUTER};
  std::string table;
  for (auto f : {isInner, isOnlyInner, isInnerOuter, isNotInnerOuter, isOuter, isOnlyOuter}) {
    for (innerOuter io : all) table += f(io) ? "1" : "0";
    table += " ";
  }
  EXPECT_EQ(table, "1010 1000 0010 0001 0110 0100 ");
}

TEST(AbsynUtilPredicates, SourceFiles) {
  EXPECT_TRUE(filenameIsPackageMo(std::string("Lib/package.mo")));
  for (const char* f : {"package.mo", "Lib\\package.mo", "Lib/Package.mo"})
    EXPECT_FALSE(filenameIsPackageMo(std::string(f))) << f;
  EXPECT_FALSE(filenameIsPackageMo(std::nullopt));
  EXPECT_TRUE(filenamesEqual(std::nullopt, std::nullopt));
  EXPECT_FALSE(filenamesEqual(std::nullopt, std::string("a")));
  EXPECT_EQ(filenameJoin({std::nullopt, std::string("a"), std::nullopt, std::string("b")}),
            std::optional<std::string>("a/b"));
  EXPECT_EQ(filenameJoin({std::nullopt}), std::nullopt);
  EXPECT_EQ(fileInfoOptToFilename(std::nullopt), "");
  EXPECT_EQ(fileInfoOptToFilename(std::nullopt, "dflt"), "dflt");
  EXPECT_FALSE(isReadOnly(std::nullopt));
  EXPECT_EQ(filenameDirname(std::string("a/b/c.mo")), std::optional<std::string>("a/b"));
}

TEST(AbsynUtilExpressions, CollectsReferencesInDefinedOrder) {
  auto call = [](const std::string& f, List<exp> args) { return exp(CALL{R(f), FUNCTIONARGS{{args, {}}}}); };
  exp sum = BINARY{C("x"), operator_::ADD, call("f", {BINARY{C("a"), operator_::ADD, C("b")}, C("c")})};
  exp ifexp = IFEXP{C("c"), C("a"), C("e"), {{C("d"), C("b")}}};
  forIterator it{"i", std::nullopt, RANGE{I(1), std::nullopt, C("n")}};
  exp reduction = CALL{R("sum"), FOR_ITER_FARG{CREF{R("x[i]")}, reductionIterType::COMBINE, {it}}};
  struct Case {
    const char* what;
    bool S, F;
    exp e;
    std::string want;
  } cases[] = {
      {"call both", true, true, sum, "f b a c x"},
      {"call none", false, false, sum, "b a c x"},
      {"twice", false, false, BINARY{C("a"), operator_::ADD, C("a")}, "a a"},
      {"subs", true, false, BINARY{CREF{R("a[i]")}, operator_::ADD, C("b")}, "b a[i] i"},
      {"no subs", false, false, BINARY{CREF{R("a[i]")}, operator_::ADD, C("b")}, "b a[i]"},
      {"qualified subs", true, false, CREF{R("a.b[k]")}, "a.b[k] k"},
      {"if", false, false, ifexp, "e a c"},
      {"canonical if", false, false, canonIfExp(ifexp), "e b d a c"},
      {"reduction", true, true, reduction, "sum n x[i] i"},
      {"code", true, true, CODE{C_STR_EXPRESSION{"x"}}, ""},
      {"string", true, true, STRING{"s"}, ""},
      {"end", true, true, END{}, ""},
      {"wild", true, true, CREF{WILD{}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(strList(getCrefFromExp(c.S, c.F, c.e)), c.want) << c.what;
}

TEST(AbsynUtilExpressions, AccessorsAndRewrites) {
  EXPECT_EQ(expInteger(UNARY{operator_::UMINUS, I(5)}), -5);
  EXPECT_EQ(expInteger(UNARY{operator_::UMINUS, UNARY{operator_::UMINUS, I(5)}}), std::nullopt);
  EXPECT_EQ(expInteger(UNARY{operator_::UMINUS, I(INT64_MIN)}), INT64_MIN);
  EXPECT_EQ(expRealOrCoercionFromInteger(UNARY{operator_::UMINUS, REAL{"1.5e3"}}),
            std::optional<std::string>("-1.5e3"));
  EXPECT_EQ(expRealOrCoercionFromInteger(UNARY{operator_::UMINUS, I(3)}), std::optional<std::string>("-3"));
  EXPECT_EQ(expRealOrCoercionFromInteger(STRING{"a"}), std::nullopt);
  EXPECT_EQ(expCrefIdent(C("x")), std::optional<std::string>("x"));
  EXPECT_EQ(expCrefIdent(CREF{R("x[1]")}), std::nullopt);
  EXPECT_TRUE(isInitial(CALL{R("initial"), FUNCTIONARGS{{}}}));
  EXPECT_TRUE(isInitial(CALL{R(".initial"), FUNCTIONARGS{{}}}));
  EXPECT_FALSE(isInitial(CALL{R("a.initial"), FUNCTIONARGS{{}}}));
  EXPECT_FALSE(isInitial(C("initial")));
  auto strs = expStringList({STRING{"a"}, STRING{"b"}});
  ASSERT_TRUE(strs);
  EXPECT_EQ(strs->toVector(), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(expStringList({STRING{"a"}, C("x")}));
  EXPECT_TRUE(expStringList({})->empty());
  EXPECT_TRUE(opIsElementWise(operator_::UMINUS_EW));
  EXPECT_FALSE(opIsElementWise(operator_::UMINUS));

  auto [colon, exps] = getExpsFromArrayDim({NOSUB{}, S(C("n")), NOSUB{}});
  EXPECT_TRUE(colon);
  EXPECT_EQ(strList(exps), "n");
  EXPECT_FALSE(getExpsFromArrayDimOpt(std::nullopt).first);

  EXPECT_EQ(str(crefInsertSubscriptLstLst2(R("a.b[3].c"), {{S(I(1))}})), "a[1].b[3].c");
  EXPECT_EQ(str(crefInsertSubscriptLstLst2(R(".a.b"), {{S(I(1))}, {S(I(2))}})), ".a[1].b[2]");
  EXPECT_EQ(str(crefInsertSubscriptLstLst2(R("a[2]"), {{}})), "a");
  EXPECT_EQ(failureMsg([] {
              crefInsertSubscriptLstLst2(R("a.b"), {{S(I(1))}, {S(I(2))}, {S(I(3))}});
            }),
            "AbsynUtil.crefInsertSubscriptLstLst2: invalid input\n");

  EXPECT_EQ(strList(removeCrefFromCrefs({R("x"), R("x.y"), R("x[1]"), R("y"), R(".x"), R("x[1].z")}, R("x"))),
            "x[1] y .x");
  EXPECT_EQ(strList(removeCrefFromCrefs({R("x"), R("y")}, R("x[1]"))), "x y");

  int calls = 0;
  componentRef mapped = mapCrefParts(
      [&](const componentRef& c) -> componentRef {
        ++calls;
        return c.is<CREF_IDENT>() && c.as<CREF_IDENT>().name == "a" ? componentRef(R("p.q")) : c;
      },
      R("a.b"));
  // The part's answer is not a single part: the answer for the whole counts.
  EXPECT_EQ(str(mapped), "a.b");
  EXPECT_EQ(calls, 2);

  exp nested = canonIfExp(IFEXP{C("c"), C("t"), C("f"), {{C("c1"), C("t1")}, {C("c2"), C("t2")}}});
  const auto& outer = nested.as<IFEXP>();
  EXPECT_TRUE(outer.elseIfBranches.empty());
  const auto& mid = outer.elseValue.as<IFEXP>();
  EXPECT_EQ(str(mid.condition), "c1");
  EXPECT_EQ(str(mid.elseValue.as<IFEXP>().elseValue), "f");
  EXPECT_EQ(failureMsg([] { canonIfExp(C("x")); }), "AbsynUtil.canonIfExp: invalid input\n");
  EXPECT_EQ(typeSpecPathString(typeSpec{P(".A.B"), arrayDim{S(I(3))}}), ".A.B");
}

class_ plainClass(const std::string& name, List<classPart> parts) {
  return class_{name, false, false, false, R_MODEL{}, PARTS{{}, parts, std::nullopt, std::nullopt}, dummyInfo()};
}

elementItem component(const std::string& name) {
  return ELEMENTITEM{
      ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER,
              COMPONENTS{elementAttributes{},
                         typeSpec{P("Real"), std::nullopt},
                         {componentItem{Absyn::component{name, {}, std::nullopt}, std::nullopt, std::nullopt}}},
              dummyInfo(), std::nullopt}};
}

TEST(AbsynUtilClasses, ElementsAnnotationsAndLocations) {
  elementItem unit = ELEMENTITEM{DEFINEUNIT{"m", {}}};
  class_ c = plainClass("C", {PUBLIC{{component("a"), component("b")}, dummyInfo()}, EQUATIONS{{}, dummyInfo()},
                              PROTECTED{{unit, LEXER_COMMENT{"//"}, component("c"), unit}, dummyInfo()}});
  EXPECT_EQ(getElementItemsInClass(c).size(), 6u);
  EXPECT_EQ(getDefineUnitsInElements(getElementItemsInClass(c)).size(), 2u);
  class_ derived{"D",        false,    false,
                 false,      R_TYPE{}, DERIVED{typeSpec{P("Real"), std::nullopt}, {}, {}, std::nullopt},
                 dummyInfo()};
  EXPECT_TRUE(getElementItemsInClass(derived).empty());

  auto spec = [](const elementItem& i) { return i.as<ELEMENTITEM>().element.as<ELEMENT>().specification; };
  EXPECT_EQ(elementSpecName(spec(component("x"))), "x");
  EXPECT_EQ(elementSpecName(CLASSDEF{false, c}), "C");
  elementSpec two = COMPONENTS{elementAttributes{},
                               typeSpec{P("Real"), std::nullopt},
                               {componentItem{Absyn::component{"x", {}, std::nullopt}, std::nullopt, std::nullopt},
                                componentItem{Absyn::component{"y", {}, std::nullopt}, std::nullopt, std::nullopt}}};
  EXPECT_EQ(failureMsg([&] { elementSpecName(two); }), "AbsynUtil.elementSpecName: invalid input\n");

  EXPECT_EQ(restrString(R_OPERATOR_RECORD{}), "* Unknown restriction *");
  EXPECT_EQ(restrString(R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::PURE}}), "Absyn.PURE FUNCTION");
  EXPECT_EQ(restrString(R_EXP_CONNECTOR{}), "EXPANDABLE CONNECTOR");
  EXPECT_EQ(restrString(R_PREDEFINED_BOOLEAN{}), "PREDEFINED_BOOL");
  EXPECT_EQ(restrString(R_CLASS{}), "Absyn.CLASS");

  auto mod = [](const std::string& p, std::int64_t v) {
    return elementArg(MODIFICATION{false, each::NON_EACH, P(p), modification{{}, EQMOD{I(v), dummyInfo()}},
                                   std::nullopt, dummyInfo()});
  };
  auto names = [](const List<elementArg>& l) {
    std::string s;
    for (const elementArg& a : l) s += str(a.as<MODIFICATION>().path) + " ";
    return s;
  };
  List<elementArg> second{mod("b", 5)};
  List<elementArg> merged = mergeAnnotations({mod("a", 1), mod("b", 2), mod("Icon.c", 3)}, second);
  EXPECT_EQ(names(merged), "a Icon.c b ");
  EXPECT_TRUE(merged.tail().tail().same(second));
  EXPECT_TRUE(classModifierCheck(P("b"), {mod("b", 1)}));
  EXPECT_FALSE(classModifierCheck(P(".b"), {mod("b", 1)}));
  elementArg redecl = REDECLARATION{
      false, redeclare::REDECLARE, each::NON_EACH, EXTENDS{P("B"), {}, std::nullopt}, std::nullopt, dummyInfo()};
  EXPECT_TRUE(mergeAnnotations({}, {redecl}).head().is<REDECLARATION>());
  try {
    mergeAnnotations({redecl}, {});
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15104);
    EXPECT_EQ(e.tokens.toVector(), (std::vector<std::string>{"AbsynUtil.mergeAnnotations", "Unexpected redeclare."}));
  }

  info a;
  a.lineNumberStart = 1;
  a.columnNumberStart = 2;
  a.lastEditTime = 5;
  a.lastParsedTime = 3;
  a.dirty = true;
  info b;
  b.fileInfo = fileInfo{"F.mo", lineEnding::Unix, false};
  b.lineNumberEnd = 9;
  b.columnNumberEnd = 8;
  b.lastEditTime = 7;
  b.lastParsedTime = 1;
  info m = mergeInfo(a, b);
  EXPECT_EQ(m.fileInfo->fileName, "F.mo");
  EXPECT_EQ(std::vector<std::int64_t>({m.lineNumberStart, m.columnNumberStart, m.lineNumberEnd, m.columnNumberEnd}),
            (std::vector<std::int64_t>{1, 2, 9, 8}));
  EXPECT_EQ(m.lastEditTime, 7);
  EXPECT_EQ(m.lastParsedTime, 1);
  EXPECT_TRUE(m.dirty);
  info other = b;
  other.fileInfo->fileName = "G.mo";
  EXPECT_EQ(failureText([&] { mergeInfo(b, other); }), "AbsynUtil.mergeInfo: Differing filenames.");
  other = b;
  other.fileInfo->isReadOnly = true;
  EXPECT_THROW(mergeInfo(b, other), InvalidArgument);

  class_ inFile = c;
  inFile.info.fileInfo = fileInfo{"F.mo", lineEnding::Unix, false};
  class_ same = setClassFilename(inFile.info.fileInfo, inFile);
  EXPECT_TRUE(same.body.same(inFile.body));
  EXPECT_EQ(same.info.lastEditTime, inFile.info.lastEditTime);
  class_ cleared = setClassFilename(std::nullopt, inFile);
  EXPECT_FALSE(cleared.info.fileInfo);

  elementItem wrapped = buildClassElement(c);
  const ELEMENT& e = wrapped.as<ELEMENTITEM>().element.as<ELEMENT>();
  EXPECT_EQ(e.innerOuter, innerOuter::NOT_INNER_OUTER);
  EXPECT_FALSE(e.specification.as<CLASSDEF>().replaceable);

  ClassInf::state st = classInf_start(SCode::R_CONNECTOR{true}, P("A.B"));
  ASSERT_TRUE(st.is<ClassInf::CONNECTOR>());
  EXPECT_TRUE(st.as<ClassInf::CONNECTOR>().isExpandable);
  EXPECT_EQ(str(st.as<ClassInf::CONNECTOR>().path), ".A.B");
}

}  // namespace
