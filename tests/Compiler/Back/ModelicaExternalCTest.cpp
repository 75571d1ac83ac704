#include "Back/ModelicaExternalC.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>
#include <fstream>
#include <string>

#include "Util/Failure.h"
#include "runtime/ModelicaExternalFunctions.h"
#include "runtime/ModelicaUtilities_kernel.h"

namespace {
std::string writeFile(const QTemporaryDir& dir, const char* name, const std::string& content) {
  const std::string path = dir.filePath(name).toStdString();
  std::ofstream(path, std::ios::binary) << content;
  return path;
}
}  // namespace

TEST(ModelicaExternalC, ReadsLinesInOrderAndReportsTheEnd) {
  QTemporaryDir dir;
  const std::string f = writeFile(dir, "three.txt", "one\ntwo\r\nthree\n");
  const std::pair<int, std::string> expected[] = {{1, "one"}, {2, "two"}, {3, "three"}, {2, "two"}, {1, "one"}};
  for (const auto& [line, text] : expected) {
    auto [got, eof] = ModelicaExternalC_streams_readline(f, line);
    EXPECT_EQ(got, text) << line;
    EXPECT_FALSE(eof);
  }
  EXPECT_EQ(ModelicaExternalC_streams_readline(f, 4), std::make_tuple(std::string(), true));
  EXPECT_EQ(ModelicaExternalC_streams_readline(f, 2), std::make_tuple(std::string("two"), false));  // reopened
  EXPECT_EQ(ModelicaExternalC_streams_readline(f, 0), std::make_tuple(std::string(), true));
  EXPECT_EQ(modelicaExternalCStringCount(), 0u);
}

TEST(ModelicaExternalC, LongCarriageReturnLinesReadCorrectly) {
  QTemporaryDir dir;
  const std::string longLine(300, 'x');
  const std::string f = writeFile(dir, "long.txt", longLine + "\r\nnext\r\n");
  EXPECT_EQ(std::get<0>(ModelicaExternalC_streams_readline(f, 1)), longLine);
  EXPECT_EQ(std::get<0>(ModelicaExternalC_streams_readline(f, 2)), "next");
}

TEST(ModelicaExternalC, CountsLines) {
  QTemporaryDir dir;
  EXPECT_EQ(ModelicaExternalC_streams_countLines(writeFile(dir, "e", "")), 0);
  EXPECT_EQ(ModelicaExternalC_streams_countLines(writeFile(dir, "a", "a\nb")), 2);
  EXPECT_EQ(ModelicaExternalC_streams_countLines(writeFile(dir, "b", "a\nb\n")), 2);
}

TEST(ModelicaExternalC, MissingFileFailsAndLeavesNothingBehind) {
  try {
    ModelicaExternalC_streams_readline("/nonexistent/file.txt", 1);
    FAIL() << "no failure";
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(),
              "Not possible to open file \"/nonexistent/file.txt\" for reading:\nNo such file or directory\n");
  }
  EXPECT_EQ(modelicaExternalCStringCount(), 0u);
  QTemporaryDir dir;
  EXPECT_EQ(std::get<0>(ModelicaExternalC_streams_readline(writeFile(dir, "ok", "fine\n"), 1)), "fine");
}

TEST(ModelicaExternalC, FileTypesAndFullPaths) {
  QTemporaryDir dir;
  const std::string d = dir.path().toStdString();
  EXPECT_EQ(ModelicaExternalC_file_stat(d + "/"), Directory);
  EXPECT_EQ(ModelicaExternalC_file_stat(writeFile(dir, "r", "x")), RegularFile);
  EXPECT_EQ(ModelicaExternalC_file_stat(d + "/missing"), NoFile);
  EXPECT_EQ(ModelicaExternalC_file_fullPathName(d + "/./sub/../x.txt"), d + "/x.txt");
}

TEST(ModelicaExternalC, Scanners) {
  using R = std::tuple<int64_t, double>;
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanReal(" 1.5e3x", 1, false), R(7, 1500.0));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanReal("1e", 1, false), R(1, 0.0));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanReal("-2", 1, true), R(1, 0.0));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanReal("1.", 1, false), R(3, 1.0));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanReal(".5", 1, false), R(3, 0.5));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanReal(".", 1, false), R(1, 0.0));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanReal("abc", 2, false), R(2, 0.0));

  using I = std::tuple<int64_t, int64_t>;
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanInteger("12.5", 1, false), I(1, 0));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanInteger("+7", 1, false), I(3, 7));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanInteger("99999999999", 1, false), I(12, 2147483647));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanInteger("-99999999999", 1, false), I(13, -2147483648LL));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanInteger("-3", 1, true), I(1, 0));

  using S = std::tuple<int64_t, std::string>;
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanString("\"a\\\"b\"", 1), S(7, "a\\\"b"));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanString("\"\"", 1), S(1, ""));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanString("\"open", 1), S(1, ""));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanIdentifier("_x", 1), S(1, ""));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_scanIdentifier("x_1+y", 1), S(4, "x_1"));
  EXPECT_EQ(ModelicaExternalC_strings_advanced_skipWhiteSpace("  a", 1), 3);
  EXPECT_EQ(ModelicaExternalC_strings_advanced_skipWhiteSpace("  ", 1), 3);
  EXPECT_EQ(modelicaExternalCStringCount(), 0u);
}

TEST(ModelicaExternalC, CompareAndHash) {
  EXPECT_EQ(ModelicaExternalC_strings_compare("abc", "ABD", false), Less);
  EXPECT_EQ(ModelicaExternalC_strings_compare("a", "B", true), Greater);
  EXPECT_EQ(ModelicaExternalC_strings_compare("abc", "abc", true), Equal);
  EXPECT_EQ(ModelicaExternalC_strings_compare("ab", "abc", true), Less);
  EXPECT_EQ(ModelicaExternalC_hashString(""), static_cast<int32_t>(0xAAAAAAAAu));
  // The AP hash with its sign bit set comes back negative.
  EXPECT_LT(ModelicaExternalC_hashString(""), 0);
  EXPECT_NE(ModelicaExternalC_hashString("a"), ModelicaExternalC_hashString("b"));
}

TEST(ModelicaExternalC, SubstringChecksItsIndices) {
  auto call = [](const char* s, int a, int b) -> std::string {
    try {
      std::string r = ModelicaStrings_substring(s, a, b);
      releaseModelicaExternalCStrings();
      return r;
    } catch (const ExternalFunctionTrap& t) {
      releaseModelicaExternalCStrings();
      return "error " + std::to_string(t.code) + ": " + std::string(external_function_msg);
    }
  };
  EXPECT_EQ(call("hello", 2, 4), "ell");
  EXPECT_EQ(call("hello", 2, -999), "e");
  EXPECT_EQ(call("hello", 0, 1),
            "error 3: Wrong call of Utilities.Strings.substring:\n  startIndex = 0 (has to be > 0).\n"
            "  string     = \"hello\"\n");
  EXPECT_EQ(call("hello", 3, 2),
            "error 3: Wrong call of  Utilities.Strings.substring:\n  startIndex = 3\n"
            "  endIndex   = 2 (>= startIndex required)\n  string     = \"hello\"\n");
  // A start beyond the end with the default end index reports the end index.
  EXPECT_EQ(call("hello", 9, -999),
            "error 3: Wrong call of Utilities.Strings.substring:\n  endIndex = 9 (<= 5 required (=length(string)).\n"
            "  string   = \"hello\"\n");
}

TEST(ModelicaExternalC, TranslationTimeMessagesAreErrors) {
  try {
    ModelicaFormatMessage("%d", 1);
    FAIL();
  } catch (const ExternalFunctionTrap& t) {
    EXPECT_EQ(t.code, 3);
    EXPECT_STREQ(external_function_msg,
                 "Internal error: No support for ModelicaMessage and friends at translation time!");
  }
  try {
    QorFormatError(7, "bad %s", "thing");
    FAIL();
  } catch (const ExternalFunctionTrap& t) {
    EXPECT_EQ(t.code, 2);
    EXPECT_EQ(terminate_simulation_status, 7);
    EXPECT_STREQ(external_function_msg, "bad thing");
  }
}

TEST(ModelicaExternalC, DirectoryListing) {
  QTemporaryDir dir;
  writeFile(dir, "a", "");
  writeFile(dir, "b", "");
  const std::string d = dir.path().toStdString();
  EXPECT_EQ(ModelicaInternal_getNumberOfFiles(d.c_str()), 2);
  const char* names[3] = {nullptr, nullptr, nullptr};
  ModelicaInternal_readDirectory(d.c_str(), 2, names);
  EXPECT_TRUE((std::string(names[0]) == "a" && std::string(names[1]) == "b") ||
              (std::string(names[0]) == "b" && std::string(names[1]) == "a"));
  releaseModelicaExternalCStrings();
  for (int n : {1, 3}) {
    try {
      ModelicaInternal_readDirectory(d.c_str(), n, names);
      ADD_FAILURE() << n;
    } catch (const ExternalFunctionTrap&) {
      EXPECT_NE(std::string(external_function_msg).find(n == 1 ? "More files" : "Less files"), std::string::npos);
    }
    releaseModelicaExternalCStrings();
  }
}

#include "Back/Error.h"
#include "shared/Sandbox.h"

TEST(ModelicaExternalC, SandboxApprovesReadsAndRefusesFullPaths) {
  QTemporaryDir allowed, other;
  const std::string inside = writeFile(allowed, "in.txt", "inside\n");
  const std::string outside = writeFile(other, "out.txt", "outside\n");
  // Without the sandbox every path is read, and full paths resolve.
  Sandbox::reset();
  EXPECT_EQ(std::get<0>(ModelicaExternalC::streams_readLine(outside, 1)), "outside");
  EXPECT_EQ(ModelicaExternalC::file_fullPathName(inside), inside);

  Sandbox::enable();
  Sandbox::setApprovedReadPaths({allowed.path().toStdString()});
  EXPECT_EQ(std::get<0>(ModelicaExternalC::streams_readLine(inside, 1)), "inside");
  EXPECT_EQ(ModelicaExternalC::streams_countLines(inside), 1);
  EXPECT_THROW(ModelicaExternalC::streams_readLine(outside, 1), KernelFailure);
  EXPECT_THROW(ModelicaExternalC::file_stat("relative.txt"), KernelFailure);
  try {
    ModelicaExternalC::file_fullPathName(inside);
    ADD_FAILURE() << "not refused";
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15161);
    EXPECT_EQ(e.tokens.toVector(),
              std::vector<std::string>{"Attempt to use forbidden function: ModelicaExternalC.exec"});
  }
  Sandbox::reset();
}

// Files of sandboxed paths are read from the approved location: a directory
// swapped for a link to outside after the approval is not followed.
TEST(ModelicaExternalC, SandboxedReadsNeverFollowALinkSwappedIn) {
  QTemporaryDir tmp;
  const std::string root = QDir(tmp.path()).canonicalPath().toStdString();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/ok/dir")));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/outside")));
  for (const char* name : {"/ok/dir/read.txt", "/ok/dir/count.txt", "/ok/dir/stat.txt"})
    std::ofstream(root + name) << "inside\n";
  for (const char* name : {"/outside/read.txt", "/outside/count.txt", "/outside/stat.txt"})
    std::ofstream(root + name) << "outside\nand more\n";
  Sandbox::reset();
  Sandbox::setApprovedReadPaths({root + "/ok"});
  Sandbox::enable();
  auto approved = [&](const char* name) {
    return Sandbox::approve(Sandbox::Permissions::readOnly, root + "/ok/dir/" + name);
  };
  const Sandbox::approved_path read = approved("read.txt"), count = approved("count.txt"), stat = approved("stat.txt");
  EXPECT_EQ(ModelicaExternalC::file_stat_approved(stat), RegularFile);
  EXPECT_EQ(ModelicaExternalC::file_stat_approved(approved("")), Directory);
  EXPECT_EQ(ModelicaExternalC::file_stat_approved(approved("none")), NoFile);
  const Sandbox::approved_path cached = approved("cached.txt");
  std::ofstream(root + "/ok/dir/cached.txt") << "one\ntwo\n";
  EXPECT_EQ(std::get<0>(ModelicaExternalC::streams_readLine_approved(cached, 1)), "one");

  ASSERT_EQ(::rename((root + "/ok/dir").c_str(), (root + "/ok/moved").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/outside").c_str(), (root + "/ok/dir").c_str()), 0);
  EXPECT_THROW(ModelicaExternalC::streams_readLine_approved(read, 1), KernelFailure);
  EXPECT_THROW(ModelicaExternalC::streams_countLines_approved(count), KernelFailure);
  EXPECT_EQ(ModelicaExternalC::file_stat_approved(stat), NoFile);
  // A file open before the swap is read on.
  EXPECT_EQ(std::get<0>(ModelicaExternalC::streams_readLine_approved(cached, 2)), "two");
  EXPECT_EQ(modelicaExternalCStringCount(), 0u);
  Sandbox::reset();
}

namespace {
// Runs an external function and gives its error message, or "" when it returned.
template <class F>
std::string errorOf(F&& f) {
  try {
    f();
    releaseModelicaExternalCStrings();
    return "";
  } catch (const ExternalFunctionTrap&) {
    releaseModelicaExternalCStrings();
    return external_function_msg;
  }
}
}  // namespace

TEST(ModelicaExternalC, FileSystemFunctionsAndTheirErrors) {
  QTemporaryDir dir;
  const std::string d = dir.path().toStdString();
  const std::string src = writeFile(dir, "src.txt", "data");
  const std::string sub = d + "/sub";
  EXPECT_EQ(errorOf([&] { ModelicaInternal_mkdir(sub.c_str()); }), "");
  EXPECT_EQ(errorOf([&] { ModelicaInternal_mkdir(sub.c_str()); }),
            "Not possible to create new directory\n\"" + sub + "\":\nFile exists");
  EXPECT_EQ(errorOf([&] { ModelicaInternal_copyFile(src.c_str(), (d + "/copy.txt").c_str()); }), "");
  EXPECT_EQ(errorOf([&] { ModelicaInternal_copyFile(src.c_str(), (d + "/copy.txt").c_str()); }),
            "\"" + src + "\" cannot be copied\nbecause the target \"" + d + "/copy.txt\" exists");
  EXPECT_EQ(errorOf([&] { ModelicaInternal_copyFile(sub.c_str(), (d + "/x").c_str()); }),
            "\"" + sub + "\" cannot be copied\nbecause it is a directory");
  EXPECT_EQ(errorOf([&] { ModelicaInternal_copyFile((d + "/none").c_str(), (d + "/x").c_str()); }),
            "\"" + d + "/none\" cannot be copied\nbecause it does not exist");
  EXPECT_EQ(errorOf([&] { ModelicaInternal_rename((d + "/copy.txt").c_str(), (d + "/moved.txt").c_str()); }), "");
  EXPECT_EQ(ModelicaInternal_stat((d + "/moved.txt").c_str()), RegularFile);
  // Printing appends a line and forgets the cached reader of that file.
  const std::string log = d + "/log.txt";
  EXPECT_EQ(errorOf([&] { ModelicaInternal_print("first", log.c_str()); }), "");
  EXPECT_EQ(std::get<0>(ModelicaExternalC_streams_readline(log, 1)), "first");
  EXPECT_EQ(errorOf([&] { ModelicaInternal_print("second", log.c_str()); }), "");
  EXPECT_EQ(std::get<0>(ModelicaExternalC_streams_readline(log, 2)), "second");
  const char* lines[3] = {};
  ModelicaInternal_readFile(log.c_str(), lines, 3);
  EXPECT_STREQ(lines[0], "first");
  EXPECT_STREQ(lines[2], "");  // past the end
  releaseModelicaExternalCStrings();
  EXPECT_EQ(errorOf([] { ModelicaInternal_print("x", ""); }),
            "Internal error: No support for ModelicaMessage and friends at translation time!");
  // Environment.
  ModelicaInternal_setenv("QOR_TEST_VARIABLE", "v/1", 1);
  const char* content = nullptr;
  int exists = -1;
  ModelicaInternal_getenv("QOR_TEST_VARIABLE", 1, &content, &exists);
  EXPECT_STREQ(content, "v/1");
  EXPECT_EQ(exists, 1);
  ModelicaInternal_getenv("QOR_TEST_VARIABLE_UNSET", 0, &content, &exists);
  EXPECT_STREQ(content, "");
  EXPECT_EQ(exists, 0);
  releaseModelicaExternalCStrings();
  EXPECT_EQ(modelicaExternalCStringCount(), 0u);
}
