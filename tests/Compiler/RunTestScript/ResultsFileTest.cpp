// The results file of a test run: one JSON array, opened by its first record
// and ended by closing it.

#include "RunTestScript/TestingScripts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Back/SettingsZo.h"
#include "Util/Failure.h"

namespace {
std::string contents(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll().toStdString();
}
}  // namespace

TEST(TestingScripts, ResultsFileIsOneArrayOfRecords) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string stem = dir.filePath("run").toStdString();
  const std::string file = stem + ".out.json";
  SettingsZo::reset();
  TestingScripts::clearTestFiles();
  EXPECT_THROW(TestingScripts::prepareTestResultFile(), Error::ErrorMessage);  // no test files yet
  const TestingScripts::testFiles files{Sandbox::approve(Sandbox::Permissions::readOnly, stem + ".mos"), stem};
  TestingScripts::setTestFiles(files);
  EXPECT_THROW(TestingScripts::setTestFiles(files), Error::ErrorMessage);  // once per run

  // Nothing open: closing does nothing.
  testing::internal::CaptureStdout();
  TestingScripts::closeTestResultFile();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(contents(file), "<missing>");

  TestingScripts::prepareTestResultFile();
  TestingScripts::writeDataToFile(Json::Dictionary{{Json::stringPair("test_type", "a\"b")}});
  TestingScripts::prepareTestResultFile();  // already open: changes nothing
  EXPECT_THROW(
      TestingScripts::writeDataToFile(Json::List_{{}}, Error::ErrorMessage(ErrorZo::INTERNAL_ERROR, {"x", "aborted"})),
      Error::ErrorMessage);  // raised after the record is written
  testing::internal::CaptureStdout();
  TestingScripts::closeTestResultFile();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Test script output written to: " + file + "\n");
  EXPECT_EQ(contents(file), "[{\n\"test_type\" : \"a\\\"b\"\n},\n[],\n{\n\"baseline\" : false\n}]\n");

  // A later record starts the file afresh; a second close does nothing.
  testing::internal::CaptureStdout();
  TestingScripts::writeDataToFile(Json::Bool{true});
  TestingScripts::closeTestResultFile();
  const std::string closedOnce = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  TestingScripts::closeTestResultFile();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(closedOnce, "Test script output written to: " + file + "\n");
  EXPECT_EQ(contents(file), "[true,\n{\n\"baseline\" : false\n}]\n");
  TestingScripts::clearTestFiles();
  SettingsZo::reset();
}
