#include "Front/InstBinding.h"

#include <string>
#include <vector>

namespace InstBinding {

namespace {

DAE::var attributeVar(const std::string& name, const DAE::type_& ty) {
  DAE::var v;
  v.name = name;
  v.attributes.connectorType = SCode::connectorType::POTENTIAL;
  v.attributes.variability = Absyn::variability::PARAM;
  v.attributes.direction = DAE::NEITHER{};
  v.ty = ty;
  v.binding = DAE::UNBOUND{};
  return v;
}

DAE::type_ enumeration(const std::vector<std::string>& names) {
  List<std::string> ns = List<std::string>::fromVector(names);
  Absyn::path path = Absyn::IDENT{""};
  List<DAE::var>::Builder literals;
  for (std::size_t i = 0; i < names.size(); ++i) {
    DAE::T_ENUMERATION lit;
    lit.index = static_cast<std::int64_t>(i + 1);
    lit.path = path;
    lit.names = ns;
    literals.push_back(attributeVar(names[i], lit));
  }
  DAE::T_ENUMERATION e;
  e.path = path;
  e.names = ns;
  e.literalVarLst = literals.finish();
  return e;
}

}  // namespace

const DAE::type_& stateSelectType() {
  static const DAE::type_ t = enumeration({"never", "avoid", "default", "prefer", "always"});
  return t;
}

const DAE::type_& uncertainType() {
  static const DAE::type_ t = enumeration({"given", "sought", "refine"});
  return t;
}

const DAE::type_& distributionType() {
  static const DAE::type_ t = [] {
    DAE::T_COMPLEX c;
    c.complexClassType = ClassInf::RECORD{Absyn::IDENT{"Distribution"}};
    c.varLst = {attributeVar("name", DAE::T_STRING{}),
                attributeVar("params", DAE::T_ARRAY{DAE::T_REAL{}, DAE::DIM_UNKNOWN{}, {}}),
                attributeVar("paramNames", DAE::T_ARRAY{DAE::T_STRING{}, DAE::DIM_UNKNOWN{}, {}})};
    return DAE::type_(c);
  }();
  return t;
}

}  // namespace InstBinding
