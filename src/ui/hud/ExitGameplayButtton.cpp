/*
 * Keeps the button away until the finish line event starts ShowSequence, which waits, fades the
 * group in and leaves it to Shown to open input. Input therefore stays closed through both the
 * delay and the fade.
 */
#include "ui/hud/ExitGameplayButtton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"

namespace Zolta {

void ExitGameplayButtton::Awake() {
  canvasGroup = GetComponent<Engine::CanvasGroup>();
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    // Alpha changes only the look, so input is shut off separately.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  GameManager::OnCrossFinishLine.Subscribe<&ExitGameplayButtton::CrossFinishLineResponse>(this);
}

void ExitGameplayButtton::OnDestroy() {
  GameManager::OnCrossFinishLine.Unsubscribe<&ExitGameplayButtton::CrossFinishLineResponse>(this);
}

Engine::Coroutine ExitGameplayButtton::ShowSequence() {
  co_await Engine::WaitForSeconds(ShowDelay);
  // Fetched after the wait, as the group may be gone by then.
  if (Engine::CanvasGroup* group = canvasGroup.Get())
    Engine::Tweens::Fade(*group, 1, FadeSeconds).OnComplete(Engine::Delegate<>::Member<&ExitGameplayButtton::Shown>(this));
}

void ExitGameplayButtton::Shown() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

}  // namespace Zolta
