#include "Kernel/SocketServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <vector>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

#include "KernelTestMain.h"
#include "LoopbackClient.h"

namespace {

class SocketServerTest : public ::testing::Test {
protected:
  // Settings made before the server starts.
  virtual void configure() {}
  void SetUp() override {
    ensureQtApp();
    ASSERT_TRUE(dir.isValid());
    sessionFile = dir.filePath("session");
    configure();
    ASSERT_TRUE(server.start(sessionFile));
    QFile f(sessionFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    lines = QString::fromUtf8(f.readAll()).split('\n');
    port = lines.value(1).toInt();
  }
  void TearDown() override {
    release();  // never leave the evaluator waiting
    stopEvaluator();
    server.closeServer();
  }
  // Runs the main-thread side: replies "<text>!" to each command until the
  // command "stop"; the command "slow" is answered only after release().
  void startEvaluator() {
    evaluator = std::thread([this] {
      for (;;) {
        QByteArray cmd = server.getNextCommand();
        evaluated++;
        if (cmd == "slow") {
          std::unique_lock<std::mutex> lock(gateMutex);
          gate.wait(lock, [this] { return released; });
          released = false;
        }
        server.sendReply(cmd + "!");
        if (cmd == "stop") return;
      }
    });
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(gateMutex);
      released = true;
    }
    gate.notify_all();
  }
  // Waits until the evaluator has taken `n` commands.
  void waitForEvaluated(int n) {
    for (int i = 0; i < 500 && evaluated.load() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(evaluated.load(), n);
  }
  // Sends a command like a client does: again after a busy reply.
  std::optional<std::string> sendUntilServed(Client& c, const QByteArray& cmd) {
    for (int i = 0; i < 500; ++i) {
      c.send(cmd);
      auto r = c.receive();
      if (r != "$ZZZzzz!") return r;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }
  void stopEvaluator() {
    if (!evaluator.joinable()) return;
    Client c(port);
    c.send(server.secret());
    c.send("stop");
    c.receive();
    evaluator.join();
  }
  Client authenticated() {
    Client c(port);
    c.send(server.secret());
    return c;
  }

  QTemporaryDir dir;
  QString sessionFile;
  QStringList lines;
  int port = 0;
  SocketServer server;
  std::thread evaluator;
  std::atomic<int> evaluated{0};
  std::mutex gateMutex;
  std::condition_variable gate;
  bool released = false;
};

}  // namespace

TEST_F(SocketServerTest, SessionFileHoldsAddressPortAndSecret) {
  EXPECT_EQ(lines.value(0), "127.0.0.1");
  EXPECT_GT(port, 0);
  EXPECT_EQ(lines.value(2).toUtf8(), server.secret());
  EXPECT_GE(server.secret().size(), 32);  // at least 128 bits as hex
  EXPECT_EQ(lines.size(), 4);             // three lines, each ended by a newline
  EXPECT_EQ(
      QFile::permissions(sessionFile) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
      0);
}

TEST_F(SocketServerTest, CommandsAreAnsweredAndFramesReassembled) {
  startEvaluator();
  Client c = authenticated();
  c.send("42");
  EXPECT_EQ(c.receive(), "42!");
  // One frame in three pieces: length, then the body in two parts.
  QByteArray frame = SocketZo_frame("abc");
  c.sendRaw(frame.left(4));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  c.sendRaw(frame.mid(4, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  c.sendRaw(frame.mid(5));
  EXPECT_EQ(c.receive(), "abc!");
  // The empty frame is the empty command.
  c.send("");
  EXPECT_EQ(c.receive(), "!");
  EXPECT_EQ(evaluated.load(), 3);
}

TEST_F(SocketServerTest, BytesPastAFrameStartTheNextFrame) {
  startEvaluator();
  Client c = authenticated();
  // Two frames in one write: the second arrives while the first is evaluated.
  c.sendRaw(SocketZo_frame("a") + SocketZo_frame("b"));
  EXPECT_EQ(c.receive(), "$ZZZzzz!");
  EXPECT_EQ(c.receive(), "a!");
  c.send("c");
  EXPECT_EQ(c.receive(), "c!");
}

TEST_F(SocketServerTest, SecondClientGetsBusyReplyDuringEvaluation) {
  startEvaluator();
  Client a = authenticated();
  Client b = authenticated();
  a.send("slow");
  waitForEvaluated(1);
  b.send("quick");
  EXPECT_EQ(b.receive(), "$ZZZzzz!");
  release();
  EXPECT_EQ(a.receive(), "slow!");
  b.send("quick");
  EXPECT_EQ(b.receive(), "quick!");
}

TEST_F(SocketServerTest, UnauthenticatedConnectionsAreClosedUnevaluated) {
  startEvaluator();
  {
    Client wrong(port);
    wrong.send("not the secret");
    EXPECT_TRUE(wrong.closedByPeer());
  }
  {
    // A command instead of the secret is never evaluated.
    Client direct(port);
    direct.send("42");
    EXPECT_TRUE(direct.closedByPeer());
  }
  {
    // A first frame announcing more than the secret's length is refused at once.
    Client big(port);
    QByteArray len(4, '\0');
    qToBigEndian<qint32>(1 << 20, len.data());
    big.sendRaw(len);
    EXPECT_TRUE(big.closedByPeer());
  }
  Client good = authenticated();
  good.send("x");
  EXPECT_EQ(good.receive(), "x!");
  EXPECT_EQ(evaluated.load(), 1);
}

TEST_F(SocketServerTest, BusyServerStillChecksTheSecretFirst) {
  startEvaluator();
  Client a = authenticated();
  a.send("slow");
  waitForEvaluated(1);
  Client b(port);
  b.send(server.secret());  // no busy reply to the secret
  EXPECT_EQ(b.receive(200), std::nullopt);
  release();
  EXPECT_EQ(a.receive(), "slow!");
  b.send("next");
  EXPECT_EQ(b.receive(), "next!");
}

TEST_F(SocketServerTest, BadLengthsCloseOnlyThatConnection) {
  startEvaluator();
  Client other = authenticated();
  for (qint32 bad : {qint32(-1), qint32(SocketServer::maxFrameSize + 1)}) {
    Client c = authenticated();
    QByteArray len(4, '\0');
    qToBigEndian<qint32>(bad, len.data());
    c.sendRaw(len);
    EXPECT_TRUE(c.closedByPeer()) << bad;
  }
  other.send("still here");
  EXPECT_EQ(other.receive(), "still here!");
}

TEST_F(SocketServerTest, ClientLeavingDuringEvaluationIsHarmless) {
  startEvaluator();
  {
    Client a = authenticated();
    a.send("slow");
    waitForEvaluated(1);
  }
  release();  // the reply goes to a closed connection
  Client b = authenticated();
  EXPECT_EQ(sendUntilServed(b, "next"), "next!");
}

TEST_F(SocketServerTest, CloseRemovesTheSessionFileAndConnections) {
  startEvaluator();
  Client c = authenticated();
  c.send("ping");
  EXPECT_EQ(c.receive(), "ping!");  // accepted and served
  stopEvaluator();
  server.closeServer();
  EXPECT_FALSE(QFile::exists(sessionFile));
  EXPECT_TRUE(c.closedByPeer());
}

namespace {

// Connections that have not presented the secret: a short deadline and a
// small cap, so that the tests stay quick.
class SocketServerLimits : public SocketServerTest {
protected:
  void configure() override {
    server.setAuthenticationDeadline(deadlineMs);
    server.setMaxUnauthenticated(cap);
  }
  // Connects, presents the secret and sends the command, again while the
  // server closes the connection unserved; the reply, or nullopt after ten
  // seconds.
  std::optional<std::string> serveEventually(const QByteArray& cmd) {
    for (int i = 0; i < 200; ++i) {
      Client c(port);
      c.send(server.secret());
      c.send(cmd);
      if (auto r = c.receive(2000)) return r;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }
  // CPU time the process used, in milliseconds.
  static long cpuMs() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000L + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000L;
  }

  int deadlineMs = 300;
  int cap = 4;
};

class SocketServerLongDeadline : public SocketServerLimits {
protected:
  SocketServerLongDeadline() { deadlineMs = 60000; }  // only the cap closes connections
};

class SocketServerNoCap : public SocketServerLimits {
protected:
  SocketServerNoCap() {
    deadlineMs = 60000;
    cap = 100000;  // only the descriptor limit stops accepting
  }
};

}  // namespace

TEST_F(SocketServerLimits, SilentConnectionsAreClosedAtTheDeadline) {
  startEvaluator();
  Client served = authenticated();
  Client silent(port);
  Client partial(port);
  partial.sendRaw(SocketZo_frame(server.secret()).left(10));  // a secret frame that never ends
  EXPECT_TRUE(silent.closedByPeer());
  EXPECT_TRUE(partial.closedByPeer());
  // An authenticated connection has no deadline.
  served.send("still here");
  EXPECT_EQ(served.receive(), "still here!");
}

TEST_F(SocketServerLongDeadline, ConnectionsBeyondTheCapAreClosedAtOnce) {
  startEvaluator();
  std::vector<std::unique_ptr<Client>> idle;
  for (int i = 0; i < cap; ++i) idle.push_back(std::make_unique<Client>(port));
  Client extra(port);
  EXPECT_TRUE(extra.closedByPeer());
  EXPECT_FALSE(idle.front()->closedByPeer(100));
  // A slot frees up when an idle client leaves.
  idle.pop_back();
  EXPECT_EQ(serveEventually("x"), "x!");
}

TEST_F(SocketServerLimits, ManyIdleConnectionsDoNotLockOutAClient) {
  startEvaluator();
  std::vector<std::unique_ptr<Client>> idle;
  for (int i = 0; i < 200; ++i) idle.push_back(std::make_unique<Client>(port));
  EXPECT_EQ(serveEventually("hello"), "hello!");
}

TEST_F(SocketServerNoCap, RunningOutOfDescriptorsPausesAccepting) {
  startEvaluator();
  Client served = authenticated();
  served.send("before");
  ASSERT_EQ(served.receive(), "before!");

  // Sockets made while descriptors are still to be had; connected later.
  std::vector<int> waiting;
  for (int i = 0; i < 20; ++i) waiting.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(waiting.back() + 1);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> fillers;  // take every free descriptor below the limit
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers.push_back(fd);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int fd : waiting) EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);

  // The server cannot accept them; it does not spin, and the client it
  // serves is still served.
  const long cpuBefore = cpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_LT(cpuMs() - cpuBefore, 500);
  served.send("during");
  EXPECT_EQ(served.receive(), "during!");

  // Once descriptors are free again, new clients get in.
  for (int fd : fillers) ::close(fd);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(serveEventually("after"), "after!");
  for (int fd : waiting) ::close(fd);
}
