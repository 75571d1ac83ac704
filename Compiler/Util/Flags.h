#pragma once
// Flags: the kernel's debug flags and configuration flags, their tables, the
// flag reader of the command line, and the queries every module makes.
//
// The record constants are built when the program starts; do not read them
// from the initialiser of another static object.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Util/FlagsTypes.h"
#include "Util/List.h"

namespace Flags {

// ---- the debug flags, in index order ----------------------------------------
extern const debugFlag FAILTRACE;
extern const debugFlag CEVAL;
extern const debugFlag CHECK_BACKEND_DAE;
extern const debugFlag PARMODAUTO;
extern const debugFlag PTHREADS;
extern const debugFlag EVENTS;
extern const debugFlag DUMP_INLINE_SOLVER;
extern const debugFlag EVALFUNC;
extern const debugFlag GEN;
extern const debugFlag DYNLOAD;
extern const debugFlag GENERATE_CODE_CHEAT;
extern const debugFlag CGRAPH_GRAPH_VIZ_FILE;
extern const debugFlag CGRAPH_GRAPH_VIZ_SHOW;
extern const debugFlag USEDEP;
extern const debugFlag CHECK_DAECREF_TYPE;
extern const debugFlag CHECK_ASUB;
extern const debugFlag INSTANCE;
extern const debugFlag CACHE;
extern const debugFlag RML;
extern const debugFlag TAIL;
extern const debugFlag LOOKUP;
extern const debugFlag PATTERNM_SKIP_FILTER_UNUSED_BINDINGS;
extern const debugFlag PATTERNM_ALL_INFO;
extern const debugFlag PATTERNM_DEAD_CODE_ELIMINIATION;
extern const debugFlag PATTERNM_MOVE_LAST_EXP;
extern const debugFlag EXPERIMENTAL_REDUCTIONS;
extern const debugFlag EVALPARAM;
extern const debugFlag TYPES;
extern const debugFlag SHOW_STATEMENT;
extern const debugFlag DUMP;
extern const debugFlag GRAPHVIZ;
extern const debugFlag EXECSTAT;
extern const debugFlag TRANSFORMSBEFOREDUMP;
extern const debugFlag DAEDUMPGRAPHV;
extern const debugFlag INTERACTIVE;
extern const debugFlag INTERACTIVE_CORBA;
extern const debugFlag INTERACTIVEDUMP;
extern const debugFlag RELIDX;
extern const debugFlag DUMPREPL;
extern const debugFlag DUMP_FPREPL;
extern const debugFlag DUMP_PARAMREPL;
extern const debugFlag DUMP_PPREPL;
extern const debugFlag DUMP_EAREPL;
extern const debugFlag DEBUG_ALIAS;
extern const debugFlag TEARINGDUMP;
extern const debugFlag SYMJACDUMP;
extern const debugFlag SYMJACDUMPVERBOSE;
extern const debugFlag SYMJACDUMPEQN;
extern const debugFlag SYMJACWARNINGS;
extern const debugFlag DUMP_SPARSE_PATTERN;
extern const debugFlag DUMP_SPARSE_PATTERN_VERBOSE;
extern const debugFlag BLTDUMP;
extern const debugFlag DUMMYSELECT;
extern const debugFlag DUMPDAELOW;
extern const debugFlag DUMPINDXDAE;
extern const debugFlag OPTDAEDUMP;
extern const debugFlag EXEC_HASH;
extern const debugFlag PARAMDLOWDUMP;
extern const debugFlag DUMP_ENCAPSULATE_WHEN_CONDITIONS;
extern const debugFlag ON_RELAXATION;
extern const debugFlag SHORT_OUTPUT;
extern const debugFlag COUNT_OPERATIONS;
extern const debugFlag CGRAPH;
extern const debugFlag UPDMOD;
extern const debugFlag STATIC;
extern const debugFlag TPL_PERF_TIMES;
extern const debugFlag CHECK_SIMPLIFY;
extern const debugFlag SCODE_INST;
extern const debugFlag WRITE_TO_BUFFER;
extern const debugFlag BACKENDDAEINFO;
extern const debugFlag GENDEBUGSYMBOLS;
extern const debugFlag STATESELECTION;
extern const debugFlag DUMPEQNINORDER;
extern const debugFlag SYMBOLIC_INITIALIZATION;
extern const debugFlag DUMPOPTINIT;
extern const debugFlag SEMI_LINEAR;
extern const debugFlag UNCERTAINTIES;
extern const debugFlag SHOW_START_ORIGIN;
extern const debugFlag DO_LINEAR_TEARING;
extern const debugFlag DUMPINITIALSYSTEM;
extern const debugFlag GRAPH_INST;
extern const debugFlag GRAPH_INST_RUN_DEP;
extern const debugFlag GRAPH_INST_GEN_GRAPH;
extern const debugFlag GRAPH_INST_SHOW_GRAPH;
extern const debugFlag DUMP_CONSTREPL;
extern const debugFlag PEDANTIC;
extern const debugFlag SHOW_EQUATION_SOURCE;
extern const debugFlag NLSANALYTIC_JACOBIAN;
extern const debugFlag INLINE_SOLVER;
extern const debugFlag HPCOM;
extern const debugFlag INITIALIZATION;
extern const debugFlag INLINE_FUNCTIONS;
extern const debugFlag DUMP_SCCGRAPH_ML;
extern const debugFlag TEARINGDUMP_V;
extern const debugFlag DISABLE_SINGLE_FLOW_EQ;
extern const debugFlag PARTLINTORNSYSTEM;
extern const debugFlag DISCRETEINFO;
extern const debugFlag GRAPHVIZ_DUMP;
extern const debugFlag INFO_XML_OPERATIONS;
extern const debugFlag HPCOM_DUMP;
extern const debugFlag RESOLVE_LOOPS;
extern const debugFlag DISABLE_WINDOWS_PATH_CHECK_WARNING;
extern const debugFlag DISABLE_RECORD_CONSTRUCTOR_OUTPUT;
extern const debugFlag DUMP_TRANSFORMED_MODELICA;
extern const debugFlag EVAL_CONST_FUNCS;
extern const debugFlag HPCOM_ANALYZATION_MODE;
extern const debugFlag STRICT_RML;
extern const debugFlag IMPL_ODE;
extern const debugFlag EVAL_FUNC_DUMP;
extern const debugFlag PRINT_STRUCTURAL_PARAMETERS;
extern const debugFlag ITERATION_VARS;
extern const debugFlag ACCEPT_TOO_MANY_FIELDS;
extern const debugFlag HPCOM_MEMORY_OPT;
extern const debugFlag DUMP_SYNCHRONOUS;
extern const debugFlag STRIP_PREFIX;
extern const debugFlag DO_SCODE_DEP;
extern const debugFlag SHOW_INST_CACHE_INFO;
extern const debugFlag DUMP_UNITS;
extern const debugFlag DUMP_EQ_IN_UC;
extern const debugFlag DUMP_EQ_UCSTRUCT;
extern const debugFlag SHOW_DAE_GENERATION;
extern const debugFlag RESHUFFLE_POST;
extern const debugFlag SHOW_EXPANDABLE_INFO;
extern const debugFlag DUMP_HOMOTOPY;
extern const debugFlag DUMPMIXED;

// ---- the configuration flags, in index order -----------------------------------
extern const configFlag DEBUG;
extern const configFlag HELP;
extern const configFlag RUNNING_TESTSUITE;
extern const configFlag VERSION;
extern const configFlag TARGET;
extern const configFlag GRAMMAR;
extern const configFlag ANNOTATION_VERSION;
extern const configFlag STD;
extern const configFlag SHOW_ERROR_MESSAGES;
extern const configFlag SHOW_ANNOTATIONS;
extern const configFlag NO_SIMPLIFY;
extern const configFlag PRE_OPT_MODULES;
extern const configFlag CHEAPMATCHING_ALGORITHM;
extern const configFlag MATCHING_ALGORITHM;
extern const configFlag INDEX_REDUCTION_METHOD;
extern const configFlag POST_OPT_MODULES;
extern const configFlag SIM_CODE_TARGET;
extern const configFlag ORDER_CONNECTIONS;
extern const configFlag TYPEINFO;
extern const configFlag KEEP_ARRAYS;
extern const configFlag MODELICA_OUTPUT;
extern const configFlag SILENT;
extern const configFlag CORBA_SESSION_NAME;
extern const configFlag NUM_PROCS;
extern const configFlag LATENCY;
extern const configFlag BANDWIDTH;
extern const configFlag INST_CLASS;
extern const configFlag VECTORIZATION_LIMIT;
extern const configFlag SIMULATION_CG;
extern const configFlag EVAL_ANNOTATION_PARAMS;
extern const configFlag CHECK_MODEL;
extern const configFlag CEVAL_EQUATION;
extern const configFlag UNIT_CHECKING;
extern const configFlag TRANSLATE_DAESTRING;
extern const configFlag GENERATE_LABELED_SIM_CODE;
extern const configFlag REDUCE_TERMS;
extern const configFlag REDUCTION_METHOD;
extern const configFlag PLOT_SILENT;
extern const configFlag LOCALE;
extern const configFlag DEFAULT_OCLDEVICE;
extern const configFlag MAX_TRAVERSALS;
extern const configFlag DUMP_TARGET;
extern const configFlag DELAY_BREAK_LOOP;
extern const configFlag TEARING_METHOD;
extern const configFlag SCALARIZE_MIN_MAX;
extern const configFlag QOR_TESTSUITE;
extern const configFlag SCALARIZE_BINDINGS;
extern const configFlag CORBA_OBJECT_REFERENCE_FILE_PATH;
extern const configFlag HPCOM_SCHEDULER;
extern const configFlag TEARING_HEURISTIC;
extern const configFlag HPCOM_CODE;
extern const configFlag REWRITE_RULES_FILE;
extern const configFlag REPLACE_HOMOTOPY;
extern const configFlag GENERATE_SYMBOLIC_JACOBIAN;
extern const configFlag GENERATE_SYMBOLIC_LINEARIZATION;
extern const configFlag INT_ENUM_CONVERSION;
extern const configFlag PROFILING;
extern const configFlag RESHUFFLE;
extern const configFlag NEW_UNIT_CHECKING;
extern const configFlag G_DYN_OPT;

// Values of the "grammar" enumeration.
inline constexpr std::int64_t MODELICA = 1;
inline constexpr std::int64_t METAMODELICA = 2;
inline constexpr std::int64_t PARMODELICA = 3;
inline constexpr std::int64_t OPTIMICA = 4;

// ---- tables ---------------------------------------------------------------------
const List<debugFlag>& allDebugFlags();
const List<configFlag>& allConfigFlags();
bool defaultDebugFlag(const debugFlag& flag);
Array<std::uint8_t> createDebugFlags();
Array<flagData> createConfigFlags();
// Writes the default at the expected index and gives the next index; a record
// out of place queues an internal error and fails.
std::int64_t setDefaultConfig(const configFlag& flag, const Array<flagData>& values, std::int64_t expectedIndex);
std::int64_t checkDebugFlag(const debugFlag& flag, std::int64_t expectedIndex);

// ---- reading the command line ------------------------------------------------------
// Reads the flags among the arguments and gives the other arguments.
List<std::string> readArgs(const List<std::string>& arguments);
bool readArg(const flagTables& tables, const std::string& argument);
bool parseFlag(const std::string& text, const flagTables& tables);
bool parseConfigFlag(const std::string& name, const List<std::string>& values, const flagTables& tables);
// The matching record, or nullptr after queuing "Unknown option".
const configFlag* lookupConfigFlag(const std::string& name);
bool matchConfigFlag(const std::string& name, const configFlag& flag);
void evaluateConfigFlag(const configFlag& flag, const List<std::string>& values, const flagTables& tables);
void setConfigFlag(const configFlag& flag, const Array<flagData>& configValues, const List<std::string>& values);
void setDebugFlag(const std::string& text, const Array<std::uint8_t>& debugValues);
void setDebugFlag2(const std::string& name, bool value, const Array<std::uint8_t>& debugValues);
bool matchDebugFlag(const std::string& name, const debugFlag& flag);
std::pair<Array<std::uint8_t>, bool> updateDebugFlagArray(const Array<std::uint8_t>& debugValues, bool value,
                                                          const debugFlag& flag);

// ---- conversion ---------------------------------------------------------------------
std::optional<flagData> stringFlagData(const List<std::string>& values, const flagData& defaultValue,
                                       const std::optional<validOptions>& options, const std::string& name);
bool stringBool(const std::string& text);
std::int64_t stringInt(const std::string& text);
std::string printExpectedTypeStr(const flagData& value);
std::string printActualTypeStr(const List<std::string>& values);
List<std::string> getValidStringOptions(const validOptions& options);
void applySideEffects(const configFlag& flag, const flagData& value);
Array<flagData> updateConfigFlagArray(const Array<flagData>& configValues, const flagData& value,
                                      const configFlag& flag);
bool configFlagsIsEqualIndex(const configFlag& a, const configFlag& b);

// ---- queries and setters --------------------------------------------------------------
bool isSet(const debugFlag& flag);
flagData getConfigValue(const configFlag& flag);
bool getConfigBool(const configFlag& flag);
std::int64_t getConfigInt(const configFlag& flag);
std::string getConfigString(const configFlag& flag);
List<std::string> getConfigStringList(const configFlag& flag);
std::int64_t getConfigEnum(const configFlag& flag);
void setConfigValue(const configFlag& flag, const flagData& value);
void setConfigBool(const configFlag& flag, bool value);
void setConfigEnum(const configFlag& flag, std::int64_t value);
flagTables loadFlags();
void saveFlags(const flagTables& tables);
void initialize();
// Every flag back to its default (fresh arrays).
void resetToDefaults();

}  // namespace Flags
