// Building environment-graph nodes from simplified code.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Front/DAE.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"

using namespace FCoreUtil;

namespace {

SCode::program translate(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  EXPECT_TRUE(p) << text;
  return p ? SCodeUtil::translateAbsyn2SCode(*p) : SCode::program{};
}

// The elements of one class body.
std::vector<SCode::element> elements(const std::string& body) {
  return translate("model M " + body + " end M;")
      .head()
      .as<SCode::CLASS>()
      .classDef.as<SCode::PARTS>()
      .parts.elems.toVector();
}

// The subtree below a reference as "name:kind(children...)", children in key order.
std::string shape(const ref_& r) {
  const node& n = r.get();
  std::string s = n.name_ + ":" + fNode__dataStr(n.data_);
  std::vector<std::pair<std::string, ref_>> kids = FCore::avlTreeToList(n.children_);
  if (kids.empty()) return s;
  s += "(";
  for (std::size_t i = 0; i < kids.size(); ++i) s += (i ? " " : "") + shape(kids[i].second);
  return s + ")";
}

struct Fixture {
  graph g = fGraph__new_("g", FCore::dummyTopModel());
  ref_ top = *fGraph__top(g);
  ref_ m;
  Fixture() {
    g = *fGraphBuildEnv__mkProgramGraph(translate("model M end M;"), FCore::kind::USERDEFINED, g);
    m = fNode__child(top, "M");
  }
  // Adds the elements of a body under M and gives M's subtree.
  std::string add(const std::string& body) {
    for (const SCode::element& e : elements(body)) g = fGraphBuildEnv__mkElementNode(e, m, FCore::kind::USERDEFINED, g);
    return shape(m);
  }
};

}  // namespace

TEST(FCoreUtilBuildTest, ProgramClassesGoBelowTheTop) {
  graph g = fGraph__new_("g", FCore::dummyTopModel());
  FCore::next before = g.as<FCore::G>().next;
  graph g2 =
      *fGraphBuildEnv__mkProgramGraph(translate("model A Real x; end A; package B end B;"), FCore::kind::BUILTIN, g);
  ref_ top = *fGraph__top(g2);
  EXPECT_EQ(shape(top), "$top:TOP(A:C B:C)");
  EXPECT_EQ(g2.as<FCore::G>().next, before + 2);
  const auto& cl = fNode__child(top, "A").get().data_.as<FCore::CL>();
  EXPECT_EQ(cl.kind, FCore::kind::BUILTIN);
  EXPECT_TRUE(cl.status.get<FCore::CLS_UNTYPED>());
  EXPECT_TRUE(fNode__child(top, "A").get().parents_.head().same(top));

  // A later class of the same name replaces the earlier one.
  graph g3 = *fGraphBuildEnv__mkProgramGraph(translate("model A end A; model A Real y; end A;"),
                                             FCore::kind::USERDEFINED, fGraph__new_("h", FCore::dummyTopModel()));
  ref_ a = fNode__child(*fGraph__top(g3), "A");
  EXPECT_EQ(fNode__getAvlValues(fGraph__top(g3)->get().children_).size(), 1u);
  EXPECT_EQ(fNode__getElement(a.get()).as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts.elems.size(), 1u);

  EXPECT_FALSE(
      fGraphBuildEnv__mkProgramGraph(translate("model A end A;"), FCore::kind::USERDEFINED, FCore::emptyGraph()));
  EXPECT_THROW(fGraphBuildEnv__mkClassGraph(elements("Real x;")[0], top, FCore::kind::USERDEFINED, g2), KernelFailure);
}

TEST(FCoreUtilBuildTest, ComponentsCarryTheirInstanceVariable) {
  Fixture f;
  EXPECT_EQ(f.add("input Real u; Real x;"), "M:C(u:c($it:I $ref:REF) x:c($it:I $ref:REF))");
  DAE::var u = fNode__refInstVar(fNode__child(f.m, "u"));
  DAE::var x = fNode__refInstVar(fNode__child(f.m, "x"));
  EXPECT_EQ(u.name, "u");
  EXPECT_TRUE(u.attributes.direction.get<DAE::INPUT>());
  EXPECT_TRUE(x.attributes.direction.get<DAE::NEITHER>());
  EXPECT_TRUE(x.ty.get<DAE::T_UNKNOWN>() && x.binding.get<DAE::UNBOUND>());
  EXPECT_TRUE(fNode__refRefTargetScope(fNode__child(f.m, "x")).empty());
  EXPECT_TRUE(fNode__child(f.m, "x").get().data_.as<FCore::CO>().status.get<FCore::VAR_UNTYPED>());
  EXPECT_FALSE(fGraphBuildEnv__mkCompNode(elements("model N end N;")[0], f.m, FCore::kind::USERDEFINED, f.g));
}

TEST(FCoreUtilBuildTest, ExtendsModifiersAndBindings) {
  Fixture f;
  EXPECT_EQ(f.add("extends P.Q(k = 2);"), "M:C($ext_P.Q:E($mod:M(k:M($bnd:$bnd)) $ref:REF))");
  Fixture e;
  EXPECT_EQ(e.add("extends P.Q();"), "M:C($ext_P.Q:E($ref:REF))");  // an empty modification adds nothing
  Fixture r;
  EXPECT_EQ(r.add("extends P(redeclare model X = Y);"), "M:C($ext_P:E($mod:M(X:M(X:C)) $ref:REF))");
}

TEST(FCoreUtilBuildTest, ExpressionsGiveReferenceAndIteratorNodes) {
  Fixture f;
  graph g = fGraphBuildEnv__mkBindingNode(translate("model T Real v = a[i, :] + f(b); end T;")
                                              .head()
                                              .as<SCode::CLASS>()
                                              .classDef.as<SCode::PARTS>()
                                              .parts.elems.head()
                                              .as<SCode::COMPONENT>()
                                              .modifications.as<SCode::MOD>()
                                              .binding,
                                          f.m, FCore::kind::USERDEFINED, f.g);
  EXPECT_EQ(shape(fNode__child(f.m, "$bnd")), "$bnd:$bnd(a[i,:]:r($subs:$subs(0:0(i:r) 1:1)) b:r f:r i:r)");
  EXPECT_GT(g.as<FCore::G>().next, f.g.as<FCore::G>().next);

  Fixture s;
  fGraphBuildEnv__mkBindingNode(translate("model T Real v = sum(x[j] for j in 1:n); end T;")
                                    .head()
                                    .as<SCode::CLASS>()
                                    .classDef.as<SCode::PARTS>()
                                    .parts.elems.head()
                                    .as<SCode::COMPONENT>()
                                    .modifications.as<SCode::MOD>()
                                    .binding,
                                s.m, FCore::kind::USERDEFINED, s.g);
  std::string sh = shape(fNode__child(s.m, "$bnd"));
  EXPECT_NE(sh.find("$for:FS(j:FI)"), std::string::npos) << sh;
  EXPECT_EQ(sh.find("sum:r"), std::string::npos) << sh;
  EXPECT_NE(sh.find("n:r"), std::string::npos) << sh;
}

TEST(FCoreUtilBuildTest, ImportsUnitsAndTypesShareTheirAuxiliaryNode) {
  Fixture f;
  EXPECT_EQ(f.add("import A.B; import C.*;"), "M:C($imp:IM)");
  auto [q, u] = fNode__imports(f.m.get());
  EXPECT_EQ(q.size(), 1u);
  EXPECT_EQ(u.size(), 1u);
  EXPECT_THROW(f.add("import X.B;"), KernelFailure);  // the repeated short name

  ref_ t = fNode__child(f.top, "M");
  graph g = *fGraphBuildEnv__mkTypeNode({DAE::type_(DAE::T_REAL{})}, t, "f", f.g);
  g = *fGraphBuildEnv__mkTypeNode({DAE::type_(DAE::T_INTEGER{})}, t, "f", g);
  g = *fGraphBuildEnv__mkTypeNode({DAE::type_(DAE::T_REAL{})}, t, "h", g);
  EXPECT_EQ(shape(fNode__child(t, "$ty")), "$ty:ND(f:FT h:FT)");
  EXPECT_EQ(fNode__child(fNode__child(t, "$ty"), "f").get().data_.as<FCore::FT>().tys.size(), 2u);

  SCode::DEFINEUNIT du;
  du.name = "m";
  g = fGraphBuildEnv__mkUnitsNode(SCode::element(du), t, g);
  g = fGraphBuildEnv__mkUnitsNode(SCode::element(du), t, g);
  EXPECT_EQ(fNode__child(t, "$definedUnits").get().data_.as<FCore::DU>().els.size(), 2u);
}

TEST(FCoreUtilBuildTest, GraphmlLooksOfNodes) {
  SCode::program p = translate(R"(
    package P
      model A end A;
      replaceable model R end R;
      redeclare replaceable model extends B end B;
      replaceable model extends E end E;
      Real x;
    end P;)");
  graph g = *fGraphBuildEnv__mkProgramGraph(p, FCore::kind::USERDEFINED, fGraph__new_("g", FCore::dummyTopModel()));
  ref_ pkg = fNode__child(*fGraph__top(g), "P");
  for (const SCode::element& e : p.head().as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts.elems)
    g = fGraphBuildEnv__mkElementNode(e, pkg, FCore::kind::USERDEFINED, g);
  auto look = [](const ref_& r) {
    graphmlNode n = fGraphDump__graphml(r.get());
    return n.color + " " + std::to_string(n.shape) + " " + n.label;
  };
  EXPECT_EQ(look(fNode__child(pkg, "A")), "C0C0C0 0 C:A");
  EXPECT_EQ(look(fNode__child(pkg, "R")), "FF0000 0 rpC:R");
  EXPECT_EQ(look(fNode__child(pkg, "B")), "FFFF00 4 rdrpCE:B");
  EXPECT_EQ(look(fNode__child(pkg, "x")), "FFFFFF 2 c:x");
  EXPECT_EQ(look(fNode__child(fNode__child(pkg, "x"), "$ref")), "FF0000 3 REF:UNRESOLVED");
  ref_ top = *fGraph__top(g);
  EXPECT_EQ(look(top), "0000FF 2 TOP:$top");
  ref_ b = fNode__child(pkg, "B");
  ref_ r = fNode__toRef(fNode__new_("$ref", 0, {}, FCore::REF{FCore::scope{b, pkg, top}}));
  EXPECT_EQ(look(r), "339966 8 REF:.P.B");
  EXPECT_EQ(fGraphDump__graphml(fNode__new_("s", 0, {}, FCore::STATUS{})).label.rfind("UKNOWN NODE DATA", 0), 0u);
}
