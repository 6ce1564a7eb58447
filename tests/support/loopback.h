#pragma once
// Loopback helpers shared by the network tests of the engine and of the game.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace gd::test {

/// A TCP socket on a free loopback port. `port` is 0 when binding (or listening) failed;
/// `fd` is the socket either way, for the caller to close.
struct LoopbackSocket {
  int fd = -1;
  uint16_t port = 0;
};

/// Binds a socket to a free loopback port and, unless `backlog` is 0, listens on it.
inline LoopbackSocket bindLoopback(int backlog) {
  LoopbackSocket s;
  s.fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(s.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return s;
  if (backlog > 0 && listen(s.fd, backlog) != 0) return s;
  socklen_t len = sizeof a;
  getsockname(s.fd, reinterpret_cast<sockaddr*>(&a), &len);
  s.port = ntohs(a.sin_port);
  return s;
}

/// A loopback port with nothing listening on it.
inline uint16_t closedPort() {
  const LoopbackSocket s = bindLoopback(0);
  close(s.fd);
  return s.port;
}

}  // namespace gd::test
