#pragma once
// Pooled memory for the kernel's small reference-counted objects.
//
// Blocks come in size classes of 8-byte steps from 16 to 64 bytes and 16-byte
// steps from there to 256 bytes; larger requests go to the global operator
// new. A block is aligned to 16 bytes when its class size is a multiple of 16,
// otherwise to 8: a type aligned to 16 has a size that is a multiple of 16, so
// it never lands in a class of 24, 40 or 56 bytes. Each thread keeps its own free
// blocks per class, so allocating and freeing is a few instructions without
// locks. A block may be freed on any thread: it joins that thread's blocks. A
// thread that holds two batches of one class passes a batch on to a
// process-wide depot (under a mutex); a thread that runs dry takes a batch
// from there. The depot keeps its blocks in 64 KiB pages of one class each,
// marked free in a bitmap, and hands them out page by page in address order:
// consecutive allocations land next to each other however scattered the
// frees were, so a tree built from recycled memory is as compact as one built
// from fresh memory. When a thread ends, its blocks go to the depot, so
// nothing is lost. Memory is never returned to the operating system: a
// process that once held a large tree keeps its pages for the next one (pages
// whose blocks are all free serve any class).
//
// Under AddressSanitizer the pool steps aside and every request goes to the
// global operator new/delete, so the sanitizer still sees use-after-free and
// leaks of individual objects.

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QOR_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_POOL_BYPASS 1
#endif
#endif

namespace Pool {

#ifdef QOR_POOL_BYPASS
inline constexpr bool enabled = false;
#else
inline constexpr bool enabled = true;
#endif

inline constexpr std::size_t minBlock = 16;
inline constexpr std::size_t smallSteps = 64;  // classes in 8-byte steps up to here
inline constexpr std::size_t maxPooled = 256;
// Class 0 is unused; classes 1..7 serve 16, 24, .. 64 bytes, 8..19 serve 80, 96, .. 256.
inline constexpr std::size_t classCount = 1 + (smallSteps - minBlock) / 8 + 1 + (maxPooled - smallSteps) / 16;
inline constexpr std::size_t batchBytes = std::size_t{32} << 10;

// The size class that serves n bytes (1 .. classCount-1); n <= maxPooled.
constexpr std::size_t classOf(std::size_t n) noexcept {
  return n <= minBlock ? 1 : n <= smallSteps ? (n + 7) / 8 - 1 : (n + 15) / 16 + 3;
}
// The block size of class c.
constexpr std::size_t classSize(std::size_t c) noexcept { return c <= 7 ? 8 * c + 8 : 16 * (c - 3); }
// Blocks in a full batch of class c.
constexpr std::size_t batchCount(std::size_t c) noexcept { return batchBytes / classSize(c); }

static_assert(classCount == 20 && classSize(classCount - 1) == maxPooled && classOf(maxPooled) == classCount - 1);
static_assert(classSize(1) == minBlock && classSize(7) == smallSteps && classSize(8) == smallSteps + 16);
// How many allocations ahead the next block is prefetched.
inline constexpr std::size_t lookahead = 6;

// One thread's free blocks: per class a stack of block addresses holding up
// to one batch, preceded by `lookahead` null slots, and one more full stack
// held back. The blocks themselves are not written while they are free, and
// the addresses ahead are prefetched.
//
// Trivially constructed and destroyed, so it stays usable while the thread (or
// the process) tears down; the hook that hands the blocks to the depot at
// thread exit lives in Pool.cpp. All null: the first use of a class takes the
// slow path, which sets the stack up.
struct ThreadCache {
  void** top[classCount];   // one past the last free block
  void** base[classCount];  // the first slot
  void** end[classCount];   // one past the last slot (base + batchCount(c))
  void** full[classCount];  // a full stack held back, or null
  void** idle[classCount];  // an empty stack kept for reuse, or null
  bool registered;          // the exit hook is installed
  bool ended;               // the exit hook has run: the thread is going away
};
extern thread_local constinit ThreadCache cache;

// Bytes the pool has taken from the system so far (it never gives any back),
// in chunks of this many.
std::size_t reservedBytes();
inline constexpr std::size_t systemChunkBytes = std::size_t{4} << 20;

// Slow paths: the stack of class c is empty / full (or not set up yet).
void* refill(std::size_t c);
void overflow(std::size_t c, void* p) noexcept;

inline void* allocate(std::size_t n) {
  if constexpr (!enabled) return ::operator new(n);
  if (n > maxPooled) return ::operator new(n);
  const std::size_t c = classOf(n);
  ThreadCache& tc = cache;
  void** t = tc.top[c];
  if (t == tc.base[c]) return refill(c);
  --t;
  tc.top[c] = t;
  __builtin_prefetch(t[-static_cast<std::ptrdiff_t>(lookahead)], 1);
  return *t;
}

// n must be the size given to allocate.
inline void deallocate(void* p, std::size_t n) noexcept {
  if constexpr (!enabled) return ::operator delete(p, n);
  if (n > maxPooled) return ::operator delete(p, n);
  const std::size_t c = classOf(n);
  ThreadCache& tc = cache;
  void** t = tc.top[c];
  if (t == tc.end[c]) return overflow(c, p);
  *t = p;
  tc.top[c] = t + 1;
}

}  // namespace Pool
