#pragma once
// Small builders for simplified-code values in tests.

#include <optional>
#include <string>
#include <utility>

#include "AbsynTestSupport.h"
#include "Front/SCode.h"

namespace SCodeTestBuilders {

// The abstract-syntax builders (not all of Absyn, whose names clash with SCode's).
using AbsynTest::at;
using AbsynTest::bin;
using AbsynTest::C;
using AbsynTest::crefId;
using AbsynTest::fq;
using AbsynTest::I;
using AbsynTest::id;
using AbsynTest::InfoSettingsGuard;
using AbsynTest::qual;
using AbsynTest::r;

inline Absyn::exp str(std::string s) { return Absyn::STRING{std::move(s)}; }
inline Absyn::exp boolean(bool b) { return Absyn::BOOL{b}; }
inline Absyn::exp call(std::string f, List<Absyn::exp> args) {
  return Absyn::CALL{crefId(std::move(f)), Absyn::FUNCTIONARGS{{std::move(args), {}}}};
}
inline Absyn::typeSpec ts(std::string name, std::optional<Absyn::arrayDim> dims = std::nullopt) {
  return {id(std::move(name)), std::move(dims)};
}

inline SCode::comment cmt(std::optional<std::string> text, std::optional<SCode::mod_> ann = std::nullopt) {
  return SCode::comment{std::move(ann), std::move(text)};
}

// Modifications.
inline SCode::mod_ mod(List<SCode::subMod> subs, std::optional<Absyn::exp> binding = std::nullopt,
                       SCode::final f = SCode::final::NOT_FINAL, SCode::each e = SCode::each::NOT_EACH) {
  return SCode::MOD{f, e, std::move(subs), std::move(binding), Absyn::info{}};
}
inline SCode::mod_ bind(Absyn::exp e) { return mod({}, std::move(e)); }
inline SCode::subMod sub(std::string name, SCode::mod_ m) { return SCode::subMod{std::move(name), std::move(m)}; }

// Elements.
inline SCode::prefixes protectedPrefixes() {
  SCode::prefixes p = SCode::plainPrefixes;
  p.visibility = SCode::visibility::PROTECTED;
  return p;
}
inline SCode::attributes attrs(Absyn::variability v = Absyn::variability::VAR,
                               Absyn::direction d = Absyn::direction::BIDIR,
                               SCode::connectorType c = SCode::connectorType::POTENTIAL, Absyn::arrayDim dims = {}) {
  return SCode::attributes{std::move(dims), c, v, d};
}
inline SCode::element component(std::string name, std::string type, SCode::mod_ m = SCode::NOMOD{},
                                SCode::comment c = SCode::emptyComment, SCode::attributes a = attrs(),
                                SCode::prefixes p = SCode::plainPrefixes) {
  return SCode::COMPONENT{std::move(name), std::move(p), std::move(a), ts(std::move(type)),
                          std::move(m),    std::move(c), std::nullopt, Absyn::info{}};
}
inline SCode::parts body(List<SCode::element> elems, List<SCode::equation> eqns = {}) {
  SCode::parts p;
  p.elems = std::move(elems);
  p.eqns = std::move(eqns);
  return p;
}
inline SCode::element cls(std::string name, SCode::restriction r, SCode::classDef d,
                          SCode::comment c = SCode::emptyComment, SCode::prefixes p = SCode::plainPrefixes) {
  return SCode::CLASS{std::move(name),
                      std::move(p),
                      SCode::encapsulated::NOT_ENCAPSULATED,
                      SCode::partial::NOT_PARTIAL,
                      std::move(r),
                      std::move(d),
                      std::move(c),
                      Absyn::info{}};
}
inline SCode::element model(std::string name, SCode::parts b, SCode::comment c = SCode::emptyComment) {
  return cls(std::move(name), SCode::R_MODEL{}, SCode::PARTS{std::move(b)}, std::move(c));
}
inline SCode::element extends(std::string base, SCode::mod_ m = SCode::NOMOD{},
                              SCode::visibility v = SCode::visibility::PUBLIC) {
  return SCode::EXTENDS{
      id(std::move(base)), v, std::move(m), std::nullopt, Absyn::info{}, SCode::extends_type::NormalExtends};
}

// Equations and statements.
inline SCode::equation eq(Absyn::exp l, Absyn::exp r, SCode::comment c = SCode::emptyComment,
                          Absyn::info in = Absyn::info{}) {
  return SCode::EQ_EQUALS{std::move(l), std::move(r), std::move(c), std::move(in)};
}
inline SCode::statement assign(Absyn::exp l, Absyn::exp r, SCode::comment c = SCode::emptyComment) {
  return SCode::ALG_ASSIGN{std::move(l), std::move(r), std::move(c), Absyn::info{}};
}

}  // namespace SCodeTestBuilders
