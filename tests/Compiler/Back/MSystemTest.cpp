#include "Back/MSystem.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sstream>

#include "Back/SettingsZo.h"
#include "RunTestScript/Log.h"
#include "Util/Failure.h"

namespace {

class MSystemTest : public ::testing::Test {
protected:
  QTemporaryDir tmp;
  void SetUp() override { Sandbox::reset(); }
  std::string p(const std::string& rel) const { return tmp.path().toStdString() + "/" + rel; }
  Sandbox::approved_path ap(const std::string& rel,
                            Sandbox::Permissions perm = Sandbox::Permissions::read_write) const {
    return Sandbox::approve(perm, p(rel));
  }
  void lines(const std::string& rel, int n) const {
    std::ofstream out(p(rel));
    for (int i = 1; i <= n; ++i) out << "line " << i << "\n";
  }
};

int countLines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

TEST_F(MSystemTest, WholeFilesAndScopes) {
  MSystem::writeFile(p("f"), "old");
  MSystem::appendFile(p("f"), "+new");
  EXPECT_EQ(MSystem::readFile(p("f")), "old+new");
  MSystem::writeFile(p("f"), "a\nb");
  EXPECT_EQ(MSystem::readAllLines(p("f")).toVector(), (std::vector<std::string>{"a", "b"}));
  File::handle seen;
  EXPECT_THROW(MSystem::with_file_in(p("f"),
                                     [&](const File::handle& h) -> int {
                                       seen = h;
                                       throw InvalidArgument("inner");
                                     }),
               InvalidArgument);
  EXPECT_FALSE(seen->isOpen());
}

TEST_F(MSystemTest, TruncatedRead) {
  const std::string note = "The output has more than 10000 lines, remaining lines are ignored.\n";
  std::ofstream(p("empty"));
  EXPECT_EQ(MSystem::readFileTruncated_approved(ap("empty")), "");
  std::ofstream(p("three")) << "a\nb\nc";
  EXPECT_EQ(MSystem::readFileTruncated_approved(ap("three")), "a\nb\nc\n");
  struct Case {
    int lines;
    int kept;
    bool noted;
  } cases[] = {{10000, 10000, false}, {10001, 10001, true}, {20000, 10001, true}};
  for (const Case& c : cases) {
    lines("n", c.lines);
    std::string r = MSystem::readFileTruncated_approved(ap("n"));
    bool noted = r.size() >= note.size() && r.compare(r.size() - note.size(), note.size(), note) == 0;
    EXPECT_EQ(noted, c.noted) << c.lines;
    EXPECT_EQ(countLines(r) - (noted ? 1 : 0), c.kept) << c.lines;
  }
}

TEST_F(MSystemTest, ValueDumpsAreVersionedAndChecked) {
  std::string value("tree\0with zero", 14);
  ASSERT_TRUE(MSystem::valueToFile(ap("v"), "frontend", value));
  EXPECT_EQ(MSystem::valueFromFile(ap("v"), "frontend"), value);
  EXPECT_FALSE(MSystem::valueFromFile(ap("v"), "backend").has_value());
  std::string raw = MSystem::readFile(p("v"));
  MSystem::writeFile(p("v"), raw.substr(0, raw.size() - 1) + "X");
  EXPECT_FALSE(MSystem::valueFromFile(ap("v"), "frontend").has_value());
  EXPECT_FALSE(MSystem::valueToFile(ap("no/dir/v"), "frontend", value));
  EXPECT_FALSE(MSystem::valueToFile(ap("v"), "bad kind", value));
}

TEST_F(MSystemTest, CountersTimeAndLineEndings) {
  EXPECT_EQ(MSystem::tmpTickIndex(40), 1);
  EXPECT_EQ(MSystem::tmpTickIndex(40), 2);
  EXPECT_EQ(MSystem::tmpTickIndex(40), 3);
  MSystem::tmpTickResetIndex(40, 10);
  EXPECT_EQ(MSystem::tmpTickIndex(40), 11);
  EXPECT_THROW(MSystem::tmpTickIndex(64), IndexOutOfBounds);
  EXPECT_THROW(MSystem::tmpTickResetIndex(-1, 0), IndexOutOfBounds);

  std::string t = MSystem::getCurrentTimeStr();
  EXPECT_EQ(t[3], ' ');
  EXPECT_EQ(t.back() == '\n', false);

  using Absyn::lineEnding;
  const auto def = MSystem::defaultLineEnding();
  EXPECT_EQ(def, lineEnding::Unix);
  struct Case {
    const char* text;
    lineEnding expected;
  } cases[] = {{"a\r\nb\r\n", lineEnding::Windows}, {"a\nb\n", lineEnding::Unix}, {"a\r\nb\n", def}, {"", def},
               {"\na\r\n", lineEnding::Windows},    {"\n\n", lineEnding::Unix}};
  for (const Case& c : cases) EXPECT_EQ(MSystem::lineEndingsInString(c.text), c.expected) << c.text;
}

TEST_F(MSystemTest, SystemCallWithOutputFile) {
  auto sh = Sandbox::approve(Sandbox::Permissions::executeOnly, "/bin/sh");
  QProcessZo::executeResult r = MSystem::systemCallWithArgsOutputFile(
      std::nullopt, std::nullopt, ap(""), sh, {"-c", "echo out; echo err >&2; pwd; exit 3"}, ap("out.log"));
  ASSERT_TRUE(r.is<QProcessZo::Exited>());
  EXPECT_EQ(r.as<QProcessZo::Exited>().code, 3);
  std::string log = MSystem::readFile(p("out.log"));
  EXPECT_EQ(log.substr(0, 8), "out\nerr\n");
  EXPECT_TRUE(MSystem::systemCallWithArgsOutputFile(std::nullopt, 1, std::nullopt,
                                                    Sandbox::approve(Sandbox::Permissions::executeOnly, "/bin/sleep"),
                                                    {"5"}, ap("sleep.log"))
                  .is<QProcessZo::Timeout>());

  testing::internal::CaptureStdout();
  MSystem::debugDumpSystemCall(sh, {"-a", "b"}, std::nullopt, 60000);
  MSystem::debugDumpSystemCall(sh, {}, List<std::pair<std::string, std::string>>{{"P", "v"}}, -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "systemCallWithArgsOutputFile:\n\t/bin/sh -a b\n\tTimeout: 60 s\n"
            "systemCallWithArgsOutputFile:\n\t/bin/sh\n\tTimeout: -0.001 s\n\t${P}: v\n");
}

TEST_F(MSystemTest, Egrep) {
  std::ofstream(p("g.txt")) << "x\ny\nmatch one\nz\nz\nz\nmatch:two:b\n";
  auto r = MSystem::egrep("^match", p("g.txt")).toVector();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], std::make_pair(int64_t(3), std::string("match one")));
  EXPECT_EQ(r[1], std::make_pair(int64_t(7), std::string("match:two:b")));
  EXPECT_TRUE(MSystem::egrep("nothing-here", p("g.txt")).empty());
  // A pattern or file that begins with "-" is not an option.
  std::ofstream(p("-n")) << "-v\n";
  EXPECT_EQ(MSystem::egrep("-v", p("-n")).toVector().size(), 1u);
  try {
    MSystem::egrep("x", p("missing"));
    FAIL();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Unable to parse grep result line: ", 0), 0u) << e.what();
  }
  EXPECT_EQ(MSystem::echoProtect("a b  c"), "a\\ b\\ \\ c");
}

TEST_F(MSystemTest, ExecCopiesOutputToFileAndLog) {
  Log::reset();
  Log::setOutputConditionally(true);
  int64_t code = MSystem::exec("/bin/sh", {"-c", "echo one; echo two; exit 4"}, p("exec.out"), false);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(MSystem::readFile(p("exec.out")), "one\ntwo\n");
  testing::internal::CaptureStdout();
  Log::output_buffers();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "one\ntwo\n");
  Log::reset();
  EXPECT_EQ(MSystem::exec("/bin/sh", {"-c", "kill -9 $$"}, p("exec2.out"), false), -1);
}
