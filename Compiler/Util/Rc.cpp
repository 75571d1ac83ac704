#include "Util/Rc.h"

#include <vector>

namespace Rc {

namespace {
// Objects whose last reference went away while an outer deletion was running.
// Set once the thread's queue is gone (at thread or program exit, static
// values may still release nodes afterwards); a plain flag outlives it.
thread_local bool pendingGone = false;
struct PendingDeletes {
  bool draining = false;
  std::vector<const RcObject*> queue;
  ~PendingDeletes() { pendingGone = true; }
};
thread_local PendingDeletes pending;
}  // namespace

void RcObject::destroy(const RcObject* obj) noexcept {
  if (pendingGone) {
    delete obj;
    return;
  }
  PendingDeletes& pd = pending;
  if (pd.draining) {
    pd.queue.push_back(obj);
    return;
  }
  pd.draining = true;
  delete obj;
  while (!pd.queue.empty()) {
    const RcObject* next = pd.queue.back();
    pd.queue.pop_back();
    delete next;
  }
  pd.draining = false;
  if (pd.queue.capacity() > 4096) pd.queue.shrink_to_fit();
}

}  // namespace Rc
