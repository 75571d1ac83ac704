#include "Util/Pool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace Pool {

thread_local constinit ThreadCache cache{};

namespace {

constexpr std::size_t chunkBytes = std::size_t{1} << 20;

struct Stack {
  void** slots;
  std::size_t count;  // 1 .. batchCount(c)
};
struct Region {
  char* next;
  char* end;
};

// Free blocks and chunk remainders that no thread holds. Created on first use
// and never destroyed, so threads ending late and static destructors at exit
// can still hand their blocks in.
struct Depot {
  std::mutex mutex;
  std::vector<Stack> stacks[classCount];
  std::vector<void**> empties[classCount];
  std::vector<Region> regions;
};

Depot& depot() {
  static Depot* const d = new Depot;
  return *d;
}

void** newStack(std::size_t c) {
  void** s = static_cast<void**>(std::calloc(lookahead + batchCount(c), sizeof(void*)));
  if (!s) throw std::bad_alloc();
  return s + lookahead;
}

// An empty stack for class c: the depot's or a new one. Called with the lock held.
void** emptyStack(Depot& d, std::size_t c) {
  if (d.empties[c].empty()) return newStack(c);
  void** s = d.empties[c].back();
  d.empties[c].pop_back();
  return s;
}

void adopt(ThreadCache& tc, std::size_t c, void** slots, std::size_t count) noexcept {
  tc.base[c] = slots;
  tc.top[c] = slots + count;
  tc.end[c] = slots + batchCount(c);
}

// Hands the thread's blocks and the rest of its chunk to the depot when the
// thread ends. From then on the thread frees to and allocates from the depot.
void flushThread() noexcept {
  ThreadCache& tc = cache;
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  for (std::size_t c = 1; c < classCount; ++c) {
    if (tc.base[c] && tc.top[c] != tc.base[c])
      d.stacks[c].push_back({tc.base[c], static_cast<std::size_t>(tc.top[c] - tc.base[c])});
    else if (tc.base[c])
      d.empties[c].push_back(tc.base[c]);
    if (tc.full[c]) d.stacks[c].push_back({tc.full[c], batchCount(c)});
    if (tc.idle[c]) d.empties[c].push_back(tc.idle[c]);
    tc.top[c] = tc.base[c] = tc.end[c] = tc.full[c] = tc.idle[c] = nullptr;
  }
  if (tc.chunkNext != tc.chunkEnd) d.regions.push_back({tc.chunkNext, tc.chunkEnd});
  tc.chunkNext = tc.chunkEnd = nullptr;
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

// Cuts one block of class c from the depot's chunk remainders or fresh memory.
// Called with the lock held.
void* cutOne(Depot& d, std::size_t c) {
  const std::size_t size = c * granule;
  while (!d.regions.empty() && static_cast<std::size_t>(d.regions.back().end - d.regions.back().next) < size)
    d.regions.pop_back();
  if (d.regions.empty()) {
    char* m = static_cast<char*>(::operator new(chunkBytes));
    d.regions.push_back({m, m + chunkBytes});
  }
  void* p = d.regions.back().next;
  d.regions.back().next += size;
  return p;
}

// Carves up to one batch of class c from the current chunk into the thread's
// empty stack, starting a new chunk (a remainder from the depot, or fresh
// memory) when the current one is used up.
void carve(ThreadCache& tc, std::size_t c) {
  const std::size_t size = c * granule;
  if (static_cast<std::size_t>(tc.chunkEnd - tc.chunkNext) < size) {
    Region r{nullptr, nullptr};
    {
      Depot& d = depot();
      std::lock_guard<std::mutex> lock(d.mutex);
      while (!d.regions.empty() && !r.next) {
        Region x = d.regions.back();
        d.regions.pop_back();
        if (static_cast<std::size_t>(x.end - x.next) >= size) r = x;
      }
    }
    if (!r.next) {
      r.next = static_cast<char*>(::operator new(chunkBytes));
      r.end = r.next + chunkBytes;
    }
    tc.chunkNext = r.next;
    tc.chunkEnd = r.end;
  }
  std::size_t n = static_cast<std::size_t>(tc.chunkEnd - tc.chunkNext) / size;
  if (n > batchCount(c)) n = batchCount(c);
  // Stacked so that allocation hands the blocks out in ascending order.
  void** s = tc.base[c];
  for (std::size_t i = 0; i < n; ++i) s[i] = tc.chunkNext + (n - 1 - i) * size;
  tc.top[c] = s + n;
  tc.chunkNext += n * size;
}

}  // namespace

void* refill(std::size_t c) {
  ThreadCache& tc = cache;
  Depot& d = depot();
  if (tc.ended) {  // no stacks of its own any more: take one block from the depot
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<Stack>& list = d.stacks[c];
    if (list.empty()) return cutOne(d, c);
    Stack& s = list.back();
    void* p = s.slots[--s.count];
    if (s.count == 0) {
      d.empties[c].push_back(s.slots);
      list.pop_back();
    }
    return p;
  }
  installExitHook(tc);
  if (tc.full[c]) {  // the stack held back becomes the current one
    if (tc.base[c]) {
      if (tc.idle[c]) {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.empties[c].push_back(tc.idle[c]);
      }
      tc.idle[c] = tc.base[c];
    }
    adopt(tc, c, tc.full[c], batchCount(c));
    tc.full[c] = nullptr;
  } else {
    bool taken = false;
    {
      std::lock_guard<std::mutex> lock(d.mutex);
      std::vector<Stack>& list = d.stacks[c];
      if (!list.empty()) {
        if (tc.base[c]) d.empties[c].push_back(tc.base[c]);
        adopt(tc, c, list.back().slots, list.back().count);
        list.pop_back();
        taken = true;
      } else if (!tc.base[c]) {
        void** s = tc.idle[c] ? tc.idle[c] : emptyStack(d, c);
        tc.idle[c] = nullptr;
        adopt(tc, c, s, 0);
      }
    }
    if (!taken) carve(tc, c);
  }
  void** t = --tc.top[c];
  return *t;
}

void overflow(std::size_t c, void* p) noexcept {
  ThreadCache& tc = cache;
  Depot& d = depot();
  if (tc.ended) {  // no stacks of its own any more: give the block to the depot
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<Stack>& list = d.stacks[c];
    if (list.empty() || list.back().count == batchCount(c)) list.push_back({emptyStack(d, c), 0});
    list.back().slots[list.back().count++] = p;
    return;
  }
  installExitHook(tc);
  if (tc.base[c]) {  // the current stack is full: hold it back, pass the older one on
    if (tc.full[c]) {
      std::lock_guard<std::mutex> lock(d.mutex);
      d.stacks[c].push_back({tc.full[c], batchCount(c)});
    }
    tc.full[c] = tc.base[c];
    tc.base[c] = nullptr;
  }
  void** s = tc.idle[c];
  tc.idle[c] = nullptr;
  if (!s) {
    std::lock_guard<std::mutex> lock(d.mutex);
    s = emptyStack(d, c);
  }
  adopt(tc, c, s, 0);
  *tc.top[c]++ = p;
}

}  // namespace Pool
