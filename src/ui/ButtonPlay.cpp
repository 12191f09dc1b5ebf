#include "ui/ButtonPlay.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "progress/PlayerDataManager.h"

namespace Zolta {

namespace {
constexpr int NoLevelCompleted = -1;
}

bool ButtonPlay::IntroStillToSee() const {
  PlayerDataManager* manager = PlayerDataManager::Instance.Get();
  PlayerDataSO* record = manager ? manager->GetPlayerData() : nullptr;
  return record && !record->PlayerData.hasSeenIntro && !registry->TutorialScene().SceneName().empty();
}

int ButtonPlay::SaveAndReadProgress() const {
  PlayerDataManager* manager = PlayerDataManager::Instance.Get();
  PlayerDataSO* record = manager ? manager->GetPlayerData() : nullptr;
  if (!record) return NoLevelCompleted;
  manager->SavePlayerData();
  int32_t& lastCompleted = record->PlayerData.lastCompletedLevel;
  // The finish line records the index of the level, so the last level done is count - 1;
  // either way no level follows and the next scene would be the menu again.
  bool everyLevelCompleted = lastCompleted + 1 >= static_cast<int>(registry->Levels().size());
  if (resetLevelProgressIfCompleted && everyLevelCompleted) {
    lastCompleted = NoLevelCompleted;
    Engine::Log::Format(Engine::LogLevel::Info, this, "Reset last completed level to {}", lastCompleted);
    manager->SavePlayerData();
  }
  return lastCompleted;
}

void ButtonPlay::ClickMe() {
  if (!registry) {
    Engine::Log::Error("ButtonPlay has no registry", this);
    return;
  }
  if (IntroStillToSee()) {
    Engine::SceneManager::LoadScene(registry->TutorialScene().SceneName());
    return;
  }
  Engine::SceneManager::LoadScene(registry->GetNextScene(SaveAndReadProgress()).SceneName());
}

}  // namespace Zolta
