#include "Util/LargeStack.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <string>

#include "Util/Failure.h"

namespace LargeStack {

namespace {
struct Job {
  const std::function<void()>* f;
  std::exception_ptr error;
};

void* entry(void* arg) {
  Job* job = static_cast<Job*>(arg);
  try {
    (*job->f)();
  } catch (...) {
    job->error = std::current_exception();
  }
  return nullptr;
}
}  // namespace

void run(const std::function<void()>& f, std::size_t stackBytes) {
  Job job{&f, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, stackBytes);
  pthread_t thread;
  if (rc == 0) rc = pthread_create(&thread, &attr, entry, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) throw InternalFailure(std::string("cannot start the evaluation thread: ") + std::strerror(rc));
  pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace LargeStack
