#pragma once
// The record the model test runner keeps about the script it runs.

#include <optional>
#include <string>

#include "shared/Sandbox.h"

namespace TestingScripts {

// The approved path of the test script and its path without extension (the
// stem of the files named after the script).
struct testFiles {
  Sandbox::approved_path script;
  std::string stem;
};

void setTestFiles(const testFiles& files);
// Raises the internal error 15104 when no record is stored.
testFiles getTestFiles();
void clearTestFiles();

}  // namespace TestingScripts
