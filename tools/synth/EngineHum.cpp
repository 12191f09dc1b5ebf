#include "EngineHum.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Synth {
namespace {

struct Partial {
  int harmonic;
  double amplitude;
};

constexpr Partial Partials[] = {{1, 1.0}, {2, 0.55}, {3, 0.4}, {4, 0.22}, {6, 0.12}, {9, 0.06}};

// sin(2π f i / rate) with the phase reduced in whole numbers, so no drift builds up over the loop.
double WholeCycleSine(int64_t frequency, int64_t i, int sampleRate) {
  int64_t turn = (frequency * i) % sampleRate;
  return std::sin(2.0 * std::numbers::pi * static_cast<double>(turn) / sampleRate);
}

}  // namespace

std::vector<float> RenderEngineLoop(const EngineHum& hum, int sampleRate) {
  std::vector<float> loop(static_cast<size_t>(sampleRate));
  for (size_t i = 0; i < loop.size(); ++i) {
    int64_t at = static_cast<int64_t>(i);
    double tone = 0;
    for (const Partial& partial : Partials) tone += partial.amplitude * WholeCycleSine(hum.firing * partial.harmonic, at, sampleRate);
    double beat = 1.0 + 0.25 * WholeCycleSine(hum.lumpiness, at, sampleRate) + 0.1 * WholeCycleSine(3, at, sampleRate);
    loop[i] = static_cast<float>(std::tanh(hum.drive * 0.4 * tone * beat));
  }
  return loop;
}

}  // namespace Synth
