/*
 * Tests points and builds Bullet's shape from the same half size, taken as absolute so a negative
 * size acts like a positive one; points on the faces count as inside.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"

namespace Engine {

bool BoxCollider::ContainsPoint(const Vector3& worldPoint) const {
  Vector3 local = transform().InverseTransformPoint(worldPoint) - center;
  return glm::all(glm::lessThanEqual(glm::abs(local), glm::abs(size) * 0.5f));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() {
  return std::make_unique<btBoxShape>(BulletMath::ToBullet(glm::abs(size) * 0.5f));
}

}  // namespace Engine
