#pragma once
// Bindings of the dense linear-algebra routines for the kernel: kernel
// matrices (lists of rows) and vectors (lists) are converted to column-major
// arrays with the argument's own leading dimension, the routine is called and
// its outputs come back as new kernel values in a tuple ending with `info`.
// No binding interprets `info`. Malformed arguments fail with "Invalid data".

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "Util/Array.h"
#include "Util/List.h"

using LapackMatrix = List<List<double>>;
using LapackRealVector = List<double>;
using LapackIntVector = List<int64_t>;
using LapackFlagVector = List<bool>;
using LapackOptVector = std::optional<LapackRealVector>;
// A column of a sparse column array: (row counted from 0, value).
using LapackColumnArray = Array<List<std::pair<int64_t, double>>>;

// Conversions (exposed for the kernel's other numeric modules and tests).
std::vector<double> oalloc_real_matrix(int64_t rows, int64_t columns, const LapackMatrix& m);
std::vector<double> oalloc_real_vector(int64_t n, const LapackRealVector& v);
std::vector<double> oalloc_copy_stateselection_columnarray(int64_t m, int64_t n, const LapackColumnArray& columns);
LapackMatrix mk_kernel_real_matrix(int64_t rows, int64_t columns, const double* data);
LapackRealVector mk_kernel_real_vector(int64_t n, const double* data);
LapackIntVector mk_kernel_int_vector(int64_t n, const int* data);

std::tuple<LapackMatrix, LapackIntVector, LapackMatrix, int64_t> Lapack_dgesv_native(int64_t n, int64_t nrhs,
                                                                                     const LapackMatrix& A, int64_t lda,
                                                                                     const LapackMatrix& B,
                                                                                     int64_t ldb);
std::tuple<LapackMatrix, LapackIntVector, LapackMatrix, int64_t> Lapack_dgbsv_native(
    int64_t n, int64_t kl, int64_t ku, int64_t nrhs, const LapackMatrix& AB, int64_t ldab, const LapackMatrix& B,
    int64_t ldb);
std::tuple<LapackRealVector, LapackRealVector, LapackRealVector, LapackMatrix, int64_t> Lapack_dgtsv_native(
    int64_t n, int64_t nrhs, const LapackRealVector& dl, const LapackRealVector& d, const LapackRealVector& du,
    const LapackMatrix& B, int64_t ldb);
std::tuple<LapackMatrix, LapackIntVector, int64_t> Lapack_dgetrf_native(int64_t m, int64_t n, const LapackMatrix& A,
                                                                        int64_t lda);
std::tuple<LapackMatrix, int64_t> Lapack_dgetrs_native(const std::string& trans, int64_t n, int64_t nrhs,
                                                       const LapackMatrix& A, int64_t lda, const LapackIntVector& ipiv,
                                                       const LapackMatrix& B, int64_t ldb);
std::tuple<LapackMatrix, LapackRealVector, int64_t> Lapack_dgetri_native(int64_t n, const LapackMatrix& A, int64_t lda,
                                                                         const LapackIntVector& ipiv,
                                                                         const LapackOptVector& work, int64_t lwork);
std::tuple<double, int64_t> Lapack_dgecon_native(const std::string& norm, int64_t n, const LapackMatrix& A, int64_t lda,
                                                 double anorm, const LapackOptVector& work,
                                                 const std::optional<LapackIntVector>& iwork);
std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, LapackRealVector, LapackRealVector, LapackMatrix,
           LapackMatrix, double, LapackRealVector, LapackRealVector, LapackRealVector, int64_t>
Lapack_dgesvx_native(const std::string& fact, const std::string& trans, int64_t n, int64_t nrhs, const LapackMatrix& A,
                     int64_t lda, const LapackMatrix& AF, int64_t ldaf, const LapackIntVector& ipiv, int64_t equed,
                     const LapackRealVector& R, const LapackRealVector& C, const LapackMatrix& B, int64_t ldb,
                     int64_t ldx, const LapackOptVector& work, const LapackIntVector& iwork);
std::tuple<LapackMatrix, int64_t> Lapack_dpotrf_native(int64_t uplo, int64_t n, const LapackMatrix& A, int64_t lda);
double Lapack_dlange_native(int64_t norm, int64_t m, int64_t n, const LapackMatrix& A, int64_t lda,
                            const LapackOptVector& work);
std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, int64_t> Lapack_dgels_native(
    const std::string& trans, int64_t m, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda,
    const LapackMatrix& B, int64_t ldb, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, int64_t> Lapack_dgelsx_native(
    int64_t m, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
    const LapackIntVector& jpvt, double rcond, const LapackOptVector& work);
std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, LapackRealVector, int64_t> Lapack_dgelsy_native(
    int64_t m, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
    const LapackIntVector& jpvt, double rcond, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, LapackRealVector, LapackRealVector, LapackRealVector, int64_t>
Lapack_dgglse_native(int64_t m, int64_t n, int64_t p, const LapackMatrix& A, int64_t lda, const LapackMatrix& B,
                     int64_t ldb, const LapackRealVector& c, const LapackRealVector& d, const LapackOptVector& work,
                     int64_t lwork);
std::tuple<LapackMatrix, LapackIntVector, LapackRealVector, int64_t> Lapack_dgeqpf_native(
    int64_t m, int64_t n, const LapackMatrix& A, int64_t lda, const LapackIntVector& jpvt, const LapackOptVector& work);
std::tuple<LapackMatrix, LapackRealVector, int64_t> Lapack_dorgqr_native(int64_t m, int64_t n, int64_t k,
                                                                         const LapackMatrix& A, int64_t lda,
                                                                         const LapackRealVector& tau,
                                                                         const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, int64_t> Lapack_dgehrd_native(
    int64_t n, int64_t ilo, int64_t ihi, const LapackMatrix& A, int64_t lda, const LapackOptVector& work,
    int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, int64_t> Lapack_dorghr_native(int64_t n, int64_t ilo, int64_t ihi,
                                                                         const LapackMatrix& A, int64_t lda,
                                                                         const LapackRealVector& tau,
                                                                         const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, LapackMatrix, LapackRealVector, int64_t>
Lapack_dhseqr_native(int64_t job, int64_t compz, int64_t n, int64_t ilo, int64_t ihi, const LapackMatrix& H,
                     int64_t ldh, const LapackMatrix& Z, int64_t ldz, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t>
Lapack_dgeev_native(const std::string& jobvl, const std::string& jobvr, int64_t n, const LapackMatrix& A, int64_t lda,
                    int64_t ldvl, int64_t ldvr, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackRealVector, LapackRealVector, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t>
Lapack_dgegv_native(const std::string& jobvl, const std::string& jobvr, int64_t n, const LapackMatrix& A, int64_t lda,
                    const LapackMatrix& B, int64_t ldb, int64_t ldvl, int64_t ldvr, int64_t lwork);
std::tuple<LapackMatrix, int64_t, LapackRealVector, LapackRealVector, LapackMatrix, LapackRealVector, int64_t>
Lapack_dgees_native(int64_t jobvs, int64_t sort, int64_t select, int64_t n, const LapackMatrix& A, int64_t lda,
                    int64_t ldvs, const LapackOptVector& work, int64_t lwork,
                    const std::optional<LapackFlagVector>& bwork);
std::tuple<LapackMatrix, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t> Lapack_dgesvd_native(
    const std::string& jobu, const std::string& jobvt, int64_t m, int64_t n, const LapackMatrix& A, int64_t lda,
    int64_t ldu, int64_t ldvt, const LapackOptVector& work, int64_t lwork);
std::tuple<LapackMatrix, double, int64_t> Lapack_dtrsyl_native(int64_t trana, int64_t tranb, int64_t isgn, int64_t m,
                                                               int64_t n, const LapackMatrix& A, int64_t lda,
                                                               const LapackMatrix& B, int64_t ldb,
                                                               const LapackMatrix& C, int64_t ldc);
std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, LapackRealVector, int64_t, double, double, LapackRealVector,
           LapackIntVector, int64_t>
Lapack_dtrsen_native(int64_t job, int64_t compq, const LapackFlagVector& select, int64_t n, const LapackMatrix& T,
                     int64_t ldt, const LapackMatrix& Q, int64_t ldq, const LapackOptVector& work, int64_t lwork,
                     const LapackIntVector& iwork, int64_t liwork);

// State selection.
LapackIntVector Lapack_find_dependent_columns_column_major_native(int64_t m, int64_t n,
                                                                  const LapackColumnArray& columns,
                                                                  const LapackIntVector& jpvt);
double Lapack_norm1_rcond_column_major_native(int64_t n, const LapackColumnArray& columns);
std::tuple<double, LapackIntVector> Lapack_qr_pivot_rcond_column_major_native(int64_t m, int64_t n, int64_t k,
                                                                              const LapackColumnArray& columns,
                                                                              const LapackIntVector& jpvt);
std::tuple<int64_t, LapackIntVector> Lapack_effective_rank_and_dependent_columns_column_major_native(
    int64_t m, int64_t n, const LapackColumnArray& columns, const LapackIntVector& jpvt);

// ---------------------------------------------------------------------------
// Bytecode twins: every routine binding with more than five arguments also
// takes its arguments as one vector of values and forwards them to the
// native binding, returning its result unchanged.

// One argument value: absent (an optional vector left out), an integer (also
// a character code), a real, a text, a matrix, or a real, integer or flag
// vector. The native binding's parameter decides which kind it needs; any
// other kind fails with "Invalid data".
struct LapackArg {
  std::variant<std::monostate, int64_t, double, std::string, LapackMatrix, LapackRealVector, LapackIntVector,
               LapackFlagVector>
      value;
  LapackArg() = default;
  LapackArg(int v) : value(int64_t(v)) {}
  LapackArg(int64_t v) : value(v) {}
  LapackArg(double v) : value(v) {}
  LapackArg(const char* v) : value(std::string(v)) {}
  LapackArg(std::string v) : value(std::move(v)) {}
  LapackArg(LapackMatrix v) : value(std::move(v)) {}
  LapackArg(LapackRealVector v) : value(std::move(v)) {}
  LapackArg(LapackIntVector v) : value(std::move(v)) {}
  LapackArg(LapackFlagVector v) : value(std::move(v)) {}
};
using LapackArgs = std::vector<LapackArg>;

template <class F>
struct LapackResultTrait;
template <class R, class... P>
struct LapackResultTrait<R (*)(P...)> {
  using type = R;
};
// The result type of a native binding.
template <auto F>
using LapackResultOf = typename LapackResultTrait<decltype(F)>::type;

// A vector of the wrong length fails with InvalidArgument.
LapackResultOf<&Lapack_dgesv_native> Lapack_dgesv_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgbsv_native> Lapack_dgbsv_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgtsv_native> Lapack_dgtsv_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgetrs_native> Lapack_dgetrs_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgetri_native> Lapack_dgetri_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgecon_native> Lapack_dgecon_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgesvx_native> Lapack_dgesvx_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dlange_native> Lapack_dlange_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgels_native> Lapack_dgels_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgelsx_native> Lapack_dgelsx_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgelsy_native> Lapack_dgelsy_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgglse_native> Lapack_dgglse_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgeqpf_native> Lapack_dgeqpf_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dorgqr_native> Lapack_dorgqr_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgehrd_native> Lapack_dgehrd_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dorghr_native> Lapack_dorghr_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dhseqr_native> Lapack_dhseqr_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgeev_native> Lapack_dgeev_bytecode(const LapackArgs& args);
// Takes LAPACK's sixteen arguments before info (jobvl, jobvr, n, A, lda, B,
// ldb, alphar, alphai, beta, VL, ldvl, VR, ldvr, work, lwork) and forwards
// entries 1 to 7, 12, 14 and 16; the output arrays are not read.
LapackResultOf<&Lapack_dgegv_native> Lapack_dgegv_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgees_native> Lapack_dgees_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dgesvd_native> Lapack_dgesvd_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dtrsyl_native> Lapack_dtrsyl_bytecode(const LapackArgs& args);
LapackResultOf<&Lapack_dtrsen_native> Lapack_dtrsen_bytecode(const LapackArgs& args);
