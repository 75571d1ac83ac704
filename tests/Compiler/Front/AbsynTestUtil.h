#pragma once
// Small builders for abstract-syntax values in tests.

#include <string>

#include "Front/Absyn.h"

namespace AbsynTestUtil {

inline Absyn::exp i(std::int64_t v) { return Absyn::INTEGER{v}; }
inline Absyn::exp r(std::string t) { return Absyn::REAL{std::move(t)}; }
inline Absyn::componentRef crefId(std::string n, List<Absyn::subscript> s = {}) {
  return Absyn::CREF_IDENT{std::move(n), std::move(s)};
}
inline Absyn::exp c(std::string n) { return Absyn::CREF{crefId(std::move(n))}; }
inline Absyn::exp bin(Absyn::exp a, Absyn::operator_ op, Absyn::exp b) { return Absyn::BINARY{a, op, b}; }
inline Absyn::path id(std::string n) { return Absyn::IDENT{std::move(n)}; }
inline Absyn::path qual(std::string n, Absyn::path p) { return Absyn::QUALIFIED{std::move(n), std::move(p)}; }
inline Absyn::path fq(Absyn::path p) { return Absyn::FULLYQUALIFIED{std::move(p)}; }
inline Absyn::info at(std::int64_t line) {
  Absyn::info in;
  in.lineNumberStart = line;
  in.lineNumberEnd = line;
  return in;
}

// Restores the two position settings when a test ends.
struct InfoSettingsGuard {
  bool print = Absyn::enable_print_info.load();
  bool compare = Absyn::enable_compare_info.load();
  ~InfoSettingsGuard() {
    Absyn::enable_print_info = print;
    Absyn::enable_compare_info = compare;
  }
};

}  // namespace AbsynTestUtil
