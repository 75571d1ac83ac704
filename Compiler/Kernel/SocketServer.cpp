#include "Kernel/SocketServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <semaphore>
#include <condition_variable>
#include <sys/random.h>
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

// Writes the session file as a fresh 0600 file next to its final place, then
// renames it over the path, so a link planted at the path is never followed.
bool writeSessionFile(const QString& path, const QByteArray& content) {
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temp = target + ".tmp" + QByteArray::number(::getpid());
  ::unlink(temp.constData());
  int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  qsizetype done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(temp.constData());
      return false;
    }
    done += n;
  }
  if (::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
    ::unlink(temp.constData());
    return false;
  }
  return true;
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
    QByteArray buffer;        // bytes received and not yet consumed
    qint64 blockSize = -1;    // announced length of the current frame, -1 while unread
    bool authenticated = false;
  };

  SocketServer* self = nullptr;
  QThread* thread = nullptr;
  std::mutex initMutex;
  std::condition_variable initCondition;
  bool initDone = false;
  bool initialized = false;

  // Owned by the socket thread.
  QTcpServer* server = nullptr;
  QHash<QTcpSocket*, Connection> connections;
  QPointer<QTcpSocket> currentSocket;
  bool busy = false;

  QByteArray message;  // the accepted command, then its reply
  std::binary_semaphore commandReady{1};
  QString sessionFilePath;
  QByteArray secret = randomSecret();

  void initializeServer();
  void onNewConnection();
  void onReadyRead(QTcpSocket* s);
  void onDisconnected(QTcpSocket* s);
  void drop(QTcpSocket* s);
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

void SocketServer::Impl::initializeServer() {
  server = new QTcpServer();
  QObject::connect(server, &QTcpServer::newConnection, server, [this] { onNewConnection(); });
  if (!server->listen(QHostAddress::LocalHost, 0)) {
    say("Failed to create server on LocalHost IPv4\n");
    if (!server->listen(QHostAddress::LocalHostIPv6, 0)) {
      say("Failed to create server on LocalHost IPv6\n");
      finishInit(false);
      return;
    }
  }
  const QString address = server->serverAddress().toString();
  const quint16 port = server->serverPort();
  const QByteArray content = address.toUtf8() + '\n' + QByteArray::number(port) + '\n' + secret + '\n';
  if (!writeSessionFile(sessionFilePath, content)) {
    std::printf("Failed to open socket id file: %s\n", sessionFilePath.toLocal8Bit().constData());
    std::fflush(stdout);
    server->close();
    finishInit(false);
    return;
  }
  std::printf("Created server at %s:%u in file %s\n", address.toUtf8().constData(), port,
              sessionFilePath.toLocal8Bit().constData());
  std::fflush(stdout);
  commandReady.acquire();
  finishInit(true);
}

void SocketServer::Impl::onNewConnection() {
  while (QTcpSocket* s = server->nextPendingConnection()) {
    say("Started communication with client.\n");
    connections.insert(s, Connection{});
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onReadyRead(s); });
    QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] { onDisconnected(s); });
    QObject::connect(s, &QTcpSocket::errorOccurred, s, [](QAbstractSocket::SocketError err) {
      if (err == QAbstractSocket::RemoteHostClosedError) return;
      std::printf("Socket error: %d\n", static_cast<int>(err));
      std::fflush(stdout);
    });
  }
}

void SocketServer::Impl::drop(QTcpSocket* s) {
  if (!connections.remove(s)) return;
  s->disconnect();
  s->abort();
  s->deleteLater();
}

void SocketServer::Impl::onDisconnected(QTcpSocket* s) {
  say("Lost connection to a client.\n");
  if (!connections.remove(s)) return;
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

SocketServer::~SocketServer() {
  if (d->thread) closeServer();
}

bool SocketServer::start(const QString& sessionFilePath) {
  d->sessionFilePath = sessionFilePath;
  QDir().mkpath(QFileInfo(sessionFilePath).absolutePath());
  d->thread = new QThread();
  moveToThread(d->thread);
  d->thread->start();
  QMetaObject::invokeMethod(this, [this] { d->initializeServer(); }, Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(d->initMutex);
  d->initCondition.wait(lock, [this] { return d->initDone; });
  say(d->initialized ? "Server is initialized\n" : "Server failed to initialize\n");
  return d->initialized;
}

QByteArray SocketServer::getNextCommand() {
  d->commandReady.acquire();
  return d->message;
}

void SocketServer::sendReply(const QByteArray& reply) {
  d->message = reply;
  d->commandReady.release();
  QMetaObject::invokeMethod(this, [this] { d->sendReplyImpl(); }, Qt::BlockingQueuedConnection);
}

void SocketServer::closeServer() {
  if (!d->thread) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        for (auto it = d->connections.begin(); it != d->connections.end(); ++it) {
          it.key()->disconnect();
          it.key()->abort();
          delete it.key();
        }
        d->connections.clear();
        delete d->server;
        d->server = nullptr;
        // Hand the object back so it can be destroyed on the calling thread.
        moveToThread(QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr);
      },
      Qt::BlockingQueuedConnection);
  d->thread->quit();
  d->thread->wait();
  delete d->thread;
  d->thread = nullptr;
  if (d->initialized) ::unlink(QFile::encodeName(d->sessionFilePath).constData());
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
  return theServer->start(path);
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
