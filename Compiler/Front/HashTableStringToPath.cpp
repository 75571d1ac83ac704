#include "Front/HashTableStringToPath.h"

#include "Front/Dump.h"
#include "Util/OBuiltin.h"

namespace HashTableStringToPath {

HashTable emptyHashTableSized(std::int64_t bucketCount) {
  return BaseHashTable::emptyHashTableWork<std::string, Absyn::path>(
      bucketCount, {[](const std::string& k, std::int64_t n) { return OBuiltin::stringHashDjb2Mod(k, n); },
                    [](const std::string& a, const std::string& b) { return a == b; },
                    [](const std::string& k) { return k; }, [](const Absyn::path& p) { return Dump::pathString(p); }});
}

HashTable emptyHashTable() { return emptyHashTableSized(BaseHashTable::bucketSizeDefault); }

}  // namespace HashTableStringToPath
