#pragma once
// Ray and box casts over the Bullet world, with layer masks and without the colliders the
// cast starts inside. Physics sources only.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btBoxShape;
class btCollisionObject;
class btCollisionWorld;

namespace Engine {

class Collider;
struct RaycastHit;

class PhysicsQueries {
 public:
  explicit PhysicsQueries(btCollisionWorld& world);
  ~PhysicsQueries();

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask);
  bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
               const Quaternion& orientation, float maxDistance, int layerMask);

 private:
  // Fills startInside with the colliders in layerMask the box overlaps where the cast begins.
  void FindOverlaps(const Vector3& center, const Quaternion& orientation, int layerMask);

  btCollisionWorld& world;
  std::unique_ptr<btBoxShape> box;  // unit half extents, scaled per cast
  std::unique_ptr<btCollisionObject> probe;
  std::vector<Collider*> startInside;
};

}  // namespace Engine
