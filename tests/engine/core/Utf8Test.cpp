/*
 * Builds one string from code points of one, two, three and four bytes, compares it with literal
 * bytes, then reads it back, counts it and finds its last character. Truncated and out-of-range
 * values must come out as question marks.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint32_t> Decoded(const std::string& text) {
  std::vector<uint32_t> codepoints;
  // The loop has no step of its own: it ends only because DecodeUtf8 moves the offset forward,
  // malformed bytes included.
  for (size_t at = 0; at < text.size();) codepoints.push_back(Engine::DecodeUtf8(text, at));
  return codepoints;
}

TEST(Utf8Test, CodePointsOfEveryLengthRoundTripAndMalformedBytesReadAsQuestionMarks) {
  const std::vector<uint32_t> codepoints{'A', 0xE9, 0x20AC, 0x1F697};
  std::string text;
  for (uint32_t codepoint : codepoints) Engine::AppendUtf8(text, codepoint);
  EXPECT_EQ(text, "Aé€\xF0\x9F\x9A\x97");
  EXPECT_EQ(Decoded(text), codepoints);
  EXPECT_EQ(Engine::CountUtf8(text), 4u);
  // The first three characters take 1 + 2 + 3 bytes, so the fourth starts at offset 6.
  EXPECT_EQ(Engine::LastUtf8Start(text), 6u);
  EXPECT_EQ(Decoded("a\xC3"), (std::vector<uint32_t>{'a', '?'})) << "a sequence cut short";
  EXPECT_EQ(Decoded("\xE9t"), (std::vector<uint32_t>{'?', 't'})) << "a Latin-1 byte, not UTF-8";
  EXPECT_EQ(Engine::LastUtf8Start(""), 0u);
  std::string beyond;
  Engine::AppendUtf8(beyond, 0x110000);
  EXPECT_EQ(beyond, "?");
}

}  // namespace
