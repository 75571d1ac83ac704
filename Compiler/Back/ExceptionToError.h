#pragma once
// ExceptionToError: where the kernel answers a client, every exception of a
// step becomes messages of the error queue instead of ending the kernel.

#include <exception>
#include <string>
#include <utility>

namespace ExceptionToError {

// Queues what the exception carries: a message exception as its message (with
// its position), the checking front end's errors last first; any other
// exception as internal error 15028 with its text ("Fatal failure: ...",
// "Pattern matching failure in file ...", ...), which is also written to
// standard output. Never throws.
void make(std::exception_ptr failure);

// true when exceptions are to be converted (the catchExceptions setting);
// then the exception has been converted by make.
bool handleCaught(std::exception_ptr failure);

// f(x, s) -> (result, state). An exception of f becomes queued messages and the
// answer ("error", s), the state as it was before; with catchExceptions off it
// reaches the caller unchanged.
template <class F, class X, class S>
std::pair<std::string, S> wrapTryEval(F&& f, const X& x, const S& s) {
  try {
    return f(x, s);
  } catch (...) {
    if (!handleCaught(std::current_exception())) throw;
    return {"error", s};
  }
}

}  // namespace ExceptionToError
