/*
 * Runs the standard and URL forms of Base64 side by side, first on fixed vectors, then on binary
 * data of growing length. Encoders return text, while decoders return an optional that is empty
 * when the input is refused. Two tables of malformed text pin down which deviations each form
 * refuses, since their padding rules differ.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/crypto/Base64.h"

namespace {

using namespace Engine::Crypto;

// A refusal gets its own marker, because an empty result is a valid decode of the first vector and
// the two must not look alike.
std::string Text(const std::optional<Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<rejected>");
}

struct Vector {
  const char* text;
  const char* standard;
  const char* url;
};

// RFC 4648, section 10; the URL form drops the padding.
constexpr Vector Rfc4648[] = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesThePublishedVectors) {
  for (const Vector& v : Rfc4648) {
    SCOPED_TRACE(v.text);
    EXPECT_EQ(Base64Encode(std::string_view(v.text)), v.standard);
    EXPECT_EQ(Base64UrlEncode(std::string_view(v.text)), v.url);
    EXPECT_EQ(Text(Base64Decode(v.standard)), v.text);
    EXPECT_EQ(Text(Base64UrlDecode(v.url)), v.text);
  }
}

TEST(Base64Test, TheUrlFormReplacesPlusAndSlash) {
  // The first three bytes split into the six-bit groups 62, 63, 62, 63, and 0xFE adds 63 and 32.
  // Both characters that differ between the alphabets therefore appear, next to a padded tail.
  const Bytes bytes{0xFB, 0xFF, 0xBF, 0xFE};
  EXPECT_EQ(Base64Encode(bytes), "+/+//g==");
  EXPECT_EQ(Base64UrlEncode(bytes), "-_-__g");
  EXPECT_EQ(Base64Decode("+/+//g=="), bytes);
  EXPECT_EQ(Base64UrlDecode("-_-__g"), bytes);
  EXPECT_EQ(Base64UrlDecode("-_-__g=="), bytes) << "padding is optional in the URL form";
}

TEST(Base64Test, EveryByteValueRoundTripsInBothForms) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // 37 leaves a remainder of 1 when divided by 3, so the lengths 0, 37, 74 and so on cycle through
  // all three possible tail sizes.
  for (std::size_t length = 0; length <= all.size(); length += 37) {
    Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
    EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(part)), part);
  }
}

struct BadInput {
  const char* text;
  const char* why;
};

TEST(Base64Test, MalformedStandardTextIsRejected) {
  // In "Zh==" the 'h' is 33, binary 100001. Only its top two bits belong to the byte, and the low
  // four are not zero, whereas 'g' (100000) passes.
  constexpr BadInput cases[] = {
      {"Zg", "padding missing"},        {"Zg=", "padding short"},    {"Zm9v=", "padding on a full group"},
      {"Z===", "too much padding"},     {"Zm-v", "URL alphabet"},    {"Zm9v\n", "whitespace"},
      {"Zh==", "trailing bits not zero"}, {"Z=g=", "padding inside"}, {"====", "padding only"},
  };
  for (const BadInput& c : cases) EXPECT_FALSE(Base64Decode(c.text)) << c.text << ": " << c.why;
}

TEST(Base64Test, MalformedUrlTextIsRejected) {
  // A lone digit carries six bits, too few for one byte, so it fails even where padding is
  // optional.
  constexpr BadInput cases[] = {
      {"Zm9v+", "standard alphabet"}, {"Z", "a lone digit"}, {"Zg=", "padding short"}, {"Zh", "trailing bits"},
      {"Zm 9", "space"},
  };
  for (const BadInput& c : cases) EXPECT_FALSE(Base64UrlDecode(c.text)) << c.text << ": " << c.why;
}

}  // namespace
