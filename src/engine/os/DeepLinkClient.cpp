/*
 * Hands one URL to a listening game and reports whether it was taken. Send checks the URL,
 * connects, checks who listens, writes the line and compares the reply; the first step that fails
 * makes the result false.
 */
#include "engine/os/DeepLinkClient.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

#include <chrono>
#include <cstring>
#include <string>

#include "engine/os/DeepLinkProtocol.h"
#include "engine/os/UniqueFd.h"

namespace Engine::Os {

namespace {

UniqueFd Connect(const std::filesystem::path& socketPath, float seconds) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating zero, so a path exactly as long as the array is
  // refused. The strcpy below relies on this.
  if (socketPath.native().size() >= sizeof address.sun_path) return {};
  std::strcpy(address.sun_path, socketPath.c_str());
  UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The send bound also bounds connect on Unix sockets (a full backlog blocks it).
  long long micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<float>(seconds)).count();
  // 2.5 seconds become 2500000 microseconds, split into 2 and 500000. The bound applies to each
  // blocking call, not to their sum, and an all-zero timeval would mean no limit.
  timeval bound{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
  if (!fd.IsOpen() || setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound) != 0 ||
      setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound) != 0 ||
      connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return {};
  return fd;
}

// The link may carry a login code: it goes only to a game of this same user.
bool ListenerIsSameUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid();
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a closed peer an error result instead of a SIGPIPE that could end the
    // program. One send may take only part of the bytes, hence the loop.
    ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

std::string ReadReply(int fd) {
  std::string reply;
  char buffer[8];
  ssize_t count;
  // The answer may come in pieces, such as O and then the rest. A close, an error or a time-out
  // ends the loop with a short reply, which Send finds unequal to Accepted.
  while (reply.size() < DeepLinkProtocol::Accepted.size() && (count = read(fd, buffer, sizeof buffer)) > 0)
    reply.append(buffer, static_cast<size_t>(count));
  return reply;
}

}  // namespace

bool DeepLinkClient::Send(const std::filesystem::path& dataDir, std::string_view url, float replySeconds) {
  if (!DeepLinkProtocol::IsAcceptableUrl(url)) return false;
  UniqueFd fd = Connect(DeepLinkProtocol::SocketPath(dataDir), replySeconds);
  if (!fd.IsOpen() || !ListenerIsSameUser(fd.Get())) return false;
  std::string line(url);
  line += '\n';
  return SendAll(fd.Get(), line) && ReadReply(fd.Get()) == DeepLinkProtocol::Accepted;
}

}  // namespace Engine::Os
