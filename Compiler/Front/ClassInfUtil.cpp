#include "Front/ClassInfUtil.h"

namespace ClassInfUtil {

ClassInf::state start_dispatch(const SCode::restriction& r, const Absyn::path& p) {
  using namespace ClassInf;
  switch (r.index()) {
    case SCode::restriction::index_of<SCode::R_CLASS>: return UNKNOWN{p};
    case SCode::restriction::index_of<SCode::R_OPTIMIZATION>: return OPTIMIZATION{p};
    case SCode::restriction::index_of<SCode::R_MODEL>: return MODEL{p};
    case SCode::restriction::index_of<SCode::R_RECORD>: return RECORD{p};
    case SCode::restriction::index_of<SCode::R_BLOCK>: return BLOCK{p};
    case SCode::restriction::index_of<SCode::R_CONNECTOR>: return CONNECTOR{p, r.as<SCode::R_CONNECTOR>().expandable};
    case SCode::restriction::index_of<SCode::R_OPERATOR>: return FUNCTION{p, false};
    case SCode::restriction::index_of<SCode::R_TYPE>: return TYPE{p};
    case SCode::restriction::index_of<SCode::R_PACKAGE>: return PACKAGE{p};
    case SCode::restriction::index_of<SCode::R_FUNCTION>: {
      const SCode::functionRestriction& k = r.as<SCode::R_FUNCTION>().functionKind;
      if (auto* n = k.get<SCode::FR_NORMAL_FUNCTION>()) return FUNCTION{p, n->impure};
      if (auto* e = k.get<SCode::FR_EXTERNAL_FUNCTION>()) return FUNCTION{p, e->impure};
      return FUNCTION{p, false};
    }
    case SCode::restriction::index_of<SCode::R_ENUMERATION>: return ENUMERATION{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_INTEGER>: return TYPE_INTEGER{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_REAL>: return TYPE_REAL{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_STRING>: return TYPE_STRING{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_BOOLEAN>: return TYPE_BOOL{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_TERNARY>: return TYPE_TERNARY{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_ENUMERATION>: return TYPE_ENUM{p};
    default: return TYPE_CLOCK{p};
  }
}

}  // namespace ClassInfUtil
