/*
 * Hides the canvas group and turns its input off, then restores only its alpha after the wait.
 */
#include "story/TutorialAnswerCallHelpHand.h"

#include "engine/core/GameObject.h"

namespace Zolta {

void TutorialAnswerCallHelpHand::Awake() { canvasGroup = GetComponent<Engine::CanvasGroup>(); }

Engine::Coroutine TutorialAnswerCallHelpHand::ShowSequence() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  co_await Engine::WaitForSeconds(ShowDelay);
  // Looked up again, since the group may be gone after the wait.
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

}  // namespace Zolta
