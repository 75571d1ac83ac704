// Failure combinators over optional results.

#include "Util/Fail.h"

#include <gtest/gtest.h>

namespace {
std::optional<int> positive(int x) { return x > 0 ? std::optional<int>(x) : std::nullopt; }
}  // namespace

TEST(Fail, WalksStopAtTheFirstFailure) {
  EXPECT_TRUE(Fail::all(List<std::optional<int>>{})->empty());
  EXPECT_TRUE(Fail::mapAll(positive, List<int>{})->empty());
  EXPECT_TRUE(Fail::iterAll(positive, List<int>{}).has_value());
  EXPECT_EQ(Fail::foldAll([](int acc, int x) { return positive(acc + x); }, 5, List<int>{}), std::optional<int>(5));
  EXPECT_TRUE(Fail::collect(List<std::optional<int>>{}).empty());

  int calls = 0;
  auto counted = [&](int x) { return ++calls, positive(x); };
  EXPECT_FALSE(Fail::mapAll(counted, List<int>{1, -2, 3}).has_value());
  EXPECT_EQ(calls, 2);
  calls = 0;
  EXPECT_EQ(Fail::mapCollect(counted, List<int>{1, -2, 3}).toVector(), (std::vector<int>{1, 3}));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Fail::foldCollect([](int, int) { return std::optional<int>(); }, 7, List<int>{1, 2}), 7);
  EXPECT_FALSE(Fail::all(List<std::optional<int>>{1, std::nullopt}).has_value());
  EXPECT_EQ(Fail::collect(List<std::optional<int>>{1, std::nullopt, 2}).size(), 2u);
}

TEST(Fail, BindsAndAlternatives) {
  int gcalls = 0;
  auto g = [&](int x) { return ++gcalls, std::optional<int>(x * 10); };
  EXPECT_EQ(Fail::alternative(positive, g, 3), std::optional<int>(3));
  EXPECT_EQ(gcalls, 0);
  EXPECT_EQ(Fail::alternative(positive, g, -3), std::optional<int>(-30));
  auto never = Fail::orElse(positive, positive);
  EXPECT_FALSE(never(-1).has_value());

  auto succeed = [](Fail::unit) { return std::optional<int>(1); };
  auto failing = [](Fail::unit) { return std::optional<int>(); };
  EXPECT_TRUE(Fail::bind_failure(failing, succeed).has_value());
  EXPECT_FALSE(Fail::bind_failure(succeed, succeed).has_value());
  EXPECT_TRUE(Fail::failure(failing).has_value());
  EXPECT_FALSE(Fail::failure(succeed).has_value());
  int fcalls = 0;
  EXPECT_FALSE(
      Fail::bind_none(std::optional<int>(1), [&](Fail::unit) { return ++fcalls, std::optional<int>(2); }).has_value());
  EXPECT_EQ(fcalls, 0);
  EXPECT_EQ(Fail::bind(std::optional<int>(2), [](int x) { return positive(x - 1); }), std::optional<int>(1));
  EXPECT_EQ(Fail::returnDefault(9, std::optional<int>()), 9);
  try {
    Fail::safeReturn(std::optional<int>());
    ADD_FAILURE();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(), "Expected not to fail but it did :)");
  }
}
