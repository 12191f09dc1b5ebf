/*
 * Answers ray and box casts in two passes that share one best hit. The box set is asked first with
 * exact tests; Bullet is then asked about the remaining colliders, and only if one of them is in
 * the layer mask, with the best hit so far as the distance to beat. The caller's hit is written at
 * the very end, and only when something was found. Box casts rewrite the members box, probe and
 * startInside, so two of them must not run on one instance at the same time.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxColliderSet.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

using BulletMath::ToBullet;
using BulletMath::ToEngine;

// Casts "to infinity" stop here: far beyond any level, near enough for float fractions.
constexpr float MaxCastDistance = 10000.0f;
// Serves as the probe shape's collision margin and as its smallest half extent, since Bullet takes
// the margin out of the box: a half extent of 0.01 leaves a core of 0, and a smaller one would go
// negative.
constexpr float BoxMargin = 0.01f;

// Bullet is asked only about the shapes the box set does not answer for.
bool OtherShapeIn(const Collider& collider, int layerMask) {
  return collider.InWorld() && !PhysicsWorld::InBoxSet(collider) && collider.InLayerMask(layerMask);
}

// For a hit inside a compound, Bullet passes the child's index in m_triangleIndex. The -1 matches
// what AnyCollider passes for a shape that is not a compound.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Does any collider of the object behind a broadphase proxy pass? Objects none of whose
// colliders can count are left out before Bullet's narrow phase runs on them.
template <class Accept>
bool AnyCollider(const btBroadphaseProxy& proxy, Accept accept) {
  const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
  const btCollisionShape& shape = *object.getCollisionShape();
  int parts = shape.isCompound() ? static_cast<const btCompoundShape&>(shape).getNumChildShapes() : 1;
  for (int i = 0; i < parts; ++i) {
    const Collider* collider = PhysicsWorld::ColliderOf(object, shape.isCompound() ? i : -1);
    // One passing child admits the whole object, so the ray and sweep callbacks test the child
    // that was hit again in addSingleResult.
    if (collider && accept(*collider)) return true;
  }
  return false;
}

// The broadphase visits every object whose tree box (grown by a margin) the query meets; the
// proxy's own box (the shape's bounds and the contact threshold) is tighter, so these tests
// leave out objects that cannot be hit before their narrow phase runs.
bool MeetsBox(const btBroadphaseProxy& proxy, const btVector3& min, const btVector3& max) {
  return TestAabbAgainstAabb2(proxy.m_aabbMin, proxy.m_aabbMax, min, max);
}

bool MeetsSegment(const btBroadphaseProxy& proxy, const btVector3& from, const btVector3& to) {
  // The 1 lets the test reach the end of the segment; what it writes to fraction and normal is not
  // used.
  btScalar fraction = 1;
  btVector3 normal;
  return btRayAabb(from, to, proxy.m_aabbMin, proxy.m_aabbMax, fraction, normal);
}

// The nearest accepted hit of a Bullet ray or sweep, starting from the exact casts' best.
struct ClosestHit {
  // Turns the best distance into a fraction of the cast: a box hit at 5 on a cast of 20 starts at
  // 0.25, so Bullet must find something nearer. Without a hit the whole cast, 1, is open.
  // CastLength has made sure that length is above zero.
  ClosestHit(const RaycastHit& best, float length)
      : collider(best.collider), fraction(best.collider ? best.distance / length : 1) {}

  Collider* collider;
  btScalar fraction;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  // The collider may still be the one from the box set, so it cannot show whether Bullet found
  // anything. This flag keeps Report from overwriting a good hit with the zero point and normal
  // above.
  bool improved = false;

  // Does not compare fractions; callers must already have checked that the hit is nearer.
  void Take(Collider* hit, btScalar hitFraction, const btVector3& hitPoint, const btVector3& hitNormal) {
    collider = hit;
    fraction = hitFraction;
    point = hitPoint;
    normal = hitNormal;
    improved = true;
  }
  void Report(float length, RaycastHit& best) const {
    if (!improved) return;
    best.collider = collider;
    best.point = ToEngine(point);
    best.normal = glm::normalize(ToEngine(normal));
    best.distance = fraction * length;
  }
};

class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const Vector3& origin, const btVector3& from, const btVector3& to, int layerMask, const ClosestHit& start)
      : origin(origin), from(from), to(to), layerMask(layerMask), best(start) {
    // Giving Bullet the same limit lets it skip whatever lies beyond the best box hit.
    m_closestHitFraction = best.fraction;
  }

  // The cheap tests come first: Bullet's filter, then the proxy's bounds, then the colliders one
  // by one.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) && MeetsSegment(*proxy, from, to) &&
           AnyCollider(*proxy, [this](const Collider& collider) {
             return OtherShapeIn(collider, layerMask) && !collider.ContainsPoint(origin);
           });
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* collider = PhysicsWorld::ColliderOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    // Returning the unchanged fraction rejects the hit without shortening the ray, so colliders
    // behind it can still be found.
    if (!collider || result.m_hitFraction >= best.fraction || !OtherShapeIn(*collider, layerMask) ||
        collider->ContainsPoint(origin))
      return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    // The point is computed on the segment from the fraction. A normal given in the object's space
    // is rotated into world space first.
    best.Take(collider, result.m_hitFraction, from.lerp(to, result.m_hitFraction),
              normalInWorldSpace ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal);
    return result.m_hitFraction;
  }

  Vector3 origin;
  btVector3 from;
  btVector3 to;
  int layerMask;
  ClosestHit best;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  // sweptMin and sweptMax bound the box over the whole sweep.
  SweepCallback(const std::vector<Collider*>& startInside, int layerMask, const btVector3& sweptMin,
                const btVector3& sweptMax, const ClosestHit& start)
      : startInside(startInside), layerMask(layerMask), sweptMin(sweptMin), sweptMax(sweptMax), best(start) {
    m_closestHitFraction = best.fraction;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) && MeetsBox(*proxy, sweptMin, sweptMax) &&
           AnyCollider(*proxy, [this](const Collider& collider) { return Counts(collider); });
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    Collider* collider = PhysicsWorld::ColliderOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    // Same rejection as for rays: a hit that does not count leaves the limit where it was.
    if (!collider || result.m_hitFraction >= best.fraction || !Counts(*collider)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    // Bullet hands the world point in m_hitPointLocal.
    best.Take(collider, result.m_hitFraction, result.m_hitPointLocal,
              normalInWorldSpace
                  ? result.m_hitNormalLocal
                  : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal);
    return result.m_hitFraction;
  }

  // A collider the box already overlaps at its start is passed over for the whole sweep, even if
  // the box would meet another part of it later.
  bool Counts(const Collider& collider) const {
    return OtherShapeIn(collider, layerMask) &&
           std::find(startInside.begin(), startInside.end(), &collider) == startInside.end();
  }

  // Held by reference, so the list must be filled before the sweep and stay unchanged while it
  // runs.
  const std::vector<Collider*>& startInside;
  int layerMask;
  btVector3 sweptMin;
  btVector3 sweptMax;
  ClosestHit best;
};

// Gathers the colliders the resting probe box touches, for SweepCallback to leave out.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject& probe, int layerMask, std::vector<Collider*>& found)
      : probe(probe), layerMask(layerMask), found(found) {
    // Reads the probe's shape and transform right away, so both have to be set before the callback
    // is built.
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), probeMin, probeMax);
  }

  // Only colliders the cast could hit need to be known as started inside.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) && MeetsBox(*proxy, probeMin, probeMax) &&
           AnyCollider(*proxy, [this](const Collider& collider) { return OtherShapeIn(collider, layerMask); });
  }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    // Bullet may hand the probe over on either side of the pair.
    const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &probe ? wrap1 : wrap0;
    Collider* collider = PhysicsWorld::ColliderOf(*other->getCollisionObject(), other->m_index);
    // Several contact points can belong to one collider; the search keeps it in the list once.
    if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0;
  }

  const btCollisionObject& probe;
  int layerMask;
  std::vector<Collider*>& found;
  btVector3 probeMin;
  btVector3 probeMax;
};

bool CastLength(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
  // Written as a negation so that a NaN distance fails as well. A zero direction is refused
  // because it cannot be normalized.
  if (!(maxDistance > 0) || glm::dot(direction, direction) <= 0) return false;
  unit = glm::normalize(direction);
  // An infinite distance becomes 10000, which keeps the end point and the hit fractions finite.
  length = std::min(maxDistance, MaxCastDistance);
  return true;
}

// Normalizing the quaternion makes the matrix columns unit vectors, as the box's axes must be;
// column k is the box's axis k in world space.
OrientedBox ProbeBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation) {
  glm::mat3 basis = glm::mat3_cast(glm::normalize(orientation));
  OrientedBox box;
  box.center = center;
  for (int k = 0; k < 3; ++k) box.axes[k] = basis[k];
  box.halfExtents = halfExtents;
  return box;
}

// Leaves hit as the caller passed it when nothing was found.
bool Report(const RaycastHit& best, RaycastHit& hit) {
  if (!best.collider) return false;
  hit = best;
  return true;
}

}  // namespace

PhysicsQueries::PhysicsQueries(btCollisionWorld& world, const BoxColliderSet& boxes,
                               const std::vector<Collider*>& otherShapes)
    : world(world),
      boxes(boxes),
      otherShapes(otherShapes),
      box(std::make_unique<btBoxShape>(btVector3(1, 1, 1))),
      probe(std::make_unique<btCollisionObject>()) {
  box->setMargin(BoxMargin);
  // The probe holds a plain pointer to the shape it shares with the sweep, so resizing box resizes
  // the probe too.
  probe->setCollisionShape(box.get());
  startInside.reserve(16);
}

PhysicsQueries::~PhysicsQueries() = default;

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                             int layerMask) {
  Vector3 unit;
  float length;
  if (!CastLength(direction, maxDistance, unit, length)) return false;
  RaycastHit best;
  boxes.Raycast(origin, unit, length, layerMask, best);
  if (AsksBullet(layerMask)) RaycastOtherShapes(origin, unit, length, layerMask, best);
  return Report(best, hit);
}

bool PhysicsQueries::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask) {
  Vector3 unit;
  float length;
  if (!CastLength(direction, maxDistance, unit, length)) return false;
  // The smallest box Bullet's side can sweep; both sides sweep the same one.
  Vector3 half = glm::max(glm::abs(halfExtents), Vector3(BoxMargin));
  RaycastHit best;
  // Runs before Bullet so that best can shorten the second search.
  boxes.Sweep(ProbeBox(center, half, orientation), unit, length, layerMask, best);
  if (AsksBullet(layerMask)) BoxCastOtherShapes(center, half, unit, length, orientation, layerMask, best);
  return Report(best, hit);
}

// Spares a walk through Bullet's broadphase when the mask holds box set colliders only.
bool PhysicsQueries::AsksBullet(int layerMask) const {
  return std::any_of(otherShapes.begin(), otherShapes.end(),
                     [layerMask](const Collider* collider) { return collider->InLayerMask(layerMask); });
}

void PhysicsQueries::RaycastOtherShapes(const Vector3& origin, const Vector3& unit, float length, int layerMask,
                                        RaycastHit& best) {
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + unit * length);
  RayCallback callback(origin, from, to, layerMask, ClosestHit(best, length));
  world.rayTest(from, to, callback);
  callback.best.Report(length, best);
}

void PhysicsQueries::BoxCastOtherShapes(const Vector3& center, const Vector3& halfExtents, const Vector3& unit,
                                        float length, const Quaternion& orientation, int layerMask, RaycastHit& best) {
  // The shape was built with half extents of 1, so the scaling equals the half extents wanted: (2,
  // 0.5, 1) gives a box 4 by 1 by 2. It has to be set before FindOverlaps, whose probe uses the
  // same shape.
  box->setLocalScaling(ToBullet(halfExtents));
  FindOverlaps(center, orientation, layerMask);
  btTransform from = ToBullet(center, orientation);
  btTransform to = ToBullet(center + unit * length, orientation);
  btVector3 sweptMin, sweptMax, endMin, endMax;
  box->getAabb(from, sweptMin, sweptMax);
  box->getAabb(to, endMin, endMax);
  // The box moves in a straight line without turning, so the union of its start and end bounds
  // contains the whole sweep.
  sweptMin.setMin(endMin);
  sweptMax.setMax(endMax);
  SweepCallback callback(startInside, layerMask, sweptMin, sweptMax, ClosestHit(best, length));
  world.convexSweepTest(box.get(), from, to, callback);
  // Changes best only if Bullet found something nearer than the box set did.
  callback.best.Report(length, best);
}

// Fills startInside for the sweep that follows. The list is cleared first, since it still holds
// the previous cast's colliders, and it keeps its storage between casts.
void PhysicsQueries::FindOverlaps(const Vector3& center, const Quaternion& orientation, int layerMask) {
  startInside.clear();
  probe->setWorldTransform(ToBullet(center, orientation));
  OverlapCallback callback(*probe, layerMask, startInside);
  world.contactTest(probe.get(), callback);
}

}  // namespace Engine
