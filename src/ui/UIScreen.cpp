/*
 * Drives the panel's CanvasGroup: Show starts the fade and leaves input to Shown, which runs when
 * the fade completes, while Hide refuses input at once and lets the picture fade after. The fadeIn
 * handle links the two, so that Hide can cancel a pending Shown. Without a CanvasGroup only
 * isShowing changes.
 */
#include "ui/UIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Zolta {

void UIScreen::Awake() {
  rectTransform = GetComponent<Engine::RectTransform>();
  canvasGroup = GetComponent<Engine::CanvasGroup>();
}

void UIScreen::Show() {
  isShowing = true;
  Engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  if (Engine::RectTransform* rect = rectTransform.Get()) rect->anchoredPosition = Engine::Vector2(0.0f);
  // A fade-out still running would pull alpha against the new fade.
  Engine::Tweens::Kill(*group);
  fadeIn = Fade(*group, 1).OnComplete(Engine::Delegate<>::Member<&UIScreen::Shown>(this));
}

Engine::TweenHandle UIScreen::Fade(Engine::CanvasGroup& group, float alpha) {
  Engine::TweenHandle fade = Engine::Tweens::Fade(group, alpha, FadeSeconds);
  if (unscaledTime) fade.IgnoreTimeScale();
  return fade;
}

// The group is looked up again because it may have gone during the fade.
void UIScreen::Shown() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

void UIScreen::Hide(bool, bool instantly) {
  isShowing = false;
  Engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  // A fade-in left running would open the screen to input again when it completes.
  fadeIn.Kill();
  if (instantly) group->alpha = 0;
  else Fade(*group, 0);
  group->interactable = false;
  group->blocksRaycasts = false;
}

}  // namespace Zolta
