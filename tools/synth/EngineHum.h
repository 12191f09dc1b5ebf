#pragma once
// The engine loop: whole-hertz harmonics over exactly one second, so every partial ends a whole
// number of cycles and the loop's last sample leads into its first, a zero crossing.
#include <vector>

namespace Synth {

struct EngineHum {
  int firing = 46;      // Hz, the fundamental
  int lumpiness = 23;   // Hz, the cylinders' uneven beat
  double drive = 1.8;   // soft saturation; odd, so 0 stays 0
};

std::vector<float> RenderEngineLoop(const EngineHum& hum, int sampleRate);

}  // namespace Synth
