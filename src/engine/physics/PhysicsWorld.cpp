#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ParkingBroadphase.h"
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

void SetFilter(btBroadphaseProxy& proxy, int group, int mask) {
  proxy.m_collisionFilterGroup = group;
  proxy.m_collisionFilterMask = mask;
}

// A parked proxy meets nothing: no pair, ray or sweep takes a group of zero.
void Park(btBroadphaseProxy& proxy, ParkingBroadphase& broadphase, btDispatcher& dispatcher) {
  SetFilter(proxy, 0, 0);
  // Its pairs go with their manifolds, so nothing keeps touching it.
  broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(&proxy, &dispatcher);
  broadphase.Park(proxy);
}

struct BodyFilter {
  int group;
  int mask;
};

BodyFilter FilterOf(const Rigidbody& body) {
  return body.isKinematic ? BodyFilter{KinematicGroup, KinematicMask} : BodyFilter{DynamicGroup, DynamicMask};
}

int StaticMaskOf(const Collider& collider) { return collider.MeetsOnlyDynamicBodies() ? DynamicGroup : StaticMask; }

bool IsParked(const btBroadphaseProxy& proxy) { return proxy.m_collisionFilterGroup == 0; }

bool StaysInScene(const Collider& collider) {
  return collider.gameObject().ActiveInHierarchy() && !collider.gameObject().IsDestroyPending();
}

}  // namespace

namespace {

// Bullet lists the bodies it integrates when they are added; a body whose motion type changes
// in place, or that is parked or comes back, joins or leaves that list here.
class SimulatedWorld final : public btDiscreteDynamicsWorld {
 public:
  SimulatedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Room for a level's objects, so they join and switch motion type without growing lists.
    m_nonStaticRigidBodies.reserve(ExpectedObjects);
    m_collisionObjects.reserve(ExpectedObjects);
    getSimulationIslandManager()->getUnionFind().allocate(ExpectedObjects);
  }

  // Every active object's box each step, as Bullet's own loop, except that a static object
  // whose placement is as it was at its last box here keeps that box: recomputed it would
  // come out the same, and the broadphase would only move its stage on.
  void updateAabbs() override {
    auto& broadphase = static_cast<ParkingBroadphase&>(*getBroadphase());
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
      if (!object->isStaticObject() || object->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) {
        updateSingleAabb(object);
      } else if (object->getUserIndex3() != object->getUpdateRevisionInternal() ||
                 !broadphase.KeepAabb(*object->getBroadphaseHandle())) {
        updateSingleAabb(object);
        object->setUserIndex3(object->getUpdateRevisionInternal());
      }
    }
  }

  // Zero mass (kinematic) marks a body static, and Bullet never integrates those.
  void ListForSimulation(btRigidBody& body, bool simulated) {
    simulated = simulated && !body.isStaticObject();
    bool listed = m_nonStaticRigidBodies.findLinearSearch(&body) < m_nonStaticRigidBodies.size();
    if (!simulated && listed) m_nonStaticRigidBodies.remove(&body);
    if (simulated && !listed) m_nonStaticRigidBodies.push_back(&body);
  }

 private:
  static constexpr int ExpectedObjects = 1024;
};

// Room for the contacts of a busy level, made before the run so a pile-up grows nothing.
constexpr int ExpectedManifolds = 1024;
constexpr int ExpectedContacts = 2048;
constexpr int ExpectedPairs = 1024;
// Moves between two flushes; a fuller list is flushed early, which changes nothing.
constexpr size_t StaleAabbRoom = 1024;

class SizedDispatcher final : public btCollisionDispatcher {
 public:
  explicit SizedDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(ExpectedManifolds);
  }
};

class SizedSolver final : public btSequentialImpulseConstraintSolver {
 public:
  SizedSolver() {
    m_tmpSolverBodyPool.reserve(ExpectedContacts);
    m_tmpSolverContactConstraintPool.reserve(ExpectedContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(ExpectedContacts);
    m_orderTmpConstraintPool.reserve(ExpectedContacts);
    m_orderFrictionConstraintPool.reserve(ExpectedContacts);
  }
};

// The pair cache keeps its hash table as large as its pair array and offers no way to size
// both, so pairs of stand-in proxies grow it once and leave.
void Presize(btHashedOverlappingPairCache& pairs, btDispatcher& dispatcher) {
  constexpr int Proxies = 48;  // 48 * 47 / 2 pairs, past ExpectedPairs
  static_assert(Proxies * (Proxies - 1) / 2 >= ExpectedPairs);
  std::vector<btBroadphaseProxy> standIns(Proxies, btBroadphaseProxy(btVector3(0, 0, 0), btVector3(0, 0, 0), nullptr,
                                                                      btBroadphaseProxy::AllFilter,
                                                                      btBroadphaseProxy::AllFilter));
  for (int i = 0; i < Proxies; ++i) standIns[i].m_uniqueId = i + 1;
  for (int i = 0; i < Proxies; ++i)
    for (int j = i + 1; j < Proxies; ++j) pairs.addOverlappingPair(&standIns[i], &standIns[j]);
  for (int i = 0; i < Proxies; ++i) pairs.removeOverlappingPairsContainingProxy(&standIns[i], &dispatcher);
}

// Bullet's island lists (the step's contact manifolds, an island's bodies, the solver's batch)
// are private and grow with the largest pile it has met. A row of touching stand-in boxes,
// stepped once far below the level and taken out again, grows them before the run.
void PresizeIslands(btDiscreteDynamicsWorld& world) {
  constexpr int Boxes = 128;
  constexpr float Step = 1.0f / 60.0f;
  btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  shape.calculateLocalInertia(1, inertia);
  std::vector<std::unique_ptr<btRigidBody>> row;
  row.reserve(Boxes);
  for (int i = 0; i < Boxes; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(btVector3(0.9f * static_cast<float>(i), -1e5f, 0));
    row.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(row.back().get());
  }
  world.stepSimulation(Step, 0, Step);
  for (auto& body : row) world.removeRigidBody(body.get());
}

// Bullet zeroes its pools as it makes them. Manifolds past the dispatcher's presized list cost
// an allocation anyway, so the pool holds no more than that list.
btDefaultCollisionConstructionInfo ConfigurationInfo() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = ExpectedManifolds;
  return info;
}

}  // namespace

template <class T>
void PhysicsWorld::Track(std::vector<T*>& list, std::vector<T*>& moved, std::vector<T*>& unplaced, T& item) {
  item.worldIndex = static_cast<int>(list.size());
  list.push_back(&item);
  // Each tracked object is on these lists at most once, so they never outgrow this.
  if (moved.capacity() < list.capacity()) moved.reserve(list.capacity());
  if (unplaced.capacity() < list.capacity()) unplaced.reserve(list.capacity());
  item.Watch(item.transform());
}

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, std::vector<T*>& moved, std::vector<T*>& unplaced, T& item) {
  item.StopWatching();
  if (item.moved) std::erase(moved, &item);
  item.moved = false;
  if (item.unplaced) std::erase(unplaced, &item);
  item.unplaced = false;
  int index = item.worldIndex;
  list[index] = list.back();
  list[index]->worldIndex = index;
  list.pop_back();
  item.worldIndex = -1;
}

void PhysicsWorld::Moved(Collider& collider) {
  if (collider.moved) return;
  collider.moved = true;
  movedStatics.push_back(&collider);
}

void PhysicsWorld::Moved(Rigidbody& body) {
  if (body.moved) return;
  body.moved = true;
  movedBodies.push_back(&body);
}

struct PhysicsWorld::Bullet {
  // Made as the first object comes in, not with the world: a scene with no colliders (a menu)
  // never pays for it, and a level has it, presized, by the end of its load.
  explicit Bullet(const Vector3& gravity) {
    // Box casts test where they start with the exact box-box test, not with GJK and a
    // penetration depth search, which costs many times more.
    dispatcher.registerClosestPointsCreateFunc(
        BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    world.setGravity(ToBullet(gravity));
    // Moved objects get their boxes updated when the world takes their placement.
    world.setForceUpdateAllAabbs(false);
    Presize(pairCache, dispatcher);
    PresizeIslands(world);
  }

  btDefaultCollisionConfiguration configuration{ConfigurationInfo()};
  SizedDispatcher dispatcher{&configuration};
  btHashedOverlappingPairCache pairCache;
  ParkingBroadphase broadphase{&pairCache};
  SizedSolver solver;
  SimulatedWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld(Runtime& runtime, std::vector<std::string> layerNames)
    : runtime(runtime), layerNames(std::move(layerNames)), contacts(std::make_unique<ContactTracker>()) {
  statics.reserve(256);
  bodies.reserve(256);
  movedStatics.reserve(statics.capacity());
  movedBodies.reserve(bodies.capacity());
  unplacedStatics.reserve(statics.capacity());
  unplacedBodies.reserve(bodies.capacity());
  staleAabbs.reserve(StaleAabbRoom);
  otherShapes.reserve(16);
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

bool PhysicsWorld::InBoxSet(const Collider& collider) { return collider.boxIndex >= 0; }

int PhysicsWorld::NameToLayer(std::string_view name) const {
  auto it = std::find(layerNames.begin(), layerNames.end(), name);
  return it == layerNames.end() ? -1 : static_cast<int>(it - layerNames.begin());
}

void PhysicsWorld::SetGravity(const Vector3& value) {
  gravity = value;
  if (bullet) bullet->world.setGravity(ToBullet(gravity));
  for (Rigidbody* body : bodies)
    if (body->useGravity && !body->isKinematic) body->Body().setGravity(ToBullet(gravity));
}

void PhysicsWorld::BuildBullet() {
  if (bullet) return;
  bullet = std::make_unique<Bullet>(gravity);
  queries = std::make_unique<PhysicsQueries>(bullet->world, boxes, otherShapes);
}

void PhysicsWorld::PhysicsStep(float dt) {
  // Nothing has ever come in: nothing moves, touches or is reported.
  if (!bullet) return;
  SyncTransforms();
  // Contacts read a kinematic body's velocity as it is; a dynamic one's from before the step.
  for (Rigidbody* body : bodies)
    if (!body->isKinematic) body->velocityBeforeStep = body->Velocity();
  // Exactly one substep of dt: a shorter step would run none and leave contacts stale.
  bullet->world.stepSimulation(dt, 0, dt);
  WriteBackDynamics();
  contacts->Collect(bullet->dispatcher);
  contacts->Dispatch();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
  if (!bullet) return false;
  SyncForCast(layerMask);
  return queries->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask) {
  if (!bullet) return false;
  SyncForCast(layerMask);
  return queries->BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask);
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world) return;
  BuildBullet();
  FlushStaleAabbs();
  collider.world = this;
  collider.contactId = nextContactId++;
  collider.joinScale = glm::abs(collider.transform().LossyScale());
  collider.Shape().setLocalScaling(ToBullet(collider.joinScale));
  Join(collider);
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
  FlushStaleAabbs();
  if (Rigidbody* body = collider.body) {
    body->Detach(collider);
    RefreshBody(*body);
  } else {
    RemoveStatic(collider);
  }
  Leave(collider);
  collider.world = nullptr;
}

void PhysicsWorld::Join(Collider& collider) {
  if (BoxColliderSet::IsBox(collider.Shape())) boxes.Add(collider);
  else otherShapes.push_back(&collider);
}

void PhysicsWorld::Leave(Collider& collider) {
  if (collider.boxIndex >= 0) boxes.Remove(collider);
  else std::erase(otherShapes, &collider);
}

void PhysicsWorld::AddStatic(Collider& collider) {
  if (collider.staticHolder && collider.staticHolder != this) collider.staticHolder->ReleaseStatic(collider);
  btCollisionObject& object = collider.StaticObject();
  bool trigger = collider.IsTrigger();
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // A sleeping trigger would miss other triggers.
  object.forceActivationState(trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  collider.TakePlacement();
  if (collider.staticHolder == this) {
    Unpark(collider);
  } else {
    bullet->world.addCollisionObject(&object, StaticGroup, StaticMaskOf(collider));
    collider.staticHolder = this;
  }
  Track(statics, movedStatics, unplacedStatics, collider);
  boxes.Place(collider, object.getWorldTransform());
}

void PhysicsWorld::RemoveStatic(Collider& collider) {
  // Parked rather than removed: Bullet frees a removed object's broadphase proxy and
  // allocates a new one when it comes back, and pooled obstacles come back all run long.
  btCollisionObject& object = collider.StaticObject();
  Park(*object.getBroadphaseHandle(), bullet->broadphase, bullet->dispatcher);
  object.forceActivationState(ISLAND_SLEEPING);
  SwapRemove(statics, movedStatics, unplacedStatics, collider);
}

void PhysicsWorld::Unpark(Collider& collider) {
  btCollisionObject& object = collider.StaticObject();
  btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
  SetFilter(proxy, StaticGroup, StaticMaskOf(collider));
  bullet->broadphase.Unpark(proxy);
  bullet->world.updateSingleAabb(&object);
  FindPairs(proxy);
}

void PhysicsWorld::FindPairs(btBroadphaseProxy& proxy) {
  // The broadphase looks for pairs only around a box it has to move; forced, it finds them
  // here as it does for a new object.
  bullet->broadphase.setAabbForceUpdate(&proxy, proxy.m_aabbMin, proxy.m_aabbMax, &bullet->dispatcher);
}

void PhysicsWorld::ReleaseStatic(Collider& collider) {
  if (collider.staticHolder != this || collider.world) return;
  FlushStaleAabbs();
  bullet->world.removeCollisionObject(&collider.StaticObject());
  collider.staticHolder = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.world) return;
  BuildBullet();
  FlushStaleAabbs();
  body.world = this;
  Track(bodies, movedBodies, unplacedBodies, body);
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
  FlushStaleAabbs();
  ParkBodyObject(body);
  SwapRemove(bodies, movedBodies, unplacedBodies, body);
  body.world = nullptr;
  // Colliders that stay in the scene fall back to a body further up, or become static.
  scratchColliders.assign(body.Colliders().begin(), body.Colliders().end());
  for (Collider* collider : scratchColliders) {
    body.Detach(*collider);
    Leave(*collider);
    collider->world = nullptr;
    if (StaysInScene(*collider) && collider->IsLive()) AddCollider(*collider);
  }
}

void PhysicsWorld::RefreshBody(Rigidbody& body) {
  FlushStaleAabbs();
  btRigidBody& rb = body.Body();
  const btCollisionShape* shapeBefore = rb.getCollisionShape();
  body.ApplyMotionType();
  if (!body.HasShapes()) {
    ParkBodyObject(body);
    return;
  }
  if (body.bulletHolder != this) {
    EnterBodyObject(body);
    return;
  }
  // Changed in place or back from parked: taking the body out and back would free and
  // allocate its proxy.
  btBroadphaseProxy& proxy = *rb.getBroadphaseHandle();
  bool wasParked = IsParked(proxy);
  const BodyFilter filter = FilterOf(body);
  SetFilter(proxy, filter.group, filter.mask);
  // Pairs keep the collision algorithm made for the shape they met.
  if (rb.getCollisionShape() != shapeBefore)
    bullet->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(&proxy, &bullet->dispatcher);
  bullet->world.ListForSimulation(rb, true);
  if (!body.isKinematic && body.useGravity) rb.setGravity(bullet->world.getGravity());
  PlaceBodyObject(body);
  bullet->broadphase.Unpark(proxy);
  bullet->world.updateSingleAabb(&rb);
  if (wasParked) FindPairs(proxy);
}

void PhysicsWorld::EnterBodyObject(Rigidbody& body) {
  if (body.bulletHolder) body.bulletHolder->ReleaseBody(body);
  btRigidBody& rb = body.Body();
  PlaceBodyObject(body);
  const BodyFilter filter = FilterOf(body);
  bullet->world.addRigidBody(&rb, filter.group, filter.mask);
  body.bulletHolder = this;
}

void PhysicsWorld::ParkBodyObject(Rigidbody& body) {
  if (body.bulletHolder != this) return;
  btRigidBody& rb = body.Body();
  Park(*rb.getBroadphaseHandle(), bullet->broadphase, bullet->dispatcher);
  bullet->world.ListForSimulation(rb, false);
  // Asleep, Bullet gives it no new box each step.
  rb.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::ReleaseBody(Rigidbody& body) {
  if (body.bulletHolder != this) return;
  FlushStaleAabbs();
  bullet->world.removeRigidBody(&body.Body());
  body.bulletHolder = nullptr;
}

void PhysicsWorld::PlaceBodyObject(Rigidbody& body) {
  btRigidBody& rb = body.Body();
  Transform& t = body.transform();
  body.lastPosition = t.Position();
  body.lastRotation = t.Rotation();
  btTransform placement = body.BodyPlacement(body.lastPosition, body.lastRotation);
  rb.setWorldTransform(placement);
  rb.setInterpolationWorldTransform(placement);
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
  PlaceBoxes(body);
}

void PhysicsWorld::PlaceBoxes(const Rigidbody& body) {
  const std::vector<Collider*>& parts = body.Colliders();
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i]->boxIndex >= 0) boxes.Place(*parts[i], body.PartPlacement(i));
}

void PhysicsWorld::SyncMoved() {
  // Statics before bodies, each in list order, as a scan of the lists would take them: Bullet
  // then sees the same broadphase updates in the same order however the moves came.
  if (movedStatics.empty() && movedBodies.empty()) return;
  SyncMoved(movedStatics, unplacedStatics);
  SyncMoved(movedBodies, unplacedBodies);
}

template <class T>
void PhysicsWorld::SyncMoved(std::vector<T*>& moved, std::vector<T*>& unplaced) {
  auto byIndex = [](const T* a, const T* b) { return a->worldIndex < b->worldIndex; };
  if (!std::is_sorted(moved.begin(), moved.end(), byIndex)) std::sort(moved.begin(), moved.end(), byIndex);
  for (T* item : moved) {
    item->moved = false;
    btCollisionObject* stale = TakeMove(*item);
    if (!stale) continue;
    MarkUnplaced(unplaced, *item);
    if (staleAabbs.size() == StaleAabbRoom) FlushStaleAabbs();
    staleAabbs.push_back(stale);
  }
  moved.clear();
}

btCollisionObject* PhysicsWorld::TakeMove(Collider& collider) {
  if (!collider.PushPlacement()) return nullptr;
  return &collider.StaticObject();
}

btCollisionObject* PhysicsWorld::TakeMove(Rigidbody& body) {
  if (!body.HasShapes() || !body.PushPlacement()) return nullptr;
  return &body.Body();
}

template <class T>
void PhysicsWorld::MarkUnplaced(std::vector<T*>& unplaced, T& item) {
  if (item.unplaced) return;
  item.unplaced = true;
  unplaced.push_back(&item);
}

void PhysicsWorld::PlaceUnplacedBoxes() {
  for (Collider* collider : unplacedStatics) {
    collider->unplaced = false;
    boxes.Place(*collider, collider->StaticObject().getWorldTransform());
  }
  unplacedStatics.clear();
  for (Rigidbody* body : unplacedBodies) {
    body->unplaced = false;
    PlaceBoxes(*body);
  }
  unplacedBodies.clear();
}

void PhysicsWorld::SyncForCast(int layerMask) {
  SyncMoved();
  PlaceUnplacedBoxes();
  if (queries->AsksBullet(layerMask)) FlushStaleAabbs();
}

void PhysicsWorld::FlushStaleAabbs() {
  for (btCollisionObject* object : staleAabbs) bullet->world.updateSingleAabb(object);
  staleAabbs.clear();
}

void PhysicsWorld::SyncTransforms() {
  SyncMoved();
  // The step gives every active object its box itself, in its own order; a second update of
  // the same box first would only cost. A moved object Bullet leaves alone gets its box here.
  for (btCollisionObject* object : staleAabbs)
    if (!object->isActive()) bullet->world.updateSingleAabb(object);
  staleAabbs.clear();
}

void PhysicsWorld::WriteBackDynamics() {
  for (Rigidbody* body : bodies)
    if (!body->isKinematic && body->HasShapes() && body->WriteBack()) MarkUnplaced(unplacedBodies, *body);
}

void PhysicsWorld::DetachEverything() {
  staleAabbs.clear();
  for (Rigidbody* body : movedBodies) body->moved = false;
  for (Collider* collider : movedStatics) collider->moved = false;
  for (Rigidbody* body : unplacedBodies) body->unplaced = false;
  for (Collider* collider : unplacedStatics) collider->unplaced = false;
  movedBodies.clear();
  movedStatics.clear();
  unplacedBodies.clear();
  unplacedStatics.clear();
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies)) {
    body->StopWatching();
    for (Collider* collider : std::vector<Collider*>(body->Colliders())) {
      body->Detach(*collider);
      Leave(*collider);
      collider->world = nullptr;
    }
    body->world = nullptr;
  }
  for (Collider* collider : statics) {
    collider->StopWatching();
    Leave(*collider);
    collider->world = nullptr;
    collider->worldIndex = -1;
  }
  bodies.clear();
  statics.clear();
  ReleaseBulletObjects();
}

void PhysicsWorld::ReleaseBulletObjects() {
  if (!bullet) return;
  // Bullet's own list holds the parked objects too.
  btCollisionObjectArray& objects = bullet->world.getCollisionObjectArray();
  while (objects.size() > 0) {
    btCollisionObject* object = objects[objects.size() - 1];
    if (object->getUserIndex() == BodyKind) static_cast<Rigidbody*>(object->getUserPointer())->bulletHolder = nullptr;
    if (object->getUserIndex() == StaticKind) static_cast<Collider*>(object->getUserPointer())->staticHolder = nullptr;
    bullet->world.removeCollisionObject(object);
  }
}

}  // namespace Engine
