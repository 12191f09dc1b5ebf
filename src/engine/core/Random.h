#pragma once
// The one seeded generator of a run (PCG32): the same seed gives the same sequence on every
// machine, unlike the standard distributions. RandomSequence is the same generator as a value,
// for draws that must stay out of the run's sequence (the look of the scenery).
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class RandomSequence {
 public:
  RandomSequence() = default;
  explicit RandomSequence(uint64_t seed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt();
  int Range(int min, int maxExclusive);  // [min, maxExclusive); min when empty

 private:
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t increment = 0xda3e39cb94b95bdbULL;
};

class Random {
 public:
  static void InitState(uint64_t seed);
  static float Value();                            // [0, 1], both ends included
  static float Range(float min, float max);        // [min, max]
  static int Range(int min, int maxExclusive);     // [min, maxExclusive); min when empty
  static Vector3 InsideUnitSphere();
  static uint32_t NextUInt();
};

}  // namespace Engine
