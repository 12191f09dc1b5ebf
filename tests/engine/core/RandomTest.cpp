/*
 * Checks the run's shared random generator and the separate RandomStream. Random keeps its state
 * in static form, so a test seeds it before drawing, and any helper that seeds it changes what the
 * next draw gives. Fixed seeds make the statistical checks repeatable: they pass or fail the same
 * way on each run. The stream tests compare the two generators and make sure that drawing from one
 * leaves the other alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"

namespace {

using Engine::Random;

// Seeding restarts the shared generator, so a caller loses its place in whatever sequence it was
// drawing before.
std::vector<uint32_t> Sequence(uint64_t seed, int count) {
  Random::InitState(seed);
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(Random::NextUInt());
  return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  EXPECT_EQ(Sequence(42, 100), Sequence(42, 100));
  EXPECT_NE(Sequence(42, 100), Sequence(43, 100));
}

struct RangeCase {
  int min;
  int maxExclusive;
};

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, IntegersStayInTheHalfOpenRange) {
  Random::InitState(7);
  const RangeCase range = GetParam();
  // Both start at the far end, so the first draw replaces them.
  int lowest = INT_MAX, highest = INT_MIN;
  for (int i = 0; i < 2000; ++i) {
    int value = Random::Range(range.min, range.maxExclusive);
    ASSERT_GE(value, range.min);
    ASSERT_LT(value, range.maxExclusive);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // Small ranges are covered end to end.
  if (static_cast<int64_t>(range.maxExclusive) - range.min <= 10) {
    // With 2000 draws over at most ten values, both ends are expected to turn up. Wider ranges are
    // checked only for staying within their bounds.
    EXPECT_EQ(lowest, range.min);
    EXPECT_EQ(highest, range.maxExclusive - 1);
  }
}

// The range {3, 4} can only give 3. From INT_MIN to INT_MAX the width is 2^32 - 1, which does not
// fit an int, so the test above subtracts in 64 bits.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{0, 10}, RangeCase{-5, 5}, RangeCase{3, 4}, RangeCase{-3, -1},
                                           RangeCase{0, 1000000}, RangeCase{INT_MIN, INT_MAX},
                                           RangeCase{-2000000000, 2000000000}));

TEST(RandomTest, AnEmptyRangeGivesItsMinimum) {
  // With nothing to choose from, the minimum comes back, also when the bounds are the wrong way
  // round.
  EXPECT_EQ(Random::Range(7, 7), 7);
  EXPECT_EQ(Random::Range(7, 3), 7);
}

TEST(RandomTest, ValueStaysInTheUnitIntervalAndSpansIt) {
  Random::InitState(3);
  float lowest = 1, highest = 0, sum = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    sum += value;
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  // The mean of 20000 even draws strays by about 0.002, so 0.01 is a wide margin.
  EXPECT_NEAR(sum / draws, 0.5f, 0.01f);
}

TEST(RandomTest, PointsInsideTheUnitSphere) {
  Random::InitState(5);
  for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
}

TEST(RandomStreamTest, AStreamDrawsTheRunsSequenceForTheSameSeedWithoutMovingIt) {
  Engine::RandomStream stream(42);
  std::vector<uint32_t> own;
  Random::InitState(42);
  for (int i = 0; i < 100; ++i) own.push_back(stream.NextUInt());
  // Sequence seeds the shared generator again by itself, so the stream's draws are compared with a
  // fresh start from 42.
  EXPECT_EQ(own, Sequence(42, 100)) << "a stream of its own is the run's generator, seeded alike";
  Random::InitState(42);
  // This notes the first number after the seed. Once it is seeded again, the shared generator must
  // still give that number after the stream has drawn ten points.
  const uint32_t first = Random::NextUInt();
  Random::InitState(42);
  for (int i = 0; i < 10; ++i) stream.InsideUnitSphere();
  EXPECT_EQ(Random::NextUInt(), first);
}

}  // namespace
