#pragma once
// A hill beside the road: goes back to its pool when it meets a hill deactivation volume.
#include "engine/core/Component.h"
#include "world/ObjectPool.h"

namespace Zolta {

class Hills : public Engine::Behaviour {
  ENGINE_COMPONENT(Hills, "Zolta.Hills")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  Engine::Ref<PooledObject> pooledObject;
};

// Marks the trigger volumes that return hills.
class HillDeactivator : public Engine::Behaviour {
  ENGINE_COMPONENT(HillDeactivator, "Zolta.HillDeactivator")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

}  // namespace Zolta
