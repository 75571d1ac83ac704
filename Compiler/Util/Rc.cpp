#include "Util/Rc.h"

#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <mutex>

namespace Rc {

namespace Detail {

constinit std::atomic<Deleter> deleters[std::size_t{1} << 16] = {};

namespace {
constinit std::mutex registry;
constinit std::uint32_t lastNumber = 0;
}  // namespace

std::uint16_t registerType(std::atomic<std::uint16_t>& slot, Deleter deleter) noexcept {
  std::lock_guard<std::mutex> lock(registry);
  if (std::uint16_t n = slot.load(std::memory_order_relaxed)) return n;  // another thread came first
  if (lastNumber + 1 >= std::size(deleters)) {
    std::fputs("fatal: too many reference-counted value types\n", stderr);
    std::abort();
  }
  const auto n = static_cast<std::uint16_t>(++lastNumber);
  deleters[n].store(deleter, std::memory_order_relaxed);
  slot.store(n, std::memory_order_release);  // publishes the deleter with the number
  return n;
}

}  // namespace Detail

namespace {
// A deletion that frees further objects deletes them at once, nested, up to
// maxNesting levels deep: the children of a node are still in the cache then.
// Deeper objects are kept on a per-thread stack that the outermost deletion
// drains, so the stack depth stays bounded whatever the shape of the value.
// The state is trivially constructed and destroyed, so it stays usable while
// the thread's other objects and the process's static objects are destroyed
// at exit.
struct Deferred {
  const RcObject** base;
  const RcObject** top;
  const RcObject** limit;
  unsigned nesting;  // deletions running on this thread
  bool gone;         // the stack was freed at thread exit: delete directly from now on
};
constexpr unsigned maxNesting = 8;
thread_local constinit Deferred deferred{};

struct DeferredOwner {
  ~DeferredOwner() {
    std::free(deferred.base);
    deferred.base = deferred.top = deferred.limit = nullptr;
    deferred.gone = true;
  }
};
thread_local DeferredOwner deferredOwner;

constexpr std::size_t initialSlots = 1024;
constexpr std::size_t keptSlots = std::size_t{1} << 16;  // larger stacks shrink after draining

bool resize(Deferred& d, std::size_t slots) noexcept {
  const std::size_t used = static_cast<std::size_t>(d.top - d.base);
  void* p = std::realloc(static_cast<void*>(d.base), slots * sizeof(const RcObject*));
  if (!p) return false;
  d.base = static_cast<const RcObject**>(p);
  d.top = d.base + used;
  d.limit = d.base + slots;
  return true;
}

bool grow(Deferred& d) noexcept {
  if (d.gone) return false;
  if (!d.base) (void)&deferredOwner;  // registers the owner's destructor for this thread
  const std::size_t slots = static_cast<std::size_t>(d.limit - d.base);
  return resize(d, slots ? 2 * slots : initialSlots);
}
// Deletes obj as its concrete type.
void dispose(const RcObject* obj) noexcept { Detail::deleters[obj->typeNumber()].load(std::memory_order_relaxed)(obj); }

}  // namespace

void RcObject::destroy(const RcObject* obj) noexcept {
  Deferred& d = deferred;
  if (d.nesting >= maxNesting) {
    if (d.top == d.limit && !grow(d)) {
      dispose(obj);  // thread is ending (only shallow values remain) or out of memory
      return;
    }
    *d.top++ = obj;
    return;
  }
  if (d.nesting++ > 0) {
    dispose(obj);
    --d.nesting;
    return;
  }
  dispose(obj);
  while (d.top != d.base) {
    const RcObject* next = *--d.top;
    dispose(next);  // may push further objects (and move the stack)
  }
  d.nesting = 0;
  if (static_cast<std::size_t>(d.limit - d.base) > keptSlots) resize(d, initialSlots);
}

}  // namespace Rc
