/*
 * Makes GUIDs from random or given bytes and writes them as text from one run of 32 hex digits.
 * NewRandom fixes six bits for version and variant, which leaves 122 random.
 */
#include "engine/crypto/Guid.h"

#include "engine/crypto/Hex.h"
#include "engine/crypto/SecureRandom.h"

namespace Engine::Crypto {

Guid Guid::NewRandom() {
  Guid guid;
  FillRandom(guid.bytes);
  // Only the high half changes: 0xA7 becomes 0x47, so the third text group starts with 4.
  guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0F) | 0x40);  // version 4
  guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return guid;
}

Guid Guid::FromBytes(const std::array<std::uint8_t, 16>& bytes) {
  Guid guid;
  guid.bytes = bytes;
  return guid;
}

std::string Guid::ToString(GuidFormat format) const {
  std::string hex = HexEncode(bytes);
  if (format == GuidFormat::N) return hex;
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}

std::string NewGuid(GuidFormat format) { return Guid::NewRandom().ToString(format); }

}  // namespace Engine::Crypto
