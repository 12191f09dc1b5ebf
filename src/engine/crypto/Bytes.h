#pragma once
// The byte buffers the crypto helpers take and give.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of text as they are (UTF-8 text gives its UTF-8 encoding).
inline ByteView AsBytes(std::string_view text) {
  return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace Engine::Crypto
