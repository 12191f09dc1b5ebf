/*
 * Moves an object after its target in LateUpdate, by the offset that Awake measures and that
 * SetOffset and ChangeOffset may alter in between. Destination picks the goal axis by axis, and
 * Follow covers all or part of the way there.
 */
#include "geometry/FollowTransform.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"

namespace Zolta {
namespace {

// The comparison is strict, so NoChange itself, the lowest finite float, counts as not given.
bool Given(float value) { return value > FollowTransform::NoChange; }

}  // namespace

// With a target the measured offset replaces the configured one; without a target the configured
// one stays.
void FollowTransform::Awake() {
  if (Engine::Transform* followed = target.Get()) offset = transform().Position() - followed->Position();
}

void FollowTransform::LateUpdate() { Follow(); }

void FollowTransform::SetOffset(float x, float y, float z) {
  if (Given(x)) offset.x = x;
  if (Given(y)) offset.y = y;
  if (Given(z)) offset.z = z;
}

void FollowTransform::ChangeOffset(float x, float y, float z) {
  if (Given(x)) offset.x += x;
  if (Given(y)) offset.y += y;
  if (Given(z)) offset.z += z;
}

Engine::Vector3 FollowTransform::Destination(const Engine::Vector3& own, const Engine::Vector3& followed) const {
  return Engine::Vector3(followX ? followed.x + offset.x : own.x, followY ? followed.y + offset.y : own.y,
                         followZ ? followed.z + offset.z : own.z);
}

void FollowTransform::Follow() {
  Engine::Transform* followed = target.Get();
  if (!followed) return;
  Engine::Transform& own = transform();
  const Engine::Vector3 position = own.Position();
  const Engine::Vector3 destination = Destination(position, followed->Position());
  // At followSpeed 5 a 0.02 s frame closes 0.1 of the gap. A 0.5 s frame would give 2.5, which the
  // clamp cuts to 1 so the object cannot overshoot.
  const float step = snap ? 1.0f : Engine::Math::Clamp01(followSpeed * Engine::Time::DeltaTime());
  const Engine::Vector3 moved = step >= 1.0f ? destination : position + (destination - position) * step;
  own.SetPosition(moved);
  // Facing the destination (not the target); no direction once it is reached.
  const Engine::Vector3 towards = destination - moved;
  if (lookAtTarget && glm::length(towards) > Engine::Math::Epsilon) own.SetRotation(Engine::Math::LookRotation(towards));
}

}  // namespace Zolta
