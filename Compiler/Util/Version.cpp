#include "Util/Version.h"

namespace Version {
const char* versionString() { return "0.1.0"; }
int majorNumber() { return 0; }
int minorNumber() { return 1; }
}  // namespace Version
