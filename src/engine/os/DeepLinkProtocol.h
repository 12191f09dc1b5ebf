#pragma once
// What travels over deep-link.sock: the client writes one URL and a '\n'; the game answers
// "OK\n" once it has taken the URL, or closes the connection without a word when it refuses.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace Engine::Os::DeepLinkProtocol {

inline constexpr const char* SocketName = "deep-link.sock";
inline constexpr size_t MaxUrlBytes = 8192;
inline constexpr std::string_view Accepted = "OK\n";

inline std::filesystem::path SocketPath(const std::filesystem::path& dataDir) { return dataDir / SocketName; }

// A URL fit to hand over: not empty, within the bound, and free of control characters (which
// no URL holds, and which would end or forge a line).
bool IsAcceptableUrl(std::string_view url);

}  // namespace Engine::Os::DeepLinkProtocol
