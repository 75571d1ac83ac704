#pragma once
// Small builders of flat DAE values for the tests.

#include <cstdint>
#include <string>
#include <vector>

#include "Front/DAE.h"

namespace DAETest {

inline DAE::type_ realT() { return DAE::T_REAL{}; }
inline DAE::type_ intT() { return DAE::T_INTEGER{}; }
inline DAE::type_ boolT() { return DAE::T_BOOL{}; }
inline Absyn::path id(const std::string& s) { return Absyn::IDENT{s}; }

inline DAE::exp ic(std::int64_t i) { return DAE::ICONST{i}; }
inline DAE::exp rc(double r) { return DAE::RCONST{r}; }
inline DAE::exp sc(const std::string& s) { return DAE::SCONST{s}; }
inline DAE::exp bc(bool b) { return DAE::BCONST{b}; }

inline DAE::componentRef crefId(const std::string& name, DAE::type_ ty = realT(), DAE::subscripts subs = {}) {
  return DAE::CREF_IDENT{name, ty, subs};
}
inline DAE::componentRef crefQual(const std::string& name, DAE::componentRef rest, DAE::subscripts subs = {},
                                  DAE::type_ ty = realT()) {
  return DAE::CREF_QUAL{name, ty, subs, rest};
}
inline DAE::exp cref(const std::string& name, DAE::type_ ty = realT()) { return DAE::CREF{crefId(name, ty), ty}; }
inline DAE::exp add(DAE::exp a, DAE::exp b, DAE::type_ ty = realT()) { return DAE::BINARY{a, DAE::ADD{ty}, b}; }

inline DAE::callAttributes attrs(DAE::type_ ty = realT(), bool builtin = true) {
  DAE::callAttributes a;
  a.ty = ty;
  a.builtin = builtin;
  a.inlineType = DAE::inlineType::NO_INLINE;
  a.tailCall = DAE::NO_TAIL{};
  return a;
}
inline DAE::exp call(const std::string& f, std::vector<DAE::exp> args) {
  return DAE::CALL{id(f), List<DAE::exp>::fromVector(args), attrs()};
}

inline DAE::attributes plainAttributes() {
  DAE::attributes a;
  a.direction = DAE::NEITHER{};
  return a;
}

inline DAE::variable realVariable(const std::string& name) {
  DAE::variable v;
  v.componentRef = crefId(name);
  v.direction = DAE::NEITHER{};
  v.ty = realT();
  return v;
}

}  // namespace DAETest
