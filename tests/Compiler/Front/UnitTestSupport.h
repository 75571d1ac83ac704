#pragma once
// Helpers for the unit-checking tests: a working unit-parser double built on
// the unit-string parser, and reals with a declared unit.

#include <string>

#include "Front/DAE.h"
#include "Front/UnitAbsyn.h"
#include "Back/UnitParser.h"
#include "Front/UnitParserExt.h"

namespace UnitTest {

// A unit text "a.b/c" -> exponents of s, m, kg, K, A, mol, cd, rad; and back.
inline void installUnitParserDouble() {
  UnitParserExt::implementation impl;
  impl.str2unit = [](const std::string& text) {
    UnitDefinition::unitDefinition d = UnitParser::buildDefinitionAnMapErrors(UnitParser::parseExpression(text));
    UnitParserExt::unitParts p;
    // Exponents in the kernel's normal form of rationals (-1 is 1/-1).
    for (std::int64_t e : {d.s, d.m, d.kg, d.K, d.A, d.mol, d.cd, d.rad}) {
      UnitAbsyn::rational q = UnitAbsyn::addRational({0, 1}, {e, 1});
      p.unitNums.push_back(q.num);
      p.unitDenoms.push_back(q.den);
    }
    p.scaleFactor = d.scale;
    p.offset = d.offset;
    return p;
  };
  impl.unit2str = [](const UnitParserExt::unitParts& p) {
    static const char* names[] = {"s", "m", "kg", "K", "A", "mol", "cd", "rad"};
    std::string r;
    for (std::size_t i = 0; i < p.unitNums.size() && i < 8; ++i) {
      std::int64_t n = p.unitNums[i], d = p.unitDenoms[i];
      if (d < 0) n = -n, d = -d;
      if (n == 0) continue;
      if (!r.empty()) r += ".";
      r += names[i];
      if (n != 1 || d != 1) {
        r += std::to_string(n);
        if (d != 1) r += "/" + std::to_string(d);
      }
    }
    for (std::size_t i = 0; i < p.typeParamNames.size(); ++i)
      r += (r.empty() ? "" : ".") + std::string("p") + p.typeParamNames[i];
    return r.empty() ? std::string("1") : r;
  };
  UnitParserExt::setImplementation(impl);
}

// Real with a declared unit attribute.
inline DAE::type_ realWithUnit(const std::string& unit) {
  DAE::var v;
  v.name = "unit";
  v.ty = DAE::T_STRING{};
  v.binding = DAE::EQBOUND{DAE::SCONST{unit}, std::nullopt, DAE::const_::C_CONST,
                           DAE::bindingSource::BINDING_FROM_DEFAULT_VALUE};
  return DAE::T_REAL{List<DAE::var>{v}, {}};
}

}  // namespace UnitTest
