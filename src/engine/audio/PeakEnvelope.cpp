/*
 * Builds a table of the loudest magnitude still to come in one backward pass over the samples,
 * then answers each query with a single lookup. The entries never rise from one block to the next.
 */
#include "engine/audio/PeakEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

PeakEnvelope PeakEnvelope::Measure(const int16_t* samples, int64_t frames, int channels, int frequency) {
  const int64_t blockFrames = std::max<int64_t>(1, std::llround(BlockSeconds * frequency));
  // Rounded up so a partial last block gets an entry: at 44100 Hz a block is 882 frames, so 1000
  // frames make 2 blocks.
  std::vector<float> remaining(static_cast<size_t>((frames + blockFrames - 1) / blockFrames));
  float later = 0;
  for (int64_t block = static_cast<int64_t>(remaining.size()) - 1; block >= 0; --block) {
    int loudest = 0;
    const int64_t end = std::min(frames, (block + 1) * blockFrames) * channels;
    for (int64_t i = block * blockFrames * channels; i < end; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    later = std::max(later, static_cast<float>(loudest) / 32768.0f);
    remaining[static_cast<size_t>(block)] = later;
  }
  return PeakEnvelope(std::move(remaining), static_cast<double>(blockFrames) / frequency);
}

float PeakEnvelope::From(double seconds) const {
  // A hair back, so float error at a block's edge never skips the block a sample is in.
  const double block = std::floor(seconds / blockSeconds - 1e-6);
  // Time 0 lands here, as the step back makes it block -1; so does any finite time when the block
  // length is infinite.
  if (block < 0) return Whole();
  if (block >= static_cast<double>(remaining.size())) return 0.0f;
  return remaining[static_cast<size_t>(block)];
}

}  // namespace Engine
