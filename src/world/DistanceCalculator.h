#pragma once
// Measures how far the road reaches ahead of the player.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "flow/GameStateSubscriber.h"

namespace Zolta {

class SectionSpawner;

class DistanceCalculator : public GameStateSubscriber {
  ENGINE_COMPONENT(DistanceCalculator, "Zolta.DistanceCalculator")
 public:
  static inline Engine::Ref<DistanceCalculator> Instance;

  template <class V>
  void Reflect(V& v) {
    GameStateSubscriber::Reflect(v);
  }

  // From the player to the end marker of the last section, as of the last enabled frame.
  float PlayerDistToWorldEnd() const { return playerDistToWorldEnd; }
  // The player's world position moved forwardDistance along z.
  Engine::Vector3 GetPositionAheadOfPlayer(float forwardDistance) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetupWorldResponse();

  float playerDistToWorldEnd = 0;
  Engine::Ref<Engine::Transform> playerTransform;
  Engine::Ref<SectionSpawner> sectionSpawner;
  bool isInstance = false;
};

}  // namespace Zolta
