/*
 * Receives URLs over a Unix socket and raises them as events on the thread that polls.
 * ProcessInput first delivers posted links, which needs no listener, then accepts clients into a
 * fixed set of slots and reads the open ones. A full line goes from Read through Answer to
 * Deliver, and an unfit one ends in Refuse. A slot is free when its fd is closed.
 */
#include "engine/os/DeepLinkServer.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/UserFolders.h"

namespace Engine::Os {

namespace {

// A poll costs a fraction of an accept that finds nobody, and almost every frame finds nobody.
bool HasWaitingClient(int listener) {
  pollfd waiting{listener, POLLIN, 0};
  return poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) != 0;
}

bool SameUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid();
}

}  // namespace

DeepLinkServer::DeepLinkServer() {
  url.reserve(DeepLinkProtocol::MaxUrlBytes + 2);
  posted.reserve(4);
  delivering.reserve(4);
}

DeepLinkServer::~DeepLinkServer() { Close(); }

DeepLinkServer* DeepLinkServer::Current() {
  return Runtime::Exists() ? Runtime::Current().FindSystem<DeepLinkServer>() : nullptr;
}

bool DeepLinkServer::Listen(const DataFolderLock& lock) {
  // Must come before socketPath changes below, because Close unlinks the socket file by that name.
  Close();
  error.clear();
  if (!lock.IsHeld()) return Fail(fmt::format("{}: {}", lock.Folder().string(), lock.Error()));
  if (std::string unsafe = SharedFolderProblem(lock.Folder()); !unsafe.empty()) return Fail(unsafe);
  socketPath = DeepLinkProtocol::SocketPath(lock.Folder());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.native().size() >= sizeof address.sun_path)
    return Fail(fmt::format("the socket path {} is too long; use a shorter data folder", socketPath.string()));
  std::strcpy(address.sun_path, socketPath.c_str());

  // Holding the lock, any socket file here is a dead game's.
  struct stat existing {};
  // lstat does not follow a symbolic link, so a link here counts as being in the way, even if it
  // points to a socket.
  if (lstat(socketPath.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) return Fail(fmt::format("{} is in the way and is not a socket; remove it", socketPath.string()));
    unlink(socketPath.c_str());
  }

  // Non-blocking, so an accept cannot stall the frame when the client that poll saw has already
  // gone.
  listener = UniqueFd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener.IsOpen() || bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // Reset before Fail, whose Close would otherwise unlink a path that this call did not bind.
    listener.Reset();
    return Fail(fmt::format("cannot create {}: {}", socketPath.string(), std::strerror(errno)));
  }
  // The 0700 folder already keeps others out in the moment between bind and chmod.
  if (chmod(socketPath.c_str(), 0600) != 0 || listen(listener.Get(), static_cast<int>(MaxConnections) * 2) != 0)
    return Fail(fmt::format("cannot listen on {}: {}", socketPath.string(), std::strerror(errno)));
  // A later Listen finds the same size and reuses the slots with their buffers.
  connections.resize(MaxConnections);
  return true;
}

bool DeepLinkServer::Fail(std::string message) {
  Close();
  error = "Deep links: " + std::move(message);
  Log::Warning(error);
  return false;
}

void DeepLinkServer::Close() {
  for (Connection& connection : connections) connection.fd.Reset();
  // Still under the game's lock, so the socket removed is this game's own.
  if (listener.IsOpen()) unlink(socketPath.c_str());
  listener.Reset();
}

void DeepLinkServer::Post(std::string_view link) { posted.emplace_back(link); }

void DeepLinkServer::ProcessInput() {
  DeliverPosted();
  if (!listener.IsOpen()) return;
  AcceptWaiting();
  for (Connection& connection : connections)
    if (connection.fd.IsOpen()) Read(connection);
}

void DeepLinkServer::AcceptWaiting() {
  if (!HasWaitingClient(listener.Get())) return;
  // With all slots taken, further clients wait in the listen backlog until one is free.
  for (Connection& connection : connections) {
    if (connection.fd.IsOpen()) continue;
    UniqueFd accepted;
    do accepted = UniqueFd(accept4(listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    while (!accepted.IsOpen() && (errno == EINTR || errno == ECONNABORTED));
    // Usually EAGAIN: nobody is left in the queue.
    if (!accepted.IsOpen()) return;
    if (!SameUser(accepted.Get())) {
      Log::Warning("Deep links: refused a connection from another user");
      // Moves on to the next slot, so refused clients count too and one poll takes at most four.
      continue;
    }
    connection.fd = std::move(accepted);
    // Discards what the slot's previous client left in the buffer.
    connection.length = 0;
    connection.since = std::chrono::steady_clock::now();
  }
}

void DeepLinkServer::Read(Connection& connection) {
  while (true) {
    // The room left is never 0, because a full buffer without a line end is refused below; a count
    // of 0 thus means the client closed.
    ssize_t count = read(connection.fd.Get(), connection.bytes.data() + connection.length, connection.bytes.size() - connection.length);
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) {
      connection.fd.Reset();  // the client gave up before its line ended
      return;
    }
    if (count < 0) {
      // The limit runs from the accept, not from the last byte, and is checked only when no data
      // waits.
      if (errno == EAGAIN && std::chrono::steady_clock::now() - connection.since > ConnectionTimeLimit)
        Refuse(connection, "a client sent no line in time");
      return;
    }
    std::string_view received(connection.bytes.data(), connection.length + static_cast<size_t>(count));
    // Earlier bytes are known to hold no line end: with 10 held and 5 new, only positions 10 to 14
    // are searched.
    size_t lineEnd = received.find('\n', connection.length);
    connection.length = received.size();
    if (lineEnd != std::string_view::npos) return Answer(connection, lineEnd);
    // A link of 8192 bytes with "\r\n" fills all 8194, but its line end was found above, so it is
    // not refused here.
    if (connection.length == connection.bytes.size())
      return Refuse(connection, fmt::format("refused a link longer than {} bytes", DeepLinkProtocol::MaxUrlBytes));
  }
}

void DeepLinkServer::Answer(Connection& connection, size_t lineEnd) {
  std::string_view line(connection.bytes.data(), lineEnd);
  // Left in place, the '\r' would fail the check below as a control character.
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!DeepLinkProtocol::IsAcceptableUrl(line)) return Refuse(connection, "refused a line that is not a URL");
  // A fresh socket's buffer always has room for the three bytes.
  send(connection.fd.Get(), DeepLinkProtocol::Accepted.data(), DeepLinkProtocol::Accepted.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  // The line still points into this slot's bytes, which closing the fd leaves alone; Deliver
  // copies it before any handler runs.
  connection.fd.Reset();
  Deliver(line);
}

void DeepLinkServer::Refuse(Connection& connection, std::string_view why) {
  connection.fd.Reset();
  Log::Warning(fmt::format("Deep links: {}", why));
}

void DeepLinkServer::Deliver(std::string_view text) {
  url.assign(text);  // within the reserved capacity
  OnDeepLink.Raise(url);
}

void DeepLinkServer::DeliverPosted() {
  if (posted.empty()) return;
  // Looping over posted itself would break when a handler's Post made it grow. Both vectors keep
  // their capacity for reuse.
  delivering.swap(posted);  // links posted by handlers wait for the next poll
  for (const std::string& link : delivering) Deliver(link);
  delivering.clear();
}

}  // namespace Engine::Os
