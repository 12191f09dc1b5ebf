#pragma once
// A box in world space (centre, unit axes, half extents) with exact ray and sweep tests, which
// box colliders answer with instead of Bullet's iterative convex casts. Physics sources only.
#include <array>

#include "engine/core/Math.h"

namespace Engine {

// Where a cast first touches a box: the distance travelled, a point on the box's surface and
// the box's outward normal there.
struct CastContact {
  float distance = 0;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
};

enum class SweepOutcome { Miss, Hit, StartsInside };

struct OrientedBox {
  Vector3 center{0.0f};
  std::array<Vector3, 3> axes{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  Vector3 halfExtents{0.5f};

  // The axis-aligned bounds.
  void Bounds(Vector3& min, Vector3& max) const;
  // Half the box's width along axis, times the axis's length.
  float Radius(const Vector3& axis) const;
  // Is the point inside, at least margin from every face?
  bool Contains(const Vector3& point, float margin) const;
  // The nearest point of the box.
  Vector3 ClosestPoint(const Vector3& point) const;
  // The centre of the face, edge or corner that reaches furthest along direction.
  Vector3 FeatureCenter(const Vector3& direction) const;

  // A ray from origin along the unit direction, up to length; a ray that starts inside misses.
  bool Raycast(const Vector3& origin, const Vector3& direction, float length, CastContact& contact) const;
  // This box moved along the unit direction up to length against a still target. Touching
  // where the sweep begins counts as starting inside.
  SweepOutcome Sweep(const Vector3& direction, float length, const OrientedBox& target, CastContact& contact) const;
};

}  // namespace Engine
