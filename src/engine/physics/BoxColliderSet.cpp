/*
 * Keeps box colliders in parallel lists and finds the nearest ray or box-sweep hit among them. A
 * collider's boxIndex is its position in the three lists and its number in alongRoad, so Add and
 * Remove change them together, and Place must follow Add before casts can find the box where it
 * stands. Raycast and Sweep both go through Nearest, which filters by z bucket, bounds, layer and
 * a lower bound on distance before the exact test, and narrows the caller's best as it goes.
 */
#include "engine/physics/BoxColliderSet.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Engine {
namespace {

// Levels run along z, so z turns most boxes away first.
bool Meets(const Vector3& min, const Vector3& max, const Vector3& otherMin, const Vector3& otherMax) {
  // Touching counts as meeting, so a ray along an axis, whose bounds have no thickness, still
  // finds boxes.
  return min.z <= otherMax.z && max.z >= otherMin.z && min.x <= otherMax.x && max.x >= otherMin.x &&
         min.y <= otherMax.y && max.y >= otherMin.y;
}

// The bound on a box's distance is a rough one; a box within this of the best hit is tested.
constexpr float ReachSlack = 1e-3f;
// Below this an axis counts as standing still, which keeps SoonestContact from dividing by nearly
// zero.
constexpr float StillSpeed = 1e-6f;

// Far enough from the faces that rounding cannot put the point outside.
constexpr float InsideMargin = 1e-3f;

// nearest is the box that set best in this cast, or -1 while best is the caller's.
bool Nearer(float distance, int box, int nearest, const RaycastHit& best) {
  // Against the caller's own hit a tie loses: with best at 5.0 from before this cast, a box at 5.0
  // changes nothing. Once this cast has set best, a tie goes to the lower index.
  if (nearest < 0) return !best.collider || distance < best.distance;
  return distance < best.distance || (distance == best.distance && box < nearest);
}

}  // namespace

BoxColliderSet::BoxColliderSet() {
  bounds.reserve(256);
  boxes.reserve(256);
  colliders.reserve(256);
}

// Add casts the shape to btBoxShape without looking, so this must hold for a collider before it is
// added.
bool BoxColliderSet::IsBox(const btCollisionShape& shape) { return shape.getShapeType() == BOX_SHAPE_PROXYTYPE; }

void BoxColliderSet::Add(Collider& collider) {
  if (collider.boxIndex >= 0) return;
  collider.boxIndex = static_cast<int>(colliders.size());
  // Bullet's box already carries the scale the collider joined with.
  const auto& shape = static_cast<const btBoxShape&>(collider.Shape());
  OrientedBox box;
  // Bullet stores a box's half extents with the collision margin taken off; this call adds it
  // back, giving the full size.
  box.halfExtents = BulletMath::ToEngine(shape.getHalfExtentsWithMargin());
  boxes.push_back(box);
  bounds.push_back({box.center, box.center});
  colliders.push_back(&collider);
  alongRoad.Add();
  alongRoad.File(collider.boxIndex, box.center.z, box.center.z);
}

void BoxColliderSet::Remove(Collider& collider) {
  int index = collider.boxIndex;
  if (index < 0) return;
  // The last box fills the gap, so the lists stay dense: removing 1 of 0 to 4 moves box 4 to index
  // 1. Indices are therefore not stable across a Remove.
  bounds[index] = bounds.back();
  boxes[index] = boxes.back();
  colliders[index] = colliders.back();
  colliders[index]->boxIndex = index;
  bounds.pop_back();
  boxes.pop_back();
  colliders.pop_back();
  alongRoad.Remove(index);
  // Must come after the renumbering above: when the collider is itself the last one, that step
  // writes its old index back into it.
  collider.boxIndex = -1;
}

void BoxColliderSet::Place(const Collider& collider, const btTransform& placement) {
  if (collider.boxIndex < 0) return;
  OrientedBox& box = boxes[collider.boxIndex];
  box.center = BulletMath::ToEngine(placement.getOrigin());
  const btMatrix3x3& basis = placement.getBasis();
  // The columns of the rotation matrix are the box's own axes in world space.
  for (int k = 0; k < 3; ++k) box.axes[k] = BulletMath::ToEngine(basis.getColumn(k));
  Bounds& b = bounds[collider.boxIndex];
  box.Bounds(b.min, b.max);
  alongRoad.File(collider.boxIndex, b.min.z, b.max.z);
}

void BoxColliderSet::Take(const CastContact& contact, Collider* collider, RaycastHit& best) {
  best.collider = collider;
  best.point = contact.point;
  best.normal = contact.normal;
  best.distance = contact.distance;
}

float BoxColliderSet::SoonestContact(const Approach& cast, const Bounds& bounds) {
  // Starts at 0, so bounds that already overlap give no negative distance.
  float soonest = 0;
  for (int k = 0; k < 3; ++k) {
    float speed = cast.direction[k];
    if (std::fabs(speed) < StillSpeed) continue;
    float toLow = (bounds.min[k] - cast.reach[k] - cast.center[k]) / speed;
    float toHigh = (bounds.max[k] + cast.reach[k] - cast.center[k]) / speed;
    // The smaller value is where the cast enters this axis's slab, whichever way it moves, and the
    // contact must wait for the slowest axis. With centre 0, reach 0.5 and direction 1 along z,
    // bounds from 10 to 12 give 9.5 and 12.5, so nothing is touched before 9.5. A skipped axis can
    // only make the bound lower, never too high.
    soonest = std::max(soonest, std::min(toLow, toHigh));
  }
  return soonest;
}

template <class Hit>
bool BoxColliderSet::Nearest(const Approach& cast, const Vector3& min, const Vector3& max, int layerMask,
                             RaycastHit& best, Hit hit) const {
  int nearest = -1;
  CastContact contact;
  alongRoad.ForEach(min.z, max.z, cast.direction.z < 0, [&](int i) {
    if (!Meets(bounds[i].min, bounds[i].max, min, max) || !colliders[i]->InLayerMask(layerMask)) return;
    // Without a collider in best there is no earlier hit to measure against, so nothing is left
    // out. With best at 9.0, a box that cannot be touched before 9.5 skips the exact test.
    if (best.collider && SoonestContact(cast, bounds[i]) > best.distance + ReachSlack) return;
    if (!hit(boxes[i], contact) || !Nearer(contact.distance, i, nearest, best)) return;
    Take(contact, colliders[i], best);
    nearest = i;
  });
  return nearest >= 0;
}

bool BoxColliderSet::Raycast(const Vector3& origin, const Vector3& direction, float length, int layerMask,
                             RaycastHit& best) const {
  // The direction may be negative on some axes, so the corners are sorted with min and max; a ray
  // has no size, hence the zero reach.
  Vector3 end = origin + direction * length;
  return Nearest({origin, Vector3(0.0f), direction}, glm::min(origin, end), glm::max(origin, end), layerMask, best,
                 [&](const OrientedBox& box, CastContact& contact) { return box.Raycast(origin, direction, length, contact); });
}

bool BoxColliderSet::Sweep(const OrientedBox& probe, const Vector3& direction, float length, int layerMask,
                           RaycastHit& best) const {
  Vector3 startMin, startMax;
  probe.Bounds(startMin, startMax);
  Vector3 travel = direction * length;
  Approach cast{(startMin + startMax) * 0.5f, (startMax - startMin) * 0.5f, direction};
  // The bounds grow only on the side the probe travels to: from -1 to 1 along z with a travel of
  // -8, they become -9 to 1.
  return Nearest(cast, startMin + glm::min(travel, Vector3(0.0f)), startMax + glm::max(travel, Vector3(0.0f)), layerMask, best,
                 [&](const OrientedBox& box, CastContact& contact) {
                   // A probe whose centre is well inside a box starts inside it: that box is
                   // never hit, and the full test is the costliest there is.
                   if (box.Contains(probe.center, InsideMargin)) return false;
                   return probe.Sweep(direction, length, box, contact) == SweepOutcome::Hit;
                 });
}

}  // namespace Engine
