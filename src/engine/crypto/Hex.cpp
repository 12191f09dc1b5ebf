/*
 * Writes the high half of each byte first, so 0xA7 gives "a7"; empty input gives empty text.
 */
#include "engine/crypto/Hex.h"

namespace Engine::Crypto {

std::string HexEncode(ByteView bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    text.push_back(Digits[byte >> 4]);
    text.push_back(Digits[byte & 0x0F]);
  }
  return text;
}

}  // namespace Engine::Crypto
