#include "Util/BaseHashTable.h"

#include "Util/Failure.h"

namespace BaseHashTable {

void bucketOutOfRange(int64_t index, int64_t count) {
  throw IndexOutOfBounds("hash table bucket " + std::to_string(index) + " out of range 0.." +
                         std::to_string(count - 1));
}

}  // namespace BaseHashTable
