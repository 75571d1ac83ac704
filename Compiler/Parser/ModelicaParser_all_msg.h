#pragma once
// Explanations of syntax errors by parser state.

#include <optional>
#include <string_view>

namespace ModelicaParser_all_msg {

// The explanation of an error detected in the state; fails (NotFound) for a
// state without one.
std::string_view message(int state);
// The same lookup without failing.
std::optional<std::string_view> find(int state);
// The production that a state can reduce when it is its only reduction; -1
// when the state reduces nothing or several productions.
int singleReduction(int state);
// The number of states of the automaton.
int stateCount();

}  // namespace ModelicaParser_all_msg
