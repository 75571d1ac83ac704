// The parser's semantic value slots: typed reads, ownership and the cases
// that must fail instead of reading garbage.

#include <gtest/gtest.h>

#include <string>

#include "Parser/ModelicaParser_all.h"
#include "Util/Failure.h"

namespace {

using ModelicaParser_all::Slot;

// Counts live instances, to see that every boxed value is destroyed once.
struct Counted {
  static inline int live = 0;
  std::string text;
  Counted() { ++live; }
  Counted(const Counted& o) : text(o.text) { ++live; }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --live; }
};

TEST(SemanticValue, HoldsHandlesInPlaceAndOtherValuesBoxed) {
  Slot s;
  Slot::init<List<int>>(s) = List<int>{1, 2, 3};
  Slot t = std::move(s);
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(Slot::take<List<int>>(t).size(), 3u);

  Absyn::exp e = Absyn::INTEGER{7};
  Slot::init<Absyn::exp>(t) = e;
  EXPECT_TRUE(Slot::take<Absyn::exp>(t).same(e));

  Slot::init<std::string>(t) = std::string(100, 'x');
  std::string moved = Slot::take<std::string>(t);
  EXPECT_EQ(moved.size(), 100u);
}

TEST(SemanticValue, EveryValueIsDestroyedOnce) {
  ASSERT_EQ(Counted::live, 0);
  {
    Slot a;
    Slot::init<Counted>(a).text = "kept";
    Slot b(std::move(a));
    Slot c;
    c = std::move(b);
    EXPECT_EQ(Counted::live, 1);
    // Replacing a value destroys the old one.
    Slot::init<Counted>(c);
    EXPECT_EQ(Counted::live, 1);
    Slot::init<bool>(c) = true;
    EXPECT_EQ(Counted::live, 0);
    Slot::init<Counted>(c);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(SemanticValue, APoolReusesTheBoxesOfFreedValues) {
  ModelicaParser_all::SlotPool pool;
  {
    Slot a;
    Counted& first = Slot::init<Counted>(a, &pool);
    const void* where = &first;
    a.reset();
    EXPECT_EQ(Counted::live, 0);
    Slot b;
    EXPECT_EQ(static_cast<const void*>(&Slot::init<Counted>(b, &pool)), where);
    // A value of another size gets a box of its own.
    Slot c;
    Slot::init<std::string>(c, &pool) = std::string(50, 'y');
    Slot moved(std::move(c));
    EXPECT_EQ(Slot::take<std::string>(moved), std::string(50, 'y'));
    EXPECT_EQ(Counted::live, 1);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(SemanticValue, AValueBuiltInPlaceCountsOnlyOnceCommitted) {
  ModelicaParser_all::SlotPool pool;
  Slot s;
  ::new (Slot::prepare<Counted>(s, &pool)) Counted();
  Slot::commit<Counted>(s);
  EXPECT_EQ(Counted::live, 1);
  // Building the next value fails before it is committed: its box is freed
  // and the slot reads as empty.
  auto build = [&] {
    void* where = Slot::prepare<std::string>(s, &pool);
    (void)where;
    throw InternalFailure("no value");
  };
  EXPECT_THROW(build(), InternalFailure);
  EXPECT_EQ(Counted::live, 0);
  EXPECT_THROW(Slot::take<std::string>(s), InternalFailure);
  ::new (Slot::prepare<Absyn::exp>(s, &pool)) Absyn::exp(Absyn::INTEGER{3});
  Slot::commit<Absyn::exp>(s);
  EXPECT_TRUE(Slot::take<Absyn::exp>(s).is<Absyn::INTEGER>());
}

TEST(SemanticValue, CopiesAreEmptyAndLeaveTheSourceAlone) {
  Slot a;
  Slot::init<Counted>(a).text = "original";
  Slot b(a);
  EXPECT_TRUE(b.empty());
  Slot c;
  Slot::init<int>(c) = 5;
  c = a;
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(Slot::take<Counted>(a).text, "original");
  EXPECT_EQ(Counted::live, 1);
}

TEST(SemanticValue, ReadingAnEmptySlotOrAnotherTypeFails) {
  Slot s;
  EXPECT_THROW(Slot::take<std::string>(s), InternalFailure);
  Slot::init<Absyn::exp>(s) = Absyn::INTEGER{1};
  EXPECT_THROW(Slot::take<Absyn::path>(s), InternalFailure);
  EXPECT_THROW(Slot::take<std::string>(s), InternalFailure);
  Slot::init<bool>(s) = true;
  EXPECT_THROW(Slot::take<int>(s), InternalFailure);
  EXPECT_TRUE(Slot::take<bool>(s));
}

}  // namespace
