// Reference-counted nodes without a vtable: the type number chosen on first
// construction selects the deleter, so the last release runs the concrete
// type's destructor whatever handle type drops it.

#include "Util/Rc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "Util/List.h"
#include "Util/Union.h"

namespace {

std::atomic<int> destroyed[4];

// A node whose destructor is counted; it may own a node of another type.
template <int N>
struct Probe final : Rc::Counted<Probe<N>> {
  explicit Probe(std::string s, Rc::Ptr<const Rc::RcObject> c = {}) : text(std::move(s)), child(std::move(c)) {}
  Probe(const Probe&) = default;
  ~Probe() { ++destroyed[N]; }
  std::string text;
  Rc::Ptr<const Rc::RcObject> child;
};

// Built while the test program's statics are initialised, before main.
const Rc::Ptr<Probe<3>> early = Rc::make<Probe<3>>("early");

struct LEAF;
struct PAIR;
struct Tree : Union<Tree, LEAF, PAIR> {
  using Union::Union;
};
struct LEAF {
  std::int64_t value;
  QOR_FIELDS(LEAF, value)
};
struct PAIR {
  Tree left;
  QOR_FIELDS(PAIR, left)
};

// The header is 8 bytes: a node with one handle takes 16, a list cell 24.
static_assert(sizeof(Rc::RcObject) == 8);
static_assert(sizeof(UnionDetail::Cell<PAIR>) == 16 && sizeof(UnionDetail::Cell<LEAF>) == 16);
static_assert(sizeof(ListCell<Tree>) == 24);

TEST(Rc, LastReleaseRunsTheConcreteDestructorThroughAnyHandle) {
  const int before0 = destroyed[0], before1 = destroyed[1];
  {
    // Held only through base handles: the inner node of another type is freed
    // when the outer one goes.
    Rc::Ptr<const Rc::RcObject> inner = Rc::make<Probe<1>>("inner");
    Rc::Ptr<const Rc::RcObject> outer = Rc::make<Probe<0>>("outer", std::move(inner));
    Rc::Ptr<const Rc::RcObject> second = outer;
    EXPECT_EQ(outer->useCount(), 2u);
    outer.reset();
    EXPECT_EQ(destroyed[0], before0);
    EXPECT_NE(second->typeNumber(), 0);
  }
  EXPECT_EQ(destroyed[0], before0 + 1);
  EXPECT_EQ(destroyed[1], before1 + 1);

  // A copy is a fresh object of the same type with its own count.
  auto a = Rc::make<Probe<1>>("a");
  auto b = Rc::make<Probe<1>>(*a);
  EXPECT_EQ(b->useCount(), 1u);
  EXPECT_EQ(b->typeNumber(), a->typeNumber());
  EXPECT_EQ(b->text, "a");
}

TEST(Rc, TypeNumbersAreDistinctAndStable) {
  auto p0 = Rc::make<Probe<0>>("x");
  auto p1 = Rc::make<Probe<1>>("y");
  EXPECT_NE(p0->typeNumber(), p1->typeNumber());
  EXPECT_EQ(Rc::make<Probe<0>>("z")->typeNumber(), p0->typeNumber());
  // The value built before main was registered then, and is freed as itself.
  EXPECT_EQ(early->text, "early");
  EXPECT_EQ(Rc::make<Probe<3>>("late")->typeNumber(), early->typeNumber());
  EXPECT_EQ(destroyed[3], 1);  // the temporary "late" only

  // Union nodes keep their constructor index next to the type number.
  Tree t = PAIR{LEAF{7}};
  EXPECT_EQ(t.index(), 1);
  EXPECT_EQ(t.as<PAIR>().left.index(), 0);
  EXPECT_EQ(t.as<PAIR>().left.as<LEAF>().value, 7);
}

// Threads that build the first objects of a type at the same moment agree on
// its number, and their objects are freed correctly on other threads.
TEST(Rc, ConcurrentFirstConstructionRegistersOnce) {
  struct Fresh final : Rc::Counted<Fresh> {
    std::int64_t v = 0;
  };
  constexpr int threads = 8;
  std::latch start(threads);
  std::vector<Rc::Ptr<Fresh>> made(threads);
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i)
    workers.emplace_back([&, i] {
      start.arrive_and_wait();
      made[static_cast<std::size_t>(i)] = Rc::make<Fresh>();
    });
  for (std::thread& w : workers) w.join();
  for (const auto& p : made) {
    EXPECT_NE(p->typeNumber(), 0);
    EXPECT_EQ(p->typeNumber(), made[0]->typeNumber());
  }
  std::thread([&] { made.clear(); }).join();
}

}  // namespace
