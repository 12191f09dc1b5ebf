#pragma once
// Everything on the road comes from here and goes back here: one stack of inactive objects
// per kind, filled at world setup, grown on demand with a warning.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "world/PooledObject.h"
#include "world/PooledObjectVariable.h"

namespace Zolta {

class ObjectPool : public Engine::Behaviour {
  ENGINE_COMPONENT(ObjectPool, "Zolta.ObjectPool")
 public:
  static inline Engine::Ref<ObjectPool> Instance;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("defaultPoolSize", defaultPoolSize);
    v("objectsToSpawn", objectsToSpawn);
  }

  // The first size requested for a kind wins; 0 or less means the default size.
  void AddPool(PooledObjectVariable* variable, int poolSize);
  // An active object of the kind, or null when the kind has no pool.
  PooledObject* GetPooledObject(PooledObjectVariable* variable);
  void ReturnToPool(PooledObject& pooledObject);

  bool HasPool(const PooledObjectVariable* variable) const { return pools.count(variable) > 0; }
  size_t StackSize(const PooledObjectVariable* variable) const;
  int TotalCount(const PooledObjectVariable* variable) const;
  int DefaultPoolSize() const { return defaultPoolSize; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupWorldResponse();
  PooledObject* CreateObject(PooledObjectVariable& variable, int number);

  int32_t defaultPoolSize = 10;
  std::vector<Engine::Ref<PooledObjectVariable>> objectsToSpawn;
  std::vector<PooledObjectCount> counts;
  std::map<const PooledObjectVariable*, std::vector<Engine::Ref<PooledObject>>> pools;
  bool isInstance = false;
};

}  // namespace Zolta
