/*
 * Formats a GUID from fixed bytes in hyphenated and plain form, then checks random ones for their
 * version and variant marks, text length and uniqueness. The marks are tested both in the text and
 * in the raw bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/crypto/Guid.h"

namespace {

using namespace Engine::Crypto;
using ::testing::MatchesRegex;

TEST(GuidTest, KnownBytesGiveBothTextForms) {
  Guid guid = Guid::FromBytes({0x12, 0x3e, 0x45, 0x67, 0xe8, 0x9b, 0x42, 0xd3, 0xa4, 0x56, 0x55, 0x66, 0x14, 0x17,
                               0x40, 0x00});
  EXPECT_EQ(guid.ToString(GuidFormat::D), "123e4567-e89b-42d3-a456-556614174000");
  EXPECT_EQ(guid.ToString(GuidFormat::N), "123e4567e89b42d3a456556614174000");
  EXPECT_EQ(guid.ToString(), guid.ToString(GuidFormat::D));
}

TEST(GuidTest, RandomGuidsAreVersion4InLowerCaseText) {
  const char* d = "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";
  // Without hyphens, 8 + 4 digits precede the version digit, and 3 + 12 follow the variant digit.
  const char* n = "[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}";
  for (int i = 0; i < 200; ++i) {
    Guid guid = Guid::NewRandom();
    EXPECT_THAT(guid.ToString(GuidFormat::D), MatchesRegex(d));
    EXPECT_THAT(guid.ToString(GuidFormat::N), MatchesRegex(n));
    EXPECT_EQ(guid.Bytes()[6] >> 4, 4);
    // Top bits of binary 10 leave 8, 9, a or b as the first digit of the fourth group.
    EXPECT_EQ(guid.Bytes()[8] >> 6, 2);
  }
  EXPECT_EQ(NewGuid().size(), 36u);
  EXPECT_EQ(NewGuid(GuidFormat::N).size(), 32u);
}

TEST(GuidTest, ThousandsOfRandomGuidsAreAllDifferent) {
  std::set<std::string> seen;
  for (int i = 0; i < 5000; ++i) seen.insert(NewGuid());
  // The set drops duplicates, so a single repeat would make it smaller.
  EXPECT_EQ(seen.size(), 5000u);
}

}  // namespace
