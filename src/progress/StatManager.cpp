#include "progress/StatManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Zolta {

void StatManager::Awake() {
  if (Instance && Instance.Get() != this) {
    Engine::Log::Info(fmt::format("More than on {} fiund in scene.Destroying slef...", StaticTypeName), this);
    Engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void StatManager::Start() { playerStats = PlayerStats(); }

void StatManager::UpdateStat(StatType type, float newValue) {
  playerStats.SetStat(type, newValue);
  OnUpdateStats.Raise(type, newValue);
}

void StatManager::AddToStat(StatType type, float newValue) {
  playerStats.AddToStat(type, newValue);
  OnUpdateStats.Raise(type, playerStats.GetStat(type));
}

}  // namespace Zolta
