/*
 * Shows and hides the arrow through its canvas group's alpha, driven by two static
 * ConversationRunner events: a starting line sets 0, a finished one sets 1.
 */
#include "story/ConversationReadyArrow.h"

#include "engine/core/GameObject.h"
#include "story/ConversationRunner.h"

namespace Zolta {

void ConversationReadyArrow::Awake() {
  // Must come before SetAlpha, which does nothing without the group.
  canvasGroup = GetComponent<Engine::CanvasGroup>();
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  // Hidden from the outset, as no line has been revealed yet.
  SetAlpha(0);
  ConversationRunner::OnStartConversationItem.Subscribe<&ConversationReadyArrow::StartConversationItemResponse>(this);
  ConversationRunner::OnFinishConversationItem.Subscribe<&ConversationReadyArrow::FinishConversationItemResponse>(this);
}

// Both events are static, so they would keep a handler to a destroyed arrow.
void ConversationReadyArrow::OnDestroy() {
  ConversationRunner::OnStartConversationItem.Unsubscribe<&ConversationReadyArrow::StartConversationItemResponse>(this);
  ConversationRunner::OnFinishConversationItem.Unsubscribe<&ConversationReadyArrow::FinishConversationItemResponse>(this);
}

void ConversationReadyArrow::SetAlpha(float alpha) {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

}  // namespace Zolta
