#include "Front/HashTable5.h"

#include <string>

#include "Front/Dump.h"
#include "Util/AbsynCompare.h"
#include "Util/OBuiltin.h"

namespace HashTable5 {

std::int64_t hashFunc(const Absyn::componentRef& key, std::int64_t bucketCount) {
  return OBuiltin::stringHashDjb2Mod(Dump::printComponentRefStr(key), bucketCount);
}

HashTable emptyHashTableSized(std::int64_t bucketCount) {
  return BaseHashTable::emptyHashTableWork<Absyn::componentRef, std::int64_t>(
      bucketCount,
      {hashFunc,
       [](const Absyn::componentRef& a, const Absyn::componentRef& b) { return AbsynCompare::crefEqual(a, b); },
       [](const Absyn::componentRef& k) { return Dump::printComponentRefStr(k); },
       [](const std::int64_t& v) { return std::to_string(v); }});
}

}  // namespace HashTable5
