#include "Back/SimCodegenUtil.h"

#include "Util/Numbers.h"

namespace SimCodegenUtil {

std::string string_of_partitionLabel(const partitionLabel& label) {
  switch (label.kind) {
    case partitionKind::INIT: return "init";
    case partitionKind::ODE: return "ode";
    case partitionKind::ZC: return "zc";
    case partitionKind::CBP: return "cbp-" + Numbers::intString(label.basePartition);
  }
  return "ode";
}

eqSysId create_eqSysId(const partitionLabel& label) { return eqSysId{label, eqSysIndex{0}}; }

bool eqSysIdEqual(const eqSysId& a, const eqSysId& b) {
  return a.label.kind == b.label.kind &&
         (a.label.kind != partitionKind::CBP || a.label.basePartition == b.label.basePartition) &&
         a.index.index == b.index.index;
}

}  // namespace SimCodegenUtil
