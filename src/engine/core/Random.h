#pragma once
// The one seeded generator of a run (PCG32): the same seed gives the same sequence on every
// machine, unlike the standard distributions.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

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
