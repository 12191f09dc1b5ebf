/*
 * Awake turns the weights into running shares of their total, and EnableMe draws one number
 * against them, takes the chosen kind from the shared ObjectPool and parents it here. The spawned
 * object is remembered so that OnDestroy can release it.
 */
#include "world/SpawnPooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "world/ObjectPool.h"

namespace Zolta {

void SpawnPooledObject::Awake() {
  totalChance = 0;
  for (const auto& entry : objects) totalChance += entry.Chance;
  float sum = 0;
  for (auto& entry : objects) {
    sum += entry.Chance;
    // Chances 1 and 3 give 0.25 and 1, so a draw of 0.5 picks the second. With a zero total the
    // shares stay 0 and no draw picks anything.
    entry.CumulativeChance = totalChance > 0 ? sum / totalChance : 0;
  }
}

const PooledObjectSpawnChance* SpawnPooledObject::Choose(float r) const {
  for (const auto& entry : objects)
    if (r < entry.CumulativeChance) return &entry;
  return nullptr;
}

void SpawnPooledObject::EnableMe() {
  const PooledObjectSpawnChance* chosen = Choose(Engine::Random::Value());
  ObjectPool* pool = ObjectPool::Instance.Get();
  if (!chosen || !pool) return;
  PooledObject* spawned = pool->GetPooledObject(chosen->kind.Get());
  if (!spawned) return;
  spawned->transform().SetPosition(transform().Position());
  spawned->transform().SetParent(&transform());
  pooledObject = spawned;
}

void SpawnPooledObject::OnDestroy() {
  if (PooledObject* spawned = pooledObject.Get()) spawned->Release();
}

void DestroyMe::Awake() { Engine::Destroy(&gameObject(), timeout); }

}  // namespace Zolta
