#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

#include "engine/crypto/CryptoError.h"

namespace Engine::Crypto {

void FillRandom(std::span<std::uint8_t> out) {
  // RAND_bytes takes an int length; secrets are tiny, so larger requests are a caller bug.
  if (out.size() > static_cast<std::size_t>(INT_MAX)) throw CryptoError("RandomBytes: request too large");
  if (out.empty()) return;
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
    throw CryptoError::FromOpenSsl("RandomBytes: the random generator failed");
}

Bytes RandomBytes(std::size_t count) {
  Bytes bytes(count);
  FillRandom(bytes);
  return bytes;
}

}  // namespace Engine::Crypto
