/*
 * Turns random bytes and a SHA-256 digest into base64url text, which can stand in a URL query
 * without further escaping.
 */
#include "platform_client/Pkce.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Sha256.h"

namespace Vexa::Pkce {

std::string RandomUrlSafe(std::size_t count) {
  return Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(count));
}

std::string CodeChallenge(std::string_view verifier) {
  return Engine::Crypto::Base64UrlEncode(Engine::Crypto::Sha256(verifier));
}

}  // namespace Vexa::Pkce
