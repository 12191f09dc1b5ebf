#include "engine/audio/PeakEnvelope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// 50 stereo frames at 1000 Hz (blocks of 20 frames), silent but for three samples, each on
// the right channel: 0.5 at frame 5, 0.25 at frame 30, -0.1 at frame 45.
TEST(PeakEnvelopeTest, EachBlockHoldsTheLoudestSampleFromItsStartToTheEnd) {
  std::vector<int16_t> samples(100, 0);
  samples[2 * 5 + 1] = 16384;
  samples[2 * 30 + 1] = 8192;
  samples[2 * 45 + 1] = -3277;
  const Engine::PeakEnvelope envelope = Engine::PeakEnvelope::Measure(samples.data(), 50, 2, 1000);
  struct Case {
    double seconds;
    float expected;
  };
  const Case cases[] = {
      {-1, 0.5f},      // before the start: the whole clip
      {0, 0.5f},
      {0.019, 0.5f},
      {0.020, 0.5f},   // on an edge: the block before, never the one after
      {0.021, 0.25f},  // the 0.5 is behind
      {0.039, 0.25f},
      {0.041, 0.1f},   // the last block, shorter than the others
      {0.061, 0},      // over
  };
  EXPECT_FLOAT_EQ(envelope.Whole(), 0.5f);
  for (const Case& c : cases) EXPECT_NEAR(envelope.From(c.seconds), c.expected, 1e-4f) << c.seconds << " s in";
}

TEST(PeakEnvelopeTest, AnEmptyClipHasNothingToCount) {
  const Engine::PeakEnvelope envelope = Engine::PeakEnvelope::Measure(nullptr, 0, 2, 44100);
  EXPECT_EQ(envelope.Whole(), 0);
  EXPECT_EQ(envelope.From(0), 0);
}

}  // namespace
