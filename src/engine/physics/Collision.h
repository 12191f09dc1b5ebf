#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from the receiver.
#include <array>
#include <span>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // from the other collider towards the receiver's
  float separation = 0;  // negative while the shapes overlap
};

struct Collision {
  static constexpr size_t MaxContacts = 4;  // a Bullet manifold keeps at most four points

  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other's body; null when it is static
  Vector3 relativeVelocity{0.0f};  // the other's velocity minus the receiver's
  std::array<ContactPoint, MaxContacts> contacts{};
  size_t contactCount = 0;

  std::span<const ContactPoint> Contacts() const { return {contacts.data(), contactCount}; }
};

}  // namespace Engine
