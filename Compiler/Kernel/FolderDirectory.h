#pragma once
// The product's directories and files, computed the same way by the kernel and
// every client: user folders, the private temporary directory with one
// subdirectory per client program, the kernel session file, the installation
// tree and the user settings folder; recursive copy and delete of trees.
//
// The temporary directory is private to the user: $XDG_RUNTIME_DIR/<name>, or
// <system temp>/<name>-<uid>, created with mode 0700 and checked (a real
// directory, owned by the user, closed to group and others). A directory that
// fails the check is never used: the functions that return it throw
// UnsafeDirectory instead of falling back to a shared location.

#include <QDir>
#include <QString>
#include <QStringList>

class FolderDirectory {
public:
  static QString qorCustomTempDir_;
  static QString qorCustomSettingsDir_;

  // User and system folders.
  static QString getDocumentsFolderPath();
  static QString getQorUserDocumentsFolderPath();
  static QString getLocalApplDataPath();
  static QString getRoamingApplDataPath();
  static QString getCommonApplDataPath();

  // Temporary directories (created on demand).
  static QString getTempDirName(bool lock);
  static QDir getQorTempDir();
  static QDir getQorLockFileDir();
  static QDir getDefaultQorTempBaseDir();
  static QDir getDefaultQorTempDir();
  static QDir getClientTempDir();
  static QDir getDraftoraTempDir();
  static QDir getRunvistaTempDir();
  static QDir getQorLinkTempDir();
  static QDir getDocumentationCenterTempDir();

  static QString getKernelSessionFilePath(QString name = QString());
  static QString getKernelOutputFilePath();

  static bool deleteDraftoraTempDir();
  static bool deleteRunvistaTempDir();
  static bool deleteQorTempDir();

  // Installation tree: the root is the parent of the executable's directory.
  static QString getQorRootPath(QString rel = QString());
  static QString getQorBinariesPath(QString sub = QString());
  static QString getQorBinariesPathInBase(QString base, QString sub = QString());
  static QString getBundledVLKernelPath();
  static QString getQorDocumentationPath(QString rel = QString());
  static QString getQorModelicaLibraryPath();
  static QString getQorMSLSupportPath();
  static QString getQorResourcesPath(QString rel = QString());
  static QString getQorSystemLibraryPath();
  static QString getQorTranslationPath(QString rel = QString());
  static QString getQorScriptPath(QString rel = QString());
  static QString getBundledCompilerPath();
  static QString getCorvantaSourcePath(QString rel = QString());
  static QString getQorTestingPath(QString rel = QString());

  // User settings.
  static QString getQorUserSettingsPath(bool custom = false, QString sub = QString());
  static QString getQorLibraryArchivePath(bool custom = false);

  // Trees and searches.
  static bool deleteDirectory(QDir dir);
  static bool copyDirectory(const QDir& source, QDir target, bool overwrite);
  static QStringList getModelicaFilesInDirectoryRecursively(QDir dir);
  static QStringList getSystemPath();
  static QString which(const QString& name);
  static QString which(const QString& name, const QStringList& dirs);
  static QString readPList(const QString& plist, const QString& key);
  static QStringList findBundle(const QString& bundleId);
  static QString getBundleVersion(const QString& bundlePath);

  // Creates `path` with mode 0700 when missing and checks that it is a real
  // directory owned by the user with no group or other access; returns an
  // empty string when it is fit for use, else the reason.
  static QString ensurePrivateDirectory(const QString& path);

private:
  static QDir getClientTempDir(QString name);
};

// A uniquely named scratch directory in the client temporary directory that
// removes itself with its contents when destroyed, unless disowned.
class TemporaryDir {
public:
  explicit TemporaryDir(QString prefix = QString());
  ~TemporaryDir();
  TemporaryDir(const TemporaryDir&) = delete;
  TemporaryDir& operator=(const TemporaryDir&) = delete;
  QDir dir() const { return QDir(path); }
  QString dirPath() const { return path; }
  bool isValid() const { return valid; }
  void disown() {
    valid = false;
    path.clear();
  }

private:
  bool valid = false;
  QString path;
};
