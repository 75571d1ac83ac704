#pragma once
// The script interpreter's entry as the kernel's run modes use it: the
// session state and the evaluation of statements. This first form evaluates
// constant expressions (literals, arithmetic, logic, comparisons, string
// concatenation, arrays and getVersion()); the full interpreter extends it.

#include <optional>
#include <string>

#include "Front/Absyn.h"

namespace InteractiveZoEval {

// The session's state: the loaded program.
struct SymbolTable {
  Absyn::program program;
};
SymbolTable emptySymbolTable();

enum class evalOutcome { Success, ScriptAborted };

// The printed value of an expression; fails (KernelFailure) for what this
// evaluator does not know, with a message in the error queue.
std::string evaluateExpression(const Absyn::exp& e);

}  // namespace InteractiveZoEval
