#include "Interactive/IntAbsyn.h"

#include "Front/Dump.h"
#include "Interactive/IntAbsynCommon.h"

namespace IntAbsyn {

std::pair<std::string, InteractiveZoEval::SymbolTable> commitProgram(const InteractiveZoEval::SymbolTable& symbolTable,
                                                                     const Absyn::program& program) {
  if (const auto* w = program.within_.get<Absyn::WITHIN>()) {
    // Classes go into a loaded package; only top-level packages are looked up
    // here, and committing into them is not available yet.
    (void)w;
    return {"error", symbolTable};
  }
  std::string reply = "{";
  bool first = true;
  for (const Absyn::class_& c : program.classes) {
    reply += (first ? "" : ",") + c.name;
    first = false;
  }
  reply += "}";
  InteractiveZoEval::SymbolTable next = symbolTable;
  next.program = IntAbsynCommon::updateProgram2(program, symbolTable.program);
  return {reply, next};
}

}  // namespace IntAbsyn
