#include "Back/CgState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Back/Error.h"
#include "Util/Failure.h"

using namespace CgState;

namespace {

std::vector<std::string> v(const lines& l) { return RList::to_list(l).toVector(); }
state fresh() { return createNoFunctions("test", value(std::string("ctx"))); }
DAE::componentRef recordCref(const std::string& name, DAE::subscripts subs = {}) {
  return DAE::CREF_IDENT{name, DAE::T_REAL{}, subs};
}

result<nothing> addStmt(const std::string& line, const state& s) { return addStatements({line}, s); }

std::string errorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error::ErrorMessage& e) {
    // Internal errors: message 15104, "<operation>: <reason>".
    std::vector<std::string> t = e.tokens.toVector();
    if (e.message.id != 15104 || t.size() != 2) return "<unexpected message>";
    return t[0] + ": " + t[1];
  } catch (const KernelFailure& e) {
    return e.what();
  }
  return "<no failure>";
}

// A stand-in for the back end's variable set: entries, (unused), count.
struct Vars {
  Array<int> entries;
  int unused;
  int64_t count;
  auto fields() const { return std::tie(entries, unused, count); }
};

}  // namespace

TEST(CgState, TemporariesShareOneCounter) {
  state s = fresh();
  auto [t0, s1] = newTemporary(s);
  auto [t1, s2] = newTemporary(s1);
  auto [x2, s3] = newTemporaryWithPrefix("x", s2);
  auto [t3, s4] = newTemporary(s3);
  EXPECT_EQ((std::vector<std::string>{t0, t1, x2, t3}), (std::vector<std::string>{"$tmp0", "$tmp1", "x_2", "$tmp3"}));
  EXPECT_EQ(newTemporary(createWithTnr(7, std::nullopt, std::nullopt, value(1), value())).first, "$tmp7");
  EXPECT_EQ(newTemporary(s).first, "$tmp0");  // the old state is unchanged
}

TEST(CgState, TemporaryNamePatterns) {
  for (const char* yes : {"$tmp12", "$tmp12\nmore"}) EXPECT_TRUE(isTemporaryName(yes)) << yes;
  for (const char* no : {"$tmp", "$tmpx", "$tmp1x", " $tmp1", "x_3"}) EXPECT_FALSE(isTemporaryName(no)) << no;
  for (const char* yes : {"$tmp3.re", "$tmp3.$x_1"}) EXPECT_TRUE(isMemberOfTemporary(yes)) << yes;
  for (const char* no : {"$tmp3.a.b", "$tmp3.1a", "$tmp3."}) EXPECT_FALSE(isMemberOfTemporary(no)) << no;
}

TEST(CgState, ContentOperationsKeepLineOrder) {
  state s = addStatements({"c"}, fresh()).second;
  s = prependStatements({"a", "b"}, s).second;
  EXPECT_EQ(v(s.statements), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(returnStatementCount(addStatements({}, s).second).first, 3);

  state d = addVariables({"int x;"}, fresh()).second;
  d = addStatements({"x = 1;"}, d).second;
  d = moveDeclarationsToStatements(d).second;
  EXPECT_EQ(v(d.statements), (std::vector<std::string>{"int x;", "x = 1;"}));
  EXPECT_TRUE(RList::null(d.variables));
}

TEST(CgState, MarkersAndTheirFailures) {
  state s = fresh();
  EXPECT_TRUE(DAE::equal_elementSource(returnElementSource(s).first, DAE::emptyElementSource()));
  EXPECT_EQ(errorText([&] { popElementSource(s); }), "CgState.popElementSource: Empty element source stack.");
  EXPECT_EQ(errorText([&] { popMemState(s); }), "CgState.popMemState: Empty memory state stack.");
  EXPECT_EQ(errorText([&] { returnFunctions(createNoFunctions("generateFunctionBody", value())); }),
            "CgState.returnFunctions: State was created without global functions in: generateFunctionBody");

  value L(std::string("L")), M(std::string("M"));
  state l = setBltLabel(L, s).second;
  EXPECT_FALSE(returnEqSysId(l).first.has_value());
  EXPECT_TRUE(returnBltLabel(l).first->equals(L));
  state e = setEqSysId({value(std::string("L")), value(1)}, l).second;
  EXPECT_EQ(returnEqSysId(e).first->second.as<int>(), 1);
  EXPECT_EQ(errorText([&] {
              setEqSysId({L, value(2)}, e);
            }),
            "CgState.setEqSysId: Equation system index is already set.");
  EXPECT_EQ(errorText([&] { setEqSysId({M, value(1)}, l); }), "CgState.setEqSysId: Inconsistent BLT label.");
  EXPECT_EQ(errorText([&] { setBltLabel(L, l); }), "CgState.setBltLabel: BLT label is already set.");
}

TEST(CgState, CloseReportsTheFirstNonEmptyField) {
  state s = addCleanups({"free(x);"}, addStmt("x;", fresh()).second).second;
  EXPECT_EQ(errorText([&] { close(doNothing, s); }), "CgState.close: Monad state contains statements.");

  cFunction h;
  state withHelp = addHelpFunction(h, fresh()).second;
  EXPECT_TRUE(isEmpty(withHelp).first);
  EXPECT_EQ(errorText([&] { close(doNothing, withHelp); }), "CgState.close: Monad state contains help functions.");

  auto g = bind(gen(addStmt, std::string("y;")), [](nothing) { return gen(clearStatements); });
  EXPECT_NO_THROW(close(g, fresh()));
}

TEST(CgState, MapAndFoldsRunInElementOrder) {
  auto k = [](const std::string& x) {
    return [x](const state& s) { return result<std::string>{x, addStmt(x + ";", s).second}; };
  };
  auto [r, s] = map(k, List<std::string>{"a", "b", "c"})(fresh());
  EXPECT_EQ(r.toVector(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(v(s.statements), (std::vector<std::string>{"a;", "b;", "c;"}));

  std::vector<int64_t> positions;
  auto ki = [&positions](int64_t i, const std::string&) {
    positions.push_back(i);
    return doNothing;
  };
  iteri(ki, List<std::string>{"x", "y", "z"})(fresh());
  mapi([](int64_t i, const std::string&) { return return_(i); }, List<std::string>{"p"})(fresh());
  EXPECT_EQ(positions, (std::vector<int64_t>{2, 1, 0}));  // formed from the last element to the first

  std::vector<std::pair<int, int>> calls;
  auto kp = [&calls](int x, int acc) {
    calls.push_back({x, acc});
    return return_(acc + x * 10);
  };
  EXPECT_EQ(fold_left_pipe(kp, List<int>{1, 2}, 0)(fresh()).first, 30);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 0}, {2, 10}}));
}

TEST(CgState, Iter2ChecksLengthsWhenApplied) {
  int applied = 0;
  auto k = [&applied](int, int) {
    ++applied;
    return doNothing;
  };
  EXPECT_EQ(errorText([&] {
              iter2(k, List<int>{1, 2}, List<int>{1, 2, 3});
            }),
            "CgState.iter2: Lists are not of equal length.");
  EXPECT_EQ(applied, 0);
  state s = fresh();
  EXPECT_EQ(iter2(k, List<int>{}, List<int>{})(s).second.temporaryCounter, s.temporaryCounter);
}

TEST(CgState, TryWithDropsTheFailedGeneratorsEffects) {
  auto failing = [](const state& s) -> result<int> {
    state n = addStmt("lost;", s).second;
    (void)n;
    throw InvalidArgument("boom");
  };
  auto recover = [](std::exception_ptr) -> std::optional<generator<int>> { return generator<int>(return_(5)); };
  auto [r, s] = try_with(failing, recover)(fresh());
  EXPECT_EQ(r, 5);
  EXPECT_TRUE(RList::null(s.statements));
  auto rethrow = [](std::exception_ptr) -> std::optional<generator<int>> { return std::nullopt; };
  EXPECT_EQ(errorText([&] { try_with(failing, rethrow)(fresh()); }), "boom");
}

TEST(CgState, VariablesFoldStopsAtCountAndArray) {
  auto collect = [](int e, std::vector<int> acc) {
    acc.push_back(e);
    return return_(acc);
  };
  Vars five{Array<int>{10, 11, 12, 13, 14}, 0, 2};
  EXPECT_EQ(variables_fold(collect, five, std::vector<int>())(fresh()).first, (std::vector<int>{10, 11}));
  Vars over{Array<int>{1, 2}, 0, 9};
  EXPECT_EQ(variables_fold(collect, over, std::vector<int>())(fresh()).first, (std::vector<int>{1, 2}));
  EXPECT_FALSE(optionMap([](int x) { return return_(x); }, std::optional<int>())(fresh()).first.has_value());
}

TEST(CgState, SubroutineGuardsOnlyItsOwnStatements) {
  state outer = addStmt("a;", fresh()).second;
  outer = pushMemState(value(1), outer).second;
  auto inner = sequence(gen(addStmt, std::string("x = 1;")),
                        sequence(gen(setBltLabel, value(std::string("B"))), extendWithDiscStatement(true)));
  auto [r, s] = subroutine(inner)(outer);
  (void)r;
  EXPECT_EQ(v(s.statements), (std::vector<std::string>{"a;", "if (localData->event) {", "x = 1;", "}"}));
  EXPECT_FALSE(s.bltLabel.has_value());
  EXPECT_THROW(subroutine(gen(popMemState))(outer), KernelFailure);

  // Temporaries continue the outer numbering both ways.
  state t = newTemporary(fresh()).second;
  auto [name, t2] = subroutine(gen(newTemporary))(t);
  EXPECT_EQ(name, "$tmp1");
  EXPECT_EQ(newTemporary(t2).first, "$tmp2");
}

TEST(CgState, Wrappers) {
  state onlyVars = addVariables({"int i;"}, fresh()).second;
  EXPECT_TRUE(RList::null(extendWithDiscStatement(true)(onlyVars).second.statements));
  EXPECT_EQ(v(extendWithClockCheck(2, 1)(addStmt("y = 0;", fresh()).second).second.statements),
            (std::vector<std::string>{"if (ClockTick(2, 1)) {", "y = 0;", "}"}));

  state s = addInits({"i = 0;"}, onlyVars).second;
  s = addCleanups({"g();"}, addStmt("f(i);", s).second).second;
  state b = encloseInBlock(s).second;
  EXPECT_EQ(v(b.statements), (std::vector<std::string>{"{", "int i;", "i = 0;", "f(i);", "g();", "}"}));
  EXPECT_TRUE(RList::null(b.variables) && RList::null(b.inits) && RList::null(b.cleanups));
  state only = addStmt("f();", fresh()).second;
  EXPECT_EQ(v(encloseInBlock(only).second.statements), (std::vector<std::string>{"f();"}));
}

TEST(CgState, PackingAndUnpackingCFunctions) {
  cFunction h1, h2;
  h1.head = value(std::string("h1"));
  h2.head = value(std::string("h2"));
  state s = addHelpFunction(h2, addHelpFunction(h1, fresh()).second).second;
  auto [f, rest] = injectInCFunction(value(std::string("f")), s);
  ASSERT_EQ(f.helpFunctions.size(), 2u);
  EXPECT_EQ(f.helpFunctions.head()->head.as<std::string>(), "h1");
  EXPECT_NO_THROW(close(doNothing, rest));

  cFunction g;
  g.head = value(std::string("g"));
  g.statements = RList::singleton(std::string("b;"));
  g.temporaryCounter = 40;
  auto [head, u] = splitCFunction(g, addStmt("a;", fresh()).second);
  EXPECT_EQ(head.as<std::string>(), "g");
  EXPECT_EQ(v(u.statements), (std::vector<std::string>{"a;", "b;"}));
  EXPECT_EQ(u.temporaryCounter, 0);

  auto [regen, emptied] = extractGenerator(addStmt("d;", fresh()).second);
  EXPECT_TRUE(RList::null(emptied.statements));
  EXPECT_EQ(v(regen(addStmt("c;", fresh()).second).second.statements), (std::vector<std::string>{"c;", "d;"}));

  state withSet = ensureRecordAssignVariable(recordCref("r"), fresh()).second;
  withSet = ensureRecordAssignVariable(recordCref("r"), withSet).second;
  EXPECT_EQ(withSet.recordAssignVariables.size(), 1u);
}

// Element sources and record-assignment variables are flat DAE values.
TEST(CgState, ElementSourcesAndRecordAssignVariables) {
  DAE::elementSource a, b;
  a.typeLst = List<Absyn::path>{Absyn::IDENT{"A"}};
  b.typeLst = List<Absyn::path>{Absyn::IDENT{"B"}};
  state s = pushElementSource(a, fresh()).second;
  s = pushElementSource(b, s).second;
  EXPECT_TRUE(DAE::equal_elementSource(returnElementSource(s).first, b));
  s = setElementSource(a, s).second;
  EXPECT_TRUE(DAE::equal_elementSource(returnElementSource(s).first, a));
  s = popElementSource(popElementSource(s).second).second;
  EXPECT_TRUE(DAE::equal_elementSource(returnElementSource(s).first, DAE::emptyElementSource()));

  // Members order as references do; a NaN subscript never merges with itself.
  DAE::componentRef odd = recordCref("n", DAE::subscripts{DAE::INDEX{DAE::RCONST{std::nan("")}}});
  state r = ensureRecordAssignVariable(recordCref("z"), fresh()).second;
  r = ensureRecordAssignVariable(recordCref("a"), r).second;
  r = ensureRecordAssignVariable(odd, r).second;
  r = ensureRecordAssignVariable(odd, r).second;
  std::vector<DAE::componentRef> members = r.recordAssignVariables.toVector();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(std::get<0>(*DAE::match_CREF_IDENT(members[0])), "a");
  EXPECT_EQ(std::get<0>(*DAE::match_CREF_IDENT(members[3])), "z");
  componentRefSet other = componentRefSet().add(recordCref("a")).add(recordCref("b"));
  EXPECT_EQ(r.recordAssignVariables.unionWith(other).size(), 5u);
  EXPECT_EQ(other.unionWith(other).size(), 2u);
}

TEST(CgStateCombinators, FirstElementIsFormedWhenApplied) {
  std::vector<std::string> formed;
  auto k = [&formed](const std::string& x) {
    formed.push_back(x);
    return return_(x);
  };
  auto g = map(k, List<std::string>{"a", "b"});
  EXPECT_EQ(formed, (std::vector<std::string>{"a"}));
  EXPECT_EQ(g(fresh()).first.toVector(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(formed, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(map(k, List<std::string>{})(fresh()).first.empty());
  EXPECT_EQ(array_fold([](int acc, int x) { return return_(acc + x); }, 1, Array<int>{2, 3})(fresh()).first, 6);
}
