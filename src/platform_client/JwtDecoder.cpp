/*
 * Extracts the middle part of a token and decodes it from URL-safe Base64 to text. Problems come
 * back as message text in the same string, so callers must tell them from a payload.
 */
#include "platform_client/JwtDecoder.h"

#include <algorithm>

#include "engine/crypto/Base64.h"

namespace Vexa {

std::string JwtDecoder::DecodeIdTokenPayload(std::string_view idToken) {
  if (idToken.empty()) return std::string(EmptyToken);
  size_t firstDot = idToken.find('.');
  if (firstDot == std::string_view::npos) return std::string(BadStructure);
  std::string_view rest = idToken.substr(firstDot + 1);
  // Without a second dot, find gives npos and the rest is taken whole.
  std::string payload(rest.substr(0, rest.find('.')));
  std::replace(payload.begin(), payload.end(), '-', '+');
  std::replace(payload.begin(), payload.end(), '_', '/');
  // Restores the padding to a multiple of four: 10 characters gain two signs, 11 gain one.
  if (payload.size() % 4 == 2) payload += "==";
  if (payload.size() % 4 == 3) payload += "=";
  auto bytes = Engine::Crypto::Base64Decode(payload);
  if (!bytes) return std::string(DecodeFailure) + std::string(InvalidBase64);
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace Vexa
