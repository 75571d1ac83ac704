#pragma once
// The record the model test runner keeps about the script it runs.

#include <optional>
#include <string>

#include "Back/Error.h"
#include "Back/Json.h"
#include "shared/Sandbox.h"

namespace TestingScripts {

// The approved path of the test script and its path without extension (the
// stem of the files named after the script).
struct testFiles {
  Sandbox::approved_path script;
  std::string stem;
};

// Raises the internal error 15104 when files are already stored.
void setTestFiles(const testFiles& files);
// Raises the internal error 15104 when no files are stored.
testFiles getTestFiles();
void clearTestFiles();

// The results file of a test run, the stem followed by ".out.json": one JSON
// array, "[" written when the first record comes, ",\n" between records.
// Opens (and empties) the file once per run.
void prepareTestResultFile();
// Appends one record; then raises `abort` when one is given, so the record
// of a failed test is on disk first.
void writeDataToFile(const Json::json& record, const std::optional<Error::ErrorMessage>& abort = std::nullopt);
// Ends an open results file with the record {"baseline": false} and "]\n",
// and prints "Test script output written to: <file>" on standard output.
// Does nothing when no results file is open.
void closeTestResultFile();

}  // namespace TestingScripts
