/*
 * Escapes and unescapes text byte by byte, without looking at whole UTF-8 characters. Decoding
 * never fails: whatever is not a complete escape is copied through.
 */
#include "engine/crypto/PercentEncoding.h"

namespace Engine::Crypto {
namespace {

// Explicit ASCII ranges keep the result independent of the locale, which isalnum would not.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(Digits[byte >> 4]);
      encoded.push_back(Digits[byte & 0x0F]);
    }
  }
  return encoded;
}

std::string PercentDecode(std::string_view text, PlusSign plus) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Both digits must lie inside the text before either is read. In "%4G" the second one fails,
    // so the '%' is copied alone and the loop goes on with '4'.
    int high = c == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      decoded.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      decoded.push_back(c == '+' && plus == PlusSign::Space ? ' ' : c);
    }
  }
  return decoded;
}

}  // namespace Engine::Crypto
