#pragma once
// The kernel's life: command line, run mode, exit code. Interactive mode
// serves commands from the command server; batch mode evaluates a script or
// translates a model file given on the command line.

#include <string>
#include <tuple>
#include <vector>

#include "Back/KernelExitCodes.h"
#include "Interactive/InteractiveZoEval.h"
#include "Util/ArgLex.h"
#include "Util/List.h"

namespace Main {

using KernelExitCodes::outcome;
using SymbolTable = InteractiveZoEval::SymbolTable;

// The whole run; returns the process exit code.
int main(const std::vector<std::string>& argv);

List<std::string> initialize(const std::string& programPath, const List<ArgLex::token>& tokens);
List<std::string> processArguments(const List<ArgLex::token>& tokens);
outcome mainDispatch(const List<std::string>& arguments);
int finalize(outcome o);
void configureSettings();
void setupErrorQueueFilters();
void showErrors(const std::string& first, const std::string& second);

// Interactive mode.
struct StepResult {
  bool continue_;
  std::string reply;
  SymbolTable next;
};
outcome interactivemodeSocket(const SymbolTable& symbolTable);
void serverLoopSocket(SymbolTable symbolTable);
StepResult tryHandleCommand(const std::string& command, const SymbolTable& symbolTable);
StepResult handleCommand(const std::string& command, const SymbolTable& symbolTable);

// Batch mode.
outcome batchMode(const std::string& file, const List<std::string>& libraries);
SymbolTable loadLib(const SymbolTable& symbolTable, const std::string& library);
// The table with the program replaced and what derives from it cleared.
SymbolTable setProgram(const SymbolTable& symbolTable, const Absyn::program& program);
outcome runMosFile(const std::string& file, const List<std::string>& libraries);
std::tuple<std::string, SymbolTable, outcome> tryEvaluate(const GlobalScript::statements& statements,
                                                          const SymbolTable& symbolTable);
outcome translateFile(const std::string& file, const List<std::string>& libraries);
Absyn::program transformFlatProgram(const Absyn::program& program, const std::string& file);
void execstatInitialize();
void execstatSetLog();
void execstatFinish();
bool isModelicaFile(const std::string& file);
bool isFlatModelicaFile(const std::string& file);
bool isScriptFile(const std::string& file);

// In sandbox mode: whether every call in the statements (not only the
// leading one) is of an allowed command.
bool sandboxAllowsAllCalls(const GlobalScript::statements& statements);

// Registers the callbacks through which the class-based code reaches the
// kernel's modules (error queue, sandbox, paths, print buffers, execution
// statistics), each module once. Called first by main.
void registerCallbacks();

}  // namespace Main

void QtQor_initialize(const std::string& programPath);
void QtQor_destroy();
void SystemExternal__InitializeQt(const std::string& programPath);
void SystemExternal__DestroyQt();
