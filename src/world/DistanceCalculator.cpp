/*
 * Once per update, takes the player's z from the end of the spawner's last section and stores the
 * result for others to poll. The player is looked up in Awake but the section spawner only when
 * OnSetupWorld is raised, so the distance stays 0 until then.
 */
#include "world/DistanceCalculator.h"

#include "engine/core/SingleInstance.h"
#include "flow/GameManager.h"
#include "world/PlayerPlacement.h"
#include "world/SectionSpawner.h"

namespace Zolta {

void DistanceCalculator::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "{} has been found. Destroying self...");
  if (!isInstance) return;
  GameStateSubscriber::Awake();
  playerTransform = FindPlayerPlacement();
  GameManager::OnSetupWorld.Subscribe<&DistanceCalculator::SetupWorldResponse>(this);
}

void DistanceCalculator::OnDestroy() {
  // A rejected duplicate never subscribed or ran the base Awake, so it has nothing to undo.
  if (!isInstance) return;
  GameStateSubscriber::OnDestroy();
  GameManager::OnSetupWorld.Unsubscribe<&DistanceCalculator::SetupWorldResponse>(this);
}

void DistanceCalculator::SetupWorldResponse() {
  sectionSpawner = SectionSpawner::Instance.Get();
  Engine::Log::Info("Setup distance calculator", this);
}

void DistanceCalculator::Update() {
  SectionSpawner* spawner = sectionSpawner.Get();
  Section* last = spawner ? spawner->LastSection() : nullptr;
  Engine::Transform* player = playerTransform.Get();
  // A section ending at z 120 with the player at 45 gives 75; if either is missing, the previous
  // value stays.
  if (last && player) playerDistToWorldEnd = last->EndZ() - player->Position().z;
}

Engine::Vector3 DistanceCalculator::GetPositionAheadOfPlayer(float forwardDistance) const {
  Engine::Transform* player = playerTransform.Get();
  Engine::Vector3 position = player ? player->Position() : Engine::Vector3(0.0f);
  return position + Engine::Vector3(0, 0, forwardDistance);
}

}  // namespace Zolta
