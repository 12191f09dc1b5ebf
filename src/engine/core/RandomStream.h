#pragma once
// A seeded PCG32 generator of its own. Random is the run's one shared stream; a RandomStream
// serves draws that must not move it (which clip a sound plays, where a sparkle flies), so
// adding or removing such a draw leaves the run the same frame for frame.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class RandomStream {
 public:
  RandomStream() = default;
  explicit RandomStream(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextUInt();
  float Value();                            // [0, 1], both ends included
  float Range(float min, float max);        // [min, max]
  int Range(int min, int maxExclusive);     // [min, maxExclusive); min when empty
  Vector3 InsideUnitSphere();

 private:
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t increment = 0xda3e39cb94b95bdbULL;
};

}  // namespace Engine
