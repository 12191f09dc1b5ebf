/*
 * Hashes a whole buffer in one OpenSSL call; the text overload forwards to the byte one and so
 * shares its failure check.
 */
#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include "engine/crypto/CryptoError.h"

namespace Engine::Crypto {

Sha256Digest Sha256(ByteView bytes) {
  Sha256Digest digest{};
  unsigned int length = 0;
  // EVP_Digest returns 1 on success.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size())
    throw CryptoError::FromOpenSsl("Sha256 failed");
  return digest;
}

Sha256Digest Sha256(std::string_view text) {
  return Sha256(AsBytes(text));
}

}  // namespace Engine::Crypto
