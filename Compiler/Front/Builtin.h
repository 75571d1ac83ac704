#pragma once
// Builtin: the predefined classes (Real, Integer, String, Boolean, the
// ternary type, Clock, StateSelect, Uncertainty, ExternalObject and the
// attribute types), the variable time, and the initial environment graph
// built from them and the built-in declarations.

#include <utility>

#include "Front/FCore.h"
#include "Front/SCode.h"

namespace DAE {
struct var;
}

namespace Builtin {

// The fifteen predefined classes, in the order they enter the graph.
const SCode::program& initialClasses();
// The component time (a continuous Real input) and its instantiated variable.
const SCode::element& timeComp();
const DAE::var& timeVar();

// The initial environment graph: a clone of the one the cache or the
// process-wide store keeps, or, when neither has one, a new graph of the
// predefined classes (basic types), the built-in declarations (built-ins)
// and time, kept in both before a clone of it is handed out.
std::pair<FCore::cache, FCore::graph> initialGraph(const FCore::cache& c);

}  // namespace Builtin
