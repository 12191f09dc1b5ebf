/*
 * Starts a fade to 0 on the CanvasGroup of its own object when the announced state equals the
 * configured one. Other states are ignored; none of them fades the group back in.
 */
#include "ui/HideCanvasGroupOnStateChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"

namespace Zolta {

void HideCanvasGroupOnStateChange::Awake() {
  // Looked up before subscribing, so a response finds the reference already filled; an object
  // without a group ignores the state.
  canvasGroup = GetComponent<Engine::CanvasGroup>();
  GameManager::OnChangeState.Subscribe<&HideCanvasGroupOnStateChange::ChangeGameStateResponse>(this);
}

void HideCanvasGroupOnStateChange::OnDestroy() {
  GameManager::OnChangeState.Unsubscribe<&HideCanvasGroupOnStateChange::ChangeGameStateResponse>(this);
}

void HideCanvasGroupOnStateChange::ChangeGameStateResponse(GameState state) {
  if (state != gameState) return;
  if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::Tweens::Fade(*group, 0, FadeSeconds);
}

}  // namespace Zolta
