#pragma once
// Spawns one pooled object, chosen by weight, at its own place each time its pooled owner is
// placed for use.
#include <vector>

#include "engine/core/Component.h"
#include "world/IPooledObjectSubscriber.h"
#include "world/PooledObjectVariable.h"

namespace Zolta {

class PooledObject;

struct PooledObjectSpawnChance {
  Engine::Ref<PooledObjectVariable> kind;
  float Chance = 0;
  float CumulativeChance = 0;

  template <class V>
  void Reflect(V& v) {
    v("PooledObject", kind);
    v("Chance", Chance);
  }
};

class SpawnPooledObject : public Engine::Behaviour, public IPooledObjectSubscriber {
  ENGINE_COMPONENT(SpawnPooledObject, "Zolta.SpawnPooledObject")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("objects", objects);
  }

  void EnableMe() override;
  // The entry a draw r in [0, 1] picks: the first with r below its cumulative chance.
  const PooledObjectSpawnChance* Choose(float r) const;
  PooledObject* Spawned() const { return pooledObject.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<PooledObjectSpawnChance> objects;
  float totalChance = 0;
  Engine::Ref<PooledObject> pooledObject;
};

// Destroys its own object timeout seconds after creation.
class DestroyMe : public Engine::Behaviour {
  ENGINE_COMPONENT(DestroyMe, "Zolta.DestroyMe")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("timeout", timeout);
  }

 protected:
  void Awake() override;

 private:
  float timeout = 0;
};

}  // namespace Zolta
