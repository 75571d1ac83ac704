#include "Util/File.h"

#include <gtest/gtest.h>

#include "support/Raised.h"

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "Back/Error.h"
#include "Util/Failure.h"

namespace {

std::string raised(const std::function<void()>& f) {
  return TestSupport::raised(f, TestSupport::TokenStyle::Bracketed);
}

class FileTest : public ::testing::Test {
protected:
  QTemporaryDir tmp;
  void SetUp() override { Sandbox::reset(); }
  std::string p(const std::string& rel) const { return tmp.path().toStdString() + "/" + rel; }
  void write(const std::string& rel, const std::string& content) const {
    std::ofstream(p(rel), std::ios::binary) << content;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(p(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

}  // namespace

TEST_F(FileTest, Encodings) {
  EXPECT_EQ(File::string_of_encoding(File::encoding_of_string("UTF-8")), "UTF-8");
  for (const char* bad : {"utf-8", "UTF8"})
    EXPECT_EQ(raised([&] { File::encoding_of_string(bad); }),
              std::string("15104: [File.encoding_of_string] [Unrecognized text encoding: ") + bad + "]");
}

TEST_F(FileTest, OpeningReadingAndWriting) {
  EXPECT_EQ(raised([&] { File::utf8_open_in(p("missing")); }), "15159: [" + p("missing") + "]");
  EXPECT_EQ(raised([&] { File::utf8_open_out(p("no/dir/x")); }), "15138: [" + p("no/dir/x") + "] []");
  File::handle w = File::utf8_open_out(p("new.txt"));
  File::writeString(w, "");
  File::writeString(w, "a\r\nb\r\n");
  File::writeChar(w, 'c');
  File::close_out(w);
  File::handle r = File::utf8_open_in(p("new.txt"));
  EXPECT_EQ(File::input_line(r), "a");
  EXPECT_EQ(File::readAllLines(r).toVector(), (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(File::input_line_opt(r).has_value());
  EXPECT_FALSE(File::input_line_opt(r).has_value());
  EXPECT_THROW(File::input_char(r), EndOfFile);
  EXPECT_EQ(raised([&] { File::writeString(r, "x"); }), "Not all bytes were written.");
  File::close_in(r);

  for (auto [content, lines] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"", {}}, {"x", {"x"}}, {"\n", {""}}, {"a\n\n", {"a", ""}}, {"a\nb\n", {"a", "b"}}}) {
    write("l.txt", content);
    EXPECT_EQ(File::readAllLines(File::utf8_open_in(p("l.txt"))).toVector(), lines) << content;
  }
  write("e9", "\xE9");
  File::handle c = File::utf8_open_in(p("e9"));
  EXPECT_EQ(File::input_char(c), 233);
  EXPECT_THROW(File::input_char(c), EndOfFile);

  File::handle a = File::utf8_open_out(p("new.txt"), true);
  File::writeString(a, "d");
  File::close_out(a);
  EXPECT_EQ(read("new.txt"), "a\r\nb\r\ncd");
}

TEST_F(FileTest, GrantsAreCheckedBeforeOpening) {
  Sandbox::approved_path writeOnly = Sandbox::approve(Sandbox::Permissions::writeOnly, p("w"));
  EXPECT_THROW(File::utf8_open_in_approved(writeOnly), InvalidArgument);
  EXPECT_FALSE(QDir().exists(QString::fromStdString(p("w"))));
}

TEST_F(FileTest, Channels) {
  EXPECT_EQ(raised([&] { File::pervasives_open_out(p("absent"), true); }), "15138: [" + p("absent") + "] []");
  File::channel out = File::pervasives_open_out(p("c.txt"));
  std::fputs("one\n", out);
  std::fclose(out);
  File::channel more = File::pervasives_open_out(p("c.txt"), true);
  std::fputs("two\n", more);
  std::fclose(more);
  EXPECT_EQ(read("c.txt"), "one\ntwo\n");
  EXPECT_EQ(raised([&] { File::pervasives_open_in(p("absent")); }), "15159: [" + p("absent") + "]");
}

// In sandbox mode every open goes through the approved location: a link put
// in place of an approved path's directory after the approval is not followed.
TEST_F(FileTest, SandboxOpensNeverFollowALinkOut) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(p("ok/dir"))));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(p("outside"))));
  write("ok/dir/in.txt", "inside");
  write("outside/in.txt", "outside");
  const std::string root = QDir(QString::fromStdString(p("ok"))).canonicalPath().toStdString();
  Sandbox::setApprovedReadPaths({root});
  Sandbox::setApprovedWritePaths({root});
  Sandbox::enable();
  using P = Sandbox::Permissions;
  // Approved, then used as they are: the files inside are reached.
  EXPECT_EQ(File::readAll(File::utf8_open_in_approved(Sandbox::approve(P::readOnly, root + "/dir/in.txt"))), "inside");
  struct Open {
    const char* what;
    std::function<void(const Sandbox::approved_path&)> open;
    P needs;
  } opens[] = {
      {"read", [](const Sandbox::approved_path& a) { File::utf8_open_in_approved(a); }, P::readOnly},
      {"write", [](const Sandbox::approved_path& a) { File::utf8_open_out_approved(a, false); }, P::writeOnly},
      {"append", [](const Sandbox::approved_path& a) { File::utf8_open_out_approved(a, true); }, P::writeOnly},
      {"read and write", [](const Sandbox::approved_path& a) { File::utf8_open_in_out_approved(a); }, P::read_write},
      {"channel in", [](const Sandbox::approved_path& a) { std::fclose(File::pervasives_open_in_approved(a)); },
       P::readOnly},
      {"channel out",
       [](const Sandbox::approved_path& a) { std::fclose(File::pervasives_open_out_approved(a, false)); },
       P::writeOnly},
      {"binary out", [](const Sandbox::approved_path& a) { std::fclose(File::pervasives_open_out_bin_approved(a)); },
       P::writeOnly},
  };
  std::vector<Sandbox::approved_path> approved;
  for (const Open& o : opens) approved.push_back(Sandbox::approve(o.needs, root + "/dir/in.txt"));
  ASSERT_EQ(::rename((root + "/dir").c_str(), (root + "/moved").c_str()), 0);
  ASSERT_EQ(::symlink(p("outside").c_str(), (root + "/dir").c_str()), 0);
  for (size_t i = 0; i < std::size(opens); ++i)
    EXPECT_EQ(raised([&] { opens[i].open(approved[i]); }).substr(0, 6), opens[i].needs.write ? "15138:" : "15159:")
        << opens[i].what;
  EXPECT_EQ(read("outside/in.txt"), "outside");
  Sandbox::reset();
}

TEST_F(FileTest, ZipEntryFailureClosesTheArchive) {
  write("a.txt", "hello");
  ASSERT_TRUE(File::zipOpen(0, p("out.zip")));
  File::zipSaveFileInZip(p("a.txt"), "a.txt");
  EXPECT_EQ(raised([&] { File::zipSaveFileInZip(p("missing"), "m"); }), "15133: [" + p("missing") + "]");
  EXPECT_TRUE(File::zipClose());  // already closed by the failure
  EXPECT_GT(QFileInfo(QString::fromStdString(p("out.zip"))).size(), 0);
}

// Archives and their entries are opened through the approved location: a
// directory swapped for a link to outside is not followed.
TEST_F(FileTest, SandboxZipNeverFollowsALinkOut) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(p("ok/dir"))));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(p("outside"))));
  write("ok/dir/a.txt", "inside");
  write("outside/a.txt", "outside");
  const std::string root = QDir(QString::fromStdString(p("ok"))).canonicalPath().toStdString();
  Sandbox::setApprovedReadPaths({root});
  Sandbox::setApprovedWritePaths({root});
  Sandbox::enable();
  using P = Sandbox::Permissions;
  const Sandbox::approved_path source = Sandbox::approve(P::readOnly, root + "/dir/a.txt");
  const Sandbox::approved_path archiveInDir = Sandbox::approve(P::writeOnly, root + "/dir/out.zip");
  // Without a swap both work through their approvals.
  ASSERT_TRUE(File::zipOpen_approved(0, archiveInDir));
  File::zipSaveFileInZip_approved(source, "a.txt");
  EXPECT_TRUE(File::zipClose());
  EXPECT_GT(QFileInfo(QString::fromStdString(root + "/dir/out.zip")).size(), 0);
  ASSERT_TRUE(File::zipOpen_approved(2, archiveInDir));  // added to
  EXPECT_TRUE(File::zipClose());

  ASSERT_EQ(::rename((root + "/dir").c_str(), (root + "/moved").c_str()), 0);
  ASSERT_EQ(::symlink(p("outside").c_str(), (root + "/dir").c_str()), 0);
  for (int mode : {0, 1, 2}) EXPECT_FALSE(File::zipOpen_approved(mode, archiveInDir)) << mode;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(p("outside/out.zip"))));
  ASSERT_TRUE(File::zipOpen_approved(0, Sandbox::approve(P::writeOnly, root + "/other.zip")));
  EXPECT_EQ(raised([&] { File::zipSaveFileInZip_approved(source, "a.txt"); }), "15133: [" + root + "/dir/a.txt]");
  EXPECT_TRUE(File::zipClose());
  Sandbox::reset();
}
