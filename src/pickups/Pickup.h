#pragma once
// Something on the road the player's vehicle collects by driving through it: it announces
// itself on OnPickupItem and goes back to its pool. Listeners do the rest.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "flow/Enums.h"
#include "world/IPooledObjectSubscriber.h"

namespace Zolta {

class Player;
class PooledObject;

class Pickup : public Engine::Behaviour, public IPooledObjectSubscriber {
  ENGINE_COMPONENT(Pickup, "Zolta.Pickup")
 public:
  // (what was picked up, where the player's vehicle was at that moment)
  static inline Engine::Event<PickupType, Engine::Vector3> OnPickupItem;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  // What collecting this pickup announces; nothing for a plain pickup.
  virtual void OnPickMeUp(Player&) {}
  void EnableMe() override {}

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  Engine::Ref<PooledObject> pooledObject;
};

}  // namespace Zolta
