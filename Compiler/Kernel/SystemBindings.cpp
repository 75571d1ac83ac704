#include "Kernel/SystemBindings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <unistd.h>

#include "Back/ErrorZo.h"
#include "Kernel/KernelCallbacks.h"
#include "Kernel/KernelConversions.h"
#include "Util/Failure.h"

namespace SystemBindings {

namespace {

QString qs(const std::string& s) { return kernelStringToQString(s); }

// Qt text to kernel: UTF-8 up to the first zero byte.
std::string ks(const QString& s) {
  QByteArray b = s.toUtf8();
  return std::string(b.constData());
}

// Raw bytes, zero bytes kept.
std::string bytes(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }

QStringList qlist(const List<std::string>& l) { return kernelStringListToQStringList(l); }

QIODevice::OpenMode openMode(int mode) {
  switch (mode) {
    case 1: return QIODevice::WriteOnly;
    case 2: return QIODevice::ReadWrite;
    case 3: return QIODevice::Append;
    default: return QIODevice::ReadOnly;
  }
}

// Milliseconds for Qt's waits: -1 waits without limit.
int waitMs(int64_t ms) {
  if (ms < 0) return -1;
  return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
}

}  // namespace

// ---------------------------------------------------------------------------
// Files

bool hasTooLittleSpace(int64_t bytesAvailable) { return bytesAvailable < minimumFreeBytes; }

OpenResult QFile_openFile(const std::string& path, int mode, int fd) {
  auto file = std::make_shared<QFile>(qs(path));
  if (mode == 1 || mode == 2) {
    // The volume of the file, or of its directory when the file is new.
    QFileInfo info(file->fileName());
    QStorageInfo volume(info.exists() ? info.absoluteFilePath() : info.absolutePath());
    if (volume.isValid() && volume.isReady() && hasTooLittleSpace(volume.bytesAvailable())) {
      if (fd >= 0) ::close(fd);
      return NoSpace{};
    }
  }
  if (fd >= 0) {
    if (file->open(fd, openMode(mode), QFileDevice::AutoCloseHandle)) return Opened{std::move(file)};
    ::close(fd);
    return OpenFailed{};
  }
  if (!file->open(openMode(mode))) return OpenFailed{};
  return Opened{std::move(file)};
}

void QFile_close(const fileHandle& f) { f->close(); }

std::string QFile_readAll(const fileHandle& f) { return bytes(f->readAll()); }

std::string QFile_readMax(const fileHandle& f, int64_t count) {
  if (count <= 0) return std::string();
  return bytes(f->read(count));
}

void chopNewLine(std::string& line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

std::string QFile_readLine(const fileHandle& f) {
  std::string line = bytes(f->readLine());
  chopNewLine(line);
  return std::string(line.c_str());  // cut at a zero byte
}

List<std::string> QFile_readAllLines(const fileHandle& f) {
  List<std::string>::Builder b;
  while (!f->atEnd()) b.push_back(QFile_readLine(f));
  return b.finish();
}

int QFile_readChar(const fileHandle& f) {
  char c = 0;
  if (!f->getChar(&c)) return 0;
  return static_cast<unsigned char>(c);
}

bool QFile_atEnd(const fileHandle& f) { return f->atEnd(); }

bool QFile_writeString(const fileHandle& f, const std::string& data) {
  return f->write(data.data(), static_cast<qint64>(data.size())) == static_cast<qint64>(data.size());
}

bool QFile_writeChar(const fileHandle& f, int byte) { return f->putChar(static_cast<char>(byte & 0xff)); }

void QFile_flush(const fileHandle& f) { f->flush(); }

// ---------------------------------------------------------------------------
// Paths

std::string QPath_append(const std::string& directory, const std::string& name) {
  return ks(QDir(qs(directory)).filePath(qs(name)));
}

PathKind QPath_pathKind(const std::string& path) {
  if (path.empty()) return PathKind::None;
  QFileInfo info(qs(path));
  if (!info.exists()) return PathKind::None;
  return info.isFile() ? PathKind::File : PathKind::Directory;
}

bool QPath_fileExists(const std::string& path) { return QPath_pathKind(path) == PathKind::File; }

int64_t QPath_fileSize(const std::string& path) {
  QFileInfo info(qs(path));
  return info.exists() ? info.size() : 0;
}

bool QPath_fileRemove(const std::string& path) { return QFile::remove(qs(path)); }

bool QPath_fileRename(const std::string& source, const std::string& target) {
  return QFile::rename(qs(source), qs(target));
}

bool QPath_fileCopy(const std::string& source, const std::string& target) {
  return QFile::copy(qs(source), qs(target));
}

bool QPath_fileIsWritable(const std::string& path) { return QFileInfo(qs(path)).isWritable(); }

bool QPath_fileEqualFileInfo(const std::string& a, const std::string& b) {
  return QFileInfo(qs(a)) == QFileInfo(qs(b));
}

bool QPath_directoryExists(const std::string& path) { return QPath_pathKind(path) == PathKind::Directory; }

bool QPath_directoryNew(const std::string& path) {
  QDir dir(qs(path));
  if (dir.exists()) return true;
  return dir.mkpath(QStringLiteral("."));
}

bool QPath_directoryRemove(const std::string& path) {
  QFileInfo info(qs(path));
  if (!info.exists()) return false;
  return info.dir().rmdir(info.fileName());
}

List<std::pair<std::string, PathKind>> QPath_directoryEntries(const std::string& directory,
                                                              const List<std::string>& patterns) {
  QDir dir(qs(directory));
  const QStringList names = dir.entryList(
      qlist(patterns), QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  List<std::pair<std::string, PathKind>>::Builder b;
  for (const QString& n : names) {
    std::string name = fromNativeSeparators_ext(ks(n));
    b.push_back({name, QPath_pathKind(QPath_append(directory, name))});
  }
  return b.finish();
}

bool QPath_cd(const std::string& directory) { return QDir::setCurrent(qs(directory)); }

std::string QPath_cwd() { return ks(QDir::currentPath()); }

std::string QSystem_tempPath() { return ks(QDir::tempPath()); }

// ---------------------------------------------------------------------------
// Processes

processHandle QProcess_create() {
  auto p = std::make_shared<QProcess>();
  p->setProcessChannelMode(QProcess::MergedChannels);
  return p;
}

ExecuteResult QProcess_execute(const processHandle& p, int64_t timeoutMs, const std::string& program,
                               const List<std::string>& arguments) {
  p->start(qs(program), qlist(arguments), QIODevice::ReadWrite);
  if (!p->waitForStarted(10000)) {
    switch (p->error()) {
      case QProcess::FailedToStart: return FailedToStart{};
      case QProcess::Timedout: return StartTimedOut{};
      case QProcess::Crashed: fail("QProcess::waitForStarted failed with unexpected error: Crashed");
      case QProcess::ReadError: fail("QProcess::waitForStarted failed with unexpected error: ReadError");
      case QProcess::WriteError: fail("QProcess::waitForStarted failed with unexpected error: WriteError");
      default: fail("QProcess::waitForStarted failed with unexpected error: UnknownError");
    }
  }
  if (!p->waitForFinished(waitMs(timeoutMs))) {
    p->kill();
    p->waitForFinished(-1);  // reap the killed program
    return TimedOut{};
  }
  if (p->exitStatus() == QProcess::NormalExit) return Exited{p->exitCode()};
  return Crashed{p->exitCode()};
}

void QProcess_start(const processHandle& p, const std::string& program, const List<std::string>& arguments) {
  p->start(qs(program), qlist(arguments), QIODevice::ReadWrite);
}

bool QProcess_waitForStarted(const processHandle& p, int64_t timeoutMs) { return p->waitForStarted(waitMs(timeoutMs)); }

void QProcess_kill(const processHandle& p) { p->kill(); }

void QProcess_setProcessEnvironment(const processHandle& p,
                                    const List<std::pair<std::string, std::string>>& variables) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) env.insert(qs(name), qs(value));
  p->setProcessEnvironment(env);
}

void QProcess_setWorkingDirectory(const processHandle& p, const std::string& directory) {
  p->setWorkingDirectory(qs(directory));
}

namespace {
// Keeps the descriptor of a process's output file open while the process
// object lives.
class OutputDescriptor : public QObject {
public:
  OutputDescriptor(int fd, QObject* process) : QObject(process), fd_(fd) { setObjectName(name()); }
  ~OutputDescriptor() override { ::close(fd_); }
  static QString name() { return QStringLiteral("qorOutputDescriptor"); }

private:
  int fd_;
};
}  // namespace

void QProcess_setStandardOutputFile(const processHandle& p, const std::string& path, std::optional<int> fd) {
  delete p->findChild<QObject*>(OutputDescriptor::name(), Qt::FindDirectChildrenOnly);
  if (!fd) {
    p->setStandardOutputFile(qs(path), QIODevice::Truncate);
    return;
  }
  if (*fd >= 0) new OutputDescriptor(*fd, p.get());
  // The process's own descriptor table names the open file; "-1" names none.
  p->setStandardOutputFile(QStringLiteral("/proc/self/fd/%1").arg(*fd), QIODevice::Truncate);
}

std::string QProcess_getStandardOutput(const processHandle& p) {
  p->waitForReadyRead(0);
  return bytes(p->readAll());
}

// ---------------------------------------------------------------------------
// Environment and platform paths

namespace {
bool runningMsys() { return qgetenv("RUNNING_MSYS") == "true"; }
}  // namespace

std::string pathDelimiter_ext() {
  if (runningMsys()) return "/";
  return ks(QString(QDir::separator()));
}

std::string nativePath_ext(const std::string& path) {
  if (runningMsys()) return fromNativeSeparators_ext(path);
  std::string r = ks(QDir::toNativeSeparators(qs(path)));
  const char sep = QDir::separator().toLatin1();
  // One trailing separator goes, except for the root itself.
  if (r.size() > 1 && r.back() == sep) r.pop_back();
  return r;
}

std::string fromNativeSeparators_ext(const std::string& path) {
  std::string r = path;
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

std::string getKnownFolderPath(int folder) {
  switch (folder) {
    case 0: return ks(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case 1: return ks(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case 2: return ks(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    case 3: {
      // The machine-wide data folder: the last of the shared data directories.
      const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
      return dirs.size() > 1 ? ks(dirs.last()) : std::string();
    }
    default: return std::string();
  }
}

bool SystemZo_provideEnvironmentVariable(const std::string& name, const std::string& value) {
  const char* current = std::getenv(name.c_str());
  if (current && *current) return true;
  if (name.empty() || name.find('=') != std::string::npos || setenv(name.c_str(), value.c_str(), 1) != 0) {
    // Through the error queue's registered entry (looked up on each use: a
    // failure here is rare).
    const ErrorTypes::message& m = ErrorZo::MSG_15062;
    std::any_cast<KernelCallbacks::AddMessage>(KernelCallbacks::lookup("ErrorExt.addMessage"))(
        static_cast<int>(m.id), static_cast<int>(m.kind), static_cast<int>(m.severity), m.templateText(),
        List<std::string>{name});
    return false;
  }
  return true;
}

}  // namespace SystemBindings
