/*
 * Puts a piece's far end one objectLength beyond its own z, so that z counts as its near edge.
 */
#include "world/AbstractObjectSpawner.h"

#include "engine/core/GameObject.h"

namespace Zolta {

float AbstractObjectSpawner::FarEndZ(PooledObject& last) const {
  return last.CachedTransform().Position().z + objectLength;
}

std::string AbstractObjectSpawner::SetupTitle() const { return gameObject().Name() + " spawner"; }

}  // namespace Zolta
