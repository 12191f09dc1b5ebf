/*
 * Listens for the game-over event from Awake to OnDestroy and turns the reason into the label's
 * text.
 */
#include "ui/GameOverTitle.h"

#include "flow/GameManager.h"

namespace Zolta {

void GameOverTitle::Awake() {
  TextBase::Awake();
  GameManager::OnGameOver.Subscribe<&GameOverTitle::GameOverResponse>(this);
}

// The event is static and outlives this component; a subscription left behind would call a
// destroyed object.
void GameOverTitle::OnDestroy() { GameManager::OnGameOver.Unsubscribe<&GameOverTitle::GameOverResponse>(this); }

void GameOverTitle::GameOverResponse(GameOverReason reason) {
  if (reason == GameOverReason::PlayerDeath) SetText("Game\nover");
  else if (reason == GameOverReason::TimeUp) SetText("out of\ntime");
}

}  // namespace Zolta
