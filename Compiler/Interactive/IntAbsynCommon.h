#pragma once
// IntAbsynCommon: helpers of the model-editing commands that change classes
// of the loaded program (the marks on a class's source position).

#include "Front/Absyn.h"

namespace IntAbsynCommon {

// What to do with a class's changed-mark.
enum class dirtyMark { SET, KEEP, CLEAR };

// The class with its position's dirty mark set or cleared; KEEP returns the
// very class given.
Absyn::class_ updateDirtyInsideClass(const Absyn::class_& c, dirtyMark mark);
// The class with lastEditTime set to the current processor time.
Absyn::class_ updateTimeStampsInsideClass(const Absyn::class_& c);

// Inserts each class of newProgram into oldProgram: a class that oldProgram
// lacks goes in front of its classes, a class of the same name replaces the
// old one in place.
Absyn::program updateProgram2(const Absyn::program& newProgram, const Absyn::program& oldProgram);

}  // namespace IntAbsynCommon
