#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// Slower than this along an axis, the shadows on it do not move.
constexpr float Still = 1e-7f;
// A box axis this close to square with a touching face lies along it.
constexpr float AlongFace = 1e-3f;
// Edges this close to parallel have no axis of their own; the face axes cover them.
constexpr float ParallelEdges = 1e-6f;

// Which axis last let the boxes' shadows meet: a face of the moving box, of the target, or
// a pair of their edges.
enum class Feature { MovingFace, TargetFace, Edges };

// The separating-axis sweep: the stretch of travel over which the shadows on every axis tried
// so far overlap, and the axis they met on last.
struct Overlap {
  float enter = -Infinity;
  float exit = Infinity;
  Vector3 axis{0.0f};
  float approach = 0;  // the direction's speed along axis
  Feature feature = Feature::MovingFace;
  int movingAxis = 0;
  int targetAxis = 0;

  // False once the shadows on axis never overlap within the sweep.
  bool Narrow(const Vector3& axis, float radius, float offset, float speed, Feature kind, int i, int j) {
    if (std::fabs(speed) < Still) return std::fabs(offset) <= radius;
    float first = (offset - radius) / speed;
    float last = (offset + radius) / speed;
    if (first > last) std::swap(first, last);
    if (first > enter) {
      enter = first;
      this->axis = axis;
      approach = speed;
      feature = kind;
      movingAxis = i;
      targetAxis = j;
    }
    exit = std::min(exit, last);
    return enter <= exit;
  }
};

// The point of the target's edge along targetAxis nearest to the moving box's edge along
// movingAxis; both edges are the features that meet.
Vector3 EdgeContact(const OrientedBox& moving, int movingAxis, const OrientedBox& target, int targetAxis,
                    const Vector3& normal) {
  Vector3 movingEdge = moving.FeatureCenter(-normal);
  Vector3 targetEdge = target.FeatureCenter(normal);
  const Vector3& u = moving.axes[movingAxis];
  const Vector3& v = target.axes[targetAxis];
  Vector3 w = movingEdge - targetEdge;
  float b = glm::dot(u, v);
  float denominator = 1 - b * b;
  float along = denominator > ParallelEdges ? (glm::dot(v, w) - b * glm::dot(u, w)) / denominator : 0.0f;
  float half = target.halfExtents[targetAxis];
  return targetEdge + v * Math::Clamp(along, -half, half);
}

}  // namespace

void OrientedBox::Bounds(Vector3& min, Vector3& max) const {
  Vector3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
  min = center - reach;
  max = center + reach;
}

float OrientedBox::Radius(const Vector3& axis) const {
  return halfExtents.x * std::fabs(glm::dot(axes[0], axis)) + halfExtents.y * std::fabs(glm::dot(axes[1], axis)) +
         halfExtents.z * std::fabs(glm::dot(axes[2], axis));
}

bool OrientedBox::Contains(const Vector3& point, float margin) const {
  Vector3 offset = point - center;
  for (int k = 0; k < 3; ++k)
    if (std::fabs(glm::dot(offset, axes[k])) > halfExtents[k] - margin) return false;
  return true;
}

Vector3 OrientedBox::ClosestPoint(const Vector3& point) const {
  Vector3 offset = point - center;
  Vector3 result = center;
  for (int k = 0; k < 3; ++k) result += axes[k] * Math::Clamp(glm::dot(offset, axes[k]), -halfExtents[k], halfExtents[k]);
  return result;
}

Vector3 OrientedBox::FeatureCenter(const Vector3& direction) const {
  Vector3 result = center;
  for (int k = 0; k < 3; ++k) {
    float along = glm::dot(axes[k], direction);
    if (std::fabs(along) > AlongFace) result += axes[k] * (along > 0 ? halfExtents[k] : -halfExtents[k]);
  }
  return result;
}

bool OrientedBox::Raycast(const Vector3& origin, const Vector3& direction, float length, CastContact& contact) const {
  Vector3 offset = origin - center;
  float enter = -Infinity;
  float exit = Infinity;
  int enterAxis = -1;
  float enterSpeed = 0;
  bool inside = true;
  for (int k = 0; k < 3; ++k) {
    float start = glm::dot(offset, axes[k]);
    float speed = glm::dot(direction, axes[k]);
    float half = halfExtents[k];
    inside = inside && std::fabs(start) <= half;
    if (std::fabs(speed) < Still) {
      if (std::fabs(start) > half) return false;
      continue;
    }
    float first = (-half - start) / speed;
    float last = (half - start) / speed;
    if (first > last) std::swap(first, last);
    if (first > enter) {
      enter = first;
      enterAxis = k;
      enterSpeed = speed;
    }
    exit = std::min(exit, last);
  }
  if (inside || enterAxis < 0 || enter > exit || enter < 0 || enter > length) return false;
  contact.distance = enter;
  contact.point = origin + direction * enter;
  contact.normal = enterSpeed > 0 ? -axes[enterAxis] : axes[enterAxis];
  return true;
}

SweepOutcome OrientedBox::Sweep(const Vector3& direction, float length, const OrientedBox& target,
                                CastContact& contact) const {
  Vector3 offset = target.center - center;
  Overlap overlap;
  auto narrow = [&](const Vector3& axis, Feature kind, int i, int j) {
    return overlap.Narrow(axis, Radius(axis) + target.Radius(axis), glm::dot(offset, axis), glm::dot(direction, axis),
                          kind, i, j);
  };
  auto reachable = [&] { return overlap.exit >= 0 && overlap.enter <= length; };
  for (int i = 0; i < 3; ++i)
    if (!narrow(axes[i], Feature::MovingFace, i, 0)) return SweepOutcome::Miss;
  for (int j = 0; j < 3; ++j)
    if (!narrow(target.axes[j], Feature::TargetFace, 0, j)) return SweepOutcome::Miss;
  if (!reachable()) return SweepOutcome::Miss;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vector3 axis = glm::cross(axes[i], target.axes[j]);
      if (glm::dot(axis, axis) > ParallelEdges && !narrow(axis, Feature::Edges, i, j)) return SweepOutcome::Miss;
    }
  if (!reachable()) return SweepOutcome::Miss;
  if (overlap.enter <= 0) return SweepOutcome::StartsInside;

  OrientedBox moved = *this;
  moved.center += direction * overlap.enter;
  // The normal leaves the target towards the moving box, against the approach.
  Vector3 normal = glm::normalize(overlap.approach > 0 ? -overlap.axis : overlap.axis);
  contact.distance = overlap.enter;
  contact.normal = normal;
  switch (overlap.feature) {
    case Feature::TargetFace: contact.point = target.ClosestPoint(moved.FeatureCenter(-normal)); break;
    case Feature::MovingFace: contact.point = target.ClosestPoint(moved.ClosestPoint(target.FeatureCenter(normal))); break;
    case Feature::Edges:
      contact.point = EdgeContact(moved, overlap.movingAxis, target, overlap.targetAxis, normal);
      break;
  }
  return SweepOutcome::Hit;
}

}  // namespace Engine
