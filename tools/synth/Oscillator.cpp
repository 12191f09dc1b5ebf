/*
 * Produces one sample per call from a phase counted in periods and wrapped at 1. Next reads the
 * shape before advancing, so the first sample is the wave at phase 0.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace Synth {

constexpr int NoiseStepsPerPeriod = 16;

float Oscillator::Shape(double duty) const {
  switch (wave) {
    case Wave::Square: return phase < duty ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(1.0 - 2.0 * phase);
    case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Wave::Noise: return held;
  }
  return 0.0f;
}

float Oscillator::Next(double frequency, int sampleRate, double duty) {
  float value = Shape(duty);
  double step = frequency / sampleRate;
  phase += step;
  phase -= std::floor(phase);
  // Noise at 100 Hz draws 1600 levels a second; one sample draws at most one.
  if (wave == Wave::Noise) {
    noisePhase += step * NoiseStepsPerPeriod;
    if (noisePhase >= 1.0) {
      noisePhase -= std::floor(noisePhase);
      held = noise.Signed();
    }
  }
  return value;
}

}  // namespace Synth
