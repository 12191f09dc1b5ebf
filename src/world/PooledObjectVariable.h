#pragma once
// Names one kind of pooled object: the asset is the pool's key, its name names the objects,
// and obj is the template copied into the pool.
#include "engine/core/Object.h"
#include "flow/ConfigurationAsset.h"

namespace Zolta {

class PooledObject;

class PooledObjectVariable : public ConfigurationAsset {
  ENGINE_ASSET(PooledObjectVariable, "Zolta.PooledObjectVariable")
 public:
  template <class V>
  void Reflect(V& v) {
    v("obj", obj);
  }
  PooledObject* GetValue() const { return obj.Get(); }
  void SetValue(PooledObject* value) { obj = value; }

 private:
  Engine::Ref<PooledObject> obj;
};

// How many objects of a kind exist in total (numbers new objects).
struct PooledObjectCount {
  Engine::Ref<Zolta::PooledObjectVariable> variable;
  int32_t Count = 0;

  template <class V>
  void Reflect(V& v) {
    v("PooledObjectVariable", variable);
    v("Count", Count);
  }
};

}  // namespace Zolta
