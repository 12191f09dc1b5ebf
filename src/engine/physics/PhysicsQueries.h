#pragma once
// Ray and box casts with layer masks and without the colliders the cast starts inside: box
// colliders answer with exact box math, other shapes through Bullet's casts, and the nearer
// hit wins. Physics sources only.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btBoxShape;
class btCollisionObject;
class btCollisionWorld;

namespace Engine {

class BoxColliderSet;
class Collider;
struct RaycastHit;

class PhysicsQueries {
 public:
  PhysicsQueries(btCollisionWorld& world, const BoxColliderSet& boxes, const std::vector<Collider*>& otherShapes);
  ~PhysicsQueries();

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask);
  bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
               const Quaternion& orientation, float maxDistance, int layerMask);

  // Is any collider that is not a box in layerMask? Only then is Bullet asked.
  bool AsksBullet(int layerMask) const;

 private:
  // Bullet's answers for the shapes that are not boxes; they replace best when nearer.
  void RaycastOtherShapes(const Vector3& origin, const Vector3& unit, float length, int layerMask, RaycastHit& best);
  void BoxCastOtherShapes(const Vector3& center, const Vector3& halfExtents, const Vector3& unit, float length,
                          const Quaternion& orientation, int layerMask, RaycastHit& best);
  // Fills startInside with the other shapes in layerMask the box overlaps where the cast begins.
  void FindOverlaps(const Vector3& center, const Quaternion& orientation, int layerMask);

  btCollisionWorld& world;
  const BoxColliderSet& boxes;
  const std::vector<Collider*>& otherShapes;
  std::unique_ptr<btBoxShape> box;  // unit half extents, scaled per cast
  std::unique_ptr<btCollisionObject> probe;
  std::vector<Collider*> startInside;
};

}  // namespace Engine
