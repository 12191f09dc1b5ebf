#pragma once
// Base of state-bound behaviour: enabled while its state is the machine's current state,
// disabled in every other state, together with the IGameStateSubscriber kids on its object
// and its active descendants.
#include <vector>

#include "engine/core/Component.h"
#include "flow/GameState.h"
#include "flow/IGameStateSubscriber.h"

namespace Zolta {

class GameStateMachine;

class GameStateSubscriber : public Engine::Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("activeGameState", activeGameState);
  }

  GameState GetActiveState() const { return activeGameState; }
  void SetActiveState(GameState state) { activeGameState = state; }

  virtual void EnterActiveState();
  virtual void ExitActiveState();
  virtual void ResetMe();

 protected:
  // The creation and destruction steps; derived classes that extend them call these.
  void Awake() override;
  void OnDestroy() override;
  bool IsInActiveGameState() const;

  GameState activeGameState = GameState::None;
  Engine::Ref<GameStateMachine> gameStateMachine;

 private:
  struct Kid {
    Engine::Ref<Engine::Component> component;
    IGameStateSubscriber* subscriber;
  };
  void SetupWorldResponse();
  template <class Fn>
  void ForEachKid(Fn fn);

  std::vector<Kid> kids;
  bool registered = false;
};

}  // namespace Zolta
