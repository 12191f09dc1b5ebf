#pragma once
// The global state machine of a scene. Controllers (its children) decide which changes are
// allowed; subscribers are switched on in their state and off in every other one; every
// accepted change is broadcast on OnChangeState.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "flow/GameState.h"

namespace Zolta {

class GameStateController;
class GameStateSubscriber;

class GameStateMachine : public Engine::Behaviour {
  ENGINE_COMPONENT(GameStateMachine, "Zolta.GameStateMachine")
 public:
  static inline Engine::Ref<GameStateMachine> Instance;
  // Raised after every accepted change, with the new state.
  static inline Engine::Event<GameState> OnChangeState;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("initialGameState", initialGameState);
  }

  void ChangeGameState(GameState gameState);
  GameState GetCurrentState() const { return currentGameState; }
  // Does the scene have a controller for state (so a change to it can be accepted)?
  bool HasGameState(GameState state) const {
    GameStateController* controller;
    return TryGetGameStateController(state, controller);
  }
  void AddGameStateSubscriber(GameStateSubscriber& subscriber);
  void RemoveGameStateSubscriber(GameStateSubscriber& subscriber);

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool TryGetGameStateController(GameState state, GameStateController*& controller) const;
  Engine::Coroutine InitialiseSequence();

  GameState initialGameState = GameState::None;
  GameState currentGameState = GameState::None;
  std::vector<Engine::Ref<GameStateController>> gameStateControllers;
  bool isInstance = false;
};

}  // namespace Zolta
