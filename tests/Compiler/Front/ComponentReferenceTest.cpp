#include <gtest/gtest.h>

#include <algorithm>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Compiler/Front/DAETestSupport.h"
#include "Front/Dump.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Util/Failure.h"

using namespace DAETest;
using namespace Expression;
using namespace Expression::componentReference;

namespace {

DAE::subscript ix(std::int64_t i) { return DAE::INDEX{ic(i)}; }
DAE::type_ arrT(std::vector<std::int64_t> dims) {
  DAE::type_ t = realT();
  for (auto it = dims.rbegin(); it != dims.rend(); ++it) t = DAE::T_ARRAY{t, DAE::DIM_INTEGER{*it}, {}};
  return t;
}
// a.b.c style references; "a[1]" gives an index subscript, "a[:]" a whole dimension.
DAE::componentRef parse(const std::string& text, DAE::type_ lastType = realT()) {
  std::vector<std::pair<std::string, DAE::subscripts>> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    DAE::subscripts subs;
    std::size_t br = part.find('[');
    if (br != std::string::npos) {
      std::string inside = part.substr(br + 1, part.size() - br - 2);
      std::vector<DAE::subscript> v;
      std::size_t p = 0;
      while (p <= inside.size()) {
        std::size_t comma = inside.find(',', p);
        std::string item = inside.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
        if (item == ":")
          v.push_back(DAE::WHOLEDIM{});
        else if (isdigit(static_cast<unsigned char>(item[0])))
          v.push_back(ix(std::stoll(item)));
        else
          v.push_back(DAE::INDEX{cref(item, intT())});
        if (comma == std::string::npos) break;
        p = comma + 1;
      }
      subs = DAE::subscripts::fromVector(v);
      part = part.substr(0, br);
    }
    parts.emplace_back(part, subs);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  DAE::componentRef r = DAE::CREF_IDENT{parts.back().first, lastType, parts.back().second};
  for (std::size_t i = parts.size() - 1; i-- > 0;) r = DAE::CREF_QUAL{parts[i].first, intT(), parts[i].second, r};
  return r;
}
std::string str(const DAE::componentRef& c) { return DAEDump::printComponentRefStr(c); }
std::string str(const std::optional<DAE::componentRef>& c) { return c ? str(*c) : "none"; }
const DAE::componentRef wild = DAE::WILD{};

}  // namespace

TEST(ComponentReferenceTest, TakingApart) {
  EXPECT_FALSE(crefLastIdent(wild));
  EXPECT_TRUE(crefLastCref(wild).is<DAE::WILD>());
  EXPECT_EQ(identifierCount(parse("a.b.c")), 3);
  EXPECT_EQ(identifierCount(wild), 1);
  EXPECT_TRUE(crefHasScalarSubscripts(wild));
  EXPECT_TRUE(componentReference::crefType(parse("a.b")).is<DAE::T_INTEGER>());  // the type stored for a
  EXPECT_THROW(componentReference::crefType(wild), InvalidArgument);
  EXPECT_EQ(Dump::pathString(*crefLastPath(parse("a.b"))), "b");
  EXPECT_FALSE(crefLastPath(parse("a[1].b")));
  std::vector<DAE::componentRef> parts = explode(parse("a[1].b.c")).toVector();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(str(parts[0]), "a[1]");
  EXPECT_TRUE(parts[1].is<DAE::CREF_IDENT>());
}

TEST(ComponentReferenceTest, PathsAndPrefixes) {
  try {
    crefToPath(parse("a[1].b"));
    FAIL();
  } catch (const InvalidArgument& e) {
    EXPECT_EQ(e.message(), "Expression.componentReference__crefToPath: Non-empty subscripts.");
  }
  EXPECT_FALSE(crefToPathOpt(parse("a[1].b")));
  EXPECT_FALSE(crefToPathOpt(wild));
  EXPECT_EQ(Dump::pathString(crefToPath(parse("a.b.c"))), "a.b.c");
  struct Case {
    const char *prefix, *cref;
    bool result;
  } cases[] = {{"a", "a", true},       {"a", "a[2]", true},       {"a", "a.b", true},      {"a", "a[1].b", true},
               {"a[1]", "a[1]", true}, {"a[1]", "a[1].b", true},  {"a[1]", "a[2]", false}, {"a[1]", "a", false},
               {"a.b", "a.b.c", true}, {"a.b", "a[1].b.c", false}};
  for (const Case& c : cases)
    EXPECT_EQ(crefPrefixOf(parse(c.prefix), parse(c.cref)), c.result) << c.prefix << " " << c.cref;
  EXPECT_EQ(str(crefStripPrefix(parse("a.b"), parse("a"))), "b");
  EXPECT_EQ(str(crefStripPrefix(parse("a"), parse("a"))), "none");
  EXPECT_EQ(str(crefStripPrefix(parse("a[1].b"), parse("a"))), "none");
  EXPECT_EQ(str(crefStripLastIdent(parse("a.b.c"))), "a.b");
  EXPECT_EQ(str(crefStripLastIdent(parse("a"))), "none");
  EXPECT_EQ(crefSortFunc(parse("a.b"), parse("a")), 1);
  EXPECT_EQ(crefSortFunc(parse("a"), parse("a")), 0);
  EXPECT_TRUE(crefFirstIdentEqual(parse("a[1].b"), parse("a.c")));
  EXPECT_TRUE(crefFirstIdentEqual(wild, wild));
  EXPECT_FALSE(crefFirstIdentEqual(wild, parse("a")));
  EXPECT_TRUE(crefEqualWithoutLastSubs(parse("a.b[1]"), parse("a.b[2]")));
  EXPECT_FALSE(crefEqualWithoutLastSubs(parse("a[1].b"), parse("a[2].b")));
  EXPECT_EQ(str(appendStringCref("z", parse("a.b"))), "a.b.z");
}

TEST(ComponentReferenceTest, Subscripts) {
  EXPECT_EQ(str(replaceWholeDimSubscript(parse("a[:].b[:]"), 2)), "a[2].b[:]");
  EXPECT_EQ(str(replaceWholeDimSubscript(parse("a[1].b"), 2)), "none");
  std::vector<std::string> expanded;
  DAE::dimensions dims{DAE::DIM_INTEGER{2}, DAE::DIM_INTEGER{3}};
  for (const DAE::componentRef& c : expandArrayCref(parse("x"), dims)) expanded.push_back(str(c));
  EXPECT_EQ(expanded, (std::vector<std::string>{"x[1,1]", "x[2,1]", "x[1,2]", "x[2,2]", "x[1,3]", "x[2,3]"}));
  std::vector<DAE::componentRef> one = expandArrayCref(parse("x[1]"), {}).toVector();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(str(one[0]), "x");
  EXPECT_TRUE(expandArrayCref(parse("x"), {DAE::DIM_INTEGER{0}}).empty());
  EXPECT_THROW(expandArrayCref(wild, {DAE::DIM_INTEGER{1}}), KernelFailure);
  // A huge array is refused before its elements are made.
  EXPECT_THROW(expandArrayCref(parse("x"), {DAE::DIM_INTEGER{100000}, DAE::DIM_INTEGER{100000}}), Error::ErrorMessage);
  DAE::dimension en = DAE::DIM_ENUM{Absyn::QUALIFIED{"P", id("E")}, {"a", "b"}, 2};
  std::vector<std::string> lits;
  for (const DAE::componentRef& c : expandArrayCref(parse("x"), {en})) lits.push_back(str(c));
  EXPECT_EQ(lits, (std::vector<std::string>{"x[P.E.a]", "x[P.E.b]"}));
}

TEST(ComponentReferenceTest, ScalarReferences) {
  DAE::type_ r3 = arrT({3});
  auto crefExp = [&](const std::string& text) { return DAE::exp(DAE::CREF{parse(text, r3), r3}); };
  EXPECT_TRUE(isCrefScalar(crefExp("x[1]")));
  EXPECT_FALSE(isCrefScalar(crefExp("x")));
  EXPECT_FALSE(isCrefScalar(crefExp("x[i]")));
  EXPECT_TRUE(isCrefScalar(DAE::CREF{parse("x"), realT()}));
  EXPECT_FALSE(isCrefScalar(ic(1)));
}

TEST(ComponentReferenceTest, FromAbstractSyntax) {
  Absyn::componentRef a = Absyn::CREF_FULLYQUALIFIED{
      Absyn::CREF_QUAL{"a", {}, Absyn::CREF_IDENT{"b", {Absyn::SUBSCRIPT{Absyn::INTEGER{1}}}}}};
  DAE::componentRef c = toExpCref(a);
  EXPECT_EQ(str(c), "a.b[1]");
  EXPECT_TRUE(componentReference::crefType(c).is<DAE::T_UNKNOWN>());
  // A whole dimension is kept; a subscript that cannot be converted is an error, never dropped.
  Absyn::componentRef whole = Absyn::CREF_IDENT{"a", {Absyn::NOSUB{}}};
  EXPECT_EQ(str(toExpCref(whole)), "a[:]");
  Absyn::exp sum = Absyn::BINARY{Absyn::CREF{Absyn::CREF_IDENT{"i", {}}}, Absyn::operator_::ADD, Absyn::INTEGER{1}};
  try {
    toExpCref(Absyn::CREF_IDENT{"a", {Absyn::SUBSCRIPT{sum}}});
    FAIL();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(), "#Error converting subscript: [i + 1] to Expression.");
  }
}

TEST(ComponentReferenceTest, ReferencesInExpressions) {
  DAE::exp x = cref("x"), y = cref("y");
  std::vector<std::string> found;
  for (const DAE::componentRef& c : extractCrefsFromExp(add(add(x, y), x))) found.push_back(str(c));
  EXPECT_EQ(found, (std::vector<std::string>{"y", "x"}));
  EXPECT_TRUE(expHasCref(add(x, DAE::CALL{id("f"), {y}, attrs()}), parse("y")));
  EXPECT_FALSE(expHasCref(add(x, x), parse("y")));
  DAE::exp fn = DAE::CREF{parse("a.f"), DAE::T_FUNCTION_REFERENCE_VAR{realT(), {}}};
  EXPECT_TRUE(stringifyCrefs(fn).same(fn));
  DAE::exp q = DAE::CREF{parse("a.b[1].c[2]"), realT()};
  DAE::componentRef s = stringifyCrefs(q).as<DAE::CREF>().componentRef;
  ASSERT_TRUE(s.is<DAE::CREF_IDENT>());
  EXPECT_EQ(s.as<DAE::CREF_IDENT>().ident_, "a.b[1].c");
  EXPECT_EQ(s.as<DAE::CREF_IDENT>().subscriptLst.size(), 1u);
  EXPECT_EQ(*simpleCrefName(x), "x");
  EXPECT_FALSE(simpleCrefName(q));
  EXPECT_FALSE(expCrefList({x, ic(1)}));
  EXPECT_EQ(expCrefList({x, y})->size(), 2u);
  EXPECT_EQ(str(*getCrefFromCrefOrAsub(DAE::ASUB{x, {ic(1)}})), "x");
}

TEST(ComponentReferenceTest, ReferenceBasics) {
  DAE::componentRef ab = parse("a.b");
  auto [same, none] = splitCrefAtTrailingSubscripts(ab);
  EXPECT_TRUE(same.same(ab));
  EXPECT_TRUE(none.empty());
  DAE::componentRef a1b = parse("a[1].b");
  EXPECT_TRUE(splitCrefAtTrailingSubscripts(a1b).first.same(a1b));
  auto split = splitCrefAtTrailingSubscripts(parse("a[1].b[2,3]"));
  EXPECT_EQ(str(split.first), "a[1].b");
  EXPECT_EQ(split.second.size(), 2u);
  EXPECT_EQ(str(subscriptCref(parse("a.b[1]"), {DAE::INDEX{ic(2)}})), "a.b[1,2]");
  EXPECT_TRUE(subscriptCref(wild, {DAE::INDEX{ic(2)}}).is<DAE::WILD>());
  DAE::componentRef abc = crefPrependIdent(ab, "c", {DAE::INDEX{ic(1)}}, intT());
  EXPECT_EQ(str(abc), "a.b.c[1]");
  EXPECT_TRUE(crefLastCref(abc).as<DAE::CREF_IDENT>().identType.is<DAE::T_INTEGER>());
  EXPECT_EQ(str(joinCrefs(ab, parse("c.d"))), "a.b.c.d");
  auto failure = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const KernelFailure& e) {
      return e.message();
    }
    return std::string("no failure");
  };
  EXPECT_EQ(failure([&] { joinCrefs(ab, wild); }), "ComponentReference.joinCrefs: cannot join wild '_'\n");
  EXPECT_EQ(failure([&] { joinCrefs(wild, ab); }), "ComponentReference.joinCrefs: cannot join wild '_'\n");
  EXPECT_EQ(failure([&] {
              joinCrefs(DAE::CREF_ITER{"i", 1, intT(), {}}, ab);
            }),
            "ComponentReference.joinCrefs: cannot join iterators '_'\n");
  DAE::componentRef fromPath = pathToCref(Absyn::FULLYQUALIFIED{Absyn::QUALIFIED{"A", id("B")}});
  EXPECT_EQ(str(fromPath), "A.B");
  EXPECT_TRUE(componentReference::crefType(fromPath).is<DAE::T_UNKNOWN>());
  std::vector<DAE::subscript> lits = expandDimension(DAE::DIM_ENUM{id("E"), {"x", "y", "z"}, 3}).toVector();
  ASSERT_EQ(lits.size(), 3u);
  EXPECT_EQ(DAEDump::expressionDump::printSubscriptStr(lits[2]), "E.z");
  EXPECT_EQ(lits[2].as<DAE::INDEX>().exp_.as<DAE::ENUM_LITERAL>().index, 3);
  EXPECT_TRUE(expandDimension(DAE::DIM_UNKNOWN{}).empty());
  EXPECT_TRUE(dimensionSizeSubscripts(0).empty());
  EXPECT_TRUE(dimensionSizeSubscripts(-5).empty());
  EXPECT_EQ(dimensionSizeSubscripts(3).size(), 3u);
  EXPECT_TRUE(crefHasOnlyWholeDimSubscripts(parse("a[:].b")));
  EXPECT_FALSE(crefHasOnlyWholeDimSubscripts(parse("a[:].b[1]")));
  EXPECT_EQ(crefAllLevelSubscripts(parse("a[1].b[2,3]")).size(), 3u);
  EXPECT_TRUE(isWild(DAE::CREF{wild, realT()}));
}

TEST(ComponentReferenceTest, LastTypesDerivativesAndImplode) {
  DAE::componentRef abc = parse("a.b.c", boolT());
  EXPECT_TRUE(crefLastType_raise(abc).is<DAE::T_BOOL>());
  EXPECT_FALSE(crefLastTypeOpt(wild));
  try {
    crefType_disregardSubscripts(wild);
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.tail().head(), "Unexpected wildcard component reference.");
  }
  EXPECT_EQ(str(crefPrefixDer(parse("x"))), "$DER.x");
  DAE::componentRef single = parse("a.b");
  EXPECT_TRUE(implode({single}).same(single));
  EXPECT_EQ(str(implode({parse("a"), parse("b[2]"), parse("c.d")})), "a.b[2].c.d");
  EXPECT_THROW(implode({parse("a.b"), parse("c")}), KernelFailure);
  EXPECT_THROW(implode({}), KernelFailure);
  List<DAE::componentRef> found;
  found = traversingComponentRefFinder(found, cref("a")).first;
  found = traversingComponentRefFinder(found, cref("b")).first;
  found = traversingComponentRefFinder(found, cref("a")).first;
  EXPECT_EQ(found.size(), 2u);
}

TEST(ComponentReferenceTest, BuiltinCallsTextsAndOrder) {
  DAE::exp der = makePureBuiltinCall("der", {cref("x")}, realT());
  const DAE::callAttributes& at = der.as<DAE::CALL>().attr;
  EXPECT_TRUE(at.builtin);
  EXPECT_FALSE(at.isImpure);
  EXPECT_TRUE(at.tailCall.is<DAE::NO_TAIL>());
  EXPECT_EQ(crefToStr("", parse("a.b[2].c"), "."), "a.b.c");
  EXPECT_EQ(crefToStr("x", parse("a.b[2].c"), "_"), "xa_b_c");
  EXPECT_EQ(crefStr(wild), "_");
  std::vector<DAE::componentRef> v = {parse("x[1,2]"), parse("y[1]"), parse("x[2,1]"), parse("x[1,1]")};
  std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return crefCompare_subsAtEnd(a, b) < 0; });
  std::string order;
  for (auto& c : v) order += str(c) + " ";
  EXPECT_EQ(order, "x[1,1] x[1,2] x[2,1] y[1] ");
  EXPECT_EQ(crefCompare_subsAtEnd(parse("x[i]"), parse("x[1]")), 1);
  EXPECT_EQ(crefCompare_subsAtEnd(parse("x[1]"), parse("x[i]")), 1);
  DAE::type_ r3 = DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{3}, {}};
  EXPECT_TRUE(Expression::crefType(parse("x[1]", r3)).is<DAE::T_REAL>());
  try {
    Expression::crefType(parse("x[1]", realT()));
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.tokens.tail().head(), "x[1] with last type Real.");
  }
  EXPECT_THROW(Expression::crefType(parse("x[1,2]", r3)), KernelFailure);
  EXPECT_FALSE(isIndexType(realT()));
  EXPECT_TRUE(isIndexType(DAE::T_TERNARY{}));
}

TEST(ComponentReferenceTest, SubscriptBounds) {
  ErrorUtil::clearMessages();
  auto r2 = DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{2}, {}};
  DAE::type_ r23 = DAE::T_ARRAY{DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{3}, {}}, DAE::DIM_INTEGER{2}, {}};
  auto check = [](const DAE::componentRef& c) {
    ErrorUtil::clearMessages();
    bool ok = checkCrefSubscriptsBounds(c, Absyn::info{});
    std::vector<std::string> toks;
    for (const auto& m : ErrorUtil::getMessages()) {
      EXPECT_EQ(m.msg.id, 99);
      toks.push_back(m.msg.templateText());
    }
    return std::pair{ok, toks.empty() ? std::string() : toks.front()};
  };
  auto [ok3, m3] = check(parse("x[3]", r2));
  EXPECT_FALSE(ok3);
  EXPECT_NE(m3.find("Subscript '3' for dimension 1 (size = 2) of x[3] is out of bounds."), std::string::npos);
  auto [ok14, m14] = check(parse("x[1,4]", r23));
  EXPECT_FALSE(ok14);
  EXPECT_NE(m14.find("Subscript '4' for dimension 1 (size = 3)"), std::string::npos);
  EXPECT_FALSE(check(parse("x[0]", r2)).first);
  EXPECT_TRUE(check(parse("x[2]", r2)).first);
  DAE::type_ r3 = DAE::T_ARRAY{realT(), DAE::DIM_INTEGER{3}, {}};
  DAE::exp vec = DAE::ARRAY{DAE::T_ARRAY{intT(), DAE::DIM_INTEGER{3}, {}}, {ic(1), ic(5), ic(7)}};
  auto [okv, mv] = check(crefId("x", r3, {DAE::SLICE{vec}}));
  EXPECT_FALSE(okv);
  EXPECT_NE(mv.find("Subscript '5'"), std::string::npos);
  EXPECT_TRUE(check(parse("x[i]", r2)).first);
  EXPECT_TRUE(check(parse("x[:]", r2)).first);
  auto [okq, mq] = check(crefQual("a", crefId("b", r2, {DAE::INDEX{ic(5)}})));
  EXPECT_FALSE(okq);
  EXPECT_NE(mq.find("of a.b[5] is out of bounds."), std::string::npos);
  ErrorUtil::clearMessages();
}
