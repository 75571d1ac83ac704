#include "Kernel/LapackBindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Util/Derived.h"
#include "Util/Failure.h"

namespace {
std::vector<std::vector<double>> rows(const LapackMatrix& m) {
  std::vector<std::vector<double>> out;
  for (const auto& r : m) out.push_back(r.toVector());
  return out;
}
LapackColumnArray columnsOf(const std::vector<std::vector<double>>& dense) {  // dense[row][col]
  const size_t m = dense.size(), n = dense.empty() ? 0 : dense[0].size();
  std::vector<List<std::pair<int64_t, double>>> cols(n);
  for (size_t j = 0; j < n; ++j) {
    List<std::pair<int64_t, double>>::Builder b;
    for (size_t i = 0; i < m; ++i)
      if (dense[i][j] != 0.0) b.push_back({static_cast<int64_t>(i), dense[i][j]});
    cols[j] = b.finish();
  }
  return LapackColumnArray(cols);
}
}  // namespace

TEST(Lapack, SolvesLinearSystems) {
  auto [A, ipiv, B, info] = Lapack_dgesv_native(2, 1, {{2, 1}, {1, 3}}, 2, {{3}, {5}}, 2);
  EXPECT_EQ(info, 0);
  auto b = rows(B);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(b[0][0], 0.8, 1e-12);
  EXPECT_NEAR(b[1][0], 1.4, 1e-12);
  EXPECT_EQ(ipiv.size(), 2u);
  // A singular matrix is reported through info only.
  EXPECT_GT(std::get<3>(Lapack_dgesv_native(2, 1, {{1, 2}, {2, 4}}, 2, {{1}, {1}}, 2)), 0);
  // An illegal argument comes back as a negative info and does not end the process.
  EXPECT_LT(std::get<3>(Lapack_dgesv_native(2, 1, {{2, 1}, {1, 3}}, 1, {{3}, {5}}, 2)), 0);
}

TEST(Lapack, MatrixConversionUsesTheLeadingDimension) {
  // Too few rows for lda, an empty row or a short row: invalid.
  EXPECT_THROW(Lapack_dgesv_native(2, 1, {{2, 1}, {1, 3}}, 3, {{3}, {5}}, 2), KernelFailure);
  EXPECT_THROW(Lapack_dgesv_native(2, 1, {{2, 1}, {}}, 2, {{3}, {5}}, 2), KernelFailure);
  EXPECT_THROW(Lapack_dgesv_native(2, 1, {{2, 1}, {1}}, 2, {{3}, {5}}, 2), KernelFailure);
  EXPECT_THROW(Lapack_dgtsv_native(2, 1, {}, {1, 1}, {1}, {{1}, {1}}, 2), KernelFailure);
  // Rows beyond lda are ignored.
  auto B = std::get<2>(Lapack_dgesv_native(2, 1, {{2, 1}, {1, 3}, {9, 9}}, 2, {{3}, {5}}, 2));
  EXPECT_NEAR(rows(B)[1][0], 1.4, 1e-12);
  // Round trip of the column-major layout.
  std::vector<double> a = oalloc_real_matrix(2, 3, {{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(a, (std::vector<double>{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(rows(mk_kernel_real_matrix(2, 3, a.data())), (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(Lapack, LeastSquaresAndSylvester) {
  // Underdetermined x1 + x2 = 2: the minimum-norm solution (1, 1) fills ldb = n rows.
  auto [A, B, work, info] = Lapack_dgels_native("N", 1, 2, 1, {{1, 1}}, 1, {{2}, {0}}, 2, std::nullopt, 10);
  EXPECT_EQ(info, 0);
  auto b = rows(B);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(b[0][0], 1.0, 1e-12);
  EXPECT_NEAR(b[1][0], 1.0, 1e-12);
  // A*X + X*B = C with A (1x1) = 1, B (2x2) = diag(2, 3), C = (3, 8): X = (1, 2).
  auto [C, scale, info2] = Lapack_dtrsyl_native('N', 'N', 1, 1, 2, {{1}}, 1, {{2, 0}, {0, 3}}, 2, {{3, 8}}, 1);
  EXPECT_EQ(info2, 0);
  EXPECT_DOUBLE_EQ(scale, 1.0);
  EXPECT_NEAR(rows(C)[0][0], 1.0, 1e-12);
  EXPECT_NEAR(rows(C)[0][1], 2.0, 1e-12);
}

TEST(Lapack, EigenvaluesAndSingularValues) {
  auto ev = Lapack_dgeev_native("N", "N", 2, {{2, 0}, {0, 3}}, 2, 1, 1, std::nullopt, 20);
  EXPECT_EQ(std::get<6>(ev), 0);
  auto wr = std::get<1>(ev).toVector();
  EXPECT_DOUBLE_EQ(wr[0] + wr[1], 5.0);
  auto svd = Lapack_dgesvd_native("N", "N", 2, 2, {{3, 0}, {0, 4}}, 2, 1, 1, std::nullopt, 20);
  EXPECT_EQ(std::get<5>(svd), 0);
  EXPECT_EQ(std::get<1>(svd).toVector(), (std::vector<double>{4, 3}));
  EXPECT_TRUE(std::get<2>(svd).empty());  // no U requested
  auto schur = Lapack_dgees_native('N', 'S', 0, 2, {{1, 2}, {0, 3}}, 2, 1, std::nullopt, 20, std::nullopt);
  EXPECT_EQ(std::get<1>(schur), 0);  // the selection selects nothing
}

TEST(Lapack, StateSelectionRoutines) {
  EXPECT_DOUBLE_EQ(Lapack_norm1_rcond_column_major_native(2, columnsOf({{1, 0}, {0, 1}})), 1.0);
  EXPECT_DOUBLE_EQ(Lapack_norm1_rcond_column_major_native(2, columnsOf({{1, 0}, {2, 0}})), 0.0);
  auto [rank, order] = Lapack_effective_rank_and_dependent_columns_column_major_native(
      2, 3, columnsOf({{1, 0, 1}, {0, 1, 1}}), {0, 0, 0});
  EXPECT_EQ(rank, 2);
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(std::get<0>(Lapack_effective_rank_and_dependent_columns_column_major_native(
                3, 3, columnsOf({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}), {0, 0, 0})),
            1);
  // The most dependent column comes last: column 2 is twice column 1.
  auto p =
      Lapack_find_dependent_columns_column_major_native(2, 3, columnsOf({{1, 2, 0}, {1, 2, 5}}), {0, 0, 0}).toVector();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(p[2] == 1 || p[2] == 2);
  auto [rcond, jp] = Lapack_qr_pivot_rcond_column_major_native(2, 3, 1, columnsOf({{1, 0, 1}, {0, 1, 1}}), {0, 0, 0});
  EXPECT_GT(rcond, 0.0);
  EXPECT_EQ(jp.size(), 3u);
  // An empty column stays zero.
  EXPECT_EQ(oalloc_copy_stateselection_columnarray(2, 2, columnsOf({{1, 0}, {0, 0}})),
            (std::vector<double>{1, 0, 0, 0}));
}

TEST(Lapack, BytecodeTwinsForwardTheirArgumentVector) {
  const LapackMatrix A{{2, 1}, {1, 3}}, B{{3}, {5}}, I2{{1, 0}, {0, 1}};
  const LapackIntVector ipiv{1, 2};
  const LapackArg absent;
  struct Case {
    std::string twin;
    std::function<bool()> sameAsNative;
  };
  const std::vector<Case> cases = {
      {"dgesv",
       [&] {
         return Derived::equal(Lapack_dgesv_bytecode({2, 1, A, 2, B, 2}), Lapack_dgesv_native(2, 1, A, 2, B, 2));
       }},
      {"dgetrs (text and integer vector)",
       [&] {
         return Derived::equal(Lapack_dgetrs_bytecode({"N", 2, 1, A, 2, ipiv, B, 2}),
                               Lapack_dgetrs_native("N", 2, 1, A, 2, ipiv, B, 2));
       }},
      {"dgecon (absent optional vectors)",
       [&] {
         return Derived::equal(Lapack_dgecon_bytecode({"O", 2, A, 2, 4.0, absent, absent}),
                               Lapack_dgecon_native("O", 2, A, 2, 4.0, std::nullopt, std::nullopt));
       }},
      {"dlange (character code, real result)",
       [&] {
         return Lapack_dlange_bytecode({int64_t('O'), 2, 2, A, 2, absent}) ==
                Lapack_dlange_native('O', 2, 2, A, 2, std::nullopt);
       }},
      {"dgegv (entries 1-7, 12, 14, 16 of sixteen)",
       [&] {
         // The output arrays in entries 8-11, 13 and 15 may be anything.
         return Derived::equal(Lapack_dgegv_bytecode({"N", "N", 2, A, 2, I2, 2, "alphar", absent, 0.5, "VL", 1, 7, 1,
                                                      LapackRealVector{9}, 40}),
                               Lapack_dgegv_native("N", "N", 2, A, 2, I2, 2, 1, 1, 40));
       }},
      {"dgees (the selection is not read)",
       [&] {
         return Derived::equal(
             Lapack_dgees_bytecode({int64_t('N'), int64_t('S'), "select", 2, A, 2, 1, absent, 20, absent}),
             Lapack_dgees_native('N', 'S', 0, 2, A, 2, 1, std::nullopt, 20, std::nullopt));
       }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.sameAsNative()) << c.twin;

  // A vector of the wrong length, or a value of the wrong kind.
  EXPECT_THROW(Lapack_dgesv_bytecode({2, 1, A, 2, B}), InvalidArgument);
  EXPECT_THROW(Lapack_dgegv_bytecode({"N", "N", 2, A, 2, I2, 2, 2, 2, 40}), InvalidArgument);
  EXPECT_THROW(Lapack_dgesv_bytecode({2.0, 1, A, 2, B, 2}), KernelFailure);
  EXPECT_THROW(Lapack_dgetrs_bytecode({int64_t('N'), 2, 1, A, 2, ipiv, B, 2}), KernelFailure);
  EXPECT_THROW(Lapack_dgesv_bytecode({2, 1, A, 2, absent, 2}), KernelFailure);
}
