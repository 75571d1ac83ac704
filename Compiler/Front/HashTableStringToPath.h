#pragma once
// HashTableStringToPath: a hash table from names to class paths
// (instantiation of extends lists collects local names in one).

#include <cstdint>
#include <string>

#include "Front/Absyn.h"
#include "Util/BaseHashTable.h"

namespace HashTableStringToPath {

using HashTable = BaseHashTable::HashTable<std::string, Absyn::path>;

HashTable emptyHashTableSized(std::int64_t bucketCount);
// 257 buckets.
HashTable emptyHashTable();

}  // namespace HashTableStringToPath
