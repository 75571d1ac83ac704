#include "Interactive/IntAbsynCommon.h"

#include "Util/System.h"

namespace IntAbsynCommon {

Absyn::class_ updateDirtyInsideClass(const Absyn::class_& c, dirtyMark mark) {
  if (mark == dirtyMark::KEEP) return c;
  Absyn::class_ r = c;
  r.info.dirty = mark == dirtyMark::SET;
  return r;
}

Absyn::class_ updateTimeStampsInsideClass(const Absyn::class_& c) {
  Absyn::class_ r = c;
  r.info.lastEditTime = System::getCurrentTime();
  return r;
}

}  // namespace IntAbsynCommon
