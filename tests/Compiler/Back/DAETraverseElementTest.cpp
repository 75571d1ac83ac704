#include "Back/DAETraverseElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Front/DAETestSupport.h"
#include "Back/Error.h"
#include "Front/DAEDump.h"

using namespace DAE;
using namespace DAETest;
using namespace DAETraverseElement;
using DExp = DAE::exp;
using Log = std::vector<std::string>;
using DAETraverseExp::noAcc;

namespace {

std::string txt(const DExp& e) { return DAEDump::printExpStr(e); }

elementSource named(const std::string& s) {
  elementSource src = emptyElementSource();
  src.comment = {SCode::comment{std::nullopt, s}};
  return src;
}
std::string nameOf(const elementSource& s) { return s.comment.empty() ? "-" : *s.comment.head().comment_; }

statement assign(DExp a, DExp b, const std::string& src = "") {
  return STMT_ASSIGN{realT(), a, b, src.empty() ? emptyElementSource() : named(src)};
}

// Logs expression pre-visits with their sources; statements as given.
elementVisitors<Log> logging(stmtPreVisitFn<Log> stmtPre) {
  return elementVisitors<Log>{std::move(stmtPre),
                              [](const elementSource& s, Log l, const DExp& e) -> visitResult<Log, DExp> {
                                l.push_back(txt(e) + "@" + nameOf(s));
                                return {std::move(l), e, descend::IGNORE, std::nullopt};
                              },
                              &DAETraverseExp::ignoreType<Log>};
}

}  // namespace

TEST(DAETraverseElement, IdentityAndSharingAtScale) {
  const int n = 100000;
  std::vector<element> els;
  els.reserve(n);
  for (int i = 0; i < n; ++i) els.push_back(EQUATION{cref("x"), add(cref("y"), ic(i)), emptyElementSource()});
  List<element> l = List<element>::fromVector(els);
  auto same = traverseDAEElementListExpressions<int>(
      order::BOTTOM_UP, [](int k, const DExp& e) { return std::pair<int, DExp>(k + 1, e); }, 0, l);
  EXPECT_EQ(same.first, 4 * n);
  EXPECT_TRUE(same.second.same(l));

  // Change one leaf of element #50000: the other elements stay the same objects.
  auto changed = traverseDAEElementListExpressions<int>(
      order::BOTTOM_UP,
      [](int k, const DExp& e) {
        if (const auto* c = e.get<ICONST>(); c && c->integer == 50000) return std::pair<int, DExp>(k, ic(-1));
        return std::pair<int, DExp>(k, e);
      },
      0, l);
  ASSERT_FALSE(changed.second.same(l));
  int i = 0, sameCount = 0;
  auto it = l.begin();
  for (const element& e : changed.second) {
    if (e.same(*it)) ++sameCount;
    if (i == 50000) {
      EXPECT_EQ(DAEDump::printExpStr(e.as<EQUATION>().scalar), "y + -1");
    }
    ++it;
    ++i;
  }
  EXPECT_EQ(sameCount, n - 1);
  EXPECT_TRUE(changed.second.head().same(l.head()));
}

TEST(DAETraverseElement, TopDownTraverseReachesMaximalExpressionsOnly) {
  List<element> l{EQUATION{cref("x"), add(cref("a"), cref("b")), emptyElementSource()}};
  Log seen = traverseDAEElementListExpressions<Log>(
                 order::TOP_DOWN,
                 [](Log s, const DExp& e) {
                   s.push_back(txt(e));
                   return std::pair<Log, DExp>(std::move(s), e);
                 },
                 Log{}, l)
                 .first;
  EXPECT_EQ(seen, (Log{"x", "a + b"}));
  Log bottom = traverseDAEElementListExpressions<Log>(
                   order::BOTTOM_UP,
                   [](Log s, const DExp& e) {
                     s.push_back(txt(e));
                     return std::pair<Log, DExp>(std::move(s), e);
                   },
                   Log{}, l)
                   .first;
  EXPECT_EQ(bottom, (Log{"x", "a", "b", "a + b"}));
}

TEST(DAETraverseElement, StatementsDeleteExpandAndSources) {
  List<statement> stmts{assign(cref("a"), ic(1), "s1"), assign(cref("b"), ic(2), "s2"), assign(cref("c"), ic(3), "s3")};
  // Delete the first, expand the second into two, keep the third.
  auto v = logging([](const elementSource&, Log l, const statement& s) -> stmtVisitResult<Log> {
    std::string target = txt(s.as<STMT_ASSIGN>().exp1);
    if (target == "a") return {std::move(l), {}, descend::DESCEND, std::nullopt};
    if (target == "b") return {std::move(l), {s, s}, descend::DESCEND, std::nullopt};
    return {std::move(l), {s}, descend::DESCEND, std::nullopt};
  });
  auto [c, log, out] = depthFirstTraverseDAEStatementsC(v, named("outer"), false, Log{}, stmts);
  EXPECT_TRUE(c);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(log, (Log{"b@s2", "2@s2", "b@s2", "2@s2", "c@s3", "3@s3"}));

  // Identity with descendStatement.
  auto id = logging(&descendStatement<Log>);
  EXPECT_TRUE(depthFirstTraverseDAEStatements(id, emptyElementSource(), Log{}, stmts).second.same(stmts));
  List<statement> empty;
  EXPECT_TRUE(depthFirstTraverseDAEStatements(id, emptyElementSource(), Log{}, empty).second.same(empty));

  // Post-visits: the enclosing source with IGNORE, the statement's own with DESCEND.
  for (descend d : {descend::IGNORE, descend::DESCEND}) {
    auto pv = logging([d](const elementSource&, Log l, const statement& s) -> stmtVisitResult<Log> {
      stmtPostVisitFn<Log> post = [](const elementSource& src, Log ll, const statement& x) {
        ll.push_back("post@" + nameOf(src));
        return std::pair<Log, List<statement>>(std::move(ll), {x});
      };
      return {std::move(l), {s}, d, post};
    });
    Log plog =
        depthFirstTraverseDAEStatements(pv, named("outer"), Log{}, List<statement>{STMT_RETURN{named("r")}}).first;
    EXPECT_EQ(plog, (Log{d == descend::IGNORE ? "post@outer" : "post@r"}));
  }

  // Tuple assignment: value first; assignment: target first.
  auto order = logging(&descendStatement<Log>);
  Log tl = depthFirstTraverseDAEStatements(
               order, emptyElementSource(), Log{},
               List<statement>{STMT_TUPLE_ASSIGN{realT(), {cref("p"), cref("q")}, call("f", {}), emptyElementSource()},
                               assign(cref("t"), cref("v"))})
               .first;
  EXPECT_EQ(tl, (Log{"f()@-", "p@-", "q@-", "t@-", "v@-"}));
}

TEST(DAETraverseElement, NestedStatementsAndWhenChains) {
  whenStmt inner{cref("d", boolT()), {}, false, {assign(cref("y"), ic(2))}, std::nullopt, named("w2")};
  whenStmt w{cref("c", boolT()),         {crefId("c", boolT())}, false,
             {assign(cref("x"), ic(1))}, Box<whenStmt>(inner),   named("w1")};
  statement ifs = STMT_IF{cref("e", boolT()),
                          {STMT_WHEN{w}},
                          ELSEIF{cref("f", boolT()), {}, ELSE{{assign(cref("z"), ic(3))}}},
                          named("if")};
  Log l = depthFirstTraverseDAEStatements(logging(&descendStatement<Log>), emptyElementSource(), Log{},
                                          List<statement>{ifs})
              .first;
  // Each statement's parts carry the statement's own source.
  EXPECT_EQ(l, (Log{"e@if", "c@w1", "x@-", "1@-", "d@w2", "y@-", "2@-", "f@if", "z@-", "3@-"}));

  // Replacing a leaf deep in the else-when chain rebuilds the path only.
  statement out = mapStatement(
      order::BOTTOM_UP,
      [](const DExp& e) {
        if (const auto* c = e.get<ICONST>(); c && c->integer == 2) return ic(20);
        return e;
      },
      ifs);
  const auto& nif = out.as<STMT_IF>();
  EXPECT_TRUE(nif.exp_.same(ifs.as<STMT_IF>().exp_));
  EXPECT_TRUE(nif.else__.same(ifs.as<STMT_IF>().else__));
  const whenStmt& nw = nif.statementLst.head().as<STMT_WHEN>().when;
  EXPECT_TRUE(nw.statementLst.same(w.statementLst));
  EXPECT_EQ(txt((*nw.elseWhen)->statementLst.head().as<STMT_ASSIGN>().exp_), "20");
}

TEST(DAETraverseElement, ElementsFunctionsAndTree) {
  auto v = logging(&descendStatement<Log>);
  element ifEq = IF_EQUATION{{cref("c", boolT()), cref("d", boolT())},
                             {{EQUATION{cref("x"), ic(1), named("b1")}}, {EQUATION{cref("x"), ic(2), named("b2")}}},
                             {EQUATION{cref("x"), ic(3), named("e")}},
                             named("if")};
  Log l = depthFirstTraverseDAEElement(v, Log{}, ifEq).first;
  EXPECT_EQ(l, (Log{"c@if", "d@if", "x@b1", "1@b1", "x@b2", "2@b2", "x@e", "3@e"}));

  element ext = EXTOBJECTCLASS{id("E"), emptyElementSource()};
  EXPECT_TRUE(depthFirstTraverseDAEElement(v, Log{}, ext).second.same(ext));

  // External constants map back to their kind; anything else is an internal error.
  extArg k = EXTARG_CONST{EXTARG_ICONST{2}};
  elementVisitors<noAcc> toReal{&descendStatement<noAcc>,
                                [](const elementSource&, noAcc a, const DExp& e) -> visitResult<noAcc, DExp> {
                                  return {a, e.is<ICONST>() ? rc(2.5) : e, descend::IGNORE, std::nullopt};
                                },
                                &DAETraverseExp::ignoreType<noAcc>};
  extArg r = depthFirstTraverseDAEExtArg(toReal, emptyElementSource(), noAcc{}, k).second;
  EXPECT_DOUBLE_EQ(r.as<EXTARG_CONST>().value.as<EXTARG_RCONST>().value, 2.5);
  elementVisitors<noAcc> toCref = toReal;
  toCref.expPreVisit = [](const elementSource&, noAcc a, const DExp&) -> visitResult<noAcc, DExp> {
    return {a, cref("q"), descend::IGNORE, std::nullopt};
  };
  try {
    depthFirstTraverseDAEExtArg(toCref, emptyElementSource(), noAcc{}, k);
    FAIL() << "expected an internal error";
  } catch (const Error::ErrorMessage&) {}

  // Functions in the tree are visited node, left, right.
  auto fn = [](const std::string& name, int value) {
    modelicaFunction m;
    m.path = id(name);
    m.type_ = T_UNKNOWN{};
    m.functions = {FUNCTION_DEF{{ALGORITHM{algorithm{{assign(cref("y"), ic(value), name)}}, named(name)}}}};
    m.source = named(name);
    return function_(FUNCTION{m});
  };
  DAEUtilAvlTree::tree t;
  t = DAEUtilAvlTree::avlTreeAdd(t, id("A"), fn("A", 1));
  t = DAEUtilAvlTree::avlTreeAdd(t, id("B"), fn("B", 2));
  t = DAEUtilAvlTree::avlTreeAdd(t, id("C"), fn("C", 3));
  t = DAEUtilAvlTree::avlTreeAdd(t, id("D"), std::nullopt);
  auto [tl, tt] = depthFirstTraverseDAEAvlTree(v, emptyElementSource(), Log{}, t);
  EXPECT_EQ(tl, (Log{"y@B", "2@B", "y@A", "1@A", "y@C", "3@C"}));
  EXPECT_TRUE(tt.same(t));
  auto [a2, t2] = traverseDAEAvlTreeExpressions<int>(
      order::BOTTOM_UP,
      [](int k, const DExp& e) {
        if (e.is<ICONST>() && e.as<ICONST>().integer == 3) return std::pair<int, DExp>(k + 1, ic(30));
        return std::pair<int, DExp>(k, e);
      },
      0, t);
  EXPECT_EQ(a2, 1);
  EXPECT_FALSE(t2.same(t));
  EXPECT_TRUE(t2.node->left.same(t.node->left));
  EXPECT_EQ(t2.node->height, t.node->height);
}

TEST(DAETraverseElement, AlgorithmEntryPoints) {
  algorithm a{{assign(cref("x"), add(cref("a"), ic(1)))}};
  algorithm same = mapAlgorithm(
      order::BOTTOM_UP, [](const DExp& e) { return e; }, a);
  EXPECT_TRUE(same.statementLst.same(a.statementLst));
  EXPECT_EQ(foldAlgorithm<int>(
                order::TOP_DOWN, [](const DExp&, int k) { return k + 1; }, algorithm{}, 7),
            7);
  EXPECT_EQ(foldAlgorithm<int>(
                order::TOP_DOWN, [](const DExp&, int k) { return k + 1; }, a, 0),
            4);
}
