#include "Kernel/LapackBindings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "Util/Failure.h"

using Mat = LapackMatrix;
using Vec = LapackRealVector;
using IVec = LapackIntVector;
using OptVec = LapackOptVector;

extern "C" {
// Fortran interfaces: every argument by reference, the hidden lengths of the
// CHARACTER arguments at the end.
void dgesv_(const int*, const int*, double*, const int*, int*, double*, const int*, int*);
void dgbsv_(const int*, const int*, const int*, const int*, double*, const int*, int*, double*, const int*, int*);
void dgtsv_(const int*, const int*, double*, double*, double*, double*, const int*, int*);
void dgetrf_(const int*, const int*, double*, const int*, int*, int*);
void dgetrs_(const char*, const int*, const int*, const double*, const int*, const int*, double*, const int*, int*,
             size_t);
void dgetri_(const int*, double*, const int*, const int*, double*, const int*, int*);
void dgecon_(const char*, const int*, const double*, const int*, const double*, double*, double*, int*, int*, size_t);
void dgesvx_(const char*, const char*, const int*, const int*, double*, const int*, double*, const int*, int*, char*,
             double*, double*, double*, const int*, double*, const int*, double*, double*, double*, double*, int*, int*,
             size_t, size_t, size_t);
void dpotrf_(const char*, const int*, double*, const int*, int*, size_t);
double dlange_(const char*, const int*, const int*, const double*, const int*, double*, size_t);
void dgels_(const char*, const int*, const int*, const int*, double*, const int*, double*, const int*, double*,
            const int*, int*, size_t);
void dgelsx_(const int*, const int*, const int*, double*, const int*, double*, const int*, int*, const double*, int*,
             double*, int*);
void dgelsy_(const int*, const int*, const int*, double*, const int*, double*, const int*, int*, const double*, int*,
             double*, const int*, int*);
void dgglse_(const int*, const int*, const int*, double*, const int*, double*, const int*, double*, double*, double*,
             double*, const int*, int*);
void dgeqpf_(const int*, const int*, double*, const int*, int*, double*, double*, int*);
void dgeqp3_(const int*, const int*, double*, const int*, int*, double*, double*, const int*, int*);
void dorgqr_(const int*, const int*, const int*, double*, const int*, const double*, double*, const int*, int*);
void dgehrd_(const int*, const int*, const int*, double*, const int*, double*, double*, const int*, int*);
void dorghr_(const int*, const int*, const int*, double*, const int*, const double*, double*, const int*, int*);
void dhseqr_(const char*, const char*, const int*, const int*, const int*, double*, const int*, double*, double*,
             double*, const int*, double*, const int*, int*, size_t, size_t);
void dgeev_(const char*, const char*, const int*, double*, const int*, double*, double*, double*, const int*, double*,
            const int*, double*, const int*, int*, size_t, size_t);
void dgegv_(const char*, const char*, const int*, double*, const int*, double*, const int*, double*, double*, double*,
            double*, const int*, double*, const int*, double*, const int*, int*, size_t, size_t);
typedef int (*dgees_select)(const double*, const double*);
void dgees_(const char*, const char*, dgees_select, const int*, double*, const int*, int*, double*, double*, double*,
            const int*, double*, const int*, int*, int*, size_t, size_t);
void dgesvd_(const char*, const char*, const int*, const int*, double*, const int*, double*, double*, const int*,
             double*, const int*, double*, const int*, int*, size_t, size_t);
void dtrsyl_(const char*, const char*, const int*, const int*, const int*, const double*, const int*, const double*,
             const int*, double*, const int*, double*, int*, size_t, size_t);
void dtrsen_(const char*, const char*, const int*, const int*, double*, const int*, double*, const int*, double*,
             double*, int*, double*, double*, double*, const int*, int*, const int*, int*, size_t, size_t);

// LAPACK's handler of illegal arguments would print and stop the process; the
// kernel reports them through `info` (set negative before the handler runs).
void xerbla_(const char*, const int*, size_t) {}
}

namespace {

// Largest array a binding allocates (elements, 512 MiB of doubles): sizes come
// from user models.
constexpr int64_t maxElements = int64_t(1) << 26;

[[noreturn]] void invalid() { fail("Invalid data"); }

int i32(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) invalid();
  return static_cast<int>(v);
}

size_t count(int64_t a, int64_t b = 1) {
  if (a <= 0 || b <= 0) return 0;
  if (a > maxElements || b > maxElements || a * b > maxElements) invalid();
  return static_cast<size_t>(a * b);
}

// A buffer of at least one element, so LAPACK never gets a null pointer.
std::vector<double> zeros(int64_t a, int64_t b = 1) {
  return std::vector<double>(std::max<size_t>(1, count(a, b)), 0.0);
}
std::vector<int> izeros(int64_t n) { return std::vector<int>(std::max<size_t>(1, count(n)), 0); }

std::vector<double> matrixIn(int64_t rows, int64_t cols, const Mat& m) {
  std::vector<double> a = zeros(rows, cols);
  if (rows <= 0 || cols <= 0) return a;
  auto row = m.begin();
  for (int64_t i = 0; i < rows; ++i, ++row) {
    if (row == m.end() || row->empty()) invalid();
    auto x = row->begin();
    for (int64_t j = 0; j < cols; ++j, ++x) {
      if (x == row->end()) invalid();
      a[static_cast<size_t>(i + j * rows)] = *x;
    }
  }
  return a;
}

// The first n elements of a non-empty list, converted; a shorter list is invalid.
template <class Out, class T, class Convert>
std::vector<Out> listIn(int64_t n, const List<T>& v, Convert convert) {
  if (v.empty()) invalid();
  std::vector<Out> a(std::max<size_t>(1, count(n)), Out{});
  auto x = v.begin();
  for (int64_t i = 0; i < n; ++i, ++x) {
    if (x == v.end()) invalid();
    a[static_cast<size_t>(i)] = convert(*x);
  }
  return a;
}

std::vector<double> vectorIn(int64_t n, const Vec& v) {
  return listIn<double>(n, v, [](double x) { return x; });
}

std::vector<double> vectorOpt(int64_t n, const OptVec& v) { return v ? vectorIn(n, *v) : zeros(n); }

std::vector<int> intVectorIn(int64_t n, const IVec& v) { return listIn<int>(n, v, i32); }

std::vector<int> logicVectorIn(int64_t n, const LapackFlagVector& v) {
  return listIn<int>(n, v, [](bool b) { return b ? 1 : 0; });
}

Mat matrixOut(int64_t rows, int64_t cols, const std::vector<double>& a) {
  return mk_kernel_real_matrix(rows, cols, a.data());
}
Vec vectorOut(int64_t n, const std::vector<double>& a) { return mk_kernel_real_vector(n, a.data()); }
IVec intVectorOut(int64_t n, const std::vector<int>& a) { return mk_kernel_int_vector(n, a.data()); }

char charOf(const std::string& t) { return t.empty() ? ' ' : t[0]; }
char charOf(int64_t code) { return static_cast<char>(code); }

int64_t workSize(int64_t lwork) { return std::max<int64_t>(1, lwork); }

}  // namespace

std::vector<double> oalloc_real_matrix(int64_t rows, int64_t columns, const Mat& m) {
  return matrixIn(rows, columns, m);
}
std::vector<double> oalloc_real_vector(int64_t n, const Vec& v) { return vectorIn(n, v); }

std::vector<double> oalloc_copy_stateselection_columnarray(int64_t m, int64_t n, const LapackColumnArray& columns) {
  std::vector<double> a = zeros(m, n);
  for (int64_t j = 0; j < n && static_cast<size_t>(j) < columns.size(); ++j)
    for (const auto& [row, value] : columns[static_cast<size_t>(j)]) {
      if (row < 0 || row >= m) invalid();
      a[static_cast<size_t>(row + j * m)] = value;
    }
  return a;
}

Mat mk_kernel_real_matrix(int64_t rows, int64_t columns, const double* data) {
  Mat::Builder out;
  for (int64_t i = 0; i < rows; ++i) {
    Vec::Builder row;
    for (int64_t j = 0; j < columns; ++j) row.push_back(data[i + j * rows]);
    out.push_back(row.finish());
  }
  return out.finish();
}

Vec mk_kernel_real_vector(int64_t n, const double* data) {
  Vec::Builder out;
  for (int64_t i = 0; i < n; ++i) out.push_back(data[i]);
  return out.finish();
}

IVec mk_kernel_int_vector(int64_t n, const int* data) {
  IVec::Builder out;
  for (int64_t i = 0; i < n; ++i) out.push_back(data[i]);
  return out.finish();
}

std::tuple<Mat, IVec, Mat, int64_t> Lapack_dgesv_native(int64_t n, int64_t nrhs, const Mat& A, int64_t lda,
                                                        const Mat& B, int64_t ldb) {
  int N = i32(n), NRHS = i32(nrhs), LDA = i32(lda), LDB = i32(ldb), info = 0;
  auto a = matrixIn(lda, n, A);
  auto b = matrixIn(ldb, nrhs, B);
  auto ipiv = izeros(n);
  dgesv_(&N, &NRHS, a.data(), &LDA, ipiv.data(), b.data(), &LDB, &info);
  return {matrixOut(lda, n, a), intVectorOut(n, ipiv), matrixOut(ldb, nrhs, b), info};
}

std::tuple<Mat, IVec, Mat, int64_t> Lapack_dgbsv_native(int64_t n, int64_t kl, int64_t ku, int64_t nrhs, const Mat& AB,
                                                        int64_t ldab, const Mat& B, int64_t ldb) {
  int N = i32(n), KL = i32(kl), KU = i32(ku), NRHS = i32(nrhs), LDAB = i32(ldab), LDB = i32(ldb), info = 0;
  auto ab = matrixIn(ldab, n, AB);
  auto b = matrixIn(ldb, nrhs, B);
  auto ipiv = izeros(n);
  dgbsv_(&N, &KL, &KU, &NRHS, ab.data(), &LDAB, ipiv.data(), b.data(), &LDB, &info);
  return {matrixOut(ldab, n, ab), intVectorOut(n, ipiv), matrixOut(ldb, nrhs, b), info};
}

std::tuple<Vec, Vec, Vec, Mat, int64_t> Lapack_dgtsv_native(int64_t n, int64_t nrhs, const Vec& dl, const Vec& d,
                                                            const Vec& du, const Mat& B, int64_t ldb) {
  int N = i32(n), NRHS = i32(nrhs), LDB = i32(ldb), info = 0;
  auto vdl = vectorIn(n - 1, dl), vd = vectorIn(n, d), vdu = vectorIn(n - 1, du);
  auto b = matrixIn(ldb, nrhs, B);
  dgtsv_(&N, &NRHS, vdl.data(), vd.data(), vdu.data(), b.data(), &LDB, &info);
  return {vectorOut(n - 1, vdl), vectorOut(n, vd), vectorOut(n - 1, vdu), matrixOut(ldb, nrhs, b), info};
}

std::tuple<Mat, IVec, int64_t> Lapack_dgetrf_native(int64_t m, int64_t n, const Mat& A, int64_t lda) {
  int M = i32(m), N = i32(n), LDA = i32(lda), info = 0;
  auto a = matrixIn(lda, n, A);
  const int64_t k = std::min(m, n);
  auto ipiv = izeros(k);
  dgetrf_(&M, &N, a.data(), &LDA, ipiv.data(), &info);
  return {matrixOut(lda, n, a), intVectorOut(k, ipiv), info};
}

std::tuple<Mat, int64_t> Lapack_dgetrs_native(const std::string& trans, int64_t n, int64_t nrhs, const Mat& A,
                                              int64_t lda, const IVec& ipiv, const Mat& B, int64_t ldb) {
  int N = i32(n), NRHS = i32(nrhs), LDA = i32(lda), LDB = i32(ldb), info = 0;
  char t = charOf(trans);
  auto a = matrixIn(lda, n, A);
  auto p = intVectorIn(n, ipiv);
  auto b = matrixIn(ldb, nrhs, B);
  dgetrs_(&t, &N, &NRHS, a.data(), &LDA, p.data(), b.data(), &LDB, &info, 1);
  return {matrixOut(ldb, nrhs, b), info};
}

std::tuple<Mat, Vec, int64_t> Lapack_dgetri_native(int64_t n, const Mat& A, int64_t lda, const IVec& ipiv,
                                                   const OptVec& work, int64_t lwork) {
  int N = i32(n), LDA = i32(lda), LWORK = i32(lwork), info = 0;
  auto a = matrixIn(lda, n, A);
  auto p = intVectorIn(n, ipiv);
  auto w = vectorOpt(workSize(lwork), work);
  dgetri_(&N, a.data(), &LDA, p.data(), w.data(), &LWORK, &info);
  return {matrixOut(lda, n, a), vectorOut(workSize(lwork), w), info};
}

std::tuple<double, int64_t> Lapack_dgecon_native(const std::string& norm, int64_t n, const Mat& A, int64_t lda,
                                                 double anorm, const OptVec& work, const std::optional<IVec>& iwork) {
  int N = i32(n), LDA = i32(lda), info = 0;
  char c = charOf(norm);
  double rcond = 0.0;
  auto a = matrixIn(lda, n, A);
  auto w = vectorOpt(4 * n, work);
  auto iw = iwork ? intVectorIn(n, *iwork) : izeros(n);
  dgecon_(&c, &N, a.data(), &LDA, &anorm, &rcond, w.data(), iw.data(), &info, 1);
  return {rcond, info};
}

std::tuple<Mat, Mat, IVec, int64_t, Vec, Vec, Mat, Mat, double, Vec, Vec, Vec, int64_t> Lapack_dgesvx_native(
    const std::string& fact, const std::string& trans, int64_t n, int64_t nrhs, const Mat& A, int64_t lda,
    const Mat& AF, int64_t ldaf, const IVec& ipiv, int64_t equed, const Vec& R, const Vec& C, const Mat& B, int64_t ldb,
    int64_t ldx, const OptVec& work, const IVec& iwork) {
  int N = i32(n), NRHS = i32(nrhs), LDA = i32(lda), LDAF = i32(ldaf), LDB = i32(ldb), LDX = i32(ldx), info = 0;
  char f = charOf(fact), t = charOf(trans), e = charOf(equed);
  const bool factored = f == 'F';
  auto a = matrixIn(lda, n, A);
  auto af = factored ? matrixIn(ldaf, n, AF) : zeros(ldaf, n);
  auto p = factored ? intVectorIn(n, ipiv) : izeros(n);
  auto r = factored ? vectorIn(n, R) : zeros(n);
  auto c = factored ? vectorIn(n, C) : zeros(n);
  auto b = matrixIn(ldb, nrhs, B);
  auto x = zeros(ldx, nrhs);
  auto ferr = zeros(nrhs), berr = zeros(nrhs);
  auto w = vectorOpt(4 * n, work);
  auto iw = intVectorIn(n, iwork);
  double rcond = 0.0;
  dgesvx_(&f, &t, &N, &NRHS, a.data(), &LDA, af.data(), &LDAF, p.data(), &e, r.data(), c.data(), b.data(), &LDB,
          x.data(), &LDX, &rcond, ferr.data(), berr.data(), w.data(), iw.data(), &info, 1, 1, 1);
  return {matrixOut(lda, n, a),
          matrixOut(ldaf, n, af),
          intVectorOut(n, p),
          static_cast<unsigned char>(e),
          vectorOut(n, r),
          vectorOut(n, c),
          matrixOut(ldb, nrhs, b),
          matrixOut(ldx, nrhs, x),
          rcond,
          vectorOut(nrhs, ferr),
          vectorOut(nrhs, berr),
          vectorOut(4 * n, w),
          info};
}

std::tuple<Mat, int64_t> Lapack_dpotrf_native(int64_t uplo, int64_t n, const Mat& A, int64_t lda) {
  int N = i32(n), LDA = i32(lda), info = 0;
  char u = charOf(uplo);
  auto a = matrixIn(lda, n, A);
  dpotrf_(&u, &N, a.data(), &LDA, &info, 1);
  return {matrixOut(lda, n, a), info};
}

double Lapack_dlange_native(int64_t norm, int64_t m, int64_t n, const Mat& A, int64_t lda, const OptVec&) {
  int M = i32(m), N = i32(n), LDA = i32(lda);
  char c = charOf(norm);
  auto a = matrixIn(lda, n, A);
  auto w = zeros(m);
  return dlange_(&c, &M, &N, a.data(), &LDA, w.data(), 1);
}

std::tuple<Mat, Mat, Vec, int64_t> Lapack_dgels_native(const std::string& trans, int64_t m, int64_t n, int64_t nrhs,
                                                       const Mat& A, int64_t lda, const Mat& B, int64_t ldb,
                                                       const OptVec& work, int64_t lwork) {
  int M = i32(m), N = i32(n), NRHS = i32(nrhs), LDA = i32(lda), LDB = i32(ldb), LWORK = i32(lwork), info = 0;
  char t = charOf(trans);
  auto a = matrixIn(lda, n, A);
  auto b = matrixIn(ldb, nrhs, B);
  auto w = vectorOpt(workSize(lwork), work);
  dgels_(&t, &M, &N, &NRHS, a.data(), &LDA, b.data(), &LDB, w.data(), &LWORK, &info, 1);
  return {matrixOut(lda, n, a), matrixOut(ldb, nrhs, b), vectorOut(workSize(lwork), w), info};
}

std::tuple<Mat, Mat, IVec, int64_t, int64_t> Lapack_dgelsx_native(int64_t m, int64_t n, int64_t nrhs, const Mat& A,
                                                                  int64_t lda, const Mat& B, int64_t ldb,
                                                                  const IVec& jpvt, double rcond, const OptVec& work) {
  int M = i32(m), N = i32(n), NRHS = i32(nrhs), LDA = i32(lda), LDB = i32(ldb), rank = 0, info = 0;
  auto a = matrixIn(lda, n, A);
  auto b = matrixIn(ldb, nrhs, B);
  auto p = intVectorIn(n, jpvt);
  const int64_t mn = std::min(m, n);
  auto w = vectorOpt(std::max(mn + 3 * n, 2 * mn + nrhs), work);
  dgelsx_(&M, &N, &NRHS, a.data(), &LDA, b.data(), &LDB, p.data(), &rcond, &rank, w.data(), &info);
  return {matrixOut(lda, n, a), matrixOut(ldb, nrhs, b), intVectorOut(n, p), rank, info};
}

std::tuple<Mat, Mat, IVec, int64_t, Vec, int64_t> Lapack_dgelsy_native(int64_t m, int64_t n, int64_t nrhs, const Mat& A,
                                                                       int64_t lda, const Mat& B, int64_t ldb,
                                                                       const IVec& jpvt, double rcond,
                                                                       const OptVec& work, int64_t lwork) {
  int M = i32(m), N = i32(n), NRHS = i32(nrhs), LDA = i32(lda), LDB = i32(ldb), LWORK = i32(lwork), rank = 0, info = 0;
  auto a = matrixIn(lda, n, A);
  auto b = matrixIn(ldb, nrhs, B);
  auto p = intVectorIn(n, jpvt);
  auto w = vectorOpt(workSize(lwork), work);
  dgelsy_(&M, &N, &NRHS, a.data(), &LDA, b.data(), &LDB, p.data(), &rcond, &rank, w.data(), &LWORK, &info);
  return {matrixOut(lda, n, a), matrixOut(ldb, nrhs, b), intVectorOut(n, p), rank, vectorOut(workSize(lwork), w), info};
}

std::tuple<Mat, Mat, Vec, Vec, Vec, Vec, int64_t> Lapack_dgglse_native(int64_t m, int64_t n, int64_t p, const Mat& A,
                                                                       int64_t lda, const Mat& B, int64_t ldb,
                                                                       const Vec& c, const Vec& d, const OptVec& work,
                                                                       int64_t lwork) {
  int M = i32(m), N = i32(n), P = i32(p), LDA = i32(lda), LDB = i32(ldb), LWORK = i32(lwork), info = 0;
  auto a = matrixIn(lda, n, A);
  auto b = matrixIn(ldb, n, B);
  auto vc = vectorIn(m, c), vd = vectorIn(p, d);
  auto x = zeros(n);
  auto w = vectorOpt(workSize(lwork), work);
  dgglse_(&M, &N, &P, a.data(), &LDA, b.data(), &LDB, vc.data(), vd.data(), x.data(), w.data(), &LWORK, &info);
  return {matrixOut(lda, n, a),
          matrixOut(ldb, n, b),
          vectorOut(m, vc),
          vectorOut(p, vd),
          vectorOut(n, x),
          vectorOut(workSize(lwork), w),
          info};
}

std::tuple<Mat, IVec, Vec, int64_t> Lapack_dgeqpf_native(int64_t m, int64_t n, const Mat& A, int64_t lda,
                                                         const IVec& jpvt, const OptVec& work) {
  int M = i32(m), N = i32(n), LDA = i32(lda), info = 0;
  auto a = matrixIn(lda, n, A);
  auto p = intVectorIn(n, jpvt);
  const int64_t k = std::min(m, n);
  auto tau = zeros(k);
  auto w = vectorOpt(3 * n, work);
  dgeqpf_(&M, &N, a.data(), &LDA, p.data(), tau.data(), w.data(), &info);
  return {matrixOut(lda, n, a), intVectorOut(n, p), vectorOut(k, tau), info};
}

std::tuple<Mat, Vec, int64_t> Lapack_dorgqr_native(int64_t m, int64_t n, int64_t k, const Mat& A, int64_t lda,
                                                   const Vec& tau, const OptVec& work, int64_t lwork) {
  int M = i32(m), N = i32(n), K = i32(k), LDA = i32(lda), LWORK = i32(lwork), info = 0;
  auto a = matrixIn(lda, n, A);
  auto t = vectorIn(k, tau);
  auto w = vectorOpt(workSize(lwork), work);
  dorgqr_(&M, &N, &K, a.data(), &LDA, t.data(), w.data(), &LWORK, &info);
  return {matrixOut(lda, n, a), vectorOut(workSize(lwork), w), info};
}

std::tuple<Mat, Vec, Vec, int64_t> Lapack_dgehrd_native(int64_t n, int64_t ilo, int64_t ihi, const Mat& A, int64_t lda,
                                                        const OptVec& work, int64_t lwork) {
  int N = i32(n), ILO = i32(ilo), IHI = i32(ihi), LDA = i32(lda), LWORK = i32(lwork), info = 0;
  auto a = matrixIn(lda, n, A);
  auto tau = zeros(n - 1);
  auto w = vectorOpt(workSize(lwork), work);
  dgehrd_(&N, &ILO, &IHI, a.data(), &LDA, tau.data(), w.data(), &LWORK, &info);
  return {matrixOut(lda, n, a), vectorOut(n - 1, tau), vectorOut(workSize(lwork), w), info};
}

std::tuple<Mat, Vec, int64_t> Lapack_dorghr_native(int64_t n, int64_t ilo, int64_t ihi, const Mat& A, int64_t lda,
                                                   const Vec& tau, const OptVec& work, int64_t lwork) {
  int N = i32(n), ILO = i32(ilo), IHI = i32(ihi), LDA = i32(lda), LWORK = i32(lwork), info = 0;
  auto a = matrixIn(lda, n, A);
  auto t = vectorIn(n - 1, tau);
  auto w = vectorOpt(workSize(lwork), work);
  dorghr_(&N, &ILO, &IHI, a.data(), &LDA, t.data(), w.data(), &LWORK, &info);
  return {matrixOut(lda, n, a), vectorOut(workSize(lwork), w), info};
}

std::tuple<Mat, Vec, Vec, Mat, Vec, int64_t> Lapack_dhseqr_native(int64_t job, int64_t compz, int64_t n, int64_t ilo,
                                                                  int64_t ihi, const Mat& H, int64_t ldh, const Mat& Z,
                                                                  int64_t ldz, const OptVec& work, int64_t lwork) {
  int N = i32(n), ILO = i32(ilo), IHI = i32(ihi), LDH = i32(ldh), LDZ = i32(ldz), LWORK = i32(lwork), info = 0;
  char j = charOf(job), c = charOf(compz);
  auto h = matrixIn(ldh, n, H);
  auto z = matrixIn(ldz, n, Z);
  auto wr = zeros(n), wi = zeros(n);
  auto w = vectorOpt(workSize(lwork), work);
  dhseqr_(&j, &c, &N, &ILO, &IHI, h.data(), &LDH, wr.data(), wi.data(), z.data(), &LDZ, w.data(), &LWORK, &info, 1, 1);
  return {matrixOut(ldh, n, h),
          vectorOut(n, wr),
          vectorOut(n, wi),
          matrixOut(ldz, n, z),
          vectorOut(workSize(lwork), w),
          info};
}

std::tuple<Mat, Vec, Vec, Mat, Mat, Vec, int64_t> Lapack_dgeev_native(const std::string& jobvl,
                                                                      const std::string& jobvr, int64_t n, const Mat& A,
                                                                      int64_t lda, int64_t ldvl, int64_t ldvr,
                                                                      const OptVec& work, int64_t lwork) {
  int N = i32(n), LDA = i32(lda), LDVL = i32(ldvl), LDVR = i32(ldvr), LWORK = i32(lwork), info = 0;
  char l = charOf(jobvl), r = charOf(jobvr);
  auto a = matrixIn(lda, n, A);
  auto wr = zeros(n), wi = zeros(n);
  auto vl = zeros(ldvl, n), vr = zeros(ldvr, n);
  auto w = vectorOpt(workSize(lwork), work);
  dgeev_(&l, &r, &N, a.data(), &LDA, wr.data(), wi.data(), vl.data(), &LDVL, vr.data(), &LDVR, w.data(), &LWORK, &info,
         1, 1);
  return {matrixOut(lda, n, a),
          vectorOut(n, wr),
          vectorOut(n, wi),
          matrixOut(ldvl, n, vl),
          matrixOut(ldvr, n, vr),
          vectorOut(workSize(lwork), w),
          info};
}

std::tuple<Vec, Vec, Vec, Mat, Mat, Vec, int64_t> Lapack_dgegv_native(const std::string& jobvl,
                                                                      const std::string& jobvr, int64_t n, const Mat& A,
                                                                      int64_t lda, const Mat& B, int64_t ldb,
                                                                      int64_t ldvl, int64_t ldvr, int64_t lwork) {
  int N = i32(n), LDA = i32(lda), LDB = i32(ldb), LDVL = i32(ldvl), LDVR = i32(ldvr), LWORK = i32(lwork), info = 0;
  char l = charOf(jobvl), r = charOf(jobvr);
  auto a = matrixIn(lda, n, A);
  auto b = matrixIn(ldb, n, B);
  auto ar = zeros(n), ai = zeros(n), beta = zeros(n);
  auto vl = zeros(ldvl, n), vr = zeros(ldvr, n);
  auto w = zeros(workSize(lwork));
  dgegv_(&l, &r, &N, a.data(), &LDA, b.data(), &LDB, ar.data(), ai.data(), beta.data(), vl.data(), &LDVL, vr.data(),
         &LDVR, w.data(), &LWORK, &info, 1, 1);
  return {vectorOut(n, ar),
          vectorOut(n, ai),
          vectorOut(n, beta),
          matrixOut(ldvl, n, vl),
          matrixOut(ldvr, n, vr),
          vectorOut(workSize(lwork), w),
          info};
}

namespace {
int selectNothing(const double*, const double*) { return 0; }
}  // namespace

std::tuple<Mat, int64_t, Vec, Vec, Mat, Vec, int64_t> Lapack_dgees_native(
    int64_t jobvs, int64_t sort, int64_t, int64_t n, const Mat& A, int64_t lda, int64_t ldvs, const OptVec& work,
    int64_t lwork, const std::optional<LapackFlagVector>& bwork) {
  int N = i32(n), LDA = i32(lda), LDVS = i32(ldvs), LWORK = i32(lwork), sdim = 0, info = 0;
  char j = charOf(jobvs), s = charOf(sort);
  auto a = matrixIn(lda, n, A);
  auto wr = zeros(n), wi = zeros(n);
  auto vs = zeros(ldvs, n);
  auto w = vectorOpt(workSize(lwork), work);
  auto bw = bwork ? logicVectorIn(n, *bwork) : izeros(n);
  dgees_(&j, &s, selectNothing, &N, a.data(), &LDA, &sdim, wr.data(), wi.data(), vs.data(), &LDVS, w.data(), &LWORK,
         bw.data(), &info, 1, 1);
  return {matrixOut(lda, n, a),          sdim, vectorOut(n, wr), vectorOut(n, wi), matrixOut(ldvs, n, vs),
          vectorOut(workSize(lwork), w), info};
}

std::tuple<Mat, Vec, Mat, Mat, Vec, int64_t> Lapack_dgesvd_native(const std::string& jobu, const std::string& jobvt,
                                                                  int64_t m, int64_t n, const Mat& A, int64_t lda,
                                                                  int64_t ldu, int64_t ldvt, const OptVec& work,
                                                                  int64_t lwork) {
  int M = i32(m), N = i32(n), LDA = i32(lda), LDU = i32(ldu), LDVT = i32(ldvt), LWORK = i32(lwork), info = 0;
  char u = charOf(jobu), v = charOf(jobvt);
  const int64_t k = std::min(m, n);
  const int64_t uColumns = u == 'A' ? m : u == 'S' ? k : 0;
  auto a = matrixIn(lda, n, A);
  auto s = zeros(k);
  auto uu = zeros(ldu, uColumns);
  auto vt = zeros(ldvt, n);
  auto w = vectorOpt(workSize(lwork), work);
  dgesvd_(&u, &v, &M, &N, a.data(), &LDA, s.data(), uu.data(), &LDU, vt.data(), &LDVT, w.data(), &LWORK, &info, 1, 1);
  return {matrixOut(lda, n, a),
          vectorOut(k, s),
          uColumns ? matrixOut(ldu, uColumns, uu) : Mat(),
          matrixOut(ldvt, n, vt),
          vectorOut(workSize(lwork), w),
          info};
}

std::tuple<Mat, double, int64_t> Lapack_dtrsyl_native(int64_t trana, int64_t tranb, int64_t isgn, int64_t m, int64_t n,
                                                      const Mat& A, int64_t lda, const Mat& B, int64_t ldb,
                                                      const Mat& C, int64_t ldc) {
  int ISGN = i32(isgn), M = i32(m), N = i32(n), LDA = i32(lda), LDB = i32(ldb), LDC = i32(ldc), info = 0;
  char ta = charOf(trana), tb = charOf(tranb);
  double scale = 0.0;
  auto a = matrixIn(lda, m, A);
  auto b = matrixIn(ldb, n, B);
  auto c = matrixIn(ldc, n, C);
  dtrsyl_(&ta, &tb, &ISGN, &M, &N, a.data(), &LDA, b.data(), &LDB, c.data(), &LDC, &scale, &info, 1, 1);
  return {matrixOut(ldc, n, c), scale, info};
}

std::tuple<Mat, Mat, Vec, Vec, int64_t, double, double, Vec, IVec, int64_t> Lapack_dtrsen_native(
    int64_t job, int64_t compq, const LapackFlagVector& select, int64_t n, const Mat& T, int64_t ldt, const Mat& Q,
    int64_t ldq, const OptVec& work, int64_t lwork, const IVec& iwork, int64_t liwork) {
  int N = i32(n), LDT = i32(ldt), LDQ = i32(ldq), LWORK = i32(lwork), LIWORK = i32(liwork), mOut = 0, info = 0;
  char j = charOf(job), c = charOf(compq);
  auto sel = logicVectorIn(n, select);
  auto t = matrixIn(ldt, n, T);
  auto q = matrixIn(ldq, n, Q);
  auto wr = zeros(n), wi = zeros(n);
  double s = 0.0, sep = 0.0;
  auto w = vectorOpt(workSize(lwork), work);
  auto iw = intVectorIn(std::max<int64_t>(1, liwork), iwork);
  dtrsen_(&j, &c, sel.data(), &N, t.data(), &LDT, q.data(), &LDQ, wr.data(), wi.data(), &mOut, &s, &sep, w.data(),
          &LWORK, iw.data(), &LIWORK, &info, 1, 1);
  return {matrixOut(ldt, n, t),
          matrixOut(ldq, n, q),
          vectorOut(n, wr),
          vectorOut(n, wi),
          mOut,
          s,
          sep,
          vectorOut(workSize(lwork), w),
          intVectorOut(std::max<int64_t>(1, liwork), iw),
          info};
}

IVec Lapack_find_dependent_columns_column_major_native(int64_t m, int64_t n, const LapackColumnArray& columns,
                                                       const IVec& jpvt) {
  auto a = oalloc_copy_stateselection_columnarray(m, n, columns);
  int M = i32(m), N = i32(n), LDA = i32(std::max<int64_t>(m, 1)), LWORK = i32(6 * n + 4), info = 0;
  auto p = intVectorIn(n, jpvt);
  auto tau = zeros(std::min(m, n));
  auto w = zeros(6 * n + 4);
  dgeqp3_(&M, &N, a.data(), &LDA, p.data(), tau.data(), w.data(), &LWORK, &info);
  return intVectorOut(n, p);
}

double Lapack_norm1_rcond_column_major_native(int64_t n, const LapackColumnArray& columns) {
  auto a = oalloc_copy_stateselection_columnarray(n, n, columns);
  int N = i32(n), LDA = i32(std::max<int64_t>(n, 1)), info = 0;
  double rcond = 0.0;
  auto w = zeros(4 * n);
  auto iw = izeros(n);
  auto ipiv = izeros(n);
  const char one = 'O';
  double anorm = dlange_(&one, &N, &N, a.data(), &LDA, w.data(), 1);
  dgetrf_(&N, &N, a.data(), &LDA, ipiv.data(), &info);
  if (info == 0) {
    dgecon_(&one, &N, a.data(), &LDA, &anorm, &rcond, w.data(), iw.data(), &info, 1);
    if (info != 0) rcond = 0.0;
  }
  return rcond;
}

std::tuple<double, IVec> Lapack_qr_pivot_rcond_column_major_native(int64_t m, int64_t n, int64_t k,
                                                                   const LapackColumnArray& columns, const IVec& jpvt) {
  auto a = oalloc_copy_stateselection_columnarray(m, n, columns);
  const std::vector<double> original = a;
  int M = i32(m), N = i32(n), LDA = i32(std::max<int64_t>(m, 1)), LWORK = i32(6 * n + 4), info = 0;
  double rcond = 0.0;
  auto p = intVectorIn(n, jpvt);
  auto tau = zeros(std::min(m, n));
  auto w = zeros(std::max<int64_t>(6 * n + 4, 4 * m));
  dgeqp3_(&M, &N, a.data(), &LDA, p.data(), tau.data(), w.data(), &LWORK, &info);
  if (info == 0 && k >= 0 && k <= n) {
    // Keep the columns that are not among the last k of the pivot order.
    std::vector<bool> dropped(static_cast<size_t>(n), false);
    for (int64_t i = n - k; i < n; ++i)
      if (p[static_cast<size_t>(i)] >= 1 && p[static_cast<size_t>(i)] <= n)
        dropped[static_cast<size_t>(p[static_cast<size_t>(i)] - 1)] = true;
    const int64_t cols = n - k;
    std::vector<double> b = zeros(std::max<int64_t>(m, 1), std::max<int64_t>(cols, m));
    int64_t out = 0;
    for (int64_t j = 0; j < n; ++j) {
      if (dropped[static_cast<size_t>(j)]) continue;
      for (int64_t i = 0; i < m; ++i) b[static_cast<size_t>(i + out * m)] = original[static_cast<size_t>(i + j * m)];
      ++out;
    }
    int C = i32(cols);
    const char one = 'O';
    auto ipiv = izeros(std::min(m, cols));
    auto iw = izeros(m);
    double anorm = dlange_(&one, &M, &C, b.data(), &LDA, w.data(), 1);
    dgetrf_(&M, &C, b.data(), &LDA, ipiv.data(), &info);
    if (info == 0) {
      dgecon_(&one, &M, b.data(), &LDA, &anorm, &rcond, w.data(), iw.data(), &info, 1);
      if (info != 0) rcond = 0.0;
    }
  }
  return {rcond, intVectorOut(n, p)};
}

std::tuple<int64_t, IVec> Lapack_effective_rank_and_dependent_columns_column_major_native(
    int64_t m, int64_t n, const LapackColumnArray& columns, const IVec& jpvt) {
  auto a = oalloc_copy_stateselection_columnarray(m, n, columns);
  const int64_t ldb = std::max<int64_t>({m, n, 1});
  int M = i32(m), N = i32(n), NRHS = 1, LDA = i32(std::max<int64_t>(m, 1)), LDB = i32(ldb), rank = 0, info = 0;
  auto b = zeros(ldb);
  b[0] = 1.0;
  const double RCOND = 1.0e-8;
  const int64_t mn = std::min(m, n);
  const int64_t lwork = std::max(mn + 10 * n, 2 * mn) + 8;
  int LWORK = i32(lwork);
  auto w = zeros(lwork);
  auto p = intVectorIn(n, jpvt);
  dgelsy_(&M, &N, &NRHS, a.data(), &LDA, b.data(), &LDB, p.data(), &RCOND, &rank, w.data(), &LWORK, &info);
  if (info != 0) rank = static_cast<int>(mn);
  return {rank, intVectorOut(n, p)};
}

// ---------------------------------------------------------------------------
// Bytecode twins

namespace {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The argument as the native parameter type: an optional parameter takes
// the absent value or its element kind; every other kind must match exactly.
template <class T>
T argAs(const LapackArg& a) {
  if constexpr (IsOptional<T>::value) {
    if (std::holds_alternative<std::monostate>(a.value)) return std::nullopt;
    return argAs<typename T::value_type>(a);
  } else {
    const T* v = std::get_if<T>(&a.value);
    if (!v) invalid();
    return *v;
  }
}

template <class R, class... P, size_t... I>
R callAt(R (*native)(P...), const LapackArgs& args, const std::array<size_t, sizeof...(P)>& at,
         std::index_sequence<I...>) {
  return native(argAs<std::decay_t<P>>(args[at[I]])...);
}

void checkCount(const char* name, const LapackArgs& args, size_t expected) {
  if (args.size() != expected)
    throw InvalidArgument(std::string(name) + ": expected " + std::to_string(expected) + " arguments, got " +
                          std::to_string(args.size()));
}

// Forwards args[at[0]], args[at[1]], ... to the native binding.
template <class R, class... P>
R forwardAt(const char* name, R (*native)(P...), const LapackArgs& args, size_t expected,
            const std::array<size_t, sizeof...(P)>& at) {
  checkCount(name, args, expected);
  return callAt(native, args, at, std::index_sequence_for<P...>{});
}

// Forwards the arguments one to one.
template <class R, class... P>
R forward(const char* name, R (*native)(P...), const LapackArgs& args) {
  std::array<size_t, sizeof...(P)> at{};
  for (size_t i = 0; i < at.size(); ++i) at[i] = i;
  return forwardAt(name, native, args, sizeof...(P), at);
}

}  // namespace

#define QOR_LAPACK_TWIN(routine)                                                                   \
  LapackResultOf<&Lapack_##routine##_native> Lapack_##routine##_bytecode(const LapackArgs& args) { \
    return forward("Lapack_" #routine "_bytecode", &Lapack_##routine##_native, args);              \
  }

QOR_LAPACK_TWIN(dgesv)
QOR_LAPACK_TWIN(dgbsv)
QOR_LAPACK_TWIN(dgtsv)
QOR_LAPACK_TWIN(dgetrs)
QOR_LAPACK_TWIN(dgetri)
QOR_LAPACK_TWIN(dgecon)
QOR_LAPACK_TWIN(dgesvx)
QOR_LAPACK_TWIN(dlange)
QOR_LAPACK_TWIN(dgels)
QOR_LAPACK_TWIN(dgelsx)
QOR_LAPACK_TWIN(dgelsy)
QOR_LAPACK_TWIN(dgglse)
QOR_LAPACK_TWIN(dgeqpf)
QOR_LAPACK_TWIN(dorgqr)
QOR_LAPACK_TWIN(dgehrd)
QOR_LAPACK_TWIN(dorghr)
QOR_LAPACK_TWIN(dhseqr)
QOR_LAPACK_TWIN(dgeev)
QOR_LAPACK_TWIN(dgesvd)
QOR_LAPACK_TWIN(dtrsyl)
QOR_LAPACK_TWIN(dtrsen)

#undef QOR_LAPACK_TWIN

LapackResultOf<&Lapack_dgegv_native> Lapack_dgegv_bytecode(const LapackArgs& args) {
  // jobvl, jobvr, n, A, lda, B, ldb, [alphar, alphai, beta, VL], ldvl, [VR], ldvr, [work], lwork
  return forwardAt("Lapack_dgegv_bytecode", &Lapack_dgegv_native, args, 16, {0, 1, 2, 3, 4, 5, 6, 11, 13, 15});
}

LapackResultOf<&Lapack_dgees_native> Lapack_dgees_bytecode(const LapackArgs& args) {
  // The selection function is not read: whatever value stands in its place.
  checkCount("Lapack_dgees_bytecode", args, 10);
  LapackArgs forwarded = args;
  forwarded[2] = LapackArg(int64_t(0));
  return forward("Lapack_dgees_bytecode", &Lapack_dgees_native, forwarded);
}
