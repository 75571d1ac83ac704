// DAEUtil: variable attributes and declaration attributes.

#include "Front/DAEUtil.h"
#include "Util/Failure.h"

namespace DAEUtil {

using namespace DAE;

const variableAttributes& emptyVarAttr() {
  static const variableAttributes a{};
  return a;
}

const variableAttributes& protectedVarAttr() {
  static const variableAttributes a = [] {
    variableAttributes r{};
    r.isProtected = true;
    return r;
  }();
  return a;
}

optAttrs setStartAttr(const optAttrs& a, const exp& e) {
  variableAttributes r = a ? *a : emptyVarAttr();
  r.start = e;
  return r;
}
optAttrs setFinalAttr(const optAttrs& a, bool b) {
  variableAttributes r = a ? *a : emptyVarAttr();
  r.final = b;
  return r;
}
optAttrs setUnitAttr(const optAttrs& a, const exp& e) {
  variableAttributes r = a ? *a : emptyVarAttr();
  r.unit_ = e;
  return r;
}
optAttrs addEquationBoundString(const exp& e, const optAttrs& a) {
  if (!a) return a;
  variableAttributes r = *a;
  r.equationBound = e;
  return r;
}
variableAttributes setProtectedAttr(bool b, const variableAttributes& a) {
  variableAttributes r = a;
  r.isProtected = b;
  return r;
}
bool hasStartAttr(const optAttrs& a) { return a && a->start; }
std::optional<exp> getStartAttr(const optAttrs& a) { return a ? a->start : std::nullopt; }
std::optional<exp> getFixedAttrOpt(const optAttrs& a) { return a ? a->fixed : std::nullopt; }
std::pair<std::optional<exp>, std::optional<exp>> getMinMax(const optAttrs& a) {
  if (!a) return {std::nullopt, std::nullopt};
  return {a->min, a->max};
}
std::optional<exp> getBoundStartEquation(const variableAttributes& a) { return a.equationBound; }

element setVariableAttributes(const element& e, const optAttrs& a) {
  const auto* v = e.get<VAR>();
  if (!v) throw KernelFailure("DAEUtil.setVariableAttributes: invalid input");
  variable nv = v->variable_;
  nv.variableAttributesOption = a;
  return VAR{nv};
}

element setElementVarBinding(const element& e, const std::optional<exp>& binding) {
  const auto* v = e.get<VAR>();
  if (!v) return e;
  variable nv = v->variable_;
  nv.binding = binding;
  return VAR{nv};
}

const std::string& typeVarIdent(const var& v) { return v.name; }
const List<element>& daeElements(const dAElist& dae) { return dae.elementLst; }

direction translateSCodeDirToDAEDir(Absyn::direction d) {
  switch (d) {
    case Absyn::direction::INPUT: return INPUT{};
    case Absyn::direction::OUTPUT: return OUTPUT{};
    default: return NEITHER{};
  }
}

attributes translateSCodeAttrToDAEAttr(const SCode::attributes& a, const SCode::prefixes& p) {
  return attributes{a.connectorType, a.variability, translateSCodeDirToDAEDir(a.direction), p.innerOuter, p.visibility};
}

attributes setAttrDirection(const attributes& a, const direction& d) {
  attributes r = a;
  r.direction = d;
  return r;
}
attributes setAttrVariability(const attributes& a, Absyn::variability v) {
  attributes r = a;
  r.variability = v;
  return r;
}
Absyn::variability getAttrVariability(const attributes& a) { return a.variability; }
const direction& getAttrDirection(const attributes& a) { return a.direction; }

SCode::connectorType toConnectorType(SCode::connectorType ct, const ClassInf::state& st) {
  if (ct == SCode::connectorType::FLOW || ct == SCode::connectorType::STREAM) return ct;
  return st.is<ClassInf::CONNECTOR>() ? SCode::connectorType::POTENTIAL : SCode::connectorType::NON_CONNECTOR;
}

bool varDirectionEqual(const direction& a, const direction& b) { return a.index() == b.index(); }
bool boolVarVisibility(SCode::visibility v) { return v == SCode::visibility::PROTECTED; }
bool isBound(const binding& b) { return !b.is<UNBOUND>(); }
bool isConstant(const_ c) { return c == const_::C_CONST; }

std::string constStr(const_ c) {
  switch (c) {
    case const_::C_CONST: return "CONST";
    case const_::C_PARAM: return "PARAM";
    case const_::C_VAR: return "VAR";
    case const_::C_UNKNOWN: return "UNKNOWN";
  }
  return "UNKNOWN";
}

}  // namespace DAEUtil
