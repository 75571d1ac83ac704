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
#include <sys/socket.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "KernelTestMain.h"
#include "LoopbackClient.h"

namespace {

class SocketServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureQtApp();
    ASSERT_TRUE(dir.isValid());
    sessionFile = dir.filePath("session");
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
  EXPECT_EQ(QFile::permissions(sessionFile) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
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
