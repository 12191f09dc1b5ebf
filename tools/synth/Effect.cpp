/*
 * Computes an effect one sample at a time. Render works out pitch and duty afresh from the time,
 * feeds them to the oscillator, then applies the envelope and the optional filters. The oscillator
 * and filters carry state between samples, so these must be made in order.
 */
#include "Effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Filter.h"

namespace Synth {
namespace {

double ArpeggioRatio(const Effect& effect, double t) {
  if (effect.arpeggio.empty()) return 1.0;
  // With steps of 0.1 s, t = 0.25 picks entry 2; the min below holds the last entry from then on.
  size_t step = static_cast<size_t>(t / effect.arpeggioStep);
  return effect.arpeggio[std::min(step, effect.arpeggio.size() - 1)];
}

double DutyAt(const Effect& effect, double t) { return std::clamp(effect.duty + effect.dutySweep * t, 0.05, 0.95); }

}  // namespace

double FrequencyAt(const Effect& effect, double t, int sampleRate) {
  // The integral of a slide that itself changes: slide 3 and curve -4 give 1.5 - 0.5 = 1 octave
  // after 0.5 s, twice the starting pitch.
  double octaves = effect.slide * t + 0.5 * effect.slideCurve * t * t;
  double vibrato = 1.0 + effect.vibratoDepth * std::sin(2.0 * std::numbers::pi * effect.vibratoRate * t);
  double frequency = effect.frequency * std::exp2(octaves) * ArpeggioRatio(effect, t) * vibrato;
  // Half the sample rate is the highest frequency the samples can carry.
  return std::clamp(frequency, 1.0, 0.5 * sampleRate);
}

std::vector<float> Render(const Effect& effect, int sampleRate, uint64_t seed) {
  std::vector<float> samples(static_cast<size_t>(std::ceil(effect.envelope.Length() * sampleRate)));
  Oscillator oscillator(effect.wave, seed);
  OnePoleLowPass lowPass;
  OnePoleLowPass highPassBase;
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i) / sampleRate;
    float x = oscillator.Next(FrequencyAt(effect, t, sampleRate), sampleRate, DutyAt(effect, t));
    x *= static_cast<float>(effect.envelope.At(t));
    if (effect.lowPass > 0) x = lowPass.Next(x, effect.lowPass * std::exp2(effect.lowPassSweep * t), sampleRate);
    // Subtracting the low-passed signal leaves what lies above the cutoff.
    if (effect.highPass > 0) x -= highPassBase.Next(x, effect.highPass, sampleRate);
    samples[i] = x;
  }
  return samples;
}

}  // namespace Synth
