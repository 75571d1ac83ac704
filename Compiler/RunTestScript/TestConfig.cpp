#include "RunTestScript/TestConfig.h"

namespace TestConfig {

const simulationSettings& emptySimulationSettings() {
  static const simulationSettings empty{};
  return empty;
}

}  // namespace TestConfig
