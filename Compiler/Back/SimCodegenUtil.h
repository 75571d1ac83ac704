#pragma once
// Identifiers of the equation systems of generated simulation code.

#include <cstdint>
#include <string>

namespace SimCodegenUtil {

// The partition an equation system belongs to: initialization, the ODE
// system, zero crossings, or a numbered clocked base partition.
enum class partitionKind { INIT, ODE, ZC, CBP };

struct partitionLabel {
  partitionKind kind = partitionKind::ODE;
  std::int64_t basePartition = 0;  // the number of a clocked base partition
};

struct eqSysIndex {
  std::int64_t index = 0;
};

struct eqSysId {
  partitionLabel label;
  eqSysIndex index;
};

// "init", "ode", "zc" or "cbp-<n>".
std::string string_of_partitionLabel(const partitionLabel& label);
// The id of a label with index 0.
eqSysId create_eqSysId(const partitionLabel& label);
// Equal when label and index are equal.
bool eqSysIdEqual(const eqSysId& a, const eqSysId& b);

}  // namespace SimCodegenUtil
