#pragma once
// Config: named, typed questions about the flags, read at the time of the call.

#include <cstdint>
#include <string>

namespace Config {

bool helpRequest();
bool showStartOrigin();
std::string classToInstantiate();
bool versionRequest();
bool getRunningQorTestsuite();
bool acceptOptimicaGrammar();
bool splitArrays();
bool scalarizeMinMax();
bool getRunningTestsuite();
std::int64_t vectorizationLimit();
std::int64_t acceptedGrammar();
bool intEnumConversion();
bool showAnnotations();
bool scalarizeBindings();
bool typeinfo();
bool orderConnections();
bool getEvaluateParametersInAnnotations();

}  // namespace Config
