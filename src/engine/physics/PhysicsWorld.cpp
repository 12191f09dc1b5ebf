#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

using BulletMath::ToBullet;
using BulletMath::ToEngine;

// Explicit groups: Bullet's defaults put kinematic bodies with the static ones, and those
// never meet each other, so kinematic-static and kinematic-kinematic contacts would be lost.
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int DynamicMask = btBroadphaseProxy::AllFilter;
constexpr int KinematicMask = DynamicGroup | StaticGroup | KinematicGroup;
constexpr int StaticMask = DynamicGroup | KinematicGroup;

bool StaysInScene(const Collider& collider) {
  return collider.gameObject().ActiveInHierarchy() && !collider.gameObject().IsDestroyPending();
}

}  // namespace

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  int index = item.worldIndex;
  list[index] = list.back();
  list[index]->worldIndex = index;
  list.pop_back();
  item.worldIndex = -1;
}

struct PhysicsWorld::Bullet {
  // Box casts test where they start with the exact box-box test, not with GJK and a
  // penetration depth search, which costs many times more.
  Bullet() {
    dispatcher.registerClosestPointsCreateFunc(
        BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld(Runtime& runtime, std::vector<std::string> layerNames)
    : runtime(runtime),
      layerNames(std::move(layerNames)),
      bullet(std::make_unique<Bullet>()),
      contacts(std::make_unique<ContactTracker>()),
      queries(std::make_unique<PhysicsQueries>(bullet->world)) {
  bullet->world.setGravity(btVector3(0, -9.81f, 0));
  // Moved objects get their boxes updated when the world takes their placement.
  bullet->world.setForceUpdateAllAabbs(false);
  statics.reserve(256);
  bodies.reserve(256);
  scratchColliders.reserve(64);
}

PhysicsWorld::~PhysicsWorld() { DetachEverything(); }

PhysicsWorld* PhysicsWorld::Find() {
  return Runtime::Exists() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
  switch (object.getUserIndex()) {
    case StaticKind: return static_cast<Collider*>(object.getUserPointer());
    case BodyKind: return static_cast<Rigidbody*>(object.getUserPointer())->ColliderAt(childIndex);
    default: return nullptr;
  }
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  auto it = std::find(layerNames.begin(), layerNames.end(), name);
  return it == layerNames.end() ? -1 : static_cast<int>(it - layerNames.begin());
}

Vector3 PhysicsWorld::Gravity() const { return ToEngine(bullet->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  bullet->world.setGravity(ToBullet(gravity));
  for (Rigidbody* body : bodies)
    if (body->useGravity && !body->isKinematic) body->Body().setGravity(ToBullet(gravity));
}

void PhysicsWorld::PhysicsStep(float dt) {
  SyncTransforms();
  for (Rigidbody* body : bodies) body->velocityBeforeStep = body->Velocity();
  // Exactly one substep of dt: a shorter step would run none and leave contacts stale.
  bullet->world.stepSimulation(dt, 0, dt);
  WriteBackDynamics();
  contacts->Collect(bullet->dispatcher);
  contacts->Dispatch();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
  SyncTransforms();
  return queries->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask) {
  SyncTransforms();
  return queries->BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask);
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world) return;
  collider.world = this;
  collider.contactId = nextContactId++;
  collider.joinScale = glm::abs(collider.transform().LossyScale());
  collider.Shape().setLocalScaling(ToBullet(collider.joinScale));
  Rigidbody* body = collider.GetComponentInParent<Rigidbody>();
  if (body && body->world == this) {
    body->Attach(collider);
    RefreshBody(*body);
  } else {
    AddStatic(collider);
  }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.world != this) return;
  if (Rigidbody* body = collider.body) {
    body->Detach(collider);
    RefreshBody(*body);
  } else {
    RemoveStatic(collider);
  }
  collider.world = nullptr;
}

void PhysicsWorld::AddStatic(Collider& collider) {
  btCollisionObject& object = collider.StaticObject();
  bool trigger = collider.IsTrigger();
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // A sleeping trigger would miss other triggers.
  object.forceActivationState(trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  collider.TakePlacement();
  bullet->world.addCollisionObject(&object, StaticGroup, StaticMask);
  collider.worldIndex = static_cast<int>(statics.size());
  statics.push_back(&collider);
}

void PhysicsWorld::RemoveStatic(Collider& collider) {
  bullet->world.removeCollisionObject(&collider.StaticObject());
  SwapRemove(statics, collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.world) return;
  body.world = this;
  body.worldIndex = static_cast<int>(bodies.size());
  bodies.push_back(&body);
  // Colliders below that woke before the body was enabled join it now.
  scratchColliders.clear();
  body.GetComponentsInChildren(scratchColliders);
  for (Collider* collider : scratchColliders) {
    if (collider->world != this || collider->body == &body || collider->GetComponentInParent<Rigidbody>() != &body)
      continue;
    if (Rigidbody* previous = collider->body) {
      previous->Detach(*collider);
      RefreshBody(*previous);
    } else {
      RemoveStatic(*collider);
    }
    body.Attach(*collider);
  }
  RefreshBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.world != this) return;
  if (body.Body().isInWorld()) RemoveBodyObject(body);
  SwapRemove(bodies, body);
  body.world = nullptr;
  // Colliders that stay in the scene fall back to a body further up, or become static.
  scratchColliders.assign(body.Colliders().begin(), body.Colliders().end());
  for (Collider* collider : scratchColliders) {
    body.Detach(*collider);
    collider->world = nullptr;
    if (StaysInScene(*collider) && collider->IsLive()) AddCollider(*collider);
  }
}

void PhysicsWorld::RefreshBody(Rigidbody& body) {
  btRigidBody& rb = body.Body();
  if (rb.isInWorld()) RemoveBodyObject(body);
  body.ApplyMotionType();
  if (body.HasShapes()) AddBodyObject(body);
}

void PhysicsWorld::AddBodyObject(Rigidbody& body) {
  btRigidBody& rb = body.Body();
  Transform& t = body.transform();
  body.lastPosition = t.Position();
  body.lastRotation = t.Rotation();
  btTransform placement = body.BodyPlacement(body.lastPosition, body.lastRotation);
  rb.setWorldTransform(placement);
  rb.setInterpolationWorldTransform(placement);
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
  if (body.isKinematic) bullet->world.addRigidBody(&rb, KinematicGroup, KinematicMask);
  else bullet->world.addRigidBody(&rb, DynamicGroup, DynamicMask);
}

void PhysicsWorld::RemoveBodyObject(Rigidbody& body) { bullet->world.removeRigidBody(&body.Body()); }

void PhysicsWorld::SyncTransforms() {
  // Casts in a row with nothing moved in between sync once; otherwise only moved objects look.
  uint64_t changes = Transform::ChangeCount();
  if (changes == syncedChanges) return;
  for (Collider* collider : statics)
    if (collider->transform().ChangeStamp() > syncedChanges && collider->PushPlacement())
      bullet->world.updateSingleAabb(&collider->StaticObject());
  for (Rigidbody* body : bodies)
    if (body->HasShapes() && body->transform().ChangeStamp() > syncedChanges && body->PushPlacement())
      bullet->world.updateSingleAabb(&body->Body());
  syncedChanges = changes;
}

void PhysicsWorld::WriteBackDynamics() {
  for (Rigidbody* body : bodies)
    if (body->HasShapes()) body->WriteBack();
}

void PhysicsWorld::DetachEverything() {
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies)) {
    for (Collider* collider : std::vector<Collider*>(body->Colliders())) {
      body->Detach(*collider);
      collider->world = nullptr;
    }
    if (body->Body().isInWorld()) RemoveBodyObject(*body);
    body->world = nullptr;
  }
  for (Collider* collider : statics) {
    bullet->world.removeCollisionObject(&collider->StaticObject());
    collider->world = nullptr;
  }
  bodies.clear();
  statics.clear();
}

}  // namespace Engine
