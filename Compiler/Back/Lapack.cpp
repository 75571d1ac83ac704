#include "Back/Lapack.h"

#include <cctype>
#include <limits>
#include <new>
#include <stdexcept>

#include "Util/Failure.h"

namespace Lapack {

namespace {

[[noreturn]] void invalid() { fail("Invalid data"); }

void checkInt(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) invalid();
}

// The routines compare option letters without case; the bindings size their
// arrays from the upper-case letter, so both must see the same one.
std::string upperOption(const std::string& s) {
  std::string r = s;
  if (!r.empty()) r[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
  return r;
}
int64_t upperCode(int64_t c) {
  checkInt(c);
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// A list of the stated count: empty stands for a count of 0 or less (the
// bindings get one placeholder they do not read); a list shorter than a
// positive count is refused.
template <class T>
List<T> listOf(const List<T>& l, int64_t n) {
  if (n <= 0) return l.empty() ? List<T>{T{}} : l;
  if (static_cast<int64_t>(l.size()) < n) invalid();
  return l;
}
template <class T>
std::optional<List<T>> optionalOf(const std::optional<List<T>>& l, int64_t n) {
  if (!l) return l;
  if (n <= 0 && l->empty()) return std::nullopt;
  return listOf(*l, n);
}

template <class F>
auto guarded(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    invalid();
  } catch (const std::length_error&) {
    invalid();
  }
}

}  // namespace

std::tuple<LapackMatrix, LapackIntVector, LapackMatrix, int64_t> dgesv(int64_t n, int64_t nrhs, const LapackMatrix& A,
                                                                       int64_t lda, const LapackMatrix& B,
                                                                       int64_t ldb) {
  checkInt(n);
  checkInt(nrhs);
  checkInt(lda);
  checkInt(ldb);
  return guarded([&] { return Lapack_dgesv_native(n, nrhs, A, lda, B, ldb); });
}

std::tuple<LapackMatrix, LapackIntVector, LapackMatrix, int64_t> dgbsv(int64_t n, int64_t kl, int64_t ku, int64_t nrhs,
                                                                       const LapackMatrix& AB, int64_t ldab,
                                                                       const LapackMatrix& B, int64_t ldb) {
  checkInt(n);
  checkInt(kl);
  checkInt(ku);
  checkInt(nrhs);
  checkInt(ldab);
  checkInt(ldb);
  return guarded([&] { return Lapack_dgbsv_native(n, kl, ku, nrhs, AB, ldab, B, ldb); });
}

std::tuple<LapackRealVector, LapackRealVector, LapackRealVector, LapackMatrix, int64_t> dgtsv(
    int64_t n, int64_t nrhs, const LapackRealVector& dl, const LapackRealVector& d, const LapackRealVector& du,
    const LapackMatrix& B, int64_t ldb) {
  checkInt(n);
  checkInt(nrhs);
  const auto dl_ = listOf(dl, n - 1);
  const auto d_ = listOf(d, n);
  const auto du_ = listOf(du, n - 1);
  checkInt(ldb);
  return guarded([&] { return Lapack_dgtsv_native(n, nrhs, dl_, d_, du_, B, ldb); });
}

std::tuple<LapackMatrix, LapackIntVector, int64_t> dgetrf(int64_t m, int64_t n, const LapackMatrix& A, int64_t lda) {
  checkInt(m);
  checkInt(n);
  checkInt(lda);
  return guarded([&] { return Lapack_dgetrf_native(m, n, A, lda); });
}

std::tuple<LapackMatrix, int64_t> dgetrs(const std::string& trans, int64_t n, int64_t nrhs, const LapackMatrix& A,
                                         int64_t lda, const LapackIntVector& ipiv, const LapackMatrix& B, int64_t ldb) {
  const std::string trans_ = upperOption(trans);
  checkInt(n);
  checkInt(nrhs);
  checkInt(lda);
  const auto ipiv_ = listOf(ipiv, n);
  checkInt(ldb);
  return guarded([&] { return Lapack_dgetrs_native(trans_, n, nrhs, A, lda, ipiv_, B, ldb); });
}

std::tuple<LapackMatrix, LapackRealVector, int64_t> dgetri(int64_t n, const LapackMatrix& A, int64_t lda,
                                                           const LapackIntVector& ipiv, const LapackOptVector& work,
                                                           int64_t lwork) {
  checkInt(n);
  checkInt(lda);
  const auto ipiv_ = listOf(ipiv, n);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgetri_native(n, A, lda, ipiv_, work_, lwork); });
}

std::tuple<double, int64_t> dgecon(const std::string& norm, int64_t n, const LapackMatrix& A, int64_t lda, double anorm,
                                   const LapackOptVector& work, const std::optional<LapackIntVector>& iwork) {
  const std::string norm_ = upperOption(norm);
  checkInt(n);
  checkInt(lda);
  const auto work_ = optionalOf(work, 4 * n);
  const auto iwork_ = optionalOf(iwork, n);
  return guarded([&] { return Lapack_dgecon_native(norm_, n, A, lda, anorm, work_, iwork_); });
}

std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, LapackRealVector, LapackRealVector, LapackMatrix,
           LapackMatrix, double, LapackRealVector, LapackRealVector, LapackRealVector, int64_t>
dgesvx(const std::string& fact, const std::string& trans, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda,
       const LapackMatrix& AF, int64_t ldaf, const LapackIntVector& ipiv, int64_t equed, const LapackRealVector& R,
       const LapackRealVector& C, const LapackMatrix& B, int64_t ldb, int64_t ldx, const LapackOptVector& work,
       const LapackIntVector& iwork) {
  const std::string fact_ = upperOption(fact);
  const std::string trans_ = upperOption(trans);
  checkInt(n);
  checkInt(nrhs);
  checkInt(lda);
  checkInt(ldaf);
  const auto ipiv_ = listOf(ipiv, n);
  const int64_t equed_ = upperCode(equed);
  const auto R_ = listOf(R, n);
  const auto C_ = listOf(C, n);
  checkInt(ldb);
  checkInt(ldx);
  const auto work_ = optionalOf(work, 4 * n);
  const auto iwork_ = listOf(iwork, n);
  return guarded([&] {
    return Lapack_dgesvx_native(fact_, trans_, n, nrhs, A, lda, AF, ldaf, ipiv_, equed_, R_, C_, B, ldb, ldx, work_,
                                iwork_);
  });
}

std::tuple<LapackMatrix, int64_t> dpotrf(int64_t uplo, int64_t n, const LapackMatrix& A, int64_t lda) {
  const int64_t uplo_ = upperCode(uplo);
  checkInt(n);
  checkInt(lda);
  return guarded([&] { return Lapack_dpotrf_native(uplo_, n, A, lda); });
}

double dlange(int64_t norm, int64_t m, int64_t n, const LapackMatrix& A, int64_t lda, const LapackOptVector& work) {
  const int64_t norm_ = upperCode(norm);
  checkInt(m);
  checkInt(n);
  checkInt(lda);
  const auto work_ = optionalOf(work, m);
  return guarded([&] { return Lapack_dlange_native(norm_, m, n, A, lda, work_); });
}

std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, int64_t> dgels(const std::string& trans, int64_t m, int64_t n,
                                                                        int64_t nrhs, const LapackMatrix& A,
                                                                        int64_t lda, const LapackMatrix& B, int64_t ldb,
                                                                        const LapackOptVector& work, int64_t lwork) {
  const std::string trans_ = upperOption(trans);
  checkInt(m);
  checkInt(n);
  checkInt(nrhs);
  checkInt(lda);
  checkInt(ldb);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgels_native(trans_, m, n, nrhs, A, lda, B, ldb, work_, lwork); });
}

std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, int64_t> dgelsx(
    int64_t m, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
    const LapackIntVector& jpvt, double rcond, const LapackOptVector& work) {
  checkInt(m);
  checkInt(n);
  checkInt(nrhs);
  checkInt(lda);
  checkInt(ldb);
  const auto jpvt_ = listOf(jpvt, n);
  const auto work_ = optionalOf(work, 1);
  return guarded([&] { return Lapack_dgelsx_native(m, n, nrhs, A, lda, B, ldb, jpvt_, rcond, work_); });
}

std::tuple<LapackMatrix, LapackMatrix, LapackIntVector, int64_t, LapackRealVector, int64_t> dgelsy(
    int64_t m, int64_t n, int64_t nrhs, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
    const LapackIntVector& jpvt, double rcond, const LapackOptVector& work, int64_t lwork) {
  checkInt(m);
  checkInt(n);
  checkInt(nrhs);
  checkInt(lda);
  checkInt(ldb);
  const auto jpvt_ = listOf(jpvt, n);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgelsy_native(m, n, nrhs, A, lda, B, ldb, jpvt_, rcond, work_, lwork); });
}

std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, LapackRealVector, LapackRealVector, LapackRealVector, int64_t>
dgglse(int64_t m, int64_t n, int64_t p, const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
       const LapackRealVector& c, const LapackRealVector& d, const LapackOptVector& work, int64_t lwork) {
  checkInt(m);
  checkInt(n);
  checkInt(p);
  checkInt(lda);
  checkInt(ldb);
  const auto c_ = listOf(c, m);
  const auto d_ = listOf(d, p);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgglse_native(m, n, p, A, lda, B, ldb, c_, d_, work_, lwork); });
}

std::tuple<LapackMatrix, LapackIntVector, LapackRealVector, int64_t> dgeqpf(int64_t m, int64_t n, const LapackMatrix& A,
                                                                            int64_t lda, const LapackIntVector& jpvt,
                                                                            const LapackOptVector& work) {
  checkInt(m);
  checkInt(n);
  checkInt(lda);
  const auto jpvt_ = listOf(jpvt, n);
  const auto work_ = optionalOf(work, 3 * n);
  return guarded([&] { return Lapack_dgeqpf_native(m, n, A, lda, jpvt_, work_); });
}

std::tuple<LapackMatrix, LapackRealVector, int64_t> dorgqr(int64_t m, int64_t n, int64_t k, const LapackMatrix& A,
                                                           int64_t lda, const LapackRealVector& tau,
                                                           const LapackOptVector& work, int64_t lwork) {
  checkInt(m);
  checkInt(n);
  checkInt(k);
  checkInt(lda);
  const auto tau_ = listOf(tau, k);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dorgqr_native(m, n, k, A, lda, tau_, work_, lwork); });
}

std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, int64_t> dgehrd(int64_t n, int64_t ilo, int64_t ihi,
                                                                             const LapackMatrix& A, int64_t lda,
                                                                             const LapackOptVector& work,
                                                                             int64_t lwork) {
  checkInt(n);
  checkInt(ilo);
  checkInt(ihi);
  checkInt(lda);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgehrd_native(n, ilo, ihi, A, lda, work_, lwork); });
}

std::tuple<LapackMatrix, LapackRealVector, int64_t> dorghr(int64_t n, int64_t ilo, int64_t ihi, const LapackMatrix& A,
                                                           int64_t lda, const LapackRealVector& tau,
                                                           const LapackOptVector& work, int64_t lwork) {
  checkInt(n);
  checkInt(ilo);
  checkInt(ihi);
  checkInt(lda);
  const auto tau_ = listOf(tau, n);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dorghr_native(n, ilo, ihi, A, lda, tau_, work_, lwork); });
}

std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, LapackMatrix, LapackRealVector, int64_t> dhseqr(
    int64_t job, int64_t compz, int64_t n, int64_t ilo, int64_t ihi, const LapackMatrix& H, int64_t ldh,
    const LapackMatrix& Z, int64_t ldz, const LapackOptVector& work, int64_t lwork) {
  const int64_t job_ = upperCode(job);
  const int64_t compz_ = upperCode(compz);
  checkInt(n);
  checkInt(ilo);
  checkInt(ihi);
  checkInt(ldh);
  checkInt(ldz);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dhseqr_native(job_, compz_, n, ilo, ihi, H, ldh, Z, ldz, work_, lwork); });
}

std::tuple<LapackMatrix, LapackRealVector, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t>
dgeev(const std::string& jobvl, const std::string& jobvr, int64_t n, const LapackMatrix& A, int64_t lda, int64_t ldvl,
      int64_t ldvr, const LapackOptVector& work, int64_t lwork) {
  const std::string jobvl_ = upperOption(jobvl);
  const std::string jobvr_ = upperOption(jobvr);
  checkInt(n);
  checkInt(lda);
  checkInt(ldvl);
  checkInt(ldvr);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgeev_native(jobvl_, jobvr_, n, A, lda, ldvl, ldvr, work_, lwork); });
}

std::tuple<LapackRealVector, LapackRealVector, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t>
dgegv(const std::string& jobvl, const std::string& jobvr, int64_t n, const LapackMatrix& A, int64_t lda,
      const LapackMatrix& B, int64_t ldb, int64_t ldvl, int64_t ldvr, int64_t lwork) {
  const std::string jobvl_ = upperOption(jobvl);
  const std::string jobvr_ = upperOption(jobvr);
  checkInt(n);
  checkInt(lda);
  checkInt(ldb);
  checkInt(ldvl);
  checkInt(ldvr);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgegv_native(jobvl_, jobvr_, n, A, lda, B, ldb, ldvl, ldvr, lwork); });
}

std::tuple<LapackMatrix, int64_t, LapackRealVector, LapackRealVector, LapackMatrix, LapackRealVector, int64_t> dgees(
    int64_t jobvs, int64_t sort, int64_t select, int64_t n, const LapackMatrix& A, int64_t lda, int64_t ldvs,
    const LapackOptVector& work, int64_t lwork, const std::optional<LapackFlagVector>& bwork) {
  const int64_t jobvs_ = upperCode(jobvs);
  const int64_t sort_ = upperCode(sort);
  checkInt(select);
  checkInt(n);
  checkInt(lda);
  checkInt(ldvs);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  const auto bwork_ = optionalOf(bwork, n);
  return guarded([&] { return Lapack_dgees_native(jobvs_, sort_, select, n, A, lda, ldvs, work_, lwork, bwork_); });
}

std::tuple<LapackMatrix, LapackRealVector, LapackMatrix, LapackMatrix, LapackRealVector, int64_t> dgesvd(
    const std::string& jobu, const std::string& jobvt, int64_t m, int64_t n, const LapackMatrix& A, int64_t lda,
    int64_t ldu, int64_t ldvt, const LapackOptVector& work, int64_t lwork) {
  const std::string jobu_ = upperOption(jobu);
  const std::string jobvt_ = upperOption(jobvt);
  checkInt(m);
  checkInt(n);
  checkInt(lda);
  checkInt(ldu);
  checkInt(ldvt);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  return guarded([&] { return Lapack_dgesvd_native(jobu_, jobvt_, m, n, A, lda, ldu, ldvt, work_, lwork); });
}

std::tuple<LapackMatrix, double, int64_t> dtrsyl(int64_t trana, int64_t tranb, int64_t isgn, int64_t m, int64_t n,
                                                 const LapackMatrix& A, int64_t lda, const LapackMatrix& B, int64_t ldb,
                                                 const LapackMatrix& C, int64_t ldc) {
  const int64_t trana_ = upperCode(trana);
  const int64_t tranb_ = upperCode(tranb);
  checkInt(isgn);
  checkInt(m);
  checkInt(n);
  checkInt(lda);
  checkInt(ldb);
  checkInt(ldc);
  return guarded([&] { return Lapack_dtrsyl_native(trana_, tranb_, isgn, m, n, A, lda, B, ldb, C, ldc); });
}

std::tuple<LapackMatrix, LapackMatrix, LapackRealVector, LapackRealVector, int64_t, double, double, LapackRealVector,
           LapackIntVector, int64_t>
dtrsen(int64_t job, int64_t compq, const LapackFlagVector& select, int64_t n, const LapackMatrix& T, int64_t ldt,
       const LapackMatrix& Q, int64_t ldq, const LapackOptVector& work, int64_t lwork, const LapackIntVector& iwork,
       int64_t liwork) {
  const int64_t job_ = upperCode(job);
  const int64_t compq_ = upperCode(compq);
  const auto select_ = listOf(select, n);
  checkInt(n);
  checkInt(ldt);
  checkInt(ldq);
  const auto work_ = optionalOf(work, lwork);
  checkInt(lwork);
  const auto iwork_ = listOf(iwork, liwork);
  checkInt(liwork);
  return guarded(
      [&] { return Lapack_dtrsen_native(job_, compq_, select_, n, T, ldt, Q, ldq, work_, lwork, iwork_, liwork); });
}

LapackIntVector find_dependent_columns(int64_t m, int64_t n, const LapackColumnArray& columns,
                                       const LapackIntVector& jpvt) {
  checkInt(m);
  checkInt(n);
  const auto jpvt_ = listOf(jpvt, n);
  return guarded([&] { return Lapack_find_dependent_columns_column_major_native(m, n, columns, jpvt_); });
}

double norm1_rcond_column_major(int64_t n, const LapackColumnArray& columns) {
  checkInt(n);
  return guarded([&] { return Lapack_norm1_rcond_column_major_native(n, columns); });
}

std::tuple<double, LapackIntVector> qr_pivot_rcond_column_major(int64_t m, int64_t n, int64_t k,
                                                                const LapackColumnArray& columns,
                                                                const LapackIntVector& jpvt) {
  checkInt(m);
  checkInt(n);
  checkInt(k);
  const auto jpvt_ = listOf(jpvt, n);
  return guarded([&] { return Lapack_qr_pivot_rcond_column_major_native(m, n, k, columns, jpvt_); });
}

std::tuple<int64_t, LapackIntVector> effective_rank_and_dependent_columns_column_major(int64_t m, int64_t n,
                                                                                       const LapackColumnArray& columns,
                                                                                       const LapackIntVector& jpvt) {
  checkInt(m);
  checkInt(n);
  const auto jpvt_ = listOf(jpvt, n);
  return guarded([&] { return Lapack_effective_rank_and_dependent_columns_column_major_native(m, n, columns, jpvt_); });
}

}  // namespace Lapack
