#include "Util/Rc.h"

#include <vector>

namespace Rc {

namespace {
// Objects whose last reference went away while an outer deletion was running.
// The flags and the queue pointer are trivially destructible, so they stay
// usable while static objects are destroyed at exit, after the queue itself.
thread_local bool draining = false;
thread_local bool queueGone = false;
thread_local std::vector<const RcObject*>* queue = nullptr;

struct QueueOwner {
  ~QueueOwner() {
    delete queue;
    queue = nullptr;
    queueGone = true;
  }
};
thread_local QueueOwner queueOwner;

std::vector<const RcObject*>* pendingQueue() {
  if (!queue && !queueGone) {
    (void)&queueOwner;  // registers the owner's destructor for this thread
    queue = new std::vector<const RcObject*>();
  }
  return queue;
}
}  // namespace

void RcObject::destroy(const RcObject* obj) noexcept {
  std::vector<const RcObject*>* q = pendingQueue();
  if (!q) {  // thread is ending: only shallow values remain, free directly
    delete obj;
    return;
  }
  if (draining) {
    q->push_back(obj);
    return;
  }
  draining = true;
  delete obj;
  while (!q->empty()) {
    const RcObject* next = q->back();
    q->pop_back();
    delete next;
  }
  draining = false;
  if (q->capacity() > 4096) q->shrink_to_fit();
}

}  // namespace Rc
