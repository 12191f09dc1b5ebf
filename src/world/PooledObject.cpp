/*
 * Awake collects the subscribers among the object's components and children, EnableMe notifies
 * them after placement, and Release passes the object to the pool that made it.
 */
#include "world/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "world/ObjectPool.h"

namespace Zolta {

void PooledObject::Awake() {
  subscribers.clear();
  std::vector<IPooledObjectSubscriber*> found;
  gameObject().GetComponentsInChildren(found);
  // The component reference is kept beside the raw interface pointer so EnableMe can tell when a
  // subscriber has been destroyed and skip it.
  for (IPooledObjectSubscriber* s : found) subscribers.push_back({dynamic_cast<Engine::Component*>(s), s});
}

void PooledObject::EnableMe() {
  for (size_t i = 0; i < subscribers.size(); ++i)
    if (subscribers[i].component) subscribers[i].subscriber->EnableMe();
}

void PooledObject::Release() {
  if (ObjectPool* owner = pool.Get()) owner->ReturnToPool(*this);
}

void PooledObject::Update() {
  if (transform().Position().z < ReturnBehindZ) Release();
}

void PooledObject::OnTriggerEnter(Engine::Collider& other) {
  if (!gameObject().ActiveInHierarchy() || ignoreDeactivator) return;
  if (other.gameObject().GetComponent<PooledObjectDeactivator>()) Release();
}

}  // namespace Zolta
