#pragma once
// SHA-256 digests (OpenSSL).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace Engine::Crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The digest of bytes; throws CryptoError if OpenSSL fails.
Sha256Digest Sha256(ByteView bytes);
// The digest of the text's bytes as they are (UTF-8 text hashes its UTF-8 encoding).
Sha256Digest Sha256(std::string_view text);

}  // namespace Engine::Crypto
