#include "RunTestScript/TestingScripts.h"

#include "Back/Error.h"

namespace TestingScripts {

namespace {
std::optional<testFiles>& stored() {
  static std::optional<testFiles> files;
  return files;
}
}  // namespace

void setTestFiles(const testFiles& files) { stored() = files; }

testFiles getTestFiles() {
  if (!stored())
    throw Error::ErrorMessage(ErrorZo::INTERNAL_ERROR, {"TestingScripts.getTestFiles", "No test files are set."});
  return *stored();
}

void clearTestFiles() { stored().reset(); }

}  // namespace TestingScripts
