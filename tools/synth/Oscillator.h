#pragma once
// The voices of the classic sound chips: square (with a duty cycle), saw, triangle, sine and
// noise. Noise holds a random level for a sixteenth of a period, so its pitch still follows the
// frequency, low for a rumble and high for a hiss.
#include <cstdint>

#include "Random.h"

namespace Synth {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

class Oscillator {
 public:
  Oscillator(Wave wave, uint64_t noiseSeed) : wave(wave), noise(noiseSeed), held(noise.Signed()) {}

  // The value at the current phase in [-1, 1], then one sample's step at frequency Hz.
  float Next(double frequency, int sampleRate, double duty = 0.5);

 private:
  float Shape(double duty) const;

  Wave wave;
  Random noise;
  double phase = 0;
  double noisePhase = 0;
  float held;
};

}  // namespace Synth
