#pragma once
// SettingsZo: the typed settings of one kernel session: a key/value table,
// a record of fixed settings, the session's own debug flags ("+d=") and the
// catch-exceptions switch. Main-thread state without locks.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Back/ErrorExt.h"
#include "Back/SimCodegenUtil.h"
#include "Util/ArgLex.h"
#include "Util/System.h"
#include "Util/List.h"
#include "shared/Sandbox.h"

namespace SettingsZo {

// String, Integer or Bool, in this order.
using SettingValue = std::variant<std::string, std::int64_t, bool>;

// The target operating system of generated code.
using targetOS = System::platform;
enum class targetArch { x86, x86_64, arm };

struct ProgramFacts {
  bool partialInstantiation = false;
  bool hasStreamConnectors = false;
  bool hasInnerOuterDefinitions = false;
  bool hasExpandableConnectors = false;
  bool usesCardinality = false;
};

using DebugFlagMap = std::map<std::string, bool>;

struct Settings {
  std::map<std::string, SettingValue> table;
  std::shared_ptr<const DebugFlagMap> debugFlags = std::make_shared<const DebugFlagMap>();
  std::int64_t execstatLevel = 0;
  std::int64_t randomSeed = 0;
  targetOS compilerTargetOS = System::qor_platform();
  targetArch compilerTargetArch = targetArch::x86_64;
  bool tearing = true;
  std::int64_t equationSystemBranching = 8;
  bool analyticJacobian = false;
  bool unitChecking = false;
  bool stopOnError = false;
  bool runningTestScript = false;
  bool simulationLogNoStderr = false;
  bool logSelectedStates = false;
  bool logIndexReduction = false;
  bool logCompilation = false;
  bool execstatJSON = false;
  List<SimCodegenUtil::eqSysId> untornSystems;  // newest first
  ProgramFacts programFacts;
};

// ---- the live record and snapshots ------------------------------------------
// The live session settings and the sandbox's live settings, both by reference
// (not copies). Converts to the session settings alone for callers that keep
// only those.
struct SettingsPair {
  Settings& first;
  Sandbox::settings& second;
  operator Settings&() const { return first; }
};
SettingsPair getSettings();
// Replaces every field of the live record by those of the given one, then
// hands the sandbox part to Sandbox::setSettings, which keeps the sandbox's
// set-once rules: sandbox mode is never switched off and approved locations
// already set are never replaced. The catch-exceptions switch stays.
void setSettings(Settings settings, const Sandbox::settings& sandbox);
// The pair that getSettings gave (then nothing changes) or one built from copies.
void setSettings(const SettingsPair& pair);
// The session settings alone, as a snapshot read from a file installs them:
// a file never changes the sandbox settings.
void setSettings(Settings settings);
// A snapshot as text (versioned JSON) and back. A malformed text is refused
// with a KernelFailure that says what is wrong.
std::string serializeSettings(const Settings& settings);
Settings parseSettings(const std::string& text);
// The live record and catch-exceptions switch back to their start values.
void reset();

// ---- generic operations on the table ------------------------------------------
void setStringValue(const std::string& key, const std::string& value);
void setBoolValue(const std::string& key, bool value);
void setIntegerValue(const std::string& key, std::int64_t value);
std::string getStringValue(const std::string& key);
std::optional<std::string> getStringOption(const std::string& key);
bool getBoolValue(const std::string& key);
std::optional<bool> getBoolOption(const std::string& key);
std::int64_t getIntegerValue(const std::string& key);
void removeValue(const std::string& key);
bool isFlagSet(const std::string& key);

// ---- stage runs and exports ---------------------------------------------------------
void setRunFrontendInput(const std::string& file);
std::optional<std::string> getRunFrontendInput();
void setRunFrontendExport(const std::optional<std::string>& file);
std::optional<std::string> getRunFrontendExport();
void setRunBackendInput(const std::string& file);
std::optional<std::string> getRunBackendInput();
void setRunBackendExport(const std::optional<std::string>& file);
void unsetRunBackendExport();
std::optional<std::string> getRunBackendExport();
void setRunBuildModelInput(const std::string& file);
std::optional<std::string> getRunBuildModelInput();
void setRunBuildModelExport(const std::optional<std::string>& file);
std::optional<std::string> getRunBuildModelExport();
void setRunDetachedMode(const std::string& file);
std::optional<std::string> getRunDetachedMode();
// Runs the computation with "runBackendExport" set, and removes the key
// afterwards whether it returned or failed.
template <class F>
auto withRunBackendExport(const std::optional<std::string>& file, F&& computation) {
  setRunBackendExport(file);
  struct Unset {
    ~Unset() { unsetRunBackendExport(); }
  } unset;
  return std::forward<F>(computation)();
}

// ---- compiler -----------------------------------------------------------------------
void setCompileCommand(const std::string& s);
std::string getCompileCommand();
void setCompilerPath(const std::string& s);
std::string getCompilerPath();
void setCompilerVersion(const std::string& s);
std::string getCompilerVersion();
void setCompilerUserFlags(const std::string& s);
std::string getCompilerUserFlags();
void setCompilerSDKPath(const std::string& s);
std::string getCompilerSDKPath();
void setCompilerSetupScriptUserArgs(const std::string& s);
std::string getCompilerSetupScriptUserArgs();
void setCompilerWarningsAsErrors(bool b);
bool getCompilerWarningsAsErrors();

// ---- models, front end and translation ---------------------------------------------
void setCheckModel(bool b);
bool getCheckModel();
void setIsSimulationModel(bool b);
bool getCheckNonSimulationModel();
void setTranslatedClass(const std::string& s);
std::string getTranslatedClass();
void setDynamicStateSelection(const std::string& s);
std::string getDynamicStateSelection();
void setAllowConditionedSolvability(bool b);
std::optional<bool> getAllowConditionedSolvability();
void setErrorVerbosity(ErrorExt::verbosity v);
void setOutputBlockDebug(bool b);
bool getOutputBlockDebug();
void setDebugModelMode(bool b);
bool getDebugModelMode();
void setLFrontendLevel(bool oldFrontEnd, const std::string& level);
std::optional<std::string> getLFrontendLevel();
bool isLFrontendLevelSet();
void setLFrontendErrorsToWarnings(bool b);
bool getLFrontendErrorsToWarnings();
void setReparse(bool b);
bool getReparse();
bool isReparseSet();

// ---- model test runs -------------------------------------------------------------------
void setTestName(const std::string& s);
std::string getTestName();
void setReferenceResultsDir(const std::string& s);
std::string getReferenceResultsDir();
void setVarsFile(const std::string& s);
std::optional<std::string> getVarsFile();
void setSetBaseline(bool b);
bool getSetBaseline();
void setSkipChecks(bool b);
bool getSkipChecks();
void setSimulationTimeout(std::int64_t n);
std::int64_t getSimulationTimeout();
void setSimulationVerbosity(std::int64_t n);
std::int64_t getSimulationVerbosity();
void setTruncateSimulationLog(std::int64_t n);
std::int64_t getTruncateSimulationLog();

// ---- session and output ------------------------------------------------------------------
void setEcho(bool b);
bool getEcho();
void setDeveloperMode(bool b);
bool getDeveloperMode();
void setVersionRequestMode(bool b);
bool getVersionRequestMode();
enum class interactiveInterface { none, socket };
bool setInteractiveInterface(const std::string& text);
interactiveInterface getInteractiveInterface();
void setChunkSize(std::int64_t n);
std::int64_t getChunkSize();
void setOPCUASetupScript(const std::string& script, const std::optional<std::string>& output);
std::pair<std::optional<std::string>, std::optional<std::string>> getOPCUASetupScript();

// ---- fields of the record --------------------------------------------------------------------
targetOS getCompilerTargetOS();
void setCompilerTargetOS(targetOS os);
targetArch getCompilerTargetArch();
void setCompilerTargetArch(targetArch arch);
bool getTearing();
void setTearing(bool b);
std::int64_t getEquationSystemBranching();
void setEquationSystemBranching(std::int64_t n);
bool getAnalyticJacobian();
void setAnalyticJacobian(bool b);
bool getUnitChecking();
void setUnitChecking(bool b);
bool getStopOnError();
void setStopOnError(bool b);
bool getRunningTestScript();
void setRunningTestScript(bool b);  // also the message queue's test-script switch
bool getSimulationLogNoStderr();
void setSimulationLogNoStderr(bool b);
bool getLogSelectedStates();
void setLogSelectedStates(bool b);
bool getLogIndexReduction();
void setLogIndexReduction(bool b);
bool getLogCompilation();
void setLogCompilation(bool b);
bool getExecstatJSON();
void setExecstatJSON(bool b);
void addUntornSystem(const SimCodegenUtil::eqSysId& id);
bool tearingEnabledForSystem(const SimCodegenUtil::eqSysId& id);
std::int64_t randomInitSeed();
bool debugFlagExecstat(std::int64_t level);
ProgramFacts& programFacts();
bool catchExceptions();
void setCatchExceptions(bool b);

// ---- session debug flags -----------------------------------------------------------------------
bool debugFlag(const std::string& name);
void setDebugFlag(const std::string& name, bool value);
void setDebugFlags(const std::string& text);

// ---- from the command line -------------------------------------------------------------------------
void initialize();
// Applies one kernel token; false leaves it for the general flag reader.
bool handleArg(const ArgLex::token& token);
List<ArgLex::token> args(const List<ArgLex::token>& tokens);
void initializeDependentFlags();
void warnRemainingFlags(const List<std::string>& arguments);
SimCodegenUtil::eqSysId eqSysId_of_string(const std::string& text);

// The start-up's reading of the command line after the defaults: the tokens
// the settings take, the dependent settings, the warnings for flag-like
// leftovers and the general flag reader. Gives the file and script arguments.
List<std::string> processArguments(const List<ArgLex::token>& tokens);
// Lexes argv, enters the defaults and processes the arguments. Failures
// (KernelFailure, Error::ErrorMessageInfo) pass to the caller, which reports
// them and ends the kernel.
struct CommandLine {
  std::string programPath;
  List<std::string> arguments;
};
CommandLine readCommandLine(const std::vector<std::string>& argv);

}  // namespace SettingsZo
