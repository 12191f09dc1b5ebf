/*
 * Forwards each cast to the PhysicsWorld found at the moment of the call and keeps no state of its
 * own. Without a world the && stops early, so the cast returns false and hit is left alone.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world && world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world && world->BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask);
}

}  // namespace Engine
