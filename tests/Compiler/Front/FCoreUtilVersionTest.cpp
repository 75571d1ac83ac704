// Version scopes, graph clones, the initial-graph store, implicit scopes and
// stripping the scope path from names.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/ErrorExt.h"
#include "Front/AbsynUtil.h"
#include "Front/DAE.h"
#include "Front/Dump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/Prefix.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

using namespace FCoreUtil;

namespace {

SCode::program translate(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  EXPECT_TRUE(p) << text;
  return SCodeUtil::translateAbsyn2SCode(*p);
}

// A library with a resistor class and a circuit model that declares r1.
struct Library {
  graph g = fGraph__new_("g", FCore::dummyTopModel());
  graph lib, circuit;
  SCode::element resistor;
  Library() {
    g = *fGraphBuildEnv__mkProgramGraph(translate(R"(
      package Lib
        model Resistor parameter Real R(unit = "Ohm") = 1; end Resistor;
        model Circuit Resistor r1(R = 2); end Circuit;
      end Lib;)"),
                                        FCore::kind::USERDEFINED, g);
    lib = fGraph__openScope(g, std::string("Lib"), std::nullopt);
    resistor = translate("model Resistor parameter Real R = 1; end Resistor;").head();
    lib = *fGraph__mkClassNode(lib, resistor, Prefix::NOPRE{}, DAE::NOMOD{});
    circuit = fGraph__openScope(lib, std::string("Circuit"), std::nullopt);
    DAE::var v;
    v.name = "r1";
    SCode::element r1 = translate("model T Resistor r1; end T;")
                            .head()
                            .as<SCode::CLASS>()
                            .classDef.as<SCode::PARTS>()
                            .parts.elems.head();
    circuit = fGraph__mkComponentNode(circuit, v, r1, DAE::NOMOD{}, FCore::VAR_UNTYPED{}, FCore::emptyGraph());
  }
};

DAE::mod_ subMod() {
  DAE::MOD m;
  m.subModLst = {DAE::subMod{"R", DAE::MOD{}}};
  return m;
}

Prefix::prefix circuitSub() {
  Prefix::prefix p = Prefix::prefixAdd("circuit", {}, {}, Prefix::NOPRE{}, Absyn::variability::VAR,
                                       ClassInf::UNKNOWN{Absyn::IDENT{""}});
  return Prefix::prefixAdd("sub", {}, {}, p, Absyn::variability::VAR, ClassInf::UNKNOWN{Absyn::IDENT{""}});
}

std::string pathStr(const Absyn::path& p) { return Dump::pathString(p); }

}  // namespace

TEST(FCoreUtilVersionTest, AModifiedComponentGetsAVersionOfItsClass) {
  Library l;
  auto [g, e] = fGraph__createVersionScope(l.circuit, "r1", circuitSub(), subMod(), l.lib, l.resistor);
  EXPECT_EQ(e.as<SCode::CLASS>().name, "Resistor$circuit$sub$r1");
  ref_ libNode = fGraph__lastScopeRef(l.lib);
  ref_ version = fNode__child(libNode, "Resistor$circuit$sub$r1");
  EXPECT_EQ(fNode__refName(version), "Resistor");
  const auto& cl = version.get().data_.as<FCore::CL>();
  EXPECT_EQ(cl.status.as<FCore::CLS_INSTANCE>().instanceOf, "Resistor");
  EXPECT_EQ(pathStr(Prefix::prefixToPath(cl.pre)), "r1.sub.circuit");
  EXPECT_FALSE(version.same(fNode__child(libNode, "Resistor")));
  FCore::scope target = fNode__refRefTargetScope(fNode__child(fGraph__lastScopeRef(l.circuit), "r1"));
  EXPECT_TRUE(target.head().same(version));
  EXPECT_EQ(target.size(), 3u);
  EXPECT_EQ(fGraph__getInstanceOriginalName(l.lib, "Resistor$circuit$sub$r1"), "Resistor");
  EXPECT_EQ(fGraph__mkVersionName("r1", Prefix::NOPRE{}, "Resistor").first, "Resistor$r1");

  // No version without sub-modifications, inside functions, or for a class the scope lacks.
  DAE::MOD bindingOnly;
  bindingOnly.binding = DAE::eqMod{};
  for (const DAE::mod_& m : {DAE::mod_(DAE::NOMOD{}), DAE::mod_(bindingOnly)}) {
    auto r = fGraph__createVersionScope(l.circuit, "r1", Prefix::NOPRE{}, m, l.lib, l.resistor);
    EXPECT_EQ(r.second.as<SCode::CLASS>().name, "Resistor");
  }
  graph fn = fGraph__openScope(l.circuit, std::string("f"), FCore::scopeType::FUNCTION_SCOPE);
  EXPECT_EQ(
      fGraph__createVersionScope(fn, "r1", Prefix::NOPRE{}, subMod(), l.lib, l.resistor).second.as<SCode::CLASS>().name,
      "Resistor");
  ErrorExt::clearMessages();
  auto miss = fGraph__createVersionScope(l.circuit, "r1", Prefix::NOPRE{}, subMod(), l.circuit, l.resistor);
  EXPECT_EQ(miss.second.as<SCode::CLASS>().name, "Resistor");
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);  // the warning
  ErrorExt::clearMessages();
}

TEST(FCoreUtilVersionTest, ClonesShareNoNodeWithTheirOriginal) {
  EXPECT_TRUE(fGraph__isEmpty(fGraph__clone(FCore::emptyGraph())));
  Library l;
  graph c = fGraph__clone(l.lib);
  ref_ orig = fGraph__lastScopeRef(l.lib);
  ref_ copy = fGraph__lastScopeRef(c);
  EXPECT_FALSE(copy.same(orig));
  EXPECT_EQ(fGraph__printGraphPathStr(c), "Lib");
  EXPECT_TRUE(fNode__contextual(copy.get().parents_).same(*fGraph__top(c)));
  EXPECT_EQ(copy.get().id_, orig.get().id_);
  fNode__addChildRef(copy, "extra", fNode__toRef(fNode__new_("extra", 0, {copy}, FCore::ND{})));
  EXPECT_THROW(fNode__child(orig, "extra"), KernelFailure);
  EXPECT_EQ(c.as<FCore::G>().next, l.lib.as<FCore::G>().next);
}

TEST(FCoreUtilVersionTest, TheInitialGraphStoreIsKeyedByGrammar) {
  std::int64_t grammar = Flags::getConfigEnum(Flags::GRAMMAR);
  Flags::setConfigEnum(Flags::GRAMMAR, 4);  // Optimica reads and writes the Modelica entry
  graph g = fGraph__new_("initial", FCore::dummyTopModel());
  fGraph__getSetInitialGraph(g);
  graph c = fGraph__getSetInitialGraph(std::nullopt);
  EXPECT_EQ(c.as<FCore::G>().name_, "initial");
  EXPECT_FALSE(fGraph__top(c)->same(*fGraph__top(g)));
  Flags::setConfigEnum(Flags::GRAMMAR, 2);
  EXPECT_THROW(fGraph__getSetInitialGraph(std::nullopt), KernelFailure);
  fGraph__getSetInitialGraph(fGraph__new_("meta", FCore::dummyTopModel()));
  EXPECT_EQ(fGraph__getSetInitialGraph(std::nullopt).as<FCore::G>().name_, "meta");
  auto root = Global_builtinGraphIndex::getGlobalRoot();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->head().first, 2);  // newest first
  EXPECT_EQ(root->head().second.as<FCore::G>().name_, "meta");
  Flags::setConfigEnum(Flags::GRAMMAR, grammar);
}

TEST(FCoreUtilVersionTest, ImplicitScopesSplitOff) {
  graph a = fGraph__openScope(fGraph__new_("g", FCore::dummyTopModel()), std::string("A"), std::nullopt);
  graph inner = fGraph__openScope(fGraph__openScope(a, FCore::matchScopeName, {}), FCore::forScopeName, {});
  auto [g, removed] = fGraph__splitGraphScope(inner);
  EXPECT_EQ(fGraph__printGraphPathStr(g), "A");
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(fNode__refName(removed.head()), FCore::forScopeName);
  EXPECT_EQ(fGraph__splitGraphScope(a).second.size(), 0u);
  EXPECT_TRUE(fGraph__isEmpty(fGraph__splitGraphScope(FCore::emptyGraph()).first));
  graph none = fGraph__setScope(a, {});
  EXPECT_THROW(fGraph__splitGraphScope(none), KernelFailure);
}

TEST(FCoreUtilVersionTest, TheScopePathIsStrippedFromNames) {
  graph ab = fGraph__openScope(fGraph__openScope(fGraph__new_("g", FCore::dummyTopModel()), std::string("A"), {}),
                               std::string("B"), {});
  auto cref = [](const std::string& s) {
    return translate("model T Real v = " + s + "; end T;")
        .head()
        .as<SCode::CLASS>()
        .classDef.as<SCode::PARTS>()
        .parts.elems.head()
        .as<SCode::COMPONENT>()
        .modifications.as<SCode::MOD>()
        .binding->as<Absyn::CREF>()
        .componentRef;
  };
  auto strip = [&](const std::string& s, bool partial) {
    return Dump::printComponentRefStr(fGraph__crefStripGraphScopePrefix(cref(s), ab, partial));
  };
  struct row {
    std::string in;
    bool partial;
    std::string out;
  };
  for (const row& r : std::vector<row>{{"A.B.x", false, "x"},
                                       {".A.B.x", false, "x"},
                                       {"A.B", true, "A.B"},
                                       {"A.B[1].x", true, "A.B[1].x"},
                                       {"x", true, "x"},
                                       {"A.B.x.y", false, "x.y"},
                                       {"A.C.x", true, "C.x"},
                                       {"A.C.x", false, "A.C.x"},
                                       {"X.y", true, "X.y"}})
    EXPECT_EQ(strip(r.in, r.partial), r.out) << r.in << " " << r.partial;
  EXPECT_EQ(Dump::printComponentRefStr(
                fGraph__crefStripGraphScopePrefix(cref("A.B.x"), fGraph__new_("t", FCore::dummyTopModel()), true)),
            "A.B.x");

  auto pstrip = [&](const std::string& s, bool partial) {
    return pathStr(fGraph__pathStripGraphScopePrefix(AbsynUtil::buildPathFromString(s), ab, partial));
  };
  EXPECT_EQ(pstrip("A.B.C", false), "C");
  EXPECT_EQ(pstrip("A.C.D", true), "C.D");
  EXPECT_EQ(pstrip("A.C.D", false), "A.C.D");
  EXPECT_EQ(pstrip("A.C", true), "A.C");
  EXPECT_EQ(pstrip("X.Y", true), "X.Y");
}
