/*
 * Judges a URL by its length and bytes alone; the unsigned cast keeps bytes from 0x80 up
 * acceptable.
 */
#include "engine/os/DeepLinkProtocol.h"

#include <algorithm>

namespace Engine::Os::DeepLinkProtocol {

bool IsAcceptableUrl(std::string_view url) {
  return !url.empty() && url.size() <= MaxUrlBytes &&
         std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace Engine::Os::DeepLinkProtocol
