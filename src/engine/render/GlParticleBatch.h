#pragma once
// Every particle of a frame, in the world, for one instanced draw of camera-facing squares.
// A particle keeps its size in world units whatever its system's scale; invisible ones
// (alpha 0) are left out. Storage grows to the largest frame seen and stays.
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Particle.h"

namespace Engine {

class GlParticleBatch {
 public:
  // One square as the vertex shader reads it (GlShaders::Center, ParticleColor).
  struct Instance {
    Vector4 centerAndSize;
    Color color;
  };

  GlParticleBatch();
  void Clear() { instances.clear(); }
  void Add(std::span<const Particle> particles, const Matrix4& simulationToWorld);
  std::span<const Instance> Instances() const { return instances; }

 private:
  std::vector<Instance> instances;
};

}  // namespace Engine
