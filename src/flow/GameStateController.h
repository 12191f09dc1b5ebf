/*
 * Declares the component that ties one game state to its subscribers. The state and its allowed
 * ancestors come from reflected data, while the machine and the subscribers are set at run time.
 * ChangeState takes each change and picks the enter or the exit call.
 */
#pragma once
// One per game state, a child of the machine: which states it may be entered from, and the
// subscribers that run in it.
#include <vector>

#include "engine/core/Component.h"
#include "flow/GameState.h"

namespace Zolta {

class GameStateMachine;
class GameStateSubscriber;

class GameStateController : public Engine::Behaviour {
  ENGINE_COMPONENT(GameStateController, "Zolta.GameStateController")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("activeGameState", activeGameState);
    v("allowedAncestors", allowedAncestors);
  }

  GameState GetActiveState() const { return activeGameState; }
  // Does not sort existing subscribers again, and RemoveSubscriber compares with the new state, so
  // set it before any subscriber is added.
  void SetActiveGameState(GameState state) { activeGameState = state; }
  void SetStateMachine(GameStateMachine* machine) { gameStateMachine = machine; }

  void AddSubscriber(GameStateSubscriber& subscriber);
  void RemoveSubscriber(GameStateSubscriber& subscriber);
  bool AllowTransition(GameState state) const;
  void ChangeState(GameState newGameState, GameState previousGameState);
  void EnterActiveState(GameState state);
  void ExitActiveState(GameState state);
  size_t SubscriberCount() const { return gameStateSubscribers.size(); }

 private:
  GameState activeGameState = GameState::None;
  std::vector<GameState> allowedAncestors;
  // Entries can resolve to null; the enter and exit loops skip those, but SubscriberCount still
  // counts them.
  std::vector<Engine::Ref<GameStateSubscriber>> gameStateSubscribers;
  // While this is null, a new subscriber is put in its exited state.
  Engine::Ref<GameStateMachine> gameStateMachine;
};

}  // namespace Zolta
