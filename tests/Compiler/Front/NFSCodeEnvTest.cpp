// The simplified-code environment: its name table, its construction from
// simplified code, scope lookup and the extends-error reports.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/MSystem.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Back/MSystem.h"
#include "Front/NFEnvExtends.h"
#include "Front/NFSCodeFlatten.h"
#include "Front/NFSCodeFlattenRedeclare.h"
#include "Front/NFSCodeEnv.h"
#include "Front/NFSCodeLookup.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"
#include "Util/LargeStack.h"

using namespace NFSCodeEnv;
namespace L = NFSCodeLookup;

namespace {

SCode::program translate(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  if (!p) {
    ADD_FAILURE() << "does not parse: " << text << "\n" << ErrorExt::getMessagesStr();
    return {};
  }
  return SCodeUtil::translateAbsyn2SCode(*p);
}

env topEnv(const std::string& text) { return extendEnvWithClasses(translate(text), buildInitialEnv()); }

// The queued messages as "id: text", oldest first; the queue is emptied.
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

// A dotted name; a leading dot makes it fully qualified.
Absyn::path path(const std::string& s) {
  if (!s.empty() && s[0] == '.') return AbsynUtil::makeFullyQualified(AbsynUtil::buildPathFromString(s.substr(1)));
  return AbsynUtil::buildPathFromString(s);
}

std::string pathStr(const Absyn::path& p) { return Dump::pathString(p); }

item var(const std::string& name) {
  return newVarItem(
      SCode::COMPONENT{name, SCode::plainPrefixes, SCode::variableAttributes, Absyn::typeSpec{Absyn::IDENT{"Real"}, {}},
                       SCode::NOMOD{}, SCode::emptyComment, std::nullopt, Absyn::dummyInfo()},
      false);
}

std::vector<std::string> preOrderKeys(const avlTree& t) {
  std::vector<std::string> keys;
  for (const treeEntry& e : avlTreePreOrder(t)) keys.push_back(e.key);
  return keys;
}

class NFSCodeEnvTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::clearMessages(); }
  void TearDown() override { ErrorExt::clearMessages(); }
};

// ---- the name table ----

TEST_F(NFSCodeEnvTest, NameTableKeepsTheFirstEntryAndOrdersBytewise) {
  avlTree t;
  for (const char* k : {"start", "B", "startValue", "a", "stateSelect", "ab", "\xC3\xA4"}) t = avlTreeAdd(t, k, var(k));
  avlTree again = avlTreeAdd(t, "a", var("other"));
  EXPECT_EQ(getItemName(*avlTreeGet(again, "a")), "a");
  EXPECT_EQ(getItemName(*avlTreeGet(avlTreeReplace(t, "a", var("other")), "a")), "other");
  EXPECT_FALSE(avlTreeGet(t, "nope"));
  // The entered shape: start first; B, a, ab to its left; startValue,
  // stateSelect to its right ("start" < "startValue" < "stateSelect").
  EXPECT_EQ(preOrderKeys(t),
            (std::vector<std::string>{"start", "B", "a", "ab", "startValue", "stateSelect", "\xC3\xA4"}));
  // Replacing keeps the entry's position.
  EXPECT_EQ(preOrderKeys(avlTreeReplace(t, "B", var("x"))), preOrderKeys(t));
}

TEST_F(NFSCodeEnvTest, SortedEntriesFormAChainThatLookupStillFinds) {
  avlTree t;
  const int n = 100000;
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "c%07d", i);
    keys.push_back(buf);
    t = avlTreeAdd(t, buf, var(buf));
  }
  EXPECT_EQ(t.size(), static_cast<std::size_t>(n));
  for (const std::string& k : keys) ASSERT_TRUE(avlTreeGet(t, k)) << k;
  // The entered shape is a chain to the right: its pre-order is the order of entry.
  std::vector<treeEntry> pre = avlTreePreOrder(t);
  ASSERT_EQ(pre.size(), keys.size());
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(pre[i].key, keys[i]);
    EXPECT_EQ(pre[i].height, 1);
  }
  std::vector<treeEntry> post = avlTreePostOrder(t);
  EXPECT_EQ(post.front().key, keys.back());
  EXPECT_EQ(post.back().key, keys.front());
}

// ---- frames and paths ----

TEST_F(NFSCodeEnvTest, EnvironmentPathsSkipImplicitScopes) {
  env top{newFrame(std::nullopt, NORMAL_SCOPE{})};
  env a = enterFrame(newFrame(std::string("A"), NORMAL_SCOPE{}), top);
  env b = enterFrame(newFrame(std::string("B"), NORMAL_SCOPE{}), a);
  env implicitOverB = enterFrame(newFrame(std::string("$for$"), IMPLICIT_SCOPE{1}), b);
  env classOverImplicit = enterFrame(newFrame(std::string("C"), NORMAL_SCOPE{}),
                                     enterFrame(newFrame(std::string("$for$"), IMPLICIT_SCOPE{2}), top));
  EXPECT_EQ(getEnvName(b), "A.B");
  EXPECT_EQ(getEnvName(a), "A");
  EXPECT_EQ(getEnvName(implicitOverB), "A.B");
  EXPECT_FALSE(getEnvPath(top));
  EXPECT_EQ(getEnvName(top), "");
  EXPECT_FALSE(getEnvPath(classOverImplicit));
  EXPECT_TRUE(getEnvTopScope(b)->head().name == std::nullopt);
  EXPECT_EQ(getEnvTopScope(b)->size(), 1u);
  EXPECT_TRUE(setImportTableHidden(env(), true).empty());
  EXPECT_FALSE(removeExtendsFromLocalScope(env()));
  EXPECT_THROW(extendEnvWithItem(var("x"), env(), "x"), InternalFailure);
  // Paths of names in a scope.
  EXPECT_EQ(pathStr(mergePathWithEnvPath(path("Q.x"), b)), "A.B.x");
  EXPECT_EQ(pathStr(mergePathWithEnvPath(path("Q.x"), top)), "Q.x");
  EXPECT_EQ(pathStr(*prefixIdentWithEnv("x", b)), "A.B.x");
  EXPECT_EQ(pathStr(*prefixIdentWithEnv("x", top)), "x");
  EXPECT_FALSE(prefixIdentWithEnv("x", classOverImplicit));
  auto [emptied, tree] = removeClsAndVarsFromFrame(extendEnvWithItem(var("x"), b, "x").head());
  EXPECT_TRUE(emptied.clsAndVars.isEmpty());
  EXPECT_TRUE(avlTreeGet(tree, "x"));
  EXPECT_EQ(emptied.isUsed, b.head().isUsed);
}

TEST_F(NFSCodeEnvTest, LinkedUsageMarksAreShared) {
  item a = var("a"), b = var("b");
  item linked = linkItemUsage(a, b);
  EXPECT_FALSE(isItemUsed(linked));
  *a.as<VAR>().isUsed = true;
  EXPECT_TRUE(isItemUsed(linked));
  EXPECT_TRUE(isItemUsed(ALIAS{"x", std::nullopt, Absyn::dummyInfo()}));
  EXPECT_FALSE(isItemUsed(CLASS{SCode::emptyClass, env(), classType::USERDEFINED}));
}

// ---- construction ----

TEST_F(NFSCodeEnvTest, BuildsFramesFromSimplifiedCode) {
  env top = topEnv(R"(
    package P
      import A.B.C;
      import A.B.*;
      replaceable model M end M;
      type E = enumeration(a, b, c);
      model D extends Q; extends R; end D;
      model X Real x; redeclare Real y; end X;
      function f external "builtin"; end f;
      function g external "C"; end g;
      model S = D(redeclare model M = M, redeclare model K = D, redeclare model M = D);
    end P;
  )");
  std::vector<std::string> msgs = takeMessages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0], "174: From here:");
  EXPECT_EQ(msgs[1], "197: M is already redeclared in this scope.");

  env p = L::enterScope(top, "P");
  const frame& pf = p.head();
  EXPECT_TRUE(avlTreeGet(pf.clsAndVars, "M$base")->is<CLASS>());
  EXPECT_EQ(avlTreeGet(pf.clsAndVars, "M")->as<ALIAS>().name, "M$base");
  EXPECT_EQ(pathStr(pf.importTable.qualifiedImports.head().as<Absyn::NAMED_IMPORT>().path), "A.B.C");
  EXPECT_EQ(pf.importTable.qualifiedImports.head().as<Absyn::NAMED_IMPORT>().name, "C");
  EXPECT_EQ(pathStr(pf.importTable.unqualifiedImports.head().as<Absyn::UNQUAL_IMPORT>().path), "A.B");

  env e = L::enterScope(p, "E");
  std::vector<std::string> literalTypes;
  for (const char* lit : {"a", "b", "c"})
    literalTypes.push_back(
        Dump::unparseTypeSpec(avlTreeGet(e.head().clsAndVars, lit)->as<VAR>().var.as<SCode::COMPONENT>().typeSpec));
  EXPECT_EQ(literalTypes, (std::vector<std::string>{"$EnumType.1.E", "$EnumType.2.E", "$EnumType.3.E"}));

  List<extends> ds = L::enterScope(p, "D").head().extendsTable.baseClasses;
  ASSERT_EQ(ds.size(), 2u);
  EXPECT_EQ(pathStr(ds.head().baseClass), "R");
  EXPECT_EQ(pathStr(ds.tail().head().baseClass), "Q");
  EXPECT_LT(ds.tail().head().index, ds.head().index);

  env x = L::enterScope(p, "X");
  EXPECT_EQ(x.head().extendsTable.redeclaredElements.size(), 1u);
  EXPECT_TRUE(avlTreeGet(x.head().clsAndVars, "y")->is<VAR>());

  EXPECT_EQ(avlTreeGet(pf.clsAndVars, "f")->as<CLASS>().classType, classType::BUILTIN);
  EXPECT_EQ(avlTreeGet(pf.clsAndVars, "g")->as<CLASS>().classType, classType::USERDEFINED);

  // The short class: one extends entry with the redeclarations, latest first,
  // the duplicate of M dropped.
  List<extends> ss = L::enterScope(p, "S").head().extendsTable.baseClasses;
  ASSERT_EQ(ss.size(), 1u);
  std::vector<std::string> names;
  for (const redeclaration& r : ss.head().redeclareModifiers) names.push_back(getRedeclarationNameInfo(r).first);
  EXPECT_EQ(names, (std::vector<std::string>{"K", "M"}));
}

TEST_F(NFSCodeEnvTest, ClassExtendsAndShortDefinitionChecks) {
  env top = topEnv(
      "model A replaceable model B end B; end A; model C extends A; redeclare model extends B Real y; end B; end C;");
  env c = L::enterScope(top, "C");
  item b = *avlTreeGet(c.head().clsAndVars, "B");
  EXPECT_EQ(b.as<CLASS>().classType, classType::CLASS_EXTENDS);
  const extendsTable& bt = b.as<CLASS>().env.head().extendsTable;
  ASSERT_TRUE(bt.classExtendsInfo);
  EXPECT_EQ(pathStr(bt.classExtendsInfo->as<SCode::EXTENDS>().base_class), "B");
  EXPECT_TRUE(avlTreeGet(b.as<CLASS>().env.head().clsAndVars, "y"));

  struct Case {
    const char* text;
    bool recursive;
  };
  for (Case k : {Case{"package P model B = A; model A end A; end P;", false}, Case{"model A = A;", true},
                 Case{"model A = A.x;", true}, Case{"model a = A;", false}}) {
    SCOPED_TRACE(k.text);
    if (k.recursive) {
      try {
        topEnv(k.text);
        ADD_FAILURE() << "no error";
      } catch (const Error::ErrorMessageInfo& m) {
        EXPECT_EQ(m.message.id, 153);
      }
    } else {
      EXPECT_NO_THROW(topEnv(k.text));
    }
  }
  EXPECT_THROW(addClassExtendsInfoToEnv(bt.classExtendsInfo.value(), b.as<CLASS>().env), InternalFailure);
  EXPECT_EQ(takeMessages().size(), 1u);
}

TEST_F(NFSCodeEnvTest, PrintsAFrame) {
  env top = topEnv("package P model A Real x; end A; model B extends A; Real y; end B; end P;");
  env b = L::enterScope(L::enterScope(top, "P"), "B");
  EXPECT_EQ(printFrameStr(b.head()),
            "<<<Normal frame B>>>\n\tImports:\n\t\t\n\tExtends:\n\t\tA()\n\t\tRedeclare elements:\n\t\t\t\n\t\tClass "
            "extends:\n\t\t\t\n\tComponents:\n\t\tVar y\n\n");
  try {
    L::enterScope(top, "Nope");
    ADD_FAILURE();
  } catch (const InternalFailure& f) {
    EXPECT_EQ(f.message().rfind("Failed to enterScope: Nope in env: <<<Normal frame global>>>", 0), 0u) << f.message();
  }
}

// ---- lookup ----

const char* lookupFixture = R"(
  package P
    import L = Q.R;
    import Q.R.*;
    constant Real k = 1;
    class Real end Real;
    model M end M;
    encapsulated model E end E;
    model A Real x; end A;
    model B extends A; Real y; end B;
    replaceable model C = A;
    model U X x; end U;
    model W import Z = Nowhere.Z; end W;
    model Clock end Clock;
    model V B b; end V;
  end P;
  package Q package R constant Real c = 2; model S end S; end R; end Q;
  model Z end Z;
)";

TEST_F(NFSCodeEnvTest, LooksUpNamesFromAScope) {
  env top = topEnv(lookupFixture);
  env p = L::enterScope(top, "P");
  env e = L::enterScope(p, "E");
  Absyn::info info = Absyn::dummyInfo();
  struct Case {
    const env* from;
    const char* name;
    bool builtin;
    const char* path;  // nullptr: not found
  };
  Case cases[] = {
      {&p, "L.c", true, ".Q.R.c"},
      {&p, "S", true, ".Q.R.S"},
      {&e, "k", true, nullptr},
      {&e, "time", true, "time"},
      {&e, "Q", true, nullptr},
      {&p, "Real", false, "Real"},
      {&p, "P.B.x", true, "P.B.x"},
      {&p, "B.x", true, "B.x"},
      {&p, "V.b.y", true, "V.b.y"},
      {&p, "V.b.x", true, "V.b.x"},
      {&p, "C", true, "C"},
      {&top, ".Q.R.S", true, ".Q.R.S"},
      {&p, "StateSelect.never", true, "StateSelect.never"},
      {&p, "StateSelect.unit", true, nullptr},
      {&p, "Clock", true, "Clock"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto r = L::lookupName(path(k.name), *k.from, k.builtin, info, std::nullopt);
    if (!k.path) {
      EXPECT_FALSE(r) << pathStr(r->path);
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(pathStr(r->path), k.path);
  }
  // Built-in names come first: Real is the predefined type unless they are off.
  EXPECT_EQ(L::lookupName(path("Real"), p, true, info, std::nullopt)->i.as<CLASS>().classType, classType::BASIC_TYPE);
  EXPECT_EQ(L::lookupName(path("Real"), p, false, info, std::nullopt)->i.as<CLASS>().classType, classType::USERDEFINED);
  // Clock can be shadowed; the user's class is found.
  EXPECT_EQ(L::lookupName(path("Clock"), p, true, info, std::nullopt)->i.as<CLASS>().classType, classType::USERDEFINED);
  EXPECT_EQ(L::lookupName(path("Clock"), top, true, info, std::nullopt)->i.as<CLASS>().classType,
            classType::BASIC_TYPE);
  // P.B.x is the component of A, found through B's base class.
  auto bx = L::lookupName(path("P.B.x"), top, true, info, std::nullopt);
  EXPECT_EQ(getItemName(bx->i), "x");
  EXPECT_EQ(bx->e.head().name, "A");
  // A named import whose target is missing hides outer declarations.
  env w = L::enterScope(p, "W");
  EXPECT_FALSE(L::lookupName(path("Z"), w, true, info, std::nullopt));
  EXPECT_TRUE(L::lookupName(path("Z"), p, true, info, std::nullopt));
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(NFSCodeEnvTest, ReportsNamesNotFound) {
  env top = topEnv(lookupFixture);
  env p = L::enterScope(top, "P");
  Absyn::info info = Absyn::dummyInfo();
  EXPECT_FALSE(L::lookupName(path("Nope"), p, true, info, Error::MSG_3));
  EXPECT_FALSE(L::lookupName(path("P.D"), top, true, info, Error::MSG_3));
  EXPECT_FALSE(L::lookupName(path(".P.D"), top, true, info, Error::MSG_3));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"3: Class Nope not found in scope P.", "3: Class P.D not found in scope .",
                                      "3: Class .P.D not found in scope ."}));
  // The type of a component that cannot be found is reported first.
  EXPECT_FALSE(L::lookupName(path("U.x.y"), p, true, info, Error::MSG_3));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"3: Class X not found in scope P.U.", "3: Class U.x.y not found in scope P."}));
}

TEST_F(NFSCodeEnvTest, CyclicAndMissingBasesEndWithoutACrash) {
  env top = topEnv(R"(
    model A extends B; end A;
    model B extends A; Real z; end B;
    model Self extends Self; end Self;
    model G extends Missing; end G;
  )");
  Absyn::info info = Absyn::dummyInfo();
  EXPECT_FALSE(L::lookupName(path("A.nope"), top, true, info, std::nullopt));
  EXPECT_TRUE(L::lookupName(path("A.z"), top, true, info, std::nullopt));
  EXPECT_FALSE(L::lookupName(path("Self.nope"), top, true, info, std::nullopt));
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_FALSE(L::lookupName(path("G.x"), top, true, info, std::nullopt));
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"39: Base class Missing not found in scope G."}));
}

TEST_F(NFSCodeEnvTest, ReportsExtendsErrorPaths) {
  env top = topEnv("package P model T end T; model M Real x; end M; end P;");
  env p = L::enterScope(top, "P");
  Absyn::info info = Absyn::dummyInfo();
  EXPECT_TRUE(NFEnvExtends::printExtendsError(path("$E.$1.A.$bc.A.B"), p, info));
  EXPECT_FALSE(NFEnvExtends::printExtendsError(path("$E.$5.A.$bc.A"), p, info));
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"39: Base class A.B not found in scope P."}));
  auto [base, part] = NFEnvExtends::splitExtendsErrorPath(path("x.$bc.x.T"));
  EXPECT_EQ(pathStr(base), "x.T");
  EXPECT_EQ(pathStr(part), "x");
  EXPECT_THROW(NFEnvExtends::splitExtendsErrorPath(path("x.y")), InternalFailure);
  EXPECT_THROW(NFEnvExtends::splitExtendsErrorPath(path("x.$bc")), InternalFailure);
}

// Qualification rewrites every extends clause to its base class's fully
// qualified path, in declaration order, or to an error path.
TEST_F(NFSCodeEnvTest, QualifiesExtendsClauses) {
  MSystem::tmpTickResetIndex(extendsCounter, 1);
  env top = NFSCodeFlatten::buildEnvFromProgram(translate(R"(
    package P
      model A Real a; end A;
      model B Real b; end B;
      model C extends A; extends B; end C;
      model D import X = Q.R; extends X; end D;
      model G extends Missing; end G;
      model H Real x; model N extends x; end N; end H;
      model I extends P.A.Nope; end I;
    end P;
    package Q package R end R; end Q;
    model Cyc1 extends Cyc2; end Cyc1;
    model Cyc2 extends Cyc1; end Cyc2;
  )"));
  env p = L::enterScope(top, "P");
  auto bases = [&](const env& scope, const std::string& cls) {
    std::vector<std::string> out;
    env inner = L::enterScope(scope, cls);
    for (const extends& x : inner.head().extendsTable.baseClasses)
      out.push_back(pathStr(x.baseClass) + "#" + std::to_string(x.index));
    return out;
  };
  EXPECT_EQ(bases(p, "C"), (std::vector<std::string>{".P.A#2", ".P.B#3"}));
  EXPECT_EQ(bases(p, "D")[0].substr(0, 5), ".Q.R#");
  EXPECT_EQ(bases(p, "G")[0].substr(0, 26), "$E.$1.Missing.$bc.Missing#");
  EXPECT_EQ(bases(p, "I")[0].substr(0, 24), "$E.$1.Nope.$bc.P.A.Nope#");
  EXPECT_EQ(bases(L::enterScope(p, "H"), "N")[0].substr(0, 18), "$E.$4.P.H.x.$bc.x#");
  EXPECT_EQ(bases(top, "Cyc1")[0].substr(0, 6), ".Cyc2#");
  // Lookups through the clauses: the base class in declaration order, or the error.
  Absyn::info info = Absyn::dummyInfo();
  EXPECT_EQ(L::lookupName(path("P.C.b"), top, true, info, std::nullopt)->e.head().name, "B");
  EXPECT_FALSE(L::lookupName(path("P.G.x"), top, true, info, std::nullopt));
  EXPECT_FALSE(L::lookupName(path("Cyc1.nope"), top, true, info, std::nullopt));
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"39: Base class Missing not found in scope P.G."}));
}

// Redeclarations replace an element of the modified class in place, or are
// pushed into the extends clause through which it is inherited.
TEST_F(NFSCodeEnvTest, AppliesRedeclarationsToTheModifiedClass) {
  namespace R = NFSCodeFlattenRedeclare;
  env top = NFSCodeFlatten::buildEnvFromProgram(translate(R"(
    package P
      model A Real x; end A;
      model B extends A; Real y; end B;
      replaceable model C = A;
      model M replaceable model T = A; T t; end M;
      model U M m(redeclare model T = B); end U;
      model V inner outer Real w; end V;
    end P;
  )"));
  env p = L::enterScope(top, "P");
  item b = *avlTreeGet(p.head().clsAndVars, "B");
  auto redeclare = [&](const char* decl, const item& cls) {
    SCode::program prog = translate(std::string("model Tmp ") + decl + "; end Tmp;");
    const auto& body = prog.head().as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts.elems;
    return R::replaceRedeclaredElementsInEnv(List<redeclaration>{RAW_MODIFIER{body.head()}}, cls, p, p);
  };
  auto y = redeclare("Integer y", b);
  ASSERT_TRUE(y);
  ASSERT_EQ(std::get<2>(*y).size(), 1u);
  EXPECT_TRUE(std::get<2>(*y).head().is<R::REPLACED_LOCALLY>());
  auto x = redeclare("Integer x", b);
  ASSERT_TRUE(x);
  ASSERT_TRUE(std::get<2>(*x).head().is<R::PUSHED_INTO_EXTENDS>());
  const extends& pushed = std::get<0>(*x).as<CLASS>().env.head().extendsTable.baseClasses.head();
  EXPECT_EQ(pushed.redeclareModifiers.size(), 1u);
  EXPECT_TRUE(pushed.redeclareModifiers.head().is<PROCESSED_MODIFIER>());
  EXPECT_THROW(redeclare("Integer z", b), InternalFailure);
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"214: Modified element z not found in class B."}));
  // The replacing element keeps the prefixes it leaves neutral.
  item v = *avlTreeGet(p.head().clsAndVars, "V");
  auto w = redeclare("Integer w", v);
  ASSERT_TRUE(w);
  item nw = *avlTreeGet(std::get<0>(*w).as<CLASS>().env.head().clsAndVars, "w");
  EXPECT_EQ(getRedeclarationElement(PROCESSED_MODIFIER{nw}).as<SCode::COMPONENT>().prefixes.innerOuter,
            Absyn::innerOuter::INNER_OUTER);
  // Lookup through a modified component sees the redeclared class.
  Absyn::info info = Absyn::dummyInfo();
  EXPECT_TRUE(L::lookupName(path("P.U.m.t.y"), top, true, info, std::nullopt));
  EXPECT_FALSE(L::lookupName(path("P.M.t.y"), top, true, info, std::nullopt));
  // Without redeclarations the item comes back as it is.
  auto none = R::replaceRedeclaredElementsInEnv({}, var("q"), p, p);
  ASSERT_TRUE(none);
  EXPECT_TRUE(std::get<0>(*none).is<VAR>());
  EXPECT_TRUE(takeMessages().empty());
}

// After qualification, class-extends classes are connected to the class
// they extend and redeclared elements go into the inheriting clauses.
TEST_F(NFSCodeEnvTest, ConnectsClassExtendsAndInheritedRedeclarations) {
  env top = NFSCodeFlatten::buildEnvFromProgram(translate(R"(
    package P
      model Base replaceable model M Real a; end M; M m; end Base;
      model D extends Base; redeclare model extends M Real b; end M; end D;
      model X1 Real x; end X1;
      model X2 Real x; end X2;
      model R extends X1; extends X2; redeclare Integer x; end R;
    end P;
  )"));
  env p = L::enterScope(top, "P");
  env dm = L::enterScope(L::enterScope(p, "D"), "M");
  EXPECT_EQ(pathStr(dm.head().extendsTable.baseClasses.head().baseClass), "$ce.M$base");
  EXPECT_FALSE(dm.head().extendsTable.classExtendsInfo);
  Absyn::info info = Absyn::dummyInfo();
  EXPECT_TRUE(L::lookupName(path("P.D.M.a"), top, true, info, std::nullopt));
  EXPECT_TRUE(L::lookupName(path("P.D.M.b"), top, true, info, std::nullopt));
  env r = L::enterScope(p, "R");
  std::vector<std::string> pushed;
  for (const extends& x : r.head().extendsTable.baseClasses) {
    const item& a = x.redeclareModifiers.head().as<PROCESSED_MODIFIER>().modifier;
    pushed.push_back(pathStr(x.baseClass) + ":" + printRedeclarationStr(x.redeclareModifiers.head()));
    EXPECT_TRUE(a.is<ALIAS>());
  }
  EXPECT_EQ(pushed, (std::vector<std::string>{".P.X1:ALIAS(P.R.x)", ".P.X2:ALIAS(P.R.x)"}));
  EXPECT_TRUE(r.head().extendsTable.redeclaredElements.empty());
  EXPECT_TRUE(takeMessages().empty());
  // A redeclaration of nothing inherited ends the pass.
  EXPECT_THROW(NFSCodeFlatten::buildEnvFromProgram(
                   translate("model A Real y; end A; model Bad extends A; redeclare Real nope; end Bad;")),
               InternalFailure);
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{
                "228: Illegal redeclare of element nope, no inherited element with that name exists."}));
  EXPECT_THROW(NFSCodeFlatten::buildEnvFromProgram(translate("model E redeclare model extends Q end Q; end E;")),
               InternalFailure);
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{
                "162: Invalid redeclaration of class Q, class extends only allowed on inherited classes.",
                "228: Illegal redeclare of element Q, no inherited element with that name exists."}));
}

TEST_F(NFSCodeEnvTest, FindsTheClassARedeclarationReplaces) {
  env top = NFSCodeFlatten::buildEnvFromProgram(translate(R"(
    package P
      model B replaceable model C end C; model N end N; Real v; replaceable Real w; end B;
      model B2 extends B; redeclare replaceable model C end C; end B2;
      model D extends B2; end D;
    end P;
  )"));
  env d = L::enterScope(L::enterScope(top, "P"), "D");
  auto redeclaring = [](const std::string& n) {
    SCode::CLASS c = SCode::emptyClass.as<SCode::CLASS>();
    c.name = n;
    return item(CLASS{SCode::element(c), env(), classType::USERDEFINED});
  };
  Absyn::info info = Absyn::dummyInfo();
  auto c = L::lookupRedeclaredClassByItem(redeclaring("C"), d, info);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->second.head().name, "B");
  EXPECT_TRUE(L::lookupRedeclaredClassByItem(redeclaring("w"), d, info));
  EXPECT_FALSE(L::lookupRedeclaredClassByItem(redeclaring("nope"), d, info));
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_FALSE(L::lookupRedeclaredClassByItem(redeclaring("N"), d, info));
  EXPECT_FALSE(L::lookupRedeclaredClassByItem(redeclaring("v"), d, info));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{
                "174: From here:", "41: Trying to redeclare class N but class not declared as replaceable.",
                "174: From here:", "40: Invalid redeclaration of component v as a class."}));
}

TEST_F(NFSCodeEnvTest, BuiltinTypesHaveFixedFrames) {
  item real = *L::lookupBuiltinType(false, "Real");
  EXPECT_EQ(preOrderKeys(real.as<CLASS>().env.head().clsAndVars),
            (std::vector<std::string>{"nominal", "max", "fixed", "displayUnit", "min", "start", "quantity",
                                      "stateSelect", "unit"}));
  EXPECT_EQ(avlTreePreOrder(real.as<CLASS>().env.head().clsAndVars).front().height, 4);
  EXPECT_TRUE(L::lookupBuiltinType(false, "$RealType")->is<VAR>());
  EXPECT_FALSE(L::lookupBuiltinType(false, "Clock"));
  EXPECT_TRUE(L::lookupBuiltinType(true, "Clock"));
  EXPECT_FALSE(L::lookupBuiltinType(true, "Nope"));
  auto fixed = L::lookupBuiltinName(false, path("StateSelect.fixed"));
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->e.head().name, "StateSelect");
  EXPECT_FALSE(L::lookupBuiltinName(false, path(".Real")));
  SCode::element meta = L::makeDummyMetaType("T");
  EXPECT_EQ(meta.as<SCode::CLASS>().name, "T");
  EXPECT_TRUE(meta.as<SCode::CLASS>().restriction.is<SCode::R_TYPE>());
  EXPECT_FALSE(meta.same(L::makeDummyMetaType("T")));
}

// Lookup work grows linearly with the size of a library: every class of a
// generated package of 10,000 classes, declared in sorted order and each
// extending the one before it, is found with a bounded number of steps.
TEST_F(NFSCodeEnvTest, LookupWorkIsLinearInLibrarySize) {
  auto libraryText = [](int n) {
    std::string text = "package Lib\n";
    char buf[96];
    for (int i = 0; i < n; ++i) {
      if (i == 0)
        std::snprintf(buf, sizeof buf, "  model C%05d Real x%05d; end C%05d;\n", i, i, i);
      else
        std::snprintf(buf, sizeof buf, "  model C%05d extends C%05d; end C%05d;\n", i, i - 1, i);
      text += buf;
    }
    text += "end Lib;\n";
    return text;
  };
  auto stepsFor = [&](int n) {
    env top = topEnv(libraryText(n));
    char buf[96];
    L::resetLookupSteps();
    for (int i = 0; i < n; ++i) {
      std::snprintf(buf, sizeof buf, "Lib.C%05d", i);
      EXPECT_TRUE(L::lookupName(path(buf), top, true, Absyn::dummyInfo(), std::nullopt));
    }
    // An inherited name through a long chain: one step per base class.
    std::snprintf(buf, sizeof buf, "Lib.C%05d.x00000", n - 1);
    LargeStack::run([&] { EXPECT_TRUE(L::lookupName(path(buf), top, true, Absyn::dummyInfo(), std::nullopt)); });
    return L::lookupSteps();
  };
  std::uint64_t small = stepsFor(1000), large = stepsFor(10000);
  EXPECT_LE(large, small * 12) << small << " " << large;

  // A chain deeper than the bound ends with a clear error.
  env top = topEnv(libraryText(300));
  L::setMaxLookupDepth(100);
  try {
    L::lookupName(path("Lib.C00299.x00000"), top, true, Absyn::dummyInfo(), std::nullopt);
    ADD_FAILURE() << "no error";
  } catch (const InternalFailure& f) {
    EXPECT_NE(f.message().find("more than 100 base classes"), std::string::npos) << f.message();
  }
  L::setMaxLookupDepth(L::defaultMaxLookupDepth);
  EXPECT_TRUE(L::lookupName(path("Lib.C00299.x00000"), top, true, Absyn::dummyInfo(), std::nullopt));
}

}  // namespace
