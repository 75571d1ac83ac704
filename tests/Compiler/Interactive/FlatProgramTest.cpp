// Flat model files: dotted references become one-part references.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Front/Dump.h"
#include "Interactive/InteractiveZo.h"
#include "Parser/Parser.h"
#include "Util/Derived.h"
#include "Util/Failure.h"

namespace {

Absyn::program parse(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  EXPECT_TRUE(p) << text;
  return p ? *p : Absyn::program{};
}

const List<Absyn::classPart>& sectionsOf(const Absyn::class_& c) { return c.body.as<Absyn::PARTS>().classParts; }

// A reference as its name plus one "#" per subscript of a one-part reference,
// or its dotted text marked "qualified" when it is not one part.
std::string shape(const Absyn::componentRef& r) {
  if (const auto* i = r.get<Absyn::CREF_IDENT>()) return i->name + std::string(i->subscripts.size(), '#');
  return "qualified " + Dump::printComponentRefStr(r);
}
std::string shape(const Absyn::exp& e) {
  if (const auto* c = e.get<Absyn::CREF>()) return shape(c->componentRef);
  return Dump::printExpStr(e);
}

// The first equation of the class's first equation section.
Absyn::equation firstEquation(const Absyn::class_& c) {
  for (const Absyn::classPart& p : sectionsOf(c))
    if (const auto* eqs = p.get<Absyn::EQUATIONS>()) return eqs->contents.head().as<Absyn::EQUATIONITEM>().equation;
  ADD_FAILURE() << "no equation";
  return {};
}
Absyn::algorithm firstStatement(const Absyn::class_& c) {
  for (const Absyn::classPart& p : sectionsOf(c))
    if (const auto* as = p.get<Absyn::ALGORITHMS>()) return as->contents.head().as<Absyn::ALGORITHMITEM>().statement;
  ADD_FAILURE() << "no statement";
  return {};
}
Absyn::class_ flatClass(const std::string& text) {
  return InteractiveZo::transformFlatProgram(parse(text)).classes.head();
}

}  // namespace

TEST(FlatProgram, EquationReferencesBecomeOnePart) {
  struct Case {
    std::string equation, left, right;
  };
  const std::vector<Case> cases = {
      {"a.b[1].c[2] = x.y", "a.b[1].c#", "x.y"},
      {".a.b = x", ".a.b", "x"},
      {"a[1,2].b = c[i.j]", "a[1,2].b", "c#"},
  };
  for (const Case& c : cases) {
    const auto eq = firstEquation(flatClass("model M equation " + c.equation + "; end M;")).as<Absyn::EQ_EQUALS>();
    EXPECT_EQ(shape(eq.left), c.left) << c.equation;
    EXPECT_EQ(shape(eq.right), c.right) << c.equation;
  }
  // A reference inside a subscript is rewritten as well.
  const auto eq = firstEquation(flatClass("model M equation x = c[i.j]; end M;")).as<Absyn::EQ_EQUALS>();
  const auto& sub = eq.right.as<Absyn::CREF>().componentRef.as<Absyn::CREF_IDENT>().subscripts.head();
  EXPECT_EQ(shape(sub.as<Absyn::SUBSCRIPT>().subscript), "i.j");

  const auto conn = firstEquation(flatClass("model M equation connect(a.p, b.n); end M;")).as<Absyn::EQ_CONNECT>();
  EXPECT_EQ(shape(conn.connectorA), "a.p");
  EXPECT_EQ(shape(conn.connectorB), "b.n");
}

TEST(FlatProgram, CallsKeepTheirFunctionNamesExceptCallStatements) {
  const auto callEq = firstEquation(flatClass("model M equation F.g(a.b); end M;")).as<Absyn::EQ_NORETCALL>();
  EXPECT_EQ(shape(callEq.callee), "qualified F.g");
  EXPECT_EQ(shape(callEq.arguments.as<Absyn::FUNCTIONARGS>().arguments.first.head()), "a.b");

  const auto inExp = firstEquation(flatClass("model M equation x = F.g(a.b, k = c.d); end M;")).as<Absyn::EQ_EQUALS>();
  const auto& call = inExp.right.as<Absyn::CALL>();
  EXPECT_EQ(shape(call.callee), "qualified F.g");
  EXPECT_EQ(shape(call.arguments.as<Absyn::FUNCTIONARGS>().arguments.second.head().argValue), "c.d");

  const auto stmt = firstStatement(flatClass("model M algorithm F.g(a.b); end M;")).as<Absyn::ALG_NORETCALL>();
  EXPECT_EQ(shape(stmt.callee), "F.g");

  const auto assign =
      firstStatement(flatClass("model M algorithm (a.b, c.d) := F.g(x.y); end M;")).as<Absyn::ALG_ASSIGN>();
  const std::vector<Absyn::exp> targets = assign.target.as<Absyn::TUPLE>().elements.toVector();
  EXPECT_EQ(shape(targets[0]), "a.b");
  EXPECT_EQ(shape(targets[1]), "c.d");
}

TEST(FlatProgram, DeclarationsKeepTheirNamesAndGetFlatBindings) {
  const Absyn::class_ m = flatClass(
      "model M\n  import Modelica.Units;\n  extends B.C(p = q.r);\n  Real x = a.b;\n  Real y(start = c.d);\n"
      "  model Inner Real z = e.f; end Inner;\n  type T = Real[2];\nend M;");
  std::vector<Absyn::element> elements;
  for (const auto& item : sectionsOf(m).head().as<Absyn::PUBLIC>().contents)
    elements.push_back(item.as<Absyn::ELEMENTITEM>().element);
  ASSERT_EQ(elements.size(), 6u);
  auto spec = [&](size_t i) { return elements[i].as<Absyn::ELEMENT>().specification; };

  EXPECT_TRUE(spec(0).is<Absyn::IMPORT>());
  const auto& ext = spec(1).as<Absyn::EXTENDS>();
  EXPECT_TRUE(ext.path.is<Absyn::QUALIFIED>());  // the extends path stays
  const auto& extMod = ext.elementArg.head().as<Absyn::MODIFICATION>();
  EXPECT_EQ(shape(extMod.modification->eqMod.as<Absyn::EQMOD>().exp), "q.r");

  const auto& x = spec(2).as<Absyn::COMPONENTS>().components.head().component;
  EXPECT_EQ(x.name, "x");
  EXPECT_EQ(shape(x.modification->eqMod.as<Absyn::EQMOD>().exp), "a.b");

  const auto& y = spec(3).as<Absyn::COMPONENTS>().components.head().component;
  const auto& start = y.modification->elementArgLst.head().as<Absyn::MODIFICATION>();
  EXPECT_TRUE(start.path.is<Absyn::IDENT>());
  EXPECT_EQ(shape(start.modification->eqMod.as<Absyn::EQMOD>().exp), "c.d");

  // A local class is rewritten too; a short class definition is not touched.
  const auto& inner = spec(4).as<Absyn::CLASSDEF>().class_;
  const auto& z = sectionsOf(inner).head().as<Absyn::PUBLIC>().contents.head().as<Absyn::ELEMENTITEM>().element;
  const auto& zc = z.as<Absyn::ELEMENT>().specification.as<Absyn::COMPONENTS>().components.head().component;
  EXPECT_EQ(shape(zc.modification->eqMod.as<Absyn::EQMOD>().exp), "e.f");
  EXPECT_TRUE(spec(5).as<Absyn::CLASSDEF>().class_.body.is<Absyn::DERIVED>());
}

TEST(FlatProgram, ApplyingItTwiceChangesNothingMore) {
  const Absyn::program p = parse(
      "model M\n  Real x = a.b[1].c[2];\nequation\n  for i in 1:n.m loop x.y[i] = if c.d then e.f else 0; end for;\n"
      "  when s.t then reinit(x.y, 0); end when;\nalgorithm\n  while w.v loop q.r := 1; end while;\nend M;");
  const Absyn::program once = InteractiveZo::transformFlatProgram(p);
  EXPECT_FALSE(Derived::equal(once, p));
  EXPECT_TRUE(Derived::equal(InteractiveZo::transformFlatProgram(once), once));
}

TEST(FlatProgram, ConstructsWithoutAFlatFormFailTheWholeProgram) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"model M equation for i in 1:2, j in 1:2 loop x[i] = j; end for; end M;",
       "InteractiveZo.transformFlatEquation: weird for-statement"},
      {"model M algorithm for i loop x := i; end for; end M;",
       "InteractiveZo.transformFlatAlgorithm: weird for-statement"},
      {"model M algorithm (a, ) := f(x); end M;", "AbsynUtil.crefStripLastSubs"},
  };
  for (const auto& [text, failure] : cases) {
    try {
      InteractiveZo::transformFlatProgram(parse(text));
      ADD_FAILURE() << "no failure for " << text;
    } catch (const KernelFailure& f) {
      EXPECT_NE(std::string(f.what()).find(failure), std::string::npos) << f.what();
    }
  }
  // A constraint section.
  Absyn::class_ c = parse("model M end M;").classes.head();
  Absyn::PARTS body = c.body.as<Absyn::PARTS>();
  body.classParts = {Absyn::CONSTRAINTS{{Absyn::BOOL{true}}}};
  c.body = body;
  EXPECT_THROW(InteractiveZo::transformFlatClass(c), InternalFailure);
}
