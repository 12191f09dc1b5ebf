/*
 * Builds a collider's Bullet shape and static object on first use and carries its placement from
 * the transform to Bullet. Enabling and disabling hand the collider to PhysicsWorld, which sets
 * the private state used here. A static object can outlast its time in the world, so staticHolder
 * is tracked apart from world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (world) world->RemoveCollider(*this);
  // Bullet works with raw pointers to the static object and its shape, so they are released before
  // the members are destroyed.
  if (staticHolder) staticHolder->ReleaseStatic(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* found = PhysicsWorld::Find()) found->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world) world->RemoveCollider(*this);
}

void Collider::OnValidate() {
  if (world) return;
  if (staticHolder) staticHolder->ReleaseStatic(*this);
  // The static object points at the shape, so it goes first; both are built again from the edited
  // fields when next asked for.
  staticObject.reset();
  shape.reset();
}

btCollisionShape& Collider::Shape() {
  if (!shape) shape = CreateShape();
  return *shape;
}

btCollisionObject& Collider::StaticObject() {
  if (!staticObject) {
    staticObject = std::make_unique<btCollisionObject>();
    staticObject->setCollisionShape(&Shape());
    staticObject->setUserIndex(PhysicsWorld::StaticKind);
    staticObject->setUserPointer(this);
  }
  return *staticObject;
}

void Collider::TakePlacement() {
  lastPosition = transform().Position();
  lastRotation = transform().Rotation();
  // The centre is scaled, then turned, then moved: centre (0, 1, 0) at scale 2, unrotated at (3,
  // 0, 0), lands at (3, 2, 0). StaticObject must have run before this.
  staticObject->setWorldTransform(BulletMath::ToBullet(lastPosition + lastRotation * (center * joinScale), lastRotation));
}

bool Collider::InLayerMask(int layerMask) const {
  // Bit n of the mask stands for layer n: mask 6 holds layers 1 and 2 but not 0.
  return (static_cast<unsigned>(layerMask) >> gameObject().Layer()) & 1u;
}

bool Collider::PushPlacement() {
  if (transform().Position() == lastPosition && transform().Rotation() == lastRotation) return false;
  TakePlacement();
  return true;
}

void Collider::TransformMoved() { world->Moved(*this); }

}  // namespace Engine
