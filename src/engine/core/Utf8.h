#pragma once
// UTF-8 code points: reading one from a text, writing one, counting them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The code point at text[at], moving at past it; a malformed byte reads as '?' and moves one byte.
uint32_t DecodeUtf8(std::string_view text, size_t& at);
// Appends codepoint's UTF-8 bytes (a value beyond U+10FFFF appends '?').
void AppendUtf8(std::string& text, uint32_t codepoint);
size_t CountUtf8(std::string_view text);
// Where the last code point of text starts (0 for an empty text).
size_t LastUtf8Start(std::string_view text);

}  // namespace Engine
