#pragma once
// Scene queries against the current Runtime's PhysicsWorld. Casts see triggers too, keep to
// the layers in layerMask (one bit per layer) and never hit a collider they start inside,
// so an object casting from its own centre does not see itself.
#include <limits>

#include "engine/core/Math.h"

namespace Engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0;
};

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The closest hit along the ray; false (and hit untouched) when nothing is in the way.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = AllLayers);
  // The closest hit of a box of halfExtents swept from center along direction.
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = Quaternion(1, 0, 0, 0), float maxDistance = Infinity,
                      int layerMask = AllLayers);
};

}  // namespace Engine
