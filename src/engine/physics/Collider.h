#pragma once
// Collider: a shape on a scene object. With a Rigidbody on the same object or above it the
// shape is part of that body; otherwise it is static. An enabled collider on an active
// object is in the PhysicsWorld; disabling it or deactivating the object takes it out (a
// static one stays parked in Bullet, meeting nothing, so enabling it again allocates nothing).
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour, private TransformWatcher {
 public:
  // Out of line: the members hold Bullet types that only the sources know.
  Collider();
  ~Collider() override;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("isTrigger", isTrigger);
    v("center", center);
  }

  bool IsTrigger() const { return isTrigger; }
  // The body this collider belongs to while it is in the world; null for a static collider.
  Rigidbody* AttachedRigidbody() const { return body; }
  bool InWorld() const { return world != nullptr; }
  // Is this collider's layer one of the mask's?
  bool InLayerMask(int layerMask) const;
  // Is the world point inside the shape? Casts never hit a collider they start inside.
  virtual bool ContainsPoint(const Vector3& worldPoint) const = 0;
  // Static and solid, does it meet dynamic bodies alone? Casts see it all the same.
  virtual bool MeetsOnlyDynamicBodies() const { return false; }

  bool isTrigger = false;
  Vector3 center{0.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Edited fields take effect when the collider next joins the world.
  void OnValidate() override;
  // The shape at unit scale; the world applies the object's scale when the collider joins.
  virtual std::unique_ptr<btCollisionShape> CreateShape() = 0;

 private:
  friend class BoxColliderSet;
  friend class ContactTracker;
  friend class PhysicsWorld;
  friend class Rigidbody;

  btCollisionShape& Shape();
  // The static collision object, made on first use and kept for later enables.
  btCollisionObject& StaticObject();
  // Puts the static object where the transform is.
  void TakePlacement();
  // Takes the placement if the transform moved since; true when it did.
  bool PushPlacement();
  // Watched while static in a world, so the world syncs only the moved ones.
  void TransformMoved() override;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> staticObject;
  PhysicsWorld* world = nullptr;
  PhysicsWorld* staticHolder = nullptr;  // the world whose Bullet world holds staticObject
  Rigidbody* body = nullptr;
  uint32_t contactId = 0;  // names the collider in contact pairs; new on every join
  int worldIndex = -1;     // position in the world's static list
  int boxIndex = -1;       // position in the world's box set
  bool moved = false;      // on the world's list of moved statics
  bool unplaced = false;   // on the world's list of boxes to place before a cast
  Vector3 lastPosition{0.0f};
  Quaternion lastRotation{1, 0, 0, 0};
  Vector3 joinScale{1.0f};
};

}  // namespace Engine
