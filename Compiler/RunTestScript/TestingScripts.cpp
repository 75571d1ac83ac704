#include "RunTestScript/TestingScripts.h"

#include <cstdio>

#include "Back/Error.h"
#include "Back/MPrint.h"
#include "Back/MSystem.h"
#include "Back/SettingsZo.h"

namespace TestingScripts {

namespace {
std::optional<testFiles>& stored() {
  static std::optional<testFiles> files;
  return files;
}
}  // namespace

// The files are set once per kernel process, by the script runner.
void setTestFiles(const testFiles& files) {
  if (stored())
    throw Error::ErrorMessage(ErrorZo::INTERNAL_ERROR,
                              {"TestingScripts.setTestFiles", "Test filenames have already been set."});
  stored() = files;
}

testFiles getTestFiles() {
  if (!stored())
    throw Error::ErrorMessage(ErrorZo::INTERNAL_ERROR,
                              {"TestingScripts.getTestFiles", "Test filenames haven't been set."});
  return *stored();
}

void clearTestFiles() { stored().reset(); }

namespace {
constexpr const char* initializedKey = "isResultsFileInitialized";
constexpr const char* firstKey = "isFirstElement";

Sandbox::approved_path resultsFile() {
  return Sandbox::approve(Sandbox::Permissions::writeOnly, getTestFiles().stem + ".out.json");
}
}  // namespace

void prepareTestResultFile() {
  if (SettingsZo::getBoolValue(initializedKey)) return;
  MSystem::writeFile_approved(resultsFile(), "[");
  SettingsZo::setBoolValue(firstKey, true);
  SettingsZo::setBoolValue(initializedKey, true);
}

void writeDataToFile(const Json::json& record, const std::optional<Error::ErrorMessage>& abort) {
  prepareTestResultFile();
  const Sandbox::approved_path file = resultsFile();
  if (!SettingsZo::getBoolValue(firstKey)) MSystem::appendFile_approved(file, ",\n");
  SettingsZo::setBoolValue(firstKey, false);
  MPrint::clearBuf();
  Json::jsonToPrintBuffer(record);
  MSystem::appendFile_approved(file, MPrint::getString());
  MPrint::clearBuf();
  if (abort) throw *abort;
}

void closeTestResultFile() {
  if (!SettingsZo::getBoolValue(initializedKey)) return;
  writeDataToFile(Json::Dictionary{{Json::boolPair("baseline", false)}});
  const Sandbox::approved_path file = resultsFile();
  MSystem::appendFile_approved(file, "]\n");
  SettingsZo::setBoolValue(initializedKey, false);
  std::printf("Test script output written to: %s\n", Sandbox::strip_approval(file).c_str());
  std::fflush(stdout);
}

}  // namespace TestingScripts
