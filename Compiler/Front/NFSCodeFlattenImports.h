#pragma once
// NFSCodeFlattenImports: rewrites the names of kept classes so that what an
// import reached is written fully qualified, and drops the import clauses.

#include <utility>

#include "Front/NFSCodeEnv.h"

namespace NFSCodeFlattenImports {

using NFSCodeEnv::env;

// The classes of the program rewritten in order, and the last environment.
std::pair<SCode::program, env> flattenProgram(const SCode::program& program, const env& e);
// One class of the innermost frame's scope; an internal failure when it
// cannot be rewritten.
std::pair<SCode::element, env> flattenClass(const SCode::element& cls, const env& e);
SCode::equation flattenEquation(const SCode::equation& eq, const env& e);
SCode::algorithmSection flattenAlgorithm(const SCode::algorithmSection& alg, const env& e);
Absyn::exp flattenExp(const Absyn::exp& exp, const env& e, const Absyn::info& info);
// The reference with its subscript expressions rewritten; names unchanged.
Absyn::componentRef flattenComponentRefSubs(const Absyn::componentRef& cref, const env& e, const Absyn::info& info);

}  // namespace NFSCodeFlattenImports
