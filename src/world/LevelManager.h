#pragma once
// Divides a level's road into speed stages: when the player passes the start of the next stage
// its speed multiplier goes onto the player's vehicle, at most one stage per frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "flow/IGameStateSubscriber.h"

namespace Zolta {

// One speed stage: from StartDistance (world z) on, the player drives at SpeedMultiplier.
struct LevelInfo {
  float StartDistance = 0;
  float SpeedMultiplier = 1;

  template <class V>
  void Reflect(V& v) {
    v("StartDistance", StartDistance);
    v("SpeedMultiplier", SpeedMultiplier);
  }
};

class LevelManager : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(LevelManager, "Zolta.LevelManager")
 public:
  static inline Engine::Ref<LevelManager> Instance;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("levels", levels);
  }

  int NextLevelIndex() const { return nextLevelIndex; }

  void EnterActiveState() override { SetEnabled(true); }
  void ExitActiveState() override { SetEnabled(false); }
  void ResetMe() override { nextLevelIndex = 0; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void EnterStage(const LevelInfo& stage);

  int32_t nextLevelIndex = 0;
  std::vector<LevelInfo> levels;
  Engine::Ref<Engine::Transform> playerTransform;
};

}  // namespace Zolta
