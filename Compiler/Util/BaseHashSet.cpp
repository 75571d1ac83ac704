#include "Util/BaseHashSet.h"

#include "Util/Failure.h"

namespace BaseHashSet {

void bucketOutOfRange(int64_t index, int64_t count) {
  throw IndexOutOfBounds("hash set bucket " + std::to_string(index) + " out of range 0.." + std::to_string(count - 1));
}

void setnthFailure() {
  internalFailureAt("Compiler/Util/BaseHashSet", "valueArraySetnth", 110, "-HashSet.valueArraySetnth failed\n");
}

}  // namespace BaseHashSet
