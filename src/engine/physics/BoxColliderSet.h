#pragma once
// The box colliders in a world as oriented boxes with their bounds, kept in step with Bullet's
// placements, and the nearest ray and box-sweep hits against them, found with exact box math.
// Physics sources only.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/ZBuckets.h"

class btCollisionShape;
class btTransform;

namespace Engine {

class Collider;
struct RaycastHit;

class BoxColliderSet {
 public:
  BoxColliderSet();

  static bool IsBox(const btCollisionShape& shape);

  // Joins with a placeholder placement; Place puts it where it is.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Place(const Collider& collider, const btTransform& placement);

  // Hits nearer than best's distance (or within length while best has no collider) replace
  // best; true when one did. The colliders a cast starts inside are never hit.
  bool Raycast(const Vector3& origin, const Vector3& direction, float length, int layerMask, RaycastHit& best) const;
  bool Sweep(const OrientedBox& probe, const Vector3& direction, float length, int layerMask, RaycastHit& best) const;

 private:
  struct Bounds {
    Vector3 min;
    Vector3 max;
  };

  // Where a cast's bounds start (centre and half size) and the unit direction they move in.
  struct Approach {
    Vector3 center;
    Vector3 reach;
    Vector3 direction;
  };

  static void Take(const CastContact& contact, Collider* collider, RaycastHit& best);
  // How far the cast's starting bounds travel before they can touch bounds: no contact with the
  // box inside them comes sooner.
  static float SoonestContact(const Approach& cast, const Bounds& bounds);
  // Looks at the boxes in the mask whose bounds meet [min, max], nearer buckets first, leaving out
  // those the cast cannot reach before best; hit(box, contact) says whether the cast reaches box,
  // and a contact nearer than best replaces it. Of equally near ones the box listed first wins,
  // whatever order the buckets hand them out in.
  template <class Hit>
  bool Nearest(const Approach& cast, const Vector3& min, const Vector3& max, int layerMask, RaycastHit& best,
               Hit hit) const;

  // Parallel lists: the bounds are what every cast scans first.
  std::vector<Bounds> bounds;
  std::vector<OrientedBox> boxes;
  std::vector<Collider*> colliders;
  ZBuckets alongRoad;
};

}  // namespace Engine
