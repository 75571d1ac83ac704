#pragma once
// Turns a failure that ends a command into messages of the error queue.

#include <exception>

namespace ExceptionToError {
// An error-message exception is queued as its message (with its source
// position when it has one); any other failure becomes the internal error
// "Fatal failure: " and its text, which is also written to standard output.
void make(std::exception_ptr failure);
}  // namespace ExceptionToError
