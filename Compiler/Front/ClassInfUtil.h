#pragma once
// ClassInfUtil: the class-restriction state machine. A state made from a
// class's declared restriction follows the events of its body; the final
// state is then checked against the restriction.

#include <optional>
#include <string>

#include "Front/Absyn.h"
#include "Front/ClassInf.h"
#include "Front/SCode.h"

namespace ClassInfUtil {

// The initial state for a declared restriction, carrying the path unchanged.
ClassInf::state start_dispatch(const SCode::restriction& r, const Absyn::path& p);
ClassInf::state start_fullyQualified(const SCode::restriction& r, const Absyn::path& p);

// The state after the event; nothing when the state does not accept it. An
// event that cannot occur for a state raises the standard failure; a
// component of a type class that is no attribute of the predefined types
// raises message 27.
std::optional<ClassInf::state> trans(const ClassInf::state& st, const ClassInf::event& ev);
// Whether the state satisfies the restriction.
bool valid(const ClassInf::state& st, const SCode::restriction& r);
// True when valid; otherwise adds message 151 and answers false, so the
// caller abandons the class.
[[nodiscard]] bool assertValid(const ClassInf::state& st, const SCode::restriction& r, const Absyn::info& info);
// The state itself when the condition is false, else the transition; raises
// message 212 when the state does not accept the event.
ClassInf::state assertTrans(bool condition, const ClassInf::state& st, const ClassInf::event& ev,
                            const Absyn::info& info);

std::string printStateStr(const ClassInf::state& st);
std::string printEventStr(const ClassInf::event& ev);
Absyn::path getStateName(const ClassInf::state& st);
bool isFunction(const ClassInf::state& st);
bool isFunctionOrRecord(const ClassInf::state& st);
bool isConnector(const ClassInf::state& st);
bool isBasicTypeComponentName(const std::string& name);

}  // namespace ClassInfUtil
