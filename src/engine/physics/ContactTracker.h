#pragma once
// Finds the collider pairs that began touching in the last step and hands out their enter
// notifications once the step is over. Physics sources only.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace Engine {

class Collider;

class ContactTracker {
 public:
  ContactTracker();
  // Scans the manifolds of the step just run and buffers the enters it finds.
  void Collect(btDispatcher& dispatcher);
  // Notifies both sides of each buffered enter; handlers may deactivate, destroy or move.
  void Dispatch();

 private:
  struct Touch {
    uint64_t key;
    Collider* a;  // from the manifold's first object
    Collider* b;
    std::array<ContactPoint, Collision::MaxContacts> points;  // normals point from b to a
    size_t pointCount;
  };
  struct Enter {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger;
    std::array<ContactPoint, Collision::MaxContacts> points;
    size_t pointCount;
    Vector3 velocityA;
    Vector3 velocityB;
  };

  void ScanManifold(const btPersistentManifold& manifold);
  Touch& TouchFor(size_t firstOfManifold, uint64_t key, Collider* a, Collider* b);
  bool WasTouching(uint64_t key) const;
  bool SeenEarlier(size_t index) const;
  void BufferEnter(const Touch& touch);
  // Tells self's object (and its body's, if another) that it met other.
  static void Notify(const Enter& enter, Collider& self, Collider& other, float normalSign);

  std::vector<Touch> touches;       // this step, in manifold order
  std::vector<uint64_t> touching;   // this step's keys, sorted
  std::vector<uint64_t> previous;   // the step before's keys, sorted
  std::vector<Enter> enters;
};

}  // namespace Engine
