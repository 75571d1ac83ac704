#include "Front/ExpMap.h"

namespace ExpMap {

int OrderedExp::compare(const DAE::exp& a, const DAE::exp& b) {
  if (a.same(b)) return 0;
  return DAE::compare_exp(a, b);
}

}  // namespace ExpMap
