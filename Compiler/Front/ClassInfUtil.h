#pragma once
// ClassInfUtil: the class-restriction state machine. So far only its start.

#include "Front/Absyn.h"
#include "Front/ClassInf.h"
#include "Front/SCode.h"

namespace ClassInfUtil {

// The initial state for a declared restriction, carrying the path unchanged.
ClassInf::state start_dispatch(const SCode::restriction& r, const Absyn::path& p);

}  // namespace ClassInfUtil
