#include "flow/GameStateMachine.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "flow/GameStateController.h"
#include "flow/GameStateSubscriber.h"

namespace Zolta {

using Engine::EnumName;

void GameStateMachine::Awake() {
  if (Instance && Instance.Get() != this) {
    Engine::Log::Warning("GameStateMachine already exists. Destroying self...", this);
    Engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  isInstance = true;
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
  Engine::Log::Info(fmt::format("<color=green>START:</color> Initialise state machine: {}", name), this);
  ChangeGameState(initialGameState);
  Engine::Log::Info(fmt::format("<color=red>END:</color> Initialise state machine: {}", name), this);
  co_await Engine::WaitForEndOfFrame();
}

bool GameStateMachine::TryGetGameStateController(GameState state, GameStateController*& controller) const {
  controller = nullptr;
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
  if (gameState == currentGameState) {
    Engine::Log::Info(std::string("Current state: ") + EnumName(currentGameState) +
                          " is same as new state: " + EnumName(gameState),
                      this);
    return;
  }
  GameStateController* target;
  if (!TryGetGameStateController(gameState, target)) {
    Engine::Log::Error(fmt::format("Game state {} not found!", EnumName(gameState)), this);
    return;
  }
  // All checks happen before the first notification.
  for (const auto& ref : gameStateControllers) {
    if (ref && ref->GetActiveState() == gameState && !ref->AllowTransition(currentGameState)) {
      Engine::Log::Warning(fmt::format("{} does not allow transition from: {}", ref->gameObject().Name(),
                                       EnumName(currentGameState)),
                           this);
      return;
    }
  }
  GameState previous = currentGameState;
  for (size_t i = 0; i < gameStateControllers.size(); ++i)
    if (GameStateController* controller = gameStateControllers[i].Get()) controller->ChangeState(gameState, previous);
  currentGameState = gameState;
  Engine::Log::Info(fmt::format("Change game state to <color=yellow>{}</color>", EnumName(gameState)), this);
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
