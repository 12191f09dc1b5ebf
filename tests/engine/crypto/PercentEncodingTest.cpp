/*
 * Encodes and decodes percent escapes through tables of text pairs, then sends all 256 byte values
 * through both directions. Encoding writes upper-case hex, while decoding accepts either case,
 * leaves incomplete escapes alone and lets the caller choose what a bare plus means.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/PercentEncoding.h"

namespace {

using namespace Engine::Crypto;

TEST(PercentEncodingTest, EncodesEverythingOutsideTheUnreservedSet) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  constexpr Case cases[] = {
      {"", ""},
      {"ABCXYZabcxyz0189-._~", "ABCXYZabcxyz0189-._~"},
      {"a b&c=d/\xC3\xA9", "a%20b%26c%3Dd%2F%C3%A9"},
      {"vexawallet://oauth-callback", "vexawallet%3A%2F%2Foauth-callback"},
      {"openid profile in-app-purchases rewards", "openid%20profile%20in-app-purchases%20rewards"},
      {"+%?#[]@!$'()*,;", "%2B%25%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B"},
      {"\x7F\x01\xFF", "%7F%01%FF"},
      {"\xE2\x82\xAC", "%E2%82%AC"},  // the euro sign
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
}

TEST(PercentEncodingTest, DecodesEscapesOfEitherCaseAndTreatsPlusAsAsked) {
  struct Case {
    const char* encoded;
    PlusSign plus;
    const char* text;
  };
  // "a+b%2B" appears under both settings: only the bare plus changes, while the escaped one
  // decodes to a plus each time.
  constexpr Case cases[] = {
      {"a%20b%26c%3Dd%2F%C3%A9", PlusSign::Literal, "a b&c=d/\xC3\xA9"},
      {"%c3%a9%2f", PlusSign::Literal, "\xC3\xA9/"},
      {"a+b%2B", PlusSign::Literal, "a+b+"},
      {"a+b%2B", PlusSign::Space, "a b+"},
      {"Invalid+redirect+uri", PlusSign::Space, "Invalid redirect uri"},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentDecode(c.encoded, c.plus), c.text) << c.encoded;
}

TEST(PercentEncodingTest, StrayPercentSignsStayAsTheyAre) {
  // In "%%41" the first sign is followed by "%4", which is not two hex digits, so it stays.
  // Decoding resumes at the very next character, where "%41" gives 'A'.
  constexpr const char* cases[] = {"100%", "%", "%4", "%zz", "%G1", "50%-off", "%%41"};
  const char* expected[] = {"100%", "%", "%4", "%zz", "%G1", "50%-off", "%A"};
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(PercentDecode(cases[i]), expected[i]) << cases[i];
}

TEST(PercentEncodingTest, EveryByteRoundTrips) {
  std::string all;
  // The string begins with a zero byte, so a conversion that stopped at a terminator would return
  // too little and fail.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(PercentDecode(PercentEncode(all)), all);
  EXPECT_EQ(PercentDecode(PercentEncode(all), PlusSign::Space), all) << "an encoded '+' is never a space";
}

}  // namespace
