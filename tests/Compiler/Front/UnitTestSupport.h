#pragma once
// Helpers for the unit-checking tests: a working unit-parser double built on
// the unit-string parser, and printers for the services that unit checking
// reaches through hooks.

#include <string>

#include "Front/DAE.h"
#include "Front/UnitAbsyn.h"
#include "Front/UnitAbsynBuilder.h"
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

inline std::string crefStr(const DAE::componentRef& cr) {
  if (auto* i = cr.get<DAE::CREF_IDENT>()) return i->ident_;
  if (auto* q = cr.get<DAE::CREF_QUAL>()) return q->ident_ + "." + crefStr(q->componentRef);
  return "_";
}

inline std::string expStr(const DAE::exp& e) {
  switch (e.index()) {
    case DAE::exp::index_of<DAE::ICONST>: return std::to_string(e.as<DAE::ICONST>().integer);
    case DAE::exp::index_of<DAE::RCONST>: return std::to_string(e.as<DAE::RCONST>().real);
    case DAE::exp::index_of<DAE::CREF>: return crefStr(e.as<DAE::CREF>().componentRef);
    case DAE::exp::index_of<DAE::BINARY>: {
      const auto& b = e.as<DAE::BINARY>();
      const char* op = b.op.is<DAE::ADD>() ? " + " : b.op.is<DAE::SUB>() ? " - " : b.op.is<DAE::MUL>() ? " * "
                       : b.op.is<DAE::DIV>() ? " / " : " ^ ";
      return expStr(b.exp1) + op + expStr(b.exp2);
    }
    case DAE::exp::index_of<DAE::ARRAY>: {
      std::string r = "{";
      bool first = true;
      for (const auto& x : e.as<DAE::ARRAY>().array) {
        r += (first ? "" : ", ") + expStr(x);
        first = false;
      }
      return r + "}";
    }
    case DAE::exp::index_of<DAE::CALL>: return "call";
    default: return "?";
  }
}

inline void installServices() {
  auto& s = UnitAbsynBuilder::getServices();
  s.printExpStr = expStr;
  s.printComponentRefStr = crefStr;
  s.unparseType = [](const DAE::type_& t) { return std::string(t.is<DAE::T_BOOL>() ? "Boolean" : "type"); };
  s.crefType = [](const DAE::componentRef&) { return DAE::type_(DAE::T_REAL{}); };
  s.typeOf = [](const DAE::exp&) { return DAE::type_(DAE::T_REAL{}); };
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
