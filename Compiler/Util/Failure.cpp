#include "Util/Failure.h"

#include <string>

#include "Util/Array.h"
#include "Util/List.h"
#include "Util/Union.h"

void fail() { throw KernelFailure(); }
void fail(std::string message) { throw KernelFailure(std::move(message)); }

namespace ListDetail {
void emptyListFailure(const char* what) { throw KernelFailure(what); }
}  // namespace ListDetail

namespace ArrayDetail {
void indexFailure(std::size_t index, std::size_t size) {
  throw IndexOutOfBounds("array index " + std::to_string(index) + " out of bounds (size " + std::to_string(size) + ")");
}
}  // namespace ArrayDetail

namespace UnionDetail {
void wrongConstructor(std::string_view wanted, std::string_view actual) {
  throw KernelFailure("expected constructor " + std::string(wanted) + ", found " + std::string(actual));
}
void emptyHandle() { throw InternalFailure("use of an empty union-type handle"); }
}  // namespace UnionDetail

void internalFailureAt(const std::string& file, const std::string& function, int line, const std::string& message) {
  throw InternalFailure("File: " + file + ", Function: " + function + ", Line: " + std::to_string(line) +
                        ", Msg: " + message);
}

std::string locatedFailureText(const std::string& path, const std::string& function, int line,
                               const std::string& message) {
  return "File: " + path + ", Function: " + function + ", Line: " + std::to_string(line) + ", Msg: " + message;
}

void failLocated(const std::string& path, const std::string& function, int line, const std::string& message) {
  throw KernelFailure(locatedFailureText(path, function, line, message));
}
