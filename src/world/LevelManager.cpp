/*
 * Walks the list of stages with one index: Update compares the player's z with the start of the
 * next stage, and EnterStage hands that stage's multiplier to the player and logs it. Only the
 * entry at the index is tested, so a stage listed after one with a larger StartDistance has to
 * wait for it. ResetMe rewinds the index.
 */
#include "world/LevelManager.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/SingleInstance.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"
#include "world/PlayerPlacement.h"

namespace Zolta {

namespace {

// Stage lines are written during play: formatted on the stack, not on the heap.
template <class... Args>
void LogCyan(fmt::format_string<Args...> format, Args&&... args) {
  std::array<char, 256> line;
  // format_to_n writes at most 256 characters but reports the untruncated length, hence the min on
  // the next line.
  auto written = fmt::format_to_n(line.data(), line.size(), format, std::forward<Args>(args)...);
  Engine::Log::Info(std::string_view(line.data(), std::min(written.size, line.size())));
}

}  // namespace

void LevelManager::Awake() {
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than on {} fiund in scene.Destroying slef..."))
    return;
  nextLevelIndex = 0;
  playerTransform = FindPlayerPlacement();
}

void LevelManager::Update() {
  Engine::Transform* player = playerTransform.Get();
  if (!player || nextLevelIndex < 0 || nextLevelIndex >= static_cast<int32_t>(levels.size())) return;
  const LevelInfo& stage = levels[static_cast<size_t>(nextLevelIndex)];
  // Standing exactly on the start does not count: with a start of 100, z 100 waits and z 101
  // enters.
  if (player->Position().z <= stage.StartDistance) return;
  EnterStage(stage);
  ++nextLevelIndex;
  if (nextLevelIndex < static_cast<int32_t>(levels.size())) return;
  // The index is already incremented, so with three stages this logs 3 where EnterStage logged 2.
  LogCyan("<color=cyan>Final level reached: {}</color>", nextLevelIndex);
  SetEnabled(false);
}

void LevelManager::EnterStage(const LevelInfo& stage) {
  Player* player = Player::Instance.Get();
  VehicleMover* mover = player ? player->GetVehicleMover() : nullptr;
  if (player) player->SetLevelSpeedMultiplier(stage.SpeedMultiplier);
  float baseSpeed = mover ? mover->Speed() : 0.0f;
  LogCyan("<color=cyan>Level {} - Start: {}, Speed mult: {}, Player speed: {}</color>", nextLevelIndex,
          stage.StartDistance, stage.SpeedMultiplier, stage.SpeedMultiplier * baseSpeed);
}

}  // namespace Zolta
