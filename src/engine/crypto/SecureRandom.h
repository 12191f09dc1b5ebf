#pragma once
// Bytes from the kernel's cryptographic generator, for secrets such as PKCE verifiers, OAuth
// states and GUIDs. Never use Engine::Random for these: it is seeded and predictable.
#include <cstddef>
#include <span>

#include "engine/crypto/Bytes.h"

namespace Engine::Crypto {

// count unpredictable bytes; throws CryptoError when the generator cannot deliver them.
Bytes RandomBytes(std::size_t count);
// Fills out with unpredictable bytes; throws CryptoError when the generator cannot.
void FillRandom(std::span<std::uint8_t> out);

}  // namespace Engine::Crypto
