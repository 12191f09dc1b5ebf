#include "pickups/Pickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "vehicles/Player.h"
#include "world/ObjectPool.h"
#include "world/PooledObject.h"

namespace Zolta {

void Pickup::Awake() { pooledObject = GetComponent<PooledObject>(); }

void Pickup::OnTriggerEnter(Engine::Collider& other) {
  // A pickup already collected in this step is back in its pool.
  if (!gameObject().ActiveInHierarchy()) return;
  Player* player = other.gameObject().GetComponent<Player>();
  if (!player) return;
  OnPickMeUp(*player);
  Engine::Log::Format(Engine::LogLevel::Verbose, this, "{} picked up", gameObject().Name());
  if (PooledObject* pooled = pooledObject.Get()) pooled->Release();
}

}  // namespace Zolta
