#pragma once
// A poolable object: it returns itself to its pool when it falls behind the start or
// touches a deactivation volume, and tells its subscribers when it is placed for use.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "world/IPooledObjectSubscriber.h"
#include "world/PooledObjectVariable.h"

namespace Zolta {

class ObjectPool;

class PooledObject : public Engine::Behaviour {
  ENGINE_COMPONENT(PooledObject, "Zolta.PooledObject")
 public:
  // Objects further back than this along the road have been passed for good.
  static constexpr float ReturnBehindZ = -10.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("ignoreDeactivator", ignoreDeactivator);
    v("pooledObjectVariable", pooledObjectVariable);
  }

  PooledObjectVariable* GetPooledObjectVariable() const { return pooledObjectVariable.Get(); }
  void SetPooledObjectVariable(PooledObjectVariable* value) { pooledObjectVariable = value; }
  ObjectPool* Pool() const { return pool.Get(); }
  void SetPool(ObjectPool* value) { pool = value; }
  Engine::Transform& CachedTransform() const { return transform(); }
  Engine::GameObject& CachedGameObject() const { return gameObject(); }
  bool IgnoreDeactivator() const { return ignoreDeactivator; }

  // Call after placing the object.
  void EnableMe();
  void Release();

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend class ObjectPool;
  struct Subscriber {
    Engine::Ref<Engine::Component> component;
    IPooledObjectSubscriber* subscriber;
  };

  bool ignoreDeactivator = false;
  Engine::Ref<PooledObjectVariable> pooledObjectVariable;
  Engine::Ref<ObjectPool> pool;
  std::vector<Subscriber> subscribers;
  bool onStack = false;
};

// Marks trigger volumes that return the pooled objects touching them.
class PooledObjectDeactivator : public Engine::Behaviour {
  ENGINE_COMPONENT(PooledObjectDeactivator, "Zolta.PooledObjectDeactivator")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

}  // namespace Zolta
