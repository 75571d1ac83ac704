#pragma once
// The script interpreter's entry as the kernel's run modes use it: the
// session state and the evaluation of statements. This first form evaluates
// constant expressions (literals, arithmetic, logic, comparisons, string
// concatenation, arrays and getVersion()); the full interpreter extends it.

#include <optional>
#include <string>

#include "Front/Absyn.h"
#include "Script/GlobalScript.h"

namespace InteractiveZoEval {

using SymbolTable = GlobalScript::symbolTable;
// The table of a fresh session: the empty program, nothing else.
SymbolTable emptySymbolTable();

enum class evalOutcome { Success, ScriptAborted };

struct EvalResult {
  std::string output;
  SymbolTable symbolTable;
  evalOutcome outcome;
};

// Evaluates the statements in order. Each statement's printed result, unless
// empty, is appended to the output with "\n" (nothing is kept with the
// setting "echo" off, or when not verbose and the list ends with ";"). With
// stop-on-error set, evaluation stops after a statement that leaves errors
// in the error queue, noting the statement in the output (ScriptAborted).
// A failure inside a statement becomes messages and the result "error".
EvalResult evaluateIter(std::string output, const GlobalScript::statements& statements, const SymbolTable& symbolTable,
                        bool verbose);
// Completes the bookkeeping of tests run by a script.
void finishTests(const SymbolTable& symbolTable);

// The printed value of an expression; fails (KernelFailure) for what this
// evaluator does not know, with a message in the error queue.
std::string evaluateExpression(const Absyn::exp& e);

}  // namespace InteractiveZoEval
