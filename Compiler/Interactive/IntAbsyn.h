#pragma once
// Committing parsed class definitions into the session's loaded program.

#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Interactive/InteractiveZoEval.h"

namespace IntAbsyn {
// Merges the classes of `program` into the loaded program. The reply lists
// the committed classes' paths between "{" and "}" separated by ","; it is
// "error", with the state unchanged, when the program's within-clause names a
// class that is not loaded.
std::pair<std::string, InteractiveZoEval::SymbolTable> commitProgram(const InteractiveZoEval::SymbolTable& symbolTable,
                                                                     const Absyn::program& program);
}  // namespace IntAbsyn
