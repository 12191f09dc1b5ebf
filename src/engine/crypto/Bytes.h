#pragma once
// The byte buffers the crypto helpers take and give.
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace Engine::Crypto
