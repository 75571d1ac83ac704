#include "Front/Builtin.h"

#include <string>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/BuiltinEnv.h"
#include "Front/DAE.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"

namespace Builtin {

namespace {

// The classes written as Modelica with plain restrictions; the predefined
// restrictions, the final prefixes and the bindings that Modelica cannot
// spell are set afterwards.
const char* const kClasses = R"(
class Clock end Clock;
class RealType end RealType;
class IntegerType end IntegerType;
class StringType end StringType;
class BooleanType end BooleanType;
class TernaryType end TernaryType;
class EnumType end EnumType;
class ExternalObject end ExternalObject;
class Real
  parameter StringType unit = ""; parameter StringType quantity = ""; parameter StringType displayUnit = "";
  parameter RealType min = 0; parameter RealType max = 0; parameter RealType start = 0.0;
  parameter BooleanType fixed = false; parameter RealType nominal; parameter StateSelect stateSelect = StateSelect.default;
  parameter Uncertainty uncertain = Uncertainty.given; parameter Distribution distribution;
  parameter StringType startOrigin = "undefined";
end Real;
class Integer
  parameter StringType quantity = ""; parameter RealType min = 0; parameter RealType max = 0;
  parameter IntegerType start = 0; parameter BooleanType fixed = false;
  parameter Uncertainty uncertain = Uncertainty.given; parameter Distribution distribution;
  parameter StringType startOrigin = "undefined";
end Integer;
class String
  parameter StringType quantity = ""; parameter StringType start = ""; parameter StringType startOrigin = "undefined";
end String;
class Boolean
  parameter StringType quantity = ""; parameter BooleanType start = false; parameter BooleanType fixed = false;
  parameter StringType startOrigin = "undefined";
end Boolean;
class __Vantrel_Ternary
  parameter StringType quantity = ""; parameter TernaryType start = 0; parameter BooleanType fixed = false;
  parameter StringType startOrigin = "undefined";
end __Vantrel_Ternary;
class StateSelect
  constant EnumType never; constant EnumType avoid; constant EnumType default; constant EnumType prefer;
  constant EnumType always;
end StateSelect;
class Uncertainty
  constant EnumType given; constant EnumType sought; constant EnumType refine;
end Uncertainty;
)";

SCode::restriction restrictionOf(const std::string& n) {
  if (n == "Clock") return SCode::R_PREDEFINED_CLOCK{};
  if (n == "Real" || n == "RealType") return SCode::R_PREDEFINED_REAL{};
  if (n == "Integer" || n == "IntegerType") return SCode::R_PREDEFINED_INTEGER{};
  if (n == "String" || n == "StringType") return SCode::R_PREDEFINED_STRING{};
  if (n == "Boolean" || n == "BooleanType") return SCode::R_PREDEFINED_BOOLEAN{};
  if (n == "__Vantrel_Ternary" || n == "TernaryType") return SCode::R_PREDEFINED_TERNARY{};
  if (n == "EnumType") return SCode::R_PREDEFINED_ENUMERATION{};
  if (n == "StateSelect" || n == "Uncertainty") return SCode::R_ENUMERATION{};
  return SCode::R_CLASS{};
}

SCode::element attribute(const SCode::element& e, const std::string& cls) {
  SCode::COMPONENT c = e.as<SCode::COMPONENT>();
  c.prefixes.final = SCode::final::FINAL;
  if (const auto* m = c.modifications.get<SCode::MOD>()) {
    SCode::MOD m2 = *m;
    if (c.name == "min" || c.name == "max")
      m2.binding = Absyn::exp(Absyn::REAL{c.name == "min" ? "-1e+099" : "1e+099"});
    if (c.name == "start" && cls == "__Vantrel_Ternary") m2.binding = Absyn::exp(Absyn::TERNARY_UNKNOWN{});
    c.modifications = m2;
  } else if (c.name == "nominal") {
    c.modifications = SCode::MOD{};  // a modification without a binding
  }
  return c;
}

SCode::program buildClasses() {
  std::optional<Absyn::program> p = Parser::parsestring(kClasses);
  if (!p)
    throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"Builtin.initialClasses", "Failed to parse."});
  std::vector<SCode::element> out;
  for (const SCode::element& e : SCodeUtil::translateAbsyn2SCode(*p)) {
    SCode::CLASS c = e.as<SCode::CLASS>();
    c.restriction = restrictionOf(c.name);
    c.prefixes.final = SCode::final::FINAL;
    SCode::PARTS parts = c.classDef.as<SCode::PARTS>();
    std::vector<SCode::element> attrs;
    for (const SCode::element& a : parts.parts.elems) attrs.push_back(attribute(a, c.name));
    parts.parts.elems = List<SCode::element>::fromVector(std::move(attrs));
    c.classDef = parts;
    out.push_back(SCode::element(c));
  }
  return SCode::program::fromVector(std::move(out));
}

}  // namespace

const SCode::program& initialClasses() {
  static const SCode::program classes = buildClasses();
  return classes;
}

const SCode::element& timeComp() {
  static const SCode::element time = [] {
    SCode::COMPONENT c;
    c.name = "time";
    c.attributes.direction = Absyn::direction::INPUT;
    c.typeSpec = Absyn::typeSpec{Absyn::IDENT{"Real"}, std::nullopt};
    c.modifications = SCode::NOMOD{};
    return SCode::element(c);
  }();
  return time;
}

const DAE::var& timeVar() {
  static const DAE::var time = [] {
    DAE::var v;
    v.name = "time";
    v.attributes.direction = DAE::INPUT{};
    v.ty = DAE::T_REAL{};
    v.binding = DAE::UNBOUND{};
    return v;
  }();
  return time;
}

std::pair<FCore::cache, FCore::graph> initialGraph(const FCore::cache& c) {
  using namespace FCoreUtil;
  if (c.initialGraph) return {c, fGraph__clone(*c.initialGraph)};
  try {
    FCore::graph g = fGraph__getSetInitialGraph(std::nullopt);
    return {c, g};
  } catch (const KernelFailure&) {}
  std::optional<std::pair<Absyn::program, SCode::program>> builtins = BuiltinEnv::getInitialFunctions();
  if (!builtins) fail();
  FCore::graph g = fGraph__new_("graph", FCore::dummyTopModel());
  g = *fGraphBuildEnv__mkProgramGraph(initialClasses(), FCore::kind::BASIC_TYPE, g);
  g = *fGraphBuildEnv__mkProgramGraph(builtins->second, FCore::kind::BUILTIN, g);
  g = fGraph__mkComponentNode(g, timeVar(), timeComp(), DAE::NOMOD{}, FCore::VAR_UNTYPED{}, FCore::emptyGraph());
  FCore::cache out = setCachedInitialGraph(c, g);
  fGraph__getSetInitialGraph(g);
  return {out, fGraph__clone(g)};
}

}  // namespace Builtin
