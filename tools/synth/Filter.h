#pragma once
// A one-pole low-pass whose cutoff may change every sample; a high-pass is the input less it.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {

class OnePoleLowPass {
 public:
  float Next(float input, double cutoffHz, int sampleRate) {
    double cutoff = std::clamp(cutoffHz, 1.0, 0.45 * sampleRate);
    double coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate);
    state += static_cast<float>(coefficient) * (input - state);
    return state;
  }

 private:
  float state = 0;
};

}  // namespace Synth
