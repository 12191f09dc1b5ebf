/*
 * Listens for the finish line from Awake until OnDestroy; a crossing starts a coroutine that waits
 * and then calls ClickMe on the button, if one is set.
 */
#include "story/TutorialFinish.h"

#include "flow/GameManager.h"

namespace Zolta {

void TutorialFinish::Awake() { GameManager::OnCrossFinishLine.Subscribe<&TutorialFinish::CrossFinishLineResponse>(this); }

void TutorialFinish::OnDestroy() {
  GameManager::OnCrossFinishLine.Unsubscribe<&TutorialFinish::CrossFinishLineResponse>(this);
}

Engine::Coroutine TutorialFinish::LoadSequence() {
  co_await Engine::WaitForSeconds(delay);
  if (ButtonPlay* play = nextLevelButton.Get()) play->ClickMe();
}

}  // namespace Zolta
