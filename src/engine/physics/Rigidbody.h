#pragma once
// Rigidbody: makes the colliders of its object (and of the objects below it) one moving
// body. Dynamic bodies are moved by the simulation and write their placement back to the
// transform; kinematic bodies follow their transform and push dynamic ones aside.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;

namespace Engine {

class Collider;
class PhysicsWorld;

// Impulse divides by the mass; VelocityChange adds to the velocity as it is.
enum class ForceMode { Impulse, VelocityChange };

class Rigidbody final : public Component, private TransformWatcher {
  ENGINE_COMPONENT(Rigidbody, "Engine.Rigidbody")
 public:
  Rigidbody();
  ~Rigidbody() override;

  template <class V>
  void Reflect(V& v) {
    v("isKinematic", isKinematic);
    v("useGravity", useGravity);
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
  }

  bool IsKinematic() const { return isKinematic; }
  // Switches between kinematic and dynamic at run time; velocities start at zero either way.
  void SetKinematic(bool kinematic);
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& velocity);
  // Kinematic bodies ignore forces, as they ignore velocities set on them.
  void AddForce(const Vector3& force, ForceMode mode);
  void AddTorque(const Vector3& torque, ForceMode mode);
  // What contacts report: the velocity a dynamic body had coming into the step (the solver
  // has already stopped it after), a kinematic body's velocity from its move in the step.
  Vector3 ContactVelocity() const;

  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1;
  // Fractions of the linear and angular velocity lost per second while dynamic.
  float drag = 0;
  float angularDrag = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnValidate() override;

 private:
  friend class PhysicsWorld;

  btRigidBody& Body() const;
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  Collider* ColliderAt(int childIndex) const;
  const std::vector<Collider*>& Colliders() const { return colliders; }
  bool HasShapes() const { return !colliders.empty(); }
  // One convex collider is the body's shape itself, and the Bullet body sits where that
  // collider is; anything else goes through the compound (which costs allocations per new
  // contact pair and per box cast that overlaps it).
  bool IsSinglePart() const;
  btCollisionShape& BodyShape() const;
  // The Bullet body's placement for the transform's; keeps partOffset for the next move.
  btTransform BodyPlacement(const Vector3& position, const Quaternion& rotation);
  // A kinematic body that moved without turning keeps its Bullet basis; only its origin moves.
  void ShiftKinematic(const Vector3& position);
  // Where the collider at index (in the compound's order) is in the world, as Bullet has it.
  btTransform PartPlacement(size_t index) const;
  // Mass, inertia, flags and gravity from the fields.
  void ApplyMotionType();
  // Pushes a transform moved by game code into the body; true when it moved.
  bool PushPlacement();
  // Writes a dynamic body's simulated placement to its transform; true when it did.
  bool WriteBack();
  // Watched while in a world, so the world syncs only the moved bodies.
  void TransformMoved() override;

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> colliders;  // in the order of the compound's children
  PhysicsWorld* world = nullptr;
  PhysicsWorld* bulletHolder = nullptr;  // the world whose Bullet world holds body, in play or parked
  int worldIndex = -1;  // position in the world's body list
  bool moved = false;   // on the world's list of moved bodies
  bool unplaced = false;  // on the world's list of boxes to place before a cast
  Vector3 lastPosition{0.0f};
  Quaternion lastRotation{1, 0, 0, 0};
  // A single part's offset from the transform, turned by lastRotation, as BodyPlacement had it.
  Vector3 partOffset{0.0f};
  Vector3 velocityBeforeStep{0.0f};
};

}  // namespace Engine
