#include "Back/DAETraverseExp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Front/DAETestSupport.h"
#include "Front/DAEDump.h"
#include "Util/LargeStack.h"

using namespace DAE;
using namespace DAETest;
using namespace DAETraverseExp;
using DExp = DAE::exp;
using Log = std::vector<std::string>;

namespace {

std::string txt(const DExp& e) { return DAEDump::printExpStr(e); }
std::string tyTxt(const type_& t) { return DAEDump::types_unparseType(t); }

// Records every pre-visit (expressions and types) and every post-visit.
expVisitors<Log> recorder(bool intoTypes) {
  expVisitors<Log> v;
  v.expPreVisit = [](const elementSource&, Log log, const DExp& e) -> visitResult<Log, DExp> {
    log.push_back("pre " + txt(e));
    postVisitFn<Log, DExp> post = [](const elementSource&, Log l, const DExp& x) {
      l.push_back("post " + txt(x));
      return std::pair<Log, DExp>(std::move(l), x);
    };
    return {std::move(log), e, descend::DESCEND, post};
  };
  v.typePreVisit = [intoTypes](const elementSource&, Log log, const type_& t) -> visitResult<Log, type_> {
    log.push_back("type " + tyTxt(t));
    return {std::move(log), t, intoTypes ? descend::DESCEND : descend::IGNORE, std::nullopt};
  };
  return v;
}

}  // namespace

TEST(DAETraverseExp, IdentityWhenNothingChanges) {
  DExp e = add(call("f", {cref("x"), ic(1)}), RANGE{intT(), ic(1), ic(2), cref("n", intT())});
  auto [c, log, r] = depthFirstTraverseDAEExpC(recorder(true), emptyElementSource(), false, Log{}, e);
  EXPECT_FALSE(c);
  EXPECT_TRUE(r.same(e));
  EXPECT_FALSE(log.empty());
  auto [c2, log2, r2] = depthFirstTraverseDAEExpC(recorder(false), emptyElementSource(), true, Log{}, e);
  EXPECT_TRUE(c2);  // the incoming flag passes through
  EXPECT_TRUE(r2.same(e));
}

TEST(DAETraverseExp, VisitOrder) {
  DExp e = BINARY{cref("a"), ADD{realT()}, CAST{realT(), TBINARY{bc(true), ternary_binary::TAND, bc(false), boolT()}}};
  Log log = depthFirstTraverseDAEExp(recorder(true), emptyElementSource(), Log{}, e).first;
  Log expected = {"pre a + /*Real*/(true and false)",
                  "type Real",  // operator type first
                  "pre a",
                  "type Real",
                  "type Real",
                  "post a",  // CREF's type, then the reference's
                  "pre /*Real*/(true and false)",
                  "type Real",
                  "pre true and false",
                  "pre true",
                  "post true",
                  "pre false",
                  "post false",
                  "type Boolean",
                  "post true and false",
                  "post /*Real*/(true and false)",
                  "post a + /*Real*/(true and false)"};
  EXPECT_EQ(log, expected);

  // a.b[i].c: subscripts of a, then i, then the types c, b, a.
  componentRef cr =
      crefQual("a", crefQual("b", crefId("c", intT()), {INDEX{cref("i", intT())}}, boolT()), {INDEX{ic(1)}}, realT());
  Log crLog = depthFirstTraverseDAEComponentRef(recorder(false), emptyElementSource(), Log{}, cr).first;
  EXPECT_EQ(crLog, (Log{"pre 1", "post 1", "pre i", "type Integer", "type Integer", "post i", "type Integer",
                        "type Boolean", "type Real"}));
}

TEST(DAETraverseExp, TypesAreEnteredOnlyWithDescendType) {
  type_ t = T_ARRAY{realT(), DIM_EXP{cref("n", intT())}, {}};
  DExp e = CREF{crefId("x", t), t};
  Log ignored = depthFirstTraverseDAEExp(recorder(false), emptyElementSource(), Log{}, e).first;
  EXPECT_EQ(ignored, (Log{"pre x", "type Real[n]", "type Real[n]", "post x"}));
  Log entered = depthFirstTraverseDAEExp(recorder(true), emptyElementSource(), Log{}, e).first;
  EXPECT_EQ(entered, (Log{"pre x", "type Real[n]", "type Real", "pre n", "type Integer", "type Integer", "post n",
                          "type Real[n]", "type Real", "pre n", "type Integer", "type Integer", "post n", "post x"}));
}

TEST(DAETraverseExp, RebuildsOnlyAlongTheChangedPath) {
  DExp a = cref("a"), b = cref("b"), c = cref("c");
  DExp left = add(a, b);
  DExp e = BINARY{left, MUL{realT()}, call("f", {c, b, a})};
  DExp out = mapExp(
      order::BOTTOM_UP, [&](const DExp& x) { return x.same(c) ? rc(1) : x; }, e);
  EXPECT_EQ(txt(out), "(a + b) * f(1.0, b, a)");
  EXPECT_TRUE(out.as<BINARY>().exp1.same(left));
  const auto& args = out.as<BINARY>().exp2.as<CALL>().expLst;
  EXPECT_TRUE(args.tail().head().same(b));
  EXPECT_TRUE(args.tail().tail().head().same(a));
  EXPECT_TRUE(out.as<BINARY>().op.same(e.as<BINARY>().op));

  // Top-down map visits the children of f's result.
  Log seen;
  DExp td = mapExp(
      order::TOP_DOWN,
      [&](const DExp& x) {
        seen.push_back(txt(x));
        return x.same(a) ? add(b, c) : x;
      },
      add(a, ic(2)));
  EXPECT_EQ(txt(td), "b + c + 2");
  EXPECT_EQ(seen, (Log{"a + 2", "a", "b", "c", "2"}));
}

TEST(DAETraverseExp, Families) {
  DExp e = CREF{crefId("x", realT(), {INDEX{add(cref("i", intT()), ic(1), intT())}}), realT()};
  Log folded = foldExp<Log>(
      order::BOTTOM_UP,
      [](const DExp& x, Log l) {
        l.push_back(txt(x));
        return l;
      },
      e, Log{});
  EXPECT_EQ(folded, (Log{"i", "1", "i + 1", "x[i + 1]"}));
  int calls = 0;
  auto f = [&](int acc, const DExp& x) {
    ++calls;
    return std::pair<int, DExp>(acc + 1, x);
  };
  EXPECT_EQ(traverseExp<int>(order::TOP_DOWN, f, 0, e).first, 1);
  EXPECT_EQ(traverseExp<int>(order::BOTTOM_UP, f, 0, e).first, 4);

  std::vector<std::string> tested;
  auto isCref = [&](const DExp& x) {
    tested.push_back(txt(x));
    return x.is<CREF>();
  };
  DExp g = add(call("f", {cref("y")}), add(cref("z"), cref("w")));
  EXPECT_TRUE(existsExp(std::nullopt, isCref, g));
  EXPECT_EQ(tested, (Log{"f(y) + (z + w)", "f(y)", "y"}));
  tested.clear();
  EXPECT_TRUE(existsExp(expFilter([](const DExp& x) { return !x.is<CALL>(); }), isCref, g));
  EXPECT_EQ(tested, (Log{"f(y) + (z + w)", "z + w", "z"}));
  EXPECT_FALSE(existsExp(
      std::nullopt, [](const DExp&) { return false; }, g));
  auto firstName = find_mapExp<std::string>(
      std::nullopt,
      [](const DExp& x) -> std::optional<std::string> {
        if (x.is<CREF>()) return DAEDump::printExpStr(x);
        return std::nullopt;
      },
      g);
  EXPECT_EQ(firstName, "y");
}

TEST(DAETraverseExp, InjectSimplificationOnlyOnChange) {
  int simplified = 0;
  auto simplify = [&](const DExp& x) {
    ++simplified;
    return x;
  };
  expVisitors<noAcc> v{&descendExp<noAcc>, &ignoreType<noAcc>};
  DExp e = add(cref("a"), ic(1));
  auto iv = injectSimplification<noAcc>(simplify, v);
  EXPECT_TRUE(depthFirstTraverseDAEExp(iv, emptyElementSource(), noAcc{}, e).second.same(e));
  EXPECT_EQ(simplified, 0);
  expVisitors<noAcc> change{[](const elementSource&, noAcc a, const DExp& x) -> visitResult<noAcc, DExp> {
                              return {a, x.is<ICONST>() ? rc(1) : x, descend::DESCEND, std::nullopt};
                            },
                            &ignoreType<noAcc>};
  auto ic2 = injectSimplification<noAcc>(simplify, change);
  EXPECT_EQ(txt(depthFirstTraverseDAEExp(ic2, emptyElementSource(), noAcc{}, e).second), "a + 1.0");
  EXPECT_EQ(simplified, 1);
}

TEST(DAETraverseExp, ContainersKeepIdentity) {
  List<DExp> l{cref("a"), cref("b"), cref("c")};
  expVisitors<noAcc> v{&descendExp<noAcc>, &ignoreType<noAcc>};
  auto walk = [](const expVisitors<noAcc>& vv, const elementSource& s, noAcc a, const DExp& x) {
    return depthFirstTraverseDAEExp(vv, s, a, x);
  };
  EXPECT_TRUE(depthFirstTraverseList(walk, v, emptyElementSource(), noAcc{}, l).second.same(l));
  std::optional<DExp> o = cref("a");
  auto [c, a, r] = depthFirstTraverseOptionC(walk, v, emptyElementSource(), false, noAcc{}, o);
  EXPECT_FALSE(c);
  EXPECT_TRUE(r->same(*o));
  // A visitor exception reaches the caller.
  expVisitors<noAcc> throwing{
      [](const elementSource&, noAcc, const DExp&) -> visitResult<noAcc, DExp> { throw std::runtime_error("visitor"); },
      &ignoreType<noAcc>};
  EXPECT_THROW(depthFirstTraverseDAEExp(throwing, emptyElementSource(), noAcc{}, l.head()), std::runtime_error);
}

TEST(DAETraverseExp, DeepExpressionOnTheLargeStack) {
  const int n = 100000;
  bool same = false;
  int count = 0;
  LargeStack::run([&] {
    DExp e = cref("x");
    for (int i = 0; i < n; ++i) e = add(e, ic(1));
    DExp r = mapExp(
        order::BOTTOM_UP, [](const DExp& x) { return x; }, e);
    same = r.same(e);
    count = foldExp<int>(
        order::TOP_DOWN, [](const DExp&, int k) { return k + 1; }, e, 0);
  });
  EXPECT_TRUE(same);
  EXPECT_EQ(count, 2 * n + 1);
}
