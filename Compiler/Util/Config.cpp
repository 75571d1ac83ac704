#include "Util/Config.h"

#include "Util/Flags.h"

namespace Config {

bool helpRequest() { return !Flags::getConfigString(Flags::HELP).empty(); }
bool showStartOrigin() { return Flags::isSet(Flags::SHOW_START_ORIGIN); }
std::string classToInstantiate() { return Flags::getConfigString(Flags::INST_CLASS); }
bool versionRequest() { return Flags::getConfigBool(Flags::VERSION); }
bool getRunningQorTestsuite() { return Flags::getConfigBool(Flags::QOR_TESTSUITE); }
bool acceptOptimicaGrammar() { return Flags::getConfigEnum(Flags::GRAMMAR) == Flags::OPTIMICA; }
bool splitArrays() { return !Flags::getConfigBool(Flags::KEEP_ARRAYS); }
bool scalarizeMinMax() { return Flags::getConfigBool(Flags::SCALARIZE_MIN_MAX); }
bool getRunningTestsuite() { return !Flags::getConfigString(Flags::RUNNING_TESTSUITE).empty(); }
std::int64_t vectorizationLimit() { return Flags::getConfigInt(Flags::VECTORIZATION_LIMIT); }
std::int64_t acceptedGrammar() { return Flags::getConfigEnum(Flags::GRAMMAR); }
bool intEnumConversion() { return Flags::getConfigBool(Flags::INT_ENUM_CONVERSION); }
bool showAnnotations() { return Flags::getConfigBool(Flags::SHOW_ANNOTATIONS); }
bool scalarizeBindings() { return Flags::getConfigBool(Flags::SCALARIZE_BINDINGS); }
bool typeinfo() { return Flags::getConfigBool(Flags::TYPEINFO); }
bool orderConnections() { return Flags::getConfigBool(Flags::ORDER_CONNECTIONS); }
bool getEvaluateParametersInAnnotations() { return Flags::getConfigBool(Flags::EVAL_ANNOTATION_PARAMS); }

}  // namespace Config
