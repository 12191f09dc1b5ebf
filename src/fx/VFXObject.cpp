/*
 * Hands out the configured particle system, or null if none is set.
 */
#include "fx/VFXObject.h"

namespace Zolta {

Engine::ParticleSystem* VFXObject::GetParticleSystem() const { return particleSystem.Get(); }

}  // namespace Zolta
