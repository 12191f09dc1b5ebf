#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

using BulletMath::ToBullet;
using BulletMath::ToEngine;

constexpr float MinimumMass = 1e-4f;

}  // namespace

Rigidbody::Rigidbody() { colliders.reserve(4); }

Rigidbody::~Rigidbody() {
  if (world) world->RemoveBody(*this);
  if (bulletHolder) bulletHolder->ReleaseBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* found = PhysicsWorld::Find()) found->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world) world->RemoveBody(*this);
}

void Rigidbody::OnValidate() {
  if (world) world->RefreshBody(*this);
}

btRigidBody& Rigidbody::Body() const {
  if (!body) {
    auto* self = const_cast<Rigidbody*>(this);
    // Small compounds: a flat child list is cheaper than a tree and allocates nothing per child.
    self->compound = std::make_unique<btCompoundShape>(false, 4);
    self->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, compound.get()));
    body->setUserIndex(PhysicsWorld::BodyKind);
    body->setUserPointer(self);
  }
  return *body;
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic) return;
  isKinematic = kinematic;
  btRigidBody& rb = Body();
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  if (world) world->RefreshBody(*this);
}

Vector3 Rigidbody::Velocity() const { return ToEngine(Body().getLinearVelocity()); }
Vector3 Rigidbody::AngularVelocity() const { return ToEngine(Body().getAngularVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (isKinematic) return;
  Body().setLinearVelocity(ToBullet(velocity));
  Body().activate(true);
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (isKinematic) return;
  Body().setAngularVelocity(ToBullet(velocity));
  Body().activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  float scale = mode == ForceMode::Impulse ? 1.0f / std::max(mass, MinimumMass) : 1.0f;
  SetVelocity(Velocity() + force * scale);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody& rb = Body();
  btVector3 change = ToBullet(torque);
  // An impulse turns through the inverse inertia; a velocity change is the change itself.
  if (mode == ForceMode::Impulse) change = rb.getInvInertiaTensorWorld() * change;
  SetAngularVelocity(AngularVelocity() + ToEngine(change));
}

void Rigidbody::Attach(Collider& collider) {
  Transform& own = transform();
  Vector3 offset = collider.center * collider.joinScale;
  btTransform local = btTransform(btQuaternion::getIdentity(), ToBullet(offset));
  if (&collider.transform() != &own) {
    // A collider below the body keeps the placement relative to it that it had when it joined.
    btTransform bodyWorld = ToBullet(own.Position(), own.Rotation());
    Transform& t = collider.transform();
    btTransform colliderWorld = ToBullet(t.Position() + t.Rotation() * offset, t.Rotation());
    local = bodyWorld.inverse() * colliderWorld;
  }
  Body();
  compound->addChildShape(local, &collider.Shape());
  colliders.push_back(&collider);
  collider.body = this;
}

void Rigidbody::Detach(Collider& collider) {
  auto it = std::find(colliders.begin(), colliders.end(), &collider);
  if (it == colliders.end()) return;
  // The compound moves its last child into the gap; the list mirrors it.
  int index = static_cast<int>(it - colliders.begin());
  compound->removeChildShapeByIndex(index);
  *it = colliders.back();
  colliders.pop_back();
  collider.body = nullptr;
}

bool Rigidbody::IsSinglePart() const {
  Body();
  return colliders.size() == 1 && compound->getChildShape(0)->isConvex();
}

btCollisionShape& Rigidbody::BodyShape() const { return IsSinglePart() ? *compound->getChildShape(0) : *compound; }

btTransform Rigidbody::BodyPlacement(const Vector3& position, const Quaternion& rotation) {
  btTransform placement = ToBullet(position, rotation);
  if (!IsSinglePart()) return placement;
  const btTransform& part = compound->getChildTransform(0);
  // The same sum the product below takes for its origin, so a shift lands on the same bits.
  const btMatrix3x3& basis = placement.getBasis();
  partOffset = ToEngine(part.getOrigin().dot3(basis[0], basis[1], basis[2]));
  return placement * part;
}

void Rigidbody::ShiftKinematic(const Vector3& position) {
  btTransform placement = body->getWorldTransform();
  placement.setOrigin(IsSinglePart() ? ToBullet(partOffset) + ToBullet(position) : ToBullet(position));
  body->setWorldTransform(placement);
}

btTransform Rigidbody::PartPlacement(size_t index) const {
  const btTransform& placement = Body().getWorldTransform();
  return IsSinglePart() ? placement : placement * compound->getChildTransform(static_cast<int>(index));
}

Collider* Rigidbody::ColliderAt(int childIndex) const {
  if (colliders.empty()) return nullptr;
  return childIndex >= 0 && childIndex < static_cast<int>(colliders.size()) ? colliders[childIndex] : colliders[0];
}

void Rigidbody::ApplyMotionType() {
  btRigidBody& rb = Body();
  // Zero mass is how Bullet marks a body the solver must not move.
  if (isKinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    float m = std::max(mass, MinimumMass);
    btVector3 inertia(0, 0, 0);
    if (!colliders.empty()) BodyShape().calculateLocalInertia(m, inertia);
    rb.setMassProps(m, inertia);
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  rb.updateInertiaTensor();
  rb.setDamping(std::clamp(drag, 0.0f, 1.0f), std::clamp(angularDrag, 0.0f, 1.0f));
  rb.setCollisionShape(&BodyShape());
  bool allTriggers = std::all_of(colliders.begin(), colliders.end(), [](Collider* c) { return c->IsTrigger(); });
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  rb.setFlags((rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
  if (!useGravity) rb.setGravity(btVector3(0, 0, 0));
}

bool Rigidbody::PushPlacement() {
  Vector3 position = transform().Position();
  Quaternion rotation = transform().Rotation();
  if (position == lastPosition && rotation == lastRotation) return false;
  // To the bit: a zero of the other sign would give the basis a zero of the other sign.
  bool turned = std::memcmp(&rotation, &lastRotation, sizeof rotation) != 0;
  lastPosition = position;
  lastRotation = rotation;
  // Bullet never moves a kinematic body itself, so its basis is still the one last pushed.
  if (isKinematic && !turned) {
    ShiftKinematic(position);
    return true;
  }
  btTransform placement = BodyPlacement(position, rotation);
  body->setWorldTransform(placement);
  // Kinematic bodies keep the old interpolation placement: Bullet derives their velocity from it.
  if (!isKinematic) {
    body->setInterpolationWorldTransform(placement);
    body->activate(true);
  }
  return true;
}

Vector3 Rigidbody::ContactVelocity() const { return isKinematic ? Velocity() : velocityBeforeStep; }

bool Rigidbody::WriteBack() {
  if (isKinematic || !body->isActive()) return false;
  btTransform placement = body->getWorldTransform();
  if (IsSinglePart()) placement = placement * compound->getChildTransform(0).inverse();
  transform().SetPositionAndRotation(ToEngine(placement.getOrigin()), ToEngine(placement.getRotation()));
  lastPosition = transform().Position();
  lastRotation = transform().Rotation();
  return true;
}

void Rigidbody::TransformMoved() { world->Moved(*this); }

}  // namespace Engine
