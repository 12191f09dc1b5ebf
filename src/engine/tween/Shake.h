#pragma once
// A shake: the target wanders through vibrato * duration random offsets (at least two) and
// comes back to where it started. Each offset turns 180 degrees from the previous one, give
// or take randomness degrees, in the x-y plane (z swings at random within its strength);
// with fadeOut the offsets shrink towards the end; with snapping they are whole units.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

struct ShakeSettings {
  Vector3 strength{1, 1, 0};
  int32_t vibrato = 10;     // offsets per second
  float randomness = 90;    // degrees, 0..180
  bool snapping = false;
  bool fadeOut = true;
};

class Shake {
 public:
  // The offset at progress t in [0, 1] of a shake lasting duration; seed picks the offsets.
  static Vector3 Offset(const ShakeSettings& settings, float duration, uint32_t seed, float t);

 private:
  static Vector3 Point(const ShakeSettings& settings, uint32_t seed, int index, int count);
};

}  // namespace Engine
