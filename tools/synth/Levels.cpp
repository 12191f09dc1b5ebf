/*
 * Measures sample buffers in dB and applies gains worked out from those measurements. The setters
 * measure first, then change the caller's buffer in place through Scale, so a level set earlier is
 * lost once a later call rescales.
 */
#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Synth {

double ToDb(double amplitude) {
  return amplitude > 0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

double FromDb(double db) { return std::pow(10.0, db / 20.0); }

double PeakDb(std::span<const float> samples) {
  float peak = 0;
  for (float x : samples) peak = std::max(peak, std::fabs(x));
  return ToDb(peak);
}

double RmsDb(std::span<const float> samples) {
  if (samples.empty()) return ToDb(0);
  double sum = 0;
  for (float x : samples) sum += static_cast<double>(x) * x;
  return ToDb(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Scale(std::span<float> samples, double gain) {
  for (float& x : samples) x = static_cast<float>(x * gain);
}

void SetPeak(std::span<float> samples, double peakDb) { Scale(samples, FromDb(peakDb - PeakDb(samples))); }

void Saturate(std::span<float> samples, double drive) {
  SetPeak(samples, 0);
  double top = std::tanh(drive);
  for (float& x : samples) x = static_cast<float>(std::tanh(drive * x) / top);
}

void SetRms(std::span<float> samples, double rmsDb, double peakCeilingDb) {
  // The smaller gain wins: from RMS -20 and peak -6, a target of -12 asks for 8 dB, but a ceiling
  // of -1 allows 5.
  double gainDb = std::min(rmsDb - RmsDb(samples), peakCeilingDb - PeakDb(samples));
  Scale(samples, FromDb(gainDb));
}

// Both signs share the factor 32767, so -1.0 becomes -32767 and 0 stays 0; the clamp comes before
// the narrowing cast, which would otherwise wrap.
std::vector<int16_t> ToPcm16(std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::clamp(std::lround(samples[i] * 32767.0), -32767L, 32767L));
  return pcm;
}

}  // namespace Synth
