// The component-reference and name hash tables of instantiation.

#include <gtest/gtest.h>

#include "Front/Dump.h"
#include "Front/HashTable5.h"
#include "Front/HashTableStringToPath.h"

namespace {

Absyn::componentRef ab(std::optional<std::int64_t> sub) {
  List<Absyn::subscript> subs;
  if (sub) subs = List<Absyn::subscript>{Absyn::SUBSCRIPT{Absyn::INTEGER{*sub}}};
  return Absyn::CREF_QUAL{"a", {}, Absyn::CREF_IDENT{"b", subs}};
}

TEST(HashTable5Test, KeysHashByTheirTextAndCompareWithSubscripts) {
  EXPECT_EQ(HashTable5::hashFunc(ab(std::nullopt), 257), 125);
  EXPECT_EQ(HashTable5::hashFunc(ab(1), 257), 255);
  HashTable5::HashTable t = HashTable5::emptyHashTableSized(257);
  BaseHashTable::add(ab(1), std::int64_t{7}, t);
  EXPECT_EQ(BaseHashTable::get(ab(1), t), std::optional<std::int64_t>(7));
  EXPECT_FALSE(BaseHashTable::get(ab(2), t));
  EXPECT_FALSE(BaseHashTable::get(ab(std::nullopt), t));

  HashTableStringToPath::HashTable names = HashTableStringToPath::emptyHashTable();
  EXPECT_EQ(names->functions.hashFunc("abc", 257), 174);
  BaseHashTable::add(std::string("x"), Absyn::path(Absyn::IDENT{"P"}), names);
  EXPECT_EQ(Dump::pathString(BaseHashTable::get(std::string("x"), names).value()), "P");
  EXPECT_FALSE(BaseHashTable::get(std::string("y"), names));
}

}  // namespace
