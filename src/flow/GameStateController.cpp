/*
 * Passes state changes on to the subscribers of one game state. A subscriber is accepted only if
 * its own state matches, is told at once whether that state is current, and from then on gets an
 * enter or exit call at each change. Registration and removal use the same match, so a
 * subscriber's state must not change while it is registered.
 */
#include "flow/GameStateController.h"

#include <algorithm>

#include "flow/GameStateMachine.h"
#include "flow/GameStateSubscriber.h"

namespace Zolta {

void GameStateController::AddSubscriber(GameStateSubscriber& subscriber) {
  if (subscriber.GetActiveState() != activeGameState) return;
  Engine::Ref<GameStateSubscriber> ref(&subscriber);
  // A second registration is ignored, so a subscriber gets one call per change and one removal is
  // enough.
  if (std::find(gameStateSubscribers.begin(), gameStateSubscribers.end(), ref) != gameStateSubscribers.end()) return;
  gameStateSubscribers.push_back(ref);
  // Bring the newcomer in line with the current state at once.
  if (gameStateMachine && gameStateMachine->GetCurrentState() == activeGameState) subscriber.EnterActiveState();
  else subscriber.ExitActiveState();
}

void GameStateController::RemoveSubscriber(GameStateSubscriber& subscriber) {
  if (subscriber.GetActiveState() != activeGameState) return;
  auto it = std::find(gameStateSubscribers.begin(), gameStateSubscribers.end(), Engine::Ref<GameStateSubscriber>(&subscriber));
  if (it != gameStateSubscribers.end()) gameStateSubscribers.erase(it);
}

// With allowedAncestors {Pause, PreGame}, Pause is accepted and Garage is not. An empty list
// accepts no state.
bool GameStateController::AllowTransition(GameState state) const {
  return std::find(allowedAncestors.begin(), allowedAncestors.end(), state) != allowedAncestors.end();
}

// A change between two other states also calls exit. For Gameplay, Pause, GameOver the Gameplay
// subscribers get ExitActiveState twice, so it must bear repeated calls.
void GameStateController::ChangeState(GameState newGameState, GameState) {
  if (newGameState == activeGameState) EnterActiveState(newGameState);
  else ExitActiveState(newGameState);
}

void GameStateController::EnterActiveState(GameState) {
  // The index and the size read anew on each pass keep the loop valid if a callback adds a
  // subscriber and the vector reallocates. Null references are skipped.
  for (size_t i = 0; i < gameStateSubscribers.size(); ++i)
    if (GameStateSubscriber* s = gameStateSubscribers[i].Get()) s->EnterActiveState();
}

void GameStateController::ExitActiveState(GameState) {
  for (size_t i = 0; i < gameStateSubscribers.size(); ++i)
    if (GameStateSubscriber* s = gameStateSubscribers[i].Get()) s->ExitActiveState();
}

}  // namespace Zolta
