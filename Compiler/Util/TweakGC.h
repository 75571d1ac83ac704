#pragma once
// Memory tuning before heavy work (batch runs, stage runs, the detached
// kernel). The kernel's values are reference counted and freed at once, so
// there is no collector to enlarge: init() only marks the moment.

namespace TweakGC {
void init();
}
