// Comparisons and hashes of paths, references, expressions and imports.

#include "Util/AbsynCompare.h"

#include <gtest/gtest.h>

#include "AbsynTestSupport.h"
#include "Util/Failure.h"

using namespace Absyn;
using namespace AbsynTest;
using namespace AbsynCompare;

namespace {

TEST(AbsynCompare, Hashes) {
  struct {
    const char* s;
    std::int64_t h;
  } idents[] = {{"a", 721651713}, {"abc", 767105082}, {"A", 197996951}, {"B", 306990974}, {"", 0}};
  for (const auto& k : idents) EXPECT_EQ(identHash(k.s), k.h) << k.s;
  path ab = qual("A", id("B"));
  EXPECT_EQ(hashPath(ab), 35845086);
  EXPECT_EQ(hashPath(fq(ab)), 35845086);
  EXPECT_EQ(hashPath(qual("A", ab)), hashMix(identHash("A"), 35845086));
  EXPECT_EQ(hashPath(qual("A", qual("B", id("C")))), 103772939);
  EXPECT_EQ(pathHashMod(ab, 97), 94);
  EXPECT_EQ(pathHashMod(ab, -97), 94);
  EXPECT_THROW(pathHashMod(ab, 0), DivisionByZero);
  // Long identifiers cover whole blocks and every tail length.
  for (const char* s : {"abcd", "abcde", "abcdef", "abcdefg", "abcdefgh"}) {
    EXPECT_GE(identHash(s), 0);
    EXPECT_LT(identHash(s), std::int64_t{1} << 30);
  }
}

TEST(AbsynCompare, Paths) {
  path ab = qual("A", id("B"));
  EXPECT_TRUE(pathEqualIgnoreFQ(fq(ab), ab));
  EXPECT_FALSE(pathEqualIgnoreFQ(ab, id("A")));
  EXPECT_EQ(pathCompareIgnoreFQ(qual("Z", id("A")), id("A")), -1);
  EXPECT_EQ(pathCompareIgnoreFQ(qual("B", id("A")), qual("A", id("Z"))), 1);
  EXPECT_EQ(pathCompareIgnoreFQ(fq(id("A")), id("A")), 0);
  EXPECT_EQ(lexicalPathCompare(qual("Z", id("A")), id("A")), 1);
  EXPECT_EQ(lexicalPathCompare(id("A"), ab), -1);
  EXPECT_EQ(lexicalPathCompare(ab, id("B")), -1);
  EXPECT_EQ(lexicalPathCompare(fq(ab), ab), 0);
}

TEST(AbsynCompare, Expressions) {
  EXPECT_TRUE(expEqual(I(2), r("2.0")));
  EXPECT_TRUE(expEqual(r("2.0"), I(2)));
  EXPECT_TRUE(expEqual(I(1), r("1e0")));
  EXPECT_FALSE(expEqual(r("2.0"), r("2.00")));
  EXPECT_TRUE(expEqual(I(2), I(2)));
  EXPECT_FALSE(expEqual(bin(I(2), operator_::ADD, C("x")), bin(r("2.0"), operator_::ADD, C("x"))));
  EXPECT_THROW(expEqual(I(2), r("two")), KernelFailure);
}

TEST(AbsynCompare, References) {
  componentRef a1b = CREF_QUAL{"a", {SUBSCRIPT{I(1)}}, crefId("b")};
  EXPECT_TRUE(crefEqual(a1b, CREF_QUAL{"a", {SUBSCRIPT{r("1.0")}}, crefId("b")}));
  EXPECT_FALSE(crefEqual(crefId("a"), CREF_FULLYQUALIFIED{crefId("a")}));
  EXPECT_FALSE(crefEqual(crefId("a", {SUBSCRIPT{I(1)}}), crefId("a")));
  EXPECT_FALSE(crefEqual(WILD{}, WILD{}));
  EXPECT_FALSE(crefEqual(ALLWILD{}, ALLWILD{}));
  EXPECT_EQ(crefCompare(CREF_QUAL{"a", {}, crefId("b")}, crefId("a", {SUBSCRIPT{I(1)}})), -1);
  EXPECT_EQ(crefCompare(WILD{}, crefId("a")), -1);
}

TEST(AbsynCompare, TypesAndImports) {
  auto real = [](std::optional<arrayDim> d) { return typeSpec{id("Real"), d}; };
  EXPECT_TRUE(typeSpecEqual(real(arrayDim{SUBSCRIPT{I(3)}}), real(arrayDim{SUBSCRIPT{I(3)}})));
  EXPECT_FALSE(typeSpecEqual(real(std::nullopt), real(arrayDim{NOSUB{}})));
  EXPECT_FALSE(typeSpecEqual(typeSpec{fq(id("Real")), std::nullopt}, real(std::nullopt)));
  EXPECT_FALSE(optArrayDimEqual(std::nullopt, arrayDim{}));
  EXPECT_TRUE(optArrayDimEqual(arrayDim{}, arrayDim{}));
  EXPECT_FALSE(typeSpecsEqual({real(std::nullopt)}, {}));
  path ab = qual("A", id("B"));
  EXPECT_FALSE(importEqual(NAMED_IMPORT{"D", ab}, NAMED_IMPORT{"E", ab}));
  EXPECT_TRUE(importEqual(UNQUAL_IMPORT{ab}, UNQUAL_IMPORT{ab}));
  EXPECT_FALSE(importEqual(UNQUAL_IMPORT{ab}, QUAL_IMPORT{ab}));
// An identical group import is equal; a different entry list is not.
import g = GROUP_IMPORT{ab, { GROUP_IMPORT_NAME { "sin" } } };
  EXPECT_TRUE(importEqual(g, GROUP_IMPORT{ab, {GROUP_IMPORT_NAME{"sin"}}}));
  EXPECT_FALSE(importEqual(g, GROUP_IMPORT{ab, {GROUP_IMPORT_NAME{"cos"}}}));
  EXPECT_TRUE(withinEqual(TOP{}, TOP{}));
  EXPECT_FALSE(withinEqual(WITHIN{fq(id("P"))}, WITHIN{id("P")}));
}

}  // namespace
