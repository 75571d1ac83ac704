#include <gtest/gtest.h>

#include "Util/BaseHashSet.h"
#include "Util/BaseHashTable.h"
#include "Util/Failure.h"

namespace {

// Keys "a..." go to bucket 0, "b..." and "c..." to bucket 1, others to 2.
BaseHashTable::HashTableFunctions<std::string, int> functions() {
  return {[](const std::string& k, int64_t) -> int64_t {
            if (k.empty()) return 99;
            return k[0] == 'a' ? 0 : (k[0] == 'b' ? 0 : (k[0] == 'c' ? 1 : 2));
          },
          [](const std::string& a, const std::string& b) { return a.substr(0, 1) == b.substr(0, 1); },
          [](const std::string& k) { return k; }, [](const int& v) { return std::to_string(v); }};
}

}  // namespace

TEST(BaseHashTable, OrderReplacementAndHiddenPairs) {
  using namespace BaseHashTable;
  auto t = emptyHashTableWork(3, functions());
  EXPECT_TRUE(isEmpty(t));
  testing::internal::CaptureStdout();
  dumpHashTable(t);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "HashTable:\n\n");

  add(std::string("a"), 1, t);
  add(std::string("b"), 2, t);
  add(std::string("c"), 3, t);
  std::vector<std::string> traversal;
  iter([&](const std::string& k, const int&) { traversal.push_back(k); }, t);
  EXPECT_EQ(traversal, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(hashTableKeyList(t).toVector(), (std::vector<std::string>{"c", "a", "b"}));

  add(std::string("a1"), 10, t);  // equal to "a": replaced, key too
  EXPECT_EQ(hashTableCurrentSize(t), 3);
  EXPECT_EQ(*get(std::string("a"), t), 10);
  EXPECT_EQ(hashTableList(t).tail().head().first, "a1");

  auto c = copy(t);
  addNoUpdCheck(std::string("c2"), 30, t);
  EXPECT_EQ(hashTableCurrentSize(t), 4);
  EXPECT_EQ(*get(std::string("c"), t), 30);
  delete_(std::string("c"), t);
  EXPECT_EQ(*get(std::string("c"), t), 3);
  EXPECT_EQ(hashTableCurrentSize(t), 3);
  delete_(std::string("zz"), t);
  EXPECT_EQ(hashTableCurrentSize(t), 3);
  delete_(std::string("b"), c);
  EXPECT_TRUE(hasKey(std::string("b"), t));
  EXPECT_FALSE(hasKey(std::string("b"), c));

  EXPECT_FALSE(anyKeyInHashTable(t, {}));
  EXPECT_TRUE(anyKeyInHashTable(t, {std::string("x"), std::string("a")}));
  EXPECT_THROW(add(std::string(""), 0, t), IndexOutOfBounds);
  EXPECT_EQ(hashTableCurrentSize(t), 3);
  EXPECT_EQ(dumpTuple(std::make_pair(std::string("x"), 1), t->functions.keyString, t->functions.valueString),
            "{x,{1}}");
  EXPECT_EQ(fold([](const std::string&, const int& v, int acc) { return acc + v; }, 0, t), 15);
}

TEST(BaseHashSet, PositionsAndGrowth) {
  using namespace BaseHashSet;
  int hashes = 0;
  HashSetFunctions<int64_t> f{[&hashes](const int64_t& k, int64_t n) {
                                ++hashes;
                                return k % n;
                              },
                              [](const int64_t& a, const int64_t& b) { return a == b; },
                              [](const int64_t& k) { return std::to_string(k); }};
  auto s = emptyHashSetDefault(f);
  EXPECT_EQ(s.valueArray.capacity, 1231);
  EXPECT_FALSE(has(int64_t(5), s));
  EXPECT_EQ(hashes, 0);
  for (int64_t k = 0; k < 1231; ++k) s = add(k, s);
  EXPECT_EQ(s.valueArray.capacity, 1231);
  s = add(int64_t(5000), s);
  EXPECT_EQ(s.valueArray.capacity, 1723);
  EXPECT_EQ(get1(int64_t(5000), s)->second, 1231);
  EXPECT_EQ(get1(int64_t(17), s)->second, 17);
  s = add(int64_t(17), s);
  EXPECT_EQ(s.entryCount, 1232);
  EXPECT_EQ(valueArrayLength(s.valueArray), 1232);
  EXPECT_FALSE(valueArrayNth(s.valueArray, 1232).has_value());
  EXPECT_EQ(bucketToValuesSize(257), 154);

  auto one = emptyHashSetWork(1, f);
  EXPECT_EQ(one.valueArray.capacity, 0);
  one = add(int64_t(3), one);
  EXPECT_EQ(one.valueArray.capacity, 1);
  try {
    valueArraySetnth(one.valueArray, 5, int64_t(1));
    FAIL();
  } catch (const InternalFailure& e) {
    EXPECT_STREQ(e.what(),
                 "File: Compiler/Util/BaseHashSet, Function: valueArraySetnth, Line: 110, Msg: "
                 "-HashSet.valueArraySetnth failed\n");
  }
}
