#pragma once
// Lapack: the dense linear-algebra routines as kernel operations over lists
// of rows and lists. Every argument is checked before a routine runs: integers
// must fit the routines' 32-bit integers, option letters are taken
// case-insensitively, a matrix must hold its leading dimension of rows with
// the column count of values each, a vector its stated count (an empty list
// stands for a count of 0 or less), and an array that cannot be allocated is
// refused. Each of these fails with "Invalid data"; no routine is called.
// Results come back as the routines leave them, `info` last and uninterpreted.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "Kernel/LapackBindings.h"

namespace Lapack {

std::tuple<LapackMatrix, LapackIntVector, LapackMatrix, int64_t> dgesv(int64_t n, int64_t nrhs, const LapackMatrix& A,
                                                                       int64_t lda, const LapackMatrix& B, int64_t ldb);
std::tuple<LapackMatrix, LapackIntVector, LapackMatrix, int64_t> dgbsv(int64_t n, int64_t kl, int64_t ku, int64_t nrhs,
                                                                       const LapackMatrix& AB, int64_t ldab,
                                                                       const LapackMatrix& B, int64_t ldb);
std::tuple<LapackRealVector, LapackRealVector, LapackRealVector, LapackMatrix, int64_t> dgtsv(
    int64_t n, int64_t nrhs, const LapackRealVector& dl, const LapackRealVector& d, const LapackRealVector& du,
    const LapackMatrix& B, int64_t ldb);
std::tuple<LapackMatrix, LapackIntVector, int64_t> dgetrf(int64_t m, int64_t n, const LapackMatrix& A, int64_t lda);
std::tuple<LapackMatrix, int64_t> dgetrs(const std::string& trans, int64_t n, int64_t nrhs, const LapackMatrix& A,
                                         int64_t lda, const LapackIntVector& ipiv, const LapackMatrix& B, int64_t ldb);
std::tuple<LapackMatrix, LapackRealVector, int64_t> dgetri(int64_t n, const LapackMatrix& A, int64_t lda,
                                                           const LapackIntVector& ipiv, const LapackOptVector& work,
                                                           int64_t lwork);
std::tuple<double, int64_t> dgecon(const std::string& norm, int64_t n, const LapackMatrix& A, int64_t lda, double anorm,
                                   const LapackOptVector& work, const std::optional<LapackIntVector>& iwork);
std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, LapackRealVector, LapackRealVector, LapackMatrix,
           LapackMatrix, double, LapackRealVector, LapackRealVector, LapackRealVector, int64_t>
dgesvx(const std::string& fact, const std::string& trans, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda,
       const LapackMatrix& AF, int64_t ldaf, const LapackIntVector& ipiv, int64_t equed, const LapackRealVector& R,
       const LapackRealVector& C, const LapackMatrix& B, int64_t ldb, int64_t ldx, const LapackOptVector& work,
       const LapackIntVector& iwork);
std::tuple<LapackMatrix, int64_t> dpotrf(int64_t uplo, int64_t n, const LapackMatrix& A, int64_t lda);
double dlange(int64_t norm, int64_t m, int64_t n, const LapackMatrix& A, int64_t lda, const LapackOptVector& work);
std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, int64_t> dgels(const std::string& trans, int64_t m, int64_t n,
                                                                        int64_t nrhs, const LapackMatrix& A,
                                                                        int64_t lda, const LapackMatrix& B, int64_t ldb,
                                                                        const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, int64_t> dgelsx(
    int64_t m, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
    const LapackIntVector& jpvt, double rcond, const LapackOptVector& work);
std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, LapackRealVector, int64_t> dgelsy(
    int64_t m, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
    const LapackIntVector& jpvt, double rcond, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, LapackRealVector, LapackRealVector, LapackRealVector, int64_t>
dgglse(int64_t m, int64_t n, int64_t p, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
       const LapackRealVector& c, const LapackRealVector& d, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackIntVector, LapackRealVector, int64_t> dgeqpf(int64_t m, int64_t n, const LapackMatrix& A,
                                                                            int64_t lda, const LapackIntVector& jpvt,
                                                                            const LapackOptVector& work);
std::tuple<LapackMatrix, LapackRealVector, int64_t> dorgqr(int64_t m, int64_t n, int64_t k, const LapackMatrix& A,
                                                           int64_t lda, const LapackRealVector& tau,
                                                           const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, int64_t> dgehrd(int64_t n, int64_t ilo, int64_t ihi,
                                                                             const LapackMatrix& A, int64_t lda,
                                                                             const LapackOptVector& work,
                                                                             int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, int64_t> dorghr(int64_t n, int64_t ilo, int64_t ihi, const LapackMatrix& A,
                                                           int64_t lda, const LapackRealVector& tau,
                                                           const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, LapackMatrix, LapackRealVector, int64_t> dhseqr(
    int64_t job, int64_t compz, int64_t n, int64_t ilo, int64_t ihi, const LapackMatrix& H, int64_t ldh,
    const LapackMatrix& Z, int64_t ldz, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t>
dgeev(const std::string& jobvl, const std::string& jobvr, int64_t n, const LapackMatrix& A, int64_t lda, int64_t ldvl,
      int64_t ldvr, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackRealVector, LapackRealVector, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t>
dgegv(const std::string& jobvl, const std::string& jobvr, int64_t n, const LapackMatrix& A, int64_t lda,
      const LapackMatrix& B, int64_t ldb, int64_t ldvl, int64_t ldvr, int64_t lwork);
std::tuple<LapackMatrix, int64_t, LapackRealVector, LapackRealVector, LapackMatrix, LapackRealVector, int64_t> dgees(
    int64_t jobvs, int64_t sort, int64_t select, int64_t n, const LapackMatrix& A, int64_t lda, int64_t ldvs,
    const LapackOptVector& work, int64_t lwork, const std::optional<LapackFlagVector>& bwork);
std::tuple<LapackMatrix, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t> dgesvd(
    const std::string& jobu, const std::string& jobvt, int64_t m, int64_t n, const LapackMatrix& A, int64_t lda,
    int64_t ldu, int64_t ldvt, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, double, int64_t> dtrsyl(int64_t trana, int64_t tranb, int64_t isgn, int64_t m, int64_t n,
                                                 const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
                                                 const LapackMatrix& C, int64_t ldc);
std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, LapackRealVector, int64_t, double, double, LapackRealVector,
           LapackIntVector, int64_t>
dtrsen(int64_t job, int64_t compq, const LapackFlagVector& select, int64_t n, const LapackMatrix& T, int64_t ldt,
       const LapackMatrix& Q, int64_t ldq, const LapackOptVector& work, int64_t lwork, const LapackIntVector& iwork,
       int64_t liwork);
LapackIntVector find_dependent_columns(int64_t m, int64_t n, const LapackColumnArray& columns,
                                       const LapackIntVector& jpvt);
double norm1_rcond_column_major(int64_t n, const LapackColumnArray& columns);
std::tuple<double, LapackIntVector> qr_pivot_rcond_column_major(int64_t m, int64_t n, int64_t k,
                                                                const LapackColumnArray& columns,
                                                                const LapackIntVector& jpvt);
std::tuple<int64_t, LapackIntVector> effective_rank_and_dependent_columns_column_major(int64_t m, int64_t n,
                                                                                       const LapackColumnArray& columns,
                                                                                       const LapackIntVector& jpvt);

}  // namespace Lapack
