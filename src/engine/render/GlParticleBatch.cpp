/*
 * Flattens the particles of any number of systems into one list of world-space instances.
 */
#include "engine/render/GlParticleBatch.h"

namespace Engine {
namespace {
constexpr size_t ReservedParticles = 4096;
}

GlParticleBatch::GlParticleBatch() { instances.reserve(ReservedParticles); }

void GlParticleBatch::Add(std::span<const Particle> particles, const Matrix4& simulationToWorld) {
  for (const Particle& particle : particles) {
    if (particle.color.a <= 0.0f || particle.size <= 0.0f) continue;
    // With w = 1 the matrix's translation applies too; only the centre is transformed.
    const Vector3 world(simulationToWorld * Vector4(particle.position, 1.0f));
    instances.push_back({Vector4(world, particle.size), particle.color});
  }
}

}  // namespace Engine
