#include "Util/ArrayZo.h"

#include "Util/Numbers.h"

namespace ArrayZo::Detail {

void base1Failure(std::size_t size, std::int64_t i) {
  throw InvalidArgument("1-based index out of bounds for array of size " +
                        Numbers::intString(static_cast<long long>(size)) + ": " + Numbers::intString(i));
}

}  // namespace ArrayZo::Detail
