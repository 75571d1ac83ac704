#include "Util/Pool.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

#include <sys/mman.h>

namespace Pool {

thread_local constinit ThreadCache cache{};

namespace {

constexpr std::size_t pageBytes = std::size_t{64} << 10;
// Pages come from the system 4 MiB at a time, mapped in at once: one call
// instead of a page fault for each 4 KiB that a large tree touches first.
constexpr std::size_t chunkBytes = systemChunkBytes;
constexpr std::size_t chunkPages = chunkBytes / pageBytes;
constexpr std::size_t bitWords = pageBytes / minBlock / 64;

// A page of blocks of one class. The header sits at the start of the page, so
// a block finds its page by masking its address.
struct Page {
  Page* prev;
  Page* next;
  std::uint32_t capacity;
  std::uint32_t freeCount;       // blocks marked in bits
  std::uint32_t firstWord;       // no free block below this word of bits
  std::uint64_t bits[bitWords];  // 1: the block is free, in the depot
};
constexpr std::size_t headerBytes = (sizeof(Page) + 63) / 64 * 64;  // keeps blocks of 16-multiple sizes aligned to 16

constexpr std::uint32_t capacityOf(std::size_t c) {
  return static_cast<std::uint32_t>((pageBytes - headerBytes) / classSize(c));
}
static_assert(capacityOf(1) <= bitWords * 64);
// Every size up to maxPooled lands in the smallest class that holds it.
static_assert([] {
  for (std::size_t n = 1; n <= maxPooled; ++n) {
    const std::size_t c = classOf(n);
    if (c < 1 || c >= classCount || classSize(c) < n || (c > 1 && classSize(c - 1) >= n)) return false;
  }
  return true;
}());
static_assert(batchCount(1) < capacityOf(1) && batchCount(classCount - 1) < capacityOf(classCount - 1));

// ceil(2^32 / size): offset * reciprocal >> 32 is offset / size, exactly for
// offsets below 2^16 and sizes up to 256.
constexpr std::array<std::uint64_t, classCount> reciprocals = [] {
  std::array<std::uint64_t, classCount> r{};
  for (std::size_t c = 1; c < classCount; ++c) r[c] = ((std::uint64_t{1} << 32) + classSize(c) - 1) / classSize(c);
  return r;
}();

Page* pageOf(void* p) {
  return reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{pageBytes - 1});
}
char* firstBlock(Page* pg) { return reinterpret_cast<char*>(pg) + headerBytes; }

// A chunk of pages aligned to the page size (a block finds its page by its
// address): a page more is mapped and the ends trimmed.
char* systemChunk() {
  const std::size_t mapped = chunkBytes + pageBytes;
  void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t chunk = (start + pageBytes - 1) & ~std::uintptr_t{pageBytes - 1};
  if (chunk > start) ::munmap(p, chunk - start);
  const std::uintptr_t end = start + mapped;
  if (end > chunk + chunkBytes) ::munmap(reinterpret_cast<void*>(chunk + chunkBytes), end - chunk - chunkBytes);
#ifdef MADV_POPULATE_WRITE
  ::madvise(reinterpret_cast<void*>(chunk), chunkBytes, MADV_POPULATE_WRITE);  // a hint: failing is harmless
#endif
  return reinterpret_cast<char*>(chunk);
}

// The blocks that no thread holds. Created on first use and never destroyed,
// so threads ending late and static destructors at exit can still hand their
// blocks in. All members are used with the mutex held.
struct Depot {
  std::mutex mutex;
  Page* partial[classCount] = {};  // pages of the class with some blocks free
  Page* emptyPages = nullptr;      // pages with every block free, for any class
  char* chunkNext = nullptr;       // pages not handed out yet
  char* chunkEnd = nullptr;
  std::size_t reserved = 0;  // bytes taken from the system

  void link(std::size_t c, Page* pg) {
    pg->prev = nullptr;
    pg->next = partial[c];
    if (pg->next) pg->next->prev = pg;
    partial[c] = pg;
  }
  void unlink(std::size_t c, Page* pg) {
    if (pg->prev)
      pg->prev->next = pg->next;
    else
      partial[c] = pg->next;
    if (pg->next) pg->next->prev = pg->prev;
  }

  // Marks the blocks [first, last) of class c free. Runs of blocks that share
  // a word of a page's bitmap (the usual case: a tree is freed roughly in the
  // order it was built) are gathered in a register first.
  void put(std::size_t c, void* const* first, void* const* last) {
    Page* pg = nullptr;
    std::uint32_t w = 0, count = 0;
    std::uint64_t mask = 0;
    for (; first != last; ++first) {
      Page* q = pageOf(*first);
      const auto offset = static_cast<std::uint64_t>(static_cast<char*>(*first) - firstBlock(q));
      const auto i = static_cast<std::uint32_t>((offset * reciprocals[c]) >> 32);
      if (q != pg || i / 64 != w) {
        if (pg) mark(c, pg, w, mask, count);
        pg = q;
        w = i / 64;
        mask = 0;
        count = 0;
      }
      mask |= std::uint64_t{1} << (i % 64);
      ++count;
    }
    if (pg) mark(c, pg, w, mask, count);
  }
  void put(std::size_t c, void* p) { put(c, &p, &p + 1); }

  void mark(std::size_t c, Page* pg, std::uint32_t w, std::uint64_t mask, std::uint32_t count) {
    pg->bits[w] |= mask;
    if (w < pg->firstWord) pg->firstWord = w;
    const std::uint32_t before = pg->freeCount;
    pg->freeCount = before + count;
    if (before == 0) link(c, pg);
    if (pg->freeCount == pg->capacity) {  // wholly free: the page may serve any class now
      unlink(c, pg);
      pg->next = emptyPages;
      emptyPages = pg;
    }
  }

  // Up to `want` (at most one batch) free blocks of class c, in ascending
  // address order page by page, into out; returns how many.
  std::size_t take(std::size_t c, void** out, std::size_t want) {
    const std::size_t size = classSize(c);
    std::size_t n = 0;
    while (n < want) {
      Page* pg = partial[c] ? partial[c] : newPage(c);
      char* first = firstBlock(pg);
      const std::uint32_t words = (pg->capacity + 63) / 64;
      std::uint32_t w = pg->firstWord;
      for (; w < words && n < want; ++w) {
        std::uint64_t b = pg->bits[w];
        while (b && n < want) {
          const auto k = static_cast<std::size_t>(__builtin_ctzll(b));
          b &= b - 1;
          out[n++] = first + (std::size_t{w} * 64 + k) * size;
          --pg->freeCount;
        }
        pg->bits[w] = b;
        if (b) break;
      }
      pg->firstWord = w;
      if (pg->freeCount == 0) unlink(c, pg);
    }
    return n;
  }

  // A page of class c with every block free, put on the class's list.
  Page* newPage(std::size_t c) {
    Page* pg = emptyPages;
    if (pg) {
      emptyPages = pg->next;
    } else {
      if (chunkNext == chunkEnd) {
        chunkNext = systemChunk();
        chunkEnd = chunkNext + chunkPages * pageBytes;
        reserved += chunkPages * pageBytes;
      }
      pg = reinterpret_cast<Page*>(chunkNext);
      chunkNext += pageBytes;
    }
    pg->capacity = capacityOf(c);
    pg->freeCount = pg->capacity;
    pg->firstWord = 0;
    for (std::uint32_t w = 0; w < bitWords; ++w) {
      const std::uint32_t from = w * 64;
      pg->bits[w] = from + 64 <= pg->capacity ? ~std::uint64_t{0}
                    : from < pg->capacity     ? (std::uint64_t{1} << (pg->capacity - from)) - 1
                                              : 0;
    }
    link(c, pg);
    return pg;
  }
};

Depot& depot() {
  static Depot* const d = new Depot;
  return *d;
}

void** newStack(std::size_t c) noexcept {
  void** s = static_cast<void**>(std::calloc(lookahead + batchCount(c), sizeof(void*)));
  return s ? s + lookahead : nullptr;
}
void freeStack(void** s) noexcept {
  if (s) std::free(s - lookahead);
}

void adopt(ThreadCache& tc, std::size_t c, void** slots, std::size_t count) noexcept {
  tc.base[c] = slots;
  tc.top[c] = slots + count;
  tc.end[c] = slots + batchCount(c);
}

// Hands the thread's blocks to the depot when the thread ends. From then on
// the thread frees to and allocates from the depot directly.
void flushThread() noexcept {
  ThreadCache& tc = cache;
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  for (std::size_t c = 1; c < classCount; ++c) {
    d.put(c, tc.base[c], tc.top[c]);
    if (tc.full[c]) d.put(c, tc.full[c], tc.full[c] + batchCount(c));
    freeStack(tc.base[c]);
    freeStack(tc.full[c]);
    freeStack(tc.idle[c]);
    tc.top[c] = tc.base[c] = tc.end[c] = tc.full[c] = tc.idle[c] = nullptr;
  }
  tc.ended = true;
}

struct ExitHook {
  ~ExitHook() { flushThread(); }
};
thread_local ExitHook exitHook;

void installExitHook(ThreadCache& tc) noexcept {
  if (tc.registered) return;
  (void)&exitHook;  // constructs the hook for this thread, which registers its destructor
  tc.registered = true;
}

void* takeOne(Depot& d, std::size_t c) {
  std::lock_guard<std::mutex> lock(d.mutex);
  void* p = nullptr;
  d.take(c, &p, 1);
  return p;
}

}  // namespace

std::size_t reservedBytes() {
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  return d.reserved;
}

void* refill(std::size_t c) {
  ThreadCache& tc = cache;
  Depot& d = depot();
  if (tc.ended) return takeOne(d, c);  // no stacks of its own any more
  installExitHook(tc);
  if (tc.full[c]) {  // the stack held back becomes the current one
    freeStack(tc.idle[c]);
    tc.idle[c] = tc.base[c];
    adopt(tc, c, tc.full[c], batchCount(c));
    tc.full[c] = nullptr;
  } else {
    if (!tc.base[c]) {
      void** s = tc.idle[c] ? tc.idle[c] : newStack(c);
      if (!s) return takeOne(d, c);
      tc.idle[c] = nullptr;
      adopt(tc, c, s, 0);
    }
    std::size_t n;
    {
      std::lock_guard<std::mutex> lock(d.mutex);
      n = d.take(c, tc.base[c], batchCount(c));
    }
    std::reverse(tc.base[c], tc.base[c] + n);  // handed out from the top: lowest address first
    tc.top[c] = tc.base[c] + n;
  }
  return *--tc.top[c];
}

void overflow(std::size_t c, void* p) noexcept {
  ThreadCache& tc = cache;
  Depot& d = depot();
  if (!tc.ended) installExitHook(tc);
  void** fresh = nullptr;         // the empty stack that becomes the current one
  if (!tc.ended && tc.base[c]) {  // the current stack is full: hold it back, pass the older one on
    if (void** older = tc.full[c]) {
      std::lock_guard<std::mutex> lock(d.mutex);
      d.put(c, older, older + batchCount(c));
      fresh = older;
    }
    tc.full[c] = tc.base[c];
    tc.base[c] = tc.top[c] = tc.end[c] = nullptr;
  }
  if (!fresh && !tc.ended) {
    fresh = tc.idle[c] ? tc.idle[c] : newStack(c);
    tc.idle[c] = nullptr;
  }
  if (!fresh) {  // thread ending, or no memory for a stack: straight to the depot
    std::lock_guard<std::mutex> lock(d.mutex);
    d.put(c, p);
    return;
  }
  adopt(tc, c, fresh, 0);
  *tc.top[c]++ = p;
}

}  // namespace Pool
