/*
 * Awake subscribes to the setup event, whose response adds the pools and lays the starting road;
 * Update then extends that road by at most one object a frame. Both go through LayNext, which
 * takes the next kind from the pool, places it against lastObject and advances the index, count
 * and distance that ResetMe clears. Derived classes supply the lengths and the far end, and may
 * react to each laid object in Laid.
 */
#include "world/StreamingSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/BlockSpawner.h"
#include "world/DistanceCalculator.h"
#include "world/ObjectPool.h"
#include "world/PlayerPlacement.h"

namespace Zolta {

void StreamingSpawner::Awake() {
  GameStateSubscriber::Awake();
  playerTransform = FindPlayerPlacement();
  BlockSpawner::OnFinishSetup.Subscribe<&StreamingSpawner::FinishSetupResponse>(this);
}

void StreamingSpawner::OnDestroy() {
  GameStateSubscriber::OnDestroy();
  BlockSpawner::OnFinishSetup.Unsubscribe<&StreamingSpawner::FinishSetupResponse>(this);
}

void StreamingSpawner::Start() {
  // The index is not reset here: world setup has already used the sequence, and the road
  // must go on in its cyclic order.
  distanceCalculator = DistanceCalculator::Instance.Get();
}

void StreamingSpawner::FinishSetupResponse() {
  Engine::Log::Info("<color=green>START:</color> " + SetupTitle(), this);
  AddPools();
  // With the default 100 and objects 30 long, four are laid, at z = -10, 20, 50 and 80, and the
  // distance ends at 120.
  while (spawnedDistance < initialSpawnDistance) {
    PooledObject* laid = LayNext();
    if (!laid || LengthOf(*laid) <= 0) {
      // Nothing (or nothing with a length) to lay: the distance would never be covered.
      Engine::Log::Error(gameObject().Name() + " cannot lay road of any length; setup stopped", this);
      break;
    }
    Engine::Log::Format(Engine::LogLevel::Verbose, laid, "Activate {}", laid->CachedGameObject().Name());
  }
  Engine::Log::Info("<color=red>END:</color> " + SetupTitle(), this);
}

void StreamingSpawner::AddPools() const {
  ObjectPool* pool = ObjectPool::Instance.Get();
  if (!pool) return;
  for (size_t i = 0; i < sequence.size(); ++i) {
    // A kind gets its pool only at its first place in the sequence: for A, B, A the third entry
    // finds index 0, not 2, and is skipped.
    const auto first = std::find(sequence.begin(), sequence.end(), sequence[i]);
    if (first == sequence.begin() + static_cast<std::ptrdiff_t>(i)) pool->AddPool(sequence[i].Get(), amount);
  }
}

PooledObject* StreamingSpawner::LayNext() {
  ObjectPool* pool = ObjectPool::Instance.Get();
  if (sequence.empty() || !pool) return nullptr;
  PooledObject* laid = pool->GetPooledObject(sequence[static_cast<size_t>(spawnIndex)].Get());
  // The index moves on even when the pool gave nothing, so the next call tries the following kind.
  spawnIndex = (spawnIndex + 1) % static_cast<int32_t>(sequence.size());
  if (!laid) return nullptr;
  PooledObject* last = lastObject.Get();
  // After ResetMe the count is 0, so the road starts again at FirstZ even while lastObject still
  // refers to an earlier object.
  float z = spawnCounter == 0 || !last ? FirstZ : last->CachedTransform().Position().z + LengthOf(*last);
  laid->CachedTransform().SetPosition({0, 0, z});
  spawnedDistance += LengthOf(*laid);
  lastObject = laid;
  laid->CachedGameObject().SetActive(true);
  ++spawnCounter;
  Laid(*laid);
  return laid;
}

void StreamingSpawner::Update() {
  PooledObject* last = lastObject.Get();
  Engine::Transform* player = playerTransform.Get();
  if (!last || !player) return;
  if (FarEndZ(*last) - player->Position().z < createDistance) LayNext();
}

void StreamingSpawner::ResetMe() {
  GameStateSubscriber::ResetMe();
  spawnCounter = 0;
  spawnIndex = 0;
  spawnedDistance = 0;
  Engine::Log::Info("Reset section spawner", this);
}

}  // namespace Zolta
