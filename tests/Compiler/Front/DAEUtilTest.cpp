#include "Front/DAEUtil.h"

#include <gtest/gtest.h>

#include "Back/DAEUtilZo.h"
#include "DAETestSupport.h"
#include "Back/Error.h"
#include "Front/DAEDump.h"
#include "Front/Dump.h"
#include "Util/Failure.h"

using namespace DAE;
using namespace DAETest;

namespace {
Absyn::path qual(const std::string& a, const std::string& b) { return Absyn::QUALIFIED{a, Absyn::IDENT{b}}; }
std::string paths(const List<Absyn::path>& ps) {
  std::string s;
  for (const Absyn::path& p : ps) s += Dump::pathString(p) + " ";
  return s;
}
}  // namespace

TEST(DAEUtilSources, CreateExtendMerge) {
  Absyn::info pos = emptyElementSource().info;
  elementSource fresh = DAEUtil::createElementSource(pos, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(equal_elementSource(fresh, emptyElementSource()));
  elementSource s = DAEUtil::createElementSource(pos, qual("P", "M"), std::nullopt,
                                                 DAEUtil::crefPair{crefId("a"), crefId("b")}, id("T"));
  EXPECT_EQ(s.partOfLst.size(), 1u);
  EXPECT_EQ(s.connectEquationOptLst.size(), 1u);
  EXPECT_EQ(paths(s.typeLst), "T ");
  EXPECT_EQ(DAEUtilZo::getElementSourceInstanceString(s), "P.M");
  EXPECT_EQ(DAEUtilZo::getElementSourceInstanceString(emptyElementSource()), "unspecified");
  elementSource withInst = DAEUtil::addElementSourceInstanceOpt(crefQual("a", crefId("b")), s);
  EXPECT_EQ(DAEUtilZo::getElementSourceInstanceString(withInst), "component: a.b");

  elementSource twice = DAEUtil::addAdditionalComment(DAEUtil::addAdditionalComment(s, "c"), "c");
  EXPECT_EQ(twice.comment.size(), 1u);

  elementSource s1 =
      DAEUtil::addElementSourceType(DAEUtil::addElementSourceType(emptyElementSource(), id("C")), id("A"));
  elementSource s2 = DAEUtil::addElementSourceType(
      DAEUtil::addElementSourceType(DAEUtil::addElementSourceInstanceOpt(crefId("i"), emptyElementSource()), id("A")),
      id("B"));
  elementSource m = DAEUtil::mergeSources(s1, s2);
  EXPECT_EQ(paths(m.typeLst), "B A C ");
  ASSERT_TRUE(m.instanceOpt);  // s1 has none: s2's
  elementSource bb =
      DAEUtil::addElementSourceType(DAEUtil::addElementSourceType(emptyElementSource(), id("B")), id("B"));
  EXPECT_EQ(paths(DAEUtil::mergeSources(emptyElementSource(), bb).typeLst), "B ");
  EXPECT_EQ(DAEUtil::mergeSources(s1, bb).connectEquationOptLst.size(), 0u);
}

TEST(DAEUtilSources, MergeLongListsAndConnectEquations) {
  // Long lists (sources of merged equations) merge in s2-then-s1 order, each
  // entry once; a leading dot does not make another type.
  elementSource s1 = emptyElementSource(), s2 = emptyElementSource();
  for (int i = 0; i < 2000; ++i) s1 = DAEUtil::addElementSourceType(s1, id("T" + std::to_string(i)));
  for (int i = 1000; i < 3000; ++i) s2 = DAEUtil::addElementSourceType(s2, id("T" + std::to_string(i)));
  s2 = DAEUtil::addElementSourceType(s2, Absyn::FULLYQUALIFIED{id("T5")});
  List<Absyn::path> merged = DAEUtil::mergeSources(s1, s2).typeLst;
  EXPECT_EQ(merged.size(), 3000u);
  EXPECT_EQ(Dump::pathString(merged.head()), ".T5");
  EXPECT_EQ(Dump::pathString(merged.tail().head()), "T2999");

  // Connection pairs are told apart by identifiers and subscripts, not types.
  elementSource c1 = DAEUtil::createElementSource(emptyElementSource().info, std::nullopt, std::nullopt,
                                                  DAEUtil::crefPair{crefId("a", intT()), crefId("b")}, std::nullopt);
  elementSource c2 = DAEUtil::createElementSource(emptyElementSource().info, std::nullopt, std::nullopt,
                                                  DAEUtil::crefPair{crefId("a"), crefId("b")}, std::nullopt);
  elementSource c3 =
      DAEUtil::createElementSource(emptyElementSource().info, std::nullopt, std::nullopt,
                                   DAEUtil::crefPair{crefId("a", realT(), {INDEX{ic(1)}}), crefId("b")}, std::nullopt);
  EXPECT_EQ(DAEUtil::mergeSources(c1, c2).connectEquationOptLst.size(), 1u);
  EXPECT_EQ(DAEUtil::mergeSources(c1, c3).connectEquationOptLst.size(), 2u);
}

TEST(DAEUtilSources, ElementsStatementsAndBindings) {
  elementSource src = DAEUtil::addAdditionalComment(emptyElementSource(), "here");
  std::vector<element> els = {
      EQUATION{cref("x"), rc(1), src},
      ARRAY_EQUATION{{}, cref("x"), cref("y"), src},
      REINIT{reinitEquation{crefId("x"), rc(0), src}},
      WHEN_EQUATION{whenEquation{bc(true), {}, std::nullopt, src}},
      NORETCALL{call("f", {}), src},
  };
  for (const element& e : els) EXPECT_TRUE(DAEUtil::getElementSource(e).comment.same(src.comment));
  statement st = STMT_WHILE{bc(true), {}, src};
  EXPECT_TRUE(DAEUtil::getStatementSource(st).comment.same(src.comment));

  binding u = UNBOUND{};
  EXPECT_TRUE(DAEUtil::setBindingSource(u, bindingSource::BINDING_FROM_START_VALUE).same(u));
  binding eb = EQBOUND{rc(1), std::nullopt, const_::C_CONST, bindingSource::BINDING_FROM_DEFAULT_VALUE};
  EXPECT_EQ(DAEUtil::setBindingSource(eb, bindingSource::BINDING_FROM_START_VALUE).as<EQBOUND>().source,
            bindingSource::BINDING_FROM_START_VALUE);

  element nested = COMP{"c", {VAR{realVariable("v")}}, emptyElementSource(), std::nullopt};
  dAElist dae{{VAR{realVariable("x")}, nested}};
  dAElist typed = DAEUtil::addComponentType(dae, id("T"));
  EXPECT_EQ(paths(DAEUtil::getClassList(typed.elementLst.head())), "T ");
  EXPECT_TRUE(typed.elementLst.tail().head().same(nested));
}

TEST(DAEUtilFunctions, TreeOrderAndDerivatives) {
  auto fn = [](const std::string& name, std::vector<functionDefinition> defs = {}) {
    modelicaFunction m;
    m.path = id(name);
    m.type_ = T_UNKNOWN{};
    m.functions = List<functionDefinition>::fromVector(defs);
    return function_(FUNCTION{m});
  };
  DAEUtilAvlTree::tree t = DAEUtil::addDaeFunction({fn("b"), fn("a"), fn("c")}, {});
  std::string order;
  for (const function_& f : DAEUtil::getFunctionList(t)) order += Dump::pathString(DAEUtil::functionName(f));
  EXPECT_EQ(order, "bac");
  EXPECT_NO_THROW(DAEUtil::checkFunctions(t));
  DAEUtilAvlTree::tree guarded = DAEUtilAvlTree::avlTreeAdd(t, qual("P", "f"), std::nullopt);
  EXPECT_THROW(DAEUtil::getFunctionList(guarded), Error::ErrorMessage);
  EXPECT_THROW(DAEUtil::checkFunctions(guarded), KernelFailure);
  EXPECT_FALSE(DAEUtil::isExtFunction(fn("e")));

  auto mapper = [](std::optional<Absyn::path> def, const std::string& d, List<Absyn::path> lower) {
    derivativeMapper m;
    m.derivedFunction = id("f");
    m.derivativeFunction = id(d);
    m.defaultDerivative = def;
    m.lowerOrderDerivatives = lower;
    return functionDefinition(FUNCTION_DER_MAPPER{m});
  };
  EXPECT_EQ(paths(DAEUtil::getDerivativePaths({mapper(std::nullopt, "D1", {}), mapper(id("D1"), "D2", {})})), "D1 D2 ");
  EXPECT_EQ(paths(DAEUtil::getDerivativePaths({mapper(id("D0"), "D1", {id("D2")})})), "D0 D1 D2 ");
}

TEST(DAEUtilFunctions, FunctionMap) {
  auto fn = [](const Absyn::path& p, bool partial) {
    modelicaFunction m;
    m.path = p;
    m.type_ = T_UNKNOWN{};
    m.partial = partial;
    return function_(FUNCTION{m});
  };
  DAEUtil::functionMap m = DAEUtil::addDaeFunctionNew({fn(qual("P", "f"), false), fn(id("g"), false)}, {});
  m = DAEUtil::addDaeFunctionNew({fn(Absyn::FULLYQUALIFIED{qual("P", "f")}, true)}, m);
  EXPECT_EQ(m.cardinal(), 2);
  EXPECT_TRUE(DAEUtil::getNamedFunction(m, qual("P", "f")).as<FUNCTION>().function.partial);
  try {
    DAEUtil::getNamedFunction(m, Absyn::FULLYQUALIFIED{qual("P", "h")});
    ADD_FAILURE() << "a missing function was found";
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.head(), "DAEUtil.getNamedFunction");
    EXPECT_EQ(e.tokens.tail().head(), "Not found: P.h");
  }
}

TEST(DAEUtilFunctions, ParameterPositions) {
  auto v = [](const std::string& n, direction d) {
    variable x = realVariable(n);
    x.direction = d;
    return element(VAR{x});
  };
  List<element> body{v("a", INPUT{}), EQUATION{cref("a"), rc(1), emptyElementSource()}, v("b", INPUT{7}),
                     v("y", OUTPUT{}), v("z", NEITHER{})};
  List<element> ordered = DAEUtil::setElementOrder(body);
  std::vector<element> els(ordered.begin(), ordered.end());
  EXPECT_EQ(DAEUtil::getInputVarWithPosition(els[0])->first, 0);
  EXPECT_EQ(DAEUtil::getInputVarWithPosition(els[2])->first, 1);
  EXPECT_EQ(DAEUtil::getOutputVarWithPosition(els[3])->first, 0);
  EXPECT_TRUE(els[4].same(body.tail().tail().tail().tail().head()));
  EXPECT_FALSE(DAEUtil::getInputVarWithPosition(body.head()));
}

namespace {
element varNamed(const componentRef& cr, Absyn::variability vy = Absyn::variability::VAR) {
  variable v = realVariable("x");
  v.componentRef = cr;
  v.variability = vy;
  return VAR{v};
}
std::string names(const List<element>& els) {
  std::string s;
  for (const element& e : els) {
    if (const auto* v = e.get<VAR>())
      s += DAEDump::printComponentRefStr(v->variable_.componentRef) + " ";
    else if (const auto* c = e.get<COMP>())
      s += "COMP(" + names(c->dAElist) + ") ";
    else
      s += std::string(e.ctorName()) + " ";
  }
  return s;
}
SCode::element component(const std::string& n) {
  SCode::COMPONENT c;
  c.name = n;
  return c;
}
}  // namespace

TEST(DAEUtilElements, SplitAndMatch) {
  element x = varNamed(crefId("x")), y = varNamed(crefId("y")), z = varNamed(crefId("z"));
  element e = EQUATION{cref("x"), rc(1), emptyElementSource()};
  element f = ASSERT{bc(true), sc("m"), ic(1), emptyElementSource()};
  element c = COMP{"c", {y, f}, emptyElementSource(), std::nullopt};
  DAEUtil::splitLists s = DAEUtil::splitElements({x, e, c, z});
  EXPECT_EQ(names(s.variables), "x ASSERT y z ");
  EXPECT_EQ(names(s.equations), "EQUATION ");

  element e1 = EQUATION{cref("a"), rc(1), emptyElementSource()};
  element e2 = EQUATION{cref("b"), rc(2), emptyElementSource()};
  element e3 = EQUATION{cref("c"), rc(3), emptyElementSource()};
  auto split = DAEUtil::splitDAEIntoVarsAndEquations(
      dAElist{{x, e1, COMP{"c", {y, e2}, emptyElementSource(), std::nullopt}, e3}});
  ASSERT_TRUE(split);
  EXPECT_EQ(names(split->first.elementLst), "COMP(y ) x ");
  EXPECT_EQ(DAEDump::printExpStr(split->second.elementLst.head().as<EQUATION>().scalar), "3.0");
  EXPECT_EQ(split->second.elementLst.size(), 3u);

  EXPECT_EQ(names(DAEUtil::getAllMatchingElements(&DAEUtil::isVar, {c})), "y ");
  dAElist dae{{x, c, z}};
  EXPECT_TRUE(DAEUtil::removeVariables(dae, {}).elementLst.same(dae.elementLst));
  EXPECT_EQ(names(DAEUtil::removeVariables(dae, {crefId("y"), crefId("z")}).elementLst), "x COMP(ASSERT ) ");
}

TEST(DAEUtilElements, CanonicalAndCodeOrder) {
  element a = varNamed(crefId("a")), b = varNamed(crefId("b"), Absyn::variability::PARAM);
  element x2 = varNamed(crefId("x", realT(), {INDEX{ic(2)}})), x1 = varNamed(crefId("x", realT(), {INDEX{ic(1)}}));
  element as = ASSERT{bc(true), sc("m"), ic(1), emptyElementSource()};
  element alg = ALGORITHM{algorithm{}, emptyElementSource()};
  element ie = INITIALEQUATION{cref("a"), rc(0), emptyElementSource()};
  element lit = EQUATION{cref("q"), rc(2), emptyElementSource()};
  element other = EQUATION{cref("q"), add(cref("y"), rc(1)), emptyElementSource()};
  EXPECT_EQ(names(DAEUtil::sortElements({as, b, alg, other, x2, ie, a, lit, x1})),
            "a x[1] x[2] b EQUATION ALGORITHM EQUATION INITIALEQUATION ASSERT ");

  element bx = varNamed(crefQual("b", crefId("x"))), bb = varNamed(crefId("b"));
  element eq = EQUATION{cref("a"), rc(1), emptyElementSource()};
  DAEUtil::classOrder order{{component("b"), NOMOD{}}, {component("a"), NOMOD{}}};
  auto sorted = DAEUtil::sortDAEInModelicaCodeOrder(true, order, dAElist{{a, bx, eq, bb}});
  ASSERT_TRUE(sorted);
  EXPECT_EQ(names(sorted->elementLst), "b.x b a EQUATION ");
  dAElist dae{{a, bx}};
  EXPECT_TRUE(DAEUtil::sortDAEInModelicaCodeOrder(false, order, dae)->elementLst.same(dae.elementLst));
  EXPECT_FALSE(DAEUtil::sortDAEInModelicaCodeOrder(true, order, dAElist{{varNamed(WILD{})}}));
}

TEST(DAEUtilWhen, AssignedReferencesAndErrors) {
  auto crefs = [](const List<componentRef>& l) {
    std::string s;
    for (const componentRef& c : l) s += DAEDump::printComponentRefStr(c) + " ";
    return s;
  };
  element e1 = EQUATION{cref("x"), rc(1), emptyElementSource()};
  element e2 = EQUATION{TUPLE{{cref("y"), cref("z")}}, call("f", {}), emptyElementSource()};
  element w = WHEN_EQUATION{
      whenEquation{cref("c", boolT()), {e1, e2, VAR{realVariable("v")}}, std::nullopt, emptyElementSource()}};
  EXPECT_EQ(crefs(DAEUtil::verifyWhenEquation(false, {w})), "x y z ");
  EXPECT_EQ(crefs(DAEUtil::verifyWhenEquationStatements(false, {e1, e2})), "z y x ");

  element bad = EQUATION{add(cref("a"), rc(1)), rc(1), emptyElementSource()};
  EXPECT_THROW(DAEUtil::verifyWhenEquation(false, {bad}), Error::ErrorMessageInfo);
  EXPECT_EQ(crefs(DAEUtil::verifyWhenEquation(true, {bad, e1})), "x ");
  EXPECT_THROW(DAEUtil::verifyWhenEquation(false, {e1, w}), Error::ErrorMessageInfo);  // nested when
  EXPECT_THROW(DAEUtil::verifyWhenEquation(false, {ALGORITHM{algorithm{}, emptyElementSource()}}),
               Error::ErrorMessageInfo);

  element same = IF_EQUATION{
      {cref("b", boolT())}, {{e1}}, {EQUATION{cref("x"), rc(2), emptyElementSource()}}, emptyElementSource()};
  EXPECT_EQ(crefs(DAEUtil::verifyWhenEquation(false, {same})), "x ");
  element differ = IF_EQUATION{
      {cref("b", boolT())}, {{e1}}, {EQUATION{cref("q"), rc(2), emptyElementSource()}}, emptyElementSource()};
  EXPECT_THROW(DAEUtil::verifyWhenEquation(false, {differ}), Error::ErrorMessageInfo);
  EXPECT_TRUE(DAEUtil::compareCrefList({{}, {crefId("a")}}).second);
  EXPECT_THROW(DAEUtil::compareCrefList({{crefId("a")}, {}}), Error::ErrorMessage);
}

TEST(DAEUtilWhen, UniqueOuterNamesAndExpandableConnectors) {
  EXPECT_EQ(DAEDump::printComponentRefStr(DAEUtil::nameInnerouterUniqueCref(crefQual("a", crefQual("b", crefId("c"))))),
            "a.b.$unique$outer$c");
  EXPECT_THROW(DAEUtil::nameInnerouterUniqueCref(WILD{}), KernelFailure);
  dAElist dae{
      {VAR{realVariable("x")},
       EQUATION{cref("x"), CREF{crefId("y", realT(), {INDEX{cref("i", intT())}}), realT()}, emptyElementSource()}}};
  dAElist named = DAEUtil::nameUniqueOuterVars(dae);
  EXPECT_TRUE(named.elementLst.head().same(dae.elementLst.head()));
  EXPECT_EQ(DAEDump::printExpStr(named.elementLst.tail().head().as<EQUATION>().scalar),
            "$unique$outer$y[$unique$outer$i]");

  type_ bus = T_COMPLEX{ClassInf::CONNECTOR{id("Bus"), true}, {}, std::nullopt, {}};
  componentRef through = crefQual("bus", crefId("v"), {}, bus);
  EXPECT_TRUE(DAEUtil::isExpandable(through));
  EXPECT_FALSE(DAEUtil::isExpandable(crefQual("a", crefId("v"))));
  dAElist withBus{{EQUATION{CREF{through, realT()}, cref("x"), emptyElementSource()}}};
  EXPECT_EQ(DAEUtil::getAllExpandableCrefsFromDAE(withBus).size(), 1u);
}

TEST(DAEUtilAttributes, SettersGettersAndDeclarations) {
  auto start = DAEUtil::setStartAttr(std::nullopt, rc(1));
  ASSERT_TRUE(start);
  EXPECT_TRUE(DAEUtil::hasStartAttr(start));
  EXPECT_FALSE(start->fixed);
  auto both = DAEUtil::setFinalAttr(start, true);
  EXPECT_TRUE(both->start && both->final);
  EXPECT_FALSE(DAEUtil::addEquationBoundString(rc(1), std::nullopt));
  EXPECT_TRUE(DAEUtil::protectedVarAttr().isProtected.value_or(false));
  EXPECT_TRUE(DAEUtilZo::getFinalAttr(both));
  EXPECT_FALSE(DAEUtilZo::getFinalAttr(std::nullopt));

  EXPECT_TRUE(DAEUtilZo::getFixed(Absyn::variability::PARAM, std::nullopt));
  EXPECT_FALSE(DAEUtilZo::getFixed(Absyn::variability::DISCRETE, std::nullopt));
  variableAttributes fx;
  fx.fixed = bc(true);
  EXPECT_TRUE(DAEUtilZo::getFixed(Absyn::variability::VAR, fx));
  fx.fixed = cref("p", boolT());
  EXPECT_THROW(DAEUtilZo::getFixed(Absyn::variability::VAR, fx), Error::ErrorMessage);
  EXPECT_EQ(DAEUtilZo::stringConstantToString(sc("s")), "s");
  EXPECT_THROW(DAEUtilZo::stringConstantToString(rc(1)), KernelFailure);

  EXPECT_EQ(DAEUtil::toConnectorType(SCode::connectorType::NON_CONNECTOR, ClassInf::CONNECTOR{id("C"), false}),
            SCode::connectorType::POTENTIAL);
  EXPECT_EQ(DAEUtil::toConnectorType(SCode::connectorType::POTENTIAL, ClassInf::MODEL{id("M")}),
            SCode::connectorType::NON_CONNECTOR);
  EXPECT_TRUE(DAEUtil::varDirectionEqual(INPUT{0}, INPUT{}));
  EXPECT_FALSE(DAEUtil::varDirectionEqual(INPUT{}, OUTPUT{}));
  SCode::attributes sa;
  sa.direction = Absyn::direction::OUTPUT;
  sa.variability = Absyn::variability::PARAM;
  SCode::prefixes sp;
  sp.visibility = SCode::visibility::PROTECTED;
  attributes da = DAEUtil::translateSCodeAttrToDAEAttr(sa, sp);
  EXPECT_TRUE(da.direction.is<OUTPUT>());
  EXPECT_EQ(da.visibility, SCode::visibility::PROTECTED);
  EXPECT_THROW(DAEUtil::setVariableAttributes(EQUATION{rc(1), rc(1), emptyElementSource()}, std::nullopt),
               KernelFailure);
  EXPECT_EQ(DAEUtil::constStr(const_::C_PARAM), "PARAM");
}

TEST(DAEUtilZo, CrefSplitLast) {
  componentRef r = crefQual("a", crefQual("b", crefId("c", intT(), {INDEX{ic(2)}})), {INDEX{ic(1)}});
  auto [rebuild, id_, ty, subs] = DAEUtilZo::crefSplitLast(r);
  EXPECT_EQ(id_, "c");
  EXPECT_TRUE(equal_componentRef(rebuild(id_, ty, subs), r));
  EXPECT_EQ(DAEDump::printComponentRefStr(rebuild("d", ty, {})), "a[1].b.d");
  auto [rebuildIter, iid, ity, isubs] = DAEUtilZo::crefSplitLast(CREF_ITER{"i", 3, intT(), {}});
  EXPECT_EQ(DAEDump::printComponentRefStr(rebuildIter("j", ity, isubs)), "j/* iter index 3*/");
  EXPECT_THROW(DAEUtilZo::crefSplitLast(WILD{}), std::invalid_argument);
}

TEST(DAEUtilZo, BindingsAndAttributesFromVariables) {
  EXPECT_FALSE(DAEUtilZo::getBinding(UNBOUND{}).has_value());
  EXPECT_EQ(DAEDump::printExpStr(*DAEUtilZo::getBinding(EQBOUND{ic(3), std::nullopt, const_::C_CONST, {}})), "3");
  EXPECT_EQ(DAEDump::printExpStr(*DAEUtilZo::getBinding(VALBOUND{Values::INTEGER{4}, {}})), "4");

  auto var = [](const std::string& name, binding b) { return DAE::var{name, plainAttributes(), realT(), b, {}}; };
  auto eq = [](exp e) { return binding(EQBOUND{e, std::nullopt, const_::C_CONST, {}}); };
  EXPECT_TRUE(equal_variableAttributes(DAEUtilZo::parseVarListToVariableAttributes({}), DAEUtil::protectedVarAttr()));
  // Names match exactly; a later variable of the same name overrides; an
  // unbound one clears the field again; other names change nothing.
  variableAttributes a = DAEUtilZo::parseVarListToVariableAttributes(List<DAE::var>::fromVector(
      {var("start", eq(rc(1))), var("Start", eq(rc(2))), var("unit", eq(sc("m"))), var("min", eq(rc(0))),
       var("min", eq(rc(-1))), var("max", eq(rc(9))), var("max", UNBOUND{}), var("fixed", eq(bc(true))),
       var("nominal", eq(rc(5))), var("quantity", eq(sc("Length"))), var("displayUnit", eq(sc("mm")))}));
  EXPECT_EQ(DAEDump::printExpStr(*a.start), "1.0");
  EXPECT_EQ(DAEDump::printExpStr(*a.unit_), "\"m\"");
  EXPECT_EQ(DAEDump::printExpStr(*a.min), "-1.0");
  EXPECT_FALSE(a.max.has_value());
  EXPECT_FALSE(a.fixed.has_value());
  EXPECT_EQ(DAEDump::printExpStr(*a.nominal), "5.0");
  EXPECT_EQ(DAEDump::printExpStr(*a.quantity), "\"Length\"");
  EXPECT_EQ(DAEDump::printExpStr(*a.displayUnit), "\"mm\"");
  EXPECT_EQ(a.isProtected, std::optional<bool>(true));
}

TEST(DAEUtilZo, SubscriptIsConst) {
  EXPECT_TRUE(DAEUtil::subscriptIsConst(WHOLEDIM{}));
  EXPECT_TRUE(DAEUtil::subscriptIsConst(INDEX{ic(2)}));
  EXPECT_TRUE(DAEUtil::subscriptIsConst(SLICE{RANGE{intT(), ic(1), std::nullopt, ic(3)}}));
  EXPECT_FALSE(DAEUtil::subscriptIsConst(INDEX{cref("i", intT())}));
  EXPECT_FALSE(DAEUtil::subscriptIsConst(WHOLE_NONEXP{cref("n", intT())}));
}

namespace {

type_ arrT(type_ t, std::int64_t n) { return T_ARRAY{t, DIM_INTEGER{n}, {}}; }
subscript idx(std::int64_t i) { return INDEX{ic(i)}; }
subscript slice(std::int64_t a, std::int64_t b) { return SLICE{RANGE{intT(), ic(a), std::nullopt, ic(b)}}; }
exp arr(std::vector<exp> xs) {
  return ARRAY{arrT(realT(), static_cast<std::int64_t>(xs.size())), List<exp>::fromVector(xs)};
}
std::string applied(const exp& e, std::vector<subscript> subs) {
  auto r = DAEUtilZo::applySubscriptsToArray(e, subscripts::fromVector(subs));
  return r ? DAEDump::printExpStr(*r) : "<absent>";
}

}  // namespace

TEST(DAEUtilZo, ApplySubscriptsToArray) {
  exp x2 = cref("x2");
  exp m = MATRIX{arrT(arrT(realT(), 2), 2), 2,
                 List<List<exp>>::fromVector(
                     {List<exp>::fromVector({cref("a"), cref("b")}), List<exp>::fromVector({cref("c"), cref("d")})})};
  struct Case {
    exp e;
    std::vector<subscript> subs;
    std::string expected;
  } cases[] = {
      {arr({cref("x1"), x2, cref("x3")}), {idx(2)}, "x2"},
      {arr({rc(1), rc(2), rc(3)}), {idx(2)}, "2.0[]"},
      {arr({cref("x1"), x2, cref("x3"), cref("x4")}), {slice(2, 3)}, "{x2, x3}"},
      {arr({cref("x1"), x2}), {idx(5)}, "<absent>"},
      {arr({cref("x1"), x2}), {WHOLEDIM{}}, "{x1, x2}"},
      {m, {idx(2), idx(1)}, "c"},
      {m, {WHOLEDIM{}, idx(2)}, "{b, d}"},
      {call("f", {cref("x")}), {WHOLEDIM{}}, "<absent>"},
      {call("f", {cref("x")}), {idx(1)}, "f(x)[1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(applied(c.e, c.subs), c.expected) << DAEDump::printExpStr(c.e);

  // A reference gets the subscripts appended to its last part and loses the
  // dimensions they select.
  type_ t2 = arrT(arrT(realT(), 3), 2);
  exp a1 = CREF{crefId("a", t2, {idx(1)}), t2};
  auto r = DAEUtilZo::applySubscriptsToArray(a1, {idx(2)});
  ASSERT_TRUE(r);
  EXPECT_EQ(DAEDump::printExpStr(*r), "a[1,2]");
  EXPECT_TRUE(equal_type_(r->as<CREF>().ty, arrT(realT(), 3)));

  // Constant indices below 1, or past the rows of a matrix, are errors.
  EXPECT_THROW(DAEUtilZo::applySubscriptsToArray(arr({x2}), {idx(0)}), KernelFailure);
  EXPECT_THROW(DAEUtilZo::applySubscriptsToArray(m, {idx(3)}), KernelFailure);
  EXPECT_THROW(DAEUtilZo::applySubscriptsToArray(arr({x2}), {slice(0, 1)}), KernelFailure);
}
