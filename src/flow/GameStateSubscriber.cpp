/*
 * Switches a component and its kids on and off with one game state. Awake registers it with the
 * state machine and gathers the kids; Enter and Exit calls then set the enabled flag and pass down
 * to them. The world setup event applies the current state once more, because registering alone
 * switches nothing here.
 */
#include "flow/GameStateSubscriber.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"

namespace Zolta {

void GameStateSubscriber::Awake() {
  if (activeGameState == GameState::StateLess) return;
  if (activeGameState == GameState::None) {
    Engine::Log::Error(std::string(TypeName()) + " does not have any active state!", this);
    return;
  }
  // The machine's Awake must have run by now: registration looks up the controllers collected
  // there.
  gameStateMachine = GameStateMachine::Instance.Get();
  if (gameStateMachine) {
    gameStateMachine->AddGameStateSubscriber(*this);
    registered = true;
  } else {
    Engine::Log::Error(std::string(TypeName()) + " found no GameStateMachine; it is not switched by game states", this);
  }
  GameManager::OnSetupWorld.Subscribe<&GameStateSubscriber::SetupWorldResponse>(this);
  kids.clear();
  std::vector<IGameStateSubscriber*> found;
  gameObject().GetComponentsInChildren(found);
  // The raw interface pointer cannot tell whether its object still lives, so the component Ref is
  // kept beside it and ForEachKid skips a kid whose Ref is empty.
  for (IGameStateSubscriber* kid : found) kids.push_back({dynamic_cast<Engine::Component*>(kid), kid});
}

void GameStateSubscriber::OnDestroy() {
  if (activeGameState != GameState::StateLess && registered && gameStateMachine)
    gameStateMachine->RemoveGameStateSubscriber(*this);
  GameManager::OnSetupWorld.Unsubscribe<&GameStateSubscriber::SetupWorldResponse>(this);
}

template <class Fn>
void GameStateSubscriber::ForEachKid(Fn fn) {
  for (const Kid& kid : kids)
    if (kid.component) fn(*kid.subscriber);
}

void GameStateSubscriber::EnterActiveState() {
  SetEnabled(true);
  ForEachKid([](IGameStateSubscriber& kid) { kid.EnterActiveState(); });
}

void GameStateSubscriber::ExitActiveState() {
  SetEnabled(false);
  ForEachKid([](IGameStateSubscriber& kid) { kid.ExitActiveState(); });
}

void GameStateSubscriber::ResetMe() {
  ForEachKid([](IGameStateSubscriber& kid) { kid.ResetMe(); });
}

bool GameStateSubscriber::IsInActiveGameState() const {
  // False without a machine, so world setup then switches the subscriber off.
  return gameStateMachine && activeGameState == gameStateMachine->GetCurrentState();
}

void GameStateSubscriber::SetupWorldResponse() {
  if (activeGameState == GameState::StateLess || activeGameState == GameState::None) return;
  if (IsInActiveGameState()) EnterActiveState();
  else ExitActiveState();
}

}  // namespace Zolta
