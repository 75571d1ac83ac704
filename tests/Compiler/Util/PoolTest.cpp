// The pool behind the reference-counted values: blocks of every size class,
// freed on other threads, kept across thread exits and reused.

#include "Util/Pool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "Util/LargeStack.h"
#include "Util/List.h"
#include "Util/Rc.h"

namespace {

struct Block {
  void* p;
  std::size_t size;
};

unsigned char fillByte(const Block& b) {
  return static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(b.p) >> 4);
}

std::vector<Block> allocateMixed(std::size_t count, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < count; ++i) {
    Block b{nullptr, 1 + rng() % 300};  // every class, and some sizes above the largest
    b.p = Pool::allocate(b.size);
    std::memset(b.p, fillByte(b), b.size);
    blocks.push_back(b);
  }
  return blocks;
}

// Every block still holds its own pattern: no two live blocks overlap.
bool intact(const std::vector<Block>& blocks) {
  for (const Block& b : blocks) {
    const auto* bytes = static_cast<const unsigned char*>(b.p);
    for (std::size_t i = 0; i < b.size; ++i)
      if (bytes[i] != fillByte(b)) return false;
  }
  return true;
}

void freeAll(const std::vector<Block>& blocks) {
  for (const Block& b : blocks) Pool::deallocate(b.p, b.size);
}

std::set<void*> addresses(const std::vector<Block>& blocks) {
  std::set<void*> s;
  for (const Block& b : blocks) s.insert(b.p);
  return s;
}

// How many of the pooled blocks (out of how many) have addresses seen before.
std::pair<std::size_t, std::size_t> reused(const std::vector<Block>& blocks, const std::set<void*>& earlier) {
  std::size_t pooled = 0, again = 0;
  for (const Block& b : blocks) {
    if (b.size > Pool::maxPooled) continue;
    ++pooled;
    if (earlier.count(b.p)) ++again;
  }
  return {again, pooled};
}

TEST(Pool, MixedSizesDoNotOverlapAndAreReused) {
  std::vector<Block> blocks = allocateMixed(50'000, 1);
  for (const Block& b : blocks) {
    if (b.size <= Pool::maxPooled) {  // a 16-byte aligned type has a size that is a multiple of 16
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % (b.size % 16 == 0 ? 16 : 8), 0u) << b.size;
    }
  }
  ASSERT_TRUE(intact(blocks));
  std::shuffle(blocks.begin(), blocks.end(), std::mt19937(2));
  // Free half, allocate again into the gaps, and check nothing was overwritten.
  std::vector<Block> kept(blocks.begin(), blocks.begin() + 25'000);
  std::vector<Block> gone(blocks.begin() + 25'000, blocks.end());
  freeAll(gone);
  std::vector<Block> again = allocateMixed(25'000, 3);
  EXPECT_TRUE(intact(kept));
  EXPECT_TRUE(intact(again));
  if (Pool::enabled) {
    auto [hits, pooled] = reused(again, addresses(gone));
    EXPECT_GT(hits, pooled / 3);
  }
  freeAll(kept);
  freeAll(again);
}

// Small sizes are served in 8-byte steps: blocks of one size sit that many
// bytes apart, not rounded up to the next 16. (A new thread starts without
// recycled blocks of its own, so most of its blocks are neighbours.)
TEST(Pool, SmallBlocksAreNotRoundedUp) {
  if (!Pool::enabled) GTEST_SKIP() << "the sanitizer build allocates every object on its own";
  const std::pair<std::size_t, std::size_t> cases[] = {{9, 16},  {24, 24}, {33, 40}, {56, 56},
                                                       {64, 64}, {72, 80}, {88, 96}};
  for (auto [size, step] : cases)
    std::thread([size = size, step = step] {
      std::vector<Block> blocks;
      for (int i = 0; i < 2000; ++i) blocks.push_back({Pool::allocate(size), size});
      std::vector<std::uintptr_t> at;
      for (const Block& b : blocks) at.push_back(reinterpret_cast<std::uintptr_t>(b.p));
      std::sort(at.begin(), at.end());
      std::size_t apart = 0;
      for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], step) << size;
        apart += at[i] - at[i - 1] == step;
      }
      EXPECT_GT(apart, at.size() / 2) << size;
      freeAll(blocks);
    }).join();
}

// Blocks allocated on one thread and freed on another; the allocating thread
// has ended by then. A third thread gets them back: the pool takes no more
// memory from the system than the few pages of blocks the freeing thread
// still holds.
TEST(Pool, BlocksFreedOnAnotherThreadAreReused) {
  constexpr std::size_t count = 200'000;  // about 28 MB
  std::vector<Block> blocks;
  std::thread([&] { blocks = allocateMixed(count, 4); }).join();
  ASSERT_TRUE(intact(blocks));
  freeAll(blocks);
  const std::size_t reserved = Pool::reservedBytes();
  std::vector<Block> again;
  std::thread([&] { again = allocateMixed(count, 4); }).join();
  EXPECT_TRUE(intact(again));
  EXPECT_LE(Pool::reservedBytes(), reserved + Pool::systemChunkBytes + (std::size_t{2} << 20));
  std::thread([&] { freeAll(again); }).join();
}

// A thread that frees its blocks and ends hands them on instead of losing them.
TEST(Pool, EndingThreadHandsItsBlocksOn) {
  constexpr std::size_t count = 100'000;
  std::size_t reserved = 0;
  std::thread([&] {
    freeAll(allocateMixed(count, 5));
    reserved = Pool::reservedBytes();
  }).join();
  std::vector<Block> again;
  std::thread([&] { again = allocateMixed(count, 5); }).join();
  EXPECT_EQ(Pool::reservedBytes(), reserved);
  freeAll(again);
}

// Values that a thread's own thread-local objects free (and even build) while
// the thread ends, after the pool has collected that thread's blocks, still go
// back to the pool.
struct LateFreer {
  List<std::int64_t> kept;
  ~LateFreer() {
    List<std::int64_t> more;
    for (std::int64_t i = 0; i < 1000; ++i) more = cons(i, std::move(more));
    kept = {};
  }
};

TEST(Pool, ValuesFreedWhileAThreadEndsAreKept) {
  auto run = [] {
    std::thread([] {
      thread_local LateFreer late;  // constructed before the thread's first allocation
      for (std::int64_t i = 0; i < 300'000; ++i) late.kept = cons(i, std::move(late.kept));
    }).join();
  };
  run();
  const std::size_t reserved = Pool::reservedBytes();
  run();
  EXPECT_LE(Pool::reservedBytes(), reserved + Pool::systemChunkBytes + (std::size_t{1} << 20));
}

// Lists built by several threads at once, then freed by other threads while
// those build new ones.
TEST(Pool, ThreadsBuildAndFreeListsConcurrently) {
  constexpr int threads = 4, rounds = 20;
  constexpr std::int64_t length = 20'000;
  auto build = [] {
    List<std::int64_t> l;
    for (std::int64_t i = 0; i < length; ++i) l = cons(i, std::move(l));
    return l;
  };
  auto sound = [](const List<std::int64_t>& l) {
    std::int64_t sum = 0;
    for (std::int64_t x : l) sum += x;
    return sum == length * (length - 1) / 2;
  };
  std::vector<List<std::int64_t>> built(threads * rounds);
  std::atomic<int> bad{0};
  auto inParallel = [](auto body) {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(body, t);
    for (std::thread& w : workers) w.join();
  };
  inParallel([&](int t) {
    for (int r = 0; r < rounds; ++r) built[static_cast<std::size_t>(t * rounds + r)] = build();
  });
  inParallel([&](int t) {
    for (int r = 0; r < rounds; ++r) {
      List<std::int64_t>& other = built[static_cast<std::size_t>((t + 1) % threads * rounds + r)];
      if (!sound(other)) ++bad;
      other = {};
      if (!sound(build())) ++bad;
    }
  });
  EXPECT_EQ(bad, 0);
}

long residentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Leaf final : Rc::Counted<Leaf> {
  explicit Leaf(std::int64_t v) : value(v) {}
  std::int64_t value;
};

// A tree of two million objects is built on a worker thread and freed by the
// caller; the next tree of the same size fits into the memory of the first.
TEST(Pool, FreedTreeMemoryIsReusedByTheNextTree) {
  if (!Pool::enabled) GTEST_SKIP() << "the sanitizer build allocates every object on its own";
  auto buildAndFree = [] {
    List<List<Rc::Ptr<Leaf>>> tree;
    LargeStack::run([&] {
      for (int i = 0; i < 1000; ++i) {
        List<Rc::Ptr<Leaf>> row;
        for (int j = 0; j < 1000; ++j) row = cons(Rc::make<Leaf>(j), std::move(row));
        tree = cons(std::move(row), std::move(tree));
      }
    });
    tree = {};
  };
  buildAndFree();
  const long afterFirst = residentKb();
  buildAndFree();
  constexpr long treeKb = 2'000'000 * 32 / 1024;  // two million objects of 32 bytes
  EXPECT_LT(residentKb() - afterFirst, treeKb / 10);
}

}  // namespace
