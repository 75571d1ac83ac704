#pragma once
// The kernel's command server. A TCP server on the loopback interface runs in
// a thread of its own; the kernel's main thread takes one command at a time
// (getNextCommand) and hands back its reply (sendReply), which the socket
// thread writes to the connection the command came from.
//
// Wire format, both directions: a frame is a signed 32-bit big-endian length N
// and N bytes of UTF-8 text. A complete command that arrives while another is
// being evaluated is answered at once with the busy reply "$ZZZzzz!".
//
// The session file holds three lines: the listening address, the port and a
// per-start random secret. The first frame of every connection must equal the
// secret (it gets no reply); otherwise the connection is closed unevaluated. A
// frame with a negative length or one above the cap closes that connection.
//
// A connection that has not presented the secret within the deadline is
// closed, and beyond a small number of such connections a new one is closed
// at once. When the process runs out of descriptors the server stops
// accepting for a moment, so the clients it serves keep being served.
//
// The session file goes into a directory that belongs to the kernel's user
// and that no other user can write to; missing directories are made 0700.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QThread;

class SocketServer : public QObject {
public:
  static constexpr qint64 maxFrameSize = 256 * 1024 * 1024;
  static constexpr int defaultAuthenticationDeadlineMs = 5000;
  static constexpr int defaultMaxUnauthenticated = 64;
  static constexpr int acceptPauseMs = 100;

  SocketServer();
  ~SocketServer() override;

  // Limits for connections that have not presented the secret yet; set
  // before start.
  void setAuthenticationDeadline(int milliseconds);
  void setMaxUnauthenticated(int count);

  // Starts the socket thread, listens and writes the session file at `path`.
  // Returns whether the server listens.
  bool start(const QString& sessionFilePath);
  // Makes SIGTERM, SIGINT and SIGHUP end the process through the socket
  // thread: it closes the server and removes the session file first. One
  // server of the process may ask for this, after start.
  void endProcessOnSignals();
  // Blocks until a command is accepted; returns its bytes.
  QByteArray getNextCommand();
  // Hands the reply over; returns once it has been written.
  void sendReply(const QByteArray& reply);
  // Stops listening, closes every connection, ends the socket thread and
  // removes the session file.
  void closeServer();

  bool isInitialized() const;
  QString kernelSessionFilePath() const;
  // The secret that clients present as their first frame.
  QByteArray secret() const;

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// The process-wide server behind the kernel's socket entry points.
bool SocketZo_initialize();
std::string SocketZo_waitForCommand();
void SocketZo_sendreply(const std::string& reply);
void SocketZo_close();
// The session file's path: the name given with "+c=" (or the default name)
// in the product's private temporary directory.
QString getKernelSessionFilePath();

// Frames a message for the command channel (length prefix included).
QByteArray SocketZo_frame(const QByteArray& message);
