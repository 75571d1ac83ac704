#include "Back/SettingsZo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cstdio>
#include <random>

#include "Util/Failure.h"
#include "shared/Platform.h"
#include "shared/Sandbox.h"
#include "Util/Flags.h"
#include "Util/Numbers.h"
#include "shared/StringZo.h"

namespace SettingsZo {

namespace {

struct State {
  Settings settings;
  bool catchExceptions = true;
  State() { settings.compilerTargetArch = Platform::getDefaultCompilerArch(); }
};

State& st() {
  static State s;
  return s;
}

auto& table() { return st().settings.table; }

void writeOut(const std::string& s, bool flush) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  if (flush) std::fflush(stdout);
}

void writeErr(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), stderr);
  std::fflush(stderr);
}

const SettingValue* find(const std::string& key) {
  auto it = table().find(key);
  return it == table().end() ? nullptr : &it->second;
}

[[noreturn]] void wrongKind(const std::string& key, const char* what) {
  throw KernelFailure("The setting '" + key + "' is not a " + what + ".");
}

}  // namespace

// ---- the live record ----------------------------------------------------------------

SettingsPair getSettings() { return SettingsPair{st().settings, Sandbox::getSettings()}; }

void setSettings(Settings settings) { st().settings = std::move(settings); }

void setSettings(Settings settings, const Sandbox::settings& sandbox) {
  setSettings(std::move(settings));
  Sandbox::setSettings(sandbox);
}

void setSettings(const SettingsPair& pair) {
  // The live record given back to itself stays as it is.
  if (&pair.first != &st().settings) st().settings = pair.first;
  Sandbox::setSettings(pair.second);
}
void reset() { st() = State{}; }

// ---- generic operations ----------------------------------------------------------------

void setStringValue(const std::string& key, const std::string& value) { table()[key] = value; }
void setBoolValue(const std::string& key, bool value) { table()[key] = value; }
void setIntegerValue(const std::string& key, std::int64_t value) { table()[key] = value; }

std::string getStringValue(const std::string& key) { return getStringOption(key).value_or(""); }

std::optional<std::string> getStringOption(const std::string& key) {
  const SettingValue* v = find(key);
  if (!v) return std::nullopt;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  wrongKind(key, "string");
}

bool getBoolValue(const std::string& key) {
  const SettingValue* v = find(key);
  if (!v) return false;
  if (auto* b = std::get_if<bool>(v)) return *b;
  wrongKind(key, "boolean");
}

std::optional<bool> getBoolOption(const std::string& key) {
  const SettingValue* v = find(key);
  if (!v) return std::nullopt;
  if (auto* b = std::get_if<bool>(v)) return *b;
  wrongKind(key, "Boolean");
}

std::int64_t getIntegerValue(const std::string& key) {
  const SettingValue* v = find(key);
  if (!v) return 0;
  if (auto* i = std::get_if<std::int64_t>(v)) return *i;
  wrongKind(key, "integer");
}

void removeValue(const std::string& key) { table().erase(key); }
bool isFlagSet(const std::string& key) { return find(key) != nullptr; }

// ---- stage runs and exports ----------------------------------------------------------------

void setRunFrontendInput(const std::string& f) { setStringValue("runFrontendInput", f); }
std::optional<std::string> getRunFrontendInput() { return getStringOption("runFrontendInput"); }
void setRunFrontendExport(const std::optional<std::string>& f) { setStringValue("runFrontendExport", f.value_or("")); }
std::optional<std::string> getRunFrontendExport() { return getStringOption("runFrontendExport"); }
void setRunBackendInput(const std::string& f) { setStringValue("runBackendInput", f); }
std::optional<std::string> getRunBackendInput() { return getStringOption("runBackendInput"); }
void setRunBackendExport(const std::optional<std::string>& f) { setStringValue("runBackendExport", f.value_or("")); }
void unsetRunBackendExport() { removeValue("runBackendExport"); }
std::optional<std::string> getRunBackendExport() { return getStringOption("runBackendExport"); }
void setRunBuildModelInput(const std::string& f) { setStringValue("runBuildModelInput", f); }
std::optional<std::string> getRunBuildModelInput() { return getStringOption("runBuildModelInput"); }
void setRunBuildModelExport(const std::optional<std::string>& f) {
  setStringValue("runBuildModelExport", f.value_or(""));
}
std::optional<std::string> getRunBuildModelExport() { return getStringOption("runBuildModelExport"); }
void setRunDetachedMode(const std::string& f) { setStringValue("runDetachedMode", f); }
std::optional<std::string> getRunDetachedMode() { return getStringOption("runDetachedMode"); }

// ---- compiler ----------------------------------------------------------------------------------

void setCompileCommand(const std::string& s) { setStringValue("compileCommand", s); }
std::string getCompileCommand() { return getStringValue("compileCommand"); }
void setCompilerPath(const std::string& s) { setStringValue("compilerPath", s); }
std::string getCompilerPath() { return getStringValue("compilerPath"); }
void setCompilerVersion(const std::string& s) { setStringValue("compilerVersion", s); }
std::string getCompilerVersion() { return getStringValue("compilerVersion"); }
void setCompilerUserFlags(const std::string& s) { setStringValue("compilerUserFlags", s); }
std::string getCompilerUserFlags() { return getStringValue("compilerUserFlags"); }
void setCompilerSDKPath(const std::string& s) { setStringValue("compilerSDKPath", s); }
std::string getCompilerSDKPath() { return getStringValue("compilerSDKPath"); }
void setCompilerSetupScriptUserArgs(const std::string& s) { setStringValue("compilerSetupScriptUserArgs", s); }
std::string getCompilerSetupScriptUserArgs() { return getStringValue("compilerSetupScriptUserArgs"); }
void setCompilerWarningsAsErrors(bool b) { setBoolValue("compilerWarningsAsErrors", b); }
bool getCompilerWarningsAsErrors() { return getBoolValue("compilerWarningsAsErrors"); }

// ---- models, front end and translation ------------------------------------------------------------

void setCheckModel(bool b) { setBoolValue("checkModel", b); }
bool getCheckModel() { return getBoolValue("checkModel"); }
void setIsSimulationModel(bool b) { setBoolValue("isSimulationModel", b); }
bool getCheckNonSimulationModel() { return getCheckModel() && !getBoolValue("isSimulationModel"); }
void setTranslatedClass(const std::string& s) { setStringValue("translatedClass", s); }
std::string getTranslatedClass() { return getStringValue("translatedClass"); }
void setDynamicStateSelection(const std::string& s) { setStringValue("dynamicStateSelectionSetting", s); }
std::string getDynamicStateSelection() { return getStringValue("dynamicStateSelectionSetting"); }
void setAllowConditionedSolvability(bool b) { setBoolValue("allowConditionedSolvability", b); }
std::optional<bool> getAllowConditionedSolvability() { return getBoolOption("allowConditionedSolvability"); }

void setErrorVerbosity(ErrorExt::verbosity v) {
  ErrorExt::setErrorVerbosity(v);
  setAllowConditionedSolvability(v == ErrorExt::verbosity::normal);
}

void setOutputBlockDebug(bool b) { setBoolValue("outputBlockDebug", b); }
bool getOutputBlockDebug() { return getBoolValue("outputBlockDebug"); }
void setDebugModelMode(bool b) { setBoolValue("debugModel", b); }
bool getDebugModelMode() { return getBoolValue("debugModel"); }

void setLFrontendLevel(bool oldFrontEnd, const std::string& level) {
  static const char* const levels[] = {"none",          "instantiate", "missing-inner", "flatten", "restrictions",
                                       "type-checking", "passes",      "connect",       "dae"};
  bool ok = false;
  for (const char* l : levels) ok = ok || level == l;
  if (!ok)
    throw KernelFailure(
        "the given string is not a valid level for +lfrontend=... flag\nThe valid levels are: none, instantiate, "
        "missing-inner, flatten, type-checking, passes, connect, dae");
  setBoolValue("LFrontendOld", oldFrontEnd);
  setStringValue("LFrontend", level);
}

std::optional<std::string> getLFrontendLevel() { return getStringOption("LFrontend"); }
bool isLFrontendLevelSet() { return getBoolValue("LFrontendOld"); }
void setLFrontendErrorsToWarnings(bool b) { setBoolValue("LFrontendErrorsToWarnings", b); }
bool getLFrontendErrorsToWarnings() { return getBoolValue("LFrontendErrorsToWarnings"); }
void setReparse(bool b) { setBoolValue("Reparse", b); }
bool getReparse() { return getBoolValue("Reparse"); }
bool isReparseSet() { return isFlagSet("Reparse"); }

// ---- model test runs -------------------------------------------------------------------------------

void setTestName(const std::string& s) { setStringValue("testName", s); }
std::string getTestName() { return getStringValue("testName"); }
void setReferenceResultsDir(const std::string& s) { setStringValue("referenceResultsDir", s); }
std::string getReferenceResultsDir() { return getStringValue("referenceResultsDir"); }
void setVarsFile(const std::string& s) { setStringValue("varsfile", s); }
std::optional<std::string> getVarsFile() { return getStringOption("varsfile"); }
void setSetBaseline(bool b) { setBoolValue("setBaseline", b); }
bool getSetBaseline() { return getBoolValue("setBaseline"); }
void setSkipChecks(bool b) { setBoolValue("skipChecks", b); }
bool getSkipChecks() { return getBoolValue("skipChecks"); }
void setSimulationTimeout(std::int64_t n) { setIntegerValue("simulationTimeout", n); }
std::int64_t getSimulationTimeout() { return getIntegerValue("simulationTimeout"); }
void setSimulationVerbosity(std::int64_t n) { setIntegerValue("simulationVerbosity", n); }
std::int64_t getSimulationVerbosity() { return getIntegerValue("simulationVerbosity"); }
void setTruncateSimulationLog(std::int64_t n) { setIntegerValue("truncateSimLog", n); }
std::int64_t getTruncateSimulationLog() { return getIntegerValue("truncateSimLog"); }

// ---- session and output --------------------------------------------------------------------------------

void setEcho(bool b) { setBoolValue("echo", b); }
bool getEcho() { return getBoolValue("echo"); }
void setDeveloperMode(bool b) { setBoolValue("DeveloperMode", b); }
bool getDeveloperMode() { return getBoolValue("DeveloperMode"); }
void setVersionRequestMode(bool b) { setBoolValue("versionRequest", b); }
bool getVersionRequestMode() { return getBoolValue("versionRequest"); }

bool setInteractiveInterface(const std::string& text) {
  if (text == "socket") {
    setStringValue("interactive-interface", text);
    return true;
  }
  writeErr("Invalid interactive mode interface: " + text + "\n");
  return false;
}

interactiveInterface getInteractiveInterface() {
  if (auto s = getStringOption("interactive-interface")) {
    if (*s == "socket") return interactiveInterface::socket;
    throw KernelFailure("Invalid interactive mode interface: " + *s + "\n");
  }
  if (debugFlag("interactiveSocket")) {
    writeErr("Warning: The command line debug flag +d=interactiveSocket has been deprecated in favor of +i.\n");
    return interactiveInterface::socket;
  }
  return interactiveInterface::none;
}

void setChunkSize(std::int64_t n) { setIntegerValue("chunkSize", n); }
std::int64_t getChunkSize() { return getIntegerValue("chunkSize"); }

void setOPCUASetupScript(const std::string& script, const std::optional<std::string>& output) {
  setStringValue("OPCUA-setupScript", script);
  setStringValue("OPCUA-setupScript-output", output.value_or(""));
}

std::pair<std::optional<std::string>, std::optional<std::string>> getOPCUASetupScript() {
  auto nonEmpty = [](std::string s) { return s.empty() ? std::nullopt : std::optional<std::string>(s); };
  return {nonEmpty(getStringValue("OPCUA-setupScript")), nonEmpty(getStringValue("OPCUA-setupScript-output"))};
}

// ---- fields ------------------------------------------------------------------------------------------------

targetOS getCompilerTargetOS() { return st().settings.compilerTargetOS; }
void setCompilerTargetOS(targetOS os) { st().settings.compilerTargetOS = os; }
targetArch getCompilerTargetArch() { return st().settings.compilerTargetArch; }
void setCompilerTargetArch(targetArch a) { st().settings.compilerTargetArch = a; }
bool getTearing() { return st().settings.tearing; }
void setTearing(bool b) { st().settings.tearing = b; }
std::int64_t getEquationSystemBranching() { return st().settings.equationSystemBranching; }
void setEquationSystemBranching(std::int64_t n) { st().settings.equationSystemBranching = n; }
bool getAnalyticJacobian() { return st().settings.analyticJacobian; }
void setAnalyticJacobian(bool b) { st().settings.analyticJacobian = b; }
bool getUnitChecking() { return st().settings.unitChecking; }
void setUnitChecking(bool b) { st().settings.unitChecking = b; }
bool getStopOnError() { return st().settings.stopOnError; }
void setStopOnError(bool b) { st().settings.stopOnError = b; }
bool getRunningTestScript() { return st().settings.runningTestScript; }
void setRunningTestScript(bool b) {
  st().settings.runningTestScript = b;
  ErrorExt::setRunningTestScript(b);
}
bool getSimulationLogNoStderr() { return st().settings.simulationLogNoStderr; }
void setSimulationLogNoStderr(bool b) { st().settings.simulationLogNoStderr = b; }
bool getLogSelectedStates() { return st().settings.logSelectedStates; }
void setLogSelectedStates(bool b) { st().settings.logSelectedStates = b; }
bool getLogIndexReduction() { return st().settings.logIndexReduction; }
void setLogIndexReduction(bool b) { st().settings.logIndexReduction = b; }
bool getLogCompilation() { return st().settings.logCompilation; }
void setLogCompilation(bool b) { st().settings.logCompilation = b; }
bool getExecstatJSON() { return st().settings.execstatJSON; }
void setExecstatJSON(bool b) { st().settings.execstatJSON = b; }

void addUntornSystem(const SimCodegenUtil::eqSysId& id) {
  st().settings.untornSystems = cons(id, st().settings.untornSystems);
}

bool tearingEnabledForSystem(const SimCodegenUtil::eqSysId& id) {
  for (const auto& u : st().settings.untornSystems)
    if (SimCodegenUtil::eqSysIdEqual(u, id)) return false;
  return true;
}

std::int64_t randomInitSeed() { return st().settings.randomSeed; }
bool debugFlagExecstat(std::int64_t level) { return level <= st().settings.execstatLevel; }
ProgramFacts& programFacts() { return st().settings.programFacts; }
bool catchExceptions() { return st().catchExceptions; }
void setCatchExceptions(bool b) { st().catchExceptions = b; }

// ---- session debug flags ----------------------------------------------------------------------------------

bool debugFlag(const std::string& name) {
  const auto& m = *st().settings.debugFlags;
  auto it = m.find(name);
  return it != m.end() && it->second;
}

void setDebugFlag(const std::string& name, bool value) {
  auto m = std::make_shared<DebugFlagMap>(*st().settings.debugFlags);
  (*m)[name] = value;
  st().settings.debugFlags = std::move(m);
}

void setDebugFlags(const std::string& text) {
  for (const auto& name : StringZo::split(",", text)) setDebugFlag(name, true);
}

// ---- from the command line -----------------------------------------------------------------------------------

void initialize() {
  setLFrontendLevel(true, "type-checking");
  setDeveloperMode(false);
  setSimulationTimeout(600);
  setReferenceResultsDir("");
  setDynamicStateSelection("Modelica.Mechanics.MultiBody");
  setTestName("");
  setTranslatedClass("");
  setOPCUASetupScript("", std::nullopt);
  setEcho(true);
  setChunkSize(100);
  setAllowConditionedSolvability(true);
  setOutputBlockDebug(false);
  setSkipChecks(false);
  setSimulationVerbosity(-1);
  setTruncateSimulationLog(-1);
  setDebugModelMode(false);
  setCheckModel(false);
  setCompilerPath(Platform::getDefaultCompilerPath());
  setCompileCommand(Platform::getDefaultCompileCommand());
  setCompilerVersion(Platform::getDefaultCompilerVersion());
  setBoolValue("breakWhenDependencies", false);
  setBoolValue("collectZCFromSmooth", true);
  setBoolValue("noCse", false);
  setBoolValue("backPropagateStructural", true);
  setBoolValue("patchPromote", true);
  setBoolValue("structuralCondIfEq", true);
}

namespace {

// "+seed=": off, dev (30 random bits from the system), or an integer.
void applySeed(const ArgLex::token& t) {
  const std::string text = t.text.value_or("");
  if (text == "off") {
    writeOut("Kernel random number generator is off.\n", true);
    return;
  }
  std::int64_t seed;
  if (text == "dev") {
    std::random_device rd;
    seed = static_cast<std::int64_t>(rd() & 0x3FFFFFFFu);
  } else {
    try {
      seed = Flags::stringInt(text);
    } catch (const KernelFailure&) {
      throw KernelFailure("Malformed value in command line flag: " + ArgLex::untokenize(t));
    }
  }
  st().settings.randomSeed = seed;
  writeOut("Kernel random number generator seed (reproduce results with +seed=): " + Numbers::intString(seed) + "\n",
           true);
}

// "+d=": split at every comma, empty pieces included.
void applyDebugFlags(const std::string& text) {
  std::size_t pos = 0;
  while (true) {
    std::size_t comma = text.find(',', pos);
    setDebugFlag(text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos), true);
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
}

}  // namespace

bool handleArg(const ArgLex::token& t) {
  using K = ArgLex::tokenKind;
  const std::string text = t.text.value_or("");
  switch (t.kind) {
    case K::SANDBOX:
      throw KernelFailure("Internal error: Too late to process command line flag for enabling sandbox mode.");
    case K::PEDANTIC: SettingsZo::setErrorVerbosity(ErrorExt::verbosity::pedantic); return true;
    case K::BLT: setOutputBlockDebug(true); return true;
    case K::DEBUG_MODEL:
      setDebugModelMode(true);
      setOutputBlockDebug(true);
      return true;
    case K::DEVELOPER_MODE: setDeveloperMode(true); return true;
    case K::NO_TEARING: setTearing(false); return true;
    case K::SET_BASELINE: setSetBaseline(true); return true;
    case K::SKIP_CHECKS: setSkipChecks(true); return true;
    case K::EXECSTAT_JSON: setExecstatJSON(true); return true;
    case K::QOR_TESTSUITE: setRunningTestScript(true); return true;
    case K::NO_STDERR: setSimulationLogNoStderr(true); return true;
    case K::VERSION: setVersionRequestMode(true); return true;
    case K::INTERACTIVE: return setInteractiveInterface(t.text.value_or("socket"));
    case K::FRONT_RUN: setRunFrontendInput(text); return true;
    case K::BACK_RUN: setRunBackendInput(text); return true;
    case K::BUILD_RUN: setRunBuildModelInput(text); return true;
    case K::DETACHED_MODE: setRunDetachedMode(text); return true;
    case K::SESSION_FILE: Sandbox::setKernelSessionFilename(text); return true;
    case K::SEED: applySeed(t); return true;
    case K::DEBUG_FLAGS: applyDebugFlags(text); return true;
    case K::UNTORN:
      for (const auto& piece : StringZo::split(",", text)) addUntornSystem(eqSysId_of_string(piece));
      return true;
    case K::TEST_NAME: setTestName(text); return true;
    case K::REFERENCE_DIR: setReferenceResultsDir(text); return true;
    case K::VARS: setVarsFile(text); return true;
    case K::SIM_TIMEOUT: setSimulationTimeout(t.integer); return true;
    case K::SIM_VERBOSITY: setSimulationVerbosity(t.integer); return true;
    case K::TRUNCATE_SIM_LOG: setTruncateSimulationLog(t.integer); return true;
    case K::EQ_SYS_BRANCHING: setEquationSystemBranching(t.integer); return true;
    case K::CHUNK_SIZE: setChunkSize(t.integer); return true;
    case K::EXECSTAT: st().settings.execstatLevel = t.integer; return true;
    case K::FRONT_EXPORT: setRunFrontendExport(t.text); return true;
    case K::BACK_EXPORT: setRunBackendExport(t.text); return true;
    case K::BUILD_EXPORT: setRunBuildModelExport(t.text); return true;
    case K::LFRONTEND: setLFrontendLevel(false, text); return true;
    case K::REPARSE: setReparse(t.boolean); return true;
    case K::PLAIN: return false;
  }
  return false;
}

List<ArgLex::token> args(const List<ArgLex::token>& tokens) {
  List<ArgLex::token>::Builder left;
  for (const auto& t : tokens)
    if (!handleArg(t)) left.push_back(t);
  return left.finish();
}

void initializeDependentFlags() {
  if (!isReparseSet()) setReparse(!getRunningTestScript());
  if (getBoolValue("debugModel")) setCatchExceptions(false);
}

void warnRemainingFlags(const List<std::string>& arguments) {
  for (const auto& a : arguments) {
    if (a == "--" || a.empty()) continue;
    if (a[0] == '-' || a[0] == '+') writeOut("Warning: Possibly a front end flag: '" + a + "'\n", false);
  }
}

SimCodegenUtil::eqSysId eqSysId_of_string(const std::string& text) {
  // <letters>:<digits>, then the end of the text or a line break.
  std::size_t i = 0;
  while (i < text.size() && ((text[i] | 0x20) >= 'a' && (text[i] | 0x20) <= 'z')) ++i;
  std::size_t colon = i;
  std::size_t j = colon + 1;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
  bool matches =
      colon > 0 && colon < text.size() && text[colon] == ':' && j > colon + 1 && (j == text.size() || text[j] == '\n');
  if (!matches) throw InvalidArgument("SettingsZo.eqSysId_of_string: Malformed equation system ID: " + text);
  std::string kind = text.substr(0, colon);
  SimCodegenUtil::partitionKind k;
  if (kind == "init")
    k = SimCodegenUtil::partitionKind::INIT;
  else if (kind == "ode")
    k = SimCodegenUtil::partitionKind::ODE;
  else if (kind == "zc")
    k = SimCodegenUtil::partitionKind::ZC;
  else
    throw InvalidArgument("SettingsZo.eqSysId_of_string: Unrecognized equation system partition: " + text);
  auto n = Numbers::parseInt(text.substr(colon + 1, j - colon - 1));
  if (!n || *n > Numbers::intMax)
    throw InvalidArgument("SettingsZo.eqSysId_of_string: Malformed equation system index: " + text);
  return SimCodegenUtil::eqSysId{{k, 0}, {*n}};
}

List<std::string> processArguments(const List<ArgLex::token>& tokens) {
  List<ArgLex::token> rest = args(Sandbox::args(tokens));
  initializeDependentFlags();
  List<std::string>::Builder texts;
  for (const auto& t : rest) texts.push_back(ArgLex::untokenize(t));
  List<std::string> remaining = texts.finish();
  warnRemainingFlags(remaining);
  return Flags::readArgs(remaining);
}

CommandLine readCommandLine(const std::vector<std::string>& argv) {
  auto [program, tokens] = ArgLex::parseArgs(argv);
  initialize();
  return CommandLine{program, processArguments(tokens)};
}

// ---- snapshots --------------------------------------------------------------------------------------------------

namespace {

constexpr int snapshotVersion = 1;

QString q(const std::string& s) { return QString::fromStdString(s); }

[[noreturn]] void malformed(const std::string& what) { throw KernelFailure("Malformed settings snapshot: " + what); }

const QJsonValue& need(const QJsonValue& v, bool ok, const std::string& what) {
  if (!ok) malformed(what);
  return v;
}

bool boolField(const QJsonObject& o, const char* name) {
  QJsonValue v = o.value(name);
  return need(v, v.isBool(), std::string("field '") + name + "' is not a Boolean").toBool();
}

// Integers travel as decimal texts so that all 63 bits survive.
std::int64_t intOf(const QJsonValue& v, const std::string& what) {
  if (!v.isString()) malformed(what + " is not an integer text");
  auto n = Numbers::parseInt(v.toString().toStdString());
  if (!n || *n > Numbers::intMax || *n < Numbers::intMin) malformed(what + " is not a kernel integer");
  return *n;
}

std::int64_t intField(const QJsonObject& o, const char* name) {
  return intOf(o.value(name), std::string("field '") + name + "'");
}

QJsonValue intJson(std::int64_t n) { return q(Numbers::intString(n)); }

}  // namespace

std::string serializeSettings(const Settings& s) {
  QJsonObject o;
  o["version"] = snapshotVersion;
  QJsonObject table;
  for (const auto& [key, value] : s.table) {
    QJsonObject v;
    if (auto* str = std::get_if<std::string>(&value)) v["String"] = q(*str);
    if (auto* i = std::get_if<std::int64_t>(&value)) v["Integer"] = intJson(*i);
    if (auto* b = std::get_if<bool>(&value)) v["Bool"] = *b;
    table[q(key)] = v;
  }
  o["table"] = table;
  QJsonObject flags;
  for (const auto& [name, value] : *s.debugFlags) flags[q(name)] = value;
  o["debugFlags"] = flags;
  o["execstatLevel"] = intJson(s.execstatLevel);
  o["randomSeed"] = intJson(s.randomSeed);
  o["compilerTargetOS"] = intJson(static_cast<std::int64_t>(s.compilerTargetOS));
  o["compilerTargetArch"] = intJson(static_cast<std::int64_t>(s.compilerTargetArch));
  o["tearing"] = s.tearing;
  o["equationSystemBranching"] = intJson(s.equationSystemBranching);
  o["analyticJacobian"] = s.analyticJacobian;
  o["unitChecking"] = s.unitChecking;
  o["stopOnError"] = s.stopOnError;
  o["runningTestScript"] = s.runningTestScript;
  o["simulationLogNoStderr"] = s.simulationLogNoStderr;
  o["logSelectedStates"] = s.logSelectedStates;
  o["logIndexReduction"] = s.logIndexReduction;
  o["logCompilation"] = s.logCompilation;
  o["execstatJSON"] = s.execstatJSON;
  QJsonArray untorn;
  for (const auto& id : s.untornSystems) {
    QJsonArray entry;
    entry.append(intJson(static_cast<std::int64_t>(id.label.kind)));
    entry.append(intJson(id.label.basePartition));
    entry.append(intJson(id.index.index));
    untorn.append(entry);
  }
  o["untornSystems"] = untorn;
  QJsonObject facts;
  facts["partialInstantiation"] = s.programFacts.partialInstantiation;
  facts["hasStreamConnectors"] = s.programFacts.hasStreamConnectors;
  facts["hasInnerOuterDefinitions"] = s.programFacts.hasInnerOuterDefinitions;
  facts["hasExpandableConnectors"] = s.programFacts.hasExpandableConnectors;
  facts["usesCardinality"] = s.programFacts.usesCardinality;
  o["programFacts"] = facts;
  return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

Settings parseSettings(const std::string& text) {
  QJsonParseError err;
  QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &err);
  if (err.error != QJsonParseError::NoError) malformed(err.errorString().toStdString());
  if (!doc.isObject()) malformed("not a JSON object");
  const QJsonObject o = doc.object();
  if (o.value("version").toInt(-1) != snapshotVersion) malformed("unsupported version");
  Settings s;
  QJsonValue tv = o.value("table");
  const QJsonObject to = need(tv, tv.isObject(), "no table").toObject();
  for (auto it = to.begin(); it != to.end(); ++it) {
    const std::string key = it.key().toStdString();
    if (!it.value().isObject() || it.value().toObject().size() != 1) malformed("value of '" + key + "'");
    const QJsonObject v = it.value().toObject();
    if (v.contains("String") && v.value("String").isString())
      s.table[key] = v.value("String").toString().toStdString();
    else if (v.contains("Integer"))
      s.table[key] = intOf(v.value("Integer"), "value of '" + key + "'");
    else if (v.contains("Bool") && v.value("Bool").isBool())
      s.table[key] = v.value("Bool").toBool();
    else
      malformed("value of '" + key + "'");
  }
  QJsonValue fv = o.value("debugFlags");
  auto flags = std::make_shared<DebugFlagMap>();
  const QJsonObject fo = need(fv, fv.isObject(), "no debug flags").toObject();
  for (auto it = fo.begin(); it != fo.end(); ++it) {
    if (!it.value().isBool()) malformed("debug flag '" + it.key().toStdString() + "'");
    (*flags)[it.key().toStdString()] = it.value().toBool();
  }
  s.debugFlags = std::move(flags);
  s.execstatLevel = intField(o, "execstatLevel");
  s.randomSeed = intField(o, "randomSeed");
  std::int64_t os = intField(o, "compilerTargetOS"), arch = intField(o, "compilerTargetArch");
  if (os < 0 || os > 2 || arch < 0 || arch > 2) malformed("target platform");
  s.compilerTargetOS = static_cast<targetOS>(os);
  s.compilerTargetArch = static_cast<targetArch>(arch);
  s.tearing = boolField(o, "tearing");
  s.equationSystemBranching = intField(o, "equationSystemBranching");
  s.analyticJacobian = boolField(o, "analyticJacobian");
  s.unitChecking = boolField(o, "unitChecking");
  s.stopOnError = boolField(o, "stopOnError");
  s.runningTestScript = boolField(o, "runningTestScript");
  s.simulationLogNoStderr = boolField(o, "simulationLogNoStderr");
  s.logSelectedStates = boolField(o, "logSelectedStates");
  s.logIndexReduction = boolField(o, "logIndexReduction");
  s.logCompilation = boolField(o, "logCompilation");
  s.execstatJSON = boolField(o, "execstatJSON");
  QJsonValue uv = o.value("untornSystems");
  List<SimCodegenUtil::eqSysId>::Builder untorn;
  for (const QJsonValue& e : need(uv, uv.isArray(), "no untorn systems").toArray()) {
    if (!e.isArray() || e.toArray().size() != 3) malformed("untorn system");
    const QJsonArray a = e.toArray();
    std::int64_t kind = intOf(a[0], "untorn system");
    if (kind < 0 || kind > 3) malformed("untorn system");
    untorn.push_back({{static_cast<SimCodegenUtil::partitionKind>(kind), intOf(a[1], "untorn system")},
                      {intOf(a[2], "untorn system")}});
  }
  s.untornSystems = untorn.finish();
  QJsonValue pv = o.value("programFacts");
  const QJsonObject p = need(pv, pv.isObject(), "no program facts").toObject();
  s.programFacts.partialInstantiation = boolField(p, "partialInstantiation");
  s.programFacts.hasStreamConnectors = boolField(p, "hasStreamConnectors");
  s.programFacts.hasInnerOuterDefinitions = boolField(p, "hasInnerOuterDefinitions");
  s.programFacts.hasExpandableConnectors = boolField(p, "hasExpandableConnectors");
  s.programFacts.usesCardinality = boolField(p, "usesCardinality");
  return s;
}

}  // namespace SettingsZo
