/*
 * Turns key presses, focus loss and window closing into pause requests and saves. The input
 * handlers never touch the time scale: they ask the state machine for a change, and only its
 * broadcast freezes or thaws the game. A refused request therefore leaves time running, and a
 * pause requested elsewhere freezes it just the same.
 */
#include "flow/PauseController.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "flow/GameStateMachine.h"
#include "progress/PlayerDataManager.h"
#include "vehicles/InputReader.h"

namespace Zolta {
namespace {

GameState CurrentState() {
  GameStateMachine* machine = GameStateMachine::Instance.Get();
  return machine ? machine->GetCurrentState() : GameState::None;
}

void RequestState(GameState state) {
  if (GameStateMachine* machine = GameStateMachine::Instance.Get()) machine->ChangeGameState(state);
}

}  // namespace

// Awake and OnDestroy both walk this one list, so whatever is subscribed is also unsubscribed; add
// new events here.
template <class Fn>
void PauseController::ForEachSubscription(Engine::InputSystem* input, Fn fn) {
  using Self = PauseController;
  fn(InputReader::OnCancel, Engine::Delegate<>::Member<&Self::TogglePauseResponse>(this));
  fn(InputReader::OnPause, Engine::Delegate<>::Member<&Self::TogglePauseResponse>(this));
  fn(GameStateMachine::OnChangeState, Engine::Delegate<GameState>::Member<&Self::ChangeGameStateResponse>(this));
  // The input system may be gone at shutdown, and its events with it.
  if (!input) return;
  fn(input->OnFocusChanged(), Engine::Delegate<bool>::Member<&Self::FocusChangedResponse>(this));
  fn(input->OnClosing(), Engine::Delegate<>::Member<&Self::ClosingResponse>(this));
}

void PauseController::Awake() {
  ForEachSubscription(Engine::InputSystem::Current(), [](auto& event, auto handler) { event.Subscribe(handler); });
}

void PauseController::OnDestroy() {
  ForEachSubscription(Engine::InputSystem::Current(), [](auto& event, auto handler) { event.Unsubscribe(handler); });
  // Leaving the scene from the pause screen (restart, main menu) must not freeze the next one.
  if (paused) Thaw();
}

void PauseController::TogglePauseResponse() {
  GameState state = CurrentState();
  // In states other than Gameplay and Pause the keys do nothing.
  if (state == GameState::Gameplay) RequestState(GameState::Pause);
  else if (state == GameState::Pause) RequestState(GameState::Gameplay);
}

void PauseController::FocusChangedResponse(bool focused) {
  // Regaining focus does not resume; the player has to close the pause.
  if (!focused && CurrentState() == GameState::Gameplay) RequestState(GameState::Pause);
}

void PauseController::ClosingResponse() { SaveRecord(); }

void PauseController::ChangeGameStateResponse(GameState state) {
  // The paused flag lets each pause freeze once. With a time scale of 1, Freeze stores 1 and sets
  // 0; a second Freeze would store 0, and Thaw would then leave the game standing still.
  if (state == GameState::Pause && !paused) Freeze();
  else if (state != GameState::Pause && paused) Thaw();
}

void PauseController::Freeze() {
  paused = true;
  timeScaleBefore = Engine::Time::TimeScale();
  Engine::Time::SetTimeScale(0);
  SaveRecord();
}

void PauseController::Thaw() {
  paused = false;
  Engine::Time::SetTimeScale(timeScaleBefore);
}

void PauseController::SaveRecord() {
  if (PlayerDataManager* manager = PlayerDataManager::Instance.Get()) manager->SavePlayerData();
}

}  // namespace Zolta
