#pragma once
// The scheme shared by the road's spawners: at world setup (on BlockSpawner::OnFinishSetup)
// add a pool per kind of the sequence and lay objects end to end from z = -10 until the
// initial distance is covered; then, while enabled, lay one more per frame whenever the player
// comes closer than createDistance to the far end. Kinds are used cyclically.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "flow/GameStateSubscriber.h"
#include "world/ObjectPool.h"

namespace Zolta {

class DistanceCalculator;

class StreamingSpawner : public GameStateSubscriber {
 public:
  // Where the first object goes along z.
  static constexpr float FirstZ = -10.0f;

  PooledObject* LastObject() const { return lastObject.Get(); }
  float SpawnedDistance() const { return spawnedDistance; }
  uint32_t SpawnCounter() const { return spawnCounter; }
  int SpawnIndex() const { return spawnIndex; }

  // The state cascade, then the counters start over.
  void ResetMe() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  // Length along z of a laid object; the next one goes that far beyond it.
  virtual float LengthOf(PooledObject& laid) const = 0;
  // World z of the far end of the road when last is the object laid last.
  virtual float FarEndZ(PooledObject& last) const = 0;
  // Names the setup in its START and END lines.
  virtual std::string SetupTitle() const = 0;
  // The object has been placed, counted and activated.
  virtual void Laid(PooledObject&) {}

  std::vector<Engine::Ref<PooledObjectVariable>> sequence;
  int32_t amount = 5;
  float initialSpawnDistance = 100;
  float createDistance = 60;

  float spawnedDistance = 0;
  uint32_t spawnCounter = 0;
  int32_t spawnIndex = 0;
  Engine::Ref<PooledObject> lastObject;
  Engine::Ref<Engine::Transform> playerTransform;
  Engine::Ref<DistanceCalculator> distanceCalculator;

 private:
  void FinishSetupResponse();
  void AddPools() const;
  // The next object of the sequence, placed beyond the last; null when the pool gave none.
  PooledObject* LayNext();
};

}  // namespace Zolta
