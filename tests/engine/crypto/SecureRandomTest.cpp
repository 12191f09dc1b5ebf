#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hex.h"
#include "engine/crypto/SecureRandom.h"

namespace {

using namespace Engine::Crypto;

TEST(SecureRandomTest, GivesExactlyTheBytesAskedFor) {
  for (std::size_t count : {0u, 1u, 16u, 32u, 4096u}) EXPECT_EQ(RandomBytes(count).size(), count);
}

TEST(SecureRandomTest, DrawsDifferAndCoverTheByteRange) {
  std::set<std::string> draws;
  for (int i = 0; i < 100; ++i) draws.insert(HexEncode(RandomBytes(32)));
  EXPECT_EQ(draws.size(), 100u);
  // 64 KiB of uniform bytes miss a given value with a probability of about e^-256.
  Bytes many = RandomBytes(65536);
  std::array<bool, 256> seen{};
  for (std::uint8_t byte : many) seen[byte] = true;
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
}

TEST(SecureRandomTest, FillRandomReachesEveryPartOfTheBuffer) {
  std::array<std::uint8_t, 64> buffer{};
  FillRandom(buffer);
  // Sixteen zero bytes in a row from a working generator: probability 2^-128.
  auto allZero = [](auto first, auto last) { return std::all_of(first, last, [](std::uint8_t b) { return b == 0; }); };
  for (std::size_t start = 0; start < buffer.size(); start += 16)
    EXPECT_FALSE(allZero(buffer.begin() + static_cast<std::ptrdiff_t>(start),
                         buffer.begin() + static_cast<std::ptrdiff_t>(start + 16)))
        << "bytes " << start << "..";
}

// The kernel answers at most 32 MiB per request; the bytes past that must be filled too.
TEST(SecureRandomTest, FillRandomFillsABufferLargerThanOneKernelAnswer) {
  Bytes large((std::size_t{32} << 20) + 4096, 0);
  FillRandom(large);
  EXPECT_FALSE(std::all_of(large.end() - 16, large.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(SecureRandomTest, UrlSafeSecretsHaveTheLengthsOfPkceVerifiersAndStates) {
  for (auto [bytes, characters] : {std::pair{32u, 43u}, std::pair{16u, 22u}}) {
    std::string secret = Base64UrlEncode(RandomBytes(bytes));
    EXPECT_EQ(secret.size(), characters);
    EXPECT_EQ(secret.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << secret;
  }
}

}  // namespace
