#include "engine/physics/PhysicsQueries.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

using BulletMath::ToBullet;
using BulletMath::ToEngine;

// Casts "to infinity" stop here: far beyond any level, near enough for float fractions.
constexpr float MaxCastDistance = 10000.0f;
constexpr float BoxMargin = 0.01f;

bool InMask(const Collider& collider, int layerMask) {
  return (static_cast<unsigned>(layerMask) >> collider.gameObject().Layer()) & 1u;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// The closest accepted hit of a ray or a sweep.
struct ClosestHit {
  Collider* collider = nullptr;
  btVector3 point;
  btVector3 normal;
  btScalar fraction = 1;
};

class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const Vector3& origin, int layerMask) : origin(origin), layerMask(layerMask) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* collider = PhysicsWorld::ColliderOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    if (!collider || result.m_hitFraction >= best.fraction || !InMask(*collider, layerMask) ||
        collider->ContainsPoint(origin))
      return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    best.collider = collider;
    best.fraction = result.m_hitFraction;
    best.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  Vector3 origin;
  int layerMask;
  ClosestHit best;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const std::vector<Collider*>& startInside, int layerMask)
      : startInside(startInside), layerMask(layerMask) {}

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    Collider* collider = PhysicsWorld::ColliderOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    if (!collider || result.m_hitFraction >= best.fraction || !InMask(*collider, layerMask) ||
        std::find(startInside.begin(), startInside.end(), collider) != startInside.end())
      return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    best.collider = collider;
    best.fraction = result.m_hitFraction;
    best.point = result.m_hitPointLocal;  // Bullet hands the world point in this field
    best.normal = normalInWorldSpace
                      ? result.m_hitNormalLocal
                      : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  const std::vector<Collider*>& startInside;
  int layerMask;
  ClosestHit best;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject& probe, std::vector<Collider*>& found) : probe(probe), found(found) {}

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &probe ? wrap1 : wrap0;
    Collider* collider = PhysicsWorld::ColliderOf(*other->getCollisionObject(), other->m_index);
    if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0;
  }

  const btCollisionObject& probe;
  std::vector<Collider*>& found;
};

bool CastLength(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
  if (!(maxDistance > 0) || glm::dot(direction, direction) <= 0) return false;
  unit = glm::normalize(direction);
  length = std::min(maxDistance, MaxCastDistance);
  return true;
}

bool Report(const ClosestHit& best, float length, RaycastHit& hit) {
  if (!best.collider) return false;
  hit.collider = best.collider;
  hit.point = ToEngine(best.point);
  hit.normal = glm::normalize(ToEngine(best.normal));
  hit.distance = best.fraction * length;
  return true;
}

}  // namespace

PhysicsQueries::PhysicsQueries(btCollisionWorld& world)
    : world(world), box(std::make_unique<btBoxShape>(btVector3(1, 1, 1))), probe(std::make_unique<btCollisionObject>()) {
  box->setMargin(BoxMargin);
  probe->setCollisionShape(box.get());
  startInside.reserve(16);
}

PhysicsQueries::~PhysicsQueries() = default;

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                             int layerMask) {
  Vector3 unit;
  float length;
  if (!CastLength(direction, maxDistance, unit, length)) return false;
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + unit * length);
  RayCallback callback(origin, layerMask);
  world.rayTest(from, to, callback);
  callback.best.point = from.lerp(to, callback.best.fraction);
  return Report(callback.best, length, hit);
}

bool PhysicsQueries::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask) {
  Vector3 unit;
  float length;
  if (!CastLength(direction, maxDistance, unit, length)) return false;
  box->setLocalScaling(ToBullet(glm::max(glm::abs(halfExtents), Vector3(BoxMargin))));
  FindOverlaps(center, orientation);
  SweepCallback callback(startInside, layerMask);
  world.convexSweepTest(box.get(), ToBullet(center, orientation), ToBullet(center + unit * length, orientation),
                        callback);
  return Report(callback.best, length, hit);
}

void PhysicsQueries::FindOverlaps(const Vector3& center, const Quaternion& orientation) {
  startInside.clear();
  probe->setWorldTransform(ToBullet(center, orientation));
  OverlapCallback callback(*probe, startInside);
  world.contactTest(probe.get(), callback);
}

}  // namespace Engine
