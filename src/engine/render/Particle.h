#pragma once
// One simulated particle, in its system's simulation space (see ParticleSystem).
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Color color;  // the start colour with alpha fading to 0 over the lifetime
  float size = 0;
  float age = 0;
  float lifetime = 0;
};

}  // namespace Engine
