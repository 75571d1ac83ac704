#include "Back/ScriptFunctionTypes.h"

namespace ScriptFunctionTypes {

const std::pair<std::optional<std::string>, TestConfig::simulationSettings> unsetSimulationSettings{
    std::nullopt, TestConfig::emptySimulationSettings()};

}  // namespace ScriptFunctionTypes
