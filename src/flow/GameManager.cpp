/*
 * Drives a run from the state machine's changes: SetupWorld starts a coroutine that raises the
 * build event and then requests the next state, and Gameplay starts the clock. Update counts the
 * delivery time down, and time-up and death both go through EndRun, which starts one delayed
 * game-over sequence. A delivery made after time-up can cancel that sequence and let the run go
 * on. The flags isPlaying, timeUp and runEnded keep these paths apart, so change them together.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "flow/Extensions.h"
#include "flow/GameStateMachine.h"
#include "flow/Registry.h"
#include "progress/PlayerDataManager.h"
#include "vehicles/Health.h"
#include "vehicles/Player.h"
#include "world/DeliverySpot.h"

namespace Zolta {

void GameManager::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than on {} fiund in scene.Destroying slef...");
  // A manager that did not become the instance stops here, before the base Awake and the
  // subscriptions; OnDestroy makes the same check so that it undoes only what was done.
  if (!isInstance) return;
  GameStateSubscriber::Awake();
  if (!registry) Engine::Log::Error("GameManager has no registry", this);
  if (registry && registry->UseFog()) Engine::RenderSettings::Current().fog = true;
  // The free play flag lives in the registry, not here, so it is switched off for each new
  // manager; Update reads it to decide whether time can run out.
  if (registry) registry->SetFreePlay(false);
  GameStateMachine::OnChangeState.Subscribe<&GameManager::ChangeGameStateResponse>(this);
  Player::OnDie.Subscribe<&GameManager::PlayerDieResponse>(this);
  DeliverySpot::OnMakeDelivery.Subscribe<&GameManager::MakeDeliveryResponse>(this);
}

void GameManager::OnDestroy() {
  if (!isInstance) return;
  GameStateSubscriber::OnDestroy();
  // The events are static and outlive this object, so a subscription left behind would call a
  // destroyed manager.
  GameStateMachine::OnChangeState.Unsubscribe<&GameManager::ChangeGameStateResponse>(this);
  Player::OnDie.Unsubscribe<&GameManager::PlayerDieResponse>(this);
  DeliverySpot::OnMakeDelivery.Unsubscribe<&GameManager::MakeDeliveryResponse>(this);
}

void GameManager::ChangeGameStateResponse(GameState state) {
  OnChangeState.Raise(state);
  // Back from a pause the run goes on as it was: one that ran out of time stays ended.
  bool resumed = previousState == GameState::Pause;
  // Must follow the comparison above, which needs the state before this one. Gameplay, Pause,
  // Gameplay gives resumed = true on the last change, and StartGame is not called.
  previousState = state;
  if (state == GameState::Gameplay && !resumed) StartGame();
  else if (state == GameState::SetupWorld) StartCoroutine(SetupSequence());
}

Engine::Coroutine GameManager::SetupSequence() {
  Extensions::DebugSeparator(this, "green");
  Engine::Log::Info("<color=green>SETUP WORLD</color>", this);
  Extensions::DebugSeparator(this, "green");
  OnSetupWorld.Raise();
  // Listeners of OnSetupWorld finish before the wait, and the next state is requested only after
  // it. The machine is looked up afterwards because it may have gone meanwhile.
  co_await Engine::WaitForEndOfFrame();
  GameStateMachine* machine = GameStateMachine::Instance.Get();
  if (!machine) co_return;
  machine->ChangeGameState(showIntroCutscene && !HasSeenIntro() ? GameState::IntroCutscene : GameState::PreGame);
}

// A missing manager or record counts as not seen, so an enabled intro is then shown.
bool GameManager::HasSeenIntro() const {
  PlayerDataManager* playerData = PlayerDataManager::Instance.Get();
  PlayerDataSO* record = playerData ? playerData->GetPlayerData() : nullptr;
  return record && record->PlayerData.hasSeenIntro;
}

void GameManager::StartGame() {
  if (isPlaying) return;
  isPlaying = true;
  timeUp = false;
  Extensions::DebugSeparator(this, "green");
  Engine::Log::Info("<color=green>START GAME</color>", this);
  Extensions::DebugSeparator(this, "green");
  OnStartGame.Raise();
  // Set after the event, so this replaces any delivery time a listener of OnStartGame has added.
  deliveryTime = registry ? registry->InitialDeliveryTime() : 0;
}

void GameManager::Update() {
  GameStateMachine* machine = GameStateMachine::Instance.Get();
  // Both clocks stand still outside Gameplay, for example during Pause.
  if (!isPlaying || !machine || machine->GetCurrentState() != GameState::Gameplay) return;
  float frameTime = Engine::Time::DeltaTime();
  // Stops at 0: with 0.01 s left and a frame of 0.016 s the result is 0, not -0.006, and the run
  // ends in this same frame.
  deliveryTime = std::clamp(deliveryTime - frameTime, 0.0f, std::numeric_limits<float>::max());
  gameTime += frameTime;
  // In free play the timer still falls to 0 and gameTime still grows, but time-up is not raised.
  if (registry && registry->FreePlay()) return;
  if (deliveryTime <= 0) {
    isPlaying = false;
    timeUp = true;
    deliveryTime = 0;
    EndRun(GameOverReason::TimeUp);
  }
}

void GameManager::TimeUp() { EndRun(GameOverReason::TimeUp); }

void GameManager::PlayerDieResponse() { EndRun(GameOverReason::PlayerDeath); }

void GameManager::EndRun(GameOverReason reason) {
  // A death reported later wins over an earlier time-up; the run still ends once.
  if (gameOverReason != GameOverReason::PlayerDeath) gameOverReason = reason;
  // A time-up followed by a death one second later changes the reason above and returns here, so
  // the sequence already waiting reports PlayerDeath and no second one starts.
  if (runEnded) return;
  runEnded = true;
  gameOverSequence = StartCoroutine(GameOverSequence());
}

Engine::Coroutine GameManager::GameOverSequence() {
  co_await Engine::WaitForSeconds(GameOverDelay);
  Player* player = Player::Instance.Get();
  // Checked again after the delay, so a player who died while it ran is reported as dead even if
  // time-up ended the run.
  if (player && player->IsDead()) gameOverReason = GameOverReason::PlayerDeath;
  Engine::Log::Format(Engine::LogLevel::Info, this, "<color=red>GAME OVER</color> {}", Engine::EnumName(gameOverReason));
  OnGameOver.Raise(gameOverReason);
  if (GameStateMachine* machine = GameStateMachine::Instance.Get()) machine->ChangeGameState(GameState::GameOver);
}

void GameManager::MakeDeliveryResponse(int) {
  Player* player = Player::Instance.Get();
  // A death is final: only a run that ran out of time can be rescued.
  if (!timeUp || gameOverReason == GameOverReason::PlayerDeath || !player || player->IsDead()) return;
  // Rescue after time-up: the spot has already added its time.
  StopAllCoroutines();
  // Clearing this lets a later time-up or death start a new sequence; left true, EndRun would
  // return early and the run could not end again.
  runEnded = false;
  isPlaying = true;
}

}  // namespace Zolta
