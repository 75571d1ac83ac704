#pragma once
// InstBinding: the types of the stateSelect, uncertain and distribution
// attributes of the predefined types, as instantiation gives them.

#include "Front/DAE.h"

namespace InstBinding {

// enumeration(never, avoid, default, prefer, always)
const DAE::type_& stateSelectType();
// enumeration(given, sought, refine)
const DAE::type_& uncertainType();
// record Distribution(String name, Real params[:], String paramNames[:])
const DAE::type_& distributionType();

}  // namespace InstBinding
