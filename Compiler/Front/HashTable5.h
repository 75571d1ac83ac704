#pragma once
// HashTable5: a hash table from component references to integers
// (instantiation keeps its updated components in one).

#include <cstdint>

#include "Front/Absyn.h"
#include "Util/BaseHashTable.h"

namespace HashTable5 {

using HashTable = BaseHashTable::HashTable<Absyn::componentRef, std::int64_t>;

// The bucket of a reference: the hash of its text.
std::int64_t hashFunc(const Absyn::componentRef& key, std::int64_t bucketCount);
HashTable emptyHashTableSized(std::int64_t bucketCount);

}  // namespace HashTable5
