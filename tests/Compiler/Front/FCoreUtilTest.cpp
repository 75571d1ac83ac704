// The node level of the environment graph: the children tree, predicates and
// texts, parent chains, folds, and copies remapped into themselves.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"

using namespace FCoreUtil;
using FCore::CAVLTREENODE;

namespace {

SCode::element firstClass(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  EXPECT_TRUE(p) << text;
  return SCodeUtil::translateAbsyn2SCode(*p).head();
}

// Checks order, heights and balance of a children tree; gives its size.
std::size_t checkTree(const children& t, const std::string* lo = nullptr, const std::string* hi = nullptr) {
  const auto* n = t.get<CAVLTREENODE>();
  if (!n) return 0;
  if (lo) {
    EXPECT_LT(*lo, n->key);
  }
  if (hi) {
    EXPECT_LT(n->key, *hi);
  }
  std::int64_t hl = fNode__getHeight(n->left), hr = fNode__getHeight(n->right);
  EXPECT_EQ(n->height, 1 + std::max(hl, hr)) << n->key;
  EXPECT_LE(std::abs(hl - hr), 1) << n->key;
  return 1 + checkTree(n->left, lo, &n->key) + checkTree(n->right, &n->key, hi);
}

ref_ leaf(const std::string& n) { return fNode__toRef(fNode__new_(n, 0, {}, FCore::ND{std::nullopt})); }

// A child node under the parent, entered in the parent's children.
ref_ addChild(const ref_& parent, const std::string& n, const data& d = FCore::ND{std::nullopt},
              FCore::parents extra = {}) {
  FCore::parents ps = FCore::parents::cons(parent, extra);
  ref_ c = fNode__toRef(fNode__new_(n, 0, ps, d));
  fNode__addChildRef(parent, n, c);
  return c;
}

std::vector<std::string> names(const FCore::refs& rs) {
  std::vector<std::string> out;
  for (const ref_& r : rs) out.push_back(fNode__refName(r));
  return out;
}

}  // namespace

TEST(FCoreUtilTest, ChildrenTreeStaysBalancedOrderedAndPersistent) {
  std::vector<std::string> keys;
  for (int i = 0; i < 2000; ++i) keys.push_back("k" + std::to_string(i));
  keys.push_back("");
  keys.push_back("k1\xff");  // bytes above 0x7f order after ASCII
  std::mt19937 rng(7);
  std::shuffle(keys.begin(), keys.end(), rng);
  children t = FCore::emptyChildren();
  children half;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    t = fNode__avlTreeAdd(t, keys[i], leaf(keys[i]));
    if (i == keys.size() / 2) half = t;
  }
  EXPECT_EQ(checkTree(t), keys.size());
  EXPECT_EQ(checkTree(half), keys.size() / 2 + 1);  // the older version is unchanged
  EXPECT_LE(fNode__getHeight(t), 15);
  for (const std::string& k : keys) EXPECT_EQ(fNode__refName(fNode__avlTreeGet(t, k)), k);
  EXPECT_THROW(fNode__avlTreeGet(t, "missing"), KernelFailure);
  EXPECT_THROW(fNode__avlTreeGet(half, keys.back()), KernelFailure);

  // A second child of the same name replaces the first, height unchanged.
  ref_ other = leaf("other");
  children t2 = fNode__avlTreeAdd(t, "k5", other);
  EXPECT_TRUE(fNode__avlTreeGet(t2, "k5").same(other));
  EXPECT_FALSE(fNode__avlTreeGet(t, "k5").same(other));
  EXPECT_EQ(fNode__getHeight(t2), fNode__getHeight(t));
  EXPECT_EQ(fNode__getAvlValues(t2).size(), keys.size());

  // Rebalancing a balanced tree gives the very same tree node back.
  EXPECT_EQ(fNode__balance(t).get<CAVLTREENODE>(), t.get<CAVLTREENODE>());
}

TEST(FCoreUtilTest, RotationsAndListingFollowTheirRules) {
  // Ascending and descending runs and a zig-zag force both single and double rotations.
  for (std::vector<std::string> ks :
       {std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"},
        std::vector<std::string>{"g", "f", "e", "d", "c", "b", "a"}, std::vector<std::string>{"a", "c", "b"},
        std::vector<std::string>{"c", "a", "b"}}) {
    children t = FCore::emptyChildren();
    for (const auto& k : ks) t = fNode__avlTreeAdd(t, k, leaf(k));
    EXPECT_EQ(checkTree(t), ks.size());
  }
  children t = FCore::emptyChildren();
  for (const char* k : {"a", "b", "c"}) t = fNode__avlTreeAdd(t, k, leaf(k));
  // Pre-order: the root, then the left and the right subtree.
  EXPECT_EQ(names(fNode__getAvlValues(t)), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(fNode__getAvlValues(FCore::emptyChildren()).empty());

  try {
    fNode__exchangeLeft(FCore::emptyChildren(), t);
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "Invalid arugment to fNode__exchangeLeft");
  }
  try {
    fNode__exchangeRight(t, FCore::emptyChildren());
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "Invalid argument to fNode__exchangeRight");
  }
}

TEST(FCoreUtilTest, PredicatesAndKindTexts) {
  SCode::element cls = firstClass("encapsulated model A Real x; end A;");
  SCode::element ce = firstClass("model A redeclare model extends B end B; end A;")
                          .as<SCode::CLASS>()
                          .classDef.as<SCode::PARTS>()
                          .parts.elems.head();
  SCode::element comp =
      firstClass("model A Real x; end A;").as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts.elems.head();

  auto cl = [](const SCode::element& e, FCore::kind k = FCore::kind::USERDEFINED) {
    FCore::CL d;
    d.e = e;
    d.kind = k;
    return d;
  };
  auto co = [](const SCode::element& e, FCore::kind k) {
    FCore::CO d;
    d.e = e;
    d.kind = k;
    return d;
  };
  FCore::CL builtinCl = cl(cls, FCore::kind::BUILTIN);
  FCore::CL basicCl = cl(cls, FCore::kind::BASIC_TYPE);
  FCore::CL instanceCl = cl(cls);
  instanceCl.status = FCore::CLS_INSTANCE{"A"};
  FCore::CO builtinCo = co(comp, FCore::kind::BUILTIN);

  node n = fNode__new_("A", 1, {}, builtinCl);
  EXPECT_TRUE(fNode__isClass(n) && fNode__isBuiltin(n) && !fNode__isBasicType(n) && fNode__isEncapsulated(n));
  EXPECT_FALSE(fNode__isInstance(n) || fNode__isClassExtends(n) || fNode__isComponent(n) || fNode__hasParents(n));
  EXPECT_TRUE(fNode__isBasicType(fNode__setData(n, basicCl)));
  EXPECT_FALSE(fNode__isBuiltin(fNode__setData(n, basicCl)));
  EXPECT_TRUE(fNode__isInstance(fNode__setData(n, instanceCl)));
  EXPECT_TRUE(fNode__isBuiltin(fNode__setData(n, builtinCo)));
  EXPECT_FALSE(fNode__isBasicType(fNode__setData(n, co(comp, FCore::kind::BASIC_TYPE))));
  EXPECT_TRUE(fNode__isEncapsulated(fNode__setData(n, builtinCo)));
  EXPECT_TRUE(fNode__isSection(fNode__setData(n, FCore::AL{"al", {}})));
  EXPECT_TRUE(fNode__isSection(fNode__setData(n, FCore::EQ{"eq", {}})));
  EXPECT_TRUE(fNode__isClassExtends(fNode__setData(n, cl(ce))));
  EXPECT_EQ(fNode__getElement(n).as<SCode::CLASS>().name, "A");
  EXPECT_THROW(fNode__getElement(fNode__setData(n, FCore::TOP{})), KernelFailure);

  struct row {
    data d;
    std::string text;
  };
  std::vector<row> rows = {
      {FCore::TOP{}, "TOP"},
      {cl(cls), "C"},
      {cl(ce), "CE"},
      {co(comp, FCore::kind::USERDEFINED), "c"},
      {FCore::MO{}, "M"},
      {FCore::EXP{"binding", {}}, "binding"},
      {FCore::DIMS{"tydims", {}}, "tydims"},
      {FCore::ASSERT{"oops"}, "assert(oops)"},
      {FCore::STATUS{}, "UKNOWN NODE DATA"},
      {FCore::REF{}, "REF"},
      {FCore::ND{}, "ND"},
      {FCore::VR{}, "VR"},
  };
  for (const row& r : rows) EXPECT_EQ(fNode__dataStr(r.d), r.text);

  EXPECT_FALSE(fNode__isImplicitRefName(fNode__toRef(fNode__new_("$top", 0, {}, FCore::TOP{}))));
  EXPECT_TRUE(fNode__isImplicitRefName(leaf("$ref")));
  EXPECT_FALSE(fNode__isImplicitRefName(leaf("x")));
  EXPECT_THROW(fNode__isImplicitRefName(leaf("")), KernelFailure);
}

TEST(FCoreUtilTest, PathsAndParentChains) {
  ref_ top = fNode__toRef(fNode__new_("$top", 0, {}, FCore::TOP{}));
  ref_ a = addChild(top, "A");
  ref_ b = addChild(a, "B");
  ref_ orig = addChild(top, "Orig");
  // c sits in B (contextual parent) but was declared in Orig (original parent).
  ref_ c = addChild(b, "c", FCore::ND{}, FCore::parents{orig});

  EXPECT_EQ(fNode__toPathStr(top.get()), "$top");
  EXPECT_EQ(fNode__toPathStr(a.get()), ".A");
  EXPECT_EQ(fNode__toPathStr(c.get()), ".A.B.c");
  EXPECT_EQ(names(fNode__contextualScope(c)), (std::vector<std::string>{"c", "B", "A", "$top"}));
  EXPECT_EQ(names(fNode__originalScope(c)), (std::vector<std::string>{"c", "Orig", "$top"}));
  EXPECT_EQ(fNode__scopeStr(fNode__contextualScope(c)), "$top/A/B/c");
  EXPECT_EQ(fNode__scopeStr({}), "");
  EXPECT_EQ(names(fNode__contextualScope(top)), (std::vector<std::string>{"$top"}));
  EXPECT_THROW(fNode__contextualScope(leaf("lost")), KernelFailure);
  EXPECT_THROW(fNode__original({}), KernelFailure);

  auto named = [](const std::string& n) { return [n](const ref_& r) { return fNode__refName(r) == n; }; };
  EXPECT_TRUE(fNode__isIn(c.get(), named("Orig")));
  EXPECT_TRUE(fNode__isIn(c.get(), named("A")));
  EXPECT_FALSE(fNode__isIn(c.get(), named("Other")));

  EXPECT_TRUE(fNode__lookupRef(top, fNode__contextualScope(b)).same(b));
  EXPECT_TRUE(fNode__lookupRef(top, FCore::scope{top}).same(top));
  EXPECT_TRUE(fNode__lookupRefFromRef(top, b).same(b));
  auto expectInternal = [](auto f, const std::string& who, const std::string& what) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const Error::ErrorMessage& e) {
      EXPECT_EQ(e.message.id, 15104);
      EXPECT_EQ(e.tokens.toVector(), (std::vector<std::string>{who, what}));
    }
  };
  expectInternal([&] { fNode__lookupRef(top, {}); }, "FCoreUtil.fNode__lookupRef", "Empty scope.");
  // c's original chain runs through Orig, which has no child c.
  expectInternal([&] { fNode__lookupRefFromRef(top, c); }, "FCoreUtil.fNode__lookupRef_dispatch",
                 "Failed to lookup child.");
}

TEST(FCoreUtilTest, ReferenceChildrenAndTargets) {
  ref_ top = fNode__toRef(fNode__new_("$top", 0, {}, FCore::TOP{}));
  ref_ a = addChild(top, "A");
  ref_ x = addChild(a, "x");
  EXPECT_THROW(fNode__refRef(x), KernelFailure);
  EXPECT_THROW(fNode__refInstVar(x), KernelFailure);
  addChild(x, "$ref", FCore::REF{FCore::scope{a, top}});
  EXPECT_EQ(names(fNode__refRefTargetScope(x)), (std::vector<std::string>{"A", "$top"}));
  addChild(x, "$it", FCore::ND{});
  EXPECT_THROW(fNode__refInstVar(x), KernelFailure);  // "$it" that holds no variable
  EXPECT_EQ(names(fNode__filter(x, [](const ref_& r) { return fNode__isImplicitRefName(r); })).size(), 2u);
}

TEST(FCoreUtilTest, FoldVisitsDescendantsFirstAndTheRootLast) {
  ref_ top = fNode__toRef(fNode__new_("$top", 0, {}, FCore::TOP{}));
  ref_ a = addChild(top, "A");
  addChild(a, "a1");
  addChild(top, "B");
  addChild(top, "C");
  std::vector<std::string> order =
      fNode__apply1<std::vector<std::string>>(top,
                                              [](const ref_& r, std::vector<std::string> acc) {
                                                acc.push_back(fNode__refName(r));
                                                return acc;
                                              },
                                              {});
  // Children tree of the top: B at the root, A left, C right.
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "A", "C", "B", "$top"}));
}

TEST(FCoreUtilTest, ACopyIsRemappedIntoItselfAndLeavesTheOriginal) {
  ref_ top = fNode__toRef(fNode__new_("$top", 0, {}, FCore::TOP{}));
  ref_ a = addChild(top, "A");
  ref_ b = addChild(a, "B");
  ref_ lib = addChild(top, "Lib");
  // x is declared in Lib and inherited into B: it sits in both.
  ref_ x = addChild(b, "x", FCore::ND{}, FCore::parents{lib});
  fNode__addChildRef(lib, "x", x);
  addChild(x, "$ref", FCore::REF{FCore::scope{lib, top}});

  auto [g, copy] = fNode__copyRef(top, FCore::emptyGraph());
  EXPECT_FALSE(copy.same(top));
  EXPECT_EQ(fNode__refName(copy), "$top");
  ref_ cb = fNode__lookupRef(copy, fNode__contextualScope(b));
  ref_ cx = fNode__child(cb, "x");
  ref_ clib = fNode__child(copy, "Lib");
  EXPECT_FALSE(cx.same(x));
  // Parents and reference targets now point into the copy, both ends of the chain.
  EXPECT_TRUE(fNode__contextual(cx.get().parents_).same(cb));
  EXPECT_TRUE(fNode__original(cx.get().parents_).same(clib));
  FCore::scope target = fNode__refRefTargetScope(cx);
  EXPECT_TRUE(target.head().same(clib));
  EXPECT_TRUE(fNode__original(target).same(copy));
  EXPECT_EQ(cx.get().id_, x.get().id_);
  // The original is untouched.
  EXPECT_TRUE(fNode__contextual(x.get().parents_).same(b));
  EXPECT_TRUE(fNode__refRefTargetScope(x).head().same(lib));
  EXPECT_TRUE(fNode__contextual(fNode__copyRefNoUpdate(x).get().parents_).same(b));
}
