#pragma once
// A blocking loopback client of the kernel's command channel for tests, with
// time-outs so that a failing test never hangs.

#include <QByteArray>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "Kernel/SocketServer.h"

// A blocking loopback client speaking the framed protocol, with time-outs so a
// failing test never hangs.
class Client {
public:
  explicit Client(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Client() { close(); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool connected() const { return connected_; }
  void sendRaw(const QByteArray& bytes) {
    ::send(fd_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
  }
  void send(const QByteArray& text) { sendRaw(SocketZo_frame(text)); }
  // Reads `n` bytes; false on time-out or end of stream.
  bool readExactly(char* buf, size_t n, int timeoutMs = 5000) {
    size_t got = 0;
    while (got < n) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      ssize_t r = ::recv(fd_, buf + got, n - got, 0);
      if (r <= 0) return false;
      got += static_cast<size_t>(r);
    }
    return true;
  }
  // The next frame's text, or nullopt when none arrives (closed or time-out).
  std::optional<std::string> receive(int timeoutMs = 5000) {
    char len[4];
    if (!readExactly(len, 4, timeoutMs)) return std::nullopt;
    qint32 n = qFromBigEndian<qint32>(len);
    std::string body(static_cast<size_t>(n), '\0');
    if (n > 0 && !readExactly(body.data(), static_cast<size_t>(n), timeoutMs)) return std::nullopt;
    return body;
  }
  // True when the server closed the connection.
  bool closedByPeer(int timeoutMs = 5000) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char c;
    return ::recv(fd_, &c, 1, 0) <= 0;  // end of stream or reset
  }

private:
  int fd_ = -1;
  bool connected_ = false;
};
