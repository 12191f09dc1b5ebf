#include "world/Hills.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Zolta {

void Hills::Awake() { pooledObject = GetComponent<PooledObject>(); }

void Hills::OnTriggerEnter(Engine::Collider& other) {
  // Already returned by an earlier contact of the same step.
  if (!gameObject().ActiveInHierarchy()) return;
  if (!other.gameObject().GetComponent<HillDeactivator>()) return;
  if (PooledObject* pooled = pooledObject.Get()) pooled->Release();
}

}  // namespace Zolta
