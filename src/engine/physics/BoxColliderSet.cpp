#include "engine/physics/BoxColliderSet.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Engine {
namespace {

bool InMask(const Collider& collider, int layerMask) {
  return (static_cast<unsigned>(layerMask) >> collider.gameObject().Layer()) & 1u;
}

// Levels run along z, so z turns most boxes away first.
bool Meets(const Vector3& min, const Vector3& max, const Vector3& otherMin, const Vector3& otherMax) {
  return min.z <= otherMax.z && max.z >= otherMin.z && min.x <= otherMax.x && max.x >= otherMin.x &&
         min.y <= otherMax.y && max.y >= otherMin.y;
}

}  // namespace

BoxColliderSet::BoxColliderSet() {
  bounds.reserve(256);
  boxes.reserve(256);
  colliders.reserve(256);
}

bool BoxColliderSet::IsBox(const btCollisionShape& shape) { return shape.getShapeType() == BOX_SHAPE_PROXYTYPE; }

void BoxColliderSet::Add(Collider& collider) {
  if (collider.boxIndex >= 0) return;
  collider.boxIndex = static_cast<int>(colliders.size());
  // Bullet's box already carries the scale the collider joined with.
  const auto& shape = static_cast<const btBoxShape&>(collider.Shape());
  OrientedBox box;
  box.halfExtents = BulletMath::ToEngine(shape.getHalfExtentsWithMargin());
  boxes.push_back(box);
  bounds.push_back({box.center, box.center});
  colliders.push_back(&collider);
}

void BoxColliderSet::Remove(Collider& collider) {
  int index = collider.boxIndex;
  if (index < 0) return;
  bounds[index] = bounds.back();
  boxes[index] = boxes.back();
  colliders[index] = colliders.back();
  colliders[index]->boxIndex = index;
  bounds.pop_back();
  boxes.pop_back();
  colliders.pop_back();
  collider.boxIndex = -1;
}

void BoxColliderSet::Place(const Collider& collider, const btTransform& placement) {
  if (collider.boxIndex < 0) return;
  OrientedBox& box = boxes[collider.boxIndex];
  box.center = BulletMath::ToEngine(placement.getOrigin());
  const btMatrix3x3& basis = placement.getBasis();
  for (int k = 0; k < 3; ++k) box.axes[k] = BulletMath::ToEngine(basis.getColumn(k));
  Bounds& b = bounds[collider.boxIndex];
  box.Bounds(b.min, b.max);
}

bool BoxColliderSet::Improves(const CastContact& contact, float length, const RaycastHit& best) {
  return best.collider ? contact.distance < best.distance : contact.distance <= length;
}

void BoxColliderSet::Take(const CastContact& contact, Collider* collider, RaycastHit& best) {
  best.collider = collider;
  best.point = contact.point;
  best.normal = contact.normal;
  best.distance = contact.distance;
}

bool BoxColliderSet::Raycast(const Vector3& origin, const Vector3& direction, float length, int layerMask,
                             RaycastHit& best) const {
  Vector3 end = origin + direction * length;
  Vector3 min = glm::min(origin, end);
  Vector3 max = glm::max(origin, end);
  bool found = false;
  CastContact contact;
  for (size_t i = 0; i < bounds.size(); ++i) {
    if (!Meets(bounds[i].min, bounds[i].max, min, max) || !InMask(*colliders[i], layerMask)) continue;
    if (!boxes[i].Raycast(origin, direction, length, contact) || !Improves(contact, length, best)) continue;
    Take(contact, colliders[i], best);
    found = true;
  }
  return found;
}

bool BoxColliderSet::Sweep(const OrientedBox& probe, const Vector3& direction, float length, int layerMask,
                           RaycastHit& best) const {
  Vector3 startMin, startMax;
  probe.Bounds(startMin, startMax);
  Vector3 travel = direction * length;
  Vector3 min = startMin + glm::min(travel, Vector3(0.0f));
  Vector3 max = startMax + glm::max(travel, Vector3(0.0f));
  bool found = false;
  CastContact contact;
  for (size_t i = 0; i < bounds.size(); ++i) {
    if (!Meets(bounds[i].min, bounds[i].max, min, max) || !InMask(*colliders[i], layerMask)) continue;
    if (probe.Sweep(direction, length, boxes[i], contact) != SweepOutcome::Hit || !Improves(contact, length, best))
      continue;
    Take(contact, colliders[i], best);
    found = true;
  }
  return found;
}

}  // namespace Engine
