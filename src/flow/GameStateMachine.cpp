/*
 * Accepts or refuses changes of the game state and passes each accepted one on. A change goes
 * through a fixed path: the same state is turned down, then a state no controller holds, then one
 * a controller vetoes; after that every controller is told, the current state is stored and
 * OnChangeState is raised. Awake collects the controllers that all of this searches, so it must
 * run before any change or subscriber registration.
 */
#include "flow/GameStateMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"
#include "flow/GameStateController.h"
#include "flow/GameStateSubscriber.h"

namespace Zolta {

using Engine::EnumName;

void GameStateMachine::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Warning, "GameStateMachine already exists. Destroying self...");
  // A duplicate leaves here with no controllers, and Start skips its initial change, so it never
  // broadcasts.
  if (!isInstance) return;
  std::vector<GameStateController*> found;
  gameObject().GetComponentsInChildren(found);
  gameStateControllers.clear();
  for (GameStateController* controller : found) {
    controller->SetStateMachine(this);
    gameStateControllers.emplace_back(controller);
  }
}

void GameStateMachine::Start() {
  if (isInstance) StartCoroutine(InitialiseSequence());
}

Engine::Coroutine GameStateMachine::InitialiseSequence() {
  const char* name = EnumName(initialGameState);
  Engine::Log::Format(Engine::LogLevel::Info, this, "<color=green>START:</color> Initialise state machine: {}", name);
  ChangeGameState(initialGameState);
  Engine::Log::Format(Engine::LogLevel::Info, this, "<color=red>END:</color> Initialise state machine: {}", name);
  co_await Engine::WaitForEndOfFrame();
}

bool GameStateMachine::TryGetGameStateController(GameState state, GameStateController*& controller) const {
  controller = nullptr;
  // None means no state, so it is never found, even if a controller is left set to it.
  if (state == GameState::None) return false;
  for (const auto& ref : gameStateControllers) {
    if (ref && ref->GetActiveState() == state) {
      controller = ref.Get();
      return true;
    }
  }
  return false;
}

void GameStateMachine::ChangeGameState(GameState gameState) {
  // An initialGameState of None also ends here, since currentGameState starts as None: nothing is
  // raised.
  if (gameState == currentGameState) {
    Engine::Log::Format(Engine::LogLevel::Info, this, "Current state: {} is same as new state: {}",
                        EnumName(currentGameState), EnumName(gameState));
    return;
  }
  GameStateController* target;
  if (!TryGetGameStateController(gameState, target)) {
    Engine::Log::Format(Engine::LogLevel::Error, this, "Game state {} not found!", EnumName(gameState));
    return;
  }
  // All checks happen before the first notification.
  for (const auto& ref : gameStateControllers) {
    // Several controllers may share the target state; each of them can veto, not just the one the
    // lookup returned.
    if (ref && ref->GetActiveState() == gameState && !ref->AllowTransition(currentGameState)) {
      Engine::Log::Format(Engine::LogLevel::Warning, this, "{} does not allow transition from: {}",
                          ref->gameObject().Name(), EnumName(currentGameState));
      return;
    }
  }
  GameState previous = currentGameState;
  // Controllers run while currentGameState still holds the old state, so they get both states as
  // arguments.
  for (size_t i = 0; i < gameStateControllers.size(); ++i)
    if (GameStateController* controller = gameStateControllers[i].Get()) controller->ChangeState(gameState, previous);
  // Stored before the broadcast, so that a handler asking GetCurrentState sees the new state.
  currentGameState = gameState;
  Engine::Log::Format(Engine::LogLevel::Info, this, "Change game state to <color=yellow>{}</color>", EnumName(gameState));
  OnChangeState.Raise(currentGameState);
}

void GameStateMachine::AddGameStateSubscriber(GameStateSubscriber& subscriber) {
  GameStateController* controller;
  if (TryGetGameStateController(subscriber.GetActiveState(), controller)) controller->AddSubscriber(subscriber);
}

void GameStateMachine::RemoveGameStateSubscriber(GameStateSubscriber& subscriber) {
  GameStateController* controller;
  if (TryGetGameStateController(subscriber.GetActiveState(), controller)) controller->RemoveSubscriber(subscriber);
}

}  // namespace Zolta
