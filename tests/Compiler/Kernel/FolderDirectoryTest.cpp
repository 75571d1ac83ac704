#include "Kernel/FolderDirectory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "Kernel/Exception.h"
#include "KernelTestMain.h"

namespace {

void writeFile(const QString& path, const QByteArray& content = "x") {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(content);
}

// Points the product's temporary directory at a scratch runtime directory.
class FolderDirectoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureQtApp();
    ASSERT_TRUE(runtime.isValid());
    saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    FolderDirectory::qorCustomTempDir_.clear();
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", saved);
    FolderDirectory::qorCustomTempDir_.clear();
  }
  QTemporaryDir runtime;
  QByteArray saved;
};

}  // namespace

TEST_F(FolderDirectoryTest, TemporaryDirectoryIsPrivateAndHoldsTheSessionFile) {
  const QString expected = runtime.path() + "/VantrelCorvanta-13.1";
  EXPECT_EQ(FolderDirectory::getQorTempDir().absolutePath(), expected);
  struct stat st;
  ASSERT_EQ(::lstat(QFile::encodeName(expected).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(FolderDirectory::getKernelSessionFilePath(), expected + "/qor.objid.Corvanta.13.1");
  EXPECT_EQ(FolderDirectory::getKernelSessionFilePath("sess"), expected + "/sess");
  EXPECT_EQ(FolderDirectory::getKernelSessionFilePath("/abs/sess"), "/abs/sess");
  EXPECT_EQ(FolderDirectory::getDraftoraTempDir().absolutePath(), expected + "/Draftora");
  EXPECT_EQ(FolderDirectory::getDocumentationCenterTempDir().absolutePath(), expected + "/Draftora/DC");
}

TEST_F(FolderDirectoryTest, WithoutRuntimeDirectoryTheNameCarriesTheUserId) {
  qunsetenv("XDG_RUNTIME_DIR");
  const QString expected = QDir(QDir::tempPath()).absoluteFilePath(QString("VantrelCorvanta-13.1-%1").arg(::geteuid()));
  EXPECT_EQ(FolderDirectory::getQorTempDir().absolutePath(), expected);
}

TEST_F(FolderDirectoryTest, UnsafeTemporaryDirectoriesAreRefused) {
  const QString path = runtime.path() + "/VantrelCorvanta-13.1";
  // Open to others.
  ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0777), 0);
  ::chmod(QFile::encodeName(path).constData(), 0777);
  EXPECT_THROW(FolderDirectory::getQorTempDir(), UnsafeDirectory);
  ::rmdir(QFile::encodeName(path).constData());
  // A symbolic link planted in its place.
  QTemporaryDir elsewhere;
  ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(path).constData()), 0);
  EXPECT_THROW(FolderDirectory::getQorTempDir(), UnsafeDirectory);
  EXPECT_THROW(FolderDirectory::getKernelSessionFilePath(), UnsafeDirectory);
  ::unlink(QFile::encodeName(path).constData());
  // A file of ours in the way is replaced by the directory.
  writeFile(path);
  EXPECT_TRUE(QFileInfo(FolderDirectory::getQorTempDir().absolutePath()).isDir());
}

TEST_F(FolderDirectoryTest, CustomTemporaryDirectoryIsCreatedOrFallsBack) {
  QTemporaryDir base;
  FolderDirectory::qorCustomTempDir_ = base.path() + "/a/b";
  EXPECT_EQ(FolderDirectory::getQorTempDir().absolutePath(), base.path() + "/a/b/VantrelCorvanta-13.1");
  writeFile(base.path() + "/file");
  FolderDirectory::qorCustomTempDir_ = base.path() + "/file/sub";  // cannot be created
  EXPECT_EQ(FolderDirectory::getQorTempDir().absolutePath(), runtime.path() + "/VantrelCorvanta-13.1");
}

TEST_F(FolderDirectoryTest, DeleteDirectoryRemovesReadOnlyContentButNeverFollowsLinks) {
  QTemporaryDir base;
  const QString tree = base.path() + "/tree";
  QDir().mkpath(tree + "/sub");
  writeFile(tree + "/sub/ro");
  QFile::setPermissions(tree + "/sub/ro", QFile::ReadOwner);
  ::chmod(QFile::encodeName(tree + "/sub").constData(), 0500);
  QTemporaryDir outside;
  writeFile(outside.path() + "/keep");
  ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(tree + "/link").constData()), 0);
  EXPECT_TRUE(FolderDirectory::deleteDirectory(QDir(tree)));
  EXPECT_FALSE(QFileInfo::exists(tree));
  EXPECT_TRUE(QFileInfo::exists(outside.path() + "/keep"));
  // A link as the root: only the link goes.
  ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(tree).constData()), 0);
  EXPECT_TRUE(FolderDirectory::deleteDirectory(QDir(tree)));
  EXPECT_TRUE(QFileInfo::exists(outside.path() + "/keep"));
  EXPECT_TRUE(FolderDirectory::deleteDirectory(QDir(base.path() + "/missing")));
}

TEST_F(FolderDirectoryTest, CopyDirectoryStopsAtExistingFilesUnlessOverwriting) {
  QTemporaryDir src, dst;
  QDir().mkpath(src.path() + "/d");
  writeFile(src.path() + "/d/f", "new");
  writeFile(src.path() + "/g", "g");
  EXPECT_TRUE(FolderDirectory::copyDirectory(QDir(src.path()), QDir(dst.path()), false));
  QFile f(dst.path() + "/d/f");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "new");
  EXPECT_FALSE(FolderDirectory::copyDirectory(QDir(src.path()), QDir(dst.path()), false));
  EXPECT_TRUE(FolderDirectory::copyDirectory(QDir(src.path()), QDir(dst.path()), true));
}

TEST_F(FolderDirectoryTest, ModelicaFilesAreFoundCaseInsensitivelyDirectoryFirst) {
  QTemporaryDir base;
  QDir().mkpath(base.path() + "/sub");
  writeFile(base.path() + "/A.MO");
  writeFile(base.path() + "/b.mo");
  writeFile(base.path() + "/c.txt");
  writeFile(base.path() + "/sub/d.mo");
  QStringList files = FolderDirectory::getModelicaFilesInDirectoryRecursively(QDir(base.path()));
  ASSERT_EQ(files.size(), 3);
  EXPECT_EQ(files.last(), base.path() + "/sub/d.mo");
  EXPECT_TRUE(files.contains(base.path() + "/A.MO"));
  EXPECT_TRUE(FolderDirectory::getModelicaFilesInDirectoryRecursively(QDir(base.path() + "/none")).isEmpty());
}

TEST_F(FolderDirectoryTest, TemporaryDirRemovesItselfUnlessDisowned) {
  QString kept;
  {
    TemporaryDir t("job");
    ASSERT_TRUE(t.isValid());
    EXPECT_TRUE(QFileInfo(t.dirPath()).fileName().startsWith("job_"));
    writeFile(t.dirPath() + "/f");
    kept = t.dirPath();
  }
  EXPECT_FALSE(QFileInfo::exists(kept));
  {
    TemporaryDir t;
    kept = t.dirPath();
    t.disown();
    EXPECT_FALSE(t.isValid());
  }
  EXPECT_TRUE(QFileInfo(kept).isDir());
  FolderDirectory::deleteDirectory(QDir(kept));
}

TEST_F(FolderDirectoryTest, SettingsAndSearchPaths) {
  FolderDirectory::qorCustomSettingsDir_.clear();
  EXPECT_EQ(FolderDirectory::getQorUserSettingsPath(true, QString()), "");
  QTemporaryDir base;
  FolderDirectory::qorCustomSettingsDir_ = base.path();
  EXPECT_EQ(FolderDirectory::getQorUserSettingsPath(true, QString()), base.path() + "/.corvanta");
  EXPECT_EQ(FolderDirectory::getQorUserSettingsPath(true, ""), base.path() + "/.corvanta");
  EXPECT_EQ(FolderDirectory::getQorLibraryArchivePath(true), base.path() + "/.corvanta/LibraryArchives");
  FolderDirectory::qorCustomSettingsDir_.clear();
  writeFile(base.path() + "/tool");
  EXPECT_EQ(FolderDirectory::which("tool", {"/nonexistent", base.path()}), base.path() + "/tool");
  EXPECT_EQ(FolderDirectory::which("tool", {"/nonexistent"}), "");
  EXPECT_EQ(FolderDirectory::getTempDirName(true), "VantrelCorvantaLock-13.1");
}
