#include "Util/Rc.h"

#include <vector>

namespace Rc {

namespace {
// Objects whose last reference went away while an outer deletion was running.
struct PendingDeletes {
  bool draining = false;
  std::vector<const RcObject*> queue;
};
thread_local PendingDeletes pending;
}  // namespace

void RcObject::destroy(const RcObject* obj) noexcept {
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
