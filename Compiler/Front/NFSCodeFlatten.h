#pragma once
// NFSCodeFlatten: the entry of the simplified-code environment pass that
// instantiation runs first. It builds the environment of the whole program,
// marks what the class to instantiate needs and gives back the program
// reduced to that.

#include <optional>
#include <utility>

#include "Front/NFSCodeEnv.h"

namespace NFSCodeFlatten {

// The program the class needs and the environment built for it; none when
// the class cannot be analysed (its messages are queued).
std::optional<std::pair<SCode::program, NFSCodeEnv::env>> flattenClassInProgram(const Absyn::path& className,
                                                                                const SCode::program& program);
// The whole program, every class kept.
std::optional<SCode::program> flattenCompleteProgram(const SCode::program& program);
// Sets the program fact usesCardinality from a lookup of "cardinality".
void checkForCardinality(const NFSCodeEnv::env& e);
// The environment of the whole program: the initial environment with every
// class of the program entered, in program order, its extends clauses
// qualified.
NFSCodeEnv::env buildEnvFromProgram(const SCode::program& program);

}  // namespace NFSCodeFlatten
