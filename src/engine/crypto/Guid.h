#pragma once
// Random GUIDs (RFC 4122 version 4) and their two text forms: "N", 32 hex digits, and "D",
// 8-4-4-4-12 with hyphens; always lower case.
#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace Engine::Crypto {

enum class GuidFormat { N, D };

class Guid {
 public:
  // A new random GUID from the cryptographic generator; throws CryptoError if it fails.
  static Guid NewRandom();
  // Exactly these bytes, in RFC 4122 order (no version bits are set).
  static Guid FromBytes(const std::array<std::uint8_t, 16>& bytes);

  std::string ToString(GuidFormat format = GuidFormat::D) const;
  const std::array<std::uint8_t, 16>& Bytes() const { return bytes; }
  auto operator<=>(const Guid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes{};
};

// Guid::NewRandom().ToString(format).
std::string NewGuid(GuidFormat format = GuidFormat::D);

}  // namespace Engine::Crypto
