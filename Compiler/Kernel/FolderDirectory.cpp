#include "Kernel/FolderDirectory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Kernel/Exception.h"
#include "Kernel/QorGlobals.h"

#ifndef QOR_SOURCE_DIR
#define QOR_SOURCE_DIR "."
#endif

QString FolderDirectory::qorCustomTempDir_;
QString FolderDirectory::qorCustomSettingsDir_;

namespace {

enum class DirState { Ok, CannotCreate, Unsafe };

struct DirCheck {
  DirState state;
  QString reason;
};

QByteArray native(const QString& path) { return QFile::encodeName(path); }

DirCheck checkPrivateDirectory(const QString& path) {
  const QByteArray p = native(path);
  if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
    return {DirState::CannotCreate,
            QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
  struct stat st;
  if (::lstat(p.constData(), &st) != 0)
    return {DirState::CannotCreate,
            QStringLiteral("cannot inspect %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
  if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
    // A file of ours stands in the way: replace it by the directory.
    if (::unlink(p.constData()) != 0 || ::mkdir(p.constData(), 0700) != 0 || ::lstat(p.constData(), &st) != 0)
      return {DirState::CannotCreate, QStringLiteral("cannot replace the file %1 by a directory").arg(path)};
  }
  if (S_ISLNK(st.st_mode)) return {DirState::Unsafe, QStringLiteral("%1 is a symbolic link").arg(path)};
  if (!S_ISDIR(st.st_mode)) return {DirState::Unsafe, QStringLiteral("%1 is not a directory").arg(path)};
  if (st.st_uid != ::geteuid()) return {DirState::Unsafe, QStringLiteral("%1 belongs to another user").arg(path)};
  if ((st.st_mode & 077) != 0) return {DirState::Unsafe, QStringLiteral("%1 is accessible to other users").arg(path)};
  return {DirState::Ok, QString()};
}

[[noreturn]] void refuse(const QString& reason) {
  throw UnsafeDirectory(QStringLiteral("The temporary directory cannot be used safely: %1").arg(reason));
}

// The per-user location of the product directory named `name` when no custom
// directory applies.
QString systemPrivatePath(const QString& name) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) {
    const QString base = QFile::decodeName(runtime);
    if (QDir::isAbsolutePath(base) && QFileInfo(base).isDir()) return QDir(base).absoluteFilePath(name);
  }
  return QDir(QDir::tempPath()).absoluteFilePath(name + QStringLiteral("-%1").arg(::geteuid()));
}

QDir enterPrivate(const QString& path) {
  DirCheck c = checkPrivateDirectory(path);
  if (c.state != DirState::Ok) refuse(c.reason);
  return QDir(path);
}

// Enters the subdirectory `name` of `dir`, creating it (mode 0700) when
// missing and replacing a file that stands in its way; stays put on failure.
void enterSubdirectory(QDir& dir, const QString& name) {
  if (name.isEmpty()) return;
  const QString path = dir.absoluteFilePath(name);
  QFileInfo info(path);
  if (info.exists() && !info.isDir()) QFile::remove(path);
  if (!QFileInfo(path).isDir()) ::mkdir(native(path).constData(), 0700);
  dir.cd(name);
}

QString rootPath(const QString& rel) {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..") + QLatin1Char('/') + rel);
}

QString withSub(QString base, const QString& sub) {
  if (!sub.isEmpty()) base += QLatin1Char('/') + sub;
  return base;
}

QString runForOutput(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

const QDir::Filters treeFilters = QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

}  // namespace

QString FolderDirectory::ensurePrivateDirectory(const QString& path) { return checkPrivateDirectory(path).reason; }

QString FolderDirectory::getDocumentsFolderPath() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
QString FolderDirectory::getQorUserDocumentsFolderPath() {
  return getDocumentsFolderPath() + QStringLiteral("/Corvanta");
}
QString FolderDirectory::getLocalApplDataPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
QString FolderDirectory::getRoamingApplDataPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
QString FolderDirectory::getCommonApplDataPath() {
  const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  return all.isEmpty() ? QString() : all.last();
}

QString FolderDirectory::getTempDirName(bool lock) {
  return QStringLiteral("VantrelCorvanta%1-%2")
      .arg(lock ? QStringLiteral("Lock") : QString(), QString::fromLatin1(Qor::ProductMajorMinorVersion));
}

QDir FolderDirectory::getQorTempDir() {
  if (!qorCustomTempDir_.isEmpty()) {
    QDir custom(qorCustomTempDir_);
    if (custom.exists() || custom.mkpath(QStringLiteral("."))) {
      DirCheck c = checkPrivateDirectory(custom.absoluteFilePath(getTempDirName(false)));
      if (c.state == DirState::Unsafe) refuse(c.reason);
      if (c.state == DirState::Ok) return QDir(custom.absoluteFilePath(getTempDirName(false)));
    }
  }
  return getDefaultQorTempDir();
}

QDir FolderDirectory::getQorLockFileDir() { return enterPrivate(systemPrivatePath(getTempDirName(true))); }
QDir FolderDirectory::getDefaultQorTempBaseDir() { return QDir(QDir::tempPath()); }
QDir FolderDirectory::getDefaultQorTempDir() { return enterPrivate(systemPrivatePath(getTempDirName(false))); }
QDir FolderDirectory::getClientTempDir() { return getQorTempDir(); }

QDir FolderDirectory::getClientTempDir(QString name) {
  QDir d = getQorTempDir();
  enterSubdirectory(d, name);
  return d;
}
QDir FolderDirectory::getDraftoraTempDir() { return getClientTempDir(QStringLiteral("Draftora")); }
QDir FolderDirectory::getRunvistaTempDir() { return getClientTempDir(QStringLiteral("Runvista")); }
QDir FolderDirectory::getQorLinkTempDir() { return getClientTempDir(QStringLiteral("VL")); }
QDir FolderDirectory::getDocumentationCenterTempDir() {
  static const QString dc = QStringLiteral("DC");
  QDir d = getDraftoraTempDir();
  enterSubdirectory(d, dc);
  return d;
}

QString FolderDirectory::getKernelSessionFilePath(QString name) {
  if (name.isEmpty()) {
    QString product = Qor::ProductTypeStringList.at(2);
    product.remove(QLatin1Char(' '));
    name =
        QStringLiteral("qor.objid.") + product + QLatin1Char('.') + QString::fromLatin1(Qor::ProductMajorMinorVersion);
  }
  if (QDir::isAbsolutePath(name)) return QDir::cleanPath(name);
  return getQorTempDir().absoluteFilePath(name);
}

QString FolderDirectory::getKernelOutputFilePath() {
  return getQorTempDir().absoluteFilePath(QStringLiteral("KernelOutput.log"));
}

bool FolderDirectory::deleteDraftoraTempDir() {
  QDir d = getQorTempDir();
  return d.exists(QStringLiteral("Draftora")) ? deleteDirectory(QDir(d.absoluteFilePath(QStringLiteral("Draftora"))))
                                              : true;
}
bool FolderDirectory::deleteRunvistaTempDir() {
  QDir d = getQorTempDir();
  return d.exists(QStringLiteral("Runvista")) ? deleteDirectory(QDir(d.absoluteFilePath(QStringLiteral("Runvista"))))
                                              : true;
}
bool FolderDirectory::deleteQorTempDir() {
  QDir d = getQorTempDir();
  const QString name = QFileInfo(d.absolutePath()).fileName();
  if (!name.startsWith(getTempDirName(false)) || !d.exists()) return true;
  return deleteDirectory(d);
}

QString FolderDirectory::getQorRootPath(QString rel) { return rootPath(rel); }
QString FolderDirectory::getQorBinariesPath(QString sub) { return withSub(rootPath(QStringLiteral("bin")), sub); }
QString FolderDirectory::getQorBinariesPathInBase(QString base, QString sub) {
  return withSub(base + QStringLiteral("/bin"), sub);
}
QString FolderDirectory::getBundledVLKernelPath() {
  return rootPath(QStringLiteral("VLCore/Executables/")) + QLatin1Char('/') +
         QString::fromLatin1(Qor::VantrelKernelFileName);
}
QString FolderDirectory::getQorDocumentationPath(QString rel) { return withSub(rootPath(QStringLiteral("docs")), rel); }
QString FolderDirectory::getQorModelicaLibraryPath() { return rootPath(QStringLiteral("L")); }
QString FolderDirectory::getQorMSLSupportPath() {
  return rootPath(QStringLiteral("SystemFiles/Resources")) + QStringLiteral("/msl-support");
}
QString FolderDirectory::getQorResourcesPath(QString rel) {
  return withSub(rootPath(QStringLiteral("SystemFiles/Resources")), rel);
}
QString FolderDirectory::getQorSystemLibraryPath() {
  return rootPath(QString()) + QStringLiteral("/SystemFiles/Libraries/linux64");
}
QString FolderDirectory::getQorTranslationPath(QString rel) {
  return rootPath(QStringLiteral("/SystemFiles/Translations/") + rel);
}
QString FolderDirectory::getQorScriptPath(QString rel) {
  return rootPath(QStringLiteral("SystemFiles/Scripts/") + rel);
}
QString FolderDirectory::getBundledCompilerPath() {
  // The system compiler is used on this platform; an installation may still
  // bring its own tool chain under MinGW/bin.
  const QString p = rootPath(QStringLiteral("MinGW/bin"));
  return QFileInfo(p).isDir() ? QFileInfo(p).canonicalFilePath() : QString();
}

QString FolderDirectory::getCorvantaSourcePath(QString rel) {
  const QByteArray env = qgetenv("CORVANTA_DIR");
  if (!env.isEmpty()) return QDir(QFile::decodeName(env)).absoluteFilePath(rel);
  return QDir::cleanPath(QDir(QStringLiteral(QOR_SOURCE_DIR)).absoluteFilePath(rel));
}

QString FolderDirectory::getQorTestingPath(QString rel) {
  const QByteArray env = qgetenv("CORVANTA_DIR");
  const QString testing =
      env.isEmpty()
          ? QDir::cleanPath(QDir(QStringLiteral(QOR_SOURCE_DIR)).absoluteFilePath(QStringLiteral("../Testing")))
          : QDir(QFile::decodeName(env)).absoluteFilePath(QStringLiteral("../Testing"));
  if (QFileInfo(testing).isDir()) return QDir::cleanPath(QDir(testing).absoluteFilePath(rel));
  const QByteArray dir = qgetenv("QOR_TESTING_DIR");
  if (!dir.isEmpty()) return QDir(QFile::decodeName(dir)).absoluteFilePath(rel);
  qDebug() << "[Internal Error] QOR_TESTING_DIR not set ";
  return QString();
}

QString FolderDirectory::getQorUserSettingsPath(bool custom, QString sub) {
  QDir folder;
  bool entered = false;
  if (!custom) {
    QDir base(getRoamingApplDataPath());
    if (base.exists()) {
      base.mkdir(QStringLiteral("Corvanta"));
      entered = base.cd(QStringLiteral("Corvanta"));
      folder = base;
    }
  } else if (!qorCustomSettingsDir_.isEmpty()) {
    QDir base(qorCustomSettingsDir_);
    if (base.exists()) {
      base.mkdir(QStringLiteral(".corvanta"));
      entered = base.cd(QStringLiteral(".corvanta"));
      folder = base;
    }
  }
  if (!entered) return QString();
  if (sub.isNull()) return folder.absolutePath();
  if (sub.isEmpty()) return folder.absolutePath();
  folder.mkdir(sub);
  if (!folder.cd(sub)) return QString();
  return folder.absolutePath();
}

QString FolderDirectory::getQorLibraryArchivePath(bool custom) {
  return getQorUserSettingsPath(custom, QStringLiteral("LibraryArchives"));
}

bool FolderDirectory::deleteDirectory(QDir dir) {
  const QString root = dir.absolutePath();
  struct stat st;
  if (::lstat(native(root).constData(), &st) != 0) return true;
  if (S_ISLNK(st.st_mode)) {
    // Never descend through a link: only the link itself goes.
    return ::unlink(native(root).constData()) == 0;
  }
  if (!S_ISDIR(st.st_mode)) return true;
  // A read-only directory cannot be emptied: give its owner write access first.
  if (!(st.st_mode & S_IWUSR)) ::chmod(native(root).constData(), st.st_mode | S_IWUSR);
  bool ok = true;
  const QFileInfoList entries = QDir(root).entryInfoList(treeFilters, QDir::Unsorted);
  for (const QFileInfo& e : entries) {
    if (!ok) break;
    if (e.isSymLink()) {
      if (::unlink(native(e.absoluteFilePath()).constData()) != 0) {
        qDebug() << "Failed to delete file:" << e.fileName();
        ok = false;
      }
    } else if (e.isDir()) {
      ok = deleteDirectory(QDir(e.absoluteFilePath()));
    } else {
      if (!e.isWritable())
        QFile::setPermissions(e.absoluteFilePath(), e.permissions() | QFile::WriteGroup | QFile::WriteOwner);
      if (!QFile::remove(e.absoluteFilePath())) {
        qDebug() << "Failed to delete file:" << e.fileName();
        ok = false;
      }
    }
  }
  if (::rmdir(native(root).constData()) != 0) {
    qDebug() << "Failed to delete directory:" << root;
    return false;
  }
  return true;
}

bool FolderDirectory::copyDirectory(const QDir& source, QDir target, bool overwrite) {
  if (!source.exists()) return true;
  const QFileInfoList entries = source.entryInfoList(treeFilters | QDir::NoSymLinks, QDir::Unsorted);
  for (const QFileInfo& e : entries) {
    if (e.isDir()) {
      if (!target.exists(e.fileName()) && !target.mkdir(e.fileName())) {
        qDebug() << "Failed to create directory" << target.absoluteFilePath(e.fileName());
        return false;
      }
      if (!copyDirectory(QDir(e.absoluteFilePath()), QDir(target.absoluteFilePath(e.fileName())), overwrite)) {
        qDebug() << "Failed to copy directory:" << source.absolutePath();
        return false;
      }
    } else {
      const QString to = target.absoluteFilePath(e.fileName());
      if (QFileInfo::exists(to)) {
        if (!overwrite) {
          qDebug() << "File already exists: " << to;
          return false;
        }
        if (!QFile::remove(to)) {
          qDebug() << "Failed to remove existing file: " << to;
          return false;
        }
      }
      if (!QFile::copy(e.absoluteFilePath(), to)) {
        qDebug() << "Failed to copy file to:" << to;
        return false;
      }
    }
  }
  return true;
}

QStringList FolderDirectory::getModelicaFilesInDirectoryRecursively(QDir dir) {
  if (!dir.exists()) {
    qDebug() << QStringLiteral(
                    "FolderDirectory::getModelicaFilesInDirectoryRecursively:: Failed to read directory: %1. Skipping "
                    "directory.")
                    .arg(dir.absolutePath());
    return {};
  }
  QStringList result;
  const QFileInfoList files = dir.entryInfoList(
      {QStringLiteral("*.mo")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QFileInfo& f : files) result << f.absoluteFilePath();
  const QFileInfoList dirs =
      dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QFileInfo& d : dirs) result << getModelicaFilesInDirectoryRecursively(QDir(d.absoluteFilePath()));
  return result;
}

QStringList FolderDirectory::getSystemPath() {
  return QString::fromLocal8Bit(qgetenv("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

QString FolderDirectory::which(const QString& name) { return which(name, getSystemPath()); }

QString FolderDirectory::which(const QString& name, const QStringList& dirs) {
  for (const QString& d : dirs) {
    QDir dir(d);
    if (dir.exists(name)) return dir.absoluteFilePath(name);
  }
  return QString();
}

QString FolderDirectory::readPList(const QString& plist, const QString& key) {
  return runForOutput(QStringLiteral("defaults"), {QStringLiteral("read"), plist, key});
}

QStringList FolderDirectory::findBundle(const QString& bundleId) {
  QProcess p;
  p.start(QStringLiteral("mdfind"), {QStringLiteral("kMDItemCFBundleIdentifier == %1").arg(bundleId)});
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  QStringList result;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QString t = line.trimmed();
    if (!t.isEmpty()) result << t;
  }
  return result;
}

QString FolderDirectory::getBundleVersion(const QString& bundlePath) {
  return readPList(bundlePath + QStringLiteral("/Contents/Info"), QStringLiteral("CFBundleShortVersionString"));
}

TemporaryDir::TemporaryDir(QString prefix) {
  QString name = prefix.isEmpty() ? QString() : prefix + QLatin1Char('_');
  name += QStringLiteral("%1_%2_%3")
              .arg(QDateTime::currentSecsSinceEpoch())
              .arg(QRandomGenerator::global()->generate())
              .arg(QCoreApplication::applicationPid());
  path = FolderDirectory::getClientTempDir().absoluteFilePath(name);
  valid = ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
}

TemporaryDir::~TemporaryDir() {
  if (!path.isEmpty() && valid && QFileInfo(path).isDir()) FolderDirectory::deleteDirectory(QDir(path));
}
