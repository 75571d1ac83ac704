#pragma once
// The product version of the kernel.

namespace Version {
const char* versionString();  // "major.minor.patch"
int majorNumber();
int minorNumber();
}  // namespace Version
