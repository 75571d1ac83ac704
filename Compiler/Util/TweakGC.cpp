#include "Util/TweakGC.h"

namespace TweakGC {
void init() {}
}  // namespace TweakGC
