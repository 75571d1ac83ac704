#include <gtest/gtest.h>

#include <string>

#include "Back/IntHashtbl.h"
#include "Back/Quintor_ext.h"
#include "Util/Failure.h"
#include "Util/MBuiltin.h"
#include "shared/StringSet.h"
#include "shared/Utilities.h"

TEST(Quintor_ext, CountersAndRegistry) {
  using namespace Quintor_ext;
  resetAllIds();
  EXPECT_EQ(tickId(3), 0);
  EXPECT_EQ(tickId(3), 1);
  tickResetId(3);
  EXPECT_EQ(tickId(3), 0);
  EXPECT_THROW(tickId(8), IndexOutOfBounds);

  resetClients();
  EXPECT_EQ(getTotalClientCount(), 0);
  addClient("B");
  addClient("A");
  addClient("A");
  removeClient("C");
  clearClientCount("D");
  EXPECT_EQ(getClientCount("A"), 2);
  EXPECT_EQ(getTotalClientCount(), 3);
  addClient("Z");
  removeClient("Z");
  removeClient("Z");
  EXPECT_EQ(getClientCount("Z"), 0);
  testing::internal::CaptureStdout();
  printClientCount();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Connected clients:\nA: 2\nB: 1\nZ: 0\n------------------\n");
  resetClients();

  for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{{"der(der(x))", "der(x,2)"},
                                                                         {"der(der(der(a.b[1])))", "der(a.b[1],3)"},
                                                                         {"x", "x"},
                                                                         {"der(x)", "der(x)"},
                                                                         {"der(x)+der(y)", "der(x)+der(y)"},
                                                                         {"der()", "der()"}})
    EXPECT_EQ(toFMIVariableName(in), out) << in;
  try {
    solveLinearSystem();
  } catch (const InternalFailure& e) {
    EXPECT_STREQ(e.what(),
                 "File: Compiler/Back/Quintor_ext, Function: solveLinearSystem, Line: 54, Msg: No implementation for "
                 "function 'solveLinearSystem'");
  }
}

TEST(HashtblHelpers, HiddenBindingsAndEarlyStop) {
  IntHashtbl::t<int64_t> t;
  EXPECT_TRUE(t.toList().empty());
  int calls = 0;
  EXPECT_FALSE(t.exists_value([&](int64_t) { return ++calls > 0; }));
  EXPECT_EQ(calls, 0);
  t.addListi([](int64_t i) { return i; }, {7, 7});
  EXPECT_EQ(*t.find_opt(7), 1);
  t.remove(7);
  EXPECT_EQ(*t.find_opt(7), 0);
  t.add(8, 5);
  EXPECT_TRUE(t.exists_value([&](int64_t v) {
    ++calls;
    return v >= 0;
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t.toKeyList().size(), 2u);

  StringSet::t s{"a", "b"};
  EXPECT_EQ(StringSet::map([](const std::string&) { return std::string("c"); }, s), (StringSet::t{"c"}));
  StringSet::t order{"b", "ab", "a"};
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()), (std::vector<std::string>{"a", "ab", "b"}));
  EXPECT_TRUE(StringSet::member(order, "ab"));
}

TEST(HashtblHelpers, FindFilterMapStatisticsAndSequences) {
  IntHashtbl::t<int64_t> t;
  t.add_seq({{1, 10}, {2, 20}, {1, 11}});
  EXPECT_EQ(t.find(1), 11);
  EXPECT_THROW(t.find(3), NotFound);
  auto st = t.stats();
  EXPECT_EQ(st.num_bindings, 3);
  EXPECT_EQ(st.bucket_histogram.size(), static_cast<std::size_t>(st.max_bucket_length) + 1);
  int64_t buckets = 0;
  for (int64_t n : st.bucket_histogram) buckets += n;
  EXPECT_EQ(buckets, st.num_buckets);
  EXPECT_EQ(t.to_seq().size(), 3u);
  // Drop the newest binding of 1 and double the others: the hidden one comes back.
  t.filter_map_inplace([](int64_t, int64_t v) { return v == 11 ? std::nullopt : std::optional<int64_t>(v * 2); });
  EXPECT_EQ(t.find(1), 20);
  EXPECT_EQ(t.find(2), 40);
  t.filter_map_inplace([](int64_t k, int64_t v) { return k == 1 ? std::nullopt : std::optional<int64_t>(v); });
  EXPECT_FALSE(t.mem(1));
  // of_seq replaces: one binding per key, the last one given.
  EXPECT_EQ(IntHashtbl::t<int64_t>::of_seq({{5, 1}, {5, 2}}).toList().size(), 1u);
  EXPECT_EQ(IntHashtbl::t<int64_t>::of_seq({{5, 1}, {5, 2}}).find(5), 2);
  EXPECT_TRUE(IntHashtbl::equal(7, 7));
  EXPECT_GE(IntHashtbl::hash(-1), 0);
  EXPECT_LT(IntHashtbl::hash(-1), int64_t{1} << 30);
}

TEST(HashTables, StringSetOperationsThroughOps) {
  namespace O = StringSet::Ops;
  const O::t abc = O::of_list({"c", "a", "b", "a"});
  EXPECT_EQ(O::elements(abc).toVector(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(O::cardinal(abc), 3);
  const O::t bd = O::add("d", O::remove("c", O::remove("a", abc)));
  EXPECT_TRUE(O::mem("c", abc));  // the argument is left unchanged
  EXPECT_EQ(O::union_(abc, bd), O::of_list({"a", "b", "c", "d"}));
  EXPECT_EQ(O::inter(abc, bd), O::singleton("b"));
  EXPECT_EQ(O::diff(abc, bd), O::of_list({"a", "c"}));
  EXPECT_TRUE(O::subset(O::singleton("b"), abc));
  EXPECT_FALSE(O::subset(bd, abc));
  // Ordered as ascending element lists: a prefix list comes first.
  EXPECT_LT(O::compare(O::of_list({"a", "b"}), abc), 0);
  EXPECT_GT(O::compare(O::singleton("b"), abc), 0);
  EXPECT_EQ(O::compare(abc, O::of_list({"b", "c", "a"})), 0);
  EXPECT_EQ(O::min_elt(abc), "a");
  EXPECT_EQ(O::max_elt(abc), "c");
  EXPECT_THROW(O::min_elt(O::empty), NotFound);
  EXPECT_FALSE(O::choose_opt(O::empty).has_value());
  auto [below, present, above] = O::split("b", abc);
  EXPECT_EQ(below, O::singleton("a"));
  EXPECT_TRUE(present);
  EXPECT_EQ(above, O::singleton("c"));
  EXPECT_FALSE(std::get<1>(O::split("bb", abc)));
  auto [yes, no] = O::partition([](const std::string& x) { return x != "b"; }, abc);
  EXPECT_EQ(yes, O::of_list({"a", "c"}));
  EXPECT_EQ(no, O::singleton("b"));
  EXPECT_EQ(O::fold([](const std::string& x, std::string acc) { return acc + x; }, abc, std::string()), "abc");
  EXPECT_EQ(O::map([](const std::string& x) { return x.substr(0, 0) + "z"; }, abc), O::singleton("z"));
  EXPECT_TRUE(O::member(abc, "a"));
  EXPECT_FALSE(O::member(abc, "ab"));

  // Structural keys: components in order, strings byte-wise, integers numerically.
  StringSet::StructuralMap<std::pair<std::string, int64_t>, int> m;
  m[{"b", 1}] = 1;
  m[{"a", 10}] = 2;
  m[{"a", 9}] = 3;
  m[{"\xff", 0}] = 4;
  std::vector<int> order;
  for (const auto& kv : m) order.push_back(kv.second);
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4}));
}

TEST(Combinators, MatchHelpersAndAdapters) {
  using namespace MBuiltin;
  EXPECT_FALSE(match_list1(List<int>{}).has_value());
  EXPECT_FALSE(match_list1(List<int>{1, 2}).has_value());
  EXPECT_EQ(*match_list1(List<int>{4}), 4);
  auto ht = match_headTail(List<int>{9});
  EXPECT_EQ(ht->first, 9);
  EXPECT_TRUE(ht->second.empty());
  EXPECT_FALSE(match_list2(List<int>{1, 2, 3}).has_value());
  EXPECT_TRUE(match_list3(List<int>{1, 2, 3}).has_value());
  EXPECT_TRUE(match_None(std::optional<int>()).has_value());

  bool called = false;
  EXPECT_EQ(Utilities::applyIf(
                false,
                [&](int x) {
                  called = true;
                  return x + 1;
                },
                5),
            5);
  EXPECT_FALSE(called);
  auto f = [](std::string s) { return s + "f"; };
  auto g = [](std::string s) { return s + "g"; };
  EXPECT_EQ(Utilities::sequence(f, g, std::string("x")), "xfg");
  EXPECT_EQ(Utilities::compose(f, g, std::string("x")), "xgf");
  auto fm = [&](int acc, int x) { return Utilities::fold_map_of_map([](int v) { return v * 2; }, acc, x); };
  EXPECT_EQ(Utilities::fold_of_fold_map(fm, 3, 11), 11);
  EXPECT_EQ(Utilities::triple2(std::make_tuple(1, 'b', 3.0)), 'b');
}
