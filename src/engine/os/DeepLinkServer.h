#pragma once
// Deep links into the running game.
//
// Linux: the desktop entry runs `zolta --deep-link URL`, whose DeepLinkClient writes the URL to
// deep-link.sock in the game's data folder. The folder must be the user's alone (mode 0700),
// the socket is mode 0600, and only peers of the same user are heard, so no other account can
// hand the game a login code. The server listens only while its game holds the data folder's
// lock (DataFolderLock), so a socket file it finds there is a dead game's, and is replaced.
// Phones (not built here): the URL comes with the launch intent (or a new intent while
// running) and is posted to OnDeepLink the same way Post does; there is no socket.
//
// Polled once per frame (ProcessInput): the listener is asked with poll whether anyone waits,
// and only then are connections accepted; they are read without blocking; each complete line
// is answered and raised on OnDeepLink, on the main thread.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"
#include "engine/os/DataFolderLock.h"
#include "engine/os/DeepLinkProtocol.h"
#include "engine/os/UniqueFd.h"

namespace Engine::Os {

class DeepLinkServer final : public FrameSystem {
 public:
  static constexpr size_t MaxConnections = 4;
  // A client that has not sent its line by then is dropped.
  static constexpr std::chrono::seconds ConnectionTimeLimit{2};

  DeepLinkServer();
  ~DeepLinkServer() override;
  DeepLinkServer(const DeepLinkServer&) = delete;
  DeepLinkServer& operator=(const DeepLinkServer&) = delete;

  // The current Runtime's server; null when there is none.
  static DeepLinkServer* Current();

  // Listens on deep-link.sock in the locked folder, which must outlive the listening. False,
  // with Error() and a warning, when the lock is not held, the folder is not the user's alone,
  // or the socket cannot be made.
  bool Listen(const DataFolderLock& lock);
  bool IsListening() const { return listener.IsOpen(); }
  const std::string& Error() const { return error; }

  // Raised once per URL received, during ProcessInput.
  Event<const std::string&> OnDeepLink;
  // Raises url on OnDeepLink at the next poll, as if it had come over the socket (a URL the
  // game was started with, or one from an input script).
  void Post(std::string_view url);

  void ProcessInput() override;

 private:
  struct Connection {
    UniqueFd fd;
    size_t length = 0;
    std::chrono::steady_clock::time_point since;
    std::array<char, DeepLinkProtocol::MaxUrlBytes + 2> bytes;  // room for "\r\n"
  };

  bool Fail(std::string message);
  void Close();
  void AcceptWaiting();
  void Read(Connection& connection);
  void Answer(Connection& connection, size_t lineEnd);
  void Refuse(Connection& connection, std::string_view why);
  void Deliver(std::string_view text);
  void DeliverPosted();

  UniqueFd listener;
  std::filesystem::path socketPath;
  std::string error;
  std::vector<Connection> connections;
  std::vector<std::string> posted;
  std::vector<std::string> delivering;
  std::string url;
};

}  // namespace Engine::Os
