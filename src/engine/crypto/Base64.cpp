/*
 * Encodes and decodes Base64 for two alphabets with one shared pair of routines. Each Alphabet
 * holds its digits, its padding rule and a reverse table built at compile time, and the public
 * functions only choose which one to pass. Decoding strips the padding first, then gathers six
 * bits per character and gives out a byte whenever eight are ready.
 */
#include "engine/crypto/Base64.h"

#include <algorithm>
#include <array>

namespace Engine::Crypto {
namespace {

constexpr int NotADigit = -1;

struct Alphabet {
  const char* digits;  // 64 characters
  bool pad;            // writes '=' and requires it when decoding
  std::array<int, 256> values;
};

// Characters outside the alphabet keep NotADigit, so decoding needs a single lookup to both
// translate and validate.
constexpr Alphabet MakeAlphabet(const char* digits, bool pad) {
  Alphabet alphabet{digits, pad, {}};
  alphabet.values.fill(NotADigit);
  for (int i = 0; i < 64; ++i) alphabet.values[static_cast<unsigned char>(digits[i])] = i;
  return alphabet;
}

constexpr Alphabet Standard =
    MakeAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", true);
constexpr Alphabet UrlSafe =
    MakeAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", false);

std::string Encode(ByteView bytes, const Alphabet& alphabet) {
  std::string text;
  // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    // Bytes fill the 24-bit group from the top, and missing ones stay zero. The single byte 0x4D
    // gives digits 19 and 16, so "TQ" and then "==".
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (count > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (count > 2) group |= bytes[i + 2];
    // count bytes carry count + 1 digits of six bits.
    for (std::size_t d = 0; d <= count; ++d) text.push_back(alphabet.digits[(group >> (18 - 6 * d)) & 0x3F]);
    if (alphabet.pad) text.append(3 - count, '=');
  }
  return text;
}

// Removes the '=' padding; false when padding is required and wrong, or misplaced.
bool StripPadding(std::string_view& text, const Alphabet& alphabet) {
  std::size_t digits = text.find_last_not_of('=') + 1;  // npos + 1 == 0 for all-'=' text
  std::size_t padding = text.size() - digits;
  // The last group holds at least one byte, hence two digits, so more than two '=' cannot occur in
  // valid text.
  if (padding > 2) return false;
  if (alphabet.pad && text.size() % 4 != 0) return false;
  // Reached with padding only when it is optional; if present, it must still complete a group of
  // four.
  if (padding > 0 && text.size() % 4 != 0) return false;
  text = text.substr(0, digits);
  return true;
}

std::optional<Bytes> Decode(std::string_view text, const Alphabet& alphabet) {
  if (!StripPadding(text, alphabet)) return std::nullopt;
  if (text.size() % 4 == 1) return std::nullopt;  // one digit cannot carry a whole byte
  Bytes bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (char c : text) {
    int value = alphabet.values[static_cast<unsigned char>(c)];
    // Also rejects whitespace and an '=' in the middle, since neither is in the table.
    if (value == NotADigit) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
      // Keeps just the bits not yet given out, so the accumulator cannot overflow and the final
      // check sees only leftovers.
      bits &= (1u << bitCount) - 1;
    }
  }
  // Leftover bits must be zero, so each byte string has exactly one encoding.
  if (bits != 0) return std::nullopt;
  return bytes;
}

}  // namespace

std::string Base64Encode(ByteView bytes) { return Encode(bytes, Standard); }
std::string Base64Encode(std::string_view text) { return Encode(AsBytes(text), Standard); }
std::optional<Bytes> Base64Decode(std::string_view text) { return Decode(text, Standard); }

std::string Base64UrlEncode(ByteView bytes) { return Encode(bytes, UrlSafe); }
std::string Base64UrlEncode(std::string_view text) { return Encode(AsBytes(text), UrlSafe); }
std::optional<Bytes> Base64UrlDecode(std::string_view text) { return Decode(text, UrlSafe); }

}  // namespace Engine::Crypto
