#pragma once
// How loud a clip can still get: for each block of its samples, the loudest sample from that
// block's start to the clip's end. A play heard for a while counts at what is left of it, so
// a burst of effects that have died away does not turn the mix down for the next one.
// Measured once, when a backend decodes the clip.
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class PeakEnvelope {
 public:
  static constexpr double BlockSeconds = 0.02;

  // remaining[i]: the loudest magnitude (1 = full scale) from block i to the end.
  PeakEnvelope(std::vector<float> remaining, double blockSeconds) : remaining(std::move(remaining)), blockSeconds(blockSeconds) {}
  // Interleaved signed 16-bit frames at frequency.
  static PeakEnvelope Measure(const int16_t* samples, int64_t frames, int channels, int frequency);

  float Whole() const { return remaining.empty() ? 0.0f : remaining.front(); }
  // The loudest sample at or after seconds into the clip, rounded back to its block's start
  // (0 once the clip is over).
  float From(double seconds) const;

 private:
  std::vector<float> remaining;
  double blockSeconds;
};

}  // namespace Engine
