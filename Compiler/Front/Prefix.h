#pragma once
// Prefix: the instance prefix, the chain of enclosing component instances
// (innermost first) with their dimensions, subscripts and class-inference
// states, and the variability of the innermost one.

#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Front/ClassInf.h"
#include "Front/DAE.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace Prefix {

struct PRE;
struct NOCOMPPRE;
struct componentPrefix : Union<componentPrefix, PRE, NOCOMPPRE> {
  using Union::Union;
};
struct PRE {
  std::string prefix;
  List<DAE::dimension> dimensions;
  List<DAE::subscript> subscripts;
  componentPrefix next;
  ClassInf::state ci_state;
  QOR_FIELDS(PRE, prefix, dimensions, subscripts, next, ci_state)
};
struct NOCOMPPRE {
  QOR_FIELDS(NOCOMPPRE)
};

struct classPrefix {
  Absyn::variability variability = Absyn::variability::VAR;
  QOR_FIELDS(classPrefix, variability)
};

struct PREFIX;
struct NOPRE;
struct prefix : Union<prefix, PREFIX, NOPRE> {
  using Union::Union;
};
struct PREFIX {
  componentPrefix compPre;
  classPrefix classPre;
  QOR_FIELDS(PREFIX, compPre, classPre)
};
struct NOPRE {
  QOR_FIELDS(NOPRE)
};

// The prefix extended by one component; the old class prefix is dropped.
prefix prefixAdd(const std::string& ident, const List<DAE::dimension>& dimensions,
                 const List<DAE::subscript>& subscripts, const prefix& pre, Absyn::variability variability,
                 const ClassInf::state& ciState);
// The identifiers innermost first (a.b.c gives c.b.a); fails on NOPRE and on
// a prefix without components.
Absyn::path prefixToPath(const prefix& pre);
// The identifiers outermost first joined by "$"; empty for NOPRE.
std::string prefixInstanceString(const prefix& pre);
// The name of the version copy of class C made for component x under the
// prefix (C$a$b$x), and the prefix extended with x.
std::pair<std::string, prefix> versionName(const std::string& className, const std::string& component,
                                           const prefix& pre);

}  // namespace Prefix
