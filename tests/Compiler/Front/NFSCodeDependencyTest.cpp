// The dependency pass: what a class needs is marked, the program is pruned
// to it, and faulty programs end with their messages.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/SettingsZo.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/NFSCodeFlatten.h"
#include "Front/NFSCodeLookup.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"

using namespace NFSCodeEnv;

namespace {

SCode::program translate(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  if (!p) {
    ADD_FAILURE() << "does not parse: " << text << "\n" << ErrorExt::getMessagesStr();
    return {};
  }
  return SCodeUtil::translateAbsyn2SCode(*p);
}

std::vector<std::string> takeMessages() {
  std::vector<std::string> out;
  for (const ErrorTypes::totalMessage& m : ErrorExt::getMessages()) {
    std::string t = m.msg.templateText();
    while (!t.empty() && t.back() == '\n') t.pop_back();
    out.push_back(std::to_string(m.msg.id) + ": " + t);
  }
  ErrorExt::clearMessages();
  return out;
}

// "Lib{Used{x},c1}": classes with their kept elements, nested classes in braces.
std::string shape(const List<SCode::element>& elems);
std::string shape(const SCode::element& el) {
  if (const auto* c = el.get<SCode::CLASS>()) {
    std::string s = c->name;
    List<SCode::element> inner;
    if (const auto* p = c->classDef.get<SCode::PARTS>()) inner = p->parts.elems;
    if (const auto* p = c->classDef.get<SCode::CLASS_EXTENDS>()) inner = p->parts.elems;
    if (!inner.empty()) s += "{" + shape(inner) + "}";
    return s;
  }
  if (const auto* c = el.get<SCode::COMPONENT>()) return c->name;
  if (const auto* x = el.get<SCode::EXTENDS>()) return "extends " + AbsynUtil::pathFirstIdent(x->base_class);
  if (el.is<SCode::IMPORT>()) return "import";
  return "?";
}
std::string shape(const List<SCode::element>& elems) {
  std::string s;
  for (const SCode::element& e : elems) s += (s.empty() ? "" : ",") + shape(e);
  return s;
}

std::optional<std::string> prune(const std::string& text, const std::string& cls) {
  auto r = NFSCodeFlatten::flattenClassInProgram(AbsynUtil::buildPathFromString(cls), translate(text));
  if (!r) return std::nullopt;
  return shape(r->first);
}

class NFSCodeDependencyTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::clearMessages(); }
  void TearDown() override { ErrorExt::clearMessages(); }
};

TEST_F(NFSCodeDependencyTest, PrunesTheProgramToWhatTheClassNeeds) {
  const char* text = R"(
    package Lib
      model Used Real x; end Used;
      model Unused end Unused;
      constant Real c1 = 1;
      constant Real c2 = 2;
    end Lib;
    model Top Lib.Used u; Real y = Lib.c1; end Top;
    model Other end Other;
  )";
  SettingsZo::programFacts().usesCardinality = false;
  EXPECT_EQ(prune(text, "Top"), "Lib{Used{x},c1},Top{u,y}");
  EXPECT_TRUE(SettingsZo::programFacts().usesCardinality);
  EXPECT_EQ(prune(text, "Top"), "Lib{Used{x},c1},Top{u,y}");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(NFSCodeDependencyTest, KeepsWhatEachKindOfUseNeeds) {
  struct Case {
    const char* name;
    const char* text;
    const char* cls;
    const char* kept;
  };
  Case cases[] = {
      {"constants of the instantiated class are all kept; nested classes only when used",
       "model M constant Real a = 1; constant Real b = 2; model N end N; model K end K; K k; end M;", "M",
       "M{a,b,K,k}"},
      {"every component of a used record", "record R Real a; Real b; end R; model M R r; end M;", "M", "R{a,b},M{r}"},
      {"base classes and the enclosing package as a whole",
       "package P constant Real k = 1; model A Real x = k; end A; model B extends A; end B; model Z end Z; end P; "
       "model M P.B b; end M;",
       "M", "P{k,A{x},B{extends A}},M{b}"},
      {"function calls, for-loop iterators and reductions",
       "package F function f input Real u; output Real y; algorithm y := u; end f; function g input Real u; "
       "output Real y; algorithm y := u; end g; end F; model M Real x[3]; equation for i in 1:3 loop x[i] = "
       "F.f(i); end for; end M;",
       "M", "F{f{u,y}},M{x}"},
      {"an iterator scope covers its loop only",
       "package P constant Integer i = 1; end P; model M import P.i; Real x; equation for i in 1:2 loop end for; "
       "x = i; end M;",
       "M", "P{i},M{x}"},
      {"a short class names its type in the enclosing scope",
       "package P model A Real x; end A; model B = A(x = 1); end P; model M P.B b; end M;", "M", "P{A{x},B},M{b}"},
      {"a class redeclared in a modifier",
       "package P model A Real x; end A; model B Real y; end B; model N end N; model M replaceable model T = A; T "
       "t; end M; end P; model U P.M m(redeclare model T = P.B); end U;",
       "U", "P{A{x},B{y},M{T,t}},U{m}"},
      {"a class extends of a used base is kept although nothing names it",
       "package P model B replaceable model C Real a; end C; C c; end B; model D extends B; redeclare model "
       "extends C Real b; end C; end D; end P; model Top P.D d; end Top;",
       "Top", "P{B{C{a},c},D{extends B,C{b}}},Top{d}"},
      {"a redeclaring class whose replaced class is used is kept although nothing names it",
       "package P model B replaceable model C Real a; end C; C c; end B; model D extends B; redeclare model C "
       "Real z; end C; end D; end P; model Top P.D d; end Top;",
       "Top", "P{B{C{a},c},D{extends B,C{z}}},Top{d}"},
      {"replaceable classes are kept under both names", "model M replaceable model R Real x; end R; R r; end M;", "M",
       "M{R{x},r}"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(prune(k.text, k.cls), k.kept);
    EXPECT_TRUE(takeMessages().empty());
  }
}

// Kept classes name what imports reach fully qualified; the imports go.
TEST_F(NFSCodeDependencyTest, FlattensImportsOfTheKeptClasses) {
  const char* text = R"(
    package Q package R model S end S; constant Real c = 2; function f input Real u; output Real y; algorithm
      y := u; end f; end R; end Q;
    package P model A end A; model B end B; model C extends A; extends B; end C; end P;
    model M
      import X = Q.R;
      import Q.R.*;
      X.S s;
      Real y = X.c;
      Real z[2];
      P.C pc;
    equation
      z = {f(c), sum(X.c * i for i in 1:2)};
    end M;
  )";
  auto r = NFSCodeFlatten::flattenClassInProgram(AbsynUtil::buildPathFromString("M"), translate(text));
  ASSERT_TRUE(r);
  EXPECT_EQ(shape(r->first), "Q{R{S,c,f{u,y}}},P{A,B,C{extends A,extends B}},M{s,y,z,pc}");
  const SCode::parts& m = r->first.tail().tail().head().as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts;
  std::vector<SCode::element> els = m.elems.toVector();
  EXPECT_EQ(Dump::unparseTypeSpec(els[0].as<SCode::COMPONENT>().typeSpec), ".Q.R.S");
  EXPECT_EQ(Dump::printExpStr(*els[1].as<SCode::COMPONENT>().modifications.as<SCode::MOD>().binding), ".Q.R.c");
  const auto& eq = m.eqns.head().as<SCode::EQ_EQUALS>();
  EXPECT_EQ(Dump::printExpStr(eq.rhs), "{.Q.R.f(.Q.R.c), sum(.Q.R.c * i for i in 1:2)}");
  EXPECT_TRUE(takeMessages().empty());
  // The whole program: every class kept, imports flattened.
  auto all = NFSCodeFlatten::flattenCompleteProgram(translate(text));
  ASSERT_TRUE(all);
  EXPECT_EQ(shape(*all), "Q{R{S,c,f{u,y}}},P{A,B,C{extends A,extends B}},M{s,y,z,pc}");
}

TEST_F(NFSCodeDependencyTest, ReportsWhatItCannotFind) {
  EXPECT_FALSE(prune("model M X x; end M;", "M"));
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"3: Class X not found in scope M."}));
  // A class that fails without a message of its own is named in one.
  EXPECT_FALSE(NFSCodeFlatten::flattenClassInProgram(
      AbsynUtil::makeFullyQualified(AbsynUtil::buildPathFromString("Integer")), translate("model M end M;")));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"63: Internal error NFSCodeFlatten.flattenClassInProgram failed on .Integer"}));
  EXPECT_FALSE(prune("model M end M;", "Nope"));
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"3: Class Nope not found in scope ."}));
  EXPECT_FALSE(prune("model M Real r; r x; end M;", "M"));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"58: Found a component with same name when looking for type r."}));
  EXPECT_FALSE(prune(R"(
    package Lib package Files
      class Handle extends ExternalObject; function constructor end constructor; end Handle;
    end Files; end Lib;
    model M Lib.Files.Handle h; end M;)",
                     "M"));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"169: Invalid external object Lib.Files.Handle, missing destructor."}));
  EXPECT_EQ(prune(R"(
    class H extends ExternalObject; function destructor end destructor; function constructor end constructor; end H;
    model M H h; end M;)",
                  "M"),
            "H{extends ExternalObject,destructor,constructor},M{h}");
  EXPECT_FALSE(prune("model M operator A end A; end M;", "M"));
  EXPECT_FALSE(prune("operator O record R end R; end O; model M end M;", "O"));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"1228: Only classes of type 'operator record' may contain elements of type "
                                      "'operator function'; A was found in a class that has restriction 'model'.",
                                      "1229: 'operator record' classes may only contain elements of type 'operator "
                                      "function'; R has restriction 'record'."}));
}

TEST_F(NFSCodeDependencyTest, CyclicProgramsEndWithoutACrash) {
  struct Case {
    const char* text;
    const char* cls;
  };
  Case cases[] = {
      {"model A extends B; end A; model B extends A; Real z = nope; end B;", "A"},
      {"model A extends A; end A;", "A"},
      {"model Base end Base; model B replaceable model R = Base; extends R; end B; model C extends B(redeclare "
       "model R = C); end C;",
       "C"},
      {"model A B b; end A; model B A a; end B;", "A"},
      {"package P model M = P.M; end P;", "P"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    try {
      prune(k.text, k.cls);
    } catch (const Error::ErrorMessageInfo& m) {
      EXPECT_EQ(m.message.id, 153);
    }
    takeMessages();
  }
}

// The pass does work in proportion to the program: a model that uses every
// class of a generated package of 10,000 classes costs about ten times what
// one of 1,000 costs.
TEST_F(NFSCodeDependencyTest, PruningIsLinearInProgramSize) {
  auto stepsFor = [](int n) {
    std::string text = "package Lib\n";
    char buf[128];
    for (int i = 0; i < n; ++i) {
      std::snprintf(buf, sizeof buf, "  model C%05d Real x; constant Real k = %d; end C%05d;\n", i, i, i);
      text += buf;
    }
    text += "  model Unused end Unused;\nend Lib;\nmodel Top\n";
    for (int i = 0; i < n; ++i) {
      std::snprintf(buf, sizeof buf, "  Lib.C%05d c%05d;\n", i, i);
      text += buf;
    }
    text += "end Top;\n";
    SCode::program p = translate(text);
    NFSCodeLookup::resetLookupSteps();
    auto r = NFSCodeFlatten::flattenClassInProgram(AbsynUtil::buildPathFromString("Top"), p);
    EXPECT_TRUE(r);
    if (r) {
      // Lib keeps every model but Unused; Top keeps every component.
      EXPECT_EQ(r->first.head().as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts.elems.size(),
                static_cast<std::size_t>(n));
    }
    return NFSCodeLookup::lookupSteps();
  };
  std::uint64_t small = stepsFor(1000), large = stepsFor(10000);
  EXPECT_LE(large, small * 12) << small << " " << large;
}

}  // namespace
