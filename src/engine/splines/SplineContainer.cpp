/*
 * Guards each access to a spline by index and routes every knot edit through Edited, which
 * measures the spline and then announces the change. Evaluation runs in the local frame first and
 * is then carried to the world by the object's transform. World length takes a shortcut under
 * uniform scale and otherwise measures a transformed copy.
 */
#include "engine/splines/SplineContainer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

// The tolerance is relative to x and signs count: (1, -1, 1) is not uniform, and with x = 0 both
// other axes must be 0 too.
bool Uniform(const Vector3& scale) {
  return std::abs(scale.x - scale.y) <= Math::Epsilon * std::abs(scale.x) && std::abs(scale.x - scale.z) <= Math::Epsilon * std::abs(scale.x);
}

}  // namespace

int SplineContainer::AddSpline(bool closed) {
  splines.emplace_back().closed = closed;
  return static_cast<int>(splines.size()) - 1;
}

void SplineContainer::SetKnot(int spline, int knot, const BezierKnot& value) {
  if (!HasSpline(spline)) return;
  std::vector<BezierKnot>& knots = splines[static_cast<size_t>(spline)].knots;
  if (knot < 0 || knot >= static_cast<int>(knots.size())) return;
  knots[static_cast<size_t>(knot)] = value;
  Edited(spline, knot, SplineModification::KnotSet);
}

void SplineContainer::AddKnot(int spline, const BezierKnot& value, int index) {
  if (!HasSpline(spline)) return;
  std::vector<BezierKnot>& knots = splines[static_cast<size_t>(spline)].knots;
  // The index is replaced before the insert, so Changed reports where the knot really went, also
  // when it was appended.
  if (index < 0 || index > static_cast<int>(knots.size())) index = static_cast<int>(knots.size());
  knots.insert(knots.begin() + index, value);
  Edited(spline, index, SplineModification::KnotAdded);
}

void SplineContainer::RemoveKnot(int spline, int knot) {
  if (!HasSpline(spline)) return;
  std::vector<BezierKnot>& knots = splines[static_cast<size_t>(spline)].knots;
  if (knot < 0 || knot >= static_cast<int>(knots.size())) return;
  knots.erase(knots.begin() + knot);
  // The reported index is the one the knot had; after removing the last knot it equals the new
  // knot count, so listeners can't use it for a lookup unchecked.
  Edited(spline, knot, SplineModification::KnotRemoved);
}

void SplineContainer::Edited(int spline, int knot, SplineModification kind) {
  Spline& edited = splines[static_cast<size_t>(spline)];
  // Measured before the event, so that listeners already read the new length.
  edited.UpdateLength();
  Changed.Raise(edited, knot, kind);
}

SplineSample SplineContainer::EvaluateLocal(int spline, float t) const {
  if (!HasSpline(spline)) return {Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)};
  return splines[static_cast<size_t>(spline)].Evaluate(t);
}

SplineSample SplineContainer::Evaluate(int spline, float t) const {
  // A bad spline index gives the zero local sample, which lands on the object's own position with
  // zero tangent and up.
  SplineSample local = EvaluateLocal(spline, t);
  const Transform& placement = transform();
  // w = 0 keeps translation out of the tangent while scale still stretches it; up is only rotated,
  // so scale doesn't change its length.
  return {placement.TransformPoint(local.position), Vector3(placement.LocalToWorldMatrix() * glm::vec4(local.tangent, 0)),
          placement.Rotation() * local.up};
}

float SplineContainer::LocalLength(int spline) const {
  return HasSpline(spline) ? splines[static_cast<size_t>(spline)].Length() : 0.0f;
}

float SplineContainer::Length(int spline) const {
  if (!HasSpline(spline)) return 0;
  Vector3 scale = transform().LossyScale();
  // The absolute value covers mirrored objects: a scale of -2 on all axes doubles the length.
  if (Uniform(scale)) return LocalLength(spline) * std::abs(scale.x);
  // Works on a copy, so the stored knots stay local. Knot rotations are left as they are because
  // length doesn't depend on them.
  Spline world = splines[static_cast<size_t>(spline)];
  const Matrix4 toWorld = transform().LocalToWorldMatrix();
  for (BezierKnot& knot : world.knots) {
    knot.tangentIn = Vector3(toWorld * glm::vec4(knot.tangentIn, 0));
    knot.tangentOut = Vector3(toWorld * glm::vec4(knot.tangentOut, 0));
    knot.position = Vector3(toWorld * glm::vec4(knot.position, 1));
  }
  world.UpdateLength();
  return world.Length();
}

void SplineContainer::OnValidate() {
  for (Spline& spline : splines) spline.UpdateLength();
}

}  // namespace Engine
