#include "Front/SCodeFuncs.h"

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Front/Dump.h"
#include "Front/SCodeUtil.h"
#include "SCodeTestSupport.h"
#include "Util/Derived.h"
#include "Util/Failure.h"

namespace {

using namespace SCodeTest;
namespace sc = SCodeFuncs::sCode;

class SCodeFuncsTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::reset(); }
  void TearDown() override { ErrorExt::reset(); }

  static SCode::element translateOne(const std::string& text) {
    return SCodeUtil::translateAbsyn2SCode(parse(text)).head();
  }
  // The elements of "model M <body> end M;".
  static std::vector<SCode::element> members(const std::string& body) {
    return elems(translateOne("model M " + body + " end M;")).toVector();
  }
  static SCode::element member(const std::string& body) { return members(body).front(); }
  static std::vector<SCode::equation> equations(const std::string& eqs) {
    return SCode::CLASS(cls(translateOne("model M equation " + eqs + " end M;")))
        .classDef.as<SCode::PARTS>()
        .parts.eqns.toVector();
  }
  static std::vector<SCode::statement> statements(const std::string& sts) {
    return body(translateOne("model M algorithm " + sts + " end M;")).algs.head().toVector();
  }
  static Absyn::exp E(const std::string& text) {
    return equations("x = " + text + ";").front().as<SCode::EQ_EQUALS>().rhs;
  }
  static std::string uses(const List<sc::IteratorUse>& l) {
    std::string s;
    for (const auto& [cr, p] : l)
      s += (s.empty() ? "" : " ") + Dump::printComponentRefStr(cr) + ":" + std::to_string(p);
    return s;
  }
  static std::string failureOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const KernelFailure& e) {
      return e.what();
    }
    return "";
  }
};

// ---- queries, accessors and setters ------------------------------------------------------

TEST_F(SCodeFuncsTest, AccessorsOfElements) {
  std::vector<SCode::element> m = members("extends A.B; extends .A.B; import C.D; Real x \"c\"; model N end N;");
  EXPECT_FALSE(sc::elementName(m[0]));
  EXPECT_EQ(sc::getElementName(m[0]), "A.B");
  EXPECT_EQ(sc::getElementName(m[1]), ".A.B");
  EXPECT_FALSE(sc::getElementName(m[2]));
  EXPECT_EQ(sc::getElementName(m[3]), "x");
  EXPECT_EQ(sc::componentName(m[3]), "x");
  EXPECT_FALSE(sc::className(m[3]));
  EXPECT_EQ(sc::className(m[4]), "N");
  EXPECT_FALSE(sc::getElementComment(m[0]));
  ASSERT_TRUE(sc::getElementComment(m[4]));
  EXPECT_FALSE(sc::getElementComment(m[4])->comment_);
  EXPECT_EQ(sc::getElementComment(m[3])->comment_, "c");
  EXPECT_EQ(sc::elementNameInfo(m[3]).first, "x");
  EXPECT_NE(sc::elementInfo(m[2]).lineNumberStart, 0);

  SCode::element unit = SCode::DEFINEUNIT{"m", SCode::visibility::PUBLIC, std::nullopt, std::nullopt};
  EXPECT_EQ(sc::elementInfo(unit).lineNumberStart, 0);
  EXPECT_EQ(sc::getModifierInfo(SCode::NOMOD{}).lineNumberStart, 0);

  struct Case {
    std::function<void()> run;
    const char* text;
  } cases[] = {
      {[&] { sc::elementPrefixes(m[2]); },
       "File: Compiler/Front/SCodeFuncs, Function: sCode__elementPrefixes, Line: 1075, Msg: SCode.elementPrefixes: "
       "invalid input\n"},
      {[&] { sc::isElementRedeclare(m[0]); },
       "File: Compiler/Front/SCodeFuncs, Function: sCode__elementPrefixes, Line: 1075, Msg: SCode.elementPrefixes: "
       "invalid input\n"},
      {[&] { sc::elementNameInfo(m[0]); },
       "File: Compiler/Front/SCodeFuncs, Function: sCode__elementNameInfo, Line: 1945, Msg: SCode.elementNameInfo: "
       "invalid input\n"},
      {[&] { sc::setClassName("y", m[3]); },
       "File: Compiler/Front/SCodeFuncs, Function: sCode__setClassName, Line: 2026, Msg: SCode.setClassName: invalid "
       "input\n"},
      {[&] { sc::classSetPartial(SCode::partial::PARTIAL, m[3]); },
       "File: Compiler/Front/SCodeFuncs, Function: sCode__classSetPartial, Line: 1336, Msg: SCode.classSetPartial: "
       "invalid input\n"},
      {[&] { sc::setClassPartialPrefix(SCode::partial::PARTIAL, m[3]); },
       "File: Compiler/Front/SCodeFuncs, Function: sCode__setClassPartialPrefix, Line: 410, Msg: "
       "SCode.setClassPartialPrefix: invalid input\n"},
      {[&] { sc::isRestrictionImpure(SCode::R_MODEL{}); },
       "File: Compiler/Front/SCodeFuncs, Function: sCode__isRestrictionImpure, Line: 1441, Msg: "
       "SCodeFuncs.sCode__isRestrictionImpure: invalid input\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.run), c.text);
  try {
    sc::setComponentName(m[4], "y");
    ADD_FAILURE() << "no raise";
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15104);
    EXPECT_EQ(e.tokens.toVector(),
              (std::vector<std::string>{"SCodeFuncs.sCode__setComponentName", "Expected COMPONENT."}));
  }
}

TEST_F(SCodeFuncsTest, SettersShareOrCopy) {
  SCode::element n = member("model N end N;");
  EXPECT_TRUE(sc::setClassName("N", n).same(n));
  EXPECT_EQ(cls(sc::setClassName("K", n)).name, "K");
  SCode::element p = sc::classSetPartial(SCode::partial::NOT_PARTIAL, n);
  EXPECT_FALSE(p.same(n));
  EXPECT_TRUE(Derived::equal(p, n));
  EXPECT_TRUE(sc::setClassPartialPrefix(SCode::partial::NOT_PARTIAL, n).same(n));
  EXPECT_EQ(cls(sc::setClassPartialPrefix(SCode::partial::PARTIAL, n)).partial, SCode::partial::PARTIAL);

  std::vector<SCode::element> m = members("Real x; protected Real y; public extends B; model C end C;");
  EXPECT_EQ(sc::makeElementProtected(m[0]).as<SCode::COMPONENT>().prefixes.visibility, SCode::visibility::PROTECTED);
  EXPECT_TRUE(sc::makeElementProtected(m[1]).same(m[1]));
  EXPECT_EQ(sc::makeElementProtected(m[2]).as<SCode::EXTENDS>().visibility, SCode::visibility::PROTECTED);
  EXPECT_TRUE(sc::makeElementProtected(m[3]).same(m[3]));
  EXPECT_EQ(sc::setComponentName(m[0], "z").as<SCode::COMPONENT>().name, "z");
  EXPECT_FALSE(sc::setComponentMod(m[3], SCode::NOMOD{}));

  // Adding an element puts it in front; a short class definition takes none.
  std::optional<SCode::element> added = sc::addElementToClass(m[0], translateOne("model K Real a; end K;"));
  ASSERT_TRUE(added);
  EXPECT_EQ(sc::componentNames(*added).toVector(), (std::vector<std::string>{"x", "a"}));
  EXPECT_FALSE(sc::addElementToClass(m[0], translateOne("type T = Real;")));
}

TEST_F(SCodeFuncsTest, PredicatesAndClassBodies) {
  SCode::element rec = translateOne(
      "operator record R\n"
      "  operator '+' function f algorithm end f; end '+';\n"
      "  operator function g algorithm end g;\n"
      "  Real a;\n"
      "end R;");
  EXPECT_TRUE(sc::isOperatorRecord(rec));
  EXPECT_TRUE(sc::isRecord(rec));
  EXPECT_FALSE(sc::isOperator(rec));
  EXPECT_TRUE(sc::isOperator(find(rec, "'+'")));
  EXPECT_TRUE(sc::isOperator(find(rec, "g")));
  EXPECT_TRUE(sc::isFunction(find(rec, "g")));
  EXPECT_TRUE(sc::isImpureFunctionRestriction(SCode::FR_EXTERNAL_FUNCTION{true}));
  EXPECT_TRUE(sc::isRestrictionImpure(SCode::R_FUNCTION{SCode::FR_EXTERNAL_FUNCTION{true}}));
  EXPECT_FALSE(sc::isRestrictionImpure(SCode::R_FUNCTION{SCode::FR_OPERATOR_FUNCTION{}}));
  EXPECT_FALSE(sc::isFunctionOrExtFunctionRestriction(SCode::R_FUNCTION{SCode::FR_RECORD_CONSTRUCTOR{}}));
  EXPECT_FALSE(sc::potentialBool(SCode::connectorType::NON_CONNECTOR));
  EXPECT_TRUE(sc::isParameterOrConst(Absyn::variability::CONST));

  SCode::element m = translateOne("model M extends B; Real x; Integer n; model N end N; Real x; end M;");
  EXPECT_FALSE(sc::getClassComponents(m));
  EXPECT_EQ(sc::componentNames(m).toVector(), (std::vector<std::string>{"x", "n", "x"}));
  EXPECT_TRUE(sc::getElementNamed("x", m)->same(elems(m).tail().head()));
  EXPECT_TRUE(sc::getElementNamed("N", m)->is<SCode::CLASS>());
  EXPECT_FALSE(sc::getElementNamed("B", m));
  auto comps = sc::getClassComponents(translateOne("record R Real a; Real b; end R;"));
  ASSERT_TRUE(comps);
  EXPECT_EQ(comps->second.toVector(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SCodeFuncsTest, ExternalObjects) {
  struct Case {
    const char* body;
    bool external;
  } cases[] = {
      {"extends ExternalObject; function constructor end constructor; function destructor end destructor;", true},
      {"function destructor end destructor; extends .ExternalObject; model constructor end constructor;", true},
      {"extends Modelica.ExternalObject; function constructor end constructor; function destructor end destructor;",
       false},
      {"extends ExternalObject; function constructor end constructor; function destructor end destructor; Real x;",
       false},
      {"extends ExternalObject; function constructor end constructor; Real destructor;", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sc::classIsExternalObject(translateOne(std::string("class E ") + c.body + " end E;")), c.external)
        << c.body;
}

TEST_F(SCodeFuncsTest, NamedBooleanAnnotations) {
  struct Case {
    const char* annotation;
    bool inlined;
  } cases[] = {
      {"Inline = true", true},         {"Inline = false", false},      {"Inline", false},
      {"Other(Inline = true)", false}, {"A = 1, Inline = true", true}, {"Inline = 1 == 1", false},
  };
  for (const Case& c : cases) {
    SCode::element f = translateOne(std::string("function f annotation(") + c.annotation + "); end f;");
    EXPECT_EQ(sc::hasBooleanNamedAnnotationInClass(f, "Inline"), c.inlined) << c.annotation;
    EXPECT_EQ(sc::optCommentHasBooleanNamedAnnotation(cls(f).cmt, "Inline"), c.inlined) << c.annotation;
  }
  EXPECT_FALSE(sc::hasBooleanNamedAnnotation(SCode::NOMOD{}, "Inline"));
  EXPECT_FALSE(sc::optCommentHasBooleanNamedAnnotation(std::nullopt, "Inline"));
}

TEST_F(SCodeFuncsTest, EnumerationLiteralComponents) {
  Absyn::info at;
  at.lineNumberStart = 3;
  std::optional<SCode::element> c = sc::makeEnumType(at, SCode::enum_{"Start", SCode::emptyComment});
  ASSERT_TRUE(c);
  EXPECT_TRUE(Derived::equal(c->as<SCode::COMPONENT>().attributes, SCode::constantAttributes));
  EXPECT_FALSE(sc::makeEnumType(at, SCode::enum_{"start", SCode::emptyComment}));
  ASSERT_EQ(ErrorExt::getNumMessages(), 1);
  ErrorExt::queuedMessage m = ErrorExt::popMessageSingle();
  EXPECT_EQ(ErrorExt::getErrorId(m), 127);
  EXPECT_EQ(ErrorExt::getMessageStr(m), "Invalid use of reserved attribute name start as enumeration literal.\n");
  EXPECT_EQ(ErrorExt::getFileInfo(m)->lineNumberStart, 3);
}

// ---- equality, merging and propagation ---------------------------------------------------

TEST_F(SCodeFuncsTest, ElementEquality) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Real x(start = 1) \"one\";", "Real x(start = 1) \"two\" annotation(A = 1);", true},
      {"Real x(start = 1, fixed = true);", "Real x(fixed = true, start = 1);", false},
      {"Real x = 1;", "Real x = 1.0;", true},
      {"Real x if 1 > 0;", "Real x if 1.0 > 0;", false},
      {"extends B(k = 1);", "protected extends .B(k = 1) annotation(A = 1);", true},
      {"model N equation terminate(\"t\"); end N;", "model N equation terminate(\"t\"); end N;", true},
      {"model N equation terminate(\"t\"); end N;", "model N equation terminate(\"u\"); end N;", false},
      {"function f = $overload(g, h);", "function f = $overload(g, h);", true},
      {"model N equation when c then x = 1; elsewhen d then x = 2; end when; end N;",
       "model N equation when c then x = 1; end when; end N;", false},
      {"model N equation assert(c, \"m\"); end N;", "model N equation assert(c, \"m\", AssertionLevel.warning); end N;",
       false},
      {"model N equation connect(a, b); end N;", "model N equation connect(b, a); end N;", false},
      {"function f external \"C\" g(); end f;", "function f external \"C\" h(); end f;", false},
      {"model N algorithm x := 1; end N;", "model N algorithm x := 1; y := 2; end N;", false},
      {"model N algorithm (a, b) := f(); end N;", "model N algorithm (a, b) := f(); end N;", true},
      {"type E = enumeration(a \"x\", b);", "type E = enumeration(a, b);", true},
  };
  for (const Case& c : cases) EXPECT_EQ(sc::elementEqual(member(c.a), member(c.b)), c.equal) << c.a << " vs " << c.b;
  EXPECT_FALSE(sc::connectorTypeEqual(SCode::connectorType::NON_CONNECTOR, SCode::connectorType::NON_CONNECTOR));
  EXPECT_TRUE(sc::attributesEqual(SCode::variableAttributes, SCode::variableAttributes));
}

TEST_F(SCodeFuncsTest, ALibraryInheritedTwiceIsIdentical) {
  Absyn::program prog = parse(readFixture("Library.mo"));
  SCode::element once = SCodeUtil::translateAbsyn2SCode(prog).head();
  SCode::element twice = SCodeUtil::translateAbsyn2SCode(prog).head();
  EXPECT_FALSE(once.same(twice));
  EXPECT_TRUE(sc::elementEqual(once, twice));
  // One changed binding deep inside makes the packages differ.
  std::string text = readFixture("Library.mo");
  text.replace(text.find("T_ref = 293.15"), 14, "T_ref = 293.16");
  EXPECT_FALSE(sc::elementEqual(once, SCodeUtil::translateAbsyn2SCode(parse(text)).head()));
}

TEST_F(SCodeFuncsTest, NestedStatementsCompareWithTheirPositions) {
  SCode::statement a = statements("if c then\n x := 1; end if;").front();
  SCode::statement b = statements("if c then x := 1; end if;").front();
  EXPECT_FALSE(sc::algorithmEqual2(a, b));
  // The outermost statement's own position and comment do not count.
  SCode::ALG_IF moved = a.as<SCode::ALG_IF>();
  moved.info = Absyn::info{};
  moved.comment.comment_ = "moved";
  EXPECT_TRUE(sc::algorithmEqual2(a, moved));
  EXPECT_FALSE(Absyn::enable_compare_info);
}

TEST_F(SCodeFuncsTest, MergingModifiers) {
  auto mod = [&](const std::string& m) { return member("T x" + m + ";").as<SCode::COMPONENT>().modifications; };
  SCode::mod_ outer = mod("(final x = 1, y(start = 2))");
  EXPECT_EQ(modStr(sc::mergeModifiers(outer, mod("(y = 3, z = 4) = 5"))), "(final x = 1, y(start = 2), z = 4) = 5");
  SCode::mod_ inner = mod("(a = 1)");
  EXPECT_TRUE(sc::mergeModifiers(SCode::NOMOD{}, inner).same(inner));
  SCode::mod_ redecl = mod("(redeclare Real y)").as<SCode::MOD>().submods.head().mod_;
  EXPECT_TRUE(sc::mergeModifiers(outer, redecl).same(outer));
  EXPECT_EQ(modStr(sc::mergeModifiers(mod("(x = 1)"), mod("(x = 2, x = 3)"))), "(x = 1, x = 3)");
  EXPECT_EQ(modStr(sc::stripSubmod(mod("(x = 1) = 2"))), " = 2");
  List<SCode::subMod> subs = mod("(a = 1, b = 2, b = 3)").as<SCode::MOD>().submods;
  List<SCode::subMod> removed = sc::removeSub(SCode::subMod{"a", SCode::NOMOD{}}, subs);
  EXPECT_TRUE(removed.same(subs.tail()));

  // A redeclared short class merged with the one it replaces.
  SCode::element n = member("type T = Real(min = 0);");
  SCode::element o = member("type T = Real(max = 1);");
  SCode::element merged = sc::mergeWithOriginal(n, o);
  EXPECT_EQ(modStr(cls(merged).classDef.as<SCode::DERIVED>().modification), "(min = 0, max = 1)");
  SCode::element f = member("function T algorithm end T;");
  EXPECT_TRUE(sc::mergeWithOriginal(f, o).same(f));
  SCode::element longClass = member("model T Real z; end T;");
  EXPECT_TRUE(sc::mergeWithOriginal(longClass, o).same(longClass));
  // The constraining clauses' modifiers take part.
  SCode::element nc = member("replaceable type T = Real(min = 0) constrainedby Real(nominal = 2);");
  EXPECT_EQ(modStr(cls(sc::mergeWithOriginal(nc, o)).classDef.as<SCode::DERIVED>().modification),
            "(min = 0, nominal = 2, max = 1)");
}

TEST_F(SCodeFuncsTest, PropagatingPrefixes) {
  using D = Absyn::direction;
  using V = Absyn::variability;
  EXPECT_EQ(sc::propagateDirection(D::INPUT, D::OUTPUT), D::OUTPUT);
  EXPECT_EQ(sc::propagateDirection(D::OUTPUT, D::BIDIR), D::OUTPUT);
  EXPECT_EQ(sc::variabilityOr(V::DISCRETE, V::PARAM), V::PARAM);
  EXPECT_EQ(sc::variabilityOr(V::VAR, V::VAR), V::VAR);
  EXPECT_EQ(sc::propagateConnectorType(SCode::connectorType::FLOW, SCode::connectorType::NON_CONNECTOR),
            SCode::connectorType::NON_CONNECTOR);
  SCode::prefixes a = SCode::plainPrefixes, b = SCode::plainPrefixes;
  a.visibility = SCode::visibility::PROTECTED;
  a.innerOuter = Absyn::innerOuter::INNER;
  SCode::prefixes r = sc::propagatePrefixes(a, b);
  EXPECT_EQ(r.visibility, SCode::visibility::PUBLIC);
  EXPECT_EQ(r.innerOuter, Absyn::innerOuter::INNER);

  // A type declared input makes the component input even when it is declared output.
  SCode::attributes decl = member("output Real x[2];").as<SCode::COMPONENT>().attributes;
  SCode::element type = member("type T = input Real[3];");
  SCode::attributes merged = sc::mergeAttributesFromClass(decl, type);
  EXPECT_EQ(merged.direction, D::INPUT);
  EXPECT_EQ(merged.arrayDims.size(), 1u);
  EXPECT_EQ(sc::propagateAttributes(decl, cls(type).classDef.as<SCode::DERIVED>().attributes).arrayDims.size(), 1u);
  EXPECT_TRUE(Derived::equal(*sc::mergeAttributes(decl, std::nullopt), decl));
}

// ---- traversal -------------------------------------------------------------------------------

TEST_F(SCodeFuncsTest, StructureWalkIsPreOrderAndFollowsTheVisitorsResult) {
  SCode::equation ifEq =
      equations("if c then a = 1; for i in 1:2 loop b = i; end for; elseif d then e = 2; else f = 3; end if;").front();
  auto record = [](std::pair<SCode::equation, std::vector<std::string>> p) {
    std::string s(p.first.ctorName());
    if (const auto* e = p.first.get<SCode::EQ_EQUALS>()) s = Dump::printExpStr(e->lhs);
    p.second.push_back(s);
    return p;
  };
  auto [eq, seen] = sc::traverseEEquations(ifEq, std::make_pair(record, std::vector<std::string>()));
  EXPECT_EQ(seen, (std::vector<std::string>{"EQ_IF", "a", "EQ_FOR", "b", "e", "f"}));
  EXPECT_TRUE(Derived::equal(eq, ifEq));

  // A visitor that replaces the if-equation: nothing below it is visited.
  SCode::equation repl = equations("z = 0;").front();
  auto replace = [&](std::pair<SCode::equation, int> p) {
    return std::make_pair(p.first.is<SCode::EQ_IF>() ? repl : p.first, p.second + 1);
  };
  auto [r2, count] = sc::traverseEEquations(ifEq, std::make_pair(replace, 0));
  EXPECT_TRUE(r2.same(repl));
  EXPECT_EQ(count, 1);

  SCode::statement st = statements("while c loop if d then return; else break; end if; end while;").front();
  auto names = [](std::pair<SCode::statement, std::string> p) {
    p.second += std::string(p.first.ctorName()) + " ";
    return p;
  };
  EXPECT_EQ(sc::traverseStatements(st, std::make_pair(names, std::string())).second,
            "ALG_WHILE ALG_IF ALG_RETURN ALG_BREAK ");
}

TEST_F(SCodeFuncsTest, ExpressionWalkOfOneEquationOrStatement) {
  auto collect = [](const Absyn::exp& e, std::vector<std::string> seen) {
    seen.push_back(Dump::printExpStr(e));
    return std::make_pair(e, seen);
  };
  auto seen = [&](const SCode::equation& eq) {
    return sc::traverseEEquationExps(eq, collect, std::vector<std::string>()).second;
  };
  std::vector<SCode::equation> eqs = equations(
      "for i loop x = i; end for; for i in 1:3 loop x = i; end for;"
      "when c then x = 1; elsewhen d then x = 2; elsewhen e then x = 3; end when;"
      "connect(a[x].b[y], c[z]); reinit(v[k], 0);");
  EXPECT_TRUE(seen(eqs[0]).empty());
  EXPECT_TRUE(sc::traverseEEquationExps(eqs[0], collect, std::vector<std::string>()).first.same(eqs[0]));
  EXPECT_EQ(seen(eqs[1]), (std::vector<std::string>{"1:3"}));
  EXPECT_EQ(seen(eqs[2]), (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(seen(eqs[3]), (std::vector<std::string>{"y", "x", "z"}));
  EXPECT_EQ(seen(eqs[4]), (std::vector<std::string>{"k", "0"}));

  // A fully qualified reference stays qualified once.
  Absyn::componentRef fq = Absyn::CREF_FULLYQUALIFIED{Absyn::CREF_IDENT{"a", {Absyn::SUBSCRIPT{E("i")}}}};
  auto toOne = [](const Absyn::exp&, int n) { return std::make_pair(Absyn::exp(Absyn::INTEGER{1}), n + 1); };
  auto [cr, n] = sc::traverseComponentRefExps(fq, toOne, 0);
  EXPECT_EQ(Dump::printComponentRefStr(cr), ".a[1]");
  EXPECT_EQ(n, 1);
  EXPECT_EQ(sc::traverseSubscriptExps(Absyn::subscript(Absyn::NOSUB{}), toOne, 0).second, 0);

  std::vector<SCode::statement> sts = statements("return; x := y; if c then elseif d then end if;");
  EXPECT_TRUE(sc::traverseStatementExps(sts[0], collect, std::vector<std::string>()).first.same(sts[0]));
  EXPECT_EQ(sc::traverseStatementExps(sts[1], collect, std::vector<std::string>()).second,
            (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(sc::traverseStatementExps(sts[2], collect, std::vector<std::string>()).second,
            (std::vector<std::string>{"c", "d"}));
}

TEST_F(SCodeFuncsTest, StatementsBackToAlgorithmItems) {
  std::vector<SCode::statement> sts = statements("x := 1 \"c\"; for i loop end for; when c then x := 2; end when;");
  Absyn::algorithmItem item = sc::statementToAlgorithmItem(sts[0]);
  EXPECT_FALSE(item.as<Absyn::ALGORITHMITEM>().comment);
  EXPECT_NE(item.as<Absyn::ALGORITHMITEM>().info.lineNumberStart, 0);
  Absyn::algorithmItem forItem = sc::statementToAlgorithmItem(sts[1]);
  const Absyn::ALG_FOR& f = forItem.as<Absyn::ALGORITHMITEM>().statement.as<Absyn::ALG_FOR>();
  EXPECT_FALSE(f.loopIterators.head().range);
  EXPECT_TRUE(sc::statementToAlgorithmItem(sts[2])
                  .as<Absyn::ALGORITHMITEM>()
                  .statement.as<Absyn::ALG_WHEN_A>()
                  .elseWhenBranches.empty());
  EXPECT_EQ(failureOf([] {
              sc::statementToAlgorithmItem(SCode::ALG_WHEN_A{{}, SCode::emptyComment, {}});
            }),
            "File: Compiler/Front/SCodeFuncs, Function: sCode__statementToAlgorithmItem, Line: 557, Msg: "
            "SCode.statementToAlgorithmItem: when statement without branches.");
  EXPECT_EQ(failureOf([&] {
              sc::statementToAlgorithmItem(SCode::ALG_NORETCALL{E("x"), SCode::emptyComment, {}});
            }),
            "File: Compiler/Front/SCodeFuncs, Function: sCode__statementToAlgorithmItem, Line: 569, Msg: "
            "SCode.statementToAlgorithmItem: uncovered case");
}

// ---- iterator search, reinit detection, built-in functions ------------------------------------

TEST_F(SCodeFuncsTest, IteratorUses) {
  struct Case {
    const char* exp;
    const char* uses;
  } cases[] = {
      {"x[i] + y[j, i]", "x:1 y:2"},
      {"a[i + 1] + a[f(i)]", ""},
      {"f(a[i])", "a:1"},
      {"a[i].b[i]", "a:1 a[i].b:1"},
      {"a[j].b[k, i]", "a[j].b:2"},
      {"a[:, i]", "a:2"},
      {"sum(x[i] for i in 1:n)", ""},
      {"if c then a[i] elseif d then b[i] else e[i]", "a:1 e:1 b:1"},
      {"{p[i], q[i]}", "p:1 q:1"},
      {"g(k = r[i])", "r:1"},
  };
  for (const Case& c : cases) EXPECT_EQ(uses(SCodeFuncs::findIteratorInExp("i", E(c.exp))), c.uses) << c.exp;
  EXPECT_EQ(uses(SCodeFuncs::findIteratorInExp("k", E("sum(x[i] for i in 1:size(z[k], 1))"))), "z:1");
  Absyn::componentRef fq =
      Absyn::CREF_FULLYQUALIFIED{Absyn::CREF_QUAL{"a", {}, Absyn::CREF_IDENT{"b", {Absyn::SUBSCRIPT{E("i")}}}}};
  EXPECT_EQ(uses(SCodeFuncs::findIteratorInCRef("i", fq)), "a.b:1");

  std::vector<SCode::statement> sts = statements(
      "for j in 1:size(a[i], 1) loop b[i] := 0; end for;"
      "for i in 1:size(h[i], 1) loop c[i] := 0; end for;"
      "when w[i] > 0 then d[i] := 1; elsewhen v[i] > 0 then e[i] := 1; end when;");
  EXPECT_EQ(uses(sc::findIteratorInStatement("i", sts[0])), "b:1 a:1");
  EXPECT_EQ(uses(sc::findIteratorInStatement("i", sts[1])), "");
  EXPECT_EQ(uses(sc::findIteratorInStatement("i", sts[2])), "w:1 v:1 d:1 e:1");
  std::vector<SCode::equation> eqs = equations("for i in 1:size(h[i], 1) loop c[i] = 0; end for; x[i] = y[j, i];");
  EXPECT_EQ(uses(sc::findIteratorInEEquation("i", eqs[0])), "h:1");
  EXPECT_EQ(uses(sc::findIteratorInEEquationLst("i", List<SCode::equation>::fromVector(eqs))), "h:1 x:1 y:2");
}

TEST_F(SCodeFuncsTest, ReinitDetection) {
  EXPECT_TRUE(sc::algorithmsContainReinit(
      List<SCode::statement>::fromVector(statements("for k in 1:2 loop if c then reinit(x, 0); end if; end for;"))));
  EXPECT_FALSE(sc::algorithmsContainReinit(List<SCode::statement>::fromVector(statements("M.reinit(x, 0);"))));
  EXPECT_TRUE(sc::equationsContainReinit(
      List<SCode::equation>::fromVector(equations("when c then x = 1; elsewhen d then reinit(x, 0); end when;"))));
  EXPECT_FALSE(sc::equationsContainReinit(List<SCode::equation>::fromVector(equations("x = 1;"))));
  EXPECT_FALSE(sc::equationsContainReinit(List<SCode::equation>()));
}

TEST_F(SCodeFuncsTest, BuiltinFunctions) {
  using L = List<std::string>;
  struct Case {
    const char* cls;
    L in, out;
    const char* builtin;  // "" when none
  } cases[] = {
      {"function sqrt input Real x; output Real y; external \"C\"; end sqrt;", {"x"}, {"y"}, "sqrt"},
      {"function mySqrt input Real x; output Real y; external \"C\"; end mySqrt;", {"x"}, {"y"}, ""},
      {"function f input Real x; output Real y; external \"C\" y = sqrt(x); end f;", {"x"}, {"y"}, "sqrt"},
      {"function f input Real u; output Real y; external \"C\" y = sqrt(x); end f;", {"u"}, {"y"}, ""},
      {"function f input Real x; output Real y; external \"C\" y = sqrt(2 * x); end f;", {"x"}, {"y"}, ""},
      {"function f input Real x; output Real y, z; external \"C\" y = sqrt(x); end f;", {"x"}, {"y", "z"}, ""},
      {"function f input Real x; output Real y; external \"C\" y = mysqrt(x); end f;", {"x"}, {"y"}, ""},
      {"function f input Real x; output Real y; external \"builtin\"; end f;", {"x"}, {"y"}, "f"},
      {"function f input Real x; output Real y; external \"builtin\" y = g(x); end f;", {"x"}, {"y"}, "g"},
      {"function f input Real x; output Real y; external \"FORTRAN 77\"; end f;", {"x"}, {"y"}, ""},
      {"function sqrt input Real x; output Real y; algorithm y := x; end sqrt;", {"x"}, {"y"}, ""},
  };
  for (const Case& c : cases) {
    std::optional<std::string> r = sc::isBuiltinFunction(translateOne(c.cls), c.in, c.out);
    EXPECT_EQ(r.value_or(""), c.builtin) << c.cls;
  }
}

TEST_F(SCodeFuncsTest, RewritingConstrainingClassPaths) {
  int calls = 0;
  auto qualify = [&](int x, const Absyn::path& p) {
    ++calls;
    return std::make_pair(x + 1, Absyn::path(Absyn::FULLYQUALIFIED{p}));
  };
  SCode::element plain = member("replaceable Real x;");
  auto [x1, e1] = SCodeFuncs::modifyEveryPaths(qualify, 7, plain);
  EXPECT_EQ(x1, 7);
  EXPECT_TRUE(e1.same(plain));
  EXPECT_EQ(calls, 0);
  SCode::element constrained = member("replaceable Real x constrainedby Real(min = 0);");
  auto [x2, e2] = SCodeFuncs::modifyEveryPaths(qualify, 7, constrained);
  EXPECT_EQ(x2, 8);
  const auto& cc = e2.as<SCode::COMPONENT>().prefixes.replaceable.as<SCode::REPLACEABLE>().constrainClass;
  EXPECT_EQ(Dump::pathString(cc->path), ".Real");
  EXPECT_EQ(modStr(cc->modifier), "(min = 0)");
}

}  // namespace
