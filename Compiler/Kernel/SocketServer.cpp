#include "Kernel/SocketServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <netinet/in.h>
#include <semaphore>
#include <condition_variable>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Kernel/FolderDirectory.h"
#include "Kernel/KernelCallbacks.h"

namespace {

const QByteArray busyMessage("$ZZZzzz!");

QByteArray randomSecret() {
  unsigned char bytes[32];
  size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::perror("getrandom");
      std::abort();  // no secret, no server: never run the channel unprotected
    }
    got += static_cast<size_t>(n);
  }
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex();
}

// Constant-time comparison of two byte strings (the lengths are not secret).
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Writes the session file as a fresh 0600 file next to its final place in the
// directory `dirFd`, then renames it over the name, so a link planted at the
// path is never followed.
bool writeSessionFile(int dirFd, const QByteArray& name, const QByteArray& content) {
  const QByteArray temp = name + ".tmp" + QByteArray::number(::getpid());
  ::unlinkat(dirFd, temp.constData(), 0);
  int fd = ::openat(dirFd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  qsizetype done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlinkat(dirFd, temp.constData(), 0);
      return false;
    }
    done += n;
  }
  if (::close(fd) != 0 || ::renameat(dirFd, temp.constData(), dirFd, name.constData()) != 0) {
    ::unlinkat(dirFd, temp.constData(), 0);
    return false;
  }
  return true;
}

// Opens the directory that is to hold the session file, making missing
// directories with mode 0700. Gives the descriptor, or -1 with `unsafe` set
// when the directory exists but another user owns it or may write to it.
int openSessionDirectory(const QString& dir, QString& unsafe) {
  const QByteArray path = QFile::encodeName(QDir::cleanPath(dir));
  for (qsizetype i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const QByteArray prefix = path.left(i);
    if (::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST) break;
  }
  int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return -1;
  }
  if (st.st_uid != ::geteuid())
    unsafe = QStringLiteral("%1 belongs to another user").arg(dir);
  else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    unsafe = QStringLiteral("%1 is writable by other users").arg(dir);
  if (unsafe.isEmpty()) return fd;
  ::close(fd);
  return -1;
}

// The self-pipe through which the signal handler wakes the socket thread.
int signalPipe[2] = {-1, -1};
const int terminatingSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previousActions[std::size(terminatingSignals)];

extern "C" void onTerminatingSignal(int sig) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

bool signalsTaken = false;

// Catches the terminating signals into the pipe. Done before the session file
// is written: a signal that came in between would end the process and leave
// the file behind. Until the server thread listens, a caught signal waits in
// the pipe.
bool takeTerminatingSignals() {
  if (signalsTaken) return true;
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = &onTerminatingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(terminatingSignals); ++i)
    ::sigaction(terminatingSignals[i], &action, &previousActions[i]);
  signalsTaken = true;
  return true;
}

// The signals act as they did before; one caught meanwhile acts now.
void releaseTerminatingSignals() {
  if (!signalsTaken) return;
  for (size_t i = 0; i < std::size(terminatingSignals); ++i)
    ::sigaction(terminatingSignals[i], &previousActions[i], nullptr);
  signalsTaken = false;
  unsigned char sig = 0;
  if (::read(signalPipe[0], &sig, 1) == 1) std::raise(sig);
}

void say(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

}  // namespace

QByteArray SocketZo_frame(const QByteArray& message) {
  QByteArray frame(4, '\0');
  qToBigEndian<qint32>(static_cast<qint32>(message.size()), frame.data());
  frame.append(message);
  return frame;
}

struct SocketServer::Impl {
  struct Connection {
    QByteArray buffer;      // bytes received and not yet consumed
    qint64 blockSize = -1;  // announced length of the current frame, -1 while unread
    bool authenticated = false;
  };

  SocketServer* self = nullptr;
  QThread* thread = nullptr;
  std::mutex initMutex;
  std::condition_variable initCondition;
  bool initDone = false;
  bool initialized = false;
  int authenticationDeadlineMs = defaultAuthenticationDeadlineMs;
  int maxUnauthenticated = defaultMaxUnauthenticated;

  // Owned by the socket thread.
  int listenFd = -1;
  QSocketNotifier* acceptNotifier = nullptr;
  QSocketNotifier* signalNotifier = nullptr;
  QHash<QTcpSocket*, Connection> connections;
  int unauthenticated = 0;  // connections that have not presented the secret
  QPointer<QTcpSocket> currentSocket;
  bool busy = false;

  QByteArray message;  // the accepted command, then its reply
  std::binary_semaphore commandReady{1};
  QString sessionFilePath;
  int sessionDirFd = -1;
  bool endsOnSignals = false;  // this server took over the terminating signals
  QByteArray secret = randomSecret();

  bool listenOnLoopback(QString& address, quint16& port);
  void initializeServer();
  void onAcceptable();
  void adopt(int fd);
  void onReadyRead(QTcpSocket* s);
  void onDisconnected(QTcpSocket* s);
  void onSignal();
  void forget(QTcpSocket* s);
  void drop(QTcpSocket* s);
  void shutDown();
  void removeSessionFile();
  void sendReplyImpl();
  void finishInit(bool ok) {
    {
      std::lock_guard<std::mutex> lock(initMutex);
      initialized = ok;
      initDone = true;
    }
    initCondition.notify_all();
  }
};

// Listens on the loopback interface, IPv4 first, on a port the system picks.
bool SocketServer::Impl::listenOnLoopback(QString& address, quint16& port) {
  for (int family : {AF_INET, AF_INET6}) {
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_storage a{};
    socklen_t len = 0;
    if (family == AF_INET) {
      auto* in = reinterpret_cast<sockaddr_in*>(&a);
      in->sin_family = AF_INET;
      in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      len = sizeof *in;
    } else {
      auto* in6 = reinterpret_cast<sockaddr_in6*>(&a);
      in6->sin6_family = AF_INET6;
      in6->sin6_addr = in6addr_loopback;
      len = sizeof *in6;
    }
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd, SOMAXCONN) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
      listenFd = fd;
      if (family == AF_INET) {
        address = QStringLiteral("127.0.0.1");
        port = ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
      } else {
        address = QStringLiteral("::1");
        port = ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
      }
      return true;
    }
    if (fd >= 0) ::close(fd);
    say(family == AF_INET ? "Failed to create server on LocalHost IPv4\n"
                          : "Failed to create server on LocalHost IPv6\n");
  }
  return false;
}

void SocketServer::Impl::initializeServer() {
  QString address;
  quint16 port = 0;
  if (!listenOnLoopback(address, port)) {
    finishInit(false);
    return;
  }
  const QByteArray content = address.toUtf8() + '\n' + QByteArray::number(port) + '\n' + secret + '\n';
  if (!writeSessionFile(sessionDirFd, QFile::encodeName(QFileInfo(sessionFilePath).fileName()), content)) {
    std::printf("Failed to open socket id file: %s\n", sessionFilePath.toLocal8Bit().constData());
    std::fflush(stdout);
    ::close(listenFd);
    listenFd = -1;
    finishInit(false);
    return;
  }
  acceptNotifier = new QSocketNotifier(listenFd, QSocketNotifier::Read);
  // Switched on here already, not first when descriptors have run out: a
  // checking build's run-time needs descriptors to check the first call.
  acceptNotifier->setEnabled(true);
  QObject::connect(acceptNotifier, &QSocketNotifier::activated, acceptNotifier, [this] { onAcceptable(); });
  std::printf("Created server at %s:%u in file %s\n", address.toUtf8().constData(), port,
              sessionFilePath.toLocal8Bit().constData());
  std::fflush(stdout);
  commandReady.acquire();
  finishInit(true);
}

void SocketServer::Impl::onAcceptable() {
  // A bounded batch per wake-up keeps the served connections' turn coming.
  for (int i = 0; i < 64; ++i) {
    int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
      if (unauthenticated >= maxUnauthenticated) {
        ::close(fd);  // too many clients that have not presented the secret
        continue;
      }
      adopt(fd);
      continue;
    }
    switch (errno) {
      case EINTR:
      case ECONNABORTED:
      case EPROTO: continue;
      case EAGAIN: return;
      default:
        // Out of descriptors or memory: pause rather than be woken again and
        // again for the same waiting connection.
        acceptNotifier->setEnabled(false);
        QTimer::singleShot(acceptPauseMs, acceptNotifier, [n = acceptNotifier] { n->setEnabled(true); });
        return;
    }
  }
}

void SocketServer::Impl::adopt(int fd) {
  auto* s = new QTcpSocket();
  if (!s->setSocketDescriptor(fd)) {
    ::close(fd);
    delete s;
    return;
  }
  say("Started communication with client.\n");
  connections.insert(s, Connection{});
  ++unauthenticated;
  QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onReadyRead(s); });
  QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] { onDisconnected(s); });
  QObject::connect(s, &QTcpSocket::errorOccurred, s, [](QAbstractSocket::SocketError err) {
    if (err == QAbstractSocket::RemoteHostClosedError) return;
    std::printf("Socket error: %d\n", static_cast<int>(err));
    std::fflush(stdout);
  });
  QTimer::singleShot(authenticationDeadlineMs, s, [this, s] {
    auto it = connections.find(s);
    if (it != connections.end() && !it->authenticated) drop(s);
  });
}

// Removes the connection from the table.
void SocketServer::Impl::forget(QTcpSocket* s) {
  auto it = connections.find(s);
  if (it == connections.end()) return;
  if (!it->authenticated) --unauthenticated;
  connections.erase(it);
}

void SocketServer::Impl::drop(QTcpSocket* s) {
  if (!connections.contains(s)) return;
  forget(s);
  s->disconnect();
  s->abort();
  s->deleteLater();
}

void SocketServer::Impl::onDisconnected(QTcpSocket* s) {
  say("Lost connection to a client.\n");
  if (!connections.contains(s)) return;
  forget(s);
  s->deleteLater();  // a reply still addressed to it finds a null QPointer
}

void SocketServer::Impl::onReadyRead(QTcpSocket* s) {
  auto it = connections.find(s);
  if (it == connections.end()) return;
  it->buffer.append(s->readAll());
  for (;;) {
    Connection& c = connections[s];
    if (c.blockSize < 0) {
      if (c.buffer.size() < 4) return;
      const qint32 n = qFromBigEndian<qint32>(c.buffer.constData());
      // A bad length, or a first frame that cannot be the secret, ends the
      // connection before anything is buffered for it.
      if (n < 0 || n > maxFrameSize || (!c.authenticated && n != secret.size())) {
        drop(s);
        return;
      }
      c.blockSize = n;
      c.buffer.remove(0, 4);
    }
    if (c.buffer.size() < c.blockSize) return;
    QByteArray frame = c.buffer.left(c.blockSize);
    c.buffer.remove(0, c.blockSize);
    c.blockSize = -1;
    if (!c.authenticated) {
      if (!sameBytes(frame, secret)) {
        drop(s);
        return;
      }
      c.authenticated = true;
      --unauthenticated;
      continue;
    }
    if (!busy) {
      busy = true;
      currentSocket = s;
      message = frame;
      commandReady.release();
    } else {
      s->write(SocketZo_frame(busyMessage));
      s->flush();
    }
  }
}

// Stops listening and closes every connection (socket thread).
void SocketServer::Impl::shutDown() {
  for (auto it = connections.begin(); it != connections.end(); ++it) {
    it.key()->disconnect();
    it.key()->abort();
    delete it.key();
  }
  connections.clear();
  unauthenticated = 0;
  delete acceptNotifier;
  acceptNotifier = nullptr;
  delete signalNotifier;
  signalNotifier = nullptr;
  if (listenFd >= 0) ::close(listenFd);
  listenFd = -1;
}

void SocketServer::Impl::removeSessionFile() {
  if (sessionDirFd < 0) return;
  if (initialized) ::unlinkat(sessionDirFd, QFile::encodeName(QFileInfo(sessionFilePath).fileName()).constData(), 0);
  ::close(sessionDirFd);
  sessionDirFd = -1;
}

// A terminating signal arrived: close the server, remove the session file,
// then end the process as the signal would have.
void SocketServer::Impl::onSignal() {
  unsigned char sig = 0;
  if (::read(signalPipe[0], &sig, 1) != 1) return;
  shutDown();
  removeSessionFile();
  std::fflush(stdout);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void SocketServer::Impl::sendReplyImpl() {
  if (QTcpSocket* s = currentSocket.data(); s && connections.contains(s)) {
    s->write(SocketZo_frame(message));
    s->flush();
  }
  message.clear();
  currentSocket.clear();
  commandReady.acquire();
  busy = false;
}

SocketServer::SocketServer() : d(std::make_unique<Impl>()) { d->self = this; }

SocketServer::~SocketServer() { closeServer(); }

void SocketServer::setAuthenticationDeadline(int milliseconds) { d->authenticationDeadlineMs = milliseconds; }
void SocketServer::setMaxUnauthenticated(int count) { d->maxUnauthenticated = count; }

bool SocketServer::start(const QString& sessionFilePath) {
  d->sessionFilePath = sessionFilePath;
  const QString dir = QFileInfo(sessionFilePath).absolutePath();
  QString unsafe;
  d->sessionDirFd = openSessionDirectory(dir, unsafe);
  if (d->sessionDirFd < 0) {
    if (!unsafe.isEmpty())
      std::printf("The directory of the session file cannot be used safely: %s\n", unsafe.toLocal8Bit().constData());
    else
      std::printf("Failed to open socket id file: %s\n", sessionFilePath.toLocal8Bit().constData());
    std::fflush(stdout);
    say("Server failed to initialize\n");
    return false;
  }
  d->thread = new QThread();
  moveToThread(d->thread);
  d->thread->start();
  QMetaObject::invokeMethod(
      this, [this] { d->initializeServer(); }, Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(d->initMutex);
  d->initCondition.wait(lock, [this] { return d->initDone; });
  say(d->initialized ? "Server is initialized\n" : "Server failed to initialize\n");
  return d->initialized;
}

void SocketServer::endProcessOnSignals() {
  if (!d->thread || d->endsOnSignals || !takeTerminatingSignals()) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        d->signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(d->signalNotifier, &QSocketNotifier::activated, d->signalNotifier, [this] { d->onSignal(); });
      },
      Qt::BlockingQueuedConnection);
  d->endsOnSignals = true;
}

QByteArray SocketServer::getNextCommand() {
  d->commandReady.acquire();
  return d->message;
}

void SocketServer::sendReply(const QByteArray& reply) {
  d->message = reply;
  d->commandReady.release();
  QMetaObject::invokeMethod(
      this, [this] { d->sendReplyImpl(); }, Qt::BlockingQueuedConnection);
}

void SocketServer::closeServer() {
  if (!d->thread) {
    d->removeSessionFile();
    return;
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        d->shutDown();
        // Hand the object back so it can be destroyed on the calling thread.
        moveToThread(QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr);
      },
      Qt::BlockingQueuedConnection);
  d->thread->quit();
  d->thread->wait();
  delete d->thread;
  d->thread = nullptr;
  d->removeSessionFile();
  if (d->endsOnSignals) {
    // Nobody listens to the pipe any more.
    releaseTerminatingSignals();
    d->endsOnSignals = false;
  }
}

bool SocketServer::isInitialized() const { return d->initialized; }
QString SocketServer::kernelSessionFilePath() const { return d->sessionFilePath; }
QByteArray SocketServer::secret() const { return d->secret; }

// The process-wide server.
namespace {
SocketServer* theServer = nullptr;
}

QString getKernelSessionFilePath() {
  return FolderDirectory::getKernelSessionFilePath(Sandbox_kernel_getKernelSessionFilename());
}

bool SocketZo_initialize() {
  theServer = new SocketServer();
  QString path;
  try {
    path = getKernelSessionFilePath();
  } catch (const std::exception& e) {
    std::printf("%s\n", e.what());
    say("Server failed to initialize\n");
    return false;
  }
  takeTerminatingSignals();
  if (!theServer->start(path)) {
    releaseTerminatingSignals();
    return false;
  }
  theServer->endProcessOnSignals();
  return true;
}

std::string SocketZo_waitForCommand() {
  const QByteArray cmd = theServer->getNextCommand();
  const qsizetype nul = cmd.indexOf('\0');
  return nul < 0 ? cmd.toStdString() : std::string(cmd.constData(), static_cast<size_t>(nul));
}

void SocketZo_sendreply(const std::string& reply) {
  const size_t nul = reply.find('\0');
  theServer->sendReply(QByteArray::fromStdString(nul == std::string::npos ? reply : reply.substr(0, nul)));
}

void SocketZo_close() {
  if (!theServer) return;
  theServer->closeServer();
  delete theServer;
  theServer = nullptr;
}
