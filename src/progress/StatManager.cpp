/*
 * Keeps the statistics table and raises a static event after each change, so listeners need no
 * reference to the manager.
 */
#include "progress/StatManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"

namespace Zolta {

void StatManager::Awake() {
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than on {} fiund in scene.Destroying slef...")) return;
}

void StatManager::Start() { playerStats = PlayerStats(); }

void StatManager::UpdateStat(StatType type, float newValue) {
  playerStats.SetStat(type, newValue);
  OnUpdateStats.Raise(type, newValue);
}

void StatManager::AddToStat(StatType type, float newValue) {
  playerStats.AddToStat(type, newValue);
  // Reads the total back, since listeners expect the new value: adding 5 to 10 announces 15.
  OnUpdateStats.Raise(type, playerStats.GetStat(type));
}

}  // namespace Zolta
