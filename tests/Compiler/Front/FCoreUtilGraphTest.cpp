// The graph level of the environment graph: import tables and the other
// auxiliary nodes, the scope stack, its paths and the kind of scope.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/ErrorExt.h"
#include "Front/AbsynUtil.h"
#include "Front/DAE.h"
#include "Front/Dump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"

using namespace FCoreUtil;

namespace {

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

// The elements of a class written in Modelica.
std::vector<SCode::element> elements(const std::string& body) {
  std::optional<Absyn::program> p = Parser::parsestring("package P " + body + " end P;");
  EXPECT_TRUE(p) << body;
  SCode::element c = SCodeUtil::translateAbsyn2SCode(*p).head();
  return c.as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts.elems.toVector();
}

SCode::element firstClass(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  EXPECT_TRUE(p) << text;
  return SCodeUtil::translateAbsyn2SCode(*p).head();
}

std::string importNames(const List<Absyn::import>& l) {
  std::vector<std::string> out;
  for (const Absyn::import& i : l) {
    if (const auto* n = i.get<Absyn::NAMED_IMPORT>())
      out.push_back(n->name + "=" + Dump::pathString(n->path));
    else
      out.push_back(Dump::pathString(i.as<Absyn::UNQUAL_IMPORT>().path) + ".*");
  }
  std::sort(out.begin(), out.end());
  std::string s;
  for (const auto& x : out) s += (s.empty() ? "" : " ") + x;
  return s;
}

// The outcome of entering the imports of a class body one by one: the table's
// lists and the messages, or "fails" for a clause that was refused.
std::string enterImports(const std::string& body) {
  ErrorExt::clearMessages();
  ref_ r = fNode__toRef(fNode__new_("$imp", 0, {}, FCore::IM{FCore::emptyImportTable()}));
  std::string out;
  for (const SCode::element& e : elements(body)) {
    try {
      fNode__addImportToRef(r, e);
    } catch (const KernelFailure&) {
      out += "fails; ";
    }
  }
  const FCore::importTable& t = fNode__importTable(r.get());
  out += "q[" + importNames(t.qualifiedImports) + "] u[" + importNames(t.unqualifiedImports) + "]";
  for (const std::string& m : takeMessages()) out += "; " + m;
  return out;
}

std::vector<std::string> scopeNames(const FCore::graph& g) {
  std::vector<std::string> out;
  for (const ref_& r : fGraph__currentScope(g)) out.push_back(fNode__refName(r));
  return out;
}

std::string pathStr(const Absyn::path& p) { return Dump::pathString(p); }

}  // namespace

TEST(FCoreUtilGraphTest, ImportTablesKeepOneEntryPerShortName) {
  struct row {
    std::string body, expected;
  };
  auto dup = [](const std::string& n) { return "163: Qualified import name " + n + " already exists in this scope."; };
  std::vector<row> rows = {
      {"import A.B.C; import C = X.Y;", "fails; q[C=A.B.C] u[]; " + dup("C")},
      {"import A.B.C; import A.B.C;", "fails; q[C=A.B.C] u[]; " + dup("C")},
      {"import A.B.*; import A.B.*;", "q[] u[A.B.*]"},
      {"import D = A.B.C; import A.B.D;", "fails; q[D=A.B.C] u[]; " + dup("D")},
      {"import A.b; import A.B;", "q[B=A.B b=A.b] u[]"},
  };
  for (const row& r : rows) EXPECT_EQ(enterImports(r.body), r.expected) << r.body;

  // Anything but an import clause, or a node without a table, is refused silently.
  std::vector<SCode::element> els = elements("import A.B; Real x;");
  EXPECT_THROW(fNode__addImport(els[1], FCore::emptyImportTable()), KernelFailure);
  ref_ nd = fNode__toRef(fNode__new_("A", 0, {}, FCore::ND{}));
  EXPECT_THROW(fNode__addImportToRef(nd, els[0]), KernelFailure);
  SCode::IMPORT group;
  group.imp = Absyn::GROUP_IMPORT{Absyn::IDENT{"A"}, {Absyn::GROUP_IMPORT_NAME{"B"}}};
  EXPECT_THROW(fNode__addImport(SCode::element(group), FCore::emptyImportTable()), KernelFailure);
  EXPECT_TRUE(takeMessages().empty());
  auto [q, u] = fNode__imports(nd.get());
  EXPECT_TRUE(q.empty() && u.empty());
}

TEST(FCoreUtilGraphTest, AuxiliaryNodesAndExtendsNames) {
  ref_ top = fNode__toRef(fNode__new_("$top", 0, {}, FCore::TOP{}));
  ref_ imp = fNode__toRef(fNode__new_("$imp", 0, {top}, FCore::IM{FCore::emptyImportTable()}));
  fNode__addChildRef(top, "$imp", imp);
  fNode__addImportToRef(imp, elements("import M = A.B;")[0]);
  EXPECT_EQ(importNames(fNode__imports(top.get()).first), "M=A.B");
  EXPECT_TRUE(fNode__refImport(top).same(imp));

  ref_ ft = fNode__toRef(fNode__new_("T", 0, {}, FCore::FT{}));
  fNode__addTypesToRef(ft, {DAE::type_(DAE::T_REAL{}), DAE::type_(DAE::T_INTEGER{})});
  fNode__addTypesToRef(ft, {DAE::type_(DAE::T_REAL{})});
  EXPECT_EQ(ft.get().data_.as<FCore::FT>().tys.size(), 2u);
  EXPECT_THROW(fNode__addTypesToRef(imp, {}), KernelFailure);

  ref_ fs = fNode__toRef(fNode__new_("$for", 0, {}, FCore::FS{}));
  fNode__addIteratorsToRef(fs, {Absyn::forIterator{"i", {}, {}}});
  fNode__addIteratorsToRef(fs, {Absyn::forIterator{"j", {}, {}}});
  std::vector<std::string> its;
  for (const auto& i : fs.get().data_.as<FCore::FS>().fis) its.push_back(i.name);
  EXPECT_EQ(its, (std::vector<std::string>{"i", "j"}));

  ref_ du = fNode__toRef(fNode__new_("$definedUnits", 0, {}, FCore::DU{}));
  std::vector<SCode::element> els = elements("import A.B; Real x;");
  fNode__addDefinedUnitToRef(du, els[0]);
  fNode__addDefinedUnitToRef(du, els[0]);
  EXPECT_EQ(du.get().data_.as<FCore::DU>().els.size(), 2u);

  EXPECT_EQ(fNode__mkExtendsName(AbsynUtil::buildPathFromString("A.B.C")), "$ext_A.B.C");
  EXPECT_EQ(fNode__mkExtendsName(Absyn::FULLYQUALIFIED{AbsynUtil::buildPathFromString("A.B")}), "$ext_.A.B");
}

TEST(FCoreUtilGraphTest, ANewGraphIsAtTopLevel) {
  FCore::graph g = fGraph__new_("g", FCore::dummyTopModel());
  EXPECT_EQ(scopeNames(g), (std::vector<std::string>{"$top"}));
  EXPECT_TRUE(fGraph__isTopScope(g));
  EXPECT_THROW(fGraph__getGraphName(g), KernelFailure);
  EXPECT_FALSE(fGraph__getScopePath(g));
  EXPECT_EQ(fGraph__getGraphNameStr(g), ".");
  EXPECT_EQ(fGraph__printGraphPathStr(g), "<global scope>");
  EXPECT_EQ(pathStr(fGraph__joinScopePath(g, AbsynUtil::buildPathFromString("X.y"))), "X.y");
  EXPECT_FALSE(fGraph__getGraphPathNoImplicitScope(g));

  auto [g2, first] = fGraph__nextId(g);
  EXPECT_EQ(fGraph__nextId(g2).second, first + 1);
  const FCore::graph& eg = FCore::emptyGraph();
  EXPECT_TRUE(fGraph__isEmpty(eg) && !fGraph__top(eg) && fGraph__currentScope(eg).empty());
  EXPECT_FALSE(fGraph__isTopScope(eg) || fGraph__inFunctionScope(eg));
  EXPECT_EQ(fGraph__printGraphPathStr(eg), "<global scope>");
  EXPECT_THROW(fGraph__pushScopeRef(eg, first == 0 ? ref_() : *fGraph__top(g)), KernelFailure);
  try {
    fGraph__nextId(eg);
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_NE(f.message().find("FGraph.nextId: cannot get the next"), std::string::npos);
  }
}

TEST(FCoreUtilGraphTest, OpeningScopesMarksCopiesOrSharesThem) {
  FCore::graph g = fGraph__new_("g", FCore::dummyTopModel());
  ref_ top = *fGraph__top(g);
  FCore::graph ab = fGraph__openScope(fGraph__openScope(g, "A", std::nullopt), "B", std::nullopt);
  EXPECT_EQ(scopeNames(ab), (std::vector<std::string>{"B", "A", "$top"}));
  EXPECT_EQ(pathStr(fGraph__getGraphName(ab)), "A.B");
  EXPECT_EQ(fGraph__getGraphNameStr(ab), "A.B");
  EXPECT_EQ(fGraph__printGraphPathStr(ab), "A.B");
  EXPECT_EQ(pathStr(fGraph__joinScopePath(ab, AbsynUtil::buildPathFromString("x"))), "A.B.x");
  FCore::scope s = fGraph__currentScope(ab);
  EXPECT_TRUE(fNode__contextual(s.head().get().parents_).same(s.tail().head()));
  EXPECT_TRUE(fNode__getAvlValues(top.get().children_).empty());  // markers are not entered
  // The same name twice: two distinct marker nodes.
  ref_ a1 = fGraph__lastScopeRef(fGraph__openScope(g, "A", std::nullopt));
  ref_ a2 = fGraph__lastScopeRef(fGraph__openScope(g, "A", std::nullopt));
  EXPECT_FALSE(a1.same(a2));
  EXPECT_NE(a1.get().id_, a2.get().id_);

  // A class child is copied each time; an instance child is shared.
  FCore::CL cl;
  cl.e = firstClass("model C end C;");
  ref_ c = fNode__toRef(fNode__new_("C", 77, {top}, cl));
  fNode__addChildRef(top, "C", c);
  ref_ c1 = fGraph__lastScopeRef(fGraph__openScope(g, "C", std::nullopt));
  EXPECT_FALSE(c1.same(c));
  EXPECT_EQ(c1.get().id_, 77);
  fNode__addChildRef(c1, "x", fNode__toRef(fNode__new_("x", 0, {c1}, FCore::ND{})));
  EXPECT_TRUE(fNode__getAvlValues(c.get().children_).empty());
  cl.status = FCore::CLS_INSTANCE{"C"};
  ref_ inst = fNode__toRef(fNode__new_("I", 78, {top}, cl));
  fNode__addChildRef(top, "I", inst);
  EXPECT_TRUE(fGraph__lastScopeRef(fGraph__openScope(g, "I", std::nullopt)).same(inst));
  EXPECT_TRUE(fGraph__lastScopeRef(fGraph__openScope(g, "I", std::nullopt)).same(inst));

  // An empty scope: the compiler error, then the failure.
  FCore::graph none = fGraph__stripLastScopeRef(g).first;
  EXPECT_TRUE(fGraph__currentScope(none).empty());
  EXPECT_THROW(fGraph__lastScopeRef(none), KernelFailure);
  ErrorExt::clearMessages();
  EXPECT_THROW(fGraph__openScope(none, "A", std::nullopt), KernelFailure);
  EXPECT_EQ(ErrorExt::getNumMessages(), 1);
  ErrorExt::clearMessages();
}

TEST(FCoreUtilGraphTest, ScopeStackPathsAndSelection) {
  FCore::graph g = fGraph__new_("g", FCore::dummyTopModel());
  FCore::graph abc = g;
  for (const char* n : {"A", "B", "C"}) abc = fGraph__openScope(abc, std::string(n), std::nullopt);
  auto sel = [&](const std::string& p) {
    return scopeNames(fGraph__selectScope(abc, AbsynUtil::buildPathFromString(p)));
  };
  EXPECT_EQ(sel("A.x"), (std::vector<std::string>{"A", "$top"}));
  EXPECT_EQ(sel("A.B.C.x"), (std::vector<std::string>{"C", "B", "A", "$top"}));
  EXPECT_THROW(sel("x"), KernelFailure);
  EXPECT_THROW(sel("D.x"), KernelFailure);

  FCore::graph loop =
      fGraph__openScope(fGraph__openScope(fGraph__openScope(g, "A", {}), "B", {}), FCore::forScopeName, {});
  EXPECT_TRUE(fGraph__inForLoopScope(loop));
  EXPECT_FALSE(fGraph__inForOrParforIterLoopScope(loop));
  EXPECT_EQ(fGraph__getGraphNameStr(loop), "A.B.$for loop scope$");
  EXPECT_EQ(pathStr(*fGraph__getGraphPathNoImplicitScope(loop)), "A.B");
  EXPECT_TRUE(fGraph__inForOrParforIterLoopScope(fGraph__openScope(loop, FCore::parForIterScopeName, {})));
  EXPECT_FALSE(fGraph__getGraphPathNoImplicitScope(fGraph__openScope(g, FCore::matchScopeName, {})));
  EXPECT_THROW(fGraph__isImplicitScope(""), KernelFailure);

  FCore::graph ax = fGraph__openScope(g, "A", {});
  ref_ x = fNode__toRef(fNode__new_("X", 0, {}, FCore::ND{}));
  ref_ y = fNode__toRef(fNode__new_("Y", 0, {}, FCore::ND{}));
  EXPECT_EQ(scopeNames(fGraph__pushScope(ax, FCore::scope{x, y})), (std::vector<std::string>{"X", "Y", "A", "$top"}));
  EXPECT_EQ(scopeNames(fGraph__topScope(abc)), (std::vector<std::string>{"$top"}));
  FCore::graph cloned = fGraph__cloneLastScopeRef(abc);
  EXPECT_FALSE(fGraph__lastScopeRef(cloned).same(fGraph__lastScopeRef(abc)));
  EXPECT_EQ(scopeNames(cloned), scopeNames(abc));
}

TEST(FCoreUtilGraphTest, ScopeTypesAndBuiltinTargets) {
  FCore::graph g = fGraph__new_("g", FCore::dummyTopModel());
  ref_ top = *fGraph__top(g);
  FCore::CL fn;
  fn.e = firstClass("function f end f;");
  ref_ f = fNode__toRef(fNode__new_("f", 0, {top}, fn));
  ref_ par = fNode__toRef(fNode__new_("p", 0, {f}, FCore::ND{FCore::scopeType::PARALLEL_SCOPE}));
  FCore::scope s{par, f, top};
  EXPECT_TRUE(fGraph__checkScopeType(s, FCore::scopeType::FUNCTION_SCOPE));
  EXPECT_TRUE(fGraph__checkScopeType(s, FCore::scopeType::PARALLEL_SCOPE));
  EXPECT_FALSE(fGraph__checkScopeType(s, FCore::scopeType::CLASS_SCOPE));
  EXPECT_TRUE(fGraph__inFunctionScope(fGraph__setScope(g, s)));
  EXPECT_FALSE(fGraph__inFunctionScope(fGraph__openScope(g, "M", FCore::scopeType::CLASS_SCOPE)));
  EXPECT_TRUE(fGraph__inFunctionScope(fGraph__openScope(g, "F", FCore::scopeType::FUNCTION_SCOPE)));
  EXPECT_EQ(fGraph__restrictionToScopeType(firstClass("record R end R;").as<SCode::CLASS>().restriction),
            FCore::scopeType::CLASS_SCOPE);
  EXPECT_EQ(fGraph__classInfToScopeType(ClassInf::FUNCTION{Absyn::IDENT{"f"}}), FCore::scopeType::FUNCTION_SCOPE);
  EXPECT_EQ(fGraph__classInfToScopeType(ClassInf::MODEL{Absyn::IDENT{"m"}}), FCore::scopeType::CLASS_SCOPE);

  FCore::CL real;
  real.e = firstClass("type Real end Real;");
  real.kind = FCore::kind::BASIC_TYPE;
  fNode__addChildRef(top, "Real", fNode__toRef(fNode__new_("Real", 0, {top}, real)));
  fNode__addChildRef(top, "f", f);
  EXPECT_TRUE(fGraph__isTargetClassBuiltin(g, real.e));
  EXPECT_FALSE(fGraph__isTargetClassBuiltin(g, fn.e));
  EXPECT_FALSE(fGraph__isTargetClassBuiltin(g, firstClass("model Other end Other;")));
  EXPECT_FALSE(fGraph__isTargetClassBuiltin(FCore::emptyGraph(), real.e));
}
