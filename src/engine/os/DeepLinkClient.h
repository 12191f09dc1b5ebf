#pragma once
// The sending side of deep links: what `zolta --deep-link URL` does before it decides whether
// to start a game of its own. See DeepLinkServer.h for the other end and for phones.
#include <filesystem>
#include <string_view>

namespace Engine::Os {

class DeepLinkClient {
 public:
  static constexpr float DefaultReplySeconds = 5;

  // Hands url to the game listening in dataDir; true once that game answered that it took it.
  // False at once when no game listens there (no socket, or a dead game's), and false when the
  // listener belongs to another user, the URL is not acceptable, or no answer came in time.
  static bool Send(const std::filesystem::path& dataDir, std::string_view url, float replySeconds = DefaultReplySeconds);
};

}  // namespace Engine::Os
