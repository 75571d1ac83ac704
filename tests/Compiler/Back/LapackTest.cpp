#include "Back/Lapack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Util/Failure.h"

namespace {

std::vector<std::vector<double>> rows(const LapackMatrix& m) {
  std::vector<std::vector<double>> out;
  for (const auto& r : m) out.push_back(r.toVector());
  return out;
}

// The failure text of a call, or "" when it returns.
std::string failureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KernelFailure& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(LapackWrappers, SolveAndReportThroughInfo) {
  auto [A, ipiv, B, info] = Lapack::dgesv(2, 1, {{4, 3}, {6, 3}}, 2, {{10}, {12}}, 2);
  EXPECT_EQ(info, 0);
  auto b = rows(B);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(b[0][0], 1.0, 1e-12);
  EXPECT_NEAR(b[1][0], 2.0, 1e-12);
  EXPECT_EQ(ipiv.size(), 2u);
  EXPECT_GT(std::get<3>(Lapack::dgesv(2, 1, {{1, 2}, {2, 4}}, 2, {{1}, {1}}, 2)), 0);
  // A negative order is the routine's illegal argument: a negative info, and
  // the kernel goes on.
  EXPECT_EQ(std::get<3>(Lapack::dgesv(-1, 1, {}, 1, {{1}}, 1)), -1);
}

TEST(LapackWrappers, MalformedArgumentsAreInvalidData) {
  const LapackMatrix a2 = {{4, 3}, {6, 3}};
  std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"two rows for a leading dimension of 3",
       [&] {
         Lapack::dgesv(2, 1, a2, 3, {{1}, {1}, {1}}, 3);
       }},
      {"a row shorter than the column count",
       [&] {
         Lapack::dgesv(2, 1, {{4, 3}, {6}}, 2, {{1}, {1}}, 2);
       }},
      {"a pivot list shorter than its count",
       [&] {
         Lapack::dgetrs("N", 3, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, {1, 2}, {{1}, {1}, {1}}, 3);
       }},
      {"a diagonal shorter than its count",
       [&] {
         Lapack::dgtsv(3, 1, {1, 1}, {2, 2}, {1, 1}, {{1}, {1}, {1}}, 3);
       }},
      {"an order beyond 32 bits",
       [&] {
         Lapack::dgesv((int64_t{1} << 32) + 2, 1, a2, 2, {{1}, {1}}, 2);
       }},
      {"a leading dimension beyond 32 bits", [&] { Lapack::dgetrf(2, 2, a2, int64_t{1} << 40); }},
      {"a workspace list shorter than its count",
       [&] {
         Lapack::dgetri(2, a2, 2, {1, 2}, LapackRealVector{1.0}, 4);
       }},
      {"an array too large to allocate", [&] { Lapack::dgeev("V", "V", 2, a2, 2, int64_t{1} << 30, 2, {}, 64); }},
  };
  for (const auto& [what, call] : cases) EXPECT_EQ(failureOf(call), "Invalid data") << what;
}

TEST(LapackWrappers, EmptyListsForCountsOfZero) {
  auto [dl, d, du, B, info] = Lapack::dgtsv(1, 1, {}, {2.0}, {}, {{4.0}}, 1);
  EXPECT_EQ(info, 0);
  EXPECT_TRUE(dl.empty());
  EXPECT_TRUE(du.empty());
  EXPECT_NEAR(rows(B)[0][0], 2.0, 1e-12);
  // A workspace query with an empty workspace list.
  EXPECT_EQ(std::get<2>(Lapack::dgetri(2, {{4, 3}, {6, 3}}, 2, {1, 2}, LapackRealVector{}, 0)), -6);
}

TEST(LapackWrappers, OptionLettersAreCaseInsensitive) {
  // A lower-case "s" sizes U like "S": min(m, n) columns of ldu rows.
  auto [A, S, U, VT, work, info] = Lapack::dgesvd("s", "n", 3, 2, {{1, 0}, {0, 2}, {0, 0}}, 3, 3, 2, {}, 64);
  EXPECT_EQ(info, 0);
  auto u = rows(U);
  ASSERT_EQ(u.size(), 3u);
  EXPECT_EQ(u[0].size(), 2u);
  EXPECT_EQ(S.toVector(), (std::vector<double>{2.0, 1.0}));
  EXPECT_TRUE(rows(std::get<2>(Lapack::dgesvd("N", "N", 3, 2, {{1, 0}, {0, 2}, {0, 0}}, 3, 3, 2, {}, 64))).empty());
  EXPECT_NEAR(Lapack::dlange('o', 2, 2, {{1, -2}, {3, 4}}, 2, {}), 6.0, 1e-12);
}
