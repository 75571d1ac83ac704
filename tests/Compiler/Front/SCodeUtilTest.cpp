#include "Front/SCodeUtil.h"

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/SettingsZo.h"
#include "Front/Dump.h"
#include "Front/SCodeDump.h"
#include "Front/SCodeFuncs.h"
#include "SCodeTestSupport.h"
#include "Util/Derived.h"
#include "Util/Failure.h"

namespace {

using namespace SCodeTest;

class SCodeUtilTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::reset(); }
  void TearDown() override { ErrorExt::reset(); }

  static SCode::program translate(const std::string& text, bool reparse = false) {
    return SCodeUtil::translateAbsyn2SCode(reparse, parse(text));
  }
  static SCode::element translateOne(const std::string& text) { return translate(text).head(); }
  // The queued messages, oldest first, as "id: text".
  static std::vector<std::string> queued() {
    std::vector<std::string> out;
    while (ErrorExt::getNumMessages() > 0) {
      ErrorExt::queuedMessage m = ErrorExt::popMessageSingle();
      std::string text = ErrorExt::getMessageStr(m);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      out.insert(out.begin(), std::to_string(ErrorExt::getErrorId(m)) + ": " + text);
    }
    return out;
  }
  static std::string path(const Absyn::path& p) { return Dump::pathString(p); }
  static std::string exp(const Absyn::exp& e) { return Dump::printExpStr(e); }
};

TEST_F(SCodeUtilTest, LibraryPackageTranslatesToItsClassesInSourceOrder) {
  SCode::program prog = translate(readFixture("Library.mo"));
  ASSERT_EQ(prog.size(), 1u);
  const SCode::element& lib = prog.head();
  EXPECT_TRUE(cls(lib).restriction.is<SCode::R_PACKAGE>());
  EXPECT_EQ(cls(lib).cmt.comment_, "A small library of electrical and thermal components");

  std::vector<std::string> shapes;
  for (const SCode::element& e : elems(lib)) {
    if (const auto* i = e.get<SCode::IMPORT>()) {
      std::string s = "import ";
      if (const auto* n = i->imp.get<Absyn::NAMED_IMPORT>()) s += n->name + " = " + path(n->path);
      if (const auto* q = i->imp.get<Absyn::QUAL_IMPORT>()) s += path(q->path);
      shapes.push_back(s);
    } else {
      shapes.push_back(cls(e).name);
    }
  }
  EXPECT_EQ(shapes, (std::vector<std::string>{"import SI = Library.SIunits", "import Library.Interfaces.Pin",
                                              "import Library.Interfaces.Bus", "SIunits", "ThermalData", "Interfaces",
                                              "Resistor", "Circuit", "fileRead"}));

  // Units: short class definitions whose modification carries the class position.
  const SCode::CLASS& voltage = cls(find(lib, "SIunits.Voltage"));
  const auto& derived = voltage.classDef.as<SCode::DERIVED>();
  EXPECT_EQ(path(derived.typeSpec.first), "Real");
  EXPECT_EQ(modStr(derived.modification), "(final quantity = \"ElectricPotential\", final unit = \"V\")");
  EXPECT_EQ(derived.modification.as<SCode::MOD>().info.lineNumberStart, voltage.info.lineNumberStart);
  EXPECT_NE(voltage.info.lineNumberStart, 0);
  const auto& lits = cls(find(lib, "SIunits.StateSelect")).classDef.as<SCode::ENUMERATION>().literals;
  ASSERT_EQ(lits.size(), 5u);
  EXPECT_EQ(lits.head().literal, "never");
  EXPECT_EQ(lits.head().comment.comment_, "Never");

  // Records and arrays of components.
  EXPECT_TRUE(cls(find(lib, "ThermalData")).restriction.is<SCode::R_RECORD>());
  const auto& c = find(lib, "ThermalData.c").as<SCode::COMPONENT>();
  EXPECT_EQ(modStr(c.modifications), "(unit = \"J/(kg.K)\") = 450");
  EXPECT_EQ(c.comment.comment_, "Specific heat");
  EXPECT_EQ(c.attributes.variability, Absyn::variability::PARAM);
  EXPECT_EQ(find(lib, "ThermalData.rho").as<SCode::COMPONENT>().attributes.arrayDims.size(), 1u);

  // Connectors.
  EXPECT_EQ(find(lib, "Interfaces.Pin.i").as<SCode::COMPONENT>().attributes.connectorType, SCode::connectorType::FLOW);
  EXPECT_EQ(find(lib, "Interfaces.Pin.v").as<SCode::COMPONENT>().attributes.connectorType,
            SCode::connectorType::POTENTIAL);
  EXPECT_TRUE(cls(find(lib, "Interfaces.Bus")).restriction.as<SCode::R_CONNECTOR>().expandable);
  EXPECT_TRUE(SettingsZo::programFacts().hasExpandableConnectors);
  EXPECT_FALSE(SettingsZo::programFacts().hasStreamConnectors);
  const SCode::element& onePort = find(lib, "Interfaces.OnePort");
  EXPECT_EQ(cls(onePort).partial, SCode::partial::PARTIAL);
  EXPECT_EQ(body(onePort).eqns.size(), 3u);
  // Both components of "Pin p, n annotation(...)" share the clause; the comment is n's.
  EXPECT_FALSE(find(lib, "Interfaces.OnePort.p").as<SCode::COMPONENT>().comment.annotation);
  EXPECT_EQ(modStr(*find(lib, "Interfaces.OnePort.n").as<SCode::COMPONENT>().comment.annotation),
            "(Placement(transformation(extent = {{-10, -10}, {10, 10}})))");

  // Extends with modifiers, replaceable components with constraining clauses.
  const SCode::element& res = find(lib, "Resistor");
  const auto& ext = elems(res).head().as<SCode::EXTENDS>();
  EXPECT_EQ(path(ext.base_class), "Interfaces.OnePort");
  EXPECT_EQ(modStr(ext.modifications), "(v(start = 0), final i(each nominal = 1))");
  EXPECT_EQ(ext.modifications.as<SCode::MOD>().info.lineNumberStart, 0);
  EXPECT_NE(ext.info.lineNumberStart, 0);
  const auto& data = find(res, "data").as<SCode::COMPONENT>();
  const auto& cc = data.prefixes.replaceable.as<SCode::REPLACEABLE>().constrainClass;
  ASSERT_TRUE(cc);
  EXPECT_EQ(path(cc->path), "ThermalData");
  EXPECT_EQ(modStr(cc->modifier), "(c = 1)");
  EXPECT_EQ(cc->comment.comment_, "Replaceable data");
  EXPECT_EQ(data.comment.comment_, "Replaceable data");
  EXPECT_EQ(modStr(find(res, "R").as<SCode::COMPONENT>().modifications), "(each min = 0) = {1, 2, 3}");
  EXPECT_EQ(find(res, "x").as<SCode::COMPONENT>().prefixes.visibility, SCode::visibility::PROTECTED);
  ASSERT_EQ(body(res).algs.size(), 1u);
  const SCode::algorithmSection& alg = body(res).algs.head();
  ASSERT_EQ(alg.size(), 2u);
  EXPECT_EQ(alg.tail().head().as<SCode::ALG_WHEN_A>().branches.size(), 2u);

  // Redeclarations, arrays of components, equations of several kinds.
  const SCode::element& circuit = find(lib, "Circuit");
  const auto& load = cls(find(circuit, "Load"));
  EXPECT_EQ(path(load.prefixes.replaceable.as<SCode::REPLACEABLE>().constrainClass->path), "Interfaces.OnePort");
  EXPECT_EQ(modStr(load.classDef.as<SCode::DERIVED>().modification), "(R = {2, 2, 2})");
  const auto& loads = find(circuit, "loads").as<SCode::COMPONENT>();
  EXPECT_EQ(modStr(loads.modifications), "(redeclare data)");
  const auto& redecl = loads.modifications.as<SCode::MOD>().submods.head().mod_.as<SCode::REDECL>();
  EXPECT_EQ(modStr(redecl.redeclaration.element.as<SCode::COMPONENT>().modifications), "(c = 2)");
  EXPECT_EQ(modStr(find(circuit, "r1").as<SCode::COMPONENT>().modifications), "(final T_ref = 293.15)");
  std::vector<int> kinds;
  for (const SCode::equation& e : body(circuit).eqns) kinds.push_back(e.index());
  EXPECT_EQ(kinds,
            (std::vector<int>{SCode::equation::index_of<SCode::EQ_CONNECT>, SCode::equation::index_of<SCode::EQ_FOR>,
                              SCode::equation::index_of<SCode::EQ_IF>}));
  const auto& outer = body(circuit).eqns.tail().head().as<SCode::EQ_FOR>();
  EXPECT_EQ(outer.index, "i");
  ASSERT_EQ(outer.equationLst.size(), 1u);
  EXPECT_EQ(outer.equationLst.head().as<SCode::EQ_FOR>().index, "j");
  const auto& ifEq = body(circuit).eqns.tail().tail().head().as<SCode::EQ_IF>();
  EXPECT_EQ(ifEq.condition.size(), 2u);
  EXPECT_EQ(ifEq.thenBranch.size(), 2u);
  EXPECT_TRUE(ifEq.elseBranch.empty());
  EXPECT_EQ(exp(ifEq.thenBranch.head().head().as<SCode::EQ_ASSERT>().level), ".AssertionLevel.error");
  EXPECT_TRUE(ifEq.thenBranch.tail().head().head().is<SCode::EQ_TERMINATE>());
  EXPECT_TRUE(body(circuit).ieqns.head().is<SCode::EQ_REINIT>());
  EXPECT_EQ(modStr(*cls(circuit).cmt.annotation),
            "(experiment(StopTime = 1), Documentation(info = \"<html>circuit</html>\"))");

  // External functions: the external annotation merged over the class's.
  const SCode::CLASS& fr = cls(find(lib, "fileRead"));
  const auto& kind = fr.restriction.as<SCode::R_FUNCTION>().functionKind;
  ASSERT_TRUE(kind.is<SCode::FR_EXTERNAL_FUNCTION>());
  EXPECT_TRUE(kind.as<SCode::FR_EXTERNAL_FUNCTION>().impure);
  const SCode::externalDecl& ed = *fr.classDef.as<SCode::PARTS>().parts.ext;
  EXPECT_EQ(ed.funcName, "readFile");
  EXPECT_EQ(ed.lang, "C");
  EXPECT_EQ(modStr(*ed.annotation), "(Library = \"files\", Include = \"#include <files.h>\")");
  EXPECT_EQ(modStr(*fr.cmt.annotation), "(Include = \"#include <files.h>\")");
}

TEST_F(SCodeUtilTest, RestrictionsAndFunctionKinds) {
  struct Case {
    const char* text;
    std::string restriction;  // constructor name and flag
  } cases[] = {
      {"class A end A;", "R_CLASS"},
      {"operator record R end R;", "R_RECORD true"},
      {"record R end R;", "R_RECORD false"},
      {"expandable connector C end C;", "R_CONNECTOR true"},
      {"connector C end C;", "R_CONNECTOR false"},
      {"impure function f external \"C\"; end f;", "FR_EXTERNAL_FUNCTION true"},
      {"pure function f algorithm end f;", "FR_NORMAL_FUNCTION false"},
      {"function f algorithm end f;", "FR_NORMAL_FUNCTION false"},
      {"impure function f algorithm end f;", "FR_NORMAL_FUNCTION true"},
      {"operator function f algorithm end f;", "FR_OPERATOR_FUNCTION"},
      {"operator O end O;", "R_OPERATOR"},
  };
  for (const Case& c : cases) {
    SCode::restriction r = cls(translateOne(c.text)).restriction;
    std::string s(r.ctorName());
    if (const auto* rr = r.get<SCode::R_RECORD>()) s += rr->operatorRecord ? " true" : " false";
    if (const auto* rc = r.get<SCode::R_CONNECTOR>()) s += rc->expandable ? " true" : " false";
    if (const auto* rf = r.get<SCode::R_FUNCTION>()) {
      s = std::string(rf->functionKind.ctorName());
      if (const auto* n = rf->functionKind.get<SCode::FR_NORMAL_FUNCTION>()) s += n->impure ? " true" : " false";
      if (const auto* x = rf->functionKind.get<SCode::FR_EXTERNAL_FUNCTION>()) s += x->impure ? " true" : " false";
    }
    EXPECT_EQ(s, c.restriction) << c.text;
  }
}

TEST_F(SCodeUtilTest, EntryResetsTheModelFlagsAndTheInstantiationCache) {
  int installed = 0, size = 0;
  SCodeUtil::setInstHashTableInitializer([&](int n) {
    ++installed;
    size = n;
  });
  translate("expandable connector C end C; model M inner Real x; stream Real s; end M;");
  EXPECT_TRUE(SettingsZo::programFacts().hasExpandableConnectors);
  EXPECT_TRUE(SettingsZo::programFacts().hasInnerOuterDefinitions);
  EXPECT_TRUE(SettingsZo::programFacts().hasStreamConnectors);
  EXPECT_TRUE(SCodeUtil::translateAbsyn2SCode(Absyn::emptyProgram()).empty());
  EXPECT_FALSE(SettingsZo::programFacts().hasExpandableConnectors);
  EXPECT_FALSE(SettingsZo::programFacts().hasInnerOuterDefinitions);
  EXPECT_FALSE(SettingsZo::programFacts().hasStreamConnectors);
  EXPECT_EQ(installed, 2);
  EXPECT_EQ(size, 257);
  // An inner class definition sets no flag.
  translate("package P inner model M end M; end P;");
  EXPECT_FALSE(SettingsZo::programFacts().hasInnerOuterDefinitions);
  SCodeUtil::setInstHashTableInitializer(nullptr);
}

TEST_F(SCodeUtilTest, ClassBodies) {
  // Class-extends modification: the empty position.
  SCode::element ce = elems(translateOne("model M model extends B(x = 1) Real y; end B; end M;")).head();
  const auto& cext = cls(ce).classDef.as<SCode::CLASS_EXTENDS>();
  EXPECT_EQ(cext.baseName, "B");
  EXPECT_EQ(modStr(cext.modification), "(x = 1)");
  EXPECT_EQ(cext.modification.as<SCode::MOD>().info.lineNumberStart, 0);
  EXPECT_EQ(cext.parts.elems.size(), 1u);

  EXPECT_EQ(modStr(cls(translateOne("type X = Real;")).classDef.as<SCode::DERIVED>().modification), "()");
  EXPECT_TRUE(cls(translateOne("type E = enumeration(:);")).classDef.as<SCode::ENUMERATION>().literals.empty());

  // Public, protected and public sections keep their interleaving.
  std::vector<std::string> vis;
  for (const SCode::element& e : elems(translateOne("model M Real a; protected Real b; public Real c; end M;")))
    vis.push_back(e.as<SCode::COMPONENT>().name +
                  (e.as<SCode::COMPONENT>().prefixes.visibility == SCode::visibility::PUBLIC ? "+" : "-"));
  EXPECT_EQ(vis, (std::vector<std::string>{"a+", "b-", "c+"}));

  // Equation sections join last section first; algorithm sections keep their order.
  const SCode::parts p =
      body(translateOne("model M Real a, b; equation a = 1; equation b = 2; algorithm a := 1; algorithm end M;"));
  ASSERT_EQ(p.eqns.size(), 2u);
  EXPECT_EQ(exp(p.eqns.head().as<SCode::EQ_EQUALS>().lhs), "b");
  EXPECT_EQ(p.algs.size(), 2u);
  EXPECT_TRUE(p.algs.tail().head().empty());

  // Only the first external clause is kept; no language string stays absent.
  Absyn::class_ fc = parse("function f external g(); end f;").classes.head();
  Absyn::PARTS fp = fc.body.as<Absyn::PARTS>();
  std::vector<Absyn::classPart> both = fp.classParts.toVector();
  Absyn::program h = parse("function h external \"C\" h(); end h;");
  for (const Absyn::classPart& cp : h.classes.head().body.as<Absyn::PARTS>().classParts) both.push_back(cp);
  fp.classParts = List<Absyn::classPart>::fromVector(both);
  fc.body = fp;
  const SCode::CLASS f = cls(SCodeUtil::translateClass(false, fc));
  ASSERT_TRUE(f.classDef.as<SCode::PARTS>().parts.ext);
  EXPECT_EQ(f.classDef.as<SCode::PARTS>().parts.ext->funcName, "g");
  EXPECT_FALSE(f.classDef.as<SCode::PARTS>().parts.ext->lang);

  // Class descriptions are unescaped with and without an annotation clause.
  EXPECT_EQ(cls(translateOne("model M \"a\\tb\" end M;")).cmt.comment_, "a\tb");
  EXPECT_EQ(cls(translateOne("model M \"a\\tb\" annotation(x = 1); end M;")).cmt.comment_, "a\tb");
  EXPECT_EQ(cls(translateOne("model M \"a\\qb\" end M;")).cmt.comment_, "a\\qb");
  EXPECT_EQ(modStr(*cls(translateOne("model M annotation(); end M;")).cmt.annotation), "()");

  // A final class record gives FINAL, whatever the element's prefix.
  SCode::element pkg = translateOne("package P final model A end A; model B end B; end P;");
  EXPECT_EQ(cls(find(pkg, "A")).prefixes.final, SCode::final::FINAL);
  EXPECT_EQ(cls(find(pkg, "B")).prefixes.final, SCode::final::NOT_FINAL);
  EXPECT_EQ(cls(translateOne("encapsulated partial model A end A;")).encapsulated, SCode::encapsulated::ENCAPSULATED);
}

TEST_F(SCodeUtilTest, TypeVariablesComeFirstAsFinalTypesDerivedFromAny) {
  Absyn::program prog = parse("function f Real x; end f;");
  Absyn::class_ c = prog.classes.head();
  Absyn::PARTS p = c.body.as<Absyn::PARTS>();
  p.typeVars = List<std::string>{"T", "U"};
  c.body = p;
  SCode::element e = SCodeUtil::translateClass(false, c);
  std::vector<std::string> names;
  for (const SCode::element& x : elems(e)) {
    if (const auto* k = x.get<SCode::CLASS>()) {
      names.push_back(k->name);
      EXPECT_EQ(k->prefixes.final, SCode::final::FINAL);
      EXPECT_TRUE(k->restriction.is<SCode::R_TYPE>());
      EXPECT_EQ(path(k->classDef.as<SCode::DERIVED>().typeSpec.first), "Any");
    } else {
      names.push_back(x.as<SCode::COMPONENT>().name);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"T", "U", "x"}));
}

TEST_F(SCodeUtilTest, ModificationShapes) {
  struct Case {
    const char* mod;
    const char* expected;
  } cases[] = {
      {"", ""},
      {" = 3", " = 3"},
      {"(final y)", "(final y())"},
      {"(each y)", "(y)"},
      {"(y())", "(y())"},
      {"(each y = 1)", "(each y = 1)"},
      {"(a.b = 1, a.c = 2)", "(a(b = 1), a(c = 2))"},
      {"(a.b)", "(a(b))"},
      {"(final a.b.c = 1)", "(a(b(final c = 1)))"},
      {"(redeclare Real y = 1)", "(redeclare y)"},
      {"(redeclare each final Real y)", "(redeclare final each y)"},
      {"(x(start = 1, fixed = true) = 2) = 3", "(x(start = 1, fixed = true) = 2) = 3"},
  };
  for (const Case& c : cases) {
    std::string text = std::string("model M T x") + c.mod + "; end M;";
    const SCode::COMPONENT comp = elems(translateOne(text)).head().as<SCode::COMPONENT>();
    EXPECT_EQ(modStr(comp.modifications), c.expected) << text;
  }
  // The levels above the last name of a dotted path are plain modifications with the argument's position.
  const SCode::COMPONENT nested =
      elems(translateOne("model M T x(final a.b = 1); end M;")).head().as<SCode::COMPONENT>();
  const SCode::MOD& top = nested.modifications.as<SCode::MOD>();
  const SCode::MOD& a = top.submods.head().mod_.as<SCode::MOD>();
  EXPECT_EQ(a.final, SCode::final::NOT_FINAL);
  EXPECT_FALSE(a.binding);
  EXPECT_NE(a.info.lineNumberStart, 0);
  // A redeclaration element is public and built like an element of a class.
  const SCode::COMPONENT rd =
      elems(translateOne("model M T x(redeclare model N = K); end M;")).head().as<SCode::COMPONENT>();
  const SCode::element& n =
      rd.modifications.as<SCode::MOD>().submods.head().mod_.as<SCode::REDECL>().redeclaration.element;
  EXPECT_EQ(cls(n).name, "N");
  EXPECT_EQ(cls(n).prefixes.redeclare, SCode::redeclare::REDECLARE);
  EXPECT_EQ(cls(n).prefixes.visibility, SCode::visibility::PUBLIC);
}

TEST_F(SCodeUtilTest, ElementShapes) {
  SCode::element m = translateOne(
      "model M\n"
      "  Real x[2], y;\n"
      "  Real[3] z[2];\n"
      "  redeclare Real r1;\n"
      "  redeclare replaceable Real r2;\n"
      "  replaceable Real c1 \"d\", c2 \"e\" constrainedby Real \"c\";\n"
      "  final Real f;\n"
      "  import .A.B;\n"
      "  import .A.{C, D};\n"
      "  Real w \"at\" annotation(__Osmarion_FileInfo = (\"F.mo\", 12));\n"
      "  Real v annotation(__Osmarion_FileInfo = (12, \"F.mo\"));\n"
      "end M;");
  const auto comp = [&](const char* n) { return find(m, n).as<SCode::COMPONENT>(); };
  EXPECT_EQ(Dump::printArraydimStr(comp("z").attributes.arrayDims), "[2,3]");
  EXPECT_TRUE(comp("y").attributes.arrayDims.empty());
  EXPECT_TRUE(Derived::equal(comp("x").prefixes, comp("y").prefixes));
  EXPECT_EQ(comp("r1").prefixes.redeclare, SCode::redeclare::REDECLARE);
  EXPECT_TRUE(comp("r1").prefixes.replaceable.is<SCode::NOT_REPLACEABLE>());
  EXPECT_FALSE(comp("r2").prefixes.replaceable.as<SCode::REPLACEABLE>().constrainClass);
  EXPECT_EQ(comp("c1").comment.comment_, "d");
  EXPECT_EQ(comp("c2").comment.comment_, "c");
  EXPECT_EQ(comp("c2").prefixes.replaceable.as<SCode::REPLACEABLE>().constrainClass->comment.comment_, "c");
  EXPECT_EQ(comp("f").prefixes.final, SCode::final::FINAL);
  EXPECT_EQ(comp("w").info.fileInfo->fileName, "F.mo");
  EXPECT_EQ(comp("w").info.lineNumberStart, 12);
  EXPECT_EQ(comp("w").info.lineNumberEnd, 12);
  EXPECT_EQ(comp("w").info.columnNumberStart, 0);
  EXPECT_EQ(comp("v").info.lineNumberStart, 11);
  std::vector<std::string> imports;
  for (const SCode::element& e : elems(m))
    if (const auto* i = e.get<SCode::IMPORT>()) imports.push_back(Dump::printImportString(i->imp));
  EXPECT_EQ(imports, (std::vector<std::string>{"A.B", "A.C", "A.D"}));
  // A renaming member of a group import becomes a named import, without the leading dot.
  Absyn::path prefix = Absyn::FULLYQUALIFIED{Absyn::QUALIFIED{"A", Absyn::IDENT{"B"}}};
  SCode::element renamed = SCodeUtil::translateGroupImport(prefix, SCode::visibility::PROTECTED, Absyn::info{},
                                                           Absyn::GROUP_IMPORT_RENAME{"D", "E"});
  const auto& named = renamed.as<SCode::IMPORT>().imp.as<Absyn::NAMED_IMPORT>();
  EXPECT_EQ(named.name, "D");
  EXPECT_EQ(Dump::pathString(named.path), "A.B.E");
  EXPECT_EQ(renamed.as<SCode::IMPORT>().visibility, SCode::visibility::PROTECTED);
}

TEST_F(SCodeUtilTest, UnitDefinitions) {
  auto unit = [](List<Absyn::namedArg> args) {
    List<SCode::element> r =
        SCodeUtil::translateElement(false, Absyn::DEFINEUNIT{"m", args}, SCode::visibility::PROTECTED);
    return r.head().as<SCode::DEFINEUNIT>();
  };
  SCode::DEFINEUNIT full =
      unit({Absyn::namedArg{"exp", Absyn::STRING{"kg"}}, Absyn::namedArg{"weight", Absyn::REAL{"0.5"}}});
  EXPECT_EQ(full.exp, "kg");
  EXPECT_EQ(full.weight, 0.5);
  EXPECT_EQ(full.visibility, SCode::visibility::PROTECTED);
  EXPECT_FALSE(unit({Absyn::namedArg{"weight", Absyn::INTEGER{1}}}).weight);
  SCode::DEFINEUNIT none = unit({});
  EXPECT_FALSE(none.exp);
  EXPECT_FALSE(none.weight);
  EXPECT_EQ(unit({Absyn::namedArg{"exp", Absyn::INTEGER{1}}, Absyn::namedArg{"exp", Absyn::STRING{"s"}}}).exp, "s");
}

TEST_F(SCodeUtilTest, EquationAndStatementForms) {
  const SCode::parts p =
      body(translateOne("model M Real x; Boolean c; equation\n"
                        "  assert(c, \"m\", level = AssertionLevel.warning);\n"
                        "  assert(c, \"m\", l);\n"
                        "  Modelica.Utilities.Streams.print(\"s\");\n"
                        "  .assert(c);\n"
                        "  for i loop x = i; end for;\n"
                        "  when c then x = 1; elsewhen not c then x = 2; end when;\n"
                        "initial equation\n"
                        "  when c then x = 1; end when;\n"
                        "algorithm\n"
                        "  assert(c, \"m\");\n"
                        "  for i in 1:2, j in 1:3 loop x := i; end for;\n"
                        "  if c then x := 1; elseif x > 1 then x := 2; else return; end if;\n"
                        "  while c loop break; end while;\n"
                        "end M;"));
  std::vector<SCode::equation> eqs = p.eqns.toVector();
  ASSERT_EQ(eqs.size(), 6u);
  EXPECT_EQ(exp(eqs[0].as<SCode::EQ_ASSERT>().level), "AssertionLevel.warning");
  EXPECT_EQ(exp(eqs[1].as<SCode::EQ_ASSERT>().level), "l");
  EXPECT_EQ(exp(eqs[2].as<SCode::EQ_NORETCALL>().call), "Modelica.Utilities.Streams.print(\"s\")");
  EXPECT_TRUE(eqs[3].is<SCode::EQ_NORETCALL>());
  EXPECT_FALSE(eqs[4].as<SCode::EQ_FOR>().range);
  EXPECT_EQ(eqs[5].as<SCode::EQ_WHEN>().elseBranches.size(), 1u);
  EXPECT_TRUE(p.ieqns.head().is<SCode::EQ_WHEN>());

  std::vector<SCode::statement> st = p.algs.head().toVector();
  ASSERT_EQ(st.size(), 4u);
  EXPECT_EQ(exp(st[0].as<SCode::ALG_NORETCALL>().call), "assert(c, \"m\")");
  const auto& outer = st[1].as<SCode::ALG_FOR>();
  ASSERT_EQ(outer.forBody.size(), 1u);
  EXPECT_EQ(outer.forBody.head().as<SCode::ALG_FOR>().index, "j");
  const auto& ifs = st[2].as<SCode::ALG_IF>();
  EXPECT_EQ(ifs.elseIfBranch.size(), 1u);
  EXPECT_TRUE(ifs.elseBranch.head().is<SCode::ALG_RETURN>());
  EXPECT_TRUE(st[3].as<SCode::ALG_WHILE>().body.head().is<SCode::ALG_BREAK>());
}

// The malformed constructs: what is raised and what is queued.
TEST_F(SCodeUtilTest, MalformedConstructsRaiseTheirMessages) {
  struct Case {
    const char* text;
    std::string raised;  // what() of the exception
    std::string queued;  // messages queued before the raise, "id: text", joined by "|"
    int messageId;       // id carried by a raised kernel message, else 0
  } cases[] = {
      {"model M initial equation connect(a, b); end M;",
       "File: Compiler/Front/SCodeUtil, Function: translateEquation, Line: 1081, Msg: SCodeUtil.translateEquation: "
       "failed to translate an element\n",
       "221: Connect equations are not allowed in initial equation sections.", 0},
      {"model M initial equation if c then connect(a, b); end if; end M;",
       "File: Compiler/Front/SCodeUtil, Function: translateEquation, Line: 1081, Msg: SCodeUtil.translateEquation: "
       "failed to translate an element\n",
       "221: Connect equations are not allowed in initial equation sections.", 0},
      {"model M equation reinit(x + 1, 0); end M;", "", "", 1225},
      {"model M equation reinit(x); end M;", "", "", 146},
      {"model M equation reinit(x, 0, 1); end M;", "", "", 146},
      {"model M equation assert(c); end M;", "", "", 146},
      {"model M equation assert(c, m, lvl = l); end M;", "", "", 146},
      {"model M equation terminate(); end M;", "", "", 146},
      {"record R operator '+' = F; end R;",
       "File: Compiler/Front/SCodeUtil, Function: translateOperatorDef, Line: 1277, Msg: error",
       "63: Internal error Could not translate operator to SCode because it is not using class parts.", 0},
  };
  for (const Case& c : cases) {
    ErrorExt::reset();
    std::optional<Absyn::program> prog = Parser::parsestring(c.text);
    if (!prog) {
      ADD_FAILURE() << "does not parse: " << c.text;
      continue;
    }
    std::string raised;
    int id = 0;
    try {
      SCodeUtil::translateAbsyn2SCode(*prog);
      ADD_FAILURE() << "no raise: " << c.text;
    } catch (const Error::ErrorMessageInfo& e) {
      id = static_cast<int>(e.message.id);
      EXPECT_NE(e.info.lineNumberStart, 0) << c.text;
    } catch (const KernelFailure& e) {
      raised = e.what();
    }
    EXPECT_EQ(raised, c.raised) << c.text;
    EXPECT_EQ(id, c.messageId) << c.text;
    std::string q;
    for (const std::string& m : queued()) q += (q.empty() ? "" : "|") + m;
    EXPECT_EQ(q, c.queued) << c.text;
  }
}

// A clause with both flow and stream (the parser refuses it; edited syntax may hold it).
TEST_F(SCodeUtilTest, FlowAndStreamTogetherStillSetTheStreamFlag) {
  Absyn::program prog = parse("model M stream Real x, y; end M;");
  Absyn::class_ c = prog.classes.head();
  Absyn::PARTS parts = c.body.as<Absyn::PARTS>();
  Absyn::PUBLIC pub = parts.classParts.head().as<Absyn::PUBLIC>();
  Absyn::ELEMENT el = pub.contents.head().as<Absyn::ELEMENTITEM>().element.as<Absyn::ELEMENT>();
  Absyn::COMPONENTS comps = el.specification.as<Absyn::COMPONENTS>();
  comps.attributes.flowPrefix = true;
  el.specification = comps;
  pub.contents = List<Absyn::elementItem>{Absyn::ELEMENTITEM{el}};
  parts.classParts = List<Absyn::classPart>{pub};
  c.body = parts;
  prog.classes = List<Absyn::class_>{c};
  try {
    SCodeUtil::translateAbsyn2SCode(prog);
    ADD_FAILURE() << "no raise";
  } catch (const KernelFailure& e) {
    EXPECT_STREQ(e.what(), "File: Compiler/Front/SCodeUtil, Function: translateConnectorType, Line: 109, Msg: error");
  }
  EXPECT_EQ(queued(), (std::vector<std::string>{
                          "63: Internal error SCodeUtil.translateConnectorType got both flow and stream prefix."}));
  EXPECT_TRUE(SettingsZo::programFacts().hasStreamConnectors);
}

TEST_F(SCodeUtilTest, MalformedSyntaxBuiltDirectly) {
  Absyn::info at;
  at.lineNumberStart = 7;
  Absyn::forIterator guarded{"i", Absyn::exp(Absyn::BOOL{true}), Absyn::exp(Absyn::INTEGER{3})};
  struct Case {
    std::function<void()> run;
    std::string raised;
    std::string queued;
  } cases[] = {
      {[&] {
         SCodeUtil::translateEquation(Absyn::EQ_FOR{{guarded}, {}}, SCode::emptyComment, at, false);
       },
       "File: Compiler/Front/SCodeUtil, Function: translateEquation, Line: 1133, Msg: error",
       "63: Internal error For loops with guards not yet implemented"},
      {[&] {
         SCodeUtil::translateEquation(Absyn::EQ_FOR{{}, {}}, SCode::emptyComment, at, false);
       },
       "File: Compiler/Front/SCodeUtil, Function: translateEquation, Line: 1180, Msg: SCodeUtil.translateEquation: "
       "failed to translate an element\n",
       ""},
      {[&] {
         SCodeUtil::translateClassdefAlgorithmItem(Absyn::ALG_FOR{{guarded}, {}}, SCode::emptyComment, at);
       },
       "File: Compiler/Front/SCodeUtil, Function: translateClassdefAlgorithmItem, Line: 610, Msg: "
       "SCodeUtil.translateClassdefAlgorithmItem: invalid input\n",
       ""},
      {[&] {
         SCodeUtil::translateClassdefAlgorithmItem(Absyn::ALG_FOR{{}, {}}, SCode::emptyComment, at);
       },
       "File: Compiler/Front/SCodeUtil, Function: translateClassdefAlgorithmItem, Line: 610, Msg: "
       "SCodeUtil.translateClassdefAlgorithmItem: invalid input\n",
       ""},
      {[&] {
         SCodeUtil::translateElement(false, Absyn::TEXT{std::nullopt, "x", at}, SCode::visibility::PUBLIC);
       },
       "File: Compiler/Front/SCodeUtil, Function: translateElement, Line: 820, Msg: SCodeUtil.translateElement: "
       "failed\n",
       ""},
      {[&] { SCodeUtil::mergeSCodeMods(SCode::NOMOD{}, SCode::NOMOD{}); },
       "SCodeUtil.mergeSCodeMods failed on:\nouterMod: \ninnerMod: \n", ""},
  };
  for (const Case& c : cases) {
    ErrorExt::reset();
    std::string raised;
    try {
      c.run();
    } catch (const KernelFailure& e) {
      raised = e.what();
    }
    EXPECT_EQ(raised, c.raised);
    std::string q;
    for (const std::string& m : queued()) q += (q.empty() ? "" : "|") + m;
    EXPECT_EQ(q, c.queued) << c.raised;
  }
}

TEST_F(SCodeUtilTest, MergingModificationsAndAnnotations) {
  auto mod = [](const std::string& text) {
    return elems(translateOne("model M T x" + text + "; end M;")).head().as<SCode::COMPONENT>().modifications;
  };
  SCode::mod_ merged = SCodeUtil::mergeSCodeMods(mod("(a = 1)"), mod("(b = 3, a = 4) = 2"));
  EXPECT_EQ(modStr(merged), "(a = 1, b = 3, a = 4) = 2");
  EXPECT_EQ(modStr(SCodeUtil::mergeSCodeMods(mod("(a = 1) = 5"), mod("= 2"))), "(a = 1) = 5");
  SCode::mod_ redecl = mod("(redeclare Real y)").as<SCode::MOD>().submods.head().mod_;
  EXPECT_TRUE(SCodeUtil::mergeSCodeMods(redecl, SCode::NOMOD{}).same(redecl));
  EXPECT_THROW(SCodeUtil::mergeSCodeMods(mod("(a = 1)"), SCode::NOMOD{}), KernelFailure);
  EXPECT_THROW(SCodeUtil::mergeSCodeMods(redecl, mod("(a = 1)")), KernelFailure);
  EXPECT_FALSE(SCodeUtil::mergeSCodeOptAnn(std::nullopt, std::nullopt));
  SCode::mod_ a = mod("(a = 1)");
  EXPECT_TRUE(SCodeUtil::mergeSCodeOptAnn(std::nullopt, a)->same(a));
  EXPECT_TRUE(SCodeUtil::mergeSCodeOptAnn(a, std::nullopt)->same(a));
  EXPECT_EQ(modStr(*SCodeUtil::mergeSCodeOptAnn(a, mod("(b = 2)"))), "(a = 1, b = 2)");
}

TEST_F(SCodeUtilTest, ReparsingDirtyClasses) {
  Absyn::class_ c = parse("model M Real x; end M;").classes.head();
  // An edit made directly in the syntax tree: with reparsing the class is read back from its text.
  c.info.dirty = true;
  EXPECT_EQ(SCodeUtil::reparseClass(c).info.dirty, false);
  SCode::element withReparse = SCodeUtil::translateClass(true, c);
  SCode::element without = SCodeUtil::translateClass(false, c);
  EXPECT_TRUE(cls(without).info.dirty);
  EXPECT_FALSE(cls(withReparse).info.dirty);
  EXPECT_EQ(elems(withReparse).size(), 1u);
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);

  // A class whose printed text does not parse: syntax messages, and the class
  // is translated from its syntax tree as it is.
  Absyn::class_ bad = c;
  bad.name = "end";
  SCode::element kept = SCodeUtil::translateClass(true, bad);
  EXPECT_EQ(cls(kept).name, "end");
  EXPECT_FALSE(cls(kept).info.dirty);
  EXPECT_GT(ErrorExt::getNumErrorMessages(), 0);
}

TEST_F(SCodeUtilTest, OperatorFunctionNames) {
  SCode::element rec = translateOne(
      "operator record C\n"
      "  operator '+' function add1 algorithm end add1; function add2 algorithm end add2; end '+';\n"
      "  operator '-' constant Real k = 1; function sub algorithm end sub; end '-';\n"
      "  operator function '*' algorithm end '*';\n"
      "end C;");
  auto names = [](const std::optional<List<Absyn::path>>& l) {
    std::string s;
    if (!l) return std::string("none");
    for (const Absyn::path& p : *l) s += (s.empty() ? "" : " ") + Dump::pathString(p);
    return s;
  };
  EXPECT_EQ(names(SCodeUtil::getListofQualOperatorFuncsfromOperator(find(rec, "'+'"))), "'+'.add1 '+'.add2");
  EXPECT_EQ(names(SCodeUtil::getListofQualOperatorFuncsfromOperator(find(rec, "'-'"))), "none");
  EXPECT_EQ(names(SCodeUtil::getListofQualOperatorFuncsfromOperator(find(rec, "'*'"))), "'*'");
  // An operator with a body keeps only its elements.
  EXPECT_EQ(body(find(rec, "'+'")).elems.size(), 2u);
}

TEST_F(SCodeUtilTest, EnumerationExpansion) {
  SCode::element e = translateOne("type E = enumeration(a \"first\", b);");
  std::optional<SCode::element> x = SCodeUtil::expandEnumerationClass(e);
  ASSERT_TRUE(x);
  EXPECT_TRUE(cls(*x).restriction.is<SCode::R_ENUMERATION>());
  std::vector<std::string> names;
  for (const SCode::element& c : elems(*x)) {
    const auto& comp = c.as<SCode::COMPONENT>();
    names.push_back(comp.name);
    EXPECT_EQ(comp.attributes.variability, Absyn::variability::CONST);
    EXPECT_EQ(Dump::pathString(comp.typeSpec.first), "EnumType");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  SCode::element m = translateOne("model M end M;");
  EXPECT_TRUE(SCodeUtil::expandEnumerationClass(m)->same(m));

  EXPECT_FALSE(SCodeUtil::expandEnumerationClass(translateOne("type E = enumeration(a, start, max);")));
  EXPECT_EQ(queued(),
            (std::vector<std::string>{"127: Invalid use of reserved attribute name start as enumeration literal."}));
}

// ---- modification rewriting for instantiation ----------------------------------------------

TEST_F(SCodeUtilTest, ConstantBindings) {
  struct Case {
    const char* exp;
    bool constant;
  } cases[] = {{"2", true},  {"{1, 2}", true},  {"1 + 2", true}, {"true", true},
               {"x", false}, {"sin(1)", false}, {"a.b", false},  {"time", false}};
  for (const Case& c : cases) {
    Absyn::exp e = elems(translateOne(std::string("model M Real y = ") + c.exp + "; end M;"))
                       .head()
                       .as<SCode::COMPONENT>()
                       .modifications.as<SCode::MOD>()
                       .binding.value();
    EXPECT_EQ(SCodeUtil::constantBindingOrNone(e).has_value(), c.constant) << c.exp;
  }
  EXPECT_FALSE(SCodeUtil::constantBindingOrNone(std::nullopt));
}

TEST_F(SCodeUtilTest, RemovingBindingsKeepsTheShapeOfModifications) {
  auto mod = [](const std::string& text) {
    return elems(translateOne("model M T t" + text + "; end M;")).head().as<SCode::COMPONENT>().modifications;
  };
  SCode::mod_ m = mod("(final k = 3, m = q, redeclare model M = N) = p");
  SCode::mod_ kept = SCodeUtil::removeNonConstantBindingsKeepRedeclares(m, false);
  EXPECT_EQ(modStr(kept), "(final k = 3, m(), redeclare M)");
  EXPECT_EQ(modStr(SCodeUtil::removeNonConstantBindingsKeepRedeclares(m, true)), "(final k(), m(), redeclare M)");
  EXPECT_TRUE(kept.as<SCode::MOD>().submods.tail().tail().head().mod_.same(
      m.as<SCode::MOD>().submods.tail().tail().head().mod_));
  EXPECT_EQ(kept.as<SCode::MOD>().info.lineNumberStart, m.as<SCode::MOD>().info.lineNumberStart);
  SCode::mod_ nomod = SCode::NOMOD{};
  EXPECT_TRUE(SCodeUtil::removeNonConstantBindingsKeepRedeclares(nomod, true).same(nomod));

  Absyn::componentRef t = Absyn::CREF_IDENT{"t", {}};
  EXPECT_EQ(modStr(SCodeUtil::removeSelfReferenceFromMod(
                mod("(a = t.y, b = t, c = t.y + 1, d = u.y, e = t[1], f(g = t.z, h = 3)) = t"), t)),
            "(a(), b(), c(), d = u.y, e = t[1], f(g(), h = 3))");
}

TEST_F(SCodeUtilTest, RedeclareAsElementsGoIntoEveryExtendsClause) {
  SCode::element m = translateOne(
      "model M\n"
      "  extends A(k = 1);\n"
      "  redeclare model R = N;\n"
      "  model P end P;\n"
      "  redeclare Real x;\n"
      "  redeclare model extends Q end Q;\n"
      "  extends B;\n"
      "end M;");
  List<SCode::element> redeclared = SCodeUtil::getRedeclareAsElements(elems(m));
  std::vector<std::string> names;
  for (const SCode::element& e : redeclared) names.push_back(*SCodeFuncs::sCode::elementName(e));
  EXPECT_EQ(names, (std::vector<std::string>{"R", "x"}));

  List<SCode::element> all = elems(m);
  List<SCode::element> out = SCodeUtil::addRedeclareAsElementsToExtends(all, redeclared);
  ASSERT_EQ(out.size(), all.size());
  const auto& a = out.head().as<SCode::EXTENDS>();
  EXPECT_EQ(modStr(a.modifications), "(redeclare R, redeclare x, k = 1)");
  EXPECT_EQ(a.modifications.as<SCode::MOD>().info.lineNumberStart, 0);
  EXPECT_EQ(a.extends_type, SCode::extends_type::NormalExtends);
  EXPECT_EQ(modStr(out.toVector().back().as<SCode::EXTENDS>().modifications), "(redeclare R, redeclare x)");
  EXPECT_TRUE(out.tail().head().same(all.tail().head()));
  EXPECT_TRUE(SCodeUtil::addRedeclareAsElementsToExtends(all, {}).same(all));

  // A redeclared class-extends element is ignored with a console line.
  SCode::element ce = find(m, "Q");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(SCodeUtil::makeElementsIntoSubMods(SCode::final::NOT_FINAL, SCode::each::NOT_EACH, {ce}).empty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "- SCodeUtil.makeElementsIntoSubMods ignoring class-extends redeclare-as-element: "
            "redeclare model extends Q  end Q\n");
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
}

}  // namespace

namespace {

// A loaded library translates into simplified code and prints back as Modelica
// text that reads in again to the same simplified code.
TEST_F(SCodeUtilTest, LibraryPrintsBackAsModelicaTextThatTranslatesToTheSameCode) {
  const std::string first = SCodeDump::programStr(translate(readFixture("Library.mo")));
  ASSERT_NE(first.find("package Library"), std::string::npos) << first;
  ASSERT_EQ(ErrorExt::getNumMessages(), 0) << ErrorExt::getMessagesStr();
  const std::string second = SCodeDump::programStr(translate(first));
  // The translation merges a function's class annotation into its external
  // declaration's annotation, so a printed external function carries that
  // entry twice when read again; everything else is unchanged.
  auto withoutExternalAnnotations = [](std::string s) {
    std::string out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);)
      if (line.find("external \"C\"") == std::string::npos) out += line + '\n';
    return out;
  };
  EXPECT_EQ(withoutExternalAnnotations(second), withoutExternalAnnotations(first));
}

}  // namespace
