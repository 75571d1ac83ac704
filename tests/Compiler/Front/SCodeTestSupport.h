#pragma once
// Helpers for tests of simplified code: parsing Modelica text, finding
// elements by name, and a compact text of modifications and elements.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Back/ErrorExt.h"
#include "Front/Dump.h"
#include "Front/SCode.h"
#include "Parser/Parser.h"

namespace SCodeTest {

inline Absyn::program parse(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  if (!p) {
    ADD_FAILURE() << "does not parse: " << text << "\n" << ErrorExt::getMessagesStr();
    return Absyn::emptyProgram();
  }
  return *p;
}

inline std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(QOR_TEST_DATA_DIR) + "/scode/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline const SCode::CLASS& cls(const SCode::element& e) { return e.as<SCode::CLASS>(); }

// By value: the argument is often a temporary.
inline List<SCode::element> elems(const SCode::element& e) {
  const SCode::classDef& cd = cls(e).classDef;
  if (const auto* ce = cd.get<SCode::CLASS_EXTENDS>()) return ce->parts.elems;
  return cd.as<SCode::PARTS>().parts.elems;
}

inline SCode::parts body(const SCode::element& e) { return cls(e).classDef.as<SCode::PARTS>().parts; }

// The class or component of that name in the body of e ("A.B" goes down).
inline SCode::element find(const SCode::element& e, const std::string& path) {
  std::string first = path.substr(0, path.find('.'));
  for (const SCode::element& x : elems(e)) {
    std::string n;
    if (const auto* c = x.get<SCode::CLASS>()) n = c->name;
    if (const auto* c = x.get<SCode::COMPONENT>()) n = c->name;
    if (n == first) return first == path ? x : find(x, path.substr(first.size() + 1));
  }
  ADD_FAILURE() << "no element " << path;
  return SCode::emptyClass;
}

std::string modStr(const SCode::mod_& m);

inline std::string subModStr(const SCode::subMod& s) {
  std::string r;
  if (const auto* m = s.mod_.get<SCode::MOD>()) {
    if (m->final == SCode::final::FINAL) r += "final ";
    if (m->each == SCode::each::EACH) r += "each ";
  }
  if (const auto* rd = s.mod_.get<SCode::REDECL>()) {
    r += "redeclare ";
    if (rd->redeclaration.final == SCode::final::FINAL) r += "final ";
    if (rd->redeclaration.each == SCode::each::EACH) r += "each ";
    return r + s.ident;
  }
  return r + s.ident + modStr(s.mod_);
}

// NOMOD: ""; MOD: "(a, b = 1)" and " = binding".
inline std::string modStr(const SCode::mod_& m) {
  const auto* md = m.get<SCode::MOD>();
  if (!md) return m.is<SCode::NOMOD>() ? "" : "<redecl>";
  std::string r;
  if (!md->submods.empty() || !md->binding) {
    r += "(";
    bool first = true;
    for (const SCode::subMod& s : md->submods) {
      if (!first) r += ", ";
      first = false;
      r += subModStr(s);
    }
    r += ")";
  }
  if (md->binding) r += " = " + Dump::printExpStr(*md->binding);
  return r;
}

}  // namespace SCodeTest
