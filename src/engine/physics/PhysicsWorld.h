#pragma once
// PhysicsWorld: the Bullet world of one Runtime, taking part in the frame as a system. The
// app (or a test) creates it with the project's layer names and adds it to the Runtime;
// colliders and bodies find it when they enable. Each engine fixed step it takes the
// placements of moved colliders and kinematic bodies, runs one Bullet step of exactly dt,
// writes dynamic bodies back to their transforms and hands out trigger and collision enters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxColliderSet.h"

class btBroadphaseProxy;
class btCollisionObject;

namespace Engine {

class Collider;
class ContactTracker;
class PhysicsQueries;
class Rigidbody;
class Runtime;
struct RaycastHit;

class PhysicsWorld final : public FrameSystem {
 public:
  PhysicsWorld(Runtime& runtime, std::vector<std::string> layerNames);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current Runtime, or null when it has none.
  static PhysicsWorld* Find();

  void PhysicsStep(float dt) override;

  // What a Bullet object's user index says it stands for; physics sources only.
  enum ObjectKind { StaticKind = 1, BodyKind = 2 };
  // The collider behind a Bullet object (childIndex picks a body's part); null if none.
  static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
  // Is the collider a box the exact casts answer for (rather than Bullet's)?
  static bool InBoxSet(const Collider& collider);

  const std::vector<std::string>& LayerNames() const { return layerNames; }
  // -1 for a name that is not a layer.
  int NameToLayer(std::string_view name) const;

  Vector3 Gravity() const { return gravity; }
  void SetGravity(const Vector3& value);

  // Closest hits; see Physics.h.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask);
  bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
               const Quaternion& orientation, float maxDistance, int layerMask);

 private:
  friend class Collider;
  friend class Rigidbody;

  // A watched transform moved: its static collider or body goes on the moved list once.
  void Moved(Collider& collider);
  void Moved(Rigidbody& body);

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // A body's motion type or collider count changed: re-enter it with the right filter.
  void RefreshBody(Rigidbody& body);

  // Bullet's world, made when the first collider or body comes in (a level's load).
  void BuildBullet();
  // Box colliders go to the exact casts, other shapes to Bullet's.
  void Join(Collider& collider);
  void Leave(Collider& collider);
  void AddStatic(Collider& collider);
  void RemoveStatic(Collider& collider);
  // Brings a parked static object back into play where its collider now is.
  void Unpark(Collider& collider);
  // Takes a parked static object out of Bullet for good (its collider goes or changes).
  void ReleaseStatic(Collider& collider);
  // Has the broadphase look for the pairs of a proxy that comes back from parked.
  void FindPairs(btBroadphaseProxy& proxy);
  void EnterBodyObject(Rigidbody& body);
  // Keeps a body with no part to play in Bullet, meeting nothing and not simulated: taking it
  // out would free its broadphase proxy, and pooled vehicles come back all run long.
  void ParkBodyObject(Rigidbody& body);
  // Takes the Bullet body out for good (the Rigidbody goes or moves to another world).
  void ReleaseBody(Rigidbody& body);
  // Puts the Bullet body where its transform is, and its box colliders with it.
  void PlaceBodyObject(Rigidbody& body);
  void PlaceBoxes(const Rigidbody& body);
  // Takes the placements of the moved statics and bodies into Bullet, lists the Bullet objects
  // whose boxes in Bullet's broadphase are now stale and those whose box-set boxes are.
  void SyncMoved();
  template <class T>
  void SyncMoved(std::vector<T*>& moved, std::vector<T*>& unplaced);
  // Takes a moved object's new placement into Bullet; the Bullet object whose broadphase box
  // is now stale, or null when it had not moved after all.
  btCollisionObject* TakeMove(Collider& collider);
  btCollisionObject* TakeMove(Rigidbody& body);
  // The box set is read by casts alone: a box takes its Bullet placement when one asks.
  template <class T>
  static void MarkUnplaced(std::vector<T*>& unplaced, T& item);
  void PlaceUnplacedBoxes();
  // What casts read, up to date: the box set, and Bullet's broadphase if the cast asks it.
  void SyncForCast(int layerMask);
  // Brings the listed broadphase boxes up to date, in the order the objects moved: before
  // anything outside a step reads or changes Bullet's broadphase (a step updates them itself).
  void FlushStaleAabbs();
  void SyncTransforms();
  void WriteBackDynamics();
  void DetachEverything();
  void ReleaseBulletObjects();
  template <class T>
  static void SwapRemove(std::vector<T*>& list, std::vector<T*>& moved, std::vector<T*>& unplaced, T& item);
  template <class T>
  static void Track(std::vector<T*>& list, std::vector<T*>& moved, std::vector<T*>& unplaced, T& item);

  Runtime& runtime;
  std::vector<std::string> layerNames;
  Vector3 gravity{0, -9.81f, 0};
  struct Bullet;
  std::unique_ptr<Bullet> bullet;  // null until something comes in
  std::unique_ptr<ContactTracker> contacts;
  BoxColliderSet boxes;
  std::vector<Collider*> otherShapes;  // colliders in the world that are not boxes
  std::unique_ptr<PhysicsQueries> queries;  // made with Bullet
  std::vector<Collider*> statics;
  std::vector<Rigidbody*> bodies;
  // Those whose transforms moved since the last sync, each once, with room for all of them.
  std::vector<Collider*> movedStatics;
  std::vector<Rigidbody*> movedBodies;
  // Those whose box-set boxes lag their Bullet placement, each once.
  std::vector<Collider*> unplacedStatics;
  std::vector<Rigidbody*> unplacedBodies;
  std::vector<btCollisionObject*> staleAabbs;
  std::vector<Collider*> scratchColliders;
  uint32_t nextContactId = 1;
};

}  // namespace Engine
