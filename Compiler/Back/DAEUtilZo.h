#pragma once
// DAEUtilZo: small utilities of the flat DAE used by the back end.

#include <string>

#include "Front/DAE.h"

namespace DAEUtilZo {

// "component: a.b" for a source with an instance, else the first class the
// element is part of, else "unspecified".
std::string getElementSourceInstanceString(const DAE::elementSource& source);

}  // namespace DAEUtilZo
