#pragma once
// The run's statistics (a PlayerStats table, fresh before the first frame) as a scene
// singleton; every change is announced on OnUpdateStats with the value after it. The XP
// report reads Score; the HUD's XP bar and delivery counter listen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "flow/Enums.h"
#include "progress/PlayerStats.h"

namespace Zolta {

class StatManager : public Engine::Behaviour {
  ENGINE_COMPONENT(StatManager, "Zolta.StatManager")
 public:
  static inline Engine::Ref<StatManager> Instance;
  static inline Engine::Event<StatType, float> OnUpdateStats;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  float GetStat(StatType type) const { return playerStats.GetStat(type); }
  // Sets the statistic, then announces (type, newValue).
  void UpdateStat(StatType type, float newValue);
  // Adds to the statistic, then announces (type, the total after the addition).
  void AddToStat(StatType type, float newValue);

 protected:
  void Awake() override;
  void Start() override;

 private:
  PlayerStats playerStats;
};

}  // namespace Zolta
