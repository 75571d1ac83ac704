#include "Back/Main.h"

#include <QCoreApplication>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Back/ErrorExt.h"
#include "Back/CompilerConf.h"
#include "Back/ExceptionToError.h"
#include "Back/FMIZo.h"
#include "Back/SettingsZo.h"
#include "Back/MPrint.h"
#include "Front/AbsynTraverse.h"
#include "Front/Dump.h"
#include "Front/UnitAbsynBuilder.h"
#include "Interactive/IntAbsyn.h"
#include "Interactive/IntAbsynCommon.h"
#include "Interactive/InteractiveZo.h"
#include "Interactive/KernelSnapshot.h"
#include "Back/DebugZo.h"
#include "Back/DebugZoExt.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Parser/Parser.h"
#include "Script/GlobalScriptTraverse.h"
#include "RunTestScript/TestingScripts.h"
#include "Kernel/KernelCallbacks.h"
#include "Kernel/ServiceBindings.h"
#include "Kernel/SocketServer.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/TweakGC.h"
#include "shared/MPath.h"
#include "shared/Sandbox.h"
#include "shared/StringZo.h"

namespace {

QCoreApplication* qtApplication = nullptr;
std::unique_ptr<char[]> programPathCopy;
int qtArgc = 1;
char* qtArgv[2] = {nullptr, nullptr};

void writeErr(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

void SystemExternal__InitializeQt(const std::string& programPath) {
  programPathCopy = std::make_unique<char[]>(programPath.size() + 1);
  std::memcpy(programPathCopy.get(), programPath.c_str(), programPath.size() + 1);
  qtArgv[0] = programPathCopy.get();
  if (!QCoreApplication::instance()) qtApplication = new QCoreApplication(qtArgc, qtArgv);
  Sandbox_kernel_setApplicationPath(QCoreApplication::applicationDirPath());
}

void SystemExternal__DestroyQt() {
  delete qtApplication;
  qtApplication = nullptr;
  programPathCopy.reset();
  qtArgv[0] = nullptr;
}

void QtQor_initialize(const std::string& programPath) {
  SystemExternal__InitializeQt(programPath);
  // Qt adopts the user's locale on start; numbers are read and written in
  // the C conventions.
  std::setlocale(LC_NUMERIC, "POSIX");
}

void QtQor_destroy() { SystemExternal__DestroyQt(); }

namespace Main {

void registerCallbacks() {
  // Each module registers its own named callbacks, once, before anything
  // of the class-based code looks one up.
  ErrorExt::registerCallbacks();
  Sandbox::registerCallbacks();
  MPath::registerCallbacks();
  MPrint::registerCallbacks();
  DebugZoExt::registerCallbacks();
  // Unit checking reads the defined units of every class of a program, in the
  // order the class traversal of the script layer visits them.
  UnitAbsynBuilder::classesOfProgram() = [](const Absyn::program& program) {
    List<Absyn::class_>::Builder classes;
    auto collect = [&classes](const std::tuple<Absyn::class_, GlobalScriptTraverse::OptPath, int>& visited)
        -> std::optional<std::tuple<Absyn::class_, GlobalScriptTraverse::OptPath, int>> {
      classes.push_back(std::get<0>(visited));
      return std::nullopt;
    };
    GlobalScriptTraverse::traverseClasses(program, std::nullopt, collect, 0, false);
    return classes.finish();
  };
}

void showErrors(const std::string& first, const std::string& second) {
  if (!first.empty()) std::printf("%s\n", first.c_str());
  if (!second.empty()) std::fputs(second.c_str(), stdout);
  std::fflush(stdout);
}

namespace {
// The texts of the error print buffer and of the error queue (which empties
// the queue), shown after a failure or at the end of a batch step.
void showMessages() { showErrors(MPrint::getErrorString(), ErrorExt::getMessagesStr()); }
}  // namespace

List<std::string> processArguments(const List<ArgLex::token>& tokens) {
  List<ArgLex::token> rest = Sandbox::args(tokens);
  // The session file's name goes to the sandbox, which refuses a second one.
  List<ArgLex::token>::Builder others;
  for (const ArgLex::token& t : rest) {
    if (t.kind == ArgLex::tokenKind::SESSION_FILE)
      Sandbox::setKernelSessionFilename(t.text.value_or(std::string()));
    else
      others.push_back(t);
  }
  return SettingsZo::processArguments(others.finish());
}

List<std::string> initialize(const std::string& programPath, const List<ArgLex::token>& tokens) {
  SettingsZo::initialize();
  QtQor_initialize(programPath);
  return processArguments(tokens);
}

void configureSettings() {
  Flags::setConfigBool(Flags::INT_ENUM_CONVERSION, false);
  SettingsZo::setRunningTestScript(Flags::getConfigBool(Flags::QOR_TESTSUITE));
}

void setupErrorQueueFilters() {
  for (int64_t id : {122, 136, 192, 15004}) ErrorExt::addToVerbosityFilter(ErrorExt::verbosity::normal, id);
  for (int64_t id : {15021, 15238}) ErrorExt::addToRollbackFilter(id);
  for (int64_t id : {15033, 15034, 15031, 15020, 15032, 15049, 15203, 15151}) ErrorExt::addToSimulationModelFilter(id);
}

outcome mainDispatch(const List<std::string>& arguments) {
  configureSettings();
  setupErrorQueueFilters();
  if (SettingsZo::getInteractiveInterface() != SettingsZo::interactiveInterface::none) {
    std::printf("TessaryX %s: interactive command server\n", ServiceBindings::getVersionNr_ext().c_str());
    std::fflush(stdout);
    if (auto path = SettingsZo::getRunDetachedMode()) {
      TweakGC::init();
      KernelSnapshot::Snapshot snapshot =
          KernelSnapshot::readFile(Sandbox::approve(Sandbox::Permissions::readOnly, *path));
      SettingsZo::setSettings(snapshot.settings);
      return interactivemodeSocket(snapshot.symbolTable);
    }
    if (!Sandbox::sandboxMode()) SettingsZo::setCompileCommand("");
    return interactivemodeSocket(InteractiveZoEval::emptySymbolTable());
  }
  if (SettingsZo::getVersionRequestMode()) {
    std::printf("%s\n", ServiceBindings::getVersionNr_ext().c_str());
    return outcome::Success;
  }
  TweakGC::init();
  std::vector<std::string> stages;
  for (auto opt :
       {SettingsZo::getRunFrontendInput(), SettingsZo::getRunBackendInput(), SettingsZo::getRunBuildModelInput()})
    if (opt) stages.push_back(*opt);
  if (stages.size() > 1) {
    std::string joined;
    for (const std::string& s : stages) joined += (joined.empty() ? "" : " ") + s;
    writeErr("Only one binary intermediate stage input file may me used at a time: " + joined + "\n");
    return outcome::InvalidInvocation;
  }
  if (stages.size() == 1) {
    if (!arguments.empty()) {
      std::string extra;
      for (const std::string& a : arguments) extra += (extra.empty() ? "" : " ") + a;
      writeErr("Expected exactly one non-flag command line argument, got " + std::to_string(arguments.size()) +
               " in addition to " + stages[0] + ": " + extra + "\n");
      return outcome::InvalidInvocation;
    }
    writeErr("Cannot resume the translation from the stage input file " + stages[0] +
             ": stage runs are not available in this kernel yet\n");
    return outcome::InvalidInvocation;
  }
  if (arguments.empty()) {
    writeErr("Missing command line file argument.\n");
    return outcome::InvalidInvocation;
  }
  for (const char* stage : {"runBackend", "runFrontend", "runBuildModel"}) {
    if (SettingsZo::debugFlag(stage)) {
      writeErr("Cannot run the translation stage asked for with +d=" + std::string(stage) + " on " + arguments.head() +
               ": stage runs are not available in this kernel yet\n");
      return outcome::InvalidInvocation;
    }
  }
  execstatInitialize();
  outcome o = batchMode(arguments.head(), arguments.tail());
  execstatFinish();
  return o;
}

int finalize(outcome o) {
  QtQor_destroy();
  std::fflush(stdout);
  return KernelExitCodes::to_int(o);
}

int main(const std::vector<std::string>& argv) {
  registerCallbacks();
  std::signal(SIGPIPE, SIG_IGN);  // a client or a pipe that went away is no reason to die
  outcome o;
  List<std::string> arguments;
  bool started = false;
  try {
    auto [program, tokens] = ArgLex::parseArgs(argv);
    arguments = initialize(program, tokens);
    started = true;
  } catch (...) {
    ExceptionToError::make(std::current_exception());
    showMessages();
    o = outcome::InvalidInvocation;
  }
  if (started) {
    if (SettingsZo::catchExceptions()) {
      try {
        o = mainDispatch(arguments);
      } catch (...) {
        ExceptionToError::make(std::current_exception());
        showMessages();
        o = outcome::InvalidInvocation;
      }
    } else {
      o = mainDispatch(arguments);  // "+g": failures end the kernel
    }
  }
  return finalize(o);
}

// ---- interactive mode ---------------------------------------------------------

bool sandboxAllowsAllCalls(const GlobalScript::statements& statements) {
  static const std::set<std::string> allowed = [] {
    std::set<std::string> names;
    for (const std::string& n : Sandbox::whiteCommands()) names.insert(n);
    return names;
  }();
  bool ok = true;
  auto check = [&](const Absyn::componentRef& callee) {
    if (!allowed.count(Dump::printComponentRefStr(callee))) ok = false;
  };
  const AbsynTraverse::Fns walk{[&](const Absyn::exp& e) {
                                  if (const auto* c = e.get<Absyn::CALL>()) check(c->callee);
                                  return e;
                                },
                                [](const Absyn::exp& e) { return e; }};
  for (const GlobalScript::statement& s : statements.statementList) {
    if (const auto* e = s.get<GlobalScript::IEXP>()) {
      AbsynTraverse::Core::walkExp(e->exp, walk);
      continue;
    }
    // The only statement form allowed is a call without result.
    const auto* item = s.as<GlobalScript::IALGORITHM>().algItem.get<Absyn::ALGORITHMITEM>();
    const auto* call = item ? item->statement.get<Absyn::ALG_NORETCALL>() : nullptr;
    if (!call) return false;
    check(call->callee);
    AbsynTraverse::Core::walkFunctionArgs(call->arguments, walk);
  }
  return ok;
}

outcome interactivemodeSocket(const SymbolTable& symbolTable) {
  if (!SocketZo_initialize()) {
    writeErr("Failed to initialize Sockets! Is another kernel already running?\n");
    return outcome::ServerStartFailed;
  }
  serverLoopSocket(symbolTable);
  return outcome::Success;
}

void serverLoopSocket(SymbolTable symbolTable) {
  for (;;) {
    const std::string command = SocketZo_waitForCommand();
    MPrint::clearBuf();
    StepResult step = tryHandleCommand(command, symbolTable);
    SocketZo_sendreply(step.reply);
    if (!step.continue_) {
      SocketZo_close();
      return;
    }
    symbolTable = std::move(step.next);
  }
}

StepResult tryHandleCommand(const std::string& command, const SymbolTable& symbolTable) {
  if (!SettingsZo::catchExceptions()) {
    StepResult r = handleCommand(command, symbolTable);
    std::fflush(stdout);
    return r;
  }
  try {
    StepResult r = handleCommand(command, symbolTable);
    std::fflush(stdout);
    return r;
  } catch (...) {
    ExceptionToError::make(std::current_exception());
    std::fflush(stdout);
    return StepResult{true, "error", symbolTable};
  }
}

StepResult handleCommand(const std::string& command, const SymbolTable& symbolTable) {
  if (command.rfind("quit()", 0) == 0) {
    if (SettingsZo::debugFlag("noquit")) return StepResult{true, "StayingAlive\n", symbolTable};
    return StepResult{false, "Ok\n", symbolTable};
  }
  const bool sandbox = Sandbox::sandboxMode();
  if (!sandbox || Sandbox::isAllowedCommand(command)) {
    std::optional<GlobalScript::statements> statements;
    {
      // The parse attempts' messages stay in the queue for the client.
      ErrorExt::Checkpoint checkpoint("parsestring", ErrorExt::Checkpoint::OnExit::keep);
      statements = Parser::parseexp(Parser::parseInput{std::nullopt, command});
      checkpoint.commit();
    }
    if (statements) {
      if (sandbox && (statements->statementList.size() != 1 || !sandboxAllowsAllCalls(*statements)))
        return StepResult{true, "sandbox\n", symbolTable};
      InteractiveZoEval::EvalResult r = InteractiveZoEval::evaluateIter(std::string(), *statements, symbolTable, false);
      return StepResult{true, r.output, r.symbolTable};
    }
  }
  // Not a statement: maybe class definitions.
  if (sandbox && Sandbox::isForbiddenCommand(command)) return StepResult{true, "sandbox\n", symbolTable};
  std::optional<Absyn::program> program = Parser::parsestring(command);
  if (!program)
    return StepResult{true, sandbox ? "sandbox\n" : "Error occurred building AST\nSyntax Error\n", symbolTable};
  auto [reply, next] = IntAbsyn::commitProgram(symbolTable, *program);
  return StepResult{true, reply, next};
}

// ---- batch mode ---------------------------------------------------------------

bool isScriptFile(const std::string& file) { return StringZo::endsWith("mos", file); }
bool isModelicaFile(const std::string& file) {
  return StringZo::endsWith("mo", file) || StringZo::endsWith("mof", file);
}
bool isFlatModelicaFile(const std::string& file) { return StringZo::endsWith("mof", file); }

SymbolTable loadLib(const SymbolTable& symbolTable, const std::string& library) {
  if (!isModelicaFile(library)) {
    writeErr("Ignoring non-Modelica file (command line argument): " + library + "\n");
    return symbolTable;
  }
  std::optional<Absyn::program> program = Parser::parse("", library);
  if (!program) {
    writeErr("Failed to load library (command line argument), ignored: " + library + "\n");
    return symbolTable;
  }
  return setProgram(symbolTable, IntAbsynCommon::updateProgram2(*program, symbolTable.program));
}

SymbolTable setProgram(const SymbolTable& symbolTable, const Absyn::program& program) {
  SymbolTable next = symbolTable;
  next.program = program;
  next.simplifiedProgram.reset();  // derived from the program
  return next;
}

std::tuple<std::string, SymbolTable, outcome> tryEvaluate(const GlobalScript::statements& statements,
                                                          const SymbolTable& symbolTable) {
  auto evaluate = [&] {
    InteractiveZoEval::EvalResult r = InteractiveZoEval::evaluateIter(std::string(), statements, symbolTable, true);
    return std::make_tuple(
        r.output, r.symbolTable,
        r.outcome == InteractiveZoEval::evalOutcome::Success ? outcome::Success : outcome::ScriptAborted);
  };
  if (!SettingsZo::catchExceptions()) return evaluate();
  try {
    return evaluate();
  } catch (...) {
    ExceptionToError::make(std::current_exception());
    return std::make_tuple(std::string("error"), symbolTable, outcome::ScriptFailed);
  }
}

namespace {
std::string statisticsFile(const TestingScripts::testFiles& files, const char* extension) {
  return files.stem + "_execstat." + extension;
}
}  // namespace

void execstatInitialize() {
  if (SettingsZo::getExecstatJSON()) DebugZoExt::execstatEnableJSON();
}

void execstatSetLog() {
  if (!SettingsZo::getExecstatJSON()) return;
  DebugZoExt::execstatSetLog(
      Sandbox::approve(Sandbox::Permissions::writeOnly, statisticsFile(TestingScripts::getTestFiles(), "log")));
}

void execstatFinish() {
  DebugZoExt::execstatCloseLog();
  if (!SettingsZo::getExecstatJSON()) return;
  std::optional<TestingScripts::testFiles> recorded;
  try {
    recorded = TestingScripts::getTestFiles();
  } catch (const KernelFailure&) {
    return;  // only script runs name the statistics files
  }
  const TestingScripts::testFiles files = *recorded;
  const std::string json = DebugZoExt::execstatGetJSON(files);
  const Sandbox::approved_path out = Sandbox::approve(Sandbox::Permissions::writeOnly, statisticsFile(files, "json"));
  const int fd = Sandbox::open_granted(Sandbox::Permissions::writeOnly, out, O_WRONLY | O_CREAT | O_TRUNC);
  std::FILE* f = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (!f && fd >= 0) ::close(fd);
  if (f) {
    std::fwrite(json.data(), 1, json.size(), f);
    std::fclose(f);
  }
  MPath::fileRemove(statisticsFile(files, "log"));
}

outcome runMosFile(const std::string& file, const List<std::string>& libraries) {
  MPath::setMainDirectory(MPath::dirname(file));
  TestingScripts::setTestFiles(
      TestingScripts::testFiles{Sandbox::approve(Sandbox::Permissions::readOnly, file),
                                MPath::chop_extension(MPath::absolute(MPath::basename(file)))});
  execstatSetLog();
  DebugZo::execstatEnter(1, "Main.runMosFile");
  Sandbox::provideEnvironmentVariable("QOR_FMU_BINARY_PLATFORM",
                                      FMIZo::platformToFMUDirName(CompilerConf::getDefaultCompilerConf().target));
  SettingsZo::setBoolValue("allowConditionedSolvability", false);
  SettingsZo::setRunningTestScript(true);
  SettingsZo::setLogSelectedStates(true);
  SettingsZo::setStopOnError(!SettingsZo::getBoolValue("skipChecks"));
  const int64_t errors = ErrorExt::getNumErrorMessages();
  SymbolTable table = InteractiveZoEval::emptySymbolTable();
  for (const std::string& library : libraries) table = loadLib(table, library);
  std::optional<GlobalScript::statements> statements = Parser::parse_mos_file(file);
  if (!statements) {
    showMessages();
    DebugZo::execstatExit(1, "Main.runMosFile");
    return outcome::ParseFailed;
  }
  auto [output, next, result] = tryEvaluate(*statements, table);
  showMessages();
  InteractiveZoEval::finishTests(next);
  TestingScripts::closeTestResultFile();
  std::fputs(output.c_str(), stdout);
  std::fflush(stdout);
  DebugZo::execstatExit(1, "Main.runMosFile");
  if (result != outcome::Success) return result;
  // Compared after the queue was emptied: only errors added since count.
  return errors == ErrorExt::getNumErrorMessages() ? outcome::Success : outcome::ErrorsReported;
}

Absyn::program transformFlatProgram(const Absyn::program& program, const std::string& file) {
  // In flat Modelica a dotted reference names one variable: every reference
  // becomes a one-part reference before the program is built.
  if (!isFlatModelicaFile(file)) return program;
  return InteractiveZo::transformFlatProgram(program);
}

outcome translateFile(const std::string& file, const List<std::string>& libraries) {
  DebugZo::execstatEnter(1, "Main.translateFile");
  const int64_t errors = ErrorExt::getNumErrorMessages();
  MPath::setMainDirectory(MPath::dirname(file));
  std::optional<Absyn::program> program = Parser::parse("", file);
  if (!program) {
    showMessages();
    DebugZo::execstatExit(1, "Main.translateFile");
    return outcome::ParseFailed;
  }
  SymbolTable table = InteractiveZoEval::emptySymbolTable();
  for (const std::string& library : libraries) table = loadLib(table, library);
  showMessages();
  const Absyn::program merged = transformFlatProgram(IntAbsynCommon::updateProgram2(table.program, *program), file);
  std::string className = Flags::getConfigString(Flags::INST_CLASS);
  if (className.empty()) {
    if (merged.classes.empty()) fail("The file " + file + " holds no class to translate.");
    const std::vector<Absyn::class_> classes = merged.classes.toVector();
    className = classes.back().name;
  }
  outcome result;
  auto build = [&] {
    // The translation stages after parsing are not part of this kernel yet:
    // say so as an error rather than report a build that did not happen.
    ErrorUtil::addMessage(ErrorZo::MSG_15028, List<std::string>{"Cannot translate " + className +
                                                                ": model translation is not available in this kernel"});
    result = errors == ErrorExt::getNumErrorMessages() ? outcome::Success : outcome::ErrorsReported;
  };
  if (!SettingsZo::catchExceptions()) {
    build();
  } else {
    try {
      build();
    } catch (...) {
      ExceptionToError::make(std::current_exception());
      result = outcome::TranslationFailed;
    }
  }
  showMessages();
  DebugZo::execstatExit(1, "Main.translateFile");
  return result;
}

outcome batchMode(const std::string& file, const List<std::string>& libraries) {
  if (!MPath::fileExists(file)) {
    // Something other than a regular file is named as such, rather than
    // opened (reading a pipe would wait for a writer).
    struct stat st;
    if (::stat(file.c_str(), &st) != 0)
      writeErr("File does not exist: " + file + "\n");
    else if (S_ISDIR(st.st_mode))
      writeErr("File is a directory: " + file + "\n");
    else
      writeErr("File is not a regular file: " + file + "\n");
    return outcome::InvalidInvocation;
  }
  if (isScriptFile(file)) return runMosFile(file, libraries);
  if (isModelicaFile(file)) return translateFile(file, libraries);
  writeErr("Unrecognized file type: " + file + "\n");
  return outcome::InvalidInvocation;
}

}  // namespace Main
