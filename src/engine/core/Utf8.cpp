/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 does the reading for the whole file:
 * counting and finding the last start both step through the text with it, so a malformed byte
 * counts as one code point everywhere. It moves forward at least one byte per call, which is what
 * ends those loops.
 */
#include "engine/core/Utf8.h"

namespace Engine {
namespace {
constexpr uint32_t Replacement = '?';
constexpr uint32_t LastCodepoint = 0x10FFFF;

bool IsContinuation(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }
}  // namespace

// The lead byte is read before any length check, so at must be below text.size().
uint32_t DecodeUtf8(std::string_view text, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(at);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return Replacement;
  }
  // Drops the length marker: C3 A9 has length 2, so the mask is 0x1F, leaving 3, and (3 << 6) |
  // 0x29 gives U+00E9.
  uint32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(text[at + i])) {
      ++at;
      return Replacement;
    }
    codepoint = (codepoint << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return codepoint;
}

void AppendUtf8(std::string& text, uint32_t codepoint) {
  auto put = [&](uint32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (codepoint < 0x80) {
    put(codepoint);
  } else if (codepoint < 0x800) {
    put(0xC0 | (codepoint >> 6));
    put(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    put(0xE0 | (codepoint >> 12));
    put(0x80 | ((codepoint >> 6) & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  } else if (codepoint <= LastCodepoint) {
    put(0xF0 | (codepoint >> 18));
    put(0x80 | ((codepoint >> 12) & 0x3F));
    put(0x80 | ((codepoint >> 6) & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  } else {
    put(Replacement);
  }
}

size_t CountUtf8(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) DecodeUtf8(text, at);
  return count;
}

size_t LastUtf8Start(std::string_view text) {
  size_t start = 0;
  for (size_t at = 0; at < text.size();) {
    start = at;
    DecodeUtf8(text, at);
  }
  return start;
}

}  // namespace Engine
