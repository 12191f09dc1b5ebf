/*
 * Compares SHA-256 digests, written as hex, with known values, checks that text and byte input
 * agree, and then follows a PKCE exchange from random octets through the verifier to the
 * challenge.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hex.h"
#include "engine/crypto/Sha256.h"

namespace {

using namespace Engine::Crypto;

TEST(Sha256Test, DigestsMatchThePublishedValues) {
  struct Case {
    std::string text;
    const char* digest;
  };
  // The inputs cover different block layouts. The 56-character text leaves no room in its 64-byte
  // block for the padding and length, forcing a second one, and the million letters fill exactly
  // 15625 blocks before padding.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexEncode(Sha256(c.text)), c.digest) << c.text.substr(0, 20);
}

TEST(Sha256Test, TextAndItsBytesGiveTheSameDigest) {
  const Bytes bytes{'a', 'b', 'c'};
  EXPECT_EQ(Sha256(bytes), Sha256(std::string_view("abc")));
}

// RFC 7636, appendix B: the random octets, the verifier made of them and its S256 challenge.
TEST(Sha256Test, PkceChallengeOfTheRfc7636Example) {
  const Bytes octets{116, 24, 223, 180, 151, 153, 224, 37, 79, 250, 96, 125, 216, 173, 187, 186,
                     22, 212, 37, 77, 105, 214, 191, 240, 91, 88, 5, 88, 83, 132, 141, 121};
  const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
  EXPECT_EQ(Base64UrlEncode(octets), verifier);
  // The hash runs over the verifier's 43 characters, not over the 32 octets they encode; hashing
  // the octets would give another challenge.
  EXPECT_EQ(Base64UrlEncode(Sha256(verifier)), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

}  // namespace
