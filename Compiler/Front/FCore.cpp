#include "Front/FCore.h"

namespace FCore {

const graph& emptyGraph() {
  static const graph g = EG{"empty"};
  return g;
}

cache emptyCache() { return cache(std::make_shared<CacheData>()); }

}  // namespace FCore
